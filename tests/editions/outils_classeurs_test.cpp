// Binder tools: merge, split, copy of teams and header blocks, the batch lock list.
#include "editions/outils_classeurs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "core/accesseurs.h"
#include "core/catalogue.h"
#include "core/classeur.h"
#include "core/feuille_courante.h"
#include "core/lettres.h"
#include "platform/atomic_file.h"
#include "platform/cp1252.h"
#include "platform/table.h"
#include "support/classeur_relu.h"
#include "support/feuille_builder.h"

namespace fs = std::filesystem;
using talvo::cp;
using talvo::MsgButton;
using talvo::Value;
using talvo::editions::CibleCartouches;
using talvo::editions::CibleEquipes;
using talvo::editions::CodeFeuilleClasseur;
using talvo::test::Classeur;
using talvo::test::ClasseurRelu;
using talvo::test::FeuilleBuilder;

namespace {

constexpr int kCode = 4014;

// No check for an id already present, so two binders can hold the same licence under different
// names.
void Inscrit(TDATA& d, int idLicencie, const std::string& nom) {
  const int row = d.CDSinscrits.AppendRow();
  d.CDSinscrits.Set(row, "IDLICENCIE", Value(int32_t{idLicencie}));
  d.CDSinscrits.Set(row, "NOM", Value(nom));
}

// The id alone is enough, as the tests only count the rules.
void Regle(TDATA& d, int id) {
  const int row = d.CDSregleCompo.AppendRow();
  d.CDSregleCompo.Set(row, "IDREGLECOMPO", Value(int32_t{id}));
}

// A binder file of the binder folder whose sheets have these ids (in stored order) and tabs
// "<prefix> <id>"; game 1 of each sheet F has player A F x 100 + 12 and a score.
fs::path Ecrire(const fs::path& racine, const std::string& nom, std::vector<int> ids,
                const std::string& prefixe, const std::function<void(TDATA&)>& plus = {}) {
  // Works in a binder of its own, so the tables of the calling test stay untouched and the file is
  // the only thing handed over.
  Classeur c;
  FeuilleBuilder b(c.d);
  for (int id : ids) {
    b.Feuille(id, kCode).Joueurs(0).Joueurs(1).Score(1, {"5", "5", "5"}, 1, 0);
    // The title is set on the current sheet, so it must come before EnregistrerFeuille, which
    // stores that sheet.
    c.d.FeuilleCourante.ONGLET = prefixe + " " + std::to_string(id);
    EnregistrerFeuille(c.d, id);
    typePartie p = LirePartie(c.d, ClePartie(id, 1));
    // A reference from one row to another, for example 912 in sheet 9, which a renumbering has to
    // follow.
    p.IDJOUEURA = CleFeuille(id, 12);
    EcrirePartie(c.d, p, ClePartie(id, 1));
  }
  // Runs once the sheets exist and before the save, so the rows it adds reach the file.
  if (plus) plus(c.d);
  const fs::path p = racine / "TALVOclasseur" / nom;
  fs::create_directories(p.parent_path());
  // EXPECT rather than ASSERT, because an ASSERT cannot be used in a function that returns a
  // value.
  EXPECT_TRUE(EnregistrerClasseurSous(c.d, p, 3));
  return p;
}

// Sheet id to tab place and title. The map sorts by id, so comparisons do not depend on the order
// of the rows.
std::map<int, std::pair<int, std::string>> Feuilles(TDATA& d) {
  std::map<int, std::pair<int, std::string>> m;
  talvo::Table& t = d.CDSfeuilles;
  // Rows hidden by a filter must be counted too; the filter is left off afterwards.
  t.SetFiltered(false);
  for (int r = 0; r < t.RowCount(); ++r)
    m[talvo::EntierDe(t.Get(r, "IDFEUILLE"))] = {talvo::EntierDe(t.Get(r, "PLACEonglet")),
                                                 talvo::TexteDe(t.Get(r, "ONGLET"))};
  return m;
}

// Raw content, for checking that a file was not touched at all.
std::string Octets(const fs::path& p) {
  std::string s;
  EXPECT_TRUE(talvo::LireFichier(p, s));
  return s;
}

struct Outils : ::testing::Test {
  Classeur c;
  // A reference into c, so c has to be declared first.
  TDATA& d = c.d;
  fs::path dossier() const { return d.Racine / "TALVOclasseur"; }
};

// ---------------------------------------------------------------- merge

TEST_F(Outils, LaRecompositionAjouteLesFeuillesRenumeroteesEtGardeLePremierInscrit) {
  // Numbering follows the order of the binders, then the stored order of their sheets: 2, 5, 7
  // become 1, 2, 3, then B's 9, 4 become 4, 5, and C's 1 becomes 6.
  Ecrire(d.Racine, "a.zvq", {2, 5, 7}, "A", [](TDATA& x) {
    Inscrit(x, 11, "PREMIER");
    Regle(x, 1);
  });
  Ecrire(d.Racine, "sous/b.zvq", {9, 4}, "B", [](TDATA& x) {
    // Licence 11 is in both binders; the row of the first binder read must win.
    Inscrit(x, 11, "SECOND");
    Inscrit(x, 12, "AUTRE");
    // The same rule id as in A, yet both rows are expected: unlike the licences, rules are not
    // merged by id.
    Regle(x, 1);
  });
  Ecrire(d.Racine, "c.zvq", {1}, "C");  // no composition rule
  const fs::path cible = dossier() / "tout.zvq";
  c.messages.Repondre(MsgButton::Yes);  // keep the sources
  // The backslash in the relative name must reach the file written under sous/.
  const auto r = talvo::editions::RecomposerClasseurs(d, {"a.zvq", "sous\\b.zvq", "c.zvq"}, cible);
  ASSERT_TRUE(r.ecrit);
  EXPECT_EQ(r.feuilles, 6);
  EXPECT_TRUE(fs::exists(dossier() / "a.zvq") && fs::exists(dossier() / "sous" / "b.zvq"));
  // The merge writes the file without opening it as the current binder.
  EXPECT_TRUE(d.CheminClasseur.empty());

  // Read back into a separate binder, so what follows describes the file and not memory.
  ClasseurRelu lu(d.Racine, cible);
  ASSERT_TRUE(lu.lu);
  const std::map<int, std::pair<int, std::string>> attendu{{1, {1, "A 2"}}, {2, {2, "A 5"}}, {3, {3, "A 7"}},
                                                           {4, {4, "B 9"}}, {5, {5, "B 4"}}, {6, {6, "C 1"}}};
  EXPECT_EQ(Feuilles(lu.d), attendu);
  // the game of B's sheet 9 now points to sheet 4's line 12, its score came along
  EXPECT_EQ(LirePartie(lu.d, ClePartie(4, 1)).IDJOUEURA, 412);
  EXPECT_EQ(lu.Score(ClePartie(4, 1)).POINTSA, 1);
  // Sheet 5 was B's sheet 4: teams and players take the new number as the games do.
  EXPECT_EQ(LireEquipe(lu.d, CleEquipe(5, 1)).NOMCLUB, "CLUB VISITEUR");
  EXPECT_EQ(LireJoueur(lu.d, CleJoueur(5, 1, 2)).NOM, "NOMX3");
  // Licence 11 once, plus 12 from the second binder.
  ASSERT_EQ(lu.d.CDSinscrits.RowCount(), 2);
  EXPECT_EQ(
      talvo::TexteDe(lu.d.CDSinscrits.Get(lu.d.CDSinscrits.FindRow("IDLICENCIE", Value(int32_t{11})), "NOM")),
      "PREMIER");
  EXPECT_EQ(lu.d.CDSregleCompo.RowCount(), 2);  // one per binder that has one
}

TEST_F(Outils, UnSeulClasseurCocheDonneLeClasseurRenumerote) {
  // A merge of one binder only closes the gaps: 3 and 8 become 1 and 2, and the player reference
  // 812 becomes 212.
  const fs::path a = Ecrire(d.Racine, "a.zvq", {3, 8}, "A");
  c.messages.Repondre(MsgButton::Yes);
  const fs::path cible = dossier() / "seul.zvq";
  ASSERT_TRUE(talvo::editions::RecomposerClasseurs(d, {"a.zvq"}, cible).ecrit);
  ClasseurRelu lu(d.Racine, cible);
  const std::map<int, std::pair<int, std::string>> attendu{{1, {1, "A 3"}}, {2, {2, "A 8"}}};
  EXPECT_EQ(Feuilles(lu.d), attendu);
  EXPECT_EQ(LirePartie(lu.d, ClePartie(2, 1)).IDJOUEURA, 212);
}

TEST_F(Outils, UneCibleCocheeSurvitAuNonEtLesAutresSourcesPartent) {
  Ecrire(d.Racine, "a.zvq", {1}, "A");
  Ecrire(d.Racine, "b.zvq", {1}, "B");
  // The target is also one of the sources, so it has to be read before it is replaced and must
  // escape the deletion of the sources.
  const fs::path cible = dossier() / "a.zvq";
  // Answers are used in the order of the questions: the overwrite first, then the fate of the
  // sources.
  c.messages.Repondre(MsgButton::Yes);  // overwrite a.zvq
  c.messages.Repondre(MsgButton::No);   // do not keep the sources
  const auto r = talvo::editions::RecomposerClasseurs(d, {"a.zvq", "b.zvq"}, cible);
  ASSERT_TRUE(r.ecrit);
  EXPECT_TRUE(c.messages.Contient(cp("Ce classeur existe déjà, voulez-vous l'écraser?")));
  EXPECT_TRUE(fs::exists(cible));
  EXPECT_FALSE(fs::exists(dossier() / "b.zvq"));
  ClasseurRelu lu(d.Racine, cible);
  // One sheet from each binder: the old content of a.zvq is in the merged file too.
  EXPECT_EQ(Feuilles(lu.d).size(), 2u);
}

TEST_F(Outils, LesRefusDeLaRecompositionNecriventRien) {
  Ecrire(d.Racine, "a.zvq", {1, 2}, "A");
  const fs::path b = Ecrire(d.Racine, "b.zvq", {1}, "B");
  const fs::path existante = dossier() / "existe.zvq";
  // Not a binder at all, so comparing its bytes shows at once whether a refused merge wrote to it.
  talvo::EcrireFichierAtomique(existante, "ancien");
  // Two binders of 30 sheets: each can be saved alone, but the 60 together pass the limit.
  std::vector<std::string> trente;
  for (int k = 0; k < 2; ++k) {
    std::vector<int> ids;
    for (int i = 1; i <= 30; ++i) ids.push_back(i);
    Ecrire(d.Racine, "gros" + std::to_string(k) + ".zvq", ids, "G");
    trente.push_back("gros" + std::to_string(k) + ".zvq");
  }
  struct Cas {
    std::vector<std::string> relatifs;
    fs::path cible;
    std::vector<MsgButton> reponses;
    // A part of the expected message is enough; for the missing source it is just the file name.
    const char* message;
  } cas[] = {
      {{"a.zvq"}, {}, {}, "Le nom du fichier de sauvegarde ne peut pas être vide.\rAbandon\r"},
      {{}, dossier() / "neuf.zvq", {}, "Aucun classeur n'est sélectionné.\rAbandon\r"},
      {{"a.zvq"}, existante, {MsgButton::No}, "Ce classeur existe déjà, voulez-vous l'écraser?"},
      {trente, dossier() / "neuf.zvq", {}, "Impossible, vous avez atteint les limites du logiciel"},
      {{"a.zvq", "absent.zvq"}, dossier() / "neuf.zvq", {}, "absent.zvq"},
  };
  for (const Cas& k : cas) {
    // Without this, the message of an earlier case could satisfy the check.
    c.messages.shown.clear();
    for (MsgButton b : k.reponses) c.messages.Repondre(b);
    EXPECT_FALSE(talvo::editions::RecomposerClasseurs(d, k.relatifs, k.cible).ecrit) << k.message;
    EXPECT_TRUE(c.messages.Contient(cp(k.message))) << k.message;
    EXPECT_FALSE(fs::exists(dossier() / "neuf.zvq")) << k.message;
    EXPECT_EQ(Octets(existante), "ancien");
    // A refusal also leaves the open binder as it was, here without a sheet.
    EXPECT_EQ(d.CDSfeuilles.RowCount(), 0);
  }
  EXPECT_TRUE(fs::exists(b));
}

TEST_F(Outils, UneCibleEnLectureSeuleGardeToutesLesSources) {
  const fs::path a = Ecrire(d.Racine, "a.zvq", {1}, "A");
  const fs::path b = Ecrire(d.Racine, "b.zvq", {1}, "B");
  const fs::path cible = dossier() / "fige.zvq";
  talvo::EcrireFichierAtomique(cible, "fige");
  // Rights are taken away only after the file is written, as the helper could not write it
  // otherwise.
  fs::permissions(cible, fs::perms::owner_read | fs::perms::group_read);
  c.messages.Repondre(MsgButton::Yes);  // overwrite
  // This answer must stay unused. If the question about the sources came despite the failed save,
  // No would delete them while the merged file did not exist.
  c.messages.Repondre(MsgButton::No);   // would delete the sources
  EXPECT_FALSE(talvo::editions::RecomposerClasseurs(d, {"a.zvq", "b.zvq"}, cible).ecrit);
  EXPECT_TRUE(c.messages.Contient(cp("Le classeur a été mis en lecture seule")));
  EXPECT_FALSE(c.messages.Contient(cp("Faut-il conserver")));
  EXPECT_TRUE(fs::exists(a) && fs::exists(b));
  EXPECT_EQ(Octets(cible), "fige");
}

TEST(InsererClasseurBis, UneLigneDejaALaNouvelleCleEstRemplacee) {
  Classeur c;
  // Sheet 1 is taken, so the inserted sheet 5 becomes sheet 2 and its card 0 takes key 200.
  FeuilleBuilder(c.d).Feuille(1, kCode);
  // a stale card row at the key the next sheet will take
  talvo::Table& cartons = c.d.CDScartons;
  const int stale = cartons.AppendRow();
  cartons.Set(stale, "IDCARTON", Value(int32_t{200}));
  ChargerClasseurBis(c.d, Ecrire(c.racine.path(), "x.zvq", {5}, "X", [](TDATA& x) {
                       typeCarton k;
                       EcrireCarton(x, k, CleCarton(5, 0));
                     }));
  EXPECT_EQ(InsererClasseurBis(c.d), 1);
  // One row left: the stale one was replaced, not joined by a second row with the same key.
  EXPECT_EQ(cartons.RowCount(), 1);
  EXPECT_GE(cartons.FindRow("IDCARTON", Value(int32_t{200})), 0);
}

// ---------------------------------------------------------------- split

struct Decoupe : Outils {
  fs::path source;
  // The binder is loaded from the file just written, so memory and disk agree before the split.
  void SetUp() override {
    source = Ecrire(d.Racine, "club.zvq", {1, 2, 3}, "F");
    d.CheminClasseur = source;
    ASSERT_TRUE(ChargerClasseur(d));
  }
};

TEST_F(Decoupe, ChaqueCodeDonneUnClasseurDeSesFeuilles) {
  // Both states are recorded first, because the split must leave the open binder and its file
  // unchanged.
  const std::string avant = talvo::OctetsClasseur(d), fichier = Octets(source);
  // Each pair is a sheet id and its code. Spaces around a code are dropped, so " B " gives
  // club_B.zvq, the source's name followed by the code.
  const auto r = talvo::editions::DecomposerClasseur(d, {{1, "A"}, {2, " B "}, {3, "A"}});
  ASSERT_TRUE(r.complet);
  EXPECT_EQ(r.ecrits, (std::vector<fs::path>{dossier() / "club_A.zvq", dossier() / "club_B.zvq"}));
  EXPECT_TRUE(c.messages.Contient(cp("Terminé")));
  ClasseurRelu a(d.Racine, dossier() / "club_A.zvq"), b(d.Racine, dossier() / "club_B.zvq");
  // Unlike a merge, a split does not renumber: sheet 3 keeps id 3 and place 3 although club_A has
  // only two sheets.
  const std::map<int, std::pair<int, std::string>> fa{{1, {1, "F 1"}}, {3, {3, "F 3"}}}, fb{{2, {2, "F 2"}}};
  EXPECT_EQ(Feuilles(a.d), fa);
  EXPECT_EQ(Feuilles(b.d), fb);
  EXPECT_EQ(a.Score(ClePartie(3, 1)).POINTSA, 1);
  EXPECT_EQ(LireJoueur(b.d, CleJoueur(2, 0, 0)).NOM, "NOMA1");
  // no row of the sheets left out
  EXPECT_FALSE(EquipeExiste(a.d, CleEquipe(2, 0)));
  EXPECT_LT(a.d.CDSpartie.FindRow("IDPARTIE", Value(int32_t{ClePartie(2, 1)})), 0);
  // the source is as it was, in memory and on disk, and still open
  EXPECT_EQ(talvo::OctetsClasseur(d), avant);
  EXPECT_EQ(Octets(source), fichier);
  EXPECT_EQ(d.CheminClasseur, source);
}

TEST_F(Decoupe, LaCasseNeSeparePasLesCodes) {
  // "a" and "A" would name the same file where the file system ignores case, so they form one
  // group, named after the first spelling met.
  const auto r = talvo::editions::DecomposerClasseur(d, {{1, "a"}, {2, "A"}, {3, "a"}});
  ASSERT_TRUE(r.complet);
  ASSERT_EQ(r.ecrits.size(), 1u);
  EXPECT_EQ(r.ecrits[0].filename(), "club_a.zvq");
  ClasseurRelu lu(d.Racine, r.ecrits[0]);
  EXPECT_EQ(Feuilles(lu.d).size(), 3u);
}

TEST_F(Decoupe, UnCodeVideOuDangereuxEstRefuseAvantToutEcrit) {
  // Blank codes, codes that would act as a path and one with bytes outside ASCII: the code becomes
  // part of a file name.
  for (const char* code : {"", "  ", "../x", ".", "..", "a/b", "a\\b", "\xe9t\xe9"}) {
    c.messages.shown.clear();
    // The bad code lies between two good ones, so a file for A would show that writing had begun
    // before all codes were checked.
    const auto r = talvo::editions::DecomposerClasseur(d, {{1, "A"}, {2, code}, {3, "A"}});
    EXPECT_FALSE(r.complet) << code;
    EXPECT_TRUE(r.ecrits.empty()) << code;
    // One message for the whole split, not one for each sheet.
    ASSERT_EQ(c.messages.shown.size(), 1u) << code;
    EXPECT_NE(c.messages.shown[0].text.find("Abandon"), std::string::npos) << code;
  }
  EXPECT_EQ(fs::directory_iterator(dossier()) != fs::directory_iterator(), true);
  EXPECT_FALSE(fs::exists(dossier() / "club_A.zvq"));
  EXPECT_FALSE(fs::exists(d.Racine / "x.zvq"));
}

TEST_F(Decoupe, UnFichierExistantEstNommeAvantDEtreRemplace) {
  talvo::EcrireFichierAtomique(dossier() / "club_B.zvq", "ancien");
  // The question comes before the first write, so No also prevents club_A.zvq, which was in
  // nobody's way.
  c.messages.Repondre(MsgButton::No);
  EXPECT_TRUE(talvo::editions::DecomposerClasseur(d, {{1, "A"}, {2, "B"}, {3, "A"}}).ecrits.empty());
  ASSERT_EQ(c.messages.shown.size(), 1u);
  EXPECT_NE(c.messages.shown[0].text.find("club_B.zvq"), std::string::npos);
  EXPECT_FALSE(fs::exists(dossier() / "club_A.zvq"));
  EXPECT_EQ(Octets(dossier() / "club_B.zvq"), "ancien");
}

TEST_F(Decoupe, UnClasseurNonEcritEstSignaleEtLaDecompositionEstIncomplete) {
  const fs::path b = dossier() / "club_B.zvq";
  talvo::EcrireFichierAtomique(b, "fige");
  // The user may agree to replace the file, but the save is still refused by its rights.
  fs::permissions(b, fs::perms::owner_read | fs::perms::group_read);
  c.messages.Repondre(MsgButton::Yes);  // replace the existing file
  const auto r = talvo::editions::DecomposerClasseur(d, {{1, "A"}, {2, "B"}, {3, "A"}});
  EXPECT_FALSE(r.complet);
  // A failed file does not undo the others: A stays written and is the only one reported, while
  // the result is marked incomplete and the closing message is not shown.
  EXPECT_EQ(r.ecrits, std::vector<fs::path>{dossier() / "club_A.zvq"});
  EXPECT_TRUE(c.messages.Contient(cp("Le classeur a été mis en lecture seule")));
  EXPECT_TRUE(c.messages.Contient("club_B.zvq"));
  EXPECT_FALSE(c.messages.Contient(cp("Terminé")));
  EXPECT_EQ(Octets(b), "fige");
}

// ---------------------------------------------------------------- teams

constexpr int kCodeDoubles = 3014;

struct Equipes : ::testing::Test {
  Classeur c;
  TDATA& d = c.d;
  void SetUp() override {
    FeuilleBuilder b(d);
    // Team 0 has one text of two letters and one of a single letter, so both the converted and the
    // untouched case are covered.
    b.Feuille(1, kCodeDoubles).Joueurs(0).Joueurs(1).Doubles(0, "AB", "C").Doubles(1, "XY");
    typeEquipe a = LireEquipe(d, CleEquipe(1, 0));
    // Results other than zero, so a copy that carried them over would be seen: the target must
    // start at 0.
    a.TOTALPOINTS = 9;
    a.SETS = 4;
    a.DETAILPOINTS = 30;
    a.NOMCLUB = "SOURCE A";
    EcrireEquipe(d, a, CleEquipe(1, 0));
    // Two possible targets with the same code, then sheet 4 with another code, which must not be
    // offered.
    b.Feuille(2, kCodeDoubles, "A").Feuille(3, kCodeDoubles, "A").Feuille(4, 59);
    // Only the path is set. The file appears when a copy is saved, which lets the refusal test
    // check that nothing was written.
    d.CheminClasseur = d.Racine / "eq.zvq";
    // The builder has moved on to sheet 4; the source must be the current sheet again.
    ChargerFeuille(d, 1);
  }
  // sel 0 is team 0 and 2 is both teams; pos 0 keeps the place and 1 takes the opposite one;
  // recoit gives the receiving side. -1 means that no choice was made.
  CibleEquipes Cible(int id, bool coche, int sel, int pos, int recoit) {
    return {id, "Feuille " + std::to_string(id), coche, sel, pos, recoit};
  }
};

TEST_F(Equipes, LesCiblesSontLesAutresFeuillesDuMemeCode) {
  const auto v = talvo::editions::CiblesEquipes(d, 1);
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v[0].idFeuille, 2);
  EXPECT_EQ(v[1].idFeuille, 3);
}

