// The match sheets of the table's games, the tables copied into them, and the coupling of a sheet
// made from the central server with a game of the table.
#include <algorithm>

#include "bases/bases_clubs.h"
#include "brackets/codes_tableau.h"
#include "brackets/tableau.h"
#include "core/accesseurs.h"
#include "core/catalogue.h"
#include "core/classeur.h"
#include "core/feuille_courante.h"
#include "core/fichiers.h"
#include "core/fichiers_annexes.h"
#include "core/parties.h"
#include "core/requetes.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "platform/cp1252.h"
#include "platform/folder_scanner.h"

namespace fs = std::filesystem;

namespace talvo::tableaux {

namespace {

int Champ(const talvo::Table& t, int r, const char* c) { return EntierDe(t.Get(r, c)); }

// The teams by which a game finds its sheet: the server's when it is coupled.
std::pair<int, int> CleFeuillePartie(const talvo::Table& t, int r) {
  // The choice rests on the server match id alone: once it is set, the game is no longer looked up
  // by its table ids. A game with table teams 12 and 15, coupled to server teams 4801 and 4802,
  // gives {4801, 4802}.
  if (Champ(t, r, "ID_RENCONTRE_ZUNO") != 0)
    return {Champ(t, r, "ID_EQUIPE_R_ZUNO"), Champ(t, r, "ID_EQUIPE_D_ZUNO")};
  return {Champ(t, r, "ID_EQUIPE_R"), Champ(t, r, "ID_EQUIPE_D")};
}

// A club, entente or licence number as compared: trimmed, without its leading zeros.
std::string Numero(const std::string& s) {
  // "00123" gives "123" and "000" gives "0", while a blank text stays empty so that Accord and the
  // licence search take it as unknown and not as a number.
  const std::string n = Rogner(s);
  const size_t debut = n.find_first_not_of('0');
  return debut == std::string::npos ? (n.empty() ? n : "0") : n.substr(debut);
}

// +1 where both know the value and it is the same, -1 where both know it and it differs.
int Accord(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return 0;
  return a == b ? 1 : -1;
}

// How much side s of sheet F looks like table team t.
int Ressemblance(TDATA& d, int F, int s, const typeFicheEquipeTableau& t, int joueurs) {
  // Each identity field counts for or against, but a licence can only add. Same club number, same
  // club name, another team number and two known players give 1 + 1 - 1 + 2 = 3; blank entente
  // fields count 0.
  const typeEquipe e = LireEquipe(d, CleEquipe(F, s));
  auto nom = [](const std::string& n) { return Majuscules(Rogner(n)); };
  int n = Accord(Numero(e.NUMEROCLUB), Numero(t.NUMERO_CLUB)) +
          Accord(Numero(e.NUMEROENTENTE), Numero(t.NUMERO_ENTENTE)) +
          Accord(nom(e.NOMCLUB), nom(t.NOM_CLUB)) + Accord(nom(e.NOMENTENTE), nom(t.NOM_ENTENTE));
  // A team number of zero or less is taken as unknown and leaves the score as it is.
  if (e.NUMEROEQUIPE > 0 && t.NUMERO_EQUIPE > 0) n += e.NUMEROEQUIPE == t.NUMERO_EQUIPE ? 1 : -1;
  // The captain and the players go into one list, so a captain of the table team still counts when
  // the sheet has him as a plain player, and the reverse.
  std::vector<std::string> licences{Numero(t.CAPITAINE)};
  for (const std::string& j : t.JOUEUR) licences.push_back(Numero(j));
  auto connue = [&](const std::string& l) {
    const std::string k = Numero(l);
    // The list holds an empty text for each unfilled place of the table team; without the test on
    // k, every empty seat of the sheet would match one and raise the score.
    return !k.empty() && std::find(licences.begin(), licences.end(), k) != licences.end();
  };
  if (connue(e.NUMEROLICENCECAPITAINE)) ++n;
  for (int k = 0; k < joueurs; ++k)
    if (connue(LireJoueur(d, CleJoueur(F, s, k)).NUMEROLICENCE)) ++n;
  return n;
}

// The short name of a table team on its sheets: the team's name where the short field keeps it
// whole; a longer one has no short name, and the sheet shows the whole name.
std::string NomCourt(TDATA& d, const std::string& nom, const char* champ) {
  // The limit is read from the column itself, in bytes: with a width of 20, a name of 20 bytes is
  // kept and one of 21 gives an empty text. An unknown column counts as width 0, so no name
  // passes.
  const talvo::Table& t = d.CDSequipes;
  const int c = t.FieldIndex(champ);
  const int largeur = c < 0 ? 0 : t.Fields()[static_cast<size_t>(c)].width;
  return static_cast<int>(nom.size()) <= largeur ? nom : std::string();
}

}  // namespace

// The table file takes the binder's name without its extension: a binder "coupe" gives
// TALVOtableaux/coupe.ktab under the root. Without an open binder the path is empty, and callers
// must test for that before using it.
fs::path FichierTableauDuClasseur(const TDATA& d) {
  if (Rogner(d.CheminClasseur.string()).empty()) return {};
  return d.Racine / "TALVOtableaux" / (d.CheminClasseur.stem().string() + ".ktab");
}

// Tests the current sheet first, then the table file on disk; the first one that fails warns the
// user and ends the check, so one message is shown at most.
bool FeuilleCouplable(TDATA& d) {
  // a sheet made from a table or a plan has a negative id, a local sheet 0: only the server's count
  if (d.FeuilleCourante.IDFEUILLE <= 0 || d.FeuilleCourante.IDrencontre <= 0) {
    d.Messages.Avertir(cp("Ceci n'est pas une feuille ZUNO\rAbandon"));
    return false;
  }
  const fs::path fichier = FichierTableauDuClasseur(d);
  std::error_code ec;
  if (fichier.empty() || !fs::exists(fichier, ec)) {
    d.Messages.Avertir(cp("Il n'y a pas de tableau correspondant"));
    return false;
  }
  return true;
}

// Scores the sheet both ways round, as it stands and crossed, and returns the side (0 or 1) that
// holds team idR. With direct 3 + 2 = 5 and crossed -1 - 1 = -2 the answer is 0. No value means
// the sheet could not be read or the two scores are equal.
std::optional<int> CoteDeLEquipeR(TDATA& d, int F, int idR, int idD) {
  typeFeuille f;
  if (F <= 0 || !LireFeuille(d, F, f)) return std::nullopt;
  // Ten is the number of JOUEUR places a table team has, so no more seats than that are compared.
  const int joueurs = std::clamp(JoueursParEquipe(f.GENREFEUILLE), 0, 10);
  const typeFicheEquipeTableau r = LireFicheEquipeTableau(d, idR), v = LireFicheEquipeTableau(d, idD);
  const int direct = Ressemblance(d, F, 0, r, joueurs) + Ressemblance(d, F, 1, v, joueurs);
  const int croise = Ressemblance(d, F, 0, v, joueurs) + Ressemblance(d, F, 1, r, joueurs);
  // Equal scores include the case where neither side knows anything (0 and 0); the caller then has
  // to decide by other means.
  if (direct == croise) return std::nullopt;
  return direct > croise ? 0 : 1;
}

// The sheet of a game by its two teams' ids, in either order: the ids follow the teams when a
// sheet's two teams are swapped, and two teams meet once in a table.
int FeuilleDesEquipes(TDATA& d, int e1, int e2) {
  // Ids 0 and 0 mean that no team is known; searching for them could bring back a sheet that has
  // no team ids either. The result 0 stands for "no sheet".
  if (e1 == 0 && e2 == 0) return 0;
  int r = d.CDSfeuilles.FindRow({"IDequipe1", "IDequipe2"}, {Value{e1}, Value{e2}});
  if (r < 0) r = d.CDSfeuilles.FindRow({"IDequipe1", "IDequipe2"}, {Value{e2}, Value{e1}});
  return r < 0 ? 0 : EntierDe(d.CDSfeuilles.Get(r, "IDFEUILLE"));
}

int Tableau::FeuilleDeLaPartie(int ligne) {
  const auto [e1, e2] = CleFeuillePartie(d_.CDStableauParties, ligne);
  return FeuilleDesEquipes(d_, e1, e2);
}

// Compares the contents first and falls back on the ids only for a game that is not coupled. For a
// coupled game an undecided comparison stays without a value, since its sheet carries the server's
// ids, which can't be compared with the table's.
std::optional<int> Tableau::CoteRDeLaPartie(int ligne, int F) {
  const talvo::Table& t = d_.CDStableauParties;
  const int idR = Champ(t, ligne, "ID_EQUIPE_R"), idD = Champ(t, ligne, "ID_EQUIPE_D");
  const std::optional<int> cote = CoteDeLEquipeR(d_, F, idR, idD);
  if (cote || Champ(t, ligne, "ID_RENCONTRE_ZUNO") != 0) return cote;
  // a sheet the table made for the game (found by the game's own team ids): its ids tell the
  // sides, as they follow the teams when the two are swapped; R on side A as it was made
  typeFeuille f;
  // With R = 12 and D = 15, a sheet whose first team is 15 has been swapped, so R is on side 1.
  // The test idD != idR keeps side 0 when both ids are the same, as when neither team is placed.
  return LireFeuille(d_, F, f) && f.IDequipe1 == idD && idD != idR ? 1 : 0;
}

// Takes a snapshot of the ids of all sheets, to be compared later by SuivreFeuillesLiees. It has
// to be taken before the linking changes the ids, and it leaves the sheets table unfiltered.
std::vector<IdsFeuille> IdsDesFeuilles(TDATA& d) {
  talvo::Table& fe = d.CDSfeuilles;
  fe.SetFiltered(false);
  std::vector<IdsFeuille> ids;
  for (int r = 0; r < fe.RowCount(); ++r)
    ids.push_back({Champ(fe, r, "IDFEUILLE"), Champ(fe, r, "IDrencontre"), Champ(fe, r, "IDequipe1"),
                   Champ(fe, r, "IDequipe2")});
  return ids;
}

// Compares the snapshot with the present ids, then moves the games of the table from the old ids
// to the new ones. No value means there was nothing to follow or no table could be loaded; 0 means
// the table was loaded but no game held the old ids.
std::optional<int> SuivreFeuillesLiees(TDATA& d, Tableau& t, const std::vector<IdsFeuille>& avant) {
  // the sheets now of a server match whose ids the linking changed: as they were, as they are
  std::vector<std::pair<IdsFeuille, IdsFeuille>> liees;
  for (const IdsFeuille& n : IdsDesFeuilles(d)) {
    if (n.rencontre <= 0) continue;
    const auto v = std::find_if(avant.begin(), avant.end(), [&](const IdsFeuille& a) { return a.F == n.F; });
    // A sheet that had no team ids before is left out: its old pair 0 and 0 would match games
    // whose teams are not placed yet.
    if (v != avant.end() && *v != n && (v->equipe1 != 0 || v->equipe2 != 0)) liees.emplace_back(*v, n);
  }
  const fs::path fichier = FichierTableauDuClasseur(d);
  std::error_code ec;
  if (liees.empty() || fichier.empty() || !fs::exists(fichier, ec)) return std::nullopt;
  if (!t.ChargerTableau(fichier, true)) return std::nullopt;
  talvo::Table& parties = d.CDStableauParties;
  parties.SetFiltered(false);
  int suivies = 0;
  for (const auto& [v, n] : liees)
    for (int g = 0; g < parties.RowCount(); ++g) {
      // the game that found this sheet by the ids it had, once its sheet was made
      const int etat = Champ(parties, g, "ETAT_PARTIE");
      if ((etat != 1 && etat != 2) || CleFeuillePartie(parties, g) != std::pair{v.equipe1, v.equipe2})
        continue;
      // From here CleFeuillePartie answers with the server's ids. A sheet that went from {12, 15}
      // to {4801, 4802} is thus still found by FeuilleDeLaPartie, which would otherwise go on
      // searching for 12 and 15.
      parties.Set(g, "ID_RENCONTRE_ZUNO", Value{n.rencontre});
      parties.Set(g, "ID_EQUIPE_R_ZUNO", Value{n.equipe1});
      parties.Set(g, "ID_EQUIPE_D_ZUNO", Value{n.equipe2});
      ++suivies;
      break;
    }
  if (suivies > 0) t.EnregistrerTableau();
  return suivies;
}

// Empties the list of registrants and refills it from one of two sources: the base of unlicensed
// players when RechercheLicencies is 0, otherwise the club bases followed by the players typed for
// this table. That order matters, as the typed players only fill gaps.
void Tableau::ReconstruireInscrits() {
  talvo::Table& ins = d_.CDSinscrits;
  ins.SetFiltered(false);
  ins.EmptyDataSet();
  if (RechercheLicencies == 0) {
    ChargerBaseNonLicencies(d_);
    return;
  }
  TScruteDossier scrute;
  scrute.Dossier = DossierBasesClubs(d_);
  scrute.Filtre = "baseClub_*.cds";
  scrute.MaxPenetration = 0;
  scrute.OnFichier = [&](TScruteDossier&, const fs::path& chemin) {
    talvo::Table base;
    if (!LireBaseClub(d_, chemin, base)) return;  // not a base: its club's players are not found
    for (int r = 0; r < base.RowCount(); ++r) {
      // The first column is the key: a licensee present in two club bases keeps one row, which
      // holds the record read last.
      int cible = ins.FindRow("IDLICENCIE", base.Get(r, 0));
      if (cible < 0) cible = ins.AppendRow();
      // Columns are copied by position, not by name, up to the shorter of the two layouts; the
      // bases must therefore keep their columns in the same order as the list.
      for (int f = 0; f < ins.FieldCount() && f < base.FieldCount(); ++f) ins.Set(cible, f, base.Get(r, f));
    }
  };
  std::error_code ec;
  // A missing folder only skips the scan; the typed players below are still added.
  if (fs::is_directory(scrute.Dossier, ec)) scrute.Execute();
  // the players typed for the teams, where no club base holds their licence
  talvo::Table joueurs;
  if (!fs::exists(FichierJoueurs(), ec) || !LireBaseClub(d_, FichierJoueurs(), joueurs)) return;
  for (int r = 0; r < joueurs.RowCount(); ++r) {
    // The record of a club base takes precedence: a typed player enters only when his licence is
    // not in the list yet.
    if (ins.FindRow("NUMEROLICENCE", joueurs.Get(r, "NUMEROLICENCE")) >= 0) continue;
    const int cible = ins.AppendRow();
    for (int f = 0; f < ins.FieldCount() && f < joueurs.FieldCount(); ++f)
      ins.Set(cible, f, joueurs.Get(r, f));
  }
}

fs::path Tableau::FichierJoueurs() const {
  return d_.Racine / "TALVOtableaux" / (Rogner(p.NOM_FICHIER_COURT) + "_joueurs.cds");
}

// Merges the given players into the table's own players file: a licence already there has its
// record replaced, a new one is appended. ReconstruireInscrits reads this file back when it fills
// the list.
void Tableau::InscrireJoueurs(const std::vector<typeJoueur>& joueurs) {
  // Without a short name, the file would be called "_joueurs.cds" and be shared by all unnamed
  // tables.
  if (Rogner(p.NOM_FICHIER_COURT).empty()) return;
  talvo::Table t;
  std::error_code ec;
  if (!fs::exists(FichierJoueurs(), ec) || !LireBaseClub(d_, FichierJoueurs(), t)) {
    t = d_.CDSinscrits;  // the layout of the binder's licensees
    t.SetFiltered(false);
    t.EmptyDataSet();
  }
  bool change = false;
  std::vector<std::string> vues;  // a licence twice in the list: its first record holds
  for (const typeJoueur& j : joueurs) {
    const std::string licence = Rogner(j.NUMEROLICENCE), nom = Majuscules(Rogner(j.NOM));
    // Empty seats and the filler name "ABSENT", in any case, are not people and must not become
    // records.
    if (licence.empty() || nom.empty() || nom == "ABSENT") continue;
    if (std::find(vues.begin(), vues.end(), licence) != vues.end()) continue;
    vues.push_back(licence);
    int r = t.FindRow("NUMEROLICENCE", Value{licence});
    if (r < 0) r = t.AppendRow();
    typeJoueur k = j;
    // The trimmed licence is stored, the same form the search above uses; stored with blanks, it
    // might not be found next time and the player would be appended again.
    k.NUMEROLICENCE = licence;
    EcrireJoueurBase(t, r, k);
    change = true;
  }
  if (change && !t.SaveToFile(FichierJoueurs()).ok)
    d_.Messages.Avertir(cp("Les joueurs saisis n'ont pas pu être enregistrés dans ") +
                        FichierJoueurs().filename().string());
}

// Looks a licence up in the list when RechercheLicencies is 1, and through ChercherNonLicencie
// otherwise. A blank or unfound licence in the list gives the empty player, so callers can write
// the result to a seat without a test.
typeJoueur Tableau::Inscrit(const std::string& licence) {
  const std::string l = Rogner(licence);
  if (l.empty()) return JoueurVide();
  if (RechercheLicencies != 1) {
    typeJoueur j = JoueurVide();
    ChercherNonLicencie(d_, l, j);
    return j;
  }
  d_.CDSinscrits.SetFiltered(false);
  if (d_.CDSinscrits.FindRow("NUMEROLICENCE", Value{l}) < 0) {
    // Each licence that is not found is kept once, however many seats or teams ask for it.
    if (std::find(introuvables_.begin(), introuvables_.end(), l) == introuvables_.end())
      introuvables_.push_back(l);
    return JoueurVide();
  }
  return LireInscritParLicence(d_, l);
}

// Builds the sheet of one game in stages: header, first save, teams and players, games, second
// save, table numbers, then the binder. It returns without a message when the game is unknown, a
// team is missing or no valid id is left.
void Tableau::CreerFeuillePartieTableau(int id) {
  talvo::Table& parties = d_.CDStableauParties;
  parties.SetFiltered(false);
  const int ligne = parties.FindRow("ID_PARTIE", Value{id});
  if (ligne < 0) return;
  const int idR = Champ(parties, ligne, "ID_EQUIPE_R"), idD = Champ(parties, ligne, "ID_EQUIPE_D");
  // a game never gets two sheets, nor two games one sheet
  if (idR == 0 || idD == 0) return;
  // Both searches are needed: the first uses the server's ids when the game is coupled, the second
  // still finds a sheet made under the table's ids. In either case the game is only marked as
  // having its sheet.
  if (FeuilleDeLaPartie(ligne) != 0 || FeuilleDesEquipes(d_, idR, idD) != 0) {
    parties.Set(ligne, "ETAT_PARTIE", Value{1});
    return;
  }
  const int F = IdFeuilleMax(d_) + 1;
  // An id out of range stops here, before the current sheet is reset or the counter is moved.
  if (F < 1 || !IdFeuilleValide(F)) return;
  const int tour = Champ(parties, ligne, "NUMERO_TOUR");
  const int code = p.CODE_FEUILLE;

  InitialiserFeuilleCourante(d_);
  // This is a reference, so each assignment below fills the current sheet itself, which
  // EnregistrerFeuille then stores.
  typeFeuille& f = d_.FeuilleCourante;
  f.IDFEUILLE = F;
  f.LIEURENCONTRE = p.LIEURENCONTRE;
  f.LIGUERENCONTRE = p.LIGUERENCONTRE;
  f.DATERENCONTRE = p.DATERENCONTRE;
  f.HEURERENCONTRE = p.HEURERENCONTRE;
  f.PHASE = p.PHASE;
  f.NUMEROJOURNEE = p.NUMEROJOURNEE;
  f.DIVISIONRENCONTRE = p.DIVISIONRENCONTRE;
  f.POULERENCONTRE = p.POULERENCONTRE;
  f.NIVEAURENCONTRE = p.NIVEAURENCONTRE;
  f.GENRERENCONTRE = p.GENRERENCONTRE;
  f.ORGANISME = p.ORGANISME;
  f.TITREGENERAL = p.TITRE;
  f.SCOREACQUIS = p.SCOREACQUIS;
  f.COMPTAGE = p.COMPTAGE;
  f.MANCHESGAGNANTES = p.MANCHESGAGNANTES;
  f.POINTSRENCONTRE = p.POINTSRENCONTRE;
  f.IDorganisme = p.IDorganisme;

  const typeFicheEquipeTableau r = LireFicheEquipeTableau(d_, idR), v = LireFicheEquipeTableau(d_, idD);
  auto libelle = [](const typeFicheEquipeTableau& e) {
    return e.NOM_CLUB.empty() ? std::string("absent") : e.NOM_CLUB + " " + std::to_string(e.NUMERO_EQUIPE);
  };
  f.ONGLET = p.POULERENCONTRE + " * " + libelle(r) + " / " + libelle(v);
  // Rounds count from 1 and the colours from 0: round 3 takes COULEURT[2]. Any other round keeps
  // the colour set by the initialisation, and the array is not read out of bounds.
  if (tour >= 1 && tour <= 5) f.COULEURonglet = p.COULEURT[static_cast<size_t>(tour) - 1];
  // The counter goes down and is stored at once, so the next sheet gets another id: after -4 comes
  // -5. Ids that are not positive are what FeuilleCouplable refuses, which keeps these sheets
  // apart from the server's.
  f.IDrencontre = LireCompteurPAPMR(d_) - 1;
  EcrireCompteurPAPMR(d_, f.IDrencontre);
  // The table's own team ids are the link back to the game: FeuilleDesEquipes finds the sheet by
  // them.
  f.IDequipe1 = idR;
  f.IDequipe2 = idD;
  f.NOMCLUBJA = p.NOMCLUBJA;
  f.NUMEROCLUBJA = p.NUMEROCLUBJA;
  f.NOMJA = p.NOMJA;
  f.PRENOMJA = p.PRENOMJA;
  f.NUMEROLICENCEJA = p.NUMEROLICENCEJA;
  f.EMAILJA = p.EMAILJA;
  f.GENREFEUILLE = code;
  f.VERROU = 0;
  f.PLACEonglet = F;
  f.ECRANSECONDAIREG = 1;
  f.ECRANSECONDAIRED = 0;
  f.VERSION = VersionProgramme();
  f.VORK = RechercheLicencies == 0 ? 1 : 0;
  f.LETTRECLUBRECEVANT = "A";
  // Unless SCOREACQUIS is 1, the value lies one past the last game: a sheet of 14 games gets 15, a
  // number that none of its games has.
  f.PARTIESCOREACQUIS = p.SCOREACQUIS == 1 ? 0 : NombreParties(code) + 1;
  EnregistrerFeuille(d_, F);

  if (std::vector<EntreeHyperClasseur>* h = porte_.HyperClasseur())
    h->push_back({f.ONGLET, F, porte_.OngletClasseurActif(), f.COULEURonglet, f.MANCHESGAGNANTES,
                  NombreParties(code), F, 0});

  if (!inscritsPrets_) ReconstruireInscrits();

  auto licencie = [&](const std::string& licence) { return Inscrit(licence); };
  const int joueurs = std::min(JoueursParEquipe(code), 10);
  // Side 0 is the game's R team with letter A, side 1 its D team with letter X; CoteRDeLaPartie
  // relies on this placing when the contents don't tell the sides apart.
  for (int s = 0; s < 2; ++s) {
    const typeFicheEquipeTableau& src = s == 0 ? r : v;
    typeEquipe e;
    e.IDEQUIPE = CleEquipe(F, s);
    e.LETTRE = s == 0 ? "A" : "X";
    e.NUMEROCLUB = src.NUMERO_CLUB;
    e.NOMCLUB = src.NOM_CLUB;
    e.CLUBCOURT = NomCourt(d_, src.NOM_CLUB, "CLUBCOURT");
    e.NUMEROENTENTE = src.NUMERO_ENTENTE;
    e.NOMENTENTE = src.NOM_ENTENTE;
    e.ENTENTECOURT = NomCourt(d_, src.NOM_ENTENTE, "ENTENTECOURT");
    e.NUMEROEQUIPE = src.NUMERO_EQUIPE;
    e.NUMEROLICENCECAPITAINE = src.CAPITAINE;
    // The table holds only the captain's licence; his name comes from the lookup, while the
    // licence is kept on the sheet even when the lookup finds nobody.
    const typeJoueur capitaine = licencie(src.CAPITAINE);
    e.NOMCAPITAINE = capitaine.NOM;
    e.PRENOMCAPITAINE = capitaine.PRENOM;
    EcrireEquipe(d_, e, e.IDEQUIPE);
    for (int k = 0; k < joueurs; ++k) EcrireJoueur(d_, licencie(src.JOUEUR[k]), CleJoueur(F, s, k));
  }
  // a licensee plays for one team of the match only: a licence on both sides is said once
  std::string communes;
  for (int k = 0; k < joueurs; ++k) {
    const std::string licence = Rogner(r.JOUEUR[k]);
    if (licence.empty() || communes.find(licence + "\r") != std::string::npos) continue;
    for (int j = 0; j < joueurs; ++j)
      if (Rogner(v.JOUEUR[j]) == licence) {
        communes += licence + "\r";
        break;
      }
  }
  // The warning does not stop the work: the sheet is finished with the shared licences on both
  // sides, and the user settles it there.
  if (!communes.empty())
    d_.Messages.Avertir(cp("Les équipes ") + libelle(r) + " et " + libelle(v) +
                        cp(" ont la ou les mêmes licences :\r\r") + communes +
                        cp("\rUn joueur ne joue que pour une équipe de la rencontre : corrigez la "
                           "composition sur la feuille."));
  parties.Set(ligne, "ETAT_PARTIE", Value{1});

  // The games are created first and then given their players, who must already be written in their
  // seats. The sheet is loaded with its teams and saved again, as the first save came before all
  // this.
  CreerParties(d_, code);
  AffecterJoueursParties(d_);
  ChargerEquipesCourantes(d_, F);
  EnregistrerFeuille(d_, F);
  const int table = Champ(parties, ligne, "TABLE");
  // Games are numbered from 1, and each takes the table number of the bracket game.
  for (int n = 1; n <= NombreParties(code); ++n) {
    typePartie g = LirePartie(d_, ClePartie(F, n));
    g.TABLE = table;
    EcrirePartie(d_, g, ClePartie(F, n));
  }
  if (!d_.CheminClasseur.empty()) EnregistrerClasseur(d_, 0);
  if (std::vector<EntreeHyperClasseur>* h = porte_.HyperClasseur()) OrdonnerHyperClasseur(*h);
  porte_.ActiverFeuille(d_, F);
}

// Copies the table number of each bracket game to all the games of its sheet, then saves the
// binder once at the end. Sheets and games are paired by their two team ids in the same order,
// with the first game that fits.
void Tableau::ReporterTablesFeuilles() {
  talvo::Table& fe = d_.CDSfeuilles;
  talvo::Table& parties = d_.CDStableauParties;
  fe.SetFiltered(false);
  parties.SetFiltered(false);
  for (int s = 0; s < fe.RowCount(); ++s) {
    const int F = Champ(fe, s, "IDFEUILLE");
    const int e1 = Champ(fe, s, "IDequipe1"), e2 = Champ(fe, s, "IDequipe2");
    // A sheet without team ids would otherwise pair with a game that has no teams yet and take its
    // table number.
    if (!IdFeuilleValide(F) || (e1 == 0 && e2 == 0)) continue;
    for (int g = 0; g < parties.RowCount(); ++g) {
      if (CleFeuillePartie(parties, g) != std::pair{e1, e2}) continue;
      const int nb = std::clamp(NombreParties(Champ(fe, s, "GENREFEUILLE")), 0, 50);
      for (int n = 1; n <= nb; ++n) {
        typePartie jeu = LirePartie(d_, ClePartie(F, n));
        jeu.TABLE = Champ(parties, g, "TABLE");
        EcrirePartie(d_, jeu, ClePartie(F, n));
      }
      break;
    }
  }
  if (!d_.CheminClasseur.empty()) EnregistrerClasseur(d_, 0);
}

// First half of the coupling: checks the current sheet, loads its table and returns the game codes
// to choose from. An empty list means it was given up; otherwise the chosen code goes to
// CouplerPartie.
std::vector<std::string> Tableau::PreparerCouplage() {
  if (!FeuilleCouplable(d_)) return {};
  const int F = d_.FeuilleCourante.IDFEUILLE;
  if (!ChargerTableau(FichierTableauDuClasseur(d_), false)) return {};
  std::vector<std::string> codes = PartiesACoupler(F);
  if (!codes.empty()) AnnoncerCouplage();
  return codes;
}

std::vector<std::string> Tableau::PartiesACoupler(int F) {
  // The mode is cleared first and set to 1 only at the end, so a refused start leaves no earlier
  // coupling pending.
  ModeCouplage = 0;
  talvo::Table& parties = d_.CDStableauParties;
  parties.SetFiltered(false);
  if (p.PLACEMENT_EQUIPES_OK != 1 || parties.RowCount() == 0) {
    d_.Messages.Avertir(
        cp("Le placement des équipes de ce tableau n'est pas encore confirmé : il n'a "
           "aucune partie à coupler.\rAbandon"));
    return {};
  }
  feuilleCouplage_ = F;
  porte_.ActiverFeuille(d_, F);
  std::vector<std::pair<int, std::string>> tries;
  for (int g = 0; g < parties.RowCount(); ++g)
    tries.emplace_back(Champ(parties, g, "ID_PARTIE"), TexteDe(parties.Get(g, "NOM_PARTIE")));
  // The list follows the game ids, not the order of the rows: rows (3, "B") and (1, "A") give "A",
  // "B".
  std::stable_sort(tries.begin(), tries.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> codes;
  for (auto& [id, code] : tries) codes.push_back(code);
  ModeCouplage = 1;
  return codes;
}

void Tableau::AnnoncerCouplage() {
  // The receiving team is named first: side 0 when the receiving letter is "A", side 1 otherwise.
  const bool aRecoit = d_.FeuilleCourante.LETTRECLUBRECEVANT == "A";
  d_.Messages.Informer(
      cp("COUPLAGE d'une feuille ZUNO avec une partie du tableau\r\r") + LibelleEquipe(d_, aRecoit ? 0 : 1) +
      " contre " + LibelleEquipe(d_, aRecoit ? 1 : 0) + "\r\r" +
      cp("Double cliquez sur la partie correspondante dans la liste située à gauche de la fenêtre"));
}

// Second half of the coupling, valid only after PartiesACoupler has set the mode and the sheet. It
// writes the server's ids into the game and the sheet's line-ups into the two table teams; false
// means that nothing was coupled.
bool Tableau::CouplerPartie(const std::string& code) {
  if (ModeCouplage != 1) return false;
  // The mode is used up by the first try, so an unknown code or a refused confirmation needs a new
  // start from PartiesACoupler.
  ModeCouplage = 0;
  talvo::Table& parties = d_.CDStableauParties;
  parties.SetFiltered(false);
  const int g = parties.FindRow("NOM_PARTIE", Value{code});
  if (g < 0 || feuilleCouplage_ == 0) return false;
  // The sheet remembered at the start is loaded again, as another one may have become current
  // while the user was choosing.
  ChargerFeuille(d_, feuilleCouplage_);
  const typeFeuille f = d_.FeuilleCourante;
  if (f.IDFEUILLE == 0) return false;
  auto libelle = [&](int id) {
    const typeFicheEquipeTableau e = LireFicheEquipeTableau(d_, id);
    // A team without a club name is shown by the short name for its club number, and as "absent"
    // if that is empty too; the team number always follows, as in "absent 0".
    std::string l = e.NOM_CLUB.empty() ? NomCourtClubBase(d_, e.NUMERO_CLUB) : e.NOM_CLUB;
    if (!e.NOM_ENTENTE.empty()) l += " - " + e.NOM_ENTENTE;
    if (l.empty()) l = "absent";
    return l + " " + std::to_string(e.NUMERO_EQUIPE);
  };
  const int idR = Champ(parties, g, "ID_EQUIPE_R"), idD = Champ(parties, g, "ID_EQUIPE_D");
  // the side that is the game's R team by what both hold; by its receiving tick when they tell
  // nothing (the order asked below)
  const int recoit = CoteDeLEquipeR(d_, f.IDFEUILLE, idR, idD).value_or(f.LETTRECLUBRECEVANT == "A" ? 0 : 1);
  if (!d_.Messages.Confirmer(cp("Confirmez-vous vouloir coupler la feuille ZUNO\r") +
                             LibelleEquipe(d_, recoit) + " contre " + LibelleEquipe(d_, 1 - recoit) + "\r\r" +
                             "avec la partie tableau " + "\r" + libelle(idR) + " contre " + libelle(idD) +
                             "\r\r" + cp("ATTENTION l'ordre des équipes doit être respecté")))
    return false;
  // The ids are stored in the sheet's own order, even when R is on side 1: ReporterTablesFeuilles
  // compares the pair in that order and would miss the sheet if they were turned round.
  parties.Set(g, "ID_RENCONTRE_ZUNO", Value{f.IDrencontre});
  parties.Set(g, "ID_EQUIPE_R_ZUNO", Value{f.IDequipe1});
  parties.Set(g, "ID_EQUIPE_D_ZUNO", Value{f.IDequipe2});
  talvo::Table& eq = d_.CDStableauEquipes;
  eq.SetFiltered(false);
  // The R team takes its data from side recoit and the D team from the other one: with recoit = 1,
  // R reads side 1 and D side 0. Club number and team number of the table team are left as they
  // were.
  for (int s = 0; s < 2; ++s) {
    const int cote = s == 0 ? recoit : 1 - recoit;
    const int r = eq.FindRow("ID_EQUIPE", Value{s == 0 ? idR : idD});
    if (r < 0) continue;
    const typeEquipe e = LireEquipe(d_, CleEquipe(f.IDFEUILLE, cote));
    eq.Set(r, "CAPITAINE", Value{e.NUMEROLICENCECAPITAINE});
    eq.Set(r, "NOM_CLUB", Value{e.NOMCLUB});
    eq.Set(r, "NUMERO_ENTENTE", Value{e.NUMEROENTENTE});
    eq.Set(r, "NOM_ENTENTE", Value{e.NOMENTENTE});
    // All ten places are rewritten, JOUEUR1 to JOUEUR10 from seats 0 to 9, so that no player of
    // the former line-up stays behind.
    for (int k = 0; k < 10; ++k)
      eq.Set(r, "JOUEUR" + std::to_string(k + 1),
             Value{LireJoueur(d_, CleJoueur(f.IDFEUILLE, cote, k)).NUMEROLICENCE});
  }
  // the grid is the working copy every later save writes back: it takes the coupled teams too
  AfficherGrilleEquipes();
  if (EnregistrerTableau()) d_.Messages.Informer(cp("La feuille a été couplée à la partie du tableau"));
  return true;
}

}  // namespace talvo::tableaux
