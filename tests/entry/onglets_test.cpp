/*
 * Exercises the tab layer of a binder against a temporary directory: opening, listing, reordering,
 * renaming, duplicating, deleting, closing and saving under another name. A test either builds the
 * example binder straight into the tables of a TDATA, or writes it to a file, empties the tables
 * and opens it again to see what the file really kept. ListeOnglets gives the tab order, while
 * FeuilleCourante holds the sheet being worked on, so many checks compare the two with the stored
 * rows. Messages and file questions go to a recording service, whose answers must be queued before
 * the call that asks.
 */
#include "core/onglets.h"

#include <gtest/gtest.h>

#include <fstream>

#include "../../examples/classeur_exemple.h"
#include "core/accesseurs.h"
#include "core/classeur.h"
#include "core/feuille_courante.h"
#include "core/tables_classeur.h"
#include "core/tables_configuration.h"
#include "platform/cp1252.h"
#include "support/temp_root.h"

namespace fs = std::filesystem;
using namespace talvo;

namespace {

// The order of the members matters: d is built from root.path() and from messages, so both must be
// declared before it and are destroyed after it.
struct Classeur {
  test::TempRoot root;
  RecordingMessageService messages;
  TDATA d{root.path(), messages};
  Classeur() {
    CreerTablesClasseur(d);
    CreerTablesConfiguration(d);
  }
  // Example binder of n sheets written to a file, then the tables emptied.
  void Ecrire(int n, const std::function<void(TDATA&)>& retouche = {}) {
    exemple::ConstruireClasseurExemple(d, n);
    // The change is made on the filled tables before the save, so it reaches the file and is met
    // again only by opening it.
    if (retouche) retouche(d);
    d.CheminClasseur = (root / "c.zvq").string();
    // A failed ASSERT leaves only this function, not the calling test; the tables then stay filled
    // and the test goes on.
    ASSERT_TRUE(EnregistrerClasseur(d, 3));
    ViderTablesClasseur(d);
  }
  // Sheet ids in tab order, which need not be the order of the ids: places 3, 1, 4 for sheets 1,
  // 2, 3 give 2, 1, 3.
  std::vector<int> Ids() {
    std::vector<int> v;
    for (const Onglet& o : ListeOnglets(d)) v.push_back(o.IDFEUILLE);
    return v;
  }
  // The order comes from the list but the value from the stored row, so a result of 1, 2, 3 shows
  // that the renumbering reached the table and not only the list.
  std::vector<int> Places() {
    std::vector<int> v;
    for (const Onglet& o : ListeOnglets(d)) {
      typeFeuille f;
      LireFeuille(d, o.IDFEUILLE, f);
      v.push_back(f.PLACEonglet);
    }
    return v;
  }
};

// Reads the whole record, changes the place and writes it back, so the other fields of sheet F
// keep their values.
void Place(TDATA& d, int F, int place) {
  typeFeuille f;
  ASSERT_TRUE(LireFeuille(d, F, f));
  f.PLACEonglet = place;
  EcrireFeuille(d, f, F);
}

}  // namespace

TEST(Onglets, OuvertureRenumeroteLesPlaces) {
  Classeur c;
  // The places 3, 1 and 4 are out of order and leave a gap at 2. Opening sorts by place, then
  // numbers from 1: sheet 2 gets 1, sheet 1 gets 2 and sheet 3 gets 3.
  c.Ecrire(3, [](TDATA& d) {
    Place(d, 1, 3);
    Place(d, 2, 1);
    Place(d, 3, 4);
  });
  c.d.CheminClasseur = (c.root / "c.zvq").string();
  ASSERT_EQ(OuvrirClasseurTables(c.d), IssueOuverture::Ouvert);
  EXPECT_EQ(c.Ids(), (std::vector<int>{2, 1, 3}));
  EXPECT_EQ(c.Places(), (std::vector<int>{1, 2, 3}));
  // The argument is a tab index counted from 0 and the result a sheet id: the first tab is sheet 2
  // here.
  EXPECT_EQ(ActiverOnglet(c.d, 0), 2);
  EXPECT_EQ(c.d.FeuilleCourante.IDFEUILLE, 2);
  const auto onglets = ListeOnglets(c.d);
  // The second tab is sheet 1, which must still have its own caption and colour: the renumbering
  // touches places, not the rest of the record.
  EXPECT_EQ(onglets[1].ONGLET, cp("Équipe 1 / R2"));
  EXPECT_EQ(onglets[1].COULEURonglet, CouleurPalette(1));
  EXPECT_TRUE(c.messages.shown.empty());
}

