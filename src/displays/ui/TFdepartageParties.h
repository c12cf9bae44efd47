#pragma once
// "Fiche départage": the teams met on ticked sheets of the open binder, ranked by match points,
// those level on them separated on the encounters among them, step by step in four grids with a
// pause between steps, then the ranking printed. The sheets are read without changing the current
// sheet. Sheets where no game was played are named first, and counted only when the user says so.
#include <QDialog>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "displays/departage.h"
#include "displays/departage_classeur.h"

class QTableView;
class QTimer;
class TDATA;

namespace talvo {
class ModeleGrilleDepartage;
struct GrillesDepartage;
}  // namespace talvo

class TFdepartageParties : public QDialog {
  Q_OBJECT
 public:
  explicit TFdepartageParties(TDATA& d, QWidget* parent = nullptr);
  ~TFdepartageParties() override;

  std::vector<int> feuilles;  // ids of the ticked sheets
  // The pause between steps (default: the "Suite!" box; tests give their own).
  std::function<void(const std::string&)> attendre;
  // The print of the ranking (the sheets counted, the final lines with the names shown).
  std::function<void(const std::vector<talvo::FeuilleDepartage>&, const std::vector<talvo::LigneDepartage>&)>
      imprimer;

  QTableView *grille, *grillePartiesG, *grilleSets, *grilleDetail;
  QTimer* Timer1;

  void CalculerDepartage();
  const talvo::ResultatDepartage& Resultat() const { return resultat_; }
  talvo::ModeleGrilleDepartage& Modele(int grilleNo);  // 0 ranking, 1 games, 2 sets, 3 points

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void Attendre(const std::string& texte);
  TDATA& d_;
  std::unique_ptr<talvo::GrillesDepartage> grilles_;
  talvo::ResultatDepartage resultat_;
  bool calcule_ = false;
};
