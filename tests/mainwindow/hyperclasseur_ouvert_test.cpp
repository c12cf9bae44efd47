// The open hyper-binder as one document: a hyper-binder of three members made with the window's
// commands, its sheet list, the public screens over several members, the match header's binder
// tabs, the tournament tables' side, the members' missing bases, their strip's menu and prints.
#include "core/hyperclasseur_ouvert.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <filesystem>
#include <memory>

#include "core/accesseurs.h"
#include "core/classeur.h"
#include "core/dates.h"
#include "core/feuille_courante.h"
#include "core/hyperclasseur.h"
#include "core/onglets.h"
#include "displays/cadres_rencontre.h"
#include "displays/configuration_ecrans.h"
#include "displays/ui/TFordreOnglets.h"
#include "displays/ui/TFrecapitulation.h"
#include "displays/ui/TFrecapitulationReglages.h"
#include "displays/ui/TcadreEcranRencontre.h"
#include "displays/ui/TcadreEcranSecondaire.h"
#include "editions/ui/TFeditions.h"
#include "entry/entete.h"
#include "fenetre_hyper.h"
#include "mainwindow/ui/BandeOnglets.h"
#include "mainwindow/ui/TFprincipale.h"
#include "mainwindow/ui/commandes_ecrans.h"
#include "mainwindow/ui/commandes_hyperclasseur.h"
#include "mainwindow/ui/commandes_impression.h"
#include "mainwindow/ui/commandes_saisie.h"
#include "mainwindow/ui/portes_hyperclasseur.h"
#include "platform/cp1252.h"
#include "platform/ui/texte_ecran.h"
#include "support/feuille_builder.h"
#include "support/pages_pdf.h"

namespace fs = std::filesystem;
using talvo::cp;
using talvo::MsgButton;

