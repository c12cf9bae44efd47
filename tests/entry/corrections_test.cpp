/*
 * Tests the corrections made to a sheet already filled in, and the administrator's login. The
 * fixture builds one loaded sheet, a scripted network and a scripted organiser login, and each
 * test then calls the correction functions on the shared data store. Answers to message boxes are
 * queued before the call that asks for them; what was shown, what the tables hold and sometimes
 * what the file holds are checked after it. Refusals are checked as closely as successes, since a
 * refused correction must leave the data as it was.
 */
#include "entry/corrections.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/accesseurs.h"
#include "core/reglages.h"
#include "entry/administration.h"
#include "platform/cp1252.h"
#include "support/classeur_relu.h"
#include "support/feuille_builder.h"

namespace {

using talvo::cp;
using talvo::MsgButton;
using talvo::test::Classeur;
using talvo::test::ClasseurRelu;
using talvo::test::FeuilleBuilder;

// Id of the single sheet the fixture builds; the player, team and game keys below are derived from
// it.
constexpr int F = 1;

// Network state the tests switch by hand: setting `en` to false plays a machine without a
// connection.
struct Reseau : talvo::EtatReseau {
  bool en = true;
  bool ConnexionInternet() const override { return en; }
};

// `acces` holds pointers to `reseau` and `connexion`, so a test changes the member itself and the
// next call sees it.
struct Corrections : ::testing::Test {
  Classeur c;
  TDATA& d = c.d;
  Reseau reseau;
  ConnexionOrganisme connexion;
  AccesOrganisme acces;
  int identifications = 0;
  void SetUp() override {
    FeuilleBuilder(d).Feuille(F, 4014).Joueurs(0).Joueurs(1).Affecter().Charger();
    // The path has to be set even though the sheet was built in memory: with an empty one the
    // rebuild of the games answers that no sheet is loaded.
    d.CheminClasseur = c.racine / "k.zvq";
    acces.reseau = &reseau;
    acces.connexion = &connexion;
    // Plays a successful login and counts it, so that a test can tell a kept login from a new one.
    // The domain mixes blanks, a semicolon, a slash and a dash between its codes on purpose: D75
    // must still be found in it.
    acces.identifier = [this] {
      ++identifications;
      connexion = {true, "L08 ; D75/D7-FEDE", "DUPONT J"};
      return true;
    };
  }
  // Gives an empty text when nothing was shown, which lets the tables of cases write "" for "no
  // message expected".
  std::string Dernier() { return c.messages.shown.empty() ? "" : c.messages.shown.back().text; }
};

// A right is granted on a whole code, not on a piece of one: domain "D75" does not cover organism
// "D7", though the text contains it. Blanks around the organism are ignored, blank, semicolon and
// comma all separate codes, and an empty organism is refused even when the domain has codes.
TEST_F(Corrections, DroitsParCodesEntiers) {
  struct Cas {
    const char* domaine;
    const char* organisme;
    bool droit;
  } cas[] = {{"L08 D75", "D75", true}, {"L08;D75", " D75 ", true}, {"D75", "D7", false},
             {"D12", "D1", false},     {"L01", "L0", false},       {"L08 D75", "", false},
             {"", "", false},          {"FEDE,Z01", "FEDE", true}};
  for (const Cas& k : cas) EXPECT_EQ(OrganismeDuDomaine(k.domaine, k.organisme), k.droit) << k.domaine;
}

TEST_F(Corrections, VerificationDesDroits) {
  const std::string legende = "Modification d'un score";
  reseau.en = false;
  EXPECT_FALSE(VerifierDroitsOrganisme(d, acces, legende));
  EXPECT_EQ(Dernier(), cp("Vous n'êtes pas connecté au Web.\rAbandon\r"));
  // The network is looked at before the login is asked for, so offline nobody is made to identify
  // for nothing.
  EXPECT_EQ(identifications, 0);

  reseau.en = true;
  d.FeuilleCourante.ORGANISME = "D75";
  EXPECT_TRUE(VerifierDroitsOrganisme(d, acces, legende));
  EXPECT_EQ(identifications, 1);
  EXPECT_TRUE(VerifierDroitsOrganisme(d, acces, legende));  // logged in once for the run
  EXPECT_EQ(identifications, 1);

  // another organism: the red box naming it, captioned with the correction; the login is not kept
  d.FeuilleCourante.ORGANISME = "D76";
  d.FeuilleCourante.NOMJA = "MARTIN";
  c.messages.shown.clear();
  EXPECT_FALSE(VerifierDroitsOrganisme(d, acces, legende));
  // The refused login is wiped, domain included. Were it kept, the next attempt would be judged on
  // the same domain again, with no chance to log in as someone else.
  EXPECT_FALSE(connexion.connecte);
  EXPECT_TRUE(connexion.domaine.empty());
  ASSERT_EQ(c.messages.shown.size(), 1u);
  const talvo::Message& m = c.messages.shown[0];
  EXPECT_EQ(m.caption, legende);
  EXPECT_EQ(*m.style.background, 0xFF4040u);
  EXPECT_EQ(m.buttons, std::vector<MsgButton>{MsgButton::Cancel});
  EXPECT_NE(m.text.find(cp("L'organisme responsable de cette rencontre est : D76\r")), std::string::npos);

  // an abandoned login ends silently
  connexion = {};
  acces.identifier = [] { return false; };
  c.messages.shown.clear();
  EXPECT_FALSE(VerifierDroitsOrganisme(d, acces, legende));
  EXPECT_TRUE(c.messages.shown.empty());
}

// The name of the logged-in corrector goes into DATELIVE. The sheet is read back from the table
// into a fresh record, so a stamp put only in the current sheet would not pass.
TEST_F(Corrections, TamponDuCorrecteur) {
  TamponnerCorrection(d, {true, "D75", "DUPONT J"});
  typeFeuille f;
  ASSERT_TRUE(LireFeuille(d, F, f));
  EXPECT_EQ(f.DATELIVE, "DUPONT J");
}

// The typed text becomes a game number, and 0 stands for a refusal. On this sheet 14 is the last
// game accepted and 15 is already too far; an empty or negative text gets the same message.
TEST_F(Corrections, PartieACorriger) {
  struct Cas {
    const char* texte;
    int scoreAcquis;
    int attendu;
    const char* message;
  } cas[] = {
      {"-3", 0, 0, "Cette partie n'existe pas\r"},
      {"", 0, 0, "Cette partie n'existe pas\r"},
      {"15", 0, 0, "Cette partie n'existe pas\r"},
      {"14", 0, 14, ""},
      {"6", 1, 0, "Score acquis : les résultats doivent être saisis dans l'ordre de la feuille.\rAbandon\r"},
      {"5", 1, 5, ""}};
  FeuilleBuilder b(d);
  b.Sur(F);
  // Games 1 to 4 are given scores, so game 5 is the next one to enter. With SCOREACQUIS at 1, "5"
  // is accepted while "6" is refused because it would skip game 5; with SCOREACQUIS at 0, "14"
  // passes although games 5 to 13 are empty.
  for (int n = 1; n <= 4; ++n) b.Score(n, {"05", "05", "05"}, 1, 0);
  b.Charger();
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.texte);
    c.messages.shown.clear();
    d.FeuilleCourante.SCOREACQUIS = k.scoreAcquis;
    EXPECT_EQ(PartieACorriger(d, k.texte), k.attendu);
    EXPECT_EQ(Dernier(), cp(k.message));
  }
}

