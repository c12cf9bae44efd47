/*
 * Turns the current sheet held in TDATA into an XML document and saves it under Racine, and
 * separately prepares text for sending. The document is built by appending strings in a fixed
 * order: the match, the two teams, then the games, each read by its key. For sending,
 * LireFichierTexte gives a file's text with uniform line ends and TrameExport puts a header with
 * length, match and label in front of a text.
 */
#include "bluetooth/export_fiches.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

#include "core/accesseurs.h"
#include "core/catalogue.h"
#include "core/fichiers_config.h"
#include "core/tdata.h"
#include "core/texte.h"

namespace fs = std::filesystem;

namespace talvo::bt {

namespace {

// Keeps no stack of open elements, so each Ouvrir needs its Fermer with the same name, in the
// right order, from the caller.
class Ecrivain {
 public:
  void Element(const char* nom, const std::string& valeur) {
    if (valeur.empty()) {
      x_ += std::string("<") + nom + "/>";
      return;
    }
    // the writer escapes element text itself (a reader sees the text as given)
    x_ += std::string("<") + nom + ">" + EchapperXml(valeur) + "</" + nom + ">";
  }
  void Element(const char* nom, int valeur) { Element(nom, std::to_string(valeur)); }
  void Ouvrir(const char* nom) { x_ += std::string("<") + nom + ">"; }
  void Fermer(const char* nom) { x_ += std::string("</") + nom + ">"; }
  std::string& Document() { return x_; }

