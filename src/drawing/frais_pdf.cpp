/*
 * Prints the referee's expense sheet by running one drawing routine twice on a single page, each
 * time with its own vertical offset and the figures of one club. Amounts arrive as texts and are
 * laid out without any arithmetic, so a wrong total has to be corrected where the texts are made.
 * The sheet and both teams are read from TDATA; the side of the receiving club is worked out once
 * and decides which club each half is for. The status returned is that of the final save.
 */
#include "drawing/frais_pdf.h"

#include <system_error>

#include "core/tdata.h"
#include "core/texte.h"
#include "drawing/canevas_pdf.h"
#include "drawing/routines.h"
#include "drawing/images_signatures.h"
#include "platform/cp1252.h"

namespace talvo::dessin {

namespace {

// The three formats differ in horizontal alignment alone: left, right and centred.
constexpr unsigned kG = TX_GAUCHE | TX_MILIEU | TX_ELLIPSE;
constexpr unsigned kD = TX_DROITE | TX_MILIEU | TX_ELLIPSE;
constexpr unsigned kC = TX_CENTRE | TX_MILIEU | TX_ELLIPSE;

std::string TexteClub(const typeEquipe& e) { return e.NOMCLUB + " " + std::to_string(e.NUMEROEQUIPE); }

// What differs between the two halves of the page. The texts are held as pointers into the
// caller's TextesFrais, which must therefore outlive the Copie.
struct Copie {
  // Offset in mm added to every y of the copy. The content runs from d + 35 to about d + 155, so
  // offsets 0 and 130 give 35 to 155 and 165 to 285, on either side of the cutting line at 156.
  int d;
  const std::string *fraisPart, *deplacementPart, *autresPart;
  const std::string *frais, *deplacement, *autres, *somme;
  const std::string* payeur;
  int equipe;  // side whose club the copy is for
  int codeSignature;
};

// Draws one copy. recevant is passed apart from k.equipe because the match line names the
// receiving club first in both copies, while the association at the bottom is the club the copy is
// for.
void DessinerCopie(TDATA& dt, Canevas& c, const TextesFrais& t, const Copie& k, int recevant) {
  const typeFeuille& f = dt.FeuilleCourante;
  const double d = k.d;
  c.DefinirPlume({StylePlume::Plein, Qt::black, 1});
  c.DefinirBrosse(StyleBrosse::Vide);
  c.DefinirGras(true);
  c.DefinirTaille(12);
  EcrireDansCadrePDF(c, f.TITREGENERAL, kC, 25, d + 35, 185, d + 41);
  c.DefinirTaille(10);
  EcrireDansCadrePDF(c, LigneNiveauFrais(f.NIVEAURENCONTRE, f.TITREGENERAL), kC, 25, d + 40, 185, d + 46);
  // The grey band is painted before its title, which the fill would otherwise cover.
  c.DefinirBrosse(StyleBrosse::Plein, QColor(212, 212, 212));
  c.Rectangle(25, d + 50, 185, d + 58);
  c.DefinirBrosse(StyleBrosse::Vide);
  c.DefinirGras(false);
  c.DefinirTaille(12);
  EcrireDansCadrePDF(c, "FRAIS DE JUGE-ARBITRAGE", kC, 25, d + 50, 185, d + 58);
  c.DefinirTaille(8);
  EcrireDansCadrePDF(c, cp("NOM et Prénom :     ") + f.NOMJA + "  " + f.PRENOMJA, kG, 25, d + 59, 185,
                     d + 65);
  const typeEquipe& rec = dt.EquipesCourantes[static_cast<size_t>(recevant)];
  const typeEquipe& autre = dt.EquipesCourantes[static_cast<size_t>(1 - recevant)];
  EcrireDansCadrePDF(c, "Rencontre :     " + TexteClub(rec) + " / " + TexteClub(autre), kG, 25, d + 65, 185,
                     d + 71);
  // Shares the row of the match line: the teams are aligned left and the date right in the same
  // cell.
  EcrireDansCadrePDF(c, "Date: " + CaracteresGauche(f.DATERENCONTRE, 10), kD, 25, d + 65, 185, d + 71);

  // One row of the calculation: label, optional formula, equals sign, amount. The amounts end at x
  // = 160 whatever their length, which keeps them in a column. finEgal bounds the cell of the
  // left-aligned "=", so the sign itself stays at 130.
  auto ligne = [&](double y, const std::string& libelle, const std::string& milieu,
                   const std::string& montant, double finEgal = 180) {
    EcrireDansCadrePDF(c, libelle, kG, 25, d + y, 75, d + y + 6);
    if (!milieu.empty()) EcrireDansCadrePDF(c, milieu, kG, 80, d + y, 130, d + y + 6);
    EcrireDansCadrePDF(c, "=", kG, 130, d + y, finEgal, d + y + 6);
    EcrireDansCadrePDF(c, montant, kD, 135, d + y, 160, d + y + 6);
  };
  EcrireDansCadrePDF(c, "Vacation arbitrage :", kG, 25, d + 71, 75, d + 77);
  EcrireDansCadrePDF(c, "=", kG, 130, d + 71, 180, d + 77);
  EcrireDansCadrePDF(c, t.Evacation, kD, 135, d + 71, 160, d + 77);
  EcrireDansCadrePDF(c, "Seuil km compris dans la vacation :", kG, 25, d + 77, 75, d + 83);
  EcrireDansCadrePDF(c, t.EseuilKm + " km", kG, 80, d + 77, 130, d + 83);
  // Prints the formula in words, for example "0.35 x (120-20) km"; the product beside it is the
  // text Efraiskm, not a result computed here.
  ligne(83, cp("Déplacement :"), t.champTarifKm + " x (" + t.Enbkm + "-" + t.EseuilKm + ") km", t.Efraiskm);
  ligne(89, "Autres frais :", "", t.Eautres);
  c.DefinirGras(true);
  EcrireDansCadrePDF(c, "Total :", kD, 115, d + 97, 130, d + 103);
  DessinerRectanglePDF(c, 135, d + 97, 165, d + 103);
  EcrireDansCadrePDF(c, t.Etotal, kD, 135, d + 97, 160, d + 103);
  c.DefinirGras(false);
  ligne(105, cp("Répartition vacation:"), t.Evacation + " x " + *k.fraisPart + "%", *k.frais, 155);
  ligne(111, cp("Répartition déplacement:"), t.Efraiskm + " x " + *k.deplacementPart + "%", *k.deplacement);
  ligne(117, cp("Répartition autres frais:"), t.Eautres + " x " + *k.autresPart + "%", *k.autres);
  c.DefinirGras(true);
  EcrireDansCadrePDF(c, cp("Somme à régler :"), kD, 105, d + 123, 130, d + 129);
  EcrireDansCadrePDF(c, *k.somme, kD, 135, d + 123, 160, d + 129);
  DessinerRectanglePDF(c, 135, d + 123, 165, d + 129);
  c.DefinirGras(false);
  EcrireDansCadrePDF(c, cp("Somme payée par M. ") + Rogner(*k.payeur), kG, 25, d + 131, 95, d + 137);
  EcrireDansCadrePDF(c, "Association :", kD, 100, d + 131, 130, d + 137);
  EcrireDansCadrePDF(c, TexteClub(dt.EquipesCourantes[static_cast<size_t>(k.equipe)]), kG, 135, d + 131, 165,
                     d + 137);
  EcrireDansCadrePDF(c, "Signature du Juge-Arbitre", kG, 100, d + 143, 140, d + 149);
  // Code 15 goes beside the referee's caption in both copies; the signature on the left changes
  // with the copy, 16 for the receiving club and 17 for the visitors.
  DessinerSignaturePDF(dt, c, 15, 140, d + 141, 1);
  DessinerSignaturePDF(dt, c, k.codeSignature, 25, d + 141, 1);
}

}  // namespace

// The comparison is exact, accents and capitals included; a level that matches none of the four
// prints the title a second time.
std::string LigneNiveauFrais(const std::string& niveau, const std::string& titre) {
  if (niveau == "National") return "ProA - Pro B - Divisions Nationales";
  if (niveau == cp("Régional")) return cp("Divisions Régionales");
  if (niveau == cp("Départemental")) return cp("Divisions Départementales");
  if (niveau == "Zone") return "Zone";
  return titre;
}

Status CreerPDFFeuilleDeFrais(TDATA& d, const std::filesystem::path& chemin, const TextesFrais& t,
                              const EtatDessin& e) {
  std::error_code ec;
  // With the error_code overloads a failed test or removal does not throw; the outcome is left to
  // the save at the end.
  if (std::filesystem::is_regular_file(chemin, ec)) std::filesystem::remove(chemin, ec);
  // Any letter other than "A" makes side 1 the receiving club.
  const int recevant = d.FeuilleCourante.LETTRECLUBRECEVANT == "A" ? 0 : 1;
  DocumentPDF doc("");
  doc.Marges(10, 10, 10, 10);
  doc.NouvellePage(false);
  Canevas& c = doc.Page();
  c.DefinirNomPolice(e.PoliceFeuille);
  // The suffixes do not follow the printed order: 2 is the fee, 1 the travel and 3 the other
  // costs. Copie expects fee, travel, other, hence the sequence 2, 1, 3; swapping them would put
  // amounts beside the wrong label without any error.
  const Copie copies[2] = {{0, &t.ErepartitionL2, &t.ErepartitionL1, &t.ErepartitionL3, &t.EtotalL2,
                            &t.EtotalL1, &t.EtotalL3, &t.EtotalL, &t.EpayeLocal, recevant, 16},
                           {130, &t.ErepartitionV2, &t.ErepartitionV1, &t.ErepartitionV3, &t.EtotalV2,
                            &t.EtotalV1, &t.EtotalV3, &t.EtotalV, &t.EpayeVisiteur, 1 - recevant, 17}};
  DessinerCopie(d, c, t, copies[0], recevant);
  c.DefinirPlume({StylePlume::Plein, Qt::black, 1});
  TracerLignePDF(c, 15, 156, 195, 156);
  DessinerCopie(d, c, t, copies[1], recevant);
  return doc.Enregistrer(chemin);
}

}  // namespace talvo::dessin
