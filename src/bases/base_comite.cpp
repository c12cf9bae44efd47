/*
 * Turns the licence numbers listed in one worksheet into a single licensee base file. The refusals
 * come first, each with a warning and nothing written; then the numbers are read, the server is
 * asked for each one in turn, and each usable record becomes a row of d.CDSjoueurs, which serves
 * as a work table here. The table is saved under a path made from the workbook's name and emptied
 * again, so whatever it held before the call is lost.
 */
#include "bases/base_comite.h"

#include <cmath>
#include <cstdio>

#include "bases/bases_clubs.h"
#include "bases/lecture_excel.h"
#include "core/dates.h"
#include "core/fichiers_config.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "platform/cp1252.h"

using talvo::cp;

namespace {

// The size test matters: substr throws when its start lies beyond the end, and a club number may
// be shorter than expected.
std::string Prem(const std::string& s, size_t debut, size_t n) {
  return s.size() > debut ? s.substr(debut, n) : "";
}

}  // namespace

bool ConstruireBaseComite(TDATA& d, const std::filesystem::path& fichier, const std::string& onglet,
                          RegroupementBase choix, ServeurLicences& serveur,
                          const std::function<void(int, int)>& progression) {
  std::error_code ec;
  if (fichier.empty()) {
    d.Messages.Avertir(cp("Le fichier excel n'est pas défini.\rAbandon"));
    return false;
  }
  if (!std::filesystem::is_regular_file(fichier, ec)) {
    d.Messages.Avertir(cp("Le fichier excel n'a pas été trouvé.\rAbandon"));
    return false;
  }
  if (Rogner(onglet).empty()) {
    d.Messages.Avertir(cp("Le nom de l'onglet ne peut pas être vide.\rAbandon"));
    return false;
  }
  talvo::excel::Classeur c;
  if (!OuvrirClasseurExcel(d, fichier, c)) return false;
  const talvo::excel::Feuille* f = c.Nommee(onglet);
  if (!f) {
    d.Messages.Avertir("Erreur de nom de feuille");
    return false;
  }
  std::vector<std::string> licences;
  // Reading stops at the first blank cell of column 1, so numbers below a gap are not seen.
  // Duplicates are kept: a licence listed twice is asked twice and gives two rows.
  for (int r = 1; !Rogner(f->Cellule(r, 1)).empty(); ++r) licences.push_back(Rogner(f->Cellule(r, 1)));

  // The workbook's name without its extension, in the code page of the table's texts; it becomes
  // NOMCLUB and part of the file name.
  const std::string N = talvo::Utf8VersCp1252(fichier.stem().string());
  talvo::Table& t = d.CDSjoueurs;
  t.SetFiltered(false);
  t.EmptyDataSet();
  const int total = static_cast<int>(licences.size());
  int illisibles = 0;
  for (int i = 0; i < total; ++i) {
    if (progression) progression(i + 1, total);
    const std::string reponse = serveur.ReponseLicence(licences[static_cast<size_t>(i)]);
    // One reply can hold several licensees; each one with an id gets its own row.
    for (const ReponseLicencie& e : LireReponseLicences(reponse)) {
      if (!e.identifiant) {
        ++illisibles;  // a record without a whole licensee id is left out
        continue;
      }
      const typeJoueur& j = e.joueur;
      const int r = t.AppendRow();
      auto set = [&](const char* champ, const std::string& v) { t.Set(r, champ, v); };
      t.Set(r, "IDLICENCIE", int32_t{j.IDLICENCIE});
      t.Set(r, "IDJOUEUREQUIPE", int32_t{0});
      set("NUMEROLICENCE", j.NUMEROLICENCE);
      set("NOM", Majuscules(DoublerApostrophes(Rogner(j.NOM))));
      set("PRENOM", CapitaliserMots(DoublerApostrophes(Rogner(j.PRENOM))));
      set("POINTSCLASSEMENTS", j.POINTSCLASSEMENTS);
      set("DATEMUTATION", j.DATEMUTATION);
      set("NATIONALITE", j.NATIONALITE);
      set("CATEGORIE", j.CATEGORIE);
      set("CATEGORIEADMINISTRATIVE", j.CATEGORIEADMINISTRATIVE);
      set("DATEVALIDATIONLICENCE", j.DATEVALIDATIONLICENCE);
      set("TYPELICENCE", j.TYPELICENCE);
      set("ECHELON", j.ECHELON);
      set("PLACE", j.PLACE == "0" ? std::string() : j.PLACE);
      set("SEXE", j.SEXE);
      // The sign is dropped and zero falls back to the ranking points: -512 is stored as 512, 0 as
      // POINTSCLASSEMENTS.
      const int mensuel = ExtraireEntierSur(j.MENSUELS, 1, 0);
      set("MENSUELS", mensuel != 0 ? std::to_string(std::abs(mensuel)) : j.POINTSCLASSEMENTS);
      set("CERTIFICAT", j.CERTIFICAT);
      set("NUMEROCLUB", "99999999");
      set("NOMCLUB", Rogner(N));
      set("NAISSANCE", j.NAISSANCE);
      t.Set(r, "RANGDANSEQUIPE", int32_t{0});
      set("MAJ", DateHeureEnTexte(d.Horloge.Maintenant()));
      set("POINTSPHASE1", j.POINTSPHASE1 == "0" ? std::string("500") : j.POINTSPHASE1);
      set("ARB", j.ARB);
      set("JA", j.JA);
      std::string court;
      // For the club number 12345678, InterComites gives D34 and InterLigues gives L12; a number
      // too short leaves the letter alone.
      switch (choix) {
        case RegroupementBase::InterComites:
          court = "D" + Prem(e.numclub, 2, 2);
          break;
        case RegroupementBase::InterLigues:
          court = "L" + Prem(e.numclub, 0, 2);
          break;
        case RegroupementBase::Autres:
          court = Rogner(N);
          break;
      }
      set("CLUBCOURT", court);
    }
  }
  if (progression) progression(0, total);
  const auto chemin = CheminBaseClub(d, N);
  // The error code is not looked at: the result of the save below decides.
  std::filesystem::create_directories(chemin.parent_path(), ec);
  const bool ok = talvo::EnregistrerFichier(d, chemin, t.SaveToImage());
  // Emptied before the result is tested, so the work rows go away after a failed save too.
  t.EmptyDataSet();
  if (!ok) return false;
  if (illisibles > 0)
    d.Messages.Avertir(std::to_string(illisibles) +
                       cp(" réponse(s) du serveur sans identifiant de licencié ont été ignorée(s)."));
  d.Messages.Informer("Le fichier " + N + cp(".cds a été créé"));
  return true;
}
