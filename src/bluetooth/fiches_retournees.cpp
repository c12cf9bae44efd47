/*
 * Rebuilds returned game sheets from blocks of received text and keeps them in a table mirrored to
 * a file. Reassembleur collects bytes until a packet has all its "|" separators, LirePaquet splits
 * it into fields, and EnregistrerFicheRecue stores it under its match and game numbers. The
 * functions that store, clear or delete rows first call ChargerFichesDeParties, which reads the
 * file once, then save the table and let Remettre put back its index and first row.
 */
#include "bluetooth/fiches_retournees.h"

#include <system_error>

#include "core/fichiers_config.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "platform/cp1252.h"

namespace fs = std::filesystem;

namespace talvo::bt {

namespace {

// Returns what lies between the n-th "|" and the next one: in "|12|3|" field 1 is "12", field 2 is
// "3" and field 3 is empty. A field with no closing "|" also comes back empty, so a value cut off
// in transit is not taken for a whole one.
std::string Champ(std::string_view texte, int n) {
  size_t debut = 0;
  for (int k = 0; k < n; ++k) {
    debut = texte.find('|', debut);
    if (debut == std::string_view::npos) return {};
    ++debut;
  }
  const size_t fin = texte.find('|', debut);
  if (fin == std::string_view::npos) return {};
  return std::string(texte.substr(debut, fin - debut));
}

int32_t EntierChamp(const std::string& s) { return ExtraireEntierSur(s, 1, 0); }

const char* const kColonnes[] = {"IDFICHEDEPARTIE", "RENCONTRE", "PARTIE",      "MANCHE1",
                                 "MANCHE2",         "MANCHE3",   "MANCHE4",     "MANCHE5",
                                 "MANCHE6",         "MANCHE7",   "PARTIEJOUEE", "PARTIEENREGISTREE"};

// Tied to the order of kColonnes: positions 3 to 9 are the seven sets. Moving a column means
// changing both.
FieldKind Genre(int i) {
  if (i == 0) return FieldKind::AutoInc;
  return i >= 3 && i <= 9 ? FieldKind::Text : FieldKind::Integer;
}

// The twelve columns of the table, by name and kind.
Status ColonnesAttendues(const Table& lue) {
  if (lue.FieldCount() != 12)
    return Status::Fail(cp("la table n'a pas les 12 colonnes des fiches de parties"));
  for (int i = 0; i < 12; ++i) {
    const FieldDef& a = lue.Fields()[static_cast<size_t>(i)];
    if (Minuscules(a.name) != Minuscules(kColonnes[i]) || a.kind != Genre(i))
      return Status::Fail(cp("la colonne ") + std::to_string(i + 1) + cp(" n'est pas ") + kColonnes[i]);
  }
  return Status::Ok();
}

// Takes the first free name, ".illisible", then ".illisible2" and so on, so files set aside
// earlier are kept.
fs::path NomIllisible(const fs::path& chemin) {
  fs::path cible = chemin;
  cible += ".illisible";
  std::error_code ec;
  for (int n = 2; fs::exists(cible, ec); ++n) {
    cible = chemin;
    cible += ".illisible" + std::to_string(n);
  }
  return cible;
}

int LigneDuJeu(const Table& t, int32_t rencontre, int32_t partie) {
  for (int ligne = 0; ligne < t.RowCount(); ++ligne)
    if (EntierDe(t.Get(ligne, "RENCONTRE")) == rencontre && EntierDe(t.Get(ligne, "PARTIE")) == partie)
      return ligne;
  return -1;
}

void Remettre(Table& t) {
  t.SetFiltered(false);
  // The index is chosen only if the table defines it, since a table read from a file brings its
  // own definitions.
  for (const IndexDef& i : t.IndexDefs())
    if (i.name == "idxFicheDePArtie") t.SetIndexName(i.name);
  t.First();
}

}  // namespace

// Field 0, the text before the first "|", is not used. Fields 1 and 2 identify the game, 3 to 9
// are the sets and 10 is the played flag.
PaquetFiche LirePaquet(std::string_view texte) {
  PaquetFiche p;
  p.RENCONTRE = EntierChamp(Champ(texte, 1));
  p.PARTIE = EntierChamp(Champ(texte, 2));
  for (int k = 0; k < 7; ++k) p.MANCHES[static_cast<size_t>(k)] = Champ(texte, 3 + k);
  p.PARTIEJOUEE = EntierChamp(Champ(texte, 10));
  return p;
}

// A block may end one packet and begin the next, or hold only a fragment; the unfinished part
// stays in tampon_ for the next call. Every call renews the time from which Expirer measures the
// silence.
Reassembleur::Sortie Reassembleur::Recevoir(std::string_view bloc, uint32_t instant) {
  Sortie s;
  dernier_ = instant;
  for (const char c : bloc) {
    if (tampon_.empty() && c != '|') continue;  // before a packet's first "|"
    tampon_ += c;
    if (c == '|' && ++separateurs_ == kSeparateursPaquet) {
      s.paquets.push_back(std::move(tampon_));
      // A moved-from string has no guaranteed content, and the test for an empty buffer above
      // depends on it being empty.
      tampon_.clear();
      separateurs_ = 0;
    } else if (tampon_.size() > kTailleMaxPaquet) {
      // The oversized text is dropped, and collection starts again at the next "|".
      tampon_.clear();
      separateurs_ = 0;
      s.tropLong = true;
    }
  }
  return s;
}

std::string Reassembleur::Expirer(uint32_t instant) {
  // Unsigned subtraction stays right when the counter wraps: from 0xFFFFFFF0 to 0x10 it gives 32.
  if (tampon_.empty() || instant - dernier_ < kDelaiPaquetMs) return {};
  std::string p = std::move(tampon_);
  tampon_.clear();
  separateurs_ = 0;
  return p;
}

fs::path CheminFichesDeParties(const TDATA& d) {
  return d.Racine / "TALVObluetooth" / "fichesDeParties.Kfdp";
}

void ChargerFichesDeParties(TDATA& d) {
  Table& t = d.CDSfichesDeParties;
  // not before the table exists (its file is read once it does)
  if (d.FichesDePartiesChargees || !t.Active() || t.FieldCount() != 12) return;
  // Set before the file is touched, so loading is tried once even if it fails, and later calls do
  // not replace rows received since.
  d.FichesDePartiesChargees = true;
  const fs::path chemin = CheminFichesDeParties(d);
  std::error_code ec;
  if (!fs::exists(chemin, ec)) {
    EnregistrerFichesDeParties(d);
    Remettre(t);
    return;
  }
  // Loading goes into a copy, so the live table is replaced only after the file was read and its
  // columns checked.
  Table lue = t;
  Status s = lue.LoadFromFile(chemin);
  if (s) s = ColonnesAttendues(lue);
  if (s) {
    t = std::move(lue);
    Remettre(t);
    return;
  }
  const fs::path cible = NomIllisible(chemin);
  fs::rename(chemin, cible, ec);
  d.Messages.Avertir(cp("Le fichier des fiches de parties renvoyées ") +
                     Utf8VersCp1252(chemin.filename().string()) + cp(" est illisible :\r") + s.message +
                     cp("\rIl a été renommé ") + Utf8VersCp1252(cible.filename().string()) +
                     cp(" et la table des fiches de parties repart vide."));
  t.EmptyDataSet();
  // Saved only if the rename worked; otherwise the empty table would overwrite the unreadable file
  // still at that path.
  if (!ec) EnregistrerFichesDeParties(d);
  Remettre(t);
}

bool EnregistrerFichesDeParties(TDATA& d) {
  std::error_code ec;
  fs::create_directories(CheminFichesDeParties(d).parent_path(), ec);
  return EnregistrerFichier(d, CheminFichesDeParties(d), d.CDSfichesDeParties.SaveToImage());
}

// A packet for a known match and game overwrites that row, so a repeated sending adds no second
// one. A row whose PARTIEENREGISTREE is not 0 is left untouched. FichierNonEcrit can also mean
// that the row is in the table but its file was not written.
IssueStockage EnregistrerFicheRecue(TDATA& d, std::string_view texte) {
  ChargerFichesDeParties(d);
  Table& t = d.CDSfichesDeParties;
  if (!d.FichesDePartiesChargees) return IssueStockage::FichierNonEcrit;  // no table yet
  const PaquetFiche p = LirePaquet(texte);
  int ligne = LigneDuJeu(t, p.RENCONTRE, p.PARTIE);
  IssueStockage issue = IssueStockage::Remplacee;
  if (ligne >= 0 && EntierDe(t.Get(ligne, "PARTIEENREGISTREE")) != 0) {
    Remettre(t);
    return IssueStockage::DejaEnregistree;
  }
  if (ligne < 0) {
    ligne = t.AppendRow();
    issue = IssueStockage::Nouvelle;
  }
  t.Set(ligne, "RENCONTRE", Value(p.RENCONTRE));
  t.Set(ligne, "PARTIE", Value(p.PARTIE));
  for (int k = 0; k < 7; ++k)
    t.Set(ligne, "MANCHE" + std::to_string(k + 1), Value(p.MANCHES[static_cast<size_t>(k)]));
  t.Set(ligne, "PARTIEJOUEE", Value(p.PARTIEJOUEE));
  t.Set(ligne, "PARTIEENREGISTREE", Value(int32_t{0}));
  Remettre(t);
  return EnregistrerFichesDeParties(d) ? issue : IssueStockage::FichierNonEcrit;
}

void ViderFichesDeParties(TDATA& d) {
  ChargerFichesDeParties(d);
  if (!d.FichesDePartiesChargees) return;
  d.CDSfichesDeParties.EmptyDataSet();
  EnregistrerFichesDeParties(d);
  Remettre(d.CDSfichesDeParties);
}

// The result says whether the row was found and removed, not whether the file was saved.
bool SupprimerFicheDePartie(TDATA& d, int32_t id) {
  ChargerFichesDeParties(d);
  if (!d.FichesDePartiesChargees) return false;
  Table& t = d.CDSfichesDeParties;
  const int ligne = t.FindRow("IDFICHEDEPARTIE", Value(id));
  if (ligne < 0) return false;
  t.DeleteRow(ligne);
  EnregistrerFichesDeParties(d);
  Remettre(t);
  return true;
}

}  // namespace talvo::bt
