/*
 * Lays out two A4 portrait tie-break lists on a preview document, one from binder sheets and one
 * from typed encounters. Both go through Commencer, write the encounters, then the ranking, and
 * end with FinDocument, which closes the update opened at the start. A single y runs down the
 * page: LigneSuivante gives the next line's position, on a new page if needed, and Case then
 * writes at that y. Titles and values share one column table, so Titres and Valeurs must receive
 * the same avecPoints within a document.
 */
#include "editions/departage_imprime.h"

#include <cstdio>

#include "core/dates.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "core/texte_affiche.h"
#include "drawing/routines.h"

namespace talvo::editions {

using dessin::Canevas;

namespace {

constexpr int kGauche = 0, kCentre = 2, kMilieu = 1;

void Police(Canevas& c, double taille, bool gras) {
  c.DefinirNomPolice("Arial");
  c.DefinirCouleurTexte(Qt::black);
  c.DefinirTaille(taille);
  c.DefinirGras(gras);
}

// The frame is 8 mm high while LigneSuivante moves down by 6, so frames of successive lines
// overlap by 2 mm. The canvas is asked of doc at each call because a page may have been added
// since the last one.
void Case(DocumentApercu& doc, const std::string& t, int alignH, double x1, double x2, double y) {
  EcrireDansCadre(doc.Canevas(), t, alignH, x1, y, x2, y + 8, kMilieu);
}

// Pads to two digits without cutting longer numbers: 7 gives "07", 123 gives "123".
std::string Deux(int v) {
  char b[16];
  std::snprintf(b, sizeof b, "%02d", v);
  return b;
}

struct Colonne {
  const char* titre;
  double x1, x2;
};
// Positions in millimetres. The order is the one in which Valeurs pushes its values, and PT must
// stay first because leaving it out is done by starting at index 1.
constexpr Colonne kColonnes[] = {{"PT", 80, 89},       {"Part.G", 90, 101},  {"Part.P", 102, 113},
                                 {"Part.Q", 114, 125}, {"Sets G", 126, 137}, {"Sets P", 138, 149},
                                 {"Sets Q", 150, 161}, {"Pts G", 162, 173},  {"Pts P", 174, 185},
                                 {"Pts Q", 186, 197}};

void Titres(DocumentApercu& doc, double y, bool avecPoints) {
  for (size_t k = avecPoints ? 0 : 1; k < std::size(kColonnes); ++k)
    Case(doc, kColonnes[k].titre, kCentre, kColonnes[k].x1, kColonnes[k].x2, y);
}

// Pushes the match points if wanted, then three groups of won, lost and quotient, ten values or
// nine. Without points the column index is shifted by one: v[0] is then gagnes[0] and goes to
// kColonnes[1], "Part.G", from 90 to 101 mm.
void Valeurs(DocumentApercu& doc, const LigneDepartage& l, double y, bool avecPoints) {
  std::vector<std::string> v;
  if (avecPoints) v.push_back(std::to_string(l.pointsRencontre));
  for (size_t n = 0; n < 3; ++n) {
    v.push_back(std::to_string(l.gagnes[n]));
    v.push_back(std::to_string(l.perdus[n]));
    v.push_back(QuotientImprime(l.quotients[n]));
  }
  for (size_t k = 0; k < v.size(); ++k) {
    const Colonne& c = kColonnes[k + (avecPoints ? 0 : 1)];
    Case(doc, v[k], kCentre, c.x1, c.x2, y);
  }
}

// Opens the update that FinDocument must close; without that call the document would stay in
// update.
void Commencer(DocumentApercu& doc, const std::string& titre) {
  DebutDocument(doc, Papier::A4, false);
  doc.entete = Legendes{};
  doc.pied = Legendes{};
  doc.entete.visible = true;
  doc.entete.centre = titre;
}

}  // namespace

// Rounds to three decimals: 1.5 gives "1.500" and two thirds "0.667". The decimal sign is that of
// the current C locale.
std::string QuotientImprime(double q) {
  char b[32];
  std::snprintf(b, sizeof b, "%.3f", q);
  return b;
}

void EditerDepartage(DocumentApercu& doc, const std::vector<FeuilleDepartage>& feuilles,
                     const std::vector<LigneDepartage>& classement) {
  // Title kept when no sheet is listed: the separators alone.
  std::string titre = " /  /  / ";
  if (!feuilles.empty()) {
    const typeFeuille& f = feuilles.back().feuille;
    titre = f.TITREGENERAL + " / " + f.DIVISIONRENCONTRE + " / " + f.POULERENCONTRE + " / " + f.DATERENCONTRE;
  }
  Commencer(doc, titre);
  double y = 20;
  // Four ranked teams make 4 x 3 / 2 = 6 encounters, cut to 5 if only five sheets are listed; with
  // fewer than two teams none is printed.
  const size_t n = classement.size();
  // bounded by the sheets listed
  const size_t rencontres = n >= 2 ? std::min(n * (n - 1) / 2, feuilles.size()) : 0;
  for (size_t k = 0; k < rencontres; ++k) {
    const FeuilleDepartage& f = feuilles[k];
    // the two lines of an encounter on one page
    int reste = 2;
    // reste is 2 for the first team and 1 for the second. On A4 the usable height ends at 284.3
    // mm: from y = 267 the first call tests 267 + 18 = 285 and moves both lines to a new page.
    for (int s : f.OrdreRecevant()) {
      const typeEquipe& e = f.equipes[static_cast<size_t>(s)];
      y = LigneSuivante(doc, y, reste--);
      Police(doc.Canevas(), 8, true);
      Case(doc, NomPersonneAffiche(e.NOMCAPITAINE) + " " + PrenomAffiche(e.PRENOMCAPITAINE), kGauche, 21, 54,
           y);
      Case(doc, e.NUMEROLICENCECAPITAINE, kGauche, 56, 89, y);
      Case(doc, e.NOMCLUB + " " + std::to_string(e.NUMEROEQUIPE), kGauche, 91, 170, y);
      Case(doc, Deux(e.TOTALPOINTS), kCentre, 160, 170, y);
      Police(doc.Canevas(), 8, false);
      Case(doc, std::to_string(e.SETS), kCentre, 170, 180, y);
      Case(doc, std::to_string(e.DETAILPOINTS), kCentre, 180, 190, y);
    }
    y = LigneSuivante(doc, y);
  }
  y = LigneSuivante(doc, y, 2);  // the column titles with the first rank
  Titres(doc, y, true);
  for (const LigneDepartage& l : classement) {
    y = LigneSuivante(doc, y);
    Police(doc.Canevas(), 10, true);
    Case(doc, std::to_string(l.classement), kCentre, 15, 20, y);
    Police(doc.Canevas(), 8, false);
    Case(doc, l.equipe, kGauche, 21, 79, y);
    Valeurs(doc, l, y, true);
  }
  FinDocument(doc);
}

void EditerDepartageSaisi(TDATA& d, DocumentApercu& doc, const std::string& titre,
                          const std::vector<RencontreTapee>& rencontres,
                          const std::vector<LigneDepartage>& classement) {
  Commencer(doc, titre);
  doc.pied.visible = true;
  doc.pied.droite = DateHeureEnTexte(d.Horloge.Maintenant());
  double y = 20;
  // Writes one team and its three values, taken as integers from the typed texts, in cells 9 mm
  // wide placed 10 mm apart: 90 to 99, 100 to 109, 110 to 119. y is captured by reference, so each
  // call moves the whole document down.
  auto ligne = [&](const std::string& nom, const std::array<std::string, 3>& v, int ensemble) {
    y = LigneSuivante(doc, y, ensemble);
    Police(doc.Canevas(), 11, true);
    Case(doc, nom, kGauche, 21, 89, y);
    for (size_t k = 0; k < 3; ++k)
      Case(doc, Deux(ExtraireEntierSur(v[k], 1, 0)), kCentre, 90 + 10.0 * static_cast<double>(k),
           99 + 10.0 * static_cast<double>(k), y);
  };
  for (const RencontreTapee& r : rencontres) {
    ligne(r.haut, r.valeursHaut, 2);  // the two lines of an encounter on one page
    ligne(r.bas, r.valeursBas, 1);
    y = LigneSuivante(doc, y);
  }
  y = LigneSuivante(doc, y);
  // Titres and Valeurs draw with the font in force, and ligne leaves it bold at 11, hence this
  // reset before the titles and another after the team name.
  Police(doc.Canevas(), 10, false);
  Titres(doc, y, false);
  y = LigneSuivante(doc, y);
  for (const LigneDepartage& l : classement) {
    y = LigneSuivante(doc, y);
    Police(doc.Canevas(), 11, true);
    Case(doc, std::to_string(l.classement), kCentre, 21, 29, y);
    Case(doc, l.equipe, kGauche, 30, 89, y);
    Police(doc.Canevas(), 10, false);
    Valeurs(doc, l, y, false);
  }
  FinDocument(doc);
}

}  // namespace talvo::editions
