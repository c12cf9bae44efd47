// The bases window, the club search, the conversion filters and the base viewer, offscreen, with
// scripted messages, as a user would use them.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "bases/bases_clubs.h"
#include "bases/ui/TFbases.h"
#include "bases/ui/TFcadreBaseLicencies.h"
#include "bases/ui/TFcds2xls.h"
#include "bases/ui/TFchoixElementsExport.h"
#include "bases/ui/TFconstructionBase.h"
#include "bases/ui/TFlectureBaseLicencies.h"
#include "bases/ui/TFsaisieZuno.h"
#include "bases/ui/TcadreClub.h"
#include "core/accesseurs.h"
#include "core/tdata.h"
#include "platform/excel/classeur_excel.h"
#include "platform/ui/texte_ecran.h"
#include "support/client_central.h"
#include "support/recherche_hors_ligne.h"

using talvo::cp;
using talvo::test::ClientCentral;

namespace fs = std::filesystem;

namespace {

struct FenetresBases : ClientCentral {
  // n licensees 03400<i>, named NOM<i> unless noms gives the first names as stored.
  fs::path Base(const std::string& nom, const std::string& numero, int n,
                const std::vector<std::string>& noms = {}) {
    talvo::Table t = c.d.CDSjoueurs;
    t.EmptyDataSet();
    for (int i = 1; i <= n; ++i) {
      typeJoueur j = JoueurVide();
      j.IDLICENCIE = i;
      j.NUMEROLICENCE = "03400" + std::to_string(i);
      j.NOM = size_t(i) <= noms.size() ? noms[size_t(i) - 1] : "NOM" + std::to_string(i);
      j.PRENOM = "Anne";
      j.NUMEROCLUB = numero;
      j.NOMCLUB = nom;
      j.MAJ = "01/09/2025 10:00:00";
      EcrireJoueurBase(t, t.AppendRow(), j);
    }
    const fs::path p = CheminBaseClub(c.d, nom);
    fs::create_directories(p.parent_path());
    EXPECT_TRUE(t.SaveToFile(p).ok);
    return p;
  }
  void Inscrire(const char* numero, const char* nom) {
    typeJoueur j = JoueurVide();
    j.IDLICENCIE = 99;
    j.NUMEROCLUB = numero;
    j.NOMCLUB = nom;
    j.MAJ = "01/09/2025 10:00:00";
    EcrireJoueurBase(c.d.CDSinscrits, c.d.CDSinscrits.AppendRow(), j);
  }
  static std::vector<std::string> Noms(const TFbases& f, bool disque) {
    std::vector<std::string> v;
    for (TFcadreBaseLicencies* c : f.Cadres())
      if ((c->emplacement->text() == "D") == disque) v.push_back(talvo::Stocke(c->nomClub->text()));
    return v;
  }
};

}  // namespace

TEST_F(FenetresBases, BasesWindowShowsDiskAndBinderRowsAndTheirCommands) {
  const fs::path a = Base("ALPHA", "08750001", 3);
  const fs::path nl = Base("NonLicencies", "00NL0001", 1);
  Inscrire("08750002", "BETA");
  Inscrire("00NL0001", "NonLicencies");
  const talvo::test::RechercheHorsLigne horsLigne(c.d);
  TFbases f(c.d, horsLigne);
  std::vector<fs::path> vus;
  f.montrer = [&](QDialog& dlg) {
    if (auto* l = qobject_cast<TFlectureBaseLicencies*>(&dlg)) vus.push_back(l->FichierBase);
    return 0;
  };
  f.show();
  EXPECT_EQ(f.windowTitle(), QString::fromUtf8("  Les bases de licenciés par clubs"));
  EXPECT_EQ(Noms(f, true), (std::vector<std::string>{"ALPHA", cp("Non licenciés")}));
  EXPECT_EQ(Noms(f, false), (std::vector<std::string>{"BETA", "NonLicencies"}));
  for (TFcadreBaseLicencies* r : f.Cadres())
    EXPECT_EQ(r->cac->isVisibleTo(&f), r->emplacement->text() == "D");

  // nothing checked: warned, nothing deleted
  f.BTNdetruire->click();
  EXPECT_EQ(Messages(), std::vector<std::string>{cp("Aucune base n'est sélectionnée.\r")});
  f.BTNselectionner->click();
  for (TFcadreBaseLicencies* r : f.Cadres()) EXPECT_EQ(r->cac->isChecked(), r->emplacement->text() == "D");
  // two checked bases: the viewer twice, in row order
  f.BTNvoirLicencies->click();
  EXPECT_EQ(vus, (std::vector<fs::path>{a, nl}));
  // deletion: No keeps everything, Yes deletes the checked disk bases
  c.messages.Repondre(talvo::MsgButton::No);
  f.BTNdetruire->click();
  EXPECT_TRUE(fs::exists(a));
  f.BTNdeselectionner->click();
  f.Cadres()[0]->cac->setChecked(true);
  c.messages.Repondre(talvo::MsgButton::Yes);
  f.BTNdetruire->click();
  EXPECT_FALSE(fs::exists(a));
  EXPECT_TRUE(fs::exists(nl));
  EXPECT_EQ(Noms(f, true), std::vector<std::string>{cp("Non licenciés")});
  // conversion without a disk base checked
  Messages();
  f.BTNdeselectionner->click();
  f.ToolButton1->click();
  EXPECT_EQ(Messages(), std::vector<std::string>{cp("Aucune base disque n'est sélectionnée.\r")});
  // the binder update without a binder
  f.Misejourdesbasesduclasseur1Click();
  EXPECT_EQ(Messages(), std::vector<std::string>{cp("Aucune feuille chargée.\rAbandon\r")});
  f.close();
  EXPECT_TRUE(f.Cadres().empty());
}

