/*
 * Modal editor for the labels of the tournament table: its title and, for each team, the club
 * name, the entente name and the team number. The constructor takes a copy of the labels from the
 * table engine and puts it in a line edit and a grid model, so typing changes nothing in the table
 * itself. Saving reads both back into one LibellesTableau and hands it to the engine in a single
 * call; the other button closes without that call.
 */
#include "brackets/ui/TTableauModificationLibelle.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "brackets/ui/ModeleGrilleTableau.h"
#include "platform/cp1252.h"
#include "platform/ui/boutons_outils.h"
#include "platform/ui/texte_ecran.h"

using namespace talvo::tableaux;

TTableauModificationLibelle::TTableauModificationLibelle(TDATA& /*d*/, Tableau& t, QWidget* parent)
    : QDialog(parent), t_(t) {
  setObjectName("TTableauModificationLibelle");
  setWindowTitle(QString::fromUtf8("Modification des libellés du tableau"));
  auto* principal = new QVBoxLayout(this);
  auto* barre = new QHBoxLayout;
  BTNsauvegarde = talvo::BoutonOutil(this, "BTNsauvegarde", "Enregistrer et fermer", "Enregistrer et fermer");
  BTNfermer = talvo::BoutonOutil(this, "BTNfermer", "fermer sans enregistrer", "fermer sans enregistrer");
  barre->addWidget(BTNsauvegarde);
  barre->addWidget(BTNfermer);
  barre->addStretch();
  principal->addLayout(barre);

  PNaide = new QTextBrowser(this);
  PNaide->setObjectName("PNaide");
  PNaide->setHtml(QString::fromUtf8(
      "<p align=\"center\" style=\"color:navy\"><b>Pour modifier un élément, placez-vous sur la cellule "
      "correspondante de la grille et saisissez le texte.</b></p>"
      "<div style=\"margin-left:20px\"><p><span style=\"color:#8B0000\">Titre du tableau</span> :</p><ul>"
      "<li>c'est le texte visible dans le cartouche du tableau.</li></ul>"
      "<p><span style=\"color:#8B0000\"><b>Noms des équipes</b></span> : </p><ul>"
      "<li>La taille de la police est calculée en fonction de la longueur du nom du club et entente le plus "
      "long de façon à ce que celui-ci soit écrit entièrement dans l'espace réservé. </li>"
      "<li>Si le nom est trop long, surtout dans le cas d'une entente de clubs, vous pouvez modifier ce nom "
      "de "
      "façon à ce qu'il soit lisible sur le graphique.</li></ul></div>"));
  PNaide->setFixedHeight(200);
  principal->addWidget(PNaide);

  auto* titre = new QHBoxLayout;
  titre->addWidget(new QLabel("   Titre du tableau", this));
  Etitre = new QLineEdit(this);
  Etitre->setObjectName("Etitre");
  titre->addWidget(Etitre, 1);
  principal->addLayout(titre);

  std::vector<std::vector<std::string>> lignes{
      {"ID " + talvo::cp("équipe"), "Nom Club", "Nom Entente", talvo::cp("N° équipe")}};
  const std::optional<LibellesTableau> l = t_.Libelles();
  // Without labels the dialog still opens, with an empty title and no team lines; this flag then
  // keeps the save from applying those blanks to the table.
  disponible_ = l.has_value();
  if (l) {
    Etitre->setText(talvo::VersEcran(l->titre));
    for (const LibellesTableau::Ligne& x : l->lignes)
      lignes.push_back({x.id, x.nomClub, x.nomEntente, x.numeroEquipe});
  }
  // Column 0, the team's ID, stays read-only because it goes back to the engine with the edited
  // names.
  modele = new ModeleGrilleTableau(
      std::move(lignes), [](int ligne, int colonne) { return ligne >= 1 && colonne >= 1 && colonne <= 3; },
      this);
  grille = new QTableView(this);
  grille->setObjectName("grille");
  grille->setModel(modele);
  grille->setEditTriggers(QAbstractItemView::AllEditTriggers);
  grille->verticalHeader()->hide();
  int colonne = 0;
  // never narrower than the column's heading
  for (int largeur : {50, 300, 300, 50}) {
    // The model must already be set, since the size hint is computed from its headings. A heading
    // that needs 70 pixels widens the first column from 50 to 70, while a 300 column stays at 300.
    grille->setColumnWidth(colonne, std::max(largeur, grille->horizontalHeader()->sectionSizeHint(colonne)));
    ++colonne;
  }
  principal->addWidget(grille, 1);

  connect(BTNsauvegarde, &QToolButton::clicked, this, &TTableauModificationLibelle::BTNsauvegardeClick);
  connect(BTNfermer, &QToolButton::clicked, this, &TTableauModificationLibelle::BTNfermerClick);
  resize(800, 640);
}

LibellesTableau TTableauModificationLibelle::LibellesSaisis() const {
  LibellesTableau l;
  l.titre = talvo::Stocke(Etitre->text());
  const auto& lignes = modele->Lignes();
  for (size_t r = 1; r < lignes.size(); ++r)
    l.lignes.push_back({lignes[r][0], lignes[r][1], lignes[r][2], lignes[r][3]});
  return l;
}

void TTableauModificationLibelle::BTNsauvegardeClick() {
  if (disponible_) t_.AppliquerLibelles(LibellesSaisis());
  // Tag is set before done(), which ends exec() with the same value, 1 here even when there was
  // nothing to apply.
  Tag = 1;
  done(1);
}

void TTableauModificationLibelle::BTNfermerClick() {
  Tag = 0;
  done(0);
}
