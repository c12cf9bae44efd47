/*
 * Builds and drives the window that copies binders, club bases and configuration files into a
 * transfer folder. FormShow and Scruter fill two check lists, each paired row for row with a
 * vector (bases_, classeurs_), so a ticked row is turned back into its file by index. Choosing a
 * destination creates the transfer folder and opens the configuration choices; each "oui" is then
 * checked as it is clicked. BTNtransfertClick gathers the ticks and choices into one request for
 * ExporterVersSupport and closes the window only if a destination was set.
 */
#include "editions/ui/TFtransfertDisqueVersCle.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/tdata.h"
#include "editions/transferts.h"
#include "editions/ui/outils_fenetres.h"
#include "platform/cp1252.h"
#include "platform/ui/texte_ecran.h"

using talvo::cp;
namespace ed = talvo::editions;

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }
}  // namespace

TFtransfertDisqueVersCle::TFtransfertDisqueVersCle(TDATA& d, int tag, QWidget* parent)
    : QDialog(parent), Tag(tag), d_(d) {
  setWindowTitle(U("  transfert du disque vers la clé USB"));
  auto* racine = new QVBoxLayout(this);
  auto* barre = new QHBoxLayout;
  BTNtransfert = talvo::fenetres::BoutonOutil("BTNtransfert", "Transférer", "Effectuer le transfert ...");
  BTNfermer = talvo::fenetres::BoutonOutil("BTNfermer", "Fermer", "Fermer le logiciel");
  barre->addWidget(BTNtransfert);
  barre->addWidget(BTNfermer);
  barre->addStretch();
  racine->addLayout(barre);

  auto* dest = new QHBoxLayout;
  BTNselectionDestination =
      talvo::fenetres::BoutonOutil("BTNselectionDestination", "dossier  de destination");
  EemplacementCle = new QLineEdit;
  EemplacementCle->setReadOnly(true);
  dest->addWidget(BTNselectionDestination);
  dest->addWidget(EemplacementCle, 1);
  racine->addLayout(dest);

  auto* panneau = new QHBoxLayout;
  auto* gauche = new QVBoxLayout;
  gauche->addWidget(new QLabel(U("Sélectionnez les classeurs à transférer")));
  CLBclasseurs = new QListWidget;
  CLBclasseurs->setObjectName("CLBclasseurs");
  gauche->addWidget(CLBclasseurs, 1);
  CBprofondeur = new QCheckBox(U("  rechercher également dans les sous-dossiers de TALVOclasseur"));
  gauche->addWidget(CBprofondeur);
  auto* droite = new QVBoxLayout;
  droite->addWidget(new QLabel(U("Eventuellement, sélectionnez les bases à transférer")));
  listeBases = new QListWidget;
  listeBases->setObjectName("listeBases");
  droite->addWidget(listeBases, 1);
  panneau->addLayout(gauche, 1);
  panneau->addLayout(droite, 1);
  auto* cadre = new QWidget;
  cadre->setObjectName("panneauClasseurs");
  cadre->setLayout(panneau);
  racine->addWidget(cadre, 1);
  // The two lists are created whatever the tag and only hidden when it is not 1, because FormShow,
  // Scruter and the transfer use them in both cases.
  cadre->setVisible(tag == 1);

  boiteConfig = new QGroupBox(U("Fichiers de configuration"));
  auto* grille = new QGridLayout(boiteConfig);
  const auto& fichiers = ed::FichiersConfigTransfert();
  for (size_t i = 0; i < fichiers.size(); ++i) {
    if (fichiers[i].libelle == nullptr) continue;
    // One group per file makes its "non" and "oui" exclude each other without touching the other
    // pairs, although all the radio buttons share one parent. The ids 0 and 1 are what checkedId
    // is compared with later.
    auto* g = new QButtonGroup(this);
    auto* non = new QRadioButton("non");
    auto* oui = new QRadioButton("oui");
    g->addButton(non, 0);
    g->addButton(oui, 1);
    // Nine files per column block, each block taking three grid columns (label, non, oui): i = 10
    // gives row 1 and column 3, so its buttons land in columns 4 and 5.
    const int ligne = static_cast<int>(i % 9), col = static_cast<int>(i / 9) * 3;
    grille->addWidget(new QLabel(U(fichiers[i].libelle)), ligne, col);
    grille->addWidget(non, ligne, col + 1);
    grille->addWidget(oui, ligne, col + 2);
    choixConfig.push_back(g);
    // idClicked answers to user clicks only, so the setChecked calls that put a choice back to
    // "non" do not come back into ChoixConfigClick. The index is captured by value since i changes
    // with the loop.
    connect(g, &QButtonGroup::idClicked, this, [this, i] { ChoixConfigClick(i); });
  }
  racine->addWidget(boiteConfig);
  racine->addWidget(
      new QLabel(U("Rappel : les bases des feuilles d'un classeur sont déjà contenues dans le classeur")));
  resize(1000, 700);

  // A cancelled dialog gives an empty string, turned into nullopt so that the caller can tell it
  // from a chosen path.
  choisirDossier = [this]() -> std::optional<std::filesystem::path> {
    const QString q = QFileDialog::getExistingDirectory(this, U("dossier  de destination"));
    if (q.isEmpty()) return std::nullopt;
    return talvo::CheminSaisi(q);
  };
  connect(CBprofondeur, &QCheckBox::clicked, this, &TFtransfertDisqueVersCle::Scruter);
  connect(BTNselectionDestination, &QToolButton::clicked, this,
          &TFtransfertDisqueVersCle::BTNselectionDestinationClick);
  connect(BTNtransfert, &QToolButton::clicked, this, &TFtransfertDisqueVersCle::BTNtransfertClick);
  connect(BTNfermer, &QToolButton::clicked, this, &QDialog::accept);
  // Must come last: it fills and resets the widgets created above.
  FormShow();
}

