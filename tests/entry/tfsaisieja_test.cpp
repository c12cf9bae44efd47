/*
 * Drives the TFsaisieJA dialog through its boxes and buttons and checks what reaches the stored
 * sheet. The fixture stores sheet 1 with a known block, plus one licensee and a contact sharing
 * its licence number. The tests show the dialog with a Tag that selects its mode, act on it, then
 * read Tag again as the outcome and reload the sheet to see what was kept. The contact book opens
 * from inside a button click, so those tests queue their actions on it beforehand.
 */
#include "entry/ui/TFsaisieJA.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <filesystem>

#include "bases/ui/TFcontacts.h"
#include "core/feuille_courante.h"
#include "core/fichiers_config.h"
#include "core/tables_configuration.h"
#include "platform/cp1252.h"
#include "platform/ui/texte_ecran.h"
#include "support/classeur_relu.h"
#include "support/feuille_builder.h"
#include "support/saisie_clavier.h"
#include "support/services_central.h"

namespace {

using talvo::cp;
using talvo::Value;
using talvo::VersEcran;

// The binder c comes first because d, serveur and f are all built from it, and destruction runs in
// reverse. The dialog is constructed before SetUp fills the tables, so the rows below are there
// only once it is shown.
struct FenetreJA : ::testing::Test {
  talvo::test::Classeur c;
  TDATA& d = c.d;
  talvo::test::ServicesHorsLigne serveur{c.d};
  TFsaisieJA f{c.d, *serveur};

  void SetUp() override {
    CreerTablesConfiguration(d);
    std::filesystem::create_directories(d.Racine / "TALVOconfig");
    talvo::test::FeuilleBuilder(d).Feuille(1, 4014);
    d.FeuilleCourante.NOMJA = "ANCIEN";
    d.FeuilleCourante.PRENOMJA = "Jean";
    d.FeuilleCourante.NUMEROLICENCEJA = "7500001";
    d.FeuilleCourante.NOMCLUBJA = "CLUB";
    // Relu reloads sheet 1, so the block has to be stored here and not merely set in
    // FeuilleCourante; otherwise "ANCIEN" could not be read back.
    EnregistrerFeuille(d, 1);
    const int r = d.CDSinscrits.AppendRow();
    d.CDSinscrits.Set(r, "IDLICENCIE", Value(int32_t{42}));
    d.CDSinscrits.Set(r, "NOM", Value(std::string("DURAND")));
    d.CDSinscrits.Set(r, "PRENOM", Value(std::string("marie")));
    d.CDSinscrits.Set(r, "NUMEROLICENCE", Value(std::string("7501234")));
    d.CDSinscrits.Set(r, "NUMEROCLUB", Value(std::string("01750002")));
    d.CDSinscrits.Set(r, "NOMCLUB", Value(std::string("CLUB VISITEUR")));
    const int k = d.CDScontacts.AppendRow();
    d.CDScontacts.Set(k, "NUMEROLICENCE", Value(std::string("7501234")));
    d.CDScontacts.Set(k, "EMAIL", Value(std::string("marie@exemple.fr")));
    ASSERT_TRUE(EnregistrerContacts(d));
  }
  // Tag, and LicenceJA where a test uses it, must be set before the show, since the boxes are
  // expected to be filled right after it. Showing again needs the dialog closed in between: Qt
  // sends no show event to a window already visible.
  void Montrer(int tag) {
    f.Tag = tag;
    f.show();
  }
  // The contact book window the block opened.
  static TFcontacts* Carnet() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* k = qobject_cast<TFcontacts*>(w); k && k->isVisible()) return k;
    return nullptr;
  }
  // Reloading overwrites FeuilleCourante, so checks on its other fields placed after this call see
  // the stored sheet, not what the dialog left in memory.
  std::string Relu() {
    ChargerFeuille(d, 1);
    return d.FeuilleCourante.NOMJA;
  }
};

TEST_F(FenetreJA, Tag0ShowsTheSheetsBlock) {
  Montrer(0);
  EXPECT_EQ(f.windowTitle(), VersEcran(cp("Saisie Juge-Arbitre")));
  EXPECT_EQ(f.champJAnom->text(), "ANCIEN");
  EXPECT_EQ(f.champJAnumerolicence->text(), "7500001");
  EXPECT_EQ(f.EgradeArb->text(), "");
}

