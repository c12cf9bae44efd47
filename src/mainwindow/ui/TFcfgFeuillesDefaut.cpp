/*
 * Keeps the default sheets in lignes_, one row of text cells per team, and shows them in a
 * read-only grid. The constructor loads the stored rows; a search, a destruction or a double click
 * then works on lignes_, and RemplirGrille() redraws the grid from it. The grid is never read
 * back, so a change made only in its cells would be lost. Column 15 holds the selection mark
 * "Sel.", which also decides the colours of the row.
 */
#include "mainwindow/ui/TFcfgFeuillesDefaut.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/fichiers_config.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "mainwindow/clubs_usuels.h"
#include "mainwindow/ui/TFsaisieConfig.h"
#include "mainwindow/ui/hote_commandes.h"
#include "mainwindow/ui/outils_reglages.h"
#include "platform/cp1252.h"
#include "platform/ui/texte_ecran.h"

// The parameter has the name of the public member: inside the parentheses it is the parameter that
// is moved, and BTNrechercheClick() later uses the member. d and saisie are held by reference and
// must outlive the dialog.
TFcfgFeuillesDefaut::TFcfgFeuillesDefaut(TDATA& d, TFsaisieConfig& saisie, talvo::RequeteServeur requete,
                                         QWidget* parent)
    : QDialog(parent), requete(std::move(requete)), d_(d), saisie_(saisie) {
  setObjectName("TFcfgFeuillesDefaut");
  setWindowTitle(QString::fromUtf8("Configuration des feuilles par défaut"));
  auto* v = new QVBoxLayout(this);
  auto* barre = new QHBoxLayout;
  auto* fermer = talvo::BoutonOutilReglage(this, "BTNfermer", "window-close", "Fermeture de la fenêtre");
  auto* detruire =
      talvo::BoutonOutilReglage(this, "BTNdetruire", "edit-delete", "détruire les fiches de configuration ");
  barre->addWidget(fermer);
  barre->addWidget(detruire);
  CBchoixClub = new QComboBox(this);
  CBchoixClub->setObjectName("CBchoixClub");
  CBchoixClub->setPlaceholderText("Choix club");
  CBchoixClub->hide();
  EnumeroClub = new QLineEdit(this);
  EnumeroClub->setObjectName("EnumeroClub");
  EnumeroClub->setMaxLength(8);
  auto* recherche = new QPushButton(QString::fromUtf8("Lancer la recherche du club"), this);
  recherche->setObjectName("BTNrecherche");
  barre->addWidget(CBchoixClub);
  barre->addWidget(new QLabel(QString::fromUtf8("N° club"), this));
  barre->addWidget(EnumeroClub);
  barre->addWidget(recherche);
  barre->addStretch();
  v->addLayout(barre);
  auto* aide = new QLabel(this);
  aide->setWordWrap(true);
  aide->setText(QString::fromUtf8(
      "<p style='color:red'><u><b>ZUNOv2</b></u></p><p>en début de saison ZUNOv2 crée une nouvelle "
      "compétition, vous devez donc commencer par effacer toutes les configurations équipes pour en créer de "
      "nouvelles.</p><p style='color:red'><u><b>1 - Recherche du club</b></u></p><p>Saisissez le numéro du "
      "club "
      "et lancez la recherche. Toutes les équipes de votre club seront alors listées.</p><p "
      "style='color:red'>"
      "<u><b>2 - Paramétrage d'une équipe</b></u></p><p>Double cliquez sur la ligne correspondante pour "
      "sélectionner une équipe.</p><p>Vous ne pouvez sélectionner qu'une seule équipe à la fois.</p><p>"
      "L'enregistrement est automatique à la fermeture de la fenêtre de paramétrage.</p><p style='color:red'>"
      "<u><b>3 - Enregistrement / destruction</b></u></p><p>Après enregistrement des feuilles, celles-ci "
      "seront "
      "prises en compte lors de la construction du classeur via ZUNO.</p>"));
  grille = new QTableWidget(this);
  grille->setObjectName("grille");
  grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grille->setSelectionBehavior(QAbstractItemView::SelectRows);
  grille->setColumnCount(talvo::kColonnesGrilleDefaut);
  QStringList titres;
  for (const char* t : talvo::TitresGrilleDefaut()) titres << QString::fromUtf8(t);
  grille->setHorizontalHeaderLabels(titres);
  for (int c = 0; c < talvo::kColonnesGrilleDefaut; ++c) {
    grille->setColumnWidth(c, talvo::LargeursGrilleDefaut()[static_cast<size_t>(c)]);
    // A width of 0 in the table marks a column that holds data but is hidden; its cells are filled
    // like the others.
    if (talvo::LargeursGrilleDefaut()[static_cast<size_t>(c)] == 0) grille->setColumnHidden(c, true);
  }
  auto* corps = new QHBoxLayout;
  corps->addWidget(grille, 4);
  corps->addWidget(aide, 1);
  v->addLayout(corps);
  connect(fermer, &QToolButton::clicked, this, &QDialog::accept);
  connect(detruire, &QToolButton::clicked, this, &TFcfgFeuillesDefaut::BTNdetruireClick);
  connect(recherche, &QPushButton::clicked, this, &TFcfgFeuillesDefaut::BTNrechercheClick);
  connect(grille, &QTableWidget::cellDoubleClicked, this, [this](int r, int) { grilleDblClick(r); });
  // The list is filled in the row order of CDSnumclub, so the index chosen is the row number. The
  // table is shared through d_, so the index is checked against its present row count.
  connect(CBchoixClub, &QComboBox::activated, this, [this](int i) {
    const talvo::Table& t = d_.CDSnumclub;
    if (i >= 0 && i < t.RowCount())
      EnumeroClub->setText(talvo::VersEcran(talvo::TexteDe(t.Get(i, "NUMEROCLUB"))));
  });

  // the usual clubs, then the stored rows
  std::error_code ec;
  // The error_code overload makes a failed file check count as an absent file instead of throwing.
  // Without the file the club number is simply typed in.
  if (std::filesystem::exists(talvo::DossierConfig(d_) / "clubsUsuels.kcfg", ec)) {
    talvo::OuvrirClubsUsuels(d_);
    const talvo::Table& t = d_.CDSnumclub;
    // A single usual club goes straight into the number box and the list stays hidden; with
    // several the user chooses.
    if (t.RowCount() == 1) {
      EnumeroClub->setText(talvo::VersEcran(talvo::TexteDe(t.Get(0, "NUMEROCLUB"))));
    } else if (t.RowCount() > 1) {
      for (int r = 0; r < t.RowCount(); ++r)
        CBchoixClub->addItem(talvo::VersEcran(talvo::TexteDe(t.Get(r, "NOMCLUB"))));
      // Adding the first item selects it, so the index is put back to -1: the placeholder shows
      // and no club looks chosen while the number box is still empty.
      CBchoixClub->setCurrentIndex(-1);
      CBchoixClub->show();
    }
  }
  lignes_ = talvo::GrilleFeuillesDefaut(d_);
  RemplirGrille();
  setWindowState(Qt::WindowMaximized);
}

