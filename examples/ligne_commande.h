#pragma once
// The command line of the example writers: `<file> [count] [options]`.
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace talvo::exemple {

struct LigneCommande {
  std::string fichier;
  std::optional<int> nombre;
  std::set<std::string, std::less<>> options;  // the known options given
  std::optional<int> fin;                      // the exit code when the program stops here
};

// --help or -h: the usage on the standard output, exit code 0. No file, a word that starts with '-'
// and is no known option, a count that is not a whole number from min to max, or a word too many:
// what is wrong and the usage on the error output, exit code 2.
inline LigneCommande LireLigneCommande(int argc, char** argv, std::string_view usage, int min, int max,
                                       std::initializer_list<std::string_view> connues) {
  LigneCommande l;
  const auto refuser = [&](const std::string& pourquoi) {
    std::fprintf(stderr, "%s\n%.*s", pourquoi.c_str(), static_cast<int>(usage.size()), usage.data());
    l.fin = 2;
    return l;
  };
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--help" || a == "-h") {
      std::printf("%.*s", static_cast<int>(usage.size()), usage.data());
      l.fin = 0;
      return l;
    }
    if (a.starts_with('-')) {
      bool connue = false;
      for (const std::string_view c : connues) connue = connue || a == c;
      if (!connue) return refuser("unknown option: " + std::string(a));
      l.options.emplace(a);
    } else if (l.fichier.empty()) {
      l.fichier = a;
    } else if (!l.nombre) {
      int n = 0;
      bool chiffres = !a.empty() && a.size() <= 9;
      for (const char c : a) {
        chiffres = chiffres && c >= '0' && c <= '9';
        n = chiffres ? n * 10 + (c - '0') : n;
      }
      if (!chiffres || n < min || n > max)
        return refuser("count: a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
                       ", not " + std::string(a));
      l.nombre = n;
    } else {
      return refuser("one word too many: " + std::string(a));
    }
  }
  if (l.fichier.empty()) return refuser("no file given");
  return l;
}

}  // namespace talvo::exemple
