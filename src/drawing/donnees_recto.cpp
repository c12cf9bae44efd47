#include "drawing/donnees_recto.h"

#include <algorithm>

#include "core/accesseurs.h"
#include "core/lettres.h"
#include "core/tdata.h"
#include "drawing/signatures.h"
#include "platform/cp1252.h"

namespace talvo::dessin {

namespace {

std::string Rogne(const std::string& s) {
  size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

}  // namespace

std::string TextePointsJoueur(const std::string& points, const std::string& echelon,
                              const std::string& place) {
  return Rogne(echelon).empty() ? points : points + " / " + echelon + place;
}

DonneesRecto LireDonneesRecto(TDATA& d) {
  DonneesRecto s;
  s.feuille = d.FeuilleCourante;
  s.equipes = d.EquipesCourantes;
  s.joueurs = d.JoueursCourants;
  s.scores = d.ScoresCourants;
  s.format = LireFormatFeuille(s.feuille.GENREFEUILLE);
  const int id = s.feuille.IDFEUILLE;
  for (size_t c = 0; c < 2; ++c) {
    const typeEquipe& e = s.equipes[c];
    const bool entente = !Rogne(e.NUMEROENTENTE).empty();
    s.numerosEntente[c] = e.NUMEROCLUB + (entente ? " / " + e.NUMEROENTENTE : std::string());
    s.numeros[c] = cp("N° ") + s.numerosEntente[c];
    if (!e.LIBELLE.empty())
      s.libelle[c] = e.LIBELLE;
    else if (!e.CLUBCOURT.empty() || e.NUMEROEQUIPE != 0)
      s.libelle[c] = e.CLUBCOURT + (entente ? " - " + e.ENTENTECOURT : std::string()) + "  " +
                     std::to_string(e.NUMEROEQUIPE);
  }
  const int code = s.feuille.GENREFEUILLE;
  for (int c = 0; c < 2; ++c) {
    s.lettresEquipe[static_cast<size_t>(c)] = LettresEquipe(code, c);
    for (int n = 1; n <= 10; ++n)
      s.lettreJoueur[static_cast<size_t>(c)][static_cast<size_t>(n - 1)] = LettreJoueur(c, n, code);
  }
  if (IdFeuilleValide(id)) {
    const int np = std::clamp(s.format.nbParties, 0, 50);
    s.parties.resize(static_cast<size_t>(np));
    for (int n = 0; n < np; ++n) {
      PartieRecto& pr = s.parties[static_cast<size_t>(n)];
      pr.partie = LirePartie(d, ClePartie(id, n));
      const typePartie& p = pr.partie;
      pr.joueurA = LireJoueur(d, p.IDREMPLACANTA >= 1 ? p.IDREMPLACANTA : p.IDJOUEURA);
      pr.joueurX = LireJoueur(d, p.IDREMPLACANTX >= 1 ? p.IDREMPLACANTX : p.IDJOUEURX);
      pr.partenaireA = LireJoueur(d, p.IDJOUEURDBLA);
      pr.partenaireX = LireJoueur(d, p.IDJOUEURDBLX);
    }
    for (int k = 0; k < 4; ++k) {
      const int g = LireReserve(d, CleReserve(id, k)).GENRERESERVE;
      s.reserves = s.reserves || g == 1;
      s.reclamations = s.reclamations || g == 2;
    }
    for (int k = 0; k < 10; ++k) s.cartons = s.cartons || !LireCarton(d, CleCarton(id, k)).NOMPRENOM.empty();
    s.rapportJA = !LireVerso(d, id).RAPPORTJA.empty();
  }
  s.nom5Recevant = d.NomJoueur5Recevant;
  s.nom6Recevant = d.NomJoueur6Recevant;
  s.nom5Visiteur = d.NomJoueur5Visiteur;
  s.nom6Visiteur = d.NomJoueur6Visiteur;
  for (int code = 1; code <= 3; ++code) s.signatures[static_cast<size_t>(code)] = LireSignature(d, code);
  return s;
}

}  // namespace talvo::dessin
