/*
 * Copies one match out of a three-team pool workbook into the current sheet. Teams A and X are
 * first identified by club and team number, which gives each a pool number from 1 to 3; that pair
 * of numbers picks the player cells and score rows from the tables below. Players are written
 * before scores, because a score is marked as a walkover by reading back who is absent. The
 * doubles game comes last, because it depends on the pairs read from the sheet.
 */
#include "mainwindow/import_poule_excel.h"

#include <array>
#include <cstdio>

#include "bases/contacts.h"
#include "bases/lecture_excel.h"
#include "core/accesseurs.h"
#include "core/feuille_courante.h"
#include "core/parties.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "entry/recomptage.h"
#include "platform/cp1252.h"

using talvo::cp;
using talvo::excel::Feuille;

namespace {

// The cell addresses of one team; kPoules is indexed by pool number minus 1.
struct CellulesPoule {
  const char *club, *equipe, *capitaine;
  std::array<const char*, 3> joueurs;
};
constexpr std::array<CellulesPoule, 3> kPoules = {{{"M4", "V4", "A42", {"M6", "M7", "M8"}},
                                                   {"A10", "J10", "D42", {"A12", "A13", "A14"}},
                                                   {"M10", "V10", "G42", {"M12", "M13", "M14"}}}};

// Rows of games 1 to 7 by match (1-2, 1-3, 2-3), and the doubles pair row.
struct Rencontre {
  // a and x are pool numbers, with a < x in each entry of kRencontres, so teams in the reverse
  // order have no entry. lignes is indexed by game number minus 1, and its fourth value equals
  // ligneDouble.
  int a, x;
  std::array<int, 7> lignes;
  int ligneDouble;
};
constexpr std::array<Rencontre, 3> kRencontres = {{{1, 2, {35, 23, 31, 32, 38, 20, 27}, 32},
                                                   {1, 3, {21, 18, 25, 24, 29, 33, 36}, 24},
                                                   {2, 3, {26, 22, 19, 28, 34, 37, 30}, 28}}};
// The A and X players of each game: game 2 is "BX", so player index 1 against index 0. Game 4, the
// doubles, has no letters and must not be looked up here.
constexpr std::array<const char*, 7> kLettres = {"AY", "BX", "CZ", "", "AX", "CY", "BZ"};

// A seven-character club number gets a leading zero so that it can match NUMEROCLUB: "1234567"
// with team "2" gives "01234567_2".
std::string Identite(const Feuille& f, int k) {
  std::string club = f.Cellule(kPoules[static_cast<size_t>(k - 1)].club);
  if (club.size() == 7) club = "0" + club;
  return club + "_" + f.Cellule(kPoules[static_cast<size_t>(k - 1)].equipe);
}

// Returns the first pool whose identity equals that of team s, or 0 when none does, which the
// import takes as a workbook for another match.
int NumeroPoule(TDATA& d, const Feuille& f, int s) {
  const typeEquipe& e = d.EquipesCourantes[static_cast<size_t>(s)];
  const std::string id = e.NUMEROCLUB + "_" + std::to_string(e.NUMEROEQUIPE);
  for (int k = 1; k <= 3; ++k)
    if (Identite(f, k) == id) return k;
  return 0;
}

bool Absent(const typeJoueur& j) { return Majuscules(Rogner(j.NOM)) == "ABSENT"; }

void RemplirEquipe(TDATA& d, const Feuille& f, int s, int poule, const ContexteRecherche& c) {
  const int F = d.FeuilleCourante.IDFEUILLE;
  const CellulesPoule& p = kPoules[static_cast<size_t>(poule - 1)];
  typeEquipe& e = d.EquipesCourantes[static_cast<size_t>(s)];
  const std::string capitaine = Majuscules(Rogner(f.Cellule(p.capitaine)));
  int absents = 0;
  for (int k = 0; k < 3; ++k) {
    const std::string licence = Rogner(f.Cellule(p.joueurs[static_cast<size_t>(k)]));
    typeJoueur j = JoueurVide();
    // The name stored here is the one Absent() looks for when the scores are read, so the two must
    // stay in step.
    if (Majuscules(licence) == "WO") {
      j.NOM = "Absent";
      ++absents;
    } else {
      ChercherLicencieParLicenceEtClub(d, e.NUMEROCLUB, licence, j, c);
      // The captain cell holds a name, not a licence, so it is compared with "NOM PRENOM" in
      // capitals. Without a match the captain fields keep their values.
      if (!capitaine.empty() && Majuscules(j.NOM + " " + j.PRENOM) == capitaine) {
        e.NOMCAPITAINE = Majuscules(j.NOM);
        e.PRENOMCAPITAINE = CapitaliserMots(j.PRENOM);
        e.NUMEROLICENCECAPITAINE = licence;
      }
    }
    j.IDJOUEUREQUIPE = CleJoueur(F, s, k);
    j.RANGDANSEQUIPE = k + 1;
    EcrireJoueur(d, j, CleJoueur(F, s, k));
  }
  if (absents == 3) e.FORFAIT = 1;
  EcrireEquipeCourante(d, CleEquipe(F, s), s);
}

void LireScorePartieExcel(TDATA& d, int n, int ligne, int pa, int px, const std::string& paires,
                          const Feuille& f) {
  const int F = d.FeuilleCourante.IDFEUILLE;
  typeScore s = LireScore(d, ClePartie(F, n));
  std::array<std::string*, 5> sets = {&s.SCORE0, &s.SCORE1, &s.SCORE2, &s.SCORE3, &s.SCORE4};
  // An empty first set cell makes all five sets "-1", whatever the other four cells hold.
  const bool vide = f.Cellule(ligne, 1).empty();
  for (int k = 0; k < 5; ++k)
    *sets[static_cast<size_t>(k)] = vide ? "-1" : NormaliserScoreExcel(f.Cellule(ligne, k + 1), pa, px);
  // The points columns follow the pool number: column 21 for pool 1, 22 for pool 2, 23 for pool 3.
  s.POINTSA = ExtraireEntierSur(f.Cellule(ligne, 20 + pa), 1, 0);
  s.POINTSX = ExtraireEntierSur(f.Cellule(ligne, 20 + px), 1, 0);
  s.PARTIEJOUEE = s.POINTSA >= 0 ? 1 : 0;
  bool absentA = false, absentX = false;
  if (n != 4) {
    const std::string l = kLettres[static_cast<size_t>(n - 1)];
    absentA = Absent(LireJoueur(d, CleJoueur(F, 0, l[0] - 'A')));
    absentX = Absent(LireJoueur(d, CleJoueur(F, 1, l[1] - 'X')));
  } else if (paires.empty()) {
    // For the doubles, a missing pair counts as an absent side. With "AB" alone X is absent, with
    // "XY" alone A is; four letters mean that both sides play.
    absentA = absentX = true;
  } else if (paires.size() == 2) {
    const bool deA = paires.find_first_of("AB") != std::string::npos;
    (deA ? absentX : absentA) = true;
  }
  // Fills the first three sets with a and the last two with b, replacing what was read from the
  // cells; the points are left as read.
  auto poser = [&](const char* a, const char* b) {
    for (int k = 0; k < 5; ++k) *sets[static_cast<size_t>(k)] = k < 3 ? a : b;
  };
  if (absentA && absentX) {
    s.PARTIEJOUEE = 2;
    poser("-1", "-1");
  } else if (absentA) {
    s.PARTIEJOUEE = 3;
    poser("-00", "-1");
  } else if (absentX) {
    s.PARTIEJOUEE = 4;
    poser("00", "-1");
  }
  s.IDSCORE = ClePartie(F, n);
  EcrireScore(d, s, ClePartie(F, n));
}

}  // namespace

