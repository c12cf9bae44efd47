/*
 * Decides how the score of a game chosen on the sheet gets in: through the dialog, or written
 * automatically when a player is absent or has retired earlier. SaisirPartie runs a chain of
 * guards on the sheet, the teams, the order and the signatures before it picks one of these ways.
 * The rest switches the stop at the acquired score, erases the last score and computes points for
 * returned sets. The functions share the current sheet and the score table in TDATA and reach the
 * windows only through FenetreScores. Changes are followed by a recount before the sheet is
 * redrawn.
 */
#include "entry/saisie_scores.h"

#include <variant>

#include "core/accesseurs.h"
#include "core/catalogue.h"
#include "core/etat_rencontre.h"
#include "core/feuille_courante.h"
#include "core/fichiers_config.h"
#include "core/lettres.h"
#include "core/requetes.h"
#include "core/signatures_feuille.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "entry/recomptage.h"
#include "entry/scores_automatiques.h"
#include "platform/cp1252.h"

namespace {

using talvo::cp;
using talvo::Message;
using talvo::MsgButton;
using talvo::MsgKind;

// Yes is the default button, and any answer other than Yes counts as no.
bool OuiNon(TDATA& d, MsgKind genre, const std::string& texte) {
  const Message question{genre, {}, texte, {MsgButton::Yes, MsgButton::No}, MsgButton::Yes, {}};
  return d.Messages.Show(question) == MsgButton::Yes;
}

// Letter of one side of a game: the substitute's when one is set.
std::string LettreCote(const typePartie& p, int cote) {
  if (cote == 0) return p.IDREMPLACANTA > 0 ? p.LETTREREMPLACANTA : p.LETTREA;
  return p.IDREMPLACANTX > 0 ? p.LETTREREMPLACANTX : p.LETTREX;
}

// Looks at the substitute first when there is one, and at the first player only: the partner of a
// pair is not tested here.
bool JoueurPresent(TDATA& d, const typePartie& p, int cote) {
  const int remplacant = cote == 0 ? p.IDREMPLACANTA : p.IDREMPLACANTX;
  const int id = remplacant > 0 ? remplacant : (cote == 0 ? p.IDJOUEURA : p.IDJOUEURX);
  return !Rogner(LireJoueur(d, id).NOM).empty();
}

// Tells whether the letter of an earlier game occurs in the letters of this one: "A" from a
// singles game is found in "AB" of a doubles. An empty letter, from a side not filled in, matches
// nothing.
bool DansLettre(const std::string& lettre, const std::string& lettrePartie) {
  return !lettre.empty() && Contient(lettre, lettrePartie);
}

// Outcomes other than written or not saved, Manuelle included, become Rien; SaisirPartie handles
// Manuelle before it gets here.
IssueSaisie IssueDe(IssueAuto i) {
  switch (i) {
    case IssueAuto::Ecrit:
      return IssueSaisie::Automatique;
    case IssueAuto::NonEnregistre:
      return IssueSaisie::NonEnregistre;
    default:
      return IssueSaisie::Rien;
  }
}

bool PaireIncomplete(TDATA& d, int n) {
  const typePartie p = LirePartie(d, ClePartie(d.FeuilleCourante.IDFEUILLE, n));
  return p.IDJOUEURDBLA == 0 || p.IDJOUEURDBLX == 0;
}

// Opens the dialog, then asks for what the next games need. The result is Dialogue whatever the
// user did in it.
IssueSaisie Dialogue(TDATA& d, FenetreScores& fen, int n) {
  fen.OuvrirSaisiePartie(n);
  const TraitsFeuille t = Traits(d.FeuilleCourante.GENREFEUILLE);
  if (t.ligue != Ligue::Aucune && n == 3) {
    fen.AfficherFeuilleActive();
    if (OuiNon(d, MsgKind::Confirmation, "Y-a-t-il des remplacements ?")) fen.ProGestionRemplacants();
  } else if (t.ligue == Ligue::ProB && n == 4 && d.FeuilleCourante.PARTIESCOREACQUIS > 4) {
    // Game 5 is the doubles of this sheet, and its pairs are asked for only when the score is not
    // acquired by game 4.
    fen.AfficherFeuilleActive();
    if (PaireIncomplete(d, 5)) fen.SaisirDoublesProB();
  } else if (t.deuxPartiesParJoueur && n == 2) {
    if (PaireIncomplete(d, 3)) fen.SaisieDesDoubles();
  }
  return IssueSaisie::Dialogue;
}

}  // namespace

