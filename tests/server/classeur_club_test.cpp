// Binders built from a club's server matches: the club entry, the choice of the matches, the
// header of a sheet from a match and the construction against the stand-in central server, the
// header dialog scripted.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "core/accesseurs.h"
#include "core/classeur.h"
#include "core/feuille_courante.h"
#include "core/format_conteneur.h"
#include "core/tables_classeur.h"
#include "core/texte.h"
#include "entry/entete.h"
#include "server/classeurs/construction_classeur.h"
#include "support/classeur_relu.h"
#include "support/client_central.h"

namespace fs = std::filesystem;
using talvo::cp;
using talvo::Value;
using talvo::test::ClientCentral;

namespace {

struct Reseau : talvo::EtatReseau {
  bool ConnexionInternet() const override { return true; }
};

// The id follows the first letter: L codes get 1500 and D codes 200. The tests lean on what is
// absent as much as on what is present: D2A is here and D33 is not, so typing "2a" is accepted and
// "33" refused.
void Organismes(TDATA& d) {
  for (const char* code : {"L08", "D75", "D2A", "L10", "D92"})
    d.CDSorganismes.AppendRow({Value(std::string(code)), Value(std::string("Organisme ") + code),
                               Value(int32_t(code[0] == 'L' ? 1500 : 200)), Value(std::string(code))});
}

// One match of an info_rencontres answer.
struct M {
  // The defaults describe a complete, ordinary match: club 08750001 receives 08750002, team 11
  // against team 12, in division 700 of L08. Both labels end in a team number, so no question is
  // asked about it. A test overrides just the fields its case depends on.
  std::string id, idorga = "1500", orgacd = "L08", division = "Régionale 2", poule = "Poule 4",
                  date = "12/12/25", phase = "Phase 1", iddivision = "700", idequipeR = "11",
                  libelleR = "CLUB A 2", clubR = "08750001", ententeR, idequipeD = "12",
                  libelleD = "CLUB B 3", clubD = "08750002", ententeD, epreuve = "Championnat";
};

// Values go in unescaped, so a field holding "<" or "&" would break the answer. The day, the tour,
// the short division and the pool id are fixed here; the header tests expect that day ("3") and
// pool id ("44") back.
std::string Xml(const M& m) {
  auto e = [](const char* n, const std::string& v) {
    return "<" + std::string(n) + ">" + cp(v) + "</" + n + ">";
  };
  return "<rencontre><identification>" + e("idrencontre", m.id) + e("idorga", m.idorga) +
         e("orgacd", m.orgacd) + e("division", m.division) + e("divisionc", "R2") + e("poule", m.poule) +
         e("date", m.date) + e("journee", "3") + e("tour", "T1") + e("epreuve", m.epreuve) +
         e("phase", m.phase) + e("iddivision", m.iddivision) + e("idpoule", "44") +
         "</identification><equipeRecevant>" + e("idequipe", m.idequipeR) + e("libelle", m.libelleR) +
         e("club", m.clubR) + e("clubentente", m.ententeR) + "</equipeRecevant><equipeDeplace>" +
         e("idequipe", m.idequipeD) + e("libelle", m.libelleD) + e("club", m.clubD) +
         e("clubentente", m.ententeD) + "</equipeDeplace></rencontre>";
}

std::string Liste(std::initializer_list<M> ms) {
  std::string s = "<liste>";
  for (const M& m : ms) s += Xml(m);
  return s + "</liste>";
}

// The header dialog, the type picker and the tabs, scripted.
struct FenetresTest : talvo::FenetresConstruction {
  // Must be the data the construction works on, since the scripted dialog reads, changes and saves
  // the current sheet through it.
  TDATA& d;
  std::vector<int> tags;   // the tags the header dialog returns in turn (1 when none left)
  std::vector<int> codes;  // the picker's answers
  std::vector<std::string> legendes, rencontresPicker;
  std::vector<int> ids;
  std::vector<talvo::Onglet> onglets;
  std::vector<typeFeuille> vues;             // the sheet as the header dialog saw it
  std::function<void(typeFeuille&)> saisie;  // what the user types in the header dialog
  std::vector<std::string> lieux;            // the hall the header dialog shows
  explicit FenetresTest(TDATA& dd) : d(dd) {}
  // Plays one passage of the header dialog: note the caption, work out the hall, photograph the
  // sheet, apply the scripted typing, then save unless the tag is 0. The recorded lists grow
  // together, so index i in each of them is the i-th opening of the dialog.
  int SaisirEntete(const std::string& l, int id, const DernieresRencontres& dernieres) override {
    legendes.push_back(l);
    // the hall the real dialog fills its box with (its filling adjusts the sheet, put back here)
    const typeFeuille avant = d.FeuilleCourante;
    const auto equipes = d.EquipesCourantes;
    ChampsEntete champs;
    RemplirCartoucheRencontre(d, champs, dernieres);
    lieux.push_back(champs.lieu);
    d.FeuilleCourante = avant;
    d.EquipesCourantes = equipes;
    ids.push_back(id);
    // Taken before the scripted typing, so the copy holds what the construction proposed and not
    // what the user made of it.
    vues.push_back(d.FeuilleCourante);
    if (saisie) saisie(d.FeuilleCourante);
    const int tag = tags.empty() ? 1 : tags.front();
    if (!tags.empty()) tags.erase(tags.begin());
    // A tag of 0 plays a header that is left: neither the sheet nor the binder is saved, and the
    // construction then has to drop that sheet.
    if (tag != 0) {
      EnregistrerFeuille(d, d.FeuilleCourante.IDFEUILLE);
      EnregistrerClasseur(d, 0);
    }
    return tag;
  }
  // Answers run out as 0, which stands for a picker closed without a choice; the match is then
  // left out.
  int ChoisirTypeFeuille(const std::string& r) override {
    rencontresPicker.push_back(r);
    const int c = codes.empty() ? 0 : codes.front();
    if (!codes.empty()) codes.erase(codes.begin());
    return c;
  }
  void AjouterOnglet(const talvo::Onglet& o) override { onglets.push_back(o); }
};

struct ClasseurClub : ClientCentral {
  Reseau reseau;
  FenetresTest fenetres{c.d};
  std::vector<std::string> basesDemandees;
  // Declared last, so it is destroyed before the network state and the scripted windows it was
  // built from.
  std::unique_ptr<talvo::ServicesConstruction> s;

