/*
 * Runs the logic of the match header dialog without its window. RemplirCartoucheRencontre fills a
 * ChampsEntete from the current sheet; EnregistrerEntete checks it, normalises it, asks for a file
 * when the binder has none, then stores the fields and writes the binder. The fixture's message
 * service records each message and replays queued answers, and ContexteFaux plugs a scripted file
 * dialog into that same service. Answers must therefore be queued before the call that needs them.
 */
#include "entry/entete.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>

#include "core/classeur.h"
#include "core/dates.h"
#include "core/tables_configuration.h"
#include "platform/cp1252.h"
#include "support/feuille_builder.h"

namespace {

namespace fs = std::filesystem;
using talvo::cp;
using talvo::MsgButton;
using talvo::MsgKind;
using talvo::Value;
using talvo::test::Classeur;
using talvo::test::FeuilleBuilder;

constexpr int F = 1;

// The binder file dialog (through the message service) and the hyper-binder strip, scripted.
struct ContexteFaux : ContexteEntete {
  std::deque<std::optional<fs::path>> reponses;  // empty: cancelled
  int hyper = 0;
  int appels = 0;
  fs::path dossier;
  std::string nomPropose, ongletVide;
  // The lambda keeps this, so the object must stay at the same address for as long as the message
  // service may ask for a file.
  explicit ContexteFaux(talvo::RecordingMessageService& m) {
    m.repondreFichier = [this](const talvo::QuestionFichier& q) -> std::optional<fs::path> {
      // Checked at each file question, so a test reaching the dialog also verifies its mode, title
      // and filter.
      EXPECT_EQ(q.mode, talvo::ModeFichier::Enregistrer);
      EXPECT_EQ(q.caption, "Sauvegarde du classeur");
      EXPECT_EQ(q.filtre, "Fichier classeur |*.zvq");
      // Counted before the answer is chosen, so a cancelled dialog counts too.
      ++appels;
      dossier = q.dossier;
      nomPropose = q.nom;
      // Each question consumes one answer. Once the queue is empty the dialog is cancelled, which
      // ends a save that would otherwise keep asking.
      if (reponses.empty()) return std::nullopt;
      auto r = reponses.front();
      reponses.pop_front();
      return r;
    };
  }
  int NombreClasseursHyper() override { return hyper; }
  void NommerOngletClasseurVide(const std::string& nom) override { ongletVide = nom; }
};

// A header that passes every check.
ChampsEntete EnteteValide() {
  ChampsEntete c;
  // Several values are deliberately untidy so that normalising shows: outer blanks are trimmed
  // when stored, "9h" and "5" become "09H05", and "Poule b" becomes "B".
  c.lieu = "SALLE OMNISPORTS ";
  c.codeOrganisme = "L07";
  c.libelleOrganisme = " LIGUE SEPT ";
  c.date = EncoderDate(2026, 12, 19);
  c.heures = "9h";
  c.minutes = "5";
  c.division = "R1 ";
  c.poule = "Poule b";
  c.journee = "3";
  // "/" stands for no tour: it is stored as 0, and 0 is shown as "/" again.
  c.tour = "/";
  c.phase = "1";
  // These are choice indexes, -1 being no choice. Here level 2 is stored as Régional, genre 1 as
  // Féminin and manches 2 as 3 winning sets.
  c.niveau = 2;
  c.genre = 1;
  c.manches = 2;
  c.comptage = 1;
  c.points = "42";
  c.scoreAcquis = 1;
  return c;
}

struct Entete : ::testing::Test {
  Classeur c;
  // Takes c.messages, so it has to be declared after c.
  ContexteFaux contexte{c.messages};
  talvo::HorlogeTest& horloge = c.horloge;

