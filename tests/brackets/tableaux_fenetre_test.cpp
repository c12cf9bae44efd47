// The table window offscreen: its parameter checks, new tables, loading by step, pages, team
// commands, placement panels, prints and captures, with scripted answers.
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <fstream>
#include <map>
#include <set>

#include "bases/ui/TFsaisieJoueursExcel.h"
#include "brackets/dessin_tableau.h"
#include "brackets/organigramme.h"
#include "brackets/parties_tableau.h"
#include "brackets/preparation_tableau.h"
#include "brackets/ui/BoitePatience.h"
#include "brackets/ui/LBpartiesJouees.h"
#include "brackets/ui/TFtableauHoraireTables.h"
#include "brackets/ui/TFtableauInscriptionsExcel.h"
#include "brackets/ui/TFtableauOutils.h"
#include "brackets/ui/TFtableauSaisieEquipes.h"
#include "brackets/ui/TFtableaux.h"
#include "brackets/ui/TTableauModificationLibelle.h"
#include "core/feuille_courante.h"
#include "editions/ui/ApercuPages.h"
#include "entry/ui/PanneauGlissant.h"
#include "entry/ui/TFsaisieRencontre.h"
#include "platform/excel/classeur_excel.h"
#include "platform/ui/qt_messages.h"
#include "platform/ui/texte_ecran.h"
#include "support/classeur_relu.h"
#include "support/pages_pdf.h"
#include "support/serveur_hors_ligne.h"
#include "tableau_fixture.h"

namespace fs = std::filesystem;

namespace {

using namespace talvo::test;

// The main window as the engine sees it, counting what it is asked.
struct PorteComptee : talvo::test::PorteClasseurSeule {
  int vidages = 0, ouvertures = 0;
  std::vector<EntreeHyperClasseur>* hyper = nullptr;
  std::vector<EntreeHyperClasseur>* HyperClasseur() override { return hyper; }
  void ViderClasseur(TDATA& d) override {
    ++vidages;
    PorteClasseur::ViderClasseur(d);
  }
  void RouvrirClasseur(TDATA& d) override {
    ++ouvertures;
    PorteClasseur::RouvrirClasseur(d);
  }
};

struct FenetreTableau : TableauFixture {
  PorteComptee porteFenetre;
  ServeurHorsLigne serveur{d};
  talvo::test::ContexteEnteteSeul entete;
  talvo::editions::ChoixImprimante impression;
  TFtableaux w{d, porteFenetre, serveur.services, entete, impression};
  Tableau& m = w.Moteur();
  int equipesSaisies = 0;

  FenetreTableau() {
    // the entry dialog confirmed: it adds its team to the window's table
    w.montrerSaisieEquipe = [this](TFtableauSaisieEquipes& f) {
      EXPECT_EQ(f.NbLignesJoueurs, m.p.NB_JOUEURS_EQUIPE);
      const int k = ++equipesSaisies;
      Base(k, 2);
      f.IdEquipe = m.AjouterEquipe(Equipe(k, 2));
      return f.Tag = 1;
    };
  }

  std::string Dernier() const {
    return c.messages.shown.empty() ? std::string() : c.messages.shown.back().text;
  }
  bool Onglet(int n) const { return w.PC->isTabVisible(n); }

