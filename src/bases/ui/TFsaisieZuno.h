#pragma once
// Search of a licensee by the beginning of the last name in the binder's registered licensees and
// the club bases, restricted to ClubsRecherche ("club / entente", empty for every base). Tag 1
// searches at once with the name already in champNomZuno; any other Tag lets the user type it.
// A double click, or a search with one row, puts the licence into LicenceChoisie and closes.
// TFsaisieZunoDroit lists every licensee of the club and the entente (the right-press variant).
// The rows "NOM<tab>PRENOM<tab>licence" are drawn in columns at 100, 200 and 400 dialog units.
#include <QDialog>
#include <QStyledItemDelegate>
#include <functional>
#include <string>
#include <vector>

#include "bases/bases_clubs.h"

class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;
class TDATA;

// Draws a row's tab-separated texts at the tab stops of the list.
class DelegueTabulations : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // The tab stops in pixels for the font (100, 200 and 400 dialog units).
  static std::vector<int> Positions(const QFontMetrics& m);
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

class TFsaisieZuno : public QDialog {
  Q_OBJECT
 public:
  // recherche (the owner's, alive as long as the form) says whether the server can be asked for
  // the base of a club that has none.
  TFsaisieZuno(TDATA& d, const ContexteRecherche& recherche, QWidget* parent = nullptr);
  TFsaisieZuno(TDATA& d, ContexteRecherche&& recherche, QWidget* parent = nullptr) = delete;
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
  const ContexteRecherche& recherche_;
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
