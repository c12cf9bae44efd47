/*
 * Shows a sheet's server identifiers as texts and copies those of a reference sheet over them. The
 * copy passes its checks in order (connection, login, reference chosen, rights on the organism,
 * certificate of the reference match), and each needs what the one before it left, the login state
 * above all. The sheet's row in CDSfeuilles is written only once the certificate has come, then
 * the binder is saved.
 */
#include "server/classeurs/identifiants.h"

#include "bases/organismes.h"
#include "core/accesseurs.h"
#include "core/classeur.h"
#include "core/feuille_courante.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "platform/cp1252.h"
#include "platform/messages.h"
#include "server/client_zuno.h"
#include "server/identification.h"
#include "server/reponse.h"

namespace talvo {

IdentifiantsFeuille IdentifiantsDeFeuille(TDATA& d, int F) {
  IdentifiantsFeuille i;
  const Table& t = d.CDSfeuilles;
  const int r = t.FindRow("IDFEUILLE", Value(static_cast<int32_t>(F)));
  // The F test is needed besides the row test: a zero or negative id gives empty texts even if a
  // row carries it.
  if (r < 0 || F <= 0) return i;
  auto texte = [&](const char* c) { return TexteDe(t.Get(r, c)); };
  i.idFeuille = texte("IDFEUILLE");
  i.idRencontre = texte("IDrencontre");
  i.idEquipe1 = texte("IDequipe1");
  i.idEquipe2 = texte("IDequipe2");
  i.idOrganisme = texte("IDorganisme");
  i.idDivision = texte("IDdivision");
  i.idPoule = texte("IDpoule");
  i.nomDivision = texte("DIVISIONRENCONTRE");
  i.nomPoule = texte("POULERENCONTRE");
  // the names of this sheet's own teams
  i.nomEquipe1 = LireEquipe(d, F * 100).NOMCLUB;
  // Team keys derive from the sheet id: sheet 12 has its teams at 1200 and 1201.
  i.nomEquipe2 = LireEquipe(d, F * 100 + 1).NOMCLUB;
  return i;
}

std::vector<std::string> OngletsDuClasseur(TDATA& d) {
  std::vector<std::string> v;
  for (int place = 1; place <= NombreFeuilles(d); ++place) {
    const int F = IdFeuilleOnglet(d, place);
    const int r = d.CDSfeuilles.FindRow("IDFEUILLE", Value(static_cast<int32_t>(F)));
    // A tab without a row still adds an empty caption, so entry i stays the caption of tab i + 1.
    v.push_back(r < 0 ? std::string() : TexteDe(d.CDSfeuilles.Get(r, "ONGLET")));
  }
  return v;
}

// Of courante only the sheet id and the two club names are read; the identifiers being replaced
// come from the table row.
bool CopierIdentifiants(TDATA& d, ClientZuno& client, EtatConnexion& etat,
                        const IdentifiantsFeuille& courante, const IdentifiantsFeuille* reference,
                        const DemandeCopie& demande) {
  if (!demande.internet) {
    d.Messages.Avertir(cp("Vous n'êtes pas connecté au Web.\rAbandon\r"));
    return false;
  }
  // A missing login callback counts as an abandoned login, and neither shows a message.
  if (!demande.identifier || demande.identifier() == -1) return false;
  // A team pass left by the login is refused, so passequipe goes out blank in the request below.
  if (!Rogner(etat.PassEquipeSaisi).empty()) {
    d.Messages.Avertir(
        cp("Vous devez vous connecter obligatoirement avec vos LOGIN / MOT DE PASSE\rAbandon\r"));
    return false;
  }
  if (reference == nullptr || reference->idFeuille.empty()) {
    d.Messages.Avertir(cp("Vous n'avez pas choisi la feuille \"référence\"\rAbandon\r"));
    return false;
  }
  // rights: the organism's code as a whole word of the user's domain
  const std::string code = CodeOrganismeParId(d, ExtraireEntierSur(reference->idOrganisme, 1, 0));
  if (code.empty() || !DomaineContient(etat.DomaineUtilisateur, code)) {
    d.Messages.Avertir(cp("Vous n'avez pas les droits sur cet organisme\rAbandon\r"));
    return false;
  }
  // Emptied before the request, so that a certificate from an earlier copy cannot satisfy the test
  // below when this answer is empty or unreadable.
  etat.CertificatRencontre.clear();
  const std::string reponse = client.RequeteCertificat(
      Parametre("idrencontre", Rogner(reference->idRencontre)) + Parametre("login", Rogner(etat.LoginZuno)) +
          Parametre("password", Rogner(etat.MotDePasseZuno)) +
          Parametre("passequipe", Rogner(etat.PassEquipeSaisi)),
      {});
  ReponseServeur r;
  if (!reponse.empty() && r.Lire(reponse)) etat.CertificatRencontre = Rogner(r.Champ(0, "idcontrole"));
  if (etat.CertificatRencontre.empty()) {
    d.Messages.Avertir(cp("Le certificat n'a pas pu être récupéré.\rAbandon\r"));
    return false;
  }
  const int F = ExtraireEntierSur(courante.idFeuille, 1, 0);
  Table& t = d.CDSfeuilles;
  const int ligne = t.FindRow("IDFEUILLE", Value(static_cast<int32_t>(F)));
  if (ligne < 0) return false;
  auto entier = [](const std::string& s) { return Value(static_cast<int32_t>(ExtraireEntierSur(s, 1, 0))); };
  t.Set(ligne, "IDrencontre", entier(reference->idRencontre));
  // each team keeps its own server id: the reference's ids go to the sides of this sheet that hold
  // the same teams, in the reference's order unless the names show the two sides swapped
  auto meme = [](const std::string& a, const std::string& b) {
    // Blank names never match, so a sheet without team names keeps the reference's order.
    return !Rogner(a).empty() && Rogner(a) == Rogner(b);
  };
  const bool direct =
      meme(courante.nomEquipe1, reference->nomEquipe1) && meme(courante.nomEquipe2, reference->nomEquipe2);
  const bool croise =
      meme(courante.nomEquipe1, reference->nomEquipe2) && meme(courante.nomEquipe2, reference->nomEquipe1);
  // With sheet X/Y and reference Y/X holding ids 10 and 20, the sheet gets 20 then 10. When both
  // sides bear one name, direct and croise are both true and nothing is swapped.
  const bool inverser = croise && !direct;
  t.Set(ligne, "IDequipe1", entier(inverser ? reference->idEquipe2 : reference->idEquipe1));
  t.Set(ligne, "IDequipe2", entier(inverser ? reference->idEquipe1 : reference->idEquipe2));
  t.Set(ligne, "IDorganisme", entier(reference->idOrganisme));
  t.Set(ligne, "IDdivision", entier(reference->idDivision));
  // The pool id is stored as text, unlike the other identifiers, but still passes through an
  // integer first.
  t.Set(ligne, "IDpoule", Value(std::to_string(ExtraireEntierSur(reference->idPoule, 1, 0))));
  // The result is the save's own; the row in memory has already changed by then.
  return EnregistrerClasseur(d, 0);
}

}  // namespace talvo
