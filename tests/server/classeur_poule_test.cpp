// Pools of the central server (the pool search's lists and its confirmation, a pool's matches, the
// header from a pool match), the linking of local sheets to a club's server matches and the copy
// of a sheet's server ids from a reference sheet.
#include <gtest/gtest.h>

#include "core/accesseurs.h"
#include "core/classeur.h"
#include "core/feuille_courante.h"
#include "core/tables_classeur.h"
#include "platform/atomic_file.h"
#include "server/classeurs/identifiants.h"
#include "server/classeurs/liaison.h"
#include "server/classeurs/poules.h"
#include "server/identification.h"
#include "support/classeur_relu.h"
#include "support/client_central.h"

namespace fs = std::filesystem;
using talvo::cp;
using talvo::Value;
using talvo::test::ClientCentral;
using talvo::test::Contient;

namespace {

// Runs the pool search, sheet linking and id copy on binders built in memory, with server answers
// scripted by the test. A test registers an answer for a path, calls one function on the binder
// data, then reads back the tables, the messages shown and, for saved work, the binder file. Much
// of the state is shared through the current sheet and its two teams, which loading another sheet
// replaces, so the checks follow each load directly. Teams are stored under sheet number times 100
// for side A and one more for side X.
struct Reseau : talvo::EtatReseau {
  bool ConnexionInternet() const override { return true; }
};

// Lets the header test run without windows: the header entry answers 1, the sheet type choice
// answers 0, and a new tab is dropped.
struct SansFenetres : talvo::FenetresConstruction {
  int SaisirEntete(const std::string&, int, const DernieresRencontres&) override { return 1; }
  int ChoisirTypeFeuille(const std::string&) override { return 0; }
  void AjouterOnglet(const talvo::Onglet&) override {}
};

// Cells go in by position: code, label, number, code again. The tests rely on the pairing of 1500
// with L08, which turns a match's organism number into the code stored on the sheet and checked
// against the user's rights.
void Organismes(TDATA& d) {
  for (auto [code, id] : {std::pair{"L08", 1500}, std::pair{"D75", 200}, std::pair{"FEDE", 100001}})
    d.CDSorganismes.AppendRow({Value(std::string(code)), Value(std::string("Organisme ") + code),
                               Value(int32_t(id)), Value(std::string(code))});
}

}  // namespace

