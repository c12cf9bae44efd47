/*
 * Prepares, edits and saves the doubles of the current sheet. PreparerSaisieDoubles builds four
 * frames of player rows with the stored pairs ticked, CocherDouble keeps the two doubles of a side
 * apart, and EnregistrerDoubles checks the ticks before writing them. The save goes from the teams
 * to the game rows, then to the refereeing rows and last to the binder, because later steps draw
 * on what earlier ones stored. PRO B sheets, with three starters and a substitute, have their own
 * save. Throughout, a row's index in its frame is also the player's line in the team, which is why
 * unavailable players leave hidden gaps.
 */
#include "entry/doubles.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include "core/accesseurs.h"
#include "core/catalogue.h"
#include "core/classeur.h"
#include "core/lettres.h"
#include "core/parties.h"
#include "core/requetes.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "entry/compo_regle.h"
#include "platform/cp1252.h"
#include "platform/table.h"

using talvo::cp;

namespace {

// Must equal the size of CadreDouble::lignes, which is indexed up to this bound.
constexpr int kLignes = 6;

// This and the two helpers below rely on the order A1, A2, X1, X2 of CadreDoubles: side 0 is A,
// side 1 is X, and the lowest bit tells the double.
int Cote(int cadre) { return cadre >= CADRE_X1 ? 1 : 0; }
int Autre(int cadre) { return cadre ^ 1; }  // the other double of the same side
// Doubles are numbered from 1: side 1 with double 2 gives 1 * 2 + 1 = 3, which is CADRE_X2.
int CadreDe(int cote, int double_) { return cote * 2 + (double_ - 1); }

// Letter i of a pair, or an empty text when the pair is too short, so a missing letter can be
// compared like any other.
std::string Paire(const std::string& d, size_t i) { return d.size() > i ? d.substr(i, 1) : std::string(); }

void RemplirLigne(LigneDouble& l, const std::string& lettre, const std::string& nom) {
  l.visible = true;
  l.lettre = lettre;
  l.nom = nom;
  l.texte = lettre + "   " + nom;
}

// The starter or substitute of a PRO B side as the frame shows him: "NOM Prénom", empty when absent.
std::string NomProB(TDATA& d, int cle) {
  const typeJoueur j = LireJoueur(d, cle);
  const std::string t = j.NOM + " " + j.PRENOM;
  return EstAbsent(t) ? std::string() : t;
}

// A row whose name is empty or ends with "ABSENT": nobody to play.
bool LigneAbsente(const LigneDouble& l) {
  const std::string n = Majuscules(Rogner(l.nom));
  return n.empty() || FinitPar(n, "ABSENT");
}

// Hidden rows are not counted, even if their box is still set.
int Coches(const CadreDouble& c) {
  return static_cast<int>(std::count_if(c.lignes.begin(), c.lignes.end(),
                                        [](const LigneDouble& l) { return l.visible && l.coche; }));
}

std::string LettresCochees(const CadreDouble& c) {
  std::string t;
  for (const LigneDouble& l : c.lignes)
    if (l.visible && l.coche) t += l.lettre;
  return t;
}

bool DeuxDoubles(const SaisieDoubles& s) { return s.doubles >= 2; }

// The frames of the doubles the sheet type has, A1 and X1 first.
std::vector<int> CadresDuType(const SaisieDoubles& s) {
  std::vector<int> cadres{CADRE_A1, CADRE_X1};
  if (DeuxDoubles(s)) cadres.insert(cadres.end(), {CADRE_A2, CADRE_X2});
  return cadres;
}

// The pair as stored when the same two players are ticked ("ZW" stays "ZW"), else the ticked
// letters in row order.
std::string PaireGardee(const std::string& cochees, const std::string& stockee) {
  // With "AB" ticked, a stored "BA" is returned as it stands, while a stored "AC" gives "AB".
  // Unless both texts hold exactly two letters, the ticked letters are returned unchanged.
  if (cochees.size() != 2 || stockee.size() != 2) return cochees;
  std::string a = cochees, b = stockee;
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  return a == b ? stockee : cochees;
}

// Points of line k (1-based) of a side for the rule checks; a text that is no integer counts as 0.
int PointsLigne(TDATA& d, int cote, int k, bool phase1) {
  const typeJoueur& j = d.JoueursCourants[static_cast<size_t>(cote * 10 + k - 1)];
  const std::string t = Rogner(phase1 ? j.POINTSPHASE1 : j.POINTSCLASSEMENTS);
  if (t.empty()) return 0;
  char* fin = nullptr;
  const long v = std::strtol(t.c_str(), &fin, 10);
  // The number counts only if it uses up the whole text: "512" gives 512, but "512a" gives 0.
  return *fin == '\0' ? static_cast<int>(v) : 0;
}

// The rule of the sheet's division, for codes below 6500 and above 8000.
std::optional<RegleCompo> RegleDoubles(TDATA& d) {
  // No rule is an ordinary case, and the warnings are then simply skipped.
  if (!Traits(d.FeuilleCourante.GENREFEUILLE).regleDivision || d.FeuilleCourante.IDREGLECOMPO <= 0)
    return std::nullopt;
  talvo::Table& t = d.CDSregleCompo;
  if (!t.Active() || t.FieldIndex("IDREGLECOMPO") < 0) return std::nullopt;
  // The filter is lifted so that Locate can also reach a rule row it would hide.
  t.SetFiltered(false);
  if (!t.Locate("IDREGLECOMPO", talvo::Value{int32_t{d.FeuilleCourante.IDREGLECOMPO}})) return std::nullopt;
  return LireLigneRegle(t, t.CurrentRow());
}

// Warnings of the division's rule; they never stop the save.
void AvertissementsRegle(TDATA& d, const SaisieDoubles& s) {
  const std::optional<RegleCompo> regle = RegleDoubles(d);
  if (!regle) return;
  const RegleCompo& r = *regle;
  // Chooses which points column the best and weakest players are judged by.
  const bool phase1 = r.RGPHASE1 == 1;
  // Testing A1 is enough for both frames, since A1 and X1 are shown and hidden together.
  if (r.RGDOUBLE1COMPLET == 1 && s.cadres[CADRE_A1].visible) {
    if (Coches(s.cadres[CADRE_A1]) < 2) d.Messages.Avertir("le double A1 est incomplet.");
    if (Coches(s.cadres[CADRE_X1]) < 2) d.Messages.Avertir("le double X1 est incomplet.");
  }
  // Capped at the ten places a side has in JoueursCourants, otherwise side A would read into side
  // X.
  const int n = std::min(s.joueurs, 10);
  // some player of the side holding the extreme points is ticked in double dd
  const auto extremeDansDouble = [&](int cote, int dd, bool meilleur) {
    if (n <= 0) return false;
    // First the extreme value over the side is found, then a ticked row holding it. Ties are
    // accepted: with points 800, 800 and 500, ticking either 800 satisfies the rule for the best
    // player.
    int cible = PointsLigne(d, cote, 1, phase1);
    for (int k = 2; k <= n; ++k) {
      const int p = PointsLigne(d, cote, k, phase1);
      cible = meilleur ? std::max(cible, p) : std::min(cible, p);
    }
    if (dd < 1 || dd > 2) return false;
    const CadreDouble& c = s.cadres[static_cast<size_t>(CadreDe(cote, dd))];
    // Row k - 1 of a frame is player line k, so ticks and points meet by index; the frame stops at
    // six rows even when the team is larger.
    for (int k = 1; k <= std::min(n, kLignes); ++k) {
      const LigneDouble& l = c.lignes[static_cast<size_t>(k - 1)];
      if (l.visible && l.coche && PointsLigne(d, cote, k, phase1) == cible) return true;
    }
    return false;
  };
  // A flag other than 1 switches the rule off; otherwise each side is checked and warned about
  // separately.
  const auto regleExtreme = [&](int drapeau, int dd, bool meilleur, const char* debut) {
    if (drapeau != 1) return;
    for (int cote = 0; cote < 2; ++cote)
      if (!extremeDansDouble(cote, dd, meilleur))
        d.Messages.Avertir(cp(debut) + (cote == 0 ? "A" : "X") + " n'est pas dans le double " +
                           std::to_string(dd));
  };
  regleExtreme(r.RGPOSITIONMEILLEURCLASSEDOUBLE, r.POSITIONMEILLEURCLASSEDOUBLE, true,
               "Le meilleur classé de l'équipe ");
  regleExtreme(r.RGPOSITIONMOINSBONCLASSEDOUBLE, r.POSITIONMOINSBONCLASSEDOUBLE, false,
               "Le moins bien classé de l'équipe ");
}

// The two names of a side's pair in game n for its refereeing row.
std::pair<std::string, std::string> NomsPaire(TDATA& d, int n, int cote) {
  // The text of the game is cut at the slash: "P / Q" gives "P" and "Q", and a text without a
  // slash gives a single name and an empty partner.
  const std::string t = JoueursPartieTexte(d, n, cote);
  const size_t barre = t.find('/');
  if (barre == std::string::npos) return {Rogner(t), std::string()};
  return {Rogner(t.substr(0, barre)), Rogner(t.substr(barre + 1))};
}

// The names come from the game itself, so both saves write the game row before calling this. A
// game number of 0 or less means the sheet has no such double, and nothing is written.
void EcrireArbitrageDouble(TDATA& d, int n, const std::string& paireA, const std::string& paireX) {
  if (n <= 0) return;
  const int F = d.FeuilleCourante.IDFEUILLE;
  typePAP p = LirePAP(d, ClePartie(F, n));
  p.lettre1 = paireA;
  std::tie(p.Joueur1, p.double1) = NomsPaire(d, n, 0);
  p.lettre2 = paireX;
  std::tie(p.Joueur2, p.double2) = NomsPaire(d, n, 1);
  EcrirePAP(d, p, ClePartie(F, n));
}

// Games 3 to 5 of the 6502 and 6504 sheets from the player chosen beside C (Z).
void PartiesDeuxParJoueur(TDATA& d, const SaisieDoubles& s) {
  const int F = d.FeuilleCourante.IDFEUILLE;
  const bool code6504 = Traits(s.code).partiesQuatreCinqCroisees;
  // player lines (0, 1, 2) of a side in games 3 to 5
  struct Choix {
    int double_[2];
    int partie4, partie5;
    std::string paire;
  };
  // For one side, works out who plays the double and the two singles. With A and C ticked, the
  // double is A and C, game 4 goes to C and game 5 to B. With B and C ticked, the double is B and
  // C, game 4 goes to A and game 5 to C.
  const auto choix = [&](int cote) {
    const CadreDouble& c = s.cadres[static_cast<size_t>(cote == 0 ? CADRE_A1 : CADRE_X1)];
    const bool premier = c.lignes[0].coche;  // A (X) rather than B (Y)
    Choix r{};
    r.double_[0] = premier ? 0 : 1;
    r.double_[1] = 2;
    r.partie4 = premier ? 2 : 0;
    r.partie5 = premier ? 1 : 2;
    // In the crossed layout side A puts C in game 5 and side X puts Z in game 4, so these two do
    // not meet. With A ticked, B plays game 4; with X ticked, Y plays game 5.
    if (code6504 && cote == 0) {
      r.partie4 = premier ? 1 : 0;
      r.partie5 = 2;
    } else if (code6504) {
      r.partie4 = 2;
      r.partie5 = premier ? 1 : 0;
    }
    r.paire = LettreJoueur(cote, r.double_[0] + 1, s.code) + LettreJoueur(cote, 3, s.code);
    return r;
  };
  const Choix a = choix(0), x = choix(1);
  const auto ecrire = [&](int n, const std::string& genre, int idA, int dblA, const std::string& lA, int idX,
                          int dblX, const std::string& lX) {
    // The stored row is read first, so that the fields not set below keep their values.
    typePartie p = LirePartie(d, ClePartie(F, n));
    p.IDJOUEURA = idA;
    p.IDREMPLACANTA = 0;
    p.LETTREA = lA;
    p.LETTREREMPLACANTA.clear();
    p.IDJOUEURDBLA = dblA;
    p.TMA = 0;
    p.IDJOUEURX = idX;
    p.IDREMPLACANTX = 0;
    p.LETTREX = lX;
    p.LETTREREMPLACANTX.clear();
    p.IDJOUEURDBLX = dblX;
    p.TMX = 0;
    p.GENRE = genre;
    EcrirePartie(d, p, ClePartie(F, n));
  };
  // Lines count from 0 for the player key but from 1 for the letter, hence the + 1 in the next
  // helper.
  const auto id = [&](int cote, int ligne) { return CleJoueur(F, cote, ligne); };
  const auto lettre = [&](int cote, int ligne) { return LettreJoueur(cote, ligne + 1, s.code); };
  ecrire(3, "D", id(0, a.double_[0]), id(0, a.double_[1]), a.paire, id(1, x.double_[0]), id(1, x.double_[1]),
         x.paire);
  ecrire(4, "S", id(0, a.partie4), 0, lettre(0, a.partie4), id(1, x.partie4), 0, lettre(1, x.partie4));
  ecrire(5, "S", id(0, a.partie5), 0, lettre(0, a.partie5), id(1, x.partie5), 0, lettre(1, x.partie5));
}

// PRO B: the pair of a side among its starters left in and its substitute; empty unless two.
std::string PaireProB(const CadreDouble& c) {
  // Starters A and B give "AB"; starter A with the substitute gives "ARpt". One tick or three
  // ticks give an empty text, which the caller takes as an entry error.
  std::string paire;
  int n = 0;
  for (int k = 0; k < 4; ++k) {
    const LigneDouble& l = c.lignes[static_cast<size_t>(k)];
    if (!l.visible || !l.coche) continue;
    ++n;
    paire += k == 3 ? "Rpt" : l.lettre;
  }
  return n == 2 ? paire : std::string();
}

bool EnregistrerDoublesProB(TDATA& d, const SaisieDoubles& s) {
  const int F = d.FeuilleCourante.IDFEUILLE;
  const std::string paireA = PaireProB(s.cadres[CADRE_A1]);
  if (paireA.empty()) {
    d.Messages.Avertir("Erreur de saisie (A)\rAbandon");
    return false;
  }
  // Both pairs are checked before either team is touched, so an error on side X leaves side A
  // unchanged too.
  const std::string paireX = PaireProB(s.cadres[CADRE_X1]);
  if (paireX.empty()) {
    d.Messages.Avertir("Erreur de saisie (X)\rAbandon");
    return false;
  }
  d.EquipesCourantes[0].DOUBLE1 = paireA;
  d.EquipesCourantes[1].DOUBLE1 = paireX;
  EcrireEquipeCourante(d, CleEquipe(F, 0), 0);
  EcrireEquipeCourante(d, CleEquipe(F, 1), 1);
  // starters A, B, C (X, Y, Z) are lines 0, 1, 2; the substitute line 3
  const auto ligne = [](char c) {
    switch (c) {
      case 'A':
      case 'X':
        return 0;
      case 'B':
      case 'Y':
        return 1;
      default:
        return 2;
    }
  };
  // Game 5 is the PRO B double, the same row from which the preparation reads the replaced
  // starters.
  typePartie p = LirePartie(d, ClePartie(F, 5));
  p.IDJOUEURA = CleJoueur(F, 0, ligne(paireA[0]));
  p.IDJOUEURDBLA = paireA.size() >= 3 ? CleJoueur(F, 0, 3) : CleJoueur(F, 0, ligne(paireA[1]));
  p.LETTREA = paireA;
  p.IDJOUEURX = CleJoueur(F, 1, ligne(paireX[0]));
  p.IDJOUEURDBLX = paireX.size() >= 3 ? CleJoueur(F, 1, 3) : CleJoueur(F, 1, ligne(paireX[1]));
  p.LETTREX = paireX;
  EcrirePartie(d, p, ClePartie(F, 5));
  // A negative PAP means the refereeing rows are left alone.
  if (d.FeuilleCourante.PAP >= 0) EcrireArbitrageDouble(d, s.partie1, paireA, paireX);
  EnregistrerClasseur(d);
  return true;
}

// Indexed by CadreDoubles, so the order must follow that enum; the texts go through cp where they
// are used.
const char* kNomsCadres[] = {"l'équipe A double 1", "l'équipe A double 2", "l'équipe X double 1",
                             "l'équipe X double 2"};

}  // namespace

