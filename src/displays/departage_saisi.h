#pragma once
// The manual tie-break sheet: 3 to 5 teams named, their encounters in a fixed order, the games,
// sets and points each team won typed (or read from a sheet's PDF), checked, then ranked.
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "displays/departage.h"

namespace talvo {

class MessageService;

// The pairs of teams (numbers from 1, the upper row first) in encounter order, for 3, 4 or 5
// teams; empty for another count.
std::vector<std::pair<int, int>> PairesDepartage(int equipes);

// The names trimmed: none empty, none equal to another without regard to case. False, warned.
bool VerifierNomsDepartage(MessageService& m, std::vector<std::string>& noms);

// One encounter as typed: the names of the upper (receiving) and the lower row and each row's
// three boxes (games, sets, points).
struct RencontreTapee {
  std::string haut, bas;
  std::array<std::string, 3> valeursHaut, valeursBas;
};

// A box's value: the first whole number of its text; nothing without a digit or below 0.
std::optional<int> ValeurCase(const std::string& texte);
// Every box of every encounter holds a whole number of 0 or more; false, warned, at the first
// encounter that fails.
bool VerifierValeursDepartage(MessageService& m, const std::vector<RencontreTapee>& rencontres);
// The encounters of the computation.
std::vector<RencontreDepartage> RencontresTapees(const std::vector<RencontreTapee>& rencontres);

}  // namespace talvo
