/*
 * Finds a licensee in club bases and returns the licence number. TFsaisieZuno searches by the
 * start of a name, while TFsaisieZunoDroit lists the licensees of the given clubs at once. Both
 * are given ClubsRecherche before being shown, leave the result in LicenceChoisie, and share the
 * list helpers and the delegate that lays out tabbed rows. LicenceParBoutonRecherche picks between
 * them from the mouse button pressed.
 */
#include "bases/ui/TFsaisieZuno.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "bases/bases_clubs.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "platform/cp1252.h"
#include "platform/ui/texte_ecran.h"

using talvo::Stocke;
using talvo::VersEcran;

namespace {

// The rows, each keeping its licence number.
void Remplir(QListWidget* l, const ResultatRechercheZuno& r) {
  l->clear();
  for (const std::string& ligne : r.lignes) {
    auto* item = new QListWidgetItem(VersEcran(ligne), l);
    item->setData(Qt::UserRole, VersEcran(LicenceLigneRecherche(ligne)));
  }
}

QListWidget* Liste(QWidget* parent) {
  auto* l = new QListWidget(parent);
  l->setObjectName("ListBox");
  // The list is the delegate's parent because a Qt view does not take ownership of its delegate.
  l->setItemDelegate(new DelegueTabulations(l));
  l->setMinimumSize(560, 300);
  return l;
}

// Reads the number stored with the row, so the displayed text need not be parsed again. Without a
// current row the result is empty.
std::string LicenceSelection(const QListWidget* l) {
  const QListWidgetItem* item = l->currentItem();
  return item ? Stocke(item->data(Qt::UserRole).toString()) : std::string();
}

const char* const kTitre = "Recherche d'un joueur sur fichier Licenciés";

}  // namespace

std::vector<int> DelegueTabulations::Positions(const QFontMetrics& m) {
  // a horizontal dialog unit is a quarter of the font's average character width
  const int moyenne = m.averageCharWidth();
  // Multiplying before dividing keeps precision. An average width of 6 gives 150, 300 and 600
  // pixels; a width of 7 gives 175 for the first stop, where 7 / 4 taken first would give 100.
  return {100 * moyenne / 4, 200 * moyenne / 4, 400 * moyenne / 4};
}

void DelegueTabulations::paint(QPainter* p, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
  QStyleOptionViewItem o = option;
  initStyleOption(&o, index);
  const QStringList parts = o.text.split(u'\t');
  // With its text removed, the item is drawn by the style as background and selection only. The
  // parts are then painted over it at the tab stops.
  o.text.clear();
  QStyle* style = o.widget ? o.widget->style() : nullptr;
  if (style) style->drawControl(QStyle::CE_ItemViewItem, &o, p, o.widget);
  const std::vector<int> stops = Positions(o.fontMetrics);
  const QRect r = o.rect.adjusted(2, 0, 0, 0);
  // The view uses this painter for its other rows too, so the font and pen are restored
  // afterwards.
  p->save();
  p->setFont(o.font);
  p->setPen(o.palette.color(QPalette::Normal,
                            (o.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text));
  for (int i = 0; i < parts.size(); ++i) {
    // The first part starts at 0 and later ones at a stop, the index being held within the three
    // stops. With stops 150, 300 and 600, three parts take 0 to 150, 150 to 300, and 300 to the
    // right edge. A part followed by another is cut at the next stop, and max keeps the width from
    // going negative in a narrow list.
    const int x = i == 0 ? 0 : stops[static_cast<size_t>(std::min<int>(i - 1, 2))];
    const int fin = i + 1 < parts.size() && i < 3 ? stops[static_cast<size_t>(i)] : r.width();
    p->drawText(QRect(r.left() + x, r.top(), std::max(0, fin - x), r.height()),
                Qt::AlignLeft | Qt::AlignVCenter, parts[i]);
  }
  p->restore();
}

QSize DelegueTabulations::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QSize s = QStyledItemDelegate::sizeHint(option, index);
  // Replaces the width measured on the raw tabbed text by the second stop plus twelve average
  // characters: 300 + 72 = 372 for a width of 6.
  s.setWidth(Positions(option.fontMetrics)[1] + option.fontMetrics.averageCharWidth() * 12);
  return s;
}

TFsaisieZuno::TFsaisieZuno(TDATA& d, const ContexteRecherche& recherche, QWidget* parent)
    : QDialog(parent), d_(d), recherche_(recherche) {
  setObjectName("TFsaisieZuno");
  setWindowTitle(VersEcran(talvo::cp(kTitre)));
  auto* v = new QVBoxLayout(this);
  v->addWidget(new QLabel(VersEcran(talvo::cp("Nom commençant par : (puis validez)")), this));
  champNomZuno = new QLineEdit(this);
  champNomZuno->setObjectName("champNomZuno");
  // textEdited fires for typing but not for setText, so this does not call itself. setText sends
  // the cursor to the end, hence the saved position, which lets the user edit in the middle of a
  // name.
  connect(champNomZuno, &QLineEdit::textEdited, this, [this](const QString& t) {
    const int p = champNomZuno->cursorPosition();
    champNomZuno->setText(t.toUpper());
    champNomZuno->setCursorPosition(p);
  });
  v->addWidget(champNomZuno);
  v->addWidget(new QLabel(VersEcran(talvo::cp("puis cliquez sur un élément  de cette liste")), this));
  ListBox = Liste(this);
  v->addWidget(ListBox);
  BTNabandon = new QPushButton("   abandon", this);
  BTNabandon->setObjectName("BTNabandon");
  BTNabandon->setAutoDefault(false);
  v->addWidget(BTNabandon);
  Timer1 = new QTimer(this);
  Timer1->setSingleShot(true);
  Timer1->setInterval(100);
  connect(Timer1, &QTimer::timeout, this, &TFsaisieZuno::Timer1Timer);
  connect(ListBox, &QListWidget::itemDoubleClicked, this, &TFsaisieZuno::ListBoxDblClick);
  connect(BTNabandon, &QPushButton::clicked, this, &TFsaisieZuno::BTNabandonClick);
}