  // The base set-up comes first because the client, the server and the data used below belong to
  // it. What follows prepares the answers shared by the tests; a test adds its own rule or default
  // sheet when it needs one.
  void SetUp() override {
    ClientCentral::SetUp();
    Organismes(c.d);
    talvo::ReglagesServeur r = Reglages();
    r.siteWeb = serveur.Adresse();
    client->DefinirReglages(r);
    c.d.CheminClasseur = c.racine.path() / "club.zvq";
    s = std::make_unique<talvo::ServicesConstruction>(
        talvo::ServicesConstruction{*client, ContexteRecherche{reseau, *client}, fenetres,
                                    [this](TDATA&, talvo::ClientZuno&, const std::string& n, fs::path&) {
                                      // Notes which club's base was asked for and reports failure,
                                      // so no base counts as updated. That is why a report reads
                                      // "Aucune base n'a été mise à jour".
                                      basesDemandees.push_back(n);
                                      return false;
                                    },
                                    [](TDATA& d) { talvo::IntegrerInscritsBaseArbitres(d); }});
    // The short name is C plus the last two digits, so 08750001 becomes C01 and 08750002 becomes
    // C02. These are the names found in the tab "C01 2 / C02 4".
    for (const char* n : {"08750001", "08750002"})
      serveur.Repondre(std::string("/mobile/pxml/xml_recup_club.php#numero=") + n,
                       std::string("<liste><club><numero>") + n + "</numero><nom>NOM " + n +
                           "</nom><nomcourt>C" + std::string(n).substr(6) + "</nomcourt></club></liste>");
    serveur.Repondre(
        "/mobile/pxml/xml_club_detail.php#club=08750001",
        "<liste><club><villesalle>Gymnase Nord</villesalle><nomcor>DUPONT</nomcor><prenomcor>Jean"
        "</prenomcor><mailcor>j@d.fr</mailcor><telcor>0102</telcor></club></liste>");
    // An empty list: this club has no hall or correspondent to give, which the test on the empty
    // hall relies on.
    serveur.Repondre("/mobile/pxml/xml_club_detail.php#club=08750002", "<liste/>");
    serveur.Repondre("/mobile/pxml/xml_param_division.php", "<param><categ>SEN</categ></param>");
  }

  // Serves a one-row rule table for a division as the L08 file, the organism matches have by
  // default. Its values differ from those a sheet gets without a rule (42 points against 14, 15H00
  // against 20H00), so a test can tell where a setting came from.
  void RegleDivision(int division, int code, int comptage = 1) {
    talvo::Table t = talvo::SqueletteDe(c.d.CDSregleCompo);
    const int r = t.AppendRow();
    // Deliberately not the division number: once copied into the binder, the row must carry the
    // division's id (700) here instead of 999.
    t.Set(r, "IDREGLECOMPO", Value(int32_t(999)));
    t.Set(r, "IDDIVISION", Value(int32_t(division)));
    t.Set(r, "GENREFEUILLE", Value(int32_t(code)));
    t.Set(r, "COMPTAGE", Value(int32_t(comptage)));
    t.Set(r, "SETS", Value(int32_t(3)));
    t.Set(r, "POINTSRENCONTRE", Value(int32_t(42)));
    t.Set(r, "TITREGENERAL", Value(std::string("Titre regle")));
    t.Set(r, "SEXE", Value(int32_t(1)));
    t.Set(r, "RGSCOREACQUIS", Value(int32_t(1)));
    t.Set(r, "DIVISIONRENCONTRE", Value(std::string("R2 regle")));
    t.Set(r, "HEURERENCONTRE", Value(int32_t(15)));
    t.Set(r, "MINUTESRENCONTRE", Value(int32_t(0)));
    serveur.Repondre("/sportif/talvo/reglesCompo/L08.Rcfg", t.SaveToImage());
  }

