#pragma once
// Result codes of the Bluetooth layer (0 for success) and their French texts. Codes lie in blocks
// of 0x1000, one block per subsystem; the texts are code page 1252, shown exactly as stored
// (leading tab included).
#include <cstdint>
#include <string>

namespace talvo::bt {

enum CodeBluetooth : int32_t {
  kSucces = 0,
  kArgumentInvalide = 0x10000,
  kMemoire = 0x10001,
  kConnexionActive = 0x30000,
  kConnexionInactive = 0x30001,
  kConnexionInterrompue = 0x30005,
  kConnexionTermineeUtilisateur = 0x30006,
  kConnexionFermee = 0x30008,
  kObexNonConnecte = 0x31000,
  kObexDejaConnecte = 0x31001,
  kObexOperationEnCours = 0x31002,
  kObexRefuse = 0x31003,           // the peer answered a request with a failure response
  kObexReponseInvalide = 0x31004,  // a reply that is not an OBEX response
  kObexAbandon = 0x31005,          // the put was aborted on our side
  kObexAucuneOperation = 0x31006,
  kObexFichierIllisible = 0x31007,
  kObexDeconnecteDistant = 0x3102B,
  kAccesRefuse = 0x40000,
  kGestionnaireFerme = 0x50000,
  kOuvertureGestionnaire = 0x50002,
  kPiloteAbsent = 0x50004,
  kMaterielAbsent = 0x50005,
  kDelaiDepasse = 0x50020,
  kEchecConnexion = 0x50023,
  kDistantIntrouvable = 0x50024,
  kNonJumele = 0x50028,
  kEchecAuthentification = 0x5002A,
  kClientNonConnecte = 0x50031,
  kServiceIntrouvable = 0x50036,
  kRfcommDeconnecteDistant = 0x50042,
  kEnvoiEchoue = 0x5004E,
  kPaquetTropLong = 0x5004F,  // a returned packet longer than the reception buffer
};

// The list (1 to 7) that holds the code's text, 0 when no list does (below 0, above 500000).
int ListeDuCode(int32_t code);
// The code's text, empty when the table has none.
std::string TexteErreurBluetooth(int32_t code);

}  // namespace talvo::bt
