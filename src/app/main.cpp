// The executable: one instance per user, the data store, the main window, the event loop.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>

#include "core/fichiers.h"
#include "core/tdata.h"
#include "mainwindow/ui/TFprincipale.h"
#include "platform/instance_lock.h"
#include "platform/paths.h"
#include "platform/ui/qt_messages.h"
#include "platform/ui/traductions_qt.h"

namespace {

constexpr char kSansAffichage[] =
    "TALVO a besoin d'un affichage graphique : aucun n'a pu être ouvert.\n"
    "Lancez-le dans une session de bureau (DISPLAY ou WAYLAND_DISPLAY), ou avec QT_QPA_PLATFORM=offscreen.\n";

bool Defini(const char* variable) {
  const char* v = std::getenv(variable);
  return v != nullptr && *v != '\0';
}

// Qt ends the process when the display cannot be opened: say why before it does.
QtMessageHandler gGestionnaireQt = nullptr;
bool gApplicationCreee = false;

void GestionnaireMessages(QtMsgType type, const QMessageLogContext& ctx, const QString& msg) {
  if (type == QtFatalMsg && !gApplicationCreee) {
    std::fputs(kSansAffichage, stderr);
    std::fprintf(stderr, "(%s)\n", msg.toLocal8Bit().constData());
    std::fflush(stderr);
    std::_Exit(1);
  }
  if (gGestionnaireQt != nullptr) gGestionnaireQt(type, ctx, msg);
}

}  // namespace

int main(int argc, char** argv) {
  const auto verrou = talvo::InstanceLock::Acquire("TALVO");
  if (!verrou) return 0;  // another TALVO runs: end silently

  if (!Defini("QT_QPA_PLATFORM") && !Defini("DISPLAY") && !Defini("WAYLAND_DISPLAY")) {
    std::fputs(kSansAffichage, stderr);
    return 1;
  }
  gGestionnaireQt = qInstallMessageHandler(GestionnaireMessages);
  QApplication app(argc, argv);
  gApplicationCreee = true;
  QApplication::setApplicationName("TALVO");
  const std::string version = VersionProgramme();
  QApplication::setApplicationVersion(QString::fromStdString(version));
  // without Debian's Qt translations the standard dialogs stay in English, nothing else changes
  talvo::InstallerTraductionsQt(app);

  talvo::QtMessageService messages(nullptr, "TALVO");
  // TALVO_ATTENTE_MS: the wait at the end of start-up, in milliseconds (3000 when unset)
  const char* attente = std::getenv("TALVO_ATTENTE_MS");
  // the one real clock and the random series, seeded with the time of start-up
  talvo::SerieAleatoire hasard(static_cast<uint32_t>(std::time(nullptr)));
  TDATA d(talvo::ResoudreRacine(), messages, talvo::Horloge::Systeme(), hasard);
  const QStringList arguments = QCoreApplication::arguments();
  TFprincipale principale(d, version, nullptr, arguments.size() > 1 ? arguments.at(1) : QString());
  messages.DefinirFenetre(&principale,
                          [&principale](const std::function<void()>& f) { principale.SansTimer(f); });
  if (attente != nullptr && *attente != '\0') principale.DefinirAttenteDemarrage(std::atoi(attente));
  QObject::connect(&principale, &TFprincipale::finDemandee, &app,
                   [](int code) { QCoreApplication::exit(code); });
  principale.show();
  return app.exec();
}