  // The parameters filled in as the dialogs would: name, sheet code and both blocks.
  void Remplir(const std::string& nom, int type = 0, int integral = 0) {
    w.EnomCourtFichier->setText(QString::fromStdString(nom));
    m.p.CODE_FEUILLE = kQuatreSimples;
    w.cadres = {true, true};
    w.RGtypeTableau->SetItemIndex(type);
    w.RGclassementIntegral->SetItemIndex(integral);
  }
  // A 4-team table validated, its teams entered and validated.
  void Preparer(const std::string& nom = "coupe") {
    Remplir(nom);
    w.BTNvaliderParametrageClick();
    ASSERT_EQ(m.p.PARAMETRAGE_OK, 1);
    for (int k = 0; k < 4; ++k) w.BTNajouterEquipeClick();
    w.BTNfinSaisieEquipesClick();
    ASSERT_EQ(m.p.SAISIE_EQUIPES_OK, 1);
  }
  void Fichier(const fs::path& p) { std::ofstream(p) << "x"; }
};

TEST_F(FenetreTableau, VerificationsDuParametrageDansLOrdre) {
  struct Cas {
    std::string nom;
    int code;
    bool ja, rencontre;
    const char* fichier;  // made before the check, beside the program
    std::string attendu;
  };
  const std::vector<Cas> cas = {
      {"", kQuatreSimples, true, true, nullptr, "le nom du fichier ne peut pas être vide\rabandon"},
      {"2024", kQuatreSimples, true, true, nullptr,
       "le nom du fichier doit contenir au moins une lettre\rabandon"},
      {"../x", kQuatreSimples, true, true, nullptr,
       "le nom du fichier ne peut contenir que des lettres, des chiffres et le caractère _\rabandon"},
      {"coupe", 0, false, true, nullptr, "le cadre JA n'est pas saisi"},
      {"coupe", kQuatreSimples, true, false, "TALVOclasseur/coupe.zvq", "Le cadre rencontre n'est pas saisi"},
      {"coupe", kQuatreSimples, true, true, "TALVOclasseur/coupe.zvqH",
       "un classeur ou un hyperclasseur du même nom existe déjà\rabandon"},
      {"coupe", 0, true, true, nullptr, "la feuille n'a pas été choisie"},
  };
  for (const Cas& k : cas) {
    w.ReinitialiserTableau(0);
    fs::remove(c.racine.path() / "TALVOclasseur/coupe.zvq");
    fs::remove(c.racine.path() / "TALVOclasseur/coupe.zvqH");
    if (k.fichier) Fichier(c.racine.path() / k.fichier);
    // a pasted name does not pass through the key filter
    w.EnomCourtFichier->setText(QString::fromStdString(k.nom));
    m.p.CODE_FEUILLE = k.code;
    w.cadres = {k.ja, k.rencontre};
    w.BTNvaliderParametrageClick();
    EXPECT_EQ(Dernier(), cp(k.attendu)) << k.nom;
    EXPECT_EQ(m.p.PARAMETRAGE_OK, 0) << k.nom;
    EXPECT_EQ(w.PageActive(), 0);
  }
  EXPECT_TRUE(ListeTableaux(d).empty());  // nothing was written
  // the key filter itself
  w.EnomCourtFichier->clear();
  for (const char* touche : {"a", "/", ".", "_", "9", "-"}) {
    QKeyEvent e(QEvent::KeyPress, 0, Qt::NoModifier, touche);
    QApplication::sendEvent(w.EnomCourtFichier, &e);
  }
  EXPECT_EQ(w.EnomCourtFichier->text(), "a_9");
}

TEST_F(FenetreTableau, ValidationDuVingtQuatreEtEcrasement) {
  Remplir("coupe", 4, 1);  // "24 (6 gr)" with "non"
  w.BTNvaliderParametrageClick();
  EXPECT_EQ(m.p.NRO_TABLEAU, 9);
  EXPECT_EQ(w.RGclassementIntegral->ItemIndex(), 0);
  EXPECT_EQ(Dernier(), cp("A partir de maintenant \rvous pouvez interrompre la préparation du tableau\ret la "
                          "reprendre en rechargeant celui-ci"));
  EXPECT_EQ(w.PageActive(), 1);
  EXPECT_FALSE(Onglet(0));
  EXPECT_TRUE(fs::exists(c.racine.path() / "TALVOtableaux/coupe.ktab"));
  EXPECT_EQ(m.CheminClasseurTableau, c.racine.path() / "TALVOclasseur/coupe.zvq");
  // a table of that name: overwritten only after yes
  w.ReinitialiserTableau(0);
  Remplir("coupe");
  c.messages.Repondre(talvo::MsgButton::No);
  w.BTNvaliderParametrageClick();
  EXPECT_EQ(Dernier(), cp("un tableau du même nom existe déjà\rVoulez-vous l'écraser"));
  EXPECT_EQ(m.p.PARAMETRAGE_OK, 0);
  w.BTNvaliderParametrageClick();  // yes
  EXPECT_EQ(m.p.PARAMETRAGE_OK, 1);
  EXPECT_EQ(m.p.NRO_TABLEAU, 1);
  EXPECT_EQ(m.p.NB_JOUEURS_EQUIPE, 2);
}

TEST_F(FenetreTableau, RetourAuParametrageSansCadresNiAvis) {
  Preparer();
  c.messages.Repondre(talvo::MsgButton::Yes);
  w.BTNretourSaisieClick();
  c.messages.Repondre(talvo::MsgButton::Yes);
  w.BTNrevenirParametrageClick();
  ASSERT_EQ(w.PageActive(), 0);
  EXPECT_TRUE(Onglet(0));
  w.cadres = {};
  const size_t avant = c.messages.shown.size();
  w.BTNvaliderParametrageClick();  // the overwrite question (yes), then no notice
  EXPECT_EQ(m.p.PARAMETRAGE_OK, 1);
  ASSERT_EQ(c.messages.shown.size(), avant + 1);
  EXPECT_EQ(Dernier(), cp("un tableau du même nom existe déjà\rVoulez-vous l'écraser"));
}

TEST_F(FenetreTableau, NouveauTableauEtCadresConserves) {
  // without an open table nothing is asked and no block is kept
  m.p.NOMJA = "ARBITRE";
  w.BTNnewTableauClick();
  EXPECT_TRUE(c.messages.textesDemandes.empty());
  EXPECT_EQ(Dernier(), cp("Vous pouvez commencer le paramétrage d'un nouveau tableau"));
  EXPECT_EQ(m.p.NOMJA, "");
  EXPECT_FALSE(w.cadres.JA);
  struct Cas {
    std::optional<std::string> reponse;
    bool nouveau, ja, rencontre;
  };
  const std::vector<Cas> cas = {{"0", true, false, false},
                                {"1", true, true, false},
                                {"2", true, false, true},
                                {"3", true, true, true},
                                {"7", true, true, true},
                                {std::nullopt, false},
                                {"-1", false},
                                {"rien", false}};
  for (const Cas& k : cas) {
    w.ReinitialiserTableau(0);
    Remplir("coupe");
    c.messages.Repondre(talvo::MsgButton::Yes);
    w.BTNvaliderParametrageClick();  // overwrite after the first case
    ASSERT_EQ(m.p.PARAMETRAGE_OK, 1);
    m.p.NOMJA = "ARBITRE";
    m.p.LIEURENCONTRE = "SALLE";
    m.p.TITRE = "Coupe";
    c.messages.Repondre(talvo::MsgButton::Yes);
    c.messages.RepondreTexte(k.reponse);
    w.BTNnewTableauClick();
    ASSERT_FALSE(c.messages.textesDemandes.empty());
    EXPECT_EQ(c.messages.textesDemandes.back().caption, cp("Création d'un nouveau tableau"));
    EXPECT_EQ(m.p.PARAMETRAGE_OK, k.nouveau ? 0 : 1) << k.reponse.value_or("annuler");
    if (!k.nouveau) continue;
    EXPECT_EQ(m.p.NOMJA, k.ja ? "ARBITRE" : "") << *k.reponse;
    EXPECT_EQ(w.champJAnom->text(), k.ja ? "ARBITRE" : "") << *k.reponse;
    EXPECT_EQ(m.p.LIEURENCONTRE, k.rencontre ? "SALLE" : "") << *k.reponse;
    EXPECT_EQ(m.p.TITRE, k.rencontre ? "Coupe" : "") << *k.reponse;
    EXPECT_EQ(w.cadres.JA, k.ja);
    EXPECT_EQ(w.cadres.rencontre, k.rencontre);
    EXPECT_EQ(w.EnomCourtFichier->text(), "");
    EXPECT_EQ(w.PageActive(), 0);
  }
}

TEST_F(FenetreTableau, PagesRefuseesSelonLesEtapes) {
  w.PC->setCurrentIndex(2);
  EXPECT_EQ(w.PageActive(), 0);
  Remplir("coupe");
  w.BTNvaliderParametrageClick();
  w.PC->setCurrentIndex(2);
  EXPECT_EQ(w.PageActive(), 1);  // the teams are not validated
  for (int k = 0; k < 4; ++k) w.BTNajouterEquipeClick();
  w.BTNfinSaisieEquipesClick();
  EXPECT_EQ(w.PageActive(), 2);
  EXPECT_FALSE(Onglet(1));
  EXPECT_TRUE(w.PB->isVisibleTo(&w));
}

TEST_F(FenetreTableau, ChargementSelonLesDrapeaux) {
  Preparer("etapes");
  const fs::path fichier = c.racine.path() / "TALVOtableaux/etapes.ktab";
  struct Cas {
    int parametrage, saisie, placement;
    int page;
    bool ongletParametres, ongletEquipes, panneaux;
  };
  // a table written at each step, then loaded
  const std::vector<Cas> cas = {
      {0, 0, 0, 0, true, true, false}, {1, 0, 0, 1, false, true, false}, {1, 1, 0, 2, false, false, true}};
  for (const Cas& k : cas) {
    m.p.PARAMETRAGE_OK = k.parametrage;
    m.p.SAISIE_EQUIPES_OK = k.saisie;
    m.p.PLACEMENT_EQUIPES_OK = k.placement;
    m.PanneauxEquipesCrees = false;
    ASSERT_TRUE(m.EnregistrerTableau());
    w.ReinitialiserTableau(0);
    ASSERT_TRUE(w.ChargerTableau(fichier, false));
    EXPECT_EQ(w.PageActive(), k.page) << k.parametrage << k.saisie;
    EXPECT_EQ(Onglet(0), k.ongletParametres) << k.parametrage << k.saisie;
    EXPECT_EQ(Onglet(1), k.ongletEquipes) << k.parametrage << k.saisie;
    EXPECT_EQ(w.Panneaux().size(), k.panneaux ? 4u : 0u);
    EXPECT_EQ(w.EnomCourtFichier->text(), "etapes");
    EXPECT_EQ(w.grilleEquipes->model()->rowCount(), 4);
  }
  // a table in play whose binder is lost: told, the window closed
  w.GarderAuProchainAffichage = true;
  w.show();
  m.p.PARAMETRAGE_OK = m.p.SAISIE_EQUIPES_OK = m.p.PLACEMENT_EQUIPES_OK = 1;
  ASSERT_TRUE(m.EnregistrerTableau());
  EXPECT_FALSE(w.ChargerTableau(fichier, false));
  EXPECT_EQ(Dernier(), cp("Le classeur correspondant est introuvable.\rAbandon"));
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.Tag, -1);
  // an unreadable file
  Fichier(c.racine.path() / "TALVOtableaux/casse.ktab");
  EXPECT_FALSE(w.ChargerTableau(c.racine.path() / "TALVOtableaux/casse.ktab", false));
  EXPECT_TRUE(c.messages.Contient("casse.ktab est illisible"));
  EXPECT_EQ(m.p.NOM_FICHIER_COURT, "");
}

TEST_F(FenetreTableau, MenuDeChargementDuDossierSeul) {
  Preparer("alpha");
  fs::create_directories(c.racine.path() / "TALVOtableaux/copies");
  fs::copy_file(c.racine.path() / "TALVOtableaux/alpha.ktab",
                c.racine.path() / "TALVOtableaux/copies/beta.ktab");
  c.messages.Repondre(talvo::MsgButton::Yes);
  c.messages.RepondreTexte("0");
  w.BTNnewTableauClick();
  EXPECT_EQ(w.MenuCharger(), std::vector<std::string>{"alpha"});
  w.PopupMenuCharger->actions().front()->trigger();
  EXPECT_EQ(m.p.NOM_FICHIER_COURT, "alpha");
  EXPECT_EQ(w.PageActive(), 2);
  EXPECT_EQ(w.Panneaux().size(), 4u);
}

