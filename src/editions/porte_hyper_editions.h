#pragma once
// What the prints ask of the open hyper-binder: the number of the active member, printed before
// the sheet's tab place on game sheets and composition sheets.

namespace talvo::editions {

class PorteHyperEditions {
 public:
  virtual ~PorteHyperEditions() = default;
  // index + 1 of the active member of an open hyper-binder; 0 when none is open
  virtual int ClasseurHyper() const = 0;
};

}  // namespace talvo::editions