namespace {

struct HyperTroisMembres : talvo::test::FenetreHyperClasseur {
  void SetUp() override {
    PreparerDossiers({"TALVOconfig"});
    c.d.CheminMultiEcrans = c.racine / "TALVOconfig" / "multiEcransHC.kcfg";
    Membre("a", 2);
    Membre("b", 2);
    Membre("c", 1);
    NouvelleExecution();
    ASSERT_NO_FATAL_FAILURE(Demarrer());
    ASSERT_NO_FATAL_FAILURE(Creer());
  }
  void TearDown() override {
    c.messages.shown.clear();
    w.reset();
  }
  // Binder <nom>.zvq of n sheets, both line-ups named, tab captions <nom>1, <nom>2 ...
  void Membre(const std::string& nom, int n) {
    Binder(nom + ".zvq", [&] {
      for (int F = 1; F <= n; ++F) {
        talvo::test::FeuilleBuilder(c.d)
            .Feuille(F, 4014)
            .Joueurs(0)
            .Joueurs(1)
            .Doubles(0, "AB")
            .Doubles(1, "WX")
            .Affecter();
        c.d.FeuilleCourante.ONGLET = nom + std::to_string(F);
        EnregistrerFeuille(c.d, F);
      }
    });
  }
  // The start-up makes the screens' tables from nothing, as in a new run.
  void NouvelleExecution() {
    for (talvo::Table* t : {&c.d.CDScfgEcranSecondaire, &c.d.CDScadreEcranSecondaire, &c.d.CDSdiapo})
      *t = talvo::Table{};
  }
  // jour.zvqH made with a.zvq, then b.zvq and c.zvq added by the plus tab.
  void Creer() {
    ASSERT_NO_FATAL_FAILURE(CreerHyper({"a.zvq", "b.zvq", "c.zvq"}));
    talvo::test::RetirerAvertissementBases(c.messages);
    ASSERT_EQ(Bande().Nombre(), 3);
  }
  CommandesEcrans& A() { return w->Affichages(); }
  // F3's settings on one screen: these frames (1 = the first sheet listed) left (0) or right (1),
  // tested and closed; the screen's display window.
  TFrecapitulation* MontrerSurLEcran(const std::vector<std::pair<int, int>>& cadresChoix) {
    w->ReglagesCourants().NombreEcrans = 1;
    TFrecapitulationReglages& r = A().Reglages();
    r.Ouvrir();
    r.ToutDeselectionner();
    for (auto [cadre, choix] : cadresChoix) r.Cadre(cadre)->RGes->button(choix)->click();
    r.TesterAffichage(0);
    r.Fermer();
    return A().Fenetre(0);
  }
  // The hyper-binder just opened again: "affichage" finds its screen configuration.
  void AfficherApresOuverture() {
    talvo::test::RetirerAvertissementBases(c.messages);
    ASSERT_EQ(Bande().Nombre(), 3);
    c.messages.shown.clear();
    ASSERT_TRUE(w->Executer("affichage1Click"));
    EXPECT_FALSE(c.messages.Contient(
        cp("Aucun paramétrage n'a été effectué pour ce classeur\r\rrappel : F3 = réglages")));
  }
  // What the settings list: "binder number:tab place:caption" in order.
  std::vector<std::string> Liste() {
    std::vector<std::string> v;
    for (const talvo::FeuilleListee& f : w->HyperClasseur().FeuillesListees(c.d))
      v.push_back(std::to_string(f.numeroClasseur) + ":" + std::to_string(f.place) + ":" + f.libelle);
    return v;
  }
};

TEST_F(HyperTroisMembres, LaListeDesFeuillesTientTousLesMembres) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Liste(), (V{"1:1:a1", "1:2:a2", "2:1:b1", "2:2:b2", "3:1:c1"}));
  // a sheet renamed in the open member, c
  talvo::RenommerOnglet(c.d, "c-final");
  w->MettreAJourEtatFeuille();
  EXPECT_EQ(Liste(), (V{"1:1:a1", "1:2:a2", "2:1:b1", "2:2:b2", "3:1:c-final"}));
  // member b removed: c becomes the third binder no more
  Cliquer(Bande().RectOnglet(1));
  c.messages.Repondre(MsgButton::Yes);
  ASSERT_TRUE(w->Executer("supprimerOngletActifClick"));
  EXPECT_EQ(Liste(), (V{"1:1:a1", "1:2:a2", "2:1:c-final"}));
  // the header's side counts the binder tabs
  EXPECT_EQ(w->HyperClasseur().NombreClasseursHyper(), 2);
}