TEST(Onglets, FichierQuiNestPasUnClasseur) {
  // Each content gets a fresh Classeur, so the single message counted below belongs to that file
  // alone. The first content leaves a file that exists but has no bytes, which is refused like the
  // others.
  for (const char* contenu : {"", "pas un classeur", "\x01\x02\x03\x04 garbage"}) {
    Classeur c;
    // The stream is a temporary, closed at the end of the statement, so the content is on disk
    // before the binder is opened.
    std::ofstream(c.root / "faux.zvq", std::ios::binary) << contenu;
    c.d.CheminClasseur = (c.root / "faux.zvq").string();
    EXPECT_EQ(OuvrirClasseurTables(c.d), IssueOuverture::PasUnClasseur);
    // A refused file leaves no binder behind: the path is cleared along with the answer
    // PasUnClasseur.
    EXPECT_TRUE(c.d.CheminClasseur.empty());
    EXPECT_TRUE(ListeOnglets(c.d).empty());
    ASSERT_EQ(c.messages.shown.size(), 1u);
    EXPECT_EQ(c.messages.shown[0].text, "Ceci n'est pas un  classeur de feuilles de rencontres.\rAbandon\r");
  }
}

TEST(Onglets, FichierAbsentOuCheminVide) {
  Classeur c;
  // No path at all is silent, while a path to a file that is not there gives the same result with
  // one message. The caller cannot tell the two apart by the result.
  EXPECT_EQ(OuvrirClasseurTables(c.d), IssueOuverture::Rien);
  EXPECT_TRUE(c.messages.shown.empty());
  c.d.CheminClasseur = (c.root / "absent.zvq").string();
  EXPECT_EQ(OuvrirClasseurTables(c.d), IssueOuverture::Rien);
  ASSERT_EQ(c.messages.shown.size(), 1u);
  EXPECT_NE(c.messages.shown[0].text.find("n'existe plus"), std::string::npos);
}

TEST(Onglets, LicenciesDesClubsAbsentsRetires) {
  Classeur c;
  int duClasseur = 0;  // the example's own licensees, all of its two clubs
  c.Ecrire(1, [&duClasseur](TDATA& d) {
    // Counted inside the callback, before the extra rows are added, because Ecrire empties the
    // tables before it returns.
    duClasseur = d.CDSinscrits.RowCount();
    typeEquipe a = LireEquipe(d, CleEquipe(1, 0));
    // NUMEROCLUB of the same team is left alone, so its club still counts; only this shorter
    // number must be ignored.
    a.NUMEROENTENTE = "0762001";  // 7 characters: not counted
    EcrireEquipe(d, a, CleEquipe(1, 0));
    // The first two numbers are clubs of the binder and stay. "0762001" matches only the short
    // number set above and "11111111" matches no team, so both rows go.
    for (const char* club : {"07620011", "07590022", "0762001", "11111111"}) {
      const int r = d.CDSinscrits.AppendRow();
      // The trailing space is stored on purpose: the comparison with the clubs must ignore it,
      // otherwise the two expected rows would be lost.
      d.CDSinscrits.Set(r, "NUMEROCLUB", Value(std::string(club) + " "));
    }
  });
  c.d.CheminClasseur = (c.root / "c.zvq").string();
  ASSERT_EQ(OuvrirClasseurTables(c.d), IssueOuverture::Ouvert);
  EXPECT_EQ(ClubsDuClasseur(c.d), (std::vector<std::string>{"07590022", "07620011"}));
  // Without licensees in the example, the count below would not show that opening keeps the
  // binder's own.
  EXPECT_GT(duClasseur, 0);
  // Four rows were added and two of them stay, hence the example's own count plus 2.
  ASSERT_EQ(c.d.CDSinscrits.RowCount(), duClasseur + 2);
}