// An empty date, or one not written day/month/year such as "2025-12-01", is replaced by the day of
// the test clock, 09/12/2025. Saving has no such fallback: an empty date is refused.
TEST_F(Corrections, DateDeLaRencontre) {
  d.FeuilleCourante.DATERENCONTRE = "";
  EXPECT_EQ(DateAAfficher(d), "09/12/2025");  // today
  d.FeuilleCourante.DATERENCONTRE = "2025-12-01";
  EXPECT_EQ(DateAAfficher(d), "09/12/2025");
  d.FeuilleCourante.DATERENCONTRE = "01/12/2025";
  EXPECT_EQ(DateAAfficher(d), "01/12/2025");
  EXPECT_FALSE(EnregistrerDateRencontre(d, ""));
  ASSERT_TRUE(EnregistrerDateRencontre(d, "13/12/2025"));
  typeFeuille f;
  ASSERT_TRUE(LireFeuille(d, F, f));
  EXPECT_EQ(f.DATERENCONTRE, "13/12/2025");
}

TEST_F(Corrections, InversionDeuxFois) {
  // One queued No serves one question only; the later swaps go ahead without a queued answer.
  c.messages.Repondre(MsgButton::No);
  EXPECT_FALSE(InverserEquipeQuiRecoit(d));
  EXPECT_EQ(d.FeuilleCourante.LETTRECLUBRECEVANT, "A");
  ASSERT_TRUE(InverserEquipeQuiRecoit(d));
  EXPECT_EQ(d.FeuilleCourante.LETTRECLUBRECEVANT, "X");
  {
    // Reads the binder file again into a second data store, which proves that the swap reached the
    // disk and not only the tables in memory.
    ClasseurRelu r(c.racine.path(), d.CheminClasseur);
    typeFeuille f;
    ASSERT_TRUE(LireFeuille(r.d, F, f));
    EXPECT_EQ(f.LETTRECLUBRECEVANT, "X");
  }
  ASSERT_TRUE(InverserEquipeQuiRecoit(d));
  EXPECT_EQ(d.FeuilleCourante.LETTRECLUBRECEVANT, "A");
  // a sheet of the server: the swap is told to go back at the next upload
  const std::string dit =
      cp("Le serveur ZUNO garde son propre club qui reçoit, et le prochain envoi des résultats remettra la "
         "coche sur ce club.");
  EXPECT_FALSE(c.messages.Contient(dit));
  // Until here the sheet was a local one and the warning stayed away; a positive match number
  // makes it a sheet of the server. It is saved to the table too, so that the current record and
  // its row agree before the swap.
  d.FeuilleCourante.IDrencontre = 777;
  EnregistrerFeuille(d, F);
  ASSERT_TRUE(InverserEquipeQuiRecoit(d));
  EXPECT_EQ(d.FeuilleCourante.LETTRECLUBRECEVANT, "X");
  EXPECT_TRUE(c.messages.Contient(dit));
}

