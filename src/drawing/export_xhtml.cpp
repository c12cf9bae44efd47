/*
 * Builds the page of a sheet as a list of lines, then joins and saves them. The entry point picks
 * one of two layouts; each loads the sheet into the data store, then sends header, meeting, team
 * and game tables through one Page, which cleans and appends each line. The helpers read the
 * current sheet from the store, so loading must come before them. Their order is fixed too,
 * because markup opened in one helper is closed in another: EnteteParties opens a table that the
 * layout closes, and CellulesBilan ends a row its caller began.
 */
#include "drawing/export_xhtml.h"

#include <algorithm>

#include "core/accesseurs.h"
#include "core/catalogue.h"
#include "core/feuille_courante.h"
#include "core/requetes.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "core/texte_affiche.h"
#include "platform/atomic_file.h"
#include "platform/cp1252.h"
#include "platform/paths.h"

namespace talvo::dessin {

namespace {

// Accents removed, then what is left above ASCII as numeric references, so the page reads the
// same whatever charset a reader assumes; control characters other than tab are dropped.
std::string Ligne(const std::string& s) {
  // Runs on the finished line, after V has escaped the values, so the "&" of a numeric reference
  // is not escaped again. A euro sign still present here is E2 82 AC in UTF-8: 2*4096 + 2*64 + 44
  // = 8364, written "&#8364;".
  const std::string sans = SansAccents(s);
  std::string r;
  r.reserve(sans.size());
  for (char c : sans) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x80) {
      // CR and LF inside a sheet value go too, so one entry of the list stays one line of the
      // file.
      if (u >= 0x20 || u == '\t') r += c;
      continue;
    }
    const std::string utf8 = Cp1252VersUtf8(std::string(1, c));
    unsigned cp = 0;
    if (utf8.size() == 2)
      cp = ((static_cast<unsigned char>(utf8[0]) & 0x1Fu) << 6) |
           (static_cast<unsigned char>(utf8[1]) & 0x3Fu);
    else if (utf8.size() == 3)
      cp = ((static_cast<unsigned char>(utf8[0]) & 0x0Fu) << 12) |
           ((static_cast<unsigned char>(utf8[1]) & 0x3Fu) << 6) |
           (static_cast<unsigned char>(utf8[2]) & 0x3Fu);
    // Values below 0xA0, including the 0 left when the UTF-8 is neither two nor three bytes long,
    // print nothing.
    if (cp >= 0xA0) r += "&#" + std::to_string(cp) + ";";
  }
  return r;
}

// A value from the sheet, safe inside an element or an attribute.
std::string V(const std::string& s) { return EchapperXml(s); }
// Lets numeric fields be written with the same call as texts; digits and a minus sign need no
// escaping.
std::string V(int n) { return std::to_string(n); }

// Appends to the caller's vector without clearing it first, and keeps a reference, so the vector
// must outlive the Page. Each << adds exactly one entry; pieces joined with + before it share a
// line.
class Page {
 public:
  explicit Page(std::vector<std::string>& l) : l_(l) {}
  Page& operator<<(const std::string& s) {
    l_.push_back(Ligne(s));
    return *this;
  }

 private:
  std::vector<std::string>& l_;
};

// Opens html, body and the div that the style rules are scoped to; Fin closes the three in reverse
// order. The declared charset needs no conversion on saving, since Ligne leaves only ASCII.
void Entete(Page& p) {
  p << "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
       "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">"
    << "<html xmlns=\"http://www.w3.org/1999/xhtml\">"
    << "<head>"
    << "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\" />"
    << "<title>feuille de rencontre</title>"
    << "<style type=\"text/css\">"
    << "#gestion_rencontres {font-family: Arial, Verdana, Helvetica, sans-serif}"
    << "#gestion_rencontres {line-height:140%;font-size:0.8em;max-width:800px}"
    << "#gestion_rencontres .table_rencontre,#gestion_rencontres .table_equipes,#gestion_rencontres "
       ".table_matchs{width:100%;background:#e0e0ff;margin-bottom:4px}"
    << "#gestion_rencontres .jaune{font-weight:bold;color:#6B6BB3;background:#FEB}"
    << "#gestion_rencontres td{border:1px solid #FFFFFF;padding:0 2px}"
    << "#gestion_rencontres .table_equipes .licence{float:left}"
    << "#gestion_rencontres .table_equipes .clsmt{float:right;padding-left:2px;border-left:2px solid "
       "#FFFFFF;font-weight:bold}"
    << "#gestion_rencontres .perf{font-weight:bold;background:#FFCCCC}"
    << "#gestion_rencontres .rouge{align:center;font-weight:bold;color:#FF0000}"
    << "#gestion_rencontres .gras{font-weight:bold}"
    << "</style>"
    << "</head>"
    << "<body>"
    << "<div id=\"gestion_rencontres\">";
}

