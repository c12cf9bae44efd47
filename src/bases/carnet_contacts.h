#pragma once
// The contact book (CDScontacts, TALVOconfig/contacts.kcfg): the window's selections and letter
// tabs, its opening, the cards saved, the grades taken from licensee bases, and the commands that
// import, export, refresh and place contacts. The window shows what these return.
#include <array>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "bases/serveur_licences.h"
#include "core/types.h"

class TDATA;

// "AC" 1, "AR" 2, "AN" 3, "AI" 4, "AC st" 5, "AR st" 6, any other text 0.
int CodeGradeArbitre(const std::string& arb);
extern const std::array<const char*, 5> kCasesJA;  // JA1, JA2, JA3, JAN, JAI

// What the window knows at its opening.
struct EtatCarnet {
  int selection = 0;  // item 0 to 9
  int idJADefaut = -1;
  std::string numeroClubFavori, libelleClubFavori;
  bool classeurOuvert = false;
  std::string numeroRecevant, numeroVisiteur;  // NUMEROENTENTE of the receiving and visiting teams
  std::array<std::string, 10> legendes;        // captions of the selection items
  std::set<std::string> listeSelection;        // "NOM PRENOM" of the ticked cards
};

// Opening with a tag (a negative tag gives 0): the file loaded (or created), the default JA, the
// favourite club, the captions, every tick cleared and unset boxes made false.
EtatCarnet OuvrirCarnet(TDATA& d, int tag);
// The caption of a field's column in the list: the card's caption of that field.
std::string LegendeColonneContact(const std::string& champ);

// Tabs: "" for "Tout", "0" for the digits, else one letter A to Z.
bool ContactListe(TDATA& d, int ligne, const EtatCarnet& e, const std::string& onglet);
// Rows of CDScontacts listed, in name order.
std::vector<int> LignesListees(TDATA& d, const EtatCarnet& e, const std::string& onglet);
// Counters A..Z then the digits.
std::array<int, 27> CompterInitiales(TDATA& d);
// "B * *" for a letter with contacts, "B" otherwise.
std::string LegendeOnglet(char lettre, int compte);

// Flips the ticks of those rows and keeps the selection list; "Il n'existe aucune fiche !" when
// the list shown is empty.
void BasculerSelection(TDATA& d, EtatCarnet& e, const std::vector<int>& lignes, bool listeVide);

// A card of the detail page.
struct FicheContact {
  std::string NOM, PRENOM, NUMEROLICENCE, NOMCLUB, NUMEROCLUB, VILLE, CODEPOSTAL;
  int ARBITRE = 0;
  std::array<bool, 5> ja{};
  std::string TELDOM, TELMOB, EMAIL;
  bool jaDefaut = false, favori = false, sel = false;
};
FicheContact FicheDeLigne(TDATA& d, int ligne);
// Saves a card (ligne -1: a new one): first name capitalised, name upper-cased, the file written.
// Returns its row.
int EnregistrerFiche(TDATA& d, FicheContact& f, int ligne);
// The default-JA box ticked on a card being edited; false (and the error) when another one exists.
bool AccepterJADefaut(TDATA& d, const EtatCarnet& e);
// Enter in the licence box: the card filled from the licensee found, or the error.
bool RemplirFicheParLicence(TDATA& d, FicheContact& f, const typeJoueur& j);
// The licensee picked by the search button; false (warning) when he belongs to another club.
bool RemplirFicheParRecherche(TDATA& d, FicheContact& f, const typeJoueur& j);

// "Définir un club favori": asked, checked against the bases, written to TALVO.kcfg. True once
// written: an open window then reads it again (LireClubFavori) and uses it at once.
bool DefinirClubFavori(TDATA& d, const std::string& legende = "Carnet des contacts");
// The favourite club of TALVO.kcfg and the captions of the items 8 and 9 that name it.
void LireClubFavori(TDATA& d, EtatCarnet& e);

// ---- imports, exports, refresh, placing
// The first worksheet, from row 1 until A, B and P are empty (when it is empty: the data worksheet
// of an export, under its header row); every row a new card, its JA boxes (I to M) read as the
// ticks they show (a box of another text is left unticked and named in the final message).
// Returns how many (-1 when the workbook could not be read); none found is said, never "terminé".
int ImporterContacts(TDATA& d, const std::filesystem::path& chemin);
// The rows given (the list shown), under the sheet "CDSversEXCEL" after an empty first sheet.
bool ExporterContacts(TDATA& d, const std::filesystem::path& chemin, const std::vector<int>& lignes);
// Every card with a licence number asked of the server; a card without an answer is left as it
// is and counted in the final message. Without a server to ask (no connection, no server
// configured) that is said first and nothing is asked. Returns the number of cards refreshed.
int RafraichirContacts(TDATA& d, ServeurLicences& serveur);
// The favourite club's umpires and referees from its base file, one card per licence; the end
// told only once the book is written.
void PlacerArbitresClubFavori(TDATA& d, const EtatCarnet& e);
// The base file of the favourite club, empty (and the information) when it is not on disk.
std::string BaseClubFavori(TDATA& d, const EtatCarnet& e);
// The licences ticked in the selection window (loaded into CDSjoueurs) placed as cards.
void PlacerJoueursChoisis(TDATA& d, const std::vector<std::string>& licences);
