/*
 * Keeps the list of usual clubs in the table CDSnumclub and moves it to and from its configuration
 * file. Additions, whether from a single search answer or from a chosen result line, go through
 * AjouterClubUsuel, which holds the rule of one row per club number. Additions and deletions
 * change memory only until EnregistrerClubsUsuels is called.
 */
#include "mainwindow/clubs_usuels.h"

#include "core/fichiers_config.h"
#include "core/format_conteneur.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "mainwindow/reponses_clubs.h"
#include "platform/cp1252.h"

namespace talvo {

namespace {
constexpr const char* kFichier = "clubsUsuels.kcfg";
constexpr const char* kSeparateur = "   ||   ";
}  // namespace

void OuvrirClubsUsuels(TDATA& d) {
  Table& t = d.CDSnumclub;
  t.SetFiltered(false);
  t.SetFilter({});
  if (!ChargerFichierConfig(d, t, kFichier, false)) {
    std::error_code ec;
    // Only an absent file is created. One that exists but did not load is left on disk, so its
    // content is not replaced by an empty list.
    if (!std::filesystem::exists(DossierConfig(d) / kFichier, ec)) {
      t = SqueletteDe(t);
      EnregistrerFichierConfig(d, t, kFichier);
    }
  }
  t.First();
}

bool AjouterClubUsuel(TDATA& d, const std::string& numero, const std::string& nom) {
  Table& t = d.CDSnumclub;
  t.SetFiltered(false);
  t.SetFilter({});
  // The number alone decides: the same number under another name is refused, the same name under
  // another number is added.
  if (t.FindRow("NUMEROCLUB", Value(numero)) >= 0) return false;
  const int r = t.AppendRow();
  t.Set(r, "NOMCLUB", Value(nom));
  t.Set(r, "NUMEROCLUB", Value(numero));
  return true;
}

std::vector<std::string> TraiterReponseClubsUsuels(TDATA& d, const std::string& reponse) {
  if (Rogner(reponse) == "erreur2") {
    d.Messages.Erreur(cp("trop de résultat.\rModifiez votre saisie"));
    return {};
  }
  std::vector<ClubTrouve> clubs;
  if (!LireReponseClubs(reponse, clubs)) {
    d.Messages.Erreur(cp("La réponse du serveur n'est pas lisible.\rAbandon\r"));
    return {};
  }
  if (clubs.empty()) {
    d.Messages.Erreur(cp("Aucune réponse trouvée"));
    return {};
  }
  if (clubs.size() == 1) {
    AjouterClubUsuel(d, clubs.front().numero, clubs.front().nom);
    return {};
  }
  std::vector<std::string> lignes;
  // ChoisirResultatClub cuts this line at "||" and trims both halves, so "Club A   ||   123" comes
  // back as name "Club A" and number "123". The two have to change together.
  for (const ClubTrouve& c : clubs) lignes.push_back(c.nom + kSeparateur + c.numero);
  return lignes;
}

bool ChoisirResultatClub(TDATA& d, const std::string& ligne) {
  if (ligne.find("||") == std::string::npos) return false;
  return AjouterClubUsuel(d, Rogner(TexteApres("||", ligne)), Rogner(TexteAvant("||", ligne)));
}

bool SupprimerClubUsuel(TDATA& d, int ligne) {
  Table& t = d.CDSnumclub;
  if (ligne < 0 || ligne >= t.RowCount()) return false;
  Message m;
  m.kind = MsgKind::Confirmation;
  m.text = cp("Voulez vous vraiment supprimer cet enregistrement ?\r") + TexteDe(t.Get(ligne, "NOMCLUB"));
  m.buttons = {MsgButton::Ok, MsgButton::Cancel};
  if (d.Messages.Show(m) != MsgButton::Ok) return false;
  t.DeleteRow(ligne);
  return true;
}

bool EnregistrerClubsUsuels(TDATA& d) {
  if (!EnregistrerFichierConfig(d, d.CDSnumclub, kFichier)) return false;
  d.Messages.Informer(cp("le fichier a été sauvegardé"));
  return true;
}

}  // namespace talvo
