// Side container files: round trips, damaged files, plan-file head, counters, copies per edition,
// the base of players without a licence.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "core/fichiers_annexes.h"
#include "core/fichiers_config.h"
#include "core/format_conteneur.h"
#include "core/tables_configuration.h"
#include "core/tdata.h"
#include "platform/atomic_file.h"
#include "platform/cp1252.h"
#include "platform/ini.h"
#include "support/temp_root.h"

namespace {

namespace fs = std::filesystem;
using talvo::Table;
using talvo::Value;

// Every cell of every row, in row order.
std::vector<std::vector<Value>> Contenu(const Table& t) {
  std::vector<std::vector<Value>> c;
  // RowCount includes the rows a filter hides, so a table left filtered by a plan-file load is
  // still compared whole.
  for (int r = 0; r < t.RowCount(); ++r) {
    c.emplace_back();
    for (int f = 0; f < t.FieldCount(); ++f) c.back().push_back(t.Get(r, f));
  }
  return c;
}

// A few rows with a distinct value in each column (seed makes two fillings differ).
void Remplir(Table& t, int lignes, int graine) {
  for (int r = 0; r < lignes; ++r) {
    // Rows are added after those already there, so callers empty the table first when they need an
    // exact content.
    const int n = t.AppendRow();
    for (int f = 0; f < t.FieldCount(); ++f) {
      // Seed 1, row 2, column 5 gives 1205, stored as "v1205", false, 1205.5 or 1205 according to
      // the column's kind. Seeds stay apart as long as a filling has fewer than ten rows and a
      // hundred columns.
      const int v = graine * 1000 + r * 100 + f;
      switch (t.Fields()[static_cast<size_t>(f)].kind) {
        case talvo::FieldKind::Text:
          t.Set(n, f, Value(std::string("v") + std::to_string(v)));
          break;
        case talvo::FieldKind::Boolean:
          t.Set(n, f, Value(v % 2 == 0));
          break;
        case talvo::FieldKind::Float:
        case talvo::FieldKind::DateTime:
          t.Set(n, f, Value(v + 0.5));
          break;
        default:
          t.Set(n, f, Value(int32_t{v}));
          break;
      }
    }
  }
}

// Gives each test its own temporary root, a settable clock and a recorder of the messages shown.
// TDATA is built from the four members above it, so it must stay declared after them. It sees
// later changes to the clock, which the counter test relies on.
class ConfigConteneurs : public ::testing::Test {
 protected:
  talvo::test::TempRoot racine;
  talvo::RecordingMessageService messages;
  talvo::HorlogeTest horloge;
  talvo::SerieAleatoire hasard{1};
  TDATA d{racine.path(), messages, horloge, hasard};

  void SetUp() override {
    CreerTablesConfiguration(d);
    for (const char* dossier :
         {"TALVOconfig", "TALVObasesClubs", "TALVOpapmr", "TALVOtemporaire", "TALVOtableaux"})
      fs::create_directories(racine.path() / dossier);
    d.CheminMultiEcrans = racine.path() / "TALVOconfig" / "multiEcransHC.kcfg";
  }

  // One kind of container file: the tables it holds, its path, and the save and load calls under
  // test, wrapped so that the same loop can drive every kind.
  struct Sorte {
    const char* nom;
    std::vector<Table*> tables;
    fs::path chemin;
    std::function<bool()> enregistrer, charger;
  };

