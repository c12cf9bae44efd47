// The composition-rules editor below its window: the detail page's switches, counting and checks,
// and the organism's file fetched, edited, sent back and merged into the binder's rules, with the
// transfers of the federation's file server played by the test.
#include "entry/regles_editeur.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "code_de_parties.h"
#include "core/catalogue.h"
#include "core/tables_classeur.h"
#include "core/tables_configuration.h"
#include "core/tdata.h"
#include "platform/cp1252.h"
#include "support/temp_root.h"

namespace {

namespace fs = std::filesystem;
using talvo::cp;
using talvo::FicheRegle;
using talvo::Value;

using talvo::test::CodeDeParties;

// The editor works on a real folder, serveur, in place of the remote server. The two reply codes
// are read when a transfer runs, so a test can change them after the editor has been built.
struct Editeur : ::testing::Test {
  talvo::test::TempRoot racine;
  talvo::RecordingMessageService messages;
  TDATA d{racine.path(), messages};
  fs::path serveur = racine.path() / "serveur";
  std::vector<std::string> envois;
  int reponseEnvoi = 1, reponseDestruction = 1;

  void SetUp() override {
    CreerTablesClasseur(d);
    CreerTablesConfiguration(d);
    fs::create_directories(racine.path() / "TALVOconfig");
    // The copies below do not create folders, so the one that receives the rules must exist
    // beforehand.
    fs::create_directories(serveur / "reglesCompo");
  }
  talvo::TransfertsRegles Transferts() {
    talvo::TransfertsRegles t;
    // The first character of the remote path is dropped: joining a path that starts with a slash
    // would replace serveur instead of extending it.
    t.telecharger = [this](const std::string& distant, const fs::path& local) {
      std::error_code ec;
      // With an error code, a file missing on the server gives false instead of an exception. The
      // copy also fails if the local file already exists.
      return fs::copy_file(serveur / distant.substr(1), local, ec);
    };
    t.envoyer = [this](const fs::path& local, const std::string& dossier) {
      // Noted before the reply is looked at, so refused uploads are counted as well.
      envois.push_back(dossier);
      // Only the reply 1 puts the file on the server; any other leaves the server's copy as it
      // was.
      if (reponseEnvoi == 1)
        fs::copy_file(local, serveur / dossier / local.filename(), fs::copy_options::overwrite_existing);
      return reponseEnvoi;
    };
    // Only the reply is played: the file in serveur is not removed, so the tests judge by the
    // message and the working table.
    t.detruire = [this](const std::string&) { return reponseDestruction; };
    return t;
  }
  // Gives a card that passes the checks, so a test can spoil one field and know which check
  // answers. The division must not be in the working table yet, since Ajouter gives nothing for
  // one that is already there.
  FicheRegle Complete(talvo::EditeurRegles& e, int division) {
    std::optional<FicheRegle> f = e.Ajouter(division, "Championnat", "R" + std::to_string(division));
    EXPECT_TRUE(f);
    (*f)["GENREFEUILLE"] = std::to_string(CodeDeParties(14));
    (*f)["COMPTAGE"] = "1";
    (*f)["POINTSRENCONTRE"] = "42";
    (*f)["DIVISIONRENCONTRE"] = "R1";
    (*f)["HEURERENCONTRE"] = "20";
    (*f)["MINUTESRENCONTRE"] = "0";
    (*f)["SEXE"] = "0";
    (*f)["SETS"] = "3";
    return *f;
  }
  // The empty text stands for no message at all, which lets a test check that a step stayed
  // silent.
  std::string Derniere() const { return messages.shown.empty() ? std::string() : messages.shown.back().text; }
};

TEST_F(Editeur, AllSwitchesOffStoreTheOffValues) {
  talvo::EditeurRegles e(d, "L10", "DUPONT J", Transferts());
  ASSERT_TRUE(e.Charger());
  FicheRegle f = Complete(e, 501);
  EXPECT_EQ(f["TITREGENERAL"], "Championnat par Equipes");
  f["NBJOUEURSCLASSEMENTMAXIMUM"] = "x";  // not looked at while its switch is "non"
  // -1 asks for a new row instead of replacing one, and the result 0 means that no check refused
  // the card.
  ASSERT_EQ(e.Enregistrer(-1, f), 0);
  EXPECT_EQ(Derniere(), cp("Fichier sauvegardé sur le serveur "));
  ASSERT_EQ(e.Travail().RowCount(), 1);
  const talvo::Table& t = e.Travail();
  // A limit whose switch is off is stored with a value of its own, not with what the field
  // contained: the "x" typed above becomes 1, and the upper ranking limit becomes 5000.
  for (auto [champ, valeur] :
       std::initializer_list<std::pair<const char*, int>>{{"NBJOUEURSCLASSEMENTMINIMUM", 1},
                                                          {"CLASSEMENTMINIMUM", 0},
                                                          {"NBJOUEURSCLASSEMENTMAXIMUM", 1},
                                                          {"CLASSEMENTMAXIMUM", 5000},
                                                          {"LIMEQUIPEMAX", 0},
                                                          {"NOMBREFEMININES", 0},
                                                          {"NOMBREMUTES", 0},
                                                          {"NOMBREETRANGERS", 0},
                                                          {"NOMBREMINIMUMJOUEURS", -1},
                                                          {"IDREGLECOMPO", 501},
                                                          {"IDDIVISION", 501},
                                                          {"POINTSRENCONTRE", 42}})
    EXPECT_EQ(talvo::EntierDe(t.Get(0, champ)), valeur) << champ;
  EXPECT_EQ(talvo::TexteDe(t.Get(0, "EMETTEUR")), "DUPONT J");
  EXPECT_EQ(talvo::TexteDe(t.Get(0, "DESCRIPTIONREGLE")), "Championnat - R501");
  EXPECT_TRUE(fs::exists(serveur / "reglesCompo" / "L10.Rcfg"));
  // The local file is only a step towards the server and is gone once the upload has succeeded.
  EXPECT_FALSE(fs::exists(e.FichierLocal()));
}

TEST_F(Editeur, CountingFromTheSheetType) {
  talvo::EditeurRegles e(d, "L10", "DUPONT J", Transferts());
  FicheRegle f = *e.Ajouter(501, "C", "D");
  // Starts as true so that the first call, which must release the lock, has something to change.
  bool verrou = true;
  f["COMPTAGE"] = "1";
  talvo::ComptageFicheRegle(messages, f, verrou);
  // Without a sheet type the points cannot be worked out: the choice of counting is cleared again,
  // which is why the test sets it a second time below.
  EXPECT_EQ(Derniere(), cp("Le type de feuille n'a pas été choisi "));
  EXPECT_EQ(f["COMPTAGE"], "");
  EXPECT_FALSE(verrou);
  f["GENREFEUILLE"] = std::to_string(CodeDeParties(14));
  f["COMPTAGE"] = "1";
  talvo::ComptageFicheRegle(messages, f, verrou);
  EXPECT_EQ(f["POINTSRENCONTRE"], "42");
  EXPECT_TRUE(verrou);
  f["COMPTAGE"] = "2";
  talvo::ComptageFicheRegle(messages, f, verrou);
  // Counting 2 leaves the points at 42 but unlocks the field, while counting 1 fills it in and
  // locks it.
  EXPECT_EQ(f["POINTSRENCONTRE"], "42");
  EXPECT_FALSE(verrou);
}

TEST_F(Editeur, SwitchesBackToNonResetTheirLimits) {
  // These functions work on the card alone, so no editor and no server are needed.
  FicheRegle f = talvo::FicheRegleVierge(d.CDSregleCompo);
  talvo::ClicInterrupteur(f, "RGCATEGORIES", true);
  f["CADM"] = "1";
  talvo::ClicInterrupteur(f, "RGCATEGORIES", false);
  EXPECT_EQ(f["CADM"], "0");
  talvo::ClicInterrupteur(f, "RGNOMBREMINIMUMJOUEURS", false);
  // The value put back differs from one limit to the next: 0 for a category, 6 for the minimum
  // number of players and 5000 for the points limit below.
  EXPECT_EQ(f["NOMBREMINIMUMJOUEURS"], "6");
  talvo::ClicInterrupteur(f, "RGOPPOSENATIONALE", false);
  EXPECT_EQ(f["OPPOSENBJOUEURSNATIONALEPHASE"], "5000");
  f["NOMBREMUTESPHASE2"] = "3";
  // This switch does not go on here: asked to, it stays at 0 and its limit goes from 3 back to 0.
  talvo::ClicInterrupteur(f, "RGNOMBREMUTESPHASE2", true);
  EXPECT_EQ(f["RGNOMBREMUTESPHASE2"], "0");
  EXPECT_EQ(f["NOMBREMUTESPHASE2"], "0");
}

TEST_F(Editeur, SaveChecksInOrder) {
  // Each case changes a few fields of a complete card. check is the number of the first check that
  // refuses it, 0 when it passes, and texte the message expected, null for none.
  struct Cas {
    std::vector<std::pair<const char*, const char*>> champs;
    int check;
    const char* texte;
  };
  // The cases follow the order of the checks. Some sit on a limit: hour 24 passes but 25 does not,
  // and minute 60 is refused. Most limits are only looked at when their switch is on, so those
  // cases set the switch to "1" as well.
  const Cas cas[] = {
      {{{"EMETTEUR", ""}}, 1, "Des données essentielles grisées ont été effacées.\rAbandon."},
      {{{"TITREGENERAL", " "}}, 2, "Le titre n'a pas été saisi.\rAbandon."},
      {{{"GENREFEUILLE", ""}}, 3, "Le choix du type de feuille n'a pas été effectué.\rAbandon."},
      {{{"GENREFEUILLE", "99999"}}, 4, "Le code TALVO doit correspondre à une feuille.\rRecommencez."},
      {{{"POINTSRENCONTRE", "0"}},
       5,
       "Le champ \"points rencontre\" doit être un nombre positif.\rRecommencez."},
      {{{"DIVISIONRENCONTRE", " "}}, 6, "Le libellé court de la division est obligatoire.\rRecommencez."},
      {{{"HEURERENCONTRE", "24"}}, 0, nullptr},
      {{{"HEURERENCONTRE", "25"}}, 7, "Le champ Heure ne peut pas être supérieur à 24.\rRecommencez."},
      {{{"HEURERENCONTRE", "-1"}}, 7, "Le champ Heure ne peut pas être négatif.\rRecommencez."},
      {{{"MINUTESRENCONTRE", "60"}}, 8, "Le champ Minutes ne peut pas être supérieur à 59.\rRecommencez."},
      {{{"SEXE", ""}}, 9, "Vous n'avez pas sélectionné le genre de la rencontre.\rRecommencez."},
      {{{"RGCLASSEMENTMINIMUM", "1"}, {"CLASSEMENTMINIMUM", "-4"}},
       10,
       "Le nombre de points minimum ne peut pas être négatif.\rRecommencez."},
      {{{"RGCLASSEMENTMAXIMUM", "1"}, {"NBJOUEURSCLASSEMENTMAXIMUM", "2"}, {"LIMEQUIPEMAX", "a"}},
       11,
       "Erreur n° équipe points maximum.\rRecommencez."},
      {{{"RGNOMBREFEMININES", "1"}, {"NOMBREFEMININES", "7"}},
       12,
       "Le nombre  maximum de féminines ne peut pas être supérieur à 6.\rRecommencez."},
      {{{"RGNOMBREMUTES", "1"}, {"NOMBREMUTES", ""}}, 13, "Erreur nombre maximum de mutés.\rRecommencez."},
      {{{"RGNOMBREETRANGERS", "1"}, {"NOMBREETRANGERS", "-1"}},
       14,
       "Le nombre  maximum d'étrangers ne peut pas être négatif.\rRecommencez."},
      {{{"RGNOMBREMINIMUMJOUEURS", "1"}, {"NOMBREMINIMUMJOUEURS", "0"}},
       15,
       "Le nombre  minimum de joueurs ne peut pas être inférieur à 1.\rRecommencez."},
      {{{"RGPOSITIONMEILLEURCLASSESIMPLE", "1"}},
       16,
       "Position meilleur classé : vous devez cocher au moins une case.\rRecommencez."},
      {{{"RGPOSITIONMOINSBONCLASSESIMPLE", "1"}, {"PMBCS6", "1"}}, 0, nullptr},
      {{{"RGPOSITIONMOINSBONCLASSEDOUBLE", "1"}, {"POSITIONMOINSBONCLASSEDOUBLE", ""}},
       19,
       "Position moins bien classé en double : vous devez cocher une case.\rRecommencez."},
      {{{"RGCATEGORIES", "1"}}, 20, "Catégories : vous devez cocher au moins une case.\rRecommencez."},
      {{{"RGNATIONALE", "1"}, {"NBJOUEURSNATIONALEPHASE", "z"}},
       21,
       "Erreur sur le nombre de points\rRecommencez."},
      {{{"RGOPPOSENATIONALE", "1"}, {"OPPOSENBJOUEURSNATIONALE", "-2"}},
       22,
       "Le nombre de joueurs ayant  un nombre de points  < à .. ne peut pas être négatif.\rRecommencez."},
  };
  talvo::EditeurRegles e(d, "L10", "DUPONT J", Transferts());
  for (size_t i = 0; i < std::size(cas); ++i) {
    SCOPED_TRACE(i);
    // The same division can be used each time because checking a card does not store it.
    FicheRegle f = Complete(e, 900);
    for (const auto& [champ, valeur] : cas[i].champs) f[champ] = valeur;
    // Cleared after the card has been built, so that a passing case really finds no message.
    messages.shown.clear();
    EXPECT_EQ(talvo::VerifierFicheRegle(messages, f), cas[i].check);
    EXPECT_EQ(Derniere(), cas[i].texte ? cp(cas[i].texte) : "");
  }
}

TEST_F(Editeur, AddDuplicateDeleteAndMergeBackOnlyTheOrganism) {
  // the binder holds a rule of another organism, and an old one of this organism
  d.CDSregleCompo.AppendRow({Value(7), Value("autre"), Value(7)});
  // The organism code decides later what the merge may replace: the row of D40 must survive, the
  // one of L10 must not.
  d.CDSregleCompo.Set(0, "CODEORGA", Value("D40"));
  d.CDSregleCompo.AppendRow({Value(8), Value("ancienne"), Value(8)});
  d.CDSregleCompo.Set(1, "CODEORGA", Value("L10"));
  talvo::EditeurRegles e(d, "L10", "DUPONT J", Transferts());
  // A missing file on the server is not a failure: loading succeeds with an empty working table.
  ASSERT_TRUE(e.Charger());  // nothing on the server yet
  EXPECT_EQ(e.Travail().RowCount(), 0);
  FicheRegle f = Complete(e, 501);
  f["RGNOMBREFEMININES"] = "1";
  f["NOMBREFEMININES"] = "2";
  ASSERT_EQ(e.Enregistrer(-1, f), 0);
  // The division is already in the working table, so no card is returned and the user is told.
  EXPECT_FALSE(e.Ajouter(501, "C", "D"));
  EXPECT_EQ(Derniere(), cp("Attention cette fiche existe déjà, abandon"));

  // A second editor with another sender shows that the rules come from the server's file and not
  // from the first editor's memory.
  talvo::EditeurRegles autre(d, "L10", "MARTIN P", Transferts());
  ASSERT_TRUE(autre.Charger());  // the server's file now
  ASSERT_EQ(autre.Travail().RowCount(), 1);
  // The copy takes the new division as rule id and as division id, the new description and the
  // sender of this editor. The other fields, such as the limit of 2 and the 42 points, come from
  // row 0.
  ASSERT_TRUE(autre.Dupliquer(0, 502, "Coupe", "R2"));
  EXPECT_EQ(Derniere(), cp("La fiche a été dupliquée et sauvegardée.\r"));
  const talvo::Table& t = autre.Travail();
  ASSERT_EQ(t.RowCount(), 2);
  EXPECT_EQ(talvo::EntierDe(t.Get(1, "IDREGLECOMPO")), 502);
  EXPECT_EQ(talvo::EntierDe(t.Get(1, "IDDIVISION")), 502);
  EXPECT_EQ(talvo::TexteDe(t.Get(1, "DESCRIPTIONREGLE")), "Coupe - R2");
  EXPECT_EQ(talvo::TexteDe(t.Get(1, "EMETTEUR")), "MARTIN P");
  EXPECT_EQ(talvo::EntierDe(t.Get(1, "NOMBREFEMININES")), 2);
  EXPECT_EQ(talvo::EntierDe(t.Get(1, "POINTSRENCONTRE")), 42);
  // The result is row numbers in display order, which follows the descriptions.
  EXPECT_EQ(autre.Lignes(), (std::vector<int>{0, 1}));  // "Championnat" before "Coupe"

  // a cancelled delete still sends the file
  const size_t avant = envois.size();
  messages.Repondre(talvo::MsgButton::Cancel);
  autre.Supprimer(1);
  EXPECT_EQ(envois.size(), avant + 1);
  EXPECT_EQ(Derniere(), cp("Fichier sauvegardé sur le serveur "));
  EXPECT_EQ(autre.Travail().RowCount(), 2);

  autre.Fusionner();
  // Two rows were there: 7 of D40 stays, 8 of L10 goes because the organism's file no longer has
  // it, and 501 and 502 come in, so 2 - 1 + 2 = 3.
  ASSERT_EQ(d.CDSregleCompo.RowCount(), 3);
  EXPECT_EQ(
      talvo::TexteDe(d.CDSregleCompo.Get(d.CDSregleCompo.FindRow("IDREGLECOMPO", Value(7)), "CODEORGA")),
      "D40");
  EXPECT_EQ(d.CDSregleCompo.FindRow("IDREGLECOMPO", Value(8)), -1);
  EXPECT_GE(d.CDSregleCompo.FindRow("IDREGLECOMPO", Value(502)), 0);

  // a refused upload keeps the local file
  reponseEnvoi = 0;
  messages.Repondre(talvo::MsgButton::Ok);
  autre.Supprimer(0);
  EXPECT_EQ(Derniere(), cp("Le fichier n'a pas pu être sauvegardé sur le serveur "));
  EXPECT_TRUE(fs::exists(autre.FichierLocal()));
}

TEST_F(Editeur, DestroyingTheServerFile) {
  talvo::EditeurRegles e(d, "L10", "DUPONT J", Transferts());
  FicheRegle f = Complete(e, 501);
  // Saving works without loading first: the card is the first row of the working table, and the
  // upload creates the server's file.
  ASSERT_EQ(e.Enregistrer(-1, f), 0);
  // The last message after a No is the question itself, so no deletion was reported.
  messages.Repondre(talvo::MsgButton::No);
  e.DetruireServeur();
  EXPECT_EQ(Derniere(), cp("Confirmez-vous vouloir détruire les règles du  L10 placées sur le serveur?"));
  // The success code comes last because it empties the working table; the three failures before it
  // must leave its one row in place.
  for (auto [tag, texte] :
       std::initializer_list<std::pair<int, const char*>>{{10, "Le fichier n'existe pas sur le serveur "},
                                                          {20, "connexion au serveur impossible"},
                                                          {3, "Problème sur le serveur "},
                                                          {1, "Fichier détruit "}}) {
    reponseDestruction = tag;
    messages.Repondre(talvo::MsgButton::Yes);
    e.DetruireServeur();
    EXPECT_EQ(Derniere(), cp(texte));
    EXPECT_EQ(e.Travail().RowCount(), tag == 1 ? 0 : 1);
  }
}

TEST_F(Editeur, ACodeThatCannotNameAFileLoadsNothing) {
  // The code becomes part of a file name, so these are refused: one with path characters, an empty
  // one, one in lower case and one of six letters. The local path is then empty too, so there is
  // no file name to work with.
  for (const char* code : {"../L1", "", "l10", "ABCDEF"}) {
    talvo::EditeurRegles e(d, code, "X", Transferts());
    EXPECT_FALSE(e.Charger());
    EXPECT_TRUE(e.FichierLocal().empty());
  }
}

}  // namespace
