#pragma once
// The reserves and claims of the current sheet, without their windows: the four slots, the entry
// with its pending signatures, and the save that renumbers the slots with their signatures.
#include <array>
#include <string>
#include <vector>

#include "core/types.h"
#include "platform/table.h"

class TDATA;

constexpr int RESERVES_PAR_FEUILLE = 4;

// Signature codes of captain A and captain X of slot k (1..4).
constexpr int CodeSignatureReserveA(int k) { return 2 * k + 5; }
constexpr int CodeSignatureReserveX(int k) { return 2 * k + 6; }

// The four slots of the current sheet as stored (blank records where none).
std::array<typeReserve, RESERVES_PAR_FEUILLE> ReservesFeuille(TDATA& d);
// The cells of a grid row (columns 1 to 10) of a slot; all empty for a slot without a reserve,
// except the signatures present.
std::vector<std::string> CellulesReserve(TDATA& d, int k, const typeReserve& r);
// "Le nombre maximum de réclamations / réserves est atteint\rabandon" when the sheet has four.
bool RefusNombreReserves(TDATA& d);
// The list's save: the sheet's reserves rewritten from slot 1 without gaps (those with a text),
// their captains' signatures moving with them, those of a dropped slot deleted; the binder written.
void EnregistrerReserves(TDATA& d, const std::array<typeReserve, RESERVES_PAR_FEUILLE>& liste);

// The entry's controls. genre: -1 none, 0 "Néant", 1 "Réserve", 2 "Réclamation"; depot -1, 0, 1;
// remarques -1, 0 absent, 1 refuses.
struct ChampsReserve {
  int genre = -1;
  int depot = -1;
  std::string heures, minutes, scoreA, scoreX;
  std::string texte;
  int remarqueA = -1, remarqueX = -1;
};

// One opening of slot k: its signatures are set aside until "   ok" (kept away: they must be
// signed again) or "   abandon" (put back).
class SaisieReserve {
 public:
  SaisieReserve(TDATA& d, int k);
  ~SaisieReserve();  // an entry left without ok is abandoned
  SaisieReserve(const SaisieReserve&) = delete;
  SaisieReserve& operator=(const SaisieReserve&) = delete;

  const ChampsReserve& Champs() const { return champs_; }
  int Emplacement() const { return k_; }
  // A remark chosen for a captain (0 A, 1 X) deletes that captain's signature of the slot.
  void ChoisirRemarque(ChampsReserve& c, int capitaine, int remarque);
  bool ASigne(int capitaine) const;
  int CodeSignature(int capitaine) const;
  // A captain's signature button: true when the pad is to be opened. A captain who has signed is
  // asked first ("La signature existe déjà": "Modifier" opens the pad, "Supprimer" deletes it).
  bool DemanderSignature(int capitaine);
  // "   ok": checks in order (each refusal a warning), then the slot written. true: the window
  // closes; Stocke() says whether a reserve was written (Tag 1).
  bool Valider(const ChampsReserve& c);
  void Abandonner();
  bool Stocke() const { return stocke_; }

 private:
  TDATA& d_;
  int k_;
  ChampsReserve champs_;
  std::vector<std::vector<talvo::Value>> misesDeCote_;
  bool termine_ = false;
  bool stocke_ = false;
};
