// Command families driven through a host of their own, without the main window.
#include "mainwindow/ui/hote_commandes.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <optional>

#include "core/classeur.h"
#include "core/feuille_courante.h"
#include "core/fichiers_config.h"
#include "core/reglages.h"
#include "core/signatures_feuille.h"
#include "core/tables_configuration.h"
#include "core/tdata.h"
#include "drawing/canevas.h"
#include "drawing/donnees_recto.h"
#include "drawing/etat_dessin.h"
#include "drawing/recto.h"
#include "entry/ui/TFsaisieJA.h"
#include "mainwindow/affichage.h"
#include "mainwindow/demarrage.h"
#include "mainwindow/ui/Apercu.h"
#include "mainwindow/ui/BandeOnglets.h"
#include "mainwindow/ui/commandes_affichage.h"
#include "mainwindow/ui/commandes_blocs.h"
#include "mainwindow/ui/portes_hyperclasseur.h"
#include "mainwindow/ui/services_application.h"
#include "platform/cp1252.h"
#include "support/classeur_relu.h"
#include "support/feuille_builder.h"
#include "support/services_essai.h"

namespace {

// Lets a command family run against real data and widgets without the main window. The host
// answers the family's requests with plain members, turns drawing requests into counters, and
// leaves most other actions empty. The fixtures below own the data store, this host and a command
// registry; a test registers a family, runs a command by name, then checks the messages shown, the
// counters and the stored sheet. Answers to questions and clicks in dialogs have to be queued
// before the command runs, because the command does not return until they are given.
class HoteEssai : public HoteCommandes {
 public:
  // The services receive the window and the sources, so both must stay declared above them:
  // members are built in declaration order, whatever the initializer list says.
  explicit HoteEssai(TDATA& d) : services(d, fenetre, sources.reseau, sources.coffre) {}
  QWidget fenetre;
  talvo::test::SourcesEssai sources;
  ServicesApplication services;
  // The strip and the preview get the window as parent, and Qt deletes children with their parent,
  // so there is no delete here.
  BandeOnglets* bande = new BandeOnglets(&fenetre);
  Apercu* apercu = new Apercu(&fenetre);
  QTimer timer;
  talvo::Reglages reglages;
  talvo::dessin::EtatDessin etat;
  talvo::ZoomsMemorises zooms;
  int rectos = 0, versos = 0, actives = 0;
  // Set when the back is drawn and cleared when the active sheet is shown. VersoAffiche returns
  // it, which is how a recto/verso command can alternate between two runs.
  bool verso = false;

  // One fixed screen, so results do not depend on the monitors of the machine running the tests.
  class UnEcran : public talvo::Ecrans {
   public:
    std::vector<talvo::Ecran> Liste() const override { return {{0, 0, 1280, 800}}; }
  } ecrans;

  QWidget& Fenetre() override { return fenetre; }
  BandeOnglets& Bande() override { return *bande; }
  Apercu& ApercuFeuille() override { return *apercu; }
  QTimer& Minuterie() override { return timer; }
  talvo::Reglages& ReglagesCourants() override { return reglages; }
  talvo::dessin::EtatDessin& EtatDessin() override { return etat; }
  talvo::ZoomsMemorises& ZoomsCourants() override { return zooms; }
  const talvo::Ecrans& Moniteurs() const override { return ecrans; }
  void AfficherFeuilleActive() override {
    ++actives;
    verso = false;
  }
  // Counts the call but leaves the verso flag as it is; AfficherFeuilleActive is what brings the
  // flag back to false.
  void DessinerRectoCourant() override { ++rectos; }
  void DessinerVersoCourant() override {
    ++versos;
    verso = true;
  }
  bool VersoAffiche() const override { return verso; }
  void MettreAJourBarreOutils() override {}
  QWidget* BoutonBarre(const std::string&) const override { return nullptr; }
  void BasculerTouchesFonction() override {}
  void OuvrirClasseur() override {}
  void ReconstruireOnglets(int) override {}
  void TongletsTabClick(int) override {}
  void MettreAJourEtatFeuille() override {}
  void VerifierCartoucheRencontre() override {}
  void ClasseurFerme() override {}
  void Quitter() override {}
  bool Executer(const std::string&) override { return false; }
  ServicesApplication& Services() override { return services; }
  std::optional<PortesHyperClasseur> portes;  // made over the fixture's data store
  // Dereferences the optional without a check, so the fixture's SetUp must have filled it before a
  // command asks for it.
  PortesHyperClasseur& HyperClasseur() override { return *portes; }
  void SelectionnerOngletClasseur(int) override {}
  void LireOngletClasseur(int) override {}
};

const char kPasEncore[] = "Cette fonction n'est pas encore disponible.";

// The order of the members matters: the host and the registry are built from the data store in c,
// so c comes first and is destroyed last.
struct FamilleSansFenetre : ::testing::Test {
  talvo::test::Classeur c;
  HoteEssai h{c.d};
  RegistreCommandes commandes{c.d.Messages};

