/*
 * Loads and saves the one-table files of TALVOconfig and builds the default export name of the
 * current sheet. Reads go through LireTable and writes through EnregistrerFichier, and both report
 * a failure to the user. Server passwords take a separate path: loading or saving profiles hands
 * them to the secret store under the key built by CleMotDePasse, and MotDePasseProfil later looks
 * in the table first, then in the store. The tables belong to TDATA, so the loaders fill shared
 * state and must run before the functions that read those rows.
 */
#include "core/fichiers_config.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "core/catalogue.h"
#include "core/dates.h"
#include "core/format_conteneur.h"
#include "core/requetes.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "platform/atomic_file.h"
#include "platform/cp1252.h"

namespace fs = std::filesystem;
using talvo::Profil;
using talvo::Status;
using talvo::Table;

namespace {

// The column is tested before the cell is read, and a cell of another type counts as empty, so
// callers can treat "no column", "no text" and "empty text" alike.
std::string TexteCellule(const Table& t, int ligne, const char* colonne) {
  if (t.FieldIndex(colonne) < 0) return {};
  const talvo::Value v = t.Get(ligne, colonne);
  return std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : std::string();
}

bool BooleenCellule(const Table& t, int ligne, const char* colonne) {
  if (t.FieldIndex(colonne) < 0) return false;
  const talvo::Value v = t.Get(ligne, colonne);
  return std::holds_alternative<bool>(v) && std::get<bool>(v);
}

// Gives 0 both for a missing column and for a cell that holds no integer; a caller for which 0 has
// a meaning must test the column itself.
int EntierCellule(const Table& t, int ligne, const char* colonne) {
  if (t.FieldIndex(colonne) < 0) return 0;
  const talvo::Value v = t.Get(ligne, colonne);
  return std::holds_alternative<int32_t>(v) ? std::get<int32_t>(v) : 0;
}

// Reads one table image into a copy of t; t changes only when the whole file was read.
bool LireTable(TDATA& d, Table& t, const fs::path& chemin) {
  std::string octets;
  Status s = talvo::LireFichier(chemin, octets);
  // The scratch table takes its indexes, current index and filter from t, so these survive the
  // move below even though the rows are replaced.
  Table lu = talvo::SqueletteDe(t);
  if (s) s = lu.LoadFromImage(octets);
  if (!s) {
    talvo::SignalerFichierIllisible(d, chemin, s);
    return false;
  }
  t = std::move(lu);
  // The table was replaced as a whole, so the cursor is put back on the first row.
  t.First();
  return true;
}

fs::path Chemin(const TDATA& d, const char* fichier) { return talvo::DossierConfig(d) / fichier; }

bool Existe(const fs::path& p) {
  std::error_code ec;
  return fs::exists(p, ec);
}

}  // namespace

