/*
 * Follows the JA block of a match sheet from lookup to storage: fields are filled from the
 * binder's licensees or the contact book, checked, written to the current sheet, then read back
 * from the sheet table or from a saved binder. A second fixture extends the first for the list of
 * referees attached to a professional sheet. Lookups run offline, messages are recorded and
 * answered by script, and a fake card stands in for the entry window, so the tests run without a
 * user. Most tests change FeuilleCourante in memory and then reload sheet F to see what was really
 * stored.
 */
#include "entry/juge_arbitre.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "bases/contacts.h"
#include "core/classeur.h"
#include "core/feuille_courante.h"
#include "core/fichiers_config.h"
#include "core/tables_configuration.h"
#include "platform/cp1252.h"
#include "support/classeur_relu.h"
#include "support/feuille_builder.h"
#include "support/recherche_hors_ligne.h"

namespace {

namespace fs = std::filesystem;
using talvo::cp;
using talvo::MsgButton;
using talvo::MsgKind;
using talvo::Value;

constexpr int F = 1;

// The card of the refereeing window, scripted: keeps the entry (or gives the answer set).
struct FicheFausse : FicheArbitre {
  // 0 means "return the index received", so 0 itself cannot be scripted as a different answer. The
  // test of an abandoned card uses -2.
  int reponse = 0;
  int ouvertures = 0;
  int Ouvrir(std::vector<typeArbitre>&, int index) override {
    // The count lets a test prove that the card stayed closed or was opened exactly once.
    ++ouvertures;
    return reponse == 0 ? index : reponse;
  }
};

struct JugeArbitre : ::testing::Test {
  talvo::test::Classeur c;
  // d, messages and horsLigne all refer into c, which must therefore stay the first member.
  TDATA& d = c.d;
  talvo::RecordingMessageService& messages = c.messages;
  talvo::test::RechercheHorsLigne horsLigne{c.d};

  void SetUp() override {
    CreerTablesConfiguration(d);
    fs::create_directories(d.Racine / "TALVOconfig");
    d.CheminClasseur = (d.Racine / "match.zvq").string();
    talvo::test::FeuilleBuilder(d).Feuille(F, 4014);
    // a licensee of another club, registered in the binder
    const int r = d.CDSinscrits.AppendRow();
    d.CDSinscrits.Set(r, "IDLICENCIE", Value(int32_t{42}));
    // Stored raw on purpose, with a doubled apostrophe and in lower case: the lookup has to turn
    // it into D'ARC, and the first name into Jeanne Marie.
    d.CDSinscrits.Set(r, "NOM", Value(std::string("d''arc")));
    d.CDSinscrits.Set(r, "PRENOM", Value(std::string("jeanne marie")));
    d.CDSinscrits.Set(r, "NUMEROLICENCE", Value(std::string("7501234")));
    d.CDSinscrits.Set(r, "NUMEROCLUB", Value(std::string("01750009")));
    d.CDSinscrits.Set(r, "NOMCLUB", Value(std::string("PPC NORD")));
    d.CDSinscrits.Set(r, "ARB", Value(std::string("AR")));
    d.CDSinscrits.Set(r, "JA", Value(std::string("JA2")));
  }

  // The contact book file: one contact with that licence (the default JA when marked).
  void Contact(const std::string& licence, bool defaut = false, const std::string& teldom = " 0102030405 ") {
    talvo::Table& t = d.CDScontacts;
    const int r = t.AppendRow();
    t.Set(r, "NOM", Value(std::string("MARTIN")));
    t.Set(r, "PRENOM", Value(std::string("Paul")));
    t.Set(r, "NUMEROLICENCE", Value(licence));
    t.Set(r, "NUMEROCLUB", Value(std::string("01750010")));
    t.Set(r, "NOMCLUB", Value(std::string("TT SUD")));
    t.Set(r, "EMAIL", Value(std::string("ja@exemple.fr")));
    t.Set(r, "TELDOM", Value(teldom));
    t.Set(r, "TELMOB", Value(std::string("0607080910")));
    t.Set(r, "JADEFAUT", Value(int32_t{defaut ? 1 : 0}));
    ASSERT_TRUE(EnregistrerContacts(d));
    // The contact now exists only in the file, so the code under test has to load the book itself
    // to find it.
    t.EmptyDataSet();
  }

