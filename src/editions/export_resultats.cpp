/*
 * Gathers the decided singles games of chosen sheets or whole binders and writes them twice, as a
 * CSV of three columns and as a spreadsheet with the chosen options added. ExporterPartiesSimples
 * loads the sheets one after another into the shared TDATA, and PartiesSimples reads the one just
 * loaded, collecting rows, the pairs already met and the report. The files are written once all
 * sheets are read. The fourteen elements are known by index, and this order is shared by the
 * labels, the short titles, the choice flags and the values.
 */
#include "editions/export_resultats.h"

#include <algorithm>

#include "core/accesseurs.h"
#include "core/catalogue.h"
#include "core/classeur.h"
#include "core/feuille_courante.h"
#include "core/fichiers.h"
#include "core/requetes.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "editions/classeur_mis_de_cote.h"
#include "editions/selection_feuilles.h"
#include "platform/atomic_file.h"
#include "platform/cp1252.h"
#include "platform/table.h"

namespace talvo::editions {

const std::array<std::string, 14>& ElementsExport() {
  static const std::array<std::string, 14> e{cp("numéro de licence du vainqueur"),
                                             cp("numéro de licence du perdant"),
                                             "date",
                                             "nom du vainqueur",
                                             "nom du perdant",
                                             "club 1 / club 2",
                                             "onglet",
                                             "division",
                                             "poule",
                                             "phase",
                                             cp("numéro de journée"),
                                             "heure",
                                             "lieu de rencontre",
                                             "ligue"};
  return e;
}

const std::array<std::string, 14>& TitresElementsStats() {
  static const std::array<std::string, 14> t{"LICV",        "LICD",   "Date",     "vainqueur", "perdant",
                                             "clubs",       "onglet", "division", "poule",     "phase",
                                             cp("journée"), "heure",  "lieu",     "ligue"};
  return t;
}

// The two licences and the date are forced on. The first report line is a heading, which
// ExporterPartiesSimples skips when it looks for duplicates.
PartiesSimples::PartiesSimples(std::array<bool, 14> elements) : elements_(elements) {
  elements_[0] = elements_[1] = elements_[2] = true;
  rapport_.push_back("recherche des doublons");
}

// Must give the titles in the order in which AjouterFeuille pushes the options: both names as soon
// as either is chosen, then elements 5 to 13.
std::vector<std::string> PartiesSimples::TitresOptions() const {
  std::vector<std::string> t;
  if (elements_[3] || elements_[4]) t = {TitresElementsStats()[3], TitresElementsStats()[4]};
  for (size_t i = 5; i < 14; ++i)
    if (elements_[i]) t.push_back(TitresElementsStats()[i]);
  return t;
}

namespace {

std::string Nom(const typeJoueur& j) { return Majuscules(j.NOM) + "  " + CapitaliserMots(j.PRENOM); }

}  // namespace

// Works on d.FeuilleCourante, so ChargerFeuille must come before each call. Calling it twice for
// one sheet would add its rows twice and report its pairs as duplicates.
void PartiesSimples::AjouterFeuille(TDATA& d) {
  const typeFeuille& f = d.FeuilleCourante;
  const int F = f.IDFEUILLE;
  const int code = f.GENREFEUILLE;
  const int n = std::clamp(NombreParties(code), 0, 50);
  // Up to three doubles can be named for a sheet kind; a number of 0 or less matches no game.
  const int g1 = PartieDouble(code, 1), g2 = PartieDouble(code, 2), g3 = PartieDouble(code, 3);
  for (int g = 1; g <= n; ++g) {
    if ((g1 > 0 && g == g1) || (g2 > 0 && g == g2) || (g3 > 0 && g == g3)) continue;
    const typeScore s = LireScore(d, ClePartie(F, g));
    if (s.PARTIEJOUEE != PARTIE_JOUEE) continue;
    const typePartie p = LirePartie(d, ClePartie(F, g));
    // A substitute, when one is recorded (id of 1 or more), replaces the player named at first, so
    // licence and name are those of the substitute.
    const typeJoueur a = LireJoueur(d, p.IDREMPLACANTA >= 1 ? p.IDREMPLACANTA : p.IDJOUEURA);
    const typeJoueur x = LireJoueur(d, p.IDREMPLACANTX >= 1 ? p.IDREMPLACANTX : p.IDJOUEURX);
    const std::string& lA = a.NUMEROLICENCE;
    const std::string& lX = x.NUMEROLICENCE;
    // One licence number beginning with "NL", on either side, is enough to leave the game out.
    if (CommencePar(lA, "NL") || CommencePar(lX, "NL")) continue;
    if (s.POINTSA == s.POINTSX) {
      // no winner: the row would name one wrongly
      ++sansVainqueur_;
      rapport_.push_back("partie sans vainqueur : " + f.ONGLET + " partie " + std::to_string(g));
      continue;
    }
    const bool aGagne = s.POINTSX < s.POINTSA;
    // The two licences are put in order regardless of case, so A against B and B against A give
    // the same key, whoever won.
    const std::string cle = InferieurOuEgalSansCasse(lA, lX) ? lA + " " + lX : lX + " " + lA;
    const auto connue =
        std::find_if(paires_.begin(), paires_.end(), [&](const auto& k) { return k.first == cle; });
    // A known pair is reported, yet its row is still exported. The stored text names the first
    // sheet: a pair met on three sheets gives two report lines, first / second and first / third.
    if (connue != paires_.end())
      rapport_.push_back(connue->second + " / " + f.ONGLET);
    else
      paires_.push_back({cle, cle + " / " + f.ONGLET});
    Ligne l{aGagne ? lA : lX, aGagne ? lX : lA, CaracteresGauche(f.DATERENCONTRE, 10), {}};
    if (elements_[3] || elements_[4]) {
      l.options.push_back(Nom(aGagne ? a : x));
      l.options.push_back(Nom(aGagne ? x : a));
    }
    // The first five places stay empty because licences, date and names are already handled above;
    // they only keep the indexes aligned with elements_.
    const std::string valeurs[14] = {"",
                                     "",
                                     "",
                                     "",
                                     "",
                                     LibelleEquipe(d, 0) + " / " + LibelleEquipe(d, 1),
                                     f.ONGLET,
                                     f.DIVISIONRENCONTRE,
                                     f.POULERENCONTRE,
                                     f.PHASE,
                                     f.NUMEROJOURNEE,
                                     f.HEURERENCONTRE,
                                     f.LIEURENCONTRE,
                                     f.LIGUERENCONTRE};
    for (size_t i = 5; i < 14; ++i)
      if (elements_[i]) l.options.push_back(valeurs[i]);
    lignes_.push_back(std::move(l));
  }
}

// The options are not written here, whatever the choice.
std::string OctetsCSV(const PartiesSimples& p) {
  std::string s = "LICV;LICD;DATE\r\n";
  for (const auto& l : p.Lignes()) s += l.licV + ";" + l.licD + ";" + l.date + "\r\n";
  return s;
}

namespace {

// Low byte first: 0x0204 is written as 04 then 02. Only the low 16 bits are kept.
void Mot(std::string& s, int v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>((v >> 8) & 0xFF));
}

}  // namespace