// Clears the recorded mark on the first card of this match and game, so that the card counts as
// not yet recorded, then saves the table. With no matching card, nothing is written.
void RemettreFicheEnAttente(TDATA& d, int n) {
  talvo::Table& t = d.CDSfichesDeParties;
  if (t.FieldIndex("RENCONTRE") < 0 || t.FieldIndex("PARTIE") < 0 || t.FieldIndex("PARTIEENREGISTREE") < 0)
    return;
  const auto fichier = d.Racine / "TALVObluetooth" / "fichesDeParties.Kfdp";
  // The whole table is written back below, so the cards already in the file have to be loaded
  // first or they would be lost.
  if (!d.FichesDePartiesChargees) {
    // the rows of earlier runs, when the Bluetooth side has not read them yet in this run
    talvo::Table lue = t;
    // A file whose column count differs is not taken over; the table in memory stays, and the
    // loaded flag remains false.
    if (lue.LoadFromFile(fichier) && lue.FieldCount() == t.FieldCount()) {
      t = std::move(lue);
      d.FichesDePartiesChargees = true;
    }
  }
  for (int ligne = 0; ligne < t.RowCount(); ++ligne) {
    if (talvo::EntierDe(t.Get(ligne, "RENCONTRE")) != d.FeuilleCourante.IDrencontre ||
        talvo::EntierDe(t.Get(ligne, "PARTIE")) != n)
      continue;
    t.Set(ligne, "PARTIEENREGISTREE", talvo::Value(int32_t{0}));
    talvo::EnregistrerFichier(d, fichier, t.SaveToImage());
    return;
  }
}

// Removes each row with this key, duplicates included, from the table only: the caller has to
// reset the current score, recount and save.
void SupprimerScore(TDATA& d, int cle) {
  talvo::Table& t = d.CDSscores;
  const int colonne = t.FieldIndex("IDSCORE");
  if (colonne < 0) return;
  const talvo::Value v =
      talvo::Table::Convert(t.Fields()[static_cast<size_t>(colonne)], talvo::Value(int32_t{cle}));
  for (int ligne = t.FindRow("IDSCORE", v); ligne >= 0; ligne = t.FindRow("IDSCORE", v)) t.DeleteRow(ligne);
}

