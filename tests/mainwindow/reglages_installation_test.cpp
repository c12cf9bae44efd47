// Settings of an installation, below their windows: file-name pattern, connection profiles, tab
// look, the small settings, the sheet configuration checks and rules, default sheets and usual
// clubs, as the files and the messages show them.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/catalogue.h"
#include "core/fichiers_config.h"
#include "core/profils.h"
#include "core/reglages.h"
#include "core/tables_classeur.h"
#include "core/tables_configuration.h"
#include "core/tdata.h"
#include "mainwindow/clubs_usuels.h"
#include "mainwindow/config_feuille.h"
#include "mainwindow/feuilles_defaut.h"
#include "mainwindow/noms_fichiers.h"
#include "mainwindow/onglets_config.h"
#include "mainwindow/petits_reglages.h"
#include "mainwindow/profils_dialogue.h"
#include "platform/atomic_file.h"
#include "platform/cp1252.h"
#include "support/temp_root.h"

namespace {

namespace fs = std::filesystem;
using talvo::cp;
using talvo::Profil;
using talvo::Value;

// Calls the settings functions directly, without their windows, on a TDATA rooted in a temporary
// folder. Most tests follow one path: fill an entry structure, save it, then check the file in
// TALVOconfig, the values read back and the last message shown. Relu loads the written file into a
// separate table, so a check sees the disk and not what d still holds in memory. Questions get
// their answer through messages before the call that asks them, and passwords go to an in-memory
// store.
class Reglages : public ::testing::Test {
 protected:
  // Declared first because d and config are built from its path.
  talvo::test::TempRoot racine;
  talvo::RecordingMessageService messages;
  TDATA d{racine.path(), messages};
  talvo::CoffreSecretsMemoire coffre;
  fs::path config = racine.path() / "TALVOconfig";

  void SetUp() override {
    CreerTablesClasseur(d);
    CreerTablesConfiguration(d);
    fs::create_directories(config);
  }
  // The raw bytes of a file in config, so a test can also search them for a text that must not be
  // there. A failed read is reported and gives an empty string.
  std::string Octets(const char* fichier) {
    std::string o;
    EXPECT_TRUE(talvo::LireFichier(config / fichier, o));
    return o;
  }
  // modele gives the column layout only: it is copied, and the load fills the copy, so the live
  // table keeps its rows.
  talvo::Table Relu(const talvo::Table& modele, const char* fichier) {
    talvo::Table t = modele;
    EXPECT_TRUE(t.LoadFromImage(Octets(fichier)));
    return t;
  }
  // Empty when nothing was shown, so comparing it with "" also proves that a call was silent.
  std::string Derniere() const { return messages.shown.empty() ? std::string() : messages.shown.back().text; }
};

// ------------------------------------------------------------------ file-name pattern

TEST_F(Reglages, PatternSavesTheFilledSlotsClosedUp) {
  // Every slot starts at 0, which means not filled; a pattern without one filled slot is refused
  // and writes no file.
  talvo::CasesNoms c{};
  EXPECT_FALSE(talvo::EnregistrerCasesNoms(d, c));
  EXPECT_EQ(Derniere(),
            cp("Cette configuration ne peut pas être sauvegardée, le nom de fichier serait vide !"));
  EXPECT_FALSE(fs::exists(config / "nomsFichiers.kcfg"));
  c[0] = 1;   // phase
  c[2] = 13;  // vs
  ASSERT_TRUE(talvo::EnregistrerCasesNoms(d, c));
  const talvo::Table t = Relu(d.CDScfgFichiers, "nomsFichiers.kcfg");
  ASSERT_EQ(t.RowCount(), 1);
  // The gap at c[1] is closed and the choices are stored one lower: slots 1, 0, 13 become two
  // items, "1" holding 0 and "2" holding 12. Reading adds the one back, which gives 1 and 13 side
  // by side.
  EXPECT_EQ(talvo::EntierDe(t.Get(0, "NBITEMS")), 2);
  EXPECT_EQ(talvo::EntierDe(t.Get(0, "1")), 0);
  EXPECT_EQ(talvo::EntierDe(t.Get(0, "2")), 12);
  const talvo::CasesNoms relu = talvo::LireCasesNoms(d);
  EXPECT_EQ(relu[0], 1);
  EXPECT_EQ(relu[1], 13);
  EXPECT_EQ(talvo::ExempleNoms(relu, talvo::ExemplesNomsFichiers(46000.5)), "Exemple : PH1_vs");
  // an empty save afterwards keeps the file
  EXPECT_FALSE(talvo::EnregistrerCasesNoms(d, talvo::CasesNoms{}));
  // The refusal comes before the write, so the two items saved earlier are still on disk.
  EXPECT_EQ(talvo::EntierDe(Relu(d.CDScfgFichiers, "nomsFichiers.kcfg").Get(0, "NBITEMS")), 2);
  talvo::DetruireCasesNoms(d);
  EXPECT_FALSE(fs::exists(config / "nomsFichiers.kcfg"));
  EXPECT_EQ(Derniere(), cp("La configuration a été détruite"));
}

TEST_F(Reglages, PatternNamesTheNewBinder) {
  talvo::CasesNoms c{};
  c[0] = 1;   // phase
  c[1] = 2;   // journée
  c[2] = 5;   // poule
  c[3] = 13;  // vs
  ASSERT_TRUE(talvo::EnregistrerCasesNoms(d, c));
  // The pattern takes its values from the current sheet: phase 2 gives PH2, day 7 gives J7, pool B
  // stays B, and the fixed "vs" closes the name, joined by underscores.
  d.FeuilleCourante.PHASE = "2";
  d.FeuilleCourante.NUMEROJOURNEE = "7";
  d.FeuilleCourante.POULERENCONTRE = "B";
  std::string nom;
  NomClasseurParDefaut(d, nom);
  EXPECT_EQ(nom, "PH2_J7_B_vs");
}

// ------------------------------------------------------------------ profiles

void AjouterProfil(TDATA& d, Profil p, const char* serveur, bool defaut, talvo::CoffreSecrets& coffre,
                   const char* mdp = "") {
  talvo::FicheProfil f;
  f.serveur = serveur;
  f.login = "moi";
  f.defaut = defaut;
  f.port = "25";
  f.motDePasse = mdp;
  // Row -1 asks for a new record. The function returns the row it wrote, so a result of 0 or more
  // means success; the rename test passes row 0 and expects 0 back.
  ASSERT_GE(talvo::EnregistrerFicheProfil(d, p, -1, f, coffre), 0);
}

TEST_F(Reglages, ClosingNeedsExactlyOneDefault) {
  struct Cas {
    Profil p;
    // One profile is added for each entry, with this value as its default flag.
    std::vector<bool> defauts;
    const char* refus;  // nullptr: closes
  };
  // An empty list may close, as may a list with one default. From two defaults on the text says 2,
  // even for three.
  const Cas cas[] = {
      {Profil::Smtp, {}, nullptr},
      {Profil::Smtp, {false}, "Aucun serveur SMTP par défaut.\rVeuillez corriger\r"},
      {Profil::Smtp, {true, false}, nullptr},
      {Profil::Smtp,
       {true, true},
       "Vous ne pouvez pas avoir 2 serveurs SMTP par défaut.\rVeuillez corriger\r"},
      {Profil::Ftp, {false, false}, "Aucun serveur FTP par défaut.\rVeuillez corriger\r"},
      {Profil::Ftp,
       {true, true, true},
       "Vous ne pouvez pas avoir 2 serveurs FTP par défaut.\rVeuillez corriger\r"},
      {Profil::Proxy, {false}, "Aucun Proy par défaut.\rVeuillez corriger\r"},
      {Profil::Proxy, {true, true}, "Vous ne pouvez pas avoir 2 proxy par défaut.\rVeuillez corriger\r"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.p) << " " << c.defauts.size());
    // Each case starts without a file, and opening has to create it; rows of the case before would
    // otherwise count as defaults.
    fs::remove(config / talvo::FichierProfils(c.p));
    talvo::OuvrirProfils(d, c.p, coffre);
    EXPECT_TRUE(fs::exists(config / talvo::FichierProfils(c.p)));
    int n = 0;
    // The names s0, s1 and so on keep the profiles of one case apart.
    for (bool def : c.defauts) AjouterProfil(d, c.p, ("s" + std::to_string(n++)).c_str(), def, coffre);
    messages.shown.clear();
    EXPECT_EQ(talvo::FermetureProfilsPermise(d, c.p), c.refus == nullptr);
    // A list that may close shows nothing.
    EXPECT_EQ(Derniere(), c.refus ? cp(c.refus) : "");
  }
}

