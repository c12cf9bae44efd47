#pragma once
// The tie-break documents: the encounters among the level teams, then their ranking with the
// games, sets and points won, lost and their quotients. The binder's from its listed sheets, the
// manual sheet's from the encounters typed; a long list goes on to new pages at y = 30.
#include <string>
#include <vector>

#include "displays/departage.h"
#include "displays/departage_classeur.h"
#include "displays/departage_saisi.h"
#include "editions/document.h"

class TDATA;

namespace talvo::editions {

// A quotient as "##0.000".
std::string QuotientImprime(double q);

// The binder's document: the caption of the last listed sheet in the header, the first
// N x (N - 1) / 2 listed sheets (N ranked teams, at most the sheets listed) two lines each, the
// receiving team first, then the ranking in rank order. classement holds the names shown.
void EditerDepartage(DocumentApercu& doc, const std::vector<FeuilleDepartage>& feuilles,
                     const std::vector<LigneDepartage>& classement);

// The manual sheet's document: the title in the header, the date and time of printing in the
// footer's right caption, the encounters, then the ranking (no match points column).
void EditerDepartageSaisi(TDATA& d, DocumentApercu& doc, const std::string& titre,
                          const std::vector<RencontreTapee>& rencontres,
                          const std::vector<LigneDepartage>& classement);

}  // namespace talvo::editions
