/*
 * Shows the schedule of the plan in use as a scrolling column of row frames, one per
 * LigneHorairePAPMR, and writes it back on request. Construire rebuilds the frames at each show.
 * After that the fields themselves hold the data: an action reads rows with Ligne(), lets a talvo
 * function check or change them, and puts them back with Remplir(). Enter in a field is caught by
 * eventFilter and sent to Entree, which starts a calculation or moves the focus. The sauvegarde
 * flag decides whether Fermer asks about saving.
 */
#include "refereeing/ui/TFmrParamHoraire.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollArea>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/fichiers_annexes.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "core/ui/champ_nom.h"
#include "platform/cp1252.h"
#include "platform/ui/texte_ecran.h"
#include "refereeing/ui/barre_plans.h"

using talvo::cp;
using talvo::LigneHorairePAPMR;
using talvo::Stocke;
using talvo::VersEcran;

namespace {

// Height of a row and also the step between rows: fields 24 high placed at y = 3 leave 3 pixels
// above and below.
constexpr int kPasCadre = 30;

// Left edge and width of each field of a row, as the column captions above them.
struct Colonne {
  int x, largeur;
};
// Fields and captions both take their position from these, so moving a column moves its caption
// too. Each column has to end before the next begins: kRencontre ends at 222 + 60 = 282 and
// kPartie starts at 286. kModifExt must stay the rightmost one, since the widths of the frame and
// of the container are computed from it.
constexpr Colonne kNro{4, 30}, kTour{40, 40}, kHh{90, 28}, kH{120, 12}, kMn{134, 28}, kTable{172, 40},
    kRencontre{222, 60}, kPartie{286, 60}, kEquipe{356, 60}, kRang{420, 60}, kModif{484, 70},
    kLicence{566, 80}, kNom{650, 200}, kPrenom{854, 120}, kModifExt{978, 70};

// A longueur of 0 keeps the default length limit of QLineEdit. With chiffres the field takes
// digits and minus signs in any order, and may also be empty, so a reader of the text cannot count
// on a valid number. The validator belongs to the field and is deleted with it.
QLineEdit* Champ(QWidget* parent, const char* nom, Colonne c, int longueur, bool chiffres) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(nom));
  e->setGeometry(c.x, 3, c.largeur, 24);
  if (longueur > 0) e->setMaxLength(longueur);
  if (chiffres) e->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9-]*"), e));
  return e;
}

// The empty style sheet removes the grey again, so one frame can go from frozen to editable on a
// later Remplir.
void FigerChamp(QLineEdit* e, bool figee) {
  e->setReadOnly(figee);
  e->setStyleSheet(figee ? QStringLiteral("QLineEdit { background: silver; }") : QString());
}

// A largeur of 0 means the column's width plus 10. Captions at y = 0 are group titles one line
// high (18); the others get 34 so that a long text can wrap onto a second line.
QLabel* Legende(QWidget* parent, const char* texte, Colonne c, int y = 0, int largeur = 0) {
  auto* l = new QLabel(QString::fromUtf8(texte), parent);
  l->setWordWrap(true);
  l->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
  l->setGeometry(c.x, y, largeur ? largeur : c.largeur + 10, y == 0 ? 18 : 34);
  return l;
}

}  // namespace

