// The windows of a multi-match day and of the plan bases, offscreen: times and tables typed and
// computed with Enter, saved and closed; the day files kept; a plan's marks; the base viewer.
#include "refereeing/ui/TFmrParamHoraire.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>

#include "core/fichiers_annexes.h"
#include "core/tables_configuration.h"
#include "platform/cp1252.h"
#include "refereeing/ui/TFgestionFichiersTmp.h"
#include "refereeing/ui/TFmodificationPAPMR.h"
#include "refereeing/ui/TFpapmrLecture.h"
#include "support/feuille_builder.h"

using talvo::cp;
using talvo::EntierDe;

namespace {

// Plays the Enter key on a field. The focus is set first because the tests then check where Enter
// moved it. The key event is sent directly, so its handlers have run when sendEvent returns, and
// processEvents then delivers what they left in the queue.
void Entree(QLineEdit* e) {
  e->setFocus();
  QKeyEvent bas(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  QApplication::sendEvent(e, &bas);
  QApplication::processEvents();
}

// A day of plan 1: five cells on tours 1, 1, 2, 2, 3, written in a day file; plan 2's cell too.
struct FenetreJournee : ::testing::Test {
  talvo::test::Classeur c;
  std::filesystem::path fichier;
  void SetUp() override {
    // The configuration tables must exist before rows are added to them.
    CreerTablesConfiguration(c.d);
    c.d.CDSpapmr.AppendRow(
        {int32_t{0}, int32_t{0}, std::string("1 - 2"), int32_t{4014}, int32_t{3}, int32_t{20}});
    // A second, blank plan: it lets the tests tell what is limited to the plan in use from what
    // covers the whole table.
    c.d.CDSpapmr.AppendRow();
    int k = 0;
    // The values are tours, and k numbers the frames from 1, so frames 1 and 2 share tour 1,
    // frames 3 and 4 share tour 2, and frame 5 is alone on tour 3.
    for (int t : {1, 1, 2, 2, 3}) {
      ++k;
      c.d.CDSpapmrElem.AppendRow(
          {int32_t{0}, int32_t{1}, int32_t{k}, int32_t{1}, int32_t{k}, int32_t{0}, int32_t{0}, int32_t{t}});
    }
    c.d.CDSpapmrElem.AppendRow({int32_t{0}, int32_t{2}, int32_t{1}, int32_t{1}, int32_t{1}});
    c.d.IdPAPMRCourant = 1;
    fichier = c.d.Racine / "TALVOtemporaire" / "jour.kprm";
    std::filesystem::create_directories(fichier.parent_path());
    // The file is written from the tables just filled, then named as the current day file, the one
    // that the window's save writes to and the first test reads back.
    ASSERT_TRUE(EnregistrerFichierPAPMR(c.d, fichier));
    c.d.FichierPAPMRCourant = fichier;
  }
  // Gives one text per frame, such as "23:45 t5", so a whole day is compared at once. It reads the
  // fields on screen, not the table, and must be called while the window is open: closing brings
  // nbCadres to 0.
  std::vector<std::string> Heures(TFmrParamHoraire& f) {
    std::vector<std::string> h;
    for (int k = 1; k <= f.nbCadres; ++k)
      h.push_back(f.Cadre(k)->Ehh->text().toStdString() + ":" + f.Cadre(k)->Emn->text().toStdString() + " t" +
                  f.Cadre(k)->Etable->text().toStdString());
    return h;
  }
};

}  // namespace

TEST_F(FenetreJournee, HorairesTablesSauvegardeEtFermeture) {
  TFmrParamHoraire f(c.d);
  f.show();
  // Five frames and not six: the cell of plan 2 is left out.
  ASSERT_EQ(f.nbCadres, 5);
  EXPECT_EQ(f.Eduree->text(), "20");
  // Frames carry an object name built from their number, counted from 1 like the argument of
  // Cadre.
  TFcadrePAPMR* c3 = f.findChild<TFcadrePAPMR*>("cadre_3");
  ASSERT_NE(c3, nullptr);
  EXPECT_EQ(c3->Etour->text(), "2");
  EXPECT_TRUE(c3->Etour->isReadOnly());
  EXPECT_FALSE(c3->Ehh->isReadOnly());
  // Frames are stacked with a step of 30 pixels.
  EXPECT_EQ(c3->y() - f.Cadre(2)->y(), 30);

  f.Eduree->setText("30");
  f.Cadre(1)->Ehh->setText("23");
  f.Cadre(1)->Emn->setText("45");
  // Enter on the first frame's time recomputes the following ones from the duration and the tours.
  // With 30 minutes, tour 1 is at 23:45, tour 2 at 00:15 and tour 3 at 00:45, so the hour has to
  // wrap at midnight.
  Entree(f.Cadre(1)->Emn);
  f.Cadre(1)->Etable->setText("5");
  // Enter on a table number fills the following frames: the number grows within a tour and starts
  // again at the next one, which gives 5, 6, then 5, 6, then 5.
  Entree(f.Cadre(1)->Etable);
  // From a table number, Enter goes down to the same field of the next frame. The fields tried
  // below go along the row instead, and the last one leads to the first field of the next frame.
  EXPECT_EQ(QApplication::focusWidget(), f.Cadre(2)->Etable);
  EXPECT_EQ(Heures(f),
            (std::vector<std::string>{"23:45 t5", "23:45 t6", "00:15 t5", "00:15 t6", "00:45 t5"}));
  Entree(f.Cadre(2)->EnroRencontre);
  EXPECT_EQ(QApplication::focusWidget(), f.Cadre(2)->EnroPartie);
  Entree(f.Cadre(2)->EplaceARBequipe);
  EXPECT_EQ(QApplication::focusWidget(), f.Cadre(3)->EnroRencontre);

  // a bad hour stops the recomputation with its warning
  f.Cadre(4)->Ehh->setText("30");
  Entree(f.Cadre(4)->Emn);
  EXPECT_EQ(c.messages.shown.back().text, "l'heure de la partie 4 n'est pas conforme ");
  // Puts back the hour computed above, so that the saved file holds the times expected from the
  // second window.
  f.Cadre(4)->Ehh->setText("00");

  f.BTNsauvegarder->click();
  EXPECT_TRUE(f.sauvegarde);
  EXPECT_EQ(c.messages.shown.back().text, cp("Les modifications du plan ont été sauvegardées\r"));
  f.BTNfermer->click();  // saved: no question
  EXPECT_FALSE(f.isVisible());
  // Closing also drops the frames, so Cadre has nothing to return after this point.
  EXPECT_EQ(f.nbCadres, 0);

  // A second binder with its own tables reads the file, so what g shows can come only from the
  // disk and not from the tables of the first window.
  talvo::test::Classeur relu;
  CreerTablesConfiguration(relu.d);
  std::filesystem::path nom;
  ASSERT_TRUE(ChargerFichierPAPMR(relu.d, fichier, nom));
  TFmrParamHoraire g(relu.d);
  g.show();
  EXPECT_EQ(Heures(g),
            (std::vector<std::string>{"23:45 t5", "23:45 t6", "00:15 t5", "00:15 t6", "00:45 t5"}));

  // unsaved: Yes saves, and a refused save keeps the window open; No closes
  g.Cadre(2)->Etable->setText("");
  relu.messages.Repondre(talvo::MsgButton::Yes);
  g.BTNfermer->click();
  EXPECT_TRUE(g.isVisible());
  EXPECT_EQ(relu.messages.shown.back().text, cp("le n° de table de la partie 2 n'est pas conforme "));
  // No gives up the change, so the bad table number no longer holds the window open.
  relu.messages.Repondre(talvo::MsgButton::No);
  g.BTNfermer->click();
  EXPECT_FALSE(g.isVisible());
}

TEST_F(FenetreJournee, ArbitreExterneChoisiDansLaBase) {
  c.d.CDSarbitresJA.AppendRow(
      {int32_t{0}, std::string("L08"), std::string("812345"), std::string("Martin"), std::string("paul")});
  TFmrParamHoraire f(c.d);
  // The callback holds choisi by reference: 0 means that nobody was chosen, another value is the
  // number of a referee in the base. Changing the variable changes the next answer.
  int choisi = 0;
  f.choisirArbitreExterne = [&] { return choisi; };
  f.show();
  f.Cadre(2)->BTNmodifArbExt->click();  // no binder loaded
  EXPECT_EQ(c.messages.shown.back().text, cp("Aucun classeur chargé.\rAbandon\r"));
  // A path that is not empty is enough to count as a loaded binder; this test creates no such
  // file.
  c.d.CheminClasseur = "jour.zvq";
  f.Cadre(2)->BTNmodifArbExt->click();  // nothing chosen
  EXPECT_EQ(f.Cadre(2)->EarbExtNom->text(), "");
  choisi = 1;
  f.Cadre(2)->BTNmodifArbExt->click();
  // The name typed as Martin is shown in capitals and paul gains its capital. The team number of
  // the referee becomes 0, as he comes from outside the teams.
  EXPECT_EQ(f.Cadre(2)->EarbExtNom->text(), "MARTIN");
  EXPECT_EQ(f.Cadre(2)->EarbExtprenom->text(), "Paul");
  EXPECT_EQ(f.Cadre(2)->EnroEquipeARB->text(), "0");
  // The chosen referee has not been saved, so an answer is ready for the question on closing.
  c.messages.Repondre(talvo::MsgButton::No);
  f.BTNfermer->click();
}

// A row shows its outside referee as a person reads him (capitals with their accents, one
// apostrophe, the first name's capital); the day file keeps the names as the base gave them.
TEST_F(FenetreJournee, ArbitreExterneMontreCommeOnLeLitEtGardeTelQuel) {
  c.d.CDSarbitresJA.AppendRow(
      {int32_t{0}, std::string("NL"), std::string("NL"), cp("LEFèVRE"), cp("élodie")});
  c.d.CDSarbitresJA.AppendRow({int32_t{0}, std::string("NL"), std::string("NL"), std::string("D''ARTAGNAN"),
                               std::string("Jean-paul")});
  c.d.CheminClasseur = "jour.zvq";
  TFmrParamHoraire f(c.d);
  int choisi = 0;
  f.choisirArbitreExterne = [&] { return choisi; };
  f.show();
  // The two rows were added to the base in this order, so k serves both as the referee's number
  // and as the frame that receives him.
  for (int k : {1, 2}) {
    choisi = k;
    f.Cadre(k)->BTNmodifArbExt->click();
  }
  EXPECT_EQ(f.Cadre(1)->EarbExtNom->text(), QString::fromUtf8("LEFÈVRE"));
  EXPECT_EQ(f.Cadre(1)->EarbExtprenom->text(), QString::fromUtf8("Élodie"));
  EXPECT_EQ(f.Cadre(2)->EarbExtNom->text(), QString::fromUtf8("D'ARTAGNAN"));
  EXPECT_EQ(f.Cadre(2)->EarbExtprenom->text(), QString::fromUtf8("Jean-Paul"));
  f.BTNsauvegarder->click();
  ASSERT_EQ(c.messages.shown.back().text, cp("Les modifications du plan ont été sauvegardées\r"));
  std::filesystem::path nom;
  // The file is loaded again before the names are read, so the check covers what was written and
  // not what the tables held after the choice.
  ASSERT_TRUE(ChargerFichierPAPMR(c.d, fichier, nom));
  std::vector<std::string> noms;
  // Frames 1 and 2 are the ones that were given a referee. Plan 2 also has a cell numbered 1 in
  // the fixture, hence the test on the plan as well as on the frame.
  for (int r = 0; r < c.d.CDSpapmrElem.RowCount(); ++r)
    if (EntierDe(c.d.CDSpapmrElem.Get(r, "ID_PAPMR")) == 1 &&
        EntierDe(c.d.CDSpapmrElem.Get(r, "NRO_CADRE")) <= 2)
      noms.push_back(talvo::TexteDe(c.d.CDSpapmrElem.Get(r, "ARBEXT_NOM")) + " " +
                     talvo::TexteDe(c.d.CDSpapmrElem.Get(r, "ARBEXT_PRENOM")));
  // The small è, the small é and the doubled apostrophe are kept, though the screen showed È, É
  // and a single apostrophe. A save that took its text from the fields would lose them.
  EXPECT_EQ(noms, (std::vector<std::string>{cp("LEFèVRE élodie"), "D''ARTAGNAN Jean-paul"}));
  c.messages.Repondre(talvo::MsgButton::No);
  f.BTNfermer->click();
}

TEST_F(FenetreJournee, GestionDesFichiersTemporaires) {
  // A backup copy beside the day file must be listed too, although its name ends in .bak.
  std::filesystem::copy_file(fichier, fichier.parent_path() / "ancien.kprm.bak");
  TFgestionFichiersTmp f(c.d);
  f.show();
  EXPECT_EQ(f.windowTitle(), "Gestion des fichiers temporaires des PAPMR");
  ASSERT_EQ(f.CLBfichiers->count(), 2);
  EXPECT_EQ(f.CLBfichiers->item(0)->text(), "ancien.kprm.bak");
  f.BTNdetruire->click();
  EXPECT_EQ(c.messages.shown.back().text, cp("Aucun fichier n'est sélectionné.\r"));
  f.CLBfichiers->item(0)->setCheckState(Qt::Checked);
  // The deletion asks for a confirmation, so the answer is queued before the click.
  c.messages.Repondre(talvo::MsgButton::Yes);
  f.BTNdetruire->click();
  ASSERT_EQ(f.CLBfichiers->count(), 1);
  EXPECT_EQ(f.CLBfichiers->item(0)->text(), "jour.kprm");
  // The remaining file takes the row of the deleted one and must not inherit its tick, or a second
  // click would delete it.
  EXPECT_EQ(f.CLBfichiers->item(0)->checkState(), Qt::Unchecked);
  f.BTNfermer->click();
  EXPECT_FALSE(f.isVisible());
}

TEST_F(FenetreJournee, ModificationDUnPlan) {
  TFmodificationPAPMR f(c.d);
  // Path and index are given before show, and the tool tip checked below is built from that path.
  f.fichierBase = "/tmp/base.kpap";
  f.LBindex->setText("PAPMR index : 1");
  f.show();
  EXPECT_EQ(f.EcodeFeuille->text(), "4014");
  EXPECT_EQ(f.BTNsauver->toolTip(), "sauver la base /tmp/base.kpap");
  EXPECT_EQ(f.RGcouleur->buttons().size(), 11);
  f.BTNsauver->click();
  EXPECT_EQ(c.messages.shown.back().text, "aucune couleur choisie");
  EXPECT_TRUE(f.isVisible());
  // The button's number in the group is the value stored in ID_REF: button 6 gives 6.
  f.RGcouleur->button(6)->click();
  f.Eaide->setText(QString::fromUtf8("poule à 3"));
  f.BTNsauver->click();
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(f.Tag, 1);
  EXPECT_EQ(EntierDe(c.d.CDSpapmr.Get(0, "ID_REF")), 6);
  // The help text is typed as Unicode and stored in code page 1252, so the accented letters are
  // compared after conversion.
  EXPECT_EQ(talvo::TexteDe(c.d.CDSpapmr.Get(0, "AIDE")), cp("poule à 3"));
  f.show();
  // Tag tells the caller how the window ended: 1 after a save, 0 after a plain closing, even when
  // an earlier showing had left it at 1.
  f.BTNfermer->click();
  EXPECT_EQ(f.Tag, 0);
}

TEST_F(FenetreJournee, LectureDUnPlan) {
  TFpapmrLecture f(c.d);
  f.show();
  EXPECT_EQ(f.onglets->tabText(2), "DSpapmrElem");
  EXPECT_EQ(f.modele->rowCount(), 1);  // the plan in use only
  f.onglets->setCurrentIndex(2);
  // The table holds six cells, but the viewer shows the five of plan 1.
  ASSERT_EQ(f.modele->rowCount(), 5);
  EXPECT_EQ(f.modele->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "NRO_CADRE");
  EXPECT_FALSE(f.modele->flags(f.modele->index(0, 0)) & Qt::ItemIsEditable);  // the row key
  // Column 10 of the view is the TABLE field, and an edit goes straight into the table without
  // waiting for the save.
  ASSERT_TRUE(f.modele->setData(f.modele->index(0, 10), "7", Qt::EditRole));
  EXPECT_EQ(EntierDe(c.d.CDSpapmrElem.Get(0, "TABLE")), 7);
  f.BTNinserer->click();
  EXPECT_EQ(f.modele->rowCount(), 6);
  // The new cell is row 6 of the table but row 5 of the view, because the cell of plan 2 sits
  // between them at row 5. It receives the number of the plan in use, without which the view would
  // not show it.
  EXPECT_EQ(EntierDe(c.d.CDSpapmrElem.Get(6, "ID_PAPMR")), 1);
  // The deletion acts on the current row of the grid, here the cell just inserted. It has to be
  // translated to table row 6, or the cell of plan 2 would go instead.
  f.grille->setCurrentIndex(f.modele->index(5, 1));
  f.BTNsupprimer->click();
  EXPECT_EQ(c.d.CDSpapmrElem.RowCount(), 6);

  c.messages.RepondreFichier(std::nullopt);
  f.BTNsauver->click();
  EXPECT_EQ(c.messages.shown.back().text, cp("Le fichier n'a pas été défini!"));
  const auto base = c.d.Racine / "TALVOpapmr" / "copie";
  std::filesystem::create_directories(base.parent_path());
  // The name is given without an extension, and the save adds .kpap, as the reading below shows.
  c.messages.RepondreFichier(base);
  f.BTNsauver->click();
  EXPECT_EQ(c.messages.shown.back().text, cp("Base PAPMR enregistrée!"));
  EXPECT_EQ(c.messages.fichiersDemandes.back().nom, "base.kpap");
  talvo::test::Classeur relu;
  CreerTablesConfiguration(relu.d);
  ASSERT_TRUE(ChargerTablesBasePAPMR(relu.d, c.d.Racine / "TALVOpapmr" / "copie.kpap"));
  EXPECT_EQ(relu.d.CDSpapmr.RowCount(), 2);  // every plan of the tables
  // Five cells of plan 1 and one of plan 2: the inserted cell was removed before the save.
  EXPECT_EQ(relu.d.CDSpapmrElem.RowCount(), 6);
  f.BTNfermer->click();
}
