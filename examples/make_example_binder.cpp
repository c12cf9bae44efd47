// Writes an example binder: make_example_binder <file.zvq> [sheets] [--serveur]
#include <cstdio>
#include <string>

#include "classeur_exemple.h"
#include "core/classeur.h"
#include "core/feuille_courante.h"
#include "core/tables_classeur.h"
#include "core/tables_configuration.h"
#include "ligne_commande.h"
#include "platform/cp1252.h"
#include "platform/messages.h"

namespace {

// Messages go to the terminal.
class MessagesConsole : public talvo::MessageService {
 public:
  talvo::MsgButton Show(const talvo::Message& m) override {
    std::fprintf(stderr, "%s\n", talvo::Cp1252VersUtf8(m.text).c_str());
    return m.buttons.empty() ? talvo::MsgButton::Ok : m.buttons.front();
  }
  // No one to ask: a text is its default, a file is not given.
  std::optional<std::string> Demander(const talvo::QuestionTexte& q) override { return q.defaut; }
  std::optional<std::filesystem::path> ChoisirFichier(const talvo::QuestionFichier&) override {
    return std::nullopt;
  }
};

constexpr std::string_view kUsage =
    "usage: make_example_binder <file.zvq> [sheets] [--serveur]\n"
    "  Writes an example binder of 1 to 50 sheets (6 by default).\n"
    "  --serveur  the sheets are prepared from the central server (match, team, division and pool\n"
    "             ids), the first one locked\n";

}  // namespace

int main(int argc, char** argv) {
  const talvo::exemple::LigneCommande l =
      talvo::exemple::LireLigneCommande(argc, argv, kUsage, 1, 50, {"--serveur"});
  if (l.fin) return *l.fin;
  const int n = l.nombre.value_or(6);
  MessagesConsole messages;
  TDATA d(std::filesystem::path(l.fichier).parent_path(), messages);
  CreerTablesClasseur(d);
  CreerTablesConfiguration(d);
  talvo::exemple::ConstruireClasseurExemple(d, n);
  // --serveur: sheets prepared from the central server (match, team, division and pool ids), the
  // first one locked, for trying the results upload against a server
  if (l.options.contains("--serveur")) {
    for (int F = 1; F <= n; ++F) {
      ChargerFeuille(d, F);
      typeFeuille& f = d.FeuilleCourante;
      f.IDrencontre = 770000 + F;
      f.IDequipe1 = 5000 + 2 * F;
      f.IDequipe2 = 5001 + 2 * F;
      f.IDdivision = 41;
      f.IDpoule = "612";
      f.tour = F;
      f.VERROU = F == 1 ? 1 : 0;
      EnregistrerFeuille(d, F);
    }
  }
  d.CheminClasseur = std::filesystem::path(l.fichier);
  return EnregistrerClasseur(d, 3) ? 0 : 1;
}
