/*
 * Turns the current sheet into one XML text and writes it to a file. TexteFeuilleXML fills a
 * pugixml tree through small Ecrivain handles: first the front with meeting, teams and games, then
 * the back with cards, reserves, referees and the referee's report. Values go in as UTF-8 and the
 * saved text is converted to ISO-8859-1 bytes at the end. Nothing here loads a sheet, so the right
 * one must already be current. Absent values mostly become empty elements, which keeps the
 * structure stable for readers.
 */
#include "drawing/export_xml.h"

#include <algorithm>
#include <pugixml.hpp>
#include <sstream>

#include "core/accesseurs.h"
#include "core/catalogue.h"
#include "core/requetes.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "platform/atomic_file.h"
#include "platform/cp1252.h"
#include "platform/paths.h"

namespace talvo::dessin {

namespace {

// Code page 1252 text as the UTF-8 the document holds, without the characters XML refuses.
std::string VersDocument(const std::string& s) {
  std::string propre;
  propre.reserve(s.size());
  for (char c : s) {
    const auto u = static_cast<unsigned char>(c);
    // XML 1.0 forbids these characters even as references, so one stray byte in a note would make
    // the whole file unreadable to a strict parser.
    if (u < 0x20 && u != '\t' && u != '\n' && u != '\r') continue;
    propre += c;
  }
  return Cp1252VersUtf8(propre);
}

// The saved UTF-8 as ISO-8859-1 bytes; anything above U+00FF becomes a numeric reference.
std::string VersLatin1(const std::string& utf8) {
  // Must run on the serialised text: put into the tree earlier, the "&" of a reference would be
  // escaped to "&amp;". C3 A9 gives 3*64 + 41 = 233, the single byte E9; C5 93 gives 5*64 + 19 =
  // 339, above 255, hence "&#339;".
  std::string r;
  r.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    unsigned cp = b;
    size_t n = 1;
    // The lead byte tells the length of the sequence and its low bits start the code point; each
    // following byte adds six bits.
    if (b >= 0xF0)
      cp = b & 0x07u, n = 4;
    else if (b >= 0xE0)
      cp = b & 0x0Fu, n = 3;
    else if (b >= 0xC0)
      cp = b & 0x1Fu, n = 2;
    // A sequence cut short at the end stops the conversion instead of reading past the string.
    if (i + n > utf8.size()) break;
    for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3Fu);
    i += n;
    if (cp <= 0xFF)
      r += static_cast<char>(cp);
    else
      r += "&#" + std::to_string(cp) + ";";
  }
  return r;
}

// A pugixml node is a light handle, so passing an Ecrivain by value still writes into the same
// tree. The document must outlive every Ecrivain made from it.
class Ecrivain {
 public:
  explicit Ecrivain(pugi::xml_node n) : n_(n) {}
  Ecrivain Noeud(const std::string& nom) { return Ecrivain(n_.append_child(nom.c_str())); }
  void Texte(const std::string& nom, const std::string& valeur) {
    pugi::xml_node e = n_.append_child(nom.c_str());
    // An empty value still leaves its element, without a text child, so the tag is present on
    // every sheet. pugixml escapes markup characters when saving, so values are passed unescaped.
    if (!valeur.empty()) e.append_child(pugi::node_pcdata).set_value(VersDocument(valeur).c_str());
  }
  void Entier(const std::string& nom, int v) { Texte(nom, std::to_string(v)); }

 private:
  pugi::xml_node n_;
};

// Flags are written as "1" or left empty; any value other than 1 counts as unset.
std::string Un(int v) { return v == 1 ? "1" : ""; }

