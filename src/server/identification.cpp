/*
 * Checks the two kinds of login against the info_user service and records the outcome in the
 * EtatConnexion passed by the caller. Both functions trim what was typed, refuse missing fields
 * before any request, and accept only an answer whose root is "user" and whose verification field
 * reads 1. The organism login also needs its code to be well formed and listed in the domain the
 * server returns. The int results tell the window how to go on, and 1 is a login confirmed by the
 * server.
 */
#include "server/identification.h"

#include <regex>

#include "core/tdata.h"
#include "core/texte.h"
#include "platform/cp1252.h"
#include "server/client_zuno.h"
#include "server/reponse.h"

namespace talvo {
namespace {

// Only ASCII letters and digits count, so an accented letter cuts a word in DomaineContient.
bool Alphanumerique(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// The user element of an info_user answer, or nothing readable.
bool LireUtilisateur(const std::string& reponse, ReponseServeur& r) {
  // An answer that does not parse and one with another root are alike to the callers, which show
  // the same refusal for both.
  return r.Lire(reponse) && r.NomRacine() == "user";
}

}  // namespace

// Leaves the user's name and first name, and the whole results identification, as they are.
void EtatConnexion::OublierOrganisme() {
  DomaineOrganisme.clear();
  loginOrga.clear();
  motDePasseOrga.clear();
  codeOrganisme.clear();
  nomEmetteur.clear();
  OrganismeConnecte = false;
}

bool DomaineContient(const std::string& domaine, const std::string& code) {
  if (code.empty()) return false;
  size_t i = 0;
  while (i < domaine.size()) {
    while (i < domaine.size() && !Alphanumerique(static_cast<unsigned char>(domaine[i]))) ++i;
    size_t j = i;
    while (j < domaine.size() && Alphanumerique(static_cast<unsigned char>(domaine[j]))) ++j;
    // The whole word is compared, case included: in "ABC,D75" the code "D75" is found, but "D7"
    // and "d75" are not.
    if (j > i && domaine.compare(i, j - i, code) == 0) return true;
    i = j;
  }
  return false;
}

bool CodeOrganismeValide(const std::string& code) {
  static const std::regex forme("[A-Z0-9]{3}|FEDE|[A-Z0-9]{8}");
  // regex_match must cover the whole text, so a longer text that merely contains a code fails.
  // Lower case fails too, which is why IdentifierOrganisme converts first.
  return std::regex_match(code, forme);
}

void SignalerServeurLent(TDATA& d) {
  d.Messages.Informer(
      cp("La connexion au serveur ZUNO est anormalement longue. \rLe serveur est certainement encombré "
         "\rAbandonnez et retentez ultérieurement."));
}

// Gives 1 for a confirmed login, 2 for a team pass, 0 for a refusal or an empty answer, and -1
// when the time limit ran out.
int IdentifierServeur(TDATA& d, ClientZuno& c, EtatConnexion& e, const std::string& login,
                      const std::string& motDePasse, const std::string& passEquipe, long limiteMs) {
  e.DomaineUtilisateur.clear();
  e.PassEquipeSaisi.clear();
  e.MotDePasseZuno = Rogner(motDePasse);
  e.LoginZuno = Rogner(login);
  e.PassEquipeSaisi = Rogner(passEquipe);
  // Each test overwrites the message before it, so with all three fields filled the user reads
  // about the password and the pass.
  std::string message;
  if (!e.PassEquipeSaisi.empty() && !e.LoginZuno.empty())
    message = "on ne peut pas avoir identifiant et pass équipe en même temps";
  if (!e.PassEquipeSaisi.empty() && !e.MotDePasseZuno.empty())
    message = "on ne peut pas avoir mot de passe ZUNOD v2 et pass équipe en même temps";
  if (e.PassEquipeSaisi.empty() && (e.LoginZuno.empty() || e.MotDePasseZuno.empty()))
    message = "identifiant et mot de passe ZUNO v2 doivent être saisis";
  if (!message.empty()) {
    d.Messages.Avertir(cp(message) + "\rAbandon");
    return 0;
  }
  // A team pass sends no request here; the value 2 lets the caller tell it from a confirmed login.
  if (!e.PassEquipeSaisi.empty()) {
    e.LoginZuno.clear();
    e.MotDePasseZuno.clear();
    e.DomaineUtilisateur.clear();
    return 2;
  }
  c.limiteRequeteMs = limiteMs;
  const std::string reponse = c.RequeteAPI(
      "S", "info_user", Parametre("login", e.LoginZuno) + Parametre("password", e.MotDePasseZuno));
  const bool lent = c.DelaiDepasse();
  // The limit belongs to the shared client, so it must be lifted again or it would also bind the
  // later requests of other windows.
  c.limiteRequeteMs = 0;
  if (lent) {
    SignalerServeurLent(d);
    return -1;
  }
  if (reponse.empty()) return 0;
  ReponseServeur r;
  if (LireUtilisateur(reponse, r) && ExtraireEntierSur(r.ChampRacine("verification"), 1, 0) == 1) {
    e.PassEquipeSaisi.clear();
    e.DomaineUtilisateur = r.ChampRacine("domaine");
    return 1;
  }
  d.Messages.Avertir("Identification incorrecte.\rAbandon");
  return 0;
}

int IdentifierOrganisme(TDATA& d, ClientZuno& c, EtatConnexion& e, const std::string& login,
                        const std::string& motDePasse, const std::string& code) {
  e.DomaineOrganisme.clear();
  e.loginOrga = Rogner(login);
  e.motDePasseOrga = Rogner(motDePasse);
  e.codeOrganisme = Majuscules(Rogner(code));
  std::string message;
  // The last missing field wins: with all three empty, the message is about the code.
  if (e.loginOrga.empty()) message = "Le login est obligatoire.";
  if (e.motDePasseOrga.empty()) message = "Le mot de passe est obligatoire.";
  if (e.codeOrganisme.empty()) message = "Le code organisme est obligatoire.";
  if (!message.empty()) {
    d.Messages.Avertir(message);
    return 0;
  }
  const std::string reponse = c.RequeteAPI(
      "S", "info_user", Parametre("login", e.loginOrga) + Parametre("password", e.motDePasseOrga));
  if (reponse.empty()) return 0;
  ReponseServeur r;
  if (LireUtilisateur(reponse, r) && ExtraireEntierSur(r.ChampRacine("verification"), 1, 0) == 1) {
    e.DomaineOrganisme = r.ChampRacine("domaine");
    e.nomUtilisateur = r.ChampRacine("nom");
    e.prenomUtilisateur = r.ChampRacine("prenom");
    // A correct password is not enough: the code typed must also be one of the words of the user's
    // domain.
    if (CodeOrganismeValide(e.codeOrganisme) && DomaineContient(e.DomaineOrganisme, e.codeOrganisme)) {
      e.nomEmetteur = Majuscules(e.nomUtilisateur) + " " + Initiales(e.prenomUtilisateur);
      e.OrganismeConnecte = true;
      return 1;
    }
  }
  // The fields filled from the typed text and the answer are wiped, so a refused login leaves no
  // earlier organism connected.
  e.OublierOrganisme();
  d.Messages.Avertir(cp("Identifiant incorrect ou profil non autorisé."));
  return -1;
}

}  // namespace talvo