TEST(RecherchePoules, ListesEtConfirmation) {
  EXPECT_EQ(talvo::LettreTypeOrganisme(0), "F");
  EXPECT_EQ(talvo::MotTypeOrganisme(3), cp("Département "));
  // The answer starts with "b div", so finding "A div" first proves the sort. The two entries with
  // id 2 differ in case alone, and the first spelling read is the one kept, as the third pool's
  // division shows further down.
  const auto divisions = talvo::LireDivisionsPoule(
      "<l><d><libelle>b div</libelle><iddivision>2</iddivision></d><d><libelle>A div</libelle><iddivision>1"
      "</iddivision></d><d><libelle>B DIV</libelle><iddivision>2</iddivision></d></l>",
      "Champ");
  ASSERT_EQ(divisions.size(), 2u);  // sorted without case, "B DIV" once
  EXPECT_EQ(divisions[0].libelle, "A div");
  // The link carries the numbers that get stored: cx_poule for the pool and D1 for the division.
  // The second link has no D1, to see what is written when it is missing.
  const std::string poulesDiv1 =
      "<l><p><libelle>Poule B</libelle><lien>cx_poule=17&D1=1234</lien></p><p><libelle>Poule | A</libelle>"
      "<lien>cx_poule=-5</lien></p></l>";
  std::vector<talvo::ItemPoule> liste;
  talvo::AjouterPoules(liste, poulesDiv1, divisions[0], "9");
  talvo::AjouterPoules(liste, poulesDiv1, divisions[0], "9");  // the same division again: nothing new
  // This link has no cx_poule, yet the pool is still listed. It is unticked before the successful
  // save, so it serves as the third ticked row and not as a stored one.
  talvo::AjouterPoules(liste, "<l><p><libelle>Poule C</libelle><lien>x=3&D1=77</lien></p></l>", divisions[1],
                       "9");
  ASSERT_EQ(liste.size(), 3u);
  EXPECT_EQ(liste[0].poule, "Poule B");
  EXPECT_EQ(liste[1].poule, "Poule | A");  // a bar in a label shifts no field
  EXPECT_EQ(liste[1].lien, "cx_poule=-5");
  EXPECT_EQ(liste[2].division, "b div");

  talvo::test::Classeur c;
  CreerTablesConfiguration(c.d);
  talvo::Table& t = c.d.CDSrencontrePoule;
  // A witness row: it must survive the three refusals, and it must be gone once a selection is
  // accepted.
  t.AppendRow({{}, Value(std::string("avant"))});
  // nothing ticked; one pool only for the plan tags; the table kept meanwhile
  EXPECT_FALSE(talvo::EnregistrerPoules(c.d, 0, liste, "Ligue ", "L08"));
  // Ticks all three pools, so the tags -1 and -2, which accept one pool, both have too many. With
  // tag 0 the same function takes several.
  for (auto& p : liste) p.coche = true;
  EXPECT_FALSE(talvo::EnregistrerPoules(c.d, -1, liste, "Ligue ", "L08"));
  EXPECT_FALSE(talvo::EnregistrerPoules(c.d, -2, liste, "Ligue ", "L08"));
  EXPECT_EQ(c.messages.shown.size(), 3u);
  EXPECT_EQ(c.messages.shown[0].text, cp("Aucune poule sélectionnée.\rAbandon\r"));
  EXPECT_EQ(c.messages.shown[1].text,
            cp("Pour la recherche par papMR, une seule poule est autorisée.\rAbandon\r"));
  EXPECT_EQ(c.messages.shown[2].text,
            cp("Pour la construction d'un papMR, une seule poule est autorisée.\rAbandon\r"));
  EXPECT_EQ(t.RowCount(), 1);
  liste[2].coche = false;
  // Two pools stay ticked. The row count goes from 1 to 2 and row 0 holds pool 17, so the save
  // replaces the old content instead of adding to it.
  ASSERT_TRUE(talvo::EnregistrerPoules(c.d, 0, liste, "Ligue ", "L08"));
  ASSERT_EQ(t.RowCount(), 2);
  EXPECT_EQ(talvo::EntierDe(t.Get(0, "ID_POULE")), 17);
  // The division number is the link's D1, 1234, and not the id 1 that the division list gave for
  // "A div".
  EXPECT_EQ(talvo::EntierDe(t.Get(0, "ID_DIVISION")), 1234);
  // The minus sign of cx_poule=-5 is kept, and the missing D1 is stored as 0.
  EXPECT_EQ(talvo::EntierDe(t.Get(1, "ID_POULE")), -5);
  EXPECT_EQ(talvo::EntierDe(t.Get(1, "ID_DIVISION")), 0);
  EXPECT_EQ(talvo::EntierDe(t.Get(1, "ID_EPREUVE")), 9);
  EXPECT_EQ(talvo::TexteDe(t.Get(1, "POULE")), "Poule | A");
  EXPECT_EQ(talvo::TexteDe(t.Get(1, "TYPE_ORGANISME")), "Ligue ");
}

