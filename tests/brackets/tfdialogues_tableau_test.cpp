// The dialogs of the tournament window, offscreen with scripted answers: times and tables (key
// filter, Enter chain of the 32-team elimination kind, checks), corrections, labels, the list of
// games to erase or to couple, the team entry and the registrations import.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QToolButton>

#include "bases/ui/TFsaisieJoueursExcel.h"
#include "bases/ui/TFsaisieZuno.h"
#include "brackets/ui/LBpartiesJouees.h"
#include "brackets/ui/ModeleGrilleTableau.h"
#include "brackets/ui/TFtableauHoraireTables.h"
#include "brackets/ui/TFtableauInscriptionsExcel.h"
#include "brackets/ui/TFtableauOutils.h"
#include "brackets/ui/TFtableauSaisieEquipes.h"
#include "brackets/ui/TTableauModificationLibelle.h"
#include "core/requetes.h"
#include "platform/excel/classeur_excel.h"
#include "platform/ui/texte_ecran.h"
#include "support/serveur_hors_ligne.h"
#include "tableau_fixture.h"

namespace {

using namespace talvo::test;
using talvo::MsgButton;

// The press goes out through sendEvent, so the dialog's filters and handlers have finished when
// this returns and the caller can assert at once. The text matters as much as the key code: a line
// edit inserts the text of the event, not its code.
void Touche(QWidget* w, int touche, const QString& texte, Qt::KeyboardModifiers m = Qt::NoModifier) {
  QKeyEvent appui(QEvent::KeyPress, touche, m, texte);
  QApplication::sendEvent(w, &appui);
}
void Entree(QWidget* w) { Touche(w, Qt::Key_Return, "\r"); }

struct DialoguesTableau : TableauFixture {
  // Counts the stored games whose field holds the value. It reads the data set and not the dialog,
  // so 0 shows that nothing was written and 31 that each game of a 32-team elimination was.
  int Parties(const char* champ, int valeur) {
    int n = 0;
    for (int r = 0; r < d.CDStableauParties.RowCount(); ++r)
      n += EntierDe(d.CDStableauParties.Get(r, champ)) == valeur;
    return n;
  }
};

TEST_F(DialoguesTableau, HorairesFiltreDesTouchesEtEnchainementDeLEntree) {
  Parametrer(8);
  t.InitialiserParties();
  TFtableauHoraireTables f(d, t);
  f.show();
  ASSERT_EQ(f.horaires.size(), 5u);
  ASSERT_EQ(f.tables.size(), 16u);
  // Object names count from 1 while the vectors count from 0: row 3 is "cadreTable_4", and entry 1
  // of the times is "tour 2".
  EXPECT_EQ(f.tables[3].cadre->objectName(), "cadreTable_4");
  EXPECT_EQ(f.horaires[1].LBtour->text(), "tour 2");
  // cell k is shown in the rows of round k's games: 16, 8, 4, 2, 1
  for (int k = 0; k < 5; ++k)
    for (int m = 0; m < 16; ++m)
      EXPECT_EQ(!f.tables[m].cellules[k].Etable->parentWidget()->isHidden(), m < (16 >> k)) << k << " " << m;
  EXPECT_EQ(f.horaires[0].Ehh->text(), "");  // no time yet
  EXPECT_EQ(f.horaires[0].Emn->text(), "00");

  // only backspace, Enter, "-" and the digits go through; a paste by the keyboard is dropped
  QLineEdit* hh = f.horaires[0].Ehh;
  // For digits and capital letters the Qt key code equals the character code, hence toUpper. Of
  // the five keys sent, "a", the blank and "h" are dropped, which leaves "14".
  for (const char* t : {"1", "a", "4", " ", "h"}) Touche(hh, QChar(t[0]).toUpper().unicode(), t);
  QApplication::clipboard()->setText("55");
  Touche(hh, Qt::Key_V, "\x16", Qt::ControlModifier);
  EXPECT_EQ(hh->text(), "14");
  Touche(hh, Qt::Key_Backspace, "\b");
  EXPECT_EQ(hh->text(), "1");

  // Enter: hours to minutes, minutes to the next round, a table to the next row holding one
  const struct {
    // The pairs cover each turn of the chain. The last round's minutes go back to the first hour.
    // In a table column the wrap depends on the round: row 15 is the last of round 1, row 3 the
    // last of round 3 with its 4 games, and the single cell of the final leads back to itself.
    QLineEdit *depart, *arrivee;
  } chaine[] = {
      {f.horaires[1].Ehh, f.horaires[1].Emn},
      {f.horaires[1].Emn, f.horaires[2].Ehh},
      {f.horaires[4].Emn, f.horaires[0].Ehh},
      {f.tables[15].cellules[0].Etable, f.tables[0].cellules[0].Etable},
      {f.tables[2].cellules[1].Etable, f.tables[3].cellules[1].Etable},
      {f.tables[3].cellules[2].Etable, f.tables[0].cellules[2].Etable},
      {f.tables[0].cellules[4].Etable, f.tables[0].cellules[4].Etable},
  };
  for (const auto& k : chaine) {
    // Enter is sent straight to the starting field, which never receives the focus beforehand.
    // Parking the focus on the button means that only the Enter handler can have put it on the
    // expected field, even where start and arrival are the same cell.
    f.BTNaide->setFocus();
    Entree(k.depart);
    EXPECT_EQ(k.arrivee->selectedText(), k.arrivee->text());  // typing replaces it
    EXPECT_EQ(f.focusWidget(), k.arrivee) << k.depart->parentWidget()->objectName().toStdString() << " "
                                          << k.depart->objectName().toStdString();
  }
  EXPECT_TRUE(c.messages.shown.empty());
}

// Each kind shows a time frame and a column heading for each of its rounds, and no other: 2 rounds
// for 4 teams, 3 for 8, 4 for 16, 5 for 32, 2 for the 24 teams in groups.
TEST_F(DialoguesTableau, HorairesUnTitreParTourDuTableau) {
  const struct {
    int kind, tours;
  } cas[] = {{1, 2}, {2, 2}, {3, 3}, {4, 3}, {5, 4}, {6, 4}, {7, 5}, {8, 5}, {9, 2}};
  for (const auto& k : cas) {
    // Each pass sets up a table under a name of its own, "tableau1" to "tableau9".
    Parametrer(k.kind, kQuatreSimples, "tableau" + std::to_string(k.kind));
    t.InitialiserParties();
    TFtableauHoraireTables f(d, t);
    // isVisible is true only when the parents are shown too, so without this call both visibility
    // checks below would find nothing.
    f.show();
    EXPECT_EQ(f.horaires.size(), static_cast<size_t>(k.tours)) << k.kind;
    std::vector<QString> titres;
    for (QLabel* l : f.PNtables->findChildren<QLabel*>())
      if (l->isVisible()) titres.push_back(l->text());
    std::vector<QString> attendus{"Tables"};
    for (int r = 1; r <= k.tours; ++r) attendus.push_back(QString("Tour %1").arg(r));
    // Comparing whole lists checks the order of the headings as well, and that no other label is
    // visible in the panel.
    EXPECT_EQ(titres, attendus) << k.kind;
    // no cell under a heading that is not shown; a cell under each one that is
    for (int c = 0; c < 5; ++c) {
      bool visible = false;
      for (const auto& ligne : f.tables) visible = visible || ligne.cellules[c].Etable->isVisible();
      EXPECT_EQ(visible, c < k.tours) << k.kind << " tour " << c + 1;
    }
  }
}

TEST_F(DialoguesTableau, HorairesEnregistresOuRefuses) {
  Parametrer(8);
  t.InitialiserParties();
  TFtableauHoraireTables f(d, t);
  f.show();
  // Every round gets a valid 9:05 first, so that the single wrong hour set next is the only
  // possible cause of the refusal.
  for (auto& h : f.horaires) {
    h.Ehh->setText("9");
    h.Emn->setText("05");
  }
  // 25 is no hour of the day. The table number typed on the next line is valid, and it still has
  // to wait for a save in which all the times pass.
  f.horaires[1].Ehh->setText("25");
  f.tables[2].cellules[1].Etable->setText("7");
  f.BTNsauverClick();
  EXPECT_EQ(f.Tag, 0);
  ASSERT_EQ(c.messages.shown.size(), 1u);
  EXPECT_EQ(c.messages.shown[0].text, "l'heure du tour 2 n'est pas conforme ");
  EXPECT_EQ(Parties("HH", 9), 0);  // no round written
  // a pasted text reaches the edit all the same: its digits are read when saved
  f.horaires[1].Ehh->setText("");
  // insert puts the text in without any key press, so the key filter does not see it. The field is
  // emptied first because insert adds at the cursor.
  f.horaires[1].Ehh->insert("9h30");
  f.horaires[2].Emn->setText("");
  f.horaires[2].Emn->insert("xx");
  f.BTNsauverClick();
  EXPECT_EQ(c.messages.shown.back().text, "les minutes du tour 3 ne sont pas conformes ");
  f.horaires[2].Emn->setText("05");
  f.BTNsauverClick();
  EXPECT_EQ(f.Tag, 1);
  EXPECT_EQ(f.result(), 1);
  // 16 + 8 + 4 + 2 + 1 = 31. Round 2 is part of the count, so its "9h30" was stored as hour 9, and
  // its minutes still came from their own field, 05.
  EXPECT_EQ(Parties("HH", 9), 31);  // every game of rounds 1 to 5
  EXPECT_EQ(Parties("MN", 5), 31);
  // The cell carries the id of its game in LBid. That id, and not the position of the row, leads
  // to the stored game that must have received table 7.
  const int id = f.tables[2].cellules[1].LBid->text().toInt();
  EXPECT_EQ(EntierDe(d.CDStableauParties.Get(d.CDStableauParties.FindRow("ID_PARTIE", Value{id}), "TABLE")),
            7);

  // closing after typing writes nothing; showing again shows what is stored
  TFtableauHoraireTables g(d, t);
  g.show();
  EXPECT_EQ(g.horaires[0].Ehh->text(), "9");
  EXPECT_EQ(g.tables[2].cellules[1].Etable->text(), "7");
  g.horaires[0].Ehh->setText("11");
  g.BTNfermerClick();
  EXPECT_EQ(g.Tag, 0);
  EXPECT_EQ(Parties("HH", 11), 0);
}

TEST_F(DialoguesTableau, CorrectionsDesEquipes) {
  Parametrer(1);
  Equipes(4);
  Lancer();
  Jouer("1_2");
  Jouer("3_4");
  t.MettreAJourResultatsTableau();
  // Two sheets for the first round, and two more that follow from its results once both games are
  // played.
  ASSERT_EQ(NombreFeuilles(d), 4);
  TFtableauOutils f(d, t);
  EXPECT_EQ(f.windowTitle(), "Tableau - outils");
  ModeleGrilleTableau& m = *f.modele;
  ASSERT_EQ(m.rowCount(), 4);
  ASSERT_EQ(m.columnCount(), NB_COLONNES_GRILLE);
  EXPECT_EQ(m.headerData(COL_CAPITAINE, Qt::Horizontal, Qt::DisplayRole).toString(), "Capitaine");
  // captain to player 10 only
  EXPECT_FALSE(m.setData(m.index(0, COL_ID), "-9", Qt::EditRole));
  EXPECT_FALSE(m.flags(m.index(0, COL_NOM_CLUB)) & Qt::ItemIsEditable);
  EXPECT_FALSE(m.flags(m.index(0, COL_NOM_ENTENTE)) & Qt::ItemIsEditable);
  // COL_JOUEUR1 is the column of player 1, so an offset of 9 is player 10, the last column that
  // can be edited.
  EXPECT_TRUE(m.flags(m.index(0, COL_JOUEUR1 + 9)) & Qt::ItemIsEditable);
  // The row is looked up by the team id "-1", so the test does not depend on the order in which
  // the model lists the teams.
  int ligne = -1;
  for (int r = 0; r < m.rowCount(); ++r)
    if (m.data(m.index(r, COL_ID), Qt::DisplayRole).toString() == "-1") ligne = r;
  ASSERT_GE(ligne, 0);
  ASSERT_TRUE(
      m.setData(m.index(ligne, COL_JOUEUR1 + 1), QString::fromStdString(Licence(3, 2)), Qt::EditRole));
  // closing keeps the table as it was
  f.BTNfermer1Click();
  EXPECT_EQ(f.Tag, 0);
  EXPECT_EQ(NombreFeuilles(d), 4);
  // validated, the results once confirmed lost: the first round made again from the corrected teams
  c.messages.Repondre(MsgButton::No);
  // Repondre prepares the answer before the click that raises the question. With No the save is
  // given up: the dialog stays unvalidated and the four sheets remain.
  f.BTNfinSaisieEquipesClick();
  EXPECT_EQ(f.Tag, 0);
  EXPECT_EQ(NombreFeuilles(d), 4);
  c.messages.Repondre(MsgButton::Yes);
  f.BTNfinSaisieEquipesClick();
  EXPECT_EQ(f.Tag, 1);
  // The two sheets that depended on the lost results are gone, and only the first round remains.
  EXPECT_EQ(NombreFeuilles(d), 2);
  // The player rank in the key counts from 0, so rank 1 on side 0 is the second player, the one
  // typed in column COL_JOUEUR1 + 1.
  EXPECT_EQ(LireJoueur(d, CleJoueur(Feuille("1_2"), 0, 1)).NUMEROLICENCE, Licence(3, 2));
}

TEST_F(DialoguesTableau, LibellesDuTableau) {
  Parametrer(1);
  Equipes(4);
  {
    TTableauModificationLibelle f(d, t);
    ASSERT_TRUE(f.Disponible());
    EXPECT_EQ(f.Etitre->text(), "Coupe");
    ModeleGrilleTableau& m = *f.modele;
    ASSERT_EQ(m.rowCount(), 4);
    EXPECT_EQ(m.headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), QString::fromUtf8("N° équipe"));
    // Row 0 of the model is the first team, whereas the teams of the grid start at row 1. Model
    // row 1 and grid row 2 are therefore the same team, CLUB 2.
    EXPECT_EQ(m.data(m.index(1, 1), Qt::DisplayRole).toString(), "CLUB 2");
    EXPECT_FALSE(m.setData(m.index(1, 0), "-7", Qt::EditRole));  // the id stays
    ASSERT_TRUE(m.setData(m.index(1, 1), QString::fromUtf8("CLUB DEUX ÉTÉ"), Qt::EditRole));
    f.Etitre->setText("Coupe courte");
    f.BTNfermerClick();  // "fermer sans enregistrer"
    EXPECT_EQ(f.Tag, 0);
    EXPECT_EQ(t.p.TITRE, "Coupe");
    EXPECT_EQ(t.grille(2, COL_NOM_CLUB), "CLUB 2");
    // The same dialog object still holds what was typed before it was closed, so saving now writes
    // those texts. Until this call the table had kept its old title and club name.
    f.BTNsauvegardeClick();
    EXPECT_EQ(f.Tag, 1);
  }
  EXPECT_EQ(t.p.TITRE, "Coupe courte");
  EXPECT_EQ(TexteDe(d.CDStableauParam.Get(0, "TITRE")), "Coupe courte");
  // The model takes Unicode text, while the grid holds code page 1252, hence the comparison
  // through cp.
  EXPECT_EQ(t.grille(2, COL_NOM_CLUB), cp("CLUB DEUX ÉTÉ"));
  // A table number of 0 means that no table is set up. The dialog can still be constructed, but it
  // reports itself as not available.
  t.p.NRO_TABLEAU = 0;
  TTableauModificationLibelle sansGenre(d, t);
  EXPECT_FALSE(sansGenre.Disponible());
}