  Entete() {
    CreerTablesConfiguration(c.d);
    auto& t = c.d.CDSorganismes;
    // The federation row carries the code FEDE although three characters are typed; the look-up
    // test expects "FED" to find it.
    for (auto [mot, libelle, id, code] : {std::tuple{"FEDERATION", "LA FEDERATION", 1, "FEDE"},
                                          std::tuple{"LIGUE", "LIGUE SEPT", 15, "L07"}}) {
      const int r = t.AppendRow();
      t.Set(r, "ORGANISME", Value(std::string(mot)));
      t.Set(r, "LIBELLE", Value(std::string(libelle)));
      t.Set(r, "ID", Value(int32_t{id}));
      t.Set(r, "CODE", Value(std::string(code)));
    }
    FeuilleBuilder(c.d).Feuille(F, 4014);
    // A division number without any rule row behind it. The rule test adds a row with the same
    // number, and the storing test expects it back as IDREGLECOMPO.
    c.d.FeuilleCourante.IDdivision = 777;
  }

  // Comparing the whole list also proves that no further message was shown.
  std::vector<std::string> Textes() const {
    std::vector<std::string> v;
    for (const auto& m : c.messages.shown) v.push_back(m.text);
    return v;
  }
};

TEST_F(Entete, HoursAndMinutesAreCheckedAndWrittenOnTwoDigits) {
  // Digits followed by a letter are accepted, so "9h" gives "09", whereas "h" alone is not a
  // number. 24 is still a valid hour. A value too long for a 32-bit integer is reported as too
  // large, not as a wrong number.
  struct Cas {
    const char* texte;
    bool minutes;
    const char* attendu;  // nullptr: refused with the message
    const char* message;
  } cas[] = {
      {"24", false, "24", nullptr},
      {"9h", false, "09", nullptr},
      {"25", false, nullptr, "Le champ Heure ne peut pas être supérieur à 24.\rRecommencez."},
      {"h", false, nullptr, "Le champ Heure doit être un nombre.\rRecommencez."},
      {"-3", false, nullptr, "Le champ Heure ne peut pas être négatif.\rRecommencez."},
      {"99999999999", false, nullptr, "Le champ Heure ne peut pas être supérieur à 24.\rRecommencez."},
      {"59", true, "59", nullptr},
      {"7", true, "07", nullptr},
      {"60", true, nullptr, "Le champ Minutes ne peut pas être supérieur à 59.\rRecommencez."},
      {"", true, nullptr, "Le champ Minutes doit être un nombre.\rRecommencez."},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.texte);
    c.messages.shown.clear();
    const auto r = VerifierHeure(c.messages, k.texte, k.minutes);
    if (k.attendu) {
      EXPECT_EQ(r, std::optional<std::string>(k.attendu));
      EXPECT_TRUE(c.messages.shown.empty());
    } else {
      // A refusal returns no text, so the caller cannot take a value that failed the check.
      EXPECT_FALSE(r);
      ASSERT_EQ(c.messages.shown.size(), 1u);
      EXPECT_EQ(c.messages.shown[0].text, cp(k.message));
      EXPECT_EQ(c.messages.shown[0].kind, MsgKind::Warning);
    }
  }
}

TEST(EntetePoule, PoolLosesTheWordPouleAndIsUpperCased) {
  EXPECT_EQ(NormaliserPoule("Poule 3"), "3");
  EXPECT_EQ(NormaliserPoule("poule a"), "A");
  // The word is found whatever its case, and the blanks left around the letter are trimmed.
  EXPECT_EQ(NormaliserPoule(" b poULE "), "B");
  // Taking POULE out of the middle leaves P and OULE, which join into POULE again; that new word
  // stays.
  EXPECT_EQ(NormaliserPoule("PPOULEOULE"), "POULE");  // removed once, left to right
}

