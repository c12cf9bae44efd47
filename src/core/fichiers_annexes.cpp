/*
 * Loads and saves the side files: players without a licence, display settings, plan bases and plan
 * files, tournament tables and id counters. Most loads go through Charger, which reads the bytes,
 * has LireOctetsConteneur fill the tables of that kind and reports a failure. Each save passes
 * EcrireConteneur the same tables in the same order as the matching load, so the two lists must
 * change together. The tables are shared state in TDATA, and a plan base and a plan file are
 * loaded into the same ones, so loads and look-ups reset filter, index and cursor through
 * Positionner where they depend on them.
 */
#include "core/fichiers_annexes.h"

#include <array>
#include <cmath>
#include <vector>

#include "core/dates.h"
#include "core/fichiers_config.h"
#include "core/format_conteneur.h"
#include "core/reglages.h"
#include "core/tdata.h"
#include "platform/atomic_file.h"
#include "platform/cp1252.h"
#include "platform/ini.h"

namespace fs = std::filesystem;
using talvo::Status;
using talvo::Table;

namespace {

constexpr int kColonnesEcrans = 32;

// A missing file is not read-only, so a first save can create it.
bool EstEnLectureSeule(const fs::path& chemin) {
  std::error_code ec;
  const fs::file_status st = fs::status(chemin, ec);
  return !ec && fs::exists(st) && (st.permissions() & fs::perms::owner_write) == fs::perms::none;
}

// Every row visible again, the given index current, the cursor on the first row.
void Positionner(Table& t, const std::string index) {
  t.SetFiltered(false);
  t.SetFilter({});
  t.SetFiltered(true);
  // The parameter is a copy because callers pass t->IndexName(), which this line changes. The
  // index is then set only if the table has it; an unknown or empty name leaves the table without
  // one.
  t.SetIndexName("");
  for (const auto& i : t.IndexDefs())
    if (!index.empty() && i.name == index) t.SetIndexName(index);
  t.First();
}

// Orders a table by a list of columns, through an index of those columns (added once).
void OrdonnerPar(Table& t, const std::string& champs) {
  std::string nom;
  // An ascending index on the same column text is reused whatever its name, so repeated calls do
  // not pile up indexes.
  for (const auto& i : t.IndexDefs())
    if (i.fields == champs && !i.descending) nom = i.name;
  if (nom.empty()) {
    nom = "ordre:" + champs;
    t.AddIndex(nom, champs);
  }
  t.SetIndexName(nom);
  t.First();
}

void FiltrerSurPlan(Table& t, int32_t id) {
  t.SetFiltered(false);
  // A table without the column, or one that refuses the filter text, is left showing every row.
  if (t.FieldIndex("ID_PAPMR") >= 0 && t.SetFilterText("ID_PAPMR=" + std::to_string(id)))
    t.SetFiltered(true);
  else
    t.SetFilter({});
  t.First();
}

// Plan-file head: the current plan id, signed 32-bit little-endian.
std::string EnteteId(int32_t id) {
  const auto u = static_cast<uint32_t>(id);
  // Shifts fix the byte order whatever the machine: id 258 is written 2, 1, 0, 0.
  return {static_cast<char>(u & 0xFF), static_cast<char>((u >> 8) & 0xFF),
          static_cast<char>((u >> 16) & 0xFF), static_cast<char>((u >> 24) & 0xFF)};
}

// The inverse of EnteteId, from the high byte down: 2, 1, 0, 0 gives 258. The caller must have
// made sure that four bytes are there.
int32_t LireId(std::string_view o) {
  uint32_t u = 0;
  for (int i = 3; i >= 0; --i) u = (u << 8) | static_cast<unsigned char>(o[static_cast<size_t>(i)]);
  return static_cast<int32_t>(u);
}

// The three display tables are decoded into copies, so that a file of another layout leaves
// the tables' own layout in place.
Status LireEcrans(TDATA& d, std::string_view octets, bool& refuse) {
  refuse = false;
  std::array<Table, 3> copies{talvo::SqueletteDe(d.CDScfgEcranSecondaire),
                              talvo::SqueletteDe(d.CDScadreEcranSecondaire), talvo::SqueletteDe(d.CDSdiapo)};
  Status s = talvo::LireConteneur(octets, {&copies[0], &copies[1], &copies[2]});
  if (!s) return s;
  // A container can decode well and still hold other columns, so the first table is checked before
  // anything reaches TDATA. A refusal empties the three tables but keeps their columns; a plain
  // read failure, above, leaves them untouched. The refuse flag lets ChargerConfigEcrans tell the
  // two apart.
  if (copies[0].FieldCount() != kColonnesEcrans) {
    refuse = true;
    for (Table* t : {&d.CDScfgEcranSecondaire, &d.CDScadreEcranSecondaire, &d.CDSdiapo}) {
      Positionner(*t, t->IndexName());
      t->EmptyDataSet();
    }
    return Status::Fail(talvo::cp("la première table n'a pas 32 colonnes"));
  }
  d.CDScfgEcranSecondaire = std::move(copies[0]);
  d.CDScadreEcranSecondaire = std::move(copies[1]);
  d.CDSdiapo = std::move(copies[2]);
  return Status::Ok();
}

// The three tables of a plan base, in the order in which they are written. The pointers lead into
// TDATA and own nothing.
struct TablesPlan {
  Table* plans;
  Table* ordres;
  Table* cellules;
};

// The second set lets another base be held beside the one in CDSpapmr.
TablesPlan Plans(TDATA& d, bool bis) {
  if (bis) return {&d.CDSpapmrBis, &d.CDSpapmrOrdreBis, &d.CDSpapmrElemBis};
  return {&d.CDSpapmr, &d.CDSpapmrOrdre, &d.CDSpapmrElem};
}

}  // namespace