void TFsaisieZuno::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Preparation waits 100 ms, so the window can appear before a search that may run at once.
  Timer1->start();
}

void TFsaisieZuno::keyPressEvent(QKeyEvent* e) {
  // Enter in the name runs the search and presses no button
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    if (focusWidget() == champNomZuno) RechercherParClub();
    // Returning without calling the base class keeps QDialog from pressing a default button.
    return;
  }
  QDialog::keyPressEvent(e);
}

// Starts each showing afresh. With Tag 1 the name already in the field is searched immediately, so
// the caller fills it beforehand; any other Tag empties the field and waits for typing.
void TFsaisieZuno::Timer1Timer() {
  Timer1->stop();
  ListBox->clear();
  LicenceChoisie.clear();
  if (Tag == 1) {
    RechercherParClub();
    return;
  }
  champNomZuno->clear();
  champNomZuno->setFocus();
}

void TFsaisieZuno::RechercherParClub() {
  const ResultatRechercheZuno r =
      ::RechercherParClub(d_, Stocke(champNomZuno->text()), ClubsRecherche, recherche_);
  Remplir(ListBox, r);
  // The list is filled before TerminerRecherche decides whether the dialog is finished. If so, the
  // result is 1 with a licence and 0 without; otherwise the window stays open for a choice in the
  // list.
  if (TerminerRecherche(d_, r, LicenceChoisie)) done(LicenceChoisie.empty() ? 0 : 1);
}

void TFsaisieZuno::ListBoxDblClick() {
  if (!ListBox->currentItem()) return;
  LicenceChoisie = LicenceSelection(ListBox);
  done(1);
}

void TFsaisieZuno::BTNabandonClick() {
  // Drops a licence left by an earlier step, so giving up yields an empty choice.
  LicenceChoisie.clear();
  done(0);
}

TFsaisieZunoDroit::TFsaisieZunoDroit(TDATA& d, QWidget* parent) : QDialog(parent), d_(d) {
  setObjectName("TFsaisieZunoDroit");
  setWindowTitle(VersEcran(talvo::cp(kTitre)));
  auto* v = new QVBoxLayout(this);
  ListBox = Liste(this);
  v->addWidget(ListBox);
  connect(ListBox, &QListWidget::itemDoubleClicked, this, &TFsaisieZunoDroit::ListBoxDblClick);
}

// The list is filled before the window appears, with no timer as in TFsaisieZuno.
void TFsaisieZunoDroit::showEvent(QShowEvent* e) {
  FormShow();
  QDialog::showEvent(e);
}

void TFsaisieZunoDroit::FormShow() {
  ListBox->clear();
  // Blank club names leave the list empty without querying the bases.
  if (Rogner(ClubsRecherche).empty()) return;
  LicenceChoisie.clear();
  Remplir(ListBox, ListerLicenciesClubs(d_, ClubsRecherche));
}

void TFsaisieZunoDroit::ListBoxDblClick() {
  if (!ListBox->currentItem()) return;
  LicenceChoisie = LicenceSelection(ListBox);
  done(1);
}

// The left button opens the caller's name search, and any other button opens the direct list. An
// empty result is ambiguous by itself, so montre tells whether a window was shown at all.
std::string LicenceParBoutonRecherche(TDATA& d, QWidget* parent, TFsaisieZuno& zuno, const std::string& clubs,
                                      Qt::MouseButton bouton, bool clubsMultiples,
                                      const std::function<void(TFsaisieZuno&)>& montrerZuno,
                                      const std::function<void(TFsaisieZunoDroit&)>& montrerZunoDroit,
                                      bool& montre) {
  montre = false;
  if (bouton != Qt::LeftButton) {
    // The direct list is not offered for several clubs: the function returns empty with montre
    // still false.
    if (clubsMultiples) return {};
    TFsaisieZunoDroit droit(d, parent);
    droit.ClubsRecherche = clubs;
    droit.Tag = -1;
    montre = true;
    montrerZunoDroit(droit);
    return droit.LicenceChoisie;
  }
  zuno.ClubsRecherche = clubs;
  // The search window is reused between calls, so its last choice is cleared to keep it from being
  // returned again.
  zuno.LicenceChoisie.clear();
  // A value other than 1 makes Timer1Timer open with an empty name field.
  zuno.Tag = -1;
  montre = true;
  montrerZuno(zuno);
  return zuno.LicenceChoisie;
}
