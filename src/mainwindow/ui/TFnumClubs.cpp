/*
 * Edits the list of usual clubs held in the CDSnumclub table, with a grid that is a plain copy of
 * it. A search asks the server for clubs by part of the name; the answer goes into the table or
 * comes back as lines to choose from, and a double click hands the chosen line on. Each change to
 * the table must be followed by RemplirGrille, since nothing links the two. Saving is a separate
 * step, run by its own button.
 */
#include "mainwindow/ui/TFnumClubs.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/tdata.h"
#include "core/texte.h"
#include "mainwindow/clubs_usuels.h"
#include "mainwindow/ui/hote_commandes.h"
#include "mainwindow/ui/outils_reglages.h"
#include "platform/cp1252.h"
#include "platform/ui/texte_ecran.h"
#include "server/client_zuno.h"

// The parameter hides the member of the same name, so the move takes from the parameter.
TFnumClubs::TFnumClubs(TDATA& d, talvo::RequeteServeur requete, QWidget* parent)
    : QDialog(parent), requete(std::move(requete)), d_(d) {
  setObjectName("TFnumClubs");
  setWindowTitle(QString::fromUtf8("Configuration des clubs usuels"));
  auto* v = new QVBoxLayout(this);
  auto* barre = new QHBoxLayout;
  auto* ajouter = talvo::BoutonOutilReglage(this, "BTNajouter", "list-add", "Ajouter une fiche");
  auto* supprimer = talvo::BoutonOutilReglage(this, "BTNsupprimer", "edit-delete", "Supprimer la fiche");
  auto* sauver = talvo::BoutonOutilReglage(this, "BTNsauvegarder", "document-save", "Sauvegarder la fiche");
  abandon_ = talvo::BoutonOutilReglage(this, "BTNabandon", "dialog-cancel", "abandon");
  auto* fermer = talvo::BoutonOutilReglage(this, "BTNfermer", "window-close", "Fermeture de la fenêtre");
  for (QToolButton* b : {ajouter, supprimer, sauver, abandon_, fermer}) barre->addWidget(b);
  barre->addStretch();
  v->addLayout(barre);
  auto* corps = new QHBoxLayout;
  grille_ = new QTableWidget(this);
  grille_->setObjectName("grille");
  grille_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grille_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grille_->setSelectionMode(QAbstractItemView::SingleSelection);
  grille_->setColumnCount(3);
  grille_->setHorizontalHeaderLabels({QString::fromUtf8("N°"), QString::fromUtf8("N° club"), "Nom du club"});
  resultats_ = new QListWidget(this);
  resultats_->setObjectName("LBresultats");
  corps->addWidget(grille_, 2);
  corps->addWidget(resultats_, 1);
  v->addLayout(corps);
  connect(ajouter, &QToolButton::clicked, this, &TFnumClubs::BTNajouterClick);
  connect(supprimer, &QToolButton::clicked, this, &TFnumClubs::BTNsupprimerClick);
  connect(sauver, &QToolButton::clicked, this, &TFnumClubs::BTNsauvegarderClick);
  connect(abandon_, &QToolButton::clicked, this, &TFnumClubs::BTNabandonClick);
  connect(fermer, &QToolButton::clicked, this, &QDialog::accept);
  // The signal gives an item, while ResultatDblClick works with a row number so that it can also
  // be called without a mouse event.
  connect(resultats_, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* it) { ResultatDblClick(resultats_->row(it)); });
  // The table is opened before the grid is filled, because RemplirGrille reads its rows.
  talvo::OuvrirClubsUsuels(d_);
  RemplirGrille();
  abandon_->hide();
  resize(720, 420);
}

// Grid row r shows table row r, which lets BTNsupprimerClick pass the grid's row as the record to
// remove. The grid owns its items and deletes the one that setItem replaces. At most three fields
// are shown; with two, the third column stays blank.
void TFnumClubs::RemplirGrille() {
  const talvo::Table& t = d_.CDSnumclub;
  grille_->setRowCount(t.RowCount());
  for (int r = 0; r < t.RowCount(); ++r)
    for (int c = 0; c < 3 && c < t.FieldCount(); ++c)
      grille_->setItem(r, c, new QTableWidgetItem(talvo::VersEcran(talvo::TexteDe(t.Get(r, c)))));
}

// Asks until the name is long enough or the user gives up: "ab" brings the question back, "abc"
// goes on, while a cancel or only spaces ends the search.
void TFnumClubs::BTNajouterClick() {
  abandon_->show();
  std::string nom;
  for (;;) {
    const std::optional<std::string> r =
        d_.Messages.Demander(talvo::cp("Configuration des numéros de clubs"),
                             talvo::cp("Donnez au moins 3 ou 4 lettres consécutives du nom du club"));
    nom = r ? *r : std::string();
    if (Rogner(nom).empty()) {
      abandon_->hide();
      return;
    }
    if (nom.size() >= 3) break;
  }
  const std::optional<std::string> reponse =
      requete("xml_recup_club", talvo::Parametre("nom", Rogner(nom)) + "&rmode=XML");
  // Without an answer the table, the grid and the earlier results stay as they were.
  if (!reponse) return;
  // Only a non-empty list replaces the shown results; the grid is refilled in both cases because
  // the answer may have changed the table.
  const std::vector<std::string> lignes = talvo::TraiterReponseClubsUsuels(d_, *reponse);
  if (!lignes.empty()) {
    resultats_->clear();
    for (const std::string& l : lignes) resultats_->addItem(talvo::VersEcran(l));
  }
  RemplirGrille();
}

// The text is copied before clear(), which deletes the list items. An index outside the list is
// ignored.
void TFnumClubs::ResultatDblClick(int i) {
  if (i < 0 || i >= resultats_->count()) return;
  const std::string ligne = talvo::Stocke(resultats_->item(i)->text());
  resultats_->clear();
  talvo::ChoisirResultatClub(d_, ligne);
  abandon_->hide();
  RemplirGrille();
}

void TFnumClubs::BTNabandonClick() {
  abandon_->hide();
  resultats_->clear();
}

// currentRow() is -1 when no cell is current. The grid is rebuilt only when the removal reports a
// change.
void TFnumClubs::BTNsupprimerClick() {
  if (talvo::SupprimerClubUsuel(d_, grille_->currentRow())) RemplirGrille();
}

void TFnumClubs::BTNsauvegarderClick() { talvo::EnregistrerClubsUsuels(d_); }
