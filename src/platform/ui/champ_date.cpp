#include "platform/ui/champ_date.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include "platform/cp1252.h"
#include "platform/messages.h"
#include "platform/ui/texte_ecran.h"

namespace talvo {

namespace {

// "31/02" when the text is a complete dd/mm/yyyy date that does not exist.
QString Impossible(const QString& texte) {
  static const QRegularExpression forme(QStringLiteral("^\\s*(\\d{2})/(\\d{2})/(\\d{4})\\s*$"));
  const QRegularExpressionMatch m = forme.match(texte);
  if (!m.hasMatch()) return {};
  if (QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt()).isValid()) return {};
  return m.captured(1) + "/" + m.captured(2);
}

}  // namespace

ChampDate::ChampDate(MessageService& messages, QWidget* parent) : QDateEdit(parent), messages_(messages) {
  setDisplayFormat("dd/MM/yyyy");
  setCalendarPopup(true);
}

QString ChampDate::DateImpossible() const { return Impossible(lineEdit()->text()); }

bool ChampDate::Verifier() {
  const QString jour = DateImpossible();
  if (jour.isEmpty()) return true;
  messages_.Avertir(cp("Date invalide : le ") + Stocke(jour) +
                    cp(" n'existe pas.\rSaisissez une date jj/mm/aaaa."));
  setFocus();
  return false;
}

QValidator::State ChampDate::validate(QString& input, int& pos) const {
  if (!Impossible(input).isEmpty()) return QValidator::Intermediate;
  return QDateEdit::validate(input, pos);
}

void ChampDate::focusOutEvent(QFocusEvent* e) {
  if (DateImpossible().isEmpty()) {
    QDateEdit::focusOutEvent(e);
    return;
  }
  // the base class would put the previous date back
  QWidget::focusOutEvent(e);
  if (!qobject_cast<QPushButton*>(QApplication::focusWidget())) Verifier();
}

}  // namespace talvo