void TableRencontre(TDATA& d, Page& p) {
  const typeFeuille& f = d.FeuilleCourante;
  // The home team is named first in the title, whichever letter it has; any letter other than "A"
  // counts as X.
  const int recevant = f.LETTRECLUBRECEVANT == "A" ? 0 : 1;
  p << "<table class=\"table_rencontre\" border=\"0\" cellspacing=\"1\" cellpadding=\"0\">"
    << "<tbody>"
    << "<tr class=\"jaune\">"
    << "<td colspan=\"4\" align=\"center\">" + V(LibelleEquipe(d, recevant)) +
           "&nbsp;&nbsp;re&ccedil;oit&nbsp;&nbsp;&nbsp;" + V(LibelleEquipe(d, 1 - recevant)) + "</td>"
    << "</tr>"
    << "<tr>"
    << "<td>" + V(f.TITREGENERAL) + "</td>"
    << "<td>" + V(f.NIVEAURENCONTRE) + "</td>"
    << "<td>Division : " + V(f.DIVISIONRENCONTRE) + "</td>"
    << "<td>Poule :" + V(f.POULERENCONTRE) + "</td>"
    << "</tr>"
    << "<tr>"
    << "<td>Phase " + V(f.PHASE) + "</td>" << cp("<td>Journée ") + V(f.NUMEROJOURNEE) + "</td>"
    << "<td>Date : " + V(CaracteresGauche(f.DATERENCONTRE, 10)) + "</td>"
    << "<td>" + V(f.HEURERENCONTRE) + "</td>"
    << "</tr>"
    << "<tr>"
    << "<td>JA " + V(NomPersonneAffiche(f.NOMJA)) + "&nbsp;&nbsp;" + V(PrenomAffiche(f.PRENOMJA)) + "</td>"
    << "<td>Licence " + V(f.NUMEROLICENCEJA) + "</td>"
    << "<td>" + V(f.GENRERENCONTRE) + "</td>"
    << "<td>&nbsp;</td>"
    << "</tr>"
    << "</tbody>"
    << "</table>";
}

void CellulesJoueur(Page& p, const typeJoueur& j) {
  // The rank is added only when PLACE yields a number of at least 1: points "2100", ECHELON "N"
  // and PLACE "25" give "2100 (N25)", an empty PLACE gives "2100".
  const std::string rang =
      ExtraireEntierSur(j.PLACE, 1, -1) >= 1 ? " (" + j.ECHELON + j.PLACE + ")" : std::string();
  p << "<td>"
    << "<div class=\"licence\">" + V(j.NUMEROLICENCE) + "</div>"
    << "<div class=\"clsmt\">" + V(j.POINTSCLASSEMENTS + rang) + "</div>"
    << "</td>"
    << "<td>" + V(NomPersonneAffiche(j.NOM)) + " " + V(PrenomAffiche(j.PRENOM)) + "</td>";
}