// Filling with a default row at the end gives the fields their text, colour and read-only state
// before any real row arrives.
TFcadrePAPMR::TFcadrePAPMR(int k, QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("cadre_%1").arg(k));
  setFixedSize(kModifExt.x + kModifExt.largeur + 6, kPasCadre);
  LBnro = new QLabel(QString::number(k), this);
  LBnro->setObjectName(QStringLiteral("LBnro"));
  LBnro->setGeometry(kNro.x, 6, kNro.largeur, 18);
  Etour = Champ(this, "Etour", kTour, 0, true);
  Ehh = Champ(this, "Ehh", kHh, 2, true);
  auto* h = new QLabel(QStringLiteral("h"), this);
  h->setGeometry(kH.x, 6, kH.largeur, 18);
  Emn = Champ(this, "Emn", kMn, 2, true);
  Etable = Champ(this, "Etable", kTable, 0, false);
  EnroRencontre = Champ(this, "EnroRencontre", kRencontre, 0, true);
  EnroPartie = Champ(this, "EnroPartie", kPartie, 0, true);
  EnroEquipeARB = Champ(this, "EnroEquipeARB", kEquipe, 0, true);
  EplaceARBequipe = Champ(this, "EplaceARBequipe", kRang, 0, true);
  BTNmodifArbitre = new QPushButton(QStringLiteral("modifier"), this);
  BTNmodifArbitre->setObjectName(QStringLiteral("BTNmodifArbitre"));
  BTNmodifArbitre->setGeometry(kModif.x, 3, kModif.largeur, 24);
  EarbExtLicence = Champ(this, "EarbExtLicence", kLicence, 9, true);
  EarbExtNom = Champ(this, "EarbExtNom", kNom, 64, false);
  EarbExtprenom = Champ(this, "EarbExtprenom", kPrenom, 15, false);
  BTNmodifArbExt = new QPushButton(QStringLiteral("modifier"), this);
  BTNmodifArbExt->setObjectName(QStringLiteral("BTNmodifArbExt"));
  BTNmodifArbExt->setGeometry(kModifExt.x, 3, kModifExt.largeur, 24);
  Remplir(LigneHorairePAPMR{});
}

// Freezing covers the tour, the match, the game and the referee fields. Hour, minutes and table
// stay editable in a frozen row, so its time and table can still be set.
void TFcadrePAPMR::Remplir(const LigneHorairePAPMR& l) {
  figee_ = l.figee;
  const std::pair<QLineEdit*, const std::string*> champs[] = {{Etour, &l.tour},
                                                              {Ehh, &l.hh},
                                                              {Emn, &l.mn},
                                                              {Etable, &l.table},
                                                              {EnroRencontre, &l.rencontre},
                                                              {EnroPartie, &l.partie},
                                                              {EnroEquipeARB, &l.arbEquipe},
                                                              {EplaceARBequipe, &l.arbRang},
                                                              {EarbExtLicence, &l.extLicence},
                                                              {EarbExtNom, &l.extNom},
                                                              {EarbExtprenom, &l.extPrenom}};
  for (auto [e, texte] : champs) e->setText(VersEcran(*texte));
  // The two name fields are written again by their own helpers, and Ligne() reads them with NomLu
  // instead of Stocke. Keep the two sides paired when changing either.
  MontrerNom(EarbExtNom, l.extNom);
  MontrerPrenom(EarbExtprenom, l.extPrenom);
  for (QLineEdit* e : {Etour, EnroRencontre, EnroPartie, EnroEquipeARB, EplaceARBequipe, EarbExtLicence,
                       EarbExtNom, EarbExtprenom})
    FigerChamp(e, figee_);
}

// Counterpart of Remplir: a field added to one must be added to the other, or its value is lost
// each time a calculation rewrites the rows. figee_ is copied from the member because no field
// holds it.
LigneHorairePAPMR TFcadrePAPMR::Ligne() const {
  LigneHorairePAPMR l;
  l.figee = figee_;
  l.tour = Stocke(Etour->text());
  l.hh = Stocke(Ehh->text());
  l.mn = Stocke(Emn->text());
  l.table = Stocke(Etable->text());
  l.rencontre = Stocke(EnroRencontre->text());
  l.partie = Stocke(EnroPartie->text());
  l.arbEquipe = Stocke(EnroEquipeARB->text());
  l.arbRang = Stocke(EplaceARBequipe->text());
  l.extLicence = Stocke(EarbExtLicence->text());
  l.extNom = NomLu(EarbExtNom);
  l.extPrenom = NomLu(EarbExtprenom);
  return l;
}

