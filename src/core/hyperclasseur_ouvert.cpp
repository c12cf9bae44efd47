/*
 * Rebuilds the member list and one flat sheet list from the binder tabs held in TDATA. Actualiser
 * takes the tabs in order: the active binder's sheets come from the tables in memory, the others
 * from their files through a cache kept by path. Both sources share one row reader, which sorts by
 * tab place. Each sheet points to its member by tab index, so the lists have to be rebuilt after
 * the tabs change.
 */
#include "core/hyperclasseur_ouvert.h"

#include <algorithm>
#include <system_error>

#include "core/catalogue.h"
#include "core/fichiers.h"
#include "core/format_conteneur.h"
#include "core/hyperclasseur.h"
#include "core/tdata.h"
#include "platform/atomic_file.h"
#include "platform/table.h"

namespace fs = std::filesystem;

namespace talvo {

namespace {

std::vector<typeFeuilleHyper> LireFeuilles(const Table& t, int onglet) {
  std::vector<typeFeuilleHyper> v;
  for (int r = 0; r < t.RowCount(); ++r) {
    typeFeuilleHyper f;
    f.IDFEUILLE = EntierDe(t.Get(r, "IDFEUILLE"));
    // A row without an id is not taken as a sheet.
    if (f.IDFEUILLE == 0) continue;
    f.ONGLET = TexteDe(t.Get(r, "ONGLET"));
    f.ongletClasseur = onglet;
    f.couleur = EntierDe(t.Get(r, "COULEURonglet"));
    f.manches = EntierDe(t.Get(r, "MANCHESGAGNANTES"));
    f.parties = LireFormatFeuille(EntierDe(t.Get(r, "GENREFEUILLE"))).nbParties;
    f.PLACEonglet = EntierDe(t.Get(r, "PLACEonglet"));
    f.IDepreuve = EntierDe(t.Get(r, "IDepreuve"));
    v.push_back(std::move(f));
  }
  // The sort is stable, so sheets with equal places keep their row order.
  std::stable_sort(v.begin(), v.end(), [](const typeFeuilleHyper& a, const typeFeuilleHyper& b) {
    return a.PLACEonglet < b.PLACEonglet;
  });
  return v;
}

}  // namespace

std::vector<typeFeuilleHyper> FeuillesDesTables(TDATA& d, int onglet) {
  // The filter is lifted so that hidden rows are read too, then put back as the caller had it.
  const bool filtre = d.CDSfeuilles.Filtered();
  d.CDSfeuilles.SetFiltered(false);
  std::vector<typeFeuilleHyper> v = LireFeuilles(d.CDSfeuilles, onglet);
  d.CDSfeuilles.SetFiltered(filtre);
  return v;
}

bool HyperClasseurOuvert::Ouvert(const TDATA& d) { return !d.CheminHyperClasseur.empty(); }

int HyperClasseurOuvert::MembreDuFichier(const std::string& fichier) const {
  // An empty name matches nothing; otherwise it would find the first empty binder tab.
  for (size_t i = 0; i < membres_.size(); ++i)
    if (!fichier.empty() && membres_[i].fichier == fichier) return static_cast<int>(i);
  return -1;
}

std::vector<typeFeuilleHyper> HyperClasseurOuvert::FeuillesDuFichier(TDATA& d, const fs::path& chemin) {
  std::error_code ec;
  const auto date = fs::last_write_time(chemin, ec);
  if (ec) return {};
  const std::uintmax_t taille = fs::file_size(chemin, ec);
  if (ec) return {};
  auto it = lectures_.find(chemin);
  // Date and size must both be unchanged for the stored sheets to serve again.
  if (it != lectures_.end() && it->second.date == date && it->second.taille == taille)
    return it->second.feuilles;
  // the sheets are the first block of a binder file
  Table t = SqueletteDe(d.CDSfeuilles);
  std::string octets;
  std::vector<typeFeuilleHyper> v;
  if (LireFichier(chemin, octets) && LireConteneur(octets, {&t})) v = LireFeuilles(t, 0);
  // A file that could not be read is stored as well, with an empty list, and is tried again once
  // its date or size differs.
  lectures_[chemin] = {date, taille, v};
  return v;
}

void HyperClasseurOuvert::Actualiser(TDATA& d) {
  membres_.clear();
  feuilles_.clear();
  if (!Ouvert(d)) {
    // Closing the hyper-binder drops the cache, so the next one starts from the files.
    lectures_.clear();
    return;
  }
  const fs::path dossier = DossierClasseurs(d);
  for (size_t i = 0; i < d.ListeOngletsClasseurs.size(); ++i) {
    const typeOngletClasseur& o = d.ListeOngletsClasseurs[i];
    MembreHyperOuvert m{o.legende, o.fichier, o.couleur, {}};
    if (!EstOngletVide(o) && NomMembreSur(o.fichier)) m.chemin = dossier / CheminSysteme(o.fichier);
    const int onglet = static_cast<int>(i);
    std::vector<typeFeuilleHyper> v;
    if (onglet == d.OngletClasseurActif && !d.CheminClasseur.empty() && d.CheminClasseur == m.chemin)
      v = FeuillesDesTables(d, onglet);
    else if (!m.chemin.empty())
      v = FeuillesDuFichier(d, m.chemin);
    for (typeFeuilleHyper& f : v) {
      // Cached sheets carry tab index 0, because a file may change tab between two calls; the
      // current index is set here. v is a copy, so moving from it leaves the cache whole.
      f.ongletClasseur = onglet;
      feuilles_.push_back(std::move(f));
    }
    membres_.push_back(std::move(m));
  }
}

}  // namespace talvo