// Rows: player lines premiere .. premiere + n - 1 of each team.
void TableEquipes(TDATA& d, Page& p, int premiere, int n) {
  p << "<table class=\"table_equipes\" border=\"0\" cellspacing=\"1\" cellpadding=\"0\">"
    << "<tbody>"
    << "<tr class=\"jaune\">"
    << "<td colspan=\"2\" align=\"center\">" + V(LibelleEquipe(d, 0)) + " (" +
           V(d.EquipesCourantes[0].NUMEROCLUB) + ")</td>"
    << "<td>&nbsp;</td>"
    << "<td colspan=\"2\" align=\"center\">" + V(LibelleEquipe(d, 1)) + " (" +
           V(d.EquipesCourantes[1].NUMEROCLUB) + ")</td>"
    << "</tr>";
  for (int r = premiere; r < premiere + n && r < 10; ++r) {
    p << "<tr>";
    CellulesJoueur(p, d.JoueursCourants[static_cast<size_t>(r)]);
    p << "<td align=\"center\">&nbsp;</td>";
    CellulesJoueur(p, d.JoueursCourants[static_cast<size_t>(10 + r)]);
    p << "</tr>";
  }
  p << "</tbody>"
    << "</table>";
}

// More than three sets to win means up to seven sets are played, otherwise five columns are
// enough. Header, game rows and total rows must all use this same count or the columns shift.
int ColonnesManches(TDATA& d) { return d.FeuilleCourante.MANCHESGAGNANTES > 3 ? 7 : 5; }

void EnteteParties(TDATA& d, Page& p, int c) {
  p << "<table class=\"table_matchs\" border=\"0\" cellspacing=\"1\" cellpadding=\"0\">"
    << "<tbody>"
    << "<tr class=\"jaune\">";
  // A row is c set columns, team A, two point columns and team X, so c + 4 columns; the total rows
  // pad with blanks to the same width.
  for (int k = 1; k <= c; ++k) p << "<td align=\"center\">" + std::to_string(k) + "</td>";
  p << "<td align=\"center\">" + V(LibelleEquipe(d, 0)) + "</td>"
    << "<td colspan=\"2\" align=\"center\">Pts</td>"
    << "<td align=\"center\">" + V(LibelleEquipe(d, 1)) + "</td>"
    << "</tr>";
}

// Empties the text only when all of it is the word: "ABSENT " with an empty first name goes,
// "ABSENT Paul" stays. Anything else is returned untrimmed.
std::string SansAbsentExact(const std::string& s) { return Rogner(s) == "ABSENT" ? std::string() : s; }

// Class of a side's cell: a win against a better-ranked single player, another win, or none.
std::string DebutCellule(bool gagne, bool simple, const typeJoueur& j, const typeJoueur& adversaire) {
  if (!gagne) return "<td>";
  // A single won with 800 points against 1100 is marked "perf"; equal points or a double win give
  // "gras".
  if (simple &&
      ExtraireEntierSur(j.POINTSCLASSEMENTS, 1, 0) < ExtraireEntierSur(adversaire.POINTSCLASSEMENTS, 1, 0))
    return "<td class=\"perf\">";
  return "<td class=\"gras\">";
}

std::string CellulePoints(TDATA& d, int points, int numero, int s) {
  const typeFeuille& f = d.FeuilleCourante;
  // Once the score is reached, later games show a star in place of their points. With
  // PARTIESCOREACQUIS at 10, game 11 in state 1 or 3 to 7 gets the star, while state 2 or game 10
  // shows its points. A value of -1 means no points and leaves the cell blank.
  if (f.SCOREACQUIS >= 1 && numero > f.PARTIESCOREACQUIS && (s == 1 || (s >= 3 && s <= 7)))
    return "<td class=\"rouge\" align=\"center\">*</td>";
  return "<td align=\"center\">" + (points == -1 ? std::string("&nbsp;") : std::to_string(points)) + "</td>";
}

