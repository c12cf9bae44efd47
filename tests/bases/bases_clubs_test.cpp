// Club base files, the base list, the import into the binder and the licensee look-ups.
#include "bases/bases_clubs.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "core/accesseurs.h"
#include "core/classeur.h"
#include "core/onglets.h"
#include "entry/bases_equipe.h"
#include "platform/cp1252.h"
#include "support/feuille_builder.h"
#include "support/recherche_hors_ligne.h"

using talvo::cp;

namespace {

// A fresh binder with a fixed clock for each test. The order of the members matters: d, horloge
// and ctx all refer to c, which must be built first.
struct BasesClubs : ::testing::Test {
  talvo::test::Classeur c;
  TDATA& d = c.d;
  talvo::HorlogeTest& horloge = c.horloge;  // 9 December 2025
  talvo::test::RechercheHorsLigne ctx{c.d};

  // A licensee with the fields the tests look at; a test changes the rest, such as the club name,
  // on the returned value.
  static typeJoueur Licencie(int id, const std::string& licence, const std::string& nom,
                             const std::string& club) {
    typeJoueur j = JoueurVide();
    j.IDLICENCIE = id;
    j.NUMEROLICENCE = licence;
    j.NOM = nom;
    j.PRENOM = "Anne";
    j.NUMEROCLUB = club;
    j.NOMCLUB = "PPC NORD";
    j.MAJ = "01/11/2025 10:00:00";
    return j;
  }
  // Writes just these eight fields, so a field that a test sets on the player but that is not
  // named here does not reach the table.
  static void Ligne(talvo::Table& t, const typeJoueur& j) {
    const int r = t.AppendRow();
    t.Set(r, "IDLICENCIE", int32_t{j.IDLICENCIE});
    t.Set(r, "NUMEROLICENCE", j.NUMEROLICENCE);
    t.Set(r, "NOM", j.NOM);
    t.Set(r, "PRENOM", j.PRENOM);
    t.Set(r, "NUMEROCLUB", j.NUMEROCLUB);
    t.Set(r, "NOMCLUB", j.NOMCLUB);
    t.Set(r, "MAJ", j.MAJ);
    t.Set(r, "DATEMUTATION", j.DATEMUTATION);
  }
  // A base file of the licensee layout at a path below the base folder.
  std::filesystem::path Base(const std::string& relatif, const std::vector<typeJoueur>& joueurs) {
    // Takes the binder's field layout without its rows. Saving under a name already used replaces
    // that base, which the import test relies on.
    talvo::Table t = d.CDSinscrits;
    t.EmptyDataSet();
    for (const typeJoueur& j : joueurs) Ligne(t, j);
    const std::filesystem::path p = DossierBasesClubs(d) / relatif;
    std::filesystem::create_directories(p.parent_path());
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(t.SaveToFile(p).ok);
    return p;
  }
};

TEST_F(BasesClubs, FileNameDropsPunctuation) {
  // Dots, spaces, the apostrophe, hyphens, brackets and the underscore all go; the digit and the
  // letter case stay.
  EXPECT_EQ(CheminBaseClub(d, "A.S. L'ISLE-SUR-MER (2)_x").filename().string(),
            "baseClub_ASLISLESURMER2x.cds");
}

// A club name an older version stored with its apostrophes doubled is listed as the club writes it.
TEST_F(BasesClubs, ListShowsClubNamesWithSingleApostrophes) {
  auto j = Licencie(1, "751", "DURAND", "01750001");
  j.NOMCLUB = "TT D''ARCHIPEL";
  Base("baseClub_TTDARCHIPEL.cds", {j});
  ConstruireListeBases(d);
  ASSERT_EQ(d.ListeBases.size(), 1u);
  EXPECT_EQ(d.ListeBases[0].NOMCLUB, "TT D'ARCHIPEL");
  // The text is found inside the name, not just at its start, and without regard to case.
  EXPECT_EQ(IndiceBaseParNom(d, "d'arch"), 0);
}

TEST_F(BasesClubs, ListHoldsDiskAndBinderBasesSortedAndDropsUndated) {
  // The list is built inside the expression, so the empty folder and binder are checked before any
  // base exists.
  EXPECT_TRUE((ConstruireListeBases(d), d.ListeBases.empty()));
  Base("baseClub_PPCNORD.cds", {Licencie(1, "751", "DURAND", "01750001")});
  // Three folders down, to show that the search for bases goes into subfolders.
  Base("a/b/c/baseClub_ZETA.cds", {[] {
         auto j = Licencie(2, "752", "MARTIN", "01750002");
         j.NOMCLUB = "ZETA";
         return j;
       }()});
  // A base without licensees has no row to take a club from and gives no entry.
  Base("baseClub_VIDE.cds", {});
  // This row has no date, yet its base is expected in the list as "Non/D".
  auto nl = Licencie(3, "NL1", "SANS", "00NL0001");
  nl.NOMCLUB = "Non";
  nl.MAJ = "";
  Base("baseClub_NL.cds", {nl});
  // The same club as a base on disk: it gets a second entry, marked C for the binder beside D for
  // the disk.
  Ligne(d.CDSinscrits, Licencie(1, "751", "DURAND", "01750001"));
  Ligne(d.CDSinscrits, Licencie(4, "759", "PETIT", "0175"));  // not 8 characters: no entry
  ConstruireListeBases(d);
  std::vector<std::string> vus;
  for (const typeBase& b : d.ListeBases) vus.push_back(b.NOMCLUB + "/" + b.ORIGINE);
  // Sorted by club name; for PPC NORD, present twice, the disk entry comes before the binder
  // entry.
  EXPECT_EQ(vus, (std::vector<std::string>{"Non/D", "PPC NORD/D", "PPC NORD/C", "ZETA/D"}));
  EXPECT_TRUE(BaseIncluseDansClasseur(d, "01750001"));
  EXPECT_TRUE(BaseSurDisque(d, "01750002"));
  EXPECT_FALSE(BaseIncluseDansClasseur(d, "01750002"));
  EXPECT_EQ(FichierBaseClub(d, "01750001"), (DossierBasesClubs(d) / "baseClub_PPCNORD.cds").string());
  EXPECT_EQ(DateBaseClasseur(d, "01750001"), "01/11/2025 10:00:00");
  EXPECT_EQ(CompterInscritsClub(d, "01750001"), 1);
  // Two entries match but carry the same name, so the answer is the first of them, index 1.
  EXPECT_EQ(IndiceBaseParNom(d, "ppc"), 1);
  // The letter occurs in both "Non" and "PPC NORD", so no single club can be chosen.
  EXPECT_EQ(IndiceBaseParNom(d, "N"), -1);  // two names
}

// Bases in folders whose names are accented, in code page 1252 or outside it, are found and read.
TEST_F(BasesClubs, ListFindsBasesInFoldersOfAnyName) {
  for (const char* dossier : {"clubs é", "Łódź é"}) {
    const std::filesystem::path p =
        Base(std::string(dossier) + "/baseClub_PPCNORD.cds", {Licencie(1, "751", "DURAND", "01750001")});
    ConstruireListeBases(d);
    // Turns an unexpected message into a failure that shows its text.
    for (const auto& m : c.messages.shown) ADD_FAILURE() << m.text;
    ASSERT_EQ(d.ListeBases.size(), 1u) << dossier;
    EXPECT_EQ(d.ListeBases[0].NOMCLUB, "PPC NORD");
    EXPECT_EQ(d.ListeBases[0].NBLICENCIES, 1);
    EXPECT_EQ(FichierBaseClub(d, "01750001"), p.string());
    // Without this the base of the first folder would still be listed in the second pass, and the
    // count would be 2.
    std::filesystem::remove_all(p.parent_path());
  }
}

TEST_F(BasesClubs, ForeignFilesAreRefusedWithoutTouchingTheBinder) {
  Base("baseClub_BON.cds", {Licencie(1, "751", "DURAND", "01750001")});
  // A valid table file, but with the fields of the sheets instead of those of the licensees.
  talvo::Table autre = d.CDSfeuilles;  // another layout
  const std::filesystem::path p1 = DossierBasesClubs(d) / "baseClub_AUTRE.cds";
  ASSERT_TRUE(autre.SaveToFile(p1).ok);
  const std::filesystem::path p2 = DossierBasesClubs(d) / "baseClub_ABIME.cds";
  std::ofstream(p2) << "pas une table";
  // The error code keeps a system that refuses symbolic links from throwing. The count below
  // expects no base to come through the link.
  std::error_code ec;
  std::filesystem::create_directory_symlink(std::filesystem::temp_directory_path(),
                                            DossierBasesClubs(d) / "lien", ec);
  ConstruireListeBases(d);
  EXPECT_EQ(d.ListeBases.size(), 1u);
  // One message for each of the two bad files; the good base beside them is still listed.
  EXPECT_EQ(c.messages.shown.size(), 2u);
  EXPECT_TRUE(c.messages.Contient(cp(" n'est pas une base de licenciés.\rAbandon\r")));

  // Whole images are compared, so even a partly imported row would show. The blank path is refused
  // as well.
  const std::string avant = d.CDSinscrits.SaveToImage();
  EXPECT_FALSE(ImporterBaseDansClasseur(d, p1.string()));
  EXPECT_FALSE(ImporterBaseDansClasseur(d, p2.string()));
  EXPECT_FALSE(ImporterBaseDansClasseur(d, "  "));
  EXPECT_EQ(d.CDSinscrits.SaveToImage(), avant);
}

TEST_F(BasesClubs, ImportTwiceKeepsEachLicenseeOnceUpdated) {
  const auto p = Base("baseClub_PPCNORD.cds",
                      {Licencie(1, "751", "DURAND", "01750001"), Licencie(2, "752", "D''ARC", "01750001")});
  ASSERT_TRUE(ImporterBaseDansClasseur(d, p.string()));
  // The same file now holds licensee 1 under a new name and no longer holds licensee 2.
  Base("baseClub_PPCNORD.cds", {Licencie(1, "751", "DURAND-NEUF", "01750001")});
  ASSERT_TRUE(ImporterBaseDansClasseur(d, p.string()));
  // The second import updates row 0 in place and keeps licensee 2, although the file no longer has
  // it.
  EXPECT_EQ(d.CDSinscrits.RowCount(), 2);
  EXPECT_EQ(std::get<std::string>(d.CDSinscrits.Get(0, "NOM")), "DURAND-NEUF");
  EXPECT_TRUE(BaseIncluseDansClasseur(d, "01750001"));
}

TEST_F(BasesClubs, PhaseTests) {
  struct Cas {
    const char *a, *b;
    bool meme;
  };
  // A new phase begins on 1 July, and a time after the date is ignored. The same day a year later
  // is another phase, and an unreadable date matches nothing.
  for (const Cas& k : {Cas{"30/06/2024", "01/07/2024", false}, Cas{"01/07/2024", "31/12/2024 10:00:00", true},
                       Cas{"01/07/2024", "01/07/2025", false}, Cas{"01/xx/2024", "01/07/2024", false}})
    EXPECT_EQ(MemePhase(k.a, k.b), k.meme) << k.a << " " << k.b;
  // The test clock stands at 9 December 2025, so September is in the current phase and June is
  // before the 1 July limit.
  EXPECT_TRUE(EstDePhaseCourante("15/09/2025 00:00:00", horloge));
  EXPECT_FALSE(EstDePhaseCourante("15/06/2025", horloge));
}

TEST_F(BasesClubs, LookUpsByLicenceAndByNameBeginning) {
  auto ancien = Licencie(1, "751", "DURAND", "01750001");
  // Nearly two years before the test clock's date.
  ancien.DATEMUTATION = "01/01/2024";
  Ligne(d.CDSinscrits, ancien);
  Base("baseClub_PPCNORD.cds",
       {Licencie(1, "751", "DURAND", "01750001"), Licencie(2, "752", "D''ARC", "01750001")});
  auto autre = Licencie(3, "753", "DUPONT", "01750002");
  autre.NOMCLUB = "ASL";
  Base("baseClub_ASL.cds", {autre});
  // The look-ups go through the list of bases, so it is built after the files and the binder row
  // are in place.
  ConstruireListeBases(d);

  typeJoueur j;
  ChercherLicencieParLicence(d, "751", j, ctx);
  EXPECT_EQ(j.NOM, "DURAND");
  EXPECT_EQ(j.DATEMUTATION, "");  // more than a year old
  ChercherLicencieParLicenceEtClub(d, "01750001", "752", j, ctx);
  EXPECT_EQ(j.IDLICENCIE, 2);
  ChercherLicencieParLicenceEtClub(d, "01750001", "753", j,
                                   ctx);  // the club's base has it not: no other base
  // The player still held licensee 2 from the call before, so 0 also shows that a failed look-up
  // clears it.
  EXPECT_EQ(j.IDLICENCIE, 0);
  ChercherLicencieParLicenceEtClub(d, "01759999", "753", j, ctx);  // no base: every disk base
  EXPECT_EQ(j.NUMEROCLUB, "01750002");
  ChercherLicencieDansBaseClub(d, "01750001", "752", j);
  EXPECT_EQ(j.IDLICENCIE, 2);
  ChercherLicencieDansBaseClub(d, "01750001", "999", j);
  EXPECT_EQ(j.IDLICENCIE, 0);
  ChercherLicencieParLicence(d, "999", j, ctx);
  // An unknown licence clears the name too.
  EXPECT_EQ(j.NOM, "");

  std::vector<std::string> noms;
  // The leading space is ignored and the single apostrophe finds the doubled one; the name comes
  // back as stored.
  for (const typeJoueur& t : ChercherLicenciesParNom(d, " d'", "")) noms.push_back(t.NOM);
  EXPECT_EQ(noms, (std::vector<std::string>{"D''ARC"}));
  noms.clear();
  for (const typeJoueur& t : ChercherLicenciesParNom(d, "du", "")) noms.push_back(t.NOM + t.NUMEROLICENCE);
  // Licence 751 is both in the binder and on disk but appears once, and the rows are sorted by
  // name.
  EXPECT_EQ(noms, (std::vector<std::string>{"DUPONT753", "DURAND751"}));
  EXPECT_EQ(ChercherLicenciesParNom(d, "du", "01750002").size(), 1u);
}

// Goes through the adapter that saving a team uses: the base is absent from the binder, is
// imported by club number, then is reported with its date.
TEST_F(BasesClubs, TeamSaveAdapterImportsTheDiskBase) {
  Base("baseClub_PPCNORD.cds", {Licencie(1, "751", "DURAND", "01750001")});
  BasesClasseurEquipe bases(d);
  std::string maj;
  EXPECT_FALSE(bases.BaseIncluse("01750001", maj));
  EXPECT_TRUE(bases.ImporterBase("01750001"));
  // No rebuild of the list is called here, so the import itself must make the base known.
  EXPECT_TRUE(bases.BaseIncluse("01750001", maj));
  EXPECT_EQ(maj, "01/11/2025 10:00:00");
  // A club without a base file makes the import fail.
  EXPECT_FALSE(bases.ImporterBase("01759999"));
}

}  // namespace