namespace talvo {

std::string HorodatageFichier(double dateHeure) {
  int a = 0, m = 0, j = 0;
  DecoderDate(dateHeure, a, m, j);
  // The added millionth of a second makes up for a product that falls just under a whole second.
  // The cap covers a fraction so close to 1 that it would round to 86400: the result is then
  // 23_59_59 and not 24_00_00. For example a fraction of 0.75 gives 64800 seconds, written
  // 18_00_00.
  const int secondes =
      std::min(86399, static_cast<int>(std::floor((dateHeure - std::floor(dateHeure)) * 86400.0 + 1e-6)));
  char buf[64];
  std::snprintf(buf, sizeof buf, "%02d_%02d_%04d_%02d_%02d_%02d", j, m, a, secondes / 3600,
                secondes / 60 % 60, secondes % 60);
  return buf;
}

fs::path DossierConfig(const TDATA& d) { return d.Racine / "TALVOconfig"; }

void SignalerFichierIllisible(TDATA& d, const fs::path& chemin, const Status& s) {
  d.Messages.Avertir(cp("Le fichier ") + Utf8VersCp1252(chemin.filename().string()) +
                     cp(" est illisible :\r") + s.message + cp("\rLes données en cours sont conservées."));
}

bool EnregistrerFichier(TDATA& d, const fs::path& chemin, std::string_view octets) {
  Status s = EcrireFichierAtomique(chemin, octets);
  if (!s)
    d.Messages.Avertir(cp("Modifications non enregistrées\rLe fichier ") +
                       Utf8VersCp1252(chemin.filename().string()) + cp(" n'a pas pu être écrit :\r") +
                       s.message);
  return s.ok;
}

// Ftp leaves the switch and is answered by the final return, so every path returns a table. This
// choice and the one in FichierProfils must stay in step, or a profile kind would be loaded from
// another kind's file.
Table& TableProfils(TDATA& d, Profil p) {
  switch (p) {
    case Profil::Proxy:
      return d.CDSproxy;
    case Profil::Smtp:
      return d.CDSsmtp;
    case Profil::Ftp:
      break;
  }
  return d.CDSftp;
}

const char* FichierProfils(Profil p) {
  switch (p) {
    case Profil::Proxy:
      return "proxy.kcfg";
    case Profil::Smtp:
      return "smtp.kcfg";
    case Profil::Ftp:
      break;
  }
  return "ftp.kcfg";
}

// The key comes from the row's present content: after a change of server, login or e-mail address,
// a password stored earlier is no longer found under the new key. Two rows of one kind with the
// same server and login share one entry. SMTP rows are told apart by EMAIL, the other two kinds by
// LOGIN. Changing this format would cut off the passwords already stored.
std::string CleMotDePasse(Profil p, const Table& t, int ligne) {
  switch (p) {
    case Profil::Proxy:
      return "proxy/" + TexteCellule(t, ligne, "SERVEUR") + "/" + TexteCellule(t, ligne, "LOGIN");
    case Profil::Smtp:
      return "smtp/" + TexteCellule(t, ligne, "SERVEUR") + "/" + TexteCellule(t, ligne, "EMAIL");
    case Profil::Ftp:
      break;
  }
  return "ftp/" + TexteCellule(t, ligne, "SERVEUR") + "/" + TexteCellule(t, ligne, "LOGIN");
}

bool ChargerProfils(TDATA& d, Profil p, CoffreSecrets& coffre) {
  const fs::path chemin = Chemin(d, FichierProfils(p));
  if (!Existe(chemin)) return false;
  Table& t = TableProfils(d, p);
  if (!LireTable(d, t, chemin)) return false;
  // Without an MDP column there is nothing to move to the store, and the load has already
  // succeeded.
  if (t.FieldIndex("MDP") < 0) return true;
  bool migre = false;
  for (int r = 0; r < t.RowCount(); ++r) {
    const std::string mdp = TexteCellule(t, r, "MDP");
    // The cell is blanked only after the store has accepted the password; a refusal leaves it in
    // the table, where MotDePasseProfil finds it.
    if (mdp.empty() || !coffre.Garder(CleMotDePasse(p, t, r), mdp)) continue;
    t.Set(r, "MDP", Value());
    migre = true;
  }
  // the clear values that the store took leave the file
  if (migre) talvo::EnregistrerFichier(d, chemin, t.SaveToImage());
  t.First();
  return true;
}

// Works on two tables: the copy that goes to the file and the live table t. They differ only in
// the rows whose password the store refused, blank in the file but still present in t.
bool EnregistrerProfils(TDATA& d, Profil p, CoffreSecrets& coffre) {
  Table& t = TableProfils(d, p);
  if (t.FieldIndex("MDP") < 0)
    return talvo::EnregistrerFichier(d, Chemin(d, FichierProfils(p)), t.SaveToImage());
  // the file never holds a password; one the store cannot keep stays in memory for the run
  Table fichier = t;
  for (int r = 0; r < t.RowCount(); ++r) {
    const std::string mdp = TexteCellule(t, r, "MDP");
    if (mdp.empty()) continue;
    // Blanked in the copy before the store is tried, so the outcome of Garder has no bearing on
    // what is written.
    fichier.Set(r, "MDP", Value());
    if (coffre.Garder(CleMotDePasse(p, t, r), mdp)) t.Set(r, "MDP", Value());
  }
  return talvo::EnregistrerFichier(d, Chemin(d, FichierProfils(p)), fichier.SaveToImage());
}

// A row number outside the table gives a default MotDePasse. Otherwise a password still in the row
// goes ahead of the store, since it is there only because it has not been handed over.
MotDePasse MotDePasseProfil(TDATA& d, Profil p, int ligne, CoffreSecrets& coffre) {
  Table& t = TableProfils(d, p);
  if (ligne < 0 || ligne >= t.RowCount()) return {};
  // a clear value the store could not take at load is used as it is
  if (std::string mdp = TexteCellule(t, ligne, "MDP"); !mdp.empty()) return {false, std::move(mdp)};
  return MotDePasseAUtiliser(coffre, CleMotDePasse(p, t, ligne));
}

}  // namespace talvo

