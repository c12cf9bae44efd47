/*
 * Holds the entry of one game's score as text fields and choices, and turns them into a stored
 * score row. PreparerSaisiePartie must come first: it sets the game number, the counting mode and
 * the number of visible sets that the later checks rely on. The entry and choice operations then
 * normalise the fields, check them and write the row in the score table of the shared TDATA. Each
 * stored change ends with a recount of the match and a rewrite of the binder file, in that order,
 * so the file holds the new totals. The returned SuiteFenetre tells the caller whether to stay,
 * close or move on.
 */
#include "entry/saisie_partie.h"

#include <algorithm>

#include "core/accesseurs.h"
#include "core/catalogue.h"
#include "core/classeur.h"
#include "core/etat_rencontre.h"
#include "core/feuille_courante.h"
#include "core/lettres.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "core/texte_affiche.h"
#include "entry/recomptage.h"
#include "platform/cp1252.h"

namespace {

using talvo::cp;
using talvo::Message;
using talvo::MsgButton;
using talvo::MsgKind;

// A side has no player when its name, or one name of its pair, is blank or "absent".
bool SansJoueur(const std::string& noms) {
  for (int i = 0; i < 2; ++i) {
    const std::string nom = ChampNumero("/", noms, i);
    if (Rogner(nom).empty() || EstAbsent(nom)) return true;
    // Without a slash there is one name only, so a singles game is not judged on a second name it
    // does not have.
    if (!Contient("/", noms)) break;
  }
  return false;
}

// Text that does not read as an integer counts as 0, so an empty points field and a typed "0" are
// the same to the checks and to the stored row.
int EntierDuChamp(const std::string& champ) { return LireEntierSaisi(Rogner(champ)).value_or(0); }

// "-1" (not played) shows as an empty field; -1 game points too.
std::string ChampDuSet(const std::string& code) { return code == "-1" ? std::string() : code; }
std::string ChampDesPoints(int points) { return points == -1 ? std::string() : std::to_string(points); }

// Letter and names of one side of a game, as the title shows them (surnames as the sheet draws them).
struct Cote {
  std::string lettre;
  std::string texte;
};

// A substitute id above 0 replaces both the player and the letter of the side. In doubles the
// partner is read from his own id, whether or not there is a substitute.
Cote CoteDeLaPartie(TDATA& d, const typePartie& p, int cote) {
  const bool a = cote == 0;
  const int remplacant = a ? p.IDREMPLACANTA : p.IDREMPLACANTX;
  const typeJoueur joueur = LireJoueur(d, remplacant > 0 ? remplacant : (a ? p.IDJOUEURA : p.IDJOUEURX));
  Cote c;
  c.lettre = remplacant > 0 ? (a ? p.LETTREREMPLACANTA : p.LETTREREMPLACANTX) : (a ? p.LETTREA : p.LETTREX);
  std::string noms;
  if (p.GENRE == "D") {
    const typeJoueur partenaire = LireJoueur(d, a ? p.IDJOUEURDBLA : p.IDJOUEURDBLX);
    noms = NomPersonneAffiche(joueur.NOM) + " " + Initiales(joueur.PRENOM) + " / " +
           NomPersonneAffiche(partenaire.NOM) + " " + Initiales(partenaire.PRENOM);
  } else {
    noms = NomPersonneAffiche(joueur.NOM) + " " + joueur.PRENOM;
  }
  // The preparation looks for this word at the end of the text to stop the entry, so the two must
  // stay in step.
  if (Rogner(noms).empty()) noms = "ABSENT";
  c.texte = c.lettre + "  -  " + noms;
  return c;
}

}  // namespace

int SaisiePartie::Cle() const { return ClePartie(d_.FeuilleCourante.IDFEUILLE, numero); }
int SaisiePartie::NombreParties() const { return NombrePartiesFeuille(d_); }
// Kept within 1 to 4: with 0, a game at 0-0 would already count as won in EntreeDansSet, and 4
// winning sets need at most the 7 set fields there are.
int SaisiePartie::ManchesGagnantes() const { return std::clamp(d_.FeuilleCourante.MANCHESGAGNANTES, 1, 4); }

