#pragma once
// A dd/mm/yyyy date field that keeps a complete but impossible date as typed ("31/02/2026") in
// place of dropping the keystroke or moving the day, so that it is refused with the rule when the
// user leaves the field or confirms the window, and the text stays there to be corrected.
#include <QDateEdit>

namespace talvo {

class MessageService;

class ChampDate : public QDateEdit {
 public:
  ChampDate(MessageService& messages, QWidget* parent);

  // The day and month typed ("31/02") when the text is a date that does not exist, else empty.
  QString DateImpossible() const;
  // False, with the rule said and the focus back in the field, when the typed date does not exist.
  bool Verifier();

 protected:
  QValidator::State validate(QString& input, int& pos) const override;
  // Leaving for another field refuses an impossible date; leaving for a button leaves it to the
  // button's command, which confirms or abandons.
  void focusOutEvent(QFocusEvent* e) override;

 private:
  MessageService& messages_;
};

}  // namespace talvo
