#pragma once
// Object Push client over an RFCOMM connection: CONNECT, PUT of one object (Name, Length, then
// Body packets sized to the peer's maximum and an End-of-Body), ABORT and DISCONNECT. Replies are
// put together from the received bytes; every outcome is one of the Bluetooth result codes.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace talvo::bt {

namespace obex {
constexpr uint8_t kConnect = 0x80, kDisconnect = 0x81, kPut = 0x02, kPutFinal = 0x82, kAbort = 0xFF;
constexpr uint8_t kContinue = 0x90, kSuccess = 0xA0;
constexpr uint8_t kHName = 0x01, kHLength = 0xC3, kHBody = 0x48, kHEndOfBody = 0x49, kHConnectionId = 0xCB;
constexpr uint16_t kPaquetMax = 0xFFFF;  // what we accept
constexpr uint16_t kPaquetMin = 255;     // the smallest maximum a peer may announce
// The name header's text: UTF-16 big-endian, ended by a null character.
std::string NomUnicode(std::string_view utf8);
}  // namespace obex

class ClientObex {
 public:
  struct Evenements {
    std::function<void(int code, const std::string& description)> sessionOuverte;
    std::function<void(int code, const std::string& description)> sessionFermee;
    std::function<void(int code, const std::string& description)> envoiTermine;
    std::function<void(uint64_t total, uint64_t envoye)> progression;
  };
  // ecrire: writes bytes on the connection, a result code.
  ClientObex(std::function<int(std::string_view)> ecrire, Evenements e);

  int Connecter();
  // nomUtf8: the object's bare file name; contenu: its bytes.
  int Envoyer(const std::string& nomUtf8, std::string contenu);
  int Abandonner();
  int Deconnecter();
  // Bytes of the peer.
  void Recevoir(std::string_view octets);
  // The connection ended under the session.
  void Perdu(int raison);

  bool Connecte() const { return etat_ != Etat::Libre && etat_ != Etat::Connexion; }
  bool EnvoiEnCours() const { return etat_ == Etat::Envoi || etat_ == Etat::Abandon; }
  uint16_t PaquetMaxDistant() const { return maxDistant_; }

 private:
  enum class Etat { Libre, Connexion, Pret, Envoi, Abandon, Deconnexion };
  int Ecrire(uint8_t code, const std::string& corps);
  std::string EnTeteConnexion() const;
  void PaquetSuivant();
  void Reponse(uint8_t code, std::string_view paquet);
  void FinEnvoi(int code, const std::string& description);

  std::function<int(std::string_view)> ecrire_;
  Evenements ev_;
  Etat etat_ = Etat::Libre;
  std::string recu_;
  uint16_t maxDistant_ = obex::kPaquetMin;
  bool aIdConnexion_ = false;
  uint32_t idConnexion_ = 0;
  std::string nom_;
  std::string contenu_;
  size_t envoye_ = 0;
  bool premier_ = true;
  bool dernierEnvoye_ = false;
  bool abandonDemande_ = false;
};

}  // namespace talvo::bt
