// The team entry window over a binder and the club base files of the data root.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <algorithm>

#include "bases/bases_clubs.h"
#include "bases/ui/TFsaisieZuno.h"
#include "core/accesseurs.h"
#include "entry/ui/TFsaisieJoueurs.h"
#include "platform/cp1252.h"
#include "support/feuille_builder.h"
#include "support/recherche_hors_ligne.h"

using talvo::cp;
using talvo::MsgButton;

namespace {

// Exercises the team entry window from typing to storage: look-ups, captain, forfeit, club choice,
// saving, abandoning, keyboard and layout. The fixture saves two club bases, lists them, lays out
// sheet 1 and replaces the search form by a hook that picks a row. A test prepares a side, fills
// boxes, queues answers to the questions to come, then saves or abandons. Tag is 1 after an
// accepted save and 0 otherwise. Stored rows are read back through keys made of sheet, side and
// line, the last two counted from 0.
struct FenetreEquipe : ::testing::Test {
  talvo::test::Classeur c;
  TDATA& d = c.d;
  talvo::test::RechercheHorsLigne horsLigneFenetre{d};
  TFsaisieJoueurs f{d, horsLigneFenetre};
  // Zero-based row the search hook double-clicks when several are found, so 1 picks the second.
  int choix = 1;

  // Both base files must exist before the list is built. The two current teams are then blanked,
  // so that a test starts with no club, captain or number left by the sheet builder.
  FenetreEquipe() {
    // The apostrophe of D''ARC is doubled in the base. The window shows D'ARC, and the same single
    // apostrophe is stored at save.
    Base("PPC NORD", "01750001",
         {{11, "751", "D''ARC", "Jeanne"},
          {12, "752", "DURAND", "paul"},
          {13, "753", "MARTIN", "Luc"},
          {14, "754", "MARTINEZ", "Ana"},
          {15, "755", "LEROY", "Max"}});
    Base("ASL SUD", "01750002", {{21, "761", "BERNARD", "Leo"}, {22, "762", "BLANC", "Eva"}});
    ConstruireListeBases(d);
    talvo::test::FeuilleBuilder(d).Feuille(1, 4014);
    d.FeuilleCourante.DATERENCONTRE = "10/12/2025";
    d.EquipesCourantes[0] = d.EquipesCourantes[1] = typeEquipe{};
    // the search form runs its search; among several rows the one of `choix` is double-clicked
    f.montrerZuno = [this](TFsaisieZuno& z) {
      // A search that finds a single row has already chosen it, so the double click is for several
      // rows. The count check leaves an empty or short list alone.
      z.Timer1Timer();
      if (z.LicenceChoisie.empty() && choix < z.ListBox->count()) {
        z.ListBox->setCurrentRow(choix);
        z.ListBoxDblClick();
      }
    };
  }
  struct L {
    int id;
    const char *licence, *nom, *prenom;
  };
  // Uses the binder's own licensee table as a work area: it is emptied, filled and saved as the
  // club's file. The rows of the last call are therefore still in it on return. Calling it again
  // for the same club replaces that club's file, and the list of bases then has to be rebuilt.
  void Base(const std::string& nomClub, const std::string& numero, const std::vector<L>& ls) {
    talvo::Table t = d.CDSinscrits;
    t.EmptyDataSet();
    for (const L& l : ls) {
      const int r = t.AppendRow();
      t.Set(r, "IDLICENCIE", int32_t{l.id});
      t.Set(r, "NUMEROLICENCE", std::string(l.licence));
      t.Set(r, "NOM", std::string(l.nom));
      t.Set(r, "PRENOM", std::string(l.prenom));
      t.Set(r, "NUMEROCLUB", numero);
      t.Set(r, "NOMCLUB", nomClub);
      t.Set(r, "MAJ", std::string("01/11/2025 10:00:00"));
      t.Set(r, "DATEVALIDATIONLICENCE", std::string("01/09/2025"));
      t.Set(r, "CERTIFICAT", std::string("C"));
      // Points derive from the id, so each player has a known value: id 11 gives 1011.
      t.Set(r, "POINTSCLASSEMENTS", std::to_string(1000 + l.id));
    }
    std::filesystem::create_directories(DossierBasesClubs(d));
    // ASSERT needs a void function and leaves only this helper. The caller goes on even when the
    // save failed.
    ASSERT_TRUE(t.SaveToFile(CheminBaseClub(d, nomClub)).ok);
  }
  // Prepares side s and types what a save needs apart from the players. Preparation comes first
  // because it loads the boxes from the sheet and would overwrite typed values. Licence 700 is in
  // neither base, so the captain here is one typed by hand. Side 0 ticks rbOui, the other side
  // rbNon.
  void Equipe(int s, const char* numero, const char* nom, const char* equipe = "1") {
    f.PreparerSaisieJoueurs(s);
    f.champNumeroClub->setText(numero);
    f.champNomClub->setText(nom);
    f.champNumeroEquipe->setText(equipe);
    f.champNomCapitaine->setText("chef");
    f.champPrenomCapitaine->setText("anne");
    f.champNumeroLicenceCapitaine->setText("700");
    (s == 0 ? f.rbOui : f.rbNon)->setChecked(true);
  }
  // Reads the name straight from the table, so that "<aucune>" (no row for the key) stays distinct
  // from an empty string (a row whose name holds no text).
  std::string NomStocke(int cle) {
    const int row = d.CDSjoueurEquipe.FindRow("IDJOUEUREQUIPE", talvo::Value{int32_t{cle}});
    if (row < 0) return "<aucune>";
    const talvo::Value v = d.CDSjoueurEquipe.Get(row, "NOM");
    return std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : "";
  }
  // Joins the saved form of four tables into one string, so a single comparison shows whether
  // players, teams, sheets or scores changed. Licensees and the sheet held in memory are outside
  // it.
  std::string Images() {
    return d.CDSjoueurEquipe.SaveToImage() + d.CDSequipes.SaveToImage() + d.CDSfeuilles.SaveToImage() +
           d.CDSscores.SaveToImage();
  }
};

TEST_F(FenetreEquipe, TeamsAFromLicenceAndNameAndXForfeit) {
  Equipe(0, "01750001", "PPC NORD");
  f.lignes[0].licence->setText("751");
  f.ChercherParLicence(0);
  EXPECT_EQ(f.lignes[0].nom->text().toStdString(), "D'ARC");
  // A lower-case beginning is enough: "dur" matches DURAND alone, so the line is filled without a
  // choice. "mart" below matches both MARTIN and MARTINEZ.
  f.lignes[1].nom->setText("dur");
  f.ChercherParNom(1);
  EXPECT_EQ(f.lignes[1].licence->text().toStdString(), "752");
  f.lignes[2].nom->setText("mart");
  f.ChercherParNom(2);  // two found: the picker's second
  EXPECT_EQ(f.lignes[2].licence->text().toStdString(), "754");
  c.messages.Repondre(MsgButton::Yes);  // line 4 absent
  f.BTNsauvegardeJoueursClick();
  // The guard matters because back() on an empty list is undefined, and a save can fail without
  // leaving a message.
  ASSERT_EQ(f.Tag, 1) << (c.messages.shown.empty() ? "" : c.messages.shown.back().text);
  EXPECT_EQ(NomStocke(CleJoueur(1, 0, 0)), "D'ARC");
  EXPECT_EQ(NomStocke(CleJoueur(1, 0, 1)), "DURAND");
  EXPECT_EQ(LireJoueur(d, CleJoueur(1, 0, 1)).PRENOM, "Paul");
  EXPECT_EQ(NomStocke(CleJoueur(1, 0, 3)), "Absent");
  // Id 14 confirms that MARTINEZ was stored with the licensee's own id, and not just the name
  // shown in the box.
  EXPECT_EQ(LireJoueur(d, CleJoueur(1, 0, 2)).IDLICENCIE, 14);
  EXPECT_EQ(LireEquipe(d, CleEquipe(1, 0)).LIBELLE, "PPC NORD  1");
  EXPECT_EQ(d.FeuilleCourante.LETTRECLUBRECEVANT, "A");
  EXPECT_TRUE(BaseIncluseDansClasseur(d, "01750001"));  // the club's base came into the binder

  Equipe(1, "01750002", "ASL SUD");
  // With the forfeit ticked, the save needs no player and no answer is queued for the four empty
  // lines. Each one is stored as "Absent".
  f.CBforfait->setChecked(true);
  f.BTNsauvegardeJoueursClick();
  ASSERT_EQ(f.Tag, 1);
  EXPECT_EQ(LireEquipe(d, CleEquipe(1, 1)).FORFAIT, 1);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(NomStocke(CleJoueur(1, 1, k)), "Absent");

  // shown again: the forfeit box ticked, the lines empty
  f.PreparerSaisieJoueurs(1);
  EXPECT_TRUE(f.CBforfait->isChecked());
  EXPECT_TRUE(f.lignes[0].nom->text().isEmpty());
}

TEST_F(FenetreEquipe, RefusedSaveLeavesTheBinderAsItWas) {
  Equipe(0, "01750001", "PPC NORD");
  f.lignes[0].licence->setText("751");
  f.ChercherParLicence(0);
  for (int k = 1; k < 4; ++k) c.messages.Repondre(MsgButton::Yes);
  f.BTNsauvegardeJoueursClick();
  ASSERT_EQ(f.Tag, 1);
  // Taken after the first team is saved, so the comparison at the end covers the refused save
  // alone.
  const std::string avant = Images();
  // Club and team number both equal those of side 0, the number being "1" by default. The second
  // player differs, which shows that the clash is judged on the team and not on its players.
  Equipe(1, "01750001", "PPC NORD");  // the same team
  f.lignes[0].licence->setText("752");
  f.ChercherParLicence(0);
  for (int k = 1; k < 4; ++k) c.messages.Repondre(MsgButton::Yes);
  f.BTNsauvegardeJoueursClick();
  EXPECT_EQ(f.Tag, 0);
  EXPECT_EQ(c.messages.shown.back().text,
            cp("L'équipe qui reçoit ne peut pas être la même que l'équipe visiteuse.\rRecommencez."));
  EXPECT_EQ(Images(), avant);
}

TEST_F(FenetreEquipe, ExemptAndSeveralClubs) {
  Equipe(0, "", "", "1");
  f.CBexempt->setChecked(true);
  c.messages.Repondre(MsgButton::Yes);  // empty club number
  c.messages.Repondre(MsgButton::Yes);  // exempt
  f.champLibelleEquipe->setText("x");
  f.BTNsauvegardeJoueursClick();
  ASSERT_EQ(f.Tag, 1);
  // An exempt team is stored as 2 in the same field where a forfeit is 1.
  EXPECT_EQ(LireEquipe(d, CleEquipe(1, 0)).FORFAIT, 2);

  // No club number is given here, so the searches below cannot rest on one: BLANC comes from one
  // base and LEROY from the other.
  Equipe(1, "", "ENTENTE", "1");
  f.CBclubsMultiples->setChecked(true);
  f.lignes[0].nom->setText("blanc");
  f.ChercherParNom(0);
  f.lignes[1].nom->setText("leroy");
  f.ChercherParNom(1);
  EXPECT_EQ(f.lignes[0].licence->text().toStdString(), "762");
  EXPECT_EQ(f.lignes[1].licence->text().toStdString(), "755");
}

TEST_F(FenetreEquipe, ForfeitTakenBackAsksAndWipesOnlyAtSave) {
  // Stores a played game first, so that there is a score to lose when the forfeit is withdrawn.
  talvo::test::FeuilleBuilder(d).Sur(1).Score(1, {"05", "05", "05"}, 1, 0);
  typeEquipe e = LireEquipe(d, CleEquipe(1, 1));
  e.FORFAIT = 1;
  e.NUMEROCLUB = "01750002";
  e.NOMCLUB = "ASL SUD";
  e.NUMEROEQUIPE = 1;
  EcrireEquipe(d, e, CleEquipe(1, 1));
  talvo::test::FeuilleBuilder(d).Sur(1).Joueurs(1);
  d.FeuilleCourante.DATERENCONTRE = "10/12/2025";
  // Taken once the score, the forfeited team and its players are all in the binder. Any early wipe
  // would change it.
  const std::string avant = Images();

  f.PreparerSaisieJoueurs(1);
  ASSERT_TRUE(f.CBforfait->isChecked());
  // Answering No puts the tick back: the box must not show a state the user declined.
  c.messages.Repondre(MsgButton::No);
  f.CBforfait->setChecked(false);
  EXPECT_TRUE(f.CBforfait->isChecked());
  c.messages.Repondre(MsgButton::Yes);
  f.CBforfait->setChecked(false);
  EXPECT_FALSE(f.CBforfait->isChecked());
  // The Yes given above changed only the window. Abandoning after it leaves the score and players
  // exactly as they were.
  f.BTNabandonJoueursClick();
  EXPECT_EQ(f.Tag, 0);
  EXPECT_EQ(Images(), avant);

  // Preparing again reloads the stored forfeit, so the box is ticked once more and the question
  // comes back.
  f.PreparerSaisieJoueurs(1);
  c.messages.Repondre(MsgButton::Yes);
  f.CBforfait->setChecked(false);
  f.champNomCapitaine->setText("chef");
  f.champPrenomCapitaine->setText("anne");
  f.champNumeroLicenceCapitaine->setText("700");
  f.lignes[0].licence->setText("761");
  f.ChercherParLicence(0);
  for (int k = 1; k < 4; ++k) c.messages.Repondre(MsgButton::Yes);
  f.BTNsauvegardeJoueursClick();
  ASSERT_EQ(f.Tag, 1) << c.messages.shown.back().text;
  typeScore sc;
  // Saving carries out the wipe that was agreed to: the score of game 1 is gone, and the new first
  // player is in place.
  EXPECT_FALSE(LireScoreStocke(d, ClePartie(1, 1), sc));
  EXPECT_EQ(NomStocke(CleJoueur(1, 1, 0)), "BERNARD");
}

TEST_F(FenetreEquipe, ErasedLineTakesEffectAtSaveOnly) {
  talvo::test::FeuilleBuilder(d).Sur(1).Joueurs(0).Charger();
  d.FeuilleCourante.DATERENCONTRE = "10/12/2025";
  const std::string avant = Images();
  f.PreparerSaisieJoueurs(0);
  // Line indexes count from 0, so this empties the second line, the one stored as NOMA2.
  f.EffacerLigne(1);
  EXPECT_TRUE(f.lignes[1].nom->text().isEmpty());
  f.BTNabandonJoueursClick();
  EXPECT_EQ(Images(), avant);
  EXPECT_EQ(NomStocke(CleJoueur(1, 0, 1)), "NOMA2");

  // The erased line comes back from the binder here, since the abandon wrote nothing. It has to be
  // erased again for the save to see it.
  f.PreparerSaisieJoueurs(0);
  f.champNumeroLicenceCapitaine->setText("700");
  f.champNomCapitaine->setText("chef");
  f.champPrenomCapitaine->setText("anne");
  f.champNumeroEquipe->setText("1");
  f.champNomClub->setText("CLUB RECEVANT");
  f.EffacerLigne(1);
  c.messages.Repondre(MsgButton::Yes);  // line 2 absent
  f.BTNsauvegardeJoueursClick();
  ASSERT_EQ(f.Tag, 1) << c.messages.shown.back().text;
  EXPECT_EQ(NomStocke(CleJoueur(1, 0, 1)), "Absent");
  // The neighbouring line keeps its player, so the erasure reached its own line alone.
  EXPECT_EQ(NomStocke(CleJoueur(1, 0, 0)), "NOMA1");
}

}  // namespace