// Returns Rien on a refusal, Dialogue once the window was opened, and otherwise the outcome of the
// automatic score. The organiser flag only skips the unlocking of a side signed by the captains.
IssueSaisie SaisirPartie(TDATA& d, FenetreScores& fen, int n, bool organisateur) {
  typeFeuille& f = d.FeuilleCourante;
  if (fen.VersoAffiche() || n <= 0) return IssueSaisie::Rien;
  const int F = f.IDFEUILLE;
  if (EtatCompositionEquipes(d, F) != 3) {
    d.Messages.Avertir(cp("vous ne pouvez pas saisir les scores alors que les équipes ne le sont pas"));
    return IssueSaisie::Rien;
  }
  // With game 4 as the last one entered, game 5 passes (4 + 1 is not below 5) and game 6 is
  // refused; going back to an earlier game stays possible.
  if (f.SCOREACQUIS == 1 && NumeroDernierePartieSaisie(d) + 1 < n) {
    d.Messages.Avertir(
        cp("Score acquis : les résultats doivent être saisis dans l'ordre de la feuille.\rAbandon\r"));
    return IssueSaisie::Rien;
  }
  const int code = f.GENREFEUILLE;
  const TraitsFeuille t = Traits(code);
  // On a league sheet, games after the one where the score was acquired are not entered.
  if (t.ligue != Ligue::Aucune && n > f.PARTIESCOREACQUIS) return IssueSaisie::Rien;
  if (t.ligue == Ligue::ProB && n == 5 && PaireIncomplete(d, 5)) fen.SaisirDoublesProB();
  if (!organisateur && CapitainesOntSigneRecto(d) && !DebloquerRecto(d)) return IssueSaisie::Rien;
  if (n > NombrePartiesFeuille(d)) return IssueSaisie::Rien;

  const typePartie p = LirePartie(d, ClePartie(F, n));
  if (p.GENRE == "D") {
    // Finds which doubles of the sheet this is, 3, 2 or 1, to read its own field in the state of
    // the doubles.
    const int k = n == PartieDouble(code, 3) ? 3 : n == PartieDouble(code, 2) ? 2 : 1;
    const int etat = ExtraireEntierSur(ChampNumero("/", EtatDoubles(d), k), 1, 0);
    if (etat == 0 &&
        !OuiNon(d, MsgKind::Warning,
                cp("Les doubles ne sont pas saisis\rsi vous continuez, la partie sera considérée comme non "
                   "jouée et enregistrée ainsi\rest-ce ce que vous désirez ?")))
      return IssueSaisie::Rien;
    if ((etat == 1 || etat == 2) &&
        !OuiNon(d, MsgKind::Warning, "Un double n'est pas saisi\rest-ce ce normal ?"))
      return IssueSaisie::Rien;
  }

  // These counting modes go straight to the dialog unless the sheet type handles absences
  // automatically, so no earlier retirement is looked up for them.
  if (f.COMPTAGE >= 2 && !t.absencesAutomatiques) return Dialogue(d, fen, n);

  const std::string lettreA = LettreCote(p, 0), lettreX = LettreCote(p, 1);
  bool abandonA = false, abandonX = false, abandonDeux = false;
  // A retirement carries over to the player's later games: if "A" retired in game 1, game 7 with
  // "A" is not played as a normal game. Only games before n are read, so the result depends on the
  // order of the sheet.
  for (int g = 1; g < n; ++g) {
    const typePartie avant = LirePartie(d, ClePartie(F, g));
    const int etat = LireScore(d, ClePartie(F, g)).PARTIEJOUEE;
    const bool memeA = DansLettre(LettreCote(avant, 0), lettreA);
    const bool memeX = DansLettre(LettreCote(avant, 1), lettreX);
    if (memeA && etat == PARTIE_ABANDON_A) abandonA = true;
    if (memeX && etat == PARTIE_ABANDON_X) abandonX = true;
    if (memeA && memeX && etat == PARTIE_ABANDON_DEUX) abandonDeux = true;
  }
  IssueAuto issue;
  if (abandonA || abandonX) {
    issue = ScoresAbandon(d, n, abandonA ? 0 : 1, lettreA, lettreX);
    if (issue == IssueAuto::Manuelle) {
      // Opened directly, without the questions on substitutes and doubles that Dialogue adds.
      fen.OuvrirSaisiePartie(n);
      return IssueSaisie::Dialogue;
    }
  } else if (abandonDeux) {
    issue = ScoresDeuxAbsents(d, n, false, lettreA, lettreX);
  } else {
    const bool a = JoueurPresent(d, p, 0), x = JoueurPresent(d, p, 1);
    // With both players there, the game is really played and its score is typed; the cases below
    // write it without the dialog.
    if (a && x) return Dialogue(d, fen, n);
    if (!a && x)
      issue = ScoresJoueurAbsent(d, n, 0, p.LETTREA, p.LETTREX);
    else if (a)
      issue = ScoresJoueurAbsent(d, n, 1, p.LETTREA, p.LETTREX);
    else
      issue = ScoresDeuxAbsents(d, n, true, p.LETTREA, p.LETTREX);
  }
  // Reached only after an automatic score, as the paths through the dialog have already returned.
  fen.RafraichirEcransSecondaires();
  return IssueDe(issue);
}

int SaisiePartieClick(TDATA& d, FenetreScores& fen) {
  if (d.FeuilleCourante.VERROU == 1) {
    MessageFeuilleBloquee(d.Messages);
    return 0;
  }
  d.SignaturesManquantes.clear();
  if (SignaturesRectoCompletes(d)) {
    if (!DebloquerRecto(d)) return 0;
    fen.DessinerRectoCourant();
  }
  const int n =
      ExtraireEntierSur(d.Messages.Demander({}, cp("saisie de la partie n°: "), "0").value_or("0"), 1, 0);
  if (n < 1 || n > NombrePartiesFeuille(d)) return 0;
  if (!fen.VersoAffiche()) SaisirPartie(d, fen, n, false);
  fen.AfficherFeuilleActive();
  // The number is returned even when SaisirPartie refused the game or its score was written
  // automatically; 0 means that no game was chosen or the sheet is locked.
  return n;
}