namespace talvo {

// In the plan and tournament cases the status is tested before any filter, index or cursor is
// moved, so a failed read does not disturb what is shown.
Status LireOctetsConteneur(TDATA& d, Conteneur c, std::string_view octets) {
  switch (c) {
    case Conteneur::BaseNonLicencies:
      return LireConteneur(octets, {&d.CDSclubNL, &d.CDSnonLicencies});
    case Conteneur::ConfigEcrans: {
      bool refuse = false;
      return LireEcrans(d, octets, refuse);
    }
    case Conteneur::BasePAPMR:
    case Conteneur::BasePAPMRBis: {
      const bool bis = c == Conteneur::BasePAPMRBis;
      const TablesPlan p = Plans(d, bis);
      Status s = LireConteneur(octets, {p.plans, p.ordres, p.cellules});
      if (!s) return s;
      for (Table* t : {p.plans, p.ordres, p.cellules}) Positionner(*t, "");
      // Only the first set is put in id order; the second is left without an index.
      if (!bis) {
        OrdonnerPar(*p.plans, "ID_PAPMR");
        OrdonnerPar(*p.ordres, "ID_PAPMR;NRO_RENCONTRE");
        OrdonnerPar(*p.cellules, "ID_PAPMR;NRO_CADRE");
      }
      return s;
    }
    case Conteneur::FichierPAPMR: {
      // The plan id comes before the container. Without this test substr would throw on a shorter
      // text, and LireId would read past its end.
      if (octets.size() < 4) return Status::Fail(cp("le numéro du plan manque"));
      Status s = LireConteneur(octets.substr(4),
                               {&d.CDSpapmr, &d.CDSpapmrOrdre, &d.CDSpapmrElem, &d.CDSpapmrEquipes});
      if (!s) return s;
      // Taken only once the tables are read, so that the id and the rows come from the same file;
      // the filters below use it.
      d.IdPAPMRCourant = LireId(octets);
      const std::pair<Table*, const char*> filtrees[] = {
          {&d.CDSpapmr, "idxPapMR"}, {&d.CDSpapmrOrdre, "idxPapMRordre"}, {&d.CDSpapmrElem, "idxPapMRelem"}};
      for (auto [t, index] : filtrees) {
        // Positionner drops the filter, so it has to come before FiltrerSurPlan.
        Positionner(*t, index);
        FiltrerSurPlan(*t, d.IdPAPMRCourant);
      }
      // The team table gets no filter on the plan and shows all its rows.
      Positionner(d.CDSpapmrEquipes, "idxPapMRequipes");
      return s;
    }
    case Conteneur::ConstructionPAPMR:
      return LireConteneur(octets, {&d.CDSparametragePAPMR, &d.CDSconstructionPAPMR});
    case Conteneur::Tableau: {
      Status s = LireConteneur(octets, {&d.CDStableauParam, &d.CDStableauEquipes, &d.CDStableauParties});
      if (!s) return s;
      Positionner(d.CDStableauParam, "idxTableau");
      Positionner(d.CDStableauEquipes, "idxTableauEquipes");
      Positionner(d.CDStableauParties, "idxTableauPartie");
      return s;
    }
  }
  return Status::Fail("kind");
}

}  // namespace talvo