TEST_F(FenetresBases, ConversionFiltersStartFromEverythingAtEachShow) {
  TFcds2xls f;
  for (int fois = 0; fois < 2; ++fois) {
    f.show();
    for (QCheckBox* b : f.CBM) EXPECT_TRUE(b->isChecked());
    for (QButtonGroup* g : {f.RGtypeLicence, f.RGlicenceValide, f.RGcertificat, f.RGsexe})
      EXPECT_EQ(g->checkedId(), 2);
    f.CBM[2]->setChecked(false);
    f.RGsexe->button(1)->setChecked(true);
    const FiltresConversion filtres = f.Filtres();
    EXPECT_FALSE(filtres.categories[2]);
    EXPECT_EQ(filtres.sexe, Filtre3::Non);
    f.BTNconversion->click();
    EXPECT_FALSE(f.isVisible());
  }
}

TEST_F(FenetresBases, ConversionWritesTheCheckedDiskBases) {
  Base("ALPHA", "08750001", 2);
  const talvo::test::RechercheHorsLigne horsLigne(c.d);
  TFbases f(c.d, horsLigne);
  f.montrer = [](QDialog& dlg) {
    dlg.show();
    dlg.accept();
    return 1;
  };
  f.show();
  f.BTNselectionner->click();
  const fs::path sortie = c.d.Racine / "TALVOexcel" / "extractionCDS.xlsx";
  c.messages.RepondreFichier(sortie);
  Messages();
  f.ToolButton1->click();
  ASSERT_FALSE(c.messages.fichiersDemandes.empty());
  EXPECT_EQ(c.messages.fichiersDemandes.back().nom, "extractionCDS.xlsx");
  const auto m = Messages();
  ASSERT_EQ(m.size(), 1u);
  EXPECT_TRUE(
      talvo::test::Contient(m[0], cp("Les fichiers ont été convertis\rle fichier extractionCDS.xlsx")));
  talvo::excel::Classeur lu;
  ASSERT_TRUE(talvo::excel::LireClasseur(sortie, lu).ok);
  // no administrative category in these rows: only the headers
  EXPECT_EQ(lu.Nommee("CDSversEXCEL")->Cellule(2, 1), "");
  // no file chosen
  f.ToolButton1->click();
  EXPECT_EQ(Messages(), std::vector<std::string>{cp("Le fichier n'a pas été défini!")});
}

TEST_F(FenetresBases, ClubSearchListsTheClubsAndCollectsTheTickedOnes) {
  serveur.Repondre("/mobile/pxml/xml_recup_club.php#nom=PING",
                   "<clubs><c><numero>08750001</numero><nom>PING UN</nom><nomcourt>P1</nomcourt></c>"
                   "<c><numero>08750002</numero><nom>PING DEUX</nom><nomcourt>P2</nomcourt></c></clubs>");
  std::vector<std::string> clubs{"ancien"};
  TFconstructionBase f(c.d, *client, clubs);
  f.show();
  EXPECT_EQ(f.windowTitle(), "  Importer une base");
  QTest::keyClick(f.champNomClub, Qt::Key_Return);
  EXPECT_EQ(Messages(), std::vector<std::string>{cp("Champ de recherche vide!\rAbandon")});
  QTest::keyClicks(f.champNomClub, "ping");
  QTest::keyClick(f.champNomClub, Qt::Key_Return);
  ASSERT_EQ(f.Cadres().size(), 2u);
  EXPECT_EQ(f.Cadres()[1]->objectName(), "CC_2");
  EXPECT_EQ(f.Cadres()[1]->nomClub->text(), "PING DEUX");
  EXPECT_EQ(f.Cadres()[1]->LBnomCourt->text(), "P2");
  EXPECT_EQ(f.Cadres()[1]->y(), 30);
  f.BTNvalider->click();
  EXPECT_EQ(Messages(), std::vector<std::string>{cp("Aucun club n'est sélectionné")});
  EXPECT_TRUE(f.isVisible());
  f.BTNcocher->click();
  f.BTNdecocher->click();
  f.Cadres()[1]->cac->setChecked(true);
  f.BTNvalider->click();
  EXPECT_EQ(f.result(), 1);
  EXPECT_EQ(clubs, std::vector<std::string>{"08750002"});
  // shown again: empty, and abandon gives 0
  f.show();
  EXPECT_TRUE(f.champNomClub->text().isEmpty());
  EXPECT_TRUE(f.Cadres().empty());
  f.BTNabandonner->click();
  EXPECT_EQ(f.result(), 0);
}

