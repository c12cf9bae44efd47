/*
 * Builds the lists of sheets that can be ticked, grouped under one heading row per binder, and
 * turns the ticks into sheet ids and text keys. Rows come from the open binder or from binder
 * files found under the binder folder; CocherGroupe and FeuillesCochees then work on these rows
 * and a parallel vector of ticks. Loading goes through the shared TDATA, so the current sheet, and
 * with LignesClasseurs the current binder, are different afterwards.
 */
#include "editions/selection_feuilles.h"

#include <algorithm>
#include <set>

#include "core/classeur.h"
#include "core/feuille_courante.h"
#include "core/fichiers.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "platform/folder_scanner.h"
#include "platform/table.h"

namespace talvo::editions {

std::filesystem::path DossierClasseurs(const TDATA& d) { return d.Racine / "TALVOclasseur"; }

std::vector<std::string> ClasseursDuDossier(const TDATA& d) {
  std::vector<std::string> r;
  const std::filesystem::path dossier = DossierClasseurs(d);
  TScruteDossier s;
  s.Dossier = dossier;
  s.Filtre = "*.zvq";
  s.SousDossier = true;
  s.OnFichier = [&](TScruteDossier&, const std::filesystem::path& p) {
    std::string rel = TexteChemin(p.lexically_relative(dossier));
    // Backslashes whatever the platform, since CheminClasseurRelatif splits on them.
    std::replace(rel.begin(), rel.end(), '/', '\\');
    r.push_back(rel);
  };
  std::error_code ec;
  if (std::filesystem::is_directory(dossier, ec)) s.Execute();
  std::sort(r.begin(), r.end());
  return r;
}

// "coupe\finale.zvq" becomes a path below the binder folder. A ".." part would climb out of it and
// a part starting with a slash would replace the path built so far, so such texts give an empty
// path.
std::filesystem::path CheminClasseurRelatif(const TDATA& d, const std::string& relatif) {
  std::filesystem::path p = DossierClasseurs(d);
  for (const std::string& partie : DecouperEnListe(relatif, "\\")) {
    if (partie.empty() || partie == "." || partie == ".." || partie.find('/') != std::string::npos) return {};
    p /= CheminSysteme(partie);
  }
  return p;
}

namespace {

void AjouterFeuilles(TDATA& d, std::vector<LigneSelection>& l) {
  std::vector<int> ids;
  Table& t = d.CDSfeuilles;
  const int champ = t.FieldIndex("IDFEUILLE");
  for (t.First(); !t.Eof(); t.Next()) ids.push_back(EntierDe(t.Get(t.CurrentRow(), champ)));
  for (int id : ids) {
    ChargerFeuille(d, id);
    l.push_back({d.FeuilleCourante.ONGLET + "    (" + std::to_string(id) + ")",
                 false,
                 d.FeuilleCourante.COULEURonglet,
                 {},
                 id});
  }
}

}  // namespace

std::vector<LigneSelection> LignesClasseurOuvert(TDATA& d) {
  std::vector<LigneSelection> l{
      {"classeur : " + NomFichierSansExtension(TexteChemin(d.CheminClasseur)), true, 0, {}, 0}};
  AjouterFeuilles(d, l);
  return l;
}

std::vector<LigneSelection> LignesClasseurs(TDATA& d, const std::vector<std::string>& relatifs) {
  std::vector<LigneSelection> l;
  for (const std::string& rel : relatifs) {
    // The heading is added before loading, so a binder that cannot be loaded still shows, with no
    // sheets under it.
    l.push_back({"classeur : " + rel, true, 0, rel, 0});
    d.CheminClasseur = CheminClasseurRelatif(d, rel);
    if (d.CheminClasseur.empty() || !ChargerClasseur(d)) continue;
    AjouterFeuilles(d, l);
  }
  return l;
}

// The caller sets the heading's own tick first; it is then copied down to the next heading. A
// click on a sheet row changes nothing here.
void CocherGroupe(const std::vector<LigneSelection>& lignes, std::vector<bool>& coches, int ligne) {
  if (ligne < 0 || static_cast<size_t>(ligne) >= lignes.size() || coches.size() != lignes.size()) return;
  if (!lignes[static_cast<size_t>(ligne)].classeur) return;
  for (size_t i = static_cast<size_t>(ligne) + 1; i < lignes.size() && !lignes[i].classeur; ++i)
    coches[i] = coches[static_cast<size_t>(ligne)];
}

std::vector<int> FeuillesCochees(const std::vector<LigneSelection>& lignes, const std::vector<bool>& coches) {
  std::vector<int> r;
  for (size_t i = 0; i < lignes.size() && i < coches.size(); ++i)
    if (coches[i] && !lignes[i].classeur) r.push_back(lignes[i].idFeuille);
  return r;
}

namespace {

template <class Cle>
std::vector<std::string> Cles(TDATA& d, const std::vector<int>& feuilles, Cle cle) {
  // The set removes duplicates and sorts as text, so "10" comes before "9".
  std::set<std::string> r;
  for (int F : feuilles) {
    ChargerFeuille(d, F);
    if (d.FeuilleCourante.IDFEUILLE <= 0) continue;
    for (int s = 0; s < 2; ++s) r.insert(cle(d, s));
  }
  return {r.begin(), r.end()};
}

}  // namespace

std::vector<std::string> ClesCompositions(TDATA& d, const std::vector<int>& feuilles) {
  return Cles(d, feuilles, [](TDATA& t, int s) {
    return t.EquipesCourantes[static_cast<size_t>(s)].NUMEROCLUB + " " +
           std::to_string(t.FeuilleCourante.IDFEUILLE);
  });
}

std::vector<std::string> ClesEquipesResultats(TDATA& d, const std::vector<int>& feuilles) {
  return Cles(d, feuilles, [](TDATA& t, int s) {
    const typeEquipe& e = t.EquipesCourantes[static_cast<size_t>(s)];
    const std::string club = Rogner(e.NUMEROCLUB);
    // Teams under number 99999999 are told apart by club name, otherwise different clubs with the
    // same team number would merge into one key.
    return (club == "99999999" ? Rogner(e.NOMCLUB) : club) + "_" + std::to_string(e.NUMEROEQUIPE);
  });
}

}  // namespace talvo::editions
