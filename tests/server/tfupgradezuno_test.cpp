// The club linking window offscreen: a club's matches from the stand-in server, a tab dropped on
// a match after the question, the match dropped back on the tabs (unlinked), and a drop from the
// wrong grid refused; the sheets whose teams are not the match's refused or asked about, the right
// ones linked and uploaded under their own teams; a match another sheet carries said at the drop;
// the buttons that stay in place and the closing that asks before losing the links.
#include "server/ui/TFupgradeZuno.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTableWidget>
#include <filesystem>

#include "core/accesseurs.h"
#include "core/classeur.h"
#include "core/feuille_courante.h"
#include "core/onglets.h"
#include "entry/corrections.h"
#include "platform/atomic_file.h"
#include "platform/ui/texte_ecran.h"
#include "server/classeurs/identifiants.h"
#include "server/identification.h"
#include "server/remontee.h"
#include "server/ui/glisser_liaisons.h"
#include "support/classeur_relu.h"
#include "support/client_central.h"
#include "support/glisser_liaison.h"

using talvo::cp;
using talvo::test::ClientCentral;
using talvo::test::Contient;

namespace {

struct Reseau : talvo::EtatReseau {
  bool ConnexionInternet() const override { return true; }
};

using talvo::test::Deposer;

}  // namespace

TEST_F(ClientCentral, LiaisonClubGlisserDeposer) {
  for (const char* code : {"L08", "D75"})
    c.d.CDSorganismes.AppendRow({talvo::Value(std::string(code)), talvo::Value(std::string("O")),
                                 talvo::Value(int32_t(1)), talvo::Value(std::string(code))});
  serveur.Repondre(
      "/sportif/apirencontre/info_rencontres.php",
      "<l><r><identification><idrencontre>5</idrencontre><date>12/12/2025</date></identification>"
      "<equipeRecevant><libelle>PONT 1</libelle><club>08750001</club></equipeRecevant>"
      "<equipeDeplace><libelle>VAL 2</libelle><club>08750002</club></equipeDeplace></r></l>");
  Reseau reseau;
  TFupgradeZuno f(c.d, *client, reseau);
  f.onglets = {"Onglet 1", "Onglet 2"};
  f.Tag = 1;
  f.show();
  ASSERT_EQ(f.grilleOnglets->rowCount(), 2);
  f.EnumeroClub->setText("08750001");
  f.BTNlancerRecherche->click();
  ASSERT_EQ(f.grille->rowCount(), 1);
  Deposer(f.grille, 0, f.grille, 0);  // a match row is not dropped on the matches
  EXPECT_EQ(f.Liaisons().Lignes()[0].onglet, 0);
  Deposer(f.grilleOnglets, 1, f.grille, 0);
  EXPECT_EQ(c.messages.shown.back().text, cp("Déposer Onglet 2\rsur la feuille PONT 1  -  VAL 2"));
  EXPECT_EQ(f.Liaisons().Lignes()[0].onglet, 2);
  EXPECT_EQ(talvo::Stocke(f.grille->item(0, 5)->text()), "Onglet 2");
  EXPECT_TRUE(f.BTNlancerRecherche->isHidden());
  Deposer(f.grille, 0, f.grilleOnglets, 0);  // back on the tabs: unlinked
  EXPECT_EQ(f.Liaisons().Lignes()[0].onglet, 0);
  EXPECT_EQ(f.grille->item(0, 5)->text(), "");
}