TEST_F(Entete, EachRefusalHasItsMessageAndKeepsTheDialogOpen) {
  using Modif = void (*)(ChampsEntete&);
  // The lambdas capture nothing, so they convert to plain function pointers. Each one spoils a
  // single field of a valid header, which ties the message to that field. Unlike an hour such as
  // "9h", a total such as "4x" is refused outright.
  struct Cas {
    Modif modif;
    const char* message;
  } cas[] = {
      {[](ChampsEntete& e) { e.jourTour = -1; },
       "Le choix journée / tour n'a pas été effectué.\rRecommencez."},
      {[](ChampsEntete& e) { e.lieu.clear(); },
       "Le champ LIEU DE RENCONTRE ne peut pas être vide.\rRecommencez."},
      {[](ChampsEntete& e) { e.libelleOrganisme.clear(); },
       "Le champ Organisme ne peut pas être vide.\rRecommencez."},
      {[](ChampsEntete& e) { e.division.clear(); }, "Le champ DIVISION ne peut pas être vide.\rRecommencez."},
      {[](ChampsEntete& e) { e.poule.clear(); }, "Le champ POULE ne peut pas être vide.\rRecommencez."},
      {[](ChampsEntete& e) { e.comptage = -1; },
       "Le Décompte des points partie n'a pas été sélectionné.\rRecommencez."},
      {[](ChampsEntete& e) { e.points = "4x"; }, "Le nombre de points rencontre est erroné.\rRecommencez."},
      {[](ChampsEntete& e) { e.points = "0"; },
       "La partie ne peut pas se jouer sur moins de 0 point.\rRecommencez."},
      {[](ChampsEntete& e) { e.manches = -1; },
       "Le nombre de manches n'a pas été sélectionné.\rRecommencez."},
      {[](ChampsEntete& e) { e.niveau = -1; }, "Le NIVEAU n'a pas été sélectionné.\rRecommencez."},
      {[](ChampsEntete& e) { e.genre = -1; }, "Le TYPE DE RENCONTRE n'a pas été sélectionné.\rRecommencez."},
      {[](ChampsEntete& e) { e.date = 0; }, "Le champ DATE ne peut pas être vide.\rRecommencez."},
      {[](ChampsEntete& e) { e.minutes = "75"; },
       "Le champ Minutes ne peut pas être supérieur à 59.\rRecommencez."},
      {[](ChampsEntete& e) { e.journee = "0"; }, "Erreur sur le numéro de journée.\rRecommencez."},
      {[](ChampsEntete& e) { e.journee = "J"; }, "Erreur sur le numéro de journée.\rRecommencez."},
      {[](ChampsEntete& e) { e.tour = "T"; }, "Erreur sur le numéro du tour.\rRecommencez."},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.message);
    c.messages.shown.clear();
    // A fresh header each time, so the fault of one case does not reach the next.
    ChampsEntete e = EnteteValide();
    k.modif(e);
    EXPECT_EQ(EnregistrerEntete(c.d, e, 0, contexte), IssueEntete::Rester);
    // One message per attempt.
    EXPECT_EQ(Textes(), std::vector<std::string>{cp(k.message)});
    EXPECT_NE(e.poule, "B");  // not normalised before every check passed
  }
  // No refusal got as far as the file dialog, so the binder still has no path.
  EXPECT_EQ(contexte.appels, 0);
  EXPECT_TRUE(c.d.CheminClasseur.empty());
}

TEST_F(Entete, ConfirmationsAnsweredNoStopTheSave) {
  struct Cas {
    void (*modif)(ChampsEntete&);
    const char* question;
  } cas[] = {
      {[](ChampsEntete& e) { e.phase.clear(); }, "Le champ phase est vide.\rEst-ce normal?"},
      {[](ChampsEntete& e) { e.titre = "   "; }, "Le titre est vide.\rConfirmez-vous."},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.question);
    c.messages.shown.clear();
    ChampsEntete e = EnteteValide();
    k.modif(e);
    // The same header is tried twice: No makes the validation fail, Yes lets it pass, so the
    // answer alone decides.
    c.messages.Repondre(MsgButton::No);
    EXPECT_FALSE(ValiderEntete(c.messages, e));
    ASSERT_EQ(c.messages.shown.size(), 1u);
    EXPECT_EQ(c.messages.shown[0].text, cp(k.question));
    EXPECT_EQ(c.messages.shown[0].kind, MsgKind::Confirmation);
    c.messages.Repondre(MsgButton::Yes);
    EXPECT_TRUE(ValiderEntete(c.messages, e));
  }
}

