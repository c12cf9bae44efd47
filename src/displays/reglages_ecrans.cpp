/*
 * Prepares the lists the display settings offer and decides whether the choices made there are
 * accepted. Sheets come from the open binder's table or from a hyper-binder's list, and both give
 * the same kind of entry with a default side. The selection functions then change only the side of
 * those entries: 0 is left, 1 right and 2 hidden. Each refusal function returns the message to
 * show, or an empty string when the choice is accepted.
 */
#include "displays/reglages_ecrans.h"

#include <algorithm>

#include "core/catalogue.h"
#include "core/dates.h"
#include "core/fichiers.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "platform/cp1252.h"

namespace talvo {

std::vector<FeuilleListee> FeuillesDuClasseur(TDATA& d) {
  std::vector<FeuilleListee> v;
  Table& t = d.CDSfeuilles;
  struct Ligne {
    int place, r;
  };
  std::vector<Ligne> lignes;
  for (int r = 0; r < t.RowCount(); ++r)
    if (EntierDe(t.Get(r, "IDFEUILLE")) != 0) lignes.push_back({EntierDe(t.Get(r, "PLACEonglet")), r});
  // Sorts row numbers rather than the table itself, which stays in its own order. Sheets with the
  // same place keep their row order, as the sort is stable.
  std::stable_sort(lignes.begin(), lignes.end(),
                   [](const Ligne& a, const Ligne& b) { return a.place < b.place; });
  for (const Ligne& l : lignes) {
    FeuilleListee f;
    f.libelle = TexteDe(t.Get(l.r, "ONGLET"));
    f.numeroClasseur = 1;
    f.place = l.place;
    f.nbParties = LireFormatFeuille(EntierDe(t.Get(l.r, "GENREFEUILLE"))).nbParties;
    f.nbSets = EntierDe(t.Get(l.r, "MANCHESGAGNANTES"));
    f.couleur = EntierDe(t.Get(l.r, "COULEURonglet"));
    f.IDepreuve = EntierDe(t.Get(l.r, "IDepreuve"));
    // The size is read before the entry is added: the first sheet sees 0 and goes left, the second
    // sees 1 and goes right.
    f.choix = v.size() % 2 == 0 ? 0 : 1;
    v.push_back(f);
  }
  return v;
}

void ChoisirCadre(std::vector<FeuilleListee>& v, size_t k, int choix, bool rapide) {
  // An index past the end is ignored, which also covers an empty list.
  if (k >= v.size()) return;
  v[k].choix = choix;
  if (rapide)
    for (size_t i = k + 1; i < v.size(); ++i) v[i].choix = choix;
}

std::vector<FeuilleListee> FeuillesDeLHyperClasseur(const std::vector<typeFeuilleHyper>& liste) {
  std::vector<FeuilleListee> v;
  for (const typeFeuilleHyper& h : liste) {
    FeuilleListee f;
    f.libelle = h.ONGLET;
    // Tabs count from 0 and binder numbers from 1, so tab 0 gives 1, the number a plain binder's
    // sheets carry.
    f.numeroClasseur = h.ongletClasseur + 1;
    f.place = h.PLACEonglet;
    f.nbParties = h.parties;
    f.nbSets = h.manches;
    f.couleur = h.couleur;
    f.IDepreuve = h.IDepreuve;
    f.choix = v.size() % 2 == 0 ? 0 : 1;
    v.push_back(f);
  }
  return v;
}

void SelectionnerIncompletes(std::vector<FeuilleListee>& v) {
  int gauche = 0, droite = 0;
  for (FeuilleListee& f : v) {
    f.choix = 2;
    // A sheet with a nonzero IDepreuve stays hidden and does not count in the balance of the two
    // sides.
    if (f.IDepreuve != 0) continue;
    // On a tie the sheet goes right. Three kept sheets see 0/0, 0/1 and 1/1 and so go right, left,
    // right.
    if (gauche < droite) {
      f.choix = 0;
      ++gauche;
    } else {
      f.choix = 1;
      ++droite;
    }
  }
}

std::string RefusAucuneFeuille(const std::vector<FeuilleListee>& v) {
  // Hidden entries do not count, so a list with nothing but 2s is refused, as is an empty one.
  for (const FeuilleListee& f : v)
    if (f.choix == 0 || f.choix == 1) return {};
  return cp("Aucune feuille à afficher sur cet écran\rAbandon.");
}

std::string RefusPanneau(bool afficher, const std::string& nomImage) {
  // The two sides are equal exactly when they disagree in meaning: the panel is wanted but the
  // name is blank, or it is not wanted but a name is given.
  if (afficher == Rogner(nomImage).empty()) return cp("incohérence sur le panneau  publicitaire");
  return {};
}

std::string RefusSimplifie(int largeur, int hauteur, int total) {
  // A grid of 3 by 4 takes 12 matches; a total of 13 is refused.
  if (largeur * hauteur >= total) return {};
  return cp("Il y a plus de rencontres à afficher (") + std::to_string(total) + ")" + "\r" +
         cp("que de marqueurs définis");
}

std::string RefusImageChoisie(const std::filesystem::path& racine, const std::filesystem::path& choisi) {
  if (Minuscules(choisi.extension().string()) != ".bmp") return "ceci n'est pas un fichier BMP";
  std::error_code ec;
  // Both folders are resolved before the comparison, so that another spelling of the same folder,
  // with ".." or a link in it, still matches.
  const auto dossier = std::filesystem::weakly_canonical(choisi.parent_path(), ec);
  const auto config = std::filesystem::weakly_canonical(racine / "TALVOconfig", ec);
  if (dossier != config) return cp("Le fichier sélectionné n'appartient pas au dossier TALVOconfig\rAbandon");
  return {};
}

std::vector<FichierDiapo> FichiersDiapos(const std::filesystem::path& racine) {
  std::vector<FichierDiapo> v;
  std::error_code ec;
  const std::filesystem::path dossier = racine / "TALVOdiapos";
  // A missing folder gives an empty list, not an error.
  if (!std::filesystem::is_directory(dossier, ec)) return v;
  for (const auto& e : std::filesystem::directory_iterator(dossier, ec)) {
    if (!e.is_regular_file(ec)) continue;
    const std::string nom = TexteChemin(e.path().filename());
    const std::string m = Minuscules(nom);
    if (!(FinitPar(m, ".jpg") || FinitPar(m, ".bmp") || FinitPar(m, "png") || FinitPar(m, ".jpeg") ||
          FinitPar(m, ".gif")))
      continue;
    FichierDiapo f;
    f.nom = nom;
    f.description = TexteChemin(e.path().stem());
    f.creation = DateEnTexte(DateModificationFichier(TexteChemin(e.path())));
    v.push_back(f);
  }
  // Directory order is unspecified, so the sort is what makes the list repeatable. It compares
  // bytes: capitals come before small letters.
  std::sort(v.begin(), v.end(), [](const FichierDiapo& a, const FichierDiapo& b) { return a.nom < b.nom; });
  return v;
}

int EntierSaisi(const std::string& texte, int sinon) { return ExtraireEntierSur(texte, 1, sinon); }

}  // namespace talvo