TEST(RecherchePoules, RencontresDUnePoule) {
  // Five entries, one per case: a complete match, a match without a second team, one dated after
  // the period, the first match again, and one dated 06/12/2025, inside the period, whose link has
  // no renc_id.
  const std::string reponse =
      "<l>"
      "<m><libelle>Tour n 1 du 05/12/2025</libelle><lien>renc_id=301&phase=2&equip_id1=11&equip_id2=12</lien>"
      "<equa> A 1 </equa><equb>B 2</equb></m>"
      "<m><libelle>Tour n 2 du 15/12/2025</libelle><lien>renc_id=302&equip_id1=13&equip_id2=</lien>"
      "<equa>C 1</equa><equb></equb></m>"
      "<m><libelle>Tour n 3 du 16/12/2025</libelle><lien>renc_id=303</lien><equa>D</equa><equb>E</equb></m>"
      "<m><libelle>Tour n 1 du 05/12/2025</libelle><lien>renc_id=301</lien><equa>A 1</equa><equb>B "
      "2</equb></m>"
      "<m><libelle>du 06/12/2025</libelle><lien>pas_de_match</lien></m>"
      "</l>";
  std::vector<talvo::RencontrePoule> liste;
  int demandes = 0;
  // The period is given year first while the labels write the day first: "du 05/12/2025" has to be
  // matched with "25/12/05". The pool's own link supplies 44 from cx and 700 from D1.
  talvo::AjouterRencontresPoule(liste, reponse, {"cx=44&D1=700", "R2 / Poule 4", "9", "Champ", "1500"},
                                "25/12/05", "25/12/15", [&](const std::string& id) {
                                  // Counts the detail requests. Two calls for five entries show
                                  // that the late match, the repeated one and the one without an
                                  // id are dropped before the server is asked about them.
                                  ++demandes;
                                  return "<r><m><tour>T" + id + "</tour><journee>J3</journee></m></r>";
                                });
  // both bounds included, the day after left out, the same match once, no match id no row
  ASSERT_EQ(liste.size(), 2u);
  EXPECT_EQ(demandes, 2);
  EXPECT_EQ(liste[0].idRencontre, "301");
  // The spaces around " A 1 " in the answer are trimmed before the two names are joined.
  EXPECT_EQ(liste[0].Texte(), "A 1   -   B 2");
  EXPECT_EQ(liste[0].phase, "2");
  EXPECT_EQ(liste[0].idEquipe1, "11");
  EXPECT_EQ(liste[0].idEquipe2, "12");
  // Both halves come from the detail answer, J3 from journee and T301 from tour, and not from the
  // "Tour n 1" of the label.
  EXPECT_EQ(liste[0].JourTour(), "J3 / T301");
  EXPECT_EQ(liste[0].idPoule, "44");
  EXPECT_EQ(liste[0].idDivision, "700");
  // An empty second team is shown as "Exempt", and its empty equip_id2 becomes "0" rather than an
  // empty text.
  EXPECT_EQ(liste[1].equb, "Exempt");
  EXPECT_EQ(liste[1].idEquipe2, "0");
}

// Builds a sheet header from one pool match. The two teams are made to differ: side A is an
// entente of several clubs with a known id, side X has no team id and the club number 99999999.
TEST_F(ClientCentral, EnteteDUneRencontreDePoule) {
  Reseau reseau;
  SansFenetres fenetres;
  Organismes(c.d);
  talvo::ServicesConstruction s{*client, ContexteRecherche{reseau, *client}, fenetres, {}, {}};
  serveur.Repondre(
      "/sportif/apirencontre/info_rencontre.php",
      "<r><m><idorga>1500</idorga><orgacd>L08</orgacd><division>R2</division><poule>POULE b</poule>"
      "<date>05/12/25</date><journee>3</journee></m>"
      "<e><idequipe>11</idequipe><club>08750001</club><clubentente>08750003/08750004/08750005"
      "</clubentente><libelle>ENTENTE ABC 2</libelle></e>"
      "<e><idequipe></idequipe><club>99999999</club><clubentente>99999999</clubentente><libelle>"
      "CLUB B 3</libelle></e></r>");
  // The part after # ties the answer to one club number, so this name is served for club 08750001
  // and not for another club.
  serveur.Repondre("/mobile/pxml/xml_recup_club.php#numero=08750001",
                   "<l><c><numero>08750001</numero><nom>NOM UN</nom><nomcourt>UN</nomcourt></c></l>");
  serveur.Repondre("/mobile/pxml/xml_club_detail.php", "<l/>");
  talvo::RencontrePoule m;
  // The server's answer holds no tour, so the 2 expected in the header can come only from the
  // match picked in the list.
  m.idRencontre = "301", m.journee = "3", m.tour = "2";
  // Must be set before the call, because the teams are written under the sheet's number: sheet 4
  // gives rows 400 and 401, read back below.
  c.d.FeuilleCourante.IDFEUILLE = 4;
  ASSERT_TRUE(talvo::RemplirEnteteRencontrePoule(c.d, s, m));
  const typeFeuille& f = c.d.FeuilleCourante;
  // The word POULE is removed from "POULE b", and the two-digit year of 05/12/25 is widened to
  // 2025 for the sheet.
  EXPECT_EQ(f.POULERENCONTRE, "b");
  EXPECT_EQ(f.DATERENCONTRE, "05/12/2025");
  EXPECT_EQ(f.tour, 2);
  // The level follows the organism number 1500 of the answer.
  EXPECT_EQ(f.NIVEAURENCONTRE, cp("Régional"));
  EXPECT_EQ(f.IDequipe2, 0);
  const typeEquipe a = LireEquipe(c.d, 400), x = LireEquipe(c.d, 401);
  // The number is 1 although the label ends in 2: for an entente the last digit is not taken as
  // the team number. It is still cut from the label, and the space before it stays.
  EXPECT_EQ(a.NUMEROEQUIPE, 1);  // an entente
  EXPECT_EQ(a.LIBELLE, "ENTENTE ABC ");
  EXPECT_EQ(a.FORFAIT, 2);
  // 99999999 is not kept as a club number: both the club and the entente end up empty.
  EXPECT_EQ(x.NUMEROCLUB, "");
  EXPECT_EQ(x.NUMEROENTENTE, "");
  // Outside an entente the number is read from the end of the label: "CLUB B 3" gives team 3 and
  // the label "CLUB B ".
  EXPECT_EQ(x.NUMEROEQUIPE, 3);
  EXPECT_EQ(x.LIBELLE, "CLUB B ");
  EXPECT_EQ(f.ONGLET, "");  // side X has no short name: the construction asks
}