TEST_F(Reglages, PasswordsLiveInTheStoreOnly) {
  talvo::OuvrirProfils(d, Profil::Smtp, coffre);
  AjouterProfil(d, Profil::Smtp, "mail.club.fr", true, coffre, "Zorglub7");
  // The file is searched byte by byte for the password in clear; it must be in the store alone.
  EXPECT_EQ(Octets("smtp.kcfg").find("Zorglub7"), std::string::npos);
  auto p = talvo::ProfilParDefaut(d, Profil::Smtp, coffre);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->serveur, "mail.club.fr");
  EXPECT_EQ(p->login, "moi");
  EXPECT_EQ(p->port, 25);
  EXPECT_FALSE(p->motDePasse.aDemander);
  EXPECT_EQ(p->motDePasse.valeur, "Zorglub7");
  // renamed without a new password: the password follows
  talvo::FicheProfil f = talvo::LireFicheProfil(d, Profil::Smtp, 0);
  // The form does not give the stored password back. Saving it with the field still empty
  // therefore means "keep the old one", not "erase it".
  EXPECT_TRUE(f.motDePasse.empty());
  f.serveur = "smtp.club.fr";
  ASSERT_EQ(talvo::EnregistrerFicheProfil(d, Profil::Smtp, 0, f, coffre), 0);
  // The old server name finds nothing any more, while the new one is found despite blanks around
  // it and another letter case.
  EXPECT_FALSE(talvo::LireProfil(d, Profil::Smtp, "mail.club.fr", coffre));
  p = talvo::LireProfil(d, Profil::Smtp, " SMTP.club.fr ", coffre);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->motDePasse.valeur, "Zorglub7");
  // The password moved with the rename: a copy left under the old name would make two entries.
  EXPECT_EQ(coffre.entrees.size(), 1u);
}

TEST_F(Reglages, WithoutAStoreThePasswordIsAskedMaskedAtUse) {
  // With the store out of reach the save still succeeds, but the password is kept nowhere, and the
  // profile is marked to ask for it.
  coffre.disponible = false;
  talvo::OuvrirProfils(d, Profil::Ftp, coffre);
  AjouterProfil(d, Profil::Ftp, "ftp.club.fr", true, coffre, "perdu");
  EXPECT_EQ(Octets("ftp.kcfg").find("perdu"), std::string::npos);
  const auto p = talvo::ProfilParDefaut(d, Profil::Ftp, coffre);
  ASSERT_TRUE(p);
  EXPECT_TRUE(p->motDePasse.aDemander);
  messages.RepondreTexte("tape");
  EXPECT_EQ(talvo::MotDePasseConnexion(d, *p), "tape");
  ASSERT_EQ(messages.textesDemandes.size(), 1u);
  EXPECT_TRUE(messages.textesDemandes[0].masque);
  EXPECT_EQ(messages.textesDemandes[0].invite, "Mot de passe de moi@ftp.club.fr :");
  // No text stands for a cancelled question; the caller then gets no password at all, not an empty
  // one.
  messages.RepondreTexte(std::nullopt);
  EXPECT_FALSE(talvo::MotDePasseConnexion(d, *p));
}

TEST_F(Reglages, DeletingAProfileAsksAndForgetsItsPassword) {
  for (Profil k : {Profil::Proxy, Profil::Ftp}) {
    talvo::OuvrirProfils(d, k, coffre);
    AjouterProfil(d, k, "hote", true, coffre, "secret");
    // Cancel first, to show that the row stays: the second call still finds row 0 to delete.
    messages.Repondre(talvo::MsgButton::Cancel);
    EXPECT_FALSE(talvo::SupprimerProfil(d, k, 0, coffre));
    EXPECT_EQ(Derniere(), cp("Voulez vous vraiment supprimer cet enregistrement ?\rhote"));
    messages.Repondre(talvo::MsgButton::Ok);
    EXPECT_TRUE(talvo::SupprimerProfil(d, k, 0, coffre));
    // Reopened from disk, so the deletion must have reached the file and not only the table.
    talvo::OuvrirProfils(d, k, coffre);
    EXPECT_EQ(talvo::TableProfils(d, k).RowCount(), 0);
    EXPECT_FALSE(talvo::ProfilParDefaut(d, k, coffre));
  }
  // Checked after both kinds of profile, so each deletion also took its password out of the store.
  EXPECT_TRUE(coffre.entrees.empty());
}

