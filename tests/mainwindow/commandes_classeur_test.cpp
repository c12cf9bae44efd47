// Binder commands of the main window when a save fails, and the duplicated sheet as the next run
// reads it.
#include "mainwindow/ui/commandes_classeur.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <memory>

#include "../../examples/classeur_exemple.h"
#include "core/accesseurs.h"
#include "core/catalogue.h"
#include "core/tables_configuration.h"
#include "fenetre_fixture.h"
#include "mainwindow/ui/BandeOnglets.h"
#include "mainwindow/ui/TFprincipale.h"
#include "platform/atomic_file.h"
#include "platform/cp1252.h"
#include "platform/ui/texte_ecran.h"
#include "support/classeur_relu.h"
#include "support/feuille_builder.h"

namespace fs = std::filesystem;
using talvo::cp;
using talvo::MsgButton;

namespace {

// The main window on the example binder of three sheets, TALVOclasseur/exemple.zvq.
struct FenetreClasseur : ::testing::Test {
  talvo::test::Classeur c;
  fs::path fichier;
  talvo::test::UnEcran ecrans;
  std::unique_ptr<TFprincipale> w;
  QStringList titres;                   // the open dialogs shown, by title
  std::map<QString, QString> fichiers;  // the file each dialog gives

  void SetUp() override {
    CreerTablesConfiguration(c.d);
    talvo::exemple::ConstruireClasseurExemple(c.d, 3);
    ASSERT_NO_FATAL_FAILURE(talvo::test::OuvrirFenetreSur(c.d, "exemple.zvq", ecrans, fichier, w));
    ASSERT_EQ(w->Onglets()->Nombre(), 3);
    w->Classeur().choisirFichier = [this](const QString& titre, const QString&, const QString&) {
      titres << titre;
      return fichiers[titre];
    };
  }
  void TearDown() override {
    if (fs::exists(fichier)) fs::permissions(fichier, fs::perms::owner_write, fs::perm_options::add);
  }
  void Proteger() { fs::permissions(fichier, fs::perms::owner_write, fs::perm_options::remove); }
  QString Chemin(const fs::path& p) const { return QString::fromStdString(p.string()); }
  int Questions() const {
    int n = 0;
    for (const auto& m : c.messages.shown) n += m.caption == cp("Classeur non enregistré");
    return n;
  }
  int Avertissements() const {
    int n = 0;
    for (const auto& m : c.messages.shown) n += m.text.find(cp("lecture seule")) != std::string::npos;
    return n;
  }
};

}  // namespace

// Quitting on a binder that cannot be saved: one warning, then the choice; closing the question
// keeps the window and the binder, leaving without saving closes.
TEST_F(FenetreClasseur, QuitterApresUnEnregistrementRefuse) {
  Proteger();
  c.messages.Repondre(MsgButton::Ok);
  c.messages.Repondre(MsgButton::Cancel);
  w->Bouton("BTNfermer")->click();
  QCoreApplication::processEvents();
  EXPECT_EQ(Avertissements(), 1);
  EXPECT_EQ(Questions(), 1);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->Onglets()->Nombre(), 3);
  EXPECT_EQ(c.d.CheminClasseur, fichier.string());
  EXPECT_EQ(c.d.CDSfeuilles.RecordCount(), 3);
  EXPECT_TRUE(w->Timer1Actif());

  c.messages.shown.clear();
  c.messages.Repondre(MsgButton::Ok);
  c.messages.Repondre(MsgButton::Abort);
  w->Bouton("BTNfermer")->click();
  QCoreApplication::processEvents();
  EXPECT_EQ(Avertissements(), 1);
  EXPECT_EQ(Questions(), 1);
  EXPECT_FALSE(w->isVisible());
  EXPECT_TRUE(c.d.CheminClasseur.empty());
  EXPECT_TRUE(c.messages.fichiersDemandes.empty());
}

// "Ouvrir un classeur ..." cancelled, or given a file that is no binder: the open binder stays,
// with its tabs and its file, and only the refusal is shown.
TEST_F(FenetreClasseur, OuvrirAnnuleOuRefuseGardeLeClasseurOuvert) {
  const fs::path faux = c.racine / "TALVOclasseur" / "faux.zvq";
  ASSERT_TRUE(talvo::EcrireFichierAtomique(faux, "ceci n'est pas un classeur"));
  std::string avant, apres;
  ASSERT_TRUE(talvo::LireFichier(fichier, avant));
  for (const QString& donne : {QString(), Chemin(faux), Chemin(c.racine / "TALVOclasseur" / "absent.zvq")}) {
    fichiers[QString::fromUtf8(" Ouverture d'un classeur.")] = donne;
    c.messages.shown.clear();
    w->Action("Ouvrirunclasseur1")->trigger();
    EXPECT_EQ(c.d.CheminClasseur, fichier.string()) << donne.toStdString();
    EXPECT_EQ(w->Onglets()->Nombre(), 3) << donne.toStdString();
    EXPECT_EQ(c.d.CDSfeuilles.RecordCount(), 3) << donne.toStdString();
    if (donne.isEmpty()) {
      EXPECT_TRUE(c.messages.shown.empty());
    } else {
      ASSERT_EQ(c.messages.shown.size(), 1u) << donne.toStdString();
      EXPECT_EQ(c.messages.shown[0].text,
                cp("Ceci n'est pas un  classeur de feuilles de rencontres.\rAbandon\r"));
    }
    ASSERT_TRUE(talvo::LireFichier(fichier, apres));
    EXPECT_EQ(apres, avant);
  }
}