namespace {

constexpr char kListe[] = "/sportif/apirencontre/info_rencontres.php";
constexpr char kRencontre[] = "/sportif/apirencontre/info_rencontre.php";
const std::string kEtoile = "08750001", kCote = "08750003", kGenets = "08750005", kPont = "08750007";

// A side of a listed match and of its info_rencontre answer.
struct Cote {
  const char* libelle;
  std::string club, entente;
  int idequipe;
};

std::string CoteListe(const char* balise, const Cote& c) {
  return std::string("<") + balise + "><libelle>" + cp(c.libelle) + "</libelle><club>" + c.club +
         "</club><clubentente>" + c.entente + "</clubentente><idequipe>" + std::to_string(c.idequipe) +
         "</idequipe></" + balise + ">";
}
std::string CoteRencontre(const Cote& c) {
  return "<e><idequipe>" + std::to_string(c.idequipe) + "</idequipe><club>" + c.club +
         "</club><clubentente>" + c.entente + "</clubentente></e>";
}

struct FenetreLiaison : ClientCentral {
  struct Rencontre {
    int id;
    Cote r, x;
  };
  // AS ETOILE 1 - AM. COTE 1 on the sheets 1 to 3 and 5, AS ETOILE 1 - AS ETOILE 2 on sheet 4
  const std::vector<Rencontre> rencontres = {
      {11, {"ENT. GENÊTS/CÔTE 1", kGenets, kCote, 111}, {"AS ÉTOILE 2", kEtoile, "", 112}},
      {12, {"AS ÉTOILE 1", kEtoile, "", 121}, {"AM. CÔTE 1", kCote, "", 122}},
      {13, {"ENT. ÉTOILE/CÔTE 1", kEtoile, kCote, 131}, {"PONT 1", kPont, "", 132}},
      {14, {"AS ÉTOILE 2", kEtoile, "", 141}, {"AS ÉTOILE 1", kEtoile, "", 142}},
  };
  talvo::HotesRemontee h;

  void SetUp() override {
    ClientCentral::SetUp();
    for (const char* code : {"L08", "D75"})  // the clubs' organisms: their numbers are valid
      c.d.CDSorganismes.AppendRow({talvo::Value(std::string(code)), talvo::Value(std::string("O")),
                                   talvo::Value(int32_t(1)), talvo::Value(std::string(code))});
    std::filesystem::create_directories(c.racine / "TALVOclasseur");
    c.d.CheminClasseur = c.racine / "TALVOclasseur" / "local.zvq";
    for (int F = 1; F <= 5; ++F) {
      talvo::test::FeuilleBuilder b(c.d);
      b.Feuille(F, 205).Joueurs(0).Joueurs(1);
      c.d.FeuilleCourante.ONGLET = "Onglet " + std::to_string(F);
      c.d.FeuilleCourante.VERROU = 1;
      c.d.FeuilleCourante.DATERENCONTRE = "09/12/2025";
      EnregistrerFeuille(c.d, F);
      for (int s = 0; s < 2; ++s) {
        typeEquipe e = LireEquipe(c.d, CleEquipe(F, s));
        e.NUMEROCLUB = s == 0 || F == 4 ? kEtoile : kCote;
        e.NOMCLUB = s == 0 || F == 4 ? cp("AS ÉTOILE") : cp("AM. CÔTE");
        e.NUMEROEQUIPE = F == 4 && s == 1 ? 2 : 1;
        EcrireEquipe(c.d, e, CleEquipe(F, s));
      }
    }
    ASSERT_TRUE(EnregistrerClasseur(c.d, 0));
    // the receiving club's list (ETOILE's matches), the entente's partner club's (COTE's)
    std::string etoile = "<l>", cote = "<l>";
    for (const Rencontre& m : rencontres) {
      const std::string r = "<r><identification><idrencontre>" + std::to_string(m.id) +
                            "</idrencontre><date>05/12/2025</date><iddivision>70</iddivision><idpoule>44</"
                            "idpoule><idorga>1500</idorga></identification>" +
                            CoteListe("equipeRecevant", m.r) + CoteListe("equipeDeplace", m.x) + "</r>";
      (m.r.club == kEtoile ? etoile : cote) += r;
      // one answer for the linking and the upload's certificate
      serveur.Repondre(std::string(kRencontre) + "#idrencontre=" + std::to_string(m.id),
                       "<r><m><idcontrole>CTRL" + std::to_string(m.id) +
                           "ABCDEFGHIJ</idcontrole><idorga>1500</idorga><division>R1</division><poule>Poule "
                           "2</poule><journee>4</journee><tour>1</tour></m>" +
                           CoteRencontre(m.r) + CoteRencontre(m.x) + "</r>");
    }
    serveur.Repondre(std::string(kListe) + "#club=" + kEtoile, etoile + "</l>");
    serveur.Repondre(std::string(kListe) + "#club=" + kCote, cote + "</l>");
    serveur.Repondre("/mobile/pxml/xml_club_detail.php", "<l/>");
  }

