#pragma once
// Text typed on the keyboard, one key per character, whatever its letters (QTest's key clicks take
// only ASCII): an accented letter or an emoji reaches the box as a user's key does.
#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

namespace talvo::test {

inline void Taper(QWidget* w, const QString& texte) {
  for (qsizetype i = 0; i < texte.size(); ++i) {
    // a character beyond the first plane is one key of two code units
    const qsizetype n = texte.at(i).isHighSurrogate() && i + 1 < texte.size() ? 2 : 1;
    const QString t = texte.mid(i, n);
    QKeyEvent appui(QEvent::KeyPress, 0, Qt::NoModifier, t);
    QApplication::sendEvent(w, &appui);
    QKeyEvent relache(QEvent::KeyRelease, 0, Qt::NoModifier, t);
    QApplication::sendEvent(w, &relache);
    i += n - 1;
  }
}

}  // namespace talvo::test
