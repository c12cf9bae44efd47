/*
 * Shows won and lost points in an editable table, computes them, and prints, saves or mails the
 * result. RemplirGrillePoints builds the table from the data; Calculer copies it into a memory
 * grid, has the points computed there and writes the grid back. rempli_ says that the table is
 * ready: showEvent fills it while the flag is false, and a change of coefficient computes only
 * while it is true. The outputs read the displayed cells, so values edited by hand are included.
 */
#include "editions/ui/TFpointsGagnesPerdus.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <system_error>

#include "core/fichiers.h"
#include "core/fichiers_config.h"
#include "core/tdata.h"
#include "drawing/etat_dessin.h"
#include "drawing/points_pdf.h"
#include "editions/ui/ImprimanteQt.h"
#include "editions/ui/TFmessagerie.h"
#include "platform/cp1252.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/ui/boutons_outils.h"
#include "platform/ui/tailles_fenetres.h"
#include "platform/ui/texte_ecran.h"

namespace fs = std::filesystem;
using talvo::cp;

TFpointsGagnesPerdus::TFpointsGagnesPerdus(TDATA& d, TFmessagerie& messagerie, talvo::CoffreSecrets& coffre,
                                           talvo::editions::ChoixImprimante& choix, QWidget* parent)
    : QDialog(parent), d_(d), messagerie_(messagerie), coffre_(coffre), choix_(choix) {
  setObjectName("TFpointsGagnesPerdus");
  setWindowTitle(QString::fromUtf8("Calcul des points"));
  auto* v = new QVBoxLayout(this);
  auto* barre = new QHBoxLayout;
  BTNcalculer =
      talvo::BoutonOutil(this, "BTNcalculer", "recalculer", "Recalculer les points gagnés / perdus");
  BTNimprimer = talvo::BoutonOutil(this, "BTNimprimer", "imprimer", "Imprimer le tableau");
  BTNpdf = talvo::BoutonOutil(this, "BTNpdf", "PDF", "Enregistrer en PDF");
  BTNexporter = talvo::BoutonOutil(this, "BTNexporter", "mail", "Envoyer par mail");
  BTNfermer = talvo::BoutonOutil(this, "BTNfermer", "fermer", "Fermer la fenêtre");
  for (QToolButton* b : {BTNcalculer, BTNimprimer, BTNpdf, BTNexporter, BTNfermer}) barre->addWidget(b);
  barre->addStretch();
  v->addLayout(barre);
  panel1 = new QLabel(
      QString::fromUtf8(
          "D’un mois sur l’autre les valeurs des joueurs peuvent être modifiées\n (corrections "
          "diverses,  oublis de saisie, erreurs de saisies etc)\nLes rencontres jouées avant le 10 "
          "du mois ne renvoient pas \nla valeur mensuelle du mois précédent mais celle 2 mois avant."),
      this);
  panel1->setObjectName("panel1");
  v->addWidget(panel1);
  auto* ligne = new QHBoxLayout;
  LBonglet = new QLabel(this);
  LBonglet->setObjectName("LBonglet");
  LBnomRencontre = new QLabel(this);
  LBnomRencontre->setObjectName("LBnomRencontre");
  LBnomRencontre->hide();
  Label1 = new QLabel(QString::fromUtf8("coefficient de l'épreuve"), this);
  Label1->setObjectName("Label1");
  Ecoef = new QLineEdit("1", this);
  Ecoef->setObjectName("Ecoef");
  Ecoef->setMaximumWidth(60);
  LBdates = new QLabel(this);
  LBdates->setObjectName("LBdates");
  ligne->addWidget(LBonglet);
  ligne->addWidget(Label1);
  ligne->addWidget(Ecoef);
  ligne->addStretch();
  ligne->addWidget(LBdates);
  v->addLayout(ligne);
  grille = new QTableWidget(this);
  grille->setObjectName("grille");
  grille->horizontalHeader()->hide();
  grille->verticalHeader()->hide();
  grille->horizontalHeader()->setDefaultSectionSize(40);
  v->addWidget(grille, 1);
  resize(760, 420);

  connect(BTNcalculer, &QToolButton::clicked, this, [this] { BTNcalculerClick(); });
  connect(BTNimprimer, &QToolButton::clicked, this, &TFpointsGagnesPerdus::BTNimprimerClick);
  connect(BTNpdf, &QToolButton::clicked, this, &TFpointsGagnesPerdus::BTNpdfClick);
  connect(BTNexporter, &QToolButton::clicked, this, &TFpointsGagnesPerdus::BTNexporterClick);
  connect(BTNfermer, &QToolButton::clicked, this, &QDialog::accept);
  // every change of the coefficient computes again once it reads as a number
  connect(Ecoef, &QLineEdit::textChanged, this, [this] {
    // Before the first filling the table is empty and entete_ does not describe it yet, so a
    // coefficient set that early must not start a computation.
    if (rempli_) Calculer(false);
  });
}