namespace {

// The names show as a person reads them (accented capitals, a capital after a hyphen) and are kept
// as the base gave them when the boxes were left as shown.
TEST_F(FenetreEquipe, NamesShowAsTheyReadAndAreKeptAsStored) {
  // Replaces the club's file with names in mixed case, as a base may hold them. The converted
  // strings are temporaries that live until this call ends, which is long enough because the
  // helper copies them into the table.
  Base("PPC NORD", "01750001",
       {{11, "751", "D''ARC", "Jeanne"},
        {16, "756", cp("MüLLER").c_str(), "JEAN-PAUL"},
        {17, "757", cp("LEFèVRE").c_str(), "anne-sophie"}});
  ConstruireListeBases(d);
  Equipe(0, "01750001", "PPC NORD");
  for (int k : {0, 1}) f.lignes[k].licence->setText(k == 0 ? "756" : "757");
  for (int k : {0, 1}) f.ChercherParLicence(k);
  f.champNumeroLicenceCapitaine->setText("757");
  f.ChercherCapitaineParLicence();
  f.lignes[2].licence->setText("751");
  f.ChercherParLicence(2);
  struct Vu {
    QLineEdit* boite;
    const char* texte;
  };
  // Run after the look-ups and again after a reload, because both roads must give the same display
  // form.
  const auto verifier = [&] {
    for (const Vu& v :
         {Vu{f.lignes[0].nom, "MÜLLER"}, Vu{f.lignes[0].prenom, "Jean-Paul"}, Vu{f.lignes[1].nom, "LEFÈVRE"},
          Vu{f.lignes[1].prenom, "Anne-Sophie"}, Vu{f.champNomCapitaine, "LEFÈVRE"},
          Vu{f.champPrenomCapitaine, "Anne-Sophie"}, Vu{f.lignes[2].nom, "D'ARC"}})
      EXPECT_EQ(v.boite->text(), QString::fromUtf8(v.texte)) << v.texte;
  };
  verifier();
  c.messages.Repondre(MsgButton::Yes);  // line 4 absent
  f.BTNsauvegardeJoueursClick();
  ASSERT_EQ(f.Tag, 1) << (c.messages.shown.empty() ? "" : c.messages.shown.back().text);
  // Reads the binder afresh at each call, so the second comparison sees what the second save
  // wrote.
  const auto stockes = [&] {
    const typeEquipe e = LireEquipe(d, CleEquipe(1, 0));
    return std::vector<std::string>{NomStocke(CleJoueur(1, 0, 0)),
                                    LireJoueur(d, CleJoueur(1, 0, 0)).PRENOM,
                                    NomStocke(CleJoueur(1, 0, 1)),
                                    NomStocke(CleJoueur(1, 0, 3)),
                                    e.NOMCAPITAINE,
                                    e.PRENOMCAPITAINE};
  };
  // Stored and shown forms differ: the base's JEAN-PAUL is kept as "Jean-paul" but shown as
  // "Jean-Paul", and MüLLER keeps its small ü while the box reads MÜLLER. Saving the text of an
  // untouched box would therefore change the stored name.
  const std::vector<std::string> attendu{cp("MüLLER"), "Jean-paul",   cp("LEFèVRE"),
                                         "Absent",     cp("LEFèVRE"), "Anne-sophie"};
  EXPECT_EQ(stockes(), attendu);
  // shown again and saved untouched: the same
  f.PreparerSaisieJoueurs(0);
  verifier();
  f.BTNsauvegardeJoueursClick();
  ASSERT_EQ(f.Tag, 1);
  EXPECT_EQ(stockes(), attendu);
}

TEST_F(FenetreEquipe, LookUpRefusalsAndCaptain) {
  // Prepared without typing a club, so the first look-up is refused before any licence is searched
  // for.
  f.PreparerSaisieJoueurs(0);
  f.lignes[0].licence->setText("751");
  f.ChercherParLicence(0);
  EXPECT_EQ(c.messages.shown.back().text, cp("Le n° du club ne peut pas être vide"));
  f.champNumeroClub->setText("01750001");
  f.lignes[0].licence->setText("999");
  f.ChercherParLicence(0);
  EXPECT_EQ(c.messages.shown.back().text, cp("Aucun joueur ne correspond à ce n° de licence"));
  EXPECT_EQ(c.messages.shown.back().kind, talvo::MsgKind::Error);
  EXPECT_EQ(f.lignes[0].licence->text().toStdString(), "999");  // kept to be corrected
  f.lignes[0].nom->setText("zz");
  f.ChercherParNom(0);
  EXPECT_EQ(c.messages.shown.back().text, cp("Aucune fiche trouvée.\rAbandon"));

  f.champNumeroLicenceCapitaine->setText("761");  // a licensee of the other club
  // The captain is filled in although the club does not match: the message is a warning and does
  // not undo the look-up.
  f.ChercherCapitaineParLicence();
  EXPECT_EQ(f.champNomCapitaine->text().toStdString(), "BERNARD");
  EXPECT_EQ(c.messages.shown.back().text, cp("Le capitaine doit être licencié au club ou à l'entente"));

  f.lignes[2].licence->setText("753");
  f.ChercherParLicence(2);
  f.CopierCapitaine(2);
  EXPECT_EQ(f.champNumeroLicenceCapitaine->text().toStdString(), "753");

  f.CBforfait->setChecked(true);
  // Counted after the forfeit is ticked, so that a message from the tick itself is not taken for
  // one from the look-up.
  const size_t avant = c.messages.shown.size();
  f.lignes[0].licence->setText("751");
  f.ChercherParLicence(0);
  EXPECT_EQ(c.messages.shown.size(), avant + 1);
  EXPECT_EQ(c.messages.shown.back().text, "Equipe forfait");
  EXPECT_TRUE(f.lignes[0].nom->text().isEmpty());
}

}  // namespace