  // Adds a default sheet of club 08750001 for one team. The values are given by position, so they
  // must follow the column order of the table. The offset counts days: with 2, a match dated
  // 12/12/2025 by the server is proposed for 14/12/2025. The start is 19H45, with counting 2, 4
  // winning sets and 30 points.
  void Defaut(int idEquipe, int code, int decalage) {
    c.d.CDSconfig.AppendRow({{},
                             Value(std::string("08750001")),
                             {},
                             {},
                             Value(int32_t(code)),
                             Value(int32_t(0x123456)),
                             Value(int32_t(decalage)),
                             Value(int32_t(19)),
                             Value(int32_t(45)),
                             Value(int32_t(2)),
                             Value(int32_t(4)),
                             Value(int32_t(30)),
                             {},
                             {},
                             Value(std::string("Div defaut")),
                             Value(int32_t(2)),
                             Value(std::string("Titre defaut")),
                             Value(int32_t(0)),
                             {},
                             {},
                             Value(int32_t(idEquipe))});
  }

  // Each match is wrapped in an answer of its own and read back by the real reader, so the
  // construction receives what the server's XML yields and not a structure filled by hand. The
  // line numbers start at 1.
  talvo::BilanConstruction Construire(std::initializer_list<M> ms) {
    std::vector<talvo::RencontreChoisie> v;
    int ligne = 1;
    for (const M& m : ms) {
      auto l = talvo::LireRencontres(Liste({m}));
      EXPECT_EQ(l.size(), 1u);
      // The checked access throws if the match could not be read, where an unchecked one would go
      // past the end of an empty list.
      v.push_back({ligne++, l.at(0)});
    }
    return talvo::ConstruireClasseurClub(c.d, *s, v);
  }

  // Loading replaces the current sheet of the binder; the copy returned stays valid when another
  // sheet is loaded afterwards.
  typeFeuille Feuille(int F) {
    ChargerFeuille(c.d, F);
    return c.d.FeuilleCourante;
  }
};

}  // namespace

TEST(SaisieClub, UnNumeroUnComiteOuUnNom) {
  talvo::test::Classeur c;
  CreerTablesConfiguration(c.d);
  Organismes(c.d);
  // Either a request comes out or a refusal does. Letters are put in upper case, so "2a" asks for
  // dep=2A and "pomarez" for POMAREZ. Four digits are neither a club number nor a committee and
  // are answered like an empty entry.
  const struct {
    const char* saisie;
    const char* parametres;
    const char* refus;
  } cas[] = {
      {"08750012", "&numero=08750012&rmode=XML", ""},
      {"08990012", "", "Ceci ne peut pas être un numéro de club!"},
      {"2a", "&dep=2A&rmode=XML", ""},
      {"33", "", "D33 ne peut pas être un code Comité!"},
      {"pomarez", "&nom=POMAREZ&rmode=XML", ""},
      {"", "", "Saisissez"},
      {"1234", "", "Saisissez"},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.saisie);
    const talvo::SaisieClub s = talvo::AnalyserSaisieClub(c.d, k.saisie);
    EXPECT_EQ(s.parametres, k.parametres);
    // Compares the start of the message, so "Saisissez" is enough for the longer text that asks
    // for an entry.
    EXPECT_EQ(s.refus.rfind(cp(k.refus), 0), 0u) << s.refus;
  }
}

TEST(SaisieClub, ReponseDesClubs) {
  // The server's code for too many results is recognised despite the spaces around it. An empty
  // list and a text that is no XML both end in the same "nothing found" message.
  EXPECT_EQ(talvo::LireReponseClubs(" erreur2 ").refus, cp("trop de résultat.\rModifiez votre saisie"));
  EXPECT_EQ(talvo::LireReponseClubs("<liste/>").refus, cp("Aucune réponse trouvée"));
  EXPECT_EQ(talvo::LireReponseClubs("pas du xml").refus, cp("Aucune réponse trouvée"));
  const auto deux = talvo::LireReponseClubs(
      "<liste><club><numero>08750001</numero><nom>PONT</nom></club><club><numero>08750002</numero><nom>VAL | "
      "X"
      "</nom></club></liste>");
  EXPECT_EQ(deux.clubs, (std::vector<std::string>{"PONT | 08750001", "VAL | X | 08750002"}));
  // Accepts a listed line or a bare number, trims the spaces and keeps a number once: the first
  // two entries are the same club, so three entries give two numbers.
  EXPECT_EQ(talvo::NumerosClubs({"PONT | 08750001", "08750001", " 08750002 "}),
            (std::vector<std::string>{"08750001", "08750002"}));
  EXPECT_EQ(talvo::NumeroDeLigneClub("VAL | X | 08750002"), "X | 08750002");  // the first bar, as listed
}