// The licence joins two tables: the name and club come from the licensee row, the mail from the
// contact row. The first name stored as "marie" shows as "Marie".
TEST_F(FenetreJA, Tag1LooksTheLicenceUpAndSaves) {
  f.LicenceJA = "7501234";
  Montrer(1);
  EXPECT_EQ(f.champJAnom->text(), "DURAND");
  EXPECT_EQ(f.champJAprenom->text(), "Marie");
  EXPECT_EQ(f.champJAclub->text(), "CLUB VISITEUR");
  EXPECT_EQ(f.ChampJAemail->text(), "marie@exemple.fr");
  f.BTNjaEnregistrer->click();
  EXPECT_EQ(f.Tag, 1);
  EXPECT_EQ(Relu(), "DURAND");
  EXPECT_EQ(d.FeuilleCourante.EMAILJA, "marie@exemple.fr");
  EXPECT_EQ(d.FeuilleCourante.EXPORTMAILJA, 0);
}

// Typed beyond what the sheet keeps, accented: each box stops at its field's width and the binder
// read back holds what the boxes showed.
TEST_F(FenetreJA, TypedTextStopsAtWhatTheSheetKeeps) {
  d.CheminClasseur = c.racine / "ja.zvq";
  Montrer(0);
  const QString nom = QString::fromUtf8("ÉLÉONORE-HÉLÈNE DE LA CÔTE ").repeated(4);  // 108 characters
  const QString prenom = QString::fromUtf8("Éléonore Hélène Amélie");
  const QString club = QString::fromUtf8("ASSOCIATION SPORTIVE DES CHÂTEAUX DE LA LOIRE");
  for (auto [e, t] : {std::pair{f.champJAnom, nom}, {f.champJAprenom, prenom}, {f.champJAclub, club}}) {
    // Typed keys add to the text already in the box, so the fixture's values are cleared first.
    e->clear();
    talvo::test::Taper(e, t);
  }
  // The limits count characters, not UTF-8 bytes: 15 keeps exactly "Éléonore Hélène" out of 22,
  // and 32 cuts the club just before the X of "CHÂTEAUX".
  EXPECT_EQ(f.champJAnom->text(), nom.left(64));
  EXPECT_EQ(f.champJAprenom->text(), prenom.left(15));
  EXPECT_EQ(f.champJAclub->text(), club.left(32));
  f.BTNjaEnregistrer->click();
  EXPECT_EQ(f.Tag, 1);
  ASSERT_TRUE(EnregistrerClasseur(d, 0));  // as the main window does after the block
  // The file is read into a separate TDATA, so the values compared below come from disk and not
  // from the tables still in memory.
  talvo::test::ClasseurRelu r(c.racine.path(), d.CheminClasseur);
  ASSERT_TRUE(r.lu);
  typeFeuille relue;
  ASSERT_TRUE(LireFeuille(r.d, 1, relue));
  EXPECT_EQ(relue.NOMJA, talvo::Stocke(nom.left(64)));
  EXPECT_EQ(relue.PRENOMJA, talvo::Stocke(prenom.left(15)));
  EXPECT_EQ(relue.NOMCLUBJA, talvo::Stocke(club.left(32)));
}

// The JA's names show as a person reads them, and the sheet keeps them as the base gave them; a name
// typed over is kept as typed.
TEST_F(FenetreJA, NamesShowAsTheyReadAndAreKeptAsStored) {
  const int r = d.CDSinscrits.AppendRow();
  d.CDSinscrits.Set(r, "IDLICENCIE", Value(int32_t{43}));
  d.CDSinscrits.Set(r, "NOM", Value(cp("MüLLER")));
  d.CDSinscrits.Set(r, "PRENOM", Value(std::string("JEAN-PAUL")));
  d.CDSinscrits.Set(r, "NUMEROLICENCE", Value(std::string("7504321")));
  d.CDSinscrits.Set(r, "NUMEROCLUB", Value(std::string("01750002")));
  d.CDSinscrits.Set(r, "NOMCLUB", Value(std::string("CLUB VISITEUR")));
  f.LicenceJA = "7504321";
  Montrer(1);
  EXPECT_EQ(f.champJAnom->text(), QString::fromUtf8("MÜLLER"));
  EXPECT_EQ(f.champJAprenom->text(), QString::fromUtf8("Jean-Paul"));
  f.BTNjaEnregistrer->click();
  ASSERT_EQ(f.Tag, 1);
  EXPECT_EQ(Relu(), cp("MüLLER"));
  // The first name has three forms: "JEAN-PAUL" in the licensee row, "Jean-Paul" in the box and
  // "Jean-paul" in the sheet.
  EXPECT_EQ(d.FeuilleCourante.PRENOMJA, "Jean-paul");
  // the sheet's block shown again
  Montrer(0);
  EXPECT_EQ(f.champJAnom->text(), QString::fromUtf8("MÜLLER"));
  // Only the first name is retyped. The untouched name must still be saved with its small ü,
  // although its box shows "MÜLLER".
  f.champJAprenom->setText("Jean-Luc");
  f.BTNjaEnregistrer->click();
  ASSERT_EQ(f.Tag, 1);
  EXPECT_EQ(Relu(), cp("MüLLER"));
  EXPECT_EQ(d.FeuilleCourante.PRENOMJA, "Jean-Luc");
}