void SaisiePartie::ViderChamps() {
  sets.fill(std::string());
  pointsA.clear();
  pointsX.clear();
}

SuiteFenetre SaisiePartie::Afficher(int n) {
  saisieEnContinu = false;
  return PreparerSaisiePartie(n);
}

bool SaisiePartie::NumeroValide() const { return numero >= 1 && numero <= NombreParties(); }

// Works in a fixed order: number check, reset of fields and choices, team check, stored score,
// then doubles and absence checks. A message can end the entry at several points, so the fields
// are only complete when Rester is returned.
SuiteFenetre SaisiePartie::PreparerSaisiePartie(int n) {
  typeFeuille& f = d_.FeuilleCourante;
  numero = n;
  if (!NumeroValide()) return SuiteFenetre::Fermer;
  ViderChamps();
  forfait = abandon = CHOIX_NEANT;
  nbChampsSets = NombreChampsSets(ManchesGagnantes());
  modeComptage = ModeComptage(f.GENREFEUILLE, numero, f.COMPTAGE);
  pointsEditables_ = modeComptage == 2;
  const auto arreterContinu = [this](const char* message) {
    d_.Messages.Avertir(cp(message));
    saisieEnContinu = false;
    return SuiteFenetre::Fermer;
  };
  if (EtatCompositionEquipes(d_, f.IDFEUILLE) == 0) {
    d_.Messages.Avertir(cp("vous ne pouvez pas saisir les scores alors que les équipes ne le sont pas"));
    return SuiteFenetre::Fermer;
  }

  const typePartie p = LirePartie(d_, Cle());
  scoreStocke = LireScore(d_, Cle());
  genre = p.GENRE;
  CalculerScoreRencontre(d_);
  // PARTIESCOREACQUIS is the last game that continuous entry accepts: with 8, game 8 is prepared
  // and game 9 stops. Single entry is not limited here.
  if (saisieEnContinu && f.PARTIESCOREACQUIS < numero)
    return arreterContinu("Le score acquis est atteint,\rSaisie en continu impossible.");
  if (genre == "D") {
    // Continuous entry stops as soon as one pair has no letter; single entry only asks when both
    // are missing, and lets one missing pair through without a question.
    if (saisieEnContinu && (p.LETTREA.empty() || p.LETTREX.empty()))
      return arreterContinu("Au moins un des doubles n'est pas saisi,\rSaisie en continu impossible.");
    if (!saisieEnContinu && p.LETTREA.empty() && p.LETTREX.empty()) {
      const Message question{
          MsgKind::Warning,
          {},
          cp("Les doubles ne sont pas saisis\rsi vous continuez, la partie sera considérée "
             "comme non jouée et enregistrée ainsi\rest-ce ce que vous désirez ?"),
          {MsgButton::Yes, MsgButton::No},
          MsgButton::No,
          {}};
      if (d_.Messages.Show(question) == MsgButton::No) return SuiteFenetre::Fermer;
    }
  }

  const Cote a = CoteDeLaPartie(d_, p, 0), x = CoteDeLaPartie(d_, p, 1);
  const std::string sorte = genre == "D" ? "double " : "joueur ";
  libelleA = sorte + a.lettre;
  libelleX = sorte + x.lettre;
  titre = cp("partie n°") + std::to_string(numero) + "\r\r" + a.texte + "\r contre \r" + x.texte;

  ChoixDeLEtat(scoreStocke.PARTIEJOUEE, forfait, abandon);
  lettresA = LettresEquipe(f.GENREFEUILLE, 0);
  lettresX = LettresEquipe(f.GENREFEUILLE, 1);
  const SetsPartie stockes = SetsDuScore(scoreStocke);
  // 0 means no empty field found yet. With two sets stored and the third at "-1", the focus goes
  // to field 3; when every visible field is filled it falls back to field 1.
  focus = 0;
  for (int i = 0; i < nbChampsSets; ++i) {
    sets[static_cast<size_t>(i)] = ChampDuSet(stockes[static_cast<size_t>(i)]);
    if (focus == 0 && sets[static_cast<size_t>(i)].empty()) focus = i + 1;
  }
  if (focus == 0) focus = 1;
  pointsA = ChampDesPoints(scoreStocke.POINTSA);
  pointsX = ChampDesPoints(scoreStocke.POINTSX);

  const auto absent = [](const std::string& texte) { return FinitPar(Majuscules(Rogner(texte)), "ABSENT"); };
  // This also applies outside continuous entry: an absent player closes the entry in both cases,
  // after the fields have been filled.
  if (absent(a.texte) || absent(x.texte))
    return arreterContinu("Attention, au moins un des joueurs est absent\rsaisie en continue impossible");
  return SuiteFenetre::Rester;
}