TEST_F(HyperTroisMembres, UnEcranSurDeuxMembresRafraichiParChacunPuisRevientALaReouverture) {
  // F3's settings over every member: a1 on the left, b2 on the right, the user in c
  w->ReglagesCourants().NombreEcrans = 1;
  TFrecapitulationReglages& r = A().Reglages();
  r.Ouvrir();
  ASSERT_EQ(r.Feuilles().size(), 5u);
  r.ToutDeselectionner();
  r.Cadre(1)->RGes->button(0)->click();
  r.Cadre(4)->RGes->button(1)->click();
  r.TesterAffichage(0);
  const auto cfg = talvo::ConfigurationEcran(c.d, "jour", 0, true);
  ASSERT_TRUE(cfg);
  EXPECT_EQ(cfg->tabHyper, 1);
  TFrecapitulation* e = A().Fenetre(0);
  ASSERT_TRUE(e->isVisible());
  ASSERT_EQ(e->NombreCadresDetailles(), 2);
  // the user's member and sheet back
  EXPECT_EQ(c.d.OngletClasseurActif, 2);
  EXPECT_EQ(c.d.CheminClasseur, dossier / "c.zvq");
  EXPECT_EQ(c.d.FeuilleCourante.ONGLET, "c1");
  // each frame read its own member's sheet
  EXPECT_EQ(talvo::TexteCellule(e->CadreDetaille(1)->Valeurs(), 0, 7).rfind("CLUB RECEVANT", 0), 0u);
  EXPECT_EQ(e->CadreDetaille(1)->Cadre().IDclasseur, 0);
  EXPECT_EQ(e->CadreDetaille(2)->Cadre().IDclasseur, 1);

  // a game typed in a, then one in b: each refreshes its own frame only
  struct Cas {
    int membre, feuille, partie;
    const char* set;
    int cadre;
  };
  for (const Cas& k : {Cas{0, 1, 4, "4", 1}, Cas{1, 2, 2, "7", 2}}) {
    Cliquer(Bande().RectOnglet(k.membre));
    talvo::test::FeuilleBuilder(c.d).Sur(k.feuille).Score(k.partie, {k.set, "5", "6"}, 1, 0);
    w->Saisie().RafraichirEcransSecondaires();
    EXPECT_EQ(talvo::TexteCellule(e->CadreDetaille(k.cadre)->Valeurs(), k.partie, 0), k.set) << k.membre;
  }
  EXPECT_EQ(talvo::TexteCellule(e->CadreDetaille(1)->Valeurs(), 2, 0), "");
  EXPECT_EQ(talvo::TexteCellule(e->CadreDetaille(2)->Valeurs(), 4, 0), "");

  // the hyper-binder closed (packed) and opened again: "affichage" brings its screen back
  ASSERT_TRUE(w->Executer("viderClasseurClick"));
  EXPECT_FALSE(e->isVisible());
  ASSERT_TRUE(fs::exists(dossier / "jour.zvqH"));
  c.d.CheminHyperClasseur = dossier / "jour.zvqH";
  ASSERT_TRUE(w->Executer("OuvrirHyperClasseur"));
  ASSERT_NO_FATAL_FAILURE(AfficherApresOuverture());
  ASSERT_TRUE(e->isVisible());
  ASSERT_EQ(e->NombreCadresDetailles(), 2);
  EXPECT_EQ(talvo::TexteCellule(e->CadreDetaille(1)->Valeurs(), 4, 0), "4");
  EXPECT_EQ(talvo::TexteCellule(e->CadreDetaille(2)->Valeurs(), 2, 0), "7");
  EXPECT_EQ(c.d.OngletClasseurActif, 0);  // opening selected the first member; it is back
}

TEST_F(HyperTroisMembres, LEcranRevientAuDemarrageSuivantSurLHyperclasseur) {
  ASSERT_EQ(MontrerSurLEcran({{2, 0}, {5, 1}})->NombreCadresDetailles(), 2);
  // TALVO closed (the hyper-binder packed), then started again on the container
  w->close();
  w.reset();
  ASSERT_TRUE(fs::exists(dossier / "jour.zvqH"));
  NouvelleExecution();
  ASSERT_NO_FATAL_FAILURE(talvo::test::DemarrerFenetre(c.d, ecrans, dossier / "jour.zvqH", w));
  ASSERT_NO_FATAL_FAILURE(AfficherApresOuverture());
  TFrecapitulation* e = A().Fenetre(0);
  ASSERT_TRUE(e->isVisible());
  ASSERT_EQ(e->NombreCadresDetailles(), 2);
  EXPECT_EQ(e->CadreDetaille(1)->Cadre().IDclasseur, 0);
  EXPECT_EQ(e->CadreDetaille(2)->Cadre().IDclasseur, 2);
}

