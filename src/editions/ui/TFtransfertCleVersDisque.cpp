/*
 * Imports ticked files from a chosen source folder. BTNdossierClick asks for the folder, checks it
 * and stores it in the read-only field; Scruter then lists its files, and BTNgoClick passes the
 * ticked ones to ImporterDepuisSupport. The field's text is the only record of the folder, and
 * fichiers_ runs parallel to the list rows, so both are rebuilt together.
 */
#include "editions/ui/TFtransfertCleVersDisque.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStorageInfo>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/tdata.h"
#include "core/texte.h"
#include "editions/transferts.h"
#include "editions/ui/outils_fenetres.h"
#include "platform/cp1252.h"
#include "platform/ui/texte_ecran.h"

using talvo::cp;
namespace ed = talvo::editions;

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }

// Where the folder dialog starts: the first removable drive mounted, if any.
std::filesystem::path DepartDialogue() {
  std::vector<ed::Volume> v;
  // Each mounted volume is described by its root path and device name, from which
  // PremierSupportAmovible makes its choice; with no match the starting path is empty.
  for (const QStorageInfo& s : QStorageInfo::mountedVolumes())
    v.push_back({talvo::CheminSaisi(s.rootPath()), QString::fromUtf8(s.device()).toStdString()});
  return ed::PremierSupportAmovible(v).value_or(std::filesystem::path());
}
}  // namespace

TFtransfertCleVersDisque::TFtransfertCleVersDisque(TDATA& d, int tag, QWidget* parent)
    : QDialog(parent), Tag(tag), d_(d) {
  setWindowTitle(U("Importer classeur et fichiers de configuration"));
  auto* racine = new QVBoxLayout(this);
  auto* barre = new QHBoxLayout;
  BTNgo =
      talvo::fenetres::BoutonOutil("BTNgo", "Importer", "commencer le transfert des fichiers sélectionnés");
  BTNfermer = talvo::fenetres::BoutonOutil("BTNfermer", "Fermer", "Fermer le logiciel");
  barre->addWidget(BTNgo);
  barre->addWidget(BTNfermer);
  barre->addStretch();
  racine->addLayout(barre);
  auto* source = new QHBoxLayout;
  BTNdossier = talvo::fenetres::BoutonOutil("BTNdossier", "dossier source");
  EemplacementCle = new QLineEdit;
  EemplacementCle->setReadOnly(true);
  source->addWidget(BTNdossier);
  source->addWidget(EemplacementCle, 1);
  racine->addLayout(source);
  racine->addWidget(new QLabel(U("Sélectionnez les classeurs à transférer")));
  CLBfichiers = new QListWidget;
  CLBfichiers->setObjectName("CLBfichiers");
  racine->addWidget(CLBfichiers, 1);
  CBprofondeur = new QCheckBox(U("Rechercher également dans les sous-dossiers"));
  racine->addWidget(CBprofondeur);
  resize(800, 600);

  // Kept in a member, so another chooser can be put in place of the system dialog. A cancelled
  // dialog returns an empty string, turned here into "no choice".
  choisirDossier = [this](const std::filesystem::path& depart) -> std::optional<std::filesystem::path> {
    const QString q =
        QFileDialog::getExistingDirectory(this, U("dossier source"), talvo::CheminEcran(depart));
    if (q.isEmpty()) return std::nullopt;
    return talvo::CheminSaisi(q);
  };
  connect(BTNdossier, &QToolButton::clicked, this, &TFtransfertCleVersDisque::BTNdossierClick);
  // clicked answers the user only, not setChecked, so the reset in FormShow starts no scan.
  connect(CBprofondeur, &QCheckBox::clicked, this, &TFtransfertCleVersDisque::Scruter);
  connect(BTNgo, &QToolButton::clicked, this, &TFtransfertCleVersDisque::BTNgoClick);
  connect(BTNfermer, &QToolButton::clicked, this, &QDialog::accept);
  FormShow();
}

void TFtransfertCleVersDisque::FormShow() {
  CBprofondeur->setChecked(false);
  EemplacementCle->clear();
  BTNfermer->show();
  // The import button stays hidden until a valid folder has been chosen.
  BTNgo->hide();
}

void TFtransfertCleVersDisque::BTNdossierClick() {
  const auto choisi = choisirDossier(DepartDialogue());
  // On cancel or refusal the method returns before touching anything, so an earlier folder and its
  // ticked files remain.
  if (!choisi) return;
  if (!ed::DossierTransfertValide(*choisi)) {
    d_.Messages.Avertir(cp(
        "le dossier source doit commencer par transfertTalvo\rn'oubliez pas de double cliquer sur le dossier "
        "pour le sélectionner\rrecommencez"));
    return;
  }
  EemplacementCle->setText(talvo::CheminEcran(*choisi));
  BTNfermer->show();
  BTNgo->show();
  CBprofondeur->setText(U("Rechercher également dans les sous-dossiers de ") + talvo::CheminEcran(*choisi));
  Scruter();
}

void TFtransfertCleVersDisque::Scruter() {
  // List and paths are emptied before the folder test, so without a folder both stay empty. A new
  // scan, such as after a click on the sub-folder box, also drops the ticks.
  CLBfichiers->clear();
  fichiers_.clear();
  if (EemplacementCle->text().isEmpty()) return;
  fichiers_ = ed::FichiersTransfert(talvo::CheminSaisi(EemplacementCle->text()), CBprofondeur->isChecked());
  for (const auto& f : fichiers_) {
    // Only the file name shows. Two files of the same name from different sub-folders look alike,
    // but their rows still lead to different paths in fichiers_.
    auto* it = new QListWidgetItem(talvo::CheminEcran(f.filename()));
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    it->setCheckState(Qt::Unchecked);
    CLBfichiers->addItem(it);
  }
}

void TFtransfertCleVersDisque::BTNgoClick() {
  std::vector<std::filesystem::path> coches;
  for (int i = 0; i < CLBfichiers->count(); ++i)
    if (CLBfichiers->item(i)->checkState() == Qt::Checked)
      coches.push_back(fichiers_[static_cast<size_t>(i)]);
  // Called even when nothing is ticked, with an empty list. The window stays open afterwards, so
  // another folder can be imported before closing.
  ed::ImporterDepuisSupport(d_, Tag, coches);
}
