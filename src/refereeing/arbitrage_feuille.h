#pragma once
// The refereeing of the current sheet: its plan (who umpires each game, CDSpap) and its referee
// list (players of the line-ups and added referees, CDSarbitres, at most four written on the back).
// The refereeing window is a thin view over PlanArbitrage; the referee card and the pickers are
// reached through the small interfaces below so that every rule runs without a window.
#include <functional>
#include <string>
#include <vector>

#include "bases/bases_clubs.h"
#include "core/types.h"
#include "entry/juge_arbitre.h"

class TDATA;

namespace talvo {

// Items of the plan-type box, in order ("   partagé avec noms des joueurs" ...).
const std::vector<std::string>& LibellesTypesPlan();
// Captions of the referee grades and of the JA grades, "sans" first.
const std::vector<std::string>& LibellesGrades();
const std::vector<std::string>& LibellesGradesJA();

constexpr int kMaxArbitresVerso = 4;
constexpr int kMaxArbitresFeuille = 100;  // keys sheet x 100 + 0..99

// "NOM Prénom": the name in upper case, a blank, the first name capitalised, quotes single.
std::string NomPrenom(const std::string& nom, const std::string& prenom);

// One row of the plan grid as the window shows it.
struct LignePlan {
  int partie = 0;          // 1..n
  std::string joueur1;     // column "Joueur 1"
  std::string joueur2;     // column "Joueur 2"
  std::string arbitre;     // column "Arbitre"
  std::string lettres;     // hidden letters column: "A / X - Z"
  bool estDouble = false;  // rows of the three doubles are drawn taller
};

// The referee list sorted on NOM joined to PRENOM, byte order (stable).
void TrierArbitres(std::vector<typeArbitre>& liste);

// The sheet's plan and list. Works on d.ArbitresFeuille (the referee list) and the current sheet.
class PlanArbitrage {
 public:
  PlanArbitrage(TDATA& d, ContexteRecherche recherche);

  // Shows the custom plans dialog (item 6); set by the window.
  std::function<void()> choisirPlanPersonnalise;

  // The opening of the window: rows and list built from the tables (and stored the first time).
  void Ouvrir();
  // A locked sheet is shown, not changed.
  bool LectureSeule() const { return lectureSeule_; }
  int Item() const;       // -1 none
  int Affichage() const;  // 0 "noms", 1 "lettres"
  int NombreParties() const { return n_; }

  // The plan-type box; -1 = a text that is no item. Ignored while no type was recorded.
  void ChoisirType(int item);
  // The display choice (0 "noms", 1 "lettres"); ignored while no type was recorded.
  void ChoisirAffichage(int affichage);
  // Entry `index` of the list dropped on game g (1..n), or the referee of game g erased.
  bool Deposer(int partie, int index);
  void Effacer(int partie);
  std::vector<LignePlan> Lignes();

  // The referee list.
  std::vector<typeArbitre>& Liste();
  std::vector<typeArbitre> ExtraireArbitresVerso() const;
  // Sorted, stored, grades copied into the plan rows, binder saved. False when the back's new
  // referees were refused (a captain signed it and the user kept his signature): the list is
  // then read back from the tables.
  bool EnregistrerArbitres();
  // Takes entry i off every game it umpires and out of the list (not stored: call the above).
  void SupprimerArbitre(int i);
  // More than four on the back: the message, entry `index` loses its place there.
  void LimiterVerso(int index);
  // Room for one more entry; the message otherwise.
  bool PlaceDansListe();

  // The "+" sources. Each follows the rules of its item and stores the list when it changed.
  void AjouterLicencie(const typeJoueur& j, FicheArbitre& fiche);
  // The licence chosen in the name search (empty: nothing): the licensee found is added.
  void RechercheParNom(const std::string& licence, FicheArbitre& fiche);
  void RechercheParLicence(FicheArbitre& fiche);
  void AjouterContactsChoisis(FicheArbitre& fiche);        // rows of CDScontacts whose SEL is true
  void AjouterDeLaBase(int idArbJa, FicheArbitre& fiche);  // a row of CDSarbitresJA
  // Lines "NOM / Prénom / ARB / JA / licence / club / " of the club bases, already ticked.
  void AjouterLignesBasesClubs(const std::vector<std::string>& lignes);
  void SaisieManuelle(FicheArbitre& fiche);
  // A double click on entry i (not in the name column): the card, except for a player.
  void ModifierEntree(int i, FicheArbitre& fiche);
  // The text of the licence-type check.
  std::string TypesLicences();

 private:
  void ConstruireLignes(bool premiere);
  void RafraichirCotes(typePAP& r, int g);
  void ConstruireListe(bool premiere, int etat);
  void ReferesDesOrdres(int item);
  void AppliquerPlansPersonnalises(bool avecGrade);
  void EnregistrerType(int item, int affichage);
  bool RefusLecture();
  bool VersoModifiable(const std::vector<typeArbitre>& avant);

  TDATA& d_;
  ContexteRecherche recherche_;
  int F_ = 0;
  int code_ = 0;
  int n_ = 0;
  bool lectureSeule_ = false;
  bool versoDebloque_ = false;
};

// The administrator's window over the stored referee rows of the current sheet only: players'
// entries editable too, additions by the card, removals leave the plan as it is.
class ArbitresAdmin {
 public:
  explicit ArbitresAdmin(TDATA& d) : d_(d) {}
  void Ouvrir();  // the stored rows read, sorted, stored again
  std::vector<typeArbitre>& Liste();
  void Ajouter(FicheArbitre& fiche);
  void Modifier(int i, FicheArbitre& fiche);
  void Stocker();

 private:
  TDATA& d_;
};

}  // namespace talvo

namespace talvo::editions {
class DocumentApercu;
}

namespace talvo {
// The printed plan: a frame from (10, 20) to (200, 30) mm, the title "Le plan d'arbitrage" in
// 14-point bold, then the grid (game, players, referee, letters) in 8 points from (10, 35) mm,
// 190 mm wide, on an A4 portrait page.
void DocumentPlanArbitrage(editions::DocumentApercu& doc, const std::vector<LignePlan>& lignes);
}  // namespace talvo
