/*
 * Fetches a division's pools from the server and merges one tour of results into a workbook per
 * pool. RecupererResultats checks the organism, finds the phase, makes the folders, asks for the
 * tour, then hands each pool in turn to Recuperation::Poule. That method reads the existing
 * workbook, asks for the standings, then for the results, and writes both sheets anew. The number
 * of teams in the standings fixes the row where the tour's block goes, hence the order of the two
 * requests. The first pool that fails ends the run.
 */
#include "server/recuperation.h"

#include <system_error>
#include <vector>

#include "core/dates.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "platform/cp1252.h"
#include "platform/excel/classeur_excel.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "server/client_zuno.h"
#include "server/identification.h"
#include "server/reponse.h"

namespace fs = std::filesystem;

namespace talvo {
namespace {

using Grille = std::vector<std::vector<std::string>>;

// Rows and columns count from 1, as in a sheet; lower values are ignored. The grid grows as
// needed: row 3, column 2 of an empty grid gives three rows, the last two cells wide.
void Poser(Grille& g, int ligne, int colonne, std::string t) {
  if (ligne < 1 || colonne < 1) return;
  if (g.size() < static_cast<size_t>(ligne)) g.resize(static_cast<size_t>(ligne));
  auto& l = g[static_cast<size_t>(ligne - 1)];
  if (l.size() < static_cast<size_t>(colonne)) l.resize(static_cast<size_t>(colonne));
  l[static_cast<size_t>(colonne - 1)] = std::move(t);
}

// Reduces a text to its number; one without a number becomes "0".
std::string Entier(const std::string& t) { return std::to_string(ExtraireEntierSur(t, 1, 0)); }

// A division, competition or pool label as a folder name: never empty, never a way out.
std::string NomDossier(const std::string& libelle) {
  // Separators still present after the first pass become "_", so a label makes a single folder
  // level.
  std::string n = NomFichierValide(libelle);
  for (char& ch : n)
    if (ch == '/' || ch == '\\' || ch == '"' || ch == '<' || ch == '>' || ch == '|' || ch == '?' || ch == '*')
      ch = '_';
  return NomFichierSur(n);  // the file system's UTF-8 name
}

bool CreerDossier(TDATA& d, const fs::path& p, bool dire) {
  std::error_code ec;
  fs::create_directories(p, ec);
  // The test is on the result, since create_directories also returns false for a folder that
  // already exists.
  if (fs::is_directory(p, ec)) return true;
  if (dire) d.Messages.Avertir(cp("impossible de créer le dossier ") + p.string());
  return false;
}

// Serves one call of RecupererResultats: it holds references only, so the data, the client and the
// hooks must outlive it. Nothing is carried from one pool to the next.
class Recuperation {
 public:
  Recuperation(TDATA& d, ClientZuno& c, const HotesRecuperation& h) : d_(d), c_(c), h_(h) {}

  // The returned text serves as a sign of success; the items are read from r. An unreadable reply
  // is shown here, while an empty one just returns empty.
  std::string Demander(const std::string& parametres, ReponseServeur& r) {
    const std::string texte = c_.RequeteAPI("M", "xml_result_equ", parametres);
    if (texte.empty() || !r.Lire(texte)) {
      if (!texte.empty()) d_.Messages.Erreur(r.Erreur());
      return {};
    }
    return texte;
  }

  // Both hooks are optional, and calling an empty std::function would throw.
  void Journal(const std::string& t) {
    if (h_.journal) h_.journal(t);
  }
  void Progression(int p, int m) {
    if (h_.progression) h_.progression(p, m);
  }