TEST_F(Entete, MatchOutsideTheFederationSkipsOrganismLevelAndTotalChecks) {
  ChampsEntete e = EnteteValide();
  // With vork at 1 the four faults set below are accepted, though three of them have a refusal of
  // their own in a federation match.
  e.vork = 1;
  e.libelleOrganisme.clear();
  e.comptage = -1;
  e.points = "rien";
  e.niveau = -1;
  ASSERT_TRUE(ValiderEntete(c.messages, e));
  EXPECT_TRUE(c.messages.shown.empty());
  // Stored without going through the save. Values that were not checked must still give something
  // usable: no level becomes an empty text and "rien" becomes 0 points.
  StockerEntete(c.d, e);
  EXPECT_EQ(c.d.FeuilleCourante.NIVEAURENCONTRE, "");
  EXPECT_EQ(c.d.FeuilleCourante.VORK, 1);
  EXPECT_EQ(c.d.FeuilleCourante.POINTSRENCONTRE, 0);
}

TEST_F(Entete, OrganismCodeLookUp) {
  // The code is trimmed and upper-cased, so " l07" finds L07. The level comes from the first
  // letter: F gives 0, L gives 2 and D gives 3, even for D99, which has no row and so empties the
  // level word and leaves the id at 0. A refused or empty code leaves the word and the level at
  // their initial values.
  struct Cas {
    const char* code;
    const char* message;  // nullptr: none
    FocusEntete focus;
    const char* mot;
    int id;
    int niveau;
  } cas[] = {
      {"", nullptr, FocusEntete::Rien, "Organisme", 0, -1},
      {"L3", "Le code est composé de 3 caractères.\rRecommencez.", FocusEntete::CodeOrganisme, "Organisme", 0,
       -1},
      {"X01", "Le code ne peut commencer que par F, Z, L ou D\rRecommencez.", FocusEntete::CodeOrganisme,
       "Organisme", 0, -1},
      {"FED", nullptr, FocusEntete::Date, "FEDERATION", 1, 0},
      {" l07", nullptr, FocusEntete::Date, "LIGUE", 15, 2},
      {"D99", nullptr, FocusEntete::Date, "", 0, 3},  // not in the organisms table
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.code);
    c.messages.shown.clear();
    ChampsEntete e;
    e.codeOrganisme = k.code;
    // Reset because the sheet is shared by the cases: an id found by one would otherwise show in
    // the next.
    c.d.FeuilleCourante.IDorganisme = 0;
    EXPECT_EQ(CompleterOrga(c.d, e), k.focus);
    EXPECT_EQ(Textes(), k.message ? std::vector<std::string>{cp(k.message)} : std::vector<std::string>{});
    EXPECT_EQ(e.motOrganisme, k.mot);
    EXPECT_EQ(c.d.FeuilleCourante.IDorganisme, k.id);
    EXPECT_EQ(e.niveau, k.niveau);
  }
  ChampsEntete e;
  e.codeOrganisme = "FED";
  CompleterOrga(c.d, e);
  EXPECT_EQ(e.libelleOrganisme, "LA FEDERATION");
  EXPECT_EQ(c.d.FeuilleCourante.ORGANISME, "");  // the code, never the level word, is stored
}

