/*
 * Lets the user tick statistics columns and writes them, for sheets picked beforehand, into an
 * xlsx workbook. Executer runs the order: FormShow clears the ticks and shows the sheet picker,
 * Timer1Timer judges what came back, and the window opens modally if sheets remain. BTNexportClick
 * then joins the picker's rows and ticks with the two lists of this window into one request, which
 * is computed and saved. The picker lives as long as the window, because its choices are read
 * again at export time.
 */
#include "editions/ui/TFexportExcelStats.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/tdata.h"
#include "editions/export_resultats.h"
#include "editions/export_stats.h"
#include "editions/ui/TFselectionFeuilles.h"
#include "editions/ui/listes_cochees.h"
#include "platform/cp1252.h"
#include "platform/ecrasement.h"
#include "platform/ui/texte_ecran.h"

namespace ed = talvo::editions;
using talvo::cp;

namespace {

// Builds one titled tick list with its two buttons at the bottom of layout l. The buttons are
// handed back through the double pointers so that the caller can store them in its public members,
// while the list is the return value.
QListWidget* Liste(QWidget* parent, QVBoxLayout* l, const char* nom, const QString& titre,
                   const std::vector<std::string>& items, QPushButton** cocher, QPushButton** decocher) {
  l->addWidget(new QLabel(titre, parent));
  auto* liste = new QListWidget(parent);
  liste->setObjectName(nom);
  for (const std::string& t : items) {
    AjouterLigneCochable(liste, talvo::VersEcran(t));
  }
  l->addWidget(liste);
  auto* b = new QHBoxLayout;
  *cocher = new QPushButton("cocher", parent);
  *decocher = new QPushButton(QString::fromUtf8("décocher"), parent);
  b->addWidget(*cocher);
  b->addWidget(*decocher);
  l->addLayout(b);
  // Captures the list pointer by value, because the clicks come long after this function has
  // returned and its locals are gone.
  const auto tous = [liste](bool c) {
    for (int i = 0; i < liste->count(); ++i) liste->item(i)->setCheckState(c ? Qt::Checked : Qt::Unchecked);
  };
  // The list is the context object of the connection, so Qt drops the connection when the list is
  // destroyed.
  QObject::connect(*cocher, &QPushButton::clicked, liste, [tous] { tous(true); });
  QObject::connect(*decocher, &QPushButton::clicked, liste, [tous] { tous(false); });
  return liste;
}

// Reads the ticks by row position into a fixed array, so the order of the rows must be that of the
// columns the export expects. A list shorter than N leaves the remaining entries false: with N =
// 13 and 12 rows, r[12] stays false. Rows beyond N are ignored.
template <size_t N>
std::array<bool, N> Coches(QListWidget* l) {
  std::array<bool, N> r{};
  for (int i = 0; i < l->count() && static_cast<size_t>(i) < N; ++i)
    r[static_cast<size_t>(i)] = l->item(i)->checkState() == Qt::Checked;
  return r;
}

}  // namespace

TFexportExcelStats::TFexportExcelStats(TDATA& d, QWidget* parent) : QDialog(parent), d_(d) {
  setObjectName("TFexportExcelStats");
  setWindowTitle("Export vers Excel pour statistiques");
  // The customised hints give a title bar without a close button, which leaves leaving the window
  // to BTNfermer or the Escape key.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* l = new QVBoxLayout(this);
  BarreExport(this, l, QString::fromUtf8("exporter vers Excel"), &BTNexport, &BTNfermer);
  const auto& compos = ed::ElementsCompos();
  const auto& parties = ed::ElementsExport();
  CLBcompos =
      Liste(this, l, "CLBcompos", QString::fromUtf8("Sélectionnez les éléments à exporter (compo équipes)"),
            {compos.begin(), compos.end()}, &BTNcocherEquipes, &BTNdecocherEquipes);
  CLBparties =
      Liste(this, l, "CLBparties", QString::fromUtf8("Sélectionnez les éléments à exporter (parties)"),
            {parties.begin(), parties.end()}, &BTNcocherParties, &BTNdecocherParties);
  Timer1 = new QTimer(this);
  Timer1->setSingleShot(true);
  Timer1->setInterval(100);
  connect(Timer1, &QTimer::timeout, this, [this] {
    if (!Timer1Timer()) reject();
  });
  connect(BTNexport, &QToolButton::clicked, this, &TFexportExcelStats::BTNexportClick);
  connect(BTNfermer, &QToolButton::clicked, this, &TFexportExcelStats::BTNfermerClick);
  // Created here but shown by FormShow; as a child of this dialog it is destroyed with it.
  selection_ = new TFselectionFeuilles(d_, this);
  resize(560, 760);
}

