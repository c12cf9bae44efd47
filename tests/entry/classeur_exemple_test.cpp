// The example binder is a match a user could have entered: its team windows save without a
// question and its cards name the players of the sheet.
#include "../../examples/classeur_exemple.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/classeur.h"
#include "core/feuille_courante.h"
#include "core/lettres.h"
#include "core/onglets.h"
#include "core/tables_classeur.h"
#include "core/tables_configuration.h"
#include "core/texte.h"
#include "entry/ui/TFsaisieDoubles.h"
#include "entry/ui/TFsaisieJoueurs.h"
#include "entry/ui/TFsaisieRencontre.h"
#include "platform/cp1252.h"
#include "platform/ui/texte_ecran.h"
#include "support/classeur_relu.h"
#include "support/portes_seules.h"
#include "support/recherche_hors_ligne.h"
#include "support/saisie_clavier.h"
#include "support/temp_root.h"

namespace {

struct Exemple : ::testing::Test {
  talvo::test::TempRoot root;
  talvo::RecordingMessageService messages;
  TDATA d{root.path(), messages};
  static constexpr int kFeuilles = 6;  // one sheet of each example code
  Exemple() {
    CreerTablesClasseur(d);
    CreerTablesConfiguration(d);
    // written to its file and opened again, as the example program gives it to a user
    talvo::exemple::ConstruireClasseurExemple(d, kFeuilles);
    d.CheminClasseur = (root / "exemple.zvq").string();
    EXPECT_TRUE(EnregistrerClasseur(d, 3));
    ViderTablesClasseur(d);
    d.CheminClasseur = (root / "exemple.zvq").string();
    EXPECT_EQ(talvo::OuvrirClasseurTables(d), talvo::IssueOuverture::Ouvert);
  }
};

std::string Textes(const talvo::RecordingMessageService& m) {
  std::string t;
  for (const talvo::Message& x : m.shown) t += talvo::Cp1252VersUtf8(x.text) + " | ";
  return t;
}

}  // namespace

TEST_F(Exemple, ChaqueEquipeSEnregistreSansQuestion) {
  const talvo::test::RechercheHorsLigne horsLigne(d);
  TFsaisieJoueurs fenetre{d, horsLigne};
  for (int F = 1; F <= kFeuilles; ++F)
    for (int s = 0; s < 2; ++s) {
      ChargerFeuille(d, F);
      fenetre.PreparerSaisieJoueurs(s);
      fenetre.BTNsauvegardeJoueursClick();
      EXPECT_EQ(fenetre.Tag, 1) << "sheet " << F << " side " << s;
      EXPECT_TRUE(messages.shown.empty()) << "sheet " << F << " (" << d.FeuilleCourante.GENREFEUILLE
                                          << ") side " << s << ": " << Textes(messages);
      messages.shown.clear();
    }
}

TEST_F(Exemple, LesCartonsNommentLeJoueurDeLaFeuille) {
  int cartons = 0;
  for (int r = 0; r < d.CDScartons.RowCount(); ++r) {
    const int id = std::get<int32_t>(d.CDScartons.Get(r, "IDCARTON"));
    const typeCarton c = LireCarton(d, id);
    const typeJoueur j = LireJoueur(d, c.IDJOUEUR);
    ASSERT_GT(j.IDLICENCIE, 0) << id;
    EXPECT_EQ(c.NOMPRENOM, j.NOM + " " + j.PRENOM) << id;
    EXPECT_EQ(c.ASSOCIATION, j.NOMCLUB) << id;
    ++cartons;
  }
  EXPECT_EQ(cartons, kFeuilles / 2);
}

// The match header shows each example sheet's organism whole: a code its field can hold.
TEST_F(Exemple, LOrganismeEstUnCodeQueLEnteteGardeEntier) {
  talvo::test::ContexteEnteteSeul contexte;
  TFsaisieRencontre entete(d, contexte);
  for (int F = 1; F <= kFeuilles; ++F) {
    ChargerFeuille(d, F);
    entete.Tag = 1;
    entete.FormShow();
    EXPECT_EQ(talvo::Stocke(entete.EsaisieOrganisme->text()), d.FeuilleCourante.ORGANISME) << F;
    EXPECT_EQ(d.FeuilleCourante.ORGANISME, "L07") << F;
  }
}