// ------------------------------------------------------------------ tab look

TEST_F(Reglages, TabLookWrittenAtClose) {
  // Before the first save there is no value at all, which a caller can tell from saved settings.
  EXPECT_FALSE(talvo::LireSaisieOnglets(d));
  talvo::SaisieOnglets s;
  s.gauche = true;
  s.espace = true;
  s.gaucheTexte = "";  // emptied: 130, not the 300 it showed
  s.espaceTexte = "-5";
  ASSERT_TRUE(talvo::EnregistrerSaisieOnglets(d, s));
  const talvo::Table t = Relu(d.CDSonglets, "onglets.kcfg");
  ASSERT_EQ(t.RowCount(), 1);
  EXPECT_EQ(talvo::EntierDe(t.Get(0, "RG_POSITION")), 1);
  // The emptied field falls back to 130, as does LARGEUR_ONGLET, which the test leaves alone. The
  // spacing keeps its negative value, so -5 is a legal entry.
  EXPECT_EQ(talvo::EntierDe(t.Get(0, "LARGEUR_GAUCHE")), 130);
  EXPECT_EQ(talvo::EntierDe(t.Get(0, "ESPACE_ONGLET")), -5);
  EXPECT_EQ(talvo::EntierDe(t.Get(0, "LARGEUR_ONGLET")), 130);
  EXPECT_TRUE(talvo::EntierDe(t.Get(0, "CB_ESPACE")));
  // a second close edits the same row
  s.gauche = false;
  ASSERT_TRUE(talvo::EnregistrerSaisieOnglets(d, s));
  const talvo::Table u = Relu(d.CDSonglets, "onglets.kcfg");
  ASSERT_EQ(u.RowCount(), 1);
  EXPECT_EQ(talvo::EntierDe(u.Get(0, "RG_POSITION")), 0);
  ASSERT_TRUE(talvo::LireSaisieOnglets(d));
  // Read back through the function as well: position 0 in the file means that gauche is false.
  EXPECT_FALSE(talvo::LireSaisieOnglets(d)->gauche);
}

// ------------------------------------------------------------------ small settings

class LecteursFaux : public talvo::LecteursAmovibles {
 public:
  std::vector<fs::path> Liste() const override { return liste; }
  // Filled by the test: the drives the code under test believes are plugged in.
  std::vector<fs::path> liste;
};

TEST_F(Reglages, SecondBackupFolderHasOneTrailingSeparator) {
  talvo::Reglages r;
  LecteursFaux l;
  // No removable drive gives no starting folder; with several, the first in the list is proposed.
  EXPECT_FALSE(talvo::DossierDepartDoubleSauvegarde(l));
  l.liste = {"/media/cle", "/media/autre"};
  EXPECT_EQ(*talvo::DossierDepartDoubleSauvegarde(l), fs::path("/media/cle"));
  talvo::FichierReglages f(d.Racine);
  // Zero, one or two separators at the end all give the same path with exactly one.
  for (const char* choisi : {"/media/cle/sauve", "/media/cle/sauve/", "/media/cle/sauve//"}) {
    talvo::ChoisirDoubleSauvegarde(d, r, fs::path(choisi));
    EXPECT_EQ(r.DossierDoubleSauvegarde, "/media/cle/sauve/");
    // The choice goes both to the settings in memory and to the file, so the two have to agree
    // after each call.
    EXPECT_EQ(f.LireTexte(talvo::kDoubleSauvegarde), "/media/cle/sauve/");
  }
  // No path stands for a cancelled choice: a message is shown and the folder saved before stays.
  talvo::ChoisirDoubleSauvegarde(d, r, std::nullopt);
  EXPECT_EQ(Derniere(), cp("Le dossier n'a pas été sélectionné"));
  EXPECT_EQ(f.LireTexte(talvo::kDoubleSauvegarde), "/media/cle/sauve/");
  talvo::SansDoubleSauvegarde(d, r);
  EXPECT_EQ(r.DossierDoubleSauvegarde, "");
  // The key stays in the file with an empty value; it is not removed.
  EXPECT_TRUE(f.Ini().ValueExists("DOSSIER_DOUBLE_SAUVEGARDE", "dossier"));
  EXPECT_EQ(f.LireTexte(talvo::kDoubleSauvegarde), "");
}

TEST_F(Reglages, MailingOptionsAndText) {
  EXPECT_FALSE(talvo::LireExpeditionResultats(d).options[0]);  // no file: unticked
  talvo::FichierReglages f(d.Racine);
  // Writing one key makes the file exist, and that turns the default round: without a file the
  // options read unticked, with one an absent key reads ticked.
  f.Ecrire(talvo::CleExpedition(1), 0);
  talvo::ExpeditionResultats e = talvo::LireExpeditionResultats(d);
  EXPECT_FALSE(e.options[0]);
  EXPECT_TRUE(e.options[1]);  // absent key: ticked
  // Mixed line ends, blanks in front and empty lines at the end, to show what a save tidies.
  e.texte = "  Bonjour\nvoici la feuille\r\nCordialement\n\n\n";
  talvo::EnregistrerExpeditionResultats(d, e);
  EXPECT_EQ(Derniere(), cp("La configuration est sauvegardée\r"));
  // Three lines are counted: the empty ones at the end are dropped and "Bonjour" loses its leading
  // blanks. Reading back puts \r\n after each line, the last included.
  EXPECT_EQ(f.LireEntier(talvo::kNbLignesMessagerie), 3);
  EXPECT_EQ(f.LireTexte(talvo::CleLigneMessagerie(0)), "Bonjour");
  EXPECT_EQ(f.LireTexte(talvo::CleLigneMessagerie(2)), "Cordialement");
  EXPECT_EQ(talvo::LireExpeditionResultats(d).texte, "Bonjour\r\nvoici la feuille\r\nCordialement\r\n");
}