TEST(Liaisons, ModeleDesLiens) {
  const std::string reponse =
      "<l><r><identification><idrencontre>5</idrencontre></identification><equipeRecevant><idequipe>1</"
      "idequipe>"
      "<club>08750001</club></equipeRecevant></r><r><identification><idrencontre>6</idrencontre></"
      "identification>"
      "<equipeRecevant><club>08750009</club></equipeRecevant></r></l>";
  talvo::ModeleLiaisons l;
  // The search keeps the matches of the club it is given. Match 6 belongs to 08750009 and is left
  // out, hence one line.
  l.AjouterRencontres(reponse, "08750001");
  l.AjouterRencontres(reponse, "08750001");  // a search again adds only what is not listed
  ASSERT_EQ(l.Lignes().size(), 1u);
  // Adding a single match applies no club filter, so match 6 goes in here although the search
  // above skipped it.
  l.AjouterRencontre(talvo::LireRencontres(reponse)[1]);
  ASSERT_EQ(l.Lignes().size(), 2u);
  EXPECT_FALSE(l.UnLien());
  l.Lier(0, 2, "Onglet 2");
  l.Lier(0, 1, "Onglet 1");  // a later drop replaces the tab
  l.Lier(5, 1, "hors");
  EXPECT_EQ(l.Lignes()[0].onglet, 1);
  EXPECT_EQ(l.Lignes()[0].legende, "Onglet 1");
  l.Lier(1, 1, "Onglet 1");  // one tab on a second match leaves the first
  EXPECT_EQ(l.Lignes()[0].onglet, 0);
  EXPECT_EQ(l.Lignes()[0].legende, "");
  EXPECT_EQ(l.Lignes()[1].onglet, 1);
  l.Delier(1);
  EXPECT_EQ(l.Lignes()[1].onglet, 0);
  EXPECT_FALSE(l.UnLien());
  l.Lier(0, 2, "Onglet 2");
  EXPECT_TRUE(l.UnLien());
  // 1000 and 1001 lie on either side of the first bound, so a slip between "less than" and "at
  // most" would show here.
  EXPECT_EQ(talvo::NiveauDIdOrga(1000), cp("Départemental"));
  EXPECT_EQ(talvo::NiveauDIdOrga(1001), cp("Régional"));
  EXPECT_EQ(talvo::NiveauDIdOrga(10001), "Zone");
  EXPECT_EQ(talvo::NiveauDIdOrga(100001), "National");
}