// Rows are filled first, then ticked from the stored pairs, and the visible frames are chosen
// last. A sheet type without doubles ends with no frame shown.
SaisieDoubles PreparerSaisieDoubles(TDATA& d) {
  SaisieDoubles s;
  const int F = d.FeuilleCourante.IDFEUILLE;
  s.code = d.FeuilleCourante.GENREFEUILLE;
  const typeFormatFeuille f = LireFormatFeuille(s.code);
  const TraitsFeuille t = Traits(s.code);
  const int n = f.nbJoueurs;
  s.doubles = NombreDoubles(s.code);
  s.partie1 = std::max(f.partieDouble1, 0);
  s.partie2 = std::max(f.partieDouble2, 0);
  s.joueurs = t.ligue == Ligue::ProB ? 3 : n;

  if (t.doublesParGroupe) {
    for (int cote = 0; cote < 2; ++cote)
      for (int k = 1; k <= 6; ++k) {
        // Players 1 to 3 go to double 1 and 4 to 6 to double 2, each keeping his own index: player
        // 5 is row 4 of the second frame, whose first three rows stay hidden.
        CadreDouble& c = s.cadres[static_cast<size_t>(CadreDe(cote, k <= 3 ? 1 : 2))];
        const std::string l = LettreJoueur(cote, k, s.code);
        RemplirLigne(c.lignes[static_cast<size_t>(k - 1)], l, NomJoueurLettre(d, F, s.code, l));
      }
  } else if (t.ligue == Ligue::ProB) {
    const typePartie p5 = LirePartie(d, ClePartie(F, 5));
    for (int cote = 0; cote < 2; ++cote) {
      CadreDouble& c = s.cadres[static_cast<size_t>(CadreDe(cote, 1))];
      // Key of the starter replaced on this side, as stored in game 5; 0 or less means nobody was
      // replaced.
      const int tm = cote == 0 ? p5.TMA : p5.TMX;
      for (int k = 0; k < 3; ++k) {
        const int cle = CleJoueur(F, cote, k);
        // The replaced starter's row stays hidden instead of being closed up, so the row index
        // still gives the player line.
        if (cle == tm) continue;
        RemplirLigne(c.lignes[static_cast<size_t>(k)], LettreJoueur(cote, k + 1, s.code), NomProB(d, cle));
      }
      // The substitute is offered only when a starter was replaced, and under the letter "R" so
      // that the tick can be found again from a stored "ARpt".
      if (tm > 0) RemplirLigne(c.lignes[3], "R", NomProB(d, CleJoueur(F, cote, 3)));
    }
  } else if (n > 0) {
    // The four frames are filled even for a single double; their visible flag decides what is
    // shown.
    for (int cadre = 0; cadre < 4; ++cadre)
      for (int k = 1; k <= std::min(n, kLignes); ++k) {
        const std::string l = LettreJoueur(Cote(cadre), k, s.code);
        RemplirLigne(s.cadres[static_cast<size_t>(cadre)].lignes[static_cast<size_t>(k - 1)], l,
                     NomJoueurLettre(d, F, s.code, l));
      }
  }

  for (int cadre = 0; cadre < 4; ++cadre) {
    const typeEquipe& e = d.EquipesCourantes[static_cast<size_t>(Cote(cadre))];
    const std::string& paire = (cadre % 2 == 0) ? e.DOUBLE1 : e.DOUBLE2;
    // Only the first two characters count. For the PRO B pair "ARpt" they are "A" and "R", which
    // match the starter's row and the substitute's row.
    const std::string p0 = Paire(paire, 0), p1 = Paire(paire, 1);
    for (LigneDouble& l : s.cadres[static_cast<size_t>(cadre)].lignes)
      l.coche = l.visible && !l.lettre.empty() && (l.lettre == p0 || l.lettre == p1);
  }

  if (s.doubles == 1) {
    s.cadres[CADRE_A1].visible = s.cadres[CADRE_X1].visible = true;
  } else if (s.doubles >= 2) {
    for (CadreDouble& c : s.cadres) c.visible = true;
    // Doubles at games 4 and 7 are entered one at a time, whereas doubles at games 4 and 5 are
    // shown together.
    s.choixDouble = std::abs(s.partie2 - s.partie1) >= 2;
  }
  return s;
}