// On a sheet of 14 games, validating game 13 in continuous entry leads to game 14, and validating
// game 14 closes.
SuiteFenetre SaisiePartie::SuiteApresValidation() const {
  return saisieEnContinu && numero < NombreParties() ? SuiteFenetre::PartieSuivante : SuiteFenetre::Fermer;
}

SuiteFenetre SaisiePartie::PasserPartieSuivante() {
  const SuiteFenetre suite = PreparerSaisiePartie(numero + 1);
  // Switched off only after the preparation, which still needs the flag for its own stops on the
  // last game.
  if (numero >= NombreParties()) saisieEnContinu = false;
  return suite;
}

// Stops at the first refused or unconfirmed field and puts the focus there; the fields before it
// are already normalised, those after it are untouched.
bool SaisiePartie::VerifierValeursSets() {
  for (int i = 0; i < nbChampsSets; ++i) {
    std::string& champ = sets[static_cast<size_t>(i)];
    const SetSaisi s = NormaliserSet(champ);
    champ = s.texte;
    if (s.etat == SetSaisi::Refuse) {
      d_.Messages.Avertir(cp("Seule la saisie des nombres est autorisée.\rRecommencez"));
      focus = i + 1;
      return false;
    }
    if (s.eleve) {
      Message question{MsgKind::Confirmation,
                       "Attention",
                       cp("Ce score semble particulièrement élevé.\rConfirmez-vous ?"),
                       {MsgButton::Yes, MsgButton::No},
                       MsgButton::No,
                       {},
                       MsgButton::No};
      // an unlikely score is kept only when the user says so: "non" by default and when left
      question.style.buttonCaptions = {"oui", "non"};
      if (d_.Messages.Show(question) != MsgButton::Yes) {
        focus = i + 1;
        return false;
      }
    }
  }
  // Covers the hidden set fields as well, so that a field holding only spaces is truly empty for
  // the order check of the validation.
  for (std::string& champ : sets) champ = Majuscules(SansEspaces(champ));
  pointsA = Majuscules(SansEspaces(pointsA));
  pointsX = Majuscules(SansEspaces(pointsX));
  return true;
}

bool SaisiePartie::VerifierSets() {
  const ControleSets c = ControlerSets(sets, nbChampsSets, EntierDuChamp(pointsA), EntierDuChamp(pointsX));
  switch (c.issue) {
    case ControleSets::Passe:
      return false;
    case ControleSets::Refus:
      d_.Messages.Avertir(c.message);
      return true;
    case ControleSets::QuestionA:
      return !d_.Messages.Confirmer(c.message);
    // Only Cancel refuses here, and Yes is the default, so any other answer lets the sets through.
    case ControleSets::QuestionX: {
      const Message question{MsgKind::Confirmation, {}, c.message, {MsgButton::Yes, MsgButton::Cancel},
                             MsgButton::Yes,        {}};
      return d_.Messages.Show(question) == MsgButton::Cancel;
    }
  }
  return false;
}