// Picking a JA for another caller, or with no sheet current, leaves the sheets as they are.
TEST_F(FenetreJA, PickingOnlyWritesNothing) {
  // The first pass uses Tag 2 with sheet 1 current, the second Tag 0 with the current sheet's id
  // at 0. Both must hand the pick over through Champs() while the row count stays the same and no
  // row with id 0 appears.
  for (bool sansFeuille : {false, true}) {
    if (sansFeuille) {
      InitialiserFeuilleCourante(d);
      d.FeuilleCourante.IDFEUILLE = 0;
    }
    const int lignes = d.CDSfeuilles.RowCount();
    f.LicenceJA = "7501234";
    Montrer(sansFeuille ? 0 : 2);
    f.champJAnumerolicence->setText("7501234");
    f.RechercherLicence();
    f.BTNjaEnregistrer->click();
    EXPECT_EQ(f.Tag, 1);
    EXPECT_EQ(f.Champs().nom, "DURAND");
    Montrer(2);
    f.BTNeffacerJA->click();
    EXPECT_EQ(d.CDSfeuilles.RowCount(), lignes);
    EXPECT_EQ(d.CDSfeuilles.FindRow("IDFEUILLE", Value(int32_t{0})), -1);
  }
  EXPECT_EQ(Relu(), "ANCIEN");
}

TEST_F(FenetreJA, EraseAbandonAndTheBook) {
  Montrer(0);
  f.champJAnom->setText("AUTRE");
  f.BTNabandonJA->click();
  EXPECT_EQ(f.Tag, 0);
  EXPECT_EQ(Relu(), "ANCIEN");
  Montrer(0);
  // the book opens on its referees; closed without a tick it leaves the block as it was
  bool juges = false;
  // The click on BTNcfg returns only once the book is closed, so the timer is armed first and
  // fires while the book is open. The lambda must close the book for the test to go on.
  QTimer::singleShot(0, [&] {
    TFcontacts* k = Carnet();
    ASSERT_NE(k, nullptr);
    juges = k->selections[2]->isChecked();
    k->close();
  });
  f.BTNcfg->click();
  EXPECT_TRUE(juges);
  EXPECT_EQ(f.champJAnom->text(), "ANCIEN");
  f.BTNeffacerJA->click();
  EXPECT_EQ(f.Tag, 1);
  EXPECT_EQ(Relu(), "");
}

TEST_F(FenetreJA, TheRefereeTickedInTheBookFillsTheBlock) {
  const int k = d.CDScontacts.AppendRow();
  d.CDScontacts.Set(k, "NOM", Value(std::string("MARTIN")));
  d.CDScontacts.Set(k, "PRENOM", Value(std::string("Luc")));
  d.CDScontacts.Set(k, "NUMEROLICENCE", Value(std::string("7509999")));
  // This flag puts the contact among the referees. The fixture's contact lacks it, hence the
  // single row expected in the book.
  d.CDScontacts.Set(k, "JA2", Value(true));
  ASSERT_TRUE(EnregistrerContacts(d));
  Montrer(0);
  QTimer::singleShot(0, [&] {
    TFcontacts* carnet = Carnet();
    ASSERT_NE(carnet, nullptr);
    ASSERT_EQ(carnet->Lignes().size(), 1u);  // only the referees
    carnet->DBGrid->selectRow(0);
    // Selecting a row from code is not a click, so the grid's click handler is called directly
    // after the selection.
    carnet->CliquerGrille();
    carnet->close();
  });
  f.BTNcfg->click();
  EXPECT_EQ(f.champJAnom->text(), "MARTIN");
  EXPECT_EQ(f.champJAnumerolicence->text(), "7509999");
  EXPECT_EQ(f.EgradeJA->text(), "JA2");
}

TEST_F(FenetreJA, SaveRefusalKeepsTheDialogOpen) {
  Montrer(0);
  f.champJAprenom->clear();
  f.BTNjaEnregistrer->click();
  EXPECT_TRUE(f.isVisible());
  EXPECT_TRUE(c.messages.Contient(cp("Le champ PRENOM ne peut pas être vide.\rRecommencez.")));
  EXPECT_EQ(Relu(), "ANCIEN");
  // Relu has just reloaded the sheet, so this shows that the emptied first name was never stored.
  EXPECT_EQ(d.FeuilleCourante.PRENOMJA, "Jean");
}

}  // namespace
