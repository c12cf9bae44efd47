/*
 * Prepares and stores the substitutes of the current sheet for three entry forms: two with fixed
 * places (ProA and ProB) and a general one that handles a single game. A Preparer or Valider
 * function reads the game and player records into a form structure, the user makes a choice in it,
 * and the matching Enregistrer function turns that choice back into game records. All of them rely
 * on d.FeuilleCourante still being the same sheet between the two steps. The general form also
 * saves the binder; the two others leave that to their caller.
 */
#include "entry/remplacants.h"

#include <algorithm>

#include "core/accesseurs.h"
#include "core/catalogue.h"
#include "core/classeur.h"
#include "core/lettres.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "platform/cp1252.h"

namespace {

constexpr int kRemplacant = 3;  // the substitute's player line of each side

int Remplacant(int F, int cote) { return CleJoueur(F, cote, kRemplacant); }

}  // namespace

// The test is made on the joined "NOM PRENOM" text, and an empty result is how the forms recognise
// an absent player.
std::string NomRemplacable(TDATA& d, int idJoueur) {
  const typeJoueur j = LireJoueur(d, idJoueur);
  const std::string t = j.NOM + " " + j.PRENOM;
  return EstAbsent(t) ? std::string() : t;
}

// Places 1 and 2 of each side are games 4 and 5. The starting place is n - 3, so a substitute
// already recorded in game 5 gives place 2; if both games had one, game 5 would win as it is read
// last.
SaisieRemplacantsPro PreparerRemplacantsProA(TDATA& d) {
  SaisieRemplacantsPro s;
  const int F = d.FeuilleCourante.IDFEUILLE;
  for (int cote = 0; cote < 2; ++cote) {
    s.remplacant[size_t(cote)] = NomRemplacable(d, Remplacant(F, cote));
    for (int n = 4; n <= 5; ++n) {
      const typePartie p = LirePartie(d, ClePartie(F, n));
      const bool a = cote == 0;
      s.places[size_t(cote)].push_back(
          {a ? p.LETTREA : p.LETTREX, NomRemplacable(d, a ? p.IDJOUEURA : p.IDJOUEURX)});
      if ((a ? p.IDREMPLACANTA : p.IDREMPLACANTX) > 0) s.placeInitiale[size_t(cote)] = n - 3;
    }
  }
  return s;
}

void EnregistrerRemplacantsProA(TDATA& d, const SaisieRemplacantsPro& s) {
  const int F = d.FeuilleCourante.IDFEUILLE;
  for (int cote = 0; cote < 2; ++cote) {
    const int choix = s.choix[size_t(cote)];
    // Any other choice leaves both games as they are.
    if (choix == 1 || choix == 2) {
      for (int n = 4; n <= 5; ++n) {
        // Read again for each side, so writing side X keeps what side A has just stored in the
        // same game.
        typePartie p = LirePartie(d, ClePartie(F, n));
        int& id = cote == 0 ? p.IDREMPLACANTA : p.IDREMPLACANTX;
        std::string& lettre = cote == 0 ? p.LETTREREMPLACANTA : p.LETTREREMPLACANTX;
        // Both games are cleared before the chosen one is filled, so moving from place 1 to place
        // 2 removes the substitute from game 4.
        id = 0;
        lettre.clear();
        // Choice 1 is game 4 and choice 2 is game 5; the substitute takes the letter of the player
        // who holds that game.
        if (n == choix + 3) {
          id = Remplacant(F, cote);
          lettre = cote == 0 ? p.LETTREA : p.LETTREX;
        }
        EcrirePartie(d, p, ClePartie(F, n));
      }
    }
    // Done for both sides, even when no choice was made.
    EcrireEquipeCourante(d, CleEquipe(F, cote), cote);
  }
}

