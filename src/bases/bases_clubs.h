#pragma once
// Licensee bases: the club base files of TALVObasesClubs (one table image of 26 fields per club),
// the licensees registered in the binder (CDSinscrits), the list of both kinds (ListeBases), the
// phase tests, the import of a base file into the binder and the licensee look-ups.
// A base file is outside input: it is read through the table-image reader and its layout is
// checked against the licensee layout before any of its rows is used.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/types.h"
#include "platform/clock.h"
#include "platform/table.h"

class TDATA;
namespace talvo {
class ClientZuno;
class ServicesServeur;
}  // namespace talvo

// The folder of the club base files under the data root.
std::filesystem::path DossierBasesClubs(const TDATA& d);
// baseClub_ + the club name without ' * / \ - . ; : , blank ( ) _ + .cds, in that folder, its
// UTF-8 name on disk; the code-page name an older version wrote when only that file is there.
std::filesystem::path CheminBaseClub(const TDATA& d, const std::string& nomClub);

// True when the table has exactly the licensee fields (names and kinds, in order).
bool EstTableLicencies(const TDATA& d, const talvo::Table& t);
// Reads a club base file into t; false (with the reason in t's place untouched) when the file is
// not a table image of the licensee layout.
bool LireBaseClub(const TDATA& d, const std::filesystem::path& chemin, talvo::Table& t);
// The same from the bytes of such a file.
bool LireOctetsBaseClub(const TDATA& d, std::string_view octets, talvo::Table& t);

// "<path> n'est pas une base de licenciés.\rAbandon\r"
void AvertirPasUneBase(TDATA& d, const std::filesystem::path& chemin);
// The 26 fields of a licensee into a row of a table of the licensee layout.
void EcrireJoueurBase(talvo::Table& t, int row, const typeJoueur& j);

void ConstruireListeBases(TDATA& d);
void TrierListeBases(TDATA& d);
bool BaseIncluseDansClasseur(TDATA& d, const std::string& numeroClub);
bool BaseSurDisque(TDATA& d, const std::string& numeroClub);
bool ClubAUneBase(TDATA& d, const std::string& numeroClub);
// The number of the teams of non-licensed players ("99999999"): no club base exists for it, so it
// never lacks one (a base built under it is still read when there is one).
bool ClubNonLicencies(const std::string& numeroClub);
std::string NomClubBase(TDATA& d, const std::string& numeroClub);
std::string NomCourtClubBase(TDATA& d, const std::string& numeroClub);
std::string FichierBaseClub(TDATA& d, const std::string& numeroClub);
std::string DateBaseClasseur(TDATA& d, const std::string& numeroClub);
// Rebuilds the list; the position of the first entry of the one club name containing the text
// (upper-cased), -1 when none or several names contain it.
int IndiceBaseParNom(TDATA& d, const std::string& partieNom);
int CompterInscritsClub(TDATA& d, const std::string& numeroClub);

// Half-year phases of date texts "dd/mm/yyyy..."; an unreadable date is in no phase.
bool EstDePhaseCourante(const std::string& date, const talvo::Horloge& h);
bool MemePhase(const std::string& date1, const std::string& date2);

// Merges the file's licensees into CDSinscrits by IDLICENCIE; false, with CDSinscrits unchanged,
// for an empty path, an empty base or a file that is not a licensee base (warned).
bool ImporterBaseDansClasseur(TDATA& d, const std::string& chemin);

// The bases of a binder just opened: the base list rebuilt, then the base file of each club of its
// teams whose licensees the binder lacks imported; the clubs that could not be imported are named in
// one warning and returned (the number of non-licensed players never is).
// No warning when the clubs are those of dejaSignales (the same binder read again).
std::vector<std::string> ImporterBasesDuClasseur(TDATA& d, const std::vector<std::string>& dejaSignales = {});
// The same import telling nothing: the clubs that could not be imported.
std::vector<std::string> ChargerBasesDuClasseur(TDATA& d);