TEST_F(Equipes, LesDeuxInverseesPassentAuxClesDEnFace) {
  // Letters are converted only for a format with doubles, so this guards the meaning of the checks
  // below.
  ASSERT_GT(LireFormatFeuille(kCodeDoubles).partieDouble1, 0);
  // Sheet 2 receives both teams exchanged, with side 1 receiving. Sheet 3 is ticked but has no
  // choice at all, which skips it without an error.
  ASSERT_TRUE(talvo::editions::DupliquerEquipes(d, 1, {Cible(2, true, 2, 1, 1), Cible(3, true, -1, -1, -1)}));
  const typeEquipe x = LireEquipe(d, CleEquipe(2, 1));
  EXPECT_EQ(x.NOMCLUB, "SOURCE A");
  EXPECT_EQ(x.LETTRE, "X");
  // "AB" names players 1 and 2 of team 0; once on side 1 the same two players have the letters X
  // and Y.
  const std::string attendu = LettreJoueur(1, 1, kCodeDoubles) + LettreJoueur(1, 2, kCodeDoubles);
  EXPECT_EQ(attendu, "XY");
  EXPECT_EQ(x.DOUBLE1, "XY");
  EXPECT_EQ(x.DOUBLE2, "C");  // not two letters: as it was
  EXPECT_EQ(x.TOTALPOINTS, 0);
  EXPECT_EQ(x.SETS, 0);
  EXPECT_EQ(x.DETAILPOINTS, 0);
  EXPECT_EQ(LireJoueur(d, CleJoueur(2, 1, 0)).NOM, "NOMA1");
  EXPECT_EQ(LireJoueur(d, CleJoueur(2, 0, 0)).NOM, "NOMX1");
  EXPECT_EQ(LireEquipe(d, CleEquipe(2, 0)).DOUBLE1, "AB");  // X's "XY" become A's letters
  typeFeuille f;
  // Side 1 was chosen as receiving, which is stored as its letter.
  ASSERT_TRUE(LireFeuille(d, 2, f));
  EXPECT_EQ(f.LETTRECLUBRECEVANT, "X");
  // the games of the target know their players
  bool joueur = false;
  for (int n = 1; n <= NombreParties(kCodeDoubles); ++n)
    joueur = joueur || LirePartie(d, ClePartie(2, n)).IDJOUEURA > 0;
  EXPECT_TRUE(joueur);
  // sheet 3, ticked with no choice, is unchanged; the binder file holds the copy
  EXPECT_EQ(LireEquipe(d, CleEquipe(3, 0)).NOMCLUB, "CLUB RECEVANT");
  ClasseurRelu lu(d.Racine, d.CheminClasseur);
  EXPECT_EQ(LireEquipe(lu.d, CleEquipe(2, 1)).NOMCLUB, "SOURCE A");
  // Writing to the targets must not change which sheet the user has open.
  EXPECT_EQ(d.FeuilleCourante.IDFEUILLE, 1);
}

