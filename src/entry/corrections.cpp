/*
 * Carries out the corrections made to a sheet already in the binder: match date, receiving side,
 * team number, choice of a game and rebuilding of the games table. Each function works on the
 * current sheet or teams in TDATA, asks or warns through its message service, and returns false or
 * 0 when the correction stops. Corrections reserved to an organisation go through a login and a
 * domain check first, which share one connection object. Some functions write only the sheet or
 * team line, while others also save the binder.
 */
#include "entry/corrections.h"

#include <cstdio>
#include <optional>

#include "core/accesseurs.h"
#include "core/catalogue.h"
#include "core/classeur.h"
#include "core/dates.h"
#include "core/parties.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "entry/controles_commandes.h"
#include "entry/recomptage.h"
#include "platform/clock.h"
#include "platform/cp1252.h"
#include "server/identification.h"
#include "server/reponse.h"

using talvo::cp;

namespace {

// A null network object counts as not connected, so the callers need no test of their own.
bool Connecte(const AccesOrganisme& a) { return a.reseau && a.reseau->ConnexionInternet(); }

// Connection, then the login when nobody is logged in.
bool Identifie(TDATA& d, AccesOrganisme& a) {
  if (!Connecte(a)) {
    d.Messages.Avertir(cp("Vous n'êtes pas connecté au Web.\rAbandon\r"));
    return false;
  }
  if (!a.connexion) return false;
  // Without a login callback an unidentified user is refused. The flag is read again afterwards,
  // because the callback's true alone does not prove that the login was filled in.
  if (!a.connexion->connecte && (!a.identifier || !a.identifier())) return false;
  return a.connexion->connecte;
}

}  // namespace

bool OrganismeDuDomaine(const std::string& domaine, const std::string& organisme) {
  return talvo::DomaineContient(domaine, Rogner(organisme));
}

// Tests the login's domain against the sheet's ORGANISME. A mismatch also resets the login, so the
// next attempt has to identify again and another account can be used.
bool VerifierDroitsOrganisme(TDATA& d, AccesOrganisme& a, const std::string& legende) {
  if (!Identifie(d, a)) return false;
  const typeFeuille& f = d.FeuilleCourante;
  if (OrganismeDuDomaine(a.connexion->domaine, f.ORGANISME)) return true;
  *a.connexion = {};
  talvo::Message m;
  m.kind = talvo::MsgKind::Warning;
  m.caption = legende;
  m.text = "Juge arbitre :" + f.NOMJA + " " + f.PRENOMJA + "\r\r" +
           cp("L'organisme responsable de cette rencontre est : ") + f.ORGANISME + "\r" +
           "Vous n'avez pas les droits d'administration sur cet organisme." + "\r\rAbandon";
  m.buttons = {talvo::MsgButton::Cancel};
  m.style.background = 0xFF4040;
  m.style.textColour = 0xFFFFFF;
  m.style.bold = true;
  m.style.handCursor = true;
  d.Messages.Show(m);
  return false;
}

// Puts the login name in DATELIVE and writes the sheet line at once. Call it after the rights
// check has succeeded, since a refusal there empties the login.
void TamponnerCorrection(TDATA& d, const ConnexionOrganisme& c) {
  d.FeuilleCourante.DATELIVE = c.nom;
  EnregistrerFeuille(d, d.FeuilleCourante.IDFEUILLE);
}

// Gives the game number read from the typed text, or 0 once the user has been told why it is
// refused.
int PartieACorriger(TDATA& d, const std::string& texte) {
  const int n = ExtraireEntierSur(texte, 1, 0);
  if (n <= 0 || n > NombreParties(d.FeuilleCourante.GENREFEUILLE)) {
    d.Messages.Avertir("Cette partie n'existe pas\r");
    return 0;
  }
  // With SCOREACQUIS at 1 no game may be skipped: if game 4 is the last one entered, 5 is accepted
  // and 6 refused, while 1 to 4 can still be corrected.
  if (d.FeuilleCourante.SCOREACQUIS == 1 && NumeroDernierePartieSaisie(d) + 1 < n) {
    d.Messages.Avertir(
        cp("Score acquis : les résultats doivent être saisis dans l'ordre de la feuille.\rAbandon\r"));
    return 0;
  }
  return n;
}

bool ConfirmerEffacementDernierScore(TDATA& d) {
  talvo::Message m;
  m.kind = talvo::MsgKind::Warning;
  m.text = cp("Confirmez-vous vouloir effacer le dernier score enregistré ?\r");
  m.buttons = {talvo::MsgButton::Yes, talvo::MsgButton::No};
  return d.Messages.Show(m) == talvo::MsgButton::Yes;
}

std::string DateAAfficher(TDATA& d) {
  const std::string t = Rogner(d.FeuilleCourante.DATERENCONTRE);
  // The sheet's date is used only if it has at least ten characters and is valid. "3/4/2024" has
  // eight, so today's date is shown instead.
  if (t.size() >= 10 && EstDateValide(t)) {
    int jour = 0, mois = 0, annee = 0;
    if (std::sscanf(t.c_str(), "%2d/%2d/%4d", &jour, &mois, &annee) == 3) {
      char b[16];
      std::snprintf(b, sizeof b, "%02d/%02d/%04d", jour, mois, annee);
      return b;
    }
  }
  return DateEnTexte(d.Horloge.Maintenant());
}

