// The team save: order of its refusals with their messages, what a confirmed team writes, and
// that a refused save leaves every table as it was.
#include <gtest/gtest.h>

#include "core/accesseurs.h"
#include "entry/compo_fixture.h"

using talvo::cp;
using talvo::MsgButton;
using talvo::test::CompoFixture;

namespace {

// Adds raw reads of the stored tables to the shared fixture. The tests type a line-up with Equipe,
// spoil or adjust some fields, pass it to VerifierEtEnregistrerJoueurs, then compare the messages
// shown and the tables. Feuille has to run first, because the save works on the current sheet and
// on the row that Feuille stores.
class EnregistrementEquipe : public CompoFixture {
 protected:
  // NOM as stored (the record reader upper-cases it).
  std::string NomStocke(int cle) {
    // FindRow is given the key as an int32_t value; a negative row means the player line does not
    // exist.
    const int row = d.CDSjoueurEquipe.FindRow("IDJOUEUREQUIPE", talvo::Value{int32_t{cle}});
    // Three outcomes are kept apart: "?" for no row, the text when the field holds a string, and
    // "" when it holds something else. The index test comes before std::get, which would throw on
    // another alternative.
    return row < 0 ? "?"
           : d.CDSjoueurEquipe.Get(row, "NOM").index() == 4
               ? std::get<std::string>(d.CDSjoueurEquipe.Get(row, "NOM"))
               : "";
  }
  // Joins the images of the players, teams, sheets and scores, so one string comparison shows
  // whether a refused save touched one of the four tables.
  std::string Images() {
    return d.CDSjoueurEquipe.SaveToImage() + d.CDSequipes.SaveToImage() + d.CDSfeuilles.SaveToImage() +
           d.CDSscores.SaveToImage();
  }
};

// One refusal: saisie spoils a complete side A team, reponses are the answers queued for the
// questions, and dernier is compared with the last message only, so earlier messages may also
// appear.
struct CasRefus {
  const char* nom;
  int code;
  std::function<void(SaisieEquipe&, TDATA&)> saisie;
  std::vector<MsgButton> reponses;
  const char* dernier;  // the message that stops the save
};

// The cases run on one Classeur, so the loop sets up the sheet, the line-up and the messages again
// for each of them.
TEST_F(EnregistrementEquipe, RefusalsInOrderWriteNothing) {
  // Several cases also pin down how input is read: blanks alone count as empty, a licence with a
  // trailing blank still matches its double, and " 32/01/2025 " is quoted without its blanks.
  // "deux" and "2b" get different messages, as only the second contains a digit.
  const std::vector<CasRefus> cas = {
      {"several clubs without a club name",
       4014,
       [](SaisieEquipe& s, TDATA&) {
         // With this flag set a blank club name stops the save at once; the exempt case leaves the
         // flag alone and gets a question instead.
         s.ClubsMultiples = true;
         s.NomClub = " ";
       },
       {},
       "Le champ Nom Club ne peut pas être vide.\rRecommencez."},
      {"empty club number answered No",
       4014,
       [](SaisieEquipe& s, TDATA&) { s.NumeroClub.clear(); },
       {MsgButton::No},
       "Le champ N° Club est vide, est-ce normal."},
      {"team number without digits",
       4014,
       [](SaisieEquipe& s, TDATA&) { s.NumeroEquipe = "deux"; },
       {},
       "Le n° de l'équipe dans le club doit être positif"},
      {"team number not a whole number",
       4014,
       [](SaisieEquipe& s, TDATA&) { s.NumeroEquipe = "2b"; },
       {},
       "Le numéro de l'équipe doit être un nombre entier.\rrecommencez"},
      {"exempt question answered No",
       4014,
       [](SaisieEquipe& s, TDATA&) { s.NomClub.clear(); },
       {MsgButton::No},
       "Le champ Nom Club est vide, ceci correspond au cas où une équipe est exempte\rconfirmez-vous?"},
      {"captain name",
       4014,
       [](SaisieEquipe& s, TDATA&) { s.NomCapitaine = " "; },
       {},
       "Le champ Nom du Capitaine ne peut pas être vide.\rRecommencez."},
      {"captain first name",
       4014,
       [](SaisieEquipe& s, TDATA&) { s.PrenomCapitaine.clear(); },
       {},
       "Le champ Prénom du Capitaine ne peut pas être vide.\rRecommencez."},
      {"captain licence",
       4014,
       [](SaisieEquipe& s, TDATA&) { s.NumeroLicenceCapitaine.clear(); },
       {},
       "Le champ N° de licence du Capitaine ne peut pas être vide.\rRecommencez."},
      {"absent player not confirmed",
       4014,
       [](SaisieEquipe& s, TDATA&) { s.Cadres[2].Nom = "  "; },
       {MsgButton::No},
       "Joueur n°3 absent\rConfirmez-vous?"},
      {"same licence twice",
       4014,
       [](SaisieEquipe& s, TDATA&) { s.Cadres[3].NumeroLicence = s.Cadres[0].NumeroLicence + " "; },
       {},
       "Joueur en double dans l'équipe\rRecommencez."},
      {"man in a women's team",
       4014,
       [](SaisieEquipe&, TDATA& d) { d.FeuilleCourante.GENRERENCONTRE = cp("Féminin"); },
       {MsgButton::No},
       "Joueur masculin dans une équipe féminine\rConfirmez-vous?"},
      {"transfer date",
       4014,
       [](SaisieEquipe& s, TDATA&) { s.Cadres[1].Mutation = " 32/01/2025 "; },
       {},
       "32/01/2025 n'est pas une date correcte.\rRecommencez."},
      {"receiving side",
       4014,
       [](SaisieEquipe& s, TDATA&) { s.EquipeRecevante = -1; },
       {},
       "L'équipe recevante n' pas été sélectionnée.\rRecommencez."},
      {"sheet-code refusal",
       41,
       [](SaisieEquipe& s, TDATA&) { s.Cadres[0].Points = "3000"; },
       {},
       "Le nombre de points dépasse 3200 (duo 1)\rRecommencez."},
      {"licence of the other team answered No",
       4014,
       [](SaisieEquipe& s, TDATA& d) {
         // The other side's players must be in the tables before the save can find the shared
         // licence. These writes happen before the reference image is taken, so they do not count
         // as changes.
         talvo::test::FeuilleBuilder(d).Sur(1).Joueurs(1);
         s.Cadres[1].NumeroLicence = talvo::test::JoueurExemple(1, 1, 3).NUMEROLICENCE;
       },
       {MsgButton::No},
       "Le ou les joueurs suivants figurent déjà dans l'autre équipe de la feuille, est-ce normal?\r\r"
       "NOM2 Jean-luc\r"},
      {"licences of another club answered No",
       4014,
       [](SaisieEquipe& s, TDATA&) { s.Cadres[1].NumeroClub = "01759999"; },
       {MsgButton::No},
       "il n'y a pas de concordance entre la (les) licence(s) et le n° du club, est-ce normal?\r\r7501\r"},
      {"exempt A while X has a club",
       4014,
       [](SaisieEquipe& s, TDATA&) { s.Exempt = true; },
       {},
       "L'équipe A est exempte, il ne peut pas y avoir d'équipe X.\rRecommencez."},
      {"same team as the visitors",
       4014,
       [](SaisieEquipe& s, TDATA& d) {
         // Club and team number must both match for this refusal; 2 is the number Equipe types for
         // the team.
         d.EquipesCourantes[1].NUMEROCLUB = s.NumeroClub;
         d.EquipesCourantes[1].NUMEROEQUIPE = 2;
       },
       {},
       "L'équipe qui reçoit ne peut pas être la même que l'équipe visiteuse.\rRecommencez."},
  };
  for (const CasRefus& k : cas) {
    SCOPED_TRACE(k.nom);
    // Left-over messages or unused answers from the previous case would otherwise be taken for
    // this one.
    c.messages.shown.clear();
    c.messages.answers.clear();
    Feuille(k.code);
    SaisieEquipe s = Equipe(0, JoueursParEquipe(k.code));
    // Equipe's own points would break other duo limits. With 500 everywhere else, duo 1 makes 3000
    // + 500 = 3500, above 3200, and duo 3 stays at 1000, under its 1700.
    if (k.code == 41) {
      for (int j = 0; j < 6; ++j) s.Cadres[j].Points = "500";
      s.Cadres[0].Points = "3000";
    }
    k.saisie(s, d);
    for (MsgButton b : k.reponses) c.messages.Repondre(b);
    // Taken after saisie, which may itself write to the tables; only what the save does is
    // compared.
    const std::string avant = Images();
    EXPECT_FALSE(VerifierEtEnregistrerJoueurs(d, s, options));
    // Stops here when nothing was shown, since back() on an empty list is undefined.
    ASSERT_FALSE(c.messages.shown.empty());
    EXPECT_EQ(c.messages.shown.back().text, cp(k.dernier)) << Textes();
    EXPECT_EQ(Images(), avant);
  }
}

// Follows one side X team through the save: absent lines, normalised names, a rebuilt label and
// the receiving side.
TEST_F(EnregistrementEquipe, ConfirmedTeamWritesItsLines) {
  Feuille(4014);
  SaisieEquipe s = Equipe(1, 4);
  // Already declared absent, so it raises no question; only the empty name at position 3 does, and
  // one Yes is enough.
  s.Cadres[1].Nom = " absente ";
  s.Cadres[2].Nom = "";
  s.Cadres[3].Certificat = "A";
  s.Cadres[3].Nom = "d'arc";
  // The typed label is not kept: the stored one is built from the club name and the team number.
  s.LibelleEquipe = "mauvais";
  c.messages.Repondre(MsgButton::Yes);  // position 3 absent
  EXPECT_TRUE(VerifierEtEnregistrerJoueurs(d, s, options)) << Textes();
  // Being the first message, it also shows that " absente " at position 2 raised nothing before
  // it.
  EXPECT_EQ(c.messages.shown[0].text, cp("Joueur n°3 absent\rConfirmez-vous?"));

  const typeJoueur j1 = LireJoueur(d, CleJoueur(1, 1, 0));
  EXPECT_EQ(j1.NOM, "NOM1");
  EXPECT_EQ(j1.PRENOM, "Jean-luc");
  EXPECT_EQ(j1.RANGDANSEQUIPE, 1);
  // The typed national id "310" (300 + 10 for side X + 0) is stored as a number.
  EXPECT_EQ(j1.IDLICENCIE, 310);
  // Read raw, because LireJoueur would return the name in capitals and hide the stored spelling.
  EXPECT_EQ(NomStocke(CleJoueur(1, 1, 1)), "Absent");
  EXPECT_EQ(NomStocke(CleJoueur(1, 1, 2)), "Absent");
  const typeJoueur j4 = LireJoueur(d, CleJoueur(1, 1, 3));
  EXPECT_EQ(j4.NOM, "D'ARC");
  // A certificate typed as "A" is stored as "C".
  EXPECT_EQ(j4.CERTIFICAT, "C");
  // The save also writes into the caller's line-up: Equipe leaves RDE alone, and it comes back as
  // the position, 4.
  EXPECT_EQ(s.Cadres[3].RDE, "4");

  const typeEquipe e = LireEquipe(d, CleEquipe(1, 1));
  EXPECT_EQ(e.LETTRE, "X");
  EXPECT_EQ(e.NUMEROCLUB, "01750002");
  EXPECT_EQ(e.NUMEROEQUIPE, 2);
  EXPECT_EQ(e.NOMCAPITAINE, "MARTIN");
  EXPECT_EQ(e.PRENOMCAPITAINE, "Paul");
  EXPECT_EQ(e.LIBELLE, "ASL SUD  2");  // two blanks without a partner club
  EXPECT_EQ(e.FORFAIT, 0);
  typeFeuille f;
  ASSERT_TRUE(LireFeuille(d, 1, f));
  EXPECT_EQ(f.LETTRECLUBRECEVANT, "A");  // team X answered "non"
}

// Each irregularity here produces a message without stopping the save, unlike the refusals above.
TEST_F(EnregistrementEquipe, NoticesLetTheSaveGoOn) {
  Feuille(4014);
  d.FeuilleCourante.PASSLIVE = "S;V1";
  SaisieEquipe s = Equipe(0, 4);
  // One day after the match of 10/12/2025, so the licence is not yet valid on that date.
  s.Cadres[0].ValidationLicence = "11/12/2025";
  s.Cadres[1].ValidationLicence = "";
  // Player 3 draws two notices, one about the category and one about certificate "N".
  s.Cadres[2].DateNaissance = "01/01/2012";
  s.Cadres[2].Certificat = "N";
  s.Cadres[3].Type = "E";
  EXPECT_TRUE(VerifierEtEnregistrerJoueurs(d, s, options));
  const std::string t = Textes();
  // Searching the joined text leaves the order of the notices open. The two licence-date notices
  // quote the name as typed, the others the normalised name.
  for (const char* attendu :
       {"il semblerait que le joueur nom1 jean-luc\rne soit pas licencié à la date de la rencontre\r",
        "Attention, le joueur nom2 jean-luc\rn'a pas de date de validation de licence\r",
        "NOM3 Jean-luc\rcatégorie non autorisée",
        "NOM3 Jean-luc\rCertificat : ni entrainement ni compétition",
        "NOM4 Jean-luc\rLicence Evénementiel, le joueur n'a pas le droit de participer"})
    EXPECT_NE(t.find(cp(attendu)), std::string::npos) << attendu;
}

// A forfeit needs no answer about absent players: names become "Absent" and the captain is
// emptied, but the licence numbers remain on the lines.
TEST_F(EnregistrementEquipe, ForfeitEmptiesCaptainAndMarksEveryLineAbsent) {
  Feuille(4014);
  SaisieEquipe s = Equipe(0, 4);
  s.Forfait = true;
  EXPECT_TRUE(VerifierEtEnregistrerJoueurs(d, s, options)) << Textes();
  const typeEquipe e = LireEquipe(d, CleEquipe(1, 0));
  EXPECT_EQ(e.FORFAIT, 1);
  EXPECT_EQ(e.NOMCAPITAINE, "");
  for (int k = 0; k < 4; ++k) EXPECT_EQ(NomStocke(CleJoueur(1, 0, k)), "Absent");
  EXPECT_EQ(LireJoueur(d, CleJoueur(1, 0, 0)).NUMEROLICENCE, "7500");
}

// An empty club name makes the team exempt. Club number, team number and label are stored empty or
// 0 although the line-up still holds them, and its four players are not written.
TEST_F(EnregistrementEquipe, EmptyClubNameConfirmedWritesAnExemptHeaderOnly) {
  Feuille(4014);
  SaisieEquipe s = Equipe(0, 4);
  s.NomClub.clear();
  s.LibelleEquipe = "x 2";
  // Side X must have no club, otherwise an exempt side A is refused.
  d.EquipesCourantes[1].NUMEROCLUB.clear();
  d.EquipesCourantes[1].NOMCLUB.clear();
  const std::string joueursAvant = d.CDSjoueurEquipe.SaveToImage();
  EXPECT_TRUE(VerifierEtEnregistrerJoueurs(d, s, options)) << Textes();
  const typeEquipe e = LireEquipe(d, CleEquipe(1, 0));
  EXPECT_EQ(e.NUMEROCLUB, "");
  EXPECT_EQ(e.NUMEROEQUIPE, 0);
  EXPECT_EQ(e.LIBELLE, "");
  EXPECT_EQ(d.CDSjoueurEquipe.SaveToImage(), joueursAvant);
  EXPECT_EQ(c.messages.shown.size(), 1u) << Textes();
}

// With no player typed, neither the absent questions nor the captain's licence check apply, and
// the save passes without a message.
TEST_F(EnregistrementEquipe, EmptyTeamWritesTheHeaderOnly) {
  Feuille(4014);
  SaisieEquipe s = Equipe(0, 0);
  s.NumeroLicenceCapitaine.clear();
  s.NumeroEquipe = "3";
  const std::string joueursAvant = d.CDSjoueurEquipe.SaveToImage();
  EXPECT_TRUE(VerifierEtEnregistrerJoueurs(d, s, options)) << Textes();
  EXPECT_TRUE(c.messages.shown.empty()) << Textes();
  EXPECT_EQ(LireEquipe(d, CleEquipe(1, 0)).NUMEROEQUIPE, 3);
  EXPECT_EQ(d.CDSjoueurEquipe.SaveToImage(), joueursAvant);
}

// Both sides carry the same club and team 2, which is refused for an ordinary club number.
TEST_F(EnregistrementEquipe, ClubAnswer99999999MayMeetItself) {
  Feuille(4014);
  SaisieEquipe s = Equipe(0, 4);
  s.NumeroClub = "99999999";
  // The players' club follows the team's, so the question about licences of another club does not
  // come up.
  for (auto& j : s.Cadres) j.NumeroClub = "99999999";
  d.EquipesCourantes[1].NUMEROCLUB = "99999999";
  d.EquipesCourantes[1].NUMEROEQUIPE = 2;
  EXPECT_TRUE(VerifierEtEnregistrerJoueurs(d, s, options)) << Textes();
}

TEST_F(EnregistrementEquipe, DeferredErasuresApplyOnlyWhenSaved) {
  talvo::test::FeuilleBuilder(d).Feuille(1, 4014).Joueurs(0).Joueurs(1).Score(1, {"05", "05", "05"}, 1, 0);
  // The sheet is built without the fixture's Feuille, so the match date is set here.
  d.FeuilleCourante.DATERENCONTRE = "10/12/2025";
  SaisieEquipe s = Equipe(0, 4);
  // Both flags only announce an erasure. They are not set again before the second call, so a
  // refused save must leave them in place.
  s.ForfaitRetire = true;
  s.LignesEffacees[3] = true;
  s.PrenomCapitaine.clear();  // refused: nothing wiped
  EXPECT_FALSE(VerifierEtEnregistrerJoueurs(d, s, options));
  typeScore sc;
  EXPECT_TRUE(LireScoreStocke(d, ClePartie(1, 1), sc));
  EXPECT_EQ(LireJoueur(d, CleJoueur(1, 0, 3)).NOM, "NOMA4");

  s.PrenomCapitaine = "paul";
  s.Cadres[3] = CadreJoueur{};
  c.messages.Repondre(MsgButton::Yes);
  EXPECT_TRUE(VerifierEtEnregistrerJoueurs(d, s, options)) << Textes();
  EXPECT_FALSE(LireScoreStocke(d, ClePartie(1, 1), sc));
  EXPECT_EQ(NomStocke(CleJoueur(1, 0, 3)), "Absent");
  EXPECT_EQ(LireJoueur(d, CleJoueur(1, 1, 0)).NOM, "NOMX1");  // the other side is kept
}

class BasesFactices : public BasesEquipe {
 public:
  std::string maj = "xx";
  bool incluse = true, importe = false;
  std::vector<std::string> importees;
  // Fills in the date even when it answers that the base is not included.
  bool BaseIncluse(const std::string&, std::string& m) override {
    m = maj;
    return incluse;
  }
  bool ImporterBase(const std::string& n) override {
    importees.push_back(n);
    return importe;
  }
  // Compares only the four year characters of dd/mm/yyyy; a string shorter than six characters
  // would make substr throw.
  bool MemePhase(const std::string& a, const std::string& b) override {
    return a.substr(6, 4) == b.substr(6, 4);
  }
};

// Runs three situations on the same line-up: an unreadable base date, bases that cannot be
// imported, and bases from another year.
TEST_F(EnregistrementEquipe, BaseDatesRefusedBeforeWritingAndMissingBasesReported) {
  Feuille(4014);
  BasesFactices bases;
  options.bases = &bases;
  SaisieEquipe s = Equipe(0, 4);
  const std::string avant = Images();
  EXPECT_FALSE(VerifierEtEnregistrerJoueurs(d, s, options));
  EXPECT_EQ(c.messages.shown.back().text, "xx" + cp(" n'est pas une date valide\rAbandon"));
  EXPECT_EQ(Images(), avant);

  c.messages.shown.clear();
  // importe stays false, so both imports fail; this is reported but does not stop the save.
  bases.incluse = false;
  // A partner club brings in a second base, asked for after the club's own.
  s.NumeroEntente = "01750009";
  for (auto& j : s.Cadres) j.ValidationLicence = "01/09/2025";
  EXPECT_TRUE(VerifierEtEnregistrerJoueurs(d, s, options)) << Textes();
  EXPECT_EQ(bases.importees, (std::vector<std::string>{"01750001", "01750009"}));
  ASSERT_EQ(c.messages.shown.size(), 2u);
  EXPECT_NE(c.messages.shown[1].text.find(cp("2 - recharger ce classeur")), std::string::npos);

  c.messages.shown.clear();
  bases.incluse = true;
  // The year 2024 differs from the 2025 of both the clock and the match, so MemePhase answers
  // false and the save only warns.
  bases.maj = "01/06/2024 10:00:00";
  EXPECT_TRUE(VerifierEtEnregistrerJoueurs(d, s, options));
  ASSERT_EQ(c.messages.shown.size(), 2u) << Textes();
  // rfind from position 0 returns 0 only when the message begins with this text.
  EXPECT_EQ(c.messages.shown[0].text.rfind(cp("ATTENTION : la date de mise à jour de la base 01750001"), 0),
            0u);
}

}  // namespace