// The places are the three player lines, 0 to 2, lettered A, B, C on one side and X, Y, Z on the
// other. The starting place is not set from the records.
SaisieRemplacantsPro PreparerRemplacantsProB(TDATA& d) {
  SaisieRemplacantsPro s;
  const int F = d.FeuilleCourante.IDFEUILLE;
  for (int cote = 0; cote < 2; ++cote) {
    s.remplacant[size_t(cote)] = NomRemplacable(d, Remplacant(F, cote));
    for (int k = 0; k < 3; ++k)
      s.places[size_t(cote)].push_back(
          {cote == 0 ? std::string(1, char('A' + k)) : std::string(1, char('X' + k)),
           NomRemplacable(d, CleJoueur(F, cote, k))});
  }
  return s;
}

// Works in two passes: games 1 to 5 go back to the standard line-up, then each side's choice is
// applied on top. This way a previous choice leaves no trace.
void EnregistrerRemplacantsProB(TDATA& d, const SaisieRemplacantsPro& s) {
  const int F = d.FeuilleCourante.IDFEUILLE;
  const auto A = [F](int k) { return CleJoueur(F, 0, k); };
  const auto X = [F](int k) { return CleJoueur(F, 1, k); };
  struct Standard {
    int a, dblA;
    const char* lettreA;
    int x, dblX;
    const char* lettreX;
    const char* genre;
  };
  // lines 0, 1, 2 of each side; -1: no partner
  const Standard ordre[] = {{0, -1, "A", 0, -1, "X", "S"},
                            {1, -1, "B", 1, -1, "Y", "S"},
                            {2, -1, "C", 2, -1, "Z", "S"},
                            {1, -1, "B", 0, -1, "X", "S"},
                            {0, 2, "AC", 1, 2, "YZ", "D"}};
  for (int n = 1; n <= 5; ++n) {
    const Standard& o = ordre[n - 1];
    typePartie p = LirePartie(d, ClePartie(F, n));
    p.IDJOUEURA = A(o.a);
    p.LETTREA = o.lettreA;
    p.IDJOUEURDBLA = o.dblA < 0 ? 0 : A(o.dblA);
    p.IDJOUEURX = X(o.x);
    p.LETTREX = o.lettreX;
    p.IDJOUEURDBLX = o.dblX < 0 ? 0 : X(o.dblX);
    p.IDREMPLACANTA = p.IDREMPLACANTX = p.TMA = p.TMX = 0;
    p.LETTREREMPLACANTA.clear();
    p.LETTREREMPLACANTX.clear();
    p.GENRE = o.genre;
    EcrirePartie(d, p, ClePartie(F, n));
  }
  struct Choix {
    int partie, joueur, partenaire;  // partner -1: none
    const char* lettre;
    bool tm;
  };
  // place 1 to 3 of each side (X keeps its own letter in game 4)
  const Choix choixA[] = {{5, 0, 2, "RptC", false}, {4, 1, -1, "Rpt", false}, {5, 2, 0, "RptA", true}};
  const Choix choixX[] = {{4, 0, -1, "X", false}, {5, 1, 2, "ZRpt", true}, {5, 2, 1, "YRpt", false}};
  for (int cote = 0; cote < 2; ++cote) {
    const int c = s.choix[size_t(cote)];
    // Without a valid choice the side keeps the standard line-up written above.
    if (c < 1 || c > 3) continue;
    const Choix& ch = (cote == 0 ? choixA : choixX)[c - 1];
    // Both sides may alter game 5, for example with place 1 for A and place 2 for X, so the record
    // is read again to keep the first change.
    typePartie p = LirePartie(d, ClePartie(F, ch.partie));
    const int sub = Remplacant(F, cote);
    const int joueur = CleJoueur(F, cote, ch.joueur);
    const int partenaire = ch.partenaire < 0 ? 0 : CleJoueur(F, cote, ch.partenaire);
    if (cote == 0) {
      p.IDJOUEURA = joueur;
      p.LETTREA = ch.lettre;
      p.IDREMPLACANTA = sub;
      p.LETTREREMPLACANTA = "Rpt";
      p.IDJOUEURDBLA = partenaire;
      // Holds the substitute for the choices flagged tm (place 3 of A, place 2 of X) and 0 for the
      // others.
      p.TMA = ch.tm ? sub : 0;
    } else {
      p.IDJOUEURX = joueur;
      p.LETTREX = ch.lettre;
      p.IDREMPLACANTX = sub;
      p.LETTREREMPLACANTX = "Rpt";
      p.IDJOUEURDBLX = partenaire;
      p.TMX = ch.tm ? sub : 0;
    }
    EcrirePartie(d, p, ClePartie(F, ch.partie));
  }
}