// Only visibility changes: the ticks of the hidden double remain and are still saved with the
// others.
void ChoisirDouble(SaisieDoubles& s, int double_) {
  if (double_ != 1 && double_ != 2) return;
  for (int cadre = 0; cadre < 4; ++cadre)
    s.cadres[static_cast<size_t>(cadre)].visible = (cadre % 2) == (double_ - 1);
}

void DemanderChoixDouble(TDATA& d, SaisieDoubles& s) {
  if (!s.choixDouble) return;
  talvo::Message m;
  m.kind = talvo::MsgKind::Confirmation;
  m.caption = cp("Création des doubles");
  m.text = "Choix du double";
  // The two buttons merely carry the captions "Double 1" and "Double 2"; any other answer becomes
  // 0, which leaves the frames as they are.
  m.buttons = {talvo::MsgButton::Yes, talvo::MsgButton::Ignore};
  m.style.buttonCaptions = {"Double 1", "Double 2"};
  m.style.handCursor = true;
  const talvo::MsgButton b = d.Messages.Show(m);
  ChoisirDouble(s, b == talvo::MsgButton::Yes ? 1 : b == talvo::MsgButton::Ignore ? 2 : 0);
}

// Applies one click, then its consequences for the other double of the same side. An index outside
// the frames or rows is ignored.
void CocherDouble(TDATA& d, SaisieDoubles& s, int cadre, int ligne, bool coche) {
  if (cadre < 0 || cadre > 3 || ligne < 0 || ligne >= kLignes) return;
  CadreDouble& c = s.cadres[static_cast<size_t>(cadre)];
  CadreDouble& autre = s.cadres[static_cast<size_t>(Autre(cadre))];
  c.lignes[static_cast<size_t>(ligne)].coche = coche;
  // with one double there is no other frame to keep apart
  if (!DeuxDoubles(s)) return;
  // nobody plays both doubles of a side: the player just ticked leaves the other double
  if (coche) autre.lignes[static_cast<size_t>(ligne)].coche = false;
  // With four players all present, two ticks settle the other double as well: ticking A and C in
  // A1 ticks B and D in A2.
  if (s.joueurs != 4) return;
  const int cote = Cote(cadre);
  // One absent player is enough to stop the automatic filling, since he would otherwise be ticked
  // into the other double.
  for (int k = 0; k < 4; ++k)
    if (EstAbsent(d.JoueursCourants[static_cast<size_t>(cote * 10 + k)].NOM)) return;
  if (Coches(c) != 2) return;
  for (int k = 0; k < kLignes; ++k) {
    LigneDouble& l = autre.lignes[static_cast<size_t>(k)];
    // Rows past the fourth are unticked, and the first four take the opposite of the frame just
    // edited.
    l.coche = k < 4 && l.visible && !c.lignes[static_cast<size_t>(k)].coche;
  }
}

