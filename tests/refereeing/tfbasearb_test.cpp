// "Base des JA et arbitres" offscreen: the names of the list as a person reads them, and the
// builds from a workbook and from one licence on an installation without server settings.
#include "refereeing/ui/TFbaseARB.h"

#include <gtest/gtest.h>

#include <QTableView>
#include <filesystem>
#include <memory>

#include "core/accesseurs.h"
#include "core/tables_configuration.h"
#include "platform/cp1252.h"
#include "platform/excel/classeur_excel.h"
#include "server/client_zuno.h"
#include "support/feuille_builder.h"
#include "support/serveur_hors_ligne.h"

namespace {

namespace fs = std::filesystem;
using talvo::cp;
using talvo::LigneBaseArbitre;

struct ReseauPresent : talvo::EtatReseau {
  bool ConnexionInternet() const override { return true; }
};

bool Contient(const std::string& texte, const std::string& mot) {
  return texte.find(mot) != std::string::npos;
}

// A window over a data root without server settings, the network up or down.
struct FenetreBaseArbitres : ::testing::Test {
  talvo::test::Classeur c;
  talvo::test::ServeurHorsLigne serveur{c.d};
  ReseauPresent present;
  talvo::test::ReseauAbsent absent;
  FenetreBaseArbitres() { CreerTablesConfiguration(c.d); }