// A member taken out of the hyper-binder, then the other two put in another order: the screen keeps
// showing the match it was set for, read from its own binder, and refreshes from that binder only.
TEST_F(HyperTroisMembres, LEcranSuitSesClasseursQuandLesOngletsChangent) {
  TFrecapitulation* e = MontrerSurLEcran({{1, 0}, {4, 1}});  // a1, b2
  ASSERT_EQ(e->NombreCadresDetailles(), 2);
  const auto jeu = [&](int membre, int feuille, const char* set) {
    Cliquer(Bande().RectOnglet(membre));
    talvo::test::FeuilleBuilder(c.d).Sur(feuille).Score(2, {set, "5", "6"}, 1, 0);
    w->Saisie().RafraichirEcransSecondaires();
  };
  // a taken out: b2 alone, b now the first binder
  Cliquer(Bande().RectOnglet(0));
  c.messages.Repondre(MsgButton::Yes);
  ASSERT_TRUE(w->Executer("supprimerOngletActifClick"));
  ASSERT_TRUE(e->isVisible());
  ASSERT_EQ(e->NombreCadresDetailles(), 1);
  EXPECT_EQ(e->CadreDetaille(1)->Cadre().IDclasseur, 0);
  EXPECT_EQ(e->CadreDetaille(1)->Cadre().IDfeuille, 2);
  jeu(0, 2, "7");  // b2
  EXPECT_EQ(talvo::TexteCellule(e->CadreDetaille(1)->Valeurs(), 2, 0), "7");
  jeu(1, 1, "9");  // c1, not on the screen
  EXPECT_EQ(talvo::TexteCellule(e->CadreDetaille(1)->Valeurs(), 2, 0), "7");
  // c put before b: the frame follows b, kept by the saved configuration
  for (auto* f : w->findChildren<CommandesHyperClasseur*>())
    f->ordonner = [](TFordreOnglets& o) {
      o.Deposer(1, 2);
      o.BTNfermerClick();
    };
  ASSERT_TRUE(w->Executer("ordonnerOngletsClasseursClick"));
  ASSERT_EQ(c.d.ListeOngletsClasseurs.at(1).fichier, "b.zvq");
  ASSERT_EQ(e->NombreCadresDetailles(), 1);
  EXPECT_EQ(e->CadreDetaille(1)->Cadre().IDclasseur, 1);
  jeu(0, 1, "3");  // c1
  EXPECT_EQ(talvo::TexteCellule(e->CadreDetaille(1)->Valeurs(), 2, 0), "7");
  jeu(1, 2, "8");  // b2
  EXPECT_EQ(talvo::TexteCellule(e->CadreDetaille(1)->Valeurs(), 2, 0), "8");
  const auto cfg = talvo::ConfigurationEcran(c.d, "jour", 0, true);
  ASSERT_TRUE(cfg);
  const auto cadres = talvo::CadresConfiguration(c.d, cfg->idFicheEcranSecondaire);
  ASSERT_EQ(cadres.size(), 5u);
  EXPECT_EQ(cfg->NBrencontres, 1);
  EXPECT_EQ(cadres[3].IDclasseur, 1);
  EXPECT_EQ(cadres[3].NroRencontre, 1);
  EXPECT_EQ(cadres[0].RGes, 2);  // a1's row, its binder gone
}

// The hyper-binder dissolved under a screen set for it: the screen no longer follows any entry and
// goes; "affichage" then says the open binder has no configuration.
TEST_F(HyperTroisMembres, DecomposerRangeLEcranDeLHyperclasseur) {
  ASSERT_TRUE(MontrerSurLEcran({{1, 0}})->isVisible());
  c.messages.Repondre(MsgButton::Yes);
  ASSERT_TRUE(w->Executer("decomposerHyperClasseurClick"));
  ASSERT_TRUE(c.d.CheminHyperClasseur.empty());
  EXPECT_FALSE(A().Fenetre(0)->isVisible());
  c.messages.shown.clear();
  ASSERT_TRUE(w->Executer("affichage1Click"));
  EXPECT_TRUE(c.messages.Contient(
      cp("Aucun paramétrage n'a été effectué pour ce classeur\r\rrappel : F3 = réglages")));
}

TEST_F(HyperTroisMembres, FeuillesIncompletesDeTousLesMembres) {
  // every game of b1 played: b1 is finished, the other four are not
  Cliquer(Bande().RectOnglet(1));
  auto f = talvo::test::FeuilleBuilder(c.d).Sur(1);
  for (int n = 1; n <= NombreParties(4014); ++n) f.Score(n, {"5", "5", "5"}, 1, 0);
  w->MettreAJourEtatFeuille();
  w->ReglagesCourants().NombreEcrans = 1;
  TFrecapitulationReglages& r = A().Reglages();
  r.Ouvrir();
  r.SelectionnerIncompletes();
  std::vector<int> choix;
  for (int k = 1; k <= 5; ++k) choix.push_back(r.Cadre(k)->Choix());
  EXPECT_EQ(choix, (std::vector<int>{1, 0, 2, 1, 0}));
}