TFmrParamHoraire::TFmrParamHoraire(TDATA& d, QWidget* parent) : QDialog(parent), d_(d) {
  setObjectName(QStringLiteral("TFmrParamHoraire"));
  setWindowTitle(
      QString::fromUtf8("Plan personnalisé multi-rencontres - paramétrage des tables et de l'horaire"));
  // The title bar gets no close button; BTNfermer and Esc both lead to Fermer, where the question
  // about saving is asked.
  setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) &
                 ~Qt::WindowCloseButtonHint & ~Qt::WindowContextHelpButtonHint);
  auto* v = new QVBoxLayout(this);
  auto* barre = new QToolBar(this);
  barre->setObjectName(QStringLiteral("barre"));
  BTNaide = BoutonPlans(barre, "BTNaide", "aide", "help-contents", QStyle::SP_DialogHelpButton);
  BTNsauvegarder = BoutonPlans(barre, "BTNsauvegarder", "sauvegarder les horaires et tables", "document-save",
                               QStyle::SP_DialogSaveButton);
  BTNfermer = BoutonPlans(barre, "BTNfermer", "Fermer", "window-close", QStyle::SP_DialogCloseButton);
  v->addWidget(barre);

  auto* haut = new QHBoxLayout;
  Edescription = new QLineEdit(this);
  Edescription->setObjectName(QStringLiteral("Edescription"));
  Edescription->setReadOnly(true);
  Edescription->setStyleSheet(QStringLiteral("QLineEdit { background: silver; }"));
  haut->addWidget(Edescription, 1);
  haut->addWidget(new QLabel(QString::fromUtf8("durée d'un tour (minutes)"), this));
  // Placeholder duration, replaced by the plan's own value at the end of Construire.
  Eduree = new QLineEdit(QStringLiteral("30"), this);
  Eduree->setObjectName(QStringLiteral("Eduree"));
  Eduree->setMaximumWidth(60);
  haut->addWidget(Eduree);
  v->addLayout(haut);

  Mconsignes = new QPlainTextEdit(this);
  Mconsignes->setObjectName(QStringLiteral("Mconsignes"));
  Mconsignes->setReadOnly(true);
  Mconsignes->setStyleSheet(QStringLiteral("QPlainTextEdit { background: yellow; }"));
  Mconsignes->setPlainText(QString::fromUtf8(
      "HORAIRES : placez-vous sur la première partie et saisissez l'heure du début de la compétition. Quand "
      "le cuseur est dans le champ des minutes, appuyez sur la \n"
      "touche entrée du clavier. Les horaires seront calculés automatiquement.\n"
      "Pour créer une pause, faites de même en vous plaçant sur l'heure de reprise.\n"
      "\n"
      "TABLES : placez-vous sur la première ligne, saisissez le numéro de table et validez pour passer à la "
      "ligne suivante.\n"
      "\n"
      "MODIFICATION ARBITRE : joueur de la poule\n"
      "Le choix est de la responsabilité du manipulateur, il n'y a pas de vérification."));
  Mconsignes->setFixedHeight(150);
  v->addWidget(Mconsignes);

  // column captions over the rows
  auto* entetes = new QWidget(this);
  // Room for the lower captions: they start at 20 and are 34 high, which makes 54.
  entetes->setFixedHeight(54);
  Legende(entetes, "n°", kNro, 20);
  Legende(entetes, "tour", kTour, 20);
  Legende(entetes, "heure", kHh, 20, 70);
  Legende(entetes, "table", kTable, 20);
  Legende(entetes, "plan personnalisé", kRencontre, 0, 130);
  Legende(entetes, "n° rencontre", kRencontre, 20, 64);
  Legende(entetes, "n° partie", kPartie, 20, 64);
  Legende(entetes, "arbitre", kEquipe, 0, 130);
  Legende(entetes, "n° équipe", kEquipe, 20, 64);
  Legende(entetes, "rang dans l'équipe", kRang, 20, 64);
  Legende(entetes, "arbitre externe", kLicence, 0, 200);
  Legende(entetes, "licence", kLicence, 20);
  Legende(entetes, "nom", kNom, 20);
  Legende(entetes, "prénom", kPrenom, 20);
  v->addWidget(entetes);

  defilement_ = new QScrollArea(this);
  conteneur_ = new QWidget;
  conteneur_->setObjectName(QStringLiteral("rangees"));
  defilement_->setWidget(conteneur_);
  // The rows are placed by hand without a layout, so the container must keep the size Construire
  // gives it and not follow the viewport.
  defilement_->setWidgetResizable(false);
  v->addWidget(defilement_, 1);
  rangees_ = nullptr;

  connect(BTNaide, &QToolButton::clicked, this, [this] {
    if (aide) aide();
  });
  connect(BTNsauvegarder, &QToolButton::clicked, this, [this] { Sauvegarder(); });
  connect(BTNfermer, &QToolButton::clicked, this, [this] { Fermer(); });
}

