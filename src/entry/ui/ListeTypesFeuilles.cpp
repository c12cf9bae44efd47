/*
 * Shows the catalogue of match sheets, national or local, in a sortable grid and returns the code
 * of the row that is double-clicked. PickersTypesFeuilles keeps one dialog per kind, and the
 * choice travels through Tag, where 0 means nothing chosen. Filling the list measures each
 * column's natural and smallest width; every later resize of the viewport uses these to share the
 * room between the two long text columns. The measuring must happen before word wrap is switched
 * on.
 */
#include "entry/ui/ListeTypesFeuilles.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/catalogue.h"
#include "core/tdata.h"
#include "core/ui/TrieurListe.h"
#include "entry/ui/TFfeuillesLocales.h"
#include "entry/ui/TFfeuillesNationales.h"
#include "platform/ui/tailles_fenetres.h"
#include "platform/ui/texte_ecran.h"

namespace {

using talvo::VersEcran;

// Indexes of the two columns that give way when the window is too narrow; they must follow the
// order of the captions and of the setText calls.
constexpr int kColonneParties = 5;
constexpr int kColonneParticularites = 6;
constexpr int kImage = 16;  // row picture, inside the 24-pixel first column

// Row picture of a player count: the count on a coloured square.
QIcon ImageJoueurs(int n) {
  static const QColor kCouleurs[] = {QColor(120, 144, 156), QColor(66, 165, 245), QColor(102, 187, 106),
                                     QColor(255, 167, 38),  QColor(239, 83, 80),  QColor(171, 71, 188)};
  QPixmap p(kImage, kImage);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  // The double modulo keeps the index within the six colours even for a negative count: 8 gives 2,
  // and -1 gives 5.
  g.setBrush(kCouleurs[static_cast<size_t>((n % 6 + 6) % 6)]);
  g.setPen(Qt::NoPen);
  g.drawRoundedRect(QRectF(0.5, 0.5, kImage - 1, kImage - 1), 3, 3);
  g.setPen(Qt::white);
  QFont f = g.font();
  f.setBold(true);
  f.setPixelSize(11);
  g.setFont(f);
  g.drawText(QRect(0, 0, kImage, kImage), Qt::AlignCenter, QString::number(n));
  return QIcon(p);
}

// The style's own drawing of a cell (selection included), then the grid lines at its right and
// bottom; a cell's height is that of its text wrapped in its column's present width.
class DelegueGrille : public QStyledItemDelegate {
 public:
  explicit DelegueGrille(QTreeView* liste) : QStyledItemDelegate(liste), liste_(liste) {}
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem o = option;
    // The style wraps the text to the width of the option's rectangle, so it receives the column's
    // present width. The height is at least 1 because an empty rectangle would count as invalid
    // and the text would be measured unwrapped.
    o.rect = QRect(0, 0, liste_->header()->sectionSize(index.column()), std::max(option.rect.height(), 1));
    return QStyledItemDelegate::sizeHint(o, index);
  }
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyledItemDelegate::paint(p, option, index);
    p->save();
    p->setPen(QColor(208, 208, 208));
    const QRect r = option.rect;
    // Only the right and bottom edges are drawn; the neighbouring cells supply the other two, so
    // no line is doubled.
    p->drawLine(r.topRight(), r.bottomRight());
    p->drawLine(r.bottomLeft(), r.bottomRight());
    p->restore();
  }

 private:
  QTreeView* liste_;
};

}  // namespace

ListeTypesFeuilles::ListeTypesFeuilles(TDATA& d, bool nationales, QWidget* parent) : QDialog(parent) {
  setWindowTitle(nationales ? "Feuilles nationales" : "Feuilles locales");
  setWindowState(Qt::WindowMaximized);
  auto* disposition = new QVBoxLayout(this);
  LBtitre = new QLabel(
      QString::fromUtf8("Cliquer sur l'entête de colonne pour ordonner\nSélection : double-clique"), this);
  LBtitre->setObjectName("LBtitre");
  lvMessages = new QTreeWidget(this);
  lvMessages->setObjectName("lvMessages");
  lvMessages->setRootIsDecorated(false);
  lvMessages->setIconSize(QSize(kImage, kImage));
  lvMessages->setSelectionBehavior(QAbstractItemView::SelectRows);
  lvMessages->setItemDelegate(new DelegueGrille(lvMessages));
  // the chosen row stays marked when another window has the focus
  QPalette pal = lvMessages->palette();
  for (QPalette::ColorRole r : {QPalette::Highlight, QPalette::HighlightedText})
    pal.setColor(QPalette::Inactive, r, pal.color(QPalette::Active, r));
  lvMessages->setPalette(pal);
  disposition->addWidget(LBtitre);
  disposition->addWidget(lvMessages);
  // Mouse and resize events reach the viewport, not the tree widget itself, so the filter goes
  // there.
  lvMessages->viewport()->installEventFilter(this);
  RemplirListeFeuilles(d, nationales);
  // measured on one line above; from now on long game orders and particularities wrap (after a
  // "-" or a blank) rather than push columns out of the window
  lvMessages->setWordWrap(true);
  lvMessages->setUniformRowHeights(false);
}

