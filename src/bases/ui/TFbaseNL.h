#pragma once
// Picker of the base of players without a licence. Tag 0 lists the clubs, a club id lists that
// club's players whose name begins with PrefixeNom, 99999999 previews worksheet FeuilleApercu of
// workbook FichierApercu. A double click returns the row's id in Tag and closes; "abandon" 0.
#include <QDialog>
#include <filesystem>
#include <string>

class QTableWidget;
class QPushButton;
class TDATA;

class TFbaseNL : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kApercu = 99999999;
  explicit TFbaseNL(TDATA& d, QWidget* parent = nullptr);
  int Tag = 0;
  std::string PrefixeNom;
  std::filesystem::path FichierApercu;
  std::string FeuilleApercu;

  void Remplir();  // the grid for the mode of Tag (done at each showing)
  void GrilleDblClick();
  QTableWidget* Grille = nullptr;
  QPushButton* BTNabandon = nullptr;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  TDATA& d_;
};