TEST_F(Reglages, DefaultOrganismNeedsThreeLevelsAndDestroysOnlyItsSections) {
  talvo::Table& t = d.CDSorganismes;
  t.AppendRow({Value("CD40"), Value(cp("Comité des Landes")), Value(140), Value("D40")});
  t.AppendRow({Value("LNA"), Value("Ligue NA"), Value(12), Value("L10")});
  t.AppendRow({Value("Z"), Value("Zone 5"), Value(5), Value("Z05")});
  // The level is the first letter of the code in the last column: 'D' finds D40, although the
  // first column of that row says CD40.
  const auto comites = talvo::OrganismesDuNiveau(d, 'D');
  ASSERT_EQ(comites.size(), 1u);
  EXPECT_EQ(comites[0].id, 140);
  std::array<std::optional<talvo::OrganismeChoisi>, 3> choix{comites[0], talvo::OrganismesDuNiveau(d, 'L')[0],
                                                             std::nullopt};
  talvo::FichierReglages f(d.Racine);
  // A key outside the ORGA sections, there to show that the destruction below leaves the rest of
  // the file alone.
  f.Ecrire(talvo::kMode, 1);
  // The third choice is empty, so nothing is saved, not even the two good ones.
  EXPECT_FALSE(talvo::EnregistrerOrganismesDefaut(d, choix));
  EXPECT_EQ(Derniere(), "Erreur de saisie");
  EXPECT_FALSE(f.Ini().SectionExists("ORGA1"));
  choix[2] = talvo::OrganismesDuNiveau(d, 'Z')[0];
  ASSERT_TRUE(talvo::EnregistrerOrganismesDefaut(d, choix));
  // The choices are passed in the order D, L, Z but stored as section 1 for L, 2 for Z and 3 for
  // D. The three checks read a code, a number and a name, so one of each field is covered.
  EXPECT_EQ(f.LireTexte(talvo::CleOrganisme(1, "L")), "L10");
  EXPECT_EQ(f.LireEntier(talvo::CleOrganisme(2, "Z")), 5);
  EXPECT_EQ(f.LireTexte(talvo::CleOrganisme(3, "D")), cp("Comité des Landes"));
  talvo::DetruireOrganismesDefaut(d);
  for (const char* s : {"ORGA1", "ORGA2", "ORGA3"}) EXPECT_FALSE(f.Ini().SectionExists(s));
  EXPECT_EQ(f.LireEntier(talvo::kMode), 1);
  EXPECT_EQ(Derniere(), cp("La configuration a été détruite\r"));
}

// A copies box holds one digit from 1 to 9: "-2", "11", "0", an empty box or a letter refuse the
// whole save and leave no file; blanks around the digit are not counted.
TEST_F(Reglages, CopiesTakeOneDigitFromOneToNine) {
  auto boites = talvo::LireNombresExemplaires(d);
  // Without a settings file a box reads "1".
  EXPECT_EQ(boites[32], "1");
  boites[0] = "9";
  boites[5] = " 4 ";
  // Only box 10 is spoiled while the others are good, so the returned 10 is the index of the
  // faulty box.
  for (const char* refus : {"0", "", "x", "-2", "11", "12", "-3", "1 2"}) {
    auto b = boites;
    b[10] = refus;
    EXPECT_EQ(talvo::ExemplairesRefuses(b), 10) << refus;
    EXPECT_FALSE(talvo::EnregistrerNombresExemplaires(d, b)) << refus;
    EXPECT_EQ(Derniere(), "Erreur de saisie.");
  }
  // Eight refused saves have not created the file; -1 below then means that every box is accepted.
  EXPECT_FALSE(fs::exists(talvo::CheminReglages(d.Racine)));
  EXPECT_EQ(talvo::ExemplairesRefuses(boites), -1);
  ASSERT_TRUE(talvo::EnregistrerNombresExemplaires(d, boites));
  const auto relu = talvo::LireNombresExemplaires(d);
  EXPECT_EQ(relu[0], "9");
  EXPECT_EQ(relu[5], "4");
  EXPECT_EQ(Derniere(), cp("Sauvegardé"));
}

// ------------------------------------------------------------------ sheet configuration

talvo::SaisieConfig SaisieComplete() {
  // An entry that passes every check, so in the cases below the one field changed is the one
  // refused.
  talvo::SaisieConfig s;
  s.libelleEquipe = "Pomarez 1";
  s.codeFeuille = "4014";
  s.heure = "20";
  s.minutes = "30";
  s.comptage = 2;
  s.points = "12";
  s.manches = 2;
  s.decalage = "0";
  s.sexe = 0;
  s.titre = "Championnat";
  s.scoreAcquis = 0;
  // The blanks are wanted: the check has to trim them when it copies the value to
  // divisionRencontre.
  s.divisionZuno = " R3 ";
  return s;
}

