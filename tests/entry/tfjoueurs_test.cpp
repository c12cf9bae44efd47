// The team entry window over a binder and the club base files of the data root.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include "bases/bases_clubs.h"
#include "core/accesseurs.h"
#include "entry/ui/TFsaisieJoueurs.h"
#include "platform/cp1252.h"
#include "support/feuille_builder.h"

using talvo::cp;
using talvo::MsgButton;

namespace {

struct FenetreEquipe : ::testing::Test {
  talvo::test::Classeur c;
  TDATA& d = c.d;
  talvo::HorlogeTest horloge;
  TFsaisieJoueurs f{d};
  int choix = 1;

  FenetreEquipe() {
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
    f.options.horloge = &horloge;
    f.recherche.horloge = &horloge;
    f.choisirLicencie = [this](const std::vector<typeJoueur>& v) {
      return choix < static_cast<int>(v.size()) ? choix : -1;
    };
  }
  struct L {
    int id;
    const char *licence, *nom, *prenom;
  };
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
      t.Set(r, "POINTSCLASSEMENTS", std::to_string(1000 + l.id));
    }
    std::filesystem::create_directories(DossierBasesClubs(d));
    ASSERT_TRUE(t.SaveToFile(CheminBaseClub(d, nomClub)).ok);
  }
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
  std::string NomStocke(int cle) {
    const int row = d.CDSjoueurEquipe.FindRow("IDJOUEUREQUIPE", talvo::Value{int32_t{cle}});
    if (row < 0) return "<aucune>";
    const talvo::Value v = d.CDSjoueurEquipe.Get(row, "NOM");
    return std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : "";
  }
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
  f.lignes[1].nom->setText("dur");
  f.ChercherParNom(1);
  EXPECT_EQ(f.lignes[1].licence->text().toStdString(), "752");
  f.lignes[2].nom->setText("mart");
  f.ChercherParNom(2);  // two found: the picker's second
  EXPECT_EQ(f.lignes[2].licence->text().toStdString(), "754");
  c.messages.Repondre(MsgButton::Yes);  // line 4 absent
  f.BTNsauvegardeJoueursClick();
  ASSERT_EQ(f.Tag, 1) << (c.messages.shown.empty() ? "" : c.messages.shown.back().text);
  EXPECT_EQ(NomStocke(CleJoueur(1, 0, 0)), "D'ARC");
  EXPECT_EQ(NomStocke(CleJoueur(1, 0, 1)), "DURAND");
  EXPECT_EQ(LireJoueur(d, CleJoueur(1, 0, 1)).PRENOM, "Paul");
  EXPECT_EQ(NomStocke(CleJoueur(1, 0, 3)), "Absent");
  EXPECT_EQ(LireJoueur(d, CleJoueur(1, 0, 2)).IDLICENCIE, 14);
  EXPECT_EQ(LireEquipe(d, CleEquipe(1, 0)).LIBELLE, "PPC NORD  1");
  EXPECT_EQ(d.FeuilleCourante.LETTRECLUBRECEVANT, "A");
  EXPECT_TRUE(BaseIncluseDansClasseur(d, "01750001"));  // the club's base came into the binder

  Equipe(1, "01750002", "ASL SUD");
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
  const std::string avant = Images();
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
  EXPECT_EQ(LireEquipe(d, CleEquipe(1, 0)).FORFAIT, 2);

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
  talvo::test::FeuilleBuilder(d).Sur(1).Score(1, {"05", "05", "05"}, 1, 0);
  typeEquipe e = LireEquipe(d, CleEquipe(1, 1));
  e.FORFAIT = 1;
  e.NUMEROCLUB = "01750002";
  e.NOMCLUB = "ASL SUD";
  e.NUMEROEQUIPE = 1;
  EcrireEquipe(d, e, CleEquipe(1, 1));
  talvo::test::FeuilleBuilder(d).Sur(1).Joueurs(1);
  d.FeuilleCourante.DATERENCONTRE = "10/12/2025";
  const std::string avant = Images();

  f.PreparerSaisieJoueurs(1);
  ASSERT_TRUE(f.CBforfait->isChecked());
  c.messages.Repondre(MsgButton::No);
  f.CBforfait->setChecked(false);
  EXPECT_TRUE(f.CBforfait->isChecked());
  c.messages.Repondre(MsgButton::Yes);
  f.CBforfait->setChecked(false);
  EXPECT_FALSE(f.CBforfait->isChecked());
  f.BTNabandonJoueursClick();
  EXPECT_EQ(f.Tag, 0);
  EXPECT_EQ(Images(), avant);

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
  EXPECT_FALSE(LireScoreStocke(d, ClePartie(1, 1), sc));
  EXPECT_EQ(NomStocke(CleJoueur(1, 1, 0)), "BERNARD");
}