TEST_F(Entete, FillingTakesCountingAndTotalsFromTheSheetCode) {
  // A total of 0 in the sheet is replaced by the one of the sheet code: 4014 gives 14 with
  // counting 0 and 42 with counting 1. A stored 30 is kept with counting 1, but with counting 2
  // the stored 5 gives way to 63. The field can be edited in the counting 2 cases only.
  struct Cas {
    int code;
    int comptage;
    int points;
    const char* total;
    bool actif;
  } cas[] = {
      {4014, 0, 0, "14", false}, {4014, 1, 0, "42", false}, {4014, 1, 30, "30", false},
      {8009, 2, 0, "162", true}, {8003, 2, 5, "63", true},  {3014, 0, 0, "11", false},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.code);
    c.d.FeuilleCourante.GENREFEUILLE = k.code;
    c.d.FeuilleCourante.COMPTAGE = k.comptage;
    c.d.FeuilleCourante.POINTSRENCONTRE = k.points;
    // Emptied so that the title proposed for the sheet code shows, not one left by the previous
    // case.
    c.d.FeuilleCourante.TITREGENERAL.clear();
    ChampsEntete e;
    e.comptage = k.comptage;
    RemplirCartoucheRencontre(c.d, e, {});
    EXPECT_EQ(e.points, k.total);
    EXPECT_EQ(e.pointsActif, k.actif);
    // Counting 2 writes its title into the sheet as well as into the field, and sets the genre to
    // 0.
    if (k.comptage == 2) {
      EXPECT_EQ(c.d.FeuilleCourante.TITREGENERAL, "CHAMPIONNAT DE PARIS ILE DE FRANCE");
      EXPECT_EQ(e.titre, "CHAMPIONNAT DE PARIS ILE DE FRANCE");
      EXPECT_EQ(e.genre, 0);
    } else {
      EXPECT_EQ(e.titre, "Championnat par Equipes");
    }
  }
  c.d.FeuilleCourante.GENREFEUILLE = 41;
  ChampsEntete e;
  RemplirCartoucheRencontre(c.d, e, {});
  EXPECT_EQ(e.titre, "COUPE DU LOIR ET CHER");
}

TEST_F(Entete, FillingReadsTimeDateTourAndKeepsFormerLevelWhenNoneMatches) {
  // A reference to the current sheet, so the assignments below are what the filling reads.
  typeFeuille& f = c.d.FeuilleCourante;
  f.HEURERENCONTRE = "14H30";
  f.DATERENCONTRE = "05/09/2026";
  f.tour = 0;
  // Matches none of the known levels, so the 3 put in e beforehand has to survive the filling.
  f.NIVEAURENCONTRE = "autre";
  f.GENRERENCONTRE = cp("Féminin");
  f.DIVISIONRENCONTRE = "DIVISION TROP LONGUE";
  // Not one of the choices offered, hence -1 below: nothing is selected, and no nearby value is
  // taken.
  f.MANCHESGAGNANTES = 5;
  ChampsEntete e;
  e.niveau = 3;
  RemplirCartoucheRencontre(c.d, e, {});
  EXPECT_EQ(e.heures, "14");
  EXPECT_EQ(e.minutes, "30");
  EXPECT_EQ(DateEnTexte(e.date), "05/09/2026");
  EXPECT_EQ(e.tour, "/");
  EXPECT_EQ(e.niveau, 3);
  EXPECT_EQ(e.genre, 1);
  EXPECT_EQ(e.manches, -1);
  // The overlong division is flagged by its colour.
  EXPECT_EQ(e.couleurDivision, COULEUR_ORANGE);

  // empty fields: the last server sheet's place and date, then today; a damaged date is today
  f.HEURERENCONTRE = "H";
  f.DATERENCONTRE = "99/99/2026";
  // The second argument's place fills the empty field of the sheet. Its date is empty, so the
  // unreadable date of the sheet falls back on today.
  RemplirCartoucheRencontre(c.d, e, {"GYMNASE", ""});
  EXPECT_EQ(e.heures, "");
  // "H" has nothing on either side, yet only the minutes get a default.
  EXPECT_EQ(e.minutes, "00");
  EXPECT_EQ(e.lieu, "GYMNASE");
  // The double cast drops the time of day from the test clock and leaves whole days.
  EXPECT_EQ(e.date, static_cast<double>(static_cast<long long>(horloge.now)));
}

