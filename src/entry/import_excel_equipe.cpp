/*
 * Fills the team being entered from one worksheet row. The club and entente numbers are put in
 * their boxes and validated, then licences are looked up to complete the captain and the player
 * frames; blank or unknown player licences leave their frame as it was.
 */
#include "entry/import_excel_equipe.h"

#include "bases/lecture_excel.h"
#include "core/catalogue.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "entry/saisie_equipe.h"
#include "platform/cp1252.h"

using talvo::cp;

bool ImporterEquipeExcel(TDATA& d, SaisieEquipe& s, const ParametresExcelEquipe& p,
                         const ContexteRecherche& c) {
  // At most 10 player columns are read, even if the sheet's kind allows larger teams.
  const int n = std::min(JoueursParEquipe(d.FeuilleCourante.GENREFEUILLE), 10);
  talvo::excel::Classeur classeur;
  const talvo::excel::Feuille* f = FeuilleExcelNommee(d, p.fichier, p.feuille, classeur, true);
  if (!f) return false;
  const int r = p.ligne;
  s.NumeroClub = f->Cellule(r, 2);
  ValiderNumeroClub(d, s);
  if (!Rogner(f->Cellule(r, 18)).empty()) {
    s.NumeroEntente = f->Cellule(r, 18);
    ValiderNumeroEntente(d, s);
  }
  s.NumeroEquipe = f->Cellule(r, 3);
  s.NumeroLicenceCapitaine = f->Cellule(r, 6);
  typeJoueur j;
  ChercherLicencieParLicence(d, Rogner(s.NumeroLicenceCapitaine), j, c);
  if (j.IDLICENCIE >= 1) {
    s.NomCapitaine = NomLicencieAffiche(j.NOM);
    s.PrenomCapitaine = CapitaliserMots(j.PRENOM);
  }
  // Player k is read from column 6 + k: player 1 from column 7, player 10 from column 16.
  for (int k = 1; k <= n; ++k) {
    const std::string licence = Rogner(f->Cellule(r, 6 + k));
    if (licence.empty()) continue;
    ChercherLicencieParLicence(d, licence, j, c);
    if (j.IDLICENCIE < 1) continue;
    RemplirCadre(s.Cadres[static_cast<size_t>(k - 1)], j);
    s.Cadres[static_cast<size_t>(k - 1)].NumeroLicence = j.NUMEROLICENCE;
    s.LignesEffacees[static_cast<size_t>(k - 1)] = false;
    AvertirLicenceChoisie(d, j);
  }
  return true;
}
