// Club base files downloaded from the stand-in central server, the updates of the bases window,
// the organisms of the server, the club search, and the workbooks made of the bases.
#include "bases/telechargement_bases.h"

#include <gtest/gtest.h>

#include <fstream>

#include "bases/bases_clubs.h"
#include "bases/export_bases.h"
#include "bases/organismes.h"
#include "bases/organismes_serveur.h"
#include "bases/recherche_clubs.h"
#include "core/accesseurs.h"
#include "core/classeur.h"
#include "core/dates.h"
#include "core/fichiers.h"
#include "core/tdata.h"
#include "platform/excel/classeur_excel.h"
#include "support/client_central.h"

using talvo::cp;
using talvo::test::ClientCentral;

namespace fs = std::filesystem;

namespace {

// The tests append "#name=value" to one of these paths to script the answer to a single query, as
// in "#club=08750012". A bare path answers the queries on it that no such key matches.
const char kLicenceC[] = "/mobile/pxml/xml_licence_c.php";
const char kLicenceB[] = "/mobile/pxml/xml_licence_b.php";
const char kRecupClub[] = "/mobile/pxml/xml_recup_club.php";
const char kOrganisme[] = "/mobile/pxml/xml_organisme.php";

// One licensee element; fields not given are absent.
std::string Licencie(const std::string& id, const std::string& licence, const std::string& nom,
                     const std::string& extra = {}) {
  // The values are joined without escaping, so a "<" or "&" in one would change the markup. extra
  // takes ready-made elements, which lets a test leave out a field such as mensuel and see what
  // the base puts in its place.
  return "<licence><idlicence>" + id + "</idlicence><nolicence>" + licence + "</nolicence><nom>" + nom +
         "</nom>" + extra + "</licence>";
}

std::string Club(const std::string& numero, const std::string& nom, const std::string& court) {
  return "<clubs><club><idclub>5</idclub><numero>" + numero + "</numero><nom>" + nom + "</nom><nomcourt>" +
         court + "</nomcourt></club></clubs>";
}

// A file that cannot be opened gives an empty string, so two missing files compare as equal. Where
// a test compares bytes before and after, the file has to exist at the first reading.
std::string Octets(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

struct Telechargement : ClientCentral {
  fs::path Dossier() const { return DossierBasesClubs(c.d); }
  // A failed read is only an EXPECT, so the test goes on with whatever table came back. The checks
  // on row counts that follow are what stop it, where they are ASSERTs.
  talvo::Table Relue(const fs::path& p) {
    talvo::Table t;
    EXPECT_TRUE(LireBaseClub(c.d, p, t)) << p;
    return t;
  }
  std::string Champ(const talvo::Table& t, int r, const char* f) { return talvo::TexteDe(t.Get(r, f)); }
  // Scripts the club look-up for 08750012, which is where the short name ASLI comes from. The
  // default name mixes dots, a space, a quote and hyphens so that the file name made from it can
  // be checked.
  void Club08(const std::string& nom = "A.S. L'ISLE-SUR-MER") {
    serveur.Repondre(std::string(kRecupClub) + "#numero=08750012", Club("08750012", nom, "ASLI"));
  }
};

}  // namespace

TEST_F(Telechargement, ClubAnswerGivesOneRowPerLicenseeWithTheRulesOfTheBase) {
  Club08();
  // Licensee 10 comes twice around licensee 11. The expected table has two rows: 10 stays in row 0
  // but with the values of its second element (LEGRAND, 1010, 120), and 11 is row 1. Replacing in
  // place and appending would give different orders, so the positions matter here.
  const std::string reponse =
      "<liste>" +
      Licencie("10", "0340001", " d'Al\xE9sia ", "<prenom>  jean   marc</prenom><point>900</point>") +
      Licencie(
          "11", "0340002", "MARTIN",
          "<prenom>eve</prenom><point>700</point><place>0</place><initial>0</initial><mensuel>0</mensuel>"
          "<nomclub> A.S. L'ISLE-SUR-MER </nomclub><numclub>08750012</numclub><cat>S</cat>") +
      Licencie("10", "0340001", "LEGRAND",
               "<prenom>paul</prenom><point>950</point><mensuel>1010</mensuel>"
               "<nomclub>A.S. L'ISLE-SUR-MER</nomclub><place>120</place>") +
      "</liste>";
  serveur.Repondre(std::string(kLicenceC) + "#club=08750012", reponse);
  fs::path fichier;
  ASSERT_TRUE(talvo::ChargerBaseClub(c.d, *client, "08750012", fichier))
      << testing::PrintToString(Messages());
  // Only the letters of the club name reach the file name: "A.S. L'ISLE-SUR-MER" loses its dots,
  // space, quote and hyphens and becomes ASLISLESURMER.
  EXPECT_EQ(fichier, Dossier() / "baseClub_ASLISLESURMER.cds");
  const talvo::Table t = Relue(fichier);
  ASSERT_EQ(t.RowCount(), 2);  // the repeated licensee once, with its later values
  EXPECT_EQ(Champ(t, 0, "NOM"), "LEGRAND");
  EXPECT_EQ(Champ(t, 0, "MENSUELS"), "1010");
  EXPECT_EQ(Champ(t, 0, "PLACE"), "120");
  EXPECT_EQ(Champ(t, 0, "NUMEROLICENCE"), "0340001");
  // A zero from the server is not kept as such: place 0 becomes blank, and initial 0 becomes 500
  // in the next check.
  EXPECT_EQ(Champ(t, 1, "PLACE"), "");
  EXPECT_EQ(Champ(t, 1, "POINTSPHASE1"), "500");
  EXPECT_EQ(Champ(t, 1, "MENSUELS"), "700");                 // mensuel 0: the ranking points
  EXPECT_EQ(Champ(t, 1, "NOMCLUB"), "A.S. L'ISLE-SUR-MER");  // shown as the server writes it
  EXPECT_EQ(Champ(t, 1, "CLUBCOURT"), "ASLI");
  EXPECT_EQ(Champ(t, 1, "MAJ"), "09/12/2025 12:00:00");
  EXPECT_EQ(talvo::EntierDe(t.Get(1, "IDJOUEUREQUIPE")), 0);
  EXPECT_TRUE(Messages().empty());
  // The download fills the file on disk and leaves the players table of the open data empty.
  EXPECT_EQ(c.d.CDSjoueurs.RowCount(), 0);

  // accents and quotes as the first occurrence had them, once another club answers with them
  serveur.Repondre(
      std::string(kLicenceC) + "#club=08750013",
      "<liste>" + Licencie("20", "1", " d'Al\xE9sia ", "<prenom>  jean   marc</prenom>") + "</liste>");
  ASSERT_TRUE(talvo::ChargerBaseClub(c.d, *client, "08750013", fichier));
  EXPECT_EQ(fichier, Dossier() / "baseClub_.cds");  // no club name in the answer
  const talvo::Table u = Relue(fichier);
  // The name is trimmed, its quote doubled and its ASCII letters upper-cased. The accented byte E9
  // is outside ASCII and stays lower case, so a check written with C9 would fail.
  EXPECT_EQ(Champ(u, 0, "NOM"), "D''AL\xE9SIA");
  EXPECT_EQ(Champ(u, 0, "PRENOM"), "Jean Marc");
}

TEST_F(Telechargement, RefusedClubsWriteNothingAndSayWhy) {
  serveur.Repondre(std::string(kLicenceC) + "#club=08750020", "abc");
  serveur.Repondre(std::string(kLicenceC) + "#club=08750021", "erreur4");
  serveur.Repondre(std::string(kLicenceC) + "#club=08750023", "erreur4");
  serveur.Repondre(
      "/mobile/pxml/xml_recup_club.php#numero=08750023",
      "<liste><club><numero>08750023</numero><nom>TT D'ARCHIPEL</nom><nomcourt>ARCHIPEL</nomcourt>"
      "</club></liste>");
  // not XML: the client says so and gives nothing
  serveur.Repondre(std::string(kLicenceC) + "#club=08750022", "<liste><licence>");
  struct Cas {
    const char* numero;
    const char* message;
  };
  // A null message means a silent refusal: the seven-character number is turned away without a
  // word. For erreur4 the text names the club when the club look-up answers (08750023, TT
  // D'ARCHIPEL) and falls back on the number when it does not (08750021).
  for (const Cas& k : {Cas{"0875002", nullptr}, Cas{"08750020", "Cette base n'est pas disponible."},
                       Cas{"08750021", "Erreur de lecture de la base du club 08750021"},
                       Cas{"08750023", "Erreur de lecture de la base du club TT D'ARCHIPEL"},
                       Cas{"08750022", "Cette base n'est pas disponible."}}) {
    // The path starts as "x" so that the check below proves a refusal clears it, and does not
    // merely leave it alone.
    fs::path fichier = "x";
    EXPECT_FALSE(talvo::ChargerBaseClub(c.d, *client, k.numero, fichier)) << k.numero;
    EXPECT_TRUE(fichier.empty());
    const auto m = Messages();
    if (k.message) {
      ASSERT_FALSE(m.empty()) << k.numero;
      // The last message is the one compared because a refusal can show more than one: for the
      // broken XML, the client reports its own reason before this text.
      EXPECT_TRUE(talvo::test::Contient(m.back(), k.message)) << testing::PrintToString(m);
    } else {
      EXPECT_TRUE(m.empty());
    }
  }
  EXPECT_FALSE(fs::exists(Dossier()) && !fs::is_empty(Dossier()));
  // The trailing "&" matters: without it the search would also hit the eight-character numbers
  // 08750020 to 08750023, which are really asked.
  for (const auto& r : serveur.Requetes()) EXPECT_EQ(r.parametres.find("0875002&"), std::string::npos);
}

TEST_F(Telechargement, UpdatesAskTheMonthlyPointsOfEachLicence) {
  Club08();
  serveur.Repondre(std::string(kLicenceC) + "#club=08750012",
                   "<liste>" + Licencie("1", "111", "A", "<point>800</point><mensuel>999</mensuel>") +
                       Licencie("2", "222", "B", "<point>700</point>") + "</liste>");
  serveur.Repondre(std::string(kLicenceB) + "#licence=111", "<l><j><pointm>1234.5</pointm></j></l>");
  serveur.Repondre(std::string(kLicenceB) + "#licence=222", "<l><j><pointm></pointm></j></l>");
  talvo::TelechargementBases t(c.d, *client);
  // With this set to 1, the per-licence answer wins over the club's own figure: licence 111 has
  // mensuel 999 in the club answer but ends with 1234, cut from 1234.5. Licence 222 gets an empty
  // pointm and has no mensuel, so its 700 ranking points are used.
  t.MajParLicence = 1;
  fs::path fichier;
  ASSERT_TRUE(t.ChargerBaseClub("08750012", fichier));
  const talvo::Table b = Relue(fichier);
  EXPECT_EQ(Champ(b, 0, "MENSUELS"), "1234");
  EXPECT_EQ(Champ(b, 1, "MENSUELS"), "700");
  EXPECT_EQ(t.PointsMensuelsServeur("2a2"), 0);  // not digits: not asked
}

TEST_F(Telechargement, DiskUpdateKeepsOneFilePerClubAndAFailedClubKeepsItsOldFile) {
  Club08("NOUVEAU NOM");
  serveur.Repondre(std::string(kRecupClub) + "#numero=08750013", Club("08750013", "AUTRE", "AU"));
  serveur.Repondre(
      std::string(kLicenceC) + "#club=08750012",
      "<liste>" + Licencie("1", "111", "A", "<nomclub>NOUVEAU NOM</nomclub><numclub>08750012</numclub>") +
          "</liste>");
  serveur.Repondre(std::string(kLicenceC) + "#club=08750013", "erreur4");
  serveur.Repondre(kLicenceB, "erreur4");
  // the old bases of both clubs, under their old names
  auto ecrire = [&](const std::string& nom, const std::string& numero) {
    talvo::Table t = c.d.CDSjoueurs;
    t.EmptyDataSet();
    typeJoueur j = JoueurVide();
    j.IDLICENCIE = 9;
    j.NUMEROCLUB = numero;
    j.NOMCLUB = nom;
    j.MAJ = "01/09/2025 10:00:00";
    EcrireJoueurBase(t, t.AppendRow(), j);
    fs::create_directories(Dossier());
    EXPECT_TRUE(t.SaveToFile(CheminBaseClub(c.d, nom)).ok);
    return CheminBaseClub(c.d, nom);
  };
  const fs::path ancien = ecrire("ANCIEN NOM", "08750012");
  const fs::path autre = ecrire("AUTRE", "08750013");
  const std::string octetsAutre = Octets(autre);
  // The list is built from the files on disk, so this has to come after both bases are written.
  // The update below works from that list.
  ConstruireListeBases(c.d);
  ASSERT_EQ(c.d.ListeBases.size(), 2u);
  talvo::TelechargementBases t(c.d, *client);
  // The update reports success even though club 08750013 answered erreur4: one failed club does
  // not fail the whole disk update, unlike the binder update.
  EXPECT_TRUE(t.MettreAJourBasesDisque(c.d.ListeBases));
  // The server now calls this club NOUVEAU NOM, so the new base goes to a new path and the file
  // under the old name has to go, or the club would be listed twice.
  EXPECT_FALSE(fs::exists(ancien));
  EXPECT_TRUE(fs::exists(CheminBaseClub(c.d, "NOUVEAU NOM")));
  EXPECT_EQ(Octets(autre), octetsAutre);  // its download failed: byte for byte as it was
  // The object can be used again after an update: the per-licence mode is back to 0 and the list
  // of clubs to load is empty.
  EXPECT_EQ(t.MajParLicence, 0);
  EXPECT_TRUE(t.ClubsACharger.empty());
  const auto m = Messages();
  ASSERT_FALSE(m.empty());
  EXPECT_EQ(m.back(), cp("Terminé"));
}

TEST_F(Telechargement, ASlowServerStopsTheListAfterTheClubUnderWay) {
  serveur.Repondre(kRecupClub, "erreur2");
  for (const char* n : {"08750012", "08750013"})
    serveur.Repondre(
        std::string(kLicenceC) + "#club=" + n,
        "<liste>" + Licencie(n, "1", "A", std::string("<nomclub>C") + n + "</nomclub>") + "</liste>");
  serveur.Regler(kLicenceC, "delay", "0.5");
  talvo::TelechargementBases t(c.d, *client);
  // The limit is lowered below the scripted delay of 0.5 so that the first club already counts as
  // slow. Both clubs have valid answers, so an empty second path can only come from the stop and
  // not from a failed download.
  t.delaiServeurLentMs = 200;
  t.ClubsACharger = {"08750012", "08750013"};
  const auto ecrits = t.ChargerBasesListe(true);
  EXPECT_TRUE(t.ArretDemande);
  // The result keeps one entry per requested club, in order, with an empty path for a club that
  // was not loaded. Callers can match entries to ClubsACharger by index.
  ASSERT_EQ(ecrits.size(), 2u);
  EXPECT_FALSE(ecrits[0].empty());
  EXPECT_TRUE(ecrits[1].empty());
  const auto m = Messages();
  ASSERT_EQ(m.size(), 1u);
  EXPECT_TRUE(talvo::test::Contient(m[0], "anormalement longue"));
}

TEST_F(Telechargement, BinderUpdateReplacesRegisteredLicenseesClubByClub) {
  serveur.Repondre(kLicenceB, "erreur4");
  serveur.Repondre(kRecupClub, "erreur2");
  // registered: club 1 of this phase, club 2 of a past phase, club 3 whose download fails
  talvo::Table& ins = c.d.CDSinscrits;
  // NOM is left blank on purpose: in the list of names read back later, a blank marks a row
  // registered here and "NEUF" one that came from the server.
  auto inscrire = [&](int id, const char* numero, const char* nom, const char* maj) {
    typeJoueur j = JoueurVide();
    j.IDLICENCIE = id;
    j.NUMEROCLUB = numero;
    j.NOMCLUB = nom;
    j.MAJ = maj;
    j.POINTSCLASSEMENTS = "500";
    EcrireJoueurBase(ins, ins.AppendRow(), j);
  };
  inscrire(1, "01750001", "UN", "01/09/2025 10:00:00");
  inscrire(2, "01750001", "UN", "01/09/2025 10:00:00");
  inscrire(3, "01750002", "DEUX", "01/02/2025 10:00:00");
  c.d.CheminClasseur = c.d.Racine / "TALVOclasseur" / "essai.zvq";
  fs::create_directories(c.d.CheminClasseur.parent_path());
  // The binder must exist on disk before the update, since the failure case further down compares
  // the bytes of this file.
  ASSERT_TRUE(EnregistrerClasseur(c.d, 3));
  serveur.Repondre(std::string(kLicenceC) + "#club=01750001",
                   "<liste>" +
                       Licencie("7", "777", "NEUF", "<nomclub>UN</nomclub><numclub>01750001</numclub>") +
                       "</liste>");
  serveur.Repondre(std::string(kLicenceC) + "#club=01750002",
                   "<liste>" +
                       Licencie("8", "888", "X", "<nomclub>DEUX</nomclub><numclub>01750002</numclub>") +
                       "</liste>");
  ConstruireListeBases(c.d);
  // The answer is queued before the call that asks the question. No keeps the licensee of DEUX,
  // whose last update dates from 01/02/2025, even though the server has a new list for that club.
  c.messages.Repondre(talvo::MsgButton::No);  // the past phase of DEUX
  talvo::TelechargementBases t(c.d, *client);
  ASSERT_TRUE(t.MettreAJourBasesClasseur(c.d.ListeBases)) << testing::PrintToString(Messages());
  // The filter is lifted first so that RowCount sees the whole table. The two rows of UN have
  // given way to the single NEUF, appended after the kept row of DEUX.
  ins.SetFiltered(false);
  std::vector<std::string> noms;
  for (int r = 0; r < ins.RowCount(); ++r) noms.push_back(talvo::TexteDe(ins.Get(r, "NOM")));
  EXPECT_EQ(noms, (std::vector<std::string>{"", "NEUF"}));  // DEUX kept, UN replaced
  EXPECT_EQ(CompterInscritsClub(c.d, "01750002"), 1);
  EXPECT_EQ(CompterInscritsClub(c.d, "01750001"), 1);

  // a failed download stops it all: the binder file and its licensees as they were
  const std::string avant = Octets(c.d.CheminClasseur);
  // Scripting the same key again replaces its earlier answer. The list is then rebuilt because the
  // last update changed the registered licensees it is made from.
  serveur.Repondre(std::string(kLicenceC) + "#club=01750001", "erreur4");
  ConstruireListeBases(c.d);
  const int lignes = ins.RowCount();
  EXPECT_FALSE(t.MettreAJourBasesClasseur(c.d.ListeBases));
  EXPECT_EQ(Octets(c.d.CheminClasseur), avant);
  EXPECT_EQ(ins.RowCount(), lignes);
  EXPECT_TRUE(c.messages.Contient(cp(" n'est pas une base de licenciés.")));

  // a binder file that cannot be written: the save's warning, never "Terminé"
  serveur.Repondre(std::string(kLicenceC) + "#club=01750001",
                   "<liste>" +
                       Licencie("7", "777", "NEUF", "<nomclub>UN</nomclub><numclub>01750001</numclub>") +
                       "</liste>");
  ConstruireListeBases(c.d);
  c.messages.Repondre(talvo::MsgButton::No);  // the past phase of DEUX
  const fs::path classeur = c.d.CheminClasseur;
  // The folder "absent" is not created, so the save has nowhere to write. The downloads themselves
  // succeed, which isolates the failure to the save.
  c.d.CheminClasseur = c.d.Racine / "absent" / "essai.zvq";
  // Reading the messages also empties the store. Dropping the earlier ones here keeps a "Terminé"
  // from the first update out of the count below.
  Messages();
  EXPECT_FALSE(t.MettreAJourBasesClasseur(c.d.ListeBases));
  const std::vector<std::string> vus = Messages();
  EXPECT_EQ(std::count(vus.begin(), vus.end(), cp("Terminé")), 0) << testing::PrintToString(vus);
  EXPECT_TRUE(std::any_of(vus.begin(), vus.end(), [](const std::string& m) {
    return m.rfind(cp("Modifications non enregistrées"), 0) == 0;
  })) << testing::PrintToString(vus);
  c.d.CheminClasseur = classeur;

  // no binder: refused
  c.d.CheminClasseur.clear();
  EXPECT_FALSE(t.MettreAJourBasesClasseur(c.d.ListeBases));
  EXPECT_EQ(Messages().back(), cp("Aucune feuille chargée.\rAbandon\r"));
}

TEST_F(Telechargement, DeletionTakesOnlyRegularFilesOfTheBaseFolder) {
  fs::create_directories(Dossier() / "sous");
  const fs::path dehors = c.d.Racine / "dehors.cds";
  std::ofstream(dehors) << "x";
  std::ofstream(Dossier() / "sous" / "baseClub_A.cds") << "a";
  fs::create_symlink(dehors, Dossier() / "baseClub_L.cds");
  // Of the four paths only the first is deleted: a regular file, in a subfolder of the base
  // folder. The link leads outside, the third path lies outside, and the last starts inside but
  // climbs out through "..", so the test on location cannot be a plain comparison of prefixes.
  const int n = talvo::SupprimerBasesDisque(
      c.d, {(Dossier() / "sous" / "baseClub_A.cds").string(), (Dossier() / "baseClub_L.cds").string(),
            dehors.string(), (Dossier() / ".." / "dehors.cds").string()});
  EXPECT_EQ(n, 1);
  EXPECT_TRUE(fs::exists(dehors));
  EXPECT_FALSE(fs::exists(Dossier() / "sous" / "baseClub_A.cds"));
}

TEST_F(Telechargement, OrganismsComeFromTheServerAndAFailedLevelKeepsTheCache) {
  struct Reseau : talvo::EtatReseau {
    bool ConnexionInternet() const override { return true; }
  } reseau;
  // The id is the character code of the level letter, since to_string takes the char as an
  // integer: 'Z' gives 90. That is why the look-up of Z01 below is compared with 'Z'.
  for (char n : {'F', 'Z', 'L', 'D'})
    serveur.Repondre(std::string(kOrganisme) + "#type=" + n, std::string("<o><x><libelle>LIB ") + n +
                                                                 "</libelle><id>" + std::to_string(n) +
                                                                 "</id><code>" + n + "01</code></x></o>");
  const fs::path cache = CheminCacheOrganismes(c.d);
  fs::create_directories(cache.parent_path());
  ASSERT_TRUE(c.d.CDSorganismes.SaveToFile(cache).ok);  // an empty table, 30 days old
  talvo::HorlogeTest horloge;
  // The clock is set from the file's own date, in days. At exactly 30 the cache is already too
  // old, so the server is asked.
  horloge.now = DateModificationFichier(TexteChemin(cache)) + 30;
  ContexteOrganismes ctx;
  ctx.horloge = &horloge;
  ctx.reseau = &reseau;
  ctx.serveur = SourceOrganismesServeur(c.d, *client);
  ASSERT_TRUE(ChargerOrganismes(c.d, ctx));
  EXPECT_EQ(c.d.CDSorganismes.RowCount(), 4);
  EXPECT_EQ(InfoOrganismeParCode(c.d, "D01", 1), "COMITE");
  EXPECT_EQ(IdOrganismeParCode(c.d, "Z01"), 'Z');
  const std::string octets = Octets(cache);

  // the committee level refused: the built-in list, the cache as it was
  serveur.Repondre(std::string(kOrganisme) + "#type=D", "<o><x><id>1a</id></x></o>");
  // The successful load has just rewritten the cache with a fresh date. Moving the clock on makes
  // it too old again; otherwise the cache would be used and the refused level would not be asked
  // for.
  horloge.now += 31;
  EXPECT_FALSE(ChargerOrganismes(c.d, ctx));
  EXPECT_EQ(c.d.CDSorganismes.RowCount(), 131);
  EXPECT_EQ(Octets(cache), octets);
  serveur.Repondre(std::string(kOrganisme) + "#type=D", "<o><x>");
  EXPECT_FALSE(ChargerOrganismes(c.d, ctx));
  EXPECT_EQ(Octets(cache), octets);
  EXPECT_FALSE(Messages().empty());  // the XML reader's reason
}

TEST_F(Telechargement, ClubSearchFormsAndRefusals) {
  // An empty context has no network, so the built-in list is loaded. The search needs it to tell a
  // real committee from a false one: "75" leads to D75 and a query by dep, while "7z" leads to
  // D7Z, which is not in the list.
  ChargerOrganismes(c.d, {});  // the built-in organisms
  serveur.Repondre(std::string(kRecupClub) + "#numero=08750012", Club("08750012", "PPC", "P"));
  serveur.Repondre(
      std::string(kRecupClub) + "#dep=75",
      "<clubs><c><numero>08750001</numero><nom>UN</nom></c><c><numero>08750002</numero><nom>DEUX</nom>"
      "</c></clubs>");
  serveur.Repondre(std::string(kRecupClub) + "#nom=PING", "erreur2");
  serveur.Repondre(std::string(kRecupClub) + "#nom=PONG", "<clubs></clubs>");
  struct Cas {
    const char* saisie;
    size_t clubs;
    const char* message;  // nullptr: none
    bool effacees;
  };
  const Cas cas[] = {
      {"  ", 0, "Champ de recherche vide!\rAbandon", false},
      {"08750012", 1, nullptr, true},
      {"0875001a", 0, "Ceci ne peut pas être un numéro de club!", true},
      {"75", 2, nullptr, true},
      {"7z", 0, "D7Z ne peut pas être un code Comité!", true},
      {"ping", 0, "trop de résultat.\rModifiez votre saisie", true},
      {"pong", 0, "Aucune réponse trouvée", true},
      {"12345", 0, "Aucune réponse trouvée", true},  // digits only: no form, nothing asked
  };
  for (const Cas& k : cas) {
    const size_t requetes = serveur.Requetes().size();
    const ResultatRechercheClubs r = RechercherClubs(c.d, *client, k.saisie);
    EXPECT_EQ(r.clubs.size(), k.clubs) << k.saisie;
    EXPECT_EQ(r.lignesEffacees, k.effacees) << k.saisie;
    const auto m = Messages();
    if (k.message) {
      EXPECT_EQ(m, std::vector<std::string>{cp(k.message)}) << k.saisie;
    } else {
      EXPECT_TRUE(m.empty()) << k.saisie;
    }
    // These are the entries settled without the server: the blank one, the unknown committee and
    // the digits that fit no form. The other entries are left out of this check.
    if (std::string(k.saisie) == "12345" || !k.effacees || std::string(k.saisie) == "7z") {
      EXPECT_EQ(serveur.Requetes().size(), requetes) << k.saisie;
    }
  }
  // Seven digits and one letter still count as a club number, right or wrong; with two letters at
  // the end the text is searched as a name.
  EXPECT_EQ(FormeDeRecherche("0875001A"), FormeRecherche::Numero);
  EXPECT_EQ(FormeDeRecherche("087500AA"), FormeRecherche::Nom);
}

namespace {

struct Classeurs : ClientCentral {
  fs::path Base(const std::string& nom, const std::vector<typeJoueur>& joueurs) {
    talvo::Table t = c.d.CDSjoueurs;
    t.EmptyDataSet();
    for (const typeJoueur& j : joueurs) EcrireJoueurBase(t, t.AppendRow(), j);
    const fs::path p = CheminBaseClub(c.d, nom);
    fs::create_directories(p.parent_path());
    EXPECT_TRUE(t.SaveToFile(p).ok);
    return p;
  }
  // The name is made from the id, so licensee 2 is "N2" in the sheets. Fields not passed keep the
  // values of the blank record.
  static typeJoueur J(int id, const char* licence, const char* cat, const char* valid, const char* type,
                      const char* sexe, const char* certif) {
    typeJoueur j = JoueurVide();
    j.IDLICENCIE = id;
    j.NUMEROLICENCE = licence;
    j.NOM = "N" + std::to_string(id);
    j.CATEGORIEADMINISTRATIVE = cat;
    j.DATEVALIDATIONLICENCE = valid;
    j.TYPELICENCE = type;
    j.SEXE = sexe;
    j.CERTIFICAT = certif;
    return j;
  }
};

}  // namespace

TEST_F(Classeurs, ConversionFiltersRowsAndKeepsLicencesAsText) {
  typeJoueur premier = J(1, "0340001", "S", "01/09/2025", "T", "M", "C");
  premier.NOM = "D''ALMEIDA";  // stored with its quote doubled
  // Licensees 2 and 4 appear in no expected list, not even with the default filters, so the
  // conversion is not a plain copy of the bases.
  const fs::path a = Base("A", {premier, J(2, "2", "", "x", "T", "M", "C")});
  const fs::path b = Base("B", {J(3, "3", "V", "", "P", "F", ""), J(4, "4", "X", "x", "T", "F", "C")});
  const fs::path sortie = c.d.Racine / "TALVOexcel" / "extractionCDS.xlsx";
  struct Cas {
    FiltresConversion f;
    std::vector<std::string> ids;
  };
  FiltresConversion tout;
  FiltresConversion femmesSansCertif;
  // For sexe, Non keeps the women; for certificat, Non keeps those without one. Filters add up, so
  // only licensee 3 passes both.
  femmesSansCertif.sexe = Filtre3::Non;
  femmesSansCertif.certificat = Filtre3::Non;
  FiltresConversion valideT;
  valideT.licenceValide = Filtre3::Oui;
  valideT.typeLicence = Filtre3::Oui;
  FiltresConversion sansSeniors;
  // Index 5 is category S: switching it off removes licensee 1 and leaves licensee 3, whose
  // category is V.
  sansSeniors.categories[5] = false;
  for (const Cas& k :
       {Cas{tout, {"1", "3"}}, Cas{femmesSansCertif, {"3"}}, Cas{valideT, {"1"}}, Cas{sansSeniors, {"3"}}}) {
    ASSERT_TRUE(ConvertirBasesExcel(c.d, {a, b}, k.f, sortie));
    talvo::excel::Classeur lu;
    ASSERT_TRUE(talvo::excel::LireClasseur(sortie, lu).ok);
    // The workbook has an empty first sheet and the data in a sheet found by name, so reading
    // feuilles[0] would show nothing.
    ASSERT_EQ(lu.NombreFeuilles(), 2);
    EXPECT_EQ(lu.feuilles[0].NombreCellules(), 0u);
    const talvo::excel::Feuille* f = lu.Nommee("CDSversEXCEL");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Cellule(1, 3), cp("n° licence"));
    EXPECT_EQ(f->Cellule(1, 14), "place ");
    EXPECT_EQ(f->Cellule(1, 26), "ClubCourt");
    std::vector<std::string> ids;
    // Row 1 holds the headings. The ids are read from row 2 down to the first blank in column 1,
    // in the order of the bases given.
    for (int r = 2; !f->Cellule(r, 1).empty(); ++r) ids.push_back(f->Cellule(r, 1));
    EXPECT_EQ(ids, k.ids);
  }
  ConvertirBasesExcel(c.d, {a}, tout, sortie);
  talvo::excel::Classeur lu;
  ASSERT_TRUE(talvo::excel::LireClasseur(sortie, lu).ok);
  EXPECT_EQ(lu.Nommee("CDSversEXCEL")->Cellule(2, 3), "0340001");
  EXPECT_EQ(lu.Nommee("CDSversEXCEL")->Cellule(2, 4), "D'ALMEIDA");  // as a person reads it