// Writes one team under the node it is given, then its players. cote is 0 for A and 1 for X, and p
// is the number of player lines of the format.
void Equipe(TDATA& d, Ecrivain e, int cote, int p) {
  const typeEquipe& q = d.EquipesCourantes[static_cast<size_t>(cote)];
  e.Texte("NUMEROCLUB", q.NUMEROCLUB);
  e.Texte("NOMCLUB", q.NOMCLUB);
  e.Texte("NUMEROENTENTE", q.NUMEROENTENTE);
  e.Texte("NOMENTENTE", q.NOMENTENTE);
  e.Entier("NUMEROEQUIPE", q.NUMEROEQUIPE);
  e.Texte("NOMCAPITAINE", Majuscules(q.NOMCAPITAINE));
  e.Texte("PRENOMCAPITAINE", CapitaliserMots(q.PRENOMCAPITAINE));
  e.Texte("NUMEROLICENCECAPITAINE", q.NUMEROLICENCECAPITAINE);
  e.Texte("DOUBLE1", q.DOUBLE1);
  e.Texte("DOUBLE2", q.DOUBLE2);
  e.Texte("DOUBLE3", q.DOUBLE3);
  e.Entier("TOTALPOINTS", q.TOTALPOINTS);
  e.Entier("SETS", q.SETS);
  e.Entier("DETAILPOINTS", q.DETAILPOINTS);
  e.Entier("FORFAIT", q.FORFAIT);
  e.Texte("MAILCOR", q.MAILCOR);
  e.Texte("NOMCOR", q.NOMCOR);
  e.Texte("PRENOMCOR", q.PRENOMCOR);
  e.Texte("TELCOR", q.TELCOR);
  const int F = d.FeuilleCourante.IDFEUILLE;
  for (int j = 1; j <= p && j <= 10; ++j) {
    // Players of both teams share one array, ten lines each: player 3 of X is at 10 + 3 - 1 = 12.
    const typeJoueur& jo = d.JoueursCourants[static_cast<size_t>(10 * cote + j - 1)];
    Ecrivain x = e.Noeud("JOUEUR" + std::to_string(j));
    x.Texte("NUMEROLICENCEJOUEUR", jo.NUMEROLICENCE);
    x.Texte("NOMJOUEUR", Majuscules(jo.NOM));
    x.Texte("PRENOMJOUEUR", CapitaliserMots(jo.PRENOM));
    x.Texte("POINTSCLASSEMENTSJOUEUR", jo.POINTSCLASSEMENTS);
    x.Texte("DATEMUTATIONJOUEUR", jo.DATEMUTATION);
    x.Texte("NATIONALITEJOUEUR", jo.NATIONALITE);
    x.Texte("CATEGORIEJOUEUR", jo.CATEGORIE);
    x.Texte("CATEGORIEADMINISTRATIVEJOUEUR", jo.CATEGORIEADMINISTRATIVE);
    x.Texte("TYPELICENCEJOUEUR", jo.TYPELICENCE);
    x.Texte("DATEVALIDATIONLICENCEJOUEUR", jo.DATEVALIDATIONLICENCE);
    // Cards are looked up by zero-based player index, while the element names count from 1.
    x.Texte("CARTONS", CartonJoueur(d, F, cote, j - 1));
    x.Texte("CERTIFICAT", jo.CERTIFICAT);
    x.Texte("NAISSANCE", jo.NAISSANCE);
  }
}

const char* Remarque(int s) {
  static const char* const textes[] = {"partie jouée",          "partie entre 2 absents donc non jouée",
                                       "joueur A forfait",      "joueur X forfait",
                                       "joueur A abandon",      "joueur X abandon",
                                       "joueurs A et X abandon"};
  // States 1 to 7 map to entries 0 to 6; others, such as -1, give an empty remark.
  return s >= 1 && s <= 7 ? textes[s - 1] : "";
}

// A set stored as "-1" was not played and becomes an empty element.
std::string Manche(const std::string& s) { return s == "-1" ? std::string() : s; }

}  // namespace