TEST_F(Corrections, NumeroEquipe) {
  // the same text: nothing saved, no message
  c.messages.RepondreTexte(std::string("1"));
  EXPECT_FALSE(ModifierNumeroEquipe(d, 0));
  EXPECT_TRUE(c.messages.shown.empty());
  EXPECT_EQ(c.messages.textesDemandes.back().invite, cp("N° de l'équipe A ?"));
  // A negative number ends the correction at once, whereas the refusals tabled below ask the
  // question again.
  c.messages.RepondreTexte(std::string("-3"));
  EXPECT_FALSE(ModifierNumeroEquipe(d, 1));
  EXPECT_EQ(Dernier(), cp("Le nombre ne peut pas être négatif.\rAbandon\r"));
  // what the team window refuses is refused and asked again; the number kept is the next answer
  struct Cas {
    const char* saisie;
    const char* refus;
  };
  const Cas cas[] = {
      {"a", "Le numéro de l'équipe doit être un nombre entier.\rrecommencez"},
      {"équipe 4", "Le numéro de l'équipe doit être un nombre entier.\rrecommencez"},
      {"0", "Le numéro de l'équipe doit être un nombre entier supérieur à 0.\rrecommencez"},
  };
  // Raised before each accepted answer, so the three cases save 5, 6 and 7. Every answer thus
  // differs from the stored number; an equal one would be taken as no change and return false.
  int numero = 4;
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.saisie);
    c.messages.shown.clear();
    // Two answers are queued: the first is refused with the message of the case, the second is
    // accepted. A single message shown means the good answer adds none.
    c.messages.RepondreTexte(cp(k.saisie));
    c.messages.RepondreTexte(std::to_string(++numero));
    ASSERT_TRUE(ModifierNumeroEquipe(d, 1));
    ASSERT_EQ(c.messages.shown.size(), 1u);
    EXPECT_EQ(Dernier(), cp(k.refus));
    EXPECT_EQ(LireEquipe(d, CleEquipe(F, 1)).NUMEROEQUIPE, numero);
  }
  c.messages.RepondreTexte(std::string("a"));
  c.messages.RepondreTexte(std::nullopt);  // cancelled after the refusal: the number stays
  EXPECT_FALSE(ModifierNumeroEquipe(d, 1));
  EXPECT_EQ(LireEquipe(d, CleEquipe(F, 1)).NUMEROEQUIPE, numero);
}

TEST_F(Corrections, ReconstructionDemandeConfirmation) {
  typePartie p = LirePartie(d, ClePartie(F, 1));
  // A wrong letter is planted in game 1 as a marker: while "Q" is still there, no rebuild has
  // taken place.
  p.LETTREA = "Q";
  EcrirePartie(d, p, ClePartie(F, 1));
  bool recto = false;
  c.messages.Repondre(MsgButton::No);
  EXPECT_FALSE(ReconstruireTableParties(d, recto));
  EXPECT_EQ(LirePartie(d, ClePartie(F, 1)).LETTREA, "Q");
  // A locked sheet is refused whatever the answer to the confirmation would be.
  d.FeuilleCourante.VERROU = 1;
  EXPECT_FALSE(ReconstruireTableParties(d, recto));
  d.FeuilleCourante.VERROU = 0;
  ASSERT_TRUE(ReconstruireTableParties(d, recto));
  EXPECT_EQ(LirePartie(d, ClePartie(F, 1)).LETTREA, "A");
  EXPECT_EQ(LirePartie(d, ClePartie(F, 1)).IDJOUEURA, CleJoueur(F, 0, 0));
  d.CheminClasseur.clear();
  EXPECT_FALSE(ReconstruireTableParties(d, recto));
  EXPECT_EQ(Dernier(), cp("Aucune feuille chargée.\rAbandon\r"));
}