namespace {

// Reads a whole file and its tables; a failure is reported and changes nothing.
bool Charger(TDATA& d, talvo::Conteneur c, const fs::path& chemin) {
  std::string octets;
  Status s = talvo::LireFichier(chemin, octets);
  // Decoding runs only when the read succeeded, so the status reported is that of the first step
  // that failed.
  if (s) s = talvo::LireOctetsConteneur(d, c, octets);
  if (!s) talvo::SignalerFichierIllisible(d, chemin, s);
  return s.ok;
}

fs::path CheminBaseNL(const TDATA& d) { return d.Racine / "TALVObasesClubs" / "baseNL.knl"; }

// A name with nothing before its extension, as a bare folder gives.
bool SansNomDeFichier(const fs::path& chemin) {
  // 'dir/.abc' is cut to '.abc' and then to nothing, so it counts as nameless; 'dir/x.abc' leaves
  // 'x'.
  std::string s = chemin.string();
  const size_t sep = s.find_last_of("/\\");
  if (sep != std::string::npos) s.erase(0, sep + 1);
  const size_t point = s.rfind('.');
  if (point != std::string::npos) s.erase(point);
  return s.empty();
}

}  // namespace

// ------------------------------------------------ base of players without a licence

bool ChargerBaseNonLicencies(TDATA& d) {
  const fs::path chemin = CheminBaseNL(d);
  // No file yet is a normal state: the tables stay as they are and the load succeeds.
  if (!fs::exists(chemin)) return true;
  return Charger(d, talvo::Conteneur::BaseNonLicencies, chemin);
}

bool EnregistrerBaseNonLicencies(TDATA& d) {
  const fs::path chemin = CheminBaseNL(d);
  // Tested before the save so that the user is told why and no write is tried.
  if (EstEnLectureSeule(chemin)) {
    d.Messages.Avertir(
        talvo::cp("La base a été mise en lecture seule\rimpossible "
                  "d'enregistrer les modifications s'il y en a eu"));
    return false;
  }
  return talvo::EnregistrerFichier(d, chemin, talvo::EcrireConteneur({&d.CDSclubNL, &d.CDSnonLicencies}));
}

// ------------------------------------------------ display settings