// One game row; section: the players without replacements, initials in doubles.
void LignePartie(TDATA& d, Page& p, int c, int idx, int numero, bool section) {
  // idx is zero-based and selects the game and score records; numero serves only for the
  // comparison in CellulePoints. They differ in the section layout, where numero restarts at 1 in
  // each block.
  const int F = d.FeuilleCourante.IDFEUILLE;
  const typePartie pa = LirePartie(d, CleFeuille(F, idx));
  const typeScore sc = LireScore(d, CleFeuille(F, idx));
  const int s = sc.PARTIEJOUEE;
  const bool simple = pa.GENRE == "S";
  // Pointers let the separate score fields be indexed by column; c is 5 or 7, so it stays within
  // the seven.
  const std::string* sets[] = {&sc.SCORE0, &sc.SCORE1, &sc.SCORE2, &sc.SCORE3,
                               &sc.SCORE4, &sc.SCORE5, &sc.SCORE6};
  p << "<tr>";
  for (int k = 0; k < c; ++k)
    p << "<td align=\"center\">" + (*sets[k] == "-1" ? std::string("&nbsp;") : V(*sets[k])) + "</td>";
  typeJoueur j[2];
  std::string texte[2];
  for (int cote = 0; cote < 2; ++cote) {
    const int titulaire = cote == 0 ? pa.IDJOUEURA : pa.IDJOUEURX;
    const int remplacant = cote == 0 ? pa.IDREMPLACANTA : pa.IDREMPLACANTX;
    // Outside sections a replacement takes the place of the first player, and his points then
    // count in the "perf" comparison. The double partner has no replacement field.
    const int premier = !section && remplacant > 0 ? remplacant : titulaire;
    j[cote] = LireJoueur(d, premier);
    typeJoueur j2 = LireJoueur(d, cote == 0 ? pa.IDJOUEURDBLA : pa.IDJOUEURDBLX);
    j[cote].NOM = NomPersonneAffiche(j[cote].NOM);  // the names as the sheet draws them
    j2.NOM = NomPersonneAffiche(j2.NOM);
    const std::string marque = MarqueEtatPartie(cote, s);
    // Sections test the whole name for absence and shorten first names to initials in doubles; the
    // general layout uses SansAbsent instead, in singles on the last name alone.
    if (section) {
      texte[cote] = marque + (simple ? SansAbsentExact(j[cote].NOM + " " + j[cote].PRENOM)
                                     : SansAbsentExact(j[cote].NOM + " " + Initiales(j[cote].PRENOM)) +
                                           " / " + SansAbsentExact(j2.NOM + " " + Initiales(j2.PRENOM)));
    } else if (simple) {
      texte[cote] = marque + SansAbsent(j[cote].NOM) + " " + j[cote].PRENOM;
    } else {
      texte[cote] = marque + SansAbsent(j[cote].NOM + " " + j[cote].PRENOM) + " / " +
                    SansAbsent(j2.NOM + " " + j2.PRENOM);
    }
  }
  // The winner is the side with more points, so a game at -1 to -1 or a tie highlights neither.
  // The opponents are swapped in the second call so that each side is judged against the other.
  p << DebutCellule(sc.POINTSA > sc.POINTSX, simple, j[0], j[1]) + V(texte[0]) + "</td>"
    << CellulePoints(d, sc.POINTSA, numero, s) << CellulePoints(d, sc.POINTSX, numero, s)
    << DebutCellule(sc.POINTSX > sc.POINTSA, simple, j[1], j[0]) + V(texte[1]) + "</td>"
    << "</tr>";
}

// Writes the last four cells and the closing tr; the caller must have opened the row and padded it
// with c blanks.
void CellulesBilan(TDATA& d, Page& p) {
  const typeEquipe& a = d.EquipesCourantes[0];
  const typeEquipe& x = d.EquipesCourantes[1];
  p << "        <td>Manches " + V(a.SETS) + " , points " + V(a.DETAILPOINTS) + "</td>"
    << "        <td align=\"center\">" + V(a.TOTALPOINTS) + "</td>"
    << "        <td align=\"center\">" + V(x.TOTALPOINTS) + "</td>"
    << "        <td>Manches " + V(x.SETS) + " , points " + V(x.DETAILPOINTS) + "</td>"
    << "    </tr>";
}

void Fin(Page& p) {
  p << "</div>"
    << "</body>"
    << "</html>";
}

}  // namespace

void GenererFeuilleXHTML(TDATA& d, int id, std::vector<std::string>& lignes) {
  // The layout follows the sheet that is current on entry, because id is loaded only inside the
  // chosen function; the two agree when id is the current sheet.
  if (Traits(d.FeuilleCourante.GENREFEUILLE).recto == DispositionRecto::TroisBlocs)
    GenererXHTMLFeuille8006(d, id, lignes);
  else
    GenererXHTMLFeuilleGenerale(d, id, lignes);
}

