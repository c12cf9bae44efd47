#pragma once
// The Bluetooth layer as the rest of the program sees it: radios, paired devices and their names,
// the RFCOMM server that receives the returned game sheets, one RFCOMM client, and the pairing
// requests of the system. Every operation answers a result code (erreurs_bluetooth.h); events
// arrive on the user-interface thread through the listener.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talvo::bt {

using Adresse = uint64_t;  // 48-bit device address
// 12 upper-case hexadecimal digits.
std::string TexteAdresse(Adresse a);
// The text read back as a hexadecimal number; none when it is not one of 1 to 12 digits.
std::optional<Adresse> AdresseDeTexte(std::string_view texte);

inline constexpr char kUuidService[] = "8556bc54-1d8e-4c1e-8108-cf5140653333";
inline constexpr char kUuidObexPush[] = "00001105-0000-1000-8000-00805f9b34fb";
inline constexpr char kNomService[] = "WCL SPP Server";

struct ServiceRfcomm {
  std::string uuid;
  std::string nom;
  bool authentification = true;
  bool chiffrement = true;
};

// A server connection: its id within the run, the peer and the radio that serves it.
struct ConnexionServeur {
  int id = 0;
  Adresse adresse = 0;
  int radio = 0;
};

class EcouteurTransport {
 public:
  virtual ~EcouteurTransport() = default;
  // server
  virtual void ServeurEcoute(int canal) = 0;
  virtual void ServeurConnexion(const ConnexionServeur& c, int code) = 0;
  virtual void ServeurDonnees(const ConnexionServeur& c, std::string_view octets) = 0;
  virtual void ServeurDeconnexion(const ConnexionServeur& c, int raison) = 0;
  virtual void ServeurFerme(int raison) = 0;
  // client
  virtual void ClientConnecte(int code) = 0;
  virtual void ClientDonnees(std::string_view octets) = 0;
  virtual void ClientDeconnecte(int raison) = 0;
  // pairing requested by a device; the answers go back to the system
  virtual bool ComparaisonNumerique(Adresse a, uint32_t nombre) = 0;
  virtual std::optional<uint32_t> DemandePasskey(Adresse a) = 0;
  virtual std::optional<std::string> DemandePin(Adresse a) = 0;
  virtual bool AutorisationAppairage(Adresse a) = 0;  // pairing without a code
  virtual void NotificationPasskey(Adresse a, uint32_t passkey) = 0;
  virtual void AuthentificationTerminee(Adresse a, int code) = 0;
};

class Transport {
 public:
  virtual ~Transport() = default;
  void DefinirEcouteur(EcouteurTransport* e) { ecouteur_ = e; }

  // the manager
  virtual int Ouvrir() = 0;
  virtual void Fermer() = 0;
  virtual bool Ouvert() const = 0;
  // radios, in the system's order
  virtual int NombreRadios() = 0;
  virtual bool RadioDisponible(int radio) = 0;
  virtual std::string PileRadio(int radio) = 0;  // the stack's name
  virtual int Appaires(int radio, std::vector<Adresse>& adresses) = 0;
  virtual int NomDistant(int radio, Adresse a, std::string& nomUtf8) = 0;
  // RFCOMM server on a radio; ServeurEcoute follows
  virtual int Ecouter(int radio, const ServiceRfcomm& s) = 0;
  // RFCOMM client; ClientConnecte follows with the outcome
  virtual int ConnecterClient(int radio, Adresse a, const ServiceRfcomm& s, int delaiMs) = 0;
  virtual bool ClientEstConnecte() const = 0;
  virtual int EcrireClient(std::string_view octets) = 0;
  virtual int DeconnecterClient() = 0;
  virtual int TamponsClient(int& lecture, int& ecriture) = 0;

 protected:
  EcouteurTransport* ecouteur_ = nullptr;
};

}  // namespace talvo::bt
