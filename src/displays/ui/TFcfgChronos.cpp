/*
 * Edits the stored settings of one chronometer in a modal dialog. Showing the window runs
 * Preparer, which reads the settings file and fills the fields; BTNfermerClick collects the fields
 * and writes them back. The motive radios go through ChoisirMotif, which decides whether motive
 * and duration are typed freely or fixed by the table of motives. Text is converted with VersEcran
 * on the way in and Stocke on the way out.
 */
#include "displays/ui/TFcfgChronos.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "core/reglages.h"
#include "core/tdata.h"
#include "displays/ui/outils_ecrans.h"
#include "platform/ui/champ_stocke.h"
#include "platform/ui/fermeture_fenetre.h"
#include "platform/ui/texte_ecran.h"

TFcfgChronos::TFcfgChronos(TDATA& d, int tag, const QStringList& onglets, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      Tag(tag),
      d_(d),
      onglets_(onglets) {
  setObjectName("TFcfgChronos");
  setWindowTitle(QString::fromUtf8("Configuration des chronomètres"));
  setModal(true);
  auto* pile = new QVBoxLayout(this);
  PNnumeroChrono = new QLabel(this);
  PNnumeroChrono->setObjectName("PNnumeroChrono");
  pile->addWidget(PNnumeroChrono);
  // The radios follow the order of MotifsChrono, because ChoisirMotif uses the clicked id as an
  // index into that same table.
  std::vector<const char*> motifs;
  for (const talvo::MotifChrono& m : talvo::MotifsChrono()) motifs.push_back(m.texte);
  RGmotif = talvo::GroupeRadio(this, pile, "", "RGmotif", motifs, -1, true);
  auto* grille = new QGridLayout;
  // Adds one labelled field on a grid row. An empty apres adds no third column; it must not be
  // null, since its first character is read. Row 2 is built by hand below because it holds a combo
  // box.
  auto champ = [&](int ligne, const char* libelle, const char* nom, const char* apres) {
    grille->addWidget(new QLabel(QString::fromUtf8(libelle), this), ligne, 0);
    auto* e = new QLineEdit(this);
    e->setObjectName(nom);
    grille->addWidget(e, ligne, 1);
    if (*apres) grille->addWidget(new QLabel(QString::fromUtf8(apres), this), ligne, 2);
    return e;
  };
  Emotif = champ(0, "motif", "Emotif", "");
  talvo::ChampStocke(*Emotif, d_.Messages);  // the motive is stored in the code page
  Eduree = champ(1, "durée", "Eduree", "minute(s)");
  grille->addWidget(new QLabel(QString::fromUtf8("onglet"), this), 2, 0);
  COMBOonglets = new QComboBox(this);
  COMBOonglets->setObjectName("COMBOonglets");
  grille->addWidget(COMBOonglets, 2, 1);
  Etable = champ(3, "n° table", "Etable", "");
  pile->addLayout(grille);
  // Digits and dots in any mix, so 12 and 1.5 can both be typed; an empty field is accepted too.
  auto* chiffres = new QRegularExpressionValidator(QRegularExpression("[0-9.]*"), this);
  Eduree->setValidator(chiffres);
  Etable->setValidator(chiffres);
  auto* choix = new QHBoxLayout;
  RGtaille = talvo::GroupeRadio(this, choix, "taille", "RGtaille", {"petit", "moyen", "grand"}, -1, true);
  RGrepetiteur =
      talvo::GroupeRadio(this, choix, "Afficher le répétiteur.", "RGrepetiteur", {"oui", "non"}, -1, true);
  RGecranSecondaire =
      talvo::GroupeRadio(this, choix, "Afficher le répétiteur sur\r\nl'écran secondaire si celui-ci existe.",
                         "RGecranSecondaire", {"oui", "non"}, -1, true);
  pile->addLayout(choix);
  LBaide = new QLabel(
      QString::fromUtf8("Vous devez saisir un motif et une durée\r\ndurée = 0 signifie aucune limite"), this);
  LBaide->setObjectName("LBaide");
  LBaide->hide();
  pile->addWidget(LBaide);
  BTNfermer = new QPushButton(this);
  BTNfermer->setObjectName("BTNfermer");
  BTNfermer->setToolTip(QString::fromUtf8("Fermeture de la fenêtre"));
  BTNfermer->setText(QString::fromUtf8("Fermer"));
  pile->addWidget(BTNfermer);
  connect(BTNfermer, &QPushButton::clicked, this, &TFcfgChronos::BTNfermerClick);
  // Échap and the window's cross close it as this button does, the settings written
  talvo::FermerCommeBouton(*this, *BTNfermer);
  connect(RGmotif, &QButtonGroup::idClicked, this, &TFcfgChronos::ChoisirMotif);
}

// A new showing reads the file again and replaces whatever the fields held.
void TFcfgChronos::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  Preparer();
}