// Works from the names on the sheet, not from the choice in the list: a missing player turns into
// a forfeit of his side. This can write a score row before the validation has finished its checks.
void SaisiePartie::AttribuerPointsParties() {
  const bool sansA = SansJoueur(JoueursPartieTexte(d_, numero, 0));
  const bool sansX = SansJoueur(JoueursPartieTexte(d_, numero, 1));
  const int choix = sansA && sansX ? CHOIX_LES_DEUX
                    : sansA        ? CHOIX_JOUEUR_A
                    : sansX        ? CHOIX_JOUEUR_X
                                   : CHOIX_NEANT;
  // A forfeit already chosen is not stored a second time. Storing one empties the fields and
  // refills the sets, so the sets won are counted after this step.
  if (choix != CHOIX_NEANT && choix != forfait) {
    forfait = choix;
    EnregistrerForfait(choix);
  }
  const auto points = PointsAutomatiques(modeComptage, d_.FeuilleCourante.GENREFEUILLE, numero, SetsGagnesA(),
                                         SetsGagnesX(), sansA, sansX);
  // Without automatic points the two fields keep what they held.
  if (!points) return;
  pointsA = std::to_string(points->a);
  pointsX = std::to_string(points->x);
}

// The automatic points come before the checks because the limits and the retirement test read
// them. Mode 2 skips all the checks below and stores the points as typed.
bool SaisiePartie::ValiderEtEnregistrerPartie() {
  pointsA = std::to_string(EntierDuChamp(pointsA));
  pointsX = std::to_string(EntierDuChamp(pointsX));
  AttribuerPointsParties();
  if (modeComptage != 2) {
    const int a = EntierDuChamp(pointsA), x = EntierDuChamp(pointsX);
    if (const auto refus = RefusPointsParties(modeComptage, d_.FeuilleCourante.GENREFEUILLE, numero, a, x)) {
      d_.Messages.Avertir(*refus);
      return false;
    }
    // Only a gap is refused: fields 1 and 3 filled with 2 empty fail at i = 1, while empty fields
    // after the last set pass.
    for (size_t i = 0; i + 1 < sets.size(); ++i) {
      if (sets[i].empty() && !sets[i + 1].empty()) {
        d_.Messages.Avertir(cp("L'ordre des sets n'est pas correct.\rRecommencez"));
        return false;
      }
    }
    if (VerifierSets()) return false;
    // A code of 0, or one that gives no number, does not count as a played set, so a forfeit with
    // only such codes is accepted.
    const bool setJoue = std::any_of(sets.begin(), sets.end(), [](const std::string& s) {
      const auto n = NombreCodeSet(s);
      return n && *n != 0;
    });
    if (forfait != CHOIX_NEANT && setJoue) {
      d_.Messages.Avertir(cp("Incohérence entre saisie des scores et forfait.\rRecommencez"));
      return false;
    }
    // Emptied before the coherence test, so that it sees 0 and 0 points; the row is then stored
    // with each set at "-1".
    if (abandon == CHOIX_LES_DEUX) ViderChamps();
    if (!AbandonCoherent(modeComptage, abandon, EntierDuChamp(pointsA), EntierDuChamp(pointsX))) {
      d_.Messages.Avertir(cp("Incohérence entre saisie des scores et abandon.\rRecommencez"));
      return false;
    }
  }
  return EnregistrerScorePartie();
}

void SaisiePartie::Recompter() {
  if (d_.FeuilleCourante.SCOREACQUIS > 0)
    CalculerScoreRencontre(d_);
  else
    CalculerTotauxRencontre(d_);
}