TEST_F(Reglages, EighteenChecksInOrder) {
  using S = talvo::SaisieConfig;
  struct Cas {
    std::function<void(S&)> changer;
    // Number of the check expected to fail, counted from 1, or 0 when the entry passes; textes
    // holds the message for check n at index n - 1.
    int check;
  };
  // The limits are taken on both sides: hour 24 passes and 25 fails, minute 60 fails. A field that
  // is only blanks counts as empty (check 3), while a letter fails later as not a number (check
  // 9).
  const Cas cas[] = {
      {[](S& s) { s.libelleEquipe = "  "; }, 1},
      {[](S& s) { s.codeFeuille = ""; }, 2},
      {[](S& s) { s.heure = " "; }, 3},
      {[](S& s) { s.minutes = ""; }, 4},
      {[](S& s) { s.comptage = -1; }, 5},
      {[](S& s) { s.points = "1 2"; }, 6},
      {[](S& s) { s.points = "0"; }, 7},
      {[](S& s) { s.manches = -1; }, 8},
      {[](S& s) { s.heure = "h"; }, 9},
      {[](S& s) { s.heure = "-1"; }, 10},
      {[](S& s) { s.heure = "25"; }, 11},
      {[](S& s) { s.heure = "24"; }, 0},
      {[](S& s) { s.minutes = "m"; }, 12},
      {[](S& s) { s.minutes = "-3"; }, 13},
      {[](S& s) { s.minutes = "60"; }, 14},
      {[](S& s) { s.minutes = "7"; }, 0},
      {[](S& s) { s.decalage = ""; }, 15},
      {[](S& s) { s.sexe = -1; }, 16},
      {[](S& s) { s.titre = ""; }, 17},
      {[](S& s) { s.scoreAcquis = -1; }, 18},
      {[](S& s) {
         // Two faults at once: the empty minutes are check 4 and hour 99 is check 11. Only the
         // first is reported, which fixes the order.
         s.minutes = "";
         s.heure = "99";
       },
       4},
  };
  const char* const textes[] = {
      "Vous devez sasir le libellé de l'équipe.\rAbandon\r",
      "Vous devez choisir une feuille.\rAbandon\r",
      "Vous devez saisir une heure.\rAbandon\r",
      "Vous devez saisir les minutes.\rAbandon\r",
      "Le Décompte des points partie n'a pas été sélectionné.\rRecommencez.",
      "Le nombre de points rencontre est erroné.\rRecommencez.",
      "La partie ne peut pas se jouer sur moins de 0 point.\rRecommencez.",
      "Le nombre de manches n'a pas été sélectionné.\rRecommencez.",
      "Le champ Heure doit être un nombre.\rRecommencez.",
      "Le champ Heure ne peut pas être négatif.\rRecommencez.",
      "Le champ Heure ne peut pas être supérieur à 24.\rRecommencez.",
      "Le champ Minutes doit être un nombre.\rRecommencez.",
      "Le champ Minutes ne peut pas être négatif.\rRecommencez.",
      "Le champ Minutes ne peut pas être supérieur à 59.\rRecommencez.",
      "Le décalage par rapport à la date ZUNO n'est pas saisi.\rRecommencez.",
      "Vous n'avez pas choisi le sexe.\rRecommencez.",
      "Vous n'avez pas défini le titre.\rRecommencez.",
      "Vous n'avez pas défini le score acquis.\rRecommencez.",
  };
  for (size_t i = 0; i < std::size(cas); ++i) {
    SCOPED_TRACE(i);
    S s = SaisieComplete();
    cas[i].changer(s);
    messages.shown.clear();
    EXPECT_EQ(talvo::VerifierSaisieConfig(messages, s), cas[i].check);
    if (cas[i].check == 0) {
      EXPECT_TRUE(messages.shown.empty());
      // An accepted entry is also completed by the check: the division is trimmed, and couleur,
      // which the test did not set, holds 16777215.
      EXPECT_EQ(s.divisionRencontre, "R3");
      EXPECT_EQ(s.couleur, "16777215");
    } else {
      EXPECT_EQ(Derniere(), cp(textes[cas[i].check - 1]));
    }
  }
}

TEST_F(Reglages, CountingRuleGivesThePoints) {
  talvo::SaisieConfig s = SaisieComplete();
  // Code 0 means that no sheet was chosen; the rule then undoes the choice of counting (-1) and
  // empties the points.
  s.codeFeuille = "0";
  s.comptage = 1;
  talvo::RegleComptage(messages, s);
  EXPECT_EQ(Derniere(), cp("Le type de feuille n'a pas été choisi "));
  EXPECT_EQ(s.comptage, -1);
  EXPECT_EQ(s.points, "");
  // a sheet code of 9 games
  int neuf = 0;
  // Takes the first code that has nine games, so the test does not depend on a particular sheet
  // code.
  for (int code = 1; code < 10000 && !neuf; ++code)
    if (NombreParties(code) == 9) neuf = code;
  ASSERT_GT(neuf, 0);
  s.codeFeuille = std::to_string(neuf);
  // With nine games, counting 0 gives 9 points and counting 1 gives 27, three for each game, both
  // locked. Counting 2 unlocks the field, where the 27 of the step before still stands.
  for (auto [comptage, points, verrou] : {std::tuple{0, "9", true}, {1, "27", true}, {2, "27", false}}) {
    s.comptage = comptage;
    talvo::RegleComptage(messages, s);
    EXPECT_EQ(s.points, points);
    EXPECT_EQ(s.pointsVerrouilles, verrou);
  }
  // This warning comes from counting 2, the last one tried.
  EXPECT_EQ(Derniere(), cp("Attention, aucun contrôle sur le nombre de points rencontre"));
}

// A rule file of one division, as the federation's site gives it.
void EcrireRegles(TDATA& d, const fs::path& fichier, int division, const std::string& titre, int heure) {
  // Works on a copy of the table, emptied first, so the rules held by d are not touched while the
  // file is made.
  talvo::Table t = d.CDSregleCompo;
  t.EmptyDataSet();
  const int r = t.AppendRow();
  // Differs from the division on purpose: after loading, the rule is expected to carry the
  // division's number instead.
  t.Set(r, "IDREGLECOMPO", Value(77));
  t.Set(r, "IDDIVISION", Value(division));
  t.Set(r, "GENREFEUILLE", Value(4014));
  t.Set(r, "TITREGENERAL", Value(titre));
  t.Set(r, "DIVISIONRENCONTRE", Value("R2"));
  t.Set(r, "SETS", Value(3));
  t.Set(r, "POINTSRENCONTRE", Value(14));
  t.Set(r, "SEXE", Value(1));
  t.Set(r, "RGSCOREACQUIS", Value(1));
  t.Set(r, "COMPTAGE", Value(2));
  t.Set(r, "HEURERENCONTRE", Value(heure));
  t.Set(r, "MINUTESRENCONTRE", Value(30));
  t.Set(r, "EMETTEUR", Value("L10"));
  ASSERT_TRUE(t.SaveToFile(fichier));
}

