#pragma once
// Small helpers of the public screens' windows: colours $BBGGRR, the pictures of the 24-pixel list.
#include <QColor>
#include <QIcon>
#include <cstdint>
#include <functional>
#include <vector>

class QButtonGroup;
class QLayout;
class QWidget;

namespace talvo {

inline QColor CouleurQt(uint32_t bbggrr) {
  return QColor(static_cast<int>(bbggrr & 0xFF), static_cast<int>((bbggrr >> 8) & 0xFF),
                static_cast<int>((bbggrr >> 16) & 0xFF));
}
inline uint32_t CouleurStockee(const QColor& c) {
  return static_cast<uint32_t>(c.red()) | static_cast<uint32_t>(c.green()) << 8 |
         static_cast<uint32_t>(c.blue()) << 16;
}

// The picture of a number of the 24-pixel list (23 to 27, 36, 37; 100 settings, 101 close).
using ImagesListe = std::function<QIcon(int numero)>;

// A titled box of radio buttons numbered from 0, added to the layout; `choisi` checked (none: -1).
QButtonGroup* GroupeRadio(QWidget* parent, QLayout* dans, const char* titre, const char* nom,
                          const std::vector<const char*>& items, int choisi = -1, bool enColonne = false);
// Checks button i; another number unchecks them all.
void ChoisirRadio(QButtonGroup* g, int i);

}  // namespace talvo