TEST_F(FenetreEquipe, ErasedLineTakesEffectAtSaveOnly) {
  talvo::test::FeuilleBuilder(d).Sur(1).Joueurs(0).Charger();
  d.FeuilleCourante.DATERENCONTRE = "10/12/2025";
  const std::string avant = Images();
  f.PreparerSaisieJoueurs(0);
  f.EffacerLigne(1);
  EXPECT_TRUE(f.lignes[1].nom->text().isEmpty());
  f.BTNabandonJoueursClick();
  EXPECT_EQ(Images(), avant);
  EXPECT_EQ(NomStocke(CleJoueur(1, 0, 1)), "NOMA2");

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
  EXPECT_EQ(NomStocke(CleJoueur(1, 0, 0)), "NOMA1");
}

}  // namespace

namespace {

TEST_F(FenetreEquipe, LookUpRefusalsAndCaptain) {
  f.PreparerSaisieJoueurs(0);
  f.lignes[0].licence->setText("751");
  f.ChercherParLicence(0);
  EXPECT_EQ(c.messages.shown.back().text, cp("Le n° du club ne peut pas être vide"));
  f.champNumeroClub->setText("01750001");
  f.lignes[0].licence->setText("999");
  f.ChercherParLicence(0);
  EXPECT_EQ(c.messages.shown.back().text, cp("Aucun joueur ne correspond à ce n° de licence"));
  EXPECT_EQ(c.messages.shown.back().kind, talvo::MsgKind::Error);
  EXPECT_TRUE(f.lignes[0].licence->text().isEmpty());
  f.lignes[0].nom->setText("zz");
  f.ChercherParNom(0);
  EXPECT_EQ(c.messages.shown.back().text, cp("Aucun licencié trouvé"));

  f.champNumeroLicenceCapitaine->setText("761");  // a licensee of the other club
  f.ChercherCapitaineParLicence();
  EXPECT_EQ(f.champNomCapitaine->text().toStdString(), "BERNARD");
  EXPECT_EQ(c.messages.shown.back().text, cp("Le capitaine doit être licencié au club ou à l'entente"));

  f.lignes[2].licence->setText("753");
  f.ChercherParLicence(2);
  f.CopierCapitaine(2);
  EXPECT_EQ(f.champNumeroLicenceCapitaine->text().toStdString(), "753");

  f.CBforfait->setChecked(true);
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
  f.champNumeroClub->setText(" 01750002 ");
  f.ValiderNumeroClub();
  EXPECT_EQ(f.champNomClub->text().toStdString(), "ASL SUD");
  EXPECT_TRUE(BaseIncluseDansClasseur(d, "01750002"));  // imported into the binder
  EXPECT_EQ(CompterInscritsClub(d, "01750002"), 2);
  f.champNumeroClub->setText("01759999");
  f.ValiderNumeroClub();
  EXPECT_EQ(c.messages.shown.back().text, cp("Ceci ne correspond à aucune base disponible"));

  f.champNomClub->setText("nord");
  f.ValiderNomClub();
  EXPECT_EQ(f.champNumeroClub->text().toStdString(), "01750001");

  // the picker: one row per club, exactly one ticked
  TFclubs clubs(d);
  clubs.AfficherBasesClubs();
  ASSERT_EQ(clubs.SBbases->count(), 2);  // ASL SUD on disk and in the binder: one row
  clubs.BTNsauvegardeJoueursClick();
  EXPECT_EQ(c.messages.shown.back().text, cp("Aucune base n'est sélectionnée.\rRecommencez"));
  clubs.SBbases->item(0)->setCheckState(Qt::Checked);
  clubs.SBbases->item(1)->setCheckState(Qt::Checked);
  clubs.BTNsauvegardeJoueursClick();
  EXPECT_EQ(c.messages.shown.back().text, cp("Vous ne devez sélectionner qu'une seule base.\rRecommencez"));
  clubs.SBbases->item(1)->setCheckState(Qt::Unchecked);
  clubs.BTNsauvegardeJoueursClick();
  ASSERT_GE(clubs.BaseChoisie, 0);
  EXPECT_EQ(d.ListeBases[static_cast<size_t>(clubs.BaseChoisie)].NOMCLUB, "ASL SUD");
  EXPECT_EQ(d.ListeBases[static_cast<size_t>(clubs.BaseChoisie)].ORIGINE, "C");  // the last entry of the club

  f.choisirClub = [] { return 0; };
  f.BTNclubClick();
  EXPECT_EQ(f.champNumeroClub->text().toStdString(), "01750002");
  EXPECT_TRUE(f.champNumeroEquipe->text().isEmpty());
}

}  // namespace
