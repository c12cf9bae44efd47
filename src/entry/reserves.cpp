/*
 * Lists, rewrites and edits the reserves of the current sheet together with the captains'
 * signatures attached to them. A reserve record is keyed from a slot index counted from 0, while
 * its signatures sit in CDSsignatures under codes computed from a slot number counted from 1, so
 * each path converts between the two. EnregistrerReserves rewrites the whole list and recodes the
 * signatures to match. SaisieReserve edits one slot: its constructor takes the stored signatures
 * out of the table, and Valider or Abandonner then settles what becomes of them.
 */
#include "entry/reserves.h"

#include <map>

#include "core/accesseurs.h"
#include "core/classeur.h"
#include "core/requetes.h"
#include "core/signatures_feuille.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "platform/cp1252.h"

using talvo::cp;

namespace {

using talvo::Value;

// Read afresh at each call, so an open SaisieReserve works on whichever sheet is current at that
// moment; the current sheet must stay the same until the entry ends.
int Feuille(TDATA& d) { return d.FeuilleCourante.IDFEUILLE; }

// Pads 0 to 9 only: 5 gives "05", 12 gives "12", and a negative number is written as it is.
std::string DeuxChiffres(int n) { return n >= 0 && n < 10 ? "0" + std::to_string(n) : std::to_string(n); }

// The signature rows of sheet F whose code is one of codes, taken out of the table (all columns).
std::vector<std::vector<Value>> Retirer(TDATA& d, int F, const std::vector<int>& codes) {
  std::vector<std::vector<Value>> lignes;
  talvo::Table& t = d.CDSsignatures;
  const int colF = t.FieldIndex("IDfeuille"), colCode = t.FieldIndex("CODE");
  // Without both key columns no row can be matched, so nothing is deleted either.
  if (colF < 0 || colCode < 0) return lignes;
  // Going from the last row down keeps the indexes still to visit valid after DeleteRow; inserting
  // at the front of lignes then gives the rows back in table order.
  for (int r = t.RowCount() - 1; r >= 0; --r) {
    if (talvo::EntierDe(t.Get(r, colF)) != F) continue;
    const int code = talvo::EntierDe(t.Get(r, colCode));
    bool pris = false;
    for (int c : codes) pris = pris || c == code;
    if (!pris) continue;
    std::vector<Value> cellules;
    // The whole row is copied before the delete, since Remettre appends it again from these cells
    // alone.
    for (int f = 0; f < t.FieldCount(); ++f) cellules.push_back(t.Get(r, f));
    lignes.insert(lignes.begin(), std::move(cellules));
    t.DeleteRow(r);
  }
  return lignes;
}

// Rows go to the end of the table with the sheet and code they had, so they are found again by
// code, not by position.
void Remettre(TDATA& d, std::vector<std::vector<Value>> lignes) {
  for (auto& l : lignes) d.CDSsignatures.AppendRow(std::move(l));
}

// Returns false so that a check can warn and refuse in one return statement.
bool Refus(TDATA& d, const char* texte) {
  d.Messages.Avertir(cp(texte));
  return false;
}

// Here k counts from 1: slot 1 has codes 7 and 8, slot 4 has 13 and 14. Any captain other than 0
// is taken as X.
int CodeCapitaine(int k, int capitaine) {
  return capitaine == 0 ? CodeSignatureReserveA(k) : CodeSignatureReserveX(k);
}

// INT32_MIN serves as the "no number" answer, so that a typed 0 still counts as a number.
bool SansNombre(const std::string& s) { return ExtraireEntierSur(s, 1, INT32_MIN) == INT32_MIN; }

}  // namespace

std::array<typeReserve, RESERVES_PAR_FEUILLE> ReservesFeuille(TDATA& d) {
  std::array<typeReserve, RESERVES_PAR_FEUILLE> l;
  for (int k = 0; k < RESERVES_PAR_FEUILLE; ++k) l[size_t(k)] = LireReserve(d, CleReserve(Feuille(d), k));
  return l;
}

// k counts from 1 here, unlike the index of the array ReservesFeuille returns.
std::vector<std::string> CellulesReserve(TDATA& d, int k, const typeReserve& r) {
  std::vector<std::string> c(10);
  if (r.GENRERESERVE != 0) {
    c[0] = r.GENRERESERVE == 1 ? cp("Réserve") : cp("Réclamation");
    c[1] = std::to_string(r.HEURE);
    c[2] = DeuxChiffres(r.MINUTE);
    c[3] = std::to_string(r.SCOREA);
    c[4] = std::to_string(r.SCOREX);
    c[5] = r.NOTERESERVE;
    c[6] = r.DEPOT == 0 ? "A" : r.DEPOT == 1 ? "X" : "";
    c[8] = r.REMARQUE_A == 0 ? "abs" : r.REMARQUE_A == 1 ? "refus" : "";
    c[9] = r.REMARQUE_X == 0 ? "abs" : r.REMARQUE_X == 1 ? "refus" : "";
  }
  // Outside the test on the kind, so a signature shows even on a slot without a reserve. Both
  // captains give "A X".
  if (SignatureExiste(d, Feuille(d), CodeSignatureReserveA(k))) c[7] += "A ";
  if (SignatureExiste(d, Feuille(d), CodeSignatureReserveX(k))) c[7] += "X";
  return c;
}