TEST_F(Equipes, LesRefusNeCopientRien) {
  // A choice made only in part is refused, unlike one left wholly at -1. An unknown sheet is
  // refused even when it is not ticked, so the existence check covers the whole list.
  struct Cas {
    std::vector<CibleEquipes> cibles;
    const char* message;
  } cas[] = {
      {{Cible(2, false, 0, 0, 0)}, "Aucune feuille sélectionnée.\rAbandon\r"},
      {{Cible(2, true, 0, 0, -1)}, "feuille Feuille 2 : sélection incomplète\r\rAbandon\r"},
      {{Cible(2, true, 0, 0, 0), Cible(9, false, -1, -1, -1)}, "La feuille Feuille 9 n'a pas été trouvée\r"},
      {{Cible(2, true, 0, 0, 0), Cible(0, false, -1, -1, -1)}, "n'a pas été trouvée (identifiant = 0)\r"},
  };
  for (const Cas& k : cas) {
    c.messages.shown.clear();
    EXPECT_FALSE(talvo::editions::DupliquerEquipes(d, 1, k.cibles)) << k.message;
    EXPECT_TRUE(c.messages.Contient(cp(k.message))) << k.message;
    // Sheet 2 is a valid target in the last two cases, so this shows that every target is checked
    // before the first copy.
    EXPECT_EQ(LireEquipe(d, CleEquipe(2, 0)).NOMCLUB, "CLUB RECEVANT");
  }
  EXPECT_FALSE(fs::exists(d.CheminClasseur));
}