// Filled at the first showing only; reopening the same window keeps the values edited by hand.
void TFpointsGagnesPerdus::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!rempli_) RemplirGrillePoints();
}

// Copies the displayed text into a memory grid. Mind the order: the grid takes column then row,
// the Qt table row then column. Cells that have no item are not set in the copy.
GrilleMemoire TFpointsGagnesPerdus::Grille() const {
  GrilleMemoire g(grille->columnCount(), grille->rowCount());
  for (int r = 0; r < grille->rowCount(); ++r)
    for (int c = 0; c < grille->columnCount(); ++c)
      if (const QTableWidgetItem* it = grille->item(r, c)) g.FixerCellule(c, r, talvo::Stocke(it->text()));
  return g;
}

// The leading :: is needed because the member function Grille hides the type of that name.
// Existing items are reused, so their flags survive and only their text changes.
void TFpointsGagnesPerdus::VersGrille(const ::Grille& g) {
  grille->setColumnCount(g.NombreColonnes());
  grille->setRowCount(g.NombreLignes());
  for (int r = 0; r < g.NombreLignes(); ++r)
    for (int c = 0; c < g.NombreColonnes(); ++c) {
      auto* it = grille->item(r, c);
      if (!it) {
        it = new QTableWidgetItem;
        grille->setItem(r, c, it);
      }
      it->setText(talvo::VersEcran(g.Cellule(c, r)));
      // the letters of the players stay as they are
      if (c == 4 && r > 0) it->setFlags(it->flags() & ~Qt::ItemIsEditable);
    }
}

void TFpointsGagnesPerdus::RemplirGrillePoints() {
  GrilleMemoire g;
  entete_ = talvo::RemplirGrillePoints(d_, g);
  LBonglet->setText(talvo::VersEcran(entete_.onglet));
  LBdates->setText(talvo::VersEcran(entete_.dates).replace('\r', '\n'));
  // Lowered while the table is cleared and rebuilt, so that a half-filled table is not taken for a
  // ready one.
  rempli_ = false;
  grille->clear();
  VersGrille(g);
  const int n = entete_.n;
  for (int c = 0; c < grille->columnCount(); ++c) grille->setColumnWidth(c, 40);
  grille->setColumnWidth(0, 150);
  for (int c = 1; c <= 3; ++c) grille->setColumnWidth(c, 70);
  // The position depends on entete_.n: with n = 4 this is column 13.
  grille->setColumnWidth(2 * n + 5, 50);
  // every player's row is seen without scrolling, as far as the screen allows
  int hauteur = 2 * grille->frameWidth() + grille->horizontalScrollBar()->sizeHint().height();
  for (int r = 0; r < grille->rowCount(); ++r) hauteur += grille->rowHeight(r);
  // 300 pixels are set aside for the rest of the window. Rows needing 400 ask for 700 in all; if
  // the screen allows just 600, the minimum becomes 300 and the table scrolls.
  grille->setMinimumHeight(
      std::min(hauteur, talvo::TailleDansEcran(QSize(0, hauteur + 300), *this).height() - 300));
  resize(entete_.largeur, height());
  rempli_ = true;
  Calculer(false);
}

// signaler decides what happens to a coefficient that is not a number: false returns quietly,
// which suits a text still being typed, and true lets CalculerPoints judge it. An error from
// CalculerPoints itself is reported in both cases.
bool TFpointsGagnesPerdus::Calculer(bool signaler) {
  const std::string coef = talvo::Stocke(Ecoef->text());
  if (!signaler && !talvo::LireNombre(coef)) return false;
  GrilleMemoire g = Grille();
  const std::string erreur =
      talvo::CalculerPoints(g, entete_.n, talvo::PartiesSimples(d_), coef, entete_.debutSaison);
  // The previous value is restored rather than set to true, so a computation does not change
  // whether the table counts as filled. The grid is written back even when an error text was
  // returned.
  const bool remplir = rempli_;
  rempli_ = false;
  VersGrille(g);
  rempli_ = remplir;
  if (!erreur.empty()) {
    d_.Messages.Avertir(erreur);
    return false;
  }
  return true;
}

bool TFpointsGagnesPerdus::BTNcalculerClick() { return Calculer(true); }