TEST(Onglets, EtatDeLaFeuille) {
  Classeur c;
  exemple::ConstruireClasseurExemple(c.d, 3);  // 1 and 2 finished, 3 half played
  const int attendu[] = {1, 1, 0};
  for (int F = 1; F <= 3; ++F) {
    // EtatDeLaFeuille takes no sheet number and works on the current sheet, so each one must be
    // loaded first.
    ChargerFeuille(c.d, F);
    EXPECT_EQ(EtatDeLaFeuille(c.d), attendu[F - 1]) << F;
  }
  // The image index is one less than states 1 and 2, and -1 stays -1. Sheet 1 is finished, state
  // 1, so its tab shows image 0.
  EXPECT_EQ(ImageEtat(1), 0);
  EXPECT_EQ(ImageEtat(2), 1);
  EXPECT_EQ(ImageEtat(-1), -1);
  EXPECT_EQ(ListeOnglets(c.d)[0].image, 0);
}

TEST(Onglets, Palette) {
  // The colour is packed with the first component in the lowest byte: 252, 138 and 111 give
  // 0x6F8AFC. Index 9 comes back to the colour of index 1, and 0 is accepted as well.
  EXPECT_EQ(CouleurPalette(1), 252 + 256 * 138 + 65536 * 111);
  EXPECT_EQ(CouleurPalette(9), CouleurPalette(1));
  EXPECT_EQ(CouleurPalette(0), 248 + 256 * 196 + 65536 * 209);
}

TEST(Onglets, RenommerCouleurOrdre) {
  Classeur c;
  exemple::ConstruireClasseurExemple(c.d, 4);
  // RenommerOnglet takes no sheet number, so it acts on the sheet loaded here.
  ChargerFeuille(c.d, 2);
  // A blank name is refused by returning the caption already there. Other names are trimmed at
  // both ends and cut to 20 characters, and the result is the caption really kept.
  EXPECT_EQ(RenommerOnglet(c.d, "   "), cp("Équipe 2 / R3"));
  EXPECT_EQ(RenommerOnglet(c.d, "  Pomarez 2 / SM 4  "), "Pomarez 2 / SM 4");
  EXPECT_EQ(RenommerOnglet(c.d, std::string(40, 'x')), std::string(20, 'x'));
  EXPECT_EQ(ListeOnglets(c.d)[1].ONGLET, std::string(20, 'x'));

  // The colour is set by sheet number and sheet 3 is not the current one, so the change has to
  // reach its stored row.
  ChangerCouleurOnglet(c.d, 3, 0x123456);
  EXPECT_EQ(ListeOnglets(c.d)[2].COULEURonglet, 0x123456);

  // A partial list is enough: 4 and 2 come first, then the sheets not named follow in their former
  // order, 1 and 3.
  OrdonnerOnglets(c.d, {4, 2});
  EXPECT_EQ(c.Ids(), (std::vector<int>{4, 2, 1, 3}));
  EXPECT_EQ(c.Places(), (std::vector<int>{1, 2, 3, 4}));
  // Sheet 2 is second in the new order, and the record held in memory must agree with its stored
  // row.
  EXPECT_EQ(c.d.FeuilleCourante.PLACEonglet, 2);
}