TEST_F(DialoguesTableau, ListeDesPartiesAEffacer) {
  Parametrer(1);
  Equipes(4);
  Lancer();
  LBpartiesJouees l(d, t);
  // The signal carries a boolean telling whether the choice was carried out. takeFirst empties the
  // spy, so the count of 1 after the second choice concerns that choice alone.
  QSignalSpy choisie(&l, &LBpartiesJouees::choisie);
  EXPECT_FALSE(l.AfficherPartiesEffacables());
  EXPECT_TRUE(l.isHidden());
  EXPECT_EQ(c.messages.shown.back().text, cp("Aucune partie n'a été jouée.\rAbandon"));
  Jouer("1_2");
  Jouer("3_4");
  t.MettreAJourResultatsTableau();
  ASSERT_TRUE(l.AfficherPartiesEffacables());
  EXPECT_FALSE(l.isHidden());
  EXPECT_EQ(l.Codes(), (std::vector<std::string>{"1_2", "3_4"}));
  // No: nothing erased
  c.messages.Repondre(MsgButton::No);
  l.PartieDblClick(0);
  EXPECT_TRUE(l.isHidden());
  ASSERT_EQ(choisie.count(), 1);
  EXPECT_FALSE(choisie.takeFirst().at(0).toBool());
  EXPECT_EQ(Champ("1_2", "ETAT_PARTIE"), 2);
  // A double click hides the list whatever the answer, so it has to be filled and shown again
  // before another choice.
  ASSERT_TRUE(l.AfficherPartiesEffacables());
  c.messages.Repondre(MsgButton::Yes);
  l.PartieDblClick(0);
  EXPECT_TRUE(c.messages.Contient(cp("Confirmez-vous vouloir détruire la partie 1_2\r")));
  ASSERT_EQ(choisie.count(), 1);
  EXPECT_TRUE(choisie.takeFirst().at(0).toBool());
  EXPECT_EQ(Champ("1_2", "ETAT_PARTIE"), 1);  // a new sheet at once
  // The sheet of 3_4 and the new one of 1_2. The two later sheets disappear, since they rested on
  // the erased result, and 1_4 loses the team it had received.
  EXPECT_EQ(NombreFeuilles(d), 2);
  EXPECT_EQ(Champ("1_4", "ID_EQUIPE_R"), 0);
}