// Rebuilds the table, which drops edits made by hand, and computes once more with signaler true so
// that a bad coefficient makes the call fail. A write error arrives as an exception and is turned
// into a Status. The second argument is ignored.
talvo::Status TFpointsGagnesPerdus::AfficherPointsGagnesPerdus(const std::string& fichier,
                                                               const std::string&) {
  RemplirGrillePoints();
  if (!Calculer(true)) return talvo::Status::Fail(cp("calcul interrompu"));
  try {
    EnregistrerGrille(Grille(), fichier);
  } catch (const ErreurEntreeSortie& e) {
    return talvo::Status::Fail(e.what());
  }
  return talvo::Status::Ok();
}

void TFpointsGagnesPerdus::BTNimprimerClick() {
  // The preview is a member kept between prints, so the previous drawing is erased first.
  GmPreview1.Effacer();
  GmPreview1.DebutMiseAJour();
  GmPreview1.DefinirOrientation(true);
  GmPreview1.NouvellePage();
  talvo::dessin::Canevas& c = GmPreview1.Canevas();
  c.Rectangle(10, 20, 200, 30);
  c.DefinirTaille(14);
  c.DefinirGras(true);
  c.TexteCentre(cp("Points gagnés / perdus"), 105, 23);
  c.DefinirGras(false);
  c.DefinirTaille(10);
  c.TexteCentre(talvo::Stocke(LBnomRencontre->text()), 105, 35);
  const GrilleMemoire g = Grille();
  talvo::editions::GrilleTextes t;
  for (int r = 0; r < g.NombreLignes(); ++r) {
    t.emplace_back();
    for (int col = 0; col < g.NombreColonnes(); ++col) t.back().push_back(g.Cellule(col, r));
  }
  GmPreview1.ImprimerGrille(t, 10, 47, 190, 8);
  GmPreview1.FinMiseAJour();
  talvo::editions::ImprimanteQt systeme(choix_);
  // A printer set from outside takes precedence; otherwise the output goes through the Qt printer
  // built on the shared choice.
  talvo::editions::Imprimante& sortie = imprimante ? *imprimante : systeme;
  sortie.Imprimer(GmPreview1, 1, 1, 100, {});
}

// The path is worked out again at each call from the default binder name. The handlers below call
// it several times in a row and rely on getting the same path. NomFichierSur is applied to the
// file name alone, before the folder is put in front.
fs::path TFpointsGagnesPerdus::CheminPdf() const {
  std::string nom;
  NomClasseurParDefaut(d_, nom);
  return d_.Racine / "TALVOpdf" / CheminSysteme(talvo::NomFichierSur("ptsGagnesPerdus_" + nom + ".pdf"));
}

void TFpointsGagnesPerdus::BTNpdfClick() {
  // Tested before anything is created, because the PDF call needs the coefficient as a number and
  // not as text.
  const std::optional<double> coef = talvo::LireNombre(talvo::Stocke(Ecoef->text()));
  if (!coef) {
    d_.Messages.Avertir(cp("Erreur dans la saisie du coefficient\r\"") + talvo::Stocke(Ecoef->text()) +
                        cp("\" n'est pas un nombre\rAbandon"));
    return;
  }
  std::error_code ec;
  // The outcome of creating the folder is not examined here; the status of the PDF call decides
  // what the user is told.
  fs::create_directories(CheminPdf().parent_path(), ec);
  const talvo::Status s =
      talvo::dessin::CreerPDFPointsGagnesPerdus(d_, CheminPdf(), talvo::Stocke(LBnomRencontre->text()), *coef,
                                                Grille(), talvo::dessin::EtatDessinParDefaut());
  if (!s) {
    d_.Messages.Avertir(s.message);
    return;
  }
  d_.Messages.Informer(cp("le fichier a été enregistré dans le dossier TALVOpdf\r"));
}

void TFpointsGagnesPerdus::BTNexporterClick() {
  // Checked first, so that without a usable SMTP configuration no PDF is made and the mail window
  // does not open.
  if (!ChargerConfigSmtp(d_, coffre_)) {
    d_.Messages.Avertir(cp("Vous devez commencer par configurer un serveur SMTP par défaut\r"));
    return;
  }
  std::error_code ec;
  fs::create_directories(CheminPdf().parent_path(), ec);
  const talvo::Status s =
      talvo::dessin::CreerPDFPointsGagnesPerdus(d_, CheminPdf(), talvo::Stocke(LBnomRencontre->text()), 0,
                                                Grille(), talvo::dessin::EtatDessinParDefaut());
  if (!s) {
    d_.Messages.Avertir(s.message);
    return;
  }
  // the composer's own protocol: the one attachment, the match as subject
  messagerie_.Composer(0, {}, {CheminPdf()}, talvo::Stocke(LBnomRencontre->text()));
  // Composer returns once its modal window has closed, and that window does not close during a
  // transfer, so the attachment is no longer needed. The error_code overload keeps a failed
  // removal from throwing.
  fs::remove(CheminPdf(), ec);
}
