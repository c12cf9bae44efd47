#include "server/certificat.h"

#include "core/classeur.h"
#include "core/feuille_courante.h"
#include "core/reglages.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "platform/cp1252.h"
#include "server/client_zuno.h"
#include "server/identification.h"
#include "server/pass_equipes.h"
#include "server/reponse.h"

namespace talvo {
namespace {

void Refuser(LigneSelection& l) {
  l.refus = "int";
  l.certifiee = "non";
  l.certificat.clear();
  l.selection.clear();
}

}  // namespace

IssueCertificat RechercherCertificat(TDATA& d, ClientZuno& c, EtatConnexion& e, const std::string& passEquipe,
                                     const std::string& cle, LigneSelection& ligne,
                                     const std::function<void(const std::string&)>& info) {
  auto dire = [&](const std::string& t) {
    if (info) info(t);
  };
  dire({});
  e.CertificatRencontre.clear();
  IssueCertificat r;
  const typeFeuille& f = d.FeuilleCourante;
  const typeEquipe& a = d.EquipesCourantes[0];
  const typeEquipe& x = d.EquipesCourantes[1];
  if (f.IDrencontre > 0) {
    dire(f.ONGLET + " : Recherche du certificat");
    e.AdminOrga = DomaineContient(e.DomaineUtilisateur, f.ORGANISME);
    if (!passEquipe.empty()) {
      const bool recevantA = f.LETTRECLUBRECEVANT == "A";
      int idEquipe = f.IDequipe1;
      std::string club = recevantA ? a.NUMEROCLUB : x.NUMEROCLUB;
      if (idEquipe == 0) {
        idEquipe = f.IDequipe2;
        club = recevantA ? x.NUMEROCLUB : a.NUMEROCLUB;
      }
      if (const auto pass = LirePassEquipe(d, club, idEquipe, cle)) {
        if (pass->nouveau != passEquipe) {
          Refuser(ligne);
          dire({});
          return {false, cp("erreur de pass'équipe")};
        }
        e.PassEquipeSaisi = pass->ancien;
      }
    }
    const std::string reponse = c.RequeteCertificat("&idrencontre=" + std::to_string(f.IDrencontre) +
                                                        Parametre("login", Rogner(e.LoginZuno)) +
                                                        Parametre("password", Rogner(e.MotDePasseZuno)) +
                                                        Parametre("passequipe", Rogner(e.PassEquipeSaisi)),
                                                    f.ONGLET);
    if (!reponse.empty()) {
      ReponseServeur lue;
      if (!lue.Lire(reponse)) {
        r.message = cp("Erreur lors de la recherche du certificat\r") + lue.Erreur();
      } else if (lue.NombreItems() < 2) {
        r.message = cp("Erreur lors de la recherche du certificat\rLa réponse du serveur est illisible");
      } else {
        e.CertificatRencontre = lue.Champ(0, "idcontrole");
        const std::string recevant = lue.Champ(1, "club");
        if (a.NUMEROCLUB != x.NUMEROCLUB) {
          std::string lettre;
          if (recevant == a.NUMEROCLUB && f.LETTRECLUBRECEVANT == "X") lettre = "A";
          if (recevant == x.NUMEROCLUB && f.LETTRECLUBRECEVANT == "A") lettre = "X";
          // a side the organiser confirmed goes to the server as it is
          const std::string decidee =
              FichierReglages(d.Racine).LireTexte(CleInversionRecevant(f.IDrencontre));
          if (!lettre.empty() && decidee != f.LETTRECLUBRECEVANT) {
            const int id = f.IDFEUILLE;
            d.FeuilleCourante.LETTRECLUBRECEVANT = lettre;
            EnregistrerFeuille(d, id);
            EnregistrerClasseur(d, 0);
            ChargerFeuille(d, id);
            r.message =
                cp("Erreur coche club recevant lors de l'inversion des équipes.\rl'erreur va être corrigée "
                   "automatiquement.\rRecommencez l'expédition");
            e.CertificatRencontre.clear();
            Refuser(ligne);
          }
        }
      }
    }
  }
  if (ligne.bloquee.empty()) {
    e.CertificatRencontre.clear();
    Refuser(ligne);
    r = {false, cp("La feuille n'est pas bloquée")};
  } else if (e.CertificatRencontre.empty()) {
    Refuser(ligne);
    r.succes = false;
  } else if (e.AdminOrga || d.EquipesCourantes[0].FORFAIT != 1) {
    ligne.refus.clear();
    ligne.certifiee = "OUI";
    ligne.certificat = e.CertificatRencontre;
    r = {true, {}};
  } else {
    e.CertificatRencontre.clear();
    Refuser(ligne);
    r = {false, cp("Le club qui reçoit ne peut pas remonter la feuille quand son équipe déclare forfait")};
  }
  dire({});
  return r;
}

}  // namespace talvo