namespace {

// The search forms' rows over a club with both kinds of base, an entente on disk and a third club.
struct RechercheZuno : BasesClubs {
  // Licence 751 belongs to a licensee of PPC NORD and to another of ASL SUD, which lets the tests
  // see whether a search over both clubs shows it once.
  RechercheZuno() {
    Base("baseClub_PPCNORD.cds",
         {Licencie(1, "751", "D''ARC", "01750001"), Licencie(2, "752", "DURAND", "01750001")});
    auto e1 = Licencie(3, "761", "DUPONT", "01750002"), e2 = Licencie(4, "751", "D''ARC", "01750002"),
         e3 = Licencie(5, "762", "MARTIN", "01750002");
    for (auto* j : {&e1, &e2, &e3}) j->NOMCLUB = "ASL SUD";
    Base("baseClub_ASLSUD.cds", {e1, e2, e3});
    auto z = Licencie(6, "771", "DUVAL", "01750003");
    z.NOMCLUB = "ZETA";
    Base("baseClub_ZETA.cds", {z});
    ConstruireListeBases(d);
  }
};

TEST_F(RechercheZuno, RowsBySourceClubAndEntente) {
  // The text typed, the clubs as "club / entente" with either side optional, and the rows expected
  // as name, first name and licence parted by tabs.
  struct Cas {
    const char *debut, *clubs;
    std::vector<std::string> lignes;
  };
  const Cas cas[] = {
      // the club's disk base, then the entente's (doubled apostrophes made single), each licence once
      {"d", "01750001 / 01750002", {"D'ARC\tAnne\t751", "DUPONT\tAnne\t761", "DURAND\tAnne\t752"}},
      {"d", "/ 01750002", {"D'ARC\tAnne\t751", "DUPONT\tAnne\t761"}},  // the entente alone
      {"d'", "01750001", {"D'ARC\tAnne\t751"}},                        // a typed apostrophe
      {"", "01750002", {"D'ARC\tAnne\t751", "DUPONT\tAnne\t761", "MARTIN\tAnne\t762"}},
      {"du", "", {"DUPONT\tAnne\t761", "DURAND\tAnne\t752", "DUVAL\tAnne\t771"}},  // every base
      {"x", "01750003", {}},
  };
  // The text and the clubs are printed on a failure, since all cases share this one check.
  for (const Cas& k : cas)
    EXPECT_EQ(RechercherParClub(d, k.debut, k.clubs, ctx).lignes, k.lignes) << k.debut << k.clubs;

  // registered licensees of a club hide its disk base
  Ligne(d.CDSinscrits, Licencie(9, "759", "DUBOIS", "01750001"));
  // The search learns from the list that the club now has licensees in the binder. D'ARC and
  // DURAND, on disk only, then disappear from the result.
  ConstruireListeBases(d);
  EXPECT_EQ(RechercherParClub(d, "d", "01750001", ctx).lignes,
            (std::vector<std::string>{"DUBOIS\tAnne\t759"}));
  // the right-press list: every licensee of both clubs, no search text
  EXPECT_EQ(ListerLicenciesClubs(d, "01750001 / 01750003").lignes,
            (std::vector<std::string>{"DUBOIS\tAnne\t759", "DUVAL\tAnne\t771"}));
  // No club means no rows here, whereas RechercherParClub with no club searches all the bases.
  EXPECT_TRUE(ListerLicenciesClubs(d, "").lignes.empty());
}

// TerminerRecherche returns true when the search is over, with one row or none, and false while a
// choice remains. The chosen licence is overwritten in all three cases.
TEST_F(RechercheZuno, FinishChoosesTheOneRowOrSaysNothingFound) {
  std::string choisie = "x";
  EXPECT_TRUE(TerminerRecherche(d, RechercherParClub(d, "dur", "01750001", ctx), choisie));
  EXPECT_EQ(choisie, "752");
  EXPECT_TRUE(c.messages.shown.empty());
  // D'ARC and DUPONT both match, so the choice is emptied and left to the user.
  EXPECT_FALSE(TerminerRecherche(d, RechercherParClub(d, "d", "01750002", ctx), choisie));  // the user picks
  EXPECT_TRUE(choisie.empty());
  // Nothing matches: the search is over with an empty choice, and the message tells the user.
  EXPECT_TRUE(TerminerRecherche(d, RechercherParClub(d, "zz", "01750002", ctx), choisie));
  EXPECT_TRUE(choisie.empty());
  ASSERT_EQ(c.messages.shown.size(), 1u);
  EXPECT_EQ(c.messages.shown.back().text, cp("Aucune fiche trouvée.\rAbandon"));
}

TEST_F(RechercheZuno, ABaseOfAnotherLayoutStopsTheSearch) {
  // The file is replaced after the list was built, so the search still opens it as a base of the
  // second club and meets the wrong layout there.
  ASSERT_TRUE(d.CDSfeuilles.SaveToFile(DossierBasesClubs(d) / "baseClub_ASLSUD.cds").ok);
  const ResultatRechercheZuno r = RechercherParClub(d, "d", "01750001 / 01750002", ctx);
  EXPECT_TRUE(r.interrompue);
  // The first club was read before the bad file, so its two rows remain.
  EXPECT_EQ(r.lignes, (std::vector<std::string>{"D'ARC\tAnne\t751", "DURAND\tAnne\t752"}));  // unsorted, kept
  EXPECT_TRUE(c.messages.Contient(cp(" n'est pas une base de licenciés.\rAbandon\r")));
  std::string choisie;
  EXPECT_FALSE(TerminerRecherche(d, r, choisie));  // the form stays open, no other message
  // The message about the layout is the only one: finishing an interrupted search adds nothing
  // about rows not found.
  EXPECT_EQ(c.messages.shown.size(), 1u);
}

}  // namespace