// Each example team holds the pairs of the doubles its code has, of players its sheet has.
TEST_F(Exemple, LesPairesSontCellesDesDoublesDuType) {
  for (int F = 1; F <= kFeuilles; ++F) {
    ChargerFeuille(d, F);
    const int code = d.FeuilleCourante.GENREFEUILLE;
    for (int s = 0; s < 2; ++s) {
      const typeEquipe& e = d.EquipesCourantes[size_t(s)];
      const std::string paires[] = {e.DOUBLE1, e.DOUBLE2};
      for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(std::to_string(code) + " side " + std::to_string(s) + " double " +
                     std::to_string(k + 1));
        EXPECT_EQ(paires[k].empty(), NombreDoubles(code) <= k) << paires[k];
        for (char l : paires[k]) EXPECT_GT(RangJoueurLettre(s, code, std::string(1, l)), 0);
      }
    }
  }
}

// The double of a three-player sheet changes through the window, by clicks; read back from the file.
TEST_F(Exemple, LeDoubleDUneFeuilleATroisJoueursSeChange) {
  const int F = 2;
  ChargerFeuille(d, F);
  ASSERT_EQ(d.FeuilleCourante.GENREFEUILLE, 3010);
  TFsaisieDoubles f(d);
  f.show();
  QTest::mouseClick(f.cadres[CADRE_A1]->cac[0], Qt::LeftButton);  // A out
  QTest::mouseClick(f.cadres[CADRE_A1]->cac[2], Qt::LeftButton);  // C in
  QTest::mouseClick(f.BTNJAenregistrer, Qt::LeftButton);
  EXPECT_EQ(f.Tag, 1);
  EXPECT_TRUE(messages.shown.empty()) << Textes(messages);
  talvo::test::ClasseurRelu r(root.path(), d.CheminClasseur);
  ASSERT_TRUE(r.lu);
  EXPECT_EQ(LireEquipe(r.d, CleEquipe(F, 0)).DOUBLE1, "BC");
  EXPECT_EQ(LireEquipe(r.d, CleEquipe(F, 1)).DOUBLE1, "XY");
  const typePartie p = LirePartie(r.d, ClePartie(F, PartieDouble(3010, 1)));
  EXPECT_EQ(p.LETTREA, "BC");
  EXPECT_EQ(p.IDJOUEURA, CleJoueur(F, 0, 1));
  EXPECT_EQ(p.IDJOUEURDBLA, CleJoueur(F, 0, 2));
}

namespace {

const std::string kRefusCaractere = talvo::cp(
    "Ce caractère ne peut pas être enregistré (émoji ou signe hors du jeu de caractères de la "
    "feuille).\rLe texte reste tel qu'il était.");

// The box's text replaced by typing, as a user does.
void Taper(QLineEdit* e, const QString& t) {
  e->selectAll();
  talvo::test::Taper(e, t);
}

// "Enregistrer" of the header, the level and the kind the example's match lacks chosen first.
void EnregistrerEntete(TFsaisieRencontre& entete) {
  entete.RadioGroupNiveau->SetItemIndex(0);
  entete.RadioGroupTypeRencontre->SetItemIndex(0);
  QTest::mouseClick(entete.BTNsauvegarderRencontre, Qt::LeftButton);
}

// The team window's save, then the binder's, as the main window does after it.
void EnregistrerEquipe(TFsaisieJoueurs& equipe, TDATA& d) {
  equipe.BTNsauvegardeJoueursClick();
  EXPECT_EQ(equipe.Tag, 1);
  EXPECT_TRUE(EnregistrerClasseur(d, 0));
}

}  // namespace

