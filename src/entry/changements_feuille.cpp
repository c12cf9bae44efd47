/*
 * Rewrites the rows of the current sheet for two commands, the swap of its teams and the change of
 * its type. Each one passes its refusals and questions before it alters teams, players or games,
 * then works on rows whose keys come from the sheet id. The sheet exists both as a row and as
 * d.FeuilleCourante, and ChargerFeuille overwrites the second from the first. The swap therefore
 * reloads before it edits the sheet's fields, while the type change stores its edit before it
 * reloads.
 */
#include "entry/changements_feuille.h"

#include <string>
#include <utility>

#include "core/accesseurs.h"
#include "core/catalogue.h"
#include "core/classeur.h"
#include "core/etat_rencontre.h"
#include "core/feuille_courante.h"
#include "core/lettres.h"
#include "core/parties.h"
#include "core/requetes.h"
#include "core/tdata.h"
#include "entry/controles_commandes.h"
#include "entry/saisie_scores.h"
#include "platform/cp1252.h"

namespace talvo {

namespace {

// Binder, lock, then the captains' front signatures given up when they signed.
bool Refuse(TDATA& d, FenetreChangements& f, unsigned avant) {
  if (ControlerCommande(d, avant).refuse) return true;
  // Emptied so that the captains' check does not start with signatures noted by an earlier
  // command. That check comes last: a locked sheet is refused before a signed front is given up.
  d.SignaturesManquantes.clear();
  const IssueControles issue = ControlerCommande(d, CONTROLE_CAPITAINES_RECTO);
  if (issue.rectoDebloque) f.DessinerRectoCourant();
  return issue.refuse;
}

bool OuiNon(TDATA& d, MsgKind genre, const std::string& texte) {
  const Message question{genre, {}, texte, {MsgButton::Yes, MsgButton::No}, MsgButton::Yes, {}};
  return d.Messages.Show(question) == MsgButton::Yes;
}

// Leaves TOTALPOINTS alone; the swap clears it separately.
void ViderResultats(typeEquipe& e) {
  e.DOUBLE1.clear();
  e.DOUBLE2.clear();
  e.DOUBLE3.clear();
  e.SETS = 0;
  e.DETAILPOINTS = 0;
}

// Doubles go back to the letters of the sheet type, so that no pair of the former teams stays.
void RemettreLettresDoubles(TDATA& d, int F, int code) {
  for (int n = 1; n <= NombreParties(code) && n <= TDATA::NB_PARTIES; ++n) {
    typePartie p = LirePartie(d, ClePartie(F, n));
    // Singles keep their letters.
    if (p.GENRE != "D") continue;
    p.LETTREA = LettresPartie(0, n, code);
    p.LETTREX = LettresPartie(1, n, code);
    EcrirePartie(d, p, ClePartie(F, n));
  }
}

}  // namespace

bool InverserEquipes(TDATA& d, FenetreChangements& f) {
  if (Refuse(d, f, CONTROLE_CLASSEUR | CONTROLE_VERROU)) return false;
  if ((PartiesAvecJoueurs(d, 0) || PartiesAvecJoueurs(d, 1)) &&
      !OuiNon(
          d, MsgKind::Warning,
          cp("ATTENTION:\r\rAu moins une équipe est déjà saisie\rSi vous inversez les 2 équipes, faites-le "
             "avec l'accord des capitaines,\rceci a une grande importance dans l'ordre des joueurs.\rDe "
             "plus si des parties ont été jouées, elles seront effacées.\r\rConfirmez-vous l'inversion?")))
    return false;
  const int F = d.FeuilleCourante.IDFEUILLE;
  // Both rows are copied before either is written, since each goes to the other's key.
  typeEquipe a = LireEquipe(d, CleEquipe(F, 0));
  typeEquipe x = LireEquipe(d, CleEquipe(F, 1));
  if (a.NOMCLUB.empty() || x.NOMCLUB.empty()) {
    d.Messages.Avertir(cp("Les deux équipes ne sont pas saisies.\rAbandon\r"));
    return false;
  }
  for (typeEquipe* e : {&a, &x}) {
    ViderResultats(*e);
    e->TOTALPOINTS = 0;
  }
  // The letter belongs to the place, not to the team that moves into it.
  x.LETTRE = "A";
  a.LETTRE = "X";
  EcrireEquipe(d, x, CleEquipe(F, 0));
  EcrireEquipe(d, a, CleEquipe(F, 1));
  for (int i = 0; i < 10; ++i) {
    const typeJoueur ja = LireJoueur(d, CleJoueur(F, 0, i));
    const typeJoueur jx = LireJoueur(d, CleJoueur(F, 1, i));
    EcrireJoueur(d, jx, CleJoueur(F, 0, i));
    EcrireJoueur(d, ja, CleJoueur(F, 1, i));
  }
  // Set codes are read from side A, so "05", a set won by A, would credit the wrong team after the
  // swap. The scores are deleted rather than mirrored.
  for (int n = NombreParties(d.FeuilleCourante.GENREFEUILLE); n >= 1; --n) {
    SupprimerScore(d, ClePartie(F, n));
    RemettreFicheEnAttente(d, n);
  }
  RemettreLettresDoubles(d, F, d.FeuilleCourante.GENREFEUILLE);
  AffecterJoueursParties(d);
  // Brings the swapped rows into memory. The receiving letter and team ids are changed after it,
  // or the reload would overwrite them before they are stored.
  ChargerFeuille(d, F);
  typeFeuille& feuille = d.FeuilleCourante;
  feuille.LETTRECLUBRECEVANT = feuille.LETTRECLUBRECEVANT == "A" ? "X" : "A";
  // each team keeps its server team id: IDequipe1 is team A's, IDequipe2 team X's
  std::swap(feuille.IDequipe1, feuille.IDequipe2);
  EnregistrerFeuille(d, F);
  // a confirmed change is kept in the file at once, as every other one
  EnregistrerClasseur(d, 0);
  f.DessinerRectoCourant();
  return true;
}

bool ChangerTypeFeuille(TDATA& d, FenetreChangements& f) {
  if (ControlerCommande(d, CONTROLE_CLASSEUR | CONTROLE_VERROU).refuse) return false;
  // Tested before Refuse, so that a change which cannot go ahead does not cost the captains'
  // signatures.
  if (PointsMarques(d)) {
    d.Messages.Avertir(cp("Un score est déjà enregistré.\rAbandon\r"));
    return false;
  }
  if (Refuse(d, f, 0)) return false;
  if (!OuiNon(d, MsgKind::Confirmation, cp("Confirmez-vous vouloir changer de type de feuille?")))
    return false;
  const int code = f.ChoisirTypeFeuille();
  if (code == 0) return false;

  typeFeuille& feuille = d.FeuilleCourante;
  const int F = feuille.IDFEUILLE;
  // Read before GENREFEUILLE changes: going from 14 games to 10, the new count would leave rows 11
  // to 14 behind.
  const int ancien = NombreParties(feuille.GENREFEUILLE);
  feuille.GENREFEUILLE = code;
  // Clears the ten places of each side in memory and in the rows, however many the new type uses.
  for (int s = 0; s < 2; ++s)
    for (int j = 0; j < 10; ++j) {
      d.JoueursCourants[static_cast<size_t>(10 * s + j)] = JoueurVide();
      EcrireJoueur(d, JoueurVide(), CleJoueur(F, s, j));
    }
  for (int s = 0; s < 2; ++s) {
    typeEquipe& e = d.EquipesCourantes[static_cast<size_t>(s)];
    e.NOMCAPITAINE.clear();
    e.PRENOMCAPITAINE.clear();
    e.NUMEROLICENCECAPITAINE.clear();
    ViderResultats(e);
    e.FORFAIT = 0;
    EcrireEquipeCourante(d, CleEquipe(F, s), s);
  }
  for (int n = 1; n <= TDATA::NB_PARTIES; ++n) {
    // The row is read first so that its other fields survive the write.
    typePAP p = LirePAP(d, ClePartie(F, n));
    p.Arbitre.clear();
    p.NUMLICENCE.clear();
    p.GRADE.clear();
    p.VERSO = 0;
    EcrirePAP(d, p, ClePartie(F, n));
  }
  talvo::Table& parties = d.CDSpartie;
  // Searches again after each deletion until no row has the key, which also removes duplicates.
  for (int n = 1; n <= ancien && n <= TDATA::NB_PARTIES; ++n)
    for (int r; (r = parties.FindRow("IDPARTIE", Value(int32_t{ClePartie(F, n)}))) >= 0;)
      parties.DeleteRow(r);
  // the scores go with their games, played or not
  for (int n = 1; n <= TDATA::NB_PARTIES; ++n) SupprimerScore(d, ClePartie(F, n));
  // Comes after the deletions, which would otherwise take the new games sharing the old keys.
  CreerParties(d, code);
  AffecterJoueursParties(d);
  // The new type is only in memory so far; reloading first would bring back the old one.
  EnregistrerFeuille(d, F);
  ChargerFeuille(d, F);
  f.VerifierCartoucheRencontre();
  f.DessinerRectoCourant();
  return true;
}

}  // namespace talvo
