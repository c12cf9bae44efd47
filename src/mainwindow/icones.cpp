/*
 * Maps control names and image numbers to icon names, and lists the icons that each background
 * needs. The fixed tables below are the single source for both uses, so an entry added to one is
 * found by the lookups and appears in the matching list without further change. A lookup that
 * finds nothing gives an empty string, never a null pointer. The names returned are string
 * literals, valid for the whole run, and callers have nothing to free.
 */
#include "mainwindow/icones.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace talvo {

namespace {

using Paire = std::pair<const char*, const char*>;

// Built on the first call and then shared, so it is ready even if another static initialiser asks
// for it. The keys are compared exactly with the name given to IconeBouton.
const std::vector<Paire>& Boutons() {
  static const std::vector<Paire> v{{"BTNaide", "help-contents"},
                                    {"BTNbases", "system-users"},
                                    {"BTNclasseur", "folder-open"},
                                    {"BTNnouvelleFeuille", "document-new"},
                                    {"BTNparametrage", "tools"},
                                    {"BTNinverser", "object-flip-horizontal"},
                                    {"BTNarbitres", "user-identity"},
                                    {"BTNrectoVerso", "document-swap"},
                                    {"BTNeditions", "document-print"},
                                    {"BTNsignatures", "document-sign"},
                                    {"BTNbloquerFeuille", "object-locked"},
                                    {"BTNzuno", "document-send"},
                                    {"BTNeffacerPartie", "edit-undo"},
                                    {"BTNzoomPlus", "zoom-in"},
                                    {"BTNzoomMoins", "zoom-out"},
                                    {"BTNscoreAcquis", "games-highscores"},
                                    {"BTNetoile", "rating"},
                                    {"BTNconfigurer", "configure"},
                                    {"BTNchrono", "chronometer"},
                                    {"BTNbluetooth", "preferences-system-bluetooth"},
                                    {"BTNmajTableau", "view-refresh"},
                                    {"BTNcoupler", "insert-link"},
                                    {"BTNmontrerCacherFN", "input-keyboard"},
                                    {"BTNfermer", "application-exit"}};
  return v;
}

// The keys must equal the names passed to IconeMenu, letter for letter: correcting a spelling such
// as "Insrerunautreclasseur1" here alone would lose that entry's icon. Several entries may share
// an icon, as "echange1" and "echange3" do, but a key should appear once, since a repeated one
// would never be reached.
const std::vector<Paire>& Menus() {
  static const std::vector<Paire> v{{"Ouvrirunclasseur1", "document-open"},
                                    {"Enregistrerleclasseursous1", "document-save-as"},
                                    {"viderClasseur", "document-new"},
                                    {"Insrerunautreclasseur1", "document-import"},
                                    {"echange1", "document-export"},
                                    {"echange2", "document-import"},
                                    {"echange3", "document-export"},
                                    {"echange4", "document-import"},
                                    {"CartoucheJugeArbitre1", "document-edit"},
                                    {"CartoucheRencontre1", "document-edit"},
                                    {"CartouchequipeA1", "system-users"},
                                    {"CartouchequipeX1", "system-users"},
                                    {"Arbitrage1", "user-identity"},
                                    {"SaisiePartie", "document-edit"},
                                    {"Inverserles2quipes1", "object-flip-horizontal"},
                                    {"Bloquerlafeuille1", "object-locked"},
                                    {"Dtruirelafeuille1", "edit-delete"},
                                    {"Dupliquerlafeuillecourante1", "edit-copy"},
                                    {"envoiParMail", "mail-send"},
                                    {"envoiFTP", "document-send"},
                                    {"ExporterResultats", "document-send"},
                                    {"ExportauformatExcelpourstatistiques1", "x-office-spreadsheet"},
                                    {"Rectodelafeuille1", "document-print"},
                                    {"Versodelafeuille1", "document-print"},
                                    {"Rectoversodelafeuille1", "document-print"},
                                    {"ReglageEchelle", "document-print-preview"},
                                    {"propritsdelimprimante1", "printer"},
                                    {"changerdepolice1", "preferences-desktop-font"},
                                    {"EntreeSignatures", "document-sign"},
                                    {"SignaturerectoducapitaineX3", "document-sign"},
                                    {"SignatureRectoJA1", "document-sign"},
                                    {"SignatureversoducapitaineA5", "document-sign"},
                                    {"SignatureversoducapitaineX6", "document-sign"},
                                    {"Signatureversodujugearbitre4", "document-sign"},
                                    {"AffichageHorloge", "clock"},
                                    {"Contacts1", "view-pim-contacts"},
                                    {"proxy1", "network-connect"},
                                    {"SMTP1", "mail-send"},
                                    {"FTPsite1", "folder-network"},
                                    {"Chrono1", "chronometer"},
                                    {"Chrono2", "chronometer"},
                                    {"Chrono3", "chronometer"},
                                    {"Chrono4", "chronometer"},
                                    {"Horloge1", "clock"},
                                    {"OuvrirleBluetooth1", "preferences-system-bluetooth"},
                                    {"Renommerlongletactif1", "edit-rename"},
                                    {"Ordonnerlesonglets2", "view-sort-ascending"},
                                    {"RenommerOngletClasseur", "edit-rename"},
                                    {"ordonnerOngletsClasseurs", "view-sort-ascending"},
                                    {"supprimerOngletActif", "tab-close"}};
  return v;
}

// Linear search, case-sensitive, where the first match wins. In the menu table "echange2" gives
// "document-import"; in the button table the same name gives "".
const char* Trouver(const std::vector<Paire>& v, std::string_view nom) {
  const auto it = std::find_if(v.begin(), v.end(), [&](const Paire& p) { return nom == p.first; });
  return it != v.end() ? it->second : "";
}

// Compares the characters with strcmp, because two equal literals may have different addresses.
// The order of first appearance is kept, and only the pointer is stored, so nom must outlive the
// vector, as the literals of the tables do.
void AjouterUnique(std::vector<const char*>& v, const char* nom) {
  if (std::none_of(v.begin(), v.end(), [&](const char* n) { return std::strcmp(n, nom) == 0; }))
    v.push_back(nom);
}

}  // namespace