  // an unwritable file: the warning, the old file kept
  const std::string avant = Octets(sortie);
  // A folder that already bears the name of the output file makes the write fail.
  fs::create_directories(c.d.Racine / "bloque.xlsx");
  EXPECT_FALSE(ConvertirBasesExcel(c.d, {a}, tout, c.d.Racine / "bloque.xlsx"));
  EXPECT_EQ(Messages().back(), cp("Le fichier bloque.xlsx n'a pas pu être enregistré.\rAbandon"));
  EXPECT_EQ(Octets(sortie), avant);
}

TEST_F(Classeurs, FieldExportKeepsFieldOrder) {
  const fs::path a = Base("A", {J(1, "0340001", "S", "", "T", "M", "C"), J(2, "2", "V", "", "T", "F", "")});
  const fs::path sortie = c.d.Racine / "TALVOexcel" / "exportCDSbase.xlsx";
  ASSERT_TRUE(ExporterChampsBase(c.d, a, {"NOM", "NUMEROLICENCE"}, sortie));
  talvo::excel::Classeur lu;
  ASSERT_TRUE(talvo::excel::LireClasseur(sortie, lu).ok);
  const talvo::excel::Feuille& f = lu.feuilles[0];
  // The fields are asked for as NOM then NUMEROLICENCE but come out in the order of the table, so
  // the licence is in column 1.
  EXPECT_EQ(f.Cellule(1, 1), "NUMEROLICENCE");
  EXPECT_EQ(f.Cellule(1, 2), "NOM");
  EXPECT_EQ(f.Cellule(2, 1), "0340001");
  EXPECT_EQ(f.Cellule(3, 2), "N2");
  EXPECT_EQ(f.Cellule(1, 3), "");
}
