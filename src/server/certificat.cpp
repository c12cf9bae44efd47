#include "server/certificat.h"

#include <array>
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

// A side of the match as the certificate answer gives it.
struct EquipeServeur {
  int id = 0;
  std::string club, entente, libelle;
};

EquipeServeur LireEquipeServeur(const ReponseServeur& r, size_t item) {
  return {ExtraireEntierSur(r.Champ(item, "idequipe"), 1, 0), r.Champ(item, "club"),
          r.Champ(item, "clubentente"), Rogner(r.Champ(item, "libelle"))};
}

// By the clubs and ententes, when the server's two teams differ in them: 0 when team A is the
// receiving one and team X the visiting one, 1 the other way round, -1 when they do not tell.
int CoteParClubs(const typeEquipe& a, const typeEquipe& x, const EquipeServeur& r, const EquipeServeur& v) {
  const auto na = NumerosClubEntente(a.NUMEROCLUB, a.NUMEROENTENTE),
             nx = NumerosClubEntente(x.NUMEROCLUB, x.NUMEROENTENTE);
  const auto nr = NumerosClubEntente(r.club, r.entente), nv = NumerosClubEntente(v.club, v.entente);
  if (nr == nv || nr[1].empty() || nv[1].empty()) return -1;
  if (na == nr && nx == nv) return 0;
  if (na == nv && nx == nr) return 1;
  return -1;
}

// By the server team ids the sheet keeps: the side whose id is the receiving team's; -1 when the
// answer gives none, -2 when its ids are not the sheet's.
int CoteParIds(const typeFeuille& f, const EquipeServeur& r, const EquipeServeur& v) {
  const int ia = f.IDequipe1, ix = f.IDequipe2;
  if (r.id <= 0 && v.id <= 0) return -1;
  if (ia == ix) return -2;
  const bool direct = (r.id <= 0 || r.id == ia) && (v.id <= 0 || v.id == ix);
  const bool croise = (r.id <= 0 || r.id == ix) && (v.id <= 0 || v.id == ia);
  return direct ? 0 : croise ? 1 : -2;
}

// The four teams, the sheet's and the server's, of one club and entente.
bool UnSeulClub(const typeEquipe& a, const typeEquipe& x, const EquipeServeur& r, const EquipeServeur& v) {
  const auto n = NumerosClubEntente(r.club, r.entente);
  return n == NumerosClubEntente(v.club, v.entente) &&
         n == NumerosClubEntente(a.NUMEROCLUB, a.NUMEROENTENTE) &&
         n == NumerosClubEntente(x.NUMEROCLUB, x.NUMEROENTENTE);
}

// By the team numbers the sheet keeps against the numbers that end the server's labels, only for
// two teams of the same club and entente on both sides: -1 when they do not tell.
int CoteParLibelles(const typeEquipe& a, const typeEquipe& x, const EquipeServeur& r,
                    const EquipeServeur& v) {
  if (!UnSeulClub(a, x, r, v) || r.libelle.empty() || v.libelle.empty()) return -1;
  const int n1 = NumeroEquipeLibelle(r.libelle), n2 = NumeroEquipeLibelle(v.libelle);
  if (n1 == 99 || n2 == 99 || n1 == n2) return -1;
  if (a.NUMEROEQUIPE == n1 && x.NUMEROEQUIPE == n2) return 0;
  if (a.NUMEROEQUIPE == n2 && x.NUMEROEQUIPE == n1) return 1;
  return -1;
}

// The team number of a team of the club's list, from its label without its phase: -1 unreadable.
int NumeroListe(std::string libelle) {
  if (const size_t p = libelle.find("Phase"); p != std::string::npos) libelle.erase(p);
  libelle = Rogner(libelle);
  while (!libelle.empty() && libelle.back() == '-') libelle = Rogner(libelle.substr(0, libelle.size() - 1));
  const int n = NumeroEquipeLibelle(libelle);
  return n == 99 || n <= 0 ? -1 : n;
}

