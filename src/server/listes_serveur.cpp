/*
 * Turns the server's look-ups into tables for the windows: match ids of a club, a club's number,
 * its teams, and the clubs of a committee with missing details. Most requests go through Demander,
 * which repeats empty answers, and each level of answer supplies the link or id for the next
 * request. The loops run request after request in the caller's thread and report through optional
 * progress callbacks. When a request fails partway, the rows already gathered are kept.
 */
#include "server/listes_serveur.h"

#include <algorithm>
#include <set>

#include "core/tdata.h"
#include "core/texte.h"
#include "platform/cp1252.h"
#include "platform/messages.h"
#include "server/client_zuno.h"
#include "server/reponse.h"

namespace talvo {
namespace {

constexpr int kEssais = 3;

// A request asked again while its answer is empty, at most three times; false then.
// An answer that does not read shows the reader's reason.
bool Demander(TDATA& d, ClientZuno& c, const std::string& mode, const std::string& service,
              const std::string& p, ReponseServeur& r) {
  for (int i = 0; i < kEssais; ++i) {
    const std::string t = c.RequeteAPI(mode, service, p);
    if (t.empty()) continue;
    if (r.Lire(t)) return true;
    d.Messages.Erreur(r.Erreur());
    return false;
  }
  return false;
}

// Pads on the left to two characters: "5" gives "05", an empty text "00", and "2024" stays as it
// is.
std::string Deux(const std::string& s) { return s.size() < 2 ? std::string(2 - s.size(), '0') + s : s; }

int PhaseDe(const std::string& libequipe) {
  // The search is case-sensitive and the number is read after the five letters of the word;
  // without the word the phase is -1.
  const size_t p = libequipe.find("Phase");
  return p == std::string::npos ? -1 : ExtraireEntierSur(libequipe.substr(p + 5), 1, -1);
}

}  // namespace

bool VerifierRechercheIdentifiants(TDATA& d, const RechercheIdentifiants& r, bool internet) {
  const std::string club = Rogner(r.club);
  if (club.empty()) {
    d.Messages.Avertir(cp("Le numéro du club est obligatoire.\rAbandon\r"));
    return false;
  }
  // Only the length is checked here, not that the characters are digits.
  if (club.size() != 8) {
    d.Messages.Avertir(cp("Le numéro du club est composé de 8 caractères.\rAbandon\r"));
    return false;
  }
  if (!r.masculines && !r.feminines && !r.autres) {
    d.Messages.Avertir(cp("Il faut choisir au moins un type d'équipe.\rAbandon\r"));
    return false;
  }
  if (!internet) {
    d.Messages.Avertir(cp("Pas de connexion internet détectée.\rAbandon"));
    return false;
  }
  return true;
}

std::string DateTriIdentifiant(const std::string& date) {
  const std::string j = ChampNumero("/", date, 0), m = ChampNumero("/", date, 1),
                    a = ChampNumero("/", date, 2);
  if (j.empty() || m.empty() || a.empty()) return {};
  // Year, month, day with fixed widths, so that comparing texts compares dates: "5/3/2024" gives
  // "24/03/05". The century is dropped, so the order holds within one century only.
  return CaracteresDroite(Deux(a), 2) + "/" + Deux(m) + "/" + Deux(j);
}

GrilleTextes GrilleIdentifiantsVide() {
  // The header row also fixes the column numbers used by the sort in RechercherIdentifiants: 7 is
  // the team and 9 the sortable date.
  return {{"", "Rencontre", "ID rencontre", "Division / Poule", "Tour", "Phase", "Date", "Equipe", "Sexe",
           "Dt US"}};
}

GrilleTextes RechercherIdentifiants(TDATA& d, ClientZuno& c, const RechercheIdentifiants& r,
                                    const std::function<void(int, int)>& progression) {
  GrilleTextes g = GrilleIdentifiantsVide();
  std::vector<std::vector<std::string>> lignes;
  int position = 0, maximum = 100;
  std::vector<std::string> genres;
  if (r.masculines) genres.push_back("M");
  if (r.feminines) genres.push_back("F");
  // The other teams are asked for with an empty type, and their rows show an empty sex column.
  if (r.autres) genres.push_back("");
  bool stop = false;
  for (const std::string& genre : genres) {
    if (stop) break;
    ReponseServeur eq;
    // A failure here ends the search for the remaining types as well, but the rows found so far
    // are still sorted and returned.
    if (!Demander(d, c, "M", "xml_equipe", Parametre("numclu", Rogner(r.club)) + "&type=" + genre, eq)) break;
    for (size_t e = 0; e < eq.NombreItems() && !stop; ++e) {
      // The number of matches is not known beforehand, so the end of the bar moves away as it gets
      // near: at position 91 of 100 the maximum becomes 300. This is checked once per team.
      if (position > maximum - 10) maximum += 200;
      const std::string lib = eq.Champ(e, "libequipe");
      // The name is compared for equality with equa and equb below, so the part of the label after
      // the last dash has to go first.
      const std::string nom = Rogner(TexteAvantDernier("-", lib));
      const int phase = PhaseDe(lib);
      const std::string division = eq.Champ(e, "libdivision");
      ReponseServeur m;
      if (!Demander(d, c, "M", "xml_result_equ", "&action=&" + LienServeur(eq.Champ(e, "liendivision")), m)) {
        stop = true;
        break;
      }
      for (size_t k = 0; k < m.NombreItems(); ++k) {
        if (progression) progression(++position, maximum);
        const std::string libelle = m.Champ(k, "libelle");
        const std::string date = Rogner(TexteApres("du", libelle));
        const std::string tri = DateTriIdentifiant(date);
        // A text comparison, both bounds included, so debut and fin must have the year/month/day
        // form of DateTriIdentifiant. A match without a complete date is left out.
        if (tri.empty() || tri < r.debut || tri > r.fin) continue;
        const int id = ExtraireEntierSur(m.Champ(k, "lien"), 1, 0);
        if (id <= 0) continue;
        const std::string equa = m.Champ(k, "equa"), equb = m.Champ(k, "equb");
        // The shown date has its day and month padded but keeps the year as received: "5/3/2024"
        // becomes "05/03/2024".
        const std::string dateLue = Deux(ChampNumero("/", date, 0)) + "/" + Deux(ChampNumero("/", date, 1)) +
                                    "/" + ChampNumero("/", date, 2);
        const std::vector<std::string> ligne{"",
                                             equa + "   -   " + equb,
                                             std::to_string(id),
                                             division,
                                             Rogner(TexteEntre(cp("n°"), "du", libelle)),
                                             std::to_string(phase),
                                             dateLue,
                                             nom,
                                             genre,
                                             tri};
        // A match counts when the team is named first; those where it is named second are added
        // only with toutes.
        if (equa == nom) lignes.push_back(ligne);
        if (r.toutes && equb == nom) lignes.push_back(ligne);
      }
    }
  }
  // equipeDate sorts by team and then date, otherwise by date and then team. The sort is stable,
  // so rows with equal keys stay in the server's order.
  const int a = r.equipeDate ? 7 : 9, b = r.equipeDate ? 9 : 7;
  std::stable_sort(lignes.begin(), lignes.end(), [a, b](const auto& x, const auto& y) {
    return Majuscules(x[static_cast<size_t>(a)] + x[static_cast<size_t>(b)]) <
           Majuscules(y[static_cast<size_t>(a)] + y[static_cast<size_t>(b)]);
  });
  for (size_t i = 0; i < lignes.size(); ++i) {
    // Numbers are given after the sort, so that they follow the order shown, from 1 under the
    // header.
    lignes[i][0] = std::to_string(i + 1);
    g.push_back(std::move(lignes[i]));
  }
  // A size of 1 means that the header is alone.
  if (g.size() == 1)
    d.Messages.Avertir(cp("Aucune réponse trouvée.\rVérifiez le n° du club et les dates.\r"));
  return g;
}

// "12345678" is a number, "75" or "2A" a committee, and "PARIS" a name. One non-digit is tolerated
// in a number of 7 characters or more. "1234" fits none, being too short for a number and without
// the letters of a name.
GenreRechercheClub GenreRecherche(const std::string& texte) {
  const std::string t = Majuscules(Rogner(texte));
  const int autres = NombreNonChiffres(t);
  if (t.size() > 6 && autres <= 1) return GenreRechercheClub::Numero;
  if (t.size() == 2) return GenreRechercheClub::Comite;
  if (t.size() > 2 && autres > 1) return GenreRechercheClub::Nom;
  return GenreRechercheClub::Aucune;
}

std::string ChercherClub(TDATA& d, ClientZuno& c, const std::string& saisie,
                         const std::function<bool(const std::string&)>& numeroValide,
                         const std::function<bool(const std::string&)>& comite) {
  const std::string t = Majuscules(Rogner(saisie));
  std::string p;
  switch (GenreRecherche(t)) {
    case GenreRechercheClub::Numero:
      // A missing callback refuses the entry just as a false answer does, so callers must supply
      // both.
      if (!numeroValide || !numeroValide(t)) {
        d.Messages.Erreur(cp("Ceci ne peut pas être un numéro de club!"));
        return {};
      }
      p = Parametre("numero", t);
      break;
    case GenreRechercheClub::Comite:
      // The check takes the code with its "D", the query without it: "75" is checked as "D75" and
      // sent as "75".
      if (!comite || !comite("D" + t)) {
        d.Messages.Erreur("D" + t + cp(" ne peut pas être un code Comité!"));
        return {};
      }
      p = Parametre("dep", t);
      break;
    case GenreRechercheClub::Nom:
      p = Parametre("nom", t);
      break;
    case GenreRechercheClub::Aucune:
      d.Messages.Avertir(cp(
          "Tapez un numéro de club (8 caractères), un numéro de comité (2 caractères) ou un nom de club."));
      return {};
  }
  const std::string texte = c.RequeteAPI("M", "xml_recup_club", p + "&rmode=XML");
  // This answer is a bare word and not a document, so it must be caught before Lire would report
  // it as unreadable.
  if (Rogner(texte) == "erreur2") {
    d.Messages.Erreur(cp("trop de résultat.\rModifiez votre saisie"));
    return {};
  }
  ReponseServeur r;
  if (texte.empty()) return {};
  if (!r.Lire(texte)) {
    d.Messages.Erreur(r.Erreur());
    return {};
  }
  if (r.NombreItems() == 0) {
    d.Messages.Erreur(cp("Aucune réponse trouvée"));
    return {};
  }
  // The caller needs one number, so several matches are refused and not listed for a choice.
  if (r.NombreItems() > 1) {
    d.Messages.Erreur(cp("Trop de réponses trouvées"));
    return {};
  }
  return r.Champ(0, "numero");
}

GrilleTextes ListerEquipesClub(TDATA& d, ClientZuno& c, const std::string& numeroClub,
                               const std::function<void(int)>& progression) {
  // Row 0 is left blank for the caller's headings. The columns are team label, phase, division,
  // competition and team id.
  GrilleTextes g(1, std::vector<std::string>(5));
  int pas = 0;
  const std::string club = Rogner(numeroClub);
  for (const char* genre : {"M", "F", ""}) {
    ReponseServeur eq;
    // A failed request returns the teams found so far, the last of which may lack its id.
    if (!Demander(d, c, "M", "xml_equipe", Parametre("numclu", club) + "&type=" + genre, eq)) return g;
    for (size_t e = 0; e < eq.NombreItems(); ++e) {
      const std::string lib = eq.Champ(e, "libequipe");
      g.push_back({lib, "phase " + std::to_string(PhaseDe(lib)), eq.Champ(e, "libdivision"),
                   eq.Champ(e, "libepr"), ""});
      ReponseServeur m;
      if (!Demander(d, c, "M", "xml_result_equ", "&action=&" + LienServeur(eq.Champ(e, "liendivision")), m))
        return g;
      for (size_t k = 0; k < m.NombreItems(); ++k) {
        // The total is unknown, so the value wraps and runs from 0 to 199 again and again.
        if (progression) progression(++pas % 200);
        const int id = ExtraireEntierSur(m.Champ(k, "lien"), 1, 0);
        if (id <= 0) continue;
        ReponseServeur info;
        // The team id is not in the earlier answers, so matches are opened one at a time until one
        // names the club. This request is not repeated when empty, unlike those of Demander.
        const std::string t = c.RequeteAPI("S", "info_rencontre", "&idrencontre=" + std::to_string(id));
        if (t.empty() || !info.Lire(t)) {
          if (!t.empty()) d.Messages.Erreur(info.Erreur());
          return g;
        }
        // Children 1 and 2 of the answer are tried in turn for the club. The first hit fills the
        // row pushed above and ends the loop, since one match is enough for a team.
        if (info.Champ(1, "club") == club) {
          g.back()[4] = info.Champ(1, "idequipe");
          break;
        }
        if (info.Champ(2, "club") == club) {
          g.back()[4] = info.Champ(2, "idequipe");
          break;
        }
      }
    }
  }
  return g;
}

// Returns false only when the club list itself cannot be had or is empty; a failure on one club's
// details still gives true with the lines found. Mode 1 lists clubs without a hall town, any other
// mode those whose correspondent has a name but no mail address.
bool ListeComite(TDATA& d, ClientZuno& c, int mode, const std::string& codeComite, const std::string& libelle,
                 std::vector<LigneComite>& lignes, const std::function<void(int, int)>& progression) {
  std::string dep = Rogner(codeComite);
  // "D75" becomes "75", the form the dep parameter takes.
  if (!dep.empty() && dep[0] == 'D') dep.erase(0, 1);
  const std::string texte = c.RequeteAPI("M", "xml_recup_club", Parametre("dep", dep) + "&rmode=XML");
  ReponseServeur r;
  if (texte.empty()) return false;
  if (!r.Lire(texte)) {
    d.Messages.Erreur(r.Erreur());
    return false;
  }
  if (r.NombreItems() == 0) {
    d.Messages.Erreur(cp("Aucune réponse trouvée"));
    return false;
  }
  // sorted without regard to case, one entry per text
  std::vector<std::pair<std::string, std::string>> clubs;
  std::set<std::string> vus;
  for (size_t i = 0; i < r.NombreItems(); ++i) {
    const std::string entree = r.Champ(i, "nom") + " | " + r.Champ(i, "numero");
    // The upper-case text serves as key for both duplicates and order, while the first spelling
    // received is the one kept for display.
    if (vus.insert(Majuscules(entree)).second) clubs.emplace_back(Majuscules(entree), entree);
  }
  std::sort(clubs.begin(), clubs.end());
  // lignes may already hold other committees' rows, so the count before this one tells whether it
  // added any.
  const size_t avant = lignes.size();
  const int n = static_cast<int>(clubs.size());
  bool echec = false;
  for (int i = 0; i < n && !echec; ++i) {
    if (progression) progression(i, n);
    const std::string& entree = clubs[static_cast<size_t>(i)].second;
    // The entry is split again at the separator it was joined with above.
    const std::string nom = Rogner(TexteAvant(" | ", entree)), numero = Rogner(TexteApres(" | ", entree));
    ReponseServeur det;
    if (!Demander(d, c, "M", "xml_club_detail", Parametre("club", numero), det)) {
      echec = true;  // the lines found so far are drawn
      break;
    }
    // A club without a detail record is passed over, not counted as incomplete.
    if (det.NombreItems() == 0) continue;
    if (mode == 1) {
      if (Rogner(det.Champ(0, "villesalle")).empty()) lignes.push_back({libelle, nom, numero});
    } else {
      const std::string nomcor = Rogner(det.Champ(0, "nomcor"));
      if (!nomcor.empty() && Rogner(det.Champ(0, "mailcor")).empty())
        lignes.push_back({libelle, nom, nomcor + "  " + Rogner(det.Champ(0, "prenomcor"))});
    }
  }
  // Written only after a full run: after a failure, the absence of rows would not prove that no
  // club is concerned.
  if (!echec && lignes.size() == avant) lignes.push_back({libelle, "Aucun club dans ce cas", ""});
  return true;
}

}  // namespace talvo