// Buttons and menu entries are looked up in separate tables, so a button's name given to IconeMenu
// finds nothing.
const char* IconeBouton(std::string_view nom) { return Trouver(Boutons(), nom); }
const char* IconeMenu(std::string_view nom) { return Trouver(Menus(), nom); }

namespace {
// The numbers have gaps (23 to 27, then 36, 37, 100 and 101), so each is stored beside its icon
// instead of serving as an index.
const std::pair<int, const char*> kImages24[] = {
    {23, "chronometer-start"},    {24, "chronometer-reset"},   {25, "media-playback-start"},
    {26, "media-playback-pause"}, {27, "media-playback-stop"}, {36, "view-visible"},
    {37, "view-hidden"},          {100, "configure"},          {101, "window-close"}};
}  // namespace

// 25 gives "media-playback-start"; a number in a gap, such as 28, gives "".
const char* IconeImage24(int numero) {
  for (const auto& [n, nom] : kImages24)
    if (n == numero) return nom;
  return "";
}

// The icons of the buttons, in table order. They are all different at present; AjouterUnique keeps
// the list free of repeats if two buttons come to share one.
std::vector<const char*> IconesFondSombre() {
  std::vector<const char*> v;
  for (const Paire& p : Boutons()) AjouterUnique(v, p.second);
  return v;
}

// Menu icons first, then the two tab icons, then the numbered images. Repeats are removed within
// this list only: "configure", for instance, is also in the button list, so it is returned by both
// functions.
std::vector<const char*> IconesFondClair() {
  std::vector<const char*> v;
  for (const Paire& p : Menus()) AjouterUnique(v, p.second);
  // The tab icons are looked up by no table here, so they have to be added by hand; one that a
  // menu entry already brought is not added twice.
  AjouterUnique(v, kIconeOngletJoue);
  AjouterUnique(v, kIconeOngletScoreAcquis);
  for (const auto& [n, nom] : kImages24) AjouterUnique(v, nom);
  return v;
}

}  // namespace talvo