  // The window over the binder's tabs, after a search for each club.
  std::unique_ptr<TFupgradeZuno> Fenetre(std::initializer_list<std::string> clubs) {
    auto f = std::make_unique<TFupgradeZuno>(c.d, *client, reseau);
    f->onglets = talvo::OngletsDuClasseur(c.d);
    f->Tag = 1;
    f->show();
    for (const std::string& club : clubs) {
      f->EnumeroClub->setText(QString::fromStdString(club));
      f->BTNlancerRecherche->click();
    }
    return f;
  }
  // The grid row of a match id.
  int Ligne(const TFupgradeZuno& f, int id) {
    for (int r = 0; r < f.grille->rowCount(); ++r)
      if (f.grille->item(r, 2)->text().toInt() == id) return r;
    return -1;
  }
  struct Reseau : talvo::EtatReseau {
    bool ConnexionInternet() const override { return true; }
  } reseau;
};

// The value of every pair name=... of a form body, in order.
std::vector<std::string> Valeurs(const std::string& corps, const std::string& nom) {
  std::vector<std::string> v;
  size_t p = 0;
  while (p <= corps.size()) {
    const size_t fin = std::min(corps.find('&', p), corps.size());
    const std::string paire = corps.substr(p, fin - p);
    if (paire.rfind(nom + "=", 0) == 0) v.push_back(paire.substr(nom.size() + 1));
    p = fin + 1;
  }
  return v;
}

}  // namespace

