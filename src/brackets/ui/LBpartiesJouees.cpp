/*
 * Fills a list with the game codes the table returns and hands the double-clicked one back to it.
 * The table's ModeCouplage at the time of the double click, not the method that filled the list,
 * decides between coupling and erasing.
 */
#include "brackets/ui/LBpartiesJouees.h"

#include "platform/ui/texte_ecran.h"

LBpartiesJouees::LBpartiesJouees(TDATA& /*d*/, talvo::tableaux::Tableau& t, QWidget* parent)
    : QListWidget(parent), t_(t) {
  setObjectName("LBpartiesJouees");
  hide();
  connect(this, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* i) { PartieDblClick(row(i)); });
}

void LBpartiesJouees::Remplir(const std::vector<std::string>& codes) {
  clear();
  for (const std::string& c : codes) addItem(talvo::VersEcran(c));
  if (codes.empty()) {
    hide();
    return;
  }
  setCurrentRow(0);
  show();
  raise();
}

bool LBpartiesJouees::AfficherPartiesEffacables() {
  Remplir(t_.PartiesEffacables());
  return count() > 0;
}

bool LBpartiesJouees::AfficherPartiesCouplage() {
  Remplir(t_.PreparerCouplage());
  return count() > 0;
}

std::vector<std::string> LBpartiesJouees::Codes() const {
  std::vector<std::string> c;
  for (int i = 0; i < count(); ++i) c.push_back(talvo::Stocke(item(i)->text()));
  return c;
}

void LBpartiesJouees::PartieDblClick(int ligne) {
  // A row outside the list, -1 included, leaves the list shown and sends no signal.
  if (ligne < 0 || ligne >= count()) return;
  const std::string code = talvo::Stocke(item(ligne)->text());
  hide();
  const bool modifie = t_.ModeCouplage == 1 ? t_.CouplerPartie(code) : t_.EffacerPartie(code);
  // Sent with false when the table declined.
  emit choisie(modifie);
}