// A member's missing club bases are told when the user opens it, once in the run: the screens
// reading members, F2, the switches and the reordering tell nothing more; at the next start, the
// members the screens read are not told, and one the user then opens is told once.
TEST_F(HyperTroisMembres, LesBasesManquantesDUnMembreSontDitesUneFoisDansLaSeance) {
  using talvo::test::RetirerAvertissementBases;
  c.messages.shown.clear();
  MontrerSurLEcran({{1, 0}, {4, 1}});  // a1, b2, the user in c
  for (int i = 0; i < 2; ++i) talvo::test::Touche(w.get(), Qt::Key_F2);
  ASSERT_TRUE(A().Fenetre(0)->isVisible());
  Cliquer(Bande().RectOnglet(0));
  Cliquer(Bande().RectOnglet(2));
  for (auto* f : w->findChildren<CommandesHyperClasseur*>())
    f->ordonner = [](TFordreOnglets& o) {
      o.Deposer(1, 3);
      o.BTNfermerClick();
    };
  ASSERT_TRUE(w->Executer("ordonnerOngletsClasseursClick"));
  EXPECT_EQ(RetirerAvertissementBases(c.messages), 0);

  // the next run: the first member is opened and told; the screens read the other two
  w->close();
  w.reset();
  NouvelleExecution();
  ASSERT_NO_FATAL_FAILURE(talvo::test::DemarrerFenetre(c.d, ecrans, dossier / "jour.zvqH", w));
  ASSERT_EQ(Bande().Nombre(), 3);
  EXPECT_EQ(RetirerAvertissementBases(c.messages), 1);
  for (int i = 0; i < 2; ++i) talvo::test::Touche(w.get(), Qt::Key_F2);
  ASSERT_TRUE(A().Fenetre(0)->isVisible());
  EXPECT_EQ(A().Fenetre(0)->NombreCadresDetailles(), 2);
  EXPECT_EQ(RetirerAvertissementBases(c.messages), 0);
  Cliquer(Bande().RectOnglet(1));
  Cliquer(Bande().RectOnglet(0));
  Cliquer(Bande().RectOnglet(1));
  EXPECT_EQ(RetirerAvertissementBases(c.messages), 1);
}

// A right click on a member's tab selects that member, as a click does: the strip's menu then
// removes the member under the mouse.
TEST_F(HyperTroisMembres, LeMenuDuMembreAgitSurLOngletCliqueADroite) {
  ASSERT_EQ(c.d.OngletClasseurActif, 2);  // the user in c
  const QPoint p = Bande().RectOnglet(1).center();
  QContextMenuEvent e(QContextMenuEvent::Mouse, p, Bande().mapToGlobal(p));
  QCoreApplication::sendEvent(&Bande(), &e);
  EXPECT_EQ(c.d.OngletClasseurActif, 1);
  EXPECT_EQ(c.d.CheminClasseur, dossier / "b.zvq");
  QMenu* m = w->Menu("PopupMenuOngletsClasseurs");
  ASSERT_TRUE(m && m->isVisible());
  QAction* supprimer = w->Action("supprimerOngletActif");
  ASSERT_TRUE(supprimer);
  c.messages.shown.clear();
  c.messages.Repondre(MsgButton::Yes);
  QTest::mouseClick(m, Qt::LeftButton, {}, m->actionGeometry(supprimer).center());
  EXPECT_TRUE(c.messages.Contient(cp("supprimer l'onglet b.zvq")));
  ASSERT_EQ(c.d.ListeOngletsClasseurs.size(), 2u);
  EXPECT_EQ(c.d.ListeOngletsClasseurs[0].fichier, "a.zvq");
  EXPECT_EQ(c.d.ListeOngletsClasseurs[1].fichier, "c.zvq");
}