#include <QListWidget>

#include "bases/ui/TFclubs.h"

namespace {

TEST_F(FenetreEquipe, ClubChosenByNumberNameAndPicker) {
  f.PreparerSaisieJoueurs(0);
  // The spaces around the number must not prevent the club from being found.
  f.champNumeroClub->setText(" 01750002 ");
  f.ValiderNumeroClub();
  EXPECT_EQ(f.champNomClub->text().toStdString(), "ASL SUD");
  EXPECT_TRUE(BaseIncluseDansClasseur(d, "01750002"));  // imported into the binder
  EXPECT_EQ(CompterInscritsClub(d, "01750002"), 2);
  f.champNumeroClub->setText("01759999");
  f.ValiderNumeroClub();
  EXPECT_EQ(c.messages.shown.back().text, cp("Ceci ne correspond à aucune base disponible"));

  // The text typed is a later part of "PPC NORD" in lower case, so the match is neither on the
  // beginning nor on the letter case.
  f.champNomClub->setText("nord");
  f.ValiderNomClub();
  EXPECT_EQ(f.champNumeroClub->text().toStdString(), "01750001");

  // the picker: one row per club, exactly one ticked
  TFclubs clubs(d);
  clubs.AfficherBasesClubs();
  ASSERT_EQ(clubs.SBbases->count(), 2);  // ASL SUD on disk and in the binder: one row
  // The picker accepts exactly one ticked row. None and two are both refused with a message, and
  // the form can be used again after each refusal.
  clubs.BTNsauvegardeJoueursClick();
  EXPECT_EQ(c.messages.shown.back().text, cp("Aucune base n'est sélectionnée.\rRecommencez"));
  clubs.SBbases->item(0)->setCheckState(Qt::Checked);
  clubs.SBbases->item(1)->setCheckState(Qt::Checked);
  clubs.BTNsauvegardeJoueursClick();
  EXPECT_EQ(c.messages.shown.back().text, cp("Vous ne devez sélectionner qu'une seule base.\rRecommencez"));
  clubs.SBbases->item(1)->setCheckState(Qt::Unchecked);
  clubs.BTNsauvegardeJoueursClick();
  // The choice is an index into the list of bases and not a row of the picker: a club present
  // twice in that list has one row on screen. A negative index means that nothing was chosen.
  ASSERT_GE(clubs.BaseChoisie, 0);
  EXPECT_EQ(d.ListeBases[static_cast<size_t>(clubs.BaseChoisie)].NOMCLUB, "ASL SUD");
  EXPECT_EQ(d.ListeBases[static_cast<size_t>(clubs.BaseChoisie)].ORIGINE, "C");  // the last entry of the club

  // Stands in for the picker and returns entry 0 of the list of bases, which is ASL SUD here.
  f.choisirClub = [] { return 0; };
  f.BTNclubClick();
  EXPECT_EQ(f.champNumeroClub->text().toStdString(), "01750002");
  EXPECT_TRUE(f.champNumeroEquipe->text().isEmpty());
}

}  // namespace

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