TEST_F(FenetresBases, ViewerFindsTheExactLicenceAndExportsTheTickedFields) {
  const fs::path a = Base("ALPHA", "08750001", 12, {"D''ALMEIDA"});
  TFlectureBaseLicencies f(c.d);
  f.FichierBase = a;
  f.show();
  EXPECT_EQ(f.grille->model()->rowCount(), 12);
  EXPECT_EQ(f.grille->model()->columnCount(), 26);
  struct Cas {
    const char* saisie;
    const char* message;
  };
  for (const Cas& k : {Cas{"", "Le n° de licence ne peut pas être vide"}, Cas{"03400", "fiche non trouvée"},
                       Cas{"0340011", "Voir fiche marquée à gauche"}}) {
    f.Elicencie->setText(k.saisie);
    QTest::keyClick(f.Elicencie, Qt::Key_Return);
    EXPECT_EQ(Messages(), std::vector<std::string>{cp(k.message)}) << k.saisie;
  }
  EXPECT_EQ(f.grille->currentIndex().row(), 10);

  TFchoixElementsExport& e = *f.choix;
  e.FichierBase = a;
  e.show();
  ASSERT_EQ(e.CLB->count(), 26);
  e.CLB->item(3)->setCheckState(Qt::Checked);  // NOM
  e.CLB->item(2)->setCheckState(Qt::Checked);  // NUMEROLICENCE
  const fs::path sortie = c.d.Racine / "TALVOexcel" / "exportCDSbase.xlsx";
  c.messages.RepondreFichier(sortie);
  e.BTNexport->click();
  EXPECT_EQ(Messages(), std::vector<std::string>{cp("Terminé\r")});
  talvo::excel::Classeur lu;
  ASSERT_TRUE(talvo::excel::LireClasseur(sortie, lu).ok);
  EXPECT_EQ(lu.feuilles[0].Cellule(1, 1), "NUMEROLICENCE");
  EXPECT_EQ(lu.feuilles[0].Cellule(2, 1), "034001");
  EXPECT_EQ(lu.feuilles[0].Cellule(2, 2), "D'ALMEIDA");  // as a person reads it, not as stored
  // an existing file, not replaced
  c.messages.RepondreFichier(sortie);
  c.messages.Repondre(talvo::MsgButton::No);
  e.BTNexport->click();
  EXPECT_EQ(Messages(), std::vector<std::string>{cp("Le fichier existe déjà\rVoulez-vous l'écraser?")});
  e.BTNexport->click();
  EXPECT_EQ(Messages(), std::vector<std::string>{cp("Le fichier ne peut pas être sauvegardé.\rAbandon")});
}

// The search form's rows are drawn in columns: the first name begins at the first tab stop and
// the licence at the second, whatever the width of the name before it.
TEST(FormeRechercheZuno, LesLignesSontEnColonnesAuxTabulations) {
  talvo::test::Classeur c;
  const talvo::test::RechercheHorsLigne horsLigne(c.d);
  TFsaisieZuno z(c.d, horsLigne);
  z.resize(900, 400);
  z.ListBox->addItem("A\tB\t1");
  z.ListBox->addItem("WWWWWWWW\tB\t1");
  z.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&z));
  const std::vector<int> stops = DelegueTabulations::Positions(z.ListBox->fontMetrics());
  ASSERT_EQ(stops.size(), 3u);
  EXPECT_LT(stops[0], stops[1]);
  const QImage image = z.ListBox->viewport()->grab().toImage();
  // the first dark column of a row at or after a position
  auto premiereEncre = [&](int ligne, int depuis) {
    const QRect r = z.ListBox->visualItemRect(z.ListBox->item(ligne));
    for (int x = r.left() + depuis; x < r.right(); ++x)
      for (int y = r.top(); y < r.bottom(); ++y)
        if (qGray(image.pixel(x, y)) < 128) return x - r.left();
    return -1;
  };
  for (int ligne : {0, 1}) {
    SCOPED_TRACE(ligne);
    const int nom = z.ListBox->fontMetrics().horizontalAdvance(ligne == 0 ? "A" : "WWWWWWWW");
    // nothing between the end of the name and the first stop, then the first name
    EXPECT_GE(premiereEncre(ligne, nom + 6), stops[0]);
    EXPECT_LE(premiereEncre(ligne, nom + 6), stops[0] + 4);
    EXPECT_GE(premiereEncre(ligne, stops[0] + 20), stops[1]);
  }
}