// Rows count from 1 and the vector from 0. Out of range gives nullptr, which Entree relies on to
// detect the last row when it asks for k + 1.
TFcadrePAPMR* TFmrParamHoraire::Cadre(int k) const {
  return k >= 1 && k <= static_cast<int>(cadres_.size()) ? cadres_[size_t(k - 1)] : nullptr;
}

void TFmrParamHoraire::showEvent(QShowEvent* e) {
  if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
    const QRect g = s->availableGeometry();
    // Width is capped at 1120: an available width of 1920 gives 1120, one of 1024 gives 1004.
    setGeometry(g.x() + 10, g.y() + 10, std::min(g.width() - 20, 1120), g.height() - 80);
  }
  Construire();
  QDialog::showEvent(e);
}

// Deleting a frame also takes it out of conteneur_ and ends its connections. The vector is emptied
// at the same time so that Cadre() cannot return a dangling pointer.
void TFmrParamHoraire::LibererCadres() {
  for (TFcadrePAPMR* c : cadres_) delete c;
  cadres_.clear();
  nbCadres = 0;
}

// Whatever was typed and not saved is dropped, since the rows are read again from d_. The flag
// starts at false, so closing asks about saving even when nothing was touched.
void TFmrParamHoraire::Construire() {
  LibererCadres();
  sauvegarde = false;
  const std::vector<LigneHorairePAPMR> lignes = talvo::LignesHorairesPAPMR(d_);
  nbCadres = static_cast<int>(lignes.size());
  for (int k = 1; k <= nbCadres; ++k) {
    auto* c = new TFcadrePAPMR(k, conteneur_);
    c->move(0, (k - 1) * kPasCadre);
    c->Remplir(lignes[size_t(k - 1)]);
    // Without the filter on each field, Enter would never reach Entree. The button handlers below
    // capture k by value, so a frame must keep its row number for as long as it lives.
    for (QLineEdit* e : c->findChildren<QLineEdit*>()) e->installEventFilter(this);
    connect(c->BTNmodifArbitre, &QPushButton::clicked, this, [this, k] { RemplacerArbitre(k); });
    connect(c->BTNmodifArbExt, &QPushButton::clicked, this, [this, k] { ChoisirArbitreExterne(k); });
    // Qt leaves a child hidden when it is added to a parent already visible, hence the explicit
    // show.
    c->show();
    cadres_.push_back(c);
  }
  // Twenty rows give a height of 600; an empty plan still gets the height of one row.
  conteneur_->resize(kModifExt.x + kModifExt.largeur + 8, std::max(1, nbCadres) * kPasCadre);
  Eduree->setText(QString::number(talvo::DureeTourPAPMR(d_)));
}

std::vector<LigneHorairePAPMR> TFmrParamHoraire::Lignes() const {
  std::vector<LigneHorairePAPMR> l;
  l.reserve(cadres_.size());
  for (const TFcadrePAPMR* c : cadres_) l.push_back(c->Ligne());
  return l;
}

// Stops at the shorter of the two lists. Lignes() keeps the frame order, so entry k goes back to
// the frame it came from.
void TFmrParamHoraire::Ecrire(const std::vector<LigneHorairePAPMR>& lignes) {
  for (size_t k = 0; k < lignes.size() && k < cadres_.size(); ++k) cadres_[k]->Remplir(lignes[k]);
}

// Works on a copy of all the rows: if k is out of range or either check refuses, no field has
// changed. The index passed on counts from 0, so row 3 is sent as 2. The new times exist only on
// screen, which is why the flag drops to false.
void TFmrParamHoraire::CalculerHoraires(int k) {
  std::vector<LigneHorairePAPMR> l = Lignes();
  if (k < 1 || k > nbCadres || !talvo::VerifierToursPAPMR(d_, l) || !talvo::VerifierHorairesPAPMR(d_, l))
    return;
  talvo::CalculerHorairesPAPMR(l, size_t(k - 1), ::ExtraireEntierSur(Stocke(Eduree->text()), 1, 0));
  Ecrire(l);
  sauvegarde = false;
}