#include "core/lettres.h"
#include "entry/saisie_partie.h"

namespace {

// A line typed by hand has no licensee behind it: it still plays its games.
TEST_F(FenetreEquipe, PlayersTypedByHandPlayTheRecordedGame) {
  // Without base files the list is empty once rebuilt, so no typed player can be matched to a
  // licensee.
  std::filesystem::remove_all(DossierBasesClubs(d));  // a root without club bases
  ConstruireListeBases(d);
  std::filesystem::create_directories(c.racine.path() / "TALVOclasseur");
  // The binder is given a path inside a directory that already exists before the game is recorded.
  d.CheminClasseur = (c.racine.path() / "TALVOclasseur" / "main.zvq").string();
  const char* noms[2][4] = {{"PETIT", "GRAND", "MOYEN", "COURT"}, {"ROUGE", "VERT", "BLEU", "NOIR"}};
  for (int s = 0; s < 2; ++s) {
    Equipe(s, s == 0 ? "01759998" : "01759999", s == 0 ? "LOCAUX" : "VISITEURS");
    for (int k = 0; k < 4; ++k) {
      f.lignes[k].nom->setText(noms[s][k]);
      f.lignes[k].prenom->setText("jean");
      // Gives 100 to 103 on one side and 200 to 203 on the other, so that no licence is shared
      // between two players.
      f.lignes[k].licence->setText(QString::number(100 * (s + 1) + k));
      f.lignes[k].points->setText("500");
    }
    f.BTNsauvegardeJoueursClick();  // the questions answered Yes
    ASSERT_EQ(f.Tag, 1) << c.messages.shown.back().text;
  }
  // A player typed by hand is stored with id 1 and not 0. The game check below requires non-zero
  // players on both sides.
  for (int k = 0; k < 4; ++k) EXPECT_EQ(LireJoueur(d, CleJoueur(1, 0, k)).IDLICENCIE, 1);

  // Marks where the messages of the game entry begin. Those raised by the two team saves are left
  // out of the search for "absents".
  const size_t avant = c.messages.shown.size();
  SaisiePartie p(d);
  p.Afficher(1);
  for (size_t i = avant; i < c.messages.shown.size(); ++i)
    EXPECT_EQ(c.messages.shown[i].text.find("absents"), std::string::npos) << c.messages.shown[i].text;
  p.sets[0] = "05";
  p.sets[1] = "05";
  p.sets[2] = "05";
  // Order matters: the set values are checked first, and the game is recorded only if they pass.
  ASSERT_TRUE(p.VerifierValeursSets() && p.ValiderEtEnregistrerPartie()) << c.messages.shown.back().text;
  const typePartie partie = LirePartie(d, ClePartie(1, 1));
  EXPECT_NE(partie.IDJOUEURA, 0);
  EXPECT_NE(partie.IDJOUEURX, 0);
  // the game row names one typed player of each side
  for (int s = 0; s < 2; ++s) {
    const std::string texte = JoueursPartieTexte(d, 1, s);
    // Any of the four names will do, as the test does not fix which player has the first game.
    EXPECT_TRUE(std::any_of(std::begin(noms[s]), std::end(noms[s]), [&](const char* n) {
      return texte.find(n) != std::string::npos;
    })) << texte;
  }
  typeScore sc;
  ASSERT_TRUE(LireScoreStocke(d, ClePartie(1, 1), sc));
  EXPECT_EQ(sc.PARTIEJOUEE, 1);
}

// Enter does what its field does and never presses a button of the window.
TEST_F(FenetreEquipe, EnterRunsOnlyTheFieldsOwnAction) {
  // Count how often the club picker and the search form are opened. The club hook returns -1,
  // nothing chosen, and the search hook runs the search without picking among several rows.
  int clubs = 0, recherches = 0;
  f.choisirClub = [&] {
    ++clubs;
    return -1;
  };
  f.montrerZuno = [&](TFsaisieZuno& z) {
    ++recherches;
    z.Timer1Timer();
  };
  Equipe(0, "01750001", "PPC NORD");
  f.show();
  // Focus and key events need a window that is really on screen, hence the wait.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));

  struct Cas {
    QLineEdit* champ;
    const char* texte;
    QWidget* focus;  // nullptr: stays where it is
    int recherches;
  };
  // An accepted entry moves the focus on, while an unknown licence stays to be corrected. "mart"
  // opens the search once and still moves to the next line, although nothing is picked from the
  // two names.
  const Cas cas[] = {
      {f.champNumeroEquipe, "2", f.champNumeroLicenceCapitaine, 0},
      {f.lignes[0].licence, "999", nullptr, 0},  // not found
      {f.lignes[1].licence, "752", f.lignes[2].licence, 0},
      {f.lignes[2].nom, "mart", f.lignes[3].nom, 1},
      {f.champNumeroEntente, "01750002", nullptr, 0},
      {f.champNumeroClub, "01750001", f.champNumeroEquipe, 0},
  };
  for (const Cas& k : cas) {
    k.champ->setFocus();
    k.champ->setText(k.texte);
    // Reset for each case, whereas the club counter runs through them all: a single opening of the
    // picker would fail every later case too.
    recherches = 0;
    QTest::keyClick(k.champ, Qt::Key_Return);
    EXPECT_EQ(clubs, 0) << k.champ->objectName().toStdString();
    EXPECT_EQ(recherches, k.recherches) << k.champ->objectName().toStdString();
    EXPECT_TRUE(f.isVisible());
    if (k.focus) {
      EXPECT_EQ(f.focusWidget(), k.focus) << k.champ->objectName().toStdString();
    }
  }
  EXPECT_EQ(f.lignes[0].licence->text().toStdString(), "999");  // kept as typed
  EXPECT_TRUE(c.messages.Contient(cp("Aucun joueur ne correspond à ce n° de licence")));
  EXPECT_EQ(f.lignes[1].nom->text().toStdString(), "DURAND");
  // Échap abandons as the button does, asking first because typed players would be lost
  c.messages.shown.clear();
  // No keeps the window open with its contents. The Yes queued further down closes it on the next
  // Escape.
  c.messages.Repondre(MsgButton::No);
  QTest::keyClick(f.lignes[1].nom, Qt::Key_Escape);
  ASSERT_EQ(c.messages.shown.size(), 1u);
  EXPECT_EQ(c.messages.shown[0].text,
            cp("Les joueurs saisis ne seront pas enregistrés.\rFermer la fenêtre sans sauvegarde ?"));
  EXPECT_TRUE(f.isVisible());
  c.messages.Repondre(MsgButton::Yes);
  QTest::keyClick(f.lignes[1].nom, Qt::Key_Escape);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(f.Tag, 0);
  // No row at all, as opposed to an "Absent" one: leaving created nothing in the binder.
  EXPECT_EQ(NomStocke(CleJoueur(1, 0, 1)), "<aucune>");
}

// With no player typed, Échap leaves at once, as "Abandon" does.
TEST_F(FenetreEquipe, EchapSansJoueurTapeFermeSansQuestion) {
  // This types a club and a captain but no player, which is not enough to make Escape ask.
  Equipe(0, "01750001", "PPC NORD");
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  QTest::keyClick(f.champNomCapitaine, Qt::Key_Escape);
  EXPECT_FALSE(f.isVisible());
  EXPECT_TRUE(c.messages.shown.empty());
}

TEST_F(FenetreEquipe, LinesShowTheLicenceDataUnderCaptionsAndTheWindowFitsTheScreen) {
  typeJoueur j = JoueurVide();
  {
    talvo::Table t;
    // Completes row 0, licence 751, directly in the club's file. It must be saved before the
    // look-up below, which takes its data from that base.
    ASSERT_TRUE(LireBaseClub(d, CheminBaseClub(d, "PPC NORD"), t));
    t.Set(0, "CATEGORIE", std::string("S"));
    t.Set(0, "CATEGORIEADMINISTRATIVE", std::string("S"));
    t.Set(0, "TYPELICENCE", std::string("T"));
    t.Set(0, "SEXE", std::string("F"));
    t.Set(0, "NAISSANCE", std::string("01/02/1990"));
    t.Set(0, "JA", std::string("JA2"));
    t.Set(0, "ARB", std::string("AR"));
    ASSERT_TRUE(t.SaveToFile(CheminBaseClub(d, "PPC NORD")).ok);
  }
  Equipe(0, "01750001", "PPC NORD");
  f.lignes[0].licence->setText("751");
  f.ChercherParLicence(0);
  const TFsaisieJoueurs::Ligne& l = f.lignes[0];
  // Pairs each column's object name with the text expected there. The points, 1011, come from id
  // 11 and the national id is that same 11.
  const std::pair<const char*, const char*> vus[] = {
      {"champCategJ", "S"},
      {"champCategAdmJ", "S"},
      {"validationLicenceJ", "01/09/2025"},
      {"typeJ", "T"},
      {"sexeJ", "F"},
      {"champCertificat", "C"},
      {"champPointsJ", "1011"},
      {"champJA", "JA2"},
      {"champARB", "AR"},
      {"champNumeroClub", "01750001"},
      {"champNomClub", "PPC NORD"},
      {"champDateNaissance", "01/02/1990"},
      {"champIDnational", "11"},
  };
  for (const auto& [nom, texte] : vus) {
    ASSERT_NE(l.Champ(nom), nullptr) << nom;
    EXPECT_EQ(l.Champ(nom)->text().toStdString(), texte) << nom;
  }
  // read-only data silver, typed data white; the birth date typed only for the codes that need it
  EXPECT_TRUE(l.Champ("champCategJ")->isReadOnly());
  EXPECT_EQ(l.Champ("champCategJ")->palette().color(QPalette::Base), QColor(0xC0, 0xC0, 0xC0));
  EXPECT_FALSE(l.points->isReadOnly());
  EXPECT_EQ(l.points->palette().color(QPalette::Base), QColor(Qt::white));
  EXPECT_TRUE(l.naissance->isReadOnly());
  // Whether the birth date can be typed depends on the sheet kind and is settled during
  // preparation, so each change of kind is followed by a new one.
  d.FeuilleCourante.GENREFEUILLE = 406;
  f.PreparerSaisieJoueurs(0);
  EXPECT_FALSE(f.lignes[0].naissance->isReadOnly());
  d.FeuilleCourante.GENREFEUILLE = 4014;
  f.PreparerSaisieJoueurs(0);

  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  for (const char* titre :
       {"Nom", "Prénom", "Licence", "Points", "Validation", "Certif.", "JA", "ARB", "Club"}) {
    bool trouve = false;
    // Several labels may carry the same text, so one visible label among them is enough.
    for (QLabel* t : f.enteteJoueurs->findChildren<QLabel*>())
      if (t->text() == QString::fromUtf8(titre) && t->isVisible()) trouve = true;
    EXPECT_TRUE(trouve) << titre;
  }
  // each caption stands over its column
  const QLabel* titreLicence = f.enteteJoueurs->findChild<QLabel*>("titre_champNumeroLicenceJ");
  ASSERT_NE(titreLicence, nullptr);
  // The caption and the box have different parents. Mapping both to the scrolled widget makes
  // their x positions comparable.
  EXPECT_EQ(titreLicence->mapTo(f.SBjoueurs->widget(), QPoint()).x(),
            l.licence->mapTo(f.SBjoueurs->widget(), QPoint()).x());
  EXPECT_LE(f.frameGeometry().width(), 1366);
  EXPECT_LE(f.frameGeometry().height(), 768);
  EXPECT_LE(f.minimumSizeHint().height(), 700);
  f.BTNabandonJoueursClick();
}

TEST_F(FenetreEquipe, SeveralClubsEntenteTeamNumberAndLabelHelp) {
  Equipe(0, "01750001", "PPC NORD");
  f.champNumeroEntente->setText("01750002");
  f.champLibelleEquipe->setText("PPC 1");
  // Ticking the box explains the consequences, then empties what belongs to a single club: number,
  // entente and label. The club name stays.
  f.CBclubsMultiples->setChecked(true);
  ASSERT_FALSE(c.messages.shown.empty());
  EXPECT_EQ(c.messages.shown.back().kind, talvo::MsgKind::Information);
  // Searching backwards from position 0 can match only at the start, so this tests the beginning
  // of a long message.
  EXPECT_EQ(c.messages.shown.back().text.rfind(cp("exemple : équipe de Ligue composée de 4 joueurs"), 0), 0u);
  EXPECT_TRUE(c.messages.Contient(cp("ne pourra se faire que par parties seules.")));
  EXPECT_TRUE(f.champNumeroClub->text().isEmpty());
  EXPECT_TRUE(f.champNumeroEntente->text().isEmpty());
  EXPECT_TRUE(f.champLibelleEquipe->text().isEmpty());
  EXPECT_EQ(f.champNomClub->text().toStdString(), "PPC NORD");
  int clubs = 0;
  f.choisirClub = [&] {
    ++clubs;
    return 0;
  };
  // the club name holds an organism code, replaced by its label
  d.CDSorganismes = talvo::Table("CDSorganismes");
  d.CDSorganismes.AddField("CODE", talvo::FieldKind::Text, 10);
  // Fields come first, then the data set is created, then rows are added: the columns have to
  // exist before values are set.
  d.CDSorganismes.AddField("LIBELLE", talvo::FieldKind::Text, 60);
  d.CDSorganismes.CreateDataSet();
  const int r = d.CDSorganismes.AppendRow();
  d.CDSorganismes.Set(r, "CODE", std::string("L08"));
  d.CDSorganismes.Set(r, "LIBELLE", std::string("LIGUE HUIT"));
  // The code is typed in lower case and still finds L08. A code that is not in the table, such as
  // Z99 below, empties the box instead.
  f.champNomClub->setText("l08");
  f.ValiderNomClub();
  EXPECT_EQ(f.champNomClub->text().toStdString(), "LIGUE HUIT");
  f.champNomClub->setText("Z99");
  f.ValiderNomClub();
  EXPECT_TRUE(f.champNomClub->text().isEmpty());
  f.BTNententeClick();  // refused with several clubs
  f.BTNclubClick();
  // Neither the entente button nor the club button opened the picker while several clubs were
  // ticked.
  EXPECT_EQ(clubs, 0);
  // Nothing was saved, so the reload brings back the blank team and the typed name is lost.
  f.CBclubsMultiples->setChecked(false);  // reloads the window from the sheet
  EXPECT_TRUE(f.champNomClub->text().isEmpty());

  const size_t n = c.messages.shown.size();
  // With this flag off, ticking the box in code has no effect beyond the tick: no explanation is
  // shown.
  f.ReagirClubsMultiples = false;
  f.CBclubsMultiples->setChecked(true);
  EXPECT_EQ(c.messages.shown.size(), n);
  f.CBclubsMultiples->setChecked(false);

  // the entente picker: its number into the box, its short name into the team
  d.ListeBases[0].CLUBCOURT = "ASLS";
  f.choisirClub = [&] { return 0; };
  f.BTNententeClick();
  EXPECT_EQ(f.champNumeroEntente->text().toStdString(), d.ListeBases[0].NUMEROCLUB);
  EXPECT_EQ(d.EquipesCourantes[0].ENTENTECOURT, "ASLS");
  // Two outcomes are accepted: the club's base is in the binder, or the user was told that it
  // could not be loaded.
  EXPECT_TRUE(BaseIncluseDansClasseur(d, d.ListeBases[0].NUMEROCLUB) ||
              c.messages.Contient(cp("n' a pas pu être chargée dans le classeur")));

  // One letter after a digit is enough for the number to be refused.
  f.champNumeroEquipe->setText("1a");
  f.ValiderNumeroEquipe();
  EXPECT_EQ(c.messages.shown.back().text, cp("Vous n'avez pas saisi un nombre\rRecommencez."));
  f.BTNaideLibelleClick();
  EXPECT_EQ(
      c.messages.shown.back().text,
      cp("Si le libellé se termine par \"espace + n° de l'équipe\" alors le libellé est affiché\rdans le "
         "cas contraire c'est \"nom club + (nom entente) + n° équipe\" qui est affiché"));
  EXPECT_EQ(f.BTNsauvegardeJoueurs->toolTip(), QString::fromUtf8("Sauvegarde\npuis fermeture de la fenêtre"));
  EXPECT_EQ(f.BTNabandonJoueurs->toolTip(), QString::fromUtf8("Fermeture de la fenêtre\nsans sauvegarde"));
}

TEST_F(FenetreEquipe, ServerSheetLocksTheClubBoxes) {
  // A sheet with a non-zero IDrencontre has its clubs fixed: the boxes turn silver and read-only,
  // and the focus starts on the first player. At zero they can be typed again and the focus starts
  // on the club name. Preparation applies either state, so it follows each change.
  d.FeuilleCourante.IDrencontre = 55;
  f.PreparerSaisieJoueurs(0);
  EXPECT_TRUE(f.champNomClub->isReadOnly());
  EXPECT_EQ(f.champNumeroClub->palette().color(QPalette::Base), QColor(0xC0, 0xC0, 0xC0));
  EXPECT_EQ(f.focusWidget(), f.lignes[0].nom);
  d.FeuilleCourante.IDrencontre = 0;
  f.PreparerSaisieJoueurs(0);
  EXPECT_FALSE(f.champNomClub->isReadOnly());
  EXPECT_EQ(f.focusWidget(), f.champNomClub);
}

// The search forms: the button's left press lets the user type, any other press lists the club.
TEST_F(FenetreEquipe, SearchButtonsAndCaptainByName) {
  Equipe(0, "01750001", "PPC NORD");
  int gauche = 0, droite = 0;
  // Tag -1 means that no name was passed on, so the form opens with an empty box. "MARTINE" leaves
  // out MARTIN and finds MARTINEZ alone, which is chosen without a double click.
  f.montrerZuno = [&](TFsaisieZuno& z) {
    ++gauche;
    EXPECT_EQ(z.Tag, -1);
    z.Timer1Timer();
    EXPECT_TRUE(z.champNomZuno->text().isEmpty());
    z.champNomZuno->setText("MARTINE");
    z.RechercherParClub();  // one row: chosen at once
  };
  f.montrerZunoDroit = [&](TFsaisieZunoDroit& z) {
    ++droite;
    // The hook replaces the showing of the form, so its show handler has to be called by hand to
    // fill the list.
    z.FormShow();
    ASSERT_EQ(z.ListBox->count(), 5);
    z.ListBox->setCurrentRow(4);  // D'ARC, DURAND, LEROY, MARTIN, MARTINEZ
    z.ListBoxDblClick();
  };
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  QTest::mouseClick(f.lignes[1].lettre, Qt::LeftButton);
  EXPECT_EQ(gauche, 1);
  EXPECT_EQ(f.lignes[1].licence->text().toStdString(), "754");
  f.BTNlancerRechercheZunoJAMouseDown(2, Qt::RightButton);
  EXPECT_EQ(droite, 1);
  EXPECT_EQ(f.lignes[2].licence->text().toStdString(), "754");
  f.CBclubsMultiples->setChecked(true);
  // The counter stays at 1 after this press: the club list needs one club to list.
  f.BTNlancerRechercheZunoJAMouseDown(2, Qt::RightButton);  // nothing with several clubs
  EXPECT_EQ(droite, 1);
  f.CBclubsMultiples->setChecked(false);

  // the captain by the beginning of the name, from another club: filled after the warning
  Equipe(0, "01750001", "PPC NORD");
  // With an entente, the search covers both clubs, which the form receives as one text joined by "
  // / ".
  f.champNumeroEntente->setText("01750002");
  // Captured by reference in the hook, so that changing it further down changes what the same hook
  // expects.
  std::string attendu = "BER";  // the name trimmed and upper-cased into the form
  f.montrerZuno = [&](TFsaisieZuno& z) {
    EXPECT_EQ(z.Tag, 1);
    EXPECT_EQ(z.ClubsRecherche, "01750001 / 01750002");
    // The name is already in the box before the timer runs, because the timer starts the search
    // with it.
    EXPECT_EQ(z.champNomZuno->text().toStdString(), attendu);
    z.Timer1Timer();
  };
  f.champNomCapitaine->setText(" ber ");
  f.ChercherCapitaineParNom();
  EXPECT_EQ(f.champNumeroLicenceCapitaine->text().toStdString(), "761");
  EXPECT_EQ(f.champNomCapitaine->text().toStdString(), "BERNARD");
  EXPECT_EQ(f.champPrenomCapitaine->text().toStdString(), "Leo");
  // the form finds nothing: its message, the captain unchanged
  attendu = "ZZ";
  f.champNomCapitaine->setText("zz");
  f.ChercherCapitaineParNom();
  EXPECT_EQ(c.messages.shown.back().text, cp("Aucune fiche trouvée.\rAbandon"));
  EXPECT_EQ(f.champNumeroLicenceCapitaine->text().toStdString(), "761");
  // the captain's button, right press: the club list
  f.montrerZunoDroit = [&](TFsaisieZunoDroit& z) {
    // As above, the list is filled by hand before a row is chosen.
    z.FormShow();
    z.ListBox->setCurrentRow(0);
    z.ListBoxDblClick();
  };
  f.BTNzunoCapitaineMouseDown(Qt::RightButton);
  EXPECT_EQ(f.champNumeroLicenceCapitaine->text().toStdString(), "761");  // BERNARD sorts first
  f.BTNabandonJoueursClick();
}

}  // namespace

