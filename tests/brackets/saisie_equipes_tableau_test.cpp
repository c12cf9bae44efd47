// The team entry of a tournament table: the save's checks in their order with their texts, the
// notices after a licensee was found, and the look-ups of the captain and of a line by licence.
#include "brackets/saisie_equipes_tableau.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/recherche_hors_ligne.h"
#include "tableau_fixture.h"

namespace {

using namespace talvo::test;
using talvo::MsgButton;
using talvo::MsgKind;

// A complete team of club 1 with two players of that club.
SaisieEquipeTableau EquipeComplete() {
  // The cases below start from this entry, which passes with no message, and then change just what
  // they test.
  SaisieEquipeTableau s;
  s.NomClub = "CLUB 1";
  s.NumeroClub = NumeroClub(1);
  s.NumeroEquipe = "1";
  s.NomCapitaine = "NOM1J1";
  s.PrenomCapitaine = "Anne";
  // The captain is also the player of the first line, under the same licence. The "complete" case
  // shows that this does not count as a duplicate.
  s.NumeroLicenceCapitaine = Licence(1, 1);
  // Number of player lines in use. Cadres has room for more, so a case that fills further lines
  // must raise this count too.
  s.NbLignesJoueurs = 2;
  for (int k = 0; k < 2; ++k) {
    s.Cadres[k].Nom = "NOM1J" + std::to_string(k + 1);
    s.Cadres[k].NumeroLicence = Licence(1, k + 1);
    s.Cadres[k].NumeroClub = NumeroClub(1);
  }
  return s;
}

// One run of the save's check: preparer alters the complete team, reponses are queued, then the
// return value and the whole list of messages are compared.
struct CasSauvegarde {
  const char* nom;
  // Takes the binder data as well as the entry, because one check depends on the current sheet and
  // not on the entry.
  std::function<void(SaisieEquipeTableau&, TDATA&)> preparer;
  // One answer for each question the case leads to. The cases that end on a warning queue none.
  std::vector<MsgButton> reponses;
  // every message shown, in order: its kind and its text (UTF-8 source)
  std::vector<std::pair<MsgKind, const char*>> messages;
  bool accepte;
  bool sansValidationDates = false;
};

// Inf is used for questions too: several of its messages below are answered by Yes or No, so the
// kind alone does not tell whether an answer must be queued.
const MsgKind Av = MsgKind::Warning, Inf = MsgKind::Information, Conf = MsgKind::Confirmation;

const CasSauvegarde kCas[] = {
    {"complete", [](SaisieEquipeTableau&, TDATA&) {}, {}, {}, true},
    {"plusieurs clubs sans nom",
     [](SaisieEquipeTableau& s, TDATA&) {
       s.ClubsMultiples = true;
       // A lone blank counts as an empty name. With several clubs the empty name is refused
       // outright, while the "equipe exempte" case gets a question that Yes accepts.
       s.NomClub = " ";
       s.NumeroClub.clear();
     },
     {},
     {{Av, "Le champ Nom Club ne peut pas être vide.\rRecommencez."}},
     false},
    {"plusieurs clubs sans numero ne demande rien",
     [](SaisieEquipeTableau& s, TDATA&) {
       s.ClubsMultiples = true;
       s.NumeroClub.clear();
       // With several clubs, neither the empty club number nor a player of another club raises a
       // question.
       s.Cadres[1].NumeroClub = NumeroClub(2);
     },
     {},
     {},
     true},
    {"numero de club vide refuse",
     [](SaisieEquipeTableau& s, TDATA&) { s.NumeroClub.clear(); },
     {MsgButton::No},
     {{Inf, "Le champ N° Club est vide, est-ce normal."}},
     false},
    {"numero de club court refuse",
     [](SaisieEquipeTableau& s, TDATA&) { s.NumeroClub = "1234"; },
     {MsgButton::No},
     {{Inf, "Le N° Club n'est pas composé de 8 caractères, est-ce normal."}},
     false},
    {"numero de club court sans licence ne demande rien",
     [](SaisieEquipeTableau& s, TDATA&) {
       s.NumeroClub = "12";
       // With this at 0 the two-character number passes without the length question, and without
       // the question on licences of another club, though the players still carry club 1.
       s.RechercheLicencies = 0;
     },
     {},
     {},
     true},
    {"equipe exempte",
     [](SaisieEquipeTableau& s, TDATA&) { s.NomClub.clear(); },
     {MsgButton::Yes},
     {{Inf, "Le champ Nom Club est vide, ceci correspond au cas où une équipe est exempte\rconfirmez-vous?"}},
     true},
    {"numero d'equipe pas entier",
     [](SaisieEquipeTableau& s, TDATA&) { s.NumeroEquipe = "1b"; },
     {},
     {{Av, "Le numéro de l'équipe doit être un nombre entier.\rrecommencez"}},
     false},
    {"numero d'equipe nul",
     [](SaisieEquipeTableau& s, TDATA&) { s.NumeroEquipe = "0"; },
     {},
     {{Av, "Le numéro de l'équipe doit être un nombre entier supérieur à 0.\rrecommencez"}},
     false},
    {"sans joueurs ni capitaine",
     [](SaisieEquipeTableau& s, TDATA&) {
       // The first name stays filled, yet no captain message is expected: with the name, the
       // licence and the players all gone, the team is accepted as it is.
       s.NomCapitaine.clear();
       s.NumeroLicenceCapitaine = " ";
       // Emptying all the lines asks nothing, whereas a single empty line beside a filled one
       // brings the "absent" question (see "joueur absent refuse").
       for (auto& c : s.Cadres) c = CadreJoueur{};
     },
     {},
     {},
     true},
    {"capitaine sans nom",
     [](SaisieEquipeTableau& s, TDATA&) { s.NomCapitaine.clear(); },
     {},
     {{Av, "Le champ Nom du Capitaine ne peut pas être vide.\rRecommencez."}},
     false},
    {"capitaine sans prenom",
     [](SaisieEquipeTableau& s, TDATA&) { s.PrenomCapitaine = "  "; },
     {},
     {{Av, "Le champ Prénom du Capitaine ne peut pas être vide.\rRecommencez."}},
     false},
    {"capitaine sans licence",
     [](SaisieEquipeTableau& s, TDATA&) { s.NumeroLicenceCapitaine.clear(); },
     {},
     {{Av, "Le champ N° de licence du Capitaine ne peut pas être vide.\rRecommencez."}},
     false},
    {"joueur absent refuse",
     [](SaisieEquipeTableau& s, TDATA&) { s.Cadres[1] = CadreJoueur{}; },
     {MsgButton::No},
     {{Conf, "Joueur n°2 absent\rConfirmez-vous?"}},
     false},
    {"joueur en double sur les lignes 8 et 9",
     [](SaisieEquipeTableau& s, TDATA&) {
       s.NbLignesJoueurs = 10;
       // Ten players with distinct licences, so that the copy made after the loop is the only
       // duplicate.
       for (int k = 0; k < 10; ++k) {
         s.Cadres[k].Nom = "J" + std::to_string(k);
         s.Cadres[k].NumeroLicence = Licence(1, k + 1);
         s.Cadres[k].NumeroClub = NumeroClub(1);
       }
       s.Cadres[8].NumeroLicence = s.Cadres[7].NumeroLicence;
     },
     {},
     {{Av, "Joueur en double dans l'équipe\rRecommencez."}},
     false},
    {"joueur masculin dans une equipe feminine",
     [](SaisieEquipeTableau& s, TDATA& d) {
       // The gender comes from the current sheet, not from the entry. The text goes through cp
       // because the source is UTF-8 and the data is not.
       d.FeuilleCourante.GENRERENCONTRE = cp("Féminin");
       s.Cadres[1].Sexe = "M";
     },
     {MsgButton::No},
     {{Conf, "Joueur masculin dans une équipe féminine\rConfirmez-vous?"}},
     false},
    {"date de mutation fausse",
     [](SaisieEquipeTableau& s, TDATA&) { s.Cadres[0].Mutation = " 31/02/2025 "; },
     {},
     {{Av, "31/02/2025 n'est pas une date correcte.\rRecommencez."}},
     false},
    {"date de mutation sans validation",
     [](SaisieEquipeTableau& s, TDATA&) { s.Cadres[0].Mutation = "hier"; },
     {},
     {},
     true,
     true},
    {"licence d'un autre club",
     [](SaisieEquipeTableau& s, TDATA&) {
       // NumeroEntente equal to the player's club does not spare the question. The message lists
       // the licence of the second line, 1002, which belongs to the player and not to the club
       // number changed here.
       s.NumeroEntente = NumeroClub(2);
       s.Cadres[1].NumeroClub = NumeroClub(2);
     },
     {MsgButton::No},
     {{Inf,
       "il n'y a pas de concordance entre la (les) licence(s) et le n° du club, est-ce normal?\r\r1002\r"}},
     false},
};

class SauvegardeEquipeTableau : public ::testing::TestWithParam<CasSauvegarde> {};

TEST_P(SauvegardeEquipeTableau, MessagesDansLOrdre) {
  const CasSauvegarde& k = GetParam();
  // A new binder for each case, so that messages and unused answers do not pass from one case to
  // the next.
  Classeur c;
  SaisieEquipeTableau s = EquipeComplete();
  k.preparer(s, c.d);
  // Queued before the call, since the questions are asked while the check runs.
  for (MsgButton b : k.reponses) c.messages.Repondre(b);
  EXPECT_EQ(VerifierSaisieEquipeTableau(c.d, s, k.sansValidationDates), k.accepte);
  // Stops here on a different count; the loop below would otherwise index past the end of the
  // shown messages.
  ASSERT_EQ(c.messages.shown.size(), k.messages.size());
  for (size_t i = 0; i < k.messages.size(); ++i) {
    EXPECT_EQ(c.messages.shown[i].kind, k.messages[i].first) << i;
    EXPECT_EQ(c.messages.shown[i].text, cp(k.messages[i].second)) << i;
  }
}

// GoogleTest accepts only letters, digits and underscores in these names and wants them unique:
// "numero d'equipe nul" becomes "numero_d_equipe_nul". Two cases whose names differ only by
// punctuation would clash.
INSTANTIATE_TEST_SUITE_P(Cas, SauvegardeEquipeTableau, ::testing::ValuesIn(kCas), [](const auto& i) {
  std::string n;
  // The cast matters: isalnum is undefined for a negative char, which an accented letter can give.
  for (const char* p = i.param.nom; *p; ++p) n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return n;
});

TEST(SaisieEquipeTableau, ExempteVideLEquipeEtAbsentsNommes) {
  Classeur c;
  SaisieEquipeTableau s = EquipeComplete();
  s.NomClub.clear();
  // A number other than 0, so that the "0" expected below shows it was replaced for the exempt
  // team.
  s.NumeroEquipe = "3";
  c.messages.Repondre(MsgButton::Yes);
  ASSERT_TRUE(VerifierSaisieEquipeTableau(c.d, s, false));
  const EquipeSaisie e = EquipeDeLaSaisie(s);
  EXPECT_EQ(e.numeroEquipe, "0");
  EXPECT_EQ(e.numeroClub, "");
  EXPECT_EQ(e.capitaine, "");
  // The player lines are kept in number and emptied of their content.
  ASSERT_EQ(e.joueurs.size(), 2u);
  EXPECT_EQ(e.joueurs[1].licence, "");

  // a Yes for each absent line names it; the trimmed date stays
  s = EquipeComplete();
  // Only two lines are filled, so the third is absent: one question, hence one Yes.
  s.NbLignesJoueurs = 3;
  s.Cadres[0].Mutation = " 01/09/2025 ";
  c.messages.Repondre(MsgButton::Yes);
  ASSERT_TRUE(VerifierSaisieEquipeTableau(c.d, s, false));
  EXPECT_EQ(s.Cadres[2].Nom, "ABSENT");
  EXPECT_EQ(s.Cadres[0].Mutation, "01/09/2025");
}

// A licensee with every notice's reason: no validation date, certificate "N", licence type "E".
typeJoueur LicencieAAvertir() {
  typeJoueur j;
  j.NOM = "DUPONT";
  j.CERTIFICAT = "N";
  j.TYPELICENCE = "E";
  return j;
}

TEST(SaisieEquipeTableau, AvisSelonLeChemin) {
  using C = CheminLicencieTableau;
  const char* nonValidee = "Licence non validée";
  const char* certN = "Certificat : ni entrainement ni compétition";
  const char* evenementiel = "Licence Evénementiel, le joueur n'a pas le droit de participer";
  const struct {
    C chemin;
    typeJoueur j;
    // The order counts as much as the content: the line's button gives the certificate first, its
    // licence path the missing validation first.
    std::vector<const char*> avis;
  } cas[] = {
      {C::CapitaineBouton, LicencieAAvertir(), {nonValidee}},
      {C::CapitaineNom, LicencieAAvertir(), {}},
      {C::CapitaineLicence, LicencieAAvertir(), {nonValidee}},
      {C::LigneBouton, LicencieAAvertir(), {certN, evenementiel, nonValidee}},
      {C::LigneNom, LicencieAAvertir(), {certN, nonValidee}},
      {C::LigneLicence, LicencieAAvertir(), {nonValidee, certN, evenementiel}},
  };
  for (const auto& k : cas) {
    Classeur c;
    AvertirLicencieTableau(c.d, k.j, k.chemin);
    std::vector<std::string> vus;
    for (const auto& m : c.messages.shown) vus.push_back(m.text);
    std::vector<std::string> attendus;
    for (const char* a : k.avis) attendus.push_back(cp(a));
    // The path is printed as a number, since a scoped enum has no stream output.
    EXPECT_EQ(vus, attendus) << static_cast<int>(k.chemin);
  }
  // no certificate: the button path asks to check it, the licence path says it is not given
  typeJoueur j;
  j.NOM = "DURAND";
  // A validation date is set, so the notice on validation stays out and the certificate comes
  // first.
  j.DATEVALIDATIONLICENCE = "01/09/2025";
  j.TYPELICENCE = "P";
  Classeur c;
  AvertirLicencieTableau(c.d, j, C::LigneBouton);
  AvertirLicencieTableau(c.d, j, C::LigneLicence);
  // Both calls add to the same list, two messages each; index 2 opens the second call's.
  ASSERT_EQ(c.messages.shown.size(), 4u);
  EXPECT_EQ(c.messages.shown[0].text, cp("Vérifiez le certificat !"));
  EXPECT_EQ(c.messages.shown[1].text, "Licence loisir");
  EXPECT_EQ(c.messages.shown[2].text, cp("Le type de certificat n'est pas spécifié"));
  // a player named ABSENT gets no notice on the button and name paths
  Classeur c2;
  typeJoueur absent = LicencieAAvertir();
  // Mixed case on purpose: the name is recognised whatever its case. The same licensee under
  // another name gets three notices by the button and two by the name.
  absent.NOM = "Absent";
  AvertirLicencieTableau(c2.d, absent, C::LigneBouton);
  AvertirLicencieTableau(c2.d, absent, C::LigneNom);
  EXPECT_TRUE(c2.messages.shown.empty());
}

struct RechercheTableau : TableauFixture {};

TEST_F(RechercheTableau, LicenceDuCapitaineEtDesLignes) {
  Base(1, 3);
  ConstruireListeBases(d);
  const talvo::test::RechercheHorsLigne horsLigne(d);
  SaisieEquipeTableau s;
  s.NbLignesJoueurs = 3;
  // no club yet
  s.NumeroLicenceCapitaine = Licence(1, 2);
  // Index -1 stands for the captain, 0 and above for a player line. The two refusals differ in
  // their text.
  EXPECT_FALSE(EntreeLicenceTableau(d, s, -1, horsLigne));
  EXPECT_EQ(c.messages.shown.back().text, cp("Le n° du club ne peut pas être vide.\rRecommencez."));
  s.Cadres[0].NumeroLicence = Licence(1, 1);
  EXPECT_FALSE(EntreeLicenceTableau(d, s, 0, horsLigne));
  EXPECT_EQ(c.messages.shown.back().text, cp("Le n° du club ne peut pas être vide"));
  // the club's base chosen with the club button
  int i = -1;
  // The base is found by its club number, not by an assumed position. If it is not there, i stays
  // -1 and the assertion stops the test before it is used as an index.
  for (size_t b = 0; b < d.ListeBases.size(); ++b)
    if (d.ListeBases[b].NUMEROCLUB == NumeroClub(1)) i = static_cast<int>(b);
  ASSERT_GE(i, 0);
  // Filled in so that the empty value expected below proves that choosing a club clears the team
  // number.
  s.NumeroEquipe = "2";
  ASSERT_TRUE(ChoisirClubTableau(d, s, i, false));
  EXPECT_EQ(s.NumeroClub, NumeroClub(1));
  EXPECT_EQ(s.NomClub, "CLUB 1");
  EXPECT_EQ(s.NumeroEquipe, "");
  EXPECT_TRUE(BaseIncluseDansClasseur(d, NumeroClub(1)));
  // The licence typed before the club was chosen is still in the entry, so the same call now
  // succeeds.
  ASSERT_TRUE(EntreeLicenceTableau(d, s, -1, horsLigne));
  EXPECT_EQ(s.NomCapitaine, "NOM1J2");
  EXPECT_EQ(s.PrenomCapitaine, "Anne");
  ASSERT_TRUE(EntreeLicenceTableau(d, s, 0, horsLigne));
  EXPECT_EQ(s.Cadres[0].Nom, "NOM1J1");
  EXPECT_EQ(s.Cadres[0].NumeroClub, NumeroClub(1));
  EXPECT_EQ(s.Cadres[0].Points, "600");
  // an unknown licence: the error, then the line's licence alone emptied, or the captain's boxes
  s.Cadres[1].NumeroLicence = "999";
  // A name that no search gives: finding it again shows that the failed look-up left the rest of
  // the line alone.
  s.Cadres[1].Nom = "GARDE";
  EXPECT_FALSE(EntreeLicenceTableau(d, s, 1, horsLigne));
  EXPECT_EQ(c.messages.shown.back().kind, talvo::MsgKind::Error);
  EXPECT_EQ(c.messages.shown.back().text, cp("Aucun joueur ne correspond à ce n° de licence"));
  EXPECT_EQ(s.Cadres[1].NumeroLicence, "");
  EXPECT_EQ(s.Cadres[1].Nom, "GARDE");
  s.NumeroLicenceCapitaine = "999";
  EXPECT_FALSE(EntreeLicenceTableau(d, s, -1, horsLigne));
  // The box held NOM1J2 from the earlier success, so this shows a real clearing.
  EXPECT_EQ(s.NomCapitaine, "");
  EXPECT_EQ(s.NumeroLicenceCapitaine, "");
  // the line 10 searches as the others
  s.NbLignesJoueurs = 10;
  // Index 9 is the tenth line. The count is raised first because the team built from the entry has
  // one player per line in use, and joueurs[9] is read below.
  ASSERT_TRUE(LicenceChoisieTableau(d, s, 9, Licence(1, 3), false, horsLigne));
  EXPECT_EQ(s.Cadres[9].Nom, "NOM1J3");
  EXPECT_EQ(EquipeDeLaSaisie(s).joueurs[9].licence, Licence(1, 3));
}

}  // namespace
