/*
 * Reads and writes several small groups of settings straight in the settings file, with no copy
 * kept here except the second backup folder, which also lives in Reglages. Functions that save
 * input from several boxes check it all before the first write, so a refusal leaves the file
 * untouched. Key numbers start at 1 for options, organisms and copies, while the arrays that hold
 * them start at 0; the mail lines are numbered from 0 on both sides.
 */
#include "mainwindow/petits_reglages.h"

#include <fstream>
#include <sstream>

#include "core/reglages.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "platform/cp1252.h"

namespace fs = std::filesystem;

namespace talvo {

namespace {

// Finds removable drives from the mount table and the kernel's block device entries. The result
// follows the order of the mount table, which decides the drive offered first.
class LecteursSysteme : public LecteursAmovibles {
 public:
  // mount points whose block device says it is removable
  std::vector<fs::path> Liste() const override {
    std::vector<fs::path> v;
    std::ifstream montages("/proc/mounts");
    std::string ligne;
    while (std::getline(montages, ligne)) {
      std::istringstream in(ligne);
      std::string peripherique, point;
      // The first two fields of a mount line are the device and the mount point. Mounts whose
      // source is not under /dev/, such as proc or tmpfs, have no block device to ask.
      if (!(in >> peripherique >> point) || !peripherique.starts_with("/dev/")) continue;
      std::string nom = peripherique.substr(5);
      // a partition (sdb1) belongs to its disk (sdb)
      while (!nom.empty() && std::isdigit(static_cast<unsigned char>(nom.back())) &&
             !fs::exists("/sys/block/" + nom))
        nom.pop_back();
      std::ifstream amovible("/sys/block/" + nom + "/removable");
      // When the removable entry cannot be opened the reading fails, and the drive is passed over.
      char c = '0';
      if (amovible >> c && c == '1') v.emplace_back(point);
    }
    return v;
  }
};

bool ExisteReglages(TDATA& d) {
  std::error_code ec;
  return fs::exists(CheminReglages(d.Racine), ec);
}

}  // namespace

const LecteursAmovibles& LecteursAmovibles::Systeme() {
  // Built at the first call and kept until the program ends, so the reference returned stays valid
  // for callers.
  static const LecteursSysteme s;
  return s;
}

std::optional<fs::path> DossierDepartDoubleSauvegarde(const LecteursAmovibles& l) {
  const std::vector<fs::path> v = l.Liste();
  if (v.empty()) return std::nullopt;
  return v.front();
}

// A cancelled chooser changes neither the file nor r. A chosen folder goes to both, converted to
// code page 1252, so the current run and the next one use the same text.
void ChoisirDoubleSauvegarde(TDATA& d, Reglages& r, const std::optional<fs::path>& choix) {
  if (!choix) {
    d.Messages.Avertir(cp("Le dossier n'a pas été sélectionné"));
    return;
  }
  r.DossierDoubleSauvegarde = AvecBarreFinale(Utf8VersCp1252(choix->string()));
  FichierReglages(d.Racine).Ecrire(kDoubleSauvegarde, r.DossierDoubleSauvegarde);
  d.Messages.Informer(cp("La configuration a été sauvegardée"));
}

void SansDoubleSauvegarde(TDATA& d, Reglages& r) {
  // The key is kept with an empty text, and the copy in memory is emptied to match.
  FichierReglages(d.Racine).Ecrire(kDoubleSauvegarde, std::string());
  r.DossierDoubleSauvegarde.clear();
}

ExpeditionResultats LireExpeditionResultats(TDATA& d) {
  ExpeditionResultats e;
  // Without a settings file the options stay false and the text empty.
  if (!ExisteReglages(d)) return e;
  const FichierReglages f(d.Racine);
  for (int n = 1; n <= 6; ++n) e.options[static_cast<size_t>(n - 1)] = f.LireBooleen(CleExpedition(n));
  const int lignes = f.LireEntier(kNbLignesMessagerie);
  // Every line gets its CR LF, the last one included. A count of 0 or less gives no text.
  for (int i = 0; i < lignes; ++i) e.texte += f.LireTexte(CleLigneMessagerie(i)) + "\r\n";
  return e;
}

void EnregistrerExpeditionResultats(TDATA& d, ExpeditionResultats& e) {
  FichierReglages f(d.Racine);
  for (int n = 1; n <= 6; ++n) f.Ecrire(CleExpedition(n), e.options[static_cast<size_t>(n - 1)] ? 1 : 0);
  // trimmed of blanks and line breaks at both ends
  e.texte = Rogner(e.texte);
  std::vector<std::string> lignes;
  if (!e.texte.empty()) {
    std::string l;
    // The loop goes one step past the end and acts as if a line feed stood there, which pushes the
    // last line. "a", CR LF, CR LF, "b" gives the three lines "a", "" and "b". A CR before a LF is
    // skipped so that the pair counts once, while a CR alone still ends a line.
    for (size_t i = 0; i <= e.texte.size(); ++i) {
      const char c = i < e.texte.size() ? e.texte[i] : '\n';
      if (c == '\r' && i + 1 < e.texte.size() && e.texte[i + 1] == '\n') continue;
      if (c == '\n' || c == '\r') {
        lignes.push_back(l);
        l.clear();
      } else {
        l += c;
      }
    }
  }
  // The count bounds the next reading: an empty text writes 0, and no line is then read back.
  f.Ecrire(kNbLignesMessagerie, static_cast<int>(lignes.size()));
  for (size_t i = 0; i < lignes.size(); ++i) f.Ecrire(CleLigneMessagerie(static_cast<int>(i)), lignes[i]);
  d.Messages.Informer(cp("La configuration est sauvegardée\r"));
}

std::vector<OrganismeChoisi> OrganismesDuNiveau(TDATA& d, char lettre) {
  Table& t = d.CDSorganismes;
  // The filter is both switched off and cleared, so that the loop over row numbers meets every
  // organism.
  t.SetFiltered(false);
  t.SetFilter({});
  std::vector<OrganismeChoisi> v;
  for (int r = 0; r < t.RowCount(); ++r) {
    const std::string code = TexteDe(t.Get(r, "CODE"));
    // The empty test comes first because it guards the look at the first character.
    if (code.empty() || code[0] != lettre) continue;
    v.push_back({code, TexteDe(t.Get(r, "LIBELLE")), ExtraireEntierSur(TexteDe(t.Get(r, "ID")), 1, 0)});
  }
  return v;
}

bool EnregistrerOrganismesDefaut(TDATA& d, const std::array<std::optional<OrganismeChoisi>, 3>& choix) {
  // All three choices are checked before the file is opened for writing, so the three levels are
  // saved together or not at all.
  for (const auto& c : choix)
    if (!c || c->code.empty()) {
      d.Messages.Avertir("Erreur de saisie");
      return false;
    }
  FichierReglages f(d.Racine);
  // The order of these letters must match the order of choix. Each level spreads over the three
  // key groups: code in 1, id in 2, label in 3.
  const char* champs[3] = {"D", "L", "Z"};
  for (size_t k = 0; k < 3; ++k) {
    f.Ecrire(CleOrganisme(1, champs[k]), choix[k]->code);
    f.Ecrire(CleOrganisme(2, champs[k]), choix[k]->id);
    f.Ecrire(CleOrganisme(3, champs[k]), choix[k]->libelle);
  }
  d.Messages.Informer(cp("La configuration est sauvegardée\r"));
  return true;
}

void DetruireOrganismesDefaut(TDATA& d) {
  FichierReglages f(d.Racine);
  for (const char* s : {"ORGA1", "ORGA2", "ORGA3"}) f.Ini().EraseSection(s);
  d.Messages.Avertir(cp("La configuration a été détruite\r"));
}

std::array<std::string, kNombreExemplaires> LireNombresExemplaires(TDATA& d) {
  std::array<std::string, kNombreExemplaires> v;
  v.fill("1");
  if (!ExisteReglages(d)) return v;
  const FichierReglages f(d.Racine);
  for (int n = 1; n <= kNombreExemplaires; ++n)
    v[static_cast<size_t>(n - 1)] = std::to_string(f.LireEntier(CleNbExemplaires(n)));
  return v;
}

// The length is tested before the character, which also refuses an empty box. " 3 " passes once
// trimmed; "0", "10" and "x" do not.
int ExemplairesRefuses(const std::array<std::string, kNombreExemplaires>& boites) {
  for (size_t i = 0; i < boites.size(); ++i) {
    const std::string b = Rogner(boites[i]);
    if (b.size() != 1 || b[0] < '1' || b[0] > kExemplairesMaxi) return static_cast<int>(i);
  }
  return -1;
}

bool EnregistrerNombresExemplaires(TDATA& d, const std::array<std::string, kNombreExemplaires>& boites) {
  if (ExemplairesRefuses(boites) >= 0) {
    d.Messages.Avertir("Erreur de saisie.");
    return false;
  }
  FichierReglages f(d.Racine);
  for (int n = 1; n <= kNombreExemplaires; ++n)
    f.Ecrire(CleNbExemplaires(n), ExtraireEntierSur(boites[static_cast<size_t>(n - 1)], 1, 0));
  d.Messages.Informer(cp("Sauvegardé"));
  return true;
}

}  // namespace talvo
