// The binder tools' windows, offscreen: frames, key filter and Enter of the split, the boxes of the
// header copy, the team copy and the merge driven as a user would.
#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "core/accesseurs.h"
#include "core/classeur.h"
#include "core/feuille_courante.h"
#include "editions/ui/TFdecomposerClasseur.h"
#include "editions/ui/TFduplicationCartouches.h"
#include "editions/ui/TFdupliquerEquipe.h"
#include "editions/ui/TFrecomposerClasseur.h"
#include "platform/cp1252.h"
#include "platform/ui/qt_messages.h"
#include "support/classeur_relu.h"
#include "support/feuille_builder.h"

namespace fs = std::filesystem;
using namespace talvo;

namespace {

// The event goes straight to the widget and is handled before sendEvent returns, so the checks
// after a call see its effects and the offscreen window needs no active focus from the platform.
void Entree(QWidget* w) {
  QKeyEvent bas(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(w, &bas);
}

struct FenetresOutils : ::testing::Test {
  test::Classeur c;
  fs::path source;
  // Two sheets share the code 4014 and the third has 59, which lets the tests tell tools that take
  // every sheet from tools limited to one code. Division and pool are set on the current sheet and
  // stored under number 3, where the split's third frame reads them back. A failed save here stops
  // the test before its body runs.
  void SetUp() override {
    test::FeuilleBuilder b(c.d);
    b.Feuille(1, 4014).Feuille(2, 4014).Feuille(3, 59);
    c.d.FeuilleCourante.DIVISIONRENCONTRE = "D1";
    c.d.FeuilleCourante.POULERENCONTRE = "P2";
    EnregistrerFeuille(c.d, 3);
    source = c.d.Racine / "TALVOclasseur" / "club.zvq";
    fs::create_directories(source.parent_path());
    c.d.CheminClasseur = source;
    ASSERT_TRUE(EnregistrerClasseur(c.d, 3));
  }
};

TEST_F(FenetresOutils, LaDecompositionMontreUnCadreParFeuilleEtRecopieLeCodeAvecEntree) {
  TFdecomposerClasseur f(c.d);
  f.show();
  ASSERT_EQ(f.NombreCadres(), 3);
  EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Décomposer un classeur"));
  // Frames are numbered from 1, so this is the last of the three.
  TcadreDecomposerClasseur* c3 = f.Cadre(3);
  EXPECT_EQ(c3->objectName(), "cadre_3");
  EXPECT_EQ(c3->pos(), QPoint(5, 80));
  EXPECT_EQ(c3->EequipeA->text(), "CLUB RECEVANT");
  EXPECT_EQ(c3->EdivisionPoule->text(), "D1 P2");
  EXPECT_TRUE(c3->EequipeX->isReadOnly());
  EXPECT_FALSE(c3->EcodeClasseur->isReadOnly());
  EXPECT_EQ(c3->LBid->text(), "3");
  EXPECT_EQ(f.focusWidget(), f.Cadre(1)->EcodeClasseur);

  // the key filter holds against typing and pasting
  QLineEdit* e1 = f.Cadre(1)->EcodeClasseur;
  // The insertion is refused as a whole: although "x" alone would be an ordinary letter, the field
  // stays empty instead of keeping the acceptable part.
  e1->insert("../x");
  EXPECT_EQ(e1->text(), "");
  e1->insert("A.b_1");
  EXPECT_EQ(e1->text(), "A.b_1");
  Entree(e1);
  EXPECT_EQ(f.Cadre(2)->EcodeClasseur->text(), "A.b_1");
  EXPECT_EQ(f.focusWidget(), f.Cadre(2)->EcodeClasseur);
  // From the last frame, Enter wraps the focus to the first one but does not carry "Z" along with
  // it.
  f.Cadre(3)->EcodeClasseur->setText("Z");
  Entree(f.Cadre(3)->EcodeClasseur);
  EXPECT_EQ(f.focusWidget(), e1);
  EXPECT_EQ(e1->text(), "A.b_1");  // not copied back

  f.BTNgo->click();
  EXPECT_EQ(f.result(), 1);
  EXPECT_EQ(f.NombreCadres(), 0);
  // Each output is named from the binder's stem, an underscore and the code: "club" with "Z" gives
  // club_Z.zvq. Sheets 1 and 2 carry the same code here, so two names cover three frames.
  EXPECT_TRUE(fs::exists(source.parent_path() / "club_A.b_1.zvq"));
  EXPECT_TRUE(fs::exists(source.parent_path() / "club_Z.zvq"));
}

TEST_F(FenetresOutils, UnCodeVideGardeLaFenetreOuverte) {
  TFdecomposerClasseur f(c.d);
  f.show();
  // Frames 2 and 3 are left empty, and that is enough to refuse the run. The frames stay in place,
  // so what was typed can be completed.
  f.Cadre(1)->EcodeClasseur->setText("A");
  f.BTNgo->click();
  EXPECT_TRUE(c.messages.Contient(cp("Le code classeur ne peut pas être vide.\rAbandon\r")));
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(f.NombreCadres(), 3);
  f.BTNfermer->click();
  EXPECT_EQ(f.result(), 0);
}

TEST_F(FenetresOutils, ToutSelectionnerLaisseLeCartoucheJA) {
  TFduplicationCartouches f(c.d);
  // Tag gives the source sheet and is set before the window is shown. Sheet 1 is then left out of
  // the frames, which shifts the numbering: frame 2 stands for sheet 3.
  f.Tag = 1;
  f.show();
  ASSERT_EQ(f.NombreCadres(), 2);  // every other sheet, whatever its code
  EXPECT_EQ(f.Cadre(2)->LBid->text(), "3");
  EXPECT_EQ(f.Cadre(2)->pos(), QPoint(5, 45));
  f.BTNtoutSel->click();
  EXPECT_FALSE(f.CBja->isChecked());
  for (size_t k = 1; k < f.CB.size(); ++k) EXPECT_TRUE(f.CB[k]->isChecked()) << k;
  // Ticked by hand first, so that finding it still ticked after the next click shows that the
  // button left it alone. The loops start at 1 for the same reason: this box is checked apart.
  f.CBja->setChecked(true);
  f.BTNtoutDesel->click();
  EXPECT_TRUE(f.CBja->isChecked());
  for (size_t k = 1; k < f.CB.size(); ++k) EXPECT_FALSE(f.CB[k]->isChecked()) << k;
  EXPECT_EQ(f.CB[2]->text(), QString::fromUtf8("ligue / Comité"));
  EXPECT_EQ(f.CB[2]->objectName(), "CB2");
}

TEST_F(FenetresOutils, LaCopieDEquipesSeFaitDepuisLesCadres) {
  // The record read is a working value; the new name counts only once it is written back under the
  // same key. Key (1, 0) is sheet 1, first team.
  typeEquipe a = LireEquipe(c.d, CleEquipe(1, 0));
  a.NOMCLUB = "SOURCE";
  EcrireEquipe(c.d, a, CleEquipe(1, 0));
  TFdupliquerEquipe f(c.d);
  f.Tag = 1;
  f.show();
  ASSERT_EQ(f.NombreCadres(), 1);  // the sheet of the same code only
  TFcadreDupliquer* k = f.Cadre(1);
  // Qt returns -1 when no button of a group is checked: the frame starts with no default choice.
  EXPECT_EQ(k->Rgselection->checkedId(), -1);
  // Ticking the destination and answering one group leaves RGposition and RGrecoit unanswered, so
  // the copy is refused and the window stays open.
  k->CBdestination->setChecked(true);
  k->Rgselection->button(0)->click();
  f.BTNok->click();
  EXPECT_TRUE(c.messages.Contient(cp("feuille Feuille 2 : sélection incomplète")));
  EXPECT_TRUE(f.isVisible());
  k->RGposition->button(0)->click();
  k->RGrecoit->button(1)->click();
  f.BTNok->click();
  EXPECT_EQ(f.result(), 1);
  // The binder is read again from its file, which shows that the copy was saved and not just made
  // in the data already open.
  test::ClasseurRelu lu(c.d.Racine, source);
  EXPECT_EQ(LireEquipe(lu.d, CleEquipe(2, 0)).NOMCLUB, "SOURCE");
}

TEST_F(FenetresOutils, LaRecompositionListeLeDossierEtEcritLaCible) {
  // A second binder one folder down shows that the list goes into subfolders and names its entries
  // relative to the binder's folder, with a backslash.
  fs::create_directories(source.parent_path() / "sous");
  fs::copy_file(source, source.parent_path() / "sous" / "autre.zvq");
  TFrecomposerClasseur f(c.d);
  ASSERT_EQ(f.CLBfichiers->count(), 2);
  EXPECT_EQ(f.CLBfichiers->item(1)->text(), "sous\\autre.zvq");
  EXPECT_TRUE(f.EnomClasseur->isReadOnly());
  // The answer has to be queued before the click, which runs the whole choice before returning. It
  // has no extension on purpose: the target is expected to gain ".zvq".
  c.messages.RepondreFichier(source.parent_path() / "tout");
  f.BTNchoixFichier->click();
  ASSERT_EQ(c.messages.fichiersDemandes.size(), 1u);
  EXPECT_EQ(c.messages.fichiersDemandes[0].mode, ModeFichier::Enregistrer);
  EXPECT_EQ(c.messages.fichiersDemandes[0].dossier, source.parent_path());
  EXPECT_EQ(f.Cible, source.parent_path() / "tout.zvq");
  f.Cocher("club.zvq");
  f.Cocher("sous\\autre.zvq");
  c.messages.Repondre(MsgButton::Yes);
  f.BTNgo->click();
  EXPECT_EQ(f.result(), 1);
  test::ClasseurRelu lu(c.d.Racine, f.Cible);
  // Both ticked binders hold the same three sheets, and duplicates are kept: 3 + 3 = 6.
  EXPECT_EQ(NombreFeuilles(lu.d), 6);
}

// A target that already exists is asked about once: the save dialog (the application's own, as a
// user sees it) takes the name of an existing binder without a question, and the merge asks
// "Ce classeur existe déjà..." before it writes.
TEST_F(FenetresOutils, LaRecompositionSurUnClasseurExistantDemandeUneSeuleFois) {
  const fs::path cible = source.parent_path() / "existant.zvq";
  fs::copy_file(source, cible);
  QtMessageService qt;
  // File questions go to the real Qt dialog here, while the other messages still get scripted
  // answers.
  c.messages.repondreFichier = [&](const QuestionFichier& q) { return qt.ChoisirFichier(q); };
  QStringList boitesDuDialogue;  // boxes the save dialog opens itself
  TFrecomposerClasseur f(c.d);
  f.show();
  // Armed before the click because the modal dialog runs its own event loop: the click does not
  // return until this callback has closed the dialog.
  QTimer::singleShot(0, &f, [&] {
    auto* dialogue = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialogue, nullptr);
    // Armed before the dialog is accepted: if accepting opened a message box, that box's own loop
    // would run this callback, which notes its text and closes it. Without it such a box would
    // block the test.
    QTimer::singleShot(0, &f, [&] {
      if (auto* b = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        boitesDuDialogue << b->text();
        b->reject();
      }
    });
    dialogue->selectFile(QString::fromStdString(cible.string()));
    // The cast is needed because accept is protected in QFileDialog but public in QDialog; the
    // call is virtual, so the file dialog's own version still runs.
    static_cast<QDialog*>(dialogue)->accept();  // as the Save button does
  });
  f.BTNchoixFichier->click();
  EXPECT_TRUE(boitesDuDialogue.isEmpty()) << boitesDuDialogue.join(" | ").toStdString();
  ASSERT_EQ(f.Cible, cible);
  f.Cocher("club.zvq");
  c.messages.Repondre(MsgButton::Yes);  // "Ce classeur existe déjà"
  c.messages.Repondre(MsgButton::Yes);  // keep the ticked binders
  f.BTNgo->click();
  EXPECT_EQ(f.result(), 1);
  int questions = 0;
  // Each comparison adds 0 or 1. Boxes opened by the save dialog do not pass through this list,
  // which is why they are gathered separately above.
  for (const Message& m : c.messages.shown) questions += m.text.find(cp("existe déjà")) != std::string::npos;
  EXPECT_EQ(questions, 1);
  test::ClasseurRelu lu(c.d.Racine, cible);
  // The target already held three sheets, so three afterwards means it was replaced; adding to it
  // would have given six.
  EXPECT_EQ(NombreFeuilles(lu.d), 3);
}

}  // namespace
