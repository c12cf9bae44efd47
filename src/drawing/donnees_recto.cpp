#include "drawing/donnees_recto.h"

#include "core/tdata.h"
#include "drawing/signatures.h"
#include "platform/cp1252.h"

namespace talvo::dessin {

namespace {

std::string Rogne(const std::string& s) {
  size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// One row of a table read by column name; a missing column reads as empty.
class Ligne {
 public:
  Ligne(talvo::Table& t, int row) : t_(t), row_(row) {}
  std::string Texte(const char* col) const {
    if (row_ < 0 || t_.FieldIndex(col) < 0) return {};
    const talvo::Value v = t_.Get(row_, col);
    if (auto s = std::get_if<std::string>(&v)) return *s;
    if (auto i = std::get_if<int32_t>(&v)) return std::to_string(*i);
    return {};
  }
  int Entier(const char* col) const {
    if (row_ < 0 || t_.FieldIndex(col) < 0) return 0;
    const talvo::Value v = t_.Get(row_, col);
    if (auto i = std::get_if<int32_t>(&v)) return *i;
    if (auto b = std::get_if<bool>(&v)) return *b ? 1 : 0;
    return 0;
  }

 private:
  talvo::Table& t_;
  int row_;
};

int Rangee(talvo::Table& t, const char* cle, int valeur) {
  if (t.FieldIndex(cle) < 0) return -1;
  return t.FindRow(cle, talvo::Value(int32_t(valeur)));
}

typeJoueur LireJoueurTable(TDATA& d, int cle) {
  typeJoueur j;
  if (cle <= 0) return j;
  const Ligne l(d.CDSjoueurEquipe, Rangee(d.CDSjoueurEquipe, "IDJOUEUREQUIPE", cle));
  j.IDJOUEUREQUIPE = cle;
  j.NOM = l.Texte("NOM");
  j.PRENOM = l.Texte("PRENOM");
  j.NUMEROLICENCE = l.Texte("NUMEROLICENCE");
  return j;
}

typePartie LirePartieTable(TDATA& d, int cle) {
  typePartie p;
  p.IDPARTIE = cle;
  const Ligne l(d.CDSpartie, Rangee(d.CDSpartie, "IDPARTIE", cle));
  p.IDJOUEURA = l.Entier("IDJOUEURA");
  p.IDREMPLACANTA = l.Entier("IDREMPLACANTA");
  p.IDJOUEURX = l.Entier("IDJOUEURX");
  p.IDREMPLACANTX = l.Entier("IDREMPLACANTX");
  p.LETTREA = l.Texte("LETTREA");
  p.LETTREX = l.Texte("LETTREX");
  p.LETTREREMPLACANTA = l.Texte("LETTREREMPLACANTA");
  p.LETTREREMPLACANTX = l.Texte("LETTREREMPLACANTX");
  p.IDJOUEURDBLA = l.Entier("IDJOUEURDBLA");
  p.IDJOUEURDBLX = l.Entier("IDJOUEURDBLX");
  p.GENRE = l.Texte("GENRE");
  return p;
}

bool UneLigneAvec(talvo::Table& t, const char* cle, int base, int n, const char* col, auto test) {
  for (int i = 0; i < n; ++i) {
    const int r = Rangee(t, cle, base + i);
    if (r >= 0 && test(Ligne(t, r), col)) return true;
  }
  return false;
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
  const int np = std::clamp(s.format.nbParties, 0, 50);
  s.parties.resize(static_cast<size_t>(np));
  for (int n = 0; n < np; ++n) {
    PartieRecto& pr = s.parties[static_cast<size_t>(n)];
    pr.partie = LirePartieTable(d, id * 100 + n);
    const typePartie& p = pr.partie;
    pr.joueurA = LireJoueurTable(d, p.IDREMPLACANTA >= 1 ? p.IDREMPLACANTA : p.IDJOUEURA);
    pr.joueurX = LireJoueurTable(d, p.IDREMPLACANTX >= 1 ? p.IDREMPLACANTX : p.IDJOUEURX);
    pr.partenaireA = LireJoueurTable(d, p.IDJOUEURDBLA);
    pr.partenaireX = LireJoueurTable(d, p.IDJOUEURDBLX);
    for (typeJoueur* j : {&pr.joueurA, &pr.joueurX, &pr.partenaireA, &pr.partenaireX}) {
      for (char& ch : j->NOM)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 32);
    }
  }
  auto genre = [](int g) { return [g](const Ligne& l, const char* col) { return l.Entier(col) == g; }; };
  s.reserves = UneLigneAvec(d.CDSreserves, "IDRESERVE", id * 100, 4, "GENRERESERVE", genre(1));
  s.reclamations = UneLigneAvec(d.CDSreserves, "IDRESERVE", id * 100, 4, "GENRERESERVE", genre(2));
  s.cartons = UneLigneAvec(d.CDScartons, "IDCARTON", id * 100, 10, "NOMPRENOM",
                           [](const Ligne& l, const char* col) { return !l.Texte(col).empty(); });
  s.rapportJA = UneLigneAvec(d.CDSverso, "IDVERSO", id, 1, "RAPPORTJA",
                             [](const Ligne& l, const char* col) { return !l.Texte(col).empty(); });
  s.nom5Recevant = d.NomJoueur5Recevant;
  s.nom6Recevant = d.NomJoueur6Recevant;
  s.nom5Visiteur = d.NomJoueur5Visiteur;
  s.nom6Visiteur = d.NomJoueur6Visiteur;
  for (int code = 1; code <= 3; ++code) s.signatures[static_cast<size_t>(code)] = LireSignature(d, code);
  return s;
}

}  // namespace talvo::dessin
