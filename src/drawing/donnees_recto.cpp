/*
 * Gathers the data of the current sheet from TDATA into one DonneesRecto: teams, letters, games
 * with their players, flags, cards and signatures. The sheet's GENREFEUILLE selects the format and
 * the letters. Whatever is looked up by sheet id is read only when that id is valid.
 */
#include "drawing/donnees_recto.h"

#include <algorithm>

#include "core/accesseurs.h"
#include "core/lettres.h"
#include "core/requetes.h"
#include "core/tdata.h"
#include "drawing/images_signatures.h"
#include "platform/cp1252.h"

namespace talvo::dessin {

DonneesRecto LireDonneesRecto(TDATA& d) {
  DonneesRecto s;
  s.feuille = d.FeuilleCourante;
  s.equipes = d.EquipesCourantes;
  s.joueurs = d.JoueursCourants;
  s.scores = d.ScoresCourants;
  s.format = LireFormatFeuille(s.feuille.GENREFEUILLE);
  const int id = s.feuille.IDFEUILLE;
  for (int c = 0; c < 2; ++c) {
    const size_t i = static_cast<size_t>(c);
    s.libelle[i] = LibelleEquipe(d, c);
    s.numeros[i] = NumerosEquipe(d, c);
    s.numerosEntente[i] = NumerosClubEntente(d, c);
  }
  const int code = s.feuille.GENREFEUILLE;
  for (int c = 0; c < 2; ++c) {
    s.lettresEquipe[static_cast<size_t>(c)] = LettresEquipe(code, c);
    // Players are numbered from 1 to 10 but stored from index 0.
    for (int n = 1; n <= 10; ++n)
      s.lettreJoueur[static_cast<size_t>(c)][static_cast<size_t>(n - 1)] = LettreJoueur(c, n, code);
  }
  // With an invalid id, the games list, flags and cards keep the initial values of DonneesRecto.
  if (IdFeuilleValide(id)) {
    // The count from the format is held within 0 to 50, so a negative value can't turn into a huge
    // size.
    const int np = std::clamp(s.format.nbParties, 0, 50);
    s.parties.resize(static_cast<size_t>(np));
    for (int n = 0; n < np; ++n) {
      PartieRecto& pr = s.parties[static_cast<size_t>(n)];
      pr.partie = LirePartie(d, ClePartie(id, n + 1));  // games count from 1
      const typePartie& p = pr.partie;
      // A replacement id of 1 or more takes the place of the named player; the doubles partners
      // have no such substitution.
      pr.joueurA = LireJoueur(d, p.IDREMPLACANTA >= 1 ? p.IDREMPLACANTA : p.IDJOUEURA);
      pr.joueurX = LireJoueur(d, p.IDREMPLACANTX >= 1 ? p.IDREMPLACANTX : p.IDJOUEURX);
      pr.partenaireA = LireJoueur(d, p.IDJOUEURDBLA);
      pr.partenaireX = LireJoueur(d, p.IDJOUEURDBLX);
    }
    s.reserves = FeuilleAReserveGenre1(d, id);
    s.reclamations = FeuilleAReserveGenre2(d, id);
    s.cartons = FeuilleACartons(d, id);
    s.rapportJA = FeuilleARapportJA(d, id);
    for (int c = 0; c < 2; ++c)
      for (int p = 0; p < 10; ++p)
        s.carton[static_cast<size_t>(c)][static_cast<size_t>(p)] = CartonJoueur(d, id, c, p);
  }
  s.nom5Recevant = d.NomJoueur5Recevant;
  s.nom6Recevant = d.NomJoueur6Recevant;
  s.nom5Visiteur = d.NomJoueur5Visiteur;
  s.nom6Visiteur = d.NomJoueur6Visiteur;
  // Signatures sit at the index of their code, so slot 0 is not filled here. This code hides the
  // outer one, which holds GENREFEUILLE.
  for (int code = 1; code <= 3; ++code) s.signatures[static_cast<size_t>(code)] = LireSignature(d, code);
  return s;
}

}  // namespace talvo::dessin
