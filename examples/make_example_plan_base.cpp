// Writes an example multi-match plan base: make_example_plan_base <file.kpap> [code] [--clubs]
// --clubs also writes two club bases of four licensees in the data root's TALVObasesClubs (the data
// root being the folder above the base's). The plan is that of base_plan_exemple.h.
#include <cstdio>
#include <string>

#include "base_plan_exemple.h"
#include "core/catalogue.h"
#include "core/fichiers_annexes.h"
#include "core/tables_classeur.h"
#include "core/tables_configuration.h"
#include "core/tdata.h"
#include "ligne_commande.h"
#include "platform/messages.h"

namespace {

class MessagesConsole : public talvo::MessageService {
 public:
  talvo::MsgButton Show(const talvo::Message& m) override {
    std::fprintf(stderr, "%s\n", m.text.c_str());
    return talvo::MsgButton::Ok;
  }
  std::optional<std::string> Demander(const talvo::QuestionTexte& q) override { return q.defaut; }
  std::optional<std::filesystem::path> ChoisirFichier(const talvo::QuestionFichier&) override {
    return std::nullopt;
  }
};

constexpr std::string_view kUsage =
    "usage: make_example_plan_base <file.kpap> [code] [--clubs]\n"
    "  Writes an example multi-match plan base for the sheets of that code (300 by default).\n"
    "  --clubs  also writes two club bases of four licensees in the data root's TALVObasesClubs\n";

}  // namespace

int main(int argc, char** argv) {
  const talvo::exemple::LigneCommande l =
      talvo::exemple::LireLigneCommande(argc, argv, kUsage, 1, 99999, {"--clubs"});
  if (l.fin) return *l.fin;
  const int code = l.nombre.value_or(300);
  const bool clubs = l.options.contains("--clubs");
  const int parties = NombreParties(code), joueurs = JoueursParEquipe(code);
  if (parties < 1 || joueurs < 1) {
    std::fprintf(stderr, "unknown sheet code %d\n", code);
    return 2;
  }
  MessagesConsole messages;
  const std::filesystem::path fichier = std::filesystem::absolute(l.fichier);
  TDATA d(fichier.parent_path().parent_path(), messages);
  CreerTablesClasseur(d);
  CreerTablesConfiguration(d);
  if (clubs && !(talvo::exemple::EcrireClubExemple(d, 0) && talvo::exemple::EcrireClubExemple(d, 1)))
    return 1;
  talvo::exemple::ConstruirePlanExemple(d, code);
  return EnregistrerTablesBasePAPMR(d, fichier, false) ? 0 : 1;
}