TEST(Onglets, Duplication) {
  // The choice decides how much is copied: 1 the sheet alone, 2 the teams too, 3 the teams and the
  // players.
  struct Cas {
    int choix;
    bool equipes, joueurs;
  };
  for (const Cas& k : {Cas{1, false, false}, Cas{2, true, false}, Cas{3, true, true}}) {
    SCOPED_TRACE(k.choix);
    Classeur c;
    exemple::ConstruireClasseurExemple(c.d, 2);
    ChargerFeuille(c.d, 1);
    // Kept by value, so the comparisons below do not depend on what the duplication does to the
    // current record.
    const typeFeuille avant = c.d.FeuilleCourante;
    // The result is the id of the copy: sheets 1 and 2 exist, so it is 3. The copy also takes the
    // last place.
    ASSERT_EQ(DupliquerFeuille(c.d, k.choix, "Copie"), 3);
    EXPECT_EQ(c.d.FeuilleCourante.IDFEUILLE, 1);  // the copied sheet stays current
    typeFeuille f;
    ASSERT_TRUE(LireFeuille(c.d, 3, f));
    EXPECT_EQ(f.ONGLET, "Copie");
    EXPECT_EQ(f.PLACEonglet, 3);
    // IDepreuve and IDrencontre get fixed values, -1 and 0, while the colour, the place of the
    // match and the kind of sheet come from the source.
    EXPECT_EQ(f.IDepreuve, -1);
    EXPECT_EQ(f.IDrencontre, 0);
    EXPECT_EQ(f.COULEURonglet, avant.COULEURonglet);
    EXPECT_EQ(f.LIEURENCONTRE, avant.LIEURENCONTRE);
    EXPECT_EQ(f.GENREFEUILLE, avant.GENREFEUILLE);
    EXPECT_EQ(EquipeExiste(c.d, CleEquipe(3, 0)), k.equipes);
    EXPECT_EQ(LireJoueur(c.d, CleJoueur(3, 1, 2)).IDLICENCIE > 0, k.joueurs);
    // The games are copied with each of the three choices, with their letters; only the players
    // named in them depend on the choice.
    const typePartie p = LirePartie(c.d, ClePartie(3, 1));
    EXPECT_EQ(p.LETTREA, LirePartie(c.d, ClePartie(1, 1)).LETTREA);
    if (k.joueurs) {
      // The hundreds of a player id are its sheet number: 300 to 399 give 3 by integer division.
      // The ids in the copied games must therefore be moved to the new sheet, not taken from sheet
      // 1.
      EXPECT_EQ(p.IDJOUEURA / 100, 3);
    } else {
      EXPECT_EQ(p.IDJOUEURX, 0);
    }
    EXPECT_EQ(c.Ids(), (std::vector<int>{1, 2, 3}));
  }
}

// A copy with its teams is unplayed: no totals, sets or points, while the rest of the teams is copied.
TEST(Onglets, DuplicationSansLeResultatDeLaSource) {
  // Choice 1 is left out because it copies no teams, so there would be nothing to compare.
  for (int choix : {2, 3}) {
    SCOPED_TRACE(choix);
    Classeur c;
    exemple::ConstruireClasseurExemple(c.d, 1);
    ChargerFeuille(c.d, 1);
    ASSERT_EQ(DupliquerFeuille(c.d, choix, "Copie"), 2);
    for (int s = 0; s < 2; ++s) {
      const typeEquipe source = LireEquipe(c.d, CleEquipe(1, s)), copie = LireEquipe(c.d, CleEquipe(2, s));
      // The source must have sets, otherwise the zeros expected in the copy would prove nothing.
      EXPECT_GT(source.SETS, 0);
      EXPECT_EQ(copie.TOTALPOINTS, 0);
      EXPECT_EQ(copie.SETS, 0);
      EXPECT_EQ(copie.DETAILPOINTS, 0);
      EXPECT_EQ(copie.NOMCLUB, source.NOMCLUB);
      EXPECT_EQ(copie.NUMEROCLUB, source.NUMEROCLUB);
      EXPECT_EQ(copie.NOMCAPITAINE, source.NOMCAPITAINE);
      EXPECT_EQ(copie.DOUBLE1, source.DOUBLE1);
    }
    // The totals are added because one side alone may have none. Clearing the copy must not clear
    // the teams in memory, which still belong to sheet 1.
    EXPECT_GT(c.d.EquipesCourantes[0].TOTALPOINTS + c.d.EquipesCourantes[1].TOTALPOINTS, 0);  // the source's
  }
}

