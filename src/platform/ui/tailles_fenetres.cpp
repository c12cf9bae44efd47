/*
 * Measures captions and screen room so that a window's width or geometry can be set from them;
 * nothing is kept between calls.
 */
#include "platform/ui/tailles_fenetres.h"

#include <QApplication>
#include <QFontMetrics>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace talvo {

namespace {
constexpr int kBoutonsDuCadre = 120;  // the frame's icon and buttons around the caption
}  // namespace

int LargeurLegende(const QWidget& fenetre) {
  const QString legende = fenetre.windowTitle();
  // The caption is measured in the title bar's font and in the window's own, and the wider one
  // counts: 180 and 200 pixels give 200 + 120 = 320.
  const int barre = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(legende);
  const int propre = QFontMetrics(fenetre.font()).horizontalAdvance(legende);
  return std::max(barre, propre) + kBoutonsDuCadre;
}

namespace {
const QScreen* EcranDe(const QWidget& fenetre) {
  return fenetre.screen() != nullptr ? fenetre.screen() : QGuiApplication::primaryScreen();
}
}  // namespace

QSize TailleDansEcran(QSize voulue, const QWidget& fenetre) {
  const QScreen* ecran = EcranDe(fenetre);
  if (ecran == nullptr) return voulue;
  return voulue.boundedTo(ecran->availableGeometry().size());
}

void Maximiser(QWidget& fenetre) {
  if (const QScreen* ecran = EcranDe(fenetre)) fenetre.setGeometry(ecran->availableGeometry());
  // Added to the flags already set, so the window's other states are kept.
  fenetre.setWindowState(fenetre.windowState() | Qt::WindowMaximized);
}

}  // namespace talvo
