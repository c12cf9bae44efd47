#pragma once
// The Bluetooth window's logic: the manager and its server opened at start-up, the paired devices
// and their aliases, the pairing answers, the export of game sheets and files to a device, the
// reception of returned game sheets, and the event log. The window shows its state and forwards
// the user's commands; everything else happens here.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bluetooth/fiches_retournees.h"
#include "bluetooth/obex.h"
#include "bluetooth/transport.h"

class TDATA;

namespace talvo {
class CoffreSecrets;
}

namespace talvo::bt {

struct LigneAppareil {
  std::string adresse;  // 12 hexadecimal digits
  std::string nom;      // code page 1252, as shown
  std::string alias;
  int radio = 0;
};
struct LigneClient {
  std::string adresse;
  std::string nom;
  int connexion = 0;
};

// What the window does for the logic.
class VueBluetooth {
 public:
  virtual ~VueBluetooth() = default;
  virtual void LigneJournal(const std::string& ligne) = 0;  // appended to the log
  virtual void JournalVide() = 0;
  virtual void EtatChange() = 0;           // lists, labels, progress: read them again
  virtual int AppareilChoisi() const = 0;  // row of the device list, -1 when none
  virtual void OuvrirMenuExport() = 0;
  // A call to Tic in about ms milliseconds (the end of a packet's wait).
  virtual void ArmerTic(int ms) = 0;
};

enum class GenreExport { Aucun = 0, Toutes = 1, Une = 2, Pdf = 3, Fichier = 4 };

class LiaisonBluetooth : public EcouteurTransport {
 public:
  static constexpr int kLignesJournalMax = 5000;
  // creerPdf: writes the current sheet's PDF to the path, false when refused (reported).
  LiaisonBluetooth(TDATA& d, Transport& t, CoffreSecrets& coffre,
                   std::function<bool(const std::filesystem::path&)> creerPdf);
  ~LiaisonBluetooth() override;
  void DefinirVue(VueBluetooth* v) { vue_ = v; }

  // life of the run
  void FormCreate();
  void FormShow();
  void FormDestroy();
  void FermerGestionnaire();
  void wclBluetoothManagerAfterOpen();
  std::optional<int> RadioDisponible();
  std::string NomAppareil(Adresse a);

  // commands
  void btDiscoverClick();
  void btAliasClick();
  void btClearClick();
  void btSelectFileClick();
  void ExportFicheDePartieClick();
  void uneficheClick();
  void LafeuilleauformatPDF1Click();
  void Unautrefichier1Click();
  void btConnectClick();
  void BTNouvrirSessionClick();
  void btSendFileClick();
  void btDisconnectClick();
  void btAbortClick();
  // The end of a packet's wait, and any late work of the reception.
  void Tic();

  // Integration of the pending sheets runs through here: received packets wait meanwhile.
  void PendantIntegration(const std::function<void()>& f);
  bool IntegrationEnCours() const { return integration_; }

  // state shown by the window
  const std::vector<LigneAppareil>& Appareils() const { return appareils_; }
  const std::vector<LigneClient>& Clients() const { return clients_; }
  const std::deque<std::string>& Journal() const { return journal_; }
  GenreExport Genre() const { return genre_; }
  const std::string& EtiquetteFiche() const { return etiquette_; }  // LBnroFiche
  const std::string& ModeEnvoi() const { return mode_; }
  const std::string& Fichier() const { return fichier_; }  // edFileName (code page 1252)
  void DefinirFichier(std::string f) { fichier_ = std::move(f); }
  const std::string& ExportVers() const { return exportVers_; }
  bool SessionVisible() const { return sessionVisible_; }
  uint64_t ProgressionMax() const { return progressionMax_; }
  uint64_t ProgressionPosition() const { return progressionPos_; }
  bool ClientObexPresent() const { return obex_ != nullptr; }
  bool ServeurEnEcoute() const { return ecoute_; }

  // The installation's pairing codes: made at random on first use and kept in the secret store.
  uint32_t PasskeyInstallation();
  std::string PinInstallation();

  // EcouteurTransport
  void ServeurEcoute(int canal) override;
  void ServeurConnexion(const ConnexionServeur& c, int code) override;
  void ServeurDonnees(const ConnexionServeur& c, std::string_view octets) override;
  void ServeurDeconnexion(const ConnexionServeur& c, int raison) override;
  void ServeurFerme(int raison) override;
  void ClientConnecte(int code) override;
  void ClientDonnees(std::string_view octets) override;
  void ClientDeconnecte(int raison) override;
  bool ComparaisonNumerique(Adresse a, uint32_t nombre) override;
  std::optional<uint32_t> DemandePasskey(Adresse a) override;
  std::optional<std::string> DemandePin(Adresse a) override;
  bool AutorisationAppairage(Adresse a) override;
  void NotificationPasskey(Adresse a, uint32_t passkey) override;
  void AuthentificationTerminee(Adresse a, int code) override;

 private:
  void Ecrire(const std::string& ligne);
  void Changer();
  bool RefusClasseur();
  void Erreur(const std::string& prefixe, int code);
  void StockerPaquet(const std::string& paquet);
  void ControlerTamponsClient();
  std::string Peripherique(Adresse a);

  TDATA& d_;
  Transport& t_;
  CoffreSecrets& coffre_;
  std::function<bool(const std::filesystem::path&)> creerPdf_;
  VueBluetooth* vue_ = nullptr;

  std::vector<LigneAppareil> appareils_;
  std::vector<LigneClient> clients_;
  std::deque<std::string> journal_;
  bool ecoute_ = false;
  int radioEcoute_ = 0;

  GenreExport genre_ = GenreExport::Aucun;
  std::string etiquette_ = "0";
  std::string mode_;
  std::string fichier_;
  std::string exportVers_;
  bool sessionVisible_ = false;
  uint64_t progressionMax_ = 0, progressionPos_ = 0;
  std::shared_ptr<ClientObex> obex_;  // held by the reader while it works

  std::string FicheRecue;
  std::map<int, Reassembleur> reassembleurs_;  // by server connection
  std::vector<std::string> enAttente_;         // packets received while integrating
  bool integration_ = false;
  std::optional<uint32_t> passkey_;
  std::optional<std::string> pin_;
};

// Peer bytes as a log shows them: control characters and bytes 0x7F to 0x9F as \xNN.
std::string EchapperOctets(std::string_view octets);

}  // namespace talvo::bt