TEST_F(Equipes, UneFeuilleBloqueeEstLaisseeEtNommee) {
  d.CDSfeuilles.Set(d.CDSfeuilles.FindRow("IDFEUILLE", Value(int32_t{3})), "VERROU", Value(int32_t{1}));
  // A locked target does not make the command fail: the others are copied and the locked one is
  // named in a message.
  ASSERT_TRUE(talvo::editions::DupliquerEquipes(d, 1, {Cible(2, true, 0, 0, 0), Cible(3, true, 0, 0, 0)}));
  EXPECT_EQ(LireEquipe(d, CleEquipe(2, 0)).NOMCLUB, "SOURCE A");
  EXPECT_EQ(LireEquipe(d, CleEquipe(2, 0)).DOUBLE1, "AB");  // same position: as it was
  EXPECT_EQ(LireEquipe(d, CleEquipe(3, 0)).NOMCLUB, "CLUB RECEVANT");
  EXPECT_TRUE(c.messages.Contient("Feuille 3"));
}

TEST(DupliquerEquipesSansDoubles, UnFormatSansDoubleGardeLesTextes) {
  Classeur c;
  FeuilleBuilder b(c.d);
  // The case depends on this format having no doubles.
  ASSERT_EQ(NombreDoubles(59), 0);
  b.Feuille(1, 59).Doubles(0, "AB").Feuille(2, 59);
  c.d.CheminClasseur = c.d.Racine / "s.zvq";
  // Team 0 goes to side 1, a move that turns "AB" into "XY" when the format has doubles; here the
  // text is copied unchanged.
  ASSERT_TRUE(talvo::editions::DupliquerEquipes(c.d, 1, {{2, "Feuille 2", true, 0, 1, 0}}));
  EXPECT_EQ(LireEquipe(c.d, CleEquipe(2, 1)).DOUBLE1, "AB");
}

