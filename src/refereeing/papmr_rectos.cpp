/*
 * Prints the front of each match sheet of the current multi-match day. The day file is opened and
 * the copies are asked before anything is drawn; matches are then taken by number, their sheets
 * loaded one after the other into the shared data and sent as separate jobs. The drawing flags and
 * the binder are put back at the end.
 */
#include "refereeing/papmr_rectos.h"

#include <map>

#include "core/classeur.h"
#include "core/feuille_courante.h"
#include "core/fichiers_annexes.h"
#include "core/journee_papmr.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "platform/cp1252.h"
#include "refereeing/papmr_horaires.h"

namespace talvo {

int DemanderExemplairesRectosPAPMR(TDATA& d, int defaut) {
  for (;;) {
    const std::string s = d.Messages
                              .Demander(cp("Edition du recto de la feuille de chaque équipe du PAPMR"),
                                        cp("Nombre d'exemplaires ? (de 1 à 8)"), std::to_string(defaut))
                              .value_or("1");
    const int n = ExtraireEntierSur(s, 1, 1);
    // Zero is accepted although the prompt starts at 1: the caller takes it as a request to print
    // nothing.
    if (n >= 0 && n <= 8) return n;
  }
}

int ImprimerRectosPAPMR(editions::Impression& job, int mode) {
  using editions::GenreImpression;
  TDATA& d = job.d;
  if (!OuvrirJourneePAPMR(d)) return 0;
  const int n = DemanderExemplairesRectosPAPMR(d, NombreExemplaires(d, 22 + mode));
  if (n == 0) return 0;
  const GenreImpression g = mode == 1   ? GenreImpression::SansScores
                            : mode == 2 ? GenreImpression::ViergeRecto
                                        : GenreImpression::Recto;
  // the drawing modes work on the sheets in memory: the binder is saved first and read again after
  const bool modifie = g != GenreImpression::Recto;
  if (modifie && !EnregistrerClasseur(d, 0)) return 0;
  // The map sorts by match number whatever the table's order, and emplace keeps the first row when
  // a number occurs twice.
  std::map<int, int> rencontres;  // NRO_RENCONTRE -> IDrencontre
  const Table& o = d.CDSpapmrOrdre;
  for (int r = 0; r < o.RowCount(); ++r)
    if (EntierDe(o.Get(r, "ID_PAPMR")) == d.IdPAPMRCourant)
      rencontres.emplace(EntierDe(o.Get(r, "NRO_RENCONTRE")), EntierDe(o.Get(r, "ID_RENCONTRE_ZUNO")));
  // Only the two flags changed in the loop are restored from this copy; other changes to the
  // drawing state remain.
  const dessin::EtatDessin avant = job.etat;
  int pages = 0;
  job.hote.AvantImpression();
  for (const auto& [nro, id] : rencontres) {
    // A zero id means no sheet is linked, so it is not searched for and the match is skipped.
    const int f = id == 0 ? -1 : d.CDSfeuilles.FindRow("IDrencontre", Value(int32_t{id}));
    if (f < 0) continue;  // a match without its sheet in the binder
    ChargerFeuille(d, EntierDe(d.CDSfeuilles.Get(f, "IDFEUILLE")));
    job.etat.ImpressionSansScores = mode == 1;
    job.etat.ImpressionVierge = mode == 2;
    editions::DocumentApercu doc;
    editions::DessinerPages(job, g, doc);
    doc.copies = n;
    pages += job.imprimante.Imprimer(doc, 1, doc.NombrePages(), job.echelle, {}).pages;
  }
  job.hote.ApresImpression();
  job.etat.ImpressionSansScores = avant.ImpressionSansScores;
  job.etat.ImpressionVierge = avant.ImpressionVierge;
  if (modifie) job.hote.RouvrirClasseur(d);
  job.hote.AfficherFeuilleActive();
  return pages;
}

}  // namespace talvo