// Without away matches, a match is kept when the club receives, when it belongs to the receiving
// entente, or when it is the visitor of an exempt side. Asking for away matches adds number 2,
// where the club merely travels.
TEST(RencontresClub, ChoixDesRencontres) {
  const std::string club = "08750001";
  M domicile{"1"};
  M exterieur{"2"};
  exterieur.clubR = "08750009", exterieur.clubD = club;
  M exempt{"3"};
  // An empty receiving team id marks the exempt side. The club is the visitor here, yet the match
  // stays in the home list.
  exempt.clubR = "08750009", exempt.idequipeR = "", exempt.clubD = club;
  M derby{"4"};
  // The club plays on both sides; it must still come out once.
  derby.clubD = club;
  M entente{"5"};
  entente.clubR = "08750009", entente.ententeR = club;
  M sansId{""};
  M phase2{"6"};
  phase2.phase = "Phase 2";
  M phaseVide{"7"};
  phaseVide.phase = "";
  const std::string reponse = Liste({domicile, exterieur, exempt, derby, entente, sansId, phase2, phaseVide});
  auto ids = [](const std::vector<talvo::typeRencontreXML>& l) {
    std::string s;
    for (const auto& m : l) s += m.idrencontre;
    return s;
  };
  EXPECT_EQ(ids(talvo::ChoisirRencontres({{club, reponse}}, false)), "134567");
  EXPECT_EQ(ids(talvo::ChoisirRencontres({{club, reponse}}, true)), "1234567");
  // a match of two clubs of the list, listed once
  EXPECT_EQ(ids(talvo::ChoisirRencontres({{club, reponse}, {"08750002", reponse}}, true)), "1234567");
  // The list is 1, 3, 4, 5, 6, 7. A match without an id would add nothing to the joined string, so
  // the positions are what prove it is dropped: were it kept, index 4 would hold its phase "1"
  // instead of the "2" of match 6.
  const auto l = talvo::ChoisirRencontres({{club, reponse}}, false);
  EXPECT_EQ(l[4].phase, "2");
  EXPECT_EQ(l[5].phase, "1");
  EXPECT_EQ(l[0].libelleR, "CLUB A 2");
  EXPECT_EQ(l[0].division, cp("Régionale 2"));
  // An unclosed list is refused as a whole, even though the match inside it is well formed.
  EXPECT_TRUE(talvo::LireRencontres("<liste><rencontre/>").empty());
  EXPECT_EQ(talvo::RequeteRencontresClub(" 08750001 ", "01/12/2025", "11/12/2025"),
            "club=08750001&datedeb=01/12/2025&datefin=11/12/2025");
}

TEST(RencontresClub, TextesDesChampsServeur) {
  // A two-digit year is completed to four digits, and a date already complete is left as it is.
  EXPECT_EQ(talvo::DateServeur("12/12/25"), "12/12/2025");
  EXPECT_EQ(talvo::DateServeur("12/12/2025"), "12/12/2025");
  EXPECT_EQ(talvo::PouleSansMot("poule 4"), "4");
  EXPECT_EQ(talvo::PouleSansMot("POULE B"), "B");
  EXPECT_EQ(talvo::PouleSansMot("Poule"), "");
  EXPECT_EQ(talvo::NiveauDeCode("F"), "National");
  EXPECT_EQ(talvo::NiveauDeCode("ZO"), "Zone");
  EXPECT_EQ(talvo::NiveauDeCode("L08"), cp("Régional"));
  EXPECT_EQ(talvo::NiveauDeCode("D75"), cp("Départemental"));
  // Departmental is the fallback level, so an empty code gets it as well.
  EXPECT_EQ(talvo::NiveauDeCode(""), cp("Départemental"));
  EXPECT_EQ(talvo::NumeroEquipeLibelle("CLUB A 3"), 3);
  // 99 means that the label gives no usable team number. A number too large to hold is treated
  // like a missing one and does not wrap to some other value; an unreadable phase falls back to
  // "1" in the same way.
  EXPECT_EQ(talvo::NumeroEquipeLibelle("CLUB A 111111111111"), 99);  // beyond 32 bits
  EXPECT_EQ(talvo::NumeroPhase("phase 2"), "2");
  EXPECT_EQ(talvo::NumeroPhase("phase 111111111111"), "1");
  EXPECT_EQ(talvo::NumeroEquipeLibelle("CLUB"), 99);
  EXPECT_EQ(talvo::NumeroEquipeLibelle("CLUB A"), 99);
  // The department is read from the third and fourth characters: 08 72 0001 gives D72.
  EXPECT_EQ(talvo::OrganismeDuClub("08720001"), "D72");
  EXPECT_EQ(talvo::NumerosEntente("08750001"), (std::vector<std::string>{"08750001"}));
  EXPECT_EQ(talvo::NumerosEntente("08750001/08750002"), (std::vector<std::string>{"08750001", "08750002"}));
  EXPECT_EQ(talvo::NumerosEntente("08750001/08750002/08750003"),
            (std::vector<std::string>{"08750001", "08750002", "08750003"}));
}

