#pragma once
// Small helpers of the public screens' windows: colours $BBGGRR, the pictures of the 24-pixel list.
#include <QColor>
#include <QIcon>
#include <cstdint>
#include <functional>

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

}  // namespace talvo
