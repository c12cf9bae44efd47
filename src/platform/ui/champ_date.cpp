#include "platform/ui/champ_date.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStyleOption>
#include <algorithm>

#include "platform/cp1252.h"
#include "platform/messages.h"
#include "platform/ui/texte_ecran.h"

namespace talvo {

namespace {

// Offsets of the day, the month and the year in "dd/mm/yyyy".
constexpr int kJour = 0, kMois = 3, kAnnee = 6;

int JoursDuMois(int mois, int annee) {
  static constexpr int kJours[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (mois < 1 || mois > 12) return 31;
  const bool bissextile = (annee % 4 == 0 && annee % 100 != 0) || annee % 400 == 0;
  return kJours[mois - 1] + (mois == 2 && bissextile ? 1 : 0);
}

// The section of "dd/mm/yyyy" that holds the position.
int Partie(int position) { return position <= 2 ? kJour : position <= 5 ? kMois : kAnnee; }
int Longueur(int partie) { return partie == kAnnee ? 4 : 2; }

// The number typed in a section, -1 while one of its digits is still blank.
int Nombre(const QString& texte, int partie) {
  const QString s = texte.mid(partie, Longueur(partie));
  if (s.size() != Longueur(partie)) return -1;
  for (const QChar c : s)
    if (!c.isDigit()) return -1;
  return s.toInt();
}

struct Saisie {
  int jour, mois, annee;
  bool Complete() const { return jour >= 0 && mois >= 0 && annee >= 0; }
  bool Existe() const { return mois >= 1 && mois <= 12 && jour >= 1 && jour <= JoursDuMois(mois, annee); }
  bool DansLesLimites() const { return annee >= ChampDate::kAnneeMin && annee <= ChampDate::kAnneeMax; }
  QDate Date() const {
    return Complete() && Existe() && DansLesLimites() ? QDate(annee, mois, jour) : QDate();
  }
};

Saisie Lire(const QString& texte) {
  return {Nombre(texte, kJour), Nombre(texte, kMois), Nombre(texte, kAnnee)};
}

QString EnTexte(int jour, int mois, int annee) {
  return QString::asprintf("%02d/%02d/%04d", jour, mois, annee);
}

QIcon Fleche(QWidget& champ) {
  QPixmap image(12, 12);
  image.fill(Qt::transparent);
  QPainter p(&image);
  QStyleOption option;
  option.initFrom(&champ);
  option.rect = image.rect();
  champ.style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &option, &p, &champ);
  return QIcon(image);
}

}  // namespace

ChampDate::ChampDate(MessageService& messages, QWidget* parent) : QLineEdit(parent), messages_(messages) {
  setInputMask("99/99/9999;_");
  setText(EnTexte(date_.day(), date_.month(), date_.year()));
  QAction* calendrier = addAction(Fleche(*this), QLineEdit::TrailingPosition);
  calendrier->setObjectName("calendrier");
  calendrier->setToolTip("Calendrier");
  connect(calendrier, &QAction::triggered, this, &ChampDate::OuvrirCalendrier);
  connect(this, &QLineEdit::textChanged, this, &ChampDate::TexteChange);
}

QDate ChampDate::date() const {
  const QDate lue = Lire(displayText()).Date();
  return lue.isValid() ? lue : date_;
}

void ChampDate::setDate(QDate date) {
  if (!date.isValid()) return;
  const bool change = date != date_;
  date_ = date;
  setText(EnTexte(date.day(), date.month(), date.year()));
  setCursorPosition(kJour);  // what is typed next goes over the day
  if (change) emit dateChanged(date);
}

std::string ChampDate::Refus() const {
  const QString texte = displayText();
  const Saisie s = Lire(texte);
  const std::string suite = cp("\rSaisissez une date jj/mm/aaaa.");
  if (!s.Complete()) return cp("Date incomplète.") + suite;
  if (!s.Existe()) return cp("Date invalide : le ") + Stocke(texte.left(5)) + cp(" n'existe pas.") + suite;
  if (!s.DansLesLimites())
    return cp("Date invalide : l'année doit être comprise entre ") + std::to_string(kAnneeMin) + " et " +
           std::to_string(kAnneeMax) + "." + suite;
  return {};
}

bool ChampDate::Verifier() {
  const std::string refus = Refus();
  if (refus.empty()) return true;
  if (verification_) return false;
  verification_ = true;
  messages_.Avertir(refus);
  setFocus();
  // the focus may come back only with the window, after the message: what is typed next goes over
  // the day, whatever the cursor's place then
  setSelection(kJour, Longueur(kJour));
  verification_ = false;
  return false;
}

void ChampDate::TexteChange() {
  const QDate lue = Lire(displayText()).Date();
  if (!lue.isValid() || lue == date_) return;
  date_ = lue;
  emit dateChanged(lue);
}

void ChampDate::Pas(int sens) {
  const Saisie avant = Lire(displayText());
  const bool valide = avant.Date().isValid();
  // a section still blank starts from the last date held
  Saisie s{avant.jour >= 0 ? avant.jour : date_.day(), avant.mois >= 0 ? avant.mois : date_.month(),
           avant.annee >= 0 ? avant.annee : date_.year()};
  const int partie = Partie(cursorPosition());
  if (partie == kJour)
    s.jour = std::clamp(s.jour + sens, 1, JoursDuMois(s.mois, s.annee));
  else if (partie == kMois)
    s.mois = std::clamp(s.mois + sens, 1, 12);
  else
    s.annee = std::clamp(s.annee + sens, kAnneeMin, kAnneeMax);
  // 31/01 a month on is 28/02, as a date that existed stays one
  if (valide) s.jour = std::min(s.jour, JoursDuMois(s.mois, s.annee));
  setText(EnTexte(s.jour, s.mois, s.annee));
  setSelection(partie, Longueur(partie));
}

void ChampDate::Separateur() {
  const QString texte = displayText();
  const int position = hasSelectedText() ? selectionStart() : cursorPosition();
  const int partie = Partie(position);
  if (partie == kAnnee) return;
  if (position == partie + 1 && texte.at(partie).isDigit()) {
    setCursorPosition(partie);
    insert(QString('0') + texte.at(partie));
    setCursorPosition(partie + 3);
  } else if (position == partie + 2) {
    setCursorPosition(partie + 3);
  }
}

void ChampDate::keyPressEvent(QKeyEvent* e) {
  const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
  switch (e->key()) {
    case Qt::Key_F4:
      if (mods != Qt::NoModifier) break;
      OuvrirCalendrier();
      return;
    case Qt::Key_Down:
      if (mods == Qt::AltModifier) {
        OuvrirCalendrier();
        return;
      }
      [[fallthrough]];
    case Qt::Key_Up:
      if (mods != Qt::NoModifier) break;
      Pas(e->key() == Qt::Key_Up ? 1 : -1);
      return;
    case Qt::Key_Slash:
    case Qt::Key_Period:
    case Qt::Key_Minus:
      if (mods != Qt::NoModifier && mods != Qt::ShiftModifier) break;
      Separateur();
      return;
    default:
      // a digit past the year starts again from the day (a click right of the text puts the
      // cursor there), rather than being dropped
      // (Shift is part of a digit on some keyboards)
      if (!(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) && e->text().size() == 1 &&
          e->text().at(0).isDigit() && !hasSelectedText() && cursorPosition() >= displayText().size())
        setCursorPosition(kJour);
      break;
  }
  QLineEdit::keyPressEvent(e);
}

void ChampDate::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  // entered with the keyboard: the day is selected (the year going back), and what is typed goes
  // over it in order; a click puts the cursor where it is, a return to the window leaves it
  switch (e->reason()) {
    case Qt::MouseFocusReason:
      break;
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
      // the cursor stays, unless it is past the year, where nothing typed would show
      if (!hasSelectedText() && cursorPosition() >= displayText().size())
        setSelection(kJour, Longueur(kJour));
      break;
    case Qt::BacktabFocusReason:
      setSelection(kAnnee, Longueur(kAnnee));
      break;
    default:
      setSelection(kJour, Longueur(kJour));
      break;
  }
}

