/*
 * Lets the user tick grades and club base files, then passes both choices to the talvo export
 * functions, which either write a workbook or return text lines. A showing goes through FormShow,
 * which empties the previous result and lists the files again, while the grades are listed once,
 * in the constructor. The item text is the link back to the data: a file name is converted for the
 * screen, then converted back on export. The second dialog shows text lines as a check list and
 * hands back the ticked ones with Tag at 1.
 */
#include "refereeing/ui/TFexportArbitres.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QShowEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>

#include "bases/bases_clubs.h"
#include "core/tdata.h"
#include "editions/ui/listes_cochees.h"
#include "platform/cp1252.h"
#include "platform/ui/boutons_outils.h"
#include "platform/ui/texte_ecran.h"
#include "refereeing/export_arbitres.h"

namespace {

QString Utf8(const char* s) { return QString::fromUtf8(s); }

QToolButton* Bouton(QWidget* parent, QHBoxLayout* l, const char* nom, const char* texte) {
  QToolButton* b = talvo::BoutonOutil(parent, nom, texte, texte);
  l->addWidget(b);
  return b;
}

void Cocher(QListWidget* l, bool oui) {
  for (int i = 0; i < l->count(); ++i) l->item(i)->setCheckState(oui ? Qt::Checked : Qt::Unchecked);
}

// A titled check list with its "cocher" and "décocher" buttons above it.
QListWidget* ListeCochee(QWidget* parent, QHBoxLayout* colonnes, const char* titre, const char* nom,
                         QToolButton** cocher, QToolButton** decocher) {
  // nom is a suffix: "grades" gives the object names BTNcochergrades, BTNdecochergrades and
  // CLBgrades. Both buttons go back through the pointers and must be set before the connects at
  // the end.
  auto* v = new QVBoxLayout;
  v->addWidget(new QLabel(Utf8(titre), parent));
  auto* boutons = new QHBoxLayout;
  *cocher = Bouton(parent, boutons, (std::string("BTNcocher") + nom).c_str(), "cocher");
  *decocher = Bouton(parent, boutons, (std::string("BTNdecocher") + nom).c_str(), "décocher");
  boutons->addStretch();
  v->addLayout(boutons);
  auto* l = new QListWidget(parent);
  l->setObjectName((std::string("CLB") + nom).c_str());
  v->addWidget(l, 1);
  colonnes->addLayout(v, 1);
  QObject::connect(*cocher, &QToolButton::clicked, l, [l] { Cocher(l, true); });
  QObject::connect(*decocher, &QToolButton::clicked, l, [l] { Cocher(l, false); });
  return l;
}

}  // namespace

TFexportArbitres::TFexportArbitres(TDATA& d, QWidget* parent) : QDialog(parent), d_(d) {
  setObjectName("TFexportArbitres");
  setWindowTitle(Utf8("Exporter une sélection d'arbitres"));
  auto* l = new QVBoxLayout(this);
  BarreExport(this, l, Utf8("exporter les résultats"), &BTNexport, &BTNfermer);
  auto* colonnes = new QHBoxLayout;
  CLBgrades = ListeCochee(this, colonnes, "Sélectionnez les éléments à exporter", "grades", &BTNcocherGrades,
                          &BTNdecocherGrades);
  CLBfichiers = ListeCochee(this, colonnes, "Sélectionnez les fichiers à explorer", "fichiers",
                            &BTNcocherFichiers, &BTNdecocherFichiers);
  l->addLayout(colonnes, 1);
  // Both tables share one list, in this order, and BTNexporterClick uses the row as index into its
  // array of grades: sorting the list or swapping these loops would change which grade a tick
  // stands for.
  for (const char* g : talvo::kGradesArbitreExport) AjouterLigneCochable(CLBgrades, Utf8(g));
  for (const char* g : talvo::kGradesJAExport) AjouterLigneCochable(CLBgrades, Utf8(g));
  connect(BTNexport, &QToolButton::clicked, this, &TFexportArbitres::BTNexporterClick);
  connect(BTNfermer, &QToolButton::clicked, this, [this] { done(0); });
  resize(560, 420);
}

void TFexportArbitres::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // A spontaneous show comes from the window system, such as a restore after minimising; refilling
  // then would lose the ticks on the files.
  if (e->spontaneous()) return;
  FormShow();
  // Closing waits for the event loop, so that the dialog does not end in the middle of its own
  // show event.
  if (absent_) QTimer::singleShot(0, this, [this] { done(0); });
}

void TFexportArbitres::FormShow() {
  CLBfichiers->clear();
  // Emptied here so that closing without an export leaves no lines of an earlier showing to the
  // caller.
  lignes.clear();
  // With the error_code overload, a path that cannot be examined counts as absent instead of
  // throwing.
  std::error_code ec;
  absent_ = !std::filesystem::is_directory(DossierBasesClubs(d_), ec);
  if (absent_) {
    d_.Messages.Avertir(
        talvo::cp("Le dossier TALVObasesClubs n'existe pas\rAvez-vous placé le logiciel au bon endroit?"));
    return;
  }
  for (const std::string& f : talvo::FichiersExportArbitres(d_))
    AjouterLigneCochable(CLBfichiers, talvo::VersEcran(f));
}

void TFexportArbitres::BTNexporterClick() {
  std::array<bool, talvo::kNombreGradesExport> grades{};
  for (int i = 0; i < CLBgrades->count() && i < talvo::kNombreGradesExport; ++i)
    grades[static_cast<size_t>(i)] = CLBgrades->item(i)->checkState() == Qt::Checked;
  std::vector<std::string> fichiers;
  for (int i = 0; i < CLBfichiers->count(); ++i)
    if (CLBfichiers->item(i)->checkState() == Qt::Checked)
      fichiers.push_back(talvo::Stocke(CLBfichiers->item(i)->text()));
  // Without a value the dialog stays open, ticks kept; a list that is present but empty still
  // closes it.
  if (Mode == "CLB") {
    if (const auto l = talvo::LignesArbitresBasesClubs(d_, fichiers, grades)) {
      lignes = *l;
      done(0);
    }
    return;
  }
  if (talvo::ExporterArbitresExcel(d_, fichiers, grades)) done(0);
}

TFselectionArbitres::TFselectionArbitres(const std::vector<std::string>& lignes, QWidget* parent)
    : QDialog(parent) {
  setObjectName("TFselectionArbitres");
  setWindowTitle(Utf8("Sélection des arbitres"));
  auto* l = new QVBoxLayout(this);
  BarreExport(this, l, Utf8("exporter les arbitres"), &BTNexport, &BTNfermer);
  CLBarbitres = new QListWidget(this);
  CLBarbitres->setObjectName("CLBarbitres");
  for (const std::string& s : lignes) AjouterLigneCochable(CLBarbitres, talvo::VersEcran(s));
  l->addWidget(CLBarbitres, 1);
  connect(BTNexport, &QToolButton::clicked, this, [this] {
    // Starts from empty, so a second export does not add to the first. With nothing ticked, Tag is
    // still 1 and choisies is empty.
    choisies.clear();
    for (int i = 0; i < CLBarbitres->count(); ++i)
      if (CLBarbitres->item(i)->checkState() == Qt::Checked)
        choisies.push_back(talvo::Stocke(CLBarbitres->item(i)->text()));
    Tag = 1;
    done(1);
  });
  connect(BTNfermer, &QToolButton::clicked, this, [this] {
    Tag = 0;
    done(0);
  });
  resize(520, 400);
}