// Typed at full length and beyond, accented, through the windows: the boxes stop at what the binder
// keeps, so that what is read back from the file is what the boxes showed.
TEST_F(Exemple, LesTextesSaisisSontGardesEntiers) {
  const int F = 1;
  ChargerFeuille(d, F);
  // 304 characters; a first name of 15 (the names as the team window stores them: capitals, and
  // a capital on each word of a first name)
  const QString long300 = QString::fromUtf8("Éléonore Hélène ").repeated(19);
  const QString nom300 = QString::fromUtf8("ÉLÉONORE HÉLÈNE ").repeated(19);
  {
    talvo::test::ContexteEnteteSeul contexte;
    TFsaisieRencontre entete(d, contexte);
    entete.Tag = 1;
    entete.show();
    Taper(entete.champLieuRencontre, long300);
    Taper(entete.champDivisionRencontre, long300);
    Taper(entete.champtitreGeneral, long300);
    EXPECT_EQ(entete.champLieuRencontre->text(), long300.left(64).toUpper());
    EXPECT_EQ(entete.champDivisionRencontre->text(), long300.left(30));
    EnregistrerEntete(entete);
    EXPECT_EQ(entete.result(), 1) << Textes(messages);
  }
  const talvo::test::RechercheHorsLigne horsLigne(d);
  TFsaisieJoueurs equipe{d, horsLigne};
  equipe.show();
  equipe.PreparerSaisieJoueurs(0);
  messages.shown.clear();
  Taper(equipe.champNomClub, long300);
  Taper(equipe.champNomCapitaine, nom300);
  Taper(equipe.champPrenomCapitaine, long300);
  Taper(equipe.lignes[0].prenom, long300);
  EXPECT_EQ(equipe.champNomClub->text(), long300.left(70));
  EnregistrerEquipe(equipe, d);

  talvo::test::ClasseurRelu r(root.path(), d.CheminClasseur);
  ASSERT_TRUE(r.lu);
  const std::string attendu = talvo::Stocke(long300);
  const auto debut = [&](size_t n) { return attendu.substr(0, n); };
  typeFeuille f;
  ASSERT_TRUE(LireFeuille(r.d, F, f));
  EXPECT_EQ(f.LIEURENCONTRE, Rogner(talvo::Stocke(long300.left(64).toUpper())));
  EXPECT_EQ(f.DIVISIONRENCONTRE, Rogner(debut(30)));
  EXPECT_EQ(f.TITREGENERAL, Rogner(debut(50)));
  const typeEquipe e = LireEquipe(r.d, CleEquipe(F, 0));
  EXPECT_EQ(e.NOMCLUB, Rogner(debut(70)));
  EXPECT_EQ(e.NOMCAPITAINE, Rogner(talvo::Stocke(nom300.left(64))));
  EXPECT_EQ(e.PRENOMCAPITAINE, Rogner(debut(15)));
  EXPECT_EQ(LireJoueur(r.d, CleJoueur(F, 0, 0)).PRENOM, Rogner(debut(15)));
}

// An emoji typed or pasted in the division or a first name is refused with a sentence: the box
// and the binder keep what was there, never a "?".
TEST_F(Exemple, UnEmojiEstRefuseAvecUnePhrase) {
  const int F = 2;
  ChargerFeuille(d, F);
  {
    talvo::test::ContexteEnteteSeul contexte;
    TFsaisieRencontre entete(d, contexte);
    entete.Tag = 1;
    entete.show();
    Taper(entete.champDivisionRencontre, "R2");
    entete.champDivisionRencontre->insert(QString::fromUtf8(" 😀"));
    QCoreApplication::processEvents();
    EXPECT_EQ(entete.champDivisionRencontre->text(), "R2");
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().text, kRefusCaractere);
    messages.shown.clear();
    EnregistrerEntete(entete);
    EXPECT_EQ(entete.result(), 1) << Textes(messages);
  }
  const talvo::test::RechercheHorsLigne horsLigne(d);
  TFsaisieJoueurs equipe{d, horsLigne};
  equipe.show();
  equipe.PreparerSaisieJoueurs(1);
  messages.shown.clear();
  Taper(equipe.lignes[1].prenom, QString::fromUtf8("Zoé"));
  talvo::test::Taper(equipe.lignes[1].prenom, QString::fromUtf8("🏓"));
  QCoreApplication::processEvents();
  EXPECT_EQ(equipe.lignes[1].prenom->text(), QString::fromUtf8("Zoé"));
  ASSERT_FALSE(messages.shown.empty());
  EXPECT_EQ(messages.shown.back().text, kRefusCaractere);
  messages.shown.clear();
  EnregistrerEquipe(equipe, d);
  talvo::test::ClasseurRelu r(root.path(), d.CheminClasseur);
  ASSERT_TRUE(r.lu);
  typeFeuille f;
  ASSERT_TRUE(LireFeuille(r.d, F, f));
  EXPECT_EQ(f.DIVISIONRENCONTRE, "R2");
  EXPECT_EQ(LireJoueur(r.d, CleJoueur(F, 1, 1)).PRENOM, talvo::cp("Zoé"));
}