// The record holds its code, the length of what follows, row, column, a zero word, the text length
// and the text. The row comes before the column, the reverse of the parameters. The text is cut at
// 65527 bytes because the 8 bytes before it bring the length to 65535, the most a 16-bit word
// holds; "LICV" gives 12.
std::string CelluleXLS(int colonne, int ligne, const std::string& texte) {
  const std::string t = texte.substr(0, std::min<size_t>(texte.size(), 65527));
  std::string s;
  Mot(s, 0x0204);
  Mot(s, 8 + static_cast<int>(t.size()));
  Mot(s, ligne);
  Mot(s, colonne);
  Mot(s, 0);
  Mot(s, static_cast<int>(t.size()));
  return s + t;
}

std::string OctetsXLS(const PartiesSimples& p) {
  // The length is given explicitly because the literal contains zero bytes, at which a plain C
  // string would end.
  std::string s("\x09\x08\x08\x00\x00\x00\x10\x00\x00\x00\x00\x00", 12);
  s += CelluleXLS(0, 0, "LICV") + CelluleXLS(1, 0, "LICD") + CelluleXLS(2, 0, "DATE");
  int r = 0;
  for (const auto& l : p.Lignes()) {
    ++r;
    s += CelluleXLS(0, r, l.licV) + CelluleXLS(1, r, l.licD) + CelluleXLS(2, r, l.date);
    // Options follow the three fixed columns, so the first lands in column 3.
    for (size_t c = 0; c < l.options.size(); ++c) s += CelluleXLS(3 + static_cast<int>(c), r, l.options[c]);
  }
  s += std::string("\x0A\x00\x00\x00", 4);
  return s;
}

std::filesystem::path CheminCSV(const std::filesystem::path& xls) {
  std::filesystem::path p = xls;
  p.replace_extension(".csv");
  return p;
}

namespace {

// Sheet ids of the open binder in tab order.
std::vector<int> FeuillesEnOrdre(TDATA& d) {
  // Sheets with equal places keep their table order thanks to the stable sort.
  Table& t = d.CDSfeuilles;
  std::vector<std::pair<int, int>> v;
  for (int r = 0; r < t.RowCount(); ++r)
    v.push_back({EntierDe(t.Get(r, "PLACEonglet")), EntierDe(t.Get(r, "IDFEUILLE"))});
  std::stable_sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<int> ids;
  for (const auto& [place, id] : v) ids.push_back(id);
  return ids;
}

}  // namespace

Status ExporterPartiesSimples(TDATA& d, const DemandeExport& demande, const std::filesystem::path& xls,
                              std::vector<std::string>& rapport) {
  PartiesSimples p(demande.elements);
  {
    // Lives only for this block, so it is destroyed before the report is completed and the files
    // are written.
    const ClasseurMisDeCote mis(d);
    if (demande.tag == 1) {
      for (const std::string& rel : demande.classeurs) {
        d.CheminClasseur = CheminClasseurRelatif(d, rel);
        // A binder without a path or that fails to load is passed over, and the export goes on
        // with the next one.
        if (d.CheminClasseur.empty() || !ChargerClasseur(d)) continue;
        for (int F : FeuillesEnOrdre(d)) {
          ChargerFeuille(d, F);
          p.AjouterFeuille(d);
        }
      }
    } else {
      for (int F : demande.feuilles) {
        ChargerFeuille(d, F);
        // A sheet id that leaves no current sheet is skipped.
        if (d.FeuilleCourante.IDFEUILLE > 0) p.AjouterFeuille(d);
      }
    }
  }
  rapport = p.Rapport();
  // After the heading, a line is either a game without winner or a duplicate. The closing line is
  // added when no duplicate is found, which includes a report holding the heading alone.
  if (std::none_of(rapport.begin() + 1, rapport.end(),
                   [](const std::string& l) { return !CommencePar(l, "partie sans vainqueur"); }))
    rapport.push_back("aucune partie en double");
  // The CSV goes first: if it fails, the spreadsheet is not attempted; if the spreadsheet fails,
  // the new CSV stays.
  if (Status s = EcrireFichierAtomique(CheminCSV(xls), OctetsCSV(p)); !s) return s;
  return EcrireFichierAtomique(xls, OctetsXLS(p));
}

}  // namespace talvo::editions