// A copy is refused like a creation once the largest id is 50, whatever the number of sheets.
TEST(Onglets, DuplicationLimiteeAuxCinquanteIds) {
  Classeur c;
  exemple::ConstruireClasseurExemple(c.d, 2);
  typeFeuille f;
  ASSERT_TRUE(LireFeuille(c.d, 2, f));
  // Storing the record under key 50 adds a third row: the ids are 1, 2 and 50, so the largest id
  // is at the limit with only three sheets.
  EcrireFeuille(c.d, f, 50);
  ChargerFeuille(c.d, 1);
  EXPECT_FALSE(PlacepourUneFeuille(c.d));
  // 0 is the refusal, which no real sheet id can be mistaken for, and the count below shows that
  // nothing was added.
  EXPECT_EQ(DupliquerFeuille(c.d, 1, "Copie"), 0);
  EXPECT_EQ(NombreFeuilles(c.d), 3);
}

TEST(Onglets, Destruction) {
  Classeur c;
  c.Ecrire(3);
  c.d.CheminClasseur = (c.root / "c.zvq").string();
  ASSERT_EQ(OuvrirClasseurTables(c.d), IssueOuverture::Ouvert);
  ActiverOnglet(c.d, 1);  // sheet 2
  // Remembered before the deletion, because sheet 3 is about to become sheet 2 and only its
  // caption will tell which one remained.
  const std::string troisieme = ListeOnglets(c.d)[2].ONGLET;
  ASSERT_TRUE(DetruireFeuilleCourante(c.d));
  EXPECT_EQ(c.Ids(), (std::vector<int>{1, 2}));  // ids follow the tab order again
  EXPECT_EQ(ListeOnglets(c.d)[1].ONGLET, troisieme);
  EXPECT_EQ(c.Places(), (std::vector<int>{1, 2}));

  ActiverOnglet(c.d, 0);
  ASSERT_TRUE(DetruireFeuilleCourante(c.d));
  ActiverOnglet(c.d, 0);
  // Three sheets less two deletions leave one, and for that one the result is false. The test then
  // calls DetruireClasseur itself, which removes the file, clears the path and empties the tables.
  EXPECT_FALSE(DetruireFeuilleCourante(c.d));  // the last one takes the binder with it
  DetruireClasseur(c.d);
  EXPECT_TRUE(c.d.CheminClasseur.empty());
  EXPECT_FALSE(fs::exists(c.root / "c.zvq"));
  EXPECT_TRUE(ListeOnglets(c.d).empty());
}

// Closing saves the current sheet's change into the file, then leaves no binder and no sheet.
TEST(Onglets, FermetureEnregistreLaFeuilleCourante) {
  Classeur c;
  c.Ecrire(2);
  c.d.CheminClasseur = (c.root / "c.zvq").string();
  ASSERT_EQ(OuvrirClasseurTables(c.d), IssueOuverture::Ouvert);
  ActiverOnglet(c.d, 1);
  // The change is in the current record only, neither in the table nor in the file. Closing has to
  // store the record first and write the file afterwards for it to be read back below.
  c.d.FeuilleCourante.ONGLET = "relu";
  FermerClasseur(c.d);
  EXPECT_TRUE(c.d.CheminClasseur.empty());
  // An IDFEUILLE of 0 means that no sheet is current.
  EXPECT_EQ(c.d.FeuilleCourante.IDFEUILLE, 0);
  EXPECT_TRUE(ListeOnglets(c.d).empty());
  // Closing cleared the path, so it must be given again before the file can be opened.
  c.d.CheminClasseur = (c.root / "c.zvq").string();
  ASSERT_EQ(OuvrirClasseurTables(c.d), IssueOuverture::Ouvert);
  EXPECT_EQ(ListeOnglets(c.d)[1].ONGLET, "relu");
}

namespace {

// A binder of two sheets opened from its file, then made read-only, so that saving it fails; the
// current sheet carries a change that only a save keeps.
struct FermetureRefusee {
  // Runs the hook before the message is recorded and answered, so a test can change the file
  // between the failed save and the user's answer.
  struct Service : RecordingMessageService {
    std::function<void(const Message&)> avant;  // what the user does before answering
    MsgButton Show(const Message& m) override {
      if (avant) avant(m);
      return RecordingMessageService::Show(m);
    }
  };
  // The order of the members matters here too: d needs root and messages, and fichier is built
  // from root.
  test::TempRoot root;
  Service messages;
  TDATA d{root.path(), messages};
  fs::path fichier = root / "c.zvq";

