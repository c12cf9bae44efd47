/*
 * Prepares and carries out the locking of the current match sheet. ControlerBlocageFeuille gathers
 * what the control shows: entry, signatures, referees and date, each line with its text and a flag
 * for green. BloquerLaFeuille runs the command: it settles which team is absent, calls the control
 * given by the caller, and takes the forfeits back if the sheet did not end up locked.
 * BloquerFeuille sets the lock and saves. All of them work on the current sheet and teams held in
 * TDATA, which must be loaded beforehand.
 */
#include "entry/blocage_feuille.h"

#include <array>
#include <cmath>

#include "core/accesseurs.h"
#include "core/catalogue.h"
#include "core/classeur.h"
#include "core/dates.h"
#include "core/etat_rencontre.h"
#include "core/feuille_courante.h"
#include "core/requetes.h"
#include "core/signatures_feuille.h"
#include "core/tdata.h"
#include "entry/controles_commandes.h"
#include "platform/cp1252.h"

namespace talvo {

namespace {

LigneBlocage Ligne(const char* texte, bool vert) { return {cp(texte), vert}; }

// Any state other than 1 or 2 counts as complete, including state 3, for which ApresScoreAcquis
// may add a remark.
LigneBlocage LigneSaisie(int etat) {
  if (etat == 1) return Ligne("Saisie incomplète", false);
  if (etat == 2) return Ligne("Score acquis non atteint", false);
  return Ligne("Saisie complète", true);
}

// Games played after the one that acquired the score: "c partie(s) après le score acquis".
std::string ApresScoreAcquis(TDATA& d, int etat) {
  const typeFeuille& f = d.FeuilleCourante;
  const int n = NombreParties(f.GENREFEUILLE);
  if (etat != 3 || f.SCOREACQUIS != 1 || f.PARTIESCOREACQUIS <= 0 || f.PARTIESCOREACQUIS >= n) return {};
  // Starts at the game following the deciding one: with 14 games and the score acquired at game 8,
  // games 9 to 14 are looked at and only those played are counted. A score acquired at the last
  // game leaves nothing to count.
  int c = 0;
  for (int g = f.PARTIESCOREACQUIS + 1; g <= n; ++g) c += PartieJouee(d, g) ? 1 : 0;
  return c > 0 ? std::to_string(c) + cp(" partie(s) après le score acquis") : std::string();
}

// Only the team that came signs: the other forfeits or the present team is exempt.
LigneBlocage SignaturesEquipePresente(TDATA& d, int codeCapitaine) {
  const int F = d.FeuilleCourante.IDFEUILLE;
  std::string texte;
  if (!SignatureExiste(d, F, codeCapitaine))
    texte = codeCapitaine == SIGNATURE_CAPITAINE_A_RECTO ? "signature capitaine A" : "signature capitaine X";
  // The referee's signature is asked for only when the sheet has one. Both missing texts can
  // follow each other, and an empty text means that nothing is missing.
  if (FeuilleAvecJA(d) && !SignatureExiste(d, F, SIGNATURE_JA_RECTO)) texte += "  signature JA";
  if (texte.empty()) return Ligne("Feuille signée", true);
  return {texte, false};
}

LigneBlocage LigneSignatures(TDATA& d) {
  // X's state wins over A's
  int e = 0;
  // In FORFAIT, 1 is a forfeit and 2 an exemption. A keeps these values and X is shifted by 2, so
  // an exempt X gives 4; with neither, e stays 0 and the signatures of both teams are examined.
  const int forfaitA = d.EquipesCourantes[0].FORFAIT, forfaitX = d.EquipesCourantes[1].FORFAIT;
  if (forfaitA == 1 || forfaitA == 2) e = forfaitA;
  if (forfaitX == 1 || forfaitX == 2) e = forfaitX + 2;
  // 1 A forfeits, 4 X exempt: X came; 2 A exempt, 3 X forfeits: A came
  if (e == 1 || e == 4) return SignaturesEquipePresente(d, SIGNATURE_CAPITAINE_X_RECTO);
  if (e == 2 || e == 3) return SignaturesEquipePresente(d, SIGNATURE_CAPITAINE_A_RECTO);
  // State 1 is unsigned and 3 fully signed; anything else goes on to name the incomplete parts.
  const int etat = EtatSignatures(d);
  if (etat == 1) return Ligne("Feuille non signée", false);
  if (etat == 3) return Ligne("Feuille signée", true);
  // the list of missing signatures stays as EtatSignatures made it
  const std::string manquantes = d.SignaturesManquantes;
  std::string texte = cp("Signatures incomplètes\r");
  if (!SignaturesRectoCompletes(d)) texte += " / recto\r";
  if (!SignaturesVersoCompletes(d)) texte += " / verso\r";
  if (!SignaturesReservesCompletes(d)) texte += cp(" / réserves");
  d.SignaturesManquantes = manquantes;
  return {texte, false};
}

// Only exactly 4 officials give a green sentence; 2 and 3 share the plural one. Above 4 the text
// is empty and the flag green, so nothing is reported.
LigneBlocage LigneArbitres(int n) {
  if (n <= 0)
    return Ligne("Aucun arbitre officiel n'a été inscrit au dos de la feuille de rencontre.", false);
  if (n == 1) return Ligne("1 seul arbitre officiel est inscrit au dos de la feuille de rencontre", false);
  if (n < 4)
    return {std::to_string(n) + cp(" arbitres officiels sont inscrits au dos de la feuille de rencontre"),
            false};
  if (n == 4) return Ligne("4 arbitres officiels sont inscrits au dos de la feuille de rencontre", true);
  return {{}, true};
}

}  // namespace

ControleBlocage ControlerBlocageFeuille(TDATA& d) {
  const typeFeuille& f = d.FeuilleCourante;
  ControleBlocage c;
  c.rencontre = f.ONGLET;
  const int etat = EtatRencontre(d);
  c.saisie = LigneSaisie(etat);
  c.apresScoreAcquis = ApresScoreAcquis(d, etat);
  c.signatures = LigneSignatures(d);
  c.ja = FeuilleAvecJA(d) ? Ligne("Cartouche JA saisi", true)
                          : Ligne("Le cartouche JA n'est pas rempli.", false);
  c.arbitres = LigneArbitres(NombreArbitresVerso(d));

  c.dateTheorique = f.DATETHEORIQUE;
  c.dateRencontre = f.DATERENCONTRE;
  // The clock is read once, so that the day and the hour used below belong to the same instant.
  const double maintenant = d.Horloge.Maintenant();
  const double jour = std::floor(maintenant);
  c.aujourdhui = DateEnTexte(jour);
  // until 08:00 (a third of a day) the match of the evening before is being closed
  const double attendu = maintenant - jour <= 1.0 / 3 ? jour - 1 : jour;
  // At 07:30 the fraction is 0.3125 and the day before is expected; at 09:00 it is 0.375 and the
  // same day is. Validity is tested first so that an unusable date is never converted, and both
  // dates are compared in the same form.
  c.dateConforme = EstDateValide(f.DATERENCONTRE) &&
                   DateEnAAAAMMJJ(f.DATERENCONTRE) == DateEnAAAAMMJJ(DateEnTexte(attendu));
  return c;
}

// Saves the sheet, then both teams, then the binder; the result tells only whether the binder was
// saved.
bool BloquerFeuille(TDATA& d) {
  typeFeuille& f = d.FeuilleCourante;
  // A lock value already above 0 is kept.
  if (f.VERROU <= 0) f.VERROU = 1;
  EnregistrerFeuille(d, f.IDFEUILLE);
  for (int s = 0; s < 2; ++s) EcrireEquipeCourante(d, CleEquipe(f.IDFEUILLE, s), s);
  return EnregistrerClasseur(d, 0);
}

namespace {

// The red question of the lock command; Yes, No or Cancel.
MsgButton QuestionEquipeAbsente(TDATA& d, const char* texte, const char* oui, const char* non) {
  Message m;
  m.kind = MsgKind::Warning;
  m.caption = "Blocage de la feuille ";
  m.text = cp(texte);
  m.buttons = {MsgButton::Yes, MsgButton::No, MsgButton::Cancel};
  m.style.background = 0xFF0000;
  m.style.textColour = 0xFFFFFF;
  m.style.bold = true;
  m.style.handCursor = true;
  m.style.centred = true;
  // The captions follow the order of the buttons: Yes, No, Cancel.
  m.style.buttonCaptions = {oui, non, "Abandon"};
  return d.Messages.Show(m);
}

// The missing team asked for when one team only is entered; false when the command stops.
bool ChoisirEquipeAbsente(TDATA& d) {
  // State 0 is no team entered, 1 only A, 2 only X. Other states need no question and let the
  // command go on.
  const int etat = EtatCompositionEquipes(d, d.FeuilleCourante.IDFEUILLE);
  if (etat == 0) {
    d.Messages.Avertir(cp("ATTENTION aucune équipe saisie\rAbandon"));
    return false;
  }
  if (etat != 1 && etat != 2) return true;
  // the team entered, and the one that is not
  const size_t present = etat == 1 ? 0 : 1, absent = 1 - present;
  // References into the current teams: an answer changes them at once, which is why
  // BloquerLaFeuille copies the values beforehand.
  int& forfaitA = d.EquipesCourantes[0].FORFAIT;
  int& forfaitX = d.EquipesCourantes[1].FORFAIT;
  // The absence is already explained when the team entered is exempt or the other one forfeits, so
  // nothing is asked.
  if (d.EquipesCourantes[present].FORFAIT == 2 || d.EquipesCourantes[absent].FORFAIT == 1) return true;
  const MsgButton b =
      etat == 1 ? QuestionEquipeAbsente(d,
                                        "L'équipe X n'est pas saisie :\r- soit l'équipe A est exempte \r"
                                        "- soit l'équipe X est forfait \r\rVeuillez corriger",
                                        "A exempt", "X forfait")
                : QuestionEquipeAbsente(d,
                                        "L'équipe A n'est pas saisie :\r- soit l'équipe A est forfait \r"
                                        "- soit l'équipe X est exempte \r\rVeuillez corriger",
                                        "A forfait", "X exempte");
  // Yes is about team A, No about team X: exempt when entered, forfeit when not
  if (b == MsgButton::Yes) forfaitA = present == 0 ? 2 : 1;
  // With only A entered, Yes sets A to 2 (exempt) and No sets X to 1 (forfeit); with only X
  // entered, Yes sets A to 1 and No sets X to 2. Cancel changes neither and stops the command.
  if (b == MsgButton::No) forfaitX = present == 1 ? 2 : 1;
  return b == MsgButton::Yes || b == MsgButton::No;
}

}  // namespace

int BloquerLaFeuille(TDATA& d, const std::function<int()>& controle) {
  if (ControlerCommande(d, CONTROLE_CLASSEUR | CONTROLE_VERROU).refuse) return -1;
  // Must be copied before ChoisirEquipeAbsente, which may overwrite them.
  const std::array<int, 2> avant{d.EquipesCourantes[0].FORFAIT, d.EquipesCourantes[1].FORFAIT};
  if (!ChoisirEquipeAbsente(d)) return -1;
  const int tag = controle();
  // The answer about the absent team is kept only if the control reports a locked sheet and the
  // lock is really 1; otherwise both teams get their former values back.
  if (tag != TAG_FEUILLE_BLOQUEE || d.FeuilleCourante.VERROU != 1)
    for (size_t s = 0; s < 2; ++s) d.EquipesCourantes[s].FORFAIT = avant[s];
  return tag;
}

}  // namespace talvo