// Refuses a date that is empty or all blanks; any other text is stored as given, without trimming
// or a format check.
bool EnregistrerDateRencontre(TDATA& d, const std::string& date) {
  if (Rogner(date).empty()) {
    d.Messages.Avertir(cp("Le champ DATE ne peut pas être vide.\rRecommencez."));
    return false;
  }
  d.FeuilleCourante.DATERENCONTRE = date;
  EnregistrerFeuille(d, d.FeuilleCourante.IDFEUILLE);
  return true;
}

bool InverserEquipeQuiRecoit(TDATA& d) {
  if (!d.Messages.Confirmer(cp("confirmez-vous la non conformité de l'équipe qui reçoit?"))) return false;
  const int F = d.FeuilleCourante.IDFEUILLE;
  // Anything other than "A", an empty letter included, becomes "A".
  d.FeuilleCourante.LETTRECLUBRECEVANT = d.FeuilleCourante.LETTRECLUBRECEVANT == "A" ? "X" : "A";
  typeFeuille f;
  // The stored line is read again and only its letter changed, so other values held in the current
  // sheet are not written with it. The reload below then refreshes the current sheet from the
  // binder.
  if (LireFeuille(d, F, f)) {
    f.LETTRECLUBRECEVANT = d.FeuilleCourante.LETTRECLUBRECEVANT;
    EcrireFeuille(d, f, F);
  }
  EnregistrerClasseur(d);
  ChargerFeuille(d, F);
  // each team keeps its server team id; the next upload puts the tick back on the server's
  // receiving team, told by its club and entente numbers, or by its team id for two teams of one club
  if (d.FeuilleCourante.IDrencontre > 0) {
    // Equal club and entente numbers on both sides mean two teams of one club, which these numbers
    // cannot tell apart; hence the second message.
    auto numeros = [](const typeEquipe& e) {
      return talvo::NumerosClubEntente(e.NUMEROCLUB, e.NUMEROENTENTE);
    };
    if (numeros(d.EquipesCourantes[0]) != numeros(d.EquipesCourantes[1]))
      d.Messages.Informer(
          cp("Le serveur ZUNO garde son propre club qui reçoit, et le prochain envoi des résultats remettra "
             "la coche sur ce club."));
    else
      d.Messages.Informer(
          cp("Le serveur ZUNO garde sa propre équipe qui reçoit. Les deux équipes étant du même club, le "
             "prochain envoi des résultats remettra la coche sur celle que ZUNO fait recevoir, reconnue à "
             "son identifiant ZUNO et, s'il le faut, à son numéro dans la liste des équipes du club sur ZUNO "
             "; s'il ne peut pas la reconnaître, il n'enverra rien et dira pourquoi."));
  }
  return true;
}

// Returns true only when a new number has been written. With 2 as the current number, "2" or a
// cancel changes nothing, "abc" and "0" ask again, "-1" gives up and "3" is stored.
bool ModifierNumeroEquipe(TDATA& d, int cote) {
  // Any side other than 0 counts as 1, which keeps the index within the two teams.
  cote = cote == 0 ? 0 : 1;
  typeEquipe& e = d.EquipesCourantes[size_t(cote)];
  const std::string defaut = std::to_string(e.NUMEROEQUIPE);
  const std::string invite = cp(cote == 0 ? "N° de l'équipe A ?" : "N° de l'équipe X ?");
  // asked again until the answer is a whole number above 0 (a negative one gives up)
  int n = 0;
  for (;;) {
    const auto reponse = d.Messages.Demander("", invite, defaut);
    if (!reponse || *reponse == defaut) return false;
    const std::optional<int> lu = EntierStrict(*reponse);
    if (!lu) {
      d.Messages.Avertir(cp("Le numéro de l'équipe doit être un nombre entier.\rrecommencez"));
    } else if (*lu < 0) {
      d.Messages.Avertir(cp("Le nombre ne peut pas être négatif.\rAbandon\r"));
      return false;
    } else if (*lu == 0) {
      d.Messages.Avertir(cp("Le numéro de l'équipe doit être un nombre entier supérieur à 0.\rrecommencez"));
    } else {
      n = *lu;
      break;
    }
  }
  e.NUMEROEQUIPE = n;
  EcrireEquipeCourante(d, CleEquipe(d.FeuilleCourante.IDFEUILLE, cote), cote);
  return true;
}

bool ReconstruireTableParties(TDATA& d, bool& rectoDebloque) {
  using namespace talvo;
  const IssueControles c = ControlerCommande(d, CONTROLE_CLASSEUR | CONTROLE_VERROU | CONTROLE_RECTO_COMPLET);
  // Handed over before the refusal and the question, so the caller knows to redraw the front even
  // when the user then answers no.
  rectoDebloque = c.rectoDebloque;
  if (c.refuse) return false;
  if (!d.Messages.Confirmer(cp("Reconstruire la table des parties ?"))) return false;
  // The games must exist before players can be assigned to them, and the binder is saved once both
  // steps are done.
  CreerParties(d, d.FeuilleCourante.GENREFEUILLE);
  AffecterJoueursParties(d);
  EnregistrerClasseur(d);
  return true;
}