// The current score is read back from the table instead of from the fields, so the same step
// serves after a write and after a deletion.
bool SaisiePartie::EnregistrerClasseurPartie() {
  typeScore stocke;
  LireScoreStocke(d_, Cle(), stocke);
  if (numero >= 1 && numero <= TDATA::NB_PARTIES) d_.ScoresCourants[static_cast<size_t>(numero - 1)] = stocke;
  // By now the table and the totals in memory have changed; false here means that the file was not
  // written, not that the change was undone.
  if (d_.CheminClasseur.empty()) {
    d_.Messages.Avertir(cp("Modifications non enregistrées\rLe classeur n'a pas de fichier."));
    return false;
  }
  return EnregistrerClasseur(d_, 0);
}

bool SaisiePartie::EnregistrerScorePartie() {
  if (!NumeroValide()) return false;
  typeScore s;
  s.IDSCORE = Cle();
  SetsPartie codes;
  for (size_t i = 0; i < sets.size(); ++i) {
    codes[i] = Rogner(sets[i]);
    // The reverse of ChampDuSet: an empty field goes back to the "not played" code.
    if (codes[i].empty()) codes[i] = "-1";
  }
  EcrireSets(s, codes);
  s.POINTSA = EntierDuChamp(pointsA);
  s.POINTSX = EntierDuChamp(pointsX);
  s.PARTIEJOUEE = EtatPartieChoisie(forfait, abandon);
  EcrireScore(d_, s, s.IDSCORE);
  Recompter();
  return EnregistrerClasseurPartie();
}

bool SaisiePartie::SupprimerScorePartie() {
  if (!NumeroValide()) return false;
  talvo::Table& t = d_.CDSscores;
  const int colonne = t.FieldIndex("IDSCORE");
  if (colonne >= 0) {
    // The key takes the type of the column, so that the search compares values of the same kind.
    const talvo::Value cle =
        talvo::Table::Convert(t.Fields()[static_cast<size_t>(colonne)], talvo::Value(int32_t{Cle()}));
    // Searches again after each deletion, since row numbers may shift, and goes on until no
    // duplicate of the key is left.
    for (int ligne = t.FindRow("IDSCORE", cle); ligne >= 0; ligne = t.FindRow("IDSCORE", cle))
      t.DeleteRow(ligne);
  }
  const typeFeuille& f = d_.FeuilleCourante;
  CalculerTotauxRencontre(d_);
  if (Traits(f.GENREFEUILLE).scoreAcquis && f.SCOREACQUIS > 0 && f.COMPTAGE != 2) CalculerScoreRencontre(d_);
  CalculerTotauxRencontre(d_);
  return EnregistrerClasseurPartie();
}

// Enter moves to the next set until a side has its winning sets, then either goes to the game
// points (mode 2) or validates at once.
SuiteFenetre SaisiePartie::EntreeDansSet(int champ) {
  const size_t i = static_cast<size_t>(std::clamp(champ, 1, NB_SETS) - 1);
  // The double forfeit was stored when it was chosen, so Enter on an empty field has nothing left
  // to do.
  if (sets[i].empty() && forfait == CHOIX_LES_DEUX) return SuiteFenetre::Fermer;
  focus = static_cast<int>(i) + 1;
  if (!VerifierValeursSets()) return SuiteFenetre::Rester;
  const int g = ManchesGagnantes();
  if (SetsGagnesA() < g && SetsGagnesX() < g) {
    const int suivant = static_cast<int>(i) + 2;
    // i counts from 0, so the next field is i + 2. With 5 visible sets, field 5 gives 6, a hidden
    // field, and the focus stays on 5; with 7 visible, field 7 gives 8, the points of A.
    if (suivant <= nbChampsSets || suivant > NB_SETS) focus = std::min(suivant, NB_SETS + 1);
    return SuiteFenetre::Rester;
  }
  if (modeComptage == 2) {
    focus = NB_SETS + 1;
    return SuiteFenetre::Rester;
  }
  return ValiderEtEnregistrerPartie() ? SuiteApresValidation() : SuiteFenetre::Rester;
}

