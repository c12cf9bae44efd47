/*
 * Collects the data of a tie-break in three steps, each opening the next. Choosing the number of
 * teams creates the name frames, accepted names create one frame per pair of teams, and accepted
 * values go to the result window. The vectors equipes and rencontres hold plain pointers into
 * those frames, so frames and vectors must be emptied together. A PDF sheet can fill the values of
 * one encounter in place of typing, and the result goes through the same check either way.
 */
#include "displays/ui/TFcsDepartage.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/tdata.h"
#include "displays/feuille_pdf.h"
#include "displays/texte_pdf.h"
#include "displays/ui/TFcsDepartageParties.h"
#include "platform/cp1252.h"
#include "platform/ui/boutons_outils.h"
#include "platform/ui/choix_saisies.h"
#include "platform/ui/tailles_fenetres.h"
#include "platform/ui/texte_ecran.h"

using talvo::cp;
using talvo::Stocke;
using talvo::VersEcran;

namespace {

// The object name repeats from frame to frame, so a field has to be looked up inside its own
// frame. The white set here is replaced by silver when BTNsuite1Click locks the names.
QLineEdit* Boite(QWidget* parent, const char* nom) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(nom);
  e->setStyleSheet("background-color: white;");
  return e;
}

}  // namespace

TFcsDepartage::TFcsDepartage(TDATA& d, QWidget* parent) : QDialog(parent), d_(d) {
  setObjectName("TFcsDepartage");
  setWindowTitle(QString::fromUtf8("Feuille de départage"));
  auto* v = new QVBoxLayout(this);
  // a row of buttons (a tool bar would fold the hidden ones back)
  auto* barre = new QWidget(this);
  barre->setObjectName("barre");
  barre->setAutoFillBackground(true);
  // The selector keeps the colour on the bar itself; a rule without it would also reach the
  // buttons.
  barre->setStyleSheet("QWidget#barre { background-color: #00699B; }");
  auto* rangee = new QHBoxLayout(barre);
  BTNnew = talvo::BoutonOutil(barre, "BTNnew", "Nouveau", "nouveau départage");
  BTNsuite1 = talvo::BoutonOutil(barre, "BTNsuite1", "Suite", "Suite saisie équipes");
  BTNsuite1->setStyleSheet("background-color: #40C040;");
  BTNsuite2 = talvo::BoutonOutil(barre, "BTNsuite2", "Suite", "suite saisie scores");
  BTNsuite2->setStyleSheet("background-color: #4080FF;");
  BTNfermer = talvo::BoutonOutil(barre, "BTNfermer", "Fermer", "Fermer la fenêtre");
  for (QToolButton* b : {BTNnew, BTNsuite1, BTNsuite2, BTNfermer}) rangee->addWidget(b);
  rangee->addStretch();
  v->addWidget(barre);
  v->addWidget(new QLabel(
      QString::fromUtf8("saisir toutes les valeurs\r\npuis cliquer sur le bouton suite bleu"), this));
  auto* titre = new QHBoxLayout;
  titre->addWidget(new QLabel("  Titre (saison - phase - niveau etc) :  ", this));
  Etitre = Boite(this, "Etitre");
  titre->addWidget(Etitre);
  v->addLayout(titre);

  auto* corps = new QHBoxLayout;
  v->addLayout(corps, 1);
  // the teams
  auto* gauche = new QVBoxLayout;
  corps->addLayout(gauche);
  // Filled in by GroupeChoix, which returns the button group and hands over the surrounding box
  // here.
  QGroupBox* boite = nullptr;
  RGnbEq = talvo::GroupeChoix(this, "RGnbEq", "   nombre d'équipes à départager   ",
                              {"3 équipes", "4 équipes", "5 équipes"}, boite);
  gauche->addWidget(boite);
  gauche->addWidget(new QLabel(
      QString::fromUtf8("saisir le nom des équipes\r\npuis cliquer sur le bouton suite vert"), this));
  panneauEquipes_ = new QWidget(this);
  panneauEquipes_->setObjectName("panneauEquipes");
  vEquipes_ = new QVBoxLayout(panneauEquipes_);
  gauche->addWidget(panneauEquipes_);
  gauche->addStretch();
  // the encounters
  auto* milieu = new QVBoxLayout;
  corps->addLayout(milieu, 1);
  auto* colonnes = new QHBoxLayout;
  for (const char* c : {"équipes", "Parties", "Sets", "Pts"})
    colonnes->addWidget(new QLabel(QString::fromUtf8(c), this));
  milieu->addLayout(colonnes);
  SBrencontres = new QScrollArea(this);
  SBrencontres->setObjectName("SBrencontres");
  SBrencontres->setWidgetResizable(true);
  panneauRencontres_ = new QWidget(SBrencontres);
  vRencontres_ = new QVBoxLayout(panneauRencontres_);
  vRencontres_->addStretch();
  SBrencontres->setWidget(panneauRencontres_);
  milieu->addWidget(SBrencontres);
  // the sheet's PDF
  navigateur = new QScrollArea(this);
  navigateur->setObjectName("navigateur");
  navigateur->setWidgetResizable(true);
  pagesPdf_ = new QWidget(navigateur);
  // The layout installs itself on pagesPdf_; LireFeuillePDF gets it back through layout().
  new QVBoxLayout(pagesPdf_);
  navigateur->setWidget(pagesPdf_);
  navigateur->hide();
  corps->addWidget(navigateur, 1);

  connect(RGnbEq, &QButtonGroup::idClicked, this, &TFcsDepartage::NombreEquipesClick);
  connect(BTNsuite1, &QToolButton::clicked, this, &TFcsDepartage::BTNsuite1Click);
  connect(BTNsuite2, &QToolButton::clicked, this, &TFcsDepartage::BTNsuite2Click);
  connect(BTNnew, &QToolButton::clicked, this, &TFcsDepartage::BTNnewClick);
  connect(BTNfermer, &QToolButton::clicked, this, &QDialog::accept);
  resize(talvo::TailleDansEcran(QSize(4000, 3000), *this));
  setWindowState(Qt::WindowMaximized);
  InitialiserSaisie();
}