namespace {

// The prefix form typed by the user: upper case, Enter searches, the one row found closes it.
TEST_F(FenetreEquipe, SearchFormTypedPrefixAndEnter) {
  const talvo::test::RechercheHorsLigne horsLigne(d);
  // The form is used here on its own, without the team window, so the club and the tag that the
  // window would set are given directly.
  TFsaisieZuno z(d, horsLigne);
  z.ClubsRecherche = "01750001";
  z.Tag = -1;
  z.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&z));
  z.Timer1Timer();
  z.champNomZuno->setFocus();
  QTest::keyClicks(z.champNomZuno, "dur");
  EXPECT_EQ(z.champNomZuno->text().toStdString(), "DUR");
  QTest::keyClick(z.champNomZuno, Qt::Key_Return);
  EXPECT_EQ(z.LicenceChoisie, "752");
  EXPECT_FALSE(z.isVisible());
  // several rows: the list waits for a double click; abandon leaves nothing chosen
  z.show();
  // The form is reused after a first choice. The timer has to leave the box empty again, or "mar"
  // would be added to the earlier "DUR" and find nothing.
  z.Timer1Timer();
  z.champNomZuno->setFocus();
  QTest::keyClicks(z.champNomZuno, "mar");
  QTest::keyClick(z.champNomZuno, Qt::Key_Return);
  EXPECT_EQ(z.ListBox->count(), 2);
  EXPECT_TRUE(z.isVisible());
  // Licence 752 was chosen in the first round. After the abandon it must be gone, or the caller
  // would take it for a new choice.
  z.BTNabandonClick();
  EXPECT_TRUE(z.LicenceChoisie.empty());
  EXPECT_TRUE(c.messages.shown.empty());
}

