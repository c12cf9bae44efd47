/*
 * Shows the table's team grid in an editable model and gives the edited grid back to the table on
 * validation. The constructor copies t_.grille into the model, and typing changes that model
 * alone. GrilleCorrigee turns the model back into a GrilleEquipes, which ValiderCorrections may
 * accept or refuse. Tag and the result of done() are set to the same value on both ways out.
 */
#include "brackets/ui/TFtableauOutils.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

#include "brackets/ui/ModeleGrilleTableau.h"
#include "platform/ui/boutons_outils.h"
#include "platform/ui/tailles_fenetres.h"

using namespace talvo::tableaux;

TFtableauOutils::TFtableauOutils(TDATA& /*d*/, Tableau& t, QWidget* parent) : QDialog(parent), t_(t) {
  setObjectName("TFtableauOutils");
  setWindowTitle("Tableau - outils");
  auto* principal = new QVBoxLayout(this);
  notice = new QTextBrowser(this);
  notice->setObjectName("notice");
  notice->setHtml(QString::fromUtf8(
      "<div align=\"center\" style=\"background:white\"><b>"
      "<p><span style=\"color:#8B0000; font-size:14pt\">Vous avez préparé votre classeur (hyperclasseur) la "
      "veille de la compétition</span></p><p></p>"
      "<p>le jour de la compétition, après l'appel vous devez effectuer une correction, joueur absent ou "
      "joueur "
      "remplacé.</p>"
      "<p>Si vous effectuez la modification sur la feuille de rencontre, cette modification ne sera pas "
      "globale "
      "et ne sera pas reprise sur le tour suivant.</p>"
      "<p>Vous devez effectuer cette modification sur le fichier base du tableau (.ktab)</p><p></p>"
      "<p>N'oubliez pas de valider la modification s'il y en a une.</p></b></div>"));
  notice->setFixedHeight(190);
  principal->addWidget(notice);

  auto* barre = new QHBoxLayout;
  BTNfinSaisieEquipes = talvo::BoutonOutil(this, "BTNfinSaisieEquipes", "Validation de la saisie des équipes",
                                           "Validation de la saisie des équipes");
  BTNfermer1 = talvo::BoutonOutil(this, "BTNfermer1", "fermer", "fermer");
  barre->addWidget(BTNfinSaisieEquipes);
  barre->addWidget(BTNfermer1);
  barre->addStretch();
  principal->addLayout(barre);

  PN = new QLabel(QString::fromUtf8("Les cellules capitaine à joueur 10 peuvent être modifiées manuellement\n"
                                    "Il suffit de se placer sur la cellule et de saisir la nouvelle valeur"),
                  this);
  PN->setObjectName("PN");
  principal->addWidget(PN);

  std::vector<std::vector<std::string>> lignes = LignesGrilleEquipes(t_.grille);
  // An empty grid still gets its heading row, so the model starts with one line and its columns
  // instead of nothing.
  if (lignes.empty()) lignes.emplace_back(EntetesGrille().begin(), EntetesGrille().end());
  // CelluleCorrigeable is the model's test of which cells may be typed over; the view's edit
  // triggers apply only to the cells it lets through.
  modele = new ModeleGrilleTableau(std::move(lignes), CelluleCorrigeable, this);
  grilleEquipes = new QTableView(this);
  grilleEquipes->setObjectName("grilleEquipes");
  grilleEquipes->setModel(modele);
  // With all triggers on, selecting a cell or typing in it is enough to open its editor, which is
  // what the text of PN promises.
  grilleEquipes->setEditTriggers(QAbstractItemView::AllEditTriggers);
  grilleEquipes->verticalHeader()->hide();
  principal->addWidget(grilleEquipes, 1);

  connect(BTNfinSaisieEquipes, &QToolButton::clicked, this, &TFtableauOutils::BTNfinSaisieEquipesClick);
  connect(BTNfermer1, &QToolButton::clicked, this, &TFtableauOutils::BTNfermer1Click);
  resize(1200, 700);
}

void TFtableauOutils::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  talvo::Maximiser(*this);
}

GrilleEquipes TFtableauOutils::GrilleCorrigee() const { return GrilleEquipesDuModele(*modele); }

void TFtableauOutils::BTNfinSaisieEquipesClick() {
  // On a refusal the dialog stays open with the typed values still in the model, so they can be
  // changed and validated again.
  if (!t_.ValiderCorrections(GrilleCorrigee())) return;
  Tag = 1;
  done(1);
}

void TFtableauOutils::BTNfermer1Click() {
  // Leaves without calling the table; the edited model goes away with the dialog.
  Tag = 0;
  done(0);
}
