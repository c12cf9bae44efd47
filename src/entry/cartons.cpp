/*
 * Moves a card between its row and the entry's fields for the current sheet. The row keeps the
 * player's displayed text, so loading finds the selection again by comparing that text with the
 * lines LignesJoueursCarton builds. A line number stands for both side and rank, which validation
 * splits with the same players-per-team count that built the list. The checks come before the row
 * is written or deleted, so a refused entry leaves the stored card alone.
 */
#include "entry/cartons.h"

#include "core/accesseurs.h"
#include "core/catalogue.h"
#include "core/classeur.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "platform/cp1252.h"

using talvo::cp;

namespace {

int Feuille(TDATA& d) { return d.FeuilleCourante.IDFEUILLE; }

// Kept within 1 to 10: JoueursCourants is laid out with ten places per side, and ValiderCarton
// divides by this count.
int JoueursParLigne(TDATA& d) {
  const int n = JoueursParEquipe(d.FeuilleCourante.GENREFEUILLE);
  return n < 1 ? 1 : (n > 10 ? 10 : n);
}

// Returns false so that a check can warn and leave in one statement.
bool Refus(TDATA& d, const char* texte) {
  d.Messages.Avertir(cp(texte));
  return false;
}

// The player of a game's side, as stored in the game row.
bool JoueurDeLaPartie(const typePartie& p, int equipe, int id) {
  // Id 0 would match a player field left at 0, so it is turned away first.
  if (id == 0) return false;
  if (equipe == 0) return id == p.IDJOUEURA || id == p.IDREMPLACANTA || id == p.IDJOUEURDBLA;
  return id == p.IDJOUEURX || id == p.IDREMPLACANTX || id == p.IDJOUEURDBLX;
}

}  // namespace

std::vector<std::string> LignesJoueursCarton(TDATA& d) {
  const int n = JoueursParLigne(d);
  std::vector<std::string> lignes;
  for (int s = 0; s < 2; ++s)
    for (int j = 0; j < n; ++j) {
      const typeJoueur& jr = d.JoueursCourants[static_cast<size_t>(10 * s + j)];
      // An empty place still gives a line (two spaces), which keeps the line numbers aligned with
      // the ranks.
      lignes.push_back(jr.NOM + "  " + jr.PRENOM);
    }
  return lignes;
}

bool CartonParPartie(TDATA& d) {
  const TraitsFeuille t = Traits(d.FeuilleCourante.GENREFEUILLE);
  return t.recto == DispositionRecto::Pro && !t.rectoVeterans;
}

ChampsCarton ChargerCarton(TDATA& d, int k) {
  ChampsCarton c;
  const typeCarton carton = LireCarton(d, CleCarton(Feuille(d), k));
  if (carton.IDCARTON == 0) return c;
  c.motif = carton.MOTIF;
  c.partie = std::to_string(carton.NROPARTIE);
  c.manche = std::to_string(carton.NROMANCHE);
  c.genre = carton.JAUNE ? 1 : carton.JAUNEROUGE1 ? 2 : carton.JAUNEROUGE2 ? 3 : carton.ROUGE ? 4 : 0;
  const auto lignes = LignesJoueursCarton(d);
  // When the stored text matches no line, joueur stays -1 and ValiderCarton asks for a player
  // again.
  for (size_t i = 0; i < lignes.size(); ++i)
    if (lignes[i] == carton.NOMPRENOM) c.joueur = static_cast<int>(i);
  return c;
}

bool ValiderCarton(TDATA& d, int k, const ChampsCarton& c) {
  const int F = Feuille(d);
  const bool parPartie = CartonParPartie(d);
  const std::string motif = Rogner(c.motif);
  // "Néant" asks for a deletion, so a leftover reason or player contradicts it. With no stored
  // card there is nothing to delete and the window simply closes.
  if (c.genre == 0) {
    if (!motif.empty()) return Refus(d, "incompatibilité entre type de carton et motif.\r");
    if (c.joueur >= 0) return Refus(d, "incompatibilité entre type de carton et joueur.\r");
    if (parPartie && !Rogner(c.partie).empty())
      return Refus(d, "incompatibilité entre type de carton et n° partie.\r");
    if (CartonExiste(d, CleCarton(F, k))) {
      talvo::Message m;
      m.kind = talvo::MsgKind::Warning;
      m.text = cp("Confirmez-vous la suppression de ce carton?.\r");
      m.buttons = {talvo::MsgButton::Yes, talvo::MsgButton::No};
      if (d.Messages.Show(m) != talvo::MsgButton::Yes) return false;
      SupprimerCarton(d, CleCarton(F, k));
      EnregistrerClasseur(d, 0);
    }
    return true;
  }
  if (motif.empty()) return Refus(d, "incompatibilité entre type de carton et motif.\r");
  const auto lignes = LignesJoueursCarton(d);
  const int parEquipe = JoueursParLigne(d);
  // An empty line (no player) cannot be chosen.
  const bool joueurValide = c.joueur >= 0 && c.joueur < static_cast<int>(lignes.size()) &&
                            !Rogner(lignes[size_t(c.joueur)]).empty();
  const int equipe = joueurValide ? c.joueur / parEquipe : 0;
  const int rang = joueurValide ? c.joueur % parEquipe : 0;
  const typeJoueur joueur = joueurValide ? d.JoueursCourants[size_t(10 * equipe + rang)] : typeJoueur{};
  int partie = 0;
  int manche = ExtraireEntierSur(c.manche, 1, 0);
  if (parPartie) {
    partie = ExtraireEntierSur(c.partie, 1, 0);
    if (partie < 1 || partie > NombreParties(d.FeuilleCourante.GENREFEUILLE))
      return Refus(d, "Erreur sur le n° de la partie.\r");
    if (manche < 1 || manche > 5) return Refus(d, "Erreur sur le n° de la manche.\r");
    if (joueurValide && !JoueurDeLaPartie(LirePartie(d, ClePartie(F, partie)), equipe, joueur.IDJOUEUREQUIPE))
      return Refus(d, "Le joueur n'est pas sur cette partie.\r");
  }
  if (!joueurValide) return Refus(d, "incompatibilité entre type de carton et joueur.\r");
  // Measured in UTF-8 because accented letters grow: 45 "é" take 45 bytes here but 90 once
  // converted, above the limit of 88.
  if (talvo::Cp1252VersUtf8(motif).size() > LONGUEUR_MOTIF_CARTON) {
    d.Messages.Avertir(cp("motif trop long.\r") + motif + "\r" + "Recommencez");
    return false;
  }
  typeCarton carton;
  carton.IDCARTON = CleCarton(F, k);
  // Must stay the exact text of the line, since ChargerCarton compares against it.
  carton.NOMPRENOM = lignes[size_t(c.joueur)];
  carton.ASSOCIATION = d.EquipesCourantes[size_t(equipe)].NOMCLUB;
  carton.JAUNE = c.genre == 1;
  carton.JAUNEROUGE1 = c.genre == 2;
  carton.JAUNEROUGE2 = c.genre == 3;
  carton.ROUGE = c.genre == 4;
  carton.MOTIF = motif;
  carton.NROEQUIPE = equipe;
  carton.NROJOUEUR = rang;
  carton.NROPARTIE = partie;
  carton.NROMANCHE = manche;
  carton.IDJOUEUR = joueur.IDJOUEUREQUIPE;
  EcrireCarton(d, carton, carton.IDCARTON);
  EnregistrerClasseur(d, 0);
  return true;
}