// Printed from the second member, composition sheets and game sheets carry its number before the
// sheet's place.
TEST_F(HyperTroisMembres, LesImpressionsPortentLeNumeroDuMembre) {
  Cliquer(Bande().RectOnglet(1));
  ASSERT_EQ(c.d.CheminClasseur, dossier / "b.zvq");
  ASSERT_EQ(c.d.FeuilleCourante.PLACEonglet, 1);
  std::vector<talvo::test::PagePDF> compo;
  w->Impression().montrerEditions = [&](TFeditions& ed) {
    ed.ChoisirEdition();  // what the window draws once shown
    compo = talvo::test::PagesDocument(ed.Document());
  };
  ASSERT_TRUE(w->Executer("AetXseparesClick"));
  ASSERT_FALSE(compo.empty());
  EXPECT_TRUE(compo[0].Mot("2/1"));

  // the game sheets of the sheet in order, printed at once
  talvo::test::ImprimantePDF sortie;
  TFeditions fiches(c.d, sortie.choix, w->HyperClasseur());
  fiches.dialogueImpression = [&](QPrinter& q) {
    q.setOutputFileName(sortie.dossier.filePath("sortie.pdf"));
    return true;
  };
  fiches.Tag = 9;
  fiches.ChoisirEdition();
  const auto pages = sortie.Pages();
  ASSERT_FALSE(pages.empty());
  EXPECT_TRUE(pages[0].Mot("2/1"));
}

}  // namespace

namespace {

ChampsEntete EnteteValide() {
  ChampsEntete e;
  e.lieu = "SALLE OMNISPORTS";
  e.codeOrganisme = "L07";
  e.libelleOrganisme = "LIGUE SEPT";
  e.date = EncoderDate(2026, 12, 19);
  e.heures = "9h";
  e.minutes = "5";
  e.division = "R1";
  e.poule = "Poule b";
  e.journee = "3";
  e.tour = "/";
  e.phase = "1";
  e.niveau = 2;
  e.genre = 1;
  e.manches = 2;
  e.comptage = 1;
  e.points = "42";
  e.scoreAcquis = 1;
  return e;
}

// An empty binder tab added by the plus tab, its name not given: the first sheet's header names
// it; the name of another member is refused, then the tab takes the file the binder got.
TEST_F(HyperTroisMembres, LEnteteDUnClasseurVideLeNommeSansDoublon) {
  c.messages.Repondre(MsgButton::No);        // "2 - un classeur vide"
  c.messages.RepondreFichier(std::nullopt);  // no name yet
  Cliquer(Bande().RectPlus());
  ASSERT_EQ(Bande().Nombre(), 4);
  EXPECT_EQ(c.d.ListeOngletsClasseurs[3].legende, talvo::kClasseurVide);
  ASSERT_TRUE(c.d.CheminClasseur.empty());
  talvo::test::FeuilleBuilder(c.d).Feuille(1, 4014);
  c.messages.shown.clear();
  c.messages.RepondreFichier(dossier / "b.zvq");  // a member's name
  c.messages.RepondreFichier(dossier / "d.zvq");
  ChampsEntete e = EnteteValide();
  ASSERT_EQ(EnregistrerEntete(c.d, e, 0, w->HyperClasseur()), IssueEntete::Enregistre);
  EXPECT_TRUE(c.messages.Contient(
      cp("Dans un hyper classeur, tous les classeurs doivent porter des noms différents\rRecommencez")));
  EXPECT_EQ(c.d.CheminClasseur, dossier / "d.zvq");
  EXPECT_EQ(c.d.ListeOngletsClasseurs[3].legende, "d.zvq");
  EXPECT_EQ(c.d.ListeOngletsClasseurs[3].fichier, "d.zvq");
  EXPECT_EQ(talvo::Stocke(Bande().At(3).legende), "d.zvq");
  // member b untouched by the refused name
  Cliquer(Bande().RectOnglet(1));
  EXPECT_EQ(w->Onglets()->Nombre(), 2);
  // the list now holds d's sheet as the fourth binder's
  const auto v = w->HyperClasseur().FeuillesListees(c.d);
  ASSERT_EQ(v.size(), 6u);
  EXPECT_EQ(v.back().numeroClasseur, 4);
}

}  // namespace