bool ChargerConfigEcrans(TDATA& d) {
  const fs::path& chemin = d.CheminMultiEcrans;
  std::error_code ec;
  // No path or no file means no settings yet: the tables are emptied and the load succeeds.
  if (chemin.empty() || !fs::exists(chemin, ec)) {
    for (Table* t : {&d.CDScfgEcranSecondaire, &d.CDScadreEcranSecondaire}) {
      Positionner(*t, t->IndexName());
      t->EmptyDataSet();
    }
    return true;
  }
  std::string octets;
  Status s = talvo::LireFichier(chemin, octets);
  bool refuse = false;
  if (s) s = LireEcrans(d, octets, refuse);
  if (refuse) {
    // a file of another layout is set aside, not deleted
    fs::path aCote = chemin;
    // Once moved, the refused file is out of reach of the next save under the usual name. No
    // message is shown on this path; the false result is the only sign.
    aCote += ".illisible";
    fs::rename(chemin, aCote, ec);
    return false;
  }
  if (!s) talvo::SignalerFichierIllisible(d, chemin, s);
  return s.ok;
}

bool EnregistrerConfigEcrans(TDATA& d) {
  return talvo::EnregistrerFichier(
      d, d.CheminMultiEcrans,
      talvo::EcrireConteneur({&d.CDScfgEcranSecondaire, &d.CDScadreEcranSecondaire, &d.CDSdiapo}));
}

// ------------------------------------------------ plan bases and plan files

bool ChargerTablesBasePAPMR(TDATA& d, const fs::path& chemin) {
  // A missing base gives false without a message, whereas an unreadable one is reported by
  // Charger.
  if (!fs::exists(chemin)) return false;
  return Charger(d, talvo::Conteneur::BasePAPMR, chemin);
}

bool ChargerTablesBasePAPMRBis(TDATA& d, const fs::path& chemin) {
  if (!fs::exists(chemin)) return false;
  return Charger(d, talvo::Conteneur::BasePAPMRBis, chemin);
}

bool EnregistrerTablesBasePAPMR(TDATA& d, const fs::path& chemin, bool bis) {
  const TablesPlan p = Plans(d, bis);
  // The tables lose their filters and take their named indexes before they are encoded, and stay
  // that way after the save.
  Positionner(*p.plans, "idxPapMR");
  Positionner(*p.ordres, "idxPapMRordre");
  Positionner(*p.cellules, "idxPapMRelem");
  return talvo::EnregistrerFichier(d, chemin, talvo::EcrireConteneur({p.plans, p.ordres, p.cellules}));
}

// The id goes in front of the container, where the FichierPAPMR case of LireOctetsConteneur looks
// for it.
bool EnregistrerFichierPAPMR(TDATA& d, const fs::path& chemin) {
  return talvo::EnregistrerFichier(
      d, chemin,
      EnteteId(d.IdPAPMRCourant) +
          talvo::EcrireConteneur({&d.CDSpapmr, &d.CDSpapmrOrdre, &d.CDSpapmrElem, &d.CDSpapmrEquipes}));
}

bool EnregistrerFichierConstructionPAPMR(TDATA& d, const fs::path& chemin) {
  return talvo::EnregistrerFichier(d, chemin,
                                   talvo::EcrireConteneur({&d.CDSparametragePAPMR, &d.CDSconstructionPAPMR}));
}

bool ChargerFichierConstructionPAPMR(TDATA& d, const fs::path& chemin) {
  return Charger(d, talvo::Conteneur::ConstructionPAPMR, chemin);
}

bool ChargerFichierPAPMR(TDATA& d, const fs::path& chemin, fs::path& nom) {
  // The current file name and nom change only after a successful load, so a failure here leaves
  // both as they were.
  if (!Charger(d, talvo::Conteneur::FichierPAPMR, chemin)) return false;
  d.FichierPAPMRCourant = chemin;
  nom = chemin;
  return true;
}

namespace {

fs::path DossierInitial(const TDATA& d, const char* sousDossier) {
  std::error_code ec;
  const fs::path p = d.Racine / sousDossier;
  // A missing subfolder falls back to the data root, so the dialog still has a folder to start
  // from.
  return fs::is_directory(p, ec) ? p : d.Racine;
}

}  // namespace