TEST_F(ClasseurClub, EnteteDUneRencontreChampParChamp) {
  M m{"501"};
  m.ententeD = "08750009";
  m.libelleD = "CLUB B";  // no team number: asked
  // The first answer is no number, so the question comes back and the second answer, 4, is the one
  // kept.
  c.messages.RepondreTexte(std::string("x"));
  c.messages.RepondreTexte(std::string("4"));
  // The sheet number fixes the team rows: sheet number times 100 for the receiving team, plus 1
  // for the visitors, hence rows 700 and 701 below.
  c.d.FeuilleCourante.IDFEUILLE = 7;
  ASSERT_TRUE(talvo::RemplirEnteteRencontreClub(c.d, *s, talvo::LireRencontres(Liste({m}))[0]));
  const typeFeuille& f = c.d.FeuilleCourante;
  EXPECT_EQ(f.ORGANISME, "L08");
  EXPECT_EQ(f.IDorganisme, 1500);
  EXPECT_EQ(f.LIGUERENCONTRE, "Organisme L08");
  EXPECT_EQ(f.NIVEAURENCONTRE, cp("Régional"));
  EXPECT_EQ(f.POULERENCONTRE, "4");
  EXPECT_EQ(f.DATERENCONTRE, "12/12/2025");
  EXPECT_EQ(f.NUMEROJOURNEE, "3");
  EXPECT_EQ(f.LIEURENCONTRE, "Gymnase Nord");
  EXPECT_EQ(f.IDequipe1, 11);
  EXPECT_EQ(f.IDequipe2, 12);
  EXPECT_EQ(f.ONGLET, "C01 2 / C02 4");  // short names (no setting)
  const typeEquipe a = LireEquipe(c.d, 700), x = LireEquipe(c.d, 701);
  EXPECT_EQ(a.NOMCLUB, "NOM 08750001");
  EXPECT_EQ(a.NUMEROEQUIPE, 2);
  EXPECT_EQ(a.NOMCOR, "DUPONT");
  EXPECT_EQ(x.NUMEROEQUIPE, 4);
  EXPECT_EQ(x.NUMEROENTENTE, "08750009");
  // The entente number is kept even though its name could not be found, so a failed look-up does
  // not lose what the match said.
  EXPECT_EQ(x.NOMENTENTE, "");  // unknown to the server
  EXPECT_EQ(a.FORFAIT, 0);
}

TEST_F(ClasseurClub, EnteteExemptPouleVideEtNumeroRefuse) {
  M m{"502"};
  // No visiting team id makes the match exempt; no pool gives a "/" in the header.
  m.idequipeD = "", m.poule = "";
  c.d.FeuilleCourante.IDFEUILLE = 3;
  ASSERT_TRUE(talvo::RemplirEnteteRencontreClub(c.d, *s, talvo::LireRencontres(Liste({m}))[0]));
  EXPECT_EQ(c.d.FeuilleCourante.POULERENCONTRE, "/");
  EXPECT_EQ(c.d.FeuilleCourante.IDequipe2, 0);
  // Row 300 is the receiving team of sheet 3. The mark 2 sits on the row of the team that is
  // present, while an ordinary match leaves 0 there.
  EXPECT_EQ(LireEquipe(c.d, 300).FORFAIT, 2);
  // a team number asked and not given: the match is left out, saying so
  m.libelleR = "CLUB";
  // No value at all plays a cancelled question, unlike a wrong text, which would be asked again.
  c.messages.RepondreTexte(std::nullopt);
  EXPECT_FALSE(talvo::RemplirEnteteRencontreClub(c.d, *s, talvo::LireRencontres(Liste({m}))[0]));
  EXPECT_TRUE(talvo::test::Contient(Messages().back(), cp("n'est pas construite")));
}

// Crosses a division rule with a team's default sheet. Sheet 1 has both: the rule decides the
// code, title, points and sets, the default the start, day offset and colour. Sheet 2 has the rule
// alone, sheet 3 the default alone, and sheet 4 neither, so it falls back on the match itself and
// the built-in values.
TEST_F(ClasseurClub, LesQuatreSourcesDesReglages) {
  RegleDivision(700, 4014);
  Defaut(11, 8006, 2);
  M regleEtDefaut{"601"};
  M regleSeule{"602"};
  regleSeule.idequipeR = "21", regleSeule.idequipeD = "22";
  M defautVisiteur{"603"};
  // Team 11 is the visitor here and division 800 has no rule, so the default sheet must be found
  // through the visiting team.
  defautVisiteur.iddivision = "800", defautVisiteur.idequipeR = "31", defautVisiteur.idequipeD = "11";
  M niLunNiLautre{"604"};
  niLunNiLautre.iddivision = "900", niLunNiLautre.idequipeR = "41", niLunNiLautre.idequipeD = "42";
  // 4014 proposed, kept (the first button)
  const auto b = Construire({regleEtDefaut, regleSeule, defautVisiteur, niLunNiLautre});
  ASSERT_EQ(b.feuilles, (std::vector<int>{1, 2, 3, 4}));
  // one rule row for the division of two sheets
  EXPECT_EQ(c.d.CDSregleCompo.RowCount(), 1);
  EXPECT_EQ(talvo::EntierDe(c.d.CDSregleCompo.Get(0, "IDREGLECOMPO")), 700);
  // Sheet 1 shows the mix: code 4014 and 42 points from the rule, not the default's 8006 and 30,
  // but 19H45, 14/12/2025 and 0x123456 from the default, not the rule's 15H00. The palette colours
  // follow the sheet number.
  const struct {
    int F;
    int code, comptage, manches, points;
    const char *titre, *genre, *division, *heure, *date;
    int couleur, acquis;
  } attendus[] = {
      {1, 4014, 1, 3, 42, "Titre regle", "Féminin", "R2 regle", "19H45", "14/12/2025", 0x123456, 1},
      {2, 4014, 1, 3, 42, "Titre regle", "Féminin", "R2 regle", "15H00", "12/12/2025",
       talvo::CouleurPalette(2), 1},
      {3, 8006, 2, 4, 30, "Titre defaut", "Mixte", "Div defaut", "19H45", "14/12/2025", 0x123456, 0},
      {4, 4014, 0, 3, 14, "CLUB A 2  /  CLUB B 3", "Masculin", "Régionale 2", "20H00", "12/12/2025",
       talvo::CouleurPalette(4), 0},
  };
  for (const auto& a : attendus) {
    SCOPED_TRACE(a.F);
    const typeFeuille f = Feuille(a.F);
    EXPECT_EQ(f.GENREFEUILLE, a.code);
    EXPECT_EQ(f.COMPTAGE, a.comptage);
    EXPECT_EQ(f.MANCHESGAGNANTES, a.manches);
    EXPECT_EQ(f.POINTSRENCONTRE, a.points);
    EXPECT_EQ(f.TITREGENERAL, cp(a.titre));
    EXPECT_EQ(f.GENRERENCONTRE, cp(a.genre));
    EXPECT_EQ(f.DIVISIONRENCONTRE, cp(a.division));
    EXPECT_EQ(f.HEURERENCONTRE, a.heure);
    EXPECT_EQ(f.DATERENCONTRE, a.date);
    // The offset moves the date of the match, not the theoretical one, which stays the server's:
    // sheet 1 has 14/12/2025 and 12/12/2025 side by side.
    EXPECT_EQ(f.DATETHEORIQUE, "12/12/2025");
    EXPECT_EQ(f.COULEURonglet, a.couleur);
    EXPECT_EQ(f.SCOREACQUIS, a.acquis);
    EXPECT_EQ(f.PASSLIVE, "SEN");
    // With an acquired score the rule sheets stop at 8 games; otherwise the value is one past the
    // last game of the code, so no game reaches it.
    EXPECT_EQ(f.PARTIESCOREACQUIS, a.acquis == 1 ? 8 : NombreParties(a.code) + 1);
  }
  EXPECT_EQ(fenetres.ids, (std::vector<int>{601, 602, 603, 604}));
  EXPECT_EQ(fenetres.legendes[0], "CLUB A 2  /   CLUB B 3");
  // no file of the rules left behind
  EXPECT_FALSE(fs::exists(c.racine.path() / "TALVOconfig" / "L08.Rcfg"));
}