// The team numbers of the receiving and of the visiting server team ids in their club's team
// lists: 0 for an id no list gives, -1 for one whose number cannot be read or differs between lists.
std::array<int, 2> NumerosDansListe(const ListeEquipesServeur& liste, const std::array<std::string, 2>& clubs,
                                    const EquipeServeur& r, const EquipeServeur& v) {
  std::array<int, 2> n{0, 0};
  for (const std::string& club : clubs) {
    if (club.empty()) continue;
    for (const char* type : {"", "M", "F"}) {
      if (n[0] != 0 && n[1] != 0) return n;
      const std::string texte = liste(club, type);
      ReponseServeur l;
      if (texte.empty() || !l.Lire(texte)) continue;
      for (size_t i = 0; i < l.NombreItems(); ++i) {
        const int id = ExtraireEntierSur(l.Champ(i, "idequipe"), 1, 0);
        if (id <= 0 || (id != r.id && id != v.id)) continue;
        const int lu = NumeroListe(l.Champ(i, "libequipe"));
        int& cible = n[id == r.id ? 0 : 1];
        cible = cible == 0 || cible == lu ? lu : -1;
      }
    }
  }
  return n;
}

// The ambiguous one-club case resolved by the club's team list: the side of the receiving team and
// whether the sheet keeps the ids the other way round, or the reason it cannot be told.
CoteRecevantServeur CoteParListe(const typeFeuille& f, const typeEquipe& a, const typeEquipe& x,
                                 const EquipeServeur& r, const EquipeServeur& v,
                                 const ListeEquipesServeur& liste) {
  CoteRecevantServeur c;
  const std::string debut =
      cp("Les deux équipes sont du même club et la réponse de ZUNO ne donne pas leurs libellés ; une feuille "
         "faite par une version précédente de TALVO garde leurs identifiants ZUNO dans l'autre ordre, et "
         "la liste des équipes du club sur ZUNO ");
  const std::string fin = cp(".\rVérifiez sur la feuille les numéros des équipes (A : ") +
                          std::to_string(a.NUMEROEQUIPE) + ", X : " + std::to_string(x.NUMEROEQUIPE) +
                          cp(") et, sur ZUNO, ceux des équipes n° ") + std::to_string(r.id) + " et " +
                          std::to_string(v.id) + cp(", puis recommencez l'expédition.");
  if (r.id <= 0 || v.id <= 0 || !liste) {
    c.raison = debut + cp("n'a pas pu être lue pour les départager") + fin;
    return c;
  }
  const auto n = NumerosDansListe(liste, NumerosClubEntente(r.club, r.entente), r, v);
  if (n[0] == 0 || n[1] == 0) {
    c.raison = debut + cp("n'a pas pu être lue ou ne donne pas ces deux équipes") + fin;
    return c;
  }
  if (n[0] < 0 || n[1] < 0 || n[0] == n[1] || a.NUMEROEQUIPE == x.NUMEROEQUIPE) {
    c.raison = debut + cp("ne les départage pas par leurs numéros") + fin;
    return c;
  }
  if (a.NUMEROEQUIPE == n[0] && x.NUMEROEQUIPE == n[1]) {
    c.cote = 0;
    c.idsCroises = f.IDequipe1 != r.id;
  } else if (a.NUMEROEQUIPE == n[1] && x.NUMEROEQUIPE == n[0]) {
    c.cote = 1;
    c.idsCroises = f.IDequipe2 != r.id;
  } else {
    c.raison = debut + cp("donne d'autres numéros que la feuille (n° ") + std::to_string(n[0]) + " et " +
               std::to_string(n[1]) + ")" + fin;
  }
  return c;
}

}  // namespace

ListeEquipesServeur ListeEquipesDe(ClientZuno& c) {
  return [&c](const std::string& club, const std::string& type) {
    return c.RequeteAPI("M", "xml_equipe", Parametre("numclu", club) + Parametre("type", type));
  };
}

int IdEquipeServeur(const typeFeuille& f, int cote) { return cote == 0 ? f.IDequipe1 : f.IDequipe2; }