namespace {

// Prepares a saved binder of three sheets whose clubs are chosen so that each one meets the
// server's matches differently. The file has to exist because the copy test compares its bytes
// before and after the refusals.
struct Liaison : ClientCentral {
  void SetUp() override {
    // Overriding SetUp replaces the base version, so it is called by hand, and before anything
    // else uses the fixture.
    ClientCentral::SetUp();
    Organismes(c.d);
    c.d.CheminClasseur = c.racine.path() / "local.zvq";
    // three local sheets: A is the server's visitor, A plays as an entente, no clubs entered
    const char* clubs[3][3] = {
        {"08750002", "", "08750001"}, {"08750007", "08750003", "08750002"}, {"", "", ""}};
    // Sheets are numbered from 1 and the clubs array from 0. The current sheet is reset on each
    // turn so that nothing from the previous one leaks into the next, and both teams are written
    // before the sheet is saved.
    for (int F = 1; F <= 3; ++F) {
      InitialiserFeuilleCourante(c.d);
      c.d.FeuilleCourante.IDFEUILLE = F;
      c.d.FeuilleCourante.PLACEonglet = F;
      c.d.FeuilleCourante.ONGLET = "Onglet " + std::to_string(F);
      c.d.EquipesCourantes[0].NUMEROCLUB = clubs[F - 1][0];
      c.d.EquipesCourantes[0].NUMEROENTENTE = clubs[F - 1][1];
      c.d.EquipesCourantes[1].NUMEROCLUB = clubs[F - 1][2];
      EcrireEquipeCourante(c.d, F * 100, 0);
      EcrireEquipeCourante(c.d, F * 100 + 1, 1);
      EnregistrerFeuille(c.d, F);
    }
    ASSERT_TRUE(EnregistrerClasseur(c.d, 0));
  }
  // Turns pairs of match id and tab into link lines, tab 0 meaning no link. Every line carries the
  // same organism, division, pool and date, so a value found on a sheet can be traced to the link
  // or to the server's answer.
  std::vector<talvo::LigneLiaison> Lignes(std::initializer_list<std::pair<int, int>> liens) {
    std::vector<talvo::LigneLiaison> v;
    for (auto [id, onglet] : liens) {
      talvo::LigneLiaison l;
      l.m.idrencontre = std::to_string(id);
      l.m.idorga = "1500", l.m.iddivision = "700", l.m.idpoule = "44", l.m.date = "05/12/2025";
      l.onglet = onglet;
      l.legende = "Onglet " + std::to_string(onglet);
      v.push_back(l);
    }
    return v;
  }
};

}  // namespace

TEST_F(Liaison, FeuillesLieesEtAttention) {
  // Here the server's host is 08750001 and its visitor 08750002, the reverse of sheet 1, where
  // 08750002 is side A.
  serveur.Repondre(
      "/sportif/apirencontre/info_rencontre.php#idrencontre=901",
      "<r><m><idorga>100001</idorga><division>N1</division><poule>Poule 2</poule><journee>4</journee>"
      "<tour>T2</tour></m><e><idequipe>31</idequipe><club>08750001</club><clubentente/></e><e>"
      "<idequipe>32</idequipe><club>08750002</club><clubentente/></e></r>");
  // The host club 08750005 is on no sheet. Its entente number 08750003 is the one entered for side
  // A of sheet 2, and that is what makes the two match.
  serveur.Repondre(
      "/sportif/apirencontre/info_rencontre.php#idrencontre=902",
      "<r><m><idorga>1500</idorga></m><e><idequipe>41</idequipe><club>08750005</club><clubentente>"
      "08750003</clubentente></e><e><idequipe>42</idequipe><club>08750002</club><clubentente/></e></r>");
  serveur.Repondre("/sportif/apirencontre/info_rencontre.php#idrencontre=903", "<r><m/></r>");  // short
  for (const char* id : {"905", "906"})
    serveur.Repondre(std::string("/sportif/apirencontre/info_rencontre.php#idrencontre=") + id,
                     "<r><m/><e><club>08750008</club></e><e><club>08750009</club></e></r>");
  serveur.Repondre("/mobile/pxml/xml_club_detail.php", "<l/>");
  // Tabs 1 and 3 are used twice. Match 906 is tried after 901 has already linked sheet 1 and must
  // not undo it, and 904 has no tab, so it brings neither a link nor a warning.
  const auto bilan = talvo::LierFeuilles(
      c.d, *client, Lignes({{901, 1}, {902, 2}, {903, 3}, {905, 3}, {906, 1}, {904, 0}}), {});
  EXPECT_EQ(bilan.liees, 2);  // mixed links: sheets were linked (the window's tag 1)
  // The warnings follow the order of the links. Sheet 3 has no clubs, so match 905 is reported as
  // teams not entered and not as a mismatch.
  EXPECT_EQ(bilan.attention, cp("La rencontre Onglet 3 n'a pas pu être lue sur ZUNO\r"
                                "Les équipes de la rencontre Onglet 3 ne sont pas saisies\r"
                                "La rencontre ZUNO n° 906 ne correspond pas à la feuille Onglet 1\r"));
  EXPECT_TRUE(c.messages.Contient("attention\r\r"));
  ChargerFeuille(c.d, 1);
  // A reference to the current sheet, not a copy: loading sheet 2 changes what it shows, so these
  // checks have to come first.
  const typeFeuille& f = c.d.FeuilleCourante;
  EXPECT_EQ(f.IDrencontre, 901);
  EXPECT_EQ(f.LETTRECLUBRECEVANT, "X");  // A is the server's visitor
  EXPECT_EQ(f.IDequipe1, 32);            // team A's own server id, the visitor's
  EXPECT_EQ(f.IDequipe2, 31);
  EXPECT_EQ(f.NIVEAURENCONTRE, "National");
  EXPECT_EQ(f.POULERENCONTRE, "2");
  EXPECT_EQ(f.tour, 2);
  // L08 comes from the link's organism 1500, while the level above follows the 100001 of the
  // server's answer.
  EXPECT_EQ(f.ORGANISME, "L08");
  EXPECT_EQ(f.IDpoule, "44");
  EXPECT_EQ(f.DATETHEORIQUE, "05/12/2025");
  ChargerFeuille(c.d, 2);
  EXPECT_EQ(c.d.FeuilleCourante.IDrencontre, 902);  // A recognised by its entente
  EXPECT_EQ(c.d.FeuilleCourante.LETTRECLUBRECEVANT, "A");
  ChargerFeuille(c.d, 3);
  EXPECT_LE(c.d.FeuilleCourante.IDrencontre, 0);  // left as it was
}

