#pragma once
// The instructions shown before the licensee bases: when a base is worth keeping.
#include <QDialog>
#include <string>

class TFconsignesBases : public QDialog {
  Q_OBJECT

 public:
  // site: the web site of the tutorials, a setting of the installation (empty: not named).
  explicit TFconsignesBases(const std::string& site = {}, QWidget* parent = nullptr);
};