// ---------------------------------------------------------------- header blocks

TEST(DupliquerCartouches, ChaqueCaseEcritExactementSesChamps) {
  const auto& cases = talvo::editions::CasesCartouches();
  // One box at a time, on a new binder each time, so nothing copied for one box can hide a fault
  // in the next.
  for (size_t k = 0; k < cases.size(); ++k) {
    Classeur c;
    // The target has another code than the source: header blocks, unlike teams, may be copied
    // between codes. Sheet 3 is in the list but not ticked.
    FeuilleBuilder(c.d).Feuille(1, kCode).Feuille(2, 59).Feuille(3, kCode);
    talvo::Table& t = c.d.CDSfeuilles;
    // every field of every box distinct on each sheet
    for (int id = 1; id <= 3; ++id) {
      const int row = t.FindRow("IDFEUILLE", Value(int32_t{id}));
      for (const auto& b : cases)
        for (const char* champ : b.champs) {
          const int col = t.FieldIndex(champ);
          // Fails by name when a box lists a field that the sheet table does not have.
          ASSERT_GE(col, 0) << champ;
          const bool texte = t.Fields()[static_cast<size_t>(col)].kind == talvo::FieldKind::Text;
          // A text field holds the id followed by its name and a number field the id alone, so the
          // source differs from the target in every field.
          t.Set(row, col, texte ? Value(std::to_string(id) + champ) : Value(int32_t{id}));
        }
    }
    c.d.CheminClasseur = c.d.Racine / "c.zvq";
    // The empty braces set all 14 boxes to false before one is ticked.
    std::array<bool, 14> coches{};
    coches[k] = true;
    ASSERT_TRUE(talvo::editions::DupliquerCartouches(
        c.d, 1, {{2, "Feuille 2", true}, {3, "Feuille 3", false}}, coches));
    ClasseurRelu lu(c.d.Racine, c.d.CheminClasseur);
    talvo::Table& r = lu.d.CDSfeuilles;
    const int src = r.FindRow("IDFEUILLE", Value(int32_t{1})),
              cible = r.FindRow("IDFEUILLE", Value(int32_t{2})),
              autre = r.FindRow("IDFEUILLE", Value(int32_t{3}));
    // Fields of the ticked box must equal the source. Those of the others must still differ from
    // it, which is enough because the sheets began with distinct values.
    for (size_t j = 0; j < cases.size(); ++j)
      for (const char* champ : cases[j].champs) {
        const std::string attendu = talvo::TexteDe(r.Get(j == k ? src : autre, champ));
        const std::string vu = talvo::TexteDe(r.Get(cible, champ));
        if (j == k)
          EXPECT_EQ(vu, attendu) << cases[k].legende << " " << champ;
        else
          EXPECT_NE(vu, talvo::TexteDe(r.Get(src, champ))) << cases[k].legende << " " << champ;
      }
  }
}

