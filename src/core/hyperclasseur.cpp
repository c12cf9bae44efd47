/*
 * Moves binders between one container file and separate member files, and keeps the tab list in
 * TDATA in step. Reading goes through a checking parser that fills a local list first, so a caller
 * receives a whole container or an error. Packing gathers the member files into one string, writes
 * and verifies it, then deletes the members; unpacking writes the members and deletes the
 * container last. Each direction therefore removes its source only after its result is written.
 * Path, date, tabs and active index are shared by both and are emptied together by
 * FermerEtatHyperClasseur.
 */
#include "core/hyperclasseur.h"

#include <cstdint>
#include <cstring>

#include "core/fichiers.h"
#include "core/onglets.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "platform/atomic_file.h"
#include "platform/cp1252.h"

namespace fs = std::filesystem;

namespace talvo {

namespace {

// The blanks belong to the separator, so a label such as "a//b" is not split.
constexpr std::string_view kSeparateur = " // ";
// Longest member file name accepted, in bytes and with its extension.
constexpr size_t kNomMax = 255;

// v over the 4 bytes at p
void EntierA(std::string& o, size_t p, int32_t v) {
  // Shifting an unsigned copy keeps negative values well defined. The low byte goes first: 258 is
  // stored as 02 01 00 00. The four bytes must already exist in the string.
  const auto u = static_cast<uint32_t>(v);
  for (size_t i = 0; i < 4; ++i) o[p + i] = static_cast<char>((u >> (8 * i)) & 0xFF);
}

void Entier(std::string& o, int32_t v) {
  o.resize(o.size() + 4);
  EntierA(o, o.size() - 4, v);
}

// Reads a 32-bit integer at p; false when fewer than 4 bytes remain.
bool LireEntier(std::string_view s, size_t& p, int32_t& v) {
  // p must not be past the end of s, or this unsigned subtraction would wrap to a huge count.
  if (s.size() - p < 4) return false;
  uint32_t u = 0;
  // The cast to unsigned char comes first because a plain char may be signed: byte 0xE9 would
  // otherwise spread ones over the higher bits.
  for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(static_cast<unsigned char>(s[p + i])) << (8 * i);
  p += 4;
  v = static_cast<int32_t>(u);
  return true;
}

// A length read at p that fits in what remains.
bool LireLongueur(std::string_view s, size_t& p, size_t& n) {
  int32_t v = 0;
  // The negative test must precede the cast to size_t, which would turn -1 into a huge length.
  // LireEntier has already moved p, so the comparison is with what follows the length itself;
  // after a failure n is unchanged.
  if (!LireEntier(s, p, v) || v < 0 || static_cast<size_t>(v) > s.size() - p) return false;
  n = static_cast<size_t>(v);
  return true;
}

fs::path Membre(const TDATA& d, const std::string& fichier) {
  // A path join drops its left part when the right one is absolute, so names read from a container
  // pass NomMembreSur before they get here.
  return DossierClasseurs(d) / CheminSysteme(fichier);
}

std::string Illisible(const fs::path& chemin, const std::string& raison) {
  return cp("Le fichier ") + TexteChemin(chemin) + cp(" n'est pas un hyperclasseur lisible.\r") + raison +
         cp("\rAbandon");
}

// Label and colour of a member, before its size and bytes.
void EnteteMembre(std::string& o, const typeOngletClasseur& onglet) {
  const std::string libelle = LibelleDeLOnglet(onglet);
  Entier(o, static_cast<int32_t>(libelle.size()));
  o += libelle;
  Entier(o, onglet.couleur);
}

size_t TailleEnteteMembre(const typeOngletClasseur& onglet) {
  // 12 is three 4-byte integers: label length, colour and the member size, which the caller writes
  // after EnteteMembre. The result only feeds reserve calls, but it has to follow the header
  // layout to stay useful.
  return 12 + onglet.legende.size() + kSeparateur.size() + onglet.fichier.size();
}

// The member file read straight after its header at the end of the container, its size put in front.
Status AjouterMembre(std::string& o, const fs::path& fichier) {
  // The size is unknown until the file has been appended, so four zero bytes hold its place at p
  // and are overwritten at the end. A failure cuts the string back to p, which leaves this
  // member's label and colour in it: the caller must then give up the whole string.
  const size_t p = o.size();
  Entier(o, 0);
  if (Status s = AjouterFichier(fichier, o); !s) {
    o.resize(p);
    return s;
  }
  const size_t taille = o.size() - p - 4;
  // The size field is a signed 32-bit integer; a larger value would come back negative and
  // LireLongueur would refuse the container.
  if (taille > static_cast<size_t>(INT32_MAX)) {
    o.resize(p);
    return Status::Fail(cp("Il dépasse 2 Go."));
  }
  EntierA(o, p, static_cast<int32_t>(taille));
  return Status::Ok();
}

Status LireConteneur(const fs::path& chemin, std::vector<MembreHyperClasseur>& membres) {
  std::string octets;
  Status s = LireFichier(chemin, octets);
  // The parser assigns membres only on success, so a failed read or a damaged container leaves the
  // caller's list alone.
  if (s) s = LireOctetsHyperClasseur(octets, membres);
  return s;
}

}  // namespace

typeOngletClasseur OngletDuLibelle(std::string_view libelle) {
  typeOngletClasseur o;
  // Searching from the right lets a caption contain the separator: "A // B // c.zvq" gives the
  // caption "A // B" and the file "c.zvq".
  const size_t p = libelle.rfind(kSeparateur);
  if (p == std::string_view::npos) {
    o.legende = o.fichier = std::string(libelle);
  } else {
    o.legende = std::string(libelle.substr(0, p));
    o.fichier = std::string(libelle.substr(p + kSeparateur.size()));
  }
  return o;
}

std::string LibelleDeLOnglet(const typeOngletClasseur& o) {
  // OngletDuLibelle undoes this as long as the file name does not itself contain the separator.
  return o.legende + std::string(kSeparateur) + o.fichier;
}

bool NomMembreSur(std::string_view nom) {
  // More than four bytes are required so that ".zvq" alone is refused and the substr below cannot
  // start before the beginning.
  if (nom.size() <= 4 || nom.size() > kNomMax || nom == "..") return false;
  for (const char c : nom)
    if (static_cast<unsigned char>(c) < 0x20 || c == '/' || c == '\\' || c == ':' || c == 0x7F) return false;
  // The extension is compared in lower case, so "A.ZVQ" is accepted too.
  return Minuscules(std::string(nom.substr(nom.size() - 4))) == ".zvq";
}

std::string OctetsHyperClasseur(const std::vector<MembreHyperClasseur>& membres) {
  // Exact final size, counted to avoid regrowth: one member with caption "A", file "a.zvq" and 10
  // bytes of content takes 4 + 12 + 1 + 4 + 5 + 10 = 36 bytes.
  size_t taille = 4;
  for (const MembreHyperClasseur& m : membres) taille += TailleEnteteMembre(m.onglet) + m.octets.size();
  std::string o;
  o.reserve(taille);
  Entier(o, static_cast<int32_t>(membres.size()));
  for (const MembreHyperClasseur& m : membres) {
    EnteteMembre(o, m.onglet);
    Entier(o, static_cast<int32_t>(m.octets.size()));
    o += m.octets;
  }
  return o;
}

Status LireOctetsHyperClasseur(std::string_view s, std::vector<MembreHyperClasseur>& membres) {
  size_t p = 0;
  int32_t n = 0;
  if (!LireEntier(s, p, n)) return Status::Fail(cp("Le fichier est trop court."));
  if (n <= 0) return Status::Fail(cp("Il ne contient aucun classeur."));
  // each member takes at least 12 bytes: a count beyond that is a lie
  if (static_cast<size_t>(n) > (s.size() - p) / 12) return Status::Fail(cp("Le fichier est tronqué."));
  // Members collect here and reach the caller only after the last one has passed, so an error in
  // the third leaves membres as it was.
  std::vector<MembreHyperClasseur> lus;
  for (int32_t m = 1; m <= n; ++m) {
    const std::string numero = cp("classeur n° ") + std::to_string(m) + " : ";
    size_t l = 0, taille = 0;
    if (!LireLongueur(s, p, l)) return Status::Fail(numero + cp("le libellé est tronqué."));
    MembreHyperClasseur membre;
    membre.onglet = OngletDuLibelle(s.substr(p, l));
    p += l;
    if (!NomMembreSur(membre.onglet.fichier))
      return Status::Fail(numero + cp("le nom de fichier \"") + membre.onglet.fichier + cp("\" est refusé."));
    // Names are compared without case because two that differ only by case are one file on
    // Windows, where the second member would overwrite the first when unpacked.
    for (const MembreHyperClasseur& autre : lus)
      if (Minuscules(autre.onglet.fichier) == Minuscules(membre.onglet.fichier))
        return Status::Fail(numero + cp("le fichier ") + membre.onglet.fichier + cp(" est en double."));
    if (!LireEntier(s, p, membre.onglet.couleur) || !LireLongueur(s, p, taille))
      return Status::Fail(numero + cp("le classeur est tronqué."));
    membre.octets = std::string(s.substr(p, taille));
    p += taille;
    lus.push_back(std::move(membre));
  }
  membres = std::move(lus);
  return Status::Ok();
}

fs::path DossierClasseurs(const TDATA& d) { return d.Racine / "TALVOclasseur"; }

// The colours repeat every eight tabs: tab 8 has the colour of tab 0. k is a tab index, so not
// negative.
int CouleurOngletClasseur(int k) { return CouleurPalette(k % 8); }

// The caption decides, not an empty file name; packing and the sheet list skip such a tab until
// NommerOngletVide has renamed it.
bool EstOngletVide(const typeOngletClasseur& o) { return o.legende == kClasseurVide; }

bool HyperClasseurLisible(TDATA& d, const fs::path& chemin) {
  // The whole container is read and parsed as for unpacking, then dropped; only the verdict and
  // the message remain.
  std::vector<MembreHyperClasseur> membres;
  const Status s = LireConteneur(chemin, membres);
  if (!s) d.Messages.Avertir(Illisible(chemin, s.message));
  return s.ok;
}

void FermerEtatHyperClasseur(TDATA& d) {
  d.CheminHyperClasseur.clear();
  // 0 stands for no recorded date: EmballerHyperClasseur then leaves the date of the new file
  // alone.
  d.DateHyperClasseur = 0;
  d.ListeOngletsClasseurs.clear();
  d.OngletClasseurActif = -1;
}

IssueEmballage EmballerHyperClasseur(TDATA& d) {
  // the container is built in one string, each member file read straight into it
  std::vector<const typeOngletClasseur*> membres;
  size_t taille = 4;
  for (const typeOngletClasseur& o : d.ListeOngletsClasseurs) {
    if (EstOngletVide(o)) continue;
    // These pointers aim into ListeOngletsClasseurs, which must not grow, shrink or be cleared
    // before their last use below.
    membres.push_back(&o);
    std::error_code ec;
    const uintmax_t t = fs::file_size(Membre(d, o.fichier), ec);
    // A size that cannot be read counts as 0 here, since this is only an estimate; the read in
    // AjouterMembre reports the real failure.
    taille += TailleEnteteMembre(o) + (ec ? 0 : static_cast<size_t>(t));
  }
  if (membres.empty()) return IssueEmballage::Rien;
  std::string octets;
  octets.reserve(taille + 1);
  // The count is that of the tabs kept, not of all tabs: with three tabs, one of them empty, it is
  // 2 and matches the members that follow.
  Entier(octets, static_cast<int32_t>(membres.size()));
  for (const typeOngletClasseur* o : membres) {
    EnteteMembre(octets, *o);
    if (const Status s = AjouterMembre(octets, Membre(d, o->fichier)); !s) {
      d.Messages.Avertir(cp("L'hyperclasseur n'a pas été enregistré : le classeur ") + o->fichier +
                         cp(" ne peut pas être lu.\r") + s.message +
                         cp("\rLes classeurs restent dans le dossier TALVOclasseur"));
      return IssueEmballage::Echec;
    }
  }
  // the members go only once the file on disk holds every byte of the container
  Status s = EcrireFichierAtomique(d.CheminHyperClasseur, octets);
  if (s) s = VerifierFichier(d.CheminHyperClasseur, octets);
  if (!s) {
    d.Messages.Avertir(cp("L'hyperclasseur ") + TexteChemin(d.CheminHyperClasseur) +
                       cp(" n'a pas pu être enregistré.\r") + s.message +
                       cp("\rLes classeurs restent dans le dossier TALVOclasseur"));
    return IssueEmballage::Echec;
  }
  try {
    if (d.DateHyperClasseur != 0) FixerDateFichier(TexteChemin(d.CheminHyperClasseur), d.DateHyperClasseur);
  } catch (const ErreurEntreeSortie&) {
    // the date only: the container holds everything
  }
  std::error_code ec;
  // A member that cannot be deleted does not change the outcome. It stays in the folder, and the
  // next unpacking finds it and copies it before replacing it.
  for (const typeOngletClasseur* o : membres) fs::remove(Membre(d, o->fichier), ec);
  // Has to come after the deletions, because it clears the list that membres points into.
  FermerEtatHyperClasseur(d);
  return IssueEmballage::Emballe;
}

bool DeballerHyperClasseur(TDATA& d) {
  std::vector<MembreHyperClasseur> membres;
  if (const Status s = LireConteneur(d.CheminHyperClasseur, membres); !s) {
    d.Messages.Avertir(Illisible(d.CheminHyperClasseur, s.message));
    FermerEtatHyperClasseur(d);
    return false;
  }
  std::error_code ec;
  fs::create_directories(DossierClasseurs(d), ec);
  // Read while the container still exists, so that the next packing can put the same date on the
  // new file.
  d.DateHyperClasseur = DateCreationFichier(TexteChemin(d.CheminHyperClasseur));
  d.ListeOngletsClasseurs.clear();
  for (const MembreHyperClasseur& m : membres) {
    const fs::path cible = Membre(d, m.onglet.fichier);
    if (fs::exists(cible, ec)) {
      // Source and destination are the same path on purpose: the copy is made beside the original,
      // which is then free to be replaced.
      if (!CopierShellSilencieux(TexteChemin(cible), TexteChemin(cible))) {
        // without its copy the file on disk is not replaced; the container is kept
        d.Messages.Avertir(cp("ATTENTION le fichier.\r") + TexteChemin(cible) +
                           cp("\rexiste déjà et n'a pas pu être copié : il est gardé tel quel.\rAbandon"));
        FermerEtatHyperClasseur(d);
        return false;
      }
      d.Messages.Avertir(cp("ATTENTION le fichier.\r") + TexteChemin(cible) +
                         cp("\rexistait déjà, une copie a été effectuée"));
    }
    if (const Status e = EcrireFichierAtomique(cible, m.octets); !e) {
      // the members written so far stay; the container is kept
      d.Messages.Avertir(Illisible(d.CheminHyperClasseur, e.message));
      FermerEtatHyperClasseur(d);
      return false;
    }
    // A tab is added only once its file is written, so the list names no member that failed.
    d.ListeOngletsClasseurs.push_back(m.onglet);
  }
  fs::remove(d.CheminHyperClasseur, ec);
  // Index 0 exists because the parser refuses a container without members.
  d.OngletClasseurActif = 0;
  return true;
}

bool AjouterOngletClasseur(TDATA& d, const fs::path& fichier) {
  std::error_code ec;
  // Both folders are brought to canonical form, so that "..", links or a relative spelling do not
  // make the same folder look different. The comparison is for equality: a subfolder is refused as
  // well.
  const fs::path dossier = fs::weakly_canonical(DossierClasseurs(d), ec);
  const fs::path parent = fs::weakly_canonical(fichier.parent_path(), ec);
  if (parent != dossier) {
    d.Messages.Avertir(cp("Le fichier sélectionné n'appartient pas au dossier TALVOclasseur\rAbandon"));
    return false;
  }
  const std::string nom = TexteChemin(fichier.filename());
  for (const typeOngletClasseur& o : d.ListeOngletsClasseurs)
    if (o.fichier == nom) {
      d.Messages.Avertir(cp("cet onglet existe déjà"));
      return false;
    }
  // Taken before the append, so k is both the index of the new tab and the number behind its
  // colour.
  const int k = static_cast<int>(d.ListeOngletsClasseurs.size());
  d.ListeOngletsClasseurs.push_back({nom, nom, CouleurOngletClasseur(k)});
  d.OngletClasseurActif = k;
  return true;
}

void AjouterOngletVide(TDATA& d) {
  const int k = static_cast<int>(d.ListeOngletsClasseurs.size());
  // The file name stays empty until NommerOngletVide fills it.
  d.ListeOngletsClasseurs.push_back({kClasseurVide, {}, CouleurOngletClasseur(k)});
  d.OngletClasseurActif = k;
}

void RetirerOngletClasseur(TDATA& d, int i) {
  if (i < 0 || i >= static_cast<int>(d.ListeOngletsClasseurs.size())) return;
  d.ListeOngletsClasseurs.erase(d.ListeOngletsClasseurs.begin() + i);
  // Indexes after i have shifted, so the old active index may point at another tab; none is active
  // until one is chosen again.
  d.OngletClasseurActif = -1;
}

bool NommerOngletVide(TDATA& d) {
  const int i = d.OngletClasseurActif;
  // The index is checked before it is used below; -1, the value for no active tab, also ends here.
  if (d.CheminHyperClasseur.empty() || i < 0 || i >= static_cast<int>(d.ListeOngletsClasseurs.size()) ||
      d.CheminClasseur.empty())
    return false;
  typeOngletClasseur& o = d.ListeOngletsClasseurs[static_cast<size_t>(i)];
  std::error_code ec;
  if (!EstOngletVide(o) || !fs::is_regular_file(d.CheminClasseur, ec)) return false;
  // Caption and file change together, so the tab stops counting as empty and is packed with the
  // others.
  o.legende = o.fichier = TexteChemin(d.CheminClasseur.filename());
  return true;
}

}  // namespace talvo