bool ChargerConfigFtp(TDATA& d, talvo::CoffreSecrets& coffre) {
  if (!talvo::ChargerProfils(d, Profil::Ftp, coffre)) return false;
  // The profiles stay loaded in CDSftp even when the answer is false for want of a default.
  for (int r = 0; r < d.CDSftp.RowCount(); ++r)
    if (BooleenCellule(d.CDSftp, r, "DEFAUT")) return true;
  return false;
}

bool ChargerConfigSmtp(TDATA& d, talvo::CoffreSecrets& coffre) {
  if (!talvo::ChargerProfils(d, Profil::Smtp, coffre)) return false;
  // A single profile needs no DEFAUT mark here, unlike in ChargerConfigFtp.
  if (d.CDSsmtp.RowCount() == 1) return true;
  for (int r = 0; r < d.CDSsmtp.RowCount(); ++r)
    if (BooleenCellule(d.CDSsmtp, r, "DEFAUT")) return true;
  return false;
}

int ChargerContacts(TDATA& d) {
  Table& t = d.CDScontacts;
  // The filter is cleared before the load because LireTable copies it from the table being
  // replaced; an old one would carry over to the new rows. Emptying the table means that an absent
  // file leaves no contacts from an earlier load.
  t.SetFiltered(false);
  t.SetFilter({});
  t.SetFiltered(true);
  t.EmptyDataSet();
  if (!talvo::ChargerFichierConfig(d, t, "contacts.kcfg")) return -1;
  // The loop does not stop at the first match: with contacts 3 and 7 both marked, the answer is 7.
  int id = -1;
  for (int r = 0; r < t.RowCount(); ++r)
    if (EntierCellule(t, r, "JADEFAUT") == 1) id = EntierCellule(t, r, "IDcontact");
  return id;
}

namespace talvo {

bool ChargerFichierConfig(TDATA& d, Table& t, const char* fichier, bool creer) {
  const fs::path chemin = Chemin(d, fichier);
  if (Existe(chemin)) return LireTable(d, t, chemin);
  // Writes an empty table of the same layout, not the rows t holds. The answer is still false
  // afterwards, as nothing was loaded.
  if (creer) EnregistrerFichierConfig(d, SqueletteDe(t), fichier);
  return false;
}

bool EnregistrerFichierConfig(TDATA& d, const Table& t, const char* fichier) {
  return EnregistrerFichier(d, Chemin(d, fichier), t.SaveToImage());
}

}  // namespace talvo

bool EnregistrerContacts(TDATA& d) {
  return talvo::EnregistrerFichierConfig(d, d.CDScontacts, "contacts.kcfg");
}

// ------------------------------------------------ default export name

namespace {

// Goes through the text once and does not look again at what it has inserted, so "a___b" with "__"
// replaced by "_" gives "a__b". The searched text must not be empty: the position would never
// advance.
std::string RemplacerTout(std::string s, std::string_view de, std::string_view par) {
  std::string r;
  size_t i = 0;
  for (size_t p; (p = s.find(de, i)) != std::string::npos; i = p + de.size())
    r.append(s, i, p - i).append(par);
  return r.append(s, i, std::string::npos);
}

// "3" becomes "03", an empty text becomes "0", and longer texts pass unchanged.
std::string DeuxCaracteres(std::string s) { return s.size() < 2 ? "0" + s : s; }

}  // namespace

