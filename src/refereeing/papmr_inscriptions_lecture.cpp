/*
 * Turns a registration workbook into checked rows, then groups those rows into teams. The reader
 * picks the sheet and row span by mode, keeps the ticked, complete rows and hands the list over
 * once the whole span has passed; a failed check returns its message instead. Grouping takes that
 * list and a short-name lookup supplied by the caller. The teams refer back to their rows by
 * index, so the list must keep its order while those indexes are in use.
 */
#include <map>

#include "core/texte.h"
#include "platform/cp1252.h"
#include "platform/excel/classeur_excel.h"
#include "refereeing/papmr_inscriptions.h"

// The reading of the registration rows and their grouping into teams: text work only, no table.
namespace talvo::inscriptions_papmr {

namespace {

std::string SansCasse(const std::string& s) { return Minuscules(s); }

bool EgalSansCasse(const std::string& a, const std::string& b) { return Minuscules(a) == Minuscules(b); }

std::string Abandon(std::string texte) { return texte + "\rAbandon"; }

std::string TexteLigne(int n) { return std::to_string(n); }

// Division and pool longer than the stored fields: refused rather than cut.
Status ControlerLongueurs(const LigneInscription& l, int ligne) {
  // The size is in bytes, one per character in code page 1252: 10 pass, 11 are refused. The
  // division arrives untrimmed, so surrounding blanks count towards its length; the pool was
  // trimmed on reading.
  if (l.division.size() > kLongueurNiveauPoule)
    return Status::Fail(Abandon(cp("La division \"") + l.division + cp("\" de la ligne ") +
                                TexteLigne(ligne) + cp(" dépasse 10 caractères.")));
  if (l.poule.size() > kLongueurNiveauPoule)
    return Status::Fail(Abandon(cp("La poule \"") + l.poule + cp("\" de la ligne ") + TexteLigne(ligne) +
                                cp(" dépasse 10 caractères.")));
  return Status::Ok();
}

LigneInscription LireLigne(const excel::Feuille& f, int r) {
  LigneInscription l;
  l.club = f.Cellule(r, 1);
  l.entente = f.Cellule(r, 2);
  l.equipe = f.Cellule(r, 3);
  l.division = f.Cellule(r, 4);
  l.licence = f.Cellule(r, 5);
  // The short names and the pool are trimmed here, which lets the grouping test them with a plain
  // empty(). The columns before them keep their raw text, so code testing those must trim first.
  l.clubCourt = Rogner(f.Cellule(r, 7));
  l.ententeCourt = Rogner(f.Cellule(r, 8));
  l.poule = Rogner(f.Cellule(r, 9));
  return l;
}

bool LigneComplete(const LigneInscription& l) {
  return !Rogner(l.club).empty() && !Rogner(l.equipe).empty() && !Rogner(l.division).empty();
}

int NumeroEquipe(const std::string& s) { return ExtraireEntierSur(s, 1, 0); }

}  // namespace

bool EgalSansCasseInscriptions(const std::string& a, const std::string& b) { return EgalSansCasse(a, b); }

int NumeroEquipeInscription(const std::string& s) { return NumeroEquipe(s); }

Status ControlerPlageInscriptions(int debut, int fin) {
  if (debut < 1) return Status::Fail(cp("Le n° de début est invalide.\rAbandon"));
  if (fin < 1) return Status::Fail(cp("Le n° de fin est invalide.\rAbandon"));
  // Equal bounds are refused too: 5 to 5 fails, and 5 to 6 is the shortest range accepted.
  if (debut >= fin) return Status::Fail(cp("Incompatibilité entre n° de début et n° de fin.\rAbandon"));
  return Status::Ok();
}

Status LireLignesInscriptions(const excel::Classeur& c, const LectureInscriptions& l,
                              std::vector<LigneInscription>& lignes) {
  std::vector<LigneInscription> lues;
  if (l.mode == 2) {
    if (Status s = ControlerPlageInscriptions(l.debut, l.fin); !s) return s;
    const excel::Feuille* f = nullptr;
    for (const excel::Feuille& candidate : c.feuilles)
      if (EgalSansCasse(candidate.nom, l.feuille)) f = &candidate;
    if (f == nullptr)
      return Status::Fail(cp("La feuille ") + l.feuille + cp(" n'a pas été trouvée.\rAbandon"));
    // The end is cut to the sheet's last row but never falls below the start. With rows 5 to 200
    // asked, a sheet ending at row 40 gives 40, and one ending at row 3 gives 5, so a single row
    // is tried.
    const int fin = std::min(l.fin, std::max(f->DerniereLigne(), l.debut));
    for (int r = l.debut; r <= fin; ++r) {
      LigneInscription li = LireLigne(*f, r);
      // An incomplete row is skipped here, not taken as the end as in the other modes, because the
      // range already fixes where to stop.
      if (!excel::CaseCochee(f->Cellule(r, 6)).value_or(false) || !LigneComplete(li)) continue;
      if (Status s = ControlerLongueurs(li, r); !s) return s;
      lues.push_back(std::move(li));
    }
  } else {
    const excel::Feuille* f = c.Numero(1);
    if (f == nullptr) return Status::Fail(cp("Le classeur ne contient aucune feuille.\rAbandon"));
    for (int r = 2; r <= f->DerniereLigne(); ++r) {
      LigneInscription li = LireLigne(*f, r);
      // Completeness is tested before the tick: an unticked complete row is passed over, while an
      // incomplete one ends the reading even if ticked. Lengths are checked last, so an unticked
      // row with too long a division refuses nothing.
      if (!LigneComplete(li)) break;
      if (!excel::CaseCochee(f->Cellule(r, 6)).value_or(false)) continue;
      if (Status s = ControlerLongueurs(li, r); !s) return s;
      lues.push_back(std::move(li));
    }
  }
  // The caller's list is replaced only at this point, so any refusal above leaves it as it was.
  lignes = std::move(lues);
  return Status::Ok();
}

std::string CleInscription(const LigneInscription& l) {
  // The entente is not part of the key: rows differing only there fall into the same team.
  return l.club + "|" + l.equipe + "|" + l.division + "|" + l.clubCourt + "|" + l.poule;
}

std::vector<EquipeInscrite> GrouperInscriptions(
    const std::vector<LigneInscription>& lignes,
    const std::function<std::string(const std::string&)>& nomCourt) {
  // key without case -> its rows, in workbook order; the first row gives the spelling
  std::map<std::string, std::vector<int>> groupes;
  // For example "07|1|R2|Ping|A" and "07|1|r2|PING|a" share one group. The map's order on the
  // lowered key is also the order of the teams returned.
  for (size_t i = 0; i < lignes.size(); ++i)
    groupes[SansCasse(CleInscription(lignes[i]))].push_back(static_cast<int>(i));
  std::vector<EquipeInscrite> equipes;
  equipes.reserve(groupes.size());
  for (auto& [cle, rangs] : groupes) {
    const LigneInscription& premiere = lignes[static_cast<size_t>(rangs.front())];
    EquipeInscrite e;
    e.club = premiere.club;
    e.equipe = NumeroEquipe(premiere.equipe);
    e.niveau = premiere.division;
    e.poule = premiere.poule;
    const bool sansNumero = Rogner(e.club) == kClubSansNumero;
    e.nomClub = sansNumero ? premiere.clubCourt : (nomCourt ? nomCourt(e.club) : std::string());
    // The last filled value wins, row after row. An entente number first sets the looked-up name,
    // then the row's own short name, if any, replaces it; swapping these steps would let the
    // lookup hide the typed name.
    for (int r : rangs) {
      const LigneInscription& l = lignes[static_cast<size_t>(r)];
      if (!Rogner(l.entente).empty()) {
        e.entente = l.entente;
        e.nomEntente = nomCourt ? nomCourt(l.entente) : std::string();
      }
      if (!l.clubCourt.empty()) e.nomClub = l.clubCourt;
      if (!l.ententeCourt.empty()) e.nomEntente = l.ententeCourt;
    }
    e.lignes = rangs;
    equipes.push_back(std::move(e));
  }
  // players: a team without club number by its own rows, another by club, entente, team and division
  auto cleJoueurs = [](const std::string& club, const std::string& entente, int equipe,
                       const std::string& div) {
    // Neither pool nor short club name enters this key. Three rows in pool A and two in pool B for
    // the same club, entente, team and division give 5 players to both teams.
    return SansCasse(club) + "|" + SansCasse(entente) + "|" + std::to_string(equipe) + "|" + SansCasse(div);
  };
  std::map<std::string, int> parEquipe;
  for (const LigneInscription& l : lignes)
    ++parEquipe[cleJoueurs(l.club, l.entente, NumeroEquipe(l.equipe), l.division)];
  for (EquipeInscrite& e : equipes) {
    // Clubs without a number all share one value, so the count by club would mix their players;
    // the group's own rows are kept apart by the short name in its key.
    if (Rogner(e.club) == kClubSansNumero) {
      e.joueurs = static_cast<int>(e.lignes.size());
      continue;
    }
    const auto it = parEquipe.find(cleJoueurs(e.club, e.entente, e.equipe, e.niveau));
    e.joueurs = it == parEquipe.end() ? 0 : it->second;
  }
  return equipes;
}

}  // namespace talvo::inscriptions_papmr
