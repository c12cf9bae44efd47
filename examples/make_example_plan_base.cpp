// Writes an example multi-match plan base: make_example_plan_base <file.kpap> [code] [--clubs]
// --clubs also writes two club bases of four licensees in the data root's TALVObasesClubs (the data
// root being the folder above the base's). One plan of four teams (three players a team by default) meeting
// in six matches on two tables, each game umpired by a player of the other match of its round, the last by an
// outside referee.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bases/bases_clubs.h"
#include "core/catalogue.h"
#include "core/fichiers_annexes.h"
#include "core/tables_classeur.h"
#include "core/tables_configuration.h"
#include "core/tdata.h"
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

// The base file of a club with four licensees.
bool EcrireClub(TDATA& d, const std::string& numero, const std::string& nom, const std::string& court) {
  talvo::Table b = d.CDSinscrits;
  b.EmptyDataSet();
  const char* noms[] = {"MARTIN", "BERNARD", "PETIT", "DURAND"};
  for (int j = 0; j < 4; ++j) {
    const int r = b.AppendRow();
    b.Set(r, "IDLICENCIE", int32_t{j + 1});
    b.Set(r, "NUMEROLICENCE", numero.substr(4) + "0" + std::to_string(j + 1));
    b.Set(r, "NOM", std::string(noms[j]) + " " + court);
    b.Set(r, "PRENOM", std::string("Camille"));
    b.Set(r, "NUMEROCLUB", numero);
    b.Set(r, "NOMCLUB", nom);
    b.Set(r, "CLUBCOURT", court);
    b.Set(r, "POINTSCLASSEMENTS", std::to_string(900 - 50 * j));
    b.Set(r, "MAJ", std::string("01/11/2025 10:00:00"));
  }
  const std::filesystem::path p = DossierBasesClubs(d) / ("baseClub_" + court + ".cds");
  std::error_code ec;
  std::filesystem::create_directories(p.parent_path(), ec);
  return b.SaveToFile(p).ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <file.kpap> [code]\n", argv[0]);
    return 2;
  }
  const int code = argc > 2 && argv[2][0] != '-' ? std::atoi(argv[2]) : 300;
  bool clubs = false;
  for (int i = 2; i < argc; ++i) clubs = clubs || std::string(argv[i]) == "--clubs";
  const int parties = NombreParties(code), joueurs = JoueursParEquipe(code);
  if (parties < 1 || joueurs < 1) {
    std::fprintf(stderr, "unknown sheet code %d\n", code);
    return 2;
  }
  MessagesConsole messages;
  const std::filesystem::path fichier = std::filesystem::absolute(argv[1]);
  TDATA d(fichier.parent_path().parent_path(), messages);
  CreerTablesClasseur(d);
  CreerTablesConfiguration(d);
  if (clubs &&
      !(EcrireClub(d, "01000001", "CLUB ALPHA", "ALPHA") && EcrireClub(d, "01000002", "CLUB BETA", "BETA")))
    return 1;
  const int rp = d.CDSpapmr.AppendRow({int32_t{0}, int32_t{0}, std::string("Exemple : 4 equipes, 2 tables"),
                                       int32_t{code}, int32_t{4}, int32_t{20}, int32_t{2}, int32_t{1},
                                       int32_t{1}, int32_t{6}, int32_t{joueurs}});
  const int plan = talvo::EntierDe(d.CDSpapmr.Get(rp, "ID_PAPMR"));
  // rounds of two matches on the two tables; a player of the other match's receiving team umpires
  const int rencontres[6][2] = {{1, 2}, {3, 4}, {1, 3}, {2, 4}, {4, 1}, {2, 3}};
  int cadre = 0;
  for (int m = 0; m < 6; ++m) {
    d.CDSpapmrOrdre.AppendRow(
        {int32_t{0}, int32_t{plan}, int32_t{m + 1}, int32_t{rencontres[m][0]}, int32_t{rencontres[m][1]}});
    const int autre = rencontres[m % 2 == 0 ? m + 1 : m - 1][0];
    for (int p = 1; p <= parties; ++p) {
      talvo::Table& t = d.CDSpapmrElem;
      const int r = t.AppendRow();
      const int tour = (m / 2) * parties + p;
      t.Set(r, "ID_PAPMR", int32_t{plan});
      t.Set(r, "NRO_CADRE", int32_t{++cadre});
      t.Set(r, "PARTIE_RENCONTRE", int32_t{m + 1});
      t.Set(r, "PARTIE_PARTIE", int32_t{p});
      t.Set(r, "TOUR", int32_t{tour});
      t.Set(r, "TABLE", int32_t{m % 2 + 1});
      t.Set(r, "HH", int32_t{9 + tour / 3});
      t.Set(r, "MN", int32_t{(tour % 3) * 20});
      if (p == parties) {
        t.Set(r, "ARB_EQUIPE", int32_t{0});
        t.Set(r, "ARBEXT_NUMEROLICENCE", std::string("7512345"));
        t.Set(r, "ARBEXT_NOM", std::string("ARBITRE"));
        t.Set(r, "ARBEXT_PRENOM", std::string("Externe"));
      } else {
        t.Set(r, "ARB_EQUIPE", int32_t{autre});
        t.Set(r, "ARB_RANG", int32_t{(p - 1) % joueurs + 1});
      }
    }
  }
  return EnregistrerTablesBasePAPMR(d, fichier, false) ? 0 : 1;
}
