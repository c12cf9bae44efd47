#pragma once
// A licensee of the central server's answers (xml_licence_c) as a base row holds it: the one
// mapping of the club download and of the look-up by licence number.
#include <string>

#include "core/types.h"

namespace talvo {
class ReponseServeur;
}

// The current date and time "dd/mm/yyyy hh:nn:ss".
std::string DateHeureMaj(double maintenant);

struct OptionsLicencieServeur {
  int mensuels = 0;         // the monthly points M; 0: the ranking points are taken
  std::string clubCourt;    // CLUBCOURT
  double maintenant = 0;    // MAJ
  bool nomClubTel = false;  // NOMCLUB as given (look-up), else trimmed with its quotes doubled
};

// Item i of a licensee answer; absent fields read as empty texts.
typeJoueur LicencieServeur(const talvo::ReponseServeur& r, size_t i, const OptionsLicencieServeur& o);
// The monthly points written in a licensee's mensuel: its first whole number, 0 when none.
int MensuelsServeur(const talvo::ReponseServeur& r, size_t i);
