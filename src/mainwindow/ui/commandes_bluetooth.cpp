/*
 * Owns the Bluetooth link and its window, and writes returned game sheets into the open binder.
 * Construction only builds the transport and the link; Ouvrir makes the window and calls
 * FormCreate once, at the timer's first tick or at the first command that needs them. Integration
 * runs with the timer stopped and reaches the main window through a small adapter. The destructor
 * calls FormDestroy before the window and the link go.
 */
#include "mainwindow/ui/commandes_bluetooth.h"

#include <QEvent>
#include <QTimer>

#include "bluetooth/integration_fiches.h"
#include "bluetooth/liaison_bluetooth.h"
#include "bluetooth/transport_systeme.h"
#include "bluetooth/ui/TFbluetooth.h"
#include "bluetooth/ui/TFtableFichesDeParties.h"
#include "core/tdata.h"
#include "drawing/feuille_pdf.h"
#include "mainwindow/ui/services_application.h"
#include "platform/cp1252.h"
#include "platform/secret_store.h"

namespace {

// Adapter that lets the integration code select a tab and redraw the sheet knowing only the
// FenetreIntegration interface. It keeps a reference, so it must not outlive the host.
class IntegrationHote : public talvo::bt::FenetreIntegration {
 public:
  explicit IntegrationHote(HoteCommandes& h) : h_(h) {}
  void SelectionnerOnglet(int index) override { h_.TongletsTabClick(index); }
  void AfficherFeuilleActive() override { h_.AfficherFeuilleActive(); }

 private:
  HoteCommandes& h_;
};

}  // namespace

CommandesBluetooth::CommandesBluetooth(TDATA& d, HoteCommandes& h)
    : CommandesBluetooth(d, h, std::make_unique<talvo::bt::TransportSysteme>(), h.Services().Coffre()) {}

CommandesBluetooth::CommandesBluetooth(TDATA& d, HoteCommandes& h, std::unique_ptr<talvo::bt::Transport> t,
                                       talvo::CoffreSecrets& coffre)
    : QObject(&h.Fenetre()), d_(d), h_(h), transport_(std::move(t)) {
  // The link calls this when it needs the sheet as a PDF at path p. A failure is shown to the user
  // here and returned as false, so the link learns of it too.
  liaison_ = std::make_unique<talvo::bt::LiaisonBluetooth>(
      d_, *transport_, coffre, [this](const std::filesystem::path& p) {
        const talvo::Status s = talvo::dessin::CreerPDFFeuille(d_, p, h_.EtatDessin());
        if (!s) d_.Messages.Erreur(talvo::cp("Le PDF de la feuille n'a pas pu être créé :\r") + s.message);
        return static_cast<bool>(s);
      });
  principale_ = &h.Fenetre();
  principale_->installEventFilter(this);
  // the link is opened with the first tick of the main window's timer, once the window is usable
  connect(&h.Minuterie(), &QTimer::timeout, this, &CommandesBluetooth::Ouvrir, Qt::SingleShotConnection);
}

void CommandesBluetooth::Ouvrir() {
  // Guard that makes repeated calls harmless: the timer tick and the commands may all come through
  // here, and FormCreate must run once.
  if (fenetre_ != nullptr) return;
  fenetre_ = new TFbluetooth(*liaison_, &h_.Fenetre());
  liaison_->FormCreate();
}

TFbluetooth& CommandesBluetooth::Fenetre() {
  Ouvrir();
  return *fenetre_;
}

CommandesBluetooth::~CommandesBluetooth() {
  if (liaison_) liaison_->FormDestroy();
  // The window was built on *liaison_, so it is deleted here, while the link still exists. The
  // members follow in reverse order of declaration: liaison_ first, then the transport_ it uses.
  delete fenetre_;
}

void CommandesBluetooth::Enregistrer(RegistreCommandes& c) {
  c.Ajouter(this, {{"OuvrirleBluetooth1Click", &CommandesBluetooth::OuvrirleBluetooth1Click},
                   {"Voirlatabledesfichesdeparties1Click",
                    &CommandesBluetooth::Voirlatabledesfichesdeparties1Click}});
}

// The filter sees the Close event before the window has handled it. The zero-delay timer puts the
// test off until the event loop runs again, when isVisible() tells whether the close was accepted.
// The event itself is passed on unchanged.
bool CommandesBluetooth::eventFilter(QObject* o, QEvent* e) {
  // once the main window has closed (it may refuse to), the link is closed
  if (o == principale_ && e->type() == QEvent::Close)
    QTimer::singleShot(0, this, [this] {
      if (principale_ != nullptr && !principale_->isVisible()) liaison_->FermerGestionnaire();
    });
  return QObject::eventFilter(o, e);
}

void CommandesBluetooth::OuvrirleBluetooth1Click() {
  Ouvrir();
  if (!fenetre_->isVisible()) fenetre_->show();
  fenetre_->raise();
  fenetre_->activateWindow();
}

talvo::bt::BilanIntegration CommandesBluetooth::IntegrerFichesDeParties() {
  Ouvrir();
  talvo::bt::BilanIntegration bilan;
  IntegrationHote hote(h_);
  // bilan is filled by reference from inside both wrappers and returned once they have finished.
  h_.SansTimer(
      [&] { liaison_->PendantIntegration([&] { bilan = talvo::bt::IntegrerFichesDeParties(d_, hote); }); });
  return bilan;
}

void CommandesBluetooth::Voirlatabledesfichesdeparties1Click() {
  Ouvrir();  // the rows of earlier runs are read on opening
  TFtableFichesDeParties visionneuse(
      d_, [this] { IntegrerFichesDeParties(); }, &h_.Fenetre());
  if (ApresCreationVisionneuse) ApresCreationVisionneuse(visionneuse);
  visionneuse.exec();
}