void TFtransfertDisqueVersCle::FormShow() {
  // setChecked does not emit clicked, so this does not start a scan; the only one is the call to
  // Scruter at the end, which then reads the box as unticked.
  CBprofondeur->setChecked(false);
  listeBases->clear();
  bases_.clear();
  if (Tag == 1)
    for (const typeBase& b : d_.ListeBases) {
      // Only bases of origin "D" are offered; the others get neither a row nor an entry in bases_.
      if (b.ORIGINE != "D") continue;
      // the base's file is a path of the file system, not stored text
      auto* it =
          new QListWidgetItem(talvo::VersEcran(b.NUMEROCLUB + "  " + b.NOMCLUB + "  " + b.MAJ + "  " +
                                               std::to_string(b.NBLICENCIES) + "  " + b.ORIGINE + "  ") +
                              talvo::CheminEcran(std::filesystem::path(b.FICHIER)));
      it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
      it->setCheckState(Qt::Unchecked);
      listeBases->addItem(it);
      // Pushed together with the row, and cleared together above, so that row i of listeBases
      // always stands for bases_[i].
      bases_.emplace_back(b.FICHIER);
    }
  EemplacementCle->clear();
  // The configuration choices stay closed until BTNselectionDestinationClick has a folder.
  boiteConfig->setEnabled(false);
  // silver while no destination is chosen; its texts stay dark enough to read on it
  boiteConfig->setStyleSheet(
      "QGroupBox { background: silver; } QGroupBox:disabled, QGroupBox *:disabled { color: rgb(60, 60, 60); "
      "}");
  Scruter();
}

// Rebuilds the list from scratch, so ticks already set are lost when the subfolder box is clicked.
// The rows follow the order of classeurs_, which the transfer relies on; sorting the widget alone
// would select the wrong binders.
void TFtransfertDisqueVersCle::Scruter() {
  CLBclasseurs->clear();
  classeurs_ = ed::ClasseursDuDisque(d_, CBprofondeur->isChecked());
  for (const std::string& c : classeurs_) {
    auto* it = new QListWidgetItem(talvo::VersEcran(c));
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    it->setCheckState(Qt::Unchecked);
    CLBclasseurs->addItem(it);
  }
}

// Cancelling the picker, or getting an empty path from CreerDossierTransfert, leaves the former
// destination and choices as they were.
void TFtransfertDisqueVersCle::BTNselectionDestinationClick() {
  const auto choisi = choisirDossier();
  if (!choisi) return;
  const std::filesystem::path p = ed::CreerDossierTransfert(d_, *choisi);
  if (p.empty()) return;
  EemplacementCle->setText(talvo::CheminEcran(p));
  boiteConfig->setEnabled(true);
  boiteConfig->setStyleSheet("QGroupBox { background: rgb(204, 222, 238); }");
  // Before the first destination no button is checked and checkedId is -1. Each new destination
  // puts every file on "non", which also drops any "oui" chosen for the previous one.
  for (QButtonGroup* g : choixConfig) g->button(0)->setChecked(true);
}

void TFtransfertDisqueVersCle::ChoixConfigClick(size_t i) {
  const auto& f = ed::FichiersConfigTransfert()[i];
  QButtonGroup* g = choixConfig[i];
  // Only "oui" has something to verify.
  if (g->checkedId() != 1) return;
  // With nothing to transfer for this file, the user is told and the choice falls back to "non",
  // so it is not part of the request.
  if (!ed::ConfigATransferer(d_, f)) {
    d_.Messages.Avertir(cp(f.absent));
    g->button(0)->setChecked(true);
    return;
  }
  // A warning only: the choice stays on "oui".
  if (f.identifiants)
    d_.Messages.Avertir(
        cp("Le fichier ") + f.fichier +
        cp(" contient des identifiants de connexion (serveurs, comptes). Les mots de passe gardés "
           "dans le coffre du système ne voyagent pas avec lui ; gardez le support en lieu sûr."));
}

void TFtransfertDisqueVersCle::BTNtransfertClick() {
  ed::DemandeExportTransfert q;
  q.tag = Tag;
  q.destination = talvo::CheminSaisi(EemplacementCle->text());
  // An empty line must give an empty destination, whatever path CheminSaisi makes of an empty
  // text.
  if (EemplacementCle->text().isEmpty()) q.destination.clear();
  for (int i = 0; i < CLBclasseurs->count(); ++i)
    if (CLBclasseurs->item(i)->checkState() == Qt::Checked)
      q.classeurs.push_back(classeurs_[static_cast<size_t>(i)]);
  for (int i = 0; i < listeBases->count(); ++i) {
    const auto& b = bases_[static_cast<size_t>(i)];
    // The file is looked up again at this moment, since it may have gone since the list was
    // filled; such a base is left out without a message.
    if (listeBases->item(i)->checkState() == Qt::Checked && std::filesystem::exists(b)) q.bases.push_back(b);
  }
  const auto& fichiers = ed::FichiersConfigTransfert();
  for (size_t i = 0; i < choixConfig.size(); ++i)
    if (choixConfig[i]->checkedId() == 1) q.configs.emplace_back(fichiers[i].fichier);
  std::vector<std::string> absents;
  // The export is called even without a destination; the window then stays open with its ticks
  // kept, so that a folder can be chosen and the transfer tried again.
  const bool vide = q.destination.empty();
  ed::ExporterVersSupport(d_, q, &absents);
  if (vide) return;
  for (const std::string& a : absents)
    for (size_t i = 0; i < choixConfig.size(); ++i)
      if (a == fichiers[i].fichier) choixConfig[i]->button(0)->setChecked(true);
  accept();
}
