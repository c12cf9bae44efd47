#pragma once
// The local sheet-type picker: exec() returns the chosen sheet code, 0 for none.
#include "entry/ui/ListeTypesFeuilles.h"

class TFfeuillesLocales : public ListeTypesFeuilles {
  Q_OBJECT
 public:
  explicit TFfeuillesLocales(TDATA& d, QWidget* parent = nullptr) : ListeTypesFeuilles(d, false, parent) {
    setObjectName("TFfeuillesLocales");
  }
};