// Index 7 is the free entry: the motive is emptied, both fields are unlocked and the help is
// shown. With index 2, say, text and minutes come from the table and both fields are locked. An id
// outside the table changes nothing.
void TFcfgChronos::ChoisirMotif(int index) {
  const auto& m = talvo::MotifsChrono();
  if (index < 0 || index >= static_cast<int>(m.size())) return;
  // Needed for the call from Preparer, where no click has checked the radio.
  talvo::ChoisirRadio(RGmotif, index);
  const bool autre = index == 7;
  Emotif->setText(autre ? QString() : QString::fromUtf8(m[static_cast<size_t>(index)].texte));
  Eduree->setText(QString::fromUtf8(m[static_cast<size_t>(index)].minutes));
  for (QLineEdit* e : {Emotif, Eduree}) {
    e->setEnabled(autre);
    e->setStyleSheet(autre ? "background: white;" : "background: silver;");
  }
  LBaide->setVisible(autre);
}

void TFcfgChronos::Preparer() {
  PNnumeroChrono->setText(QString::fromUtf8("Configuration du chronomètre n° ") + QString::number(Tag));
  // Without this the captions would be added a second time at the next showing.
  COMBOonglets->clear();
  COMBOonglets->setPlaceholderText(QString::fromUtf8("Choix de l'onglet"));
  COMBOonglets->addItems(onglets_);
  COMBOonglets->setCurrentIndex(-1);
  const talvo::SaisieChrono s = talvo::LireSaisieChrono(talvo::FichierReglages(d_.Racine), Tag);
  // Must come before the texts are set below: ChoisirMotif overwrites motive and duration, so a
  // stored free motive would be blanked if the order were reversed.
  if (s.indexMotif >= 0) ChoisirMotif(s.indexMotif);
  talvo::ChoisirRadio(RGecranSecondaire, s.choixEcran);
  talvo::ChoisirRadio(RGrepetiteur, s.choixRepetiteur);
  talvo::ChoisirRadio(RGtaille, s.indexTaille);
  Emotif->setText(talvo::VersEcran(s.motif));
  Eduree->setText(talvo::VersEcran(s.duree));
  Etable->setText(talvo::VersEcran(s.table));
  // With two tabs of the same caption the last one is taken. A caption that no longer exists gives
  // -1, so no tab is selected.
  const int i = onglets_.lastIndexOf(talvo::VersEcran(s.onglet));
  COMBOonglets->setCurrentIndex(s.onglet.empty() ? -1 : i);
}

void TFcfgChronos::BTNfermerClick() {
  // Any other tag closes the window without writing.
  if (Tag >= 1 && Tag <= 4) {
    talvo::SaisieChrono s;
    s.indexMotif = RGmotif->checkedId();
    s.choixEcran = RGecranSecondaire->checkedId();
    s.choixRepetiteur = RGrepetiteur->checkedId();
    s.indexTaille = RGtaille->checkedId();
    s.motif = talvo::Stocke(Emotif->text());
    s.duree = talvo::Stocke(Eduree->text());
    s.table = talvo::Stocke(Etable->text());
    // No selection is stored as an empty text, which Preparer turns back into index -1.
    s.onglet = COMBOonglets->currentIndex() >= 0 ? talvo::Stocke(COMBOonglets->currentText()) : std::string();
    talvo::FichierReglages f(d_.Racine);
    talvo::EcrireSaisieChrono(f, Tag, s);
  }
  accept();
}

QString TFcfgChronos::Motif() const { return Emotif->text().trimmed(); }