ListeTypesFeuilles::~ListeTypesFeuilles() = default;

ListeTypesFeuilles& PickersTypesFeuilles::Picker(bool nationales) {
  if (nationales) {
    // Built on first use and kept, so the catalogue is read and the columns measured once for each
    // kind.
    if (!nationales_) nationales_ = new TFfeuillesNationales(d_, parent_);
    return *nationales_;
  }
  if (!locales_) locales_ = new TFfeuillesLocales(d_, parent_);
  return *locales_;
}

int PickersTypesFeuilles::Choisir(bool nationales) {
  ListeTypesFeuilles& f = Picker(nationales);
  // The dialog is reused, so the former choice must be cleared: if it is closed without a double
  // click, 0 is returned rather than the last code.
  f.Tag = 0;
  f.exec();
  return f.Tag;
}

void ListeTypesFeuilles::RemplirListeFeuilles(TDATA& d, bool nationales) {
  const char* national[] = {"",          "Ref règlement",  "Nb joueurs  ", "Nb groupes", "Nb parties  ",
                            "Parties  ", "Particularités", "Organisme  ",  "Code  "};
  const char* local[] = {"",        "Ref Règlement",    "Nb joueurs  ", "Nb groupes", "Nb parties  ",
                         "Parties", "Particularités  ", "Organisme  ",  "Code  "};
  QStringList entetes;
  for (const char* c : nationales ? national : local) entetes << QString::fromUtf8(c);
  lvMessages->setHeaderLabels(entetes);
  lvMessages->header()->setMinimumSectionSize(24);
  lvMessages->header()->resizeSection(0, 24);

  ConstruireCatalogueFeuilles(d);
  for (const typeFeuilleRencontre& e : d.CatalogueFeuilles) {
    // "N" marks a national sheet; any other organisme belongs to the local list.
    if ((e.organisme == "N") != nationales) continue;
    auto* item = new QTreeWidgetItem(lvMessages);
    item->setIcon(0, ImageJoueurs(e.nbJoueurs));
    item->setData(0, RoleIndexImage, e.nbJoueurs);
    item->setText(1, VersEcran(e.refReglement));
    item->setText(2, VersEcran(e.texteJoueurs));
    item->setText(3, QString::number(e.nbGroupes));
    item->setText(4, QString::number(e.nbParties));
    item->setText(5, VersEcran(e.ordreParties));
    item->setText(6, VersEcran(e.particularites));
    item->setText(7, VersEcran(e.organisme));
    item->setText(8, QString::number(e.code));
  }
  // Column 0 holds only the picture and keeps 24 pixels in both lists; the loop below measures
  // from column 1.
  largeurs_.assign(static_cast<size_t>(lvMessages->columnCount()), 24);
  minimums_ = largeurs_;
  // The room the style leaves on both sides of a cell's text: a focus margin of 2 gives 2 * (2 +
  // 1) = 6 pixels.
  const int marges =
      2 * (lvMessages->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lvMessages) + 1);
  for (int c = 1; c < lvMessages->columnCount(); ++c) {
    lvMessages->resizeColumnToContents(c);
    const auto i = static_cast<size_t>(c);
    largeurs_[i] = lvMessages->header()->sectionSize(c);
    // the widest piece that cannot wrap
    int mot = lvMessages->header()->sectionSizeHint(c);
    // Wrapping into a rectangle 1 pixel wide breaks the text wherever it may break, so the
    // resulting width is that of its longest unbreakable piece. The caption's own width is the
    // starting value.
    for (int r = 0; r < lvMessages->topLevelItemCount(); ++r)
      mot = std::max(mot, lvMessages->fontMetrics()
                                  .boundingRect(QRect(0, 0, 1, 100000), Qt::TextWordWrap,
                                                lvMessages->topLevelItem(r)->text(c))
                                  .width() +
                              marges);
    // The minimum never exceeds the natural width, so a column that needs no shrinking is not
    // forced wider.
    minimums_[i] = std::min(mot, largeurs_[i]);
  }
  trieur_ = std::make_unique<TListViewSortOnClick>(lvMessages, 0);
  trieur_->ModeTriListe = 0;
}

