/*
 * Both lookups load the whole file of one kind into a scratch table, turn its rows into
 * ProfilConnexion values and then pick one, by server name or by default mark. The file is read
 * again at each call, so no profile is kept between calls. The password is settled while the rows
 * are read; MotDePasseConnexion comes last, at connection time, and may still have to ask the user
 * for it.
 */
#include "core/profils.h"

#include <vector>

#include "core/format_conteneur.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "platform/atomic_file.h"
#include "platform/cp1252.h"

namespace talvo {

namespace {

// Every profile of the file, or nothing when it cannot be read.
std::optional<std::vector<ProfilConnexion>> LireTous(TDATA& d, Profil p, CoffreSecrets& coffre) {
  std::string octets;
  if (!LireFichier(DossierConfig(d) / FichierProfils(p), octets)) return std::nullopt;
  // the layout of the data store's table, so that an old file reads the same columns
  Table t = SqueletteDe(TableProfils(d, p));
  if (!t.LoadFromImage(octets)) return std::nullopt;
  const bool mail = p == Profil::Smtp;
  // A column the table lacks reads as empty text here and as 0 in entier below, so one row loop
  // serves each kind of profile.
  auto texte = [&](int r, const char* c) {
    return t.FieldIndex(c) < 0 ? std::string() : TexteDe(t.Get(r, c));
  };
  auto entier = [&](int r, const char* c) { return t.FieldIndex(c) < 0 ? 0 : EntierDe(t.Get(r, c)); };
  std::vector<ProfilConnexion> v;
  for (int r = 0; r < t.RowCount(); ++r) {
    ProfilConnexion c;
    c.id = entier(r, p == Profil::Proxy ? "IDPROXY" : mail ? "IDSMTP" : "IDFTP");
    c.defaut = entier(r, "DEFAUT") != 0;
    c.serveur = texte(r, "SERVEUR");
    c.port = entier(r, "PORT");
    c.login = texte(r, mail ? "EMAIL" : "LOGIN");
    c.authentification = entier(r, "AUTH") != 0;
    c.ssl = entier(r, "SSL") != 0;
    c.passif = entier(r, "PASSIF") != 0;
    c.repertoire = texte(r, "REPERTOIRE");
    // a clear value left in an old file is used as it is; otherwise the store's
    if (std::string mdp = texte(r, "MDP"); !mdp.empty())
      c.motDePasse = {false, std::move(mdp)};
    else
      c.motDePasse = MotDePasseAUtiliser(coffre, CleMotDePasse(p, t, r));
    v.push_back(std::move(c));
  }
  return v;
}

}  // namespace

std::optional<ProfilConnexion> LireProfil(TDATA& d, Profil p, std::string_view serveur,
                                          CoffreSecrets& coffre) {
  const auto tous = LireTous(d, p, coffre);
  if (!tous) return std::nullopt;
  // An empty name is not refused: it matches the first row whose server is blank.
  const std::string voulu = Majuscules(Rogner(std::string(serveur)));
  for (const ProfilConnexion& c : *tous)
    if (Majuscules(Rogner(c.serveur)) == voulu) return c;
  return std::nullopt;
}

std::optional<ProfilConnexion> ProfilParDefaut(TDATA& d, Profil p, CoffreSecrets& coffre) {
  const auto tous = LireTous(d, p, coffre);
  if (!tous) return std::nullopt;
  // A second marked row ends the search with nothing, so row order never decides: marks 0, 1, 0
  // give the second profile, marks 1, 0, 1 give none.
  std::optional<ProfilConnexion> trouve;
  for (const ProfilConnexion& c : *tous) {
    if (!c.defaut) continue;
    if (trouve) return std::nullopt;
    trouve = c;
  }
  return trouve;
}

std::optional<std::string> MotDePasseConnexion(TDATA& d, const ProfilConnexion& p) {
  // The flag decides, not the text: an empty valeur with aDemander false is returned as it is.
  if (!p.motDePasse.aDemander) return p.motDePasse.valeur;
  QuestionTexte q;
  q.caption = cp("Mot de passe");
  q.invite = cp("Mot de passe de ") + p.login + "@" + p.serveur + " :";
  q.masque = true;
  return d.Messages.Demander(q);
}

}  // namespace talvo
