/*
 * Adds a sheet at the end of the binder, either from a new-sheet menu tag or directly from a sheet
 * code. CreerFeuille fills d.FeuilleCourante in place, writes the sheet and its games, then opens
 * the header dialog on them, so abandoning the header means deleting rows already written.
 * Refusals during the creation go through Refuser, which brings back the sheet that was current.
 * After a success the main characteristics are kept in the data store and offered to the next
 * creation.
 */
#include "entry/creation_feuille.h"

#include "core/catalogue.h"
#include "core/extraction.h"
#include "core/feuille_courante.h"
#include "core/fichiers.h"
#include "core/fichiers_annexes.h"
#include "core/onglets.h"
#include "core/parties.h"
#include "core/requetes.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "platform/cp1252.h"
#include "platform/messages.h"

namespace talvo {

namespace {

// Compared with the highest sheet id, not with the number of sheets: a highest id of 49 still
// allows sheet 50, while 50 refuses even if lower ids are free.
constexpr int kIdFeuilleMax = 50;

// Mirror of Caracteristiques below: a field must be listed in both functions to pass from one
// sheet to the next.
void ReprendreCaracteristiques(typeFeuille& f, const typeCaracteristiquesConservees& c) {
  f.LIEURENCONTRE = c.LIEURENCONTRE;
  f.LIGUERENCONTRE = c.LIGUERENCONTRE;
  f.DATERENCONTRE = c.DATERENCONTRE;
  f.HEURERENCONTRE = c.HEURERENCONTRE;
  f.PHASE = c.PHASE;
  f.NUMEROJOURNEE = c.NUMEROJOURNEE;
  f.SCOREACQUIS = c.SCOREACQUIS;
  f.DIVISIONRENCONTRE = c.DIVISIONRENCONTRE;
  f.POULERENCONTRE = c.POULERENCONTRE;
  f.MANCHESGAGNANTES = c.MANCHESGAGNANTES;
}

typeCaracteristiquesConservees Caracteristiques(const typeFeuille& f) {
  typeCaracteristiquesConservees c;
  c.LIEURENCONTRE = f.LIEURENCONTRE;
  c.LIGUERENCONTRE = f.LIGUERENCONTRE;
  c.DATERENCONTRE = f.DATERENCONTRE;
  c.HEURERENCONTRE = f.HEURERENCONTRE;
  c.PHASE = f.PHASE;
  c.NUMEROJOURNEE = f.NUMEROJOURNEE;
  c.SCOREACQUIS = f.SCOREACQUIS;
  c.DIVISIONRENCONTRE = f.DIVISIONRENCONTRE;
  c.POULERENCONTRE = f.POULERENCONTRE;
  c.MANCHESGAGNANTES = f.MANCHESGAGNANTES;
  return c;
}

// A refused creation: the sheet that was current before is current again and shown.
bool Refuser(TDATA& d, int active, InterfaceNouvelleFeuille& ui) {
  // The half-filled new sheet is cleared first, so nothing of it stays current when there is no
  // earlier sheet to reload or its row is gone.
  InitialiserFeuilleCourante(d);
  if (active > 0 && d.CDSfeuilles.FindRow("IDFEUILLE", Value(static_cast<int32_t>(active))) >= 0)
    ChargerFeuille(d, active);
  ui.AfficherFeuilleActive();
  return false;
}

}  // namespace

bool CreerFeuille(TDATA& d, int code, InterfaceNouvelleFeuille& ui) {
  // Read before the current sheet is reinitialised, since Refuser needs the id of the sheet shown
  // until now.
  const int active = d.FeuilleCourante.IDFEUILLE;
  ui.PreparerApercu();
  InitialiserFeuilleCourante(d);
  typeFeuille& f = d.FeuilleCourante;
  // An empty place means that nothing usable has been kept, so the question is not asked.
  if (!d.CaracteristiquesConservees.LIEURENCONTRE.empty() &&
      d.Messages.Confirmer(
          cp("Reprendre les caractéristiques principales de la dernière feuille construite?")))
    ReprendreCaracteristiques(f, d.CaracteristiquesConservees);

  const int idMax = IdFeuilleMax(d);
  if (idMax >= kIdFeuilleMax) {
    d.Messages.Erreur("Impossible, vous avez atteint les limites du logiciel");
    return Refuser(d, active, ui);
  }

  const std::string defaut = cp("Nom de l'onglet");
  const auto legende = DemanderNomOnglet(d, InviteNomOnglet(), defaut);
  // Leaving the proposed caption unchanged counts as giving up, just like closing the question.
  if (!legende || *legende == defaut) return Refuser(d, active, ui);

  const int F = idMax + 1;
  f.ONGLET = Rogner(*legende);
  f.GENREFEUILLE = code;
  f.VERROU = 0;
  f.IDFEUILLE = F;
  f.PLACEonglet = NombreFeuilles(d) + 1;
  f.ECRANSECONDAIREG = 1;
  f.ECRANSECONDAIRED = 0;
  // The colours repeat by position: tab 8 takes index 0 and tab 9 takes index 1.
  f.COULEURonglet = CouleurPalette(f.PLACEonglet % 8);
  f.VERSION = VersionProgramme();
  f.VORK = 0;
  // The counter runs downwards: when it reads -3, the sheet takes -4, and -4 is written back so
  // that the next sheet gets -5.
  f.IDrencontre = LireCompteurPAPMR(d) - 1;
  EcrireCompteurPAPMR(d, f.IDrencontre);
  EnregistrerFeuille(d, F);
  CreerParties(d, code);

  if (ui.SaisirEntete(LegendeEntete(d)) == 0) {
    // a header left (or one its own save refused, which said so) is no failed save of the sheet
    d.Messages.Avertir(cp("L'en-tête n'a pas été enregistré : la feuille n'est pas créée.\rAbandon"));
    SupprimerFeuilleEtAnnexes(d, F);
    return Refuser(d, active, ui);
  }

  typeFeuille& g = d.FeuilleCourante;  // reloaded by the header dialog
  const int parties = NombreParties(code);
  // With 10 games, an acquired score stops at 6, the majority; otherwise the value is 11, one more
  // than the games that exist.
  g.PARTIESCOREACQUIS = g.SCOREACQUIS == 1 ? parties / 2 + 1 : parties + 1;
  g.IDepreuve = -1;  // the state of a sheet just created
  EnregistrerFeuille(d, F);

  ui.AjouterOnglet(Onglet{F, g.ONGLET, g.COULEURonglet, -1});
  ui.VerifierCartoucheRencontre();
  // Taken after the header was entered, so the next creation offers what the user typed and not
  // the initial values.
  d.CaracteristiquesConservees = Caracteristiques(d.FeuilleCourante);
  ui.AfficherFeuilleActive();
  ui.MettreAJourBarreOutils();
  return true;
}

bool ChoisirNouvelleFeuille(TDATA& d, int tag, InterfaceNouvelleFeuille& ui) {
  switch (tag) {
    case TAG_ZUNO_CLUB:
      ui.ConstruireClasseurZuno(1);
      return false;
    case TAG_ZUNO_POULE:
      ui.ConstruireClasseurZuno(2);
      return false;
    case TAG_FEUILLES_LOCALES:
    case TAG_FEUILLES_NATIONALES: {
      if (!d.Messages.Confirmer(
              cp("Vous avez choisi de construire la feuille sans passer par l'option rencontre préparée dans "
                 "ZUNO, la "
                 "remontée des résultats par TALVO ne sera pas possible.\r\rCependant une option permet de "
                 "transformer une feuille non ZUNO en feuille ZUNO après la compétition, ce qui permet de "
                 "remonter "
                 "les résultats dans ce cas particulier.\r\rConfirmez-vous votre choix?")))
        return false;
      const int code = ui.ChoisirTypeFeuille(tag == TAG_FEUILLES_NATIONALES);
      // Code 0 from the picker ends here, before anything is created.
      return code != 0 && CreerFeuille(d, code, ui);
    }
    default:
      return false;
  }
}

}  // namespace talvo
