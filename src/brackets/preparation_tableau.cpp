/*
 * Checks and stores the parameters of a tournament table, asks the user the questions around it
 * and writes a saved team back into its grid. ValiderParametrage empties the open binder, lets
 * VerifierParametrage return a code, and turns that code into a refusal or an overwrite question
 * before anything is stored in the table. The PARAMETRAGE_OK it sets is what PageAutorisee reads
 * before it allows a page past 0. ReporterEquipeDansTableau works later, from the current sheet of
 * TDATA, and writes only into a table with PLACEMENT_EQUIPES_OK set.
 */
#include "brackets/preparation_tableau.h"

#include <cmath>

#include "brackets/codes_tableau.h"
#include "brackets/porte_classeur.h"
#include "brackets/tableau.h"
#include "core/accesseurs.h"
#include "core/catalogue.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "platform/cp1252.h"

namespace fs = std::filesystem;

namespace talvo::tableaux {

namespace {

bool Existe(const fs::path& p) {
  std::error_code ec;
  return fs::exists(p, ec);
}

// True for an empty text as well, which is why the empty check runs after this one in
// VerifierParametrage.
bool ChiffresSeuls(const std::string& s) {
  for (unsigned char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

bool CaracteresPermis(const std::string& s) {
  for (unsigned char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'))
      return false;
  return true;
}

}  // namespace

int VerifierParametrage(const TDATA& d, const Tableau& t, const CadresPreparation& cadres) {
  const std::string nom = Rogner(t.p.NOM_FICHIER_COURT);
  // Each failing check overwrites r, so the order of the lines is the priority: an empty name
  // passes CaracteresPermis, gets 3 from ChiffresSeuls and ends as 2, unless a later check fails
  // too.
  int r = 0;
  if (!CaracteresPermis(nom)) r = 1;
  if (ChiffresSeuls(nom)) r = 3;
  if (nom.empty()) r = 2;
  // the files are only looked for under a name that stays in its folder
  if (!nom.empty() && CaracteresPermis(nom)) {
    const fs::path classeur = d.Racine / "TALVOclasseur" / (nom + ".zvq");
    // concat appends to the file name itself: "demo" gives demo.zvqH beside demo.zvq.
    if (Existe(fs::path(classeur).concat("H"))) r = 4;
    if (Existe(classeur)) r = 4;
    if (Existe(d.Racine / "TALVOtableaux" / (nom + ".ktab"))) r = 5;
  }
  if (t.p.CODE_FEUILLE == 0) r = 6;
  if (!t.ParametrageDejaValide && !cadres.JA) r = 7;
  if (!t.ParametrageDejaValide && !cadres.rencontre) r = 8;
  return r;
}

bool ValiderParametrage(TDATA& d, Tableau& t, PorteClasseur& porte, int rgType, int& rgIntegral,
                        const CadresPreparation& cadres) {
  if (!Rogner(d.CheminClasseur.string()).empty()) porte.ViderClasseur(d);
  if (t.p.PARAMETRAGE_OK == 1) return false;
  const int verification = VerifierParametrage(d, t, cadres);
  const char* refus = nullptr;
  // Code 5 has no case here: it is no refusal but leads to the overwrite question further down.
  switch (verification) {
    case 1:
      refus = "le nom du fichier ne peut contenir que des lettres, des chiffres et le caractère _\rabandon";
      break;
    case 2:
      refus = "le nom du fichier ne peut pas être vide\rabandon";
      break;
    case 3:
      refus = "le nom du fichier doit contenir au moins une lettre\rabandon";
      break;
    case 4:
      refus = "un classeur ou un hyperclasseur du même nom existe déjà\rabandon";
      break;
    case 6:
      refus = "la feuille n'a pas été choisie";
      break;
    case 7:
      refus = "le cadre JA n'est pas saisi";
      break;
    case 8:
      refus = "Le cadre rencontre n'est pas saisi";
      break;
    default:
      break;
  }
  if (refus) {
    d.Messages.Avertir(cp(refus));
    return false;
  }
  if (rgType == 4 && rgIntegral == 1) rgIntegral = 0;  // the 24-team kind plays every place
  const int kind = NumeroTableau(rgType, rgIntegral);
  // Kind 0 is tested first, so Genre is not asked for it.
  if (kind == 0 || t.p.NB_EQUIPES > Genre(kind).equipes) {
    d.Messages.Avertir(cp("Incohérence entre le nombre d'équipes et le tableau choisi.\rAbandon"));
    return false;
  }
  // Asked last, once nothing else can refuse, and before the table's parameters are first changed.
  if (verification == 5 &&
      !d.Messages.Confirmer(cp("un tableau du même nom existe déjà\rVoulez-vous l'écraser")))
    return false;
  t.p.NOM_FICHIER_COURT = Rogner(t.p.NOM_FICHIER_COURT);
  t.p.RG_TYPE_TABLEAU = rgType;
  t.p.RG_CLASSEMENT_INTEGRAL = rgIntegral;
  t.p.NRO_TABLEAU = kind;
  t.p.NB_JOUEURS_EQUIPE = JoueursParEquipe(t.p.CODE_FEUILLE);
  t.p.PARAMETRAGE_OK = 1;
  t.EnregistrerTableau();
  // The flag is read before it is cleared: a table validated earlier gets no second notice.
  if (!t.ParametrageDejaValide)
    d.Messages.Informer(
        cp("A partir de maintenant \rvous pouvez interrompre la préparation du tableau\ret la reprendre en "
           "rechargeant celui-ci"));
  t.ParametrageDejaValide = false;
  t.CheminClasseurTableau = t.FichierClasseur();
  return true;
}

std::optional<int> DemanderNouveauTableau(TDATA& d, const Tableau& t) {
  if (t.CheminClasseurTableau.empty()) return 0;
  if (!d.Messages.Confirmer(cp("Classeur et tableau actuels vont être fermés\rVoulez-vous continuer?")))
    return std::nullopt;
  const std::optional<std::string> r = d.Messages.Demander(
      cp("Création d'un nouveau tableau"),
      cp("0 - ne rien conserver\r1 - conserver cadre JA\r2 - conserver cadre rencontre\r3 - conserver les 2 "
         "cadres\r\rVotre choix ? (de 0 à 3)"),
      "1");
  if (!r) return std::nullopt;
  const int n = ExtraireEntierSur(*r, 1, -1);
  if (n == -1) return std::nullopt;
  return n;
}

int DemanderExemplairesTableau(TDATA& d) {
  for (;;) {
    const std::optional<std::string> r =
        d.Messages.Demander("Edition du tableau", cp("Nombre d'exemplaires ? (de 0 à 9)"), "1");
    // Cancel is read as "0", which is in range and so leaves the loop.
    const int n = ExtraireEntierSur(r.value_or("0"), 1, 0);
    if (n >= 0 && n <= 9) return n;
  }
}

std::array<int, 5> NuancesCouleurTour(int couleur) {
  std::array<int, 5> c{};
  c[4] = couleur & 0xFFFFFF;
  const int n[4] = {8, 6, 4, 2};
  for (int k = 0; k < 4; ++k) {
    int v = 0;
    for (int b = 0; b < 3; ++b) {
      const int x = (couleur >> (8 * b)) & 0xFF;
      // A channel of 200 is 56 away from 256; with n = 8, 6, 4, 2 it loses 50, 37, 25, 12 and
      // gives 150, 163, 175, 188. The inner % 256 makes a channel of 0 lose nothing.
      const long ombre = std::lround(static_cast<double>((256 - x) % 256) * n[k] / 9.0);
      // The double modulo brings a negative difference back into 0 to 255 (100 - 139 = -39 becomes
      // 217), so a channel cannot spill into its neighbour when shifted.
      const int y = static_cast<int>(((x - ombre) % 256 + 256) % 256);
      v |= y << (8 * b);
    }
    c[static_cast<size_t>(k)] = v;
  }
  return c;
}

int PageAutorisee(const ParametresTableau& p, int demandee) {
  if (p.PARAMETRAGE_OK != 1) return 0;
  if (p.SAISIE_EQUIPES_OK != 1 && demandee > 1) return 1;
  return demandee;
}

bool ReporterEquipeDansTableau(TDATA& d, Tableau& t, int cote) {
  const fs::path fichier = FichierTableauDuClasseur(d);
  if (fichier.empty() || !Existe(fichier)) return false;
  const typeFeuille f = d.FeuilleCourante;
  if (!t.ChargerTableau(fichier, true)) return false;
  if (t.p.PLACEMENT_EQUIPES_OK != 1) return true;
  // the table team of that side: one of the two of the game whose sheet it is (a coupled or linked
  // sheet carries the server's team ids), the sides told as the update tells them
  talvo::Table& parties = d.CDStableauParties;
  parties.SetFiltered(false);
  int id = 0;
  for (int g = 0; g < parties.RowCount(); ++g) {
    if (t.FeuilleDeLaPartie(g) != f.IDFEUILLE) continue;
    const std::optional<int> coteR = t.CoteRDeLaPartie(g, f.IDFEUILLE);
    // Without a known side id stays 0, so the grid is left alone below, yet the table is still
    // saved and the result is true.
    if (!coteR) {
      d.Messages.Avertir(cp("Partie ") + TexteDe(parties.Get(g, "NOM_PARTIE")) +
                         cp(" : les équipes de la feuille ne se reconnaissent pas parmi celles de la partie "
                            "(club, numéro, joueurs), l'équipe enregistrée n'est pas reportée dans le "
                            "tableau."));
      break;
    }
    // The team is R's when the saved side is the one R holds on the sheet: with R on side 1, cote
    // 1 reads ID_EQUIPE_R and cote 0 reads ID_EQUIPE_D.
    id = EntierDe(parties.Get(g, *coteR == cote ? "ID_EQUIPE_R" : "ID_EQUIPE_D"));
    break;
  }
  std::vector<typeJoueur> joueurs;
  for (int r = 1; r < t.grille.Lignes(); ++r) {
    // Rows start at 1, and id 0 is shut out so that grid rows without a team id are not taken for
    // a match.
    if (ExtraireEntierSur(t.grille(r, COL_ID), 1, 0) != id || id == 0) continue;
    const typeEquipe e = LireEquipe(d, CleEquipe(f.IDFEUILLE, cote));
    t.grille(r, COL_CAPITAINE) = e.NUMEROLICENCECAPITAINE;
    for (int k = 0; k < t.p.NB_JOUEURS_EQUIPE && k < 10; ++k) {
      joueurs.push_back(LireJoueur(d, CleJoueur(f.IDFEUILLE, cote, k)));
      t.grille(r, COL_JOUEUR1 + k) = joueurs.back().NUMEROLICENCE;
    }
    // The captain is added as a player too, so InscrireJoueurs receives his name even when he has
    // no line.
    typeJoueur capitaine = JoueurVide();
    capitaine.NOM = e.NOMCAPITAINE;
    capitaine.PRENOM = e.PRENOMCAPITAINE;
    capitaine.NUMEROLICENCE = e.NUMEROLICENCECAPITAINE;
    capitaine.NUMEROCLUB = e.NUMEROCLUB;
    capitaine.NOMCLUB = e.NOMCLUB;
    joueurs.push_back(capitaine);
  }
  t.EnregistrerTableau();
  // the players typed on the sheet reach the team's later sheets with their names
  t.InscrireJoueurs(joueurs);
  return true;
}

}  // namespace talvo::tableaux