TEST_F(Reglages, DivisionRuleFixesTheChoices) {
  const fs::path f = config / "L10.Rcfg";
  EcrireRegles(d, f, 555, "", 20);
  talvo::SaisieConfig s = SaisieComplete();
  s.idDivision = "555";
  // Hour 0 counts as not set, so the rule's 20 h 30 is taken.
  s.heure = "0";
  ASSERT_TRUE(talvo::AppliquerFichierRegles(d, f, s));
  EXPECT_TRUE(s.verrouille);
  EXPECT_EQ(s.codeFeuille, "4014");
  // The rule's title is empty here, so a standard title takes its place; the entry's own
  // "Championnat" does not stay.
  EXPECT_EQ(s.titre, cp("Championnat par équipes"));
  EXPECT_EQ(s.divisionRencontre, "R2");
  // SETS holds the number 3 while manches holds the position of the choice, one lower: 3 becomes
  // 2.
  EXPECT_EQ(s.manches, 2);
  EXPECT_EQ(s.points, "14");
  EXPECT_EQ(s.sexe, 1);
  EXPECT_EQ(s.scoreAcquis, 1);
  EXPECT_EQ(s.comptage, 2);
  EXPECT_EQ(s.heure, "20");
  EXPECT_EQ(s.minutes, "30");
  const int r = d.CDSregleCompo.FindRow("IDDIVISION", Value(555));
  ASSERT_GE(r, 0);
  // The rule stays in the table under the division's number, 555 in place of the file's 77.
  EXPECT_EQ(talvo::EntierDe(d.CDSregleCompo.Get(r, "IDREGLECOMPO")), 555);
  EXPECT_EQ(talvo::TexteDe(d.CDSregleCompo.Get(r, "EMETTEUR")), "L10");
  EXPECT_EQ(d.CDSregleCompo1.RowCount(), 0);
  // a set hour stays; another division locks nothing
  talvo::SaisieConfig t = SaisieComplete();
  t.idDivision = "555";
  ASSERT_TRUE(talvo::AppliquerFichierRegles(d, f, t));
  EXPECT_EQ(t.heure, "20");
  EXPECT_EQ(t.minutes, "30");
  // Applying the same file twice still leaves one row: the rule is replaced and not added again.
  EXPECT_EQ(d.CDSregleCompo.RowCount(), 1);
  talvo::SaisieConfig u = SaisieComplete();
  u.idDivision = "556";
  // The file is valid but has no rule for division 556, so the call returns false and the entry
  // keeps its own title.
  EXPECT_FALSE(talvo::AppliquerFichierRegles(d, f, u));
  EXPECT_FALSE(u.verrouille);
  EXPECT_EQ(u.titre, "Championnat");
}

TEST_F(Reglages, OpeningFetchesTheOrganismRuleAndLeavesNoFile) {
  d.CDSorganismes.AppendRow({Value("LNA"), Value("Ligue"), Value(12), Value("L10")});
  // A code that climbs out of the folder, used further down to show that no request is built from
  // it.
  d.CDSorganismes.AppendRow({Value("X"), Value("Mal"), Value(13), Value("../x")});
  const fs::path source = racine.path() / "source.Rcfg";
  EcrireRegles(d, source, 555, "Coupe", 20);
  std::vector<std::string> demandes;
  // Stands in for the download: it notes the path asked for and writes the prepared file only for
  // L10.
  auto telecharger = [&](const std::string& chemin, const fs::path& fichier) {
    demandes.push_back(chemin);
    if (chemin != "/sportif/talvo/reglesCompo/L10.Rcfg") return false;  // a 404
    fs::copy_file(source, fichier);
    return true;
  };
  talvo::SaisieConfig s = SaisieComplete();
  s.idDivision = "555";
  // Organism 12 leads to code L10 in the table above, and the code gives the name of the file to
  // fetch.
  s.idOrganisme = 12;
  EXPECT_TRUE(talvo::OuvrirSaisieConfig(d, s, telecharger));
  EXPECT_TRUE(s.verrouille);
  EXPECT_EQ(s.titre, "Coupe");
  // The fetched file is only a passage: its rule is taken over and the file deleted.
  EXPECT_FALSE(fs::exists(config / "L10.Rcfg"));
  // a code that could name another file is never asked for
  talvo::SaisieConfig m = SaisieComplete();
  m.idOrganisme = 13;
  EXPECT_FALSE(talvo::OuvrirSaisieConfig(d, m, telecharger));
  // Still the single request for L10.
  EXPECT_EQ(demandes.size(), 1u);
  // no fetcher: nothing locked
  EXPECT_FALSE(talvo::OuvrirSaisieConfig(d, s, {}));
  // s came in locked by the first opening, so an opening without a rule has to clear the lock and
  // not just leave it.
  EXPECT_FALSE(s.verrouille);
}

TEST_F(Reglages, RuleFileOfAnotherLayoutIsRefused) {
  const fs::path f = config / "L10.Rcfg";
  // A well-formed table file with the columns of the clubs: it can be loaded, but it is not a rule
  // file.
  talvo::Table autre = d.CDSnumclub;
  autre.AppendRow({Value(1), Value("12345678"), Value("Club")});
  ASSERT_TRUE(autre.SaveToFile(f));
  talvo::SaisieConfig s = SaisieComplete();
  EXPECT_FALSE(talvo::AppliquerFichierRegles(d, f, s));
  talvo::Table vue;
  // The viewer has to refuse the same file, and its table stays empty.
  EXPECT_FALSE(talvo::ChargerReglesVisionneuse(d, "L10", vue));
  EXPECT_TRUE(messages.Contient(cp("n'est pas un fichier de règles de composition")));
  EXPECT_EQ(vue.RowCount(), 0);
}

TEST_F(Reglages, ViewerReadsIntoItsOwnTable) {
  // A row of the open binder. The viewer must not replace it, which the last lines check by its
  // description.
  d.CDSregleCompo.AppendRow({Value(9), Value("du classeur"), Value(9)});
  EcrireRegles(d, config / "L10.Rcfg", 555, "", 20);
  talvo::Table vue;
  // A path, a small letter, too long a code and an empty one are refused on their form, although
  // L10.Rcfg is there.
  for (const char* code : {"../L10", "l10", "L1000X", ""}) {
    messages.shown.clear();
    EXPECT_FALSE(talvo::ChargerReglesVisionneuse(d, code, vue));
    EXPECT_EQ(Derniere(), cp("Code d'organisme incorrect.\rAbandon\r"));
  }
  ASSERT_TRUE(talvo::ChargerReglesVisionneuse(d, "L10", vue));
  EXPECT_EQ(vue.RowCount(), 1);
  ASSERT_EQ(d.CDSregleCompo.RowCount(), 1);
  EXPECT_EQ(talvo::TexteDe(d.CDSregleCompo.Get(0, "DESCRIPTIONREGLE")), "du classeur");
}

// ------------------------------------------------------------------ default sheets

