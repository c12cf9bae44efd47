/*
 * Takes returned game sheets from the table and turns them into scores of the open binder. The
 * batch function collects the pending rows, sorts them and passes each id to the single-sheet
 * function, which finds the matching sheet, makes its tab current, runs its checks and writes the
 * score in memory. Most of that work reads d.FeuilleCourante, so it depends on the window having
 * switched tab first. The binder is saved once after the loop, and only then are the rows marked
 * as written, so a row is not marked for a score that was never saved.
 */
#include "bluetooth/integration_fiches.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "bluetooth/fiches_retournees.h"
#include "core/accesseurs.h"
#include "core/catalogue.h"
#include "core/classeur.h"
#include "core/requetes.h"
#include "core/signatures_feuille.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "entry/recomptage.h"
#include "entry/saisie_scores.h"
#include "platform/cp1252.h"

namespace talvo::bt {

namespace {

// Side 0 reads the A fields and side 1 the X fields. A non-zero substitute id takes over both the
// player and the letter, so the two must be chosen by the same test. In a double the substitute
// stands in for the first player only; the partner comes from the DBL field.
std::string Cote(TDATA& d, const typePartie& p, int cote) {
  const int remplacant = cote == 0 ? p.IDREMPLACANTA : p.IDREMPLACANTX;
  const int idJoueur = remplacant != 0 ? remplacant : (cote == 0 ? p.IDJOUEURA : p.IDJOUEURX);
  const std::string lettre = remplacant != 0 ? (cote == 0 ? p.LETTREREMPLACANTA : p.LETTREREMPLACANTX)
                                             : (cote == 0 ? p.LETTREA : p.LETTREX);
  const typeJoueur j = LireJoueur(d, idJoueur);
  std::string noms;
  if (p.GENRE == "S") {
    noms = j.NOM + " " + j.PRENOM;
  } else {
    const typeJoueur partenaire = LireJoueur(d, cote == 0 ? p.IDJOUEURDBLA : p.IDJOUEURDBLX);
    noms = j.NOM + " " + Initiales(j.PRENOM) + " / " + partenaire.NOM + " " + Initiales(partenaire.PRENOM);
  }
  // A single whose player has no name gives just the joining space, which counts as empty once
  // trimmed.
  if (Rogner(noms).empty()) noms = "ABSENT";
  return lettre + "  -  " + noms;
}

// A set text written as received: an optional "-" and one or two digits.
bool CodeSetValable(const std::string& s) {
  size_t i = s.starts_with('-') ? 1 : 0;
  // "-11" leaves 2 digits after the sign and passes; "" and "-" leave 0 and "123" leaves 3, so
  // they are refused.
  const size_t chiffres = s.size() - i;
  if (chiffres < 1 || chiffres > 2) return false;
  for (; i < s.size(); ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

void Refuser(TDATA& d, const std::string& entete, const std::string& raison) {
  d.Messages.Avertir(entete + "\r\r" + raison);
}

}  // namespace

std::string DetailPartie(TDATA& d, int n) {
  const typePartie p = LirePartie(d, ClePartie(d.FeuilleCourante.IDFEUILLE, n));
  // Only a double with no letter on either side stops here; the empty result tells the caller that
  // the user has already been warned.
  if (p.GENRE == "D" && p.LETTREA.empty() && p.LETTREX.empty()) {
    d.Messages.Avertir(cp("Les doubles ne sont pas saisis\rabandon"));
    return {};
  }
  return LibelleRencontre(d) + "\r\r" + Cote(d, p, 0) + "\r" + " contre " + "\r" + Cote(d, p, 1) + "\r\r" +
         cp("partie n°") + std::to_string(n) + "\r";
}

IssueFiche IntegrerFicheDePartie(TDATA& d, FenetreIntegration& f, int32_t id) {
  d.ScoreFicheDePartie = typeScore{};
  Table& fiches = d.CDSfichesDeParties;
  fiches.SetFiltered(false);
  const int ligne = fiches.FindRow("IDFICHEDEPARTIE", Value(id));
  if (ligne < 0) return IssueFiche::Absente;
  const int32_t rencontre = EntierDe(fiches.Get(ligne, "RENCONTRE"));
  const int32_t partie = EntierDe(fiches.Get(ligne, "PARTIE"));
  const int32_t jouee = EntierDe(fiches.Get(ligne, "PARTIEJOUEE"));
  SetsPartie sets;
  for (int k = 0; k < NB_SETS; ++k)
    sets[static_cast<size_t>(k)] = TexteDe(fiches.Get(ligne, "MANCHE" + std::to_string(k + 1)));
  const bool dejaEcrite = EntierDe(fiches.Get(ligne, "PARTIEENREGISTREE")) != 0;
  const std::string idTexte = cp("ID fiche = ") + std::to_string(id) + "\r";

  Table& feuilles = d.CDSfeuilles;
  feuilles.SetFiltered(false);
  // sheets not built from the server's matches carry no match id (0)
  const int ligneFeuille = rencontre != 0 ? feuilles.FindRow("IDrencontre", Value(rencontre)) : -1;
  if (ligneFeuille < 0) {
    d.Messages.Avertir(idTexte + "\r" + cp("Cette fiche n'appartient pas à  ce classeur") + "\r" +
                       cp("utilisation d'un hyperclasseur") + "\r" +
                       cp("ou table des fiches de parties non effacée en début de compétition.") + "\r" +
                       cp("Chargez le bon classeur et recommencez."));
    return IssueFiche::Refusee;
  }
  // PLACEonglet counts from 1 and the tab index from 0. The switch comes before the checks because
  // they read d.FeuilleCourante, and before the test on written rows, so an already integrated
  // sheet still brings its tab to the front.
  f.SelectionnerOnglet(EntierDe(feuilles.Get(ligneFeuille, "PLACEonglet")) - 1);
  if (dejaEcrite) return IssueFiche::DejaEnregistree;
  const int F = d.FeuilleCourante.IDFEUILLE;
  // Checked before DetailPartie, which builds a key from the number and loads that game.
  if (partie < 1 || partie > NombreParties(d.FeuilleCourante.GENREFEUILLE)) {
    Refuser(d, idTexte,
            cp("La partie n°") + std::to_string(partie) + cp(" n'existe pas sur cette feuille") + "\r" +
                "Abandon");
    return IssueFiche::Refusee;
  }
  const std::string description = DetailPartie(d, partie);
  if (description.empty()) return IssueFiche::Refusee;
  const std::string entete = idTexte + description;
  if (jouee <= 0) {
    Refuser(d, entete, cp("Cette partie est signalée comme non jouée") + "\r" + "Abandon");
    return IssueFiche::Refusee;
  }
  if (jouee > PARTIE_ABANDON_DEUX) {
    Refuser(d, entete,
            cp("L'état de la partie (") + std::to_string(jouee) + cp(") est inconnu") + "\r" + "Abandon");
    return IssueFiche::Refusee;
  }
  if (d.FeuilleCourante.VERROU == 1) {
    Refuser(d, entete, cp("Cette fiche de partie correspond à une feuille bloquée") + "\r" + "Abandon");
    return IssueFiche::Refusee;
  }
  // With the score acquired, games must follow one another: if game 4 is the last entered, 5
  // passes and 6 is refused. The batch meets this by handling games in ascending order.
  if (d.FeuilleCourante.SCOREACQUIS == 1 && partie > NumeroDernierePartieSaisie(d) + 1) {
    Refuser(d, entete,
            cp("Score acquis : les résultats doivent être saisis dans l'ordre de la feuille.") + "\r" +
                "Abandon" + "\r");
    return IssueFiche::Refusee;
  }
  typeScore& s = d.ScoreFicheDePartie;
  SetsPartie retenus;
  // A set that is not kept stays "-1". The sets go into a local array first, so a bad one refuses
  // the whole sheet before any score is written.
  retenus.fill("-1");
  for (int k = 0; k < NB_SETS; ++k) {
    const std::string& texte = sets[static_cast<size_t>(k)];
    // A set that reads as 99 is skipped before the format check, which would otherwise accept "99"
    // as an ordinary two-digit score.
    if (ExtraireEntierSur(texte, 1, 99) == 99) continue;
    if (!CodeSetValable(texte)) {
      Refuser(d, entete,
              cp("La manche ") + std::to_string(k + 1) + " (\"" + texte +
                  cp("\") n'est pas un score de manche") + "\r" + "Abandon");
      return IssueFiche::Refusee;
    }
    retenus[static_cast<size_t>(k)] = texte;
  }
  // Comes after all the other refusals, so unlocking a signed front is attempted only for a sheet
  // that can be written.
  if (CapitainesOntSigneRecto(d) && !DebloquerRecto(d)) return IssueFiche::Refusee;
  EcrireSets(s, retenus);
  s.PARTIEJOUEE = jouee;
  const int cle = ClePartie(F, partie);
  // When the sets give no result, the points already stored for the game are carried over, because
  // EcrireScore writes the whole record and s started out blank.
  if (const auto points = ResultatPartieRetournee(d, partie, retenus)) {
    s.POINTSA = points->a;
    s.POINTSX = points->x;
  } else {
    const typeScore avant = LireScore(d, cle);
    s.POINTSA = avant.POINTSA;
    s.POINTSX = avant.POINTSX;
  }
  s.IDSCORE = cle;
  EcrireScore(d, s, cle);
  // The totals are computed once the score is in place and before the redraw, so the tab shows
  // both up to date.
  CalculerTotauxRencontre(d);
  f.AfficherFeuilleActive();
  d.Messages.Informer(entete + "\r\r" + cp("Partie enregistrée"));
  return IssueFiche::Ecrite;
}

BilanIntegration IntegrerFichesDeParties(TDATA& d, FenetreIntegration& f) {
  ChargerFichesDeParties(d);
  Table& fiches = d.CDSfichesDeParties;
  fiches.SetFiltered(false);
  // Tuples compare field by field: (12, 3, 40) comes before (12, 4, 7), and two rows for the same
  // game go in id order.
  std::vector<std::tuple<int32_t, int32_t, int32_t>> attente;  // match, game, id
  for (int ligne = 0; ligne < fiches.RowCount(); ++ligne)
    if (EntierDe(fiches.Get(ligne, "PARTIEENREGISTREE")) == 0)
      attente.emplace_back(EntierDe(fiches.Get(ligne, "RENCONTRE")), EntierDe(fiches.Get(ligne, "PARTIE")),
                           EntierDe(fiches.Get(ligne, "IDFICHEDEPARTIE")));
  std::sort(attente.begin(), attente.end());
  BilanIntegration bilan;
  std::vector<int32_t> ecrites;
  for (const auto& [rencontre, partie, id] : attente) {
    // Any outcome other than Ecrite counts as refused, including a row that has disappeared.
    if (IntegrerFicheDePartie(d, f, id) == IssueFiche::Ecrite)
      ecrites.push_back(id);
    else
      ++bilan.refusees;
  }
  if (!ecrites.empty()) {
    if (EnregistrerClasseur(d)) {
      for (const int32_t id : ecrites) {
        // Rows are found again by id rather than by a remembered index, so the marking does not
        // depend on row positions staying the same.
        const int ligne = fiches.FindRow("IDFICHEDEPARTIE", Value(id));
        if (ligne >= 0) fiches.Set(ligne, "PARTIEENREGISTREE", Value(int32_t{1}));
      }
      EnregistrerFichesDeParties(d);
      bilan.ecrites = static_cast<int>(ecrites.size());
    } else {
      d.Messages.Avertir(
          cp("Le classeur n'a pas pu être enregistré :\rles fiches de parties intégrées restent "
             "en attente et seront enregistrées à la prochaine intégration."));
      // With 3 sheets written and 2 refused, a failed save reports 0 written and 5 refused.
      bilan.refusees += static_cast<int>(ecrites.size());
    }
  }
  fiches.SetFiltered(false);
  fiches.First();
  f.RafraichirEcransSecondaires();
  return bilan;
}

}  // namespace talvo::bt