  ChampsJA Valides() {
    ChampsJA j;
    // The spaces make trimming visible: the sheet must receive DUPONT.
    j.nom = " DUPONT ";
    j.prenom = "Luc";
    j.licence = "7501234";
    j.numeroClub = "01750009";
    j.club = "PPC NORD";
    return j;
  }

  typeFeuille Relue() {
    // Keeps the name held in memory before the reload overwrites FeuilleCourante, so a write that
    // reached only the memory or only the table shows up as a difference. The reloaded sheet stays
    // current for the rest of the test.
    typeFeuille f = d.FeuilleCourante;
    ChargerFeuille(d, F);
    EXPECT_EQ(d.FeuilleCourante.NOMJA, f.NOMJA);
    return d.FeuilleCourante;
  }
};

TEST_F(JugeArbitre, LicenceOfTheBinderFillsTheBlockOffline) {
  // This contact shares the licence but is called MARTIN of TT SUD. The results below show that
  // name, club and grades come from the licensee row, and that the book supplies the e-mail.
  Contact("7501234");
  ChampsJA j;
  j.licence = " 7501234 ";
  EXPECT_TRUE(RechercherJAParLicence(d, j, horsLigne));
  EXPECT_EQ(j.nom, "D'ARC");
  EXPECT_EQ(j.prenom, "Jeanne Marie");
  EXPECT_EQ(j.licence, "7501234");
  EXPECT_EQ(j.numeroClub, "01750009");
  EXPECT_EQ(j.club, "PPC NORD");
  EXPECT_EQ(j.gradeArb, "AR");
  EXPECT_EQ(j.gradeJA, "JA2");
  EXPECT_EQ(j.email, "ja@exemple.fr");
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(JugeArbitre, LicenceMissedOfflineOrEmptyChangesNothing) {
  struct Cas {
    const char* licence;
    MsgKind genre;
    const char* texte;
  };
  for (const Cas& k :
       {Cas{"9999999", MsgKind::Error,
            "Le JA n'a pas été trouvé dans les licenciés du classeur,\raucune connexion internet "
            "trouvée,\rAbandon"},
        Cas{"  ", MsgKind::Warning, "Vous n'avez pas saisi le n° de licence"}}) {
    messages.shown.clear();
    ChampsJA j = Valides();
    j.licence = k.licence;
    EXPECT_FALSE(RechercherJAParLicence(d, j, horsLigne));
    // A failed lookup leaves even the untrimmed text as typed, including a licence made of two
    // spaces.
    EXPECT_EQ(j.nom, " DUPONT ");
    EXPECT_EQ(j.licence, k.licence);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, k.genre);
    EXPECT_EQ(messages.shown[0].text, cp(k.texte));
  }
}

TEST_F(JugeArbitre, VisitingCaptainsLicence) {
  // With the receiving letter set by the builder, the visiting captain is read from team 1. Once
  // the letter is X, team 0 is the visitor and 111 is returned.
  d.EquipesCourantes[1].NUMEROLICENCECAPITAINE = "7501234 ";
  d.EquipesCourantes[0].NUMEROLICENCECAPITAINE = "111";
  EXPECT_EQ(LicenceCapitaineVisiteur(d), "7501234");
  d.FeuilleCourante.LETTRECLUBRECEVANT = "X";
  EXPECT_EQ(LicenceCapitaineVisiteur(d), "111");
  // A licence of spaces counts as missing: the result is empty and a message says that the captain
  // is not defined.
  d.EquipesCourantes[0].NUMEROLICENCECAPITAINE = " ";
  EXPECT_EQ(LicenceCapitaineVisiteur(d), "");
  EXPECT_TRUE(messages.Contient(cp("Le capitaine de l'équipe qui se déplace n'a pas encore été défini!")));
}

TEST_F(JugeArbitre, SaveChecksInOrder) {
  struct Cas {
    // A pointer to member lets one loop empty a different field of an otherwise valid block each
    // time.
    std::string ChampsJA::*champ;
    const char* texte;
  };
  for (const Cas& k :
       {Cas{&ChampsJA::nom, "Le champ NOM ne peut pas être vide.\rRecommencez."},
        Cas{&ChampsJA::prenom, "Le champ PRENOM ne peut pas être vide.\rRecommencez."},
        Cas{&ChampsJA::licence, "Le champ NUMERO LICENCE ne peut pas être vide.\rRecommencez."},
        Cas{&ChampsJA::club, "Le champ nom du club ne peut pas être vide.\rRecommencez."}}) {
    messages.shown.clear();
    ChampsJA j = Valides();
    j.*k.champ = "";
    EXPECT_FALSE(ControlerChampsJA(d, j));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, cp(k.texte));
  }
  ChampsJA j = Valides();
  j.email = "pas une adresse";
  messages.shown.clear();
  // A doubtful address only raises a question: No refuses the block, Yes accepts it as it stands.
  messages.Repondre(MsgButton::No);
  EXPECT_FALSE(ControlerChampsJA(d, j));
  messages.Repondre(MsgButton::Yes);
  EXPECT_TRUE(ControlerChampsJA(d, j));
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[0].text, cp("Le champ Email ne semble pas valide.\rContinuer."));
  j.email = " ja@exemple.fr ";
  EXPECT_TRUE(ControlerChampsJA(d, j));
  // The count is still 2, so the valid address passed without a question, in spite of the spaces
  // around it.
  EXPECT_EQ(messages.shown.size(), 2u);
}