  // One pool's workbook; false when the pool failed (said).
  bool Poule(const fs::path& chemin, const std::string& lien, int tour) {
    // Stays empty for a pool recovered for the first time; otherwise it supplies the other tours'
    // blocks further down.
    excel::Classeur ancien;
    std::error_code ec;
    if (fs::exists(chemin, ec)) {
      if (Status s = excel::LireClasseur(chemin, ancien); !s) {
        // an unreadable workbook is left as it is
        d_.Messages.Erreur(cp("Le classeur ") + chemin.string() + cp(" n'a pas pu être relu :\r") +
                           s.message);
        return false;
      }
    }
    ReponseServeur clt;
    if (Demander("&action=classement&auto=1&" + LienServeur(lien), clt).empty()) return false;
    Journal(cp("récupération classement"));
    excel::FeuilleEcrite f1{
        "Clt", {}, {}, {{1, 18}, {3, 25}, {11, 18}, {12, 18}}, {{1, {"", 13, true, false}}}};
    f1.nombres = true;
    f1.colonnesTexte = {2, 3};
    f1.lignes.push_back({"Classement", cp("N° club"), "Equipes", "Points", cp("Joués"), "Victoires", "Nuls",
                         cp("Défaites"), cp("Pénalités"), "Forfaits", cp("Parties gagnées"),
                         "Parties perdues"});
    std::string rang = "1";
    for (size_t k = 0; k < clt.NombreItems(); ++k) {
      const std::string c = clt.Champ(k, "clt");
      // A line without a readable rank takes the rank above it: "1", "2", "-", "4" give 1, 2, 2,
      // 4. INT32_MIN marks "no number", which 0 could not do.
      if (ExtraireEntierSur(c, 1, INT32_MIN) != INT32_MIN) rang = Entier(c);
      f1.lignes.push_back({rang, clt.Champ(k, "numero"), Rogner(clt.Champ(k, "equipe")),
                           Entier(clt.Champ(k, "pts")), Entier(clt.Champ(k, "joue")),
                           Entier(clt.Champ(k, "vic")), Entier(clt.Champ(k, "nul")),
                           Entier(clt.Champ(k, "def")), "", Entier(clt.Champ(k, "pf")),
                           Entier(clt.Champ(k, "pg")), Entier(clt.Champ(k, "pp"))});
    }
    // An odd pool is rounded up, as in LigneTour, so the block's end agrees with its start: 7
    // teams count as 8, with 4 match rows.
    int n = static_cast<int>(clt.NombreItems());
    if (n % 2 == 1) ++n;
    ReponseServeur res;
    if (Demander("&action=&auto=1&" + LienServeur(lien), res).empty()) return false;

    excel::FeuilleEcrite f2{
        cp("Résultats"), {}, {}, {{1, 25}, {2, 15}, {3, 15}, {4, 25}, {5, 15}, {6, 15}}, {}};
    f2.nombres = true;
    f2.colonnesTexte = {1, 4, 6};
    const excel::Feuille* avant = ancien.Numero(2);
    // With 8 teams and tour 3 the block starts at row 15 and ends at 20: title 15, header 16,
    // matches 17 to 20. Row 21 stays blank before tour 4 at 22.
    const int S = LigneTour(n, tour);
    const int fin = S + n / 2 + 1;  // the block's last row
    // Only cells outside the block are copied, so recovering a tour again replaces it without
    // leftovers from the earlier run.
    if (avant) {
      for (int r = 1; r <= avant->DerniereLigne(); ++r)
        for (int col = 1; col <= avant->DerniereColonne(); ++col)
          if (r < S || r > fin)
            if (const std::string& t = avant->Cellule(r, col); !t.empty()) Poser(f2.lignes, r, col, t);
      // The merge at S is dropped here because it is added again just below; keeping it would
      // double it.
      for (const excel::Plage& p : avant->fusions)
        if (p.ligne1 != S) f2.fusions.push_back(p);
    }
    f2.fusions.push_back({S, 1, S, 6});
    // While ligne equals S nothing has been written. The first match of the tour writes title and
    // header, so its own row is S + 2.
    int ligne = S;
    for (size_t k = 0; k < res.NombreItems(); ++k) {
      const std::string libelle = Rogner(res.Champ(k, "libelle"));
      // Taking the number between "tour" and "du" keeps clear of a pool number before it or a date
      // after it. A label without a tour gives 0, which never matches since the caller requires a
      // tour above 0.
      if (ExtraireEntierSur(Rogner(TexteEntre("tour", "du", libelle)), 1, 0) != tour) continue;
      if (ligne == S) {
        Poser(f2.lignes, S, 1, libelle);
        const std::vector<std::string> entetes{"Club 1",   cp("Score équipe 1"), cp("Score équipe 2"),
                                               "Equipe 2", "ID rencontre",       "Lien PDF"};
        for (int col = 1; col <= 6; ++col)
          Poser(f2.lignes, S + 1, col, entetes[static_cast<size_t>(col - 1)]);
        ligne = S + 1;
      }
      ++ligne;
      // A missing score leaves an empty cell, distinct from a real 0.
      auto score = [&](const char* nom) {
        const int32_t v = ExtraireEntierSur(res.Champ(k, nom), 1, INT32_MIN);
        return v == INT32_MIN ? std::string() : std::to_string(v);
      };
      const std::string equa = res.Champ(k, "equa"), equb = res.Champ(k, "equb");
      Poser(f2.lignes, ligne, 1, equa);
      Poser(f2.lignes, ligne, 2, score("scorea"));
      Poser(f2.lignes, ligne, 3, score("scoreb"));
      Poser(f2.lignes, ligne, 4, equb);
      Poser(f2.lignes, ligne, 5, Entier(res.Champ(k, "lien")));
      Journal(equa + " vs " + equb + cp(" : récupération résultats"));
    }
    // the look of every block: its title, its header, its matches
    for (const excel::Plage& p : f2.fusions) {
      f2.styles.push_back({p.ligne1, {"Arial", 14, true, true}});
      f2.styles.push_back({p.ligne1 + 1, {"", 12, true, false}});
    }
    for (int r = 1; r <= static_cast<int>(f2.lignes.size()); ++r) {
      bool pris = false;
      // A row already styled as title or header must not receive a second style.
      for (const auto& st : f2.styles) pris = pris || st.first == r;
      if (!pris) f2.styles.push_back({r, {"", 11, false, false}});
    }
    // The file is written whole from these two sheets; anything else the old workbook held is not
    // carried over.
    if (Status s = excel::EcrireClasseur(chemin, {f1, f2}); !s) {
      d_.Messages.Erreur(cp("Le classeur ") + chemin.string() + cp(" n'a pas pu être enregistré :\r") +
                         s.message);
      return false;
    }
    return true;
  }