// The sign is flipped when A has the higher pool number: a value of 7 gives "07" for pools 1 and
// 3, but "-07" for pools 3 and 1.
std::string NormaliserScoreExcel(const std::string& texte, int pouleA, int pouleX) {
  const std::string t = Rogner(texte);
  if (t.empty()) return "-1";
  int v = 0;
  // An integer cannot carry the sign of "-0", so this text travels as -99 through the flip and
  // comes out as "-00", or as "00" once flipped.
  if (t == "-0.1" || t == "-0,1") {
    v = -99;
  } else {
    v = ExtraireEntierSur(t, 1, 100);
    if (v == 100) return "-1";  // no digit (a cell holding 100 reads the same)
  }
  if (pouleA > pouleX) v = -v;
  if (v == -99) return "-00";
  if (v == 99) return "00";
  char b[16];
  std::snprintf(b, sizeof b, v < 0 ? "-%02d" : "%02d", v < 0 ? -v : v);
  return b;
}

// Each row lists the spellings of one pair, so "R et S" on side 0 also gives "AB". The comparison
// is exact: other spacing or case gives an empty pair.
std::string PaireExcel(const std::string& texte, int cote) {
  static const char* paires[3][3] = {
      {"A et B", "R et S", "X et Y"}, {"A et C", "R et T", "X et Z"}, {"B et C", "S et T", "Y et Z"}};
  static const char* codes[2][3] = {{"AB", "AC", "BC"}, {"XY", "XZ", "YZ"}};
  for (int i = 0; i < 3; ++i)
    for (const char* p : paires[i])
      if (texte == p) return codes[cote == 0 ? 0 : 1][i];
  return {};
}