// Each character typed on the keyboard, accented ones too (Latin-1 keys).
void Taper(QWidget* w, const QString& texte) {
  for (const QChar ch : texte)
    QTest::sendKeyEvent(QTest::Click, w, Qt::Key(ch.toUpper().unicode()), QString(ch), Qt::NoModifier);
}

// The name search finds a name as the user types it: the box shows capitals with their accents
// ("LEFÈ") while the bases store ASCII capitals ("LEFèVRE") and doubled quotes ("D''ALMEIDA");
// the rows show the names as a person reads them.
TEST_F(FenetresBases, LaRechercheParNomTrouveLesNomsTelsQuOnLesTape) {
  Base("ALPHA", "08750001", 3, {cp("LEFèVRE"), "D''ALMEIDA", "LEFORT"});
  ConstruireListeBases(c.d);
  const talvo::test::RechercheHorsLigne horsLigne(c.d);
  struct Cas {
    const char *tape, *affiche;
    std::vector<std::string> lignes;  // the rows of the list (UTF-8)
    std::string licence;              // chosen when one row is left
  };
  const Cas cas[] = {
      {"lefè", "LEFÈ", {"LEFÈVRE\tAnne\t034001"}, "034001"},
      {"LEFÈV", "LEFÈV", {"LEFÈVRE\tAnne\t034001"}, "034001"},
      {"d'al", "D'AL", {"D'ALMEIDA\tAnne\t034002"}, "034002"},
      {"lef", "LEF", {"LEFORT\tAnne\t034003", "LEFÈVRE\tAnne\t034001"}, ""},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.tape);
    TFsaisieZuno z(c.d, horsLigne);
    z.ClubsRecherche = "08750001";
    z.show();
    z.Timer1Timer();
    Taper(z.champNomZuno, QString::fromUtf8(k.tape));
    EXPECT_EQ(z.champNomZuno->text(), QString::fromUtf8(k.affiche));
    QTest::keyClick(z.champNomZuno, Qt::Key_Return);
    std::vector<std::string> lignes;
    for (int i = 0; i < z.ListBox->count(); ++i) lignes.push_back(z.ListBox->item(i)->text().toStdString());
    EXPECT_EQ(lignes, k.lignes);
    EXPECT_EQ(z.LicenceChoisie, k.licence);
    EXPECT_EQ(z.isVisible(), k.licence.empty());
  }
  EXPECT_TRUE(Messages().empty());
}

namespace {

struct ReseauPresent : talvo::EtatReseau {
  bool ConnexionInternet() const override { return true; }
};

}  // namespace

// With no server set on the installation, a search over a club without base says why in one
// box, and neither the typing error of a refused download nor "Aucune fiche trouvée" follows.
TEST(FormeRechercheZuno, SansServeurLaBaseManquanteEstDiteUneFois) {
  talvo::test::Classeur c;
  talvo::test::ServeurHorsLigne serveur(c.d);  // the data root has no server settings
  const ReseauPresent reseau;
  const ContexteRecherche contexte(reseau, serveur.services.Client());
  TFsaisieZuno z(c.d, contexte);
  z.ClubsRecherche = "08750009 / 08750008";
  z.show();
  z.Timer1Timer();
  QTest::keyClicks(z.champNomZuno, "mar");
  QTest::keyClick(z.champNomZuno, Qt::Key_Return);
  ASSERT_EQ(c.messages.shown.size(), 1u);
  const std::string& texte = c.messages.shown[0].text;
  EXPECT_TRUE(talvo::test::Contient(texte, cp("Le serveur ZUNO n'est pas configuré sur cette installation")))
      << texte;
  EXPECT_TRUE(talvo::test::Contient(texte, cp("club n° 08750009\rclub n° 08750008"))) << texte;
  EXPECT_FALSE(talvo::test::Contient(texte, "Avez-vous"));
  EXPECT_FALSE(z.isVisible());
  EXPECT_TRUE(z.LicenceChoisie.empty());
}