// Only the tours are checked here, not the times, so tables can be numbered before the hours are
// filled in.
void TFmrParamHoraire::CalculerTables(int k) {
  std::vector<LigneHorairePAPMR> l = Lignes();
  if (k < 1 || k > nbCadres || !talvo::VerifierToursPAPMR(d_, l)) return;
  talvo::CalculerTablesPAPMR(l, size_t(k - 1));
  Ecrire(l);
  sauvegarde = false;
}

// The flag rises only after a successful save; Fermer uses the result to know whether it may
// close.
bool TFmrParamHoraire::Sauvegarder() {
  if (!talvo::SauvegarderHorairesPAPMR(d_, Lignes())) return false;
  sauvegarde = true;
  return true;
}

// Answering no closes without saving. Answering yes closes only if the save succeeds; otherwise
// the window stays with its rows intact. The frames are freed last, because Sauvegarder reads its
// data from them.
void TFmrParamHoraire::Fermer() {
  if (!sauvegarde && d_.Messages.Confirmer(cp("Voulez-vous sauvegarder les modifications? ")) &&
      !Sauvegarder())
    return;
  LibererCadres();
  done(0);
}

// The row is taken from the fields and not from the plan, so values typed but not yet saved are
// kept.
void TFmrParamHoraire::RemplacerArbitre(int k) {
  TFcadrePAPMR* c = Cadre(k);
  if (!c) return;
  LigneHorairePAPMR l = c->Ligne();
  talvo::RemplacerArbitrePAPMR(d_, l);
  c->Remplir(l);
}

// Needs a loaded workbook and a picker supplied by the owner of the dialog; without the picker the
// click has no effect. The chosen number is passed on even when it is 0 or less, so that case is
// left to ChoisirArbitreExternePAPMR.
void TFmrParamHoraire::ChoisirArbitreExterne(int k) {
  TFcadrePAPMR* c = Cadre(k);
  if (!c) return;
  if (d_.CheminClasseur.empty()) {
    d_.Messages.Avertir(cp("Aucun classeur chargé.\rAbandon\r"));
    return;
  }
  if (!choisirArbitreExterne) return;
  LigneHorairePAPMR l = c->Ligne();
  talvo::ChoisirArbitreExternePAPMR(d_, l, choisirArbitreExterne());
  c->Remplir(l);
}

// Called with the row of an existing frame, so c is not null; suivant is null on the last row.
// Enter in the minutes computes and leaves the focus there. Enter in a table goes down one row
// even if the calculation was refused.
void TFmrParamHoraire::Entree(int k, QLineEdit* e) {
  TFcadrePAPMR* c = Cadre(k);
  TFcadrePAPMR* suivant = Cadre(k + 1);
  if (e == c->Emn) return CalculerHoraires(k);
  if (e == c->Etable) {
    CalculerTables(k);
    if (suivant) suivant->Etable->setFocus();
    return;
  }
  if (e == c->EnroRencontre) return c->EnroPartie->setFocus();
  if (e == c->EnroPartie) return c->EnroEquipeARB->setFocus();
  if (e == c->EnroEquipeARB) return c->EplaceARBequipe->setFocus();
  if (e == c->Ehh) return c->EnroPartie->setFocus();
  // The moves below all go to the following row, so Enter does nothing for these fields on the
  // last one.
  if (!suivant) return;
  if (e == c->Etour) return suivant->Etour->setFocus();
  if (e == c->EplaceARBequipe || e == c->EarbExtLicence || e == c->EarbExtNom || e == c->EarbExtprenom)
    suivant->EnroRencontre->setFocus();
}

// Enter is consumed by returning true; otherwise it would go on to QDialog, which may click a
// default button. The row is found through the field's direct parent, so the fields must stay
// immediate children of their frame. A field in cadres_[4] calls Entree with 5.
bool TFmrParamHoraire::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int touche = static_cast<QKeyEvent*>(e)->key();
    auto* champ = qobject_cast<QLineEdit*>(o);
    if (champ && (touche == Qt::Key_Return || touche == Qt::Key_Enter)) {
      const auto it = std::find(cadres_.begin(), cadres_.end(), champ->parentWidget());
      if (it != cadres_.end()) {
        Entree(static_cast<int>(it - cadres_.begin()) + 1, champ);
        return true;
      }
    }
  }
  return QDialog::eventFilter(o, e);
}