TEST(DupliquerCartouches, SansCaseCocheeRienNEstEcrit) {
  Classeur c;
  FeuilleBuilder(c.d).Feuille(1, kCode).Feuille(2, kCode);
  c.d.CheminClasseur = c.d.Racine / "c.zvq";
  // A target with no box ticked is a success with nothing to do, so no file is written; having no
  // target is the refusal, with its message.
  EXPECT_TRUE(talvo::editions::DupliquerCartouches(c.d, 1, {{2, "Feuille 2", true}}, {}));
  EXPECT_FALSE(fs::exists(c.d.CheminClasseur));
  EXPECT_FALSE(talvo::editions::DupliquerCartouches(c.d, 1, {{2, "Feuille 2", false}}, {}));
  EXPECT_TRUE(c.messages.Contient(cp("Aucune feuille sélectionnée.\rAbandon\r")));
  // every other sheet is offered, whatever its code
  FeuilleBuilder(c.d).Feuille(3, 59);
  EXPECT_EQ(talvo::editions::CiblesCartouches(c.d, 1).size(), 2u);
}

// ---------------------------------------------------------------- batch lock

TEST(FeuillesNonBloquees, EnOrdreDesOngletsSansLesBloquees) {
  Classeur c;
  FeuilleBuilder(c.d).Feuille(1, kCode).Feuille(2, kCode).Feuille(3, kCode);
  talvo::Table& t = c.d.CDSfeuilles;
  // Sheets 1 and 3 exchange places, so tab order is no longer id order: 3 comes first, 2 is left
  // out as locked, then 1.
  t.Set(t.FindRow("IDFEUILLE", Value(int32_t{1})), "PLACEonglet", Value(int32_t{3}));
  t.Set(t.FindRow("IDFEUILLE", Value(int32_t{3})), "PLACEonglet", Value(int32_t{1}));
  t.Set(t.FindRow("IDFEUILLE", Value(int32_t{2})), "VERROU", Value(int32_t{1}));
  const auto v = talvo::editions::FeuillesNonBloquees(c.d);
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v[0].idFeuille, 3);
  EXPECT_EQ(v[1].idFeuille, 1);
  t.Set(t.FindRow("IDFEUILLE", Value(int32_t{1})), "VERROU", Value(int32_t{1}));
  // A lock value of 2 counts as locked just like 1, so the test is on any lock and not on the
  // value 1.
  t.Set(t.FindRow("IDFEUILLE", Value(int32_t{3})), "VERROU", Value(int32_t{2}));
  EXPECT_TRUE(talvo::editions::FeuillesNonBloquees(c.d).empty());
}

}  // namespace