  // The lambdas copy the paths, which are locals here, but reach the tables through the fixture,
  // so a Sorte is only valid while its test runs. Both kpap kinds use the same path, and kpap and
  // kprm share three tables, so each kind must be saved before it is loaded and its tables emptied
  // before the next one.
  std::vector<Sorte> Sortes() {
    const fs::path kpap = racine.path() / "TALVOpapmr" / "base.kpap";
    const fs::path kprm = racine.path() / "TALVOtemporaire" / "plan.kprm";
    const fs::path ktab = racine.path() / "TALVOtableaux" / "t.ktab";
    return {
        {"baseNL",
         {&d.CDSclubNL, &d.CDSnonLicencies},
         racine.path() / "TALVObasesClubs" / "baseNL.knl",
         [this] { return EnregistrerBaseNonLicencies(d); },
         [this] { return ChargerBaseNonLicencies(d); }},
        {"ecrans",
         {&d.CDScfgEcranSecondaire, &d.CDScadreEcranSecondaire, &d.CDSdiapo},
         d.CheminMultiEcrans,
         [this] { return EnregistrerConfigEcrans(d); },
         [this] { return ChargerConfigEcrans(d); }},
        {"kpap",
         {&d.CDSpapmr, &d.CDSpapmrOrdre, &d.CDSpapmrElem},
         kpap,
         [this, kpap] { return EnregistrerTablesBasePAPMR(d, kpap, false); },
         [this, kpap] { return ChargerTablesBasePAPMR(d, kpap); }},
        {"kpapBis",
         {&d.CDSpapmrBis, &d.CDSpapmrOrdreBis, &d.CDSpapmrElemBis},
         kpap,
         [this, kpap] { return EnregistrerTablesBasePAPMR(d, kpap, true); },
         [this, kpap] { return ChargerTablesBasePAPMRBis(d, kpap); }},
        {"kprm",
         {&d.CDSpapmr, &d.CDSpapmrOrdre, &d.CDSpapmrElem, &d.CDSpapmrEquipes},
         kprm,
         [this, kprm] { return EnregistrerFichierPAPMR(d, kprm); },
         [this, kprm] {
           fs::path nom;
           return ChargerFichierPAPMR(d, kprm, nom);
         }},
        {"ktab",
         {&d.CDStableauParam, &d.CDStableauEquipes, &d.CDStableauParties},
         ktab,
         [this, ktab] { return EnregistrerFichierTableau(d, ktab); },
         [this, ktab] { return ChargerFichierTableau(d, ktab); }},
    };
  }
};

TEST_F(ConfigConteneurs, EveryKindRoundTrips) {
  for (Sorte& s : Sortes()) {
    SCOPED_TRACE(s.nom);
    for (Table* t : s.tables) Remplir(*t, 3, 1);
    std::vector<std::vector<std::vector<Value>>> avant;
    for (Table* t : s.tables) avant.push_back(Contenu(*t));
    ASSERT_TRUE(s.enregistrer());
    // With the tables emptied, the rows compared below can only come from the file.
    for (Table* t : s.tables) t->EmptyDataSet();
    ASSERT_TRUE(s.charger());
    for (size_t i = 0; i < s.tables.size(); ++i)
      EXPECT_EQ(Contenu(*s.tables[i]), avant[i]) << s.tables[i]->Name();
    // The kprm kind fills three of the tables kpap has just used; rows left here would add to its
    // own.
    for (Table* t : s.tables) t->EmptyDataSet();
  }
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ConfigConteneurs, DamagedFilesChangeNoTable) {
  for (Sorte& s : Sortes()) {
    for (Table* t : s.tables) Remplir(*t, 2, 1);
    ASSERT_TRUE(s.enregistrer());
    std::string octets;
    ASSERT_TRUE(talvo::LireFichier(s.chemin, octets));
    for (Table* t : s.tables) {
      t->EmptyDataSet();
      Remplir(*t, 1, 2);  // the content a failed load must keep
    }
    std::vector<std::vector<std::vector<Value>>> avant;
    for (Table* t : s.tables) avant.push_back(Contenu(*t));
    // Cuts at 0 and 3 bytes are too short even for the four-byte plan id that opens a kprm file,
    // and 4 leaves that id with no table behind it. The last cut drops a single byte, so the
    // earlier tables are still complete in the file.
    for (size_t coupe : {size_t{0}, size_t{3}, size_t{4}, size_t{9}, octets.size() / 2, octets.size() - 1}) {
      SCOPED_TRACE(std::string(s.nom) + " cut at " + std::to_string(coupe));
      ASSERT_TRUE(talvo::EcrireFichierAtomique(s.chemin, octets.substr(0, coupe)));
      // Cleared for each cut, so that the message found below belongs to this load and not to an
      // earlier one.
      messages.shown.clear();
      EXPECT_FALSE(s.charger());
      EXPECT_TRUE(messages.Contient("est illisible"));
      // All the tables of the kind are compared: a load that replaced them one by one would
      // already have changed the first when it met the damage in the last.
      for (size_t i = 0; i < s.tables.size(); ++i)
        EXPECT_EQ(Contenu(*s.tables[i]), avant[i]) << s.tables[i]->Name();
    }
    for (Table* t : s.tables) t->EmptyDataSet();
  }
}

TEST_F(ConfigConteneurs, PlanFileStartsWithThePlanIdAndFiltersOnIt) {
  // Posting renumbers the plan rows, whatever id is set here, while the other tables keep 2, 3, 2.
  // Id 2 therefore selects one plan but two rows of the order and element tables.
  for (int id : {2, 3, 2}) {  // the plans themselves are numbered 1, 2, 3
    for (Table* t : {&d.CDSpapmr, &d.CDSpapmrOrdre, &d.CDSpapmrElem, &d.CDSpapmrEquipes}) {
      t->Append();
      t->FieldByName("ID_PAPMR").SetInteger(id);
      t->Post();
    }
  }
  const fs::path chemin = racine.path() / "TALVOtemporaire" / "p.kprm";
  struct Cas {
    int32_t id;
    std::string entete;
    int plans, ordres;
  };
  // The id is stored as four bytes, lowest first: 17 is 11 00 00 00 and -2 is fe ff ff ff. The
  // explicit length of 4 is needed where the text holds zero bytes, since a plain literal would
  // end at the first one.
  for (const Cas& c : {Cas{17, std::string("\x11\x00\x00\x00", 4), 0, 0},
                       Cas{2, std::string("\x02\0\0\0", 4), 1, 2}, Cas{-2, "\xfe\xff\xff\xff", 0, 0}}) {
    SCOPED_TRACE(c.id);
    d.IdPAPMRCourant = c.id;
    ASSERT_TRUE(EnregistrerFichierPAPMR(d, chemin));
    std::string octets;
    ASSERT_TRUE(talvo::LireFichier(chemin, octets));
    EXPECT_EQ(octets.substr(0, 4), c.entete);

    // Reset so that the id checked after the load has to come from the file's head.
    d.IdPAPMRCourant = 0;
    fs::path nom;
    ASSERT_TRUE(ChargerFichierPAPMR(d, chemin, nom));
    EXPECT_EQ(d.IdPAPMRCourant, c.id);
    EXPECT_EQ(nom, chemin);
    EXPECT_EQ(d.FichierPAPMRCourant, chemin);
    for (Table* t : {&d.CDSpapmr, &d.CDSpapmrOrdre, &d.CDSpapmrElem}) {
      SCOPED_TRACE(t->Name());
      EXPECT_TRUE(t->Filtered());
      ASSERT_EQ(t->GetFilter().size(), 1u);
      EXPECT_EQ(t->GetFilter()[0].field, "ID_PAPMR");
      EXPECT_EQ(t->RecordCount(), t == &d.CDSpapmr ? c.plans : c.ordres);
      // The filter hides rows without dropping them. Id 17 hides all three, yet the next case
      // saves the tables in that state and must still find three rows after loading.
      EXPECT_EQ(t->RowCount(), 3);
    }
    // The team table gets its index but no filter on the plan, so all three of its rows stay
    // visible.
    EXPECT_EQ(d.CDSpapmrEquipes.RecordCount(), 3);
    EXPECT_EQ(d.CDSpapmrEquipes.IndexName(), "idxPapMRequipes");
    EXPECT_EQ(d.CDSpapmrElem.IndexName(), "idxPapMRelem");
  }
}

TEST_F(ConfigConteneurs, CountersResetAfterAYear) {
  horloge.now = 45366.75;  // 15/03/2024, evening
  struct Cas {
    const char* date;  // nullptr: no "date" key
    const char* cpt;
    int attendu;
  };
  // Seen from 15/03/2024, 16/03/2023 is 365 days back and keeps the counter, while 15/03/2023 is
  // 366 days back and resets it to 0. A date 366 days ahead resets it too. A missing, empty or
  // unreadable date keeps the counter, and a count that is no number reads as 0 whatever the date.
  const Cas cas[] = {
      {nullptr, "-12", -12},    {"16/03/2023", "-12", -12}, {"15/03/2023", "-12", 0},
      {"16/03/2025", "-12", 0}, {"15/03/2024", "-7", -7},   {"bientôt", "-5", -5},
      {"", "-4", -4},           {"15/03/2023", "x", 0},     {"16/03/2023", "abc", 0},
  };
  const fs::path fichiers[] = {racine.path() / "TALVOconfig" / "compteurPAPMR.kcfg",
                               racine.path() / "TALVOconfig" / "compteurTABLEAUequipe.kcfg"};
  const char* sections[] = {"PAPMR", "TABLEAU"};
  for (int k = 0; k < 2; ++k) {
    auto lire = [&] { return k == 0 ? LireCompteurPAPMR(d) : LireCompteurTableau(d); };
    EXPECT_EQ(lire(), 0);  // absent: created with 0
    talvo::IniFile ini(fichiers[k]);
    EXPECT_EQ(ini.ReadString(sections[k], "cpt", "?"), "0");
    EXPECT_FALSE(ini.ValueExists(sections[k], "date"));
    for (const Cas& c : cas) {
      // Starting without a file keeps the keys of one case out of the next; a leftover date would
      // spoil a case that has none.
      fs::remove(fichiers[k]);
      ini.WriteString(sections[k], "cpt", c.cpt);
      if (c.date) ini.WriteString(sections[k], "date", c.date);
      EXPECT_EQ(lire(), c.attendu) << (c.date ? c.date : "(none)") << " " << c.cpt;
    }
    // Writing a counter also stamps the day of the clock, so the value is read back as recent.
    ASSERT_TRUE(k == 0 ? EcrireCompteurPAPMR(d, -31) : EcrireCompteurTableau(d, -31));
    EXPECT_EQ(ini.ReadString(sections[k], "cpt", ""), "-31");
    EXPECT_EQ(ini.ReadString(sections[k], "date", ""), "15/03/2024");
    EXPECT_EQ(lire(), -31);
  }
}

TEST_F(ConfigConteneurs, CopiesPerEdition) {
  EXPECT_EQ(NombreExemplaires(d, 13), 1);
  talvo::IniFile ini(racine.path() / "TALVOconfig" / "TALVO.kcfg");
  ini.WriteString("NB_EXEMPLAIRES", "14", "3");
  // A count that is no number falls back to one copy, as does an edition without an entry.
  ini.WriteString("NB_EXEMPLAIRES", "15", "deux");
  EXPECT_EQ(NombreExemplaires(d, 13), 1);
  EXPECT_EQ(NombreExemplaires(d, 14), 3);
  EXPECT_EQ(NombreExemplaires(d, 15), 1);
}

TEST_F(ConfigConteneurs, UnlicensedBaseLookUpsAndNumbering) {
  for (const char* club : {"Club Un", "Club Deux"}) {
    d.CDSclubNL.Append();
    d.CDSclubNL.FieldByName("CLUB_NL").SetString(club);
    d.CDSclubNL.Post();
  }
  d.CDSnonLicencies.Append();
  // ID_CLUB_NL is the number the club table gave on posting: 2 is the second club, "Club Deux",
  // whose name the search must bring back.
  for (auto [col, v] :
       {std::pair{"ID_CLUB_NL", "2"}, std::pair{"NOM_NL", "DURAND"}, std::pair{"PRENOM_NL", "Eve"},
        std::pair{"NRO_LICENCE_NL", "NL0042"}, std::pair{"DATE_LICENCE_NL", "01/09/2023"},
        std::pair{"DATE_NAISSANCE_NL", "02/03/2010"}})
    d.CDSnonLicencies.FieldByName(col).SetString(v);
  d.CDSnonLicencies.Post();
  ASSERT_TRUE(EnregistrerBaseNonLicencies(d));
  // Nothing below calls the load function, so the look-ups have to fetch the rows from the saved
  // file themselves.
  d.CDSclubNL.EmptyDataSet();
  d.CDSnonLicencies.EmptyDataSet();

  typeJoueur j;
  j.NOM = "reste";
  ChercherNonLicencie(d, "NL0042", j);
  EXPECT_EQ(j.IDLICENCIE, 1);
  EXPECT_EQ(j.NUMEROLICENCE, "NL0042");
  EXPECT_EQ(j.NOM, "DURAND");
  EXPECT_EQ(j.PRENOM, "Eve");
  EXPECT_EQ(j.DATEVALIDATIONLICENCE, "01/09/2023");
  EXPECT_EQ(j.NUMEROCLUB, "2");
  EXPECT_EQ(j.NOMCLUB, "Club Deux");
  EXPECT_EQ(j.NAISSANCE, "02/03/2010");
  EXPECT_TRUE(j.POINTSCLASSEMENTS.empty());

  // An unknown licence clears the player found just before, so a caller can test IDLICENCIE for 0
  // and never sees the previous name.
  ChercherNonLicencie(d, "NL9999", j);
  EXPECT_EQ(j.IDLICENCIE, 0);
  EXPECT_TRUE(j.NOM.empty());

  std::string nom = "x";
  NomClubNonLicencie(d, 7, nom);
  EXPECT_EQ(nom, "");
  NomClubNonLicencie(d, 1, nom);
  EXPECT_EQ(nom, "Club Un");

  d.CDSclubNL.Append();  // numbering goes on after a save and a load
  d.CDSclubNL.FieldByName("CLUB_NL").SetString("Club Trois");
  d.CDSclubNL.Post();
  EXPECT_EQ(d.CDSclubNL.FieldByName("ID_CLUB_NL").AsInteger(), 3);
}

TEST_F(ConfigConteneurs, ReadOnlyUnlicensedBaseIsRefused) {
  ASSERT_TRUE(EnregistrerBaseNonLicencies(d));
  const fs::path chemin = racine.path() / "TALVObasesClubs" / "baseNL.knl";
  std::string avant;
  ASSERT_TRUE(talvo::LireFichier(chemin, avant));
  fs::permissions(chemin, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  // The extra row makes the table differ from the file, so a save that went through would change
  // the bytes compared at the end.
  d.CDSclubNL.AppendRow();
  EXPECT_FALSE(EnregistrerBaseNonLicencies(d));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(
      messages.shown[0].text,
      talvo::cp(
          "La base a été mise en lecture seule\rimpossible d'enregistrer les modifications s'il y en a eu"));
  std::string apres;
  ASSERT_TRUE(talvo::LireFichier(chemin, apres));
  EXPECT_EQ(apres, avant);
}

TEST_F(ConfigConteneurs, RefusedSavesAreReported) {
  // Without its folder the file cannot be written, and the save does not create the folder again.
  fs::remove_all(racine.path() / "TALVOtableaux");
  EXPECT_FALSE(EnregistrerFichierTableau(d, racine.path() / "TALVOtableaux" / "t.ktab"));
  EXPECT_TRUE(messages.Contient(talvo::cp("Modifications non enregistrées")));
  messages.shown.clear();
  // a bare folder is no file name: nothing written, nothing said
  for (fs::path p : {racine.path() / "TALVOconfig" / "", racine.path() / "TALVOconfig" / ".ktab"}) {
    EXPECT_FALSE(EnregistrerFichierTableau(d, p));
    EXPECT_FALSE(ChargerFichierTableau(d, p));
  }
  EXPECT_FALSE(fs::exists(racine.path() / "TALVOconfig" / ".ktab"));
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ConfigConteneurs, DisplaySettingsOfAnotherLayoutAreSetAside) {
  Table ancien("CDScfgEcranSecondaire");
  // 31 columns against the 32 of the current screen table: the file is readable, but its first
  // table has another layout.
  for (int k = 0; k < 31; ++k) ancien.AddField("c" + std::to_string(k), talvo::FieldKind::Integer);
  ancien.CreateDataSet();
  ancien.AppendRow();
  // Copies, so that filling them for the file leaves the tables of d alone. The blocks are then
  // written in the order the container uses: screens, frames, slides.
  Table cadres = d.CDScadreEcranSecondaire, diapos = d.CDSdiapo;
  Remplir(cadres, 1, 1);
  Remplir(diapos, 1, 1);
  std::string octets;
  for (const Table* t : {&ancien, &cadres, &diapos}) talvo::AjouterBloc(octets, t->SaveToImage());
  ASSERT_TRUE(talvo::EcrireFichierAtomique(d.CheminMultiEcrans, octets));
  // Rows already in memory show that this load empties the tables, unlike that of a damaged file,
  // which keeps them.
  Remplir(d.CDScfgEcranSecondaire, 1, 3);
  Remplir(d.CDSdiapo, 1, 3);
  d.CDSdiapo.SetIndexName("idxDiapo");

  // The load answers false without a message, empties all three tables while keeping their own
  // columns and index, and moves the file aside.
  EXPECT_FALSE(ChargerConfigEcrans(d));
  EXPECT_EQ(d.CDSdiapo.IndexName(), "idxDiapo");
  EXPECT_TRUE(messages.shown.empty());
  for (Table* t : {&d.CDScfgEcranSecondaire, &d.CDScadreEcranSecondaire, &d.CDSdiapo})
    EXPECT_EQ(t->RowCount(), 0);
  EXPECT_EQ(d.CDScfgEcranSecondaire.FieldCount(), 32);
  EXPECT_FALSE(fs::exists(d.CheminMultiEcrans));
  fs::path aCote = d.CheminMultiEcrans;
  // += adds to the file name itself, giving multiEcransHC.kcfg.illisible in the same folder, where
  // / would add a path level.
  aCote += ".illisible";
  EXPECT_TRUE(fs::exists(aCote));

  // no file: the screens and frames are emptied, the slides kept
  Remplir(d.CDScfgEcranSecondaire, 1, 3);
  Remplir(d.CDSdiapo, 1, 3);
  EXPECT_TRUE(ChargerConfigEcrans(d));
  EXPECT_EQ(d.CDScfgEcranSecondaire.RowCount(), 0);
  EXPECT_EQ(d.CDSdiapo.RowCount(), 1);
}

// The open dialog of the message service, scripted: what it was asked, the answer it gives.
struct DialogueScripte {
  std::optional<fs::path> reponse;
  std::string titre, filtre;
  fs::path dossier;
  explicit DialogueScripte(talvo::RecordingMessageService& m) {
    m.repondreFichier = [this](const talvo::QuestionFichier& q) {
      EXPECT_EQ(q.mode, talvo::ModeFichier::Ouvrir);
      titre = q.caption;
      dossier = q.dossier;
      filtre = q.filtre;
      return reponse;
    };
  }
};

TEST_F(ConfigConteneurs, OpenDialogOfAPlanFile) {
  const fs::path chemin = racine.path() / "TALVOtemporaire" / "p.kprm";
  d.IdPAPMRCourant = 5;
  ASSERT_TRUE(EnregistrerFichierPAPMR(d, chemin));
  DialogueScripte dlg{messages};
  fs::path nom = "avant";
  d.FichierPAPMRCourant = "ancien";
  // A cancelled dialog empties both the caller's name and the current plan file, so neither keeps
  // its earlier value.
  OuvrirFichierPAPMR(d, nom);
  EXPECT_EQ(dlg.titre, " Ouverture d'un fichier PAPMR.");
  EXPECT_EQ(dlg.filtre, "Fichiers papMR |*.kprm");
  EXPECT_EQ(dlg.dossier, racine.path() / "TALVOtemporaire");
  EXPECT_TRUE(nom.empty());
  EXPECT_TRUE(d.FichierPAPMRCourant.empty());

  dlg.reponse = chemin;
  d.IdPAPMRCourant = 0;
  OuvrirFichierPAPMR(d, nom);
  EXPECT_EQ(nom, chemin);
  EXPECT_EQ(d.IdPAPMRCourant, 5);

  // Without the plan folder the dialog starts in the root instead; the answer is withdrawn first,
  // so no load is tried.
  fs::remove_all(racine.path() / "TALVOtemporaire");
  dlg.reponse.reset();
  OuvrirFichierPAPMR(d, nom);
  EXPECT_EQ(dlg.dossier, racine.path());
}

TEST_F(ConfigConteneurs, CompositionRuleFile) {
  Table regle("CDSregleCompo");
  regle.AddField("IDREGLECOMPO", talvo::FieldKind::Integer);
  regle.CreateDataSet();
  Remplir(regle, 2, 1);
  const fs::path chemin = racine.path() / "TALVOconfig" / "FFTT.Rcfg";
  ASSERT_TRUE(regle.SaveToFile(chemin));
  DialogueScripte dlg{messages};
  dlg.reponse = chemin;
  OuvrirReglesCompo(d);
  EXPECT_EQ(dlg.titre, " Ouverture d'un fichier Regles Compo.");
  EXPECT_EQ(dlg.filtre, "Fichiers Config |*.Rcfg");
  EXPECT_EQ(Contenu(d.CDSregleCompo1), Contenu(regle));

  // A damaged file is reported, and the rules loaded before it stay in place.
  ASSERT_TRUE(talvo::EcrireFichierAtomique(chemin, "abimé"));
  OuvrirReglesCompo(d);
  EXPECT_EQ(Contenu(d.CDSregleCompo1), Contenu(regle));
  EXPECT_TRUE(messages.Contient("FFTT.Rcfg est illisible"));
}

}  // namespace

namespace {

TEST(ConfigDates, FileNameStamps) {
  struct Cas {
    double dateHeure;
    const char* horodatage;
  };
  // The whole part counts days from 30/12/1899 and the fraction is the time: 0.75 is 18:00:00.
  // Seconds are cut, not rounded: 0.999988 of a day is 86398.96 seconds and gives 23_59_58.
  for (const Cas& c :
       {Cas{45366.75, "15_03_2024_18_00_00"}, Cas{0, "30_12_1899_00_00_00"},
        Cas{2.5 + 61.0 / 86400, "01_01_1900_12_01_01"}, Cas{45351.999988, "29_02_2024_23_59_58"}})
    EXPECT_EQ(talvo::HorodatageFichier(c.dateHeure), c.horodatage);
}

}  // namespace
