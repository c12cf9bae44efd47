/*
 * Runs the start-up sequence without a window, on a temporary data root, and checks its log lines,
 * its boxes, its outcome and the files it leaves. Essai holds the data, the settings and the
 * callbacks, which record what the sequence asks for; a test changes the callbacks or puts files
 * in the root first, then calls Lancer. The later tests also pass an EtapesReportees, which the
 * sequence fills with the network steps it has put off, and hand it to SuiteDemarrage to run them.
 * PlacerFenetre and IdentifierEcrans are tested directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "core/onglets.h"
#include "core/reglages.h"
#include "core/tables_classeur.h"
#include "core/tables_configuration.h"
#include "core/tdata.h"
#include "editions/courrier.h"
#include "fenetre_modale.h"
#include "mainwindow/demarrage.h"
#include "platform/cp1252.h"
#include "platform/messages.h"
#include "support/temp_root.h"

namespace fs = std::filesystem;
using namespace talvo;

namespace {

// The order of the fields counts: d is built from root and messages, so both must be declared
// before it. The callbacks set in the constructor capture this, so an Essai must stay where it was
// built and not be copied or moved.
struct Essai {
  test::TempRoot root;
  RecordingMessageService messages;
  TDATA d{root.path(), messages};
  Reglages r;
  std::vector<std::string> lignes;
  std::vector<std::pair<std::string, int>> ouverts;
  bool pret = false;
  ActionsDemarrage a;

  Essai() {
    a.journal = [this](const std::string& l) { lignes.push_back(l); };
    a.ouvrirFichier = [this](const std::string& c, int g) { ouverts.emplace_back(c, g); };
    a.pret = [this] { pret = true; };
    a.ecrans = {{0, 0, 1920, 1080}};
  }
  // The sequence gets the actions at this call, so a test sets its own monitors, network or
  // version check in a before calling.
  IssueDemarrage Lancer(const std::string& argument = {}, EtapesReportees* reportees = nullptr) {
    return SequenceDemarrage(d, r, "1.0", a, argument, reportees);
  }
};

// The temporary stream is closed at the end of the statement, so the file is on disk on return.
// The parent folder must already exist, since a stream does not create it.
void Fichier(const fs::path& p) { std::ofstream(p) << "x"; }

// An empty licensee base file.
void BaseVide(const fs::path& p) {
  // The TDATA serves only to create the table: saved without a row, it gives a base with its
  // columns and no licensee. A failed save leaves this function alone, with the test marked as
  // failed.
  RecordingMessageService m;
  TDATA d(p.parent_path(), m);
  CreerTablesClasseur(d);
  ASSERT_TRUE(d.CDSinscrits.SaveToFile(p).ok);
}

}  // namespace

// The whole list is compared, so a line added, lost or moved fails the test. Essai gives no
// network and no version check here: that is why the versions cannot be downloaded and the
// organisms' test logs 0.
TEST(SequenceDemarrage, LignesDuJournalDansLOrdre) {
  Essai e;
  EXPECT_EQ(e.Lancer(), IssueDemarrage::Pret);
  const std::vector<std::string> attendu{
      "Initialisation des variables",
      "Création des dossiers",
      "Création des bases",
      "Création de la configuration",
      "Chargement du tableau des bases",
      "Recherche des versions",
      "le fichier des versions n'a pas pu être téléchargé",
      "Création de la base des contacts",
      "Présence du composant de messagerie : " + editions::ComposantMessagerie().nom + " (SMTP)",
      "Initialisation du multifenêtrage",
      "Police : calcul de l'échelle",
      "Initialisation des chronomètres",
      "Vérification imprimante",
      "Création des menus",
      "Détection web",
      "Chargement des organismes",
      "Test organismes : 0",
      "Création des onglets",
      "chargement d'un classeur si double clic sur le nom d'un classeur",
      "configuration des feuilles par défaut",
      "vérification du nombre de bases dans TALVObasesClubs"};
  EXPECT_EQ(e.lignes, attendu);
  EXPECT_TRUE(e.pret);
  EXPECT_TRUE(e.messages.shown.empty());
  EXPECT_TRUE(fs::exists(e.root / "TALVOconfig" / "contacts.kcfg"));  // the empty contact book
  EXPECT_FALSE(fs::exists(e.root / "TALVOconfig" / "TALVO.kcfg"));    // nothing written
}

// A plain file bearing the folder's name keeps the folder from being created. The sequence then
// stops at that step, before pret is called, and the outcome depends on the folder: Arret for
// TALVOpdf, Fin for TALVOconfig.
TEST(SequenceDemarrage, DossierImpossible) {
  struct Cas {
    const char* bloque;
    IssueDemarrage issue;
  };
  for (const Cas& c : {Cas{"TALVOpdf", IssueDemarrage::Arret}, Cas{"TALVOconfig", IssueDemarrage::Fin}}) {
    Essai e;
    Fichier(e.root / c.bloque);
    EXPECT_EQ(e.Lancer(), c.issue) << c.bloque;
    EXPECT_EQ(e.lignes.back(), "Création des dossiers");
    EXPECT_FALSE(e.pret);
    ASSERT_EQ(e.messages.shown.size(), 1u);
    EXPECT_EQ(e.messages.shown[0].kind, MsgKind::Warning);
    EXPECT_EQ(e.messages.shown[0].text, cp("impossible de créer le dossier ") + c.bloque);
  }
}

// The number of monitors is capped at 5, the number read is capped at that count, and the index is
// one less but not below 0. With 9 read on 6 monitors: 5 monitors, number 5, index 4. Low numbers
// are not raised: 0 and -3 stay as read and only their index becomes 0.
TEST(SequenceDemarrage, EcranDeDepartPlafonne) {
  struct Cas {
    int lu, ecrans;
    int numero, nombre, index;
  };
  for (const Cas& c : {Cas{4, 2, 2, 2, 1}, Cas{9, 6, 5, 5, 4}, Cas{1, 3, 1, 3, 0}, Cas{7, 7, 5, 5, 4},
                       Cas{0, 2, 0, 2, 0}, Cas{-3, 1, -3, 1, 0}, Cas{3, 1, 1, 1, 0}}) {
    std::vector<Ecran> ecrans;
    // Each monitor has its own width, 1920 less its index, so the width of the zone tells which
    // monitor was chosen.
    for (int i = 0; i < c.ecrans; ++i) ecrans.push_back({1920 * i, 10, 1920 - i, 1080 - i});
    const Placement p = PlacerFenetre(c.lu, ecrans);
    SCOPED_TRACE(std::to_string(c.lu) + " on " + std::to_string(c.ecrans));
    EXPECT_EQ(p.NumeroEcranDepart, c.numero);
    EXPECT_EQ(p.NombreEcrans, c.nombre);
    EXPECT_EQ(p.indexEcran, c.index);
    // On a monitor other than the first, the zone starts one pixel inside its left edge and at the
    // top 0, even though these monitors start at 10. For 4 read on 2 monitors, index 1: left 1921,
    // width 1919.
    if (c.index > 0) {
      EXPECT_EQ(p.zone.gauche, 1920 * c.index + 1);
      EXPECT_EQ(p.zone.haut, 0);
      EXPECT_EQ(p.zone.largeur, 1920 - c.index);
    } else {
      EXPECT_EQ(p.zone.gauche, 0);
    }
  }
}

// The settings keep both numbers: EcranDepartLu is the 4 that was read, NumeroEcranDepart the 2 it
// is capped to on two monitors. The second monitor starts at 800, so the zone handed to placer
// starts at 801.
TEST(SequenceDemarrage, EcranLuDansLesReglages) {
  Essai e;
  // The settings file is written before the sequence runs, so its folder has to be made here.
  fs::create_directories(e.root / "TALVOconfig");
  FichierReglages(e.root.path()).Ecrire(kEcranDepart, 4);
  e.a.ecrans = {{0, 0, 800, 600}, {800, 0, 1024, 768}};
  Placement vu;
  e.a.placer = [&](const Placement& p) { vu = p; };
  e.Lancer();
  EXPECT_EQ(e.r.EcranDepartLu, 4);
  EXPECT_EQ(e.r.NumeroEcranDepart, 2);
  EXPECT_EQ(vu.zone.gauche, 801);
  EXPECT_EQ(vu.zone.largeur, 1024);
}

// The extension is compared without regard to case, and a file with another extension is still
// passed on, as Autre. A path where no file exists is not passed to ouvrirFichier at all.
TEST(SequenceDemarrage, FichierDeLaLigneDeCommande) {
  struct Cas {
    const char* nom;
    bool cree;
    int genre;  // -1: not opened
  };
  for (const Cas& c : {Cas{"a.ZVQ", true, static_cast<int>(GenreFichier::Classeur)},
                       Cas{"b.zvqh", true, static_cast<int>(GenreFichier::HyperClasseur)},
                       Cas{"c.ZvqH", true, static_cast<int>(GenreFichier::HyperClasseur)},
                       Cas{"d.txt", true, static_cast<int>(GenreFichier::Autre)}, Cas{"e.zvq", false, -1}}) {
    Essai e;
    const fs::path p = e.root / c.nom;
    if (c.cree) Fichier(p);
    e.Lancer(p.string());
    if (c.genre < 0) {
      EXPECT_TRUE(e.ouverts.empty()) << c.nom;
      continue;
    }
    ASSERT_EQ(e.ouverts.size(), 1u) << c.nom;
    EXPECT_EQ(e.ouverts[0].first, p.string());
    EXPECT_EQ(e.ouverts[0].second, c.genre) << c.nom;
  }
}

// Two club bases raise no question; a third does, and the answer Yes deletes them all.
TEST(SequenceDemarrage, BasesDeClubsEnTrop) {
  for (int n : {2, 3}) {
    Essai e;
    fs::create_directories(e.root / "TALVObasesClubs");
    for (int i = 0; i < n; ++i)
      BaseVide(e.root / "TALVObasesClubs" / ("baseClub_0762001" + std::to_string(i) + ".cds"));
    // This name lacks the baseClub_ prefix, so the file is neither counted nor deleted.
    Fichier(e.root / "TALVObasesClubs" / "autre.cds");
    BaseVide(e.root / "dehors.cds");  // a link to a file outside is not followed
    fs::create_symlink(e.root / "dehors.cds", e.root / "TALVObasesClubs" / "baseClub_lien.cds");
    // The answer is prepared in both runs, but with two bases no box is shown to use it.
    e.messages.Repondre(MsgButton::Yes);
    e.Lancer();
    if (n == 2) {
      EXPECT_TRUE(e.messages.shown.empty());
      EXPECT_EQ(FichiersBasesClubs(e.root.path()).size(), 2u);
      continue;
    }
    ASSERT_EQ(e.messages.shown.size(), 1u);
    const Message& m = e.messages.shown[0];
    EXPECT_EQ(m.caption, cp("Bases de licenciés"));
    // The folder holds five entries in this run: the three bases, autre.cds and the link. Only the
    // bases are counted.
    EXPECT_EQ(m.text.rfind(cp("Il y a 3 bases de licenciés dans le dossier TALVObasesClubs\r\r"), 0), 0u);
    // Counts the carriage returns of the whole text, the two checked just above included, so a
    // line added to or lost from the message is noticed.
    EXPECT_EQ(std::count(m.text.begin(), m.text.end(), '\r'), 11);
    EXPECT_EQ(m.style.background, 0xFF4040u);
    EXPECT_TRUE(m.style.bold && m.style.handCursor);
    EXPECT_TRUE(FichiersBasesClubs(e.root.path()).empty());
    EXPECT_TRUE(fs::exists(e.root / "TALVObasesClubs" / "autre.cds"));
    EXPECT_TRUE(fs::exists(e.root / "dehors.cds"));
  }
}

// A missing font is only a warning: one box is shown and the sequence still goes on until the
// window is ready.
TEST(SequenceDemarrage, PoliceArialAbsente) {
  Essai e;
  e.a.policeArialPresente = [] { return false; };
  e.Lancer();
  ASSERT_EQ(e.messages.shown.size(), 1u);
  EXPECT_EQ(e.messages.shown[0].text,
            cp("Attention :\rTALVO utilise la police Arial\rVous devez l'installer sur votre ordinateur"));
  EXPECT_TRUE(e.pret);
}

// Passes visit every monitor and start again from monitor 1 until one had a key pressed.
TEST(SequenceDemarrage, IdentificationDesEcrans) {
  std::vector<int> vus;
  int appels = 0;
  // The key does not cut the pass short. The fifth call answers true on monitor 2, yet monitor 3
  // is still visited, which makes six calls.
  IdentifierEcrans(3, [&](int i) {
    vus.push_back(i);
    return ++appels == 5;  // the key comes on the second monitor of the second pass
  });
  EXPECT_EQ(vus, (std::vector<int>{1, 2, 3, 1, 2, 3}));
  vus.clear();
  // With no monitor the callback is never called and so could never report a key; the function
  // must return at once instead of starting passes without end.
  IdentifierEcrans(0, [&](int i) {
    vus.push_back(i);
    return true;
  });
  EXPECT_TRUE(vus.empty());
}

// Start-up builds the base list from the club base files and fills the organisms table: the
// built-in list without the Internet, the cache file when it is under 30 days old and the Internet
// is reachable.
TEST(SequenceDemarrage, ListeDesBasesEtOrganismes) {
  class Reseau : public EtatReseau {
   public:
    bool ConnexionInternet() const override { return true; }
  } enLigne;
  // Both runs have the same fresh cache file, so only the state of the network decides between the
  // cache and the built-in list.
  for (const bool internet : {false, true}) {
    Essai e;
    fs::create_directories(e.root / "TALVObasesClubs");
    fs::create_directories(e.root / "TALVOconfig");
    {
      // The files are made through a separate TDATA on the same root. The tables of e.d are thus
      // not filled by the test, and what they hold afterwards comes from the sequence.
      RecordingMessageService m;
      TDATA b(e.root.path(), m);
      CreerTablesClasseur(b);
      const int r = b.CDSinscrits.AppendRow();
      b.CDSinscrits.Set(r, "NUMEROCLUB", Value(std::string("08750012")));
      b.CDSinscrits.Set(r, "NOMCLUB", Value(std::string("PPC")));
      b.CDSinscrits.Set(r, "MAJ", Value(std::string("01/11/2025 10:00:00")));
      ASSERT_TRUE(b.CDSinscrits.SaveToFile(e.root / "TALVObasesClubs" / "baseClub_PPC.cds").ok);
      CreerTablesConfiguration(b);
      b.CDSorganismes.AppendRow({Value(std::string("LIGUE")), Value(std::string("LIGUE EN CACHE")),
                                 Value(int32_t{16}), Value(std::string("L08"))});
      ASSERT_TRUE(b.CDSorganismes.SaveToFile(e.root / "TALVOconfig" / "baseOrganismes.cds").ok);
    }
    // Without this pointer the sequence behaves as off line. enLigne is declared outside the loop,
    // so it outlives each Essai that points to it.
    if (internet) e.a.reseau = &enLigne;
    EXPECT_EQ(e.Lancer(), IssueDemarrage::Pret);
    ASSERT_EQ(e.d.ListeBases.size(), 1u);
    // The club's number comes from the row in the file: the file's name has only PPC in it.
    EXPECT_EQ(e.d.ListeBases[0].NUMEROCLUB, "08750012");
    const auto ligne = std::find(e.lignes.begin(), e.lignes.end(), "Chargement des organismes");
    ASSERT_NE(ligne, e.lignes.end());
    EXPECT_EQ(*(ligne + 1), internet ? "Test organismes : 1" : "Test organismes : 0");
    // One row is the cached league; 131 is the size of the built-in list, whose first code is
    // FEDE.
    EXPECT_EQ(e.d.CDSorganismes.RowCount(), internet ? 1 : 131);
    EXPECT_EQ(std::get<std::string>(e.d.CDSorganismes.Get(0, "CODE")), internet ? "L08" : "FEDE");
    EXPECT_TRUE(e.messages.shown.empty());
  }
}

namespace {
// Notes the last log line at each question, which tells during which step the network was asked.
// The journal must be set and hold at least one line before the first question. The list is
// mutable because the method it is filled in is const.
class Interroge : public talvo::EtatReseau {
 public:
  bool ConnexionInternet() const override {
    questions.push_back(journal->back());
    return true;
  }
  const std::vector<std::string>* journal = nullptr;
  mutable std::vector<std::string> questions;
};
}  // namespace

TEST(Demarrage, DetectionWebUneFoisASonEtape) {
  Essai e;
  Interroge web;
  web.journal = &e.lignes;
  e.a.web = &web;
  EXPECT_EQ(e.Lancer(), IssueDemarrage::Pret);
  // Comparing with a list of one element checks both that the question came once and that it came
  // at that step.
  EXPECT_EQ(web.questions, std::vector<std::string>{"Détection web"});
}

namespace {

// The organisms the central server gives: one league at each level asked.
struct ServeurOrganismes {
  std::vector<char> niveaux;  // the levels asked, in order
  // The function returned captures this, so the server must outlive the actions that hold it.
  SourceOrganismes Source() {
    return [this](char niveau) -> std::optional<std::vector<LigneOrganisme>> {
      niveaux.push_back(niveau);
      // The level is a character and is added as a number: 'L' is 76, which gives the id 276, with
      // the label "SERVEUR L" and the code "SL".
      return std::vector<LigneOrganisme>{
          {"", std::string("SERVEUR ") + niveau, 200 + niveau, std::string("S") + niveau}};
    };
  }
};

}  // namespace

// What asks the network waits for SuiteDemarrage: the update check and the organisms' download are
// not run by the sequence, which ends ready with the built-in organisms; the suite then runs them
// with their log lines.
TEST(SequenceDemarrage, ReseauApresLaFenetrePrete) {
  // The two flags ask for the steps to be put off, and reportees tells the caller which ones
  // really were. Here the Internet is reachable and no cache exists, so both are.
  Essai e;
  talvo::test::EnLigne internet;
  ServeurOrganismes serveur;
  int verifications = 0;
  e.a.verifierVersion = [&] {
    ++verifications;
    return 3;
  };
  e.a.reseau = &internet;
  e.a.organismes = serveur.Source();
  e.a.versionsApresPret = e.a.organismesApresPret = true;
  EtapesReportees reportees;
  EXPECT_EQ(e.Lancer({}, &reportees), IssueDemarrage::Pret);
  EXPECT_TRUE(e.pret);
  EXPECT_EQ(verifications, 0);
  EXPECT_TRUE(serveur.niveaux.empty());
  EXPECT_TRUE(reportees.versions);
  EXPECT_TRUE(reportees.organismes);
  EXPECT_EQ(e.d.CDSorganismes.RowCount(), 131);  // the built-in list meanwhile
  EXPECT_EQ(std::count(e.lignes.begin(), e.lignes.end(), "Recherche des versions"), 0);
  EXPECT_EQ(std::count_if(e.lignes.begin(), e.lignes.end(),
                          [](const std::string& l) { return l.starts_with("Test organismes"); }),
            0);
  // Marks where the sequence's lines end, so that those of the suite can be compared alone.
  const size_t avant = e.lignes.size();

  EXPECT_EQ(SuiteDemarrage(e.d, e.a, reportees), IssueDemarrage::Pret);
  EXPECT_EQ(verifications, 1);
  // The levels are asked in this order and each gives one row, so the four rows replace the 131
  // built-in ones and row 2 is level L, code "SL".
  EXPECT_EQ(serveur.niveaux, (std::vector<char>{'F', 'Z', 'L', 'D'}));
  EXPECT_EQ(
      std::vector<std::string>(e.lignes.begin() + static_cast<long>(avant), e.lignes.end()),
      (std::vector<std::string>{"Recherche des versions", "la version est à jour", "Test organismes : 1"}));
  ASSERT_EQ(e.d.CDSorganismes.RowCount(), 4);
  EXPECT_EQ(std::get<std::string>(e.d.CDSorganismes.Get(2, "CODE")), "SL");
  EXPECT_TRUE(fs::exists(e.root / "TALVOconfig" / "baseOrganismes.cds"));  // the cache for the next start
  EXPECT_TRUE(e.messages.shown.empty());
}

// The cache file under 30 days old is read in its place: nothing waits on the server. Without the
// Internet, or when nothing may wait, the steps run in their place as before.
TEST(SequenceDemarrage, SeulLeReseauAttend) {
  struct Cas {
    bool cache, internet, differer;
    bool versionsReportees, organismesReportes;
    int lignesOrganismes;  // rows of CDSorganismes after the sequence
  };
  // In the first case the cache gives its one row at once and only the versions wait. In the
  // second the server cannot be reached, so the built-in list is final and the versions still
  // wait. In the third nothing may wait: the check runs in the sequence and the server's four rows
  // are there at its end.
  for (const Cas& k : {Cas{true, true, true, true, false, 1}, Cas{false, false, true, true, false, 131},
                       Cas{false, true, false, false, false, 4}}) {
    SCOPED_TRACE(std::to_string(k.cache) + std::to_string(k.internet) + std::to_string(k.differer));
    Essai e;
    if (k.cache) {
      fs::create_directories(e.root / "TALVOconfig");
      RecordingMessageService m;
      TDATA b(e.root.path(), m);
      CreerTablesConfiguration(b);
      b.CDSorganismes.AppendRow({Value(std::string("LIGUE")), Value(std::string("LIGUE EN CACHE")),
                                 Value(int32_t{16}), Value(std::string("L08"))});
      ASSERT_TRUE(b.CDSorganismes.SaveToFile(e.root / "TALVOconfig" / "baseOrganismes.cds").ok);
    }
    talvo::test::EnLigne internet;
    ServeurOrganismes serveur;
    int verifications = 0;
    e.a.verifierVersion = [&] {
      ++verifications;
      return 2;
    };
    if (k.internet) e.a.reseau = &internet;
    e.a.organismes = serveur.Source();
    e.a.versionsApresPret = e.a.organismesApresPret = k.differer;
    EtapesReportees reportees;
    EXPECT_EQ(e.Lancer({}, &reportees), IssueDemarrage::Pret);
    EXPECT_EQ(reportees.versions, k.versionsReportees);
    EXPECT_EQ(reportees.organismes, k.organismesReportes);
    EXPECT_EQ(verifications, k.versionsReportees ? 0 : 1);
    EXPECT_EQ(e.d.CDSorganismes.RowCount(), k.lignesOrganismes);
    EXPECT_EQ(serveur.niveaux.size(), k.lignesOrganismes == 4 ? 4u : 0u);
    const auto ligne = std::find(e.lignes.begin(), e.lignes.end(), "Chargement des organismes");
    ASSERT_NE(ligne, e.lignes.end());
    // The line logs 0 when the built-in list was used, and 1 when the organisms came from the
    // cache or the server.
    EXPECT_EQ(*(ligne + 1), k.lignesOrganismes == 131 ? "Test organismes : 0" : "Test organismes : 1");
  }
}

// An update check run after the window is usable still ends the application on its answers 1 and 4,
// and the organisms are then not asked.
TEST(SequenceDemarrage, SuiteFinitLApplication) {
  // Answer 2 is the contrast: the suite goes on, ends with Pret and asks the server for the
  // organisms.
  for (const int reponse : {1, 4, 2}) {
    Essai e;
    ServeurOrganismes serveur;
    talvo::test::EnLigne internet;
    e.a.verifierVersion = [reponse] { return reponse; };
    e.a.reseau = &internet;
    e.a.organismes = serveur.Source();
    // SuiteDemarrage is called here without the sequence before it, so the tables it fills and the
    // list of steps put off have to be prepared by hand.
    CreerTablesConfiguration(e.d);
    EtapesReportees reportees;
    reportees.versions = reportees.organismes = true;
    EXPECT_EQ(SuiteDemarrage(e.d, e.a, reportees), reponse == 2 ? IssueDemarrage::Pret : IssueDemarrage::Fin)
        << reponse;
    EXPECT_EQ(serveur.niveaux.empty(), reponse != 2) << reponse;
  }
}
