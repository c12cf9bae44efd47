/*
 * Lays out the PAPMR documents in a DocumentApercu: landscape and portrait grids, team composition
 * cards, and a pool page read from a temporary file. Each is begun, drawn and ended here, with its
 * number of copies set on the document for the caller to use. The grid documents share two helpers
 * that fix paper and margins. The cards load other sheets while drawing and finish by loading back
 * the one that was current.
 */
#include "editions/papmr_documents.h"

#include <algorithm>
#include <set>

#include "core/catalogue.h"
#include "core/feuille_courante.h"
#include "core/fichiers.h"
#include "core/fichiers_annexes.h"
#include "core/requetes.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "platform/cp1252.h"
#include "platform/ini.h"

namespace talvo::editions {

namespace {

using dessin::Canevas;

// Header of the day's grids: the title, division, pool and date of the current sheet.
std::string CentreJournee(TDATA& d) {
  // Reads whichever sheet is current, so the caller must have loaded one of the day's sheets
  // beforehand.
  const typeFeuille& f = d.FeuilleCourante;
  return f.TITREGENERAL + " / " + f.DIVISIONRENCONTRE + " / " + f.POULERENCONTRE + " / " + f.DATERENCONTRE;
}

// On A4 landscape, 297 mm wide, a left edge of 10 and a width of 277 leave 10 at the right.
// Starting at 22 leaves room above for the header.
void GrillePaysage(DocumentApercu& doc, const GrilleTextes& grille) {
  DebutDocument(doc, Papier::A4, true);
  doc.ImprimerGrille(grille, 10, 22, 277);
  FinDocument(doc);
}

void GrillesPortrait(DocumentApercu& doc, std::initializer_list<GrilleTextes> grilles) {
  DebutDocument(doc, Papier::A4, false);
  bool premiere = true;
  for (const GrilleTextes& g : grilles) {
    // The page is turned before each grid except the first, so no blank page opens or closes the
    // document. The width of 190 leaves 10 on both sides of a 210 mm page.
    if (!premiere) doc.NouvellePage();
    premiere = false;
    doc.ImprimerGrille(g, 10, 22, 190);
  }
  FinDocument(doc);
  doc.copies = 1;
}

}  // namespace

void EditerFeuilleDeRoutePAPMR(TDATA& d, DocumentApercu& doc, const GrilleTextes& grille) {
  GrillePaysage(doc, grille);
  doc.copies = NombreExemplaires(d, 21);
  doc.entete = {true, "", CentreJournee(d), "", 8};
}

void EditerRecapitulatifArbitragesPAPMR(TDATA& d, DocumentApercu& doc, const GrilleTextes& grille,
                                        const std::filesystem::path& fichierJournee) {
  int copies = 1;
  const Table& e = d.CDSpapmrElem;
  int premiere = -1;
  // Finds the row of the current PAPMR with the lowest NRO_CADRE; on a tie the first stored row
  // stays.
  for (int r = 0; r < e.RowCount(); ++r)
    if (EntierDe(e.Get(r, "ID_PAPMR")) == d.IdPAPMRCourant &&
        (premiere < 0 || EntierDe(e.Get(r, "NRO_CADRE")) < EntierDe(e.Get(premiere, "NRO_CADRE"))))
      premiere = r;
  if (premiere >= 0) {
    const int rp = d.CDSpapmr.FindRow("ID_PAPMR", e.Get(premiere, "ID_PAPMR"));
    // One copy per team plus one: 8 teams give 9 copies, kept within 1 to 99. Without a matching
    // row in either table, the single copy set at the start stands.
    if (rp >= 0) copies = std::clamp(EntierDe(d.CDSpapmr.Get(rp, "NB_EQUIPES")) + 1, 1, 99);
  }
  GrillePaysage(doc, grille);
  doc.copies = copies;
  doc.entete = {true, TexteChemin(d.CheminClasseur.filename()), CentreJournee(d),
                TexteChemin(fichierJournee.filename()), 8};
}

void EditerListePAPMR(TDATA& d, DocumentApercu& doc, const GrilleTextes& grille) {
  GrillePaysage(doc, grille);
  doc.copies = NombreExemplaires(d, 26);
  doc.entete = {true, "", "Liste des PAPMR", ""};
}

// The first row holds the field names as titles. Row numbers are sorted, not the table, which
// stays untouched. Order values 3, 1, 1 in rows 0, 1, 2 print rows 1, 2, 0, the stable sort
// keeping equal values in stored order.
GrilleTextes GrilleDeTablePAPMR(const Table& t, const char* ordre) {
  GrilleTextes g(1);
  for (const FieldDef& f : t.Fields()) g[0].push_back(f.name);
  std::vector<int> lignes(static_cast<size_t>(t.RowCount()));
  for (int r = 0; r < t.RowCount(); ++r) lignes[static_cast<size_t>(r)] = r;
  std::stable_sort(lignes.begin(), lignes.end(),
                   [&](int a, int b) { return EntierDe(t.Get(a, ordre)) < EntierDe(t.Get(b, ordre)); });
  for (int r : lignes) {
    std::vector<std::string> ligne;
    for (int c = 0; c < t.FieldCount(); ++c) ligne.push_back(TexteDe(t.Get(r, c)));
    g.push_back(std::move(ligne));
  }
  return g;
}

void EditerConstructionPAPMR(TDATA& d, DocumentApercu& doc) {
  GrillesPortrait(doc, {GrilleDeTablePAPMR(d.CDSconstructionPAPMR, "ID_PAPMR_CONSTRUCTION")});
}

void EditerOrdresEtCadresPAPMR(TDATA& d, DocumentApercu& doc) {
  GrillesPortrait(doc, {GrilleDeTablePAPMR(d.CDSpapmrOrdre, "NRO_RENCONTRE"),
                        GrilleDeTablePAPMR(d.CDSpapmrElem, "NRO_CADRE")});
}

void EditerFichesCompoPAPMR(TDATA& d, TcompoJoueurs& compo, DocumentApercu& doc) {
  // Remembered because each card makes another sheet current; it is loaded again at the end.
  const int avant = d.FeuilleCourante.IDFEUILLE;
  const int rp = d.CDSpapmr.FindRow("ID_PAPMR", Value(d.IdPAPMRCourant));
  const int equipes = rp < 0 ? 0 : EntierDe(d.CDSpapmr.Get(rp, "NB_EQUIPES"));
  const int code = rp < 0 ? 0 : EntierDe(d.CDSpapmr.Get(rp, "CODE_FEUILLE"));
  // the team ids of the day's sheets, as texts
  std::set<std::string> ids;
  std::set<int> jour;  // rows of the day's sheets: an older sheet of the same id is not taken
  const Table& o = d.CDSpapmrOrdre;
  const Table& f = d.CDSfeuilles;
  // An order row whose meeting has no sheet is skipped. The set keeps a team found on several
  // sheets once, so it gets a single card.
  for (int r = 0; r < o.RowCount(); ++r) {
    const int s = f.FindRow("IDrencontre", o.Get(r, "ID_RENCONTRE_ZUNO"));
    if (s < 0) continue;
    jour.insert(s);
    ids.insert(std::to_string(EntierDe(f.Get(s, "IDequipe1"))));
    ids.insert(std::to_string(EntierDe(f.Get(s, "IDequipe2"))));
  }
  // Tries the rows in ascending order, so a team on several of the day's sheets is taken from the
  // lowest row.
  const auto feuilleDe = [&](const char* champ, int id) {
    for (int s : jour)
      if (EntierDe(f.Get(s, champ)) == id) return s;
    return -1;
  };
  // The ids are sorted as texts, so 10 comes before 9, and the cards follow that order.
  const std::vector<std::string> liste(ids.begin(), ids.end());
  const int p = JoueursParEquipe(code);
  DebutDocument(doc, Papier::A4, false);
  doc.copies = NombreExemplaires(d, 20);
  // as many teams as the plan has, bounded by the ids the binder gives
  const int n = std::min(equipes, static_cast<int>(liste.size()));
  for (int i = 0; i < n; ++i) {
    // Two cards share a page, the even index at the top and the odd one lower down.
    const double y0 = i % 2 == 0 ? 20 : 160;
    const int id = std::stoi(liste[static_cast<size_t>(i)]);
    int cote = 0, s = feuilleDe("IDequipe1", id);
    // A team is looked for as the first of a meeting, then as the second; cote records which side
    // to print.
    if (s < 0) cote = 1, s = feuilleDe("IDequipe2", id);
    if (s >= 0) {
      // The title, the sheet code and the team label below are all read from the current sheet, so
      // it must be loaded first.
      ChargerFeuille(d, EntierDe(f.Get(s, "IDFEUILLE")));
      Canevas& c = doc.Canevas();
      const int codeFeuille = d.FeuilleCourante.GENREFEUILLE;
      compo.ImprimerCompoEquipesPAPMR(c, d.FeuilleCourante.TITREGENERAL, "", p, cote, y0, codeFeuille,
                                      LibelleEquipe(d, cote));
      compo.ImprimerDoublesCompo(c, codeFeuille, y0, cote);
      compo.ImprimerMentionsCompo(c, codeFeuille, y0);
    }
    // Turns the page after a lower card only if another follows: with 4 cards, after the second
    // but not after the fourth.
    if (i % 2 == 1 && i + 1 < n) doc.NouvellePage();
  }
  FinDocument(doc);
  ChargerFeuille(d, avant);
}

std::filesystem::path FichierPoulePAPMR(TDATA& d) { return d.Racine / "TALVOtemporaire" / "poulePAPMR.btmp"; }

void EditerPoulePAPMR(TDATA& d, DocumentApercu& doc, int copies) {
  DebutDocument(doc, Papier::A4, false);
  doc.copies = std::max(1, copies);
  Canevas& c = doc.Canevas();
  c.DefinirCouleurPlume(Qt::black);
  c.DefinirTaille(13);
  c.DefinirGras(true);
  c.TexteCentre(cp("POULE PAPMR à conserver"), 115, 8);
  const std::filesystem::path chemin = FichierPoulePAPMR(d);
  std::error_code ec;
  // Without the file, the page carries its title alone.
  if (std::filesystem::exists(chemin, ec)) {
    const IniFile ini(chemin);
    c.DefinirTaille(10);
    c.DefinirGras(false);
    const double y1 = LigneSuivante(doc, 20), y2 = LigneSuivante(doc, 28), y3 = LigneSuivante(doc, 36);
    c.Texte("date : " + ini.ReadString("PAPMR", "date", ""), 25, y1);
    c.Texte("Fichier : " + ini.ReadString("PAPMR", "fichier", ""), 15, y2);
    c.Texte("ID PAPMR : " + std::to_string(ini.ReadInteger("PAPMR", "id", 0)), 15, y3);
    // Bounds the sections read, EQUIPE1 to EQUIPE12 at most, whatever number the file gives. At 8
    // per line, the twelfth team stands 96 below the id line.
    const int n = std::clamp(ini.ReadInteger("PAPMR", "nbEquipes", 0), 0, 12);
    for (int k = 1; k <= n; ++k) {
      const std::string s = "EQUIPE" + std::to_string(k);
      const double y = y3 + 8 * k;
      c.Texte("Equipe : " + ini.ReadString(s, "nom", ""), 15, y);
      c.Texte(cp("n° : ") + ini.ReadString(s, "numero", ""), 115, y);
      c.Texte("Rang poule : " + ini.ReadString(s, "rang_poule", ""), 135, y);
      c.Texte(cp("n° club : ") + ini.ReadString(s, "nro_club", ""), 170, y);
    }
    // The file serves for one printing: a second call finds it gone unless it has been written
    // again. The error code keeps a failed removal from throwing before the document is ended.
    std::filesystem::remove(chemin, ec);
  }
  FinDocument(doc);
}

}  // namespace talvo::editions
