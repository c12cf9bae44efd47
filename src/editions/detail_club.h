#pragma once
// The club detail answer of the central server, read for the club's correspondent.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace talvo::editions {

// The correspondent of a club detail answer: nothing when the text is too long, not XML, or its
// root has no child element.
struct Correspondant {
  std::string nom, prenom, mail;  // code page 1252
};
std::optional<Correspondant> LireDetailClub(std::string_view reponse);
inline constexpr size_t kTailleMaxDetailClub = 256 * 1024;

}  // namespace talvo::editions