TEST_F(FenetreTableau, CommandesDesEquipes) {
  Remplir("coupe", 1);  // 8 teams
  w.BTNvaliderParametrageClick();
  for (int k = 0; k < 5; ++k) w.BTNajouterEquipeClick();
  auto* grille = w.grilleEquipes->model();
  ASSERT_EQ(grille->rowCount(), 5);
  EXPECT_EQ(grille->headerData(2, Qt::Horizontal).toString(), "Nom club");
  EXPECT_EQ(grille->data(grille->index(4, 2)).toString(), "CLUB 5");
  // the order by points is refused while the table is not full
  w.RGordreClick(1);
  EXPECT_EQ(Dernier(),
            cp("Veuillez compléter votre tableau avec des équipes absentes si nécessaire\rUtilisez "
               "le bouton du menu\rAbandon"));
  EXPECT_EQ(w.RGordre->ItemIndex(), 0);
  w.BTNcompleterEquipesClick();
  ASSERT_EQ(grille->rowCount(), 8);
  EXPECT_EQ(grille->data(grille->index(5, 2)).toString(), "absent");
  EXPECT_EQ(grille->data(grille->index(5, 6)).toString(), "8");
  // a full table ignores "ajouter une équipe"
  w.BTNajouterEquipeClick();
  EXPECT_EQ(equipesSaisies, 5);
  // a typed cell reaches the table's file
  ASSERT_TRUE(grille->flags(grille->index(0, 4)) & Qt::ItemIsEditable);
  EXPECT_FALSE(grille->flags(grille->index(0, 2)) & Qt::ItemIsEditable);
  ASSERT_TRUE(grille->setData(grille->index(0, 4), "3", Qt::EditRole));
  Tableau relu(d, porte);
  ASSERT_TRUE(relu.ChargerTableau(c.racine.path() / "TALVOtableaux/coupe.ktab", true));
  EXPECT_EQ(relu.grille(1, COL_NUMERO_EQUIPE), "3");
  // removing one asks its id
  w.ChargerTableau(c.racine.path() / "TALVOtableaux/coupe.ktab", true);
  c.messages.RepondreTexte(m.grille(2, COL_ID));
  w.BTNsupprimerEquipeClick();
  EXPECT_EQ(c.messages.textesDemandes.back().invite, cp("ID de l'équipe à supprimer ?: "));
  EXPECT_EQ(grille->rowCount(), 7);
  // the grid shown or hidden
  w.BTNgrilleEquipesClick();
  EXPECT_TRUE(w.grilleEquipes->isHidden());
  w.BTNgrilleEquipesClick();
  EXPECT_FALSE(w.grilleEquipes->isHidden());
}

TEST_F(FenetreTableau, DialoguesDesEquipesEtDuTableau) {
  Remplir("coupe");
  w.BTNvaliderParametrageClick();
  // an abandoned entry adds nothing; an abandoned import changes nothing
  w.SansValidationDates = true;
  w.montrerSaisieEquipe = [&](TFtableauSaisieEquipes& f) {
    EXPECT_TRUE(f.SansValidationDates);
    return f.Tag;
  };
  w.BTNajouterEquipeClick();
  EXPECT_EQ(m.p.NB_EQUIPES, 0);
  int imports = 0;
  w.montrerInscriptions = [&](TFtableauInscriptionsExcel& f) {
    ++imports;
    f.BTNfermerClick();
    return f.Tag;
  };
  w.BTNimportExcelClick();
  EXPECT_EQ(imports, 1);
  EXPECT_EQ(m.p.NB_EQUIPES, 0);
  // an import confirmed: the window's grid shows what the dialog gave the table
  w.montrerInscriptions = [&](TFtableauInscriptionsExcel&) {
    for (int k = 1; k <= 4; ++k) {
      Base(k, 2);
      m.AjouterEquipe(Equipe(k, 2));
    }
    return 1;
  };
  w.BTNimportExcelClick();
  EXPECT_EQ(w.grilleEquipes->model()->rowCount(), 4);
  w.BTNfinSaisieEquipesClick();
  ASSERT_EQ(m.p.SAISIE_EQUIPES_OK, 1);

  // the labels: kept when abandoned, in the window and the bracket when saved
  int dessins = w.NombreDessins();
  w.montrerLibelles = [](TTableauModificationLibelle& f) {
    f.Etitre->setText("Coupe courte");
    f.BTNfermerClick();
    return f.Tag;
  };
  w.BTNlibelleClick();
  EXPECT_EQ(w.NombreDessins(), dessins);
  w.montrerLibelles = [](TTableauModificationLibelle& f) {
    f.Etitre->setText("Coupe courte");
    f.BTNsauvegardeClick();
    return f.Tag;
  };
  w.BTNlibelleClick();
  EXPECT_EQ(w.Etitre->text(), "Coupe courte");
  EXPECT_EQ(w.NombreDessins(), dessins + 1);
  // the times dialog gets the window's help; redrawn only when saved
  int aides = 0;
  w.aide = [&] { ++aides; };
  int tag = 0;
  w.montrerHoraire = [&](TFtableauHoraireTables& f) {
    EXPECT_EQ(f.Tag, 0);
    if (f.aide) f.aide();
    return tag;
  };
  dessins = w.NombreDessins();
  w.BTNhoraireClick();
  EXPECT_EQ(aides, 1);
  EXPECT_EQ(w.NombreDessins(), dessins);
  tag = 1;
  w.BTNhoraireClick();
  EXPECT_EQ(w.NombreDessins(), dessins + 1);
}

TEST_F(FenetreTableau, EffacementParLaListeDesParties) {
  w.show();
  Preparer();
  m.p.MANCHESGAGNANTES = 3;  // as the match block gives it
  w.BTNconfirmationPlacementClick();
  ASSERT_EQ(m.p.PLACEMENT_EQUIPES_OK, 1);
  // nothing played: warned, no list
  w.BTNeffacerPartieClick();
  EXPECT_EQ(Dernier(), cp("Aucune partie n'a été jouée.\rAbandon"));
  EXPECT_FALSE(w.LBparties->isVisibleTo(&w));
  Jouer("1_2");
  m.MettreAJourResultatsTableau();
  // the list in the panels' place; the button again hides it
  w.BTNeffacerPartieClick();
  ASSERT_TRUE(w.LBparties->isVisibleTo(&w));
  EXPECT_FALSE(w.SBplacement->isVisibleTo(&w));
  EXPECT_EQ(w.LBparties->Codes(), std::vector<std::string>{"1_2"});
  w.BTNeffacerPartieClick();
  EXPECT_FALSE(w.LBparties->isVisibleTo(&w));
  // a double click erases the game and redraws the bracket
  w.BTNeffacerPartieClick();
  const int dessins = w.NombreDessins();
  c.messages.Repondre(talvo::MsgButton::Yes);
  w.LBparties->PartieDblClick(0);
  EXPECT_FALSE(w.LBparties->isVisibleTo(&w));
  EXPECT_EQ(Champ("1_2", "ETAT_PARTIE"), 1);
  EXPECT_GT(w.NombreDessins(), dessins);
}

