/*
 * Copies the binder tables and two state parts of TDATA on construction and writes them back on
 * destruction, matching tables by their position in kTablesClasseur.
 */
#include "editions/classeur_mis_de_cote.h"

#include <vector>

#include "core/tdata.h"

namespace talvo::editions {

struct ClasseurMisDeCote::Copie {
  std::vector<Table> tables;
  EtatClasseur classeur;
  EtatFeuilleCourante feuille;
};

ClasseurMisDeCote::ClasseurMisDeCote(TDATA& d) : d_(d), copie_(std::make_unique<Copie>()) {
  for (MembreClasseur m : kTablesClasseur) copie_->tables.push_back(d.*m);
  // Assigning d here copies only its EtatClasseur base part.
  copie_->classeur = d;
  copie_->feuille = d;
}

ClasseurMisDeCote::~ClasseurMisDeCote() {
  for (size_t i = 0; i < kTablesClasseur.size(); ++i) d_.*kTablesClasseur[i] = std::move(copie_->tables[i]);
  static_cast<EtatClasseur&>(d_) = copie_->classeur;
  static_cast<EtatFeuilleCourante&>(d_) = copie_->feuille;
}

}  // namespace talvo::editions