TEST_F(Entete, RuleOfTheDivisionLocksTheControlsAndShowsItsText) {
  // First without any rule row: the label says so, there is no text, and asking to read the rule
  // shows nothing.
  ChampsEntete e;
  RemplirCartoucheRencontre(c.d, e, {});
  EXPECT_FALSE(e.regleChargee);
  EXPECT_EQ(e.regle, cp("Pas de règle de vérification de composition des équipes"));
  EXPECT_FALSE(TexteRegleEntete(c.d));
  LireRegleEntete(c.d);
  EXPECT_TRUE(c.messages.shown.empty());

  auto& t = c.d.CDSregleCompo;
  const int r = t.AppendRow();
  // Same number as the division given to the sheet by the fixture; this is how the rule is found.
  t.Set(r, "IDREGLECOMPO", Value(int32_t{777}));
  t.Set(r, "IDDIVISION", Value(int32_t{777}));
  t.Set(r, "DESCRIPTIONREGLE", Value(std::string("CHAMPIONNAT - R1")));
  t.Set(r, "EMETTEUR", Value(std::string("DUPONT J")));
  // -1 matches no sheet, which gives the line "feuille inconnue" in the text.
  t.Set(r, "GENREFEUILLE", Value(int32_t{-1}));
  t.Set(r, "HEURERENCONTRE", Value(int32_t{9}));
  t.Set(r, "MINUTESRENCONTRE", Value(int32_t{5}));
  t.Set(r, "SEXE", Value(int32_t{1}));
  // SENM and VETF are the categories ticked for M and F, and each ends up on its own line.
  t.Set(r, "RGCATEGORIES", Value(int32_t{1}));
  t.Set(r, "SENM", Value(true));
  t.Set(r, "VETF", Value(true));
  t.Set(r, "RGPOSITIONMEILLEURCLASSESIMPLE", Value(int32_t{1}));
  // Allows position 2 in singles, written as "n° 2" in the text.
  t.Set(r, "PMCS2", Value(true));
  RemplirCartoucheRencontre(c.d, e, {});
  EXPECT_TRUE(e.regleChargee);
  EXPECT_EQ(e.regle, cp("Règle compo. équipe éditée par DUPONT J"));
  // Dereferenced without a test because the rule row now exists; without one the function returns
  // no text, as checked above.
  const std::string texte = *TexteRegleEntete(c.d);
  for (const char* ligne : {"CHAMPIONNAT - R1\rrègle écrite par DUPONT J\rfeuille inconnue\r",
                            "heure théorique de la rencontre : 09H05\r", "genre : féminin\r",
                            "catégories autorisées M : SEN; \rcatégories autorisées F : VET; \r",
                            "Le meilleur classé en simple en position n° 2; \r"})
    EXPECT_NE(texte.find(cp(ligne)), std::string::npos) << ligne;
  // No condition on doubles was set in the row, so the text must not mention any.
  EXPECT_EQ(texte.find("Double 1"), std::string::npos);
  LireRegleEntete(c.d);
  ASSERT_EQ(c.messages.shown.size(), 1u);
  EXPECT_EQ(c.messages.shown[0].kind, MsgKind::Information);
}

TEST_F(Entete, ValidationOnlyNormalisesAndWritesNothing) {
  ChampsEntete e = EnteteValide();
  // A copy taken before the call, to compare with the sheet afterwards.
  const typeFeuille avant = c.d.FeuilleCourante;
  // With 2 as the third argument the header is checked and tidied in place, and success is
  // returned without opening the file dialog or touching the sheet; the calls with 0 go on to
  // store and save.
  EXPECT_EQ(EnregistrerEntete(c.d, e, 2, contexte), IssueEntete::Enregistre);
  EXPECT_EQ(e.heures, "09");
  EXPECT_EQ(e.minutes, "05");
  EXPECT_EQ(e.poule, "B");
  EXPECT_EQ(contexte.appels, 0);
  EXPECT_EQ(c.d.FeuilleCourante.LIEURENCONTRE, avant.LIEURENCONTRE);
  EXPECT_TRUE(c.d.CheminClasseur.empty());
}