TEST_F(FenetreLiaison, EquipesQuiNeSontPasCellesDeLaRencontre) {
  // the questions: "Non" for the first sheet that differs from its match, "Oui" for the second
  int differences = 0;
  c.messages.repondre = [&](const talvo::Message& m) {
    if (Contient(m.text, cp("diffèrent")) && ++differences == 1) return talvo::MsgButton::No;
    return m.buttons.front();
  };
  auto f = Fenetre({kEtoile, kCote});
  ASSERT_EQ(f->grille->rowCount(), 4);
  // tab 1 on the neighbouring match, tab 2 on its own, tab 3 where both clubs are one entente, tab 4
  // (a club's two teams) on its match with the sides the other way round
  const std::pair<int, int> depots[] = {{0, 11}, {1, 12}, {2, 13}, {3, 14}};
  for (auto [onglet, id] : depots) Deposer(f->grilleOnglets, onglet, f->grille, Ligne(*f, id));
  c.messages.shown.clear();
  f->BTNlancerZUNO->click();
  EXPECT_EQ(f->result(), 1);
  const auto boites = Messages();
  ASSERT_EQ(boites.size(), 2u);
  EXPECT_EQ(boites[0],
            cp("La feuille Onglet 1 et la rencontre ZUNO ENT. GENÊTS/CÔTE 1  -  AS ÉTOILE 2 diffèrent :\r"
               "- l'équipe AS ÉTOILE 1 est l'équipe n° 1 sur la feuille, AS ÉTOILE 2 sur ZUNO\r"
               "- le club de l'équipe AM. CÔTE 1 n'est que le club partenaire de l'entente ENT. "
               "GENÊTS/CÔTE 1\r"
               "\rLier quand même cette feuille à cette rencontre ?"));
  // each refusal names the match and the sheet
  EXPECT_EQ(boites[1],
            cp("attention\r\rLa rencontre ZUNO ENT. ÉTOILE/CÔTE 1  -  PONT 1 (n° 13) ne correspond "
               "pas à la feuille Onglet 3\r"
               "La rencontre ZUNO ENT. GENÊTS/CÔTE 1  -  AS ÉTOILE 2 (n° 11) ne correspond pas à "
               "la feuille Onglet 1\r"));

  // what the binder file keeps: each team's own server team id, IDequipe1 team A's (sheet 4's team A
  // is the server's visiting team)
  talvo::test::ClasseurRelu relu(c.racine.path(), c.d.CheminClasseur);
  ASSERT_TRUE(relu.lu);
  struct Attendu {
    int F, idRencontre, idEquipe1, idEquipe2;
    const char* recevant;
  } attendus[] = {{1, 0, 0, 0, "A"}, {2, 12, 121, 122, "A"}, {3, 0, 0, 0, "A"}, {4, 14, 142, 141, "X"}};
  for (const Attendu& a : attendus) {
    SCOPED_TRACE(a.F);
    ChargerFeuille(relu.d, a.F);
    EXPECT_EQ(std::max(relu.d.FeuilleCourante.IDrencontre, 0), a.idRencontre);
    EXPECT_EQ(relu.d.FeuilleCourante.IDequipe1, a.idEquipe1);
    EXPECT_EQ(relu.d.FeuilleCourante.IDequipe2, a.idEquipe2);
    EXPECT_EQ(relu.d.FeuilleCourante.LETTRECLUBRECEVANT, a.recevant);
  }

  // the same sheet dropped again on the match that differs, and "Oui": linked as it is asked
  auto g = Fenetre({kCote});
  Deposer(g->grilleOnglets, 4, g->grille, Ligne(*g, 11));
  g->BTNlancerZUNO->click();
  EXPECT_EQ(g->result(), 1);
  EXPECT_EQ(differences, 2);
  ChargerFeuille(c.d, 5);
  EXPECT_EQ(c.d.FeuilleCourante.IDrencontre, 11);

  // the two sheets linked without a question uploaded: each team's players under its own server team
  c.messages.repondre = {};
  h.selectionner = [this](int t) { talvo::ActiverOnglet(c.d, t); };
  h.creerPDF = [](const std::filesystem::path& p) { return talvo::EcrireFichierAtomique(p, "%PDF-1.4"); };
  serveur.Repondre(
      "/sportif/apirencontre/traitement_rencontre.php",
      cp("<rencontre><traitement>1</traitement><message>Score enregistré</message></rencontre>"));
  serveur.Repondre("/sportif/apirencontre/file_upload.php",
                   "<rencontre><traitement>1</traitement></rencontre>");
  std::vector<talvo::LigneRemontee> lignes = talvo::RemplirGrilleRemontee(c.d, 5, h);
  for (talvo::LigneRemontee& l : lignes)
    if (l.idRencontre == 12 || l.idRencontre == 14) talvo::BasculerLigne(c.d, l);
  talvo::EtatConnexion e;
  talvo::ExporterLignes(c.d, *client, e, "", "cle", lignes, h);
  std::map<std::string, std::string> corps;  // by idrencontre
  for (const auto& r : serveur.Requetes())
    if (r.chemin == "/sportif/apirencontre/traitement_rencontre.php")
      corps[Valeurs(r.parametres, "idrencontre").at(0)] = r.parametres;
  ASSERT_EQ(corps.size(), 2u);
  struct Envoi {
    const char* id;
    const char *equipeA, *equipeX;
    int F;
  } envois[] = {{"12", "121", "122", 2}, {"14", "142", "141", 4}};
  for (const Envoi& v : envois) {
    SCOPED_TRACE(v.id);
    const std::string& b = corps[v.id];
    EXPECT_EQ(Valeurs(b, "idequipea"), std::vector<std::string>{v.equipeA});
    EXPECT_EQ(Valeurs(b, "idequipex"), std::vector<std::string>{v.equipeX});
    // team A's players as the "a" side, team X's as the "x" side
    const std::vector<std::string> a = Valeurs(b, "tabcompoa[]"), x = Valeurs(b, "tabcompox[]");
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(x.empty());
    EXPECT_EQ(a[0], talvo::test::JoueurExemple(v.F, 0, 1).NUMEROLICENCE);
    EXPECT_EQ(x[0], talvo::test::JoueurExemple(v.F, 1, 1).NUMEROLICENCE);
  }
}