  FermetureRefusee() {
    CreerTablesClasseur(d);
    CreerTablesConfiguration(d);
    exemple::ConstruireClasseurExemple(d, 2);
    d.CheminClasseur = fichier.string();
    // EXPECT is used instead of ASSERT because the ASSERT macros return from the function, which
    // googletest does not allow in a constructor.
    EXPECT_TRUE(EnregistrerClasseur(d, 3));
    ViderTablesClasseur(d);
    EXPECT_EQ(OuvrirClasseurTables(d), IssueOuverture::Ouvert);
    ActiverOnglet(d, 1);
    d.FeuilleCourante.ONGLET = "relu";
    // Must come last: the file has to be written and opened normally before saving it can be made
    // to fail.
    Proteger(true);
  }
  void Proteger(bool oui) {
    // Only the owner's write permission is removed or added; the file stays readable, so
    // OngletRelu can look into it while it is protected.
    fs::permissions(fichier, fs::perms::owner_write, oui ? fs::perm_options::remove : fs::perm_options::add);
  }
  // The captions of the question after the failure, and how many times it came.
  std::vector<std::string> Choix(int& fois) const {
    fois = 0;
    std::vector<std::string> v;
    for (const Message& m : messages.shown)
      if (m.caption == cp("Classeur non enregistré")) {
        ++fois;
        // Overwritten at each question, so the captions returned are those of the last one.
        v = m.style.buttonCaptions;
      }
    return v;
  }
  int Avertissements() const {
    int n = 0;
    // The comparison counts as 1 or 0, so n is the number of messages that speak of a read-only
    // file.
    for (const Message& m : messages.shown) n += m.text.find(cp("lecture seule")) != std::string::npos;
    return n;
  }
  // The sheet caption of tab 2 in the file at p.
  std::string OngletRelu(const fs::path& p) {
    // A separate message service and TDATA are used, so reading the file back disturbs neither the
    // open binder nor the messages being counted.
    RecordingMessageService m;
    TDATA relu(root.path(), m);
    CreerTablesClasseur(relu);
    relu.CheminClasseur = p.string();
    // "?" marks a file that does not open, so the comparison in the test fails with a visible
    // value instead of indexing an empty list.
    if (OuvrirClasseurTables(relu) != IssueOuverture::Ouvert) return "?";
    return ListeOnglets(relu)[1].ONGLET;
  }
};

}  // namespace

