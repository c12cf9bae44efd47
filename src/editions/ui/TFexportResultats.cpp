/*
 * Lets the user tick binders or sheets and the elements wanted from them, then passes one request
 * to ExporterPartiesSimples and shows its report lines in Memo1. Executer is the way in: FormShow
 * fills the lists according to Tag, and the window goes modal only if that succeeded. Row i of
 * CLB1 stands for entry i of relatifs_ (Tag 1) or feuilles_ (other tags), which is how
 * BTNexportClick gets from a ticked row back to its source. Tag must therefore not change between
 * the filling and the export.
 */
#include "editions/ui/TFexportResultats.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/fichiers.h"
#include "core/tdata.h"
#include "editions/export_resultats.h"
#include "editions/selection_feuilles.h"
#include "editions/ui/listes_cochees.h"
#include "platform/cp1252.h"
#include "platform/ecrasement.h"
#include "platform/ui/texte_ecran.h"

namespace ed = talvo::editions;
using talvo::cp;

TFexportResultats::TFexportResultats(TDATA& d, QWidget* parent) : QDialog(parent), d_(d) {
  setObjectName("TFexportResultats");
  setWindowTitle(QString::fromUtf8("   Exporter les résultats"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* l = new QVBoxLayout(this);
  BarreExport(this, l, QString::fromUtf8("exporter les résultats"), &BTNexport, &BTNfermer);
  l->addWidget(new QLabel(QString::fromUtf8("Sélectionnez les éléments à exporter"), this));
  CLB2 = new QListWidget(this);
  CLB2->setObjectName("CLB2");
  for (const std::string& e : ed::ElementsExport()) {
    AjouterLigneCochable(CLB2, talvo::VersEcran(e));
  }
  l->addWidget(CLB2);
  Panel1 = new QLabel(this);
  Panel1->setObjectName("Panel1");
  l->addWidget(Panel1);
  CLB1 = new QListWidget(this);
  CLB1->setObjectName("CLB1");
  l->addWidget(CLB1, 1);
  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName("Memo1");
  Memo1->setReadOnly(true);
  l->addWidget(Memo1);
  // Connected after the rows are in: CLB2ClickCheck reaches for rows 0 to 2, which do not all
  // exist while the list is being filled.
  connect(CLB2, &QListWidget::itemChanged, this, [this] { CLB2ClickCheck(); });
  connect(BTNexport, &QToolButton::clicked, this, &TFexportResultats::BTNexportClick);
  connect(BTNfermer, &QToolButton::clicked, this, &TFexportResultats::BTNfermerClick);
  resize(640, 700);
}

bool TFexportResultats::FormShow() {
  CLB1->clear();
  relatifs_.clear();
  feuilles_.clear();
  std::vector<std::string> lignes;
  if (Tag == 1) {
    Panel1->setText(QString::fromUtf8("Sélectionnez les classeurs à exporter"));
    std::error_code ec;
    // The error_code overload does not throw, so a folder that cannot be examined is treated like
    // a missing one.
    if (!std::filesystem::is_directory(ed::DossierClasseurs(d_), ec)) {
      d_.Messages.Avertir(std::string("Le dossier ") + "TALVOclasseur" + " n'existe pas" + "\r" +
                          cp("Avez-vous placé le logiciel au bon endroit?"));
      return false;
    }
    relatifs_ = ed::ClasseursDuDossier(d_);
    lignes = relatifs_;
  } else {
    Panel1->setText(QString::fromUtf8("Sélectionnez les feuilles à exporter"));
    for (const ed::LigneSelection& l : ed::LignesClasseurOuvert(d_)) {
      // Binder heading rows are skipped in both vectors at once, so a line and its sheet id keep
      // the same index.
      if (l.classeur) continue;
      feuilles_.push_back(l.idFeuille);
      lignes.push_back(l.texte);
    }
  }
  for (const std::string& t : lignes) {
    AjouterLigneCochable(CLB1, talvo::VersEcran(t));
  }
  // setCheckState emits itemChanged, so the lock keeps CLB2ClickCheck out while rows 0 to 5 are
  // ticked and the rest cleared.
  verrou_ = true;
  for (int i = 0; i < CLB2->count(); ++i) CLB2->item(i)->setCheckState(i <= 5 ? Qt::Checked : Qt::Unchecked);
  verrou_ = false;
  return true;
}

// Rows 0 to 2 are mandatory: after a change anywhere in the list they are ticked again. The lock
// stops the signals caused by that from calling back in.
void TFexportResultats::CLB2ClickCheck() {
  if (verrou_) return;
  verrou_ = true;
  for (int i = 0; i < 3; ++i) CLB2->item(i)->setCheckState(Qt::Checked);
  verrou_ = false;
}

int TFexportResultats::Executer() {
  if (!FormShow()) return QDialog::Rejected;
  return exec();
}

void TFexportResultats::BTNexportClick() {
  ed::DemandeExport demande;
  demande.tag = Tag;
  for (int i = 0; i < CLB1->count(); ++i) {
    if (CLB1->item(i)->checkState() != Qt::Checked) continue;
    if (Tag == 1 && static_cast<size_t>(i) < relatifs_.size())
      demande.classeurs.push_back(relatifs_[static_cast<size_t>(i)]);
    if (Tag != 1 && static_cast<size_t>(i) < feuilles_.size())
      demande.feuilles.push_back(feuilles_[static_cast<size_t>(i)]);
  }
  // Tag lets just one of the two vectors be filled, so both being empty means that no row was
  // ticked.
  if (demande.classeurs.empty() && demande.feuilles.empty()) {
    d_.Messages.Avertir(talvo::cp("Aucun fichier n'est sélectionné.\r"));
    return;
  }
  for (int i = 0; i < CLB2->count() && i < 14; ++i)
    demande.elements[static_cast<size_t>(i)] = CLB2->item(i)->checkState() == Qt::Checked;
  const auto fichier =
      d_.Messages.ChoisirFichier(talvo::ModeFichier::Enregistrer, talvo::cp(" Sauvegarde des résultats"),
                                 d_.Racine / "TALVOcsv", talvo::cp("Résultats|*.xls"));
  if (!fichier) {
    d_.Messages.Avertir(talvo::cp("Le fichier ne peut pas être sauvegardé.\rAbandon"));
    return;
  }
  std::filesystem::path xls = *fichier;
  // A typed "bilan" becomes "bilan.xls", while "bilan.txt" is kept. This comes before the
  // overwrite question, so that the question concerns the final name.
  if (!xls.has_extension()) xls += ".xls";
  if (!talvo::AccepterEcrasement(d_.Messages, xls)) return;
  std::vector<std::string> rapport;
  const talvo::Status s = ed::ExporterPartiesSimples(d_, demande, xls, rapport);
  QStringList memo;
  for (const std::string& l : rapport) memo << talvo::VersEcran(l);
  // Shown before the status is tested, so the report can be read after a failure too.
  Memo1->setPlainText(memo.join('\n'));
  if (!s) {
    d_.Messages.Erreur(talvo::cp("L'exportation n'a pas pu être enregistrée.\r") + s.message);
    return;
  }
  d_.Messages.Informer("Le fichier " + TexteChemin(xls.filename()) +
                       cp(" a été créé et sauvegardé pour vérification") + "\r\r" +
                       cp("Un fichier CSV a été créé pour intégration dans ZUNO, expédiez-le à l'organisme "
                          "responsable de la compétition."));
}

void TFexportResultats::BTNfermerClick() { reject(); }