 private:
  TDATA& d_;
  ClientZuno& c_;
  const HotesRecuperation& h_;
};

}  // namespace

std::string NomSaison(double date) {
  int a = 0, m = 0, j = 0;
  DecoderDate(date, a, m, j);
  // A season starts in July: 30 June 2025 gives 2024_2025, 1 July 2025 gives 2025_2026.
  const int debut = m >= 7 ? a : a - 1;
  return "saison " + std::to_string(debut) + "_" + std::to_string(debut + 1);
}

std::optional<fs::path> CreerDossierSaison(TDATA& d) {
  const fs::path org = d.Racine / "TALVOorganisme";
  std::error_code ec;
  // The two levels are made one after the other so that the warning names the one that failed.
  fs::create_directories(org, ec);
  if (!fs::is_directory(org, ec)) {
    d.Messages.Avertir(cp("impossible de créer le dossier ") + "TALVOorganisme");
    return std::nullopt;
  }
  const std::string saison = NomSaison(d.Horloge.Maintenant());
  const fs::path p = org / saison;
  fs::create_directories(p, ec);
  if (!fs::is_directory(p, ec)) {
    d.Messages.Avertir(cp("impossible de créer le dossier ") + "TALVOorganisme\\" + saison);
    return std::nullopt;
  }
  return p;
}

// A block takes half the teams plus three rows: title, header and a blank one. For 7 or 8 teams
// the tours start at rows 1, 8 and 15. Tours count from 1; a pool whose rounded size changes has
// its blocks elsewhere.
int LigneTour(int equipes, int tour) {
  if (equipes % 2 == 1) ++equipes;
  return (equipes / 2 + 3) * (tour - 1) + 1;
}

fs::path CheminClasseurPoule(const fs::path& dossierPoule, int phase, const std::string& libelleDivision,
                             const std::string& libellePoule) {
  const fs::path longue =
      dossierPoule / ("resultats_PHASE_" + std::to_string(phase) + "_" + NomDossier(libelleDivision) + "_" +
                      NomDossier(libellePoule) + ".xlsx");
  // The length is that of the whole path in bytes, so an accented UTF-8 letter counts for more
  // than one. The short name is the same for every pool and relies on each having its own folder.
  if (longue.string().size() > 217) return dossierPoule / "resultats.xlsx";
  return longue;
}

IssueRecuperation RecupererResultats(TDATA& d, ClientZuno& c, const std::string& codeOrganisme,
                                     const fs::path& dossierSaison, const ChoixDivision& choix,
                                     const HotesRecuperation& h) {
  // Checked before any request, because the code becomes a folder name below.
  if (!CodeOrganismeValide(codeOrganisme)) {
    d.Messages.Avertir(cp("Code d'organisme invalide : ") + codeOrganisme);
    return IssueRecuperation::Echec;
  }
  Recuperation r(d, c, h);
  const std::string epreuve = NomDossier(choix.libelleEpreuve), division = NomDossier(choix.libelleDivision);
  ReponseServeur doc;
  if (r.Demander("&action=&auto=1&D1=" + std::to_string(choix.idDivision), doc).empty())
    return IssueRecuperation::Echec;
  if (doc.NombreItems() == 0) {
    d.Messages.Avertir(cp("Aucune phase trouvée pour cette division.\rAbandon"));
    return IssueRecuperation::Echec;
  }
  const std::string entre = TexteEntre("phase=", "res", doc.Champ(0, "lien"));
  // The phase is read from the first item's link only: "phase=2&res" gives 2. A missing number, or
  // one below 1, gives 1.
  const int phase = std::max(1, ExtraireEntierSur(entre, 1, 1));
  const fs::path dossierPhase = dossierSaison / codeOrganisme / epreuve / ("PHASE_" + std::to_string(phase));
  if (!CreerDossier(d, dossierPhase, true)) return IssueRecuperation::Echec;
  const fs::path dossierDivision = dossierPhase / division;
  if (!CreerDossier(d, dossierDivision, true)) return IssueRecuperation::Echec;
  // The pools are fetched before the tour is asked, so a failed request ends the run without a
  // question.
  ReponseServeur poules;
  if (r.Demander("&action=poule&auto=1&D1=" + std::to_string(choix.idDivision), poules).empty())
    return IssueRecuperation::Echec;
  r.Progression(0, 0);
  // Without a tour hook the run counts as abandoned. The phase and division folders have been made
  // by then and stay.
  const int tour = h.tour ? h.tour() : 0;
  if (tour <= 0) return IssueRecuperation::Abandonnee;
  r.Journal("Connexion au serveur");
  // every item that has a link is a pool, the last one too
  std::vector<size_t> liste;
  for (size_t p = 0; p < poules.NombreItems(); ++p)
    if (!Rogner(poules.Champ(p, "lien")).empty()) liste.push_back(p);
  // Counts the pools kept, not the items received, so the progression can reach its maximum.
  const int maximum = static_cast<int>(liste.size());
  bool ok = true;
  for (int i = 0; i < maximum && ok; ++i) {
    const size_t p = liste[static_cast<size_t>(i)];
    r.Progression(i, maximum);
    const std::string libelle = poules.Champ(p, "libelle");
    r.Journal(libelle);
    const fs::path dossierPoule = dossierDivision / NomDossier(libelle);
    // A failure is silent here; the pool then fails when its workbook cannot be saved, and that is
    // told.
    CreerDossier(d, dossierPoule, false);
    ok = r.Poule(CheminClasseurPoule(dossierPoule, phase, division, NomDossier(libelle)),
                 poules.Champ(p, "lien"), tour);
    r.Journal("");
    r.Progression(i + 1, maximum);
  }
  if (!ok) return IssueRecuperation::Echec;
  // Reached only when every pool succeeded; after a failure the progression stays where it
  // stopped.
  r.Progression(0, maximum);
  r.Journal("Fermeture de la connexion au serveur");
  r.Journal("");
  return IssueRecuperation::Faite;
}

}  // namespace talvo