TEST_F(ClasseurClub, CodeProposePuisDernierChoixEt8006EnSoiree) {
  M a{"701"}, b{"702"}, d{"703"};
  // Division 900 has no rule and team 0 no default sheet, so the code has to be asked for each of
  // the three matches.
  for (M* m : {&a, &b, &d}) m->iddivision = "900", m->idequipeR = "0", m->idequipeD = "0";
  // The three answers pair with the picker's list. No opens the picker, which gives 8006; Yes
  // keeps 8006, now proposed because it was the last choice; the second No reopens the picker,
  // whose 0 leaves the match out.
  c.messages.Repondre(talvo::MsgButton::No);   // the picker: 8006
  c.messages.Repondre(talvo::MsgButton::Yes);  // 8006 proposed, kept
  c.messages.Repondre(talvo::MsgButton::No);   // the picker gives nothing: left out
  fenetres.codes = {8006, 0};
  const auto bilan = Construire({a, b, d});
  EXPECT_EQ(bilan.feuilles, (std::vector<int>{1, 2}));
  std::vector<std::string> questions;
  // Other messages may be shown along the way, so the confirmations are picked out before being
  // counted.
  for (const talvo::Message& m : c.messages.shown)
    if (m.kind == talvo::MsgKind::Confirmation) questions.push_back(m.text);
  ASSERT_EQ(questions.size(), 3u);
  EXPECT_TRUE(talvo::test::Contient(questions[0], OrdrePartiesCode(4014)));
  EXPECT_TRUE(talvo::test::Contient(questions[1], OrdrePartiesCode(8006)));
  EXPECT_EQ(fenetres.rencontresPicker[0], cp("Championnat\r\rRégionale 2 / Poule 4"));
  // the header dialog saw the evening start and the counting of its code
  EXPECT_EQ(fenetres.vues[0].HEURERENCONTRE, "20H30");
  // Both values come with code 8006. A sheet of code 4014 without a rule or a default starts at
  // 20H00 with counting 0.
  EXPECT_EQ(fenetres.vues[0].COMPTAGE, 2);
  EXPECT_EQ(Feuille(2).GENREFEUILLE, 8006);
  EXPECT_EQ(NombreFeuilles(c.d), 2);
}