// True means refused, the opposite sense of Refus.
bool RefusNombreReserves(TDATA& d) {
  if (NombreReserves(d) < RESERVES_PAR_FEUILLE) return false;
  d.Messages.Avertir(cp("Le nombre maximum de réclamations / réserves est atteint\rabandon"));
  return true;
}

void EnregistrerReserves(TDATA& d, const std::array<typeReserve, RESERVES_PAR_FEUILLE>& liste) {
  const int F = Feuille(d);
  std::vector<int> codes;
  for (int k = 1; k <= RESERVES_PAR_FEUILLE; ++k) {
    codes.push_back(CodeSignatureReserveA(k));
    codes.push_back(CodeSignatureReserveX(k));
  }
  // Signatures leave the table before any code changes; recoding them in place could make a moved
  // one collide with one not yet moved.
  auto signatures = Retirer(d, F, codes);
  for (int k = 0; k < RESERVES_PAR_FEUILLE; ++k) SupprimerReserve(d, CleReserve(F, k));
  // old code -> new code of the signatures that follow their reserve
  std::map<int, int> nouveauCode;
  // Next free index among the kept reserves. With texts in slots 1 and 3 only, slot 3 is written
  // at index 1 and its signature codes 11 and 12 become 9 and 10.
  int c = 0;
  for (int k = 0; k < RESERVES_PAR_FEUILLE; ++k) {
    typeReserve r = liste[size_t(k)];
    // The text alone decides: a record with a blank one is dropped whatever its other fields hold.
    if (Rogner(r.NOTERESERVE).empty()) continue;
    r.IDRESERVE = CleReserve(F, c);
    EcrireReserve(d, r, r.IDRESERVE);
    nouveauCode[CodeSignatureReserveA(k + 1)] = CodeSignatureReserveA(c + 1);
    nouveauCode[CodeSignatureReserveX(k + 1)] = CodeSignatureReserveX(c + 1);
    ++c;
  }
  const int colCode = d.CDSsignatures.FieldIndex("CODE");
  for (auto& l : signatures) {
    const auto it = nouveauCode.find(talvo::EntierDe(l[size_t(colCode)]));
    // The rows are already out of the table, so skipping one here is what deletes the signature of
    // a dropped slot.
    if (it == nouveauCode.end()) continue;
    l[size_t(colCode)] = Value(static_cast<int32_t>(it->second));
    d.CDSsignatures.AppendRow(std::move(l));
  }
  EnregistrerClasseur(d, 0);
}

// k counts from 1. With the old signatures out of the table, ASigne reports only what is signed
// during this entry.
SaisieReserve::SaisieReserve(TDATA& d, int k) : d_(d), k_(k) {
  misesDeCote_ = Retirer(d_, Feuille(d_), {CodeSignatureReserveA(k_), CodeSignatureReserveX(k_)});
  const typeReserve r = LireReserve(d_, CleReserve(Feuille(d_), k_ - 1));
  // A blank record leaves the defaults of champs_, with choices at -1 and empty boxes, instead of
  // showing zeros nobody typed.
  if (r.IDRESERVE == 0 && r.GENRERESERVE == 0 && r.NOTERESERVE.empty()) return;
  champs_.heures = DeuxChiffres(r.HEURE);
  champs_.minutes = DeuxChiffres(r.MINUTE);
  champs_.scoreA = std::to_string(r.SCOREA);
  champs_.scoreX = std::to_string(r.SCOREX);
  champs_.texte = r.NOTERESERVE;
  champs_.genre = r.GENRERESERVE;
  champs_.depot = r.DEPOT;
  champs_.remarqueA = r.REMARQUE_A;
  champs_.remarqueX = r.REMARQUE_X;
}

SaisieReserve::~SaisieReserve() {
  if (!termine_) Abandonner();
}

// Changes the caller's c, not champs_. Valider accepts a remark in place of a signature, so the
// two are not kept side by side.
void SaisieReserve::ChoisirRemarque(ChampsReserve& c, int capitaine, int remarque) {
  (capitaine == 0 ? c.remarqueA : c.remarqueX) = remarque;
  SupprimerSignature(d_, Feuille(d_), CodeCapitaine(k_, capitaine));
}

bool SaisieReserve::ASigne(int capitaine) const {
  return SignatureExiste(d_, Feuille(d_), CodeCapitaine(k_, capitaine));
}

