#pragma once
// The prints' port with no hyper-binder open: what the print window runs on in tests without a main
// window.
#include "editions/porte_hyper_editions.h"

namespace talvo::test {

struct HyperEditionsSeule : talvo::editions::PorteHyperEditions {
  int ClasseurHyper() const override { return 0; }
};

}  // namespace talvo::test
