/*
 * Gathers the graded licensees of the club base files and turns them into an .xls workbook or into
 * text lines. File names travel relative to the DossierBasesClubs folder: the scan produces them
 * in that form and the reader joins them to the folder again. Both outputs take their rows from
 * ArbitresDesBasesClubs, so they hold the same people in the same order. One base that cannot be
 * read stops the whole run, with nothing written or returned.
 */
#include "refereeing/export_arbitres.h"

#include "bases/bases_clubs.h"
#include "core/fichiers.h"
#include "core/tdata.h"
#include "platform/atomic_file.h"
#include "platform/cp1252.h"
#include "platform/ecrasement.h"
#include "platform/folder_scanner.h"
#include "server/verification.h"

namespace talvo {

std::vector<std::string> FichiersExportArbitres(TDATA& d) {
  std::vector<std::string> noms;
  const std::filesystem::path dossier = DossierBasesClubs(d);
  std::error_code ec;
  // A missing folder gives an empty list; the error_code form keeps the test from throwing.
  if (!std::filesystem::is_directory(dossier, ec)) return noms;
  TScruteDossier scrute;
  scrute.Dossier = dossier;
  scrute.Filtre = "*.cds";
  scrute.SousDossier = true;
  scrute.MaxPenetration = 1;
  scrute.OnFichier = [&](TScruteDossier&, const std::filesystem::path& p) {
    noms.push_back(p.lexically_relative(dossier).generic_string());
  };
  scrute.Execute();
  return noms;
}

std::optional<std::vector<ArbitreBaseClub>> ArbitresDesBasesClubs(
    TDATA& d, const std::vector<std::string>& fichiers, const std::array<bool, kNombreGradesExport>& grades) {
  // premier is the place in grades where the list begins. "JA2" is item 1 of the JA list, which
  // begins at 6, so grades[7] decides. An empty grade matches nothing, since neither list has an
  // empty item.
  auto coche = [&](const std::string& g, size_t premier, const auto& liste) {
    for (size_t k = 0; k < liste.size(); ++k)
      if (grades[premier + k] && g == liste[k]) return true;
    return false;
  };
  std::vector<ArbitreBaseClub> v;
  const std::filesystem::path dossier = DossierBasesClubs(d);
  for (const std::string& nom : fichiers) {
    const std::filesystem::path chemin = dossier / nom;
    Table t;
    if (!LireBaseClub(d, chemin, t)) {
      AvertirPasUneBase(d, chemin);
      return std::nullopt;
    }
    for (int r = 0; r < t.RowCount(); ++r) {
      const std::string arb = TexteDe(t.Get(r, "ARB")), ja = TexteDe(t.Get(r, "JA"));
      const bool a = coche(arb, 0, kGradesArbitreExport),
                 j = coche(ja, kGradesArbitreExport.size(), kGradesJAExport);
      if (!a && !j) continue;
      // A row kept for one grade has the other blanked when that one is not ticked: with only JA1
      // ticked, a licensee graded AR and JA1 gives arbitre "" and ja "JA1".
      v.push_back({TexteDe(t.Get(r, "NOM")), TexteDe(t.Get(r, "PRENOM")), TexteDe(t.Get(r, "NUMEROLICENCE")),
                   TexteDe(t.Get(r, "CLUBCOURT")), a ? arb : std::string(), j ? ja : std::string()});
    }
  }
  return v;
}

std::string ClasseurBiffArbitres(const std::vector<ArbitreBaseClub>& arbitres) {
  GrilleTextes g{{"Nom", cp("Prénom"), "Licence", "Club", "Arbitre", "Juge arbitre"}};
  // The cells must stay in the order of the title row above.
  for (const ArbitreBaseClub& a : arbitres)
    g.push_back({a.nom, a.prenom, a.licence, a.club, a.arbitre, a.ja});
  return OctetsGrilleXLS(g, false, 6);
}

std::string LigneArbitreBaseClub(const ArbitreBaseClub& a) {
  std::string l;
  for (const std::string* s : {&a.nom, &a.prenom, &a.arbitre, &a.ja, &a.licence, &a.club}) l += *s + " / ";
  return l;
}

namespace {

// True means the caller must stop; the warning has then been given.
bool AucunFichier(TDATA& d, const std::vector<std::string>& fichiers) {
  if (!fichiers.empty()) return false;
  d.Messages.Avertir(cp("Aucun fichier n'est sélectionné.\r"));
  return true;
}

}  // namespace

bool ExporterArbitresExcel(TDATA& d, const std::vector<std::string>& fichiers,
                           const std::array<bool, kNombreGradesExport>& grades) {
  if (AucunFichier(d, fichiers)) return false;
  const auto choisi = d.Messages.ChoisirFichier(ModeFichier::Enregistrer, cp(" Sauvegarde des résultats"),
                                                d.Racine / "TALVOexcel", cp("Résultats|*.xls"));
  if (!choisi) {
    d.Messages.Avertir(cp("Le fichier ne peut pas être sauvegardé.\rAbandon"));
    return false;
  }
  std::filesystem::path xls = *choisi;
  if (!xls.has_extension()) xls += ".xls";
  // Asked once the extension is settled, so that the question bears on the name really written.
  if (!talvo::AccepterEcrasement(d.Messages, xls)) return false;
  // The bases are read before the folder is created or the file touched, so a refused base leaves
  // the disk as it was.
  const auto arbitres = ArbitresDesBasesClubs(d, fichiers, grades);
  if (!arbitres) return false;
  std::error_code ec;
  std::filesystem::create_directories(xls.parent_path(), ec);
  if (const Status s = EcrireFichierAtomique(xls, ClasseurBiffArbitres(*arbitres)); !s) {
    d.Messages.Erreur(cp("Le fichier ne peut pas être sauvegardé.\r") + s.message);
    return false;
  }
  d.Messages.Informer("Le fichier " + TexteChemin(xls.filename()) + cp(" a été créé et sauvegardé"));
  return true;
}

std::optional<std::vector<std::string>> LignesArbitresBasesClubs(
    TDATA& d, const std::vector<std::string>& fichiers, const std::array<bool, kNombreGradesExport>& grades) {
  if (AucunFichier(d, fichiers)) return std::nullopt;
  const auto arbitres = ArbitresDesBasesClubs(d, fichiers, grades);
  // No value means stopped; an empty list means the files were read but no licensee had a ticked
  // grade.
  if (!arbitres) return std::nullopt;
  std::vector<std::string> lignes;
  for (const ArbitreBaseClub& a : *arbitres) lignes.push_back(LigneArbitreBaseClub(a));
  return lignes;
}

}  // namespace talvo