TEST_F(Liaison, CopieDesIdentifiantsEtSesRefus) {
  // the reference sheet, built from the server
  talvo::Table& t = c.d.CDSfeuilles;
  // The ids are written straight into the table to stand for a sheet built from the server. The
  // pool is stored as "p12" to see that its digits alone reach the other sheet.
  const int r2 = t.FindRow("IDFEUILLE", Value(int32_t(2)));
  t.Set(r2, "IDrencontre", Value(int32_t(777)));
  t.Set(r2, "IDorganisme", Value(int32_t(1500)));
  t.Set(r2, "IDequipe1", Value(int32_t(71)));
  t.Set(r2, "IDpoule", Value(std::string("p12")));
  t.Set(r2, "IDdivision", Value(int32_t(0)));
  ASSERT_TRUE(EnregistrerClasseur(c.d, 0));
  std::string avant;
  // Keeps the file's bytes after the last wanted save, as the measure for the refusals below.
  ASSERT_TRUE(talvo::LireFichier(c.d.CheminClasseur, avant));

  const talvo::IdentifiantsFeuille courante = talvo::IdentifiantsDeFeuille(c.d, 1);
  talvo::IdentifiantsFeuille reference = talvo::IdentifiantsDeFeuille(c.d, 2);
  reference.idDivision = "aucun";  // no digits: 0
  EXPECT_EQ(reference.nomEquipe1, LireEquipe(c.d, 200).NOMCLUB);
  EXPECT_EQ(talvo::OngletsDuClasseur(c.d), (std::vector<std::string>{"Onglet 1", "Onglet 2", "Onglet 3"}));
  talvo::EtatConnexion etat;
  // Builds a request that is online and whose login step fills the connection state and returns 1.
  // The team pass and the user's domain vary, since these decide whether the copy is allowed.
  auto login = [&](const char* pass, const char* domaine) {
    return talvo::DemandeCopie{true, [&etat, pass, domaine] {
                                 etat.LoginZuno = "moi";
                                 etat.MotDePasseZuno = "secret";
                                 etat.PassEquipeSaisi = pass;
                                 etat.DomaineUtilisateur = domaine;
                                 return 1;
                               }};
  };
  serveur.Repondre("/sportif/apirencontre/info_rencontre.php#idrencontre=777",
                   "<r><c><idcontrole>CTRL9</idcontrole></c></r>");
  // Each request has a single obstacle: offline, a team pass entered, no reference chosen, or no
  // right on the organism. The last domain is "L088 D75": L08 is only the beginning of L088, so
  // codes must be compared whole.
  struct Refus {
    talvo::DemandeCopie demande;
    const talvo::IdentifiantsFeuille* ref;
    const char* message;
  } refus[] = {
      {{false, {}}, &reference, "Vous n'êtes pas connecté au Web.\rAbandon\r"},
      {login("PASS1", "L08"), &reference,
       "Vous devez vous connecter obligatoirement avec vos LOGIN / MOT DE PASSE"},
      {login("", "L08"), nullptr, "Vous n'avez pas choisi la feuille \"référence\"\rAbandon\r"},
      {login("", "L088 D75"), &reference, "Vous n'avez pas les droits sur cet organisme\rAbandon\r"},
  };
  for (const Refus& k : refus) {
    SCOPED_TRACE(k.message);
    EXPECT_FALSE(talvo::CopierIdentifiants(c.d, *client, etat, courante, k.ref, k.demande));
    EXPECT_TRUE(Contient(Messages().back(), cp(k.message)));
  }
  std::string apres;
  ASSERT_TRUE(talvo::LireFichier(c.d.CheminClasseur, apres));
  EXPECT_EQ(apres, avant);  // the binder file unchanged
  // abandoned login: silent
  EXPECT_FALSE(
      talvo::CopierIdentifiants(c.d, *client, etat, courante, &reference, {true, [] { return -1; }}));
  EXPECT_TRUE(Messages().empty());

  ASSERT_TRUE(talvo::CopierIdentifiants(c.d, *client, etat, courante, &reference, login("", "D75,L08")));
  // The control code in the answer for match 777 ends up in the connection state as the
  // certificate.
  EXPECT_EQ(etat.CertificatRencontre, "CTRL9");
  // Reads the binder again from disk, so the values checked are the saved ones and not those still
  // in memory.
  talvo::test::ClasseurRelu relu(c.racine.path(), c.d.CheminClasseur);
  ASSERT_TRUE(relu.lu);
  ChargerFeuille(relu.d, 1);
  EXPECT_EQ(relu.d.FeuilleCourante.IDrencontre, 777);
  EXPECT_EQ(relu.d.FeuilleCourante.IDequipe1, 71);
  EXPECT_EQ(relu.d.FeuilleCourante.IDorganisme, 1500);
  EXPECT_EQ(relu.d.FeuilleCourante.IDdivision, 0);
  EXPECT_EQ(relu.d.FeuilleCourante.IDpoule, "12");

  // a sheet holding the reference's two teams on the other sides: each keeps its own team's id
  t.Set(r2, "IDequipe2", Value(int32_t(72)));
  // The names differ by their last digit alone. Sheet 2 gets "2" then "1" and sheet 3 gets "1"
  // then "2", so the sides can be paired only on the full name.
  const char* noms[2] = {"AS ETOILE 2", "AS ETOILE 1"};
  for (int s = 0; s < 2; ++s) {
    typeEquipe e = LireEquipe(c.d, 200 + s);
    e.NOMCLUB = noms[s];
    EcrireEquipe(c.d, e, 200 + s);
    e = LireEquipe(c.d, 300 + s);
    e.NOMCLUB = noms[1 - s];
    EcrireEquipe(c.d, e, 300 + s);
  }
  // Read again because the earlier copy of these values was taken before the names and the second
  // id changed.
  reference = talvo::IdentifiantsDeFeuille(c.d, 2);
  ASSERT_TRUE(talvo::CopierIdentifiants(c.d, *client, etat, talvo::IdentifiantsDeFeuille(c.d, 3), &reference,
                                        login("", "D75,L08")));
  talvo::test::ClasseurRelu inverse(c.racine.path(), c.d.CheminClasseur);
  ASSERT_TRUE(inverse.lu);
  ChargerFeuille(inverse.d, 3);
  EXPECT_EQ(inverse.d.FeuilleCourante.IDrencontre, 777);
  // Side 1 of sheet 3 is "AS ETOILE 1", which is side 2 of the reference with id 72. Copying side
  // by side would have given 71.
  EXPECT_EQ(inverse.d.FeuilleCourante.IDequipe1, 72);
  EXPECT_EQ(inverse.d.FeuilleCourante.IDequipe2, 71);
}
