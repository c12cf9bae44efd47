#pragma once
// Reordering of the sheet tabs by drag and drop; gives the sheet ids in their new order.
#include <QDialog>
#include <vector>

#include "core/onglets.h"

class QListWidget;

class DialogueOrdreOnglets : public QDialog {
  Q_OBJECT

 public:
  DialogueOrdreOnglets(const std::vector<talvo::Onglet>& onglets, QWidget* parent = nullptr);
  std::vector<int> Ordre() const;
  QListWidget* Liste() const { return liste_; }

 private:
  QListWidget* liste_;
};