TEST_F(Corrections, IdentifiantsAdministration) {
  std::filesystem::create_directories(d.Racine / "TALVOconfig");
  talvo::FichierReglages reglages(d.Racine);
  EXPECT_FALSE(IdentifiantsAdminValides(reglages, "ADMIN", "SECRET"));  // none stored
  // Logins and password are stored with stray blanks and mixed case; the cases below show that
  // neither counts when they are compared.
  ASSERT_TRUE(DefinirIdentifiantsAdmin(reglages, {"Admin", " chef "}, " Secret "));
  // Reads the raw bytes of the settings file, so that the password is looked for in what is really
  // on the disk.
  const std::string fichier = [&] {
    std::ifstream f(reglages.Ini().Path(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }();
  EXPECT_EQ(fichier.find("SECRET"), std::string::npos);
  EXPECT_EQ(fichier.find("Secret"), std::string::npos);
  // The comparison is exact: the owner may read and write, and group and others get no bit at all.
  EXPECT_EQ(std::filesystem::status(reglages.Ini().Path()).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  // A successful login gives back the action it was asked for, even -1. That is why a refusal is
  // written as -2 here: -1 would not tell the two apart.
  struct Cas {
    const char *login, *mdp;
    int action, attendu;
  } cas[] = {{"  admin ", "secret", 3, 3},
             {"CHEF", " SECRET", 8, 8},
             {"admin", "secret", -1, -1},
             {"admin", "secre", 3, -2},
             {"inconnu", "secret", 3, -2},
             {"admin", "", 3, -2},
             {"", "", 0, -2}};
  // a refusal is told and gives no answer
  for (const Cas& k : cas) {
    c.messages.shown.clear();
    const std::optional<int> r = ReponseIdentificationAdmin(c.messages, reglages, k.login, k.mdp, k.action);
    EXPECT_EQ(r.value_or(-2), k.attendu) << k.login << k.mdp;
    EXPECT_EQ(Dernier(), r ? "" : "Login ou mot de passe incorrect.") << k.login << k.mdp;
  }
}

// A password written in clear by the installation becomes the digest and leaves the file; an empty
// one or one without logins only leaves it.
TEST_F(Corrections, IdentifiantsEnClairChiffresAuDemarrage) {
  std::filesystem::create_directories(d.Racine / "TALVOconfig");
  struct Cas {
    const char *logins, *clair;
    bool valide;
  } cas[] = {{"admin; chef", "Secret", true},
             {"admin,chef", " Secret ", true},
             {"admin", "", false},
             {"", "Secret", false}};
  for (const Cas& k : cas) {
    talvo::FichierReglages reglages(d.Racine);
    // The section is emptied for each case. Otherwise the digest of an earlier case would remain
    // and the cases expected to fail would accept the old password.
    reglages.Ini().EraseSection(kSectionAdministration);
    reglages.Ini().WriteString(kSectionAdministration, "logins", k.logins);
    reglages.Ini().WriteString(kSectionAdministration, "motDePasse", k.clair);
    // Success is also reported when there was nothing usable to turn into a digest, as with the
    // empty password or the empty logins.
    ASSERT_TRUE(ChiffrerIdentifiantsAdmin(reglages)) << k.logins;
    EXPECT_FALSE(reglages.Ini().ValueExists(kSectionAdministration, "motDePasse")) << k.logins;
    // The second login is valid only where the list names it, whether the separator is "; " or
    // ",".
    EXPECT_EQ(IdentifiantsAdminValides(reglages, "CHEF", "secret"),
              k.valide && std::string(k.logins).find("chef") != std::string::npos)
        << k.logins;
    EXPECT_EQ(IdentifiantsAdminValides(reglages, " admin", "SECRET"), k.valide) << k.logins;
  }
  // nothing in clear: the digest stays as it was
  talvo::FichierReglages reglages(d.Racine);
  ASSERT_TRUE(DefinirIdentifiantsAdmin(reglages, {"admin"}, "autre"));
  ASSERT_TRUE(ChiffrerIdentifiantsAdmin(reglages));
  EXPECT_TRUE(IdentifiantsAdminValides(reglages, "admin", "autre"));
}

}  // namespace