void ListeTypesFeuilles::lvMessagesDblClick(QTreeWidgetItem* item) {
  // A double click below the last row finds no item and leaves the dialog open.
  if (!item) return;
  // Column 8 holds the sheet's code. Choisir reads it from Tag and ignores the dialog's result.
  Tag = item->text(8).toInt();
  done(Tag);
}

void ListeTypesFeuilles::AjusterColonnes() {
  // Resize events can arrive before the list has been measured; there is nothing to share out yet.
  if (largeurs_.empty()) return;
  // Setting columns can resize the viewport and bring the event filter back here. The nested call
  // only asks for another pass, which avoids recursion in the middle of the loop.
  if (ajustement_) {  // the list changed its width while the columns were set (a scroll bar came or went)
    encore_ = true;
    return;
  }
  ajustement_ = true;
  const auto naturelle = [&](int c) { return largeurs_[static_cast<size_t>(c)]; };
  const int n = static_cast<int>(largeurs_.size());
  // Limited to three passes, because a scroll bar that appears at one width and vanishes at the
  // next could keep the loop going for ever.
  for (int passe = 0; passe < 3; ++passe) {
    encore_ = false;
    int fixe = 0;
    for (int c = 0; c < n; ++c)
      if (c != kColonneParties && c != kColonneParticularites) fixe += naturelle(c);
    const int souple = naturelle(kColonneParties) + naturelle(kColonneParticularites);
    const int reste = lvMessages->viewport()->width() - fixe;
    std::vector<int> largeurs = largeurs_;
    if (souple > reste) {  // the room left shared in proportion, each keeping its longest piece
      int& parties = largeurs[static_cast<size_t>(kColonneParties)];
      int& particularites = largeurs[static_cast<size_t>(kColonneParticularites)];
      const int minParties = minimums_[static_cast<size_t>(kColonneParties)];
      const int minParticularites = minimums_[static_cast<size_t>(kColonneParticularites)];
      // With 600 pixels left and natural widths of 600 and 300, parties gets 600 * 600 / 900 = 400
      // and particularites 200. If the latter needs at least 250, it takes 250 and the next line
      // but one brings parties back to 350. When both minimums together exceed the room, they
      // still win and the columns overrun the viewport.
      parties = std::max(minParties, naturelle(kColonneParties) * reste / souple);
      particularites = std::max(minParticularites, reste - parties);
      parties = std::max(minParties, reste - particularites);
    }
    bool change = false;
    for (int c = 0; c + 1 < n; ++c) {  // the last column takes what is left
      const int w = largeurs[static_cast<size_t>(c)];
      // Unchanged columns are left alone, so a resize that alters nothing costs no new layout.
      if (lvMessages->header()->sectionSize(c) != w) {
        lvMessages->header()->resizeSection(c, w);
        change = true;
      }
    }
    if (change) lvMessages->doItemsLayout();  // row heights follow the wrapped texts
    if (!encore_) break;
  }
  ajustement_ = false;
}

QSize ListeTypesFeuilles::sizeHint() const {
  const QSize base = QDialog::sizeHint();
  if (lvMessages == nullptr || layout() == nullptr) return base;
  int largeur = 0;
  for (int w : largeurs_) largeur += w;
  const QMargins m = layout()->contentsMargins();
  // Room for the vertical scroll bar is counted even when it is hidden, so its appearance does not
  // squeeze the columns.
  const int cadre = 2 * lvMessages->frameWidth() + lvMessages->verticalScrollBar()->sizeHint().width();
  // Wide enough for the natural column widths and at least 600 high, then held within the screen
  // and 1366 by 768.
  return talvo::TailleDansEcran(QSize(std::max(base.width(), largeur + cadre + m.left() + m.right()),
                                      std::max(base.height(), 600)),
                                *this)
      .boundedTo(QSize(1366, 768));
}

bool ListeTypesFeuilles::eventFilter(QObject* objet, QEvent* evenement) {
  // The resize is not consumed: the columns are adjusted and the event goes on to its normal
  // handling.
  if (objet == lvMessages->viewport() && evenement->type() == QEvent::Resize) AjusterColonnes();
  if (objet == lvMessages->viewport() && evenement->type() == QEvent::MouseButtonDblClick) {
    const auto* souris = static_cast<QMouseEvent*>(evenement);
    lvMessagesDblClick(lvMessages->itemAt(souris->position().toPoint()));
    // Consumed, so the tree does not handle the same double click after the dialog has been
    // closed.
    return true;
  }
  return QDialog::eventFilter(objet, evenement);
}