SuiteFenetre SaisiePartie::EntreeDansPointsX() {
  return ValiderEtEnregistrerPartie() ? SuiteApresValidation() : SuiteFenetre::Rester;
}

bool SaisiePartie::EnregistrerForfait(int choix) {
  if (choix == CHOIX_NEANT) return true;
  if (!NumeroValide()) return false;
  // Tested before the fields are emptied, so a refusal keeps the sets already typed and only drops
  // the forfeit.
  if (abandon != CHOIX_NEANT) {
    d_.Messages.Avertir(cp("Incompatibilité entre Forfait et abandon"));
    forfait = CHOIX_NEANT;
    return false;
  }
  ViderChamps();
  const typeScore s = ScoreForfait(choix, ManchesGagnantes(), modeComptage);
  const SetsPartie codes = SetsDuScore(s);
  for (size_t i = 0; i < sets.size(); ++i) sets[i] = ChampDuSet(codes[i]);
  if (choix == CHOIX_LES_DEUX) pointsA = pointsX = "0";
  EcrireScore(d_, s, Cle());
  Recompter();
  return EnregistrerClasseurPartie();
}

SuiteFenetre SaisiePartie::ChoisirForfait(int choix) {
  forfait = choix;
  // Going back to no forfeit only changes the choice; a forfeit row already written stays in the
  // table until another store or deletion.
  if (choix == CHOIX_NEANT || !EnregistrerForfait(choix)) return SuiteFenetre::Rester;
  if (Traits(d_.FeuilleCourante.GENREFEUILLE).recto == DispositionRecto::TroisBlocs)
    return SuiteFenetre::Fermer;
  if (modeComptage == 0 || modeComptage == 1) return SuiteApresValidation();
  return SuiteFenetre::Rester;
}

// Nothing is stored yet: the choice takes effect at validation, where it is checked against the
// points and gives the state of the game.
void SaisiePartie::ChoisirAbandon(int choix) {
  abandon = choix;
  d_.Messages.Avertir(cp("La saisie doit être manuelle.\rVoir aide ci-dessous\r"));
}

// With 3 winning sets, 3-1 goes through the full validation, 2-1 is stored as a game in progress,
// and 4-1 is an error. Unlike Enter, it closes after a validation even in continuous entry.
SuiteFenetre SaisiePartie::SaisieParSet() {
  if (!VerifierValeursSets()) return SuiteFenetre::Rester;
  const int g = ManchesGagnantes(), a = SetsGagnesA(), x = SetsGagnesX();
  if ((a == g || x == g) && modeComptage != 2)
    return ValiderEtEnregistrerPartie() ? SuiteFenetre::Fermer : SuiteFenetre::Rester;
  if (modeComptage == 2) focus = NB_SETS + 1;
  if (a > g || x > g) {
    d_.Messages.Show(
        {MsgKind::Error, {}, "Erreur dans la saisie\rVeuillez corriger", {MsgButton::Ok}, {}, {}});
    return SuiteFenetre::Rester;
  }
  if (!NumeroValide()) return SuiteFenetre::Fermer;
  typeScore s;
  SetsPartie codes = sets;
  for (std::string& c : codes)
    if (c.empty()) c = "-1";
  EcrireSets(s, codes);
  // Points at -1 and the "not played" state keep the sets of an unfinished game without giving it
  // a result; the preparation shows such points as empty fields.
  s.POINTSA = s.POINTSX = -1;
  s.PARTIEJOUEE = PARTIE_NON_JOUEE;
  EcrireScore(d_, s, Cle());
  Recompter();
  return EnregistrerClasseurPartie() ? SuiteFenetre::Fermer : SuiteFenetre::Rester;
}

void SaisiePartie::EffacerScores() {
  ViderChamps();
  focus = 1;
}

void SaisiePartie::AbandonnerSaisie() { ChargerFeuille(d_, d_.FeuilleCourante.IDFEUILLE); }