TFcsDepartage::~TFcsDepartage() = default;

// Made at the first request and then reused, so BTNsuite2Click has to replace its data at each
// run. As a child of this dialog it is deleted with it.
TFcsDepartageParties& TFcsDepartage::Resultat() {
  if (resultat_ == nullptr) resultat_ = new TFcsDepartageParties(d_, this);
  return *resultat_;
}

// Each showing starts with no teams and no encounters; the title stays as it was typed.
void TFcsDepartage::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  InitialiserSaisie();
}

// QDialog sends both accept and reject through here, so the frames are freed whichever way the
// dialog ends.
void TFcsDepartage::done(int r) {
  LibererCadresDepartage();
  QDialog::done(r);
}

// The frames go first: NombreEquipesClick ignores clicks while equipes holds anything. The choice
// buttons are enabled again because that method locks them.
void TFcsDepartage::InitialiserSaisie() {
  LibererCadresDepartage();
  BTNsuite1->hide();
  BTNsuite2->hide();
  talvo::CocherChoix(RGnbEq, -1);
  for (QAbstractButton* b : RGnbEq->buttons()) b->setEnabled(true);
  navigateur->hide();
}

// Deleting a frame deletes the labels, fields and buttons inside it and takes it out of its
// layout. The vectors are cleared at once, since their pointers are then dangling. With empty
// vectors nothing happens, so repeated calls do no harm.
void TFcsDepartage::LibererCadresDepartage() {
  for (CadreEq& c : equipes) delete c.cadre;
  for (CadreRencontre& c : rencontres) delete c.cadre;
  equipes.clear();
  rencontres.clear();
}

void TFcsDepartage::NombreEquipesClick(int index) {
  // A second choice would add more frames to those already there, so it is refused until the entry
  // is reset.
  if (index < 0 || index > 2 || !equipes.empty()) return;
  for (QAbstractButton* b : RGnbEq->buttons()) b->setEnabled(false);
  // Index 1 runs n from 1 to 4 and gives four frames, named eq_1 to eq_4.
  for (int n = 1; n <= index + 3; ++n) {
    CadreEq c;
    c.cadre = new QWidget(panneauEquipes_);
    c.cadre->setObjectName(QString("eq_%1").arg(n));
    auto* h = new QHBoxLayout(c.cadre);
    c.LBeq = new QLabel(QString::fromUtf8("équipe %1").arg(n), c.cadre);
    c.LBeq->setObjectName("LBeq");
    c.Eeq = Boite(c.cadre, "Eeq");
    h->addWidget(c.LBeq);
    h->addWidget(c.Eeq);
    vEquipes_->addWidget(c.cadre);
    equipes.push_back(c);
  }
  BTNsuite1->show();
  equipes.front().Eeq->setFocus();
}