CoteRecevantServeur LireCoteRecevant(const typeFeuille& f, const typeEquipe& a, const typeEquipe& x,
                                     std::string_view reponse, const ListeEquipesServeur& liste) {
  CoteRecevantServeur c;
  ReponseServeur lue;
  if (!lue.Lire(reponse) || lue.NombreItems() < 2) {
    c.raison = cp("La réponse de ZUNO ne nomme pas ses équipes.");
    return c;
  }
  const EquipeServeur r = LireEquipeServeur(lue, 1), v = LireEquipeServeur(lue, 2);
  const int clubs = CoteParClubs(a, x, r, v), ids = CoteParIds(f, r, v),
            libelles = CoteParLibelles(a, x, r, v);
  if (ids == -2) {
    c.raison = cp("Les équipes de cette rencontre sur ZUNO (n° ") + std::to_string(r.id) + " et " +
               std::to_string(v.id) + cp(") ne sont pas celles de la feuille (n° ") +
               std::to_string(f.IDequipe1) + " et " + std::to_string(f.IDequipe2) + ").";
  } else if (clubs >= 0) {
    // the clubs tell the teams apart: ids kept the other way round (by the receiving side, as an
    // earlier version kept them) are put back with their teams
    c.cote = clubs;
    c.idsCroises = ids >= 0 && ids != clubs;
  } else if (ids >= 0 && libelles < 0 && UnSeulClub(a, x, r, v) &&
             ids != (f.LETTRECLUBRECEVANT == "A" ? 0 : 1)) {
    c = CoteParListe(f, a, x, r, v, liste);
  } else if (ids >= 0 && libelles >= 0 && ids != libelles) {
    c.raison = cp("Les numéros des équipes de la feuille ne sont pas ceux de leurs libellés sur ZUNO.");
  } else if (ids >= 0 || libelles >= 0) {
    c.cote = ids >= 0 ? ids : libelles;
  } else {
    c.raison =
        cp("La réponse de ZUNO ne donne pas les identifiants de ses équipes, et ni leurs clubs ni leurs "
           "libellés ne les distinguent sur la feuille.");
  }
  if (c.cote < 0)
    c.raison = cp("TALVO ne peut pas savoir laquelle des deux équipes de la feuille reçoit sur ZUNO :\r") +
               c.raison + cp("\rRien n'a été envoyé pour cette feuille.");
  return c;
}

IssueCertificat RechercherCertificat(TDATA& d, ClientZuno& c, EtatConnexion& e, const std::string& passEquipe,
                                     const std::string& cle, LigneSelection& ligne,
                                     const std::function<void(const std::string&)>& info) {
  auto dire = [&](const std::string& t) {
    if (info) info(t);
  };
  dire({});
  e.CertificatRencontre.clear();
  ligne.raison.clear();
  IssueCertificat r;
  bool aRecommencer = false;
  const typeFeuille& f = d.FeuilleCourante;
  if (f.IDrencontre > 0) {
    dire(f.ONGLET + " : Recherche du certificat");
    e.AdminOrga = DomaineContient(e.DomaineUtilisateur, f.ORGANISME);
    if (!passEquipe.empty()) {
      // the receiving team's section, each team under its own server id; the other team's when
      // the receiving one has none (exempt) or its club's file has no section for it
      int cote = f.LETTRECLUBRECEVANT == "A" ? 0 : 1;
      if (IdEquipeServeur(f, cote) == 0) cote = 1 - cote;
      auto lire = [&](int s) {
        return LirePassEquipe(d, d.EquipesCourantes[static_cast<size_t>(s)].NUMEROCLUB, IdEquipeServeur(f, s),
                              cle);
      };
      auto pass = lire(cote);
      if (!pass && IdEquipeServeur(f, 1 - cote) > 0) pass = lire(1 - cote);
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
        const CoteRecevantServeur cr =
            LireCoteRecevant(f, d.EquipesCourantes[0], d.EquipesCourantes[1], reponse, ListeEquipesDe(c));
        const std::string lettre = cr.cote == 0 ? "A" : "X";
        if (cr.cote < 0) {
          // nothing goes up under team ids that may be the other team's
          r.message = cr.raison;
          ligne.raison = cr.raison;
          e.CertificatRencontre.clear();
        } else if (cr.idsCroises || f.LETTRECLUBRECEVANT != lettre) {
          const int id = f.IDFEUILLE;
          if (cr.idsCroises) std::swap(d.FeuilleCourante.IDequipe1, d.FeuilleCourante.IDequipe2);
          const bool tick = f.LETTRECLUBRECEVANT != lettre;
          d.FeuilleCourante.LETTRECLUBRECEVANT = lettre;
          EnregistrerFeuille(d, id);
          EnregistrerClasseur(d, 0);
          ChargerFeuille(d, id);
          // the server keeps its own receiving club: the tick goes back on it, and the row can be
          // ticked again in the same window
          if (tick) {
            r.message =
                cp("Erreur coche club recevant lors de l'inversion des équipes.\rl'erreur va être corrigée "
                   "automatiquement.\rRecommencez l'expédition");
            e.CertificatRencontre.clear();
            aRecommencer = true;
          }
        }
      }
    }
  }
  if (ligne.bloquee.empty()) {
    e.CertificatRencontre.clear();
    Refuser(ligne);
    r = {false, cp("La feuille n'est pas bloquée")};
  } else if (aRecommencer) {
    ligne.refus.clear();
    ligne.certifiee = "non";
    ligne.certificat.clear();
    ligne.selection.clear();
    r.succes = false;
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
