/*
 * Holds worksheet rows in a grid model until the user validates them into the table. A menu choice
 * sets RechercheLicencies, then runs the parameters dialog and the import, which replaces the
 * model only on success. Validation rebuilds a GrilleEquipes from the model and checks it with the
 * same RechercheLicencies, so the last menu choice counts for both steps. The table t_ is written
 * to only after ValiderInscriptions accepts the grid.
 */
#include "brackets/ui/TFtableauInscriptionsExcel.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "bases/ui/TFsaisieJoueursExcel.h"
#include "brackets/inscriptions_excel.h"
#include "brackets/ui/ModeleGrilleTableau.h"
#include "core/texte.h"
#include "platform/ui/boutons_outils.h"
#include "platform/ui/tailles_fenetres.h"
#include "platform/ui/texte_ecran.h"

using namespace talvo::tableaux;

TFtableauInscriptionsExcel::TFtableauInscriptionsExcel(TDATA& d, Tableau& t, QWidget* parent)
    : QDialog(parent), d_(d), t_(t) {
  setObjectName("TFtableauInscriptionsExcel");
  setWindowTitle("Inscriptions tableau Excel");
  auto* principal = new QVBoxLayout(this);
  auto* ToolBarParametrage = new QWidget(this);
  ToolBarParametrage->setObjectName("ToolBarParametrage");
  auto* barre = new QHBoxLayout(ToolBarParametrage);
  barre->setContentsMargins(0, 0, 0, 0);
  BTNcharger = talvo::BoutonOutil(ToolBarParametrage, "BTNcharger", "Ouvrir", "Ouvrir le fichier Excel");
  PopupMenuCharger = new QMenu(BTNcharger);
  PopupMenuCharger->setObjectName("PopupMenuCharger");
  licencisVORK1 = PopupMenuCharger->addAction(QString::fromUtf8("licenciés VORK"));
  licencisVORK1->setObjectName("licencisVORK1");
  NonlicencisouautresFdrations1 =
      PopupMenuCharger->addAction(QString::fromUtf8("Non licenciés ou autres Fédérations"));
  NonlicencisouautresFdrations1->setObjectName("NonlicencisouautresFdrations1");
  BTNcharger->setMenu(PopupMenuCharger);
  // InstantPopup opens the menu on a plain press, so the button needs no click handler: loading
  // starts from one of the two menu actions.
  BTNcharger->setPopupMode(QToolButton::InstantPopup);
  BTNvaliderParametrage = talvo::BoutonOutil(ToolBarParametrage, "BTNvaliderParametrage", "Valider",
                                             "Valider le tableau et fermer");
  BTNfermer = talvo::BoutonOutil(ToolBarParametrage, "BTNfermer", "Fermer", "Fermer sans valider le tableau");
  for (QToolButton* b : {BTNcharger, BTNvaliderParametrage, BTNfermer}) barre->addWidget(b);
  barre->addStretch();
  principal->addWidget(ToolBarParametrage);
  PB = new QProgressBar(this);
  PB->setObjectName("PB");
  PB->setValue(0);
  principal->addWidget(PB);
  modele = new ModeleGrilleTableau(LignesGrilleEquipes(GrilleInscriptionsVide()), nullptr, this);
  grilleEquipes = new QTableView(this);
  grilleEquipes->setObjectName("grilleEquipes");
  grilleEquipes->setModel(modele);
  principal->addWidget(grilleEquipes, 1);
  InitialiserGrilleInscriptions();

  connect(licencisVORK1, &QAction::triggered, this, &TFtableauInscriptionsExcel::licencisVORK1Click);
  connect(NonlicencisouautresFdrations1, &QAction::triggered, this,
          &TFtableauInscriptionsExcel::NonlicencisouautresFdrations1Click);
  connect(BTNvaliderParametrage, &QToolButton::clicked, this,
          &TFtableauInscriptionsExcel::BTNvaliderParametrageClick);
  connect(BTNfermer, &QToolButton::clicked, this, &TFtableauInscriptionsExcel::BTNfermerClick);
  // The import reads the dialog's fields as soon as this function returns, so a replacement must
  // come back only when they are filled.
  montrerParametres = [](TFsaisieJoueursExcel& p) { p.exec(); };
  resize(1200, 700);
}

void TFtableauInscriptionsExcel::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  talvo::Maximiser(*this);
}

void TFtableauInscriptionsExcel::InitialiserGrilleInscriptions() {
  modele->Remplacer(LignesGrilleEquipes(GrilleInscriptionsVide()));
  grilleEquipes->setColumnWidth(0, 30);
  grilleEquipes->setColumnWidth(1, 50);
  grilleEquipes->setColumnWidth(2, 250);
  for (int c = 3; c <= 17; ++c) grilleEquipes->setColumnWidth(c, 70);
  grilleEquipes->setColumnWidth(18, 250);
  grilleEquipes->setColumnWidth(19, 70);
}

GrilleEquipes TFtableauInscriptionsExcel::Grille() const { return GrilleEquipesDuModele(*modele); }

void TFtableauInscriptionsExcel::licencisVORK1Click() {
  RechercheLicencies = 1;
  ImporterInscriptionsExcel();
}

void TFtableauInscriptionsExcel::NonlicencisouautresFdrations1Click() {
  RechercheLicencies = 0;
  ImporterInscriptionsExcel();
}

void TFtableauInscriptionsExcel::ImporterInscriptionsExcel() {
  ParametresInscriptions p;
  {
    TFsaisieJoueursExcel parametres(d_, this);
    // Tag serves both ways: 1 goes in before the dialog is shown, and 0 on return means abandon,
    // which leaves the model as it was.
    parametres.Tag = 1;
    montrerParametres(parametres);
    if (parametres.Tag == 0) return;
    p.fichier = talvo::CheminSaisi(parametres.EfichierExcel->text().trimmed());
    p.feuille = Rogner(talvo::Stocke(parametres.EnomFeuille->text()));
    p.debut = ExtraireEntierSur(talvo::Stocke(parametres.EnroDebut->text()), 1, 0);
    p.fin = ExtraireEntierSur(talvo::Stocke(parametres.EnroFin->text()), 1, 0);
  }
  // The import works on a grid rebuilt from the model; when it fails, that grid is dropped and the
  // rows on screen stay.
  GrilleEquipes g = Grille();
  if (!talvo::tableaux::ImporterInscriptionsExcel(d_, p, g)) return;
  modele->Remplacer(LignesGrilleEquipes(g));
  // A QProgressBar with range 0 to 0 shows a busy indicator, hence the minimum of 1. A grid of 9
  // lines gives range 0 to 8 and value 8; a grid of 1 line gives range 0 to 1 and value 0.
  PB->setRange(0, std::max(1, g.Lignes() - 1));
  PB->setValue(g.Lignes() - 1);
}

void TFtableauInscriptionsExcel::BTNvaliderParametrageClick() {
  const GrilleEquipes g = Grille();
  PB->setRange(0, std::max(1, g.Lignes()));
  PB->setValue(0);
  // A refusal leaves the bar at 0 and the dialog open, so another worksheet can be loaded.
  if (!ValiderInscriptions(d_, g, t_.p.NRO_TABLEAU, RechercheLicencies)) return;
  PB->setValue(g.Lignes());
  // Set before ImporterInscriptions so that the table already has the value when it takes the
  // grid.
  t_.RechercheLicencies = RechercheLicencies;
  t_.ImporterInscriptions(&g);
  Tag = 1;
  done(1);
}

void TFtableauInscriptionsExcel::BTNfermerClick() {
  Tag = 0;
  done(0);
}
