/*
 * Draws the printed lists and forms that surround a match sheet: sheet codes, non-playing
 * referees, team compositions, composition rules and the expense sheet. Each job opens a document
 * with DebutDocument, sets its page up, draws at fixed positions and closes it with FinDocument.
 * Two jobs first build their content as plain data, a text grid or a list of rule lines, and only
 * then lay it out. Lists that may run over several pages advance with LigneSuivante and take the
 * canvas from the document again after each step. The data come from the current sheet and tables
 * held in TDATA, and the compositions job loads other sheets into that shared place.
 */
#include "editions/listes_imprimees.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "core/accesseurs.h"
#include "core/catalogue.h"
#include "core/dates.h"
#include "core/feuille_courante.h"
#include "core/fichiers.h"
#include "core/requetes.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "drawing/images_signatures.h"
#include "drawing/routines.h"
#include "editions/fiches_parties.h"
#include "platform/cp1252.h"
#include "platform/table.h"

namespace talvo::editions {

using dessin::Canevas;

namespace {

const QColor kGris(212, 212, 212);

void Police(Canevas& c, double taille, bool gras) {
  c.DefinirTaille(taille);
  c.DefinirGras(gras);
}

// Sets pen, brush, font and text colour together, so that a page does not depend on what was drawn
// before it. Later changes in a job, such as a hollow pen or a grey brush, must be undone by that
// job or by another call of this one.
void Debut(Canevas& c, double taille, bool gras) {
  c.DefinirPlume({dessin::StylePlume::Plein, Qt::black, 4});
  c.DefinirBrosse(dessin::StyleBrosse::Vide);
  c.DefinirNomPolice("Arial");
  c.DefinirCouleurTexte(Qt::black);
  Police(c, taille, gras);
}

// Text ending at x, top at y.
void TexteDroite(Canevas& c, const std::string& t, double x, double y) {
  // The box starts 200 to the left of x merely to leave room; the right alignment is what puts the
  // end of the text at x.
  c.TexteCadre(t, x - 200, y, x, 0, dessin::TX_DROITE);
}

// 7 gives "07" and 12 gives "12"; a negative value gets no leading zero.
std::string Deux(int v) { return (v >= 0 && v < 10 ? "0" : "") + std::to_string(v); }

}  // namespace

// ---- sheet codes

void EditerListeCodesFeuilles(TDATA& d, DocumentApercu& doc) {
  DebutDocument(doc, Papier::A4, true);
  Canevas& c = doc.Canevas();
  Debut(c, 13, true);
  c.TexteCentre("Liste des codes TALVO ", 150, 8);
  // The catalogue is built again before the loop that walks it.
  ConstruireCatalogueFeuilles(d);
  double y = 10;
  for (const typeFeuilleRencontre& e : d.CatalogueFeuilles) {
    // The step comes before the drawing, so the first row lies below the starting y of 10. It may
    // move to another page, hence the canvas and the font size taken afresh for each row.
    y = LigneSuivante(doc, y);
    Canevas& p = doc.Canevas();
    Police(p, 10, false);
    p.DefinirStylePlume(dessin::StylePlume::Vide);
    p.Texte(e.ordreParties, 25, y);
    // A code of 0 leaves the column blank. The box up to x = 270 aligns the codes on their right
    // and needs the wide side of the A4 page.
    p.TexteCadre(e.code != 0 ? std::to_string(e.code) : std::string(), 250, y - 1, 270, y + 6,
                 dessin::TX_DROITE | dessin::TX_MILIEU);
  }
  FinDocument(doc);
}

// ---- non-playing referees

void EditerListeArbitresNonJoueurs(TDATA& d, DocumentApercu& doc) {
  DebutDocument(doc, Papier::A4, false);
  Canevas& c = doc.Canevas();
  Debut(c, 13, true);
  c.TexteCentre("LISTE DES ARBITRES NON JOUEURS", 105, 20);
  const std::string equipes = EnteteFichesCourantes(d).equipes;
  dessin::EcrireDansCadre(c, "Rencontre  :  " + equipes, 0, 15, 30, 195, 40, 1);
  dessin::EcrireDansCadre(c, "Date  :  " + d.FeuilleCourante.DATERENCONTRE, 0, 15, 40, 195, 50, 1);
  Police(c, 11, true);
  c.DefinirBrosse(dessin::StyleBrosse::Plein, kGris);
  c.Rectangle(15, 60, 185, 70);
  // The brush is emptied before the outer frame is drawn; still grey, it would fill the whole
  // table and cover the heading band.
  c.DefinirBrosse(dessin::StyleBrosse::Vide);
  c.Rectangle(15, 60, 185, 110);
  // The two vertical lines make three columns. The horizontal ones, with the band ending at 70 and
  // the frame at 110, leave four empty rows of height 10 to fill in by hand.
  for (double x : {50.0, 160.0}) c.Ligne(x, 60, x, 110);
  for (double y : {80.0, 90.0, 100.0}) c.Ligne(15, y, 185, y);
  dessin::EcrireDansCadre(c, cp("N° LICENCE"), 2, 15, 60, 50, 70, 1);
  dessin::EcrireDansCadre(c, cp("NOM et Prénom"), 0, 55, 60, 150, 70, 1);
  dessin::EcrireDansCadre(c, "Grade", 2, 160, 60, 185, 70, 1);
  Police(c, 11, false);
  // The pen is switched off for the wrapped note only and back on before the document is closed.
  c.DefinirStylePlume(dessin::StylePlume::Vide);
  c.TexteCadre(cp("A remettre au juge arbitre 15' avant le début de la rencontre avec les attestations de "
                  "licence des arbitres officiels."),
               15, 120, 200, 150, dessin::TX_GAUCHE | dessin::TX_HAUT | dessin::TX_COUPURE_MOTS);
  c.DefinirStylePlume(dessin::StylePlume::Plein);
  FinDocument(doc);
}

// ---- composition recapitulation

GrilleTextes GrilleRecapitulatifCompositions(TDATA& d, const std::vector<std::string>& cles) {
  // One output row per player: the club and team he plays for, the match, the opposing club, then
  // his own name and licence.
  struct Ligne {
    std::string club, nroClub;
    int equipe = 0;
    std::string division, poule, adversaire, nom, prenom, licence;
  };
  std::vector<Ligne> lignes;
  // The set drops repeated keys, which would list the same players twice, and fixes the order of
  // loading. That order is textual: for one club, sheet 10 comes before sheet 2.
  const std::set<std::string> triees(cles.begin(), cles.end());
  for (const std::string& cle : triees) {
    // A key is the club number, a blank, then the sheet number: "0123 45" selects club "0123" on
    // sheet 45. Without a blank the whole key is the club and the number text is empty.
    const size_t blanc = cle.find(' ');
    const std::string club = blanc == std::string::npos ? cle : cle.substr(0, blanc);
    const int F = ExtraireEntierSur(blanc == std::string::npos ? std::string() : cle.substr(blanc + 1), 1, 0);
    ChargerFeuille(d, F);
    // Everything below reads the shared current sheet, teams and players, so a key whose load
    // leaves no valid sheet is skipped.
    if (d.FeuilleCourante.IDFEUILLE <= 0) continue;
    // Each side owns ten places in JoueursCourants, so a count above 10 would run into the other
    // side or past the end, and a negative one is brought to 0.
    const int n = std::clamp(LireFormatFeuille(d.FeuilleCourante.GENREFEUILLE).nbJoueurs, 0, 10);
    for (int s = 0; s < 2; ++s) {
      const typeEquipe& e = d.EquipesCourantes[static_cast<size_t>(s)];
      // Both sides are tested, so when a club meets another of its own teams the players of both
      // are listed.
      if (e.NUMEROCLUB != club) continue;
      for (int j = 0; j < n; ++j) {
        // Side 0 starts at index 0 and side 1 at 10: the third player of side 1 (j = 2) is at 12.
        const typeJoueur& p = d.JoueursCourants[static_cast<size_t>(10 * s + j)];
        lignes.push_back({e.NOMCLUB, e.NUMEROCLUB, e.NUMEROEQUIPE, d.FeuilleCourante.DIVISIONRENCONTRE,
                          d.FeuilleCourante.POULERENCONTRE,
                          d.EquipesCourantes[static_cast<size_t>(1 - s)].NOMCLUB, p.NOM, p.PRENOM,
                          p.NUMEROLICENCE});
      }
    }
  }
  // numbered as they are added, then in club, team, division and pool order
  std::vector<std::pair<int, Ligne>> numerotees;
  // The number is given before the sort and travels with the row, so the ID_TMP column shows the
  // order of loading and need not increase down the page.
  for (size_t i = 0; i < lignes.size(); ++i) numerotees.push_back({static_cast<int>(i) + 1, lignes[i]});
  std::stable_sort(numerotees.begin(), numerotees.end(), [](const auto& a, const auto& b) {
    // The team number is compared as an integer, so team 2 comes before team 10; the other three
    // keys compare as text. Rows equal on all four keep their loading order, which holds the
    // players of a team in sheet order.
    return std::tie(a.second.nroClub, a.second.equipe, a.second.division, a.second.poule) <
           std::tie(b.second.nroClub, b.second.equipe, b.second.division, b.second.poule);
  });
  // The first row holds the column headings, and the rows added below must give their ten values
  // in this same order. Without a usable key the grid has the headings alone.
  GrilleTextes g{{"ID_TMP", "NOM_CLUB", "NRO_CLUB", "NRO_EQUIPE", "DIVISION", "POULE", "NOM_CLUB_ADV",
                  "NOM_JOUEUR", "PRENOM", "NRO_LICENCE"}};
  for (const auto& [id, l] : numerotees)
    g.push_back({std::to_string(id), l.club, l.nroClub, std::to_string(l.equipe), l.division, l.poule,
                 l.adversaire, l.nom, l.prenom, l.licence});
  return g;
}

void EditerRecapitulatifCompositions(TDATA& d, DocumentApercu& doc, const std::vector<std::string>& cles) {
  const GrilleTextes g = GrilleRecapitulatifCompositions(d, cles);
  DebutDocument(doc, Papier::A4, true);
  doc.ImprimerGrille(g, 10, 22, 280);
  FinDocument(doc);
  doc.entete.visible = true;
  doc.entete.centre = cp("Récapitulatif des compositions des équipes");
  // The page total is known only once the grid has been laid out, so the header is filled in last.
  // One page gives "(1 page)", three give "(3 pages)".
  const int n = doc.NombrePages();
  doc.entete.droite = "(" + std::to_string(n) + (n == 1 ? " page)" : " pages)");
  doc.entete.gauche =
      NomFichierSansExtension(TexteChemin(d.CheminClasseur)) + "  " + DateEnTexte(d.Horloge.Maintenant());
}

// ---- composition rules

std::vector<LigneRegle> LignesReglesComposition(TDATA& d, const std::string& codeOrga) {
  // Works on row numbers instead of moving the table's cursor: the rows of the organisation are
  // collected, sorted, then turned into text. An organisation without rules gives an empty list.
  Table& t = d.CDSregleCompo;
  std::vector<int> rangs;
  for (int r = 0; r < t.RowCount(); ++r) {
    const int i = t.FieldIndex("CODEORGA");
    if (i >= 0 && TexteDe(t.Get(r, i)) == codeOrga) rangs.push_back(r);
  }
  // A column absent from the table reads as empty text here and as 0 in the next helper, so a
  // switch without its column counts as off.
  const auto texte = [&t](int r, const char* nom) {
    const int i = t.FieldIndex(nom);
    return i < 0 ? std::string() : TexteDe(t.Get(r, i));
  };
  const auto entier = [&t](int r, const char* nom) {
    const int i = t.FieldIndex(nom);
    return i < 0 ? 0 : EntierDe(t.Get(r, i));
  };
  // rule order
  std::stable_sort(rangs.begin(), rangs.end(),
                   [&](int a, int b) { return texte(a, "DESCRIPTIONREGLE") < texte(b, "DESCRIPTIONREGLE"); });
  std::vector<LigneRegle> l;
  const auto ajouter = [&l](const std::string& s) { l.push_back({s, false}); };
  for (int r : rangs) {
    l.push_back({texte(r, "DESCRIPTIONREGLE") + " par " + texte(r, "EMETTEUR"), true});
    ajouter("Feuille :   " + OrdrePartiesCode(entier(r, "GENREFEUILLE")));
    ajouter("Titre :   " + texte(r, "TITREGENERAL"));
    ajouter("La rencontre se joue sur  " + texte(r, "POINTSRENCONTRE") + " points");
    ajouter(entier(r, "RGSCOREACQUIS") == 1 ? "rencontre au score acquis : oui"
                                            : "rencontre au score acquis : non");
    ajouter(cp("libellé court de la division : ") + texte(r, "DIVISIONRENCONTRE"));
    ajouter(cp("heure théorique de la rencontre : ") + Deux(entier(r, "HEURERENCONTRE")) + "H" +
            Deux(entier(r, "MINUTESRENCONTRE")));
    const int comptage = entier(r, "COMPTAGE");
    // Only 0 and 1 have a wording; other values print "autre cas".
    ajouter(cp("type de décompte des points : ") + (comptage == 0   ? cp("Vict = 1, Déf = 0")
                                                    : comptage == 1 ? cp("Vict = 2, Déf = 1, Forfait = 0")
                                                                    : std::string("autre cas")));
    const int sexe = entier(r, "SEXE");
    // 0 and 1 are tested and anything else reads as mixed.
    ajouter("genre : " + (sexe == 0   ? std::string("masculin")
                          : sexe == 1 ? cp("féminin")
                                      : std::string("mixte")));
    ajouter("manches gagnantes : " + texte(r, "SETS"));
    // Adds the line only when the switch column holds exactly 1. The text is built before the call
    // even when the switch is off, which costs little since reading an absent column gives empty
    // text.
    const auto si = [&](const char* bascule, const std::string& s) {
      if (entier(r, bascule) == 1) ajouter(s);
    };
    si("RGNOMBREFEMININES", cp("nombre maximum de féminines : ") + texte(r, "NOMBREFEMININES"));
    si("RGNOMBREMUTES", cp("nombre maximum de mutés : ") + texte(r, "NOMBREMUTES"));
    si("RGNOMBREMUTESPHASE2",
       cp("nombre maximum de mutés au 1er juillet (pour la phase 2) : ") + texte(r, "NOMBREMUTESPHASE2"));
    si("RGNOMBREETRANGERS", cp("nombre maximum d'étrangers : ") + texte(r, "NOMBREETRANGERS"));
    si("RGNOMBREMINIMUMJOUEURS", "nombre minimum de joueurs : " + texte(r, "NOMBREMINIMUMJOUEURS"));
    if (entier(r, "RGCATEGORIES") == 1) {
      // Column names are made of the category and the sex letter, as in "SENF". With POUM and BENM
      // at 1 the M line ends in "POU; BEN; ". Both lines are added once the switch is on, even
      // when no category is ticked.
      for (const char sexeCat : {'M', 'F'}) {
        std::string s = cp("catégories autorisées ") + sexeCat + " : ";
        for (const char* cat : {"POU", "BEN", "MIN", "CAD", "JUN", "SEN", "VET"})
          if (entier(r, (std::string(cat) + sexeCat).c_str()) == 1) s += std::string(cat) + "; ";
        ajouter(s);
      }
    }
    si("RGCLASSEMENTMINIMUM", "au moins " + texte(r, "NBJOUEURSCLASSEMENTMINIMUM") +
                                  " joueur(s) ayant un nombre de points minimum de " +
                                  texte(r, "CLASSEMENTMINIMUM"));
    si("RGCLASSEMENTMAXIMUM", "au moins " + texte(r, "NBJOUEURSCLASSEMENTMAXIMUM") +
                                  " joueur(s) ayant un nombre maximum de " + texte(r, "CLASSEMENTMAXIMUM") +
                                  cp(" points si le n° d'équipe est supérieur à ") +
                                  texte(r, "LIMEQUIPEMAX"));
    si("RGNATIONALE",
       "au moins " + texte(r, "NBJOUEURSNATIONALE") + " joueur(s) ayant un nombre de points = ou > " +
           cp("à ") + texte(r, "NBJOUEURSNATIONALEPHASE") + " points lors d'un des 2 classements officiels");
    si("RGOPPOSENATIONALE",
       "au plus " + texte(r, "OPPOSENBJOUEURSNATIONALE") + cp(" joueur(s) ayant un nombre de points < à ") +
           texte(r, "OPPOSENBJOUEURSNATIONALEPHASE") + " points lors d'un des 2 classements officiels");
    si("RGPHASE1", cp("Utiliser les points de la phase 1 pour les vérifications."));
    si("RGDOUBLE1COMPLET", "Double 1 complet.");
    si("DEUXMEILLEURSJOUEURSENA", cp("Les 2 joueurs les mieux classés dans le groupe A."));
    si("MOINSBONENB", cp("Le joueur le moins bien classé dans le groupe B."));
    // Lists the ticked positions among six columns named by the prefix and a digit: with "PMCS",
    // PMCS1 and PMCS3 at 1 give "1; 3; " after the opening text.
    const auto positions = [&](const char* bascule, const std::string& debut, const char* prefixe) {
      if (entier(r, bascule) != 1) return;
      std::string s = debut;
      for (int i = 1; i <= 6; ++i)
        if (entier(r, (prefixe + std::to_string(i)).c_str()) == 1) s += std::to_string(i) + "; ";
      ajouter(s);
    };
    positions("RGPOSITIONMEILLEURCLASSESIMPLE", cp("Le meilleur classé en simple en position n° "), "PMCS");
    si("RGPOSITIONMEILLEURCLASSEDOUBLE",
       cp("Le meilleur classé en double n° ") + texte(r, "POSITIONMEILLEURCLASSEDOUBLE"));
    positions("RGPOSITIONMOINSBONCLASSESIMPLE", cp("Le moins bien classé en simple en position n° "),
              "PMBCS");
    si("RGPOSITIONMOINSBONCLASSEDOUBLE",
       cp("Le moins bien classé en double n° ") + texte(r, "POSITIONMOINSBONCLASSEDOUBLE"));
    // An empty line closes each rule; it draws nothing but still takes a line of height when
    // printed.
    ajouter("");
  }
  return l;
}

void EditerReglesComposition(TDATA& d, DocumentApercu& doc, const std::string& codeOrga) {
  DebutDocument(doc, Papier::A4, false);
  doc.copies = 1;
  Canevas& c = doc.Canevas();
  Debut(c, 13, true);
  c.TexteCentre(cp("Règles de composition des équipes ") + codeOrga, 105, 25);
  double y = 40;
  bool premiere = true;
  for (const LigneRegle& l : LignesReglesComposition(d, codeOrga)) {
    // The first line stays at y = 40, and the step is taken before each later one, so no page is
    // opened after the last line.
    if (!premiere) y = LigneSuivante(doc, y);
    premiere = false;
    Canevas& p = doc.Canevas();
    Police(p, l.gras ? 11 : 10, l.gras);
    if (!l.texte.empty()) p.Texte(l.texte, 25, y);
  }
  FinDocument(doc);
}

// ---- expense sheet

std::string NiveauFeuilleDeFrais(const std::string& niveau, const std::string& titre) {
  // "Zone" has its own wording on this form; every other level goes through the shared expense
  // wording.
  if (niveau == "Zone") return "Division Zone";
  return dessin::LigneNiveauFrais(niveau, titre);
}

// Draws two copies on one page, the upper for the receiving club and the lower for the visitors.
// The amounts arrive as finished texts and are printed as they are; nothing is calculated here.
void EditerFeuilleDeFrais(TDATA& d, DocumentApercu& doc, const dessin::TextesFrais& t) {
  DebutDocument(doc, Papier::A4, false);
  Canevas& c = doc.Canevas();
  const typeFeuille& f = d.FeuilleCourante;
  // Index of the receiving team in EquipesCourantes: letter "A" gives 0, anything else 1. The
  // opponent is then 1 - recevant.
  const int recevant = f.LETTRECLUBRECEVANT != "A" ? 1 : 0;
  const auto club = [&d](int cote) {
    const typeEquipe& e = d.EquipesCourantes[static_cast<size_t>(cote)];
    return e.NOMCLUB + " " + std::to_string(e.NUMEROEQUIPE);
  };
  for (int copie = 1; copie <= 2; ++copie) {
    // Vertical shift added to each y: the title at 38 on the upper copy falls at 168 on the lower
    // one.
    const double o = copie == 1 ? 0 : 130;
    const bool local = copie == 1;
    // Repeated for each copy, because the first one leaves a wider pen and a smaller font behind.
    Debut(c, 12, true);
    c.TexteCentre(f.TITREGENERAL, 105, o + 38);
    Police(c, 10, true);
    c.TexteCentre(NiveauFeuilleDeFrais(f.NIVEAURENCONTRE, f.TITREGENERAL), 105, o + 43);
    Police(c, 12, false);
    c.DefinirLargeurPlume(6);
    c.DefinirBrosse(dessin::StyleBrosse::Plein, kGris);
    c.Rectangle(25, o + 50, 185, o + 58);
    c.DefinirBrosse(dessin::StyleBrosse::Vide);
    c.TexteCentre("FRAIS DE JUGE-ARBITRAGE", 105, o + 52);
    Police(c, 8, false);
    c.Texte(cp("NOM et Prénom :     ") + f.NOMJA + "  " + f.PRENOMJA, 25, o + 62);
    c.Texte("Rencontre :     " + club(recevant) + " / " + club(1 - recevant), 25, o + 68);
    TexteDroite(c, "Date: " + CaracteresGauche(f.DATERENCONTRE, 10), 185, o + 68);
    // One expense line: label at 25, detail at 80 unless blank, then "=" and the amount ending at
    // 157. A null amount stops after the detail, as for the kilometre threshold, which has no sum
    // of its own.
    const auto ligne = [&](double y, const std::string& libelle, const std::string& detail,
                           const std::string* montant) {
      c.Texte(libelle, 25, o + y);
      if (!Rogner(detail).empty()) c.Texte(Rogner(detail), 80, o + y);
      if (!montant) return;
      c.Texte("=", 130, o + y);
      TexteDroite(c, *montant, 157, o + y);
    };
    ligne(74, "Vacation arbitrage :", "", &t.Evacation);
    ligne(80, "Seuil km compris dans la vacation :", t.EseuilKm + " km", nullptr);
    // Shows the calculation as text: a rate of 0.30, 120 km and a threshold of 40 print as "0.30 x
    // (120-40) km", followed by the travel amount supplied.
    ligne(86, cp("Déplacement :"), t.champTarifKm + " x (" + t.Enbkm + "-" + t.EseuilKm + ") km",
          &t.Efraiskm);
    ligne(92, "Autres frais :", "", &t.Eautres);
    Police(c, 8, true);
    TexteDroite(c, "Total :", 130, o + 100);
    c.Rectangle(135, o + 99, 165, o + 105);
    TexteDroite(c, t.Etotal, 157, o + 100);
    Police(c, 8, false);
    // The upper copy takes the L texts and the lower one the V texts. The digit names the kind of
    // expense, not the row: 2 goes with the fee, 1 with travel and 3 with other costs, so the
    // share and its total must carry the same digit.
    ligne(108, cp("Répartition vacation:"),
          t.Evacation + " x " + (local ? t.ErepartitionL2 : t.ErepartitionV2) + "%",
          local ? &t.EtotalL2 : &t.EtotalV2);
    ligne(114, cp("Répartition déplacement:"),
          t.Efraiskm + " x " + (local ? t.ErepartitionL1 : t.ErepartitionV1) + "%",
          local ? &t.EtotalL1 : &t.EtotalV1);
    ligne(120, cp("Répartition Autres frais:"),
          t.Eautres + " x " + (local ? t.ErepartitionL3 : t.ErepartitionV3) + "%",
          local ? &t.EtotalL3 : &t.EtotalV3);
    Police(c, 8, true);
    TexteDroite(c, cp("Somme à régler :"), 130, o + 126);
    TexteDroite(c, local ? t.EtotalL : t.EtotalV, 157, o + 126);
    c.Rectangle(135, o + 125, 165, o + 131);
    Police(c, 8, false);
    c.Texte(cp("Somme payée par M. ") + Rogner(local ? t.EpayeLocal : t.EpayeVisiteur), 25, o + 134);
    TexteDroite(c, "Association :", 130, o + 134);
    // The club that settles this copy's amount: the receiving one above, its opponent below. The
    // match line higher up names the receiving club first on both copies.
    c.Texte(club(local ? recevant : 1 - recevant), 135, o + 134);
    c.Texte("Signature du Juge-Arbitre", 100, o + 146);
    // Signature 15 appears on both copies under the referee's caption; the one at the left changes
    // with the copy, 16 above and 17 below.
    dessin::DessinerSignature(d, 15, 140, o + 141, 25, c);
    dessin::DessinerSignature(d, local ? 16 : 17, 25, o + 141, 25, c);
    // Drawn once, between the foot of the upper copy and the title of the lower one at 168.
    if (local) c.Ligne(15, 156, 195, 156);
  }
  FinDocument(doc);
}

}  // namespace talvo::editions
