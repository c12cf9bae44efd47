#pragma once
// The national sheet-type picker: exec() returns the chosen sheet code, 0 for none.
#include "entry/ui/ListeTypesFeuilles.h"

class TFfeuillesNationales : public ListeTypesFeuilles {
  Q_OBJECT
 public:
  explicit TFfeuillesNationales(TDATA& d, QWidget* parent = nullptr) : ListeTypesFeuilles(d, true, parent) {
    setObjectName("TFfeuillesNationales");
  }
};