// A failed save at closing: one warning, then the choice; each answer does what it says, and
// closing the question keeps the binder open with its tables and its current sheet.
TEST(Onglets, FermetureApresUnEnregistrementRefuse) {
  enum Suite { Ferme, Garde };
  struct Cas {
    const char* nom;
    std::vector<MsgButton> reponses;  // to the warnings (Ok) and to the question, in turn
    bool reparer;                     // the file writable again when the question comes
    bool sousNom;                     // "Enregistrer sous" gives a file (else it is cancelled)
    Suite suite;
    int avertissements, questions;
    const char* ongletFichier;  // tab 2 of the binder file afterwards
    const char* ongletAutre;    // tab 2 of the other file, "" when it is not written
  };
  using B = MsgButton;
  // The answers are used in order. In "reessayer en vain", Ok closes the warning, Retry fails and
  // brings a second warning, then Abort gives up: 2 warnings and 2 questions. In "autre nom
  // abandonne", Yes asks for a file, the cancel brings the question back without a new save, then
  // Abort: 1 warning but 2 questions.
  const Cas cas[] = {
      {"sans enregistrer", {B::Ok, B::Abort}, false, false, Ferme, 1, 1, "", ""},
      {"question fermee", {B::Ok, B::Cancel}, false, false, Garde, 1, 1, "", ""},
      {"reessayer en vain", {B::Ok, B::Retry, B::Ok, B::Abort}, false, false, Ferme, 2, 2, "", ""},
      {"reessayer", {B::Ok, B::Retry}, true, false, Ferme, 1, 1, "relu", ""},
      {"sous un autre nom", {B::Ok, B::Yes}, false, true, Ferme, 1, 1, "", "relu"},
      {"autre nom abandonne", {B::Ok, B::Yes, B::Abort}, false, false, Ferme, 1, 2, "", ""},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    FermetureRefusee f;
    // Read before closing: the file still has the caption from before "relu", and this is what it
    // must keep whenever ongletFichier is "".
    const std::string ancien = f.OngletRelu(f.fichier);
    // The extension is deliberately another one: the file is expected further down as autre.zvq.
    const fs::path autre = f.root / "autre.classeur";
    for (B b : k.reponses) f.messages.Repondre(b);
    f.messages.avant = [&](const Message& m) {
      // The file is repaired when the question appears, so the first save has failed and the retry
      // succeeds.
      if (k.reparer && m.caption == cp("Classeur non enregistré")) f.Proteger(false);
    };
    // Also checks what the file question proposes: the TALVOclasseur folder and the binder's
    // present file name. No value returned means that the user cancelled.
    f.messages.repondreFichier = [&](const QuestionFichier& q) -> std::optional<fs::path> {
      EXPECT_EQ(q.mode, ModeFichier::Enregistrer);
      EXPECT_EQ(q.caption, "Enregistrer sous");
      EXPECT_EQ(q.dossier, f.root / "TALVOclasseur");
      EXPECT_EQ(q.nom, "c.zvq");
      if (!k.sousNom) return std::nullopt;
      return autre;
    };
    const bool ferme = FermerClasseur(f.d);
    EXPECT_EQ(ferme, k.suite == Ferme);
    EXPECT_EQ(f.Avertissements(), k.avertissements);
    int fois = 0;
    EXPECT_EQ(f.Choix(fois), (std::vector<std::string>{cp("Réessayer"), cp("Enregistrer sous ..."),
                                                       cp("Fermer sans enregistrer")}));
    EXPECT_EQ(fois, k.questions);
    // An answer left over would mean that fewer questions came than the case describes.
    EXPECT_TRUE(f.messages.answers.empty());
    if (k.suite == Ferme) {
      EXPECT_TRUE(f.d.CheminClasseur.empty());
      EXPECT_TRUE(ListeOnglets(f.d).empty());
    } else {  // nothing closed, nothing emptied
      EXPECT_EQ(f.d.CheminClasseur, f.fichier.string());
      EXPECT_EQ(ListeOnglets(f.d).size(), 2u);
      EXPECT_EQ(f.d.FeuilleCourante.IDFEUILLE, 2);
      EXPECT_EQ(f.d.FeuilleCourante.ONGLET, "relu");
    }
    // The protected file is unchanged unless the retry wrote it; when saving under another name,
    // "relu" goes to the other file only.
    EXPECT_EQ(f.OngletRelu(f.fichier), *k.ongletFichier ? std::string(k.ongletFichier) : ancien);
    const fs::path autreZvq = f.root / "autre.zvq";
    EXPECT_EQ(fs::exists(autreZvq), *k.ongletAutre != 0);
    if (*k.ongletAutre) {
      EXPECT_EQ(f.OngletRelu(autreZvq), k.ongletAutre);
    }
    // Gives the write permission back so that the temporary directory can be removed; Windows does
    // not delete a read-only file.
    f.Proteger(false);
  }
}

