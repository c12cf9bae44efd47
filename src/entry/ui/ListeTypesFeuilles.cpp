#include "entry/ui/ListeTypesFeuilles.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/catalogue.h"
#include "core/tdata.h"
#include "core/ui/TrieurListe.h"
#include "platform/ui/texte_ecran.h"

namespace {

using talvo::VersEcran;

// Row picture of a player count: the count on a coloured square.
QIcon ImageJoueurs(int n) {
  static const QColor kCouleurs[] = {QColor(120, 144, 156), QColor(66, 165, 245), QColor(102, 187, 106),
                                     QColor(255, 167, 38),  QColor(239, 83, 80),  QColor(171, 71, 188)};
  QPixmap p(24, 24);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setBrush(kCouleurs[static_cast<size_t>((n % 6 + 6) % 6)]);
  g.setPen(Qt::NoPen);
  g.drawRoundedRect(QRectF(1, 1, 22, 22), 4, 4);
  g.setPen(Qt::white);
  QFont f = g.font();
  f.setBold(true);
  f.setPixelSize(13);
  g.setFont(f);
  g.drawText(QRect(0, 0, 24, 24), Qt::AlignCenter, QString::number(n));
  return QIcon(p);
}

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
  lvMessages->setUniformRowHeights(true);
  lvMessages->setIconSize(QSize(24, 24));
  lvMessages->setSelectionBehavior(QAbstractItemView::SelectRows);
  lvMessages->setStyleSheet(
      "QTreeView::item { border-right: 1px solid #d0d0d0; border-bottom: 1px solid #d0d0d0; }");
  disposition->addWidget(LBtitre);
  disposition->addWidget(lvMessages);
  lvMessages->viewport()->installEventFilter(this);
  RemplirListeFeuilles(d, nationales);
}

ListeTypesFeuilles::~ListeTypesFeuilles() = default;

void ListeTypesFeuilles::RemplirListeFeuilles(TDATA& d, bool nationales) {
  const char* national[] = {"",          "Ref règlement",  "Nb joueurs  ", "Nb groupes", "Nb parties  ",
                            "Parties  ", "Particularités", "Organisme  ",  "Code  "};
  const char* local[] = {"",        "Ref Règlement",    "Nb joueurs  ", "Nb groupes", "Nb parties  ",
                         "Parties", "Particularités  ", "Organisme  ",  "Code  "};
  QStringList entetes;
  for (const char* c : nationales ? national : local) entetes << QString::fromUtf8(c);
  lvMessages->setHeaderLabels(entetes);
  lvMessages->header()->resizeSection(0, 24);

  ConstruireCatalogueFeuilles(d);
  for (const typeFeuilleRencontre& e : d.CatalogueFeuilles) {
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
  for (int c = 1; c < lvMessages->columnCount(); ++c) lvMessages->resizeColumnToContents(c);
  trieur_ = std::make_unique<TListViewSortOnClick>(lvMessages, 0);
  trieur_->ModeTriListe = 0;
}

void ListeTypesFeuilles::lvMessagesDblClick(QTreeWidgetItem* item) {
  if (!item) return;
  Tag = item->text(8).toInt();
  done(Tag);
}

bool ListeTypesFeuilles::eventFilter(QObject* objet, QEvent* evenement) {
  if (objet == lvMessages->viewport() && evenement->type() == QEvent::MouseButtonDblClick) {
    const auto* souris = static_cast<QMouseEvent*>(evenement);
    lvMessagesDblClick(lvMessages->itemAt(souris->position().toPoint()));
    return true;
  }
  return QDialog::eventFilter(objet, evenement);
}
