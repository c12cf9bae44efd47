#pragma once
// The hidden administration menu: its login window (the chosen action in Tag, -1 to leave) and the
// viewer of the data store's tables, one tab per table, rows editable.
#include <QDialog>
#include <QPoint>
#include <optional>
#include <vector>

#include "core/ui/ModeleTable.h"

class QButtonGroup;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabBar;
class QTableView;
class QToolButton;
class TDATA;
namespace talvo {
class FichierReglages;
class MessageService;
class Table;
}  // namespace talvo

// " Identification Administration ": the caller sets Tag to -2 before the first showing. The
// password is asked at every showing; a refused login is told and the window stays open. Shown
// again after an action, it comes back where it was.
class TFidentificationAdmin : public QDialog {
  Q_OBJECT
 public:
  TFidentificationAdmin(talvo::FichierReglages& reglages, talvo::MessageService& messages,
                        QWidget* parent = nullptr);
  int Tag = -2;
  QLineEdit *Elogin = nullptr, *Emdp = nullptr;
  QButtonGroup* RGmenu = nullptr;
  std::vector<QRadioButton*> actions;
  QPushButton *BTNenvoyer = nullptr, *BTNabandonJoueurs = nullptr;

  void BTNenvoyerClick();
  void BTNabandonJoueursClick();
  // The last showing was closed by "envoyer" with a valid login and password.
  bool Accepte() const { return accepte_; }

 protected:
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  void reject() override { BTNabandonJoueursClick(); }

 private:
  talvo::FichierReglages& reglages_;
  talvo::MessageService& messages_;
  bool accepte_ = false;
  std::optional<QPoint> place_;  // of the last showing, the frame left out
};

// "  Vérification": 19 tabs, the grid and its navigator (insert, delete).
class TFverification : public QDialog {
  Q_OBJECT
 public:
  explicit TFverification(TDATA& d, QWidget* parent = nullptr);
  int Tag = 1;
  QTabBar* TC = nullptr;
  QTableView* grille = nullptr;
  QToolButton *BTNinserer = nullptr, *BTNsupprimer = nullptr;
  ModeleTable& Modele() { return *modele_; }
  // The tables of the tabs, in tab order.
  std::vector<talvo::Table*> Tables() const;

  void FormShow();
  void TCChange(int onglet);

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  TDATA& d_;
  ModeleTable* modele_;
  bool montre_ = false;
  bool sansDonnees_ = false;  // the file dialog was cancelled
};