// Saving under another name: the new file (extension ".zvq") becomes the binder's once written;
// a file that cannot be written is reported and the binder keeps its own; cancelled, the binder is
// saved under its own.
TEST(Onglets, EnregistrerSousUnAutreNom) {
  Classeur c;
  exemple::ConstruireClasseurExemple(c.d, 1);
  c.d.CheminClasseur = (c.root / "c.zvq").string();
  // The folder does not exist: the save fails, the path stays on c.zvq and the folder is not
  // created on the way.
  EXPECT_FALSE(EnregistrerClasseurSousNom(c.d, c.root / "absent" / "b.zvq"));
  EXPECT_EQ(c.d.CheminClasseur, (c.root / "c.zvq").string());
  ASSERT_EQ(c.messages.shown.size(), 1u);
  EXPECT_NE(c.messages.shown[0].text.find(cp("Modifications non enregistrées")), std::string::npos);
  EXPECT_FALSE(fs::exists(c.root / "absent"));

  ASSERT_TRUE(EnregistrerClasseurSousNom(c.d, c.root / "b.txt"));
  EXPECT_EQ(c.d.CheminClasseur, (c.root / "b.zvq").string());
  EXPECT_TRUE(fs::exists(c.root / "b.zvq"));
  // Saving under b writes nothing under the former name, which has never been on disk in this
  // test.
  EXPECT_FALSE(fs::exists(c.root / "c.zvq"));

  // A chosen file that cannot be written gives false, and the binder keeps b.zvq.
  c.messages.RepondreFichier(c.root / "absent" / "d.zvq");
  EXPECT_FALSE(EnregistrerClasseurSousDemande(c.d));
  EXPECT_EQ(c.d.CheminClasseur, (c.root / "b.zvq").string());
  c.messages.RepondreFichier(std::nullopt);
  // b.zvq is removed first, so finding it again shows that cancelling the question really saved
  // the binder under its own name.
  fs::remove(c.root / "b.zvq");
  EXPECT_TRUE(EnregistrerClasseurSousDemande(c.d));
  EXPECT_TRUE(fs::exists(c.root / "b.zvq"));
  ASSERT_EQ(c.messages.fichiersDemandes.size(), 2u);
  EXPECT_EQ(c.messages.fichiersDemandes[1].nom, "b.zvq");

  // another file of the chosen name is replaced only when the user says so; its own asks nothing
  auto contenu = [](const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  };
  std::ofstream(c.root / "autre.zvq") << "garde";
  c.messages.shown.clear();
  // Refusing to overwrite returns false, leaves the other file's bytes as they were and keeps the
  // binder's path.
  c.messages.Repondre(MsgButton::No);
  EXPECT_FALSE(EnregistrerClasseurSousNom(c.d, c.root / "autre.zvq"));
  ASSERT_EQ(c.messages.shown.size(), 1u);
  EXPECT_EQ(c.messages.shown[0].text, cp("Le fichier existe déjà\rVoulez-vous l'écraser?"));
  EXPECT_EQ(contenu(c.root / "autre.zvq"), "garde");
  EXPECT_EQ(c.d.CheminClasseur, (c.root / "b.zvq").string());
  c.messages.shown.clear();
  // b.zvq exists too, but it is the binder's own file, so no question may come; the list was
  // cleared just before to show this.
  ASSERT_TRUE(EnregistrerClasseurSousNom(c.d, c.root / "b.zvq"));
  EXPECT_TRUE(c.messages.shown.empty());
  c.messages.Repondre(MsgButton::Yes);
  ASSERT_TRUE(EnregistrerClasseurSousNom(c.d, c.root / "autre.zvq"));
  EXPECT_NE(contenu(c.root / "autre.zvq"), "garde");
  EXPECT_EQ(c.d.CheminClasseur, (c.root / "autre.zvq").string());
}

// The display layout of the binder goes: its file and its settings and frames.
TEST(Onglets, AffichagesSecondairesOublies) {
  Classeur c;
  fs::create_directories(c.root / "TALVOconfig");
  std::ofstream(c.root / "TALVOconfig" / "multiEcrans.kcfg") << "x";
  // One row is put in each table, so that the zero counts afterwards show they were emptied.
  for (Table* t : {&c.d.CDScfgEcranSecondaire, &c.d.CDScadreEcranSecondaire}) t->AppendRow();
  OublierAffichagesSecondaires(c.d);
  EXPECT_FALSE(fs::exists(c.root / "TALVOconfig" / "multiEcrans.kcfg"));
  EXPECT_EQ(c.d.CDScfgEcranSecondaire.RowCount(), 0);
  EXPECT_EQ(c.d.CDScadreEcranSecondaire.RowCount(), 0);
}