int SaisieReserve::CodeSignature(int capitaine) const { return CodeCapitaine(k_, capitaine); }

bool SaisieReserve::DemanderSignature(int capitaine) {
  if (!ASigne(capitaine)) return true;
  talvo::Message m;
  m.kind = talvo::MsgKind::Confirmation;
  m.caption = "signature";
  m.text = cp("La signature existe déjà");
  m.buttons = {talvo::MsgButton::Yes, talvo::MsgButton::No, talvo::MsgButton::Cancel};
  // Captions follow the order of the buttons: Yes is "Modifier", No is "Supprimer", Cancel is
  // "Abandon". Only Yes returns true, and the existing signature is still in the table at that
  // point.
  m.style.buttonCaptions = {"Modifier", "Supprimer", "Abandon"};
  const talvo::MsgButton r = d_.Messages.Show(m);
  if (r == talvo::MsgButton::Yes) return true;
  if (r == talvo::MsgButton::No) SupprimerSignature(d_, Feuille(d_), CodeCapitaine(k_, capitaine));
  return false;
}

// A refusal leaves termine_ false and the set-aside signatures untouched, so the entry can be
// corrected and validated again, or abandoned.
bool SaisieReserve::Valider(const ChampsReserve& c) {
  const int F = Feuille(d_);
  if (c.genre < 0) return Refus(d_, "vous devez sélectionner Réserve ou Réclamation !\r");
  if (c.genre == 0) {
    SupprimerReserve(d_, CleReserve(F, k_ - 1));
    // the reserve goes with its signatures
    SupprimerSignature(d_, F, CodeSignatureReserveA(k_));
    SupprimerSignature(d_, F, CodeSignatureReserveX(k_));
    // Emptied so that no later step can put back signatures of a deleted reserve.
    misesDeCote_.clear();
    termine_ = true;
    return true;
  }
  if (Rogner(c.texte).empty()) return Refus(d_, "description non saisie.\r");
  if (SansNombre(c.heures)) return Refus(d_, "heure non saisie.\r");
  if (SansNombre(c.minutes)) return Refus(d_, "minute non saisie.\r");
  if (SansNombre(c.scoreA)) return Refus(d_, "score A non saisi.\r");
  if (SansNombre(c.scoreX)) return Refus(d_, "score X non saisi.\r");
  // The boxes are known to hold numbers by now, so the default of 0 cannot hide a missing one.
  const int heure = ExtraireEntierSur(c.heures, 1, 0), minute = ExtraireEntierSur(c.minutes, 1, 0);
  if (heure < 0 || heure > 23) return Refus(d_, "heure impossible : de 0 à 23.\r");
  if (minute < 0 || minute > 59) return Refus(d_, "minute impossible : de 0 à 59.\r");
  if (ExtraireEntierSur(c.scoreA, 1, 0) < 0) return Refus(d_, "score A négatif.\r");
  if (ExtraireEntierSur(c.scoreX, 1, 0) < 0) return Refus(d_, "score X négatif.\r");
  if (c.depot < 0) return Refus(d_, "Origine du dépot non saisi.\r");
  // Each captain must have signed during this entry or carry a remark; a signature from before the
  // opening does not count.
  if (c.remarqueA < 0 && !ASigne(0)) return Refus(d_, "Signature capitaineA.\r");
  if (c.remarqueX < 0 && !ASigne(1)) return Refus(d_, "Signature capitaineX.\r");
  typeReserve r;
  r.IDRESERVE = CleReserve(F, k_ - 1);
  r.HEURE = heure;
  r.MINUTE = minute;
  r.SCOREA = ExtraireEntierSur(c.scoreA, 1, 0);
  r.SCOREX = ExtraireEntierSur(c.scoreX, 1, 0);
  r.GENRERESERVE = c.genre;
  r.NOTERESERVE = Rogner(c.texte);
  r.DEPOT = c.depot;
  r.REMARQUE_A = c.remarqueA;
  r.REMARQUE_X = c.remarqueX;
  EcrireReserve(d_, r, r.IDRESERVE);
  misesDeCote_.clear();
  termine_ = true;
  // Set only here, so deleting the slot with kind 0 also returns true but leaves Stocke() false.
  stocke_ = true;
  return true;
}

// Signatures made during the entry are deleted before the old ones return, otherwise a captain
// could have two rows under one code. The reserve record needs no undoing, as only Valider writes
// it. termine_ makes a second call, the destructor's included, do nothing.
void SaisieReserve::Abandonner() {
  if (termine_) return;
  const int F = Feuille(d_);
  SupprimerSignature(d_, F, CodeSignatureReserveA(k_));
  SupprimerSignature(d_, F, CodeSignatureReserveX(k_));
  Remettre(d_, std::move(misesDeCote_));
  misesDeCote_.clear();
  termine_ = true;
}
