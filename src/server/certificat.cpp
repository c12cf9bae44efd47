#include "server/certificat.h"

#include <utility>

#include "core/classeur.h"
#include "core/feuille_courante.h"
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
      std::string autre = recevantA ? x.NUMEROCLUB : a.NUMEROCLUB;
      if (idEquipe == 0) {
        idEquipe = f.IDequipe2;
        std::swap(club, autre);
      }
      // a receiving tick not yet put back on the server's side names the other club: the team id
      // is the server's, so its section is looked for in the other club's file too
      auto pass = LirePassEquipe(d, club, idEquipe, cle);
      if (!pass && autre != club) pass = LirePassEquipe(d, autre, idEquipe, cle);
      if (pass) {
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
        std::string lettre;
        if (a.NUMEROCLUB != x.NUMEROCLUB) {
          if (recevant == a.NUMEROCLUB && f.LETTRECLUBRECEVANT == "X") lettre = "A";
          if (recevant == x.NUMEROCLUB && f.LETTRECLUBRECEVANT == "A") lettre = "X";
        } else if (const std::string libelle = lue.Champ(1, "libelle");
                   recevant == a.NUMEROCLUB && !Rogner(libelle).empty() && a.NUMEROEQUIPE != x.NUMEROEQUIPE) {
          // two teams of one club: the receiving one by the number that ends the server's label
          const int n = NumeroEquipeLibelle(libelle);
          if (n == a.NUMEROEQUIPE && f.LETTRECLUBRECEVANT == "X") lettre = "A";
          if (n == x.NUMEROEQUIPE && f.LETTRECLUBRECEVANT == "A") lettre = "X";
        }
        // the server keeps its own receiving club: the results go under its team ids
        if (!lettre.empty()) {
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