TEST_F(Reglages, TeamSavedOnceWithItsClubNumberAsText) {
  std::vector<talvo::LigneDefaut> grille = talvo::GrilleFeuillesDefaut(d);
  EXPECT_TRUE(grille.empty());
  std::vector<int> vus;
  // One team goes into the empty grid and is split on the way: "R3 Poule B" gives division R3 and
  // pool B, and the caption is cut before " - Phase 1".
  talvo::FusionnerEquipes(
      grille, "03400024",
      {{4711, "R3 Poule B", "cx_poule=88&D1=99&organisme_pere=12", "POMAREZ 1 - Phase 1", 12, 99, 88}}, true,
      vus);
  ASSERT_EQ(grille.size(), 1u);
  talvo::SaisieConfig s = talvo::SaisieDeLigne(grille[0]);
  // Kept as text, because a number would lose the leading 0.
  EXPECT_EQ(s.numeroClub, "03400024");
  EXPECT_EQ(s.idOrganisme, 12);
  EXPECT_EQ(s.divisionZuno, "R3");
  EXPECT_EQ(s.libelleEquipe, "POMAREZ 1");
  s.codeFeuille = "4014";
  s.comptage = 1;
  s.points = "42";
  s.sexe = 2;
  s.manches = 2;
  // Saved twice on purpose: the second save must find the row of the first and change it, so one
  // row is expected.
  for (int fois = 0; fois < 2; ++fois) ASSERT_TRUE(talvo::EnregistrerConfigEquipe(d, s, grille[0]));
  EXPECT_EQ(Derniere(), cp("Enregistrement effectué.\r"));
  const talvo::Table t = Relu(d.CDSconfig, "feuillesDefaut.kcfg");
  ASSERT_EQ(t.RowCount(), 1);
  EXPECT_EQ(talvo::TexteDe(t.Get(0, "NUMEROCLUB")), "03400024");
  EXPECT_EQ(talvo::EntierDe(t.Get(0, "IDEQUIPE")), 4711);
  EXPECT_EQ(talvo::EntierDe(t.Get(0, "IDDIVISION")), 99);
  EXPECT_EQ(talvo::EntierDe(t.Get(0, "IDPOULE")), 88);
  EXPECT_EQ(talvo::TexteDe(t.Get(0, "POULEZUNO")), "B");
  // The choice at position 2 is written as the real number, 3.
  EXPECT_EQ(talvo::EntierDe(t.Get(0, "MANCHESGAGNANTES")), 3);
  // Saving also brings the grid line up to date: sexe 2 shows as "Mixte" without the grid being
  // rebuilt.
  EXPECT_EQ(grille[0][16], "Mixte");
  EXPECT_EQ(grille[0][21], "1");
  // a row an earlier version stored as a number reads with its 0 back
  d.CDSconfig.Set(0, "NUMEROCLUB", Value("3400024"));
  EXPECT_EQ(talvo::GrilleFeuillesDefaut(d)[0][0], "03400024");
}

TEST_F(Reglages, ClubSearchListsATeamFoundTwiceOnce) {
  const std::string club = "<liste><club><nom>TT POMAREZ</nom><numero>03400024</numero></club></liste>";
  const std::string equipesA =
      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><liste><equipe><idequipe>4711</idequipe>"
      "<libdivision>R3 Poule "
      "B</libdivision><liendivision>cx_poule=88&amp;D1=99&amp;organisme_pere=12</liendivision>"
      "<libequipe>POMAREZ 1 - Phase 2</libequipe></equipe></liste>";
  // The full list names team 4711 a second time and adds 4712, so a merge by team number gives two
  // rows and a plain append three.
  const std::string toutes =
      "<liste><equipe><idequipe>4711</idequipe><libequipe>POMAREZ 1 - Phase 2</libequipe></equipe>"
      "<equipe><idequipe>4712</idequipe><libdivision>D1</libdivision><libequipe> Pomarez 2 "
      "\xE9</libequipe></equipe></liste>";
  std::vector<std::string> demandes;
  // Answers by service name; for the teams the end of the parameters tells the type A request from
  // the other one.
  auto requete = [&](const std::string& service, const std::string& params) -> std::optional<std::string> {
    demandes.push_back(service + params);
    if (service == "xml_recup_club") return club;
    return params.ends_with("=A") ? equipesA : toutes;
  };
  std::vector<talvo::LigneDefaut> grille;
  // Seven characters: refused before any request goes out, as the empty list of requests shows.
  talvo::RechercherEquipesClub(d, grille, "0340002", requete);
  EXPECT_EQ(Derniere(), cp("Il ne peut y avoir que 8 caractères (n° club)"));
  EXPECT_TRUE(demandes.empty());
  // A second full search must leave the grid at two rows. The confirmation is answered anew each
  // time.
  for (int fois = 0; fois < 2; ++fois) {
    messages.Repondre(talvo::MsgButton::Yes);
    talvo::RechercherEquipesClub(d, grille, "03400024", requete);
  }
  EXPECT_EQ(Derniere(), cp("Recherche terminée"));
  EXPECT_TRUE(messages.Contient(cp("TT POMAREZ\rConfirmez-vous?")));
  ASSERT_EQ(grille.size(), 2u);
  EXPECT_EQ(grille[0][20], "POMAREZ 1");
  EXPECT_EQ(grille[0][1], "R3");
  EXPECT_EQ(grille[0][2], "B");
  // The answer gives the é as the single byte E9, which is also its cp1252 form; the blanks around
  // the name are dropped.
  EXPECT_EQ(grille[1][20], cp("Pomarez 2 é"));
  // 4712 came without a liendivision, and this column holds -1.
  EXPECT_EQ(grille[1][10], "-1");
  // The club is looked up first, because its name goes into the confirmation; the teams are asked
  // for after that.
  EXPECT_EQ(demandes[0], "xml_recup_club&numero=03400024&rmode=XML");
  EXPECT_EQ(demandes[1], "xml_equipe&numclu=03400024&type=A");
  // an answer that is not XML stops with a message, the grid as it was
  messages.Repondre(talvo::MsgButton::Yes);
  // The club's answer is good and only the list of teams is broken, so the stop comes after the
  // confirmation.
  talvo::RechercherEquipesClub(d, grille, "03400024", [&](const std::string& s, const std::string&) {
    return s == "xml_recup_club" ? std::optional<std::string>(club) : std::optional<std::string>("<html");
  });
  EXPECT_EQ(Derniere(), cp("La réponse du serveur n'est pas lisible.\rAbandon\r"));
  EXPECT_EQ(grille.size(), 2u);
}

TEST_F(Reglages, ATeamCaptionWithoutPhaseIsKeptWhole) {
  std::vector<talvo::LigneDefaut> grille;
  std::vector<int> vus;
  // The first caption has no " - Phase" to cut at and only loses its blanks; the second is cut
  // there.
  talvo::FusionnerEquipes(grille, "03400024", {{1, "R1", "", " DAX 2 "}, {2, "R2", "", "DAX 3 - Phase 1"}},
                          true, vus);
  ASSERT_EQ(grille.size(), 2u);
  EXPECT_EQ(grille[0][20], "DAX 2");
  EXPECT_EQ(grille[1][20], "DAX 3");
}