// A binder opened from its file takes the bases of its teams' clubs from the disk; the clubs whose
// base is missing are listed in one warning, one line each, and the binder opens without them.
TEST_F(BasesClubs, OpeningABinderImportsItsClubsBasesAndNamesTheMissingOnes) {
  struct Cas {
    bool baseX;           // club 01750002 has a base file
    bool inscritsX;       // the binder carries the licensees of 01750002 already
    std::string entente;  // grouping number of team A
    std::vector<std::string> manquants;
  };
  // The cases in order: a base missing, the base on disk, its licensees already in the binder, a
  // grouping number that is missing too, and one of 7 characters, which is not taken as a club and
  // so not reported.
  for (const Cas& k : {Cas{false, false, "", {"01750002"}}, Cas{true, false, "", {}},
                       Cas{false, true, "", {}}, Cas{false, false, "01760003", {"01750002", "01760003"}},
                       Cas{false, false, "0176000", {"01750002"}}}) {
    // The binder is written from a data store of its own, so what d holds afterwards must come
    // from the file or from the bases on disk.
    talvo::test::Classeur b;
    TDATA& e = b.d;
    talvo::test::FeuilleBuilder(e).Feuille(1, 4014);
    typeEquipe a = LireEquipe(e, CleEquipe(1, 0));
    // The grouping club counts as a club of the binder: in the fourth case its number is listed
    // after that of the other team.
    a.NUMEROENTENTE = k.entente;
    EcrireEquipe(e, a, CleEquipe(1, 0));
    // a licensee of a club that no team has leaves the binder when it is opened
    Ligne(e.CDSinscrits, Licencie(90, "900", "AILLEURS", "09990001"));
    if (k.inscritsX) Ligne(e.CDSinscrits, Licencie(20, "820", "DEJA", "01750002"));
    // The folder must exist before the binder is saved into it.
    std::filesystem::create_directories(e.Racine / "TALVOclasseur");
    e.CheminClasseur = (e.Racine / "TALVOclasseur" / "essai.zvq").string();
    ASSERT_TRUE(EnregistrerClasseur(e, 3));

    // This store serves all the passes, so its base folder keeps the files of the pass before.
    TDATA& o = d;  // the data store that opens it, on its own data root
    Base("baseClub_PPCNORD.cds", {Licencie(11, "751", "DURAND", "01750001")});
    if (k.baseX) {
      auto j = Licencie(12, "752", "MARTIN", "01750002");
      j.NOMCLUB = "ZETA";
      Base("baseClub_ZETA.cds", {j});
    } else {
      // The second case leaves this file behind; the third would otherwise find a base that it
      // expects to be absent.
      std::filesystem::remove(DossierBasesClubs(d) / "baseClub_ZETA.cds");
    }
    // Clears what earlier passes showed, so the counts below concern this opening alone.
    c.messages.shown.clear();
    o.CheminClasseur = e.CheminClasseur;
    ASSERT_EQ(talvo::OuvrirClasseurTables(o), talvo::IssueOuverture::Ouvert);
    // The clubs without a base come back as numbers; the caller can hand them to the next call, as
    // done at the end of the pass.
    EXPECT_EQ(ImporterBasesDuClasseur(o), k.manquants);

    // Gathers the clubs whose licensees remain. A set is enough, since the question is which clubs
    // are there and not how many rows they have.
    std::set<std::string> clubs;
    for (int r = 0; r < o.CDSinscrits.RowCount(); ++r)
      clubs.insert(std::get<std::string>(o.CDSinscrits.Get(r, "NUMEROCLUB")));
    std::set<std::string> attendus{"01750001"};
    // Licensees of the second club may come from the disk or from the binder itself. Club 09990001
    // is never expected, because no team belongs to it.
    if (k.baseX || k.inscritsX) attendus.insert("01750002");
    EXPECT_EQ(clubs, attendus);
    EXPECT_TRUE(BaseIncluseDansClasseur(o, "01750001"));  // the list is rebuilt after the import
    if (k.manquants.empty()) {
      // The text of the first message is evaluated only if the check fails, when there is at least
      // one.
      EXPECT_TRUE(c.messages.shown.empty()) << c.messages.shown.front().text;
      continue;
    }
    std::string attendu =
        cp("la ou les bases suivantes n'ont pas pu être chargées dans le classeur.\r"
           "elles ne sont pas présentes dans le dossier TALVObasesClubs.\r\r1 - vous devez les télécharger\r"
           "2 - recharger ce classeur pour qu'elles y soient incluses automatiquement.\r\r");
    // One line per club in the order of the returned list, with a carriage return after the last
    // one as well.
    for (const std::string& n : k.manquants) attendu += cp("club n° ") + n + "\r";
    ASSERT_EQ(c.messages.shown.size(), 1u);
    EXPECT_EQ(c.messages.shown[0].text, attendu);
    EXPECT_EQ(c.messages.shown[0].kind, talvo::MsgKind::Warning);
    // the same binder read again with the same bases missing: not warned a second time
    c.messages.shown.clear();
    // The clubs already reported are passed in: the same list comes back, which shows that they
    // are still looked for, but no message appears.
    EXPECT_EQ(ImporterBasesDuClasseur(o, k.manquants), k.manquants);
    EXPECT_TRUE(c.messages.shown.empty());
  }
}