// ---- look-ups; the out record is always written (blank when nothing is found)
// The look-ups' way to the central server: the run's network state and server client, both
// given by the caller (the run's server services in the program, a double of tests/support in
// tests) and both outliving the context.
class ContexteRecherche {
 public:
  ContexteRecherche(const talvo::EtatReseau& reseau, talvo::ClientZuno& serveur)
      : reseau_(&reseau), serveur_(&serveur) {}
  ContexteRecherche(const talvo::EtatReseau&& reseau, talvo::ClientZuno& serveur) = delete;
  // The run's network state and server client (the settings read again first).
  explicit ContexteRecherche(talvo::ServicesServeur& s);
  const talvo::EtatReseau& Reseau() const { return *reseau_; }
  talvo::ClientZuno& Serveur() const { return *serveur_; }

 private:
  const talvo::EtatReseau* reseau_;  // never null
  talvo::ClientZuno* serveur_;       // never null
};
void ChercherLicencieParLicenceEtClub(TDATA& d, const std::string& club, const std::string& licence,
                                      typeJoueur& j, const ContexteRecherche& c);
void ChercherLicencieParLicence(TDATA& d, const std::string& licence, typeJoueur& j,
                                const ContexteRecherche& c);
// The same in the binder's registered licensees and the base files only; false (blank record)
// when neither has the licence.
bool ChercherLicencieLocal(TDATA& d, const std::string& licence, typeJoueur& j);
// The binder's registered licensee of that licence number alone (tournament tables): the blank
// record for an empty licence; when none is registered, a message (the licence's length, the
// licence twice, "non trouvée") and the blank record.
typeJoueur LireInscritParLicence(TDATA& d, const std::string& licence);
void ChercherLicencieDansBaseClub(TDATA& d, const std::string& club, const std::string& licence,
                                  typeJoueur& j);
// The central server's answer (xml_licence_c, then the club's short name); blank without a
// connection or a server, or when the server does not know the licence.
void ChercherLicencieServeur(TDATA& d, const std::string& licence, typeJoueur& j, const ContexteRecherche& c);
// The club of an 8-character number (xml_recup_club); blank unless the server gives exactly one.
void ChercherClubServeur(TDATA& d, const std::string& numero, typeClub& club, const ContexteRecherche& c);
bool EstConnecteInternet(const ContexteRecherche& c);

// Licensees whose name begins with the typed text (both as NomPersonneAffiche shows them): the binder's
// registered licensees, then those of the club's base file (every base file when club is empty),
// each licence once, sorted by name then first name.
std::vector<typeJoueur> ChercherLicenciesParNom(TDATA& d, const std::string& debutNom,
                                                const std::string& club = {});

// ---- the licensee search forms (prefix search, club list)
// Rows "NOM\tPRENOM\tNUMEROLICENCE" (the name as NomPersonneAffiche shows it), sorted; interrompue: a disk
// base of another layout stopped the search (warned), the rows found so far kept and no finish
// step; raisonDite: a base the search needed could not be fetched and the user was told why.
struct ResultatRechercheZuno {
  std::vector<std::string> lignes;
  bool interrompue = false;
  bool raisonDite = false;
};
// "club / entente" (blanks trimmed); without "/" the whole text is the club.
void SeparerClubsRecherche(const std::string& clubsRecherche, std::string& club, std::string& entente);
// The licence number of a row: the text after its second tab.
std::string LicenceLigneRecherche(const std::string& ligne);
// Licensees whose name begins with the typed text (both compared as NomPersonneAffiche shows them:
// accented capitals, single quotes) in the club's and the entente's sources: the binder's
// registered licensees of a club, else its disk base. An empty clubsRecherche searches every
// source (RechercherSansClub).
// Online, the base of a club or entente that has neither is downloaded first and the base list
// rebuilt; offline nothing is asked; with no server set, one warning says why and names them.
ResultatRechercheZuno RechercherParClub(TDATA& d, const std::string& debutNom,
                                        const std::string& clubsRecherche, const ContexteRecherche& c);
ResultatRechercheZuno RechercherSansClub(TDATA& d, const std::string& debutNom);
// Every licensee of the club and of the entente (the right-press list); empty without a club.
ResultatRechercheZuno ListerLicenciesClubs(TDATA& d, const std::string& clubsRecherche);
// The finish of a search: one row chooses its licence; no row, or one with an empty licence,
// shows "Aucune fiche trouvée.\rAbandon" (not after raisonDite with no row). True when the form closes;
// choisie: the licence chosen.
bool TerminerRecherche(TDATA& d, const ResultatRechercheZuno& r, std::string& choisie);