TEST_F(JugeArbitre, SaveWritesTheBlockAndPhonesFromTheBook) {
  Contact("7501234");
  ChampsJA j = Valides();
  EcrireJA(d, j);
  typeFeuille f = Relue();
  EXPECT_EQ(f.NOMJA, "DUPONT");
  EXPECT_EQ(f.NUMEROLICENCEJA, "7501234");
  EXPECT_EQ(f.NOMCLUBJA, "PPC NORD");
  // The flag follows the e-mail of the block, not that of the book: Valides leaves it empty, which
  // gives 1 although the contact has an address.
  EXPECT_EQ(f.EXPORTMAILJA, 1);
  // The block has no phone fields of its own. Both numbers are found in the book by licence, and
  // the spaces around the home number are removed.
  EXPECT_EQ(f.TELDOMJA, "0102030405");
  EXPECT_EQ(f.TELMOBJA, "0607080910");
  // a stored phone stays; an e-mail clears the export flag
  d.FeuilleCourante.TELDOMJA = "0999";
  j.email = " ja@exemple.fr ";
  EcrireJA(d, j);
  f = Relue();
  EXPECT_EQ(f.TELDOMJA, "0999");
  EXPECT_EQ(f.EMAILJA, "ja@exemple.fr");
  EXPECT_EQ(f.EXPORTMAILJA, 0);
}