TEST_F(FenetreTableau, CorrectionsRefuseesAvecUnHyperclasseur) {
  Preparer();
  w.BTNconfirmationPlacementClick();
  int ouverts = 0;
  w.montrerOutils = [&](TFtableauOutils& f) {
    ++ouverts;
    EXPECT_EQ(f.windowTitle(), "Tableau - outils");
    return 0;
  };
  w.BTNoutilsClick();
  EXPECT_EQ(ouverts, 1);
  std::vector<EntreeHyperClasseur> hyper(1);
  porteFenetre.hyper = &hyper;
  w.BTNoutilsClick();
  EXPECT_EQ(ouverts, 1);
  EXPECT_EQ(Dernier().substr(0, 14), "Hyperclasseur ");
}

// A panel dragged with the mouse onto another one.
void Glisser(PanneauGlissant* source, PanneauGlissant* cible) {
  const QPoint depart(20, 15);
  // the release point as the panel saw it before it followed the pointer
  const QPoint arrivee = source->mapFromGlobal(cible->mapToGlobal(QPoint(30, 15)));
  QMouseEvent bas(QEvent::MouseButtonPress, depart, source->mapToGlobal(depart), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(source, &bas);
  QMouseEvent haut(QEvent::MouseButtonRelease, arrivee, source->mapToGlobal(arrivee), Qt::LeftButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(source, &haut);
}

// What a table file holds of its teams and games: each team id's place, and every game row.
struct TableauLu {
  std::map<int, int> places, points;
  std::vector<std::vector<talvo::Value>> parties;
  std::map<std::string, std::pair<int, int>> equipes;  // each game's two teams
  // the teams of the first-round game a_b: those of places a and b
  std::pair<int, int> PremierTour(const std::string& code) const {
    const int a = ExtraireEntierSur(code, 1, 0), b = ExtraireEntierSur(code, 2, 0);
    auto id = [&](int place) {
      for (const auto& [i, pl] : places)
        if (pl == place) return i;
      return 0;
    };
    return {id(a), id(b)};
  }
};
TableauLu LireTableau(const fs::path& fichier) {
  Classeur relu;
  CreerTablesConfiguration(relu.d);
  TableauLu l;
  EXPECT_TRUE(ChargerTablesDuTableau(relu.d, fichier));
  const talvo::Table& e = relu.d.CDStableauEquipes;
  for (int r = 0; r < e.RowCount(); ++r) {
    l.places[EntierDe(e.Get(r, "ID_EQUIPE"))] = EntierDe(e.Get(r, "PLACE"));
    l.points[EntierDe(e.Get(r, "ID_EQUIPE"))] = EntierDe(e.Get(r, "POINTS"));
  }
  const talvo::Table& p = relu.d.CDStableauParties;
  for (int r = 0; r < p.RowCount(); ++r) {
    l.parties.emplace_back();
    for (int f = 0; f < p.FieldCount(); ++f) l.parties.back().push_back(p.Get(r, f));
    l.equipes[TexteDe(p.Get(r, "NOM_PARTIE"))] = {EntierDe(p.Get(r, "ID_EQUIPE_R")),
                                                  EntierDe(p.Get(r, "ID_EQUIPE_D"))};
  }
  return l;
}

struct OrdreDesTableaux : FenetreTableau {
  OrdreDesTableaux() {
    // team k has k * 10 points more than team k - 1: the order by points is not the order of entry
    w.montrerSaisieEquipe = [this](TFtableauSaisieEquipes& f) {
      const int k = ++equipesSaisies;
      Base(k, 2);
      EquipeSaisie e = Equipe(k, 2);
      e.joueurs[0].pointsLicence = std::to_string(600 + 10 * k);
      f.IdEquipe = m.AjouterEquipe(e);
      return f.Tag = 1;
    };
  }
  void ParPoints() {
    for (QRadioButton* b : w.RGordre->findChildren<QRadioButton*>())
      if (b->text() == "classement automatique par points") return b->click();
    ADD_FAILURE() << "no order by points";
  }
  bool OrdreParNumero() const {
    for (QRadioButton* b : w.RGordre->findChildren<QRadioButton*>())
      if (b->text() == QString::fromUtf8("classement par n° dans le tableau")) return b->isChecked();
    return false;
  }
  // "outils": the teams' grid validated as it is, the question on the results answered yes; the
  // file keeps the places it held and its first round is made again from them
  void Corriger(const fs::path& fichier, const TableauLu& avant) {
    w.montrerOutils = [](TFtableauOutils& f) {
      f.BTNfinSaisieEquipesClick();
      return f.Tag;
    };
    c.messages.Repondre(talvo::MsgButton::Yes);
    w.BTNoutils->click();
    const TableauLu corrige = LireTableau(fichier);
    EXPECT_EQ(corrige.places, avant.places);
    for (const char* code : {"1_2", "3_4"})
      EXPECT_EQ(corrige.equipes.at(code), avant.PremierTour(code)) << code;
  }
};

// A table in play loaded while another table was in the order by points: its file keeps its places
// and its games, the window shows the order by number, and a correction makes the games again from
// the places the file holds.
TEST_F(OrdreDesTableaux, UnTableauChargeGardeSesPlacesEtSesParties) {
  w.show();
  Preparer("beta");
  m.p.MANCHESGAGNANTES = 3;  // as the match block gives it
  c.messages.Repondre(talvo::MsgButton::Yes);
  w.BTNconfirmationPlacement->click();
  ASSERT_EQ(m.p.PLACEMENT_EQUIPES_OK, 1);
  Jouer("1_2");
  m.MettreAJourResultatsTableau();
  const fs::path beta = c.racine.path() / "TALVOtableaux/beta.ktab";
  const TableauLu avant = LireTableau(beta);
  ASSERT_EQ(avant.places.size(), 4u);
  ASSERT_EQ(Champ("1_2", "ETAT_PARTIE"), 2);

  // another table, its teams in the order by points
  c.messages.Repondre(talvo::MsgButton::Yes);
  c.messages.RepondreTexte("0");
  w.BTNnewTableauClick();
  Remplir("alpha");
  w.BTNvaliderParametrageClick();
  for (int k = 0; k < 4; ++k) w.BTNajouterEquipeClick();
  ParPoints();
  ASSERT_EQ(m.RGordre, 1);
  w.BTNfinSaisieEquipesClick();
  ASSERT_EQ(m.p.SAISIE_EQUIPES_OK, 1);

  QAction* charger = nullptr;
  for (QAction* a : w.PopupMenuCharger->actions())
    if (a->text() == "beta") charger = a;
  ASSERT_TRUE(charger);
  charger->trigger();
  ASSERT_EQ(m.p.NOM_FICHIER_COURT, "beta");
  EXPECT_TRUE(OrdreParNumero());
  const TableauLu charge = LireTableau(beta);
  EXPECT_EQ(charge.places, avant.places);
  EXPECT_EQ(charge.parties, avant.parties);

  Corriger(beta, avant);
}

// A table placed by points whose panels were then moved: once confirmed, a correction keeps the
// places moved and makes the games from them.
TEST_F(OrdreDesTableaux, UnPlacementConfirmeNEstPlusReclasse) {
  w.show();
  Remplir("coupe");
  w.BTNvaliderParametrageClick();
  for (int k = 0; k < 4; ++k) w.BTNajouterEquipeClick();
  ParPoints();
  w.BTNfinSaisieEquipesClick();
  ASSERT_EQ(m.p.SAISIE_EQUIPES_OK, 1);
  auto* p1 = w.PNequipes->findChild<PanneauGlissant*>("PNequipe1");
  auto* p2 = w.PNequipes->findChild<PanneauGlissant*>("PNequipe2");
  ASSERT_TRUE(p1 && p2);
  Glisser(p2, p1);
  c.messages.Repondre(talvo::MsgButton::Yes);
  w.BTNconfirmationPlacement->click();
  ASSERT_EQ(m.p.PLACEMENT_EQUIPES_OK, 1);
  const TableauLu avant = LireTableau(m.FichierTableau());
  // the places moved are not those of the order by points
  std::vector<std::pair<int, int>> parPoints;  // points, id
  for (const auto& [id, pts] : avant.points) parPoints.emplace_back(pts, id);
  std::sort(parPoints.rbegin(), parPoints.rend());
  std::map<int, int> seeding;
  for (size_t n = 0; n < parPoints.size(); ++n)
    seeding[parPoints[n].second] = PlaceParRang(m.p.NRO_TABLEAU, static_cast<int>(n) + 1);
  ASSERT_NE(avant.places, seeding);

  Corriger(m.FichierTableau(), avant);
}

TEST_F(FenetreTableau, UnPanneauGlisseEchangeDeuxEquipes) {
  w.show();
  Preparer();
  const std::vector<std::string> avant = w.Panneaux();
  ASSERT_EQ(avant.size(), 4u);
  EXPECT_EQ(avant[0].substr(0, 25), "  1  -  CLUB 1  1  (1300)");
  const int dessins = w.NombreDessins();
  auto* p1 = w.PNequipes->findChild<PanneauGlissant*>("PNequipe1");
  auto* p3 = w.PNequipes->findChild<PanneauGlissant*>("PNequipe3");
  ASSERT_TRUE(p1 && p3);
  Glisser(p3, p1);
  const std::vector<std::string> apres = w.Panneaux();
  EXPECT_EQ(apres[0], "  1  - " + TexteApres(" - ", avant[2]));
  EXPECT_EQ(apres[2], "  3  - " + TexteApres(" - ", avant[0]));
  EXPECT_EQ(apres[1], avant[1]);
  EXPECT_GT(w.NombreDessins(), dessins);
  EXPECT_FALSE(w.barreEquipes->isVisibleTo(&w));
  // the places are in the table's file
  const int id3 = std::stoi(TexteApres("ID =", avant[2]));
  EXPECT_EQ(LireFicheEquipeTableau(d, id3).PLACE, 1);
  Tableau relu(d, porte);
  ASSERT_TRUE(relu.ChargerTableau(m.FichierTableau(), true));
  EXPECT_EQ(LireFicheEquipeTableau(d, id3).PLACE, 1);
}

// Four teams read from a workbook whose place column is empty, the order by number kept: the
// buttons "Validation" and "Confirmer" refuse them, naming the teams and the places, with the
// table's file as it was and no binder; the order by points, or a drop of a panel, places them.
TEST_F(FenetreTableau, DesEquipesSansPlaceNeSontNiValideesNiConfirmees) {
  w.show();
  Remplir("coupe");
  w.BTNvaliderParametrageClick();
  ASSERT_EQ(w.PageActive(), 1);
  const fs::path inscrits = c.racine.path() / "inscrits.xlsx";
  talvo::excel::FeuilleEcrite feuille;
  feuille.nom = "EQUIPES";
  feuille.lignes.push_back({"Club", cp("N° club"), cp("N° équipe"), "Points", "Place"});
  for (int k = 1; k <= 4; ++k)
    feuille.lignes.push_back(
        {"CLUB " + std::to_string(k), "99999999", "1", std::to_string(1000 + 100 * k), ""});
  ASSERT_TRUE(talvo::excel::EcrireClasseur(inscrits, {feuille}).ok);
  w.montrerInscriptions = [&](TFtableauInscriptionsExcel& f) {
    f.montrerParametres = [&](TFsaisieJoueursExcel& p) {
      p.EfichierExcel->setText(talvo::CheminEcran(inscrits));
      p.EnomFeuille->setText("EQUIPES");
      p.EnroDebut->setText("2");
      p.EnroFin->setText("20");
    };
    f.NonlicencisouautresFdrations1->trigger();
    f.BTNvaliderParametrageClick();
    return f.Tag;
  };
  w.BTNimportExcel->click();
  auto* grille = w.grilleEquipes->model();
  ASSERT_EQ(grille->rowCount(), 4);
  for (int r = 0; r < 4; ++r) EXPECT_EQ(grille->data(grille->index(r, COL_PLACE)).toString(), "0") << r;
  const fs::path fichier = m.FichierTableau();
  const std::string sansPlace = Octets(fichier);
  auto refus = [](const std::string& fautes, const char* conseil) {
    return cp("Les places des équipes dans le tableau doivent aller de 1 à 4, une fois chacune.\r\r") +
           cp(fautes) + "\r" + cp(conseil) + "\rAbandon";
  };
  const char* corrigerGrille =
      "Saisissez les places dans la colonne Place de la grille\rou choisissez le classement automatique par "
      "points.";
  w.BTNfinSaisieEquipes->click();
  EXPECT_EQ(Dernier(), refus("sans place : CLUB 1 1, CLUB 2 1, CLUB 3 1, CLUB 4 1\rplaces libres : 1 à 4\r",
                             corrigerGrille));
  EXPECT_EQ(w.PageActive(), 1);
  EXPECT_TRUE(Octets(fichier) == sansPlace);
  EXPECT_FALSE(fs::exists(m.FichierClasseur()));
  // a place typed in the grid is read by the next validation
  ASSERT_TRUE(grille->setData(grille->index(0, COL_PLACE), "1", Qt::EditRole));
  w.BTNfinSaisieEquipes->click();
  EXPECT_EQ(Dernier(),
            refus("sans place : CLUB 2 1, CLUB 3 1, CLUB 4 1\rplaces libres : 2 à 4\r", corrigerGrille));
  EXPECT_EQ(m.p.SAISIE_EQUIPES_OK, 0);

  // the same teams validated by an earlier version: "Confirmer" refuses before its question
  m.p.SAISIE_EQUIPES_OK = 1;
  ASSERT_TRUE(m.EnregistrerTableau());
  ASSERT_TRUE(w.ChargerTableau(fichier, false));
  ASSERT_EQ(w.PageActive(), 2);
  const std::string avant = Octets(fichier);
  const size_t messages = c.messages.shown.size();
  w.BTNconfirmationPlacement->click();
  ASSERT_EQ(c.messages.shown.size(), messages + 1);
  EXPECT_EQ(Dernier(), refus("sans place : CLUB 4 1, CLUB 3 1, CLUB 2 1\rplaces libres : 2 à 4\r",
                             "Revenez à la saisie des équipes pour les corriger."));
  EXPECT_EQ(m.p.PLACEMENT_EQUIPES_OK, 0);
  EXPECT_TRUE(Octets(fichier) == avant);
  EXPECT_FALSE(fs::exists(m.FichierClasseur()));
  EXPECT_EQ(porteFenetre.vidages, 0);
  // a drop numbers the places of the panels: the question is asked ("non" keeps it open)
  auto* p1 = w.PNequipes->findChild<PanneauGlissant*>("PNequipe1");
  auto* p2 = w.PNequipes->findChild<PanneauGlissant*>("PNequipe2");
  ASSERT_TRUE(p1 && p2);
  Glisser(p2, p1);
  std::set<int> places;
  for (int r = 0; r < d.CDStableauEquipes.RowCount(); ++r)
    places.insert(EntierDe(d.CDStableauEquipes.Get(r, "PLACE")));
  EXPECT_EQ(places, (std::set<int>{1, 2, 3, 4}));
  c.messages.Repondre(talvo::MsgButton::No);
  w.BTNconfirmationPlacement->click();
  EXPECT_EQ(Dernier(),
            cp("Confirmez-vous le placement des équipes\rPlus aucune modification ne sera possible."));
  EXPECT_FALSE(fs::exists(m.FichierClasseur()));

  // back to the team entry: the order by points gives every team its seeding place
  c.messages.Repondre(talvo::MsgButton::Yes);
  w.BTNretourSaisie->click();
  ASSERT_EQ(w.PageActive(), 1);
  for (int r = 0; r < 4; ++r) ASSERT_TRUE(grille->setData(grille->index(r, COL_PLACE), "0", Qt::EditRole));
  QRadioButton* parPoints = nullptr;
  for (QRadioButton* b : w.RGordre->findChildren<QRadioButton*>())
    if (b->text() == "classement automatique par points") parPoints = b;
  ASSERT_TRUE(parPoints);
  parPoints->click();
  w.BTNfinSaisieEquipes->click();
  ASSERT_EQ(w.PageActive(), 2);
  const std::vector<std::string> panneaux = w.Panneaux();
  ASSERT_EQ(panneaux.size(), 4u);
  EXPECT_EQ(panneaux[0].substr(0, 25), "  1  -  CLUB 4  1  (1400)");
  EXPECT_EQ(panneaux[1].substr(0, 25), "  2  -  CLUB 1  1  (1100)");
  c.messages.Repondre(talvo::MsgButton::Yes);
  w.BTNconfirmationPlacement->click();
  ASSERT_EQ(m.p.PLACEMENT_EQUIPES_OK, 1);
  for (const char* code : {"1_2", "3_4"}) {
    EXPECT_LT(Champ(code, "ID_EQUIPE_R"), 0) << code;
    EXPECT_LT(Champ(code, "ID_EQUIPE_D"), 0) << code;
  }
  ClasseurRelu classeur(c.racine.path(), m.FichierClasseur());
  ASSERT_TRUE(classeur.lu);
  EXPECT_EQ(NombreFeuilles(classeur.d), 2);
}

// Two teams of one match sharing a licence: their sheet is made as the table says, with one warning
// naming the teams and the licence.
TEST_F(FenetreTableau, UneLicenceDesDeuxEquipesDUneRencontreEstSignalee) {
  w.montrerSaisieEquipe = [this](TFtableauSaisieEquipes& f) {
    const int k = ++equipesSaisies;
    Base(k, 2);
    EquipeSaisie e = Equipe(k, 2);
    if (k == 2) e.joueurs[1].licence = Licence(1, 2);  // team 1's second player
    f.IdEquipe = m.AjouterEquipe(e);
    return f.Tag = 1;
  };
  Preparer();
  c.messages.Repondre(talvo::MsgButton::Yes);
  w.BTNconfirmationPlacementClick();
  ASSERT_EQ(m.p.PLACEMENT_EQUIPES_OK, 1);
  EXPECT_EQ(NombreFeuilles(d), 2);
  int avertissements = 0;
  for (const talvo::Message& message : c.messages.shown)
    if (message.text.find(cp("ont la ou les mêmes licences")) != std::string::npos) {
      ++avertissements;
      EXPECT_NE(message.text.find("CLUB 1 1 et CLUB 2 1"), std::string::npos) << message.text;
      EXPECT_NE(message.text.find(Licence(1, 2)), std::string::npos) << message.text;
      EXPECT_EQ(message.text.find(Licence(1, 1) + "\r"), std::string::npos) << message.text;
    }
  EXPECT_EQ(avertissements, 1);
}

TEST_F(FenetreTableau, ConfirmationOuvreLeClasseurDuTableau) {
  Preparer();
  c.messages.Repondre(talvo::MsgButton::No);
  w.BTNconfirmationPlacementClick();
  EXPECT_EQ(m.p.PLACEMENT_EQUIPES_OK, 0);
  EXPECT_EQ(porteFenetre.ouvertures, 0);
  w.BTNconfirmationPlacementClick();
  EXPECT_EQ(m.p.PLACEMENT_EQUIPES_OK, 1);
  EXPECT_EQ(porteFenetre.ouvertures, 1);
  EXPECT_EQ(d.CheminClasseur, c.racine.path() / "TALVOclasseur/coupe.zvq");
  EXPECT_EQ(NombreFeuilles(d), 2);
  EXPECT_TRUE(w.Panneaux().empty());
  EXPECT_FALSE(w.BTNconfirmationPlacement->isVisibleTo(&w));
  EXPECT_FALSE(w.BTNretourSaisie->isVisibleTo(&w));
  EXPECT_TRUE(w.PC->isTabVisible(1));  // the teams tab again, without its tool bar
  EXPECT_FALSE(w.barreEquipes->isVisibleTo(&w));
}

TEST_F(FenetreTableau, ImpressionDuTableau) {
  ImprimantePDF pdf;
  w.ChoixImpression() = pdf.choix;
  w.dialogueImpression = [&](QPrinter& p) {
    p.setOutputFileName(pdf.dossier.filePath("sortie.pdf"));
    return true;
  };
  Preparer();
  // asked again for 10 and -2; 0 prints nothing
  for (const char* r : {"10", "-2", "0"}) c.messages.RepondreTexte(std::string(r));
  w.BTNimprimerClick();
  EXPECT_EQ(c.messages.textesDemandes.size(), 3u);
  EXPECT_EQ(c.messages.textesDemandes.back().caption, "Edition du tableau");
  EXPECT_TRUE(pdf.Pages().empty());
  c.messages.RepondreTexte(std::nullopt);  // Cancel counts 0
  w.BTNimprimerClick();
  EXPECT_TRUE(pdf.Pages().empty());
  c.messages.RepondreTexte("1");
  w.BTNimprimerClick();
  ASSERT_EQ(pdf.Pages().size(), 1u);
  EXPECT_FALSE(Paysage(pdf.Pages()[0]));
  // a printer that takes no job: said, not silent
  talvo::editions::ChoixImprimante absente;
  absente.imprimante = "absente";
  w.ChoixImpression() = absente;
  c.messages.RepondreTexte("1");
  w.BTNimprimerClick();
  EXPECT_NE(Dernier().find("l'imprimante est indisponible"), std::string::npos);
}

// Printed to a file: the print dialog offers the table's name in the PDF folder.
TEST_F(FenetreTableau, LImpressionDansUnFichierProposeLeNomDuTableau) {
  QTemporaryDir dossier;
  talvo::editions::ChoixImprimante fichier;
  fichier.versFichier = true;
  fichier.dossierPdf = dossier.filePath("TALVOpdf");
  w.ChoixImpression() = fichier;
  QString propose, document;
  w.dialogueImpression = [&](QPrinter& p) {
    propose = p.outputFileName();
    document = p.docName();
    return false;
  };
  Preparer();
  c.messages.RepondreTexte("1");
  w.BTNimprimerClick();
  EXPECT_EQ(propose.toStdString(), dossier.filePath("TALVOpdf/coupe.pdf").toStdString());
  EXPECT_EQ(document.toStdString(), "coupe");
}

// A new installation has no printer: the print dialog is shown (it offers printing to a PDF file)
// and the bracket is printed there with every team, instead of a refusal.
TEST_F(FenetreTableau, SansImprimanteLeTableauSImprimeDansUnFichier) {
  if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is installed";
  QTemporaryDir dossier;
  talvo::editions::ChoixImprimante systeme;  // the system's printer, nothing chosen yet
  w.ChoixImpression() = systeme;
  int dialogues = 0;
  w.dialogueImpression = [&](QPrinter& p) {
    ++dialogues;
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(dossier.filePath("tableau.pdf"));
    return true;
  };
  Preparer();
  c.messages.RepondreTexte("1");
  w.BTNimprimerClick();
  EXPECT_EQ(dialogues, 1);
  EXPECT_EQ(Dernier().find("indisponible"), std::string::npos) << Dernier();
  QFile f(dossier.filePath("tableau.pdf"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const std::vector<PagePDF> pages = LirePDF(f.readAll());
  ASSERT_EQ(pages.size(), 1u);
  for (int k = 1; k <= 4; ++k)
    EXPECT_TRUE(pages[0].Phrase("CLUB " + std::to_string(k) + " 1")) << "team " << k;
  // the dialog cancelled: nothing printed, nothing refused
  w.dialogueImpression = [&](QPrinter&) { return false; };
  c.messages.RepondreTexte("1");
  const size_t avant = c.messages.shown.size();
  w.BTNimprimerClick();
  EXPECT_EQ(c.messages.shown.size(), avant);
}

TEST_F(FenetreTableau, LeTrenteDeuxIntegralSurDeuxPagesPaysage) {
  ImprimantePDF pdf;
  w.ChoixImpression() = pdf.choix;
  Remplir("grand", 3, 0);
  w.BTNvaliderParametrageClick();
  ASSERT_EQ(m.p.NRO_TABLEAU, 7);
  c.messages.RepondreTexte("1");
  w.BTNimprimerClick();
  const auto pages = pdf.Pages();
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_TRUE(Paysage(pages[0]));
  EXPECT_TRUE(Paysage(pages[1]));
}

TEST_F(FenetreTableau, CaptureDuTableau) {
  w.show();
  Preparer();
  QWidget* page = w.GMPtableau->widget();
  std::vector<int> ecritures;
  w.sansDiaporamas = [&](const std::function<void()>& f) {
    ecritures.push_back(1);
    f();
  };
  w.choisirNomDiapo = [] { return std::optional<fs::path>("/ailleurs/madiapo.png"); };
  // a capture dragged up and to the left saves nothing
  w.BTNcaptureClick();
  EXPECT_TRUE(c.messages.Contient("ATTENTION : la capture doit se limiter au tableau"));
  w.GMPtableauMouseDown({120, 120});
  w.GMPtableauMouseMove({60, 60});
  w.GMPtableauMouseUp({60, 60});
  EXPECT_FALSE(w.CaptureDemandee);
  EXPECT_TRUE(ecritures.empty());
  EXPECT_FALSE(fs::exists(c.racine.path() / "TALVOdiapos"));
  // a press without the reminder does nothing either
  w.GMPtableauMouseDown({10, 10});
  EXPECT_FALSE(w.CaptureEnCours);
  // down and to the right: the slide in TALVOdiapos, the slideshows paused around it
  w.BTNcaptureClick();
  QMouseEvent bas(QEvent::MouseButtonPress, QPointF(10, 10), page->mapToGlobal(QPointF(10, 10)),
                  Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(page, &bas);
  QMouseEvent haut(QEvent::MouseButtonRelease, QPointF(90, 70), page->mapToGlobal(QPointF(90, 70)),
                   Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(page, &haut);
  EXPECT_EQ(ecritures.size(), 1u);
  const QImage diapo(QString::fromStdString((c.racine.path() / "TALVOdiapos/madiapo.jpg").string()));
  ASSERT_FALSE(diapo.isNull());
  EXPECT_EQ(diapo.size(), QSize(80, 60));
}

TEST_F(FenetreTableau, CouleursDesTours) {
  // round 1's colour: round 5 takes it, rounds 1 to 4 its shades
  w.choisirCouleur = [](int) { return std::optional<int>(100 + 256 * 200 + 65536 * 0); };
  w.PNcouleurClick(1);
  const std::array<int, 5> attendu = NuancesCouleurTour(100 + 256 * 200);
  EXPECT_EQ(m.p.COULEURT, attendu);
  EXPECT_EQ(attendu[4], 100 + 256 * 200);
  // x - round((256 - x) mod 256 * n / 9) mod 256: red 100 with n = 8 gives 100 - 139 = 217
  EXPECT_EQ(attendu[0] & 0xFF, 217);
  EXPECT_EQ((attendu[0] >> 8) & 0xFF, 200 - 50);
  EXPECT_EQ((attendu[0] >> 16) & 0xFF, 0);  // 0: (256 - 0) mod 256 is 0
  EXPECT_EQ(attendu[3] & 0xFF, 100 - 35);
  // another round alone
  w.choisirCouleur = [](int) { return std::optional<int>(0x123456); };
  w.PNcouleurClick(3);
  EXPECT_EQ(m.p.COULEURT[2], 0x123456);
  EXPECT_EQ(m.p.COULEURT[1], attendu[1]);
  EXPECT_TRUE(w.PNcouleurT[2]->styleSheet().startsWith("background-color: #563412;"));
}

TEST_F(FenetreTableau, BlocRencontreSansTypeDeFeuilleRefuse) {
  w.BTNrencontreClick();
  EXPECT_EQ(Dernier(), cp("Vous devez commencer par choisir le type de feuille.\rAbandon"));
  EXPECT_FALSE(w.cadres.rencontre);
  m.p.CODE_FEUILLE = kQuatreSimples;
  w.montrerRencontre = [](TFsaisieRencontre& f) {
    EXPECT_EQ(f.Tag, 2);
    ChampsEntete e = f.Lire();
    e.vork = 0;  // a match of the federation
    e.lieu = "salle nord";
    e.division = "D1 ";
    e.heures = "14";
    e.minutes = "30";
    e.niveau = 2;
    e.genre = 1;
    e.titre = "Coupe du Nord";
    e.manches = 2;
    f.Ecrire(e);
    return 1;
  };
  w.BTNrencontreClick();
  EXPECT_TRUE(w.cadres.rencontre);
  EXPECT_EQ(m.p.LIEURENCONTRE, "salle nord");
  EXPECT_EQ(w.champLieuRencontre->text(), "SALLE NORD");
  EXPECT_EQ(m.p.DIVISIONRENCONTRE, "D1");
  EXPECT_EQ(m.p.HEURERENCONTRE, "14H30");
  EXPECT_EQ(m.p.NIVEAURENCONTRE, cp("Régional"));
  EXPECT_EQ(m.p.GENRERENCONTRE, cp("Féminin"));
  EXPECT_EQ(m.p.MANCHESGAGNANTES, 3);
  EXPECT_EQ(w.Etitre->text(), "Coupe du Nord");
  EXPECT_EQ(d.FeuilleCourante.LIEURENCONTRE, "");  // the current sheet's header reset again
}

// A key the table's name cannot hold is refused, and the window says which characters it takes,
// right under the name field.
TEST_F(FenetreTableau, LeNomDuTableauDitCeQuIlRefuse) {
  w.show();
  QLabel* refus = w.LBnomRefuse;
  struct Cas {
    const char* frappe;
    const char* texte;
    bool refuse;
  };
  for (const Cas& k : std::vector<Cas>{{"coupe8", "coupe8", false},
                                       {"coupe 8!", "coupe8", true},
                                       {"Coupe_é", "Coupe_", true},
                                       {"coupe_8!x", "coupe_8x", false}}) {
    w.EnomCourtFichier->clear();
    refus->hide();
    w.EnomCourtFichier->setFocus();
    // typed key by key, an accented letter as the keyboard sends it
    for (const QChar ch : QString::fromUtf8(k.frappe))
      QTest::sendKeyEvent(QTest::Click, w.EnomCourtFichier, static_cast<Qt::Key>(ch.toUpper().unicode()),
                          QString(ch), Qt::NoModifier);
    EXPECT_EQ(w.EnomCourtFichier->text(), QString::fromUtf8(k.texte)) << k.frappe;
    EXPECT_EQ(refus->isVisibleTo(&w), k.refuse) << k.frappe;
    if (!k.refuse) continue;
    QApplication::processEvents();  // the layout makes room for the line
    const int basChamp = w.EnomCourtFichier->mapTo(&w, QPoint(0, w.EnomCourtFichier->height())).y();
    const QRect ligne(refus->mapTo(&w, QPoint(0, 0)), refus->size());
    EXPECT_GE(ligne.top(), basChamp) << k.frappe;
    EXPECT_LT(ligne.top(), w.RGtypeTableau->mapTo(&w, QPoint(0, 0)).y()) << k.frappe;
    EXPECT_LT(std::abs(ligne.left() - w.EnomCourtFichier->mapTo(&w, QPoint(0, 0)).x()), 2) << k.frappe;
  }
  EXPECT_TRUE(refus->text().contains(QString::fromUtf8("lettres (sans accent), chiffres et caractère _")));
}

// "SVP Patience!" never stays over a question: a box opened during the work hides it.
TEST_F(FenetreTableau, PasDePatienceAuDessusDUneQuestion) {
  w.show();
  bool patienceVisible = true, vu = false;
  w.Patience->Pendant([&] {
    EXPECT_TRUE(w.Patience->isVisible());
    QMessageBox question(QMessageBox::Question, "Tableau", "Confirmez-vous ?", QMessageBox::Yes, &w);
    QTimer::singleShot(0, &question, [&] {
      vu = true;
      patienceVisible = w.Patience->isVisible();
      question.accept();
    });
    question.exec();
  });
  EXPECT_TRUE(vu);
  EXPECT_FALSE(patienceVisible);
  EXPECT_FALSE(w.Patience->isVisible());
}

// A message asked while the table window is the active one opens over it, not over the main
// window.
TEST_F(FenetreTableau, LesMessagesSOuvrentSurLaFenetreQuiDemande) {
  QMainWindow principale;
  principale.show();
  w.show();
  w.activateWindow();
  QApplication::processEvents();
  talvo::QtMessageService service;
  talvo::Message message;
  message.text = "Votre tableau est complet";
  if (QApplication::activeWindow() == &w) {
    EXPECT_EQ(service.Construire(message)->parentWidget(), &w);
  } else {
    GTEST_SKIP() << "the platform does not activate windows";
  }
  principale.activateWindow();
  QApplication::processEvents();
  if (QApplication::activeWindow() == &principale) {
    EXPECT_EQ(service.Construire(message)->parentWidget(), &principale);
  }
}

// A message that follows another (a refusal, then its "Abandon"), asked while the first box has just
// closed and no window is active yet, still opens over the table window, not over the main one.
TEST_F(FenetreTableau, UnMessageQuiEnSuitUnAutreResteSurLaFenetreQuiDemande) {
  QMainWindow principale;
  principale.show();
  talvo::QtMessageService service;
  w.show();
  w.activateWindow();
  QApplication::processEvents();
  if (QApplication::activeWindow() != &w) GTEST_SKIP() << "the platform does not activate windows";
  QApplication::setActiveWindow(nullptr);  // the focus not handed back yet
  QApplication::processEvents();
  if (QApplication::activeWindow() != nullptr) GTEST_SKIP() << "the platform keeps an active window";
  talvo::Message message;
  message.text = "Impossible de charger le fichier correspondant.\rAbandon";
  EXPECT_EQ(service.Construire(message)->parentWidget(), &w);
  EXPECT_EQ(service.ParentQuestion(), &w);
  w.hide();  // a window gone is not asked over
  EXPECT_EQ(service.Construire(message)->parentWidget(), &principale);
}

// The questions the table window asks (the copies of its print, a file) open over it when it is
// the active window, so that the main window does not come in front of it.
TEST_F(FenetreTableau, LesQuestionsSOuvrentSurLaFenetreQuiDemande) {
  QMainWindow principale;
  principale.show();
  w.show();
  w.activateWindow();
  QApplication::processEvents();
  if (QApplication::activeWindow() != &w) GTEST_SKIP() << "the platform does not activate windows";
  talvo::QtMessageService service;
  service.DefinirFenetre(&principale, {});
  EXPECT_EQ(service.ParentQuestion(), &w);
  EXPECT_EQ(service.ConstruireFichier({})->parentWidget(), &w);
  QWidget* parent = nullptr;
  QTimer::singleShot(0, &w, [&] {
    if (auto* boite = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      parent = boite->parentWidget();
      boite->reject();
    }
  });
  EXPECT_FALSE(service.Demander(talvo::QuestionTexte{"Edition du tableau", "Nombre d'exemplaires ?", "1"}));
  EXPECT_EQ(parent, &w);
  principale.activateWindow();
  QApplication::processEvents();
  if (QApplication::activeWindow() == &principale) {
    EXPECT_EQ(service.ParentQuestion(), &principale);
  }
}

// The 16- and 32-team butterflies on screen: in each round-1 box, the numbers of the lines that
// leave its two ends stay clear of the team names, long accented ones included.
TEST_F(FenetreTableau, LesNumerosDesBoitesDuPremierTourLaissentLesNomsLisibles) {
  struct Cas {
    int type, kind;
    double x0, x1, haut;  // the round-1 column and how far its boxes start above their R anchor
    const char* nom;      // the club of every other team
  };
  for (const Cas& k :
       {Cas{2, 5, 132, 164, 4, "AS Évreux"}, Cas{3, 7, 136, 163, 0, "PING ÉTOILE DE SAINT-ÉTIENNE"}}) {
    FenetreTableau* f = this;
    w.ReinitialiserTableau(0);
    w.show();
    Remplir(k.kind == 5 ? "coupe16" : "coupe32", k.type, 0);
    QTest::mouseClick(w.BTNvaliderParametrage, Qt::LeftButton);
    ASSERT_EQ(m.p.NRO_TABLEAU, k.kind);
    equipesSaisies = 0;
    w.montrerSaisieEquipe = [f, &k](TFtableauSaisieEquipes& s) {
      const int n = ++f->equipesSaisies;
      f->Base(n, 2);
      EquipeSaisie e = f->Equipe(n, 2);
      if (n % 2 == 1) e.nomClub = cp(k.nom);
      s.IdEquipe = f->m.AjouterEquipe(e);
      return s.Tag = 1;
    };
    for (int n = 0; n < Genre(k.kind).equipes; ++n) QTest::mouseClick(w.BTNajouterEquipe, Qt::LeftButton);
    QTest::mouseClick(w.BTNfinSaisieEquipes, Qt::LeftButton);
    ASSERT_EQ(w.PageActive(), 2);
    for (int z = 0; z < 4; ++z) QTest::mouseClick(w.BTNplus, Qt::LeftButton);  // read close up
    const QImage& ecran = w.GMPtableau->Image();
    ASSERT_FALSE(ecran.isNull());
    const double px = ecran.width() / PageEcranTableau(k.kind).largeurMm;  // pixels per millimetre
    auto rouge = [](QColor c) { return c.red() > 150 && c.green() < 110 && c.blue() < 110; };
    // the names' ink: black, grey where it is thin
    auto noir = [](QColor c) {
      return std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) < 40 &&
             c.lightness() < 200;
    };
    int boites = 0;
    for (const std::string& code : ListeParties(k.kind)) {
      if (TourPartie(k.kind, PositionPartie(k.kind, code)) != 1) continue;
      const typeOrganigrammePartie o = OrganigrammePartie(k.kind, code);
      ++boites;
      // each third at the ends: the red ink of its number, and no name's black ink within it
      const double tiers = (k.x1 - k.x0) / 3;
      for (const double debut : {k.x0 + 0.5, k.x1 - tiers}) {
        QRect encre;
        for (int y = qRound((o.Y_R - k.haut + 0.5) * px); y < qRound((o.Y_D - 0.5) * px); ++y)
          for (int x = qRound(debut * px); x < qRound((debut + tiers - 0.5) * px); ++x)
            if (rouge(ecran.pixelColor(x, y))) encre |= QRect(x, y, 1, 1);
        ASSERT_FALSE(encre.isEmpty()) << "kind " << k.kind << " " << code;
        int dessus = 0;
        for (int y = encre.top(); y <= encre.bottom(); ++y)
          for (int x = encre.left(); x <= encre.right(); ++x) dessus += noir(ecran.pixelColor(x, y));
        EXPECT_EQ(dessus, 0) << "kind " << k.kind << " " << code << (debut < k.x0 + 1 ? " left" : " right");
      }
    }
    EXPECT_EQ(boites, Genre(k.kind).equipes / 2);
    w.Fermer();
  }
}

}  // namespace