TEST_F(Entete, NewBinderIsProposedTheNameOfThePattern) {
  // pattern phase, journée, poule, vs
  talvo::Table t = c.d.CDScfgFichiers;
  t.EmptyDataSet();
  t.AppendRow({Value(0), Value(1), Value(4), Value(12), Value(), Value(), Value(), Value(), Value(), Value(),
               Value(4)});
  // The folder is created first so that the table can be saved in it.
  fs::create_directories(c.racine / "TALVOconfig");
  ASSERT_TRUE(t.SaveToFile(c.racine / "TALVOconfig" / "nomsFichiers.kcfg"));
  ChampsEntete e = EnteteValide();
  e.phase = "2";
  e.journee = "7";
  e.poule = "B";
  // No answer is queued, so the dialog is cancelled and the result is Rester; the name proposed is
  // recorded all the same.
  EXPECT_EQ(EnregistrerEntete(c.d, e, 0, contexte), IssueEntete::Rester);
  // Phase 2, journée 7 and poule B each give one part, in the order of the pattern, joined by
  // underscores and followed by the extension.
  EXPECT_EQ(contexte.nomPropose, "PH2_J7_B_vs.zvq");
}

TEST_F(Entete, NewBinderAsksItsFileAndStoresEveryField) {
  ChampsEntete e = EnteteValide();
  // cancelled: back to the dialog with nothing written
  EXPECT_EQ(EnregistrerEntete(c.d, e, 0, contexte), IssueEntete::Rester);
  // The dialog was asked once, and cancelling left both the path and the sheet as they were: the
  // fields are stored after the file is known.
  EXPECT_EQ(contexte.appels, 1);
  EXPECT_TRUE(c.d.CheminClasseur.empty());
  EXPECT_EQ(c.d.FeuilleCourante.LIEURENCONTRE, "");
  EXPECT_EQ(contexte.dossier, c.racine / "TALVOclasseur");
  // The proposed folder is created even though the user then cancels.
  EXPECT_TRUE(fs::is_directory(contexte.dossier));

  // Given without an extension to show that ".zvq" is added to the path; the tab receives the file
  // name alone.
  const fs::path fichier = c.racine / "TALVOclasseur" / "match";
  contexte.reponses = {fichier};
  ASSERT_EQ(EnregistrerEntete(c.d, e, 0, contexte), IssueEntete::Enregistre);
  EXPECT_EQ(c.d.CheminClasseur, fichier.string() + ".zvq");
  EXPECT_EQ(contexte.ongletVide, "match.zvq");

  // what the binder file holds once loaded again
  c.d.CDSfeuilles.EmptyDataSet();
  // The sheets were emptied just before, so the values below can only come from the file.
  ASSERT_TRUE(ChargerClasseur(c.d));
  ChargerFeuille(c.d, F);
  const typeFeuille& f = c.d.FeuilleCourante;
  EXPECT_EQ(f.LIEURENCONTRE, "SALLE OMNISPORTS");
  EXPECT_EQ(f.ORGANISME, "L07");
  // CompleterOrga was not called here: saving looks up the code L07 itself and finds the id 15.
  EXPECT_EQ(f.IDorganisme, 15);
  EXPECT_EQ(f.LIGUERENCONTRE, "LIGUE SEPT");
  EXPECT_EQ(f.VORK, 0);
  EXPECT_EQ(f.DATERENCONTRE, "19/12/2026");
  EXPECT_EQ(f.HEURERENCONTRE, "09H05");
  EXPECT_EQ(f.DIVISIONRENCONTRE, "R1");
  EXPECT_EQ(f.POULERENCONTRE, "B");
  EXPECT_EQ(f.NUMEROJOURNEE, "3");
  EXPECT_EQ(f.tour, 0);
  EXPECT_EQ(f.RGjourTour, 0);
  EXPECT_EQ(f.PHASE, "1");
  EXPECT_EQ(f.NIVEAURENCONTRE, cp("Régional"));
  EXPECT_EQ(f.GENRERENCONTRE, cp("Féminin"));
  EXPECT_EQ(f.TITREGENERAL, "Championnat par Equipes");
  EXPECT_EQ(f.MANCHESGAGNANTES, 3);
  EXPECT_EQ(f.COMPTAGE, 1);
  EXPECT_EQ(f.POINTSRENCONTRE, 42);
  EXPECT_EQ(f.SCOREACQUIS, 1);
  // The division's number is stored as the rule's, although no rule row exists in this test.
  EXPECT_EQ(f.IDREGLECOMPO, 777);

  // tour "/" shows "/" again
  ChampsEntete relu;
  // A new header filled from the reloaded sheet, to check the way back from 0 to "/".
  RemplirCartoucheRencontre(c.d, relu, {});
  EXPECT_EQ(relu.tour, "/");
}