void BTNscoreAcquisClick(TDATA& d, FenetreScores& fen) {
  typeFeuille& f = d.FeuilleCourante;
  if (f.SCOREACQUIS <= 0 && NumeroDernierePartieSaisie(d) == -1) {
    d.Messages.Avertir(
        cp("Vous devez saisir les scores dans l'ordre des parties\rl'arrêt au score acquis n'est "
           "pas possible pour le moment\r"));
    return;
  }
  const bool oui = OuiNon(d, MsgKind::Confirmation, cp("Arrêt au score acquis? \r"));
  // "No" has two meanings: with the stop off it changes nothing, with the stop on it goes on to
  // switch it off.
  if (f.SCOREACQUIS <= 0 && !oui) return;
  if (oui) {
    f.SCOREACQUIS = 1;
    EnregistrerFeuille(d, f.IDFEUILLE);
    CalculerScoreRencontre(d);
  } else {
    f.SCOREACQUIS = 0;
    // One past the last game, 15 on a sheet of 14, so that no game number of the sheet exceeds it
    // and none is held back.
    f.PARTIESCOREACQUIS = NombrePartiesFeuille(d) + 1;
    EnregistrerFeuille(d, f.IDFEUILLE);
    CalculerTotauxRencontre(d);
  }
  fen.MettreAJourEtatFeuille();
  // Done after the switch and its recount, so a team that forfeits gets its scores under the new
  // setting.
  for (int cote = 0; cote < 2; ++cote)
    if (d.EquipesCourantes[static_cast<size_t>(cote)].FORFAIT == 1) ScoresForfait(d, cote);
  fen.AfficherFeuilleActive();
}

bool EffacerDernierScore(TDATA& d, FenetreScores& fen) {
  const int cle = DernierePartieJouee(d);
  if (cle <= 0) return false;
  SupprimerScore(d, cle);
  // Turns the key back into a game number by its distance from the key of game 1: the key of game
  // 1 gives 1, a key 5 higher gives 6.
  const int n = cle - ClePartie(d.FeuilleCourante.IDFEUILLE, 1) + 1;
  // SupprimerScore only touches the table, so the copy kept for the sheet is reset here, within
  // the bounds of its array.
  if (n >= 1 && n <= TDATA::NB_PARTIES) d.ScoresCourants[static_cast<size_t>(n - 1)] = typeScore{};
  RemettreFicheEnAttente(d, n);
  CalculerTotauxRencontre(d);
  if (d.FeuilleCourante.SCOREACQUIS > 0) CalculerScoreRencontre(d);
  fen.AfficherFeuilleActive();
  return true;
}

// The file, the lock and the signatures are checked before the user is asked, so the question only
// appears when erasing is allowed. False also covers a sheet with no score to erase.
bool BTNeffacerPartieClick(TDATA& d, FenetreScores& fen) {
  if (d.CheminClasseur.empty()) {
    d.Messages.Avertir(cp("Aucune feuille chargée.\rAbandon\r"));
    return false;
  }
  if (d.FeuilleCourante.VERROU == 1) {
    MessageFeuilleBloquee(d.Messages);
    return false;
  }
  d.SignaturesManquantes.clear();
  if (SignaturesRectoCompletes(d)) {
    if (!DebloquerRecto(d)) return false;
    fen.DessinerRectoCourant();
  }
  if (!OuiNon(d, MsgKind::Warning, cp("Confirmez-vous vouloir effacer le dernier score enregistré ?\r")))
    return false;
  const bool efface = EffacerDernierScore(d, fen);
  if (efface) fen.MettreAJourEtatFeuille();  // the sheet and the binder file rewritten
  fen.RafraichirEcransSecondaires();
  return efface;
}

// Computes the points from the sets it is given and the players on the sheet, and stores nothing.
// A side with a blank or absent name is passed on as absent.
std::optional<PointsPartie> ResultatPartieRetournee(TDATA& d, int n, const SetsPartie& sets) {
  const typeFeuille& f = d.FeuilleCourante;
  const int code = f.GENREFEUILLE;
  // the codes of blocks count by block; every other code by its COMPTAGE
  const int schema = Traits(code).blocs > 0 ? ModeComptage(code, n, f.COMPTAGE) : f.COMPTAGE;
  // No result is computed for these modes; in mode 2 the points are typed by the user, so the sets
  // alone do not give them.
  if (schema == 2 || schema == 6) return std::nullopt;
  const auto absent = [&](int cote) {
    const std::string t = JoueursPartieTexte(d, n, cote);
    return Rogner(t).empty() || EstAbsent(t);
  };
  return PointsAutomatiques(schema, code, n, SetsGagnes(sets, 1), SetsGagnes(sets, -1), absent(0), absent(1));
}