TEST_F(DialoguesTableau, ListeDesPartiesACoupler) {
  Parametrer(1);
  Equipes(4);
  Lancer();
  // 778 is the server's id for this sheet. The coupling must copy it to the chosen game, which is
  // checked at the end through ID_RENCONTRE_ZUNO.
  const int F = FeuilleDuServeur("A", 778, 61, 62);
  ASSERT_TRUE(EnregistrerClasseur(d));
  ChargerFeuille(d, F);
  Tableau fenetre(d, porte);  // the table window asked by the main window's command
  LBpartiesJouees l(d, fenetre);
  QSignalSpy choisie(&l, &LBpartiesJouees::choisie);
  ASSERT_TRUE(l.AfficherPartiesCouplage());
  EXPECT_EQ(l.Codes().size(), 8u);
  EXPECT_EQ(l.Codes().front(), "1_2");
  EXPECT_TRUE(c.messages.Contient("COUPLAGE d'une feuille ZUNO"));
  const std::vector<std::string> codes = l.Codes();
  // The row to click is found by its code, since only the first code of the list, 1_2, has been
  // checked.
  const int ligne = static_cast<int>(std::find(codes.begin(), codes.end(), "3_4") - codes.begin());
  c.messages.Repondre(MsgButton::Yes);
  l.PartieDblClick(ligne);
  ASSERT_EQ(choisie.count(), 1);
  EXPECT_TRUE(choisie.takeFirst().at(0).toBool());
  EXPECT_EQ(Champ("3_4", "ID_RENCONTRE_ZUNO"), 778);
  EXPECT_TRUE(c.messages.Contient(cp("La feuille a été couplée à la partie du tableau")));
  // a sheet that is no server sheet: refused, nothing shown
  d.FeuilleCourante.IDrencontre = 0;
  // With IDrencontre at 0 the current sheet has no server id to couple, so the list refuses before
  // showing itself.
  EXPECT_FALSE(l.AfficherPartiesCouplage());
  EXPECT_TRUE(l.isHidden());
  EXPECT_EQ(c.messages.shown.back().text, "Ceci n'est pas une feuille ZUNO\rAbandon");
}