// Tries the user's pattern from nomsFichiers.kcfg, then falls back on a fixed one when the file is
// absent, unreadable, without rows or yields nothing. Each item adds its text and a closing "_":
// items 0, 1 and 12 for phase 1 and day 4 build "PH1_J4_vs_", trimmed to "PH1_J4_vs".
void NomClasseurParDefaut(TDATA& d, std::string& nom) {
  const typeFeuille& f = d.FeuilleCourante;
  // Index of the receiving team in EquipesCourantes: 0 for letter A, 1 for anything else; the
  // visitor is the other one.
  const int recevant = f.LETTRECLUBRECEVANT == "A" ? 0 : 1;
  const int visiteur = 1 - recevant;
  auto libelle = [&](int cote) { return RemplacerTout(LibelleEquipe(d, cote), ".", "_"); };
  // The date is text with slashes: "7/3/2025" gives year "2025" and month "03", while the day
  // stays "7" since it is not padded.
  const std::string annee = DeuxCaracteres(TexteApresDernier("/", f.DATERENCONTRE));
  const std::string mois = DeuxCaracteres(TexteEntre("/", "/", f.DATERENCONTRE));
  const std::string jour = TexteAvant("/", f.DATERENCONTRE);

  nom.clear();
  Table& t = d.CDScfgFichiers;
  if (Existe(Chemin(d, "nomsFichiers.kcfg"))) {
    const std::string horodatage = talvo::HorodatageFichier(d.Horloge.Maintenant());
    t.SetFiltered(false);
    t.SetFilter({});
    t.SetFiltered(true);
    t.EmptyDataSet();
    if (talvo::ChargerFichierConfig(d, t, "nomsFichiers.kcfg") && t.RowCount() > 0) {
      // a pattern never has more than ten items; a larger count names no column
      const int n = std::clamp(EntierCellule(t, 0, "NBITEMS"), 0, 10);
      for (int k = 1; k <= n; ++k) {
        // The columns are named by their rank, "1" to "10", and each holds the code of the item to
        // put at that place.
        const std::string colonne = std::to_string(k);
        if (t.FieldIndex(colonne) < 0) continue;
        // A cell without an integer reads as 0 and so adds the phase; an unknown code adds
        // nothing.
        switch (EntierCellule(t, 0, colonne.c_str())) {
          case -1:
            nom += "_";
            break;
          case 0:
            nom += "PH" + f.PHASE + "_";
            break;
          case 1:
            nom += "J" + f.NUMEROJOURNEE + "_";
            break;
          case 2:
            nom += "T" + std::to_string(f.tour) + "_";
            break;
          case 3:
            switch (Traits(f.GENREFEUILLE).ligue) {
              case Ligue::ProA:
                nom += "PROA_";
                break;
              case Ligue::ProB:
                nom += "PROB_";
                break;
              case Ligue::Aucune:
                nom += f.DIVISIONRENCONTRE + "_";
            }
            break;
          case 4:
            nom += f.POULERENCONTRE + "_";
            break;
          case 5:
            nom += d.EquipesCourantes[static_cast<size_t>(recevant)].NUMEROCLUB + "_";
            break;
          case 6:
            nom += libelle(recevant) + "_";
            break;
          case 7:
            nom += d.EquipesCourantes[static_cast<size_t>(visiteur)].NUMEROCLUB + "_";
            break;
          case 8:
            nom += libelle(visiteur) + "_";
            break;
          case 9:
            nom += jour + "_";
            break;
          case 10:
            nom += mois + "_";
            break;
          case 11:
            nom += annee + "_";
            break;
          case 12:
            nom += "vs_";
            break;
          case 13:
            nom += horodatage + "_";
            break;
          default:
            break;
        }
      }
      while (!nom.empty() && nom.back() == '_') nom.pop_back();
      // A pattern made only of separators has been trimmed to nothing by now.
      nom = NomFichierValide(nom);
    }
  }
  // no pattern, or one that gives no name at all: the fixed pattern
  if (nom.empty())
    nom = NomFichierValide("classeur_" + annee + "_" + mois + "_" + jour + "_PH" + f.PHASE + "_J" +
                           f.NUMEROJOURNEE);
  // One pass only halves a run of underscores, so two are made: "____" becomes "__", then "_".
  // Runs arise when an item's own text is empty or ends in "_".
  nom = RemplacerTout(RemplacerTout(nom, "__", "_"), "__", "_");
}
