/*
 * Fills, checks and locks the settings held in a SaisieConfig. On opening, the organism's rule
 * file is fetched, AppliquerFichierRegles copies the division's row into the binder's rules and
 * the settings, and RegleComptage then derives the match points if the counting changed. On
 * closing, VerifierSaisieConfig decides whether the settings can be kept. The rules viewer at the
 * end reads the same kind of file but fills a table of its caller and leaves the settings and the
 * binder's rules alone.
 */
#include "mainwindow/config_feuille.h"

#include <climits>
#include <optional>

#include "bases/organismes.h"
#include "core/catalogue.h"
#include "core/fichiers_config.h"
#include "core/format_conteneur.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "entry/fichier_regles.h"
#include "platform/atomic_file.h"
#include "platform/cp1252.h"
#include "server/client_zuno.h"

namespace fs = std::filesystem;

namespace talvo {

namespace {

std::optional<int> PremierEntier(const std::string& s) {
  // INT_MIN serves as the "no number" default, so that 0 and negative numbers are still told apart
  // from a missing one.
  const int v = ExtraireEntierSur(s, 1, INT_MIN);
  if (v == INT_MIN) return std::nullopt;
  return v;
}

void Supprimer(const fs::path& p) {
  // Errors are ignored on purpose of the callers: the file is often already gone, and a failed
  // removal must not stop the opening.
  std::error_code ec;
  fs::remove(p, ec);
}

}  // namespace

bool AppliquerFichierRegles(TDATA& d, const fs::path& fichier, SaisieConfig& s) {
  std::string octets;
  // CDSregleCompo1 is a working table for the file's rows; it is put back to an empty skeleton on
  // both ways out.
  Table& lu = d.CDSregleCompo1;
  if (!LireFichier(fichier, octets) || !LireImageRegles(octets, d.CDSregleCompo, lu)) {
    lu = SqueletteDe(d.CDSregleCompo);
    return false;
  }
  const int division = ExtraireEntierSur(s.idDivision, 1, 0);
  const int ligne = lu.FindRow("IDDIVISION", Value(division));
  bool applique = false;
  if (ligne >= 0) {
    Table& regles = d.CDSregleCompo;
    regles.SetFiltered(false);
    int cible = regles.FindRow("IDDIVISION", Value(division));
    // The division's row is reused when there is one, so applying the rule again updates it
    // instead of adding a second.
    if (cible < 0) cible = regles.AppendRow();
    // Columns are copied by position, up to the shorter of the two tables, so both must have the
    // same column order.
    for (int c = 0; c < lu.FieldCount() && c < regles.FieldCount(); ++c)
      regles.Set(cible, c, lu.Get(ligne, c));
    // Written after the copy, which would otherwise leave the file's own value in this column.
    regles.Set(cible, "IDREGLECOMPO", Value(division));
    auto entier = [&](const char* c) { return EntierDe(lu.Get(ligne, c)); };
    s.codeFeuille = std::to_string(entier("GENREFEUILLE"));
    s.idDivision = std::to_string(division);
    s.titre = Rogner(TexteDe(lu.Get(ligne, "TITREGENERAL")));
    if (s.titre.empty()) s.titre = cp("Championnat par équipes");
    s.divisionRencontre = TexteDe(lu.Get(ligne, "DIVISIONRENCONTRE"));
    const int sets = entier("SETS");
    // SETS counts from 1 while manches is a position from 0: 3 sets give 2. Anything outside 1 to
    // 4 gives -1, which VerifierSaisieConfig refuses; the other choices below treat odd values the
    // same way.
    s.manches = sets >= 1 && sets <= 4 ? sets - 1 : -1;
    s.points = TexteDe(lu.Get(ligne, "POINTSRENCONTRE"));
    const int sexe = entier("SEXE");
    s.sexe = sexe >= 0 && sexe <= 2 ? sexe : -1;
    const int acquis = entier("RGSCOREACQUIS");
    s.scoreAcquis = acquis == 0 || acquis == 1 ? acquis : -1;
    const int comptage = entier("COMPTAGE");
    s.comptage = comptage >= 0 && comptage <= 2 ? comptage : -1;
    // An hour already entered wins over the rule: "19" stays, while "0" or no number takes the
    // rule's. Hour and minutes are replaced together so that they come from the same source.
    if (PremierEntier(s.heure).value_or(0) == 0) {
      s.heure = TexteDe(lu.Get(ligne, "HEURERENCONTRE"));
      s.minutes = TexteDe(lu.Get(ligne, "MINUTESRENCONTRE"));
    }
    s.verrouille = true;
    applique = true;
  }
  lu = SqueletteDe(d.CDSregleCompo);
  return applique;
}

bool OuvrirSaisieConfig(TDATA& d, SaisieConfig& s, const Telechargement& telecharger) {
  s.verrouille = false;
  s.pointsVerrouilles = false;
  if (s.idOrganisme <= 0) return false;
  const std::string code = CodeOrganismeParId(d, s.idOrganisme);
  // the code names a local file and a web address: nothing else than a plain code
  if (!CodeOrganismeValide(code)) return false;
  const fs::path fichier = DossierConfig(d) / (code + ".Rcfg");
  // A copy left from an earlier opening would pass the existence test below and be taken for the
  // fetched file.
  Supprimer(fichier);
  std::error_code ec;
  const bool recu = telecharger && telecharger("/sportif/talvo/reglesCompo/" + code + ".Rcfg", fichier) &&
                    fs::exists(fichier, ec);
  bool applique = false;
  if (recu) {
    // Noted before the rule overwrites it. If the counting does not change, the points read from
    // the file stand and are not locked.
    const int avant = s.comptage;
    applique = AppliquerFichierRegles(d, fichier, s);
    // a counting changed by the rule runs the counting rule, as a change by the user does
    if (applique && s.comptage >= 0 && s.comptage != avant) RegleComptage(d.Messages, s);
  }
  Supprimer(fichier);
  return applique;
}

void RegleComptage(MessageService& m, SaisieConfig& s) {
  s.pointsVerrouilles = false;
  const int code = ExtraireEntierSur(s.codeFeuille, 1, 0);
  if (code == 0) {
    m.Informer(cp("Le type de feuille n'a pas été choisi "));
    s.points.clear();
    // Back to no choice, so that closing is refused until a sheet and then a counting are chosen.
    s.comptage = -1;
    return;
  }
  if (s.comptage == 0 || s.comptage == 1) {
    const int n = NombreParties(code);
    // For a sheet of 14 games, choice 0 gives 14 points and choice 1 gives 42.
    s.points = std::to_string(s.comptage == 0 ? n : 3 * n);
    s.pointsVerrouilles = true;
  } else if (s.comptage == 2) {
    m.Informer(cp("Attention, aucun contrôle sur le nombre de points rencontre"));
  }
}

int VerifierSaisieConfig(MessageService& m, SaisieConfig& s) {
  const std::optional<int> heure = PremierEntier(s.heure);
  const std::optional<int> minutes = PremierEntier(s.minutes);
  const bool pointsEntier = EntierStrict(s.points).has_value();
  // Every condition is computed while the array is built, before the loop runs, so each *heure and
  // *minutes needs its own guard. The order decides what is reported: an empty hour fails both the
  // third and the ninth check, and 3 is returned. Hour "25" gives 11, while 24 is accepted.
  const struct {
    bool refus;
    const char* texte;
  } checks[] = {
      {Rogner(s.libelleEquipe).empty(), "Vous devez sasir le libellé de l'équipe.\rAbandon\r"},
      {Rogner(s.codeFeuille).empty(), "Vous devez choisir une feuille.\rAbandon\r"},
      {Rogner(s.heure).empty(), "Vous devez saisir une heure.\rAbandon\r"},
      {Rogner(s.minutes).empty(), "Vous devez saisir les minutes.\rAbandon\r"},
      {s.comptage < 0, "Le Décompte des points partie n'a pas été sélectionné.\rRecommencez."},
      {!pointsEntier, "Le nombre de points rencontre est erroné.\rRecommencez."},
      {pointsEntier && ExtraireEntierSur(s.points, 1, 0) < 1,
       "La partie ne peut pas se jouer sur moins de 0 point.\rRecommencez."},
      {s.manches < 0, "Le nombre de manches n'a pas été sélectionné.\rRecommencez."},
      {!heure, "Le champ Heure doit être un nombre.\rRecommencez."},
      {heure && *heure < 0, "Le champ Heure ne peut pas être négatif.\rRecommencez."},
      {heure && *heure > 24, "Le champ Heure ne peut pas être supérieur à 24.\rRecommencez."},
      {!minutes, "Le champ Minutes doit être un nombre.\rRecommencez."},
      {minutes && *minutes < 0, "Le champ Minutes ne peut pas être négatif.\rRecommencez."},
      {minutes && *minutes > 59, "Le champ Minutes ne peut pas être supérieur à 59.\rRecommencez."},
      {!PremierEntier(s.decalage), "Le décalage par rapport à la date ZUNO n'est pas saisi.\rRecommencez."},
      {s.sexe < 0, "Vous n'avez pas choisi le sexe.\rRecommencez."},
      {Rogner(s.titre).empty(), "Vous n'avez pas défini le titre.\rRecommencez."},
      {s.scoreAcquis < 0, "Vous n'avez pas défini le score acquis.\rRecommencez."},
  };
  for (int i = 0; i < static_cast<int>(std::size(checks)); ++i)
    if (checks[i].refus) {
      m.Avertir(cp(checks[i].texte));
      return i + 1;
    }
  if (Rogner(s.divisionRencontre).empty()) s.divisionRencontre = Rogner(s.divisionZuno);
  if (Rogner(s.couleur).empty()) s.couleur = "16777215";
  return 0;
}

}  // namespace talvo