// Locks the names and builds the encounters. If the check refuses the names, nothing in the window
// has changed and they can be corrected.
void TFcsDepartage::BTNsuite1Click() {
  std::vector<std::string> noms;
  for (const CadreEq& c : equipes) noms.push_back(Stocke(c.Eeq->text()));
  if (!talvo::VerifierNomsDepartage(d_.Messages, noms)) return;
  for (size_t k = 0; k < equipes.size(); ++k) {
    // The checked names go back into the fields, and the encounter labels below are copied from
    // those fields, so both show the same text.
    equipes[k].Eeq->setText(VersEcran(noms[k]));
    // The names have to stay fixed from here on, because the encounters hold copies of them.
    equipes[k].cadre->setEnabled(false);
    equipes[k].Eeq->setStyleSheet("background-color: silver; color: black;");
  }
  BTNsuite1->hide();
  // Pairs hold team numbers counted from 1, hence the equipe - 1 below: the pair (1, 3) takes
  // equipes[0] and equipes[2].
  const auto paires = talvo::PairesDepartage(static_cast<int>(equipes.size()));
  for (size_t k = 0; k < paires.size(); ++k) {
    CadreRencontre r;
    r.cadre = new QWidget(panneauRencontres_);
    r.cadre->setObjectName(QString("renc_%1").arg(k + 1));
    // Keeps the frames from being squeezed when there are many; the scroll area scrolls instead.
    r.cadre->setMinimumHeight(140);
    auto* g = new QGridLayout(r.cadre);
    r.LBnroRencontre = new QLabel(QString::fromUtf8("renc n° %1").arg(k + 1), r.cadre);
    r.LBnroRencontre->setObjectName("LBnroRencontre");
    r.BTNpermutter = new QPushButton(QString::fromUtf8("permuter"), r.cadre);
    r.BTNpermutter->setObjectName("BTNpermutter");
    r.BTNpdf = new QPushButton("PDF", r.cadre);
    r.BTNpdf->setObjectName("BTNpdf");
    r.BTNpdf->setToolTip("Charger un PDF");
    r.LBpdf = new QLabel(r.cadre);
    r.LBpdf->setObjectName("LBpdf");
    g->addWidget(r.LBnroRencontre, 0, 0);
    g->addWidget(r.BTNpermutter, 0, 1);
    g->addWidget(r.BTNpdf, 0, 2);
    g->addWidget(r.LBpdf, 0, 3, 1, 3);
    // Builds one team's row and stores its widgets in e, which is a part of r. Both calls must
    // therefore come before r is copied into rencontres.
    auto rangee = [&](CadreElem& e, int ligne, const char* legende, int equipe, const char* nom) {
      auto* cadre = new QWidget(r.cadre);
      cadre->setObjectName(nom);
      auto* h = new QHBoxLayout(cadre);
      h->setContentsMargins(0, 0, 0, 0);
      auto* l = new QLabel(QString::fromUtf8(legende), cadre);
      l->setFixedWidth(120);
      h->addWidget(l);
      e.LBeq = new QLabel(equipes[static_cast<size_t>(equipe - 1)].Eeq->text(), cadre);
      e.LBeq->setObjectName("LBeq");
      e.LBeq->setMinimumWidth(160);
      e.Eparties = Boite(cadre, "Eparties");
      e.Esets = Boite(cadre, "Esets");
      e.Epts = Boite(cadre, "Epts");
      h->addWidget(e.LBeq);
      for (QLineEdit* b : {e.Eparties, e.Esets, e.Epts}) h->addWidget(b);
      // Spans the six columns of the top line: number, two buttons, and the PDF label over three.
      g->addWidget(cadre, ligne, 0, 1, 6);
    };
    rangee(r.cadreEqA, 1, "eq qui reçoit", paires[k].first, "cadreEqA");
    rangee(r.cadreEqX, 2, "eq qui se déplace", paires[k].second, "cadreEqX");
    // The buttons capture the position and not a pointer to r, which is a local copy; the vector
    // may also move its elements as it grows.
    const int i = static_cast<int>(k);
    connect(r.BTNpermutter, &QPushButton::clicked, this, [this, i] { PermuterEquipes(i); });
    connect(r.BTNpdf, &QPushButton::clicked, this, [this, i] { LireFeuillePDF(i); });
    // The last layout item is the stretch that pushes the frames up, so a new one goes just before
    // it: at 0 when count() is 1, then at 1, and so on.
    vRencontres_->insertWidget(vRencontres_->count() - 1, r.cadre);
    rencontres.push_back(r);
  }
  BTNsuite2->show();
}