// A pool binder over several days, no rule nor default sheet: a sheet takes the previous sheet's
// date and time only when the server dates both on the same day, else its own server date.
TEST_F(ClasseurClub, PouleSurPlusieursDatesChaqueJourSaDate) {
  const struct {
    int id;
    const char* dateServeur;
    const char* dateVue;  // what the header dialog is offered
    const char* heureVue;
  } cas[] = {
      {7101, "30/12/2026", "30/12/2026", "20H00"},
      {7102, "30/12/2026", "31/12/2026", "18H30"},  // the first sheet's date and time as confirmed
      {7105, "06/01/2027", "06/01/2027", "20H00"},
      {7106, "06/01/2027", "06/01/2027", "20H00"},
  };
  std::vector<talvo::DescriptionFeuille> feuilles;
  for (const auto& k : cas) {
    // Describes the sheet directly, without a server match: the date is the server's day that gets
    // compared from one sheet to the next, and the callback fills the current sheet when its turn
    // comes.
    talvo::DescriptionFeuille e;
    e.ligne = k.id;
    e.poule = true;
    e.date = k.dateServeur;
    e.legende = std::to_string(k.id);
    const int id = k.id;
    e.remplirEntete = [id](TDATA& dd) {
      dd.FeuilleCourante.IDrencontre = id;
      dd.FeuilleCourante.IDdivision = 900;
      dd.FeuilleCourante.ONGLET = std::to_string(id);
      return true;
    };
    feuilles.push_back(std::move(e));
  }
  // the user moves the first sheet to the next evening
  fenetres.saisie = [](typeFeuille& f) {
    // Typed after the dialog's view was copied, so the first view still shows 30/12/2026 at 20H00.
    // The move is seen from sheet 7102 on, which shares that server day.
    if (f.IDrencontre == 7101) f.DATERENCONTRE = "31/12/2026", f.HEURERENCONTRE = "18H30";
  };
  const auto bilan = talvo::ConstruireClasseurDescrit(c.d, *s, feuilles, 4014);
  ASSERT_EQ(bilan.feuilles.size(), 4u);
  ASSERT_EQ(fenetres.vues.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(fenetres.vues[i].DATERENCONTRE, cas[i].dateVue) << cas[i].id;
    EXPECT_EQ(fenetres.vues[i].HEURERENCONTRE, cas[i].heureVue) << cas[i].id;
  }
  // Read back from the file, to check that the third sheet was saved with its own day and not with
  // the 31/12/2026 confirmed earlier.
  talvo::test::ClasseurRelu relu(c.racine.path(), c.d.CheminClasseur);
  ASSERT_TRUE(relu.lu);
  ChargerFeuille(relu.d, bilan.feuilles[2]);
  EXPECT_EQ(relu.d.FeuilleCourante.IDrencontre, 7105);
  EXPECT_EQ(relu.d.FeuilleCourante.DATERENCONTRE, "06/01/2027");
}

// The hall comes from the receiving club's look-up; a refused look-up leaves it empty instead of
// showing the previous sheet's (another club's).
TEST_F(ClasseurClub, SalleVideApresUneRechercheDeClubRefusee) {
  M a{"901"}, b{"902"};
  // The clubs swap sides, so the second sheet's receiving club is the one without a hall, right
  // after a sheet that had "Gymnase Nord".
  b.clubR = "08750002", b.clubD = "08750001";  // 08750002's detail is refused
  const auto bilan = Construire({a, b});
  ASSERT_EQ(bilan.feuilles.size(), 2u);
  EXPECT_EQ(fenetres.lieux, (std::vector<std::string>{"Gymnase Nord", ""}));
  EXPECT_EQ(Feuille(bilan.feuilles[1]).LIEURENCONTRE, "");
}

TEST_F(ClasseurClub, EnteteAbandonneBasesEtArbitresPuisRelecture) {
  RegleDivision(700, 4014);
  M a{"801"}, b{"802"}, d{"803"};
  // This club appears in the abandoned match alone, so its absence from the bases asked for shows
  // that the dropped sheet does not count.
  b.clubD = "08750005";
  a.ententeR = "08750011/08750012";           // 17 characters: two clubs
  d.ententeD = "08750021/08750022/08750023";  // 26 characters: three
  // One tag per match: the first and third headers are confirmed, the second is left.
  fenetres.tags = {1, 0, 1};
  // a referee of the binder already in the base, one new, one neither
  talvo::Table& ins = c.d.CDSinscrits;
  auto inscrit = [&](const char* licence, const char* arb, const char* ja) {
    const int r = ins.AppendRow();
    ins.Set(r, "NUMEROLICENCE", Value(std::string(licence)));
    ins.Set(r, "NOM", Value(std::string("NOM") + licence));
    ins.Set(r, "ARB", Value(std::string(arb)));
    ins.Set(r, "JA", Value(std::string(ja)));
    ins.Set(r, "NUMEROCLUB", Value(std::string("08720001")));
  };
  // Licence 111 is already in the base under another name and organism, 222 comes in through its
  // JA grade, and 333 has no grade and must stay out.
  inscrit("111", "AR", "");
  inscrit("222", "", "JA1");
  inscrit("333", "", "");
  c.d.CDSarbitresJA.EmptyDataSet();
  c.d.CDSarbitresJA.AppendRow(
      {{}, Value(std::string("D10")), Value(std::string("111")), Value(std::string("VIEUX"))});
  fs::create_directories(c.racine.path() / "TALVOarbitres");
  // The base is put on disk before the construction, because the result is checked in that same
  // file.
  ASSERT_TRUE(c.d.CDSarbitresJA.SaveToFile(c.racine.path() / "TALVOarbitres" / "baseArbitres.cds"));

  const auto bilan = Construire({a, b, d});
  EXPECT_EQ(bilan.feuilles, (std::vector<int>{1, 2}));  // the id of the removed sheet taken again
  EXPECT_EQ(fenetres.onglets.size(), 2u);
  EXPECT_EQ(NombreFeuilles(c.d), 2);
  EXPECT_EQ(bilan.rapport, cp("Aucune base n'a été mise à jour"));
  // the header left is no failed save
  EXPECT_TRUE(c.messages.Contient(
      cp("L'en-tête n'a pas été enregistré : la rencontre CLUB A 2  /   CLUB B 3 n'est pas construite.")));
  EXPECT_FALSE(c.messages.Contient(cp("La feuille n'a pas pu être sauvegardée")));
  // the clubs of the built sheets (ententes split), then those of the binder's licensees
  EXPECT_EQ(basesDemandees, (std::vector<std::string>{"08720001", "08750001", "08750002", "08750011",
                                                      "08750012", "08750021", "08750022", "08750023"}));
  talvo::Table arbitres = talvo::SqueletteDe(c.d.CDSarbitresJA);
  ASSERT_TRUE(arbitres.LoadFromFile(c.racine.path() / "TALVOarbitres" / "baseArbitres.cds"));
  // Two rows, not three or four: 111 was updated in place (VIEUX to NOM111, D10 to D72, the
  // department of club 08720001) and 222 was added after it.
  ASSERT_EQ(arbitres.RowCount(), 2);
  EXPECT_EQ(talvo::TexteDe(arbitres.Get(0, "NOM")), "NOM111");
  EXPECT_EQ(talvo::TexteDe(arbitres.Get(0, "ORGANISME")), "D72");
  EXPECT_EQ(talvo::TexteDe(arbitres.Get(1, "JA")), "JA1");

  talvo::test::ClasseurRelu relu(c.racine.path(), c.d.CheminClasseur);
  ASSERT_TRUE(relu.lu);
  ChargerFeuille(relu.d, 2);
  // Sheet 2 holds the third match: nothing of abandoned match 802 may remain under the number it
  // had taken.
  EXPECT_EQ(relu.d.FeuilleCourante.IDrencontre, 803);
  EXPECT_EQ(relu.d.FeuilleCourante.IDdivision, 700);
  EXPECT_EQ(relu.d.FeuilleCourante.IDequipe1, 11);
  EXPECT_EQ(relu.d.FeuilleCourante.IDpoule, "44");
  EXPECT_EQ(relu.d.FeuilleCourante.PLACEonglet, 2);
  EXPECT_EQ(relu.d.CDSregleCompo.RowCount(), 1);
}