// A sheet whose team A is an entente, dropped on its match: against a team of the entente's partner
// club (the entente receiving) and against a team of its own club with the same team number (the
// entente visiting, named by the server from its partner club). No question (the second one asked
// whether AS ETOILE 2 was only the entente's partner, and linked with the entente receiving), the
// tick on the entente's side of the match, each team under its own server id; the server keeps
// each team's players under that id, before and after a swap of the receiving team.
TEST_F(FenetreLiaison, EntenteEnAPuisEnvoiEtInversion) {
  const Rencontre matchs[] = {
      {15, {"ENT. ÉTOILE/CÔTE 1", kEtoile, kCote, 151}, {"AM. CÔTE 1", kCote, "", 152}},
      // the server names the entente by its partner club first
      {16, {"AS ÉTOILE 2", kEtoile, "", 161}, {"ENT. ÉTOILE/CÔTE 2", kCote, kEtoile, 162}},
  };
  std::string liste = "<l>";
  for (const Rencontre& m : matchs) {
    liste += "<r><identification><idrencontre>" + std::to_string(m.id) +
             "</idrencontre><date>05/12/2025</date><iddivision>70</iddivision><idpoule>44</idpoule><idorga>"
             "1500</idorga></identification>" +
             CoteListe("equipeRecevant", m.r) + CoteListe("equipeDeplace", m.x) + "</r>";
    serveur.Repondre(std::string(kRencontre) + "#idrencontre=" + std::to_string(m.id),
                     "<r><m><idcontrole>CTRL" + std::to_string(m.id) +
                         "ABCDEFGHIJ</idcontrole><idorga>1500</idorga><division>R1</division><poule>Poule "
                         "2</poule><journee>4</journee><tour>1</tour></m>" +
                         CoteRencontre(m.r) + CoteRencontre(m.x) + "</r>");
  }
  serveur.Repondre(std::string(kListe) + "#club=" + kEtoile, liste + "</l>");
  // sheet 1: the entente against AM. COTE 1; sheet 2: the entente against AS ETOILE 2
  for (int F = 1; F <= 2; ++F)
    for (int s = 0; s < 2; ++s) {
      typeEquipe e = LireEquipe(c.d, CleEquipe(F, s));
      e.NUMEROCLUB = s == 0 || F == 2 ? kEtoile : kCote;
      e.NUMEROENTENTE = s == 0 ? kCote : "";
      e.NOMCLUB = cp(s == 0 ? "ENT. ÉTOILE/CÔTE" : F == 1 ? "AM. CÔTE" : "AS ÉTOILE");
      e.NUMEROEQUIPE = F == 2 ? 2 : 1;
      EcrireEquipe(c.d, e, CleEquipe(F, s));
    }
  ASSERT_TRUE(EnregistrerClasseur(c.d, 0));
  auto f = Fenetre({kEtoile});
  ASSERT_EQ(f->grille->rowCount(), 2);
  Deposer(f->grilleOnglets, 0, f->grille, Ligne(*f, 15));
  Deposer(f->grilleOnglets, 1, f->grille, Ligne(*f, 16));
  c.messages.shown.clear();
  f->BTNlancerZUNO->click();
  EXPECT_EQ(f->result(), 1);
  EXPECT_TRUE(Messages().empty());  // neither "diffèrent" nor "ne correspond pas"

  struct Attendu {
    int F, idRencontre, idEquipe1, idEquipe2;
    const char* recevant;
  } attendus[] = {{1, 15, 151, 152, "A"}, {2, 16, 162, 161, "X"}};
  {
    talvo::test::ClasseurRelu relu(c.racine.path(), c.d.CheminClasseur);
    ASSERT_TRUE(relu.lu);
    for (const Attendu& a : attendus) {
      SCOPED_TRACE(a.F);
      ChargerFeuille(relu.d, a.F);
      EXPECT_EQ(relu.d.FeuilleCourante.IDrencontre, a.idRencontre);
      EXPECT_EQ(relu.d.FeuilleCourante.IDequipe1, a.idEquipe1);
      EXPECT_EQ(relu.d.FeuilleCourante.IDequipe2, a.idEquipe2);
      EXPECT_EQ(relu.d.FeuilleCourante.LETTRECLUBRECEVANT, a.recevant);
    }
  }

  h.selectionner = [this](int t) { talvo::ActiverOnglet(c.d, t); };
  h.creerPDF = [](const std::filesystem::path& p) { return talvo::EcrireFichierAtomique(p, "%PDF-1.4"); };
  serveur.Repondre("/sportif/apirencontre/traitement_rencontre.php",
                   "<rencontre><traitement>1</traitement></rencontre>");
  serveur.Repondre("/sportif/apirencontre/file_upload.php",
                   "<rencontre><traitement>1</traitement></rencontre>");
  // each team's first player under its own team id, on the server
  auto garde = [&](int id, int F) {
    const auto g = serveur.Gardees(id);
    for (const Attendu& a : attendus) {
      if (a.F != F) continue;
      const int idA = a.idEquipe1, idX = a.idEquipe2;
      EXPECT_EQ(g.size(), 2u);
      if (g.count(idA) == 0 || g.count(idX) == 0) return false;
      const auto &ga = g.at(idA).compo, &gx = g.at(idX).compo;
      return !ga.empty() && !gx.empty() && ga[0] == talvo::test::JoueurExemple(F, 0, 1).NUMEROLICENCE &&
             gx[0] == talvo::test::JoueurExemple(F, 1, 1).NUMEROLICENCE;
    }
    return false;
  };
  auto envoyer = [&](int essais) {
    std::vector<talvo::LigneRemontee> lignes = talvo::RemplirGrilleRemontee(c.d, 5, h);
    const size_t avant = serveur.Requetes().size();
    for (int i = 0; i < essais; ++i) {
      for (talvo::LigneRemontee& l : lignes)
        if (l.idRencontre == 15 || l.idRencontre == 16) talvo::BasculerLigne(c.d, l);
      talvo::EtatConnexion e;
      talvo::ExporterLignes(c.d, *client, e, "", "cle", lignes, h);
    }
    const auto req = serveur.Requetes();
    return std::count_if(req.begin() + static_cast<long>(avant), req.end(), [](const auto& q) {
      return q.chemin == "/sportif/apirencontre/traitement_rencontre.php";
    });
  };
  EXPECT_EQ(envoyer(1), 2);
  EXPECT_TRUE(garde(15, 1));
  EXPECT_TRUE(garde(16, 2));

  // the receiving team of sheet 2 swapped: put back at the next upload, then each team where it was
  talvo::ActiverOnglet(c.d, 1);
  ASSERT_EQ(c.d.FeuilleCourante.IDrencontre, 16);
  ASSERT_TRUE(InverserEquipeQuiRecoit(c.d));
  EXPECT_EQ(c.d.FeuilleCourante.LETTRECLUBRECEVANT, "A");
  c.messages.shown.clear();
  EXPECT_EQ(envoyer(1), 1);  // sheet 1 only
  const auto boites = Messages();
  EXPECT_TRUE(std::any_of(boites.begin(), boites.end(),
                          [](const std::string& t) { return Contient(t, cp("Recommencez l'expédition")); }));
  talvo::ActiverOnglet(c.d, 1);
  EXPECT_EQ(c.d.FeuilleCourante.LETTRECLUBRECEVANT, "X");
  EXPECT_EQ(envoyer(1), 2);
  EXPECT_TRUE(garde(15, 1));
  EXPECT_TRUE(garde(16, 2));
}