TEST_F(FenetreEquipe, NonFederationLayoutHidesTheLicenceData) {
  // Set before the preparation, as this is where the window picks the layout it shows.
  d.FeuilleCourante.VORK = 1;
  f.PreparerSaisieJoueurs(0);
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  const TFsaisieJoueurs::Ligne& l = f.lignes[0];
  EXPECT_TRUE(l.nom->isVisible());
  EXPECT_TRUE(l.licence->isVisible());
  EXPECT_TRUE(l.Champ("validationLicenceJ")->isVisible());
  for (const char* nom :
       {"champPointsJ", "champCategJ", "typeJ", "champCertificat", "champJA", "champNomClub"})
    EXPECT_FALSE(l.Champ(nom)->isVisible()) << nom;
  // The caption has to disappear with its column, not just the boxes below it.
  EXPECT_FALSE(f.enteteJoueurs->findChild<QLabel*>("titre_champPointsJ")->isVisible());
  for (QWidget* w : std::initializer_list<QWidget*>{f.champNumeroClub, f.champNumeroEntente, f.BTNentente,
                                                    f.CBclubsMultiples, f.champNumeroLicenceCapitaine,
                                                    f.BTNexcel, f.GBregle, f.LBnumeroClub})
    EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
  EXPECT_TRUE(f.BTNclub->isVisible());
  EXPECT_TRUE(f.BTNzunoCapitaine->isVisible());
  // In this layout the button goes to the non-licensed clubs. There are none here, so a message
  // takes the place of a picker.
  f.BTNclubClick();
  EXPECT_EQ(c.messages.shown.back().text, cp("La base des clubs non licenciés est vide"));
  f.BTNabandonJoueursClick();
}

}  // namespace