std::string TexteJoueurPartieXML(TDATA& d, const typePartie& p, int cote, int s) {
  const std::string marque = MarqueEtatPartie(cote, s);
  const int remplacant = cote == 0 ? p.IDREMPLACANTA : p.IDREMPLACANTX;
  // The replacement, when there is one, is named in place of the first player; the partner read
  // below for doubles has none.
  const int premier = remplacant > 0 ? remplacant : (cote == 0 ? p.IDJOUEURA : p.IDJOUEURX);
  const typeJoueur j = LireJoueur(d, premier);
  std::string texte;
  if (p.GENRE == "S") {
    texte = marque + SansAbsent(j.NOM) + " " + j.PRENOM;
  } else {
    const typeJoueur j2 = LireJoueur(d, cote == 0 ? p.IDJOUEURDBLA : p.IDJOUEURDBLX);
    texte = SansAbsent(j.NOM + " " + j.PRENOM) + " / " + SansAbsent(j2.NOM + " " + j2.PRENOM);
  }
  // In singles an emptied name leaves a leading space before the first name, which this trim
  // removes.
  return Rogner(texte);
}

std::string TexteFeuilleXML(TDATA& d) {
  const typeFeuille& f = d.FeuilleCourante;
  const int F = f.IDFEUILLE;
  const typeFormatFeuille fmt = LireFormatFeuille(f.GENREFEUILLE);
  // Caps the format's counts at the ten player lines of a team and at the size of the score array,
  // both indexed below.
  const int p = std::min(fmt.nbJoueurs, 10), g = std::min(fmt.nbParties, EtatFeuilleCourante::NB_PARTIES);

  pugi::xml_document doc;
  pugi::xml_node decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "ISO-8859-1";
  Ecrivain racine(doc.append_child("liste"));
  Ecrivain recto = racine.Noeud("recto");

  Ecrivain t = recto.Noeud("typeFeuille");
  t.Entier("IDFEUILLE", f.IDFEUILLE);
  t.Texte("ONGLET", f.ONGLET);
  t.Texte("NUMEROJOURNEE", f.NUMEROJOURNEE);
  t.Texte("LETTRECLUBRECEVANT", f.LETTRECLUBRECEVANT);
  t.Entier("ARBITRAGEPARTAGE", f.ARBITRAGEPARTAGE);
  // The numeric code goes into CODEFEUILLE, while the element called GENREFEUILLE carries the text
  // from OrdrePartiesCode; a reader needing the code must take the first.
  t.Entier("CODEFEUILLE", f.GENREFEUILLE);
  t.Texte("GENREFEUILLE", OrdrePartiesCode(f.GENREFEUILLE));
  t.Entier("SCOREACQUIS", f.SCOREACQUIS);
  t.Texte("NOMJA", f.NOMJA);
  t.Texte("PRENOMJA", f.PRENOMJA);
  t.Texte("EMAILJA", f.EMAILJA);
  t.Texte("TELDOMJA", f.TELDOMJA);
  t.Texte("TELMOBJA", f.TELMOBJA);
  t.Entier("EXPORTMAILJA", f.EXPORTMAILJA);
  t.Texte("NUMEROLICENCEJA", f.NUMEROLICENCEJA);
  t.Texte("NUMEROCLUBJA", f.NUMEROCLUBJA);
  t.Texte("NOMCLUBJA", f.NOMCLUBJA);
  t.Texte("LIEURENCONTRE", f.LIEURENCONTRE);
  t.Texte("LIGUERENCONTRE", f.LIGUERENCONTRE);
  // Ten characters are enough for a day, month and four-digit year; anything after them, such as a
  // time, is cut.
  t.Texte("DATERENCONTRE", CaracteresGauche(f.DATERENCONTRE, 10));
  t.Texte("HEURERENCONTRE", f.HEURERENCONTRE);
  t.Texte("DIVISIONRENCONTRE", f.DIVISIONRENCONTRE);
  t.Texte("POULERENCONTRE", f.POULERENCONTRE);
  t.Texte("NIVEAURENCONTRE", f.NIVEAURENCONTRE);
  t.Texte("GENRERENCONTRE", f.GENRERENCONTRE);
  t.Texte("PHASE", f.PHASE);
  t.Texte("TITREGENERAL", f.TITREGENERAL);
  t.Texte("DATETHEORIQUE", f.DATETHEORIQUE);

  Equipe(d, recto.Noeud("equipeA"), 0, p);
  Equipe(d, recto.Noeud("equipeX"), 1, p);

  Ecrivain parties = recto.Noeud("parties");
  for (int n = 1; n <= g; ++n) {
    // The players come from the stored game record, the scores from the current sheet's array in
    // memory, where game n is entry n - 1.
    const typePartie pa = LirePartie(d, ClePartie(F, n));
    const typeScore& sc = d.ScoresCourants[static_cast<size_t>(n - 1)];
    const int s = sc.PARTIEJOUEE;
    Ecrivain x = parties.Noeud("PARTIE" + std::to_string(n));
    // The letter follows the same choice as the player text, so a replacement appears with his own
    // letter.
    x.Texte("LETTREA", pa.IDREMPLACANTA > 0 ? pa.LETTREREMPLACANTA : pa.LETTREA);
    x.Texte("JOUEURA", TexteJoueurPartieXML(d, pa, 0, s));
    x.Texte("LETTREX", pa.IDREMPLACANTX > 0 ? pa.LETTREREMPLACANTX : pa.LETTREX);
    x.Texte("JOUEURX", TexteJoueurPartieXML(d, pa, 1, s));
    const std::string* sets[] = {&sc.SCORE0, &sc.SCORE1, &sc.SCORE2, &sc.SCORE3,
                                 &sc.SCORE4, &sc.SCORE5, &sc.SCORE6};
    // All seven set elements are written whatever the format; those not played stay empty.
    for (int k = 0; k < 7; ++k) x.Texte("MANCHE" + std::to_string(k + 1), Manche(*sets[k]));
    // Points are blank only when both sides hold -1; a real 0 is written as "0".
    const bool sansPoints = sc.POINTSA == -1 && sc.POINTSX == -1;
    x.Texte("POINTSA", sansPoints ? "" : std::to_string(sc.POINTSA));
    x.Texte("POINTSX", sansPoints ? "" : std::to_string(sc.POINTSX));
    x.Texte("CODEREMARQUE1", s == -1 ? "" : std::to_string(s));
    x.Texte("REMARQUE1", cp(Remarque(s)));
    // Same condition as the star of the XHTML page, but the points above are kept and the game is
    // only flagged. With SCOREACQUIS 1 and PARTIESCOREACQUIS 10, game 11 in state 3 is flagged,
    // game 10 is not.
    const bool horsCompte = f.SCOREACQUIS >= 1 && n > f.PARTIESCOREACQUIS && (s == 1 || (s >= 3 && s <= 7));
    x.Texte("CODEREMARQUE2", horsCompte ? "1" : "");
    x.Texte("REMARQUE2", horsCompte ? cp("partie non comptabilisée") : "");
  }

  Ecrivain verso = racine.Noeud("verso");
  Ecrivain cartons = verso.Noeud("cartons");
  // Ten elements are always written. A card whose IDCARTON is 0 does not exist and gets empty
  // elements, but NROEQUIPE and NROJOUEUR are left out for it, so readers must accept their
  // absence.
  for (int k = 1; k <= 10; ++k) {
    const typeCarton c = LireCarton(d, CleCarton(F, k - 1));
    const bool existe = c.IDCARTON != 0;
    Ecrivain x = cartons.Noeud("CARTON" + std::to_string(k));
    x.Texte("NOM", existe ? c.NOMPRENOM : "");
    x.Texte("ASSOCIATION", existe ? c.ASSOCIATION : "");
    x.Texte("JAUNE", existe ? Un(c.JAUNE) : "");
    x.Texte("JAUNEROUGE1", existe ? Un(c.JAUNEROUGE1) : "");
    x.Texte("JAUNEROUGE2", existe ? Un(c.JAUNEROUGE2) : "");
    x.Texte("ROUGE", existe ? Un(c.ROUGE) : "");
    if (existe) {
      x.Entier("NROEQUIPE", c.NROEQUIPE);
      x.Entier("NROJOUEUR", c.NROJOUEUR);
    }
    x.Texte("MOTIF", existe ? Rogner(c.MOTIF) : "");
  }
  Ecrivain reserves = verso.Noeud("reserves");
  for (int k = 1; k <= 4; ++k) {
    const typeReserve r = LireReserve(d, CleReserve(F, k - 1));
    // Only kinds 1 and 2 count as a filled entry; for others the time, score and note stay empty
    // rather than showing the record's numbers.
    const bool genre = r.GENRERESERVE == 1 || r.GENRERESERVE == 2;
    Ecrivain x = reserves.Noeud("RESERVE" + std::to_string(k));
    x.Texte("CODEGENRE", genre ? std::to_string(r.GENRERESERVE) : "");
    x.Texte("GENRE", !genre ? "" : cp(r.GENRERESERVE == 1 ? "Réserve" : "Réclamation"));
    std::string minute = std::to_string(r.MINUTE);
    // Pads to two digits, so minute 5 becomes "05"; a negative value is left as it is.
    if (r.MINUTE >= 0 && minute.size() < 2) minute = "0" + minute;
    x.Texte("HEURE", genre ? std::to_string(r.HEURE) : "");
    x.Texte("MINUTE", genre ? minute : "");
    x.Texte("SCOREA", genre ? std::to_string(r.SCOREA) : "");
    x.Texte("SCOREX", genre ? std::to_string(r.SCOREX) : "");
    x.Texte("NOTE", genre ? Rogner(r.NOTERESERVE) : "");
    x.Texte("DEPOT", r.DEPOT == 0 ? cp("équ A") : r.DEPOT == 1 ? cp("équ X") : "");
  }
  // every referee key of the sheet, whatever filter a window left on the table
  Ecrivain arbitres = verso.Noeud("arbitres");
  int k = 0;
  for (int i = 0; i <= 99; ++i) {
    const int ligne = d.CDSarbitres.FindRow("IDARBITRE", Value{int32_t{CleArbitre(F, i)}});
    if (ligne < 0) continue;
    // The flag is accepted as the integer 1 or as a true boolean; any other type or value leaves
    // the referee out.
    const Value verso1 = d.CDSarbitres.Get(ligne, "VERSO");
    const auto* vi = std::get_if<int32_t>(&verso1);
    const auto* vb = std::get_if<bool>(&verso1);
    if (!((vi && *vi == 1) || (vb && *vb))) continue;
    auto texte = [&](const char* col) {
      // A column that does not hold text gives an empty string instead of failing.
      const Value v = d.CDSarbitres.Get(ligne, col);
      const auto* s = std::get_if<std::string>(&v);
      return s ? Rogner(*s) : std::string();
    };
    // Numbered after the filter, so the elements run 1, 2, 3 without gaps even when the keys kept
    // are 0, 4 and 7.
    Ecrivain x = arbitres.Noeud("ARBITRE" + std::to_string(++k));
    x.Texte("NOM", texte("NOM"));
    x.Texte("PRENOM", texte("PRENOM"));
    x.Texte("NUMLICENCE", texte("NUMLICENCE"));
  }
  verso.Texte("RAPPORTJA", Rogner(LireVerso(d, F).RAPPORTJA));

  std::ostringstream flux;
  // Saved as UTF-8 although the declaration says ISO-8859-1, because VersLatin1 then produces the
  // declared bytes; pugixml's own Latin-1 output would replace characters above U+00FF with "?".
  doc.save(flux, "", pugi::format_raw, pugi::encoding_utf8);
  return VersLatin1(flux.str());
}

std::optional<std::filesystem::path> CheminFeuilleXML(TDATA& d, const std::string& nom) {
  return CheminDans(d.Racine / "TALVOxml", nom + ".xml");
}

Status ExporterFeuilleXML(TDATA& d, int /*id*/, const std::filesystem::path& chemin) {
  return EcrireFichierAtomique(chemin, TexteFeuilleXML(d));
}

}  // namespace talvo::dessin
