#pragma once
// The open hyper-binder as every subsystem asks it, implemented once on its model: the match
// header's binder tabs, the public screens' binders (IDclasseur), the tournament tables' sheet
// list and member selection, and the member number on prints. The main window builds one, beside its binder
// strip, and gives it by reference to whoever asks.
#include <filesystem>
#include <string>
#include <vector>

#include "core/hyperclasseur_ouvert.h"
#include "displays/porte_ecrans.h"
#include "editions/porte_hyper_editions.h"
#include "entry/entete.h"

class HoteCommandes;
class TDATA;

class PortesHyperClasseur : public ContexteEntete,
                            public talvo::PorteEcrans,
                            public talvo::editions::PorteHyperEditions {
 public:
  PortesHyperClasseur(TDATA& d, HoteCommandes& h) : d_(d), h_(h) {}

  talvo::HyperClasseurOuvert& Modele() { return modele_; }
  // The model rebuilt from the binder tabs, the binder tables and the member files.
  void Actualiser() { modele_.Actualiser(d_); }

  // tournament tables: the sheet list (nullptr while no hyper-binder is open), the active binder
  // tab, and the tab of a member file selected (true when a hyper-binder is open)
  std::vector<typeFeuilleHyper>* Feuilles();
  int OngletActif() const;
  bool SelectionnerMembre(const std::filesystem::path& classeur);

  // match header
  int NombreClasseursHyper() override;
  void NommerOngletClasseurVide(const std::string& nomFichier) override;

  // public screens
  std::vector<talvo::FeuilleListee> FeuillesListees(TDATA& d) override;
  int ClasseurCourant(const TDATA& d) const override;
  bool SelectionnerFeuille(TDATA& d, int idClasseur, int place) override;
  Position Memoriser(const TDATA& d) const override;
  void Restaurer(TDATA& d, const Position& p) override;

  // prints
  int ClasseurHyper() const override;

 private:
  TDATA& d_;
  HoteCommandes& h_;
  talvo::HyperClasseurOuvert modele_;
};