// Swaps the names only; the values stay in their rows. With A 8 above B 6, a click gives B 8 above
// A 6. Tapees reads the names from these labels, so the swap counts in the result.
void TFcsDepartage::PermuterEquipes(int k) {
  if (k < 0 || k >= static_cast<int>(rencontres.size())) return;
  CadreRencontre& r = rencontres[static_cast<size_t>(k)];
  const QString haut = r.cadreEqA.LBeq->text();
  r.cadreEqA.LBeq->setText(r.cadreEqX.LBeq->text());
  r.cadreEqX.LBeq->setText(haut);
}

// Asks for a file, starting in TALVOpdf under the program's root, and passes it to the other
// overload. Giving no file leaves the encounter as it was.
void TFcsDepartage::LireFeuillePDF(int k) {
  const auto f = d_.Messages.ChoisirFichier(talvo::ModeFichier::Ouvrir, "Charger le fichier PDF",
                                            d_.Racine / "TALVOpdf", "Fichiers PDF |*.pdf");
  if (!f) {
    d_.Messages.Avertir(cp("Le fichier n'a pas été trouvé.\rAbandon"));
    return;
  }
  LireFeuillePDF(k, *f);
}

bool TFcsDepartage::LireFeuillePDF(int k, const std::filesystem::path& fichier) {
  if (k < 0 || k >= static_cast<int>(rencontres.size())) return false;
  // the sheet shown beside, page under page
  for (QLabel* l : pagesPdf_->findChildren<QLabel*>()) delete l;
  // The pages are shown before the text is analysed, so a sheet that cannot be read automatically
  // is still there to type from.
  for (const QImage& page : talvo::PagesFichierPdf(fichier, 96)) {
    auto* l = new QLabel(pagesPdf_);
    l->setPixmap(QPixmap::fromImage(page));
    pagesPdf_->layout()->addWidget(l);
  }
  navigateur->show();
  const std::optional<std::string> texte = talvo::TexteFichierPdf(fichier);
  // From here on a false return leaves the fields untouched, though the pages shown have already
  // changed.
  if (!texte) return false;
  const std::optional<talvo::BlocFeuillePdf> b = talvo::LireBlocFeuillePdf(talvo::LignesDeTexte(*texte));
  if (!b) return false;
  CadreRencontre& r = rencontres[static_cast<size_t>(k)];
  r.LBpdf->setText(VersEcran(talvo::LibelleBlocPdf(*b)));
  // Both arrays follow the order of the block's values: games, sets, points. The team names are
  // not taken from the sheet; if its order differs, the permuter button puts the names right.
  const std::array<QLineEdit*, 3> haut = {r.cadreEqA.Eparties, r.cadreEqA.Esets, r.cadreEqA.Epts};
  const std::array<QLineEdit*, 3> bas = {r.cadreEqX.Eparties, r.cadreEqX.Esets, r.cadreEqX.Epts};
  for (size_t n = 0; n < 3; ++n) {
    haut[n]->setText(VersEcran(b->haut[n]));
    bas[n]->setText(VersEcran(b->bas[n]));
  }
  return true;
}

// Takes a copy of the rows as they stand, top team first, without checking them.
std::vector<talvo::RencontreTapee> TFcsDepartage::Tapees() const {
  std::vector<talvo::RencontreTapee> v;
  for (const CadreRencontre& r : rencontres) {
    talvo::RencontreTapee t;
    t.haut = Stocke(r.cadreEqA.LBeq->text());
    t.bas = Stocke(r.cadreEqX.LBeq->text());
    t.valeursHaut = {Stocke(r.cadreEqA.Eparties->text()), Stocke(r.cadreEqA.Esets->text()),
                     Stocke(r.cadreEqA.Epts->text())};
    t.valeursBas = {Stocke(r.cadreEqX.Eparties->text()), Stocke(r.cadreEqX.Esets->text()),
                    Stocke(r.cadreEqX.Epts->text())};
    v.push_back(t);
  }
  return v;
}

void TFcsDepartage::BTNsuite2Click() {
  const std::vector<talvo::RencontreTapee> t = Tapees();
  if (!talvo::VerifierValeursDepartage(d_.Messages, t)) return;
  TFcsDepartageParties& r = Resultat();
  // Everything must be in place before the window is shown, because its show event reads the title
  // and starts the calculation.
  r.titre = Stocke(Etitre->text());
  r.equipes.clear();
  for (const CadreEq& c : equipes) r.equipes.push_back(Stocke(c.Eeq->text()));
  r.rencontres = t;
  // This dialog keeps its entries, so after the result a value can be corrected and the blue
  // button clicked again.
  if (montrerResultat)
    montrerResultat(r);
  else
    r.exec();
}

void TFcsDepartage::BTNnewClick() { InitialiserSaisie(); }
