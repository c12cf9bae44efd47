/*
 * Runs a sheet print from the menu command to the printer, and prepares the copies query, the
 * document names and the composition-sheet commands. ImprimerFeuille leads: it checks that a
 * binder is open, puts the questions the print needs, saves the binder for blank and score-less
 * prints, sets the drawing modes, asks for the copies, then has DessinerPages fill a document and
 * hands it to the printer. The modes live in the drawing state shared with the screen, so they are
 * put back after the job, before the active sheet is displayed again.
 */
#include "editions/impression.h"

#include <charconv>

#include "core/catalogue.h"
#include "core/classeur.h"
#include "core/etat_rencontre.h"
#include "core/fichiers.h"
#include "core/fichiers_annexes.h"
#include "core/fichiers_config.h"
#include "core/signatures_feuille.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "drawing/feuille_pdf.h"
#include "drawing/recto.h"
#include "drawing/rendus_feuilles.h"
#include "drawing/verso.h"
#include "editions/compo_imprimee.h"
#include "platform/cp1252.h"

namespace talvo::editions {

namespace {

// Kept unconverted; each user passes it through cp before showing it. The "\r" characters break
// the message into lines.
const char* const kAucuneFeuille = "Aucune feuille chargée.\rAbandon\r";

// Whatever Show returns other than Yes counts as a refusal, so a caller goes on only after an
// explicit Yes.
bool Question(TDATA& d, const std::string& texte) {
  Message m;
  m.kind = MsgKind::Warning;
  m.text = texte;
  m.buttons = {MsgButton::Yes, MsgButton::No};
  return d.Messages.Show(m) == MsgButton::Yes;
}

void DessinerRecto(Impression& job, dessin::Canevas& c) { dessin::DessinerRectoParCode(job.d, c, job.etat); }

bool Vierge(GenreImpression g) {
  return g == GenreImpression::ViergeRecto || g == GenreImpression::ViergeVerso ||
         g == GenreImpression::ViergeRectoVerso;
}

// Decides both the save before the job and the reading back after it. The two must cover the same
// prints: reading back without the save would drop changes not yet in the file.
bool AvecSauvegarde(GenreImpression g) { return g == GenreImpression::SansScores || Vierge(g); }

// The checks of the front print; false when the user stops.
bool ControlesRecto(TDATA& d) {
  const std::string onglet = d.FeuilleCourante.ONGLET;
  // Each test below joins its condition and the question with &&, so a question appears only when
  // its condition holds, and the first refusal ends the checks.
  auto question = [&](const char* raison) {
    return Question(d, onglet + "\r" + cp(raison) + "\r" + "Voulez-vous continuer?");
  };
  if (Rogner(d.FeuilleCourante.NUMEROLICENCEJA).empty() &&
      !question("Il semblerait que la saisie du cartouche JA soit incomplète."))
    return false;
  const int etat = EtatRencontre(d);
  if (etat == 1 && !question("Il semblerait que la saisie des scores soit incomplète.")) return false;
  if (etat == 2 && !question("Il semblerait que le score acquis ne soit pas atteint.")) return false;
  // Emptied before the signature check so that nothing noted by an earlier check stays in the
  // list.
  d.SignaturesManquantes.clear();
  if (!SignaturesRectoCompletes(d) && !question("signature(s) recto incomplètes(s).")) return false;
  return true;
}

// Unlike the front-only checks, this one first warns about sheets with a portrait front, because
// DessinerPages sets the back to landscape, and it asks nothing about signatures.
bool ControlesRectoVerso(TDATA& d) {
  const std::string onglet = d.FeuilleCourante.ONGLET;
  if (Traits(d.FeuilleCourante.GENREFEUILLE).RectoPortrait() &&
      !Question(d, onglet + "\r" +
                       cp("Le mode recto-verso peut présenter des problèmes avec cette feuille.") + "\r" +
                       cp("Attention cette fonction n'est à utiliser que si votre imprimante le permet.") +
                       "\r" + "Continuer ?"))
    return false;
  if (Rogner(d.FeuilleCourante.NUMEROLICENCEJA).empty() &&
      !Question(d,
                cp("Il semblerait que la saisie du cartouche JA soit incomplète.\rVoulez-vous continuer?")))
    return false;
  const int etat = EtatRencontre(d);
  if (etat == 1 && !Question(d, onglet + "\r" + cp("Il semblerait que la saisie soit incomplète.") + "\r" +
                                    "Voulez-vous continuer?"))
    return false;
  if (etat == 2 && !Question(d, onglet + "\r" + cp("Il semblerait que le score acquis ne soit pas atteint.") +
                                    "\r" + "Voulez-vous continuer?"))
    return false;
  return true;
}

}  // namespace

bool HoteImpression::RouvrirClasseur(TDATA& d) { return ChargerClasseur(d); }

// The first value is the edition number under which ImprimerFeuille looks up the default count;
// the last one picks how DemanderExemplaires reads the answer. For example, Verso gives edition 14
// and the first-digits reading, ViergeVerso gives 18 and the whole-answer reading.
RequeteExemplaires RequeteDe(GenreImpression g, const std::string& onglet) {
  // every print offers 0 to 9 copies, its back included
  const std::string neuf = cp("Nombre d'exemplaires ? (de 0 à 9)");
  switch (g) {
    case GenreImpression::Recto:
      return {13, "", neuf, 9, true};
    case GenreImpression::Verso:
      return {14, "verso : " + onglet, neuf, 9, true};
    case GenreImpression::RectoVerso:
      return {15, "recto-verso : " + onglet, neuf, 9, true};
    case GenreImpression::SansScores:
      return {16, onglet, neuf, 9, false};
    case GenreImpression::ViergeRecto:
      return {17, onglet, neuf, 9, false};
    case GenreImpression::ViergeVerso:
      return {18, onglet, neuf, 9, false};
    case GenreImpression::ViergeRectoVerso:
      // Leaves the switch for the return below, which also gives the function a value for a number
      // outside the enumeration.
      break;
  }
  return {19, "Edition recto-verso", neuf, 9, false};
}

int DemanderExemplaires(MessageService& messages, const RequeteExemplaires& r, int defaut) {
  for (;;) {
    // A cancelled query becomes "0", which is within the range and so leaves the loop without
    // printing.
    const std::string s = messages.Demander(r.titre, r.invite, std::to_string(defaut)).value_or("0");
    int n = 0;
    if (r.premierNombre) {
      n = ExtraireEntierSur(s, 1, 0);
    } else {
      // the whole answer as an integer, 0 when it is not one
      const std::string t = Rogner(s);
      const auto [fin, err] = std::from_chars(t.data(), t.data() + t.size(), n);
      // from_chars stops at the first character that is not a digit: "3x" would give 3, so the end
      // position is tested too. An empty, partly numeric or overflowing answer thus becomes 0 and
      // ends the query, whereas "12" with a maximum of 9 is asked again.
      if (err != std::errc() || fin != t.data() + t.size()) n = 0;
    }
    if (n >= 0 && n <= r.maximum) return n;
  }
}

void DessinerPages(Impression& job, GenreImpression g, DocumentApercu& doc) {
  const int code = job.d.FeuilleCourante.GENREFEUILLE;
  doc.Effacer();
  doc.DebutMiseAJour();
  doc.DefinirPapier(Papier::A4);
  // SansScores and ViergeRecto fall here with a front and no back; what sets them apart is the
  // mode flags that ImprimerFeuille switched on beforehand.
  const bool recto = g != GenreImpression::Verso && g != GenreImpression::ViergeVerso;
  const bool verso = g == GenreImpression::Verso || g == GenreImpression::ViergeVerso ||
                     g == GenreImpression::RectoVerso || g == GenreImpression::ViergeRectoVerso;
  doc.duplex = g == GenreImpression::RectoVerso || g == GenreImpression::ViergeRectoVerso;
  if (recto) {
    // the blank front and back job is landscape on both pages
    doc.DefinirOrientation(g == GenreImpression::ViergeRectoVerso || !Traits(code).RectoPortrait());
    DessinerRecto(job, doc.Canevas());
  }
  if (verso) {
    // A back printed alone takes the first page; a new page is opened only when the front already
    // fills it.
    if (recto) doc.NouvellePage();
    doc.DefinirOrientation(true);
    dessin::DessinerFeuilleVerso(job.d, doc.Canevas(), job.etat);
  }
  doc.FinMiseAJour();
  doc.PremierePage();
}

// Every early return gives an empty result and comes before the modes are touched. From there on
// the function runs to its end, so the modes are restored even when no copy is wanted.
ResultatImpression ImprimerFeuille(Impression& job, GenreImpression g) {
  TDATA& d = job.d;
  if (d.CheminClasseur.empty()) {
    d.Messages.Avertir(cp(kAucuneFeuille));
    return {};
  }
  switch (g) {
    case GenreImpression::Recto:
      if (!ControlesRecto(d)) return {};
      break;
    case GenreImpression::RectoVerso:
      if (!ControlesRectoVerso(d)) return {};
      break;
    case GenreImpression::ViergeRectoVerso:
      if (Traits(d.FeuilleCourante.GENREFEUILLE).RectoPortrait()) {
        d.Messages.Avertir(cp("Le mode recto-verso ne peut pas être utilisé avec cette feuille.\rAbandon\r"));
        return {};
      }
      if (!Question(d, cp("Attention cette fonction n'est à utiliser que si votre imprimante le "
                          "permet.\rContinuer ?")))
        return {};
      break;
    default:
      break;
  }
  // the binder is saved before the modes change the drawing; a refused save stops here, before
  // anything is drawn or read again over the user's data
  if (AvecSauvegarde(g) && !EnregistrerClasseur(d, 0)) return {};

  // Copied before the flags change; both are assigned for each print, so one left on by an earlier
  // job cannot leak into this one.
  const dessin::EtatDessin avant = job.etat;
  job.etat.ImpressionSansScores = g == GenreImpression::SansScores;
  job.etat.ImpressionVierge = Vierge(g);
  // The printer dialog comes before the copies query, so it is shown even if the user then answers
  // 0.
  if (g == GenreImpression::RectoVerso || g == GenreImpression::ViergeRectoVerso) job.hote.ReglerImprimante();

  const RequeteExemplaires r = RequeteDe(g, d.FeuilleCourante.ONGLET);
  const int n = DemanderExemplaires(d.Messages, r, NombreExemplaires(d, r.edition));
  ResultatImpression res;
  // With 0 copies nothing is drawn or sent, but the restoring, reading back and display below
  // still take place.
  if (n > 0) {
    DocumentApercu doc;
    DessinerPages(job, g, doc);
    doc.copies = n;
    NomClasseurParDefaut(d, doc.nom);
    job.hote.AvantImpression();
    res = job.imprimante.Imprimer(doc, 1, doc.NombrePages(), job.echelle,
                                  [&](int fait, int total) { job.hote.Progression(fait, total); });
    job.hote.ApresImpression();
  }
  // Only the two flags set above are put back; other changes made to the state while drawing are
  // kept.
  job.etat.ImpressionSansScores = avant.ImpressionSansScores;
  job.etat.ImpressionVierge = avant.ImpressionVierge;
  if (AvecSauvegarde(g)) job.hote.RouvrirClasseur(d);
  job.hote.AfficherFeuilleActive();
  return res;
}

// With sorte "frais" and an open binder whose file stem is "journee", the result is
// "frais_journee". A base that is blank after trimming leaves "frais" alone, without the
// underscore.
std::string NomDocument(TDATA& d, const std::string& sorte, bool deLaFeuille) {
  std::string base;
  if (deLaFeuille)
    NomClasseurParDefaut(d, base);
  else if (!d.CheminClasseur.empty())
    base = TexteChemin(d.CheminClasseur.stem());
  base = Rogner(base);
  return base.empty() ? sorte : sorte + "_" + base;
}

// Two copies asked, no page out and no cancel is a refusal; a cancelled job or a count of 0 is
// not, so neither should bring up the warning.
bool ImpressionRefusee(const ResultatImpression& r) { return !r.annule && r.copies > 0 && r.pages == 0; }

void SignalerImpressionRefusee(TDATA& d) {
  d.Messages.Avertir(cp("L'impression n'a pas pu être lancée : l'imprimante est indisponible.\rAbandon\r"));
}

// The open binder is tested first, then the team swap is confirmed for the two separate forms
// only; either failure returns nothing.
std::optional<CommandeEditions> CommandeFicheComposition(TDATA& d, MenuCompo m) {
  if (d.CheminClasseur.empty()) {
    d.Messages.Avertir(cp(kAucuneFeuille));
    return std::nullopt;
  }
  if ((m == MenuCompo::Separes || m == MenuCompo::SeparesA5) &&
      !d.Messages.Confirmer(cp("Avez-vous effectué l'inversion des équipes si nécessaire")))
    return std::nullopt;
  const int code = d.FeuilleCourante.GENREFEUILLE;
  switch (m) {
    case MenuCompo::MemeFeuille:
      return CommandeEditions{code, COMPO_MEME_FEUILLE};
    case MenuCompo::Separes:
      return CommandeEditions{code, COMPO_SEPARES};
    case MenuCompo::SansNoms:
      return CommandeEditions{code, COMPO_SANS_NOMS};
    case MenuCompo::Vierges:
      return CommandeEditions{code, COMPO_VIERGES};
    case MenuCompo::SeparesA5:
      return CommandeEditions{code, COMPO_A5};
    case MenuCompo::ToutesRencontres:
      break;
  }
  // The form for all matches carries the fixed tag 40 instead of the current sheet's code, since
  // it is not tied to one sheet.
  return CommandeEditions{40, COMPO_TOUTES_FEUILLES};
}

}  // namespace talvo::editions