TFexportExcelStats::~TFexportExcelStats() = default;

// Prepares a fresh run: ticks from an earlier showing are cleared, then the picker is shown and
// its outcome checked at once by a direct call to Timer1Timer.
bool TFexportExcelStats::FormShow() {
  for (QListWidget* liste : {CLBcompos, CLBparties})
    for (int i = 0; i < liste->count(); ++i) liste->item(i)->setCheckState(Qt::Unchecked);
  // Set before the picker is shown, since Timer1Timer takes a Tag of 0 afterwards as the sign to
  // give up.
  selection_->Tag = 1;
  if (montrerSelection)
    montrerSelection(*selection_);
  else
    selection_->exec();
  return Timer1Timer();
}

// Gives up silently when the picker's Tag is 0, but warns when it was left with no sheet ticked.
bool TFexportExcelStats::Timer1Timer() {
  Timer1->stop();
  if (selection_->Tag == 0) return false;
  if (selection_->FeuillesCochees().empty()) {
    d_.Messages.Avertir(cp("Aucune feuille sélectionnée"));
    return false;
  }
  return true;
}

int TFexportExcelStats::Executer() {
  if (!FormShow()) return QDialog::Rejected;
  return exec();
}

void TFexportExcelStats::BTNexportClick() {
  ed::DemandeStats demande{selection_->Lignes(), selection_->Coches(), Coches<13>(CLBcompos),
                           Coches<14>(CLBparties)};
  const auto aucun = [](const auto& a) { return std::none_of(a.begin(), a.end(), [](bool b) { return b; }); };
  // One ticked column in either list is enough to go on. With none at all, a yes closes the window
  // and a no leaves it open for another choice.
  if (aucun(demande.compos) && aucun(demande.parties)) {
    if (d_.Messages.Confirmer(cp("Aucun élément n'est sélectionné.\rFermer la fenêtre?"))) reject();
    return;
  }
  const auto fichier =
      d_.Messages.ChoisirFichier(talvo::ModeFichier::Enregistrer, "", d_.Racine / "TALVOexcel",
                                 "statistiques |*.xlsx", "statistiques.xlsx");
  if (!fichier) {
    d_.Messages.Avertir("Abandon");
    return;
  }
  std::filesystem::path chemin = *fichier;
  // Done before the overwrite check, so that the question concerns the name really written:
  // "bilan" becomes "bilan.xlsx", while "bilan.xls" is kept as typed.
  if (!chemin.has_extension()) chemin += ".xlsx";
  if (!talvo::AccepterEcrasement(d_.Messages, chemin)) return;
  const ed::FeuillesStats stats = ed::CalculerStats(d_, demande);
  const talvo::Status s = ed::EcrireClasseurStats(chemin, stats);
  if (!s) {
    d_.Messages.Avertir(cp("Le classeur Excel n'a pas pu être enregistré.\r") + s.message);
    return;
  }
  std::string fin = cp("Terminé");
  // Games left out for want of a winner are reported after a successful save; with 3 of them the
  // message gets a second line starting with "3 partie(s)".
  if (stats.sansVainqueur > 0)
    fin += "\r" + std::to_string(stats.sansVainqueur) + cp(" partie(s) sans vainqueur non exportée(s)");
  d_.Messages.Informer(fin);
}

void TFexportExcelStats::BTNfermerClick() { reject(); }
