#pragma once
// "Configuration expédition des résultats": the six mailing options after a results upload and the
// default text of the mail.
#include <QDialog>
#include <array>

class QCheckBox;
class QPlainTextEdit;
class TDATA;

class TFcfgExpeditionResultats : public QDialog {
  Q_OBJECT

 public:
  explicit TFcfgExpeditionResultats(TDATA& d, QWidget* parent = nullptr);
  void BTNsauvegarderClick();

 private:
  TDATA& d_;
  std::array<QCheckBox*, 6> options_{};
  QPlainTextEdit* texte_;
};
