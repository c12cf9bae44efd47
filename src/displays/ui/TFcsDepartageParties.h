#pragma once
// The result of the manual tie-break sheet: the title, the ranking grid and the games, sets and
// points mini-tables, filled step by step with a pause between steps; "édition" prints it.
#include <QDialog>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "displays/departage.h"
#include "displays/departage_saisi.h"

class QLineEdit;
class QTableView;
class QTimer;
class QToolButton;
class TDATA;

namespace talvo {
class ModeleGrilleDepartage;
struct GrillesDepartage;
}  // namespace talvo

class TFcsDepartageParties : public QDialog {
  Q_OBJECT
 public:
  explicit TFcsDepartageParties(TDATA& d, QWidget* parent = nullptr);
  ~TFcsDepartageParties() override;

  // set by the entry window before each showing
  std::string titre;
  std::vector<std::string> equipes;
  std::vector<talvo::RencontreTapee> rencontres;
  std::function<void(const std::string&)> attendre;  // the pause (default: the "Suite!" box)
  // The print: the title, the encounters as typed, the ranking.
  std::function<void(const std::string&, const std::vector<talvo::RencontreTapee>&,
                     const std::vector<talvo::LigneDepartage>&)>
      imprimer;

  QToolButton *BTNedition, *BTNfermer;
  QLineEdit* Etitre;
  QTableView *grille, *grilleParties, *grilleSets, *grilleDetail;
  QTimer* Timer1;

  void CalculerDepartageSaisi();
  void BTNeditionClick();
  const talvo::ResultatDepartage& Resultat() const { return resultat_; }
  talvo::ModeleGrilleDepartage& Modele(int grilleNo);  // 0 ranking, 1 games, 2 sets, 3 points

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  TDATA& d_;
  std::unique_ptr<talvo::GrillesDepartage> grilles_;
  talvo::ResultatDepartage resultat_;
};