// The refusals come before the first change to the teams or tables, so a false return leaves the
// stored pairs as they were. Warnings about the rule or a player who gave up do not stop the save.
bool EnregistrerDoubles(TDATA& d, const SaisieDoubles& s) {
  const int F = d.FeuilleCourante.IDFEUILLE;
  const TraitsFeuille t = Traits(s.code);
  if (t.deuxPartiesParJoueur) {
    // Row 2 is player C on side A and Z on side X. PartiesDeuxParJoueur later puts that player in
    // the double without looking at the tick, so it has to be set here.
    if (!s.cadres[CADRE_A1].lignes[2].coche) {
      d.Messages.Avertir("le joueur C doit jouer le double.\rAbandon");
      return false;
    }
    if (!s.cadres[CADRE_X1].lignes[2].coche) {
      d.Messages.Avertir("le joueur Z doit jouer le double.\rAbandon");
      return false;
    }
  }
  if (t.ligue == Ligue::ProB) return EnregistrerDoublesProB(d, s);

  // only the doubles the sheet type has: a one-double sheet may keep an old second pair
  const std::vector<int> cadres = CadresDuType(s);
  for (int cadre : cadres)
    for (const LigneDouble& l : s.cadres[static_cast<size_t>(cadre)].lignes)
      if (l.visible && l.coche && LigneAbsente(l)) {
        d.Messages.Avertir(cp("Vous avez sélectionné un joueur absent.\rAbandon"));
        return false;
      }
  // Checks the ticks again although CocherDouble already separates the doubles, because pairs
  // loaded from the teams have not passed through it. Frames hidden by the choice of a double are
  // compared too.
  for (int cote = 0; cote < 2 && DeuxDoubles(s); ++cote) {
    const CadreDouble& c1 = s.cadres[static_cast<size_t>(CadreDe(cote, 1))];
    const CadreDouble& c2 = s.cadres[static_cast<size_t>(CadreDe(cote, 2))];
    for (const LigneDouble& l1 : c1.lignes)
      for (const LigneDouble& l2 : c2.lignes)
        if (l1.visible && l2.visible && l1.coche && l2.coche && l1.lettre == l2.lettre) {
          d.Messages.Avertir(cp("un joueur est dans les 2 doubles de l'équipe ") + (cote == 0 ? "A" : "X") +
                             ".\rAbandon");
          return false;
        }
  }
  // Looks at the offered rows, ticked or not: a four-player team with someone absent may leave a
  // double empty without being asked.
  bool absent = false;
  for (int cadre : cadres)
    for (const LigneDouble& l : s.cadres[static_cast<size_t>(cadre)].lignes)
      absent = absent || (l.visible && LigneAbsente(l));
  for (int cadre : cadres) {
    const CadreDouble& c = s.cadres[static_cast<size_t>(cadre)];
    // A double hidden by the user's choice is not counted, so it may still be empty or incomplete
    // while the other one is entered.
    if (!c.visible) continue;
    const std::string nom = cp(kNomsCadres[cadre]);
    const int n = Coches(c);
    // No tick at all can be confirmed as normal, whereas one tick or more than two are refused
    // below.
    if (n == 0 && !(s.joueurs == 4 && absent) &&
        !d.Messages.Confirmer(cp("Aucun joueur n'est sélectionné dans ") + nom + ".\rEst-ce normal?"))
      return false;
    if (n == 1) {
      d.Messages.Avertir(cp("Un seul joueur est sélectionné dans ") + nom + ".\rAbandon");
      return false;
    }
    if (n > 2) {
      d.Messages.Avertir(cp("Plus de 2 joueurs sont sélectionnés dans ") + nom + ".\rAbandon");
      return false;
    }
  }

  // Placed after the last refusal, so that the user does not read rule warnings about an entry
  // that is then rejected.
  AvertissementsRegle(d, s);

  // Gives the pair to store for a frame, in the order already stored if the players are the same,
  // and warns when one of them has given up.
  const auto paire = [&](int cadre) {
    const typeEquipe& e = d.EquipesCourantes[static_cast<size_t>(Cote(cadre))];
    const std::string p = PaireGardee(LettresCochees(s.cadres[static_cast<size_t>(cadre)]),
                                      cadre % 2 == 0 ? e.DOUBLE1 : e.DOUBLE2);
    const std::string l = LettreJoueurEtatPartie(d, p);
    if (!l.empty())
      d.Messages.Avertir(cp("Attention, le joueur ") + Rogner(NomJoueurLettre(d, F, s.code, l)) +
                         cp(" a abandonné"));
    return p;
  };
  d.EquipesCourantes[0].DOUBLE1 = paire(CADRE_A1);
  d.EquipesCourantes[1].DOUBLE1 = paire(CADRE_X1);
  // With a single double, DOUBLE2 keeps whatever it held.
  if (DeuxDoubles(s)) {
    d.EquipesCourantes[0].DOUBLE2 = paire(CADRE_A2);
    d.EquipesCourantes[1].DOUBLE2 = paire(CADRE_X2);
  }
  EcrireEquipeCourante(d, CleEquipe(F, 0), 0);
  EcrireEquipeCourante(d, CleEquipe(F, 1), 1);

  // Puts the pairs' letters in the game row; a game number of 0 or less stands for a double the
  // sheet type does not have.
  const auto lettresPartie = [&](int n, const std::string& a, const std::string& x) {
    if (n <= 0) return;
    typePartie p = LirePartie(d, ClePartie(F, n));
    p.LETTREA = a;
    p.LETTREX = x;
    EcrirePartie(d, p, ClePartie(F, n));
  };
  // References to the teams just updated, so the game and refereeing rows receive exactly the
  // pairs that were stored.
  const typeEquipe &A = d.EquipesCourantes[0], &X = d.EquipesCourantes[1];
  lettresPartie(s.partie1, A.DOUBLE1, X.DOUBLE1);
  if (DeuxDoubles(s)) lettresPartie(s.partie2, A.DOUBLE2, X.DOUBLE2);
  // Runs once the double games carry their new letters, and before the refereeing rows, whose
  // names are taken from the games.
  AffecterJoueursParties(d);

  if (d.FeuilleCourante.PAP >= 0) {
    EcrireArbitrageDouble(d, s.partie1, A.DOUBLE1, X.DOUBLE1);
    if (DeuxDoubles(s)) EcrireArbitrageDouble(d, s.partie2, A.DOUBLE2, X.DOUBLE2);
  }
  // Comes after the general assignment so that its own players for games 3 to 5 are the ones that
  // remain.
  if (t.deuxPartiesParJoueur) PartiesDeuxParJoueur(d, s);
  // Last, so that the binder file includes the team, game and refereeing rows written above.
  EnregistrerClasseur(d);
  return true;
}