 private:
  // The declared encoding is not enforced: values are appended byte for byte, so they must already
  // be single-byte text.
  std::string x_ = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n";
};

std::string NomJoueur(const typeJoueur& j) { return j.NOM + " " + j.PRENOM; }
// Compares the whole "NOM PRENOM" after trimming, so a player named "Absent" with an empty PRENOM
// counts as absent despite the space in between.
bool Absent(const typeJoueur& j) { return Rogner(Minuscules(NomJoueur(j))) == "absent"; }

// With ECHELON "N", PLACE "12" and 1850 points the result is "N12-1850"; when the first two are
// blank no dash is added.
std::string PointsJoueur(const typeJoueur& j) {
  if (Absent(j)) return {};
  std::string t = j.ECHELON + j.PLACE;
  if (!Rogner(t).empty()) t += "-";
  return t + j.POINTSCLASSEMENTS;
}

// Fills the texts of one side, A for cote 0 and X otherwise. A substitute with an id of 1 or more
// takes the place of the first player only. For any GENRE but "S" both halves are joined by " / ",
// and an absent player leaves his half empty, as in " / DUPONT Jean".
void Cote(TDATA& d, const typePartie& p, int cote, std::string& points, std::string& joueurs) {
  const int remplacant = cote == 0 ? p.IDREMPLACANTA : p.IDREMPLACANTX;
  const typeJoueur j = LireJoueur(d, remplacant >= 1 ? remplacant : (cote == 0 ? p.IDJOUEURA : p.IDJOUEURX));
  const std::string nom = Absent(j) ? std::string() : NomJoueur(j);
  if (p.GENRE == "S") {
    points = PointsJoueur(j);
    joueurs = nom;
    return;
  }
  const typeJoueur partenaire = LireJoueur(d, cote == 0 ? p.IDJOUEURDBLA : p.IDJOUEURDBLX);
  points = PointsJoueur(j) + " / " + PointsJoueur(partenaire);
  joueurs = nom + " / " + (Absent(partenaire) ? std::string() : NomJoueur(partenaire));
}

void Equipe(Ecrivain& w, const char* nom, const typeEquipe& e, int id) {
  w.Ouvrir(nom);
  w.Element("NUMEROCLUB", e.NUMEROCLUB);
  // Free texts are escaped here and once more by Element, so an XML reader gets back the
  // once-escaped form; fields passed raw come back plain.
  w.Element("NOMCLUB", EchapperXml(e.NOMCLUB));
  w.Element("NUMEROENTENTE", e.NUMEROENTENTE);
  w.Element("NOMENTENTE", EchapperXml(e.NOMENTENTE));
  w.Element("NUMEROEQUIPE", e.NUMEROEQUIPE);
  w.Element("IDEQUIPE", id);
  w.Element("LIBELLE", EchapperXml(e.NOMCLUB));
  w.Fermer(nom);
}

}  // namespace

std::string DocumentFichesDeParties(TDATA& d, int partie) {
  const typeFeuille& f = d.FeuilleCourante;
  const typeFormatFeuille format = LireFormatFeuille(f.GENREFEUILLE);
  const int nbParties = NombreParties(f.GENREFEUILLE);
  Ecrivain w;
  w.Ouvrir("liste");
  w.Ouvrir("rencontre");
  w.Element("IDRENCONTRE", f.IDrencontre);
  w.Element("NUMEROJOURNEE", EchapperXml(f.NUMEROJOURNEE));
  w.Element("LETTRECLUBRECEVANT", f.LETTRECLUBRECEVANT);
  w.Element("LIEURENCONTRE", EchapperXml(f.LIEURENCONTRE));
  w.Element("LIGUERENCONTRE", EchapperXml(f.LIGUERENCONTRE));
  // Keeps at most the first ten characters, dropping whatever follows the date; a shorter text
  // passes whole.
  w.Element("DATERENCONTRE", f.DATERENCONTRE.substr(0, 10));
  w.Element("HEURERENCONTRE", f.HEURERENCONTRE);
  w.Element("DIVISIONRENCONTRE", EchapperXml(f.DIVISIONRENCONTRE));
  w.Element("POULERENCONTRE", EchapperXml(f.POULERENCONTRE));
  w.Element("NIVEAURENCONTRE", f.NIVEAURENCONTRE);
  w.Element("GENRERENCONTRE", f.GENRERENCONTRE);
  w.Element("PHASE", EchapperXml(f.PHASE));
  w.Element("TITREGENERAL", EchapperXml(f.TITREGENERAL));
  w.Element("NBPARTIES", nbParties);
  w.Element("NBJOUEURS", format.nbJoueurs);
  w.Element("NBMANCHES", f.MANCHESGAGNANTES);
  w.Fermer("rencontre");
  w.Ouvrir("equipes");
  Equipe(w, "equipeA", d.EquipesCourantes[0], f.IDequipe1);
  Equipe(w, "equipeX", d.EquipesCourantes[1], f.IDequipe2);
  w.Fermer("equipes");
  w.Ouvrir("parties");
  // A positive partie narrows the loop to that game, while NBPARTIES above still gives the count
  // for the whole sheet.
  const int premiere = partie > 0 ? partie : 1;
  const int derniere = partie > 0 ? partie : nbParties;
  for (int n = premiere; n <= derniere; ++n) {
    const int cle = ClePartie(f.IDFEUILLE, n);
    const typePartie p = LirePartie(d, cle);
    const typeScore s = LireScore(d, cle);
    const typePAP plan = LirePAP(d, cle);
    std::string pointsA, joueursA, pointsX, joueursX;
    Cote(d, p, 0, pointsA, joueursA);
    Cote(d, p, 1, pointsX, joueursX);
    w.Ouvrir("PARTIE");
    w.Element("NUMERO", n);
    w.Element("LETTREA", p.LETTREA);
    w.Element("POINTA", EchapperXml(pointsA));
    w.Element("JOUEURA", EchapperXml(joueursA));
    w.Element("LETTREX", p.LETTREX);
    w.Element("POINTX", EchapperXml(pointsX));
    w.Element("JOUEURX", EchapperXml(joueursX));
    const std::string sets[] = {s.SCORE0, s.SCORE1, s.SCORE2, s.SCORE3, s.SCORE4, s.SCORE5, s.SCORE6};
    for (int k = 0; k < 7; ++k) {
      const std::string nom = "MANCHE" + std::to_string(k + 1);
      // A stored "-1" becomes an empty element, so each game carries all seven MANCHE elements
      // whatever the number of sets played.
      w.Element(nom.c_str(), sets[k] == "-1" ? std::string() : sets[k]);
    }
    w.Element("ARBITRE", EchapperXml(Rogner(plan.Arbitre)));
    w.Element("PARTIEJOUEE", s.PARTIEJOUEE);
    w.Fermer("PARTIE");
  }
  w.Fermer("parties");
  w.Fermer("liste");
  w.Document() += "\n";
  // Document returns a reference, so without the move the whole text would be copied.
  return std::move(w.Document());
}

fs::path CheminDocumentFiches(const TDATA& d) { return d.Racine / "TALVObluetooth" / "FichesDeParties.XML"; }

bool EnregistrerDocumentFiches(TDATA& d, int partie) {
  std::error_code ec;
  fs::create_directories(CheminDocumentFiches(d).parent_path(), ec);
  return EnregistrerFichier(d, CheminDocumentFiches(d), DocumentFichesDeParties(d, partie));
}

// Padding to five guarantees that substr has four characters to take: 42 becomes "00042" and gives
// "0042", 123456 gives "3456", and -7 becomes "-0007" and gives "0007".
std::string MatchTrame(int idRencontre) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%05d", idRencontre);
  const std::string t = buf;
  return t.substr(t.size() - 4);
}

std::string TrameExport(int genre, int idRencontre, const std::string& etiquette, std::string_view texte) {
  // Accents go first so that the length counts the text really placed in the frame. Kind 2, match
  // 123456, label "1" and text "abc" give "2-00003-3456-1-abc". Five digits is a minimum width:
  // from 100000 bytes on the length field grows.
  const std::string sans = SansAccents(std::string(texte));
  char longueur[24];
  std::snprintf(longueur, sizeof longueur, "%05zu", sans.size());
  return std::to_string(genre) + "-" + longueur + "-" + MatchTrame(idRencontre) + "-" + etiquette + "-" +
         sans;
}

bool LireFichierTexte(const fs::path& chemin, std::string& texte) {
  std::ifstream in(chemin, std::ios::binary);
  if (!in) return false;
  texte.clear();
  std::string ligne;
  while (std::getline(in, ligne)) {
    // Files with LF or CR LF endings give the same result, and a last line without an ending gets
    // one too.
    if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
    texte += ligne + "\r\n";
  }
  // The loop normally ends with the stream in a failed state at end of file, so only bad() tells a
  // real read error.
  return !in.bad();
}

}  // namespace talvo::bt