TEST_F(DialoguesTableau, SaisieDUneEquipe) {
  Parametrer(1);
  Base(1, 3);
  ConstruireListeBases(d);
  ServeurHorsLigne serveur(d);
  TFtableauSaisieEquipes f(d, t, serveur.services);
  ASSERT_EQ(f.NbLignesJoueurs, 2);
  f.NbLignesJoueurs = 10;  // every line searches
  f.show();
  EXPECT_FALSE(f.lignes[9].cadre->isHidden());
  EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Saisie des équipes"));
  // Position of club 1 in the list of bases. choisirClub returns it in place of a user picking the
  // club.
  int index = -1;
  for (size_t b = 0; b < d.ListeBases.size(); ++b)
    if (d.ListeBases[b].NUMEROCLUB == NumeroClub(1)) index = static_cast<int>(b);
  f.choisirClub = [&] { return index; };
  int formes = 0;
  // Replaces the display of the search window, which would otherwise wait for a user. With Tag 1
  // the timer step is run by hand. With another Tag a player is picked, the third of club 1.
  f.montrerZuno = [&](TFsaisieZuno& z) {
    ++formes;
    if (z.Tag == 1) {
      z.Timer1Timer();
      return;
    }
    z.LicenceChoisie = Licence(1, 3);
  };
  // the search button before the club: refused
  QMouseEvent appui(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(f.lignes[9].lettre, &appui);
  EXPECT_EQ(c.messages.shown.back().text, cp("Le club n'a pas été choisi\rRecommencez."));
  EXPECT_EQ(formes, 0);
  f.BTNclubClick();
  EXPECT_EQ(f.champNumeroClub->text().toStdString(), NumeroClub(1));
  EXPECT_EQ(f.champNomClub->text(), "CLUB 1");
  f.champNumeroEquipe->setText("1");
  // the captain by licence, line 1 by licence, line 2 by name, line 10 by its button
  f.champNumeroLicenceCapitaine->setText(QString::fromStdString(Licence(1, 1)));
  Entree(f.champNumeroLicenceCapitaine);
  EXPECT_EQ(f.champNomCapitaine->text(), "NOM1J1");
  EXPECT_EQ(f.focusWidget(), f.lignes[0].licence);
  f.lignes[0].licence->setText(QString::fromStdString(Licence(1, 1)));
  Entree(f.lignes[0].licence);
  EXPECT_EQ(f.lignes[0].nom->text(), "NOM1J1");
  EXPECT_EQ(f.focusWidget(), f.lignes[1].licence);
  // Typed in lower case on purpose: the search by name must still find NOM1J2 and fill in the
  // licence.
  f.lignes[1].nom->setText("nom1j2");
  Entree(f.lignes[1].nom);
  EXPECT_EQ(f.lignes[1].licence->text().toStdString(), Licence(1, 2));
  QApplication::sendEvent(f.lignes[9].lettre, &appui);
  // Four searches were made, by licence, by name and by button, yet the search window was needed
  // only twice.
  EXPECT_EQ(formes, 2);
  EXPECT_EQ(f.lignes[9].nom->text(), "NOM1J3");
  // lines 3 to 9 empty: the first absent player not confirmed keeps the dialog open
  c.messages.Repondre(MsgButton::No);
  f.BTNsauvegardeJoueursClick();
  EXPECT_EQ(f.Tag, 0);
  EXPECT_EQ(c.messages.shown.back().text, cp("Joueur n°3 absent\rConfirmez-vous?"));
  EXPECT_EQ(t.p.NB_EQUIPES, 0);
  // back to the table's two lines: saved and added
  f.BTNinitialiserJoueurClick(9);
  EXPECT_EQ(f.lignes[9].nom->text(), "");
  f.NbLignesJoueurs = 2;
  f.BTNsauvegardeJoueursClick();
  ASSERT_EQ(f.Tag, 1) << c.messages.shown.back().text;
  EXPECT_EQ(t.p.NB_EQUIPES, 1);
  EXPECT_EQ(std::to_string(f.IdEquipe), t.grille(1, COL_ID));
  EXPECT_EQ(t.grille(1, COL_NUMERO_CLUB), NumeroClub(1));
  EXPECT_EQ(t.grille(1, COL_CAPITAINE), Licence(1, 1));
  EXPECT_EQ(t.grille(1, COL_JOUEUR1 + 1), Licence(1, 2));
}

// Échap abandons as "Abandon" does: at once when no player is typed, after a question otherwise.
TEST_F(DialoguesTableau, EchapDeLaSaisieDUneEquipe) {
  Parametrer(1);
  ServeurHorsLigne serveur(d);
  TFtableauSaisieEquipes f(d, t, serveur.services);
  // The key is sent to the field being typed in and not to the dialog, as happens when a user
  // presses it during the entry.
  auto echap = [&](QWidget* w) {
    QKeyEvent e(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  };
  f.show();
  // A club name alone is no typed player, so the window closes without a question.
  f.champNomClub->setText("CLUB 1");
  echap(f.champNomClub);
  EXPECT_FALSE(f.isVisible());
  EXPECT_TRUE(c.messages.shown.empty());

  f.show();
  // A name without a licence is enough to count as a typed player.
  f.lignes[0].nom->setText(QString::fromUtf8("Hélène"));
  c.messages.Repondre(MsgButton::No);
  echap(f.lignes[0].nom);
  ASSERT_EQ(c.messages.shown.size(), 1u);
  EXPECT_EQ(c.messages.shown[0].text,
            cp("Les joueurs saisis ne seront pas enregistrés.\rFermer la fenêtre sans sauvegarde ?"));
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(f.lignes[0].nom->text(), QString::fromUtf8("Hélène"));
  c.messages.Repondre(MsgButton::Yes);
  echap(f.lignes[0].nom);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(f.Tag, 0);
  EXPECT_EQ(t.p.NB_EQUIPES, 0);
}

TEST_F(DialoguesTableau, ImportDesInscriptions) {
  Parametrer(1);
  const std::filesystem::path classeur = c.racine / "inscrits.xlsx";
  talvo::excel::FeuilleEcrite feuille;
  feuille.nom = "Equipes";
  // Row 1 is the heading and rows 2 to 4 hold the teams. The range asked below, 2 to 10, runs past
  // the end, and the blank rows must not become teams.
  feuille.lignes = {
      {"Club"}, {"ALPHA", "99999999", "1"}, {"BETA", "99999999", "1"}, {"GAMMA", "99999999", "2"}};
  ASSERT_TRUE(talvo::excel::EcrireClasseur(classeur, {feuille}).ok);
  TFtableauInscriptionsExcel f(d, t);
  EXPECT_EQ(f.windowTitle(), "Inscriptions tableau Excel");
  EXPECT_EQ(f.modele->rowCount(), 1);
  int vus = 0;
  f.montrerParametres = [&](TFsaisieJoueursExcel& p) {
    ++vus;
    EXPECT_EQ(p.Tag, 1);  // the row range
    p.EfichierExcel->setText(talvo::CheminEcran(classeur));
    // The sheet is called "Equipes" in the workbook. The surrounding blanks and the capitals must
    // not prevent it from being found.
    p.EnomFeuille->setText(" EQUIPES ");
    p.EnroDebut->setText("2");
    p.EnroFin->setText("10");
  };
  f.NonlicencisouautresFdrations1->trigger();
  EXPECT_EQ(vus, 1);
  EXPECT_EQ(f.RechercheLicencies, 0);
  ASSERT_EQ(f.modele->rowCount(), 3);
  EXPECT_EQ(f.modele->data(f.modele->index(2, COL_NOM_CLUB), Qt::DisplayRole).toString(), "GAMMA");
  EXPECT_EQ(f.modele->data(f.modele->index(0, COL_ID), Qt::DisplayRole).toString(), "-1");
  // closing changes nothing
  f.BTNfermerClick();
  EXPECT_EQ(f.Tag, 0);
  EXPECT_EQ(t.p.NB_EQUIPES, 0);
  // The imported rows stayed in the dialog's own model after the close. Validating copies them to
  // the table, together with the choice of not searching for licence holders.
  f.BTNvaliderParametrageClick();
  EXPECT_EQ(f.Tag, 1);
  EXPECT_EQ(t.p.NB_EQUIPES, 3);
  EXPECT_EQ(t.RechercheLicencies, 0);
  std::vector<std::string> clubs;
  for (int r = 1; r < t.grille.Lignes(); ++r) clubs.push_back(t.grille(r, COL_NOM_CLUB));
  // Sorted because the order of the teams in the grid is not part of what is checked.
  std::sort(clubs.begin(), clubs.end());
  EXPECT_EQ(clubs, (std::vector<std::string>{"ALPHA", "BETA", "GAMMA"}));
}

}  // namespace