namespace talvo {

Telechargement TelechargementSite(ClientZuno& client) {
  // The client is captured by reference, so it has to outlive the returned function.
  return [&client](const std::string& chemin, const fs::path& fichier) {
    return static_cast<bool>(
        client.TelechargerFichierHTTPS("https://" + client.Reglages().adresse + chemin, fichier));
  };
}

bool ChargerReglesVisionneuse(TDATA& d, const std::string& code, Table& regles) {
  // Emptied first, so a refused code or a missing file does not leave the previous organism's
  // rules on show.
  regles = SqueletteDe(d.CDSregleCompo);
  if (!CodeOrganismeValide(code)) {
    d.Messages.Avertir(cp("Code d'organisme incorrect.\rAbandon\r"));
    return false;
  }
  const fs::path fichier = DossierConfig(d) / (code + ".Rcfg");
  std::error_code ec;
  if (!fs::exists(fichier, ec)) return false;
  std::string octets;
  Status s = LireFichier(fichier, octets);
  // Decoding runs only if reading succeeded; s then holds the first failure, which is the one
  // reported.
  if (s) s = LireImageRegles(octets, d.CDSregleCompo, regles);
  if (!s) {
    SignalerFichierIllisible(d, fichier, s);
    return false;
  }
  return true;
}

}  // namespace talvo
