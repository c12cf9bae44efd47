#pragma once
// The organisms of the federation (federation, zones, leagues, committees) in CDSorganismes:
// loaded once at start-up from the cache file TALVOconfig/baseOrganismes.cds, the central server
// or the list built into the program; the look-ups between codes, labels and ids; the form of a
// club number (league, committee, four digits).
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"

class TDATA;

// One organism as the table holds it (code page 1252 texts).
struct LigneOrganisme {
  std::string ORGANISME;  // "FEDERATION", "ZONE", "LIGUE" or "COMITE"
  std::string LIBELLE;
  int ID = 0;
  std::string CODE;
};

// The 131 organisms built into the program, in table order.
const std::vector<LigneOrganisme>& OrganismesIntegres();

// The organisms of one level ('F', 'Z', 'L' or 'D') as the central server gives them; nothing when
// the level cannot be read.
using SourceOrganismes = std::function<std::optional<std::vector<LigneOrganisme>>(char niveau)>;

struct ContexteOrganismes {
  const talvo::Horloge* horloge = nullptr;                    // nullptr: the system clock
  const talvo::EtatReseau* reseau = nullptr;                  // nullptr: no connection
  SourceOrganismes serveur;                                   // empty: the server cannot be asked
  std::function<void(const std::string& ligneUtf8)> journal;  // remarks for the start-up log
};

std::filesystem::path CheminCacheOrganismes(const TDATA& d);

// Fills CDSorganismes: from the cache or the server when the Internet is reachable (true), else
// from the built-in list (false).
bool ChargerOrganismes(TDATA& d, const ContexteOrganismes& c);
// Fills CDSorganismes from a cache file under 30 days old, else from a complete server download,
// which then replaces the cache file. False (the table left partial) when neither could be read;
// a damaged cache file is left as it is and noted in the journal.
bool TelechargerOrganismes(TDATA& d, const ContexteOrganismes& c);
// CDSorganismes into the cache file (atomic); false when it cannot be written.
bool EnregistrerCacheOrganismes(TDATA& d);

// The look-ups give the first row whose field equals the argument exactly; only
// InfoOrganismeParCode trims and upper-cases its code. Empty texts or 0 when nothing matches.
std::string InfoOrganismeParCode(TDATA& d, const std::string& code, int genre);  // 1 level, 2 label
std::string LibelleOrganismeParId(TDATA& d, int id);
int IdOrganismeParCode(TDATA& d, const std::string& code);
int IdOrganismeParLibelle(TDATA& d, const std::string& libelle);
std::string CodeOrganismeParId(TDATA& d, int id);

// Eight characters: "L" + the first two and "D" + the next two are organism codes, and the last
// four, trimmed, are digits only. Case-sensitive.
bool NumeroClubValide(TDATA& d, const std::string& numero);