  // The binder holds licence 1111, the club base on disk licence 2222.
  void LicencesLocales() {
    typeJoueur j = JoueurVide();
    j.IDLICENCIE = 1;
    j.NUMEROLICENCE = "1111";
    j.NOM = cp("LEFèVRE");
    j.PRENOM = cp("élodie");
    j.ARB = "AR";
    j.NUMEROCLUB = "03400024";
    j.MAJ = "01/09/2025 10:00:00";
    EcrireJoueurBase(c.d.CDSinscrits, c.d.CDSinscrits.AppendRow(), j);
    talvo::Table t = c.d.CDSjoueurs;
    t.EmptyDataSet();
    j.IDLICENCIE = 2;
    j.NUMEROLICENCE = "2222";
    j.NOM = "D''ARTAGNAN";
    j.PRENOM = "Jean-paul";
    j.NUMEROCLUB = "03400025";
    j.NOMCLUB = "PPC SUD";
    EcrireJoueurBase(t, t.AppendRow(), j);
    const fs::path p = CheminBaseClub(c.d, "PPC SUD");
    fs::create_directories(p.parent_path());
    ASSERT_TRUE(t.SaveToFile(p).ok);
  }
  // The server's settings: none, or a server set but never reached in these tests.
  void Regler(bool configure) {
    talvo::ReglagesServeur r;
    if (configure) {
      r.adresse = "127.0.0.1:9";
      r.idApplication = "TA001";
      r.cleApplication = "cle";
    }
    serveur.services.Client().DefinirReglages(r);
  }
  ContexteRecherche Contexte(bool reseau) {
    return {reseau ? static_cast<const talvo::EtatReseau&>(present) : absent, serveur.services.Client()};
  }
  struct Cas {
    bool reseau, configure;
    const char* raison;
  };
  static constexpr Cas kCas[] = {{true, false, "le serveur ZUNO n'est pas configuré sur cette installation"},
                                 {false, true, "pas de connexion internet"}};
  // The window shown over an empty base, the server set or not, the network up or down.
  std::unique_ptr<TFbaseARB> Ouvrir(const Cas& k) {
    Regler(k.configure);
    talvo::EnregistrerBaseArbitres(c.d, {}, true, true);
    auto f = std::make_unique<TFbaseARB>(c.d, Contexte(k.reseau));
    f->show();
    c.messages.shown.clear();
    return f;
  }
  std::vector<std::string> Licences() {
    talvo::ChargerBaseArbitres(c.d);
    std::vector<std::string> l;
    for (const LigneBaseArbitre& b : talvo::LignesBaseArbitres(c.d)) l.push_back(b.NUMEROLICENCE);
    return l;
  }
};

// The list shows surnames in capitals with their accents and first names with a capital first
// letter, the quotes single; the base keeps its stored names.
TEST_F(FenetreBaseArbitres, LaListeMontreLesNomsCommeOnLesLit) {
  LigneBaseArbitre a, b;
  a.NUMEROLICENCE = "NL", a.NOM = cp("LEFèVRE"), a.PRENOM = cp("élodie"), a.ARB = "AR";
  b.NUMEROLICENCE = "NL", b.NOM = "D''ARTAGNAN", b.PRENOM = "Jean-paul", b.ARB = "AR";
  ASSERT_TRUE(talvo::EnregistrerBaseArbitres(c.d, {a, b}, true));
  const ContexteRecherche contexte(present, serveur.services.Client());
  TFbaseARB f(c.d, contexte);
  f.show();
  QAbstractItemModel& m = *f.ListeARB->model();
  ASSERT_EQ(m.rowCount(), 2);
  EXPECT_EQ(m.index(0, 3).data().toString(), QString::fromUtf8("LEFÈVRE"));
  EXPECT_EQ(m.index(0, 4).data().toString(), QString::fromUtf8("Élodie"));
  EXPECT_EQ(m.index(1, 3).data().toString(), QString::fromUtf8("D'ARTAGNAN"));
  EXPECT_EQ(m.index(1, 4).data().toString(), QString::fromUtf8("Jean-Paul"));
  EXPECT_EQ(talvo::LignesBaseArbitres(c.d)[1].NOM, "D''ARTAGNAN");
}

// Without a server to ask (none set, or no connection), the workbook's licences are looked up in
// the open binder and the club bases; the end box names each row left out and says why.
TEST_F(FenetreBaseArbitres, ClasseurExcelSansServeurTrouveLesLicencesLocalesEtNommeLesAutres) {
  ASSERT_NO_FATAL_FAILURE(LicencesLocales());
  const fs::path classeur = c.racine.path() / "arbitres.xlsx";
  talvo::excel::FeuilleEcrite s;
  s.nom = "Feuil1";
  s.lignes = {{"licence"}, {"1111"}, {"2222"}, {"3333"}, {"12-34"}, {"NL", "leroy", "anne"}};
  ASSERT_TRUE(talvo::excel::EcrireClasseur(classeur, {s}));
  for (const Cas& k : kCas) {
    SCOPED_TRACE(k.raison);
    const auto fenetre = Ouvrir(k);
    TFbaseARB& f = *fenetre;
    c.messages.RepondreFichier(classeur);
    f.ConstruireExcel();
    EXPECT_EQ(Licences(), (std::vector<std::string>{"1111", "2222", "NL"}));
    EXPECT_EQ(f.ListeARB->model()->rowCount(), 3);
    ASSERT_EQ(c.messages.shown.size(), 1u);
    const std::string& fin = c.messages.shown[0].text;
    EXPECT_EQ(c.messages.shown[0].kind, talvo::MsgKind::Warning);
    EXPECT_TRUE(Contient(fin, cp("Le fichier baseArbitres.cds a été créé et sauvegardé"))) << fin;
    EXPECT_TRUE(Contient(fin, cp("ligne 4 (3333) : ")));
    EXPECT_TRUE(Contient(fin, cp(k.raison))) << fin;
    EXPECT_TRUE(Contient(fin, cp("ligne 5 (12-34) : ce n'est pas un n° de licence")));
    EXPECT_FALSE(Contient(fin, "(1111)"));
    EXPECT_FALSE(Contient(fin, "(2222)"));
  }
}

// The single-licence command: a local licence is added, one found nowhere is refused with why.
TEST_F(FenetreBaseArbitres, UneLicenceSansServeurEstChercheeLocalementOuRefuseeAvecLaRaison) {
  ASSERT_NO_FATAL_FAILURE(LicencesLocales());
  for (const Cas& k : kCas) {
    SCOPED_TRACE(k.raison);
    const auto fenetre = Ouvrir(k);
    TFbaseARB& f = *fenetre;
    c.messages.RepondreTexte("2222");
    f.ChargerLicence();
    EXPECT_EQ(Licences(), std::vector<std::string>{"2222"});
    c.messages.shown.clear();
    c.messages.RepondreTexte("3333");
    f.ChargerLicence();
    ASSERT_EQ(c.messages.shown.size(), 1u);
    const std::string& texte = c.messages.shown[0].text;
    EXPECT_TRUE(Contient(texte, cp("Ce licencié n'a pas été trouvé\r3333 : "))) << texte;
    EXPECT_TRUE(Contient(texte, cp(k.raison))) << texte;
    EXPECT_EQ(Licences(), std::vector<std::string>{"2222"});
  }
}

}  // namespace