// Fills s only once the game is accepted; on a refusal the caller's form is untouched. Text
// without a number reads as 0 and is refused without a message.
bool ValiderPartieRemplacants(TDATA& d, SaisieRemplacantsGeneral& s, const std::string& numero) {
  const int n = ExtraireEntierSur(numero, 1, 0);
  if (n == 0) return false;
  const int F = d.FeuilleCourante.IDFEUILLE;
  const int code = d.FeuilleCourante.GENREFEUILLE;
  // Tested before the record is read, as the number comes from the user.
  if (n < 1 || n > NombreParties(code)) {
    d.Messages.Avertir("Cette partie n'existe pas\r");
    return false;
  }
  const typePartie p = LirePartie(d, ClePartie(F, n));
  if (p.GENRE == "D") {
    d.Messages.Avertir("cette partie est un doubble\rAbandon");
    return false;
  }
  // A name is looked up only for a one-letter code; otherwise, or when the name is empty, the
  // title reads like "A  -  ABSENT".
  const auto titre = [&](const std::string& lettre, int id) {
    std::string nom = lettre.size() == 1 ? Rogner(NomRemplacable(d, id)) : std::string();
    return lettre + "  -  " + (nom.empty() ? std::string("ABSENT") : nom);
  };
  s = SaisieRemplacantsGeneral{};
  s.partie = n;
  s.joueurs = std::min(JoueursParEquipe(code), 6);
  s.titreA = titre(p.LETTREA, p.IDJOUEURA);
  s.titreX = titre(p.LETTREX, p.IDJOUEURX);
  for (int cote = 0; cote < 2; ++cote)
    for (int k = 1; k <= s.joueurs; ++k) {
      LigneDouble& l = s.cadres[size_t(cote)].lignes[size_t(k - 1)];
      l.visible = true;
      l.lettre = LettreJoueur(cote, k, code);
      l.nom = NomJoueurLettre(d, F, code, l.lettre);
      l.texte = l.lettre + "   " + l.nom;
    }
  return true;
}

// True also covers a game number out of range, where nothing is written. False means that a side
// had more than one row ticked.
bool EnregistrerRemplacantsGeneral(TDATA& d, const SaisieRemplacantsGeneral& s) {
  const int F = d.FeuilleCourante.IDFEUILLE;
  if (s.partie < 1 || s.partie > NombreParties(d.FeuilleCourante.GENREFEUILLE)) return true;
  std::array<int, 2> ligne{0, 0};  // 1-based row ticked, 0 none
  // Both sides are checked before anything is written, so an error on side X does not leave side A
  // half stored.
  for (int cote = 0; cote < 2; ++cote) {
    int n = 0;
    for (int k = 1; k <= s.joueurs; ++k)
      if (s.cadres[size_t(cote)].lignes[size_t(k - 1)].coche) {
        ++n;
        ligne[size_t(cote)] = k;
      }
    if (n > 1) {
      d.Messages.Avertir("Erreur de saisie\rAbandon");
      return false;
    }
  }
  typePartie p = LirePartie(d, ClePartie(F, s.partie));
  // Call it only for a side with a ticked row: with 0 the index would wrap below zero.
  const auto lettre = [&](int cote) {
    return s.cadres[size_t(cote)].lignes[size_t(ligne[size_t(cote)] - 1)].lettre;
  };
  p.IDREMPLACANTA = ligne[0] ? CleJoueur(F, 0, ligne[0] - 1) : 0;
  p.LETTREREMPLACANTA = ligne[0] ? lettre(0) : std::string();
  p.IDREMPLACANTX = ligne[1] ? CleJoueur(F, 1, ligne[1] - 1) : 0;
  p.LETTREREMPLACANTX = ligne[1] ? lettre(1) : std::string();
  EcrirePartie(d, p, ClePartie(F, s.partie));
  EnregistrerClasseur(d);
  return true;
}
