// Accented names typed in the tournament entry and the team windows: stored and searched as before,
// drawn, printed and shown with every letter in capitals.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "brackets/ui/TFtableauSaisieEquipes.h"
#include "core/lettres.h"
#include "displays/cadres_rencontre.h"
#include "drawing/donnees_recto.h"
#include "drawing/recto.h"
#include "editions/fiches_parties.h"
#include "entry/ui/TFsaisieJoueurs.h"
#include "support/recherche_hors_ligne.h"
#include "support/serveur_hors_ligne.h"
#include "tableau_fixture.h"

namespace {

using namespace talvo::test;

// Typed key by key as a keyboard sends them, accented letters included.
void Taper(QLineEdit* e, const char* utf8) {
  e->clear();
  e->setFocus();
  for (const QChar ch : QString::fromUtf8(utf8)) {
    const int touche = ch.toUpper().unicode();
    QKeyEvent appui(QEvent::KeyPress, touche, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(e, &appui);
    QKeyEvent relache(QEvent::KeyRelease, touche, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(e, &relache);
  }
}
void Entree(QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }

// Every text a page drew, one per line.
std::string Textes(const talvo::dessin::CanevasEnregistreur& c) {
  std::string t;
  for (const talvo::dessin::Operation& o : c.ops)
    if (!o.texte.empty()) t += o.texte + "\n";
  return t;
}

// What the current sheet shows of its names: the sheet's front, the game slips, a public screen.
std::string Recto(TDATA& d) {
  talvo::dessin::CanevasEnregistreur c;
  talvo::dessin::EtatDessin e = talvo::dessin::EtatDessinParDefaut();
  talvo::dessin::DessinerFeuilleRecto(talvo::dessin::LireDonneesRecto(d), c, e);
  return Textes(c);
}
std::string Fiche(TDATA& d) {
  talvo::dessin::CanevasEnregistreur c;
  for (int n = 1; n <= NombreParties(d.FeuilleCourante.GENREFEUILLE); ++n)
    talvo::editions::ImprimerFichesParties(d, c, {}, 0, 1, n, talvo::editions::FICHE_ORDINAIRE, "", "", "",
                                           "", "", "");
  return Textes(c);
}
std::string Ecran(TDATA& d) {
  talvo::CadreEcran cadre;
  cadre.NBparties = NombreParties(d.FeuilleCourante.GENREFEUILLE);
  cadre.NBsets = 5;
  talvo::ValeursCadreDetaille v;
  talvo::RemplirCadreDetaille(d, talvo::ConfigEcran{}, cadre, v);
  std::string t;
  for (const talvo::LigneCadre& l : v.lignes) t += l.libelleA + "\n" + l.libelleX + "\n";
  return t;
}

struct Vue {
  const char* nom;
  std::string (*textes)(TDATA&);
};
const Vue kVues[] = {{"recto", Recto}, {"fiche", Fiche}, {"ecran", Ecran}};

struct NomsEnCapitales : TableauFixture {
  // The club's base as the server gives it: names upper-cased in ASCII only.
  void BaseAccentuee() {
    talvo::Table b = d.CDSinscrits;
    b.EmptyDataSet();
    const std::pair<const char*, const char*> joueurs[] = {{"LEFèVRE", "jérôme"}, {"MüLLER", "anne"}};
    for (int j = 1; j <= 2; ++j) {
      const int r = b.AppendRow();
      b.Set(r, "IDLICENCIE", int32_t{1000 + j});
      b.Set(r, "NUMEROLICENCE", Licence(1, j));
      b.Set(r, "NOM", cp(joueurs[j - 1].first));
      b.Set(r, "PRENOM", cp(joueurs[j - 1].second));
      b.Set(r, "NUMEROCLUB", NumeroClub(1));
      b.Set(r, "NOMCLUB", std::string("CLUB 1"));
      b.Set(r, "POINTSCLASSEMENTS", std::to_string(500 + 100 * j));
      b.Set(r, "MENSUELS", std::to_string(600 + 100 * j));
      b.Set(r, "MAJ", std::string("01/11/2025 10:00:00"));
    }
    const std::filesystem::path p = DossierBasesClubs(d) / "baseClub_CLUB1.cds";
    ASSERT_TRUE(b.SaveToFile(p).ok);
  }
  std::string NomStocke(int cle) {
    const int r = d.CDSjoueurEquipe.FindRow("IDJOUEUREQUIPE", Value{int32_t{cle}});
    return r < 0 ? std::string("<aucune>") : TexteDe(d.CDSjoueurEquipe.Get(r, "NOM"));
  }
  // Every view of the current sheet shows the names whole in capitals and never the half ones.
  void VerifierVues(const std::vector<std::string>& attendus, const std::vector<std::string>& refuses) {
    for (const Vue& v : kVues) {
      const std::string t = v.textes(d);
      for (const std::string& a : attendus) EXPECT_NE(t.find(cp(a)), std::string::npos) << v.nom << ": " << a;
      for (const std::string& r : refuses) EXPECT_EQ(t.find(cp(r)), std::string::npos) << v.nom << ": " << r;
    }
  }
};

TEST_F(NomsEnCapitales, SaisieDesEquipesDuTableauDeHuit) {
  Parametrer(3);  // 8 teams, every one meeting every other
  BaseAccentuee();
  for (int k = 2; k <= 8; ++k) Base(k, 2);
  ConstruireListeBases(d);
  ServeurHorsLigne serveur(d);
  TFtableauSaisieEquipes f(d, t, serveur.services);
  f.show();
  int index = -1;
  for (size_t b = 0; b < d.ListeBases.size(); ++b)
    if (d.ListeBases[b].NUMEROCLUB == NumeroClub(1)) index = static_cast<int>(b);
  f.choisirClub = [&] { return index; };
  f.BTNclubClick();
  Taper(f.champNumeroEquipe, "1");
  Taper(f.champNumeroLicenceCapitaine, Licence(1, 2).c_str());
  Entree(f.champNumeroLicenceCapitaine);
  // line 1 searched by its typed name, line 2 by its licence
  Taper(f.lignes[0].nom, "lefèvre");
  Entree(f.lignes[0].nom);
  EXPECT_EQ(f.lignes[0].licence->text().toStdString(), Licence(1, 1));
  Taper(f.lignes[1].licence, Licence(1, 2).c_str());
  Entree(f.lignes[1].licence);
  QTest::mouseClick(f.BTNsauvegardeJoueurs, Qt::LeftButton);
  ASSERT_EQ(f.Tag, 1) << (c.messages.shown.empty() ? "" : c.messages.shown.back().text);
  for (int k = 2; k <= 8; ++k) t.AjouterEquipe(Equipe(k, 2));
  Lancer();

  int vues = 0;
  for (int r : LignesTour(1)) {
    const int F = t.FeuilleDeLaPartie(r);
    if (F <= 0) continue;
    ChargerFeuille(d, F);
    const int cote = d.EquipesCourantes[0].NUMEROCLUB == NumeroClub(1)   ? 0
                     : d.EquipesCourantes[1].NUMEROCLUB == NumeroClub(1) ? 1
                                                                         : -1;
    if (cote < 0) continue;
    ++vues;
    // stored as before: the typed name found the base's name, kept as it was
    EXPECT_EQ(NomStocke(CleJoueur(F, cote, 0)), cp("LEFèVRE"));
    EXPECT_EQ(NomStocke(CleJoueur(F, cote, 1)), cp("MüLLER"));
    VerifierVues({"LEFÈVRE", "MÜLLER"}, {"LEFèVRE", "MüLLER"});
    const std::string recto = Recto(d);
    EXPECT_NE(recto.find(cp("LEFÈVRE  Jérôme")), std::string::npos);  // the player line
    EXPECT_NE(recto.find(cp("MÜLLER Anne")), std::string::npos);      // the captain
  }
  EXPECT_GT(vues, 0);
}

TEST_F(NomsEnCapitales, FenetreDEquipeNomsTapesALaMain) {
  talvo::test::FeuilleBuilder(d).Feuille(1, 4014).Joueurs(1);
  d.FeuilleCourante.DATERENCONTRE = "10/12/2025";
  talvo::test::RechercheHorsLigne horsLigne{d};
  TFsaisieJoueurs f{d, horsLigne};
  f.montrerZuno = [](TFsaisieZuno&) {};
  f.PreparerSaisieJoueurs(0);
  f.show();
  Taper(f.champNomClub, "CLUB A");
  Taper(f.champNumeroEquipe, "1");
  Taper(f.champNomCapitaine, "müller");
  Taper(f.champPrenomCapitaine, "zoé");
  Taper(f.champNumeroLicenceCapitaine, "700");
  QTest::mouseClick(f.rbOui, Qt::LeftButton);
  const std::pair<const char*, const char*> noms[] = {{"Lefèvre", "jérôme"}, {"œdipe", "ærø"}};
  for (size_t k = 0; k < 2; ++k) {
    Taper(f.lignes[k].nom, noms[k].first);
    Taper(f.lignes[k].prenom, noms[k].second);
  }
  c.messages.repondre = [](const talvo::Message&) { return talvo::MsgButton::Yes; };  // lines left absent
  QTest::mouseClick(f.BTNsauvegardeJoueurs, Qt::LeftButton);
  ASSERT_EQ(f.Tag, 1) << (c.messages.shown.empty() ? "" : c.messages.shown.back().text);
  ChargerFeuille(d, 1);
  // what is stored keeps the ASCII capitals
  EXPECT_EQ(NomStocke(CleJoueur(1, 0, 0)), cp("LEFèVRE"));
  EXPECT_EQ(NomStocke(CleJoueur(1, 0, 1)), cp("œDIPE"));
  VerifierVues({"LEFÈVRE", "ŒDIPE"}, {"LEFèVRE", "œDIPE"});
  EXPECT_NE(Recto(d).find(cp("MÜLLER Zoé")), std::string::npos);  // the captain
}

}  // namespace