bool ImporterPouleExcel(TDATA& d, const std::filesystem::path& fichier, const std::function<bool()>& inverser,
                        const ContexteRecherche& c) {
  talvo::excel::Classeur classeur;
  if (!OuvrirClasseurExcel(d, fichier, classeur)) return false;
  const Feuille* f = classeur.Nommee("Feuille de rencontre");
  if (!f) {
    d.Messages.Avertir(cp("Le classeur ne contient pas de feuille \"Feuille de rencontre\".\rAbandon"));
    return false;
  }
  int pa = NumeroPoule(d, *f, 0), px = NumeroPoule(d, *f, 1);
  if (pa == 0 || px == 0) {
    d.Messages.Avertir(cp("La feuille de rencontre ne correspond pas à ce fichier excel"));
    return false;
  }
  // kRencontres only knows ascending pairs. With A in pool 3 and X in pool 1 the teams are
  // swapped, then both numbers are worked out again from the current teams, giving 1 and 3.
  if (pa > px) {
    const bool fait = inverser && inverser();
    pa = NumeroPoule(d, *f, 0);
    px = NumeroPoule(d, *f, 1);
    if (!fait || pa == 0 || px == 0 || pa > px) {
      d.Messages.Avertir(
          cp("Les équipes de la feuille n'ont pas pu être placées dans l'ordre du fichier Excel.\rAbandon"));
      return false;
    }
  }
  const int F = d.FeuilleCourante.IDFEUILLE;
  d.FeuilleCourante.COMPTAGE = 1;
  const std::string ja = Rogner(f->Cellule("J5"));
  if (!ja.empty()) {
    d.FeuilleCourante.NUMEROLICENCEJA = ja;
    typeJoueur j;
    ChercherLicencieParLicence(d, ja, j, c);
    // When the licence is not found, the number is still kept and the other referee fields stay as
    // they were.
    if (j.IDLICENCIE > 0) {
      d.FeuilleCourante.NOMJA = j.NOM;
      d.FeuilleCourante.PRENOMJA = j.PRENOM;
      d.FeuilleCourante.NOMCLUBJA = j.NOMCLUB;
      d.FeuilleCourante.EMAILJA = EmailContact(d, ja);
    }
  }
  EnregistrerFeuille(d, F);
  ChargerFeuille(d, F);
  RemplirEquipe(d, *f, 0, pa, c);
  RemplirEquipe(d, *f, 1, px, c);
  ChargerFeuille(d, F);
  const Rencontre* r = nullptr;
  for (const Rencontre& x : kRencontres)
    if (x.a == pa && x.x == px) r = &x;
  // Game 4 is left out here because its pairs have not been read yet.
  for (int n : {1, 2, 3, 5, 6, 7})
    LireScorePartieExcel(d, n, r->lignes[static_cast<size_t>(n - 1)], pa, px, {}, *f);
  const std::string paireA = PaireExcel(f->Cellule(r->ligneDouble, 7), 0);
  const std::string paireX = PaireExcel(f->Cellule(r->ligneDouble, 15), 1);
  d.EquipesCourantes[0].DOUBLE1 = paireA;
  d.EquipesCourantes[1].DOUBLE1 = paireX;
  EcrireEquipeCourante(d, CleEquipe(F, 0), 0);
  EcrireEquipeCourante(d, CleEquipe(F, 1), 1);
  // The joined pairs tell which side is missing: "AB" + "XZ" has four letters, while "" + "XZ" has
  // two and makes A absent.
  LireScorePartieExcel(d, 4, r->lignes[3], pa, px, paireA + paireX, *f);
  ChargerFeuille(d, F);
  CalculerTotauxRencontre(d);
  AffecterJoueursParties(d);
  return true;
}