void OuvrirFichierPAPMR(TDATA& d, fs::path& nom) {
  // Both names are cleared before the dialog, so they are empty after a cancelled choice or a
  // failed load.
  d.FichierPAPMRCourant.clear();
  nom.clear();
  std::optional<fs::path> choix =
      d.Messages.ChoisirFichier(talvo::ModeFichier::Ouvrir, talvo::cp(" Ouverture d'un fichier PAPMR."),
                                DossierInitial(d, "TALVOtemporaire"), "Fichiers papMR |*.kprm");
  if (choix) ChargerFichierPAPMR(d, *choix, nom);
}

void OuvrirReglesCompo(TDATA& d) {
  std::optional<fs::path> choix = d.Messages.ChoisirFichier(
      talvo::ModeFichier::Ouvrir, talvo::cp(" Ouverture d'un fichier Regles Compo."),
      DossierInitial(d, "TALVOconfig"), "Fichiers Config |*.Rcfg");
  if (!choix) return;
  std::string octets;
  Status s = talvo::LireFichier(*choix, octets);
  if (s) {
    // The rules are decoded into an empty copy of the table and moved in only on success; a
    // damaged file leaves the present rules in place.
    Table lu = talvo::SqueletteDe(d.CDSregleCompo1);
    s = lu.LoadFromImage(octets);
    if (s) d.CDSregleCompo1 = std::move(lu);
  }
  if (!s) {
    talvo::SignalerFichierIllisible(d, *choix, s);
    return;
  }
  Positionner(d.CDSregleCompo1, "idxregle");
}

// ------------------------------------------------ tournament tables

bool EnregistrerFichierTableau(TDATA& d, const fs::path& chemin) {
  if (SansNomDeFichier(chemin)) return false;
  const std::string octets =
      talvo::EcrireConteneur({&d.CDStableauParam, &d.CDStableauEquipes, &d.CDStableauParties});
  // a save that changes nothing leaves the file as it is
  std::string avant;
  // A file that cannot be read, a missing one included, goes on to the save.
  if (talvo::LireFichier(chemin, avant).ok && avant == octets) return true;
  return talvo::EnregistrerFichier(d, chemin, octets);
}

bool ChargerFichierTableau(TDATA& d, const fs::path& chemin) {
  if (SansNomDeFichier(chemin)) return false;
  return Charger(d, talvo::Conteneur::Tableau, chemin);
}

// ------------------------------------------------ counters and copies

namespace {

// A counter is one ini file in the configuration folder: the section holds "cpt", the last number
// written, and "date", the day it was written.
struct Compteur {
  const char* fichier;
  const char* section;
};
constexpr Compteur kCompteurPAPMR{"compteurPAPMR.kcfg", "PAPMR"};
constexpr Compteur kCompteurTableau{"compteurTABLEAUequipe.kcfg", "TABLEAU"};

int LireCompteur(TDATA& d, const Compteur& c) {
  talvo::IniFile ini(talvo::DossierConfig(d) / c.fichier);
  std::error_code ec;
  if (!fs::exists(ini.Path(), ec)) {
    // The first read creates the file at 0, without a date; when that fails the user is warned and
    // 0 is still returned.
    if (!ini.WriteInteger(c.section, "cpt", 0))
      d.Messages.Avertir(talvo::cp("Le compteur ") + c.fichier + talvo::cp(" n'a pas pu être créé."));
    return 0;
  }
  // The count starts again from 0 when more than 365 days separate the saved date from today: at
  // 365 days it is kept, at 366 it is dropped.
  const int cpt = ini.ReadInteger(c.section, "cpt", 0);
  const std::string date = ini.ReadString(c.section, "date", "");
  // an unreadable date is taken as no date: handing out ids again from 0 could
  // repeat them
  if (auto jours = JoursEntreDatesSur(date, DateEnTexte(d.Horloge.Maintenant()));
      !date.empty() && jours && *jours > 365)
    return 0;
  return cpt;
}

bool EcrireCompteur(TDATA& d, const Compteur& c, int n) {
  talvo::IniFile ini(talvo::DossierConfig(d) / c.fichier);
  // The count is written before the date, and a failure on the count skips the date; either
  // failure leads to the warning below.
  if (ini.WriteInteger(c.section, "cpt", n) &&
      ini.WriteString(c.section, "date", DateEnTexte(d.Horloge.Maintenant())))
    return true;
  d.Messages.Avertir(talvo::cp("Modifications non enregistrées\rLe compteur ") + c.fichier +
                     talvo::cp(" n'a pas pu être écrit."));
  return false;
}

}  // namespace

