#pragma once
// A dd/mm/yyyy date field that shows what the user types: the digits fill the day, the month and
// the year in order around fixed slashes, over what was there. A date that does not exist
// ("31/02/2026", "32/01/2026", "15/13/2026") or an unfinished one stays as typed and is refused
// with a message when the user leaves the field for another one or confirms the window, so that
// it is corrected in place instead of being dropped.
#include <QDate>
#include <QLineEdit>
#include <string>

class QCalendarWidget;

namespace talvo {

class MessageService;

class ChampDate : public QLineEdit {
  Q_OBJECT

 public:
  ChampDate(MessageService& messages, QWidget* parent);

  // The date shown; while the text is no date, the last date the field held.
  QDate date() const;
  // Shows the date (a date that is not valid is ignored, the field keeps its own).
  void setDate(QDate date);

  // The refusal of the text ("Date invalide : le 31/02 n'existe pas.\r..."), empty for a date.
  std::string Refus() const;
  // False, with the refusal said and the focus back in the field, when the text is no date.
  bool Verifier();

  // The calendar under the field, opened from its arrow, Alt+Down or F4.
  void OuvrirCalendrier();
  QCalendarWidget* Calendrier() const { return calendrier_; }

  static constexpr int kAnneeMin = 1900;
  static constexpr int kAnneeMax = 9999;

 signals:
  // A new date typed in full, chosen in the calendar or set.
  void dateChanged(QDate date);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  // Leaving for another field refuses a text that is no date; leaving for a button leaves it to
  // the button's command, which confirms or abandons.
  void focusOutEvent(QFocusEvent* e) override;

 private:
  void TexteChange();
  // Up or down by one on the day, month or year under the cursor.
  void Pas(int sens);
  // A separator typed after a lone digit: "1" becomes "01" and the cursor goes to the next section.
  void Separateur();
  void ChoisirDansCalendrier(QDate date);

  MessageService& messages_;
  QDate date_{2000, 1, 1};
  QCalendarWidget* calendrier_ = nullptr;
  bool verification_ = false;
};

}  // namespace talvo