  void SetUp() override {
    // Made here rather than inside the host because it needs both the data store and a fully built
    // host.
    h.portes.emplace(c.d, h);
    talvo::test::FeuilleBuilder(c.d).Feuille(1, 4014).Charger();
    // A non-empty path is what makes the commands treat a binder as loaded; tests clear it to get
    // the "Aucune feuille chargée" refusal.
    c.d.CheminClasseur = (c.racine / "essai.zvq").string();
  }
};

// A block whose dialog is not built runs its checks first, then says it is not available.
TEST_F(FamilleSansFenetre, BlocSesRefusAvantSaFenetre) {
  CommandesBlocs famille(c.d, h);
  famille.Enregistrer(commandes);
  // One refusal: classeur false empties the binder path, verrou is copied to the sheet's lock, and
  // attendu is the text the message must contain.
  struct Cas {
    const char* commande;
    bool classeur;
    int verrou;
    const char* attendu;
  };
  for (const Cas& k : {Cas{"Saisiecartons1Click", false, 0, "Aucune feuille chargée.\rAbandon\r"},
                       Cas{"RapportJA1Click", true, 1, "La feuille est bloquée"},
                       Cas{"CartoucheJugeArbitre1Click", false, 0, "Aucune feuille chargée.\rAbandon\r"},
                       Cas{"CartoucheJugeArbitre1Click", true, 1, "La feuille est bloquée"},
                       Cas{"ChoisirJugeArbitre", false, 0, "Aucune feuille chargée.\rAbandon\r"}}) {
    // The cases share one data store, so the path is put back at the end of each pass. Otherwise
    // the second case, which needs a binder to reach the lock check, would still find the empty
    // path left by the first.
    const std::string chemin = c.d.CheminClasseur;
    if (!k.classeur) c.d.CheminClasseur.clear();
    c.d.FeuilleCourante.VERROU = k.verrou;
    c.messages.shown.clear();
    // Executer returns true even when the command refuses to go on: the result says that the name
    // was found, not that the work was done.
    ASSERT_TRUE(commandes.Executer(k.commande)) << k.commande;
    ASSERT_EQ(c.messages.shown.size(), 1u) << k.commande;
    EXPECT_NE(c.messages.shown[0].text.find(talvo::cp(k.attendu)), std::string::npos) << k.commande;
    c.d.CheminClasseur = chemin;
  }
  // With this family alone in the registry, a name it does not register gives false.
  EXPECT_FALSE(commandes.Executer("envoiFTPClick"));
}

// The reserves: refused with four reserves, after the binder, lock and back-signature checks; the
// back drawn first. A signed back kept stops before any window.
TEST_F(FamilleSansFenetre, ReservesRefuseesAuMaximumOuVersoSigne) {
  CommandesBlocs famille(c.d, h);
  famille.Enregistrer(commandes);
  // Fills keys 0 to 3 of sheet 1, the kinds alternating 1, 2, 1, 2, which reaches the limit of
  // four.
  for (int k = 0; k < 4; ++k) {
    typeReserve r;
    r.GENRERESERVE = 1 + k % 2;
    r.NOTERESERVE = "Note";
    EcrireReserve(c.d, r, CleReserve(1, k));
  }
  ASSERT_TRUE(commandes.Executer("Rclamationsrserves1Click"));
  ASSERT_EQ(c.messages.shown.size(), 1u);
  EXPECT_EQ(c.messages.shown[0].text,
            talvo::cp("Le nombre maximum de réclamations / réserves est atteint\rabandon"));
  // A single refused command accounts for two drawings of the back.
  EXPECT_EQ(h.versos, 2);

  const int r = c.d.CDSsignatures.AppendRow();
  c.d.CDSsignatures.Set(r, "IDfeuille", talvo::Value(int32_t{1}));
  c.d.CDSsignatures.Set(r, "CODE", talvo::Value(int32_t{SIGNATURE_CAPITAINE_A_VERSO}));
  c.d.CDSsignatures.Set(r, "SIGNATURE", talvo::Value(std::string("x")));
  // The four reserves are still there, yet the reserves command now shows the signature question
  // alone. This proves that the signature is checked before the maximum.
  for (const char* commande : {"Saisiecartons1Click", "Rclamationsrserves1Click", "RapportJA1Click"}) {
    c.messages.shown.clear();
    c.messages.Repondre(talvo::MsgButton::No);
    ASSERT_TRUE(commandes.Executer(commande));
    ASSERT_EQ(c.messages.shown.size(), 1u) << commande;
    EXPECT_EQ(c.messages.shown[0].text, MessageDeblocageVerso().text) << commande;
    // The counter is not reset, so 2 is the total from the first command: keeping the signature
    // draws nothing more.
    EXPECT_EQ(h.versos, 2) << commande;
  }
}

// The referee's signed front kept: the sheet is drawn again as it was and nothing else happens.
TEST_F(FamilleSansFenetre, CartoucheJugeArbitreSigneGardeLaFeuille) {
  CommandesBlocs famille(c.d, h);
  famille.Enregistrer(commandes);
  const int r = c.d.CDSsignatures.AppendRow();
  c.d.CDSsignatures.Set(r, "IDfeuille", talvo::Value(int32_t{1}));
  c.d.CDSsignatures.Set(r, "CODE", talvo::Value(int32_t{SIGNATURE_JA_RECTO}));
  c.d.CDSsignatures.Set(r, "SIGNATURE", talvo::Value(std::string("x")));
  // Makes sure the row added by hand counts as a signature; without this, the last check could not
  // tell a kept signature from one never recognised.
  ASSERT_TRUE(SignatureExiste(c.d, 1, SIGNATURE_JA_RECTO));
  c.messages.Repondre(talvo::MsgButton::Cancel);  // "3 - abandonner"
  ASSERT_TRUE(commandes.Executer("CartoucheJugeArbitre1Click"));
  EXPECT_FALSE(c.messages.Contient(talvo::cp(kPasEncore)));
  EXPECT_EQ(h.rectos, 1);
  EXPECT_TRUE(SignatureExiste(c.d, 1, SIGNATURE_JA_RECTO));
}

// The referee block: its dialog with the sheet's fields, then the front drawn again.
TEST_F(FamilleSansFenetre, CartoucheJugeArbitreOuvreLaFenetre) {
  CommandesBlocs famille(c.d, h);
  famille.Enregistrer(commandes);
  c.d.FeuilleCourante.NOMJA = "ANCIEN";
  // Stored as well as set in the current sheet, so that reloading sheet 1 also gives ANCIEN.
  EnregistrerFeuille(c.d, 1);
  std::string vu;
  // The command blocks while its dialog is open. A zero-delay timer queued beforehand fires inside
  // the dialog's event loop, reads the field, then clicks abandon so that Executer can return.
  QTimer::singleShot(0, [&] {
    vu = famille.FenetreJA().champJAnom->text().toStdString();
    famille.FenetreJA().BTNabandonJA->click();
  });
  ASSERT_TRUE(commandes.Executer("CartoucheJugeArbitre1Click"));
  EXPECT_EQ(vu, "ANCIEN");
  // The front is drawn again even though the dialog was abandoned.
  EXPECT_EQ(h.rectos, 1);
  EXPECT_TRUE(c.messages.shown.empty());
}

struct ChoixJA : FamilleSansFenetre {
  CommandesBlocs famille{c.d, h};
  void SetUp() override {
    // The base set-up comes first, since it loads the sheet and sets the binder path the commands
    // check.
    FamilleSansFenetre::SetUp();
    CreerTablesConfiguration(c.d);
    std::filesystem::create_directories(c.racine / "TALVOconfig");
    famille.Enregistrer(commandes);
  }
  void Repondre(talvo::MsgButton b) { c.messages.Repondre(b); }
  // Adds one contact marked as the default referee and saves the contacts. A failed ASSERT in here
  // leaves this helper only; the calling test goes on.
  void ContactDefaut() {
    talvo::Table& t = c.d.CDScontacts;
    const int r = t.AppendRow();
    const std::pair<const char*, const char*> champs[] = {
        {"NOM", "MARTIN"},  {"PRENOM", "Paul"},           {"EMAIL", "ja@exemple.fr"}, {"TELDOM", "0102"},
        {"TELMOB", "0607"}, {"NUMEROLICENCE", "7505555"}, {"NUMEROCLUB", "01750010"}, {"NOMCLUB", "TT SUD"}};
    for (const auto& [k, v] : champs) t.Set(r, k, talvo::Value(std::string(v)));
    t.Set(r, "JADEFAUT", talvo::Value(int32_t{1}));
    ASSERT_TRUE(EnregistrerContacts(c.d));
  }
};

TEST_F(ChoixJA, QuestionEtAbandon) {
  Repondre(talvo::MsgButton::Cancel);
  ASSERT_TRUE(commandes.Executer("ChoisirJugeArbitre"));
  ASSERT_EQ(c.messages.shown.size(), 1u);
  const talvo::Message& m = c.messages.shown[0];
  EXPECT_EQ(m.caption, "Juge arbitre");
  EXPECT_EQ(m.text, talvo::cp("Voulez-vous choisir comme JA\r- le Juge arbitre par défaut du carnet des "
                              "contacts\r- le capitaine de l'équipe qui se déplace\r"));
  // The captions follow the replies used in these tests: Yes takes the default referee, No the
  // visiting captain, Cancel gives up.
  EXPECT_EQ(m.style.buttonCaptions, (std::vector<std::string>{"le JA", "le Capitaine", "Abandon"}));
  EXPECT_TRUE(m.style.handCursor);
  // The test never starts this timer itself; it must be running after the command even when the
  // choice is abandoned.
  EXPECT_TRUE(h.timer.isActive());
  EXPECT_EQ(h.rectos, 0);
}

TEST_F(ChoixJA, AucunJAParDefaut) {
  Repondre(talvo::MsgButton::Yes);
  ASSERT_TRUE(commandes.Executer("ChoisirJugeArbitre"));
  EXPECT_EQ(c.messages.shown.back().text, talvo::cp("aucun JA par défaut"));
  // Reloads the sheet from the tables, so the empty name shows that nothing was stored, not just
  // that the current copy is unchanged.
  ChargerFeuille(c.d, 1);
  EXPECT_EQ(c.d.FeuilleCourante.NOMJA, "");
  EXPECT_EQ(h.rectos, 0);
}

// The default JA goes into the sheet and the binder file, and the front draws it.
TEST_F(ChoixJA, JAParDefautEnregistreEtDessine) {
  ContactDefaut();
  // Starts at 1 so that the 0 expected below proves the choice resets it; a field left at its
  // default would prove nothing.
  c.d.FeuilleCourante.EXPORTMAILJA = 1;
  EnregistrerFeuille(c.d, 1);
  Repondre(talvo::MsgButton::Yes);
  ASSERT_TRUE(commandes.Executer("ChoisirJugeArbitre"));
  EXPECT_EQ(h.rectos, 1);
  // Reads the binder file into a separate data store, so the values checked come from disk and not
  // from the tables in memory.
  talvo::test::ClasseurRelu relu(c.racine.path(), c.d.CheminClasseur);
  ASSERT_TRUE(relu.lu);
  ChargerFeuille(relu.d, 1);
  const typeFeuille& f = relu.d.FeuilleCourante;
  EXPECT_EQ(f.NOMJA, "MARTIN");
  EXPECT_EQ(f.PRENOMJA, "Paul");
  EXPECT_EQ(f.EMAILJA, "ja@exemple.fr");
  EXPECT_EQ(f.TELDOMJA, "0102");
  EXPECT_EQ(f.TELMOBJA, "0607");
  EXPECT_EQ(f.NUMEROLICENCEJA, "7505555");
  EXPECT_EQ(f.NUMEROCLUBJA, "01750010");
  EXPECT_EQ(f.NOMCLUBJA, "TT SUD");
  EXPECT_EQ(f.EXPORTMAILJA, 0);
  // Records the drawn texts instead of painting, which lets the test look for the referee's name
  // on the front.
  talvo::dessin::CanevasEnregistreur canevas;
  talvo::dessin::DessinerFeuilleRecto(talvo::dessin::LireDonneesRecto(relu.d), canevas,
                                      talvo::dessin::EtatDessinParDefaut());
  EXPECT_FALSE(canevas.TextesContenant("MARTIN   Paul").empty());
}

TEST_F(ChoixJA, CapitaineVisiteur) {
  Repondre(talvo::MsgButton::No);
  ASSERT_TRUE(commandes.Executer("ChoisirJugeArbitre"));
  EXPECT_EQ(c.messages.shown.back().text,
            talvo::cp("Le capitaine de l'équipe qui se déplace n'a pas encore été défini!"));
  const int r = c.d.CDSinscrits.AppendRow();
  c.d.CDSinscrits.Set(r, "IDLICENCIE", talvo::Value(int32_t{42}));
  c.d.CDSinscrits.Set(r, "NOM", talvo::Value(std::string("DURAND")));
  c.d.CDSinscrits.Set(r, "PRENOM", talvo::Value(std::string("marie")));
  c.d.CDSinscrits.Set(r, "NUMEROLICENCE", talvo::Value(std::string("7501234")));
  c.d.CDSinscrits.Set(r, "NOMCLUB", talvo::Value(std::string("CLUB VISITEUR")));
  // The captain is found through the licence number: index 1 is the visiting team, and 7501234
  // matches the row just added.
  c.d.EquipesCourantes[1].NUMEROLICENCECAPITAINE = "7501234";
  Repondre(talvo::MsgButton::No);
  // Queued before the command for the same reason as above: this path opens the referee dialog,
  // and the click on save is what ends it.
  QTimer::singleShot(0, [&] { famille.FenetreJA().BTNjaEnregistrer->click(); });
  ASSERT_TRUE(commandes.Executer("ChoisirJugeArbitre"));
  EXPECT_EQ(famille.FenetreJA().Tag, 1);
  talvo::test::ClasseurRelu relu(c.racine.path(), c.d.CheminClasseur);
  ChargerFeuille(relu.d, 1);
  EXPECT_EQ(relu.d.FeuilleCourante.NOMJA, "DURAND");
  // The captain's path leaves 1 here, where the default referee's leaves 0.
  EXPECT_EQ(relu.d.FeuilleCourante.EXPORTMAILJA, 1);
  // Two commands ran but the front was drawn once: the first stopped at the missing captain.
  EXPECT_EQ(h.rectos, 1);
}

// The display commands need only the host: refused without a binder, else the back and the zoom.
TEST_F(FamilleSansFenetre, AffichageParLHote) {
  CommandesAffichage famille(c.d, h);
  famille.Enregistrer(commandes);
  c.d.CheminClasseur.clear();
  ASSERT_TRUE(commandes.Executer("BTNrectoVersoClick"));
  EXPECT_TRUE(c.messages.Contient(talvo::cp("Aucune feuille chargée.\rAbandon\r")));
  EXPECT_EQ(h.versos, 0);
  c.d.CheminClasseur = (c.racine / "essai.zvq").string();
  commandes.Executer("BTNrectoVersoClick");
  EXPECT_EQ(h.versos, 1);
  // The first run set the host's verso flag, so this one shows the active sheet instead of drawing
  // the back again.
  commandes.Executer("BTNrectoVersoClick");
  EXPECT_EQ(h.actives, 1);
  // A page 297 wide and 210 high is landscape, which is why the new zoom is expected in
  // ZoomPaysage. The drawing function can stay empty because only the zoom is checked.
  h.apercu->DefinirPage(297, 210, [](talvo::dessin::Canevas&) {});
  h.apercu->DefinirZoom(100);
  commandes.Executer("BTNzoomPlusClick");
  // Compared with ZoomPlus itself, so the test holds whatever the size of the zoom step.
  EXPECT_EQ(h.apercu->Zoom(), talvo::ZoomPlus(100));
  EXPECT_EQ(h.zooms.ZoomPaysage, talvo::ZoomPlus(100));
}

}  // namespace