TEST_F(Entete, ExistingFileIsRefusedInAHyperBinderAndOtherwiseOverwrittenOnYes) {
  const fs::path dossier = c.racine / "TALVOclasseur";
  fs::create_directories(dossier);
  // A single byte, so that the size tells at the end whether the file was replaced.
  std::ofstream(dossier / "pris.zvq") << "x";
  const fs::path autre = dossier / "autre.zvq";

  // two binders in the strip: refused, the dialog comes back
  contexte.hyper = 2;
  // The first answer is a name already taken, the second a free one. The refusal reopens the
  // dialog within the same save, hence two calls.
  contexte.reponses = {dossier / "pris.zvq", autre};
  ChampsEntete e = EnteteValide();
  ASSERT_EQ(EnregistrerEntete(c.d, e, 0, contexte), IssueEntete::Enregistre);
  EXPECT_EQ(contexte.appels, 2);
  EXPECT_TRUE(c.messages.Contient(
      cp("Dans un hyper classeur, tous les classeurs doivent porter des noms différents\rRecommencez")));
  EXPECT_EQ(c.d.CheminClasseur, autre.string());

  // one binder: asked, No brings the dialog back, Yes overwrites
  c.d.CheminClasseur.clear();
  // The path was emptied just before so that the save asks for a file again, and the messages so
  // that the questions can be counted from 0.
  c.messages.shown.clear();
  contexte.hyper = 1;
  contexte.appels = 0;
  // "pris" has no extension, yet it triggers the question: ".zvq" is added before the check for an
  // existing file.
  contexte.reponses = {dossier / "pris", dossier / "pris.zvq"};
  c.messages.Repondre(MsgButton::No);
  c.messages.Repondre(MsgButton::Yes);
  ASSERT_EQ(EnregistrerEntete(c.d, e, 0, contexte), IssueEntete::Enregistre);
  EXPECT_EQ(contexte.appels, 2);
  // One question for each file chosen: No to the first, Yes to the second.
  ASSERT_EQ(c.messages.shown.size(), 2u);
  EXPECT_EQ(c.messages.shown[0].text, cp("Ce fichier existe déjà, voulez-vous l'écraser?"));
  EXPECT_EQ(c.messages.shown[0].kind, MsgKind::Information);
  // More than the single byte written at the start, so the binder did replace the file.
  EXPECT_GT(fs::file_size(dossier / "pris.zvq"), 1u);
}

TEST_F(Entete, BinderThatCannotBeWrittenIsNotReportedAsSaved) {
  const fs::path dossier = c.racine / "ro";
  fs::create_directories(dossier);
  const fs::path fichier = dossier / "lecture.zvq";
  std::ofstream(fichier) << "x";
  // Leaves the owner the right to read only, so that writing the binder fails.
  fs::permissions(fichier, fs::perms::owner_read);
  c.d.CheminClasseur = fichier.string();
  ChampsEntete e = EnteteValide();
  // Valid fields are not enough: the result stays Rester when the file cannot be written, a
  // message is shown and the path of the binder is kept.
  EXPECT_EQ(EnregistrerEntete(c.d, e, 0, contexte), IssueEntete::Rester);
  EXPECT_FALSE(c.messages.shown.empty());
  EXPECT_EQ(c.d.CheminClasseur, fichier.string());
}

}  // namespace
