#pragma once
// Search of a licensee by the beginning of the last name in the binder's registered licensees and
// the club bases, restricted to ClubsRecherche ("club / entente", empty for every base). Tag 1
// searches at once with the name already in champNomZuno; any other Tag lets the user type it.
// A double click, or a search with one row, puts the licence into LicenceChoisie and closes.
// TFsaisieZunoDroit lists every licensee of the club and the entente (the right-press variant).
#include <QDialog>
#include <functional>
#include <string>

class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;
class TDATA;

class TFsaisieZuno : public QDialog {
  Q_OBJECT
 public:
  explicit TFsaisieZuno(TDATA& d, QWidget* parent = nullptr);
  int Tag = -1;
  std::string ClubsRecherche;
  std::string LicenceChoisie;

  void Timer1Timer();        // the start of every showing
  void RechercherParClub();  // Enter in the name
  void ListBoxDblClick();
  void BTNabandonClick();

  QLineEdit* champNomZuno = nullptr;
  QListWidget* ListBox = nullptr;
  QPushButton* BTNabandon = nullptr;

 protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  TDATA& d_;
  QTimer* Timer1 = nullptr;
};

class TFsaisieZunoDroit : public QDialog {
  Q_OBJECT
 public:
  explicit TFsaisieZunoDroit(TDATA& d, QWidget* parent = nullptr);
  int Tag = -1;
  std::string ClubsRecherche;
  std::string LicenceChoisie;

  void FormShow();
  void ListBoxDblClick();
  QListWidget* ListBox = nullptr;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  TDATA& d_;
};

// The forms behind a search button of the team windows: the left button opens the name search
// (Tag -1), another button the list of the club's licensees, unless the team takes players from
// several clubs. montre: a form was shown. The licence picked, empty for none.
std::string LicenceParBoutonRecherche(TDATA& d, QWidget* parent, TFsaisieZuno& zuno, const std::string& clubs,
                                      Qt::MouseButton bouton, bool clubsMultiples,
                                      const std::function<void(TFsaisieZuno&)>& montrerZuno,
                                      const std::function<void(TFsaisieZunoDroit&)>& montrerZunoDroit,
                                      bool& montre);