// "Rechercher" pressed again lists each match once; a drop on a match that another sheet carries
// says so in its question.
TEST_F(FenetreLiaison, RencontreDejaPorteeParUneAutreFeuille) {
  ChargerFeuille(c.d, 2);
  c.d.FeuilleCourante.IDrencontre = 12;
  EnregistrerFeuille(c.d, 2);
  ASSERT_TRUE(EnregistrerClasseur(c.d, 0));
  auto f = Fenetre({kEtoile, kEtoile, kCote});
  std::vector<int> ids;
  for (int r = 0; r < f->grille->rowCount(); ++r) ids.push_back(f->grille->item(r, 2)->text().toInt());
  EXPECT_EQ(ids, (std::vector<int>{12, 13, 14, 11}));
  const std::string question = cp("Déposer Onglet 1\rsur la feuille AS ÉTOILE 1  -  AM. CÔTE 1");
  struct Cas {
    int onglet, ligne;
    std::string texte;
  } cas[] = {
      // the sheet carrying the match dropped on it again: nothing to say
      {1, 0, cp("Déposer Onglet 2\rsur la feuille AS ÉTOILE 1  -  AM. CÔTE 1")},
      {0, 0,
       question + cp("\r\rAttention : cette rencontre ZUNO est déjà celle de la feuille Onglet 2.\rElle "
                     "pourrait être remontée deux fois.")},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.texte);
    Deposer(f->grilleOnglets, k.onglet, f->grille, k.ligne);
    EXPECT_EQ(Messages().back(), k.texte);
    EXPECT_EQ(f->Liaisons().Lignes()[static_cast<size_t>(k.ligne)].onglet, k.onglet + 1);  // kept when agreed
  }
}

