/*
 * Moves the chief referee's identity and complementary report between the window and the current
 * sheet. Opening fills in missing phones from the contact book; saving trims the fields, checks
 * them, stores the report text in its table row and then, if nothing stops it, copies the identity
 * to the sheet's header and writes the binder. The report row is keyed by the sheet number, and
 * the PDF name is built from the same current sheet.
 */
#include "refereeing/rapport_ja.h"

#include "bases/contacts.h"
#include "core/classeur.h"
#include "core/feuille_courante.h"
#include "core/signatures_feuille.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "refereeing/feuille_frais.h"

namespace talvo {

IdentiteRapportJA OuvrirIdentiteRapportJA(TDATA& d) {
  typeFeuille& f = d.FeuilleCourante;
  if (Rogner(f.TELDOMJA).empty()) f.TELDOMJA = TelephoneContact(d, f.NUMEROLICENCEJA, "D");
  if (Rogner(f.TELMOBJA).empty()) f.TELMOBJA = TelephoneContact(d, f.NUMEROLICENCEJA, "M");
  return {f.NOMJA, f.PRENOMJA, f.NUMEROLICENCEJA, f.NOMCLUBJA, f.EMAILJA, f.TELDOMJA, f.TELMOBJA};
}

std::string RapportStocke(TDATA& d, int F) {
  Table& t = d.CDSrapportRencontre;
  // An inactive table and a sheet without a row both give an empty text, which the caller can't
  // tell from an empty report.
  if (!t.Active()) return {};
  const int r = t.FindRow("IDrapportRencontre", Value(int32_t{F}));
  return r < 0 ? std::string() : TexteDe(t.Get(r, "RAPPORTCOMPLEMENTAIRE"));
}

bool EnregistrerRapportJA(TDATA& d, const IdentiteRapportJA& id, const std::string& rtf, bool avecMessages) {
  const IdentiteRapportJA t{Rogner(id.nom),         Rogner(id.prenom), Rogner(id.licence),
                            Rogner(id.association), Rogner(id.email),  Rogner(id.telDomicile),
                            Rogner(id.telPortable)};
  std::string manque;
  if (t.nom.empty()) manque += cp("Champ nom non saisi.\r");
  if (t.prenom.empty()) manque += cp("Champ prénom non saisi.\r");
  if (t.licence.empty()) manque += cp("Champ licence non saisi.\r");
  if (t.association.empty()) manque += cp("Champ association non saisi.\r");
  if (t.email.empty()) manque += cp("Champ email non saisi.\r");
  // One phone of the two is enough.
  if (t.telDomicile.empty() && t.telPortable.empty()) manque += cp("Tél  non saisi.\r");
  // Without messages, empty fields don't block: they are written to the sheet as they are.
  const bool impossible = avecMessages && !manque.empty();
  if (impossible) d.Messages.Avertir(manque + "\rSauvegarde impossible");
  const int F = d.FeuilleCourante.IDFEUILLE;
  if (avecMessages && !SignatureExiste(d, F, SIGNATURE_JA_RECTO))
    d.Messages.Avertir("Signature non saisie.\r");
  Table& r = d.CDSrapportRencontre;
  // The text goes into the table even when fields are missing; the refusal below only holds back
  // the identity and the writing of the binder.
  if (r.Active()) {
    int l = r.FindRow("IDrapportRencontre", Value(int32_t{F}));
    if (l < 0) {
      l = r.AppendRow();
      r.Set(l, "IDrapportRencontre", Value(int32_t{F}));
    }
    r.Set(l, "RAPPORTCOMPLEMENTAIRE", Value(rtf));
  }
  if (impossible) return false;
  typeFeuille& f = d.FeuilleCourante;
  f.NOMJA = t.nom;
  f.PRENOMJA = t.prenom;
  f.NUMEROLICENCEJA = t.licence;
  f.NOMCLUBJA = t.association;
  f.EMAILJA = t.email;
  f.TELDOMJA = t.telDomicile;
  f.TELMOBJA = t.telPortable;
  EnregistrerFeuille(d, F);
  EnregistrerClasseur(d);
  return true;
}

std::string NomPDFRapportJA(TDATA& d, bool pourMail) {
  const typeFeuille& f = d.FeuilleCourante;
  return NomFichierValide("rapportJA_PH" + f.PHASE + (pourMail ? "_J" : "J") + f.NUMEROJOURNEE +
                          SuffixePDFRencontre(d));
}

std::filesystem::path CheminPDFRapportJA(TDATA& d, bool pourMail) {
  return d.Racine / "TALVOpdf" / NomFichierSur(NomPDFRapportJA(d, pourMail) + ".pdf");
}

}  // namespace talvo