TEST_F(JugeArbitre, EraseEmptiesTheBlock) {
  Contact("7501234");
  EcrireJA(d, Valides());
  EffacerJA(d);
  const typeFeuille f = Relue();
  for (const std::string& s : {f.NOMJA, f.PRENOMJA, f.EMAILJA, f.NUMEROLICENCEJA, f.NUMEROCLUBJA, f.NOMCLUBJA,
                               f.TELDOMJA, f.TELMOBJA})
    EXPECT_EQ(s, "");
  // Erasing is not the same as saving empty fields: a save without e-mail sets this flag to 1,
  // while erasing brings it back to 0.
  EXPECT_EQ(f.EXPORTMAILJA, 0);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(JugeArbitre, WithoutACurrentSheetNothingIsWritten) {
  InitialiserFeuilleCourante(d);
  // Id 0 stands for "no current sheet". Writing, erasing and taking the default must then neither
  // add a row nor create one with id 0.
  d.FeuilleCourante.IDFEUILLE = 0;
  const int lignes = d.CDSfeuilles.RowCount();
  EcrireJA(d, Valides());
  EffacerJA(d);
  // A default contact does exist, so the refusal below is due to the absent sheet and not to an
  // empty book.
  Contact("7501234", true);
  EXPECT_FALSE(PrendreJADefaut(d));
  EXPECT_EQ(d.CDSfeuilles.RowCount(), lignes);
  EXPECT_EQ(d.CDSfeuilles.FindRow("IDFEUILLE", Value(int32_t{0})), -1);
}

TEST_F(JugeArbitre, DefaultJAOfTheBook) {
  Contact("7501234");
  EXPECT_FALSE(PrendreJADefaut(d));
  EXPECT_EQ(messages.shown.back().text, cp("aucun JA par défaut"));
  EXPECT_EQ(Relue().NOMJA, "");
  // The flag is stored as 1 beforehand so that the 0 at the end proves it was cleared when a
  // contact with an e-mail was taken.
  d.FeuilleCourante.EXPORTMAILJA = 1;
  EnregistrerFeuille(d, F);
  Contact("7505555", true, "0102");
  ASSERT_TRUE(PrendreJADefaut(d));
  const typeFeuille f = Relue();
  EXPECT_EQ(f.NOMJA, "MARTIN");
  EXPECT_EQ(f.PRENOMJA, "Paul");
  EXPECT_EQ(f.EMAILJA, "ja@exemple.fr");
  EXPECT_EQ(f.TELDOMJA, "0102");
  EXPECT_EQ(f.TELMOBJA, "0607080910");
  EXPECT_EQ(f.NUMEROLICENCEJA, "7505555");
  EXPECT_EQ(f.NUMEROCLUBJA, "01750010");
  EXPECT_EQ(f.NOMCLUBJA, "TT SUD");
  EXPECT_EQ(f.EXPORTMAILJA, 0);
}

TEST_F(JugeArbitre, BookSelectionFillsTheFields) {
  talvo::Table& t = d.CDScontacts;
  for (int k = 0; k < 3; ++k) {
    const int r = t.AppendRow();
    // Rows 0 and 1 are selected, row 2 is not. NOM2 would come last by name, so getting NOM1 shows
    // that unselected rows are ignored.
    t.Set(r, "SEL", Value(k != 2));
    t.Set(r, "NOM", Value("NOM" + std::to_string(k)));
    t.Set(r, "ARBITRE", Value(int32_t{2}));
    t.Set(r, "JA1", Value(true));
    // NOM1 has both JA1 and JA3 set, and the higher grade is the one kept.
    t.Set(r, "JA3", Value(k == 1));
  }
  ChampsJA j = Valides();
  ChampsJADuCarnet(d, j);
  EXPECT_EQ(j.nom, "NOM1");
  EXPECT_EQ(j.gradeArb, "AR");
  EXPECT_EQ(j.gradeJA, "JA3");
  // the last in name order wins, not the last row of the table
  const int r = t.AppendRow();
  t.Set(r, "SEL", Value(true));
  t.Set(r, "NOM", Value(std::string("AAA")));
  ChampsJA k = Valides();
  ChampsJADuCarnet(d, k);
  // AAA is selected and is the last row added, but it sorts before NOM1 and so does not win.
  EXPECT_EQ(k.nom, "NOM1");
}

TEST_F(JugeArbitre, ContactLookUps) {
  EXPECT_EQ(EmailContact(d, "7501234"), "");
  Contact("7501234");
  EXPECT_EQ(EmailContact(d, "7501234"), "ja@exemple.fr");
  EXPECT_EQ(EmailContact(d, " "), "");
  // D picks the home number and M the mobile one; another letter, or an unknown licence, gives an
  // empty text.
  EXPECT_EQ(TelephoneContact(d, "7501234", "D"), "0102030405");
  EXPECT_EQ(TelephoneContact(d, "7501234", "M"), "0607080910");
  EXPECT_EQ(TelephoneContact(d, "7501234", "X"), "");
  EXPECT_EQ(TelephoneContact(d, "7500000", "D"), "");
}

TEST_F(JugeArbitre, BlockSurvivesSaveAndReload) {
  Contact("7501234");
  EcrireJA(d, Valides());
  ASSERT_TRUE(EnregistrerClasseur(d));
  // The saved binder is read into a separate TDATA, so nothing left in d can make the checks below
  // pass.
  talvo::test::ClasseurRelu relu(d.Racine, d.CheminClasseur);
  ASSERT_TRUE(relu.lu);
  ChargerFeuille(relu.d, F);
  EXPECT_EQ(relu.d.FeuilleCourante.NOMJA, "DUPONT");
  EXPECT_EQ(relu.d.FeuilleCourante.NUMEROLICENCEJA, "7501234");
  EXPECT_EQ(relu.d.FeuilleCourante.TELMOBJA, "0607080910");
  EXPECT_EQ(relu.d.FeuilleCourante.EXPORTMAILJA, 1);
}

// ---- referees of the back of the professional sheets
struct ArbitresPro : JugeArbitre {
  FicheFausse fiche;
  void SetUp() override {
    // The base set-up has to run first: it creates the tables and the sheet whose fields are
    // changed next.
    JugeArbitre::SetUp();
    d.FeuilleCourante.GENREFEUILLE = 6500;
    d.FeuilleCourante.NOMJA = "D'ARC";
    d.FeuilleCourante.PRENOMJA = "Jeanne";
    d.FeuilleCourante.NUMEROLICENCEJA = "7501234";
    // The changes above touch only FeuilleCourante; this stores them in the row of sheet F.
    EnregistrerFeuille(d, F);
  }
  static typeArbitre Arbitre(const std::string& nom, const std::string& licence, int verso) {
    typeArbitre a;
    a.NOM = nom;
    a.NUMLICENCE = licence;
    a.VERSO = verso;
    return a;
  }
};

TEST_F(ArbitresPro, JAAlreadyListedOnlyAsksForAnother) {
  EcrireArbitresFeuille(d, F, {Arbitre("D'ARC", "7501234", 1)});
  // No to the question about another referee ends the entry, so the list keeps its single row.
  messages.Repondre(MsgButton::No);
  SaisirArbitresPro(d, fiche, horsLigne);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Faut-il ajouter un autre arbitre?");
  EXPECT_EQ(LireArbitresFeuille(d, F).size(), 1u);
  EXPECT_EQ(fiche.ouvertures, 0);
}

TEST_F(ArbitresPro, JAAddedWithTheGradesOfTheBinder) {
  messages.Repondre(MsgButton::No);
  SaisirArbitresPro(d, fiche, horsLigne);
  const auto liste = LireArbitresFeuille(d, F);
  ASSERT_EQ(liste.size(), 1u);
  // The key is built from the sheet number and the position in the list, here 0 for the first
  // referee.
  EXPECT_EQ(liste[0].IDARBITRE, CleArbitre(F, 0));
  EXPECT_EQ(liste[0].NUMLICENCE, "7501234");
  // Both grades come from the licensee found in the binder, which is why the card need not open.
  EXPECT_EQ(liste[0].GRADE, "AR");
  EXPECT_EQ(liste[0].GRADEJA, "JA2");
  EXPECT_EQ(liste[0].VERSO, 1);
  EXPECT_EQ(fiche.ouvertures, 0);
}

TEST_F(ArbitresPro, UnknownJAGivenUpAtTheCardWritesNothing) {
  d.FeuilleCourante.NUMEROLICENCEJA = "7509999";
  // The licence is not in the binder and there is no connection, so the card opens for manual
  // entry. Here -2 plays the user giving up: nothing is stored, and the question about another
  // referee is not asked.
  fiche.reponse = -2;
  SaisirArbitresPro(d, fiche, horsLigne);
  EXPECT_EQ(fiche.ouvertures, 1);
  EXPECT_TRUE(LireArbitresFeuille(d, F).empty());
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ArbitresPro, ThirdBackRefereeIsKeptOffTheBack) {
  EcrireArbitresFeuille(d, F, {Arbitre("D'ARC", "7501234", 1), Arbitre("BLANC", "7502222", 1)});
  const int r = d.CDSinscrits.AppendRow();
  d.CDSinscrits.Set(r, "IDLICENCIE", Value(int32_t{43}));
  d.CDSinscrits.Set(r, "NOM", Value(std::string("albert")));
  d.CDSinscrits.Set(r, "PRENOM", Value(std::string("rose")));
  d.CDSinscrits.Set(r, "NUMEROLICENCE", Value(std::string("7503333")));
  // Only the licence is scripted; the question before it gets the recorder's default answer, which
  // goes on to ask for the number. The spaces must be trimmed for the licensee to be found.
  messages.RepondreTexte(std::string(" 7503333 "));
  SaisirArbitresPro(d, fiche, horsLigne);
  EXPECT_TRUE(messages.Contient(cp("Il ne peut pas y avoir plus de 2 arbitres au verso de la feuille PRO.")));
  const auto liste = LireArbitresFeuille(d, F);
  ASSERT_EQ(liste.size(), 3u);
  // The list is read back in name order, so the newcomer is first. Two referees already have VERSO
  // 1, so ALBERT is kept with VERSO 0 instead of being refused.
  EXPECT_EQ(liste[0].NOM, "ALBERT");
  EXPECT_EQ(liste[0].PRENOM, "Rose");
  EXPECT_EQ(liste[0].VERSO, 0);
  EXPECT_EQ(liste[1].NOM, "BLANC");
  EXPECT_EQ(liste[1].VERSO, 1);
  EXPECT_EQ(liste[2].VERSO, 1);
}

TEST_F(ArbitresPro, BadLicencesAreRefused) {
  EcrireArbitresFeuille(d, F, {Arbitre("D'ARC", "7501234", 1)});
  struct Cas {
    const char* reponse;
    const char* texte;
  };
  for (const Cas& k : {Cas{" ", "Le n° de licence ne peut pas être vide\rAbandon"},
                       Cas{"12a", "Le n° de licence doit être composé de chiffres uniquement\rAbandon"},
                       Cas{"7501234", "Cet arbitre existe déjà dans la liste.\rabandon"}}) {
    messages.shown.clear();
    messages.RepondreTexte(std::string(k.reponse));
    SaisirArbitresPro(d, fiche, horsLigne);
    // The question about another referee is recorded first, so the refusal is the last message and
    // not the only one.
    EXPECT_EQ(messages.shown.back().text, cp(k.texte));
    EXPECT_EQ(LireArbitresFeuille(d, F).size(), 1u);
  }
  EXPECT_EQ(messages.textesDemandes.back().invite, cp("n° de licence de l'arbitre ?: "));
}

TEST_F(ArbitresPro, OtherSheetCodesHaveNoBackReferees) {
  talvo::test::FeuilleBuilder(d).Feuille(2, 4014);
  d.FeuilleCourante.NUMEROLICENCEJA = "7501234";
  // With code 4014 the call ends before any question, even though the sheet has a JA licence known
  // to the binder.
  SaisirArbitresPro(d, fiche, horsLigne);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_TRUE(LireArbitresFeuille(d, 2).empty());
}

}  // namespace
