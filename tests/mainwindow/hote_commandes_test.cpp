// Command families driven through a host of their own, without the main window.
#include "mainwindow/ui/hote_commandes.h"

#include <gtest/gtest.h>

#include <QTimer>
#include <QWidget>

#include "core/reglages.h"
#include "core/signatures_feuille.h"
#include "core/tdata.h"
#include "drawing/etat_dessin.h"
#include "mainwindow/affichage.h"
#include "mainwindow/demarrage.h"
#include "mainwindow/ui/Apercu.h"
#include "mainwindow/ui/BandeOnglets.h"
#include "mainwindow/ui/commandes_affichage.h"
#include "mainwindow/ui/commandes_blocs.h"
#include "platform/cp1252.h"
#include "support/feuille_builder.h"

namespace {

class HoteEssai : public HoteCommandes {
 public:
  QWidget fenetre;
  BandeOnglets* bande = new BandeOnglets(&fenetre);
  Apercu* apercu = new Apercu(&fenetre);
  QTimer timer;
  talvo::Reglages reglages;
  talvo::dessin::EtatDessin etat;
  talvo::ZoomsMemorises zooms;
  int rectos = 0, versos = 0, actives = 0;
  bool verso = false;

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
};

const char kPasEncore[] = "Cette fonction n'est pas encore disponible.";

struct FamilleSansFenetre : ::testing::Test {
  talvo::test::Classeur c;
  HoteEssai h;
  RegistreCommandes commandes{c.d.Messages};

  void SetUp() override {
    talvo::test::FeuilleBuilder(c.d).Feuille(1, 4014).Charger();
    c.d.CheminClasseur = (c.racine / "essai.zvq").string();
  }
};

// A block whose dialog is not built runs its checks first, then says it is not available.
TEST_F(FamilleSansFenetre, BlocAVenirSesRefusPuisPasEncoreDisponible) {
  CommandesBlocs famille(c.d, h);
  famille.Enregistrer(commandes);
  struct Cas {
    const char* commande;
    bool classeur;
    int verrou;
    const char* attendu;
  };
  for (const Cas& k : {Cas{"Saisiecartons1Click", false, 0, "Aucune feuille chargée.\rAbandon\r"},
                       Cas{"RapportJA1Click", true, 1, "La feuille est bloquée"},
                       Cas{"CartoucheJugeArbitre1Click", false, 0, "Aucune feuille chargée.\rAbandon\r"},
                       Cas{"CartoucheJugeArbitre1Click", true, 0, kPasEncore}}) {
    const std::string chemin = c.d.CheminClasseur;
    if (!k.classeur) c.d.CheminClasseur.clear();
    c.d.FeuilleCourante.VERROU = k.verrou;
    c.messages.shown.clear();
    ASSERT_TRUE(commandes.Executer(k.commande)) << k.commande;
    ASSERT_EQ(c.messages.shown.size(), 1u) << k.commande;
    EXPECT_NE(c.messages.shown[0].text.find(talvo::cp(k.attendu)), std::string::npos) << k.commande;
    c.d.CheminClasseur = chemin;
  }
  EXPECT_FALSE(commandes.Executer("envoiFTPClick"));
}

// The reserves: refused with four reserves, after the binder, lock and back-signature checks; the
// back drawn first. A signed back kept stops before any window.
TEST_F(FamilleSansFenetre, ReservesRefuseesAuMaximumOuVersoSigne) {
  CommandesBlocs famille(c.d, h);
  famille.Enregistrer(commandes);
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
  EXPECT_EQ(h.versos, 2);

  const int r = c.d.CDSsignatures.AppendRow();
  c.d.CDSsignatures.Set(r, "IDfeuille", talvo::Value(int32_t{1}));
  c.d.CDSsignatures.Set(r, "CODE", talvo::Value(int32_t{SIGNATURE_CAPITAINE_A_VERSO}));
  c.d.CDSsignatures.Set(r, "SIGNATURE", talvo::Value(std::string("x")));
  for (const char* commande : {"Saisiecartons1Click", "Rclamationsrserves1Click", "RapportJA1Click"}) {
    c.messages.shown.clear();
    c.messages.Repondre(talvo::MsgButton::No);
    ASSERT_TRUE(commandes.Executer(commande));
    ASSERT_EQ(c.messages.shown.size(), 1u) << commande;
    EXPECT_EQ(c.messages.shown[0].text, MessageDeblocageVerso().text) << commande;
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
  ASSERT_TRUE(SignatureExiste(c.d, 1, SIGNATURE_JA_RECTO));
  c.messages.Repondre(talvo::MsgButton::Cancel);  // "3 - abandonner"
  ASSERT_TRUE(commandes.Executer("CartoucheJugeArbitre1Click"));
  EXPECT_FALSE(c.messages.Contient(talvo::cp(kPasEncore)));
  EXPECT_EQ(h.rectos, 1);
  EXPECT_TRUE(SignatureExiste(c.d, 1, SIGNATURE_JA_RECTO));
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
  commandes.Executer("BTNrectoVersoClick");
  EXPECT_EQ(h.actives, 1);
  h.apercu->DefinirPage(297, 210, [](talvo::dessin::Canevas&) {});
  h.apercu->DefinirZoom(100);
  commandes.Executer("BTNzoomPlusClick");
  EXPECT_EQ(h.apercu->Zoom(), talvo::ZoomPlus(100));
  EXPECT_EQ(h.zooms.ZoomPaysage, talvo::ZoomPlus(100));
}

}  // namespace