TEST_F(Reglages, DestroyingEmptiesTheStoredRows) {
  std::vector<talvo::LigneDefaut> grille;
  messages.Repondre(talvo::MsgButton::Yes);
  // With nothing stored the destruction still succeeds and says so.
  EXPECT_TRUE(talvo::DetruireConfigsEquipes(d, grille));
  EXPECT_EQ(Derniere(), cp("Terminé.\r"));
  std::vector<int> vus;
  talvo::FusionnerEquipes(grille, "03400024", {{1, "R1", "", "A"}, {2, "R2", "", "B"}}, false, vus);
  for (auto& l : grille) {
    talvo::SaisieConfig s = talvo::SaisieDeLigne(l);
    ASSERT_TRUE(talvo::EnregistrerConfigEquipe(d, s, l));
  }
  messages.Repondre(talvo::MsgButton::No);
  // No keeps the two stored rows.
  EXPECT_FALSE(talvo::DetruireConfigsEquipes(d, grille));
  EXPECT_EQ(d.CDSconfig.RowCount(), 2);
  messages.Repondre(talvo::MsgButton::Yes);
  EXPECT_TRUE(talvo::DetruireConfigsEquipes(d, grille));
  EXPECT_TRUE(grille.empty());
  // The file is still there and loads, with no row in it; the destruction empties it and does not
  // delete it.
  EXPECT_EQ(Relu(d.CDSconfig, "feuillesDefaut.kcfg").RowCount(), 0);
}

TEST_F(Reglages, DestroyingThatCannotBeWrittenIsNotCalledDone) {
  std::vector<talvo::LigneDefaut> grille;
  std::vector<int> vus;
  talvo::FusionnerEquipes(grille, "03400024", {{1, "R1", "", "A"}}, false, vus);
  for (auto& l : grille) {
    talvo::SaisieConfig s = talvo::SaisieDeLigne(l);
    ASSERT_TRUE(talvo::EnregistrerConfigEquipe(d, s, l));
  }
  // a folder where the file was: the file cannot be replaced
  const fs::path fichier = config / "feuillesDefaut.kcfg";
  fs::remove(fichier);
  // The folder holds something, so a write that ends by renaming over it fails too.
  fs::create_directories(fichier / "x");
  messages.shown.clear();
  messages.Repondre(talvo::MsgButton::Yes);
  EXPECT_FALSE(talvo::DetruireConfigsEquipes(d, grille));
  // Goes through every message, since "Terminé." before or after the error would be just as wrong.
  for (const auto& m : messages.shown) EXPECT_NE(m.text, cp("Terminé.\r"));
  EXPECT_EQ(Derniere().rfind(cp("Modifications non enregistrées"), 0), 0u) << Derniere();
}

// ------------------------------------------------------------------ usual clubs

TEST_F(Reglages, UsualClubsFromTheSearchAnswers) {
  talvo::OuvrirClubsUsuels(d);
  EXPECT_TRUE(fs::exists(config / "clubsUsuels.kcfg"));
  const std::string un = "<r><c><numero>03400024</numero><nom>TT POMAREZ</nom></c></r>";
  // A single result is added to the table at once and returns no list to choose from.
  EXPECT_TRUE(talvo::TraiterReponseClubsUsuels(d, un).empty());
  EXPECT_EQ(d.CDSnumclub.RowCount(), 1);
  // The same club again adds no row and says nothing.
  EXPECT_TRUE(talvo::TraiterReponseClubsUsuels(d, un).empty());
  EXPECT_EQ(d.CDSnumclub.RowCount(), 1);
  EXPECT_TRUE(messages.shown.empty());
  // The word is recognised with blanks and a line end around it.
  EXPECT_TRUE(talvo::TraiterReponseClubsUsuels(d, " erreur2 \n").empty());
  EXPECT_EQ(Derniere(), cp("trop de résultat.\rModifiez votre saisie"));
  EXPECT_TRUE(talvo::TraiterReponseClubsUsuels(d, "<r/>").empty());
  EXPECT_EQ(Derniere(), cp("Aucune réponse trouvée"));
  // With several results nothing is added; the lines go back to the caller for a choice.
  const auto lignes =
      talvo::TraiterReponseClubsUsuels(d,
                                       "<r><c><numero>04000001</numero><nom>DAX</nom></"
                                       "c><c><numero>03400024</numero><nom>TT POMAREZ</nom></c></r>");
  ASSERT_EQ(lignes.size(), 2u);
  EXPECT_EQ(lignes[0], "DAX   ||   04000001");
  // The chosen line is taken apart again into name and number, so its form, with the bars between
  // them, must match what the search built. The second line is a club already in the table and
  // gives false.
  EXPECT_TRUE(talvo::ChoisirResultatClub(d, lignes[0]));
  EXPECT_FALSE(talvo::ChoisirResultatClub(d, lignes[1]));
  ASSERT_EQ(d.CDSnumclub.RowCount(), 2);
  EXPECT_EQ(talvo::TexteDe(d.CDSnumclub.Get(1, "NOMCLUB")), "DAX");
  EXPECT_EQ(talvo::TexteDe(d.CDSnumclub.Get(1, "NUMEROCLUB")), "04000001");
  // unsaved, reopening shows the file
  talvo::OuvrirClubsUsuels(d);
  // Neither club was saved, so reopening replaces both rows by the empty file.
  EXPECT_EQ(d.CDSnumclub.RowCount(), 0);
  ASSERT_TRUE(talvo::AjouterClubUsuel(d, "04000001", "DAX"));
  ASSERT_TRUE(talvo::EnregistrerClubsUsuels(d));
  messages.Repondre(talvo::MsgButton::Ok);
  EXPECT_TRUE(talvo::SupprimerClubUsuel(d, 0));
  EXPECT_EQ(Derniere(), cp("Voulez vous vraiment supprimer cet enregistrement ?\rDAX"));
  talvo::OuvrirClubsUsuels(d);
  // The deletion changed the table only. It was not saved, so the file still gives DAX back.
  EXPECT_EQ(d.CDSnumclub.RowCount(), 1);
}

}  // namespace
