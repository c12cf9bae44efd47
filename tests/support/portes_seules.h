#pragma once
// Ports of a data store alone, with no main window and no hyper-binder open: what the engines and
// dialogs run on in tests.
#include <filesystem>
#include <string>
#include <vector>

#include "brackets/porte_classeur.h"
#include "entry/entete.h"

namespace talvo::test {

struct PorteClasseurSeule : talvo::tableaux::PorteClasseur {
  std::vector<talvo::tableaux::EntreeHyperClasseur>* HyperClasseur() override { return nullptr; }
  int OngletClasseurActif() const override { return 0; }
  bool SelectionnerMembre(TDATA&, const std::filesystem::path&) override { return false; }
};

struct ContexteEnteteSeul : ContexteEntete {
  int NombreClasseursHyper() override { return 0; }
  void NommerOngletClasseurVide(const std::string&) override {}
};

}  // namespace talvo::test