TEST_F(ClasseurClub, RegleAbsenteDuSiteNiFichierNiLigne) {
  // no rule file on the web site (404): no row, no file
  EXPECT_FALSE(talvo::CopierRegleDivision(c.d, *client, "L08", 700));
  EXPECT_EQ(c.d.CDSregleCompo.RowCount(), 0);
  EXPECT_FALSE(fs::exists(c.racine.path() / "TALVOconfig" / "L08.Rcfg"));
  // a code from the server that is no plain organism code asks for nothing
  const size_t avant = serveur.Requetes().size();
  EXPECT_FALSE(talvo::CopierRegleDivision(c.d, *client, "../X", 700));
  EXPECT_EQ(serveur.Requetes().size(), avant);
  // a damaged file gives no row
  serveur.Repondre("/sportif/talvo/reglesCompo/L08.Rcfg", "pas une table");
  EXPECT_FALSE(talvo::CopierRegleDivision(c.d, *client, "L08", 700));
  EXPECT_EQ(c.d.CDSregleCompo.RowCount(), 0);
}

TEST_F(ClasseurClub, ClasseurPleinArreteLaConstruction) {
  // The binder already holds a sheet numbered 50, the limit named in the message, so the
  // construction must stop before opening the header dialog.
  talvo::test::FeuilleBuilder(c.d).Feuille(50, 4014);
  const auto b = Construire({M{"901"}});
  EXPECT_TRUE(b.feuilles.empty());
  EXPECT_TRUE(c.messages.Contient(cp("Le classeur a atteint les limites du logiciel (50 feuilles).")));
  EXPECT_TRUE(fenetres.ids.empty());
}

// A match that a sheet of the binder carries already: built again only when the user says so.
TEST_F(ClasseurClub, RencontreDejaDansLeClasseurDemandee) {
  RegleDivision(700, 4014);
  ASSERT_EQ(Construire({M{"601"}}).feuilles, std::vector<int>{1});
  const std::string onglet = Feuille(1).ONGLET;
  std::vector<std::string> questions;
  bool oui = false;
  // Answers the duplicate question from the flag and any other with its first button, which keeps
  // the proposed choice. The flag is captured by reference, so changing it later in the test
  // changes the answer.
  c.messages.repondre = [&](const talvo::Message& m) {
    if (!talvo::test::Contient(m.text, cp("est déjà celle"))) return m.buttons.front();
    questions.push_back(m.text);
    return oui ? talvo::MsgButton::Yes : talvo::MsgButton::No;
  };
  // Refusing 601 does not stop the run: 602 is built without a question and takes number 2, with
  // no gap left by the refused match.
  EXPECT_EQ(Construire({M{"601"}, M{"602"}}).feuilles, std::vector<int>{2});
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0],
            cp("La rencontre CLUB A 2  /   CLUB B 3 est déjà celle de la feuille ") + onglet +
                cp(" du classeur.\rElle pourrait être remontée deux fois.\r\rLa construire quand "
                   "même ?"));
  EXPECT_EQ(Feuille(2).IDrencontre, 602);
  oui = true;
  // Once accepted, the same match gets a sheet of its own, number 3, and sheet 1 is not reused.
  EXPECT_EQ(Construire({M{"601"}}).feuilles, std::vector<int>{3});
  EXPECT_EQ(questions.size(), 2u);
  EXPECT_EQ(Feuille(3).IDrencontre, 601);
}
