#pragma once
// The application's services of the run: the server exchange (settings, clients, network and
// login state), the licence look-ups, the mail composer, the printer choices, the progress window
// of transfers and the competition picker. The main window makes this object once, when it is built, and
// every command family and window that needs a service takes it (or the part it needs) by reference when it
// is built. The network state and the secret store are given: the system's in the program, doubles of
// tests/support in tests.
#include <memory>

class QWidget;
class ServeurLicences;
class TDATA;
class TFchoixEpreuveDivision;
class TFidentificationZudorud;
class TFmessagerie;
class TFprogressBar;

namespace talvo {
class CoffreSecrets;
class ConnexionMemorisee;
class EtatReseau;
class ServicesServeur;
namespace editions {
struct ChoixImprimante;
}
}  // namespace talvo

class ServicesApplication {
 public:
  // reseau, coffre and fenetre outlive this object; fenetre is the parent of the service windows.
  ServicesApplication(TDATA& d, QWidget& fenetre, const talvo::EtatReseau& reseau,
                      talvo::CoffreSecrets& coffre);
  ~ServicesApplication();
  ServicesApplication(const ServicesApplication&) = delete;
  ServicesApplication& operator=(const ServicesApplication&) = delete;

  // The network state of the run: once a connection is seen it is kept (start-up asks again).
  talvo::ConnexionMemorisee& Internet() { return *internet_; }
  talvo::CoffreSecrets& Coffre() { return coffre_; }
  talvo::ServicesServeur& Serveur() { return *serveur_; }
  // Licence look-ups through the central server's client and the network state.
  ServeurLicences& Licences() { return *licences_; }
  // The printer, paper and margins chosen for the run: every window that prints sets up its jobs
  // from them, and the printer dialogs write them back.
  talvo::editions::ChoixImprimante& ChoixImpression() { return *impression_; }
  // The windows of the run, made at their first use and kept.
  TFmessagerie& Messagerie();
  TFprogressBar& Progression();
  TFchoixEpreuveDivision& ChoixEpreuveDivision();
  // The organism login, one for every command that asks it: its login and code stay between
  // showings, its password does not.
  TFidentificationZudorud& IdentificationOrganisme();

 private:
  TDATA& d_;
  QWidget& fenetre_;
  talvo::CoffreSecrets& coffre_;
  std::unique_ptr<talvo::ConnexionMemorisee> internet_;
  std::unique_ptr<talvo::ServicesServeur> serveur_;
  std::unique_ptr<ServeurLicences> licences_;
  std::unique_ptr<talvo::editions::ChoixImprimante> impression_;
  TFmessagerie* messagerie_ = nullptr;  // children of the window
  TFprogressBar* progression_ = nullptr;
  TFchoixEpreuveDivision* choix_ = nullptr;
  TFidentificationZudorud* organisme_ = nullptr;
};