void ChampDate::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  const Qt::FocusReason raison = e->reason();
  if (raison == Qt::ActiveWindowFocusReason || raison == Qt::PopupFocusReason ||
      raison == Qt::MenuBarFocusReason)
    return;
  if (qobject_cast<QPushButton*>(QApplication::focusWidget())) return;
  Verifier();
}

void ChampDate::OuvrirCalendrier() {
  if (!calendrier_) {
    calendrier_ = new QCalendarWidget(this);
    calendrier_->setObjectName("calendrierDate");
    calendrier_->setWindowFlags(Qt::Popup);
    calendrier_->setLocale(QLocale(QLocale::French, QLocale::France));  // French names, Monday first
    calendrier_->setDateRange(QDate(kAnneeMin, 1, 1), QDate(kAnneeMax, 12, 31));
    connect(calendrier_, &QCalendarWidget::clicked, this, &ChampDate::ChoisirDansCalendrier);
    connect(calendrier_, &QCalendarWidget::activated, this, &ChampDate::ChoisirDansCalendrier);
  }
  calendrier_->setSelectedDate(date());
  calendrier_->adjustSize();
  QPoint coin = mapToGlobal(QPoint(0, height()));
  if (const QScreen* ecran = screen()) {
    const QRect r = ecran->availableGeometry();
    const QSize taille = calendrier_->sizeHint();
    if (coin.y() + taille.height() > r.bottom()) coin.setY(mapToGlobal(QPoint(0, 0)).y() - taille.height());
    coin.setX(std::clamp(coin.x(), r.left(), std::max(r.left(), r.right() - taille.width())));
  }
  calendrier_->move(coin);
  calendrier_->show();
  calendrier_->setFocus(Qt::PopupFocusReason);
}

void ChampDate::ChoisirDansCalendrier(QDate date) {
  calendrier_->hide();
  setDate(date);
  setFocus(Qt::PopupFocusReason);
}

}  // namespace talvo