// Builds new cells for the whole grid; setItem() deletes the item it replaces. Call it after each
// change to lignes_.
void TFcfgFeuillesDefaut::RemplirGrille() {
  grille->setRowCount(static_cast<int>(lignes_.size()));
  for (int r = 0; r < static_cast<int>(lignes_.size()); ++r) {
    const bool sel = lignes_[static_cast<size_t>(r)][15] == "Sel.";
    for (int c = 0; c < talvo::kColonnesGrilleDefaut; ++c) {
      auto* it =
          new QTableWidgetItem(talvo::VersEcran(lignes_[static_cast<size_t>(r)][static_cast<size_t>(c)]));
      QColor fond = sel ? QColor(0, 128, 192) : QColor(204, 221, 238);
      // Column 6 shows the tab colour itself, even on a selected row. Its number has red in the
      // lowest byte, so 16711680 (0xFF0000) is painted blue; a negative result keeps the colour of
      // the row.
      if (c == 6) {
        const int v = ExtraireEntierSur(lignes_[static_cast<size_t>(r)][6], 1, -1);
        if (v >= 0) fond = QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
      }
      it->setBackground(fond);
      it->setForeground(sel ? Qt::white : Qt::black);
      grille->setItem(r, c, it);
    }
  }
}

void TFcfgFeuillesDefaut::BTNrechercheClick() {
  const std::string numero = talvo::Stocke(EnumeroClub->text());
  // The search blocks the window until it returns. Override cursors are stacked, so each one set
  // needs its own restore.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  talvo::RechercherEquipesClub(d_, lignes_, numero, requete);
  QApplication::restoreOverrideCursor();
  RemplirGrille();
}

void TFcfgFeuillesDefaut::BTNdetruireClick() {
  if (talvo::DetruireConfigsEquipes(d_, lignes_)) RemplirGrille();
}

// Marks the row, configures its team in the shared dialog, then removes the mark. l refers into
// lignes_, so the vector must not be resized before the method ends.
void TFcfgFeuillesDefaut::grilleDblClick(int i) {
  if (i < 0 || i >= static_cast<int>(lignes_.size())) return;
  talvo::LigneDefaut& l = lignes_[static_cast<size_t>(i)];
  // The mark is toggled: a row that already had it loses it, and the dialog is not opened.
  l[15] = l[15].empty() ? "Sel." : "";
  // Redrawn now so that the row shows as selected while the dialog or the message is open.
  RemplirGrille();
  if (!l[15].empty()) {
    const auto marques =
        std::count_if(lignes_.begin(), lignes_.end(), [](const auto& x) { return x[15] == "Sel."; });
    // The count includes the row just marked, so anything but 1 means another row was marked too.
    if (marques != 1) {
      d_.Messages.Avertir(talvo::cp("Vous devez sélectionner une seule équipe.\rAbandon\r"));
    } else if (ExtraireEntierSur(l[22], 1, 0) > 0) {
      saisie_.Charger(talvo::SaisieDeLigne(l));
      // The dialog object is reused from one opening to the next, so a -1 left by an earlier one
      // must be wiped before exec(). After it, -1 means that nothing is to be stored; the result
      // of exec() is not looked at.
      saisie_.Tag = 0;
      saisie_.exec();
      if (saisie_.Tag != -1) talvo::EnregistrerConfigEquipe(d_, saisie_.Saisie(), l);
    }
  }
  // Reached in every case that marked or unmarked the row, so no mark stays on it for the next
  // double click.
  l[15].clear();
  RemplirGrille();
}