int LireCompteurPAPMR(TDATA& d) { return LireCompteur(d, kCompteurPAPMR); }
int LireCompteurTableau(TDATA& d) { return LireCompteur(d, kCompteurTableau); }
bool EcrireCompteurPAPMR(TDATA& d, int n) { return EcrireCompteur(d, kCompteurPAPMR, n); }
bool EcrireCompteurTableau(TDATA& d, int n) { return EcrireCompteur(d, kCompteurTableau, n); }

int NombreExemplaires(TDATA& d, int edition) {
  return talvo::FichierReglages(d.Racine).LireEntier(talvo::CleNbExemplaires(edition));
}

// ------------------------------------------------ look-ups

void NomClubNonLicencie(TDATA& d, int idClub, std::string& nom) {
  nom.clear();
  Table& t = d.CDSclubNL;
  Positionner(t, "idxClubNL");
  // The name is read by position, as field 1, hence the test for at least two columns. With an
  // unknown club nom stays empty.
  if (t.FieldIndex("ID_CLUB_NL") < 0 || t.FieldCount() < 2) return;
  if (t.Locate("ID_CLUB_NL", talvo::Value(int32_t{idClub}))) nom = t.Fields(1).AsString();
}

void ChercherNonLicencie(TDATA& d, std::string_view licence, typeJoueur& joueur) {
  // The base is read from disk again at each call, so edits to its two tables should be saved
  // beforehand. After a failed read the search goes on in the tables as they stand.
  ChargerBaseNonLicencies(d);
  joueur = typeJoueur{};
  Table& t = d.CDSnonLicencies;
  Positionner(t, "idxNL");
  if (t.FieldIndex("NRO_LICENCE_NL") < 0) return;
  const int ligne = t.FindRow("NRO_LICENCE_NL", talvo::Value(std::string(licence)));
  // An unknown licence leaves joueur at its default values, set before the search.
  if (ligne < 0) return;
  // A cell that is empty or of another type gives an empty text here, and 0 in entier below;
  // std::get alone would throw.
  auto texte = [&](const char* col) {
    const talvo::Value v = t.Get(ligne, col);
    return std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : std::string();
  };
  auto entier = [&](const char* col) {
    const talvo::Value v = t.Get(ligne, col);
    return std::holds_alternative<int32_t>(v) ? std::get<int32_t>(v) : 0;
  };
  joueur.IDLICENCIE = entier("ID_NON_LICENCIE");
  joueur.NUMEROLICENCE = texte("NRO_LICENCE_NL");
  joueur.NOM = texte("NOM_NL");
  joueur.PRENOM = texte("PRENOM_NL");
  joueur.DATEVALIDATIONLICENCE = texte("DATE_LICENCE_NL");
  // A player without a club id gets the text "0", not an empty one.
  joueur.NUMEROCLUB = std::to_string(entier("ID_CLUB_NL"));
  // This look-up moves the cursor of the club table only, so ligne still points to the same player
  // for the line below.
  NomClubNonLicencie(d, entier("ID_CLUB_NL"), joueur.NOMCLUB);
  joueur.NAISSANCE = texte("DATE_NAISSANCE_NL");
}
