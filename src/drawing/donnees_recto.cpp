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

// Label of a team: its stored label when that ends with its number, else the short club names
// and the number; empty for a team with no club and number 0.
std::string Libelle(const typeEquipe& e) {
  const std::string n = std::to_string(e.NUMEROEQUIPE);
  const std::string l = Rogne(e.LIBELLE), fin = " " + n;
  std::string r;
  if (l.size() >= fin.size() && l.compare(l.size() - fin.size(), fin.size(), fin) == 0)
    r = e.LIBELLE;
  else if (!e.NUMEROENTENTE.empty())
    r = e.CLUBCOURT + " - " + e.ENTENTECOURT + "  " + n;
  else
    r = e.CLUBCOURT + "  " + n;
  return Rogne(r) == "0" ? std::string() : r;
}

// Card text of player p (0-based) of the side: the last card the sheet's card rows give.
std::string Carton(TDATA& d, int F, int cote, int p) {
  std::string t;
  for (int k = 0; k < 10; ++k) {
    const typeCarton c = LireCarton(d, CleCarton(F, k));
    if (c.NROEQUIPE != cote || c.NROJOUEUR != p) continue;
    if (c.JAUNE == 1) t = "J";
    if (c.JAUNEROUGE1 == 1) t = "J+R1";
    if (c.JAUNEROUGE2 == 1) t = "J+R2";
    if (c.ROUGE == 1) t = "R";
  }
  return t;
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
    s.libelle[c] = Libelle(e);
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
    for (int c = 0; c < 2; ++c)
      for (int p = 0; p < 10; ++p)
        s.carton[static_cast<size_t>(c)][static_cast<size_t>(p)] = Carton(d, id, c, p);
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
