#pragma once
// Tools that read other binders into the binder tables set the open binder aside in memory first:
// its tables, unsaved changes included, its path and the current sheet come back whole when the
// guard ends, whether the tool succeeded or failed.
#include <memory>

class TDATA;

namespace talvo::editions {

class ClasseurMisDeCote {
 public:
  explicit ClasseurMisDeCote(TDATA& d);
  ~ClasseurMisDeCote();
  ClasseurMisDeCote(const ClasseurMisDeCote&) = delete;
  ClasseurMisDeCote& operator=(const ClasseurMisDeCote&) = delete;

 private:
  struct Copie;
  TDATA& d_;
  std::unique_ptr<Copie> copie_;
};

}  // namespace talvo::editions