// Opening another binder after a failed save: saved under another name, then the other one opens.
TEST_F(FenetreClasseur, OuvrirUnAutreClasseurApresUnEnregistrementRefuse) {
  const fs::path autre = c.racine / "TALVOclasseur" / "autre.zvq";
  fs::copy_file(fichier, autre);
  const fs::path sauve = c.racine / "TALVOclasseur" / "sauve";
  fichiers[QString::fromUtf8(" Ouverture d'un classeur.")] = Chemin(autre);
  c.messages.RepondreFichier(sauve);
  w->TongletsTabClick(1);
  ASSERT_EQ(c.d.FeuilleCourante.IDFEUILLE, 2);
  c.d.FeuilleCourante.ONGLET = "relu";  // a change that only the save keeps
  Proteger();
  c.messages.Repondre(MsgButton::Ok);
  c.messages.Repondre(MsgButton::Yes);
  w->Action("Ouvrirunclasseur1")->trigger();
  EXPECT_EQ(titres, (QStringList{QString::fromUtf8(" Ouverture d'un classeur.")}));
  ASSERT_EQ(c.messages.fichiersDemandes.size(), 1u);
  EXPECT_EQ(c.messages.fichiersDemandes[0].caption, "Enregistrer sous");
  EXPECT_EQ(c.messages.fichiersDemandes[0].nom, "exemple.zvq");
  EXPECT_EQ(Avertissements(), 1);
  EXPECT_EQ(Questions(), 1);
  EXPECT_EQ(c.d.CheminClasseur, autre.string());
  EXPECT_EQ(w->Onglets()->Nombre(), 3);

  talvo::test::ClasseurRelu relu(c.racine.path(), (c.racine / "TALVOclasseur" / "sauve.zvq").string());
  ASSERT_TRUE(relu.lu);
  typeFeuille f;
  ASSERT_TRUE(LireFeuille(relu.d, 2, f));
  EXPECT_EQ(f.ONGLET, "relu");
}

// A save under a name that cannot be written keeps the binder on its own file; a good one moves it.
TEST_F(FenetreClasseur, EnregistrerSousUnFichierImpossible) {
  c.messages.RepondreFichier(c.racine / "absent" / "neuf.zvq");
  w->Action("Enregistrerleclasseursous1")->trigger();
  ASSERT_EQ(c.messages.shown.size(), 1u);
  EXPECT_EQ(c.messages.shown[0].text.rfind(cp("Modifications non enregistrées"), 0), 0u);
  EXPECT_EQ(c.d.CheminClasseur, fichier.string());

  c.messages.RepondreFichier(c.racine / "TALVOclasseur" / "neuf");
  w->Action("Enregistrerleclasseursous1")->trigger();
  EXPECT_EQ(c.messages.shown.size(), 1u);
  EXPECT_EQ(c.d.CheminClasseur, (c.racine / "TALVOclasseur" / "neuf.zvq").string());
  EXPECT_TRUE(talvo::test::ClasseurRelu(c.racine.path(), c.d.CheminClasseur).lu);
}

// "Enregistrer sous" onto another binder of the folder: Yes replaces it and the binder moves there;
// No saves the binder under its own file, as a cancelled dialog does, and leaves the other as it was.
TEST_F(FenetreClasseur, EnregistrerSousUnAutreClasseurExistant) {
  const fs::path autre = c.racine / "TALVOclasseur" / "autre.zvq";
  fs::copy_file(fichier, autre);
  std::string octetsAutre;
  ASSERT_TRUE(talvo::LireFichier(autre, octetsAutre));
  struct Cas {
    const char* nom;
    bool dialogueAnnule;
    MsgButton reponse;  // to "Le fichier existe déjà"
    bool remplace;
  };
  const Cas cas[] = {{"non", false, MsgButton::No, false},
                     {"annulé", true, MsgButton::None, false},
                     {"oui", false, MsgButton::Yes, true}};
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    c.messages.shown.clear();
    const std::string legende = cp(std::string("avant ") + k.nom);  // changed in memory only
    c.d.CDSfeuilles.Set(c.d.CDSfeuilles.FindRow("IDFEUILLE", talvo::Value(int32_t{3})), "ONGLET", legende);
    c.messages.RepondreFichier(k.dialogueAnnule ? std::nullopt : std::optional<fs::path>(autre));
    if (!k.dialogueAnnule) c.messages.Repondre(k.reponse);
    w->Action("Enregistrerleclasseursous1")->trigger();
    ASSERT_EQ(c.messages.shown.size(), k.dialogueAnnule ? 0u : 1u);
    if (!k.dialogueAnnule) {
      EXPECT_EQ(c.messages.shown[0].text, cp("Le fichier existe déjà\rVoulez-vous l'écraser?"));
    }
    const fs::path attendu = k.remplace ? autre : fichier;
    EXPECT_EQ(c.d.CheminClasseur, attendu.string());
    talvo::test::ClasseurRelu relu(c.racine.path(), attendu);
    ASSERT_TRUE(relu.lu);
    typeFeuille f;
    ASSERT_TRUE(LireFeuille(relu.d, 3, f));
    EXPECT_EQ(f.ONGLET, legende);
    if (!k.remplace) {
      std::string octets;
      ASSERT_TRUE(talvo::LireFichier(autre, octets));
      EXPECT_EQ(octets, octetsAutre);
    }
  }
}