// A tab dropped on a second match is asked about, naming the match it is on: "Non" leaves it there,
// "Oui" moves it, so that one sheet is never linked to two matches.
TEST_F(FenetreLiaison, UnOngletDeposeSurUneSecondeRencontreEstDeplace) {
  auto f = Fenetre({kEtoile});
  Deposer(f->grilleOnglets, 2, f->grille, Ligne(*f, 12));
  EXPECT_EQ(Messages().back(), cp("Déposer Onglet 3\rsur la feuille AS ÉTOILE 1  -  AM. CÔTE 1"));
  auto liens = [&] {
    std::vector<int> v;
    for (const talvo::LigneLiaison& l : f->Liaisons().Lignes()) v.push_back(l.onglet);
    return v;
  };
  const std::string question =
      cp("Déposer Onglet 3\rsur la feuille ENT. ÉTOILE/CÔTE 1  -  PONT 1\r\rAttention : la feuille Onglet 3 "
         "est déjà déposée sur la rencontre ZUNO AS ÉTOILE 1  -  AM. CÔTE 1 (n° 12).\rElle ne sera plus liée "
         "qu'à celle-ci.");
  c.messages.Repondre(talvo::MsgButton::No);
  Deposer(f->grilleOnglets, 2, f->grille, Ligne(*f, 13));
  EXPECT_EQ(Messages().back(), question);
  EXPECT_EQ(liens(), (std::vector<int>{3, 0, 0}));
  Deposer(f->grilleOnglets, 2, f->grille, Ligne(*f, 13));
  EXPECT_EQ(Messages().back(), question);
  EXPECT_EQ(liens(), (std::vector<int>{0, 3, 0}));
  EXPECT_EQ(f->grille->item(Ligne(*f, 12), 5)->text(), "");
  EXPECT_EQ(talvo::Stocke(f->grille->item(Ligne(*f, 13), 5)->text()), "Onglet 3");
}

TEST_F(FenetreLiaison, BoutonsEnPlaceEtFermetureQuiDemande) {
  auto f = Fenetre({});
  QCoreApplication::processEvents();
  const int x = f->BTNfermer->mapTo(f.get(), QPoint(0, 0)).x();
  const int zuno = f->BTNlancerZUNO->mapTo(f.get(), QPoint(0, 0)).x();
  f->EnumeroClub->setText(QString::fromStdString(kEtoile));
  f->BTNlancerRecherche->click();
  Deposer(f->grilleOnglets, 1, f->grille, 0);
  ASSERT_TRUE(f->BTNlancerRecherche->isHidden());
  QCoreApplication::processEvents();
  EXPECT_EQ(f->BTNfermer->mapTo(f.get(), QPoint(0, 0)).x(), x);  // where it was
  EXPECT_EQ(f->BTNlancerZUNO->mapTo(f.get(), QPoint(0, 0)).x(), zuno);
  const std::string question = cp(
      "Les feuilles déposées sur des rencontres ZUNO n'ont pas été mises au format ZUNO.\rFermer quand même "
      "et abandonner ces liens ?");
  // "Fermer", Escape and the title bar's cross each ask; "Non" keeps the window and its link
  Messages();
  QKeyEvent echap(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  const std::function<void()> fermetures[] = {[&] { f->BTNfermer->click(); },
                                              [&] { QCoreApplication::sendEvent(f.get(), &echap); },
                                              [&] { f->close(); }};
  for (const auto& fermer : fermetures) {
    c.messages.Repondre(talvo::MsgButton::No);
    fermer();
    EXPECT_EQ(Messages(), std::vector<std::string>{question});
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->Liaisons().Lignes()[0].onglet, 2);
  }
  c.messages.Repondre(talvo::MsgButton::Yes);
  f->BTNfermer->click();
  EXPECT_FALSE(f->isVisible());
  EXPECT_EQ(f->Tag, 0);
  EXPECT_EQ(Messages(), std::vector<std::string>{question});
  ChargerFeuille(c.d, 2);
  EXPECT_LE(c.d.FeuilleCourante.IDrencontre, 0);  // nothing was linked

  // without a link the window closes at once
  auto g = Fenetre({kEtoile});
  g->BTNfermer->click();
  EXPECT_FALSE(g->isVisible());
  const std::vector<std::string> m = Messages();
  EXPECT_EQ(std::count(m.begin(), m.end(), question), 0);
}
