/*
 * Builds titled groups of radio buttons and limits which keys reach a line edit. A button's id is
 * its position in the list of texts, and the same id later checks it. The key filter sees each key
 * press before the edit does: true swallows it, false lets the edit handle it.
 */
#include "platform/ui/choix_saisies.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace talvo {

namespace {

class FiltreChiffres : public QObject {
 public:
  FiltreChiffres(QObject* parent, bool sansZero) : QObject(parent), sansZero_(sansZero) {}

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return QObject::eventFilter(o, e);
    const auto* k = static_cast<QKeyEvent*>(e);
    if (k->matches(QKeySequence::Paste)) return true;  // pasted text would pass unchecked
    for (const auto edition : {QKeySequence::SelectAll, QKeySequence::Copy, QKeySequence::Cut,
                               QKeySequence::Undo, QKeySequence::Redo})
      if (k->matches(edition)) return false;
    const QString t = k->text();
    // keys that type nothing: moves, Suppr, Tab, Échap...
    if (t.isEmpty() || (t.size() == 1 && t[0].category() == QChar::Other_Control)) return false;
    if (t == "-") return false;
    // Comparing with '0' to '9' admits ASCII digits alone; QChar::isDigit would also let through
    // the digits of other scripts.
    if (t.size() == 1 && t[0] >= QChar(sansZero_ ? '1' : '0') && t[0] <= QChar('9')) return false;
    return true;  // dropped
  }

 private:
  bool sansZero_;
};

}  // namespace

QButtonGroup* GroupeChoix(QWidget* parent, const char* nom, const char* titreUtf8,
                          std::initializer_list<const char*> textesUtf8, QGroupBox*& boite) {
  boite = new QGroupBox(QString::fromUtf8(titreUtf8), parent);
  boite->setObjectName(nom);
  auto* l = new QVBoxLayout(boite);
  // The group is a child of the box, as the buttons are, so deleting the box frees them all.
  auto* g = new QButtonGroup(boite);
  int i = 0;
  for (const char* t : textesUtf8) {
    auto* b = new QRadioButton(QString::fromUtf8(t), boite);
    b->setObjectName(QString(nom) + "_" + QString::number(i));
    g->addButton(b, i++);
    l->addWidget(b);
  }
  return g;
}

void CocherChoix(QButtonGroup* g, int i) {
  if (i < 0) {
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // while the buttons are cleared.
    g->setExclusive(false);
    for (QAbstractButton* b : g->buttons()) b->setChecked(false);
    g->setExclusive(true);
  } else if (QAbstractButton* b = g->button(i)) {
    b->setChecked(true);
  }
}

void FiltrerChiffres(QLineEdit* e, bool sansZero) { e->installEventFilter(new FiltreChiffres(e, sansZero)); }

}  // namespace talvo