// A tab named by the user holds the 20 characters its question announces, on the rename and the
// copy alike: a longer name is refused with the rule and offered again cut to 20, and the tab and
// the binder file keep that.
TEST_F(FenetreClasseur, NomDOngletTapeDeVingtCaracteresAuPlus) {
  struct Route {
    const char* action;
    const char* tape;  // 26 characters
    int feuille;       // the sheet renamed or made, on tab index feuille - 1
  };
  const Route routes[] = {
      {"Renommerlongletactif1", "Équipe de Saint-Étienne 12", 1},
      {"Dupliquerlafeuillecourante1", "Tournoi des Écoles Pomarez", 4},
  };
  for (const Route& r : routes) {
    SCOPED_TRACE(r.action);
    c.messages.shown.clear();
    c.messages.textesDemandes.clear();
    if (r.feuille == 4) c.messages.Repondre(MsgButton::Yes);  // "1"
    const std::string tape = cp(r.tape);
    const std::string coupe = tape.substr(0, 20);
    c.messages.RepondreTexte(tape);  // then the proposal taken as it is
    w->Action(r.action)->trigger();
    ASSERT_EQ(c.messages.textesDemandes.size(), 2u);
    EXPECT_EQ(c.messages.textesDemandes[1].defaut, coupe);
    ASSERT_EQ(c.messages.shown.size(), r.feuille == 4 ? 2u : 1u);
    EXPECT_EQ(c.messages.shown.back().text, cp("20 caractères maximum."));
    EXPECT_EQ(w->Onglets()->At(r.feuille - 1).legende, talvo::TexteEcran(coupe));
    typeFeuille f;
    ASSERT_TRUE(LireFeuille(c.d, r.feuille, f));
    EXPECT_EQ(f.ONGLET, coupe);
  }
  ASSERT_EQ(w->Onglets()->Nombre(), 4);
  talvo::test::ClasseurRelu relu(c.racine.path(), fichier.string());
  ASSERT_TRUE(relu.lu);
  typeFeuille f;
  ASSERT_TRUE(LireFeuille(relu.d, 4, f));
  EXPECT_EQ(f.ONGLET, cp("Tournoi des Écoles P"));
}

// A sheet duplicated with its teams and players is unplayed in the file: no total, set or point.
TEST_F(FenetreClasseur, CopieAvecLesJoueursSansResultat) {
  c.messages.Repondre(MsgButton::Ignore);  // "3"
  c.messages.RepondreTexte(std::string("Copie"));
  w->Action("Dupliquerlafeuillecourante1")->trigger();
  ASSERT_EQ(w->Onglets()->Nombre(), 4);

  talvo::test::ClasseurRelu relu(c.racine.path(), fichier.string());
  ASSERT_TRUE(relu.lu);
  for (int s = 0; s < 2; ++s) {
    const typeEquipe source = LireEquipe(relu.d, CleEquipe(1, s)),
                     copie = LireEquipe(relu.d, CleEquipe(4, s));
    EXPECT_GT(source.SETS, 0);
    EXPECT_EQ(copie.TOTALPOINTS, 0);
    EXPECT_EQ(copie.SETS, 0);
    EXPECT_EQ(copie.DETAILPOINTS, 0);
    EXPECT_EQ(copie.NOMCLUB, source.NOMCLUB);
    EXPECT_EQ(LireJoueur(relu.d, CleJoueur(4, s, 0)).NOM, LireJoueur(relu.d, CleJoueur(1, s, 0)).NOM);
  }
  typeFeuille f;
  ASSERT_TRUE(LireFeuille(relu.d, 4, f));
  ASSERT_GT(NombreParties(f.GENREFEUILLE), 0);
  for (int n = 1; n <= NombreParties(f.GENREFEUILLE); ++n) {
    EXPECT_NE(relu.Score(ClePartie(1, n)).IDSCORE, -99) << n;
    EXPECT_EQ(relu.Score(ClePartie(4, n)).IDSCORE, -99) << n;
  }
}