void GenererXHTMLFeuilleGenerale(TDATA& d, int id, std::vector<std::string>& lignes) {
  ChargerFeuille(d, id);
  Page p(lignes);
  const typeFormatFeuille fmt = LireFormatFeuille(d.FeuilleCourante.GENREFEUILLE);
  const int c = ColonnesManches(d);
  Entete(p);
  TableRencontre(d, p);
  TableEquipes(d, p, 0, fmt.nbJoueurs);
  EnteteParties(d, p, c);
  // Bounded by the format and by NB_PARTIES, the number of games a current sheet holds; records
  // are counted from 0, games from 1.
  for (int n = 1; n <= fmt.nbParties && n <= EtatFeuilleCourante::NB_PARTIES; ++n)
    LignePartie(d, p, c, n - 1, n, false);
  p << "      <tr class=\"jaune\">";
  for (int k = 0; k < c; ++k) p << "        <td>&nbsp;</td>";
  CellulesBilan(d, p);
  p << "    </tbody>"
    << "    </table>";
  Fin(p);
}

void GenererXHTMLFeuille8006(TDATA& d, int id, std::vector<std::string>& lignes) {
  ChargerFeuille(d, id);
  Page p(lignes);
  // At least one block is written even when the traits give none, since the sheet totals are
  // printed inside the last block.
  const int m = std::max(1, Traits(d.FeuilleCourante.GENREFEUILLE).blocs);
  const int F = d.FeuilleCourante.IDFEUILLE;
  const int c = ColonnesManches(d);
  Entete(p);
  TableRencontre(d, p);
  for (int j = 1; j <= m; ++j) {
    TableEquipes(d, p, 3 * (j - 1), 3);
    EnteteParties(d, p, c);
    int totalA = 0, totalX = 0;
    for (int i = 1; i <= 9; ++i) {
      const int idx = 9 * (j - 1) + i - 1;
      LignePartie(d, p, c, idx, i, true);
      const typeScore sc = LireScore(d, CleFeuille(F, idx));
      // An unplayed game holds -1 on both sides; adding it would take one point off each total.
      if (sc.POINTSA == -1 && sc.POINTSX == -1) continue;
      totalA += sc.POINTSA;
      totalX += sc.POINTSX;
    }
    p << "      <tr class=\"jaune\">";
    // One blank more than in the sheet totals, because the cell under team A is empty here: c + 1
    // blanks, two totals and a last blank make c + 4.
    for (int k = 0; k < c + 1; ++k) p << "        <td>&nbsp;</td>";
    p << "        <td align=\"center\">" + V(totalA) + "</td>"
      << "        <td align=\"center\">" + V(totalX) + "</td>"
      << "        <td>&nbsp;</td>"
      << "    </tr>";
    // The stored sheet totals close the last block only; the row above holds totals summed for
    // that block alone.
    if (j == m) {
      p << "      <tr class=\"perf\">";
      for (int k = 0; k < c; ++k) p << "        <td>&nbsp;</td>";
      CellulesBilan(d, p);
    }
    p << "    </tbody>"
      << "    </table>";
  }
  Fin(p);
}

std::string TextePageXHTML(const std::vector<std::string>& lignes) {
  std::string r;
  // Every line ends with CR LF, the last one included, and an empty list gives an empty text.
  for (const std::string& l : lignes) r += l + "\r\n";
  return r;
}

Status EnregistrerFeuilleXHTML(TDATA& d, int id, const std::filesystem::path& chemin) {
  std::vector<std::string> lignes;
  // The page is complete in memory before the file is touched.
  GenererFeuilleXHTML(d, id, lignes);
  return EcrireFichierAtomique(chemin, TextePageXHTML(lignes));
}

std::optional<std::filesystem::path> CheminFeuilleXHTML(TDATA& d, const std::string& nom) {
  return CheminDans(d.Racine / "TALVOhtml", nom + ".html");
}

}  // namespace talvo::dessin
