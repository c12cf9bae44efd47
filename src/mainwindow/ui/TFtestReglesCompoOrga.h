#pragma once
// "Test règles compo orga": an organism's rule file placed in TALVOconfig, shown in a list and one
// rule's fields on a detail page. It reads into a table of its own: the open binder's rules are
// never touched.
#include <QDialog>

#include "platform/table.h"

class QLineEdit;
class QTableWidget;
class QTabWidget;
class TDATA;

class TFtestReglesCompoOrga : public QDialog {
  Q_OBJECT

 public:
  explicit TFtestReglesCompoOrga(TDATA& d, QWidget* parent = nullptr);
  void orgaEntree();
  const talvo::Table& Regles() const { return regles_; }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void MontrerDetail(int ligne);
  TDATA& d_;
  talvo::Table regles_{"regles"};
  QLineEdit* orga;
  QTabWidget* pages_;
  QTableWidget* liste_;
  QTableWidget* detail_;
};
