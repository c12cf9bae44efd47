/*
 * Asks the user whether to install an update, after showing the release notes, and prepares the
 * whole update check. VerifierVersionFenetre fills a context with functions for downloading,
 * confirming and launching, then hands it to VerifierVersion. The confirm function opens the
 * dialog, which downloads the notes as it appears and leaves the answer in Tag: 1 to update, 0
 * otherwise.
 */
#include "mainwindow/ui/TFconfirmationMAJ.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>
#include <system_error>

#include "core/fichiers.h"
#include "core/reglages.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "drawing/rtf.h"
#include "mainwindow/mise_a_jour.h"
#include "mainwindow/ui/hote_commandes.h"
#include "platform/atomic_file.h"
#include "platform/cp1252.h"
#include "platform/ini.h"
#include "platform/ui/texte_ecran.h"
#include "server/services_serveur.h"
#include "server/ui/TFprogressBar.h"

namespace fs = std::filesystem;

TFconfirmationMAJ::TFconfirmationMAJ(std::function<std::string(const fs::path&)> telecharger,
                                     fs::path nouveautes, QWidget* parent)
    : QDialog(parent), telecharger_(std::move(telecharger)), nouveautes_(std::move(nouveautes)) {
  setObjectName("TFconfirmationMAJ");
  setWindowTitle(QString::fromUtf8("Mise à jour TALVO"));
  resize(640, 480);
  auto* v = new QVBoxLayout(this);
  RE = new QTextEdit(this);
  RE->setObjectName("RE");
  RE->setReadOnly(true);
  v->addWidget(RE, 1);
  auto* PNboutons = new QWidget(this);
  PNboutons->setObjectName("PNboutons");
  auto* h = new QHBoxLayout(PNboutons);
  BTNenvoyer = new QPushButton(QString::fromUtf8("mettre à jour"), PNboutons);
  BTNenvoyer->setObjectName("BTNenvoyer");
  BTNabandon = new QPushButton(QString::fromUtf8("   abandonner"), PNboutons);
  BTNabandon->setObjectName("BTNabandon");
  for (QPushButton* b : {BTNenvoyer, BTNabandon}) {
    b->setCursor(Qt::PointingHandCursor);
    h->addWidget(b);
  }
  v->addWidget(PNboutons);
  // Tag is set before the dialog closes, because the caller reads it instead of the result of
  // exec().
  connect(BTNenvoyer, &QPushButton::clicked, this, [this] {
    Tag = 1;
    accept();
  });
  connect(BTNabandon, &QPushButton::clicked, this, [this] {
    Tag = 0;
    reject();
  });
}

// The download runs at each showing, after the base class call. An empty string from telecharger_
// means success; without a function the error text is fixed.
void TFconfirmationMAJ::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  RE->clear();
  const std::string erreur = telecharger_ ? telecharger_(nouveautes_) : std::string("pas de serveur");
  std::error_code ec;
  if (!erreur.empty()) {
    // No partial or older file is left behind after a failure; ec keeps a missing file from
    // throwing.
    fs::remove(nouveautes_, ec);
    // The message uses a carriage return between its parts, turned into a line feed for the text
    // box.
    RE->append(
        talvo::TexteEcran(talvo::cp("Echec lors de la récupération du fichier des nouveautés :\r") + erreur)
            .replace('\r', '\n'));
  } else if (std::string rtf; talvo::LireFichier(nouveautes_, rtf)) {
    talvo::dessin::LireRTF(rtf, *RE->document());
  }
  BTNenvoyer->show();
  BTNabandon->show();
  // Closing the window without a button thus counts as a refusal.
  Tag = 0;
}

int VerifierVersionFenetre(TDATA& d, HoteCommandes& h, const std::string& version,
                           const talvo::EtatReseau* reseau) {
  // without the federation's site in the settings there is nothing to ask
  const std::string site =
      Rogner(talvo::IniFile(talvo::CheminReglages(d.Racine)).ReadString("SERVEUR_ZUNO", "siteWeb", ""));
  // Returns 0 when there is no site, no network object or no connection; the null test must come
  // before the call on reseau.
  if (site.empty() || !reseau || !reseau->ConnexionInternet()) return 0;
  // the settings as the services read them when the window was made: once for the start
  talvo::ServicesServeur* serveur = &h.Serveur();
  talvo::ContexteMiseAJour c;
  c.version = version;
  c.executable = fs::path(QCoreApplication::applicationFilePath().toStdString());
  c.dossierProgramme = d.Racine;
  c.clePublique = talvo::ClePubliqueMiseAJour(d.Racine);
  c.reseau = reseau;
  c.telechargerHttps = [serveur, site](const std::string& chemin, const fs::path& local) {
    // The parts are joined as they are, so the site setting must come without a scheme and chemin
    // must bring its leading slash.
    return serveur->Client().TelechargerFichierHTTPS("https://" + site + chemin, local);
  };
  // every download of the file server in its progress window
  auto sftp = std::make_shared<TelechargeurProgression>(serveur->Sftp(), &h.Fenetre());
  // The shared pointer is captured by value, which keeps the downloader alive as long as the
  // function. Note that Telecharger takes the caption before the local path.
  c.telechargerSftp = [sftp](const std::string& distant, const fs::path& local, const std::string& legende) {
    return sftp->Telecharger(distant, legende, local);
  };
  // Captures by reference, including c itself for its download function, so it must not outlive
  // this call.
  c.confirmer = [&] {
    int tag = 0;
    h.SansTimer([&] {
      TFconfirmationMAJ f(
          [&](const fs::path& local) {
            return c.telechargerSftp("/telechargements/nouveautes.rtf", local, talvo::cp("Nouveautés"));
          },
          d.Racine / "nouveautes.rtf", &h.Fenetre());
      f.Tag = 0;
      f.exec();
      // The answer is copied out because the dialog is destroyed when the inner block ends.
      tag = f.Tag;
    });
    return tag;
  };
  c.lancer = talvo::LancerProgrammeDetache;
  // Shared by the two functions below: the first saves the window title before replacing it, the
  // second puts it back if the launch fails. It must therefore live until VerifierVersion returns.
  QString legende;
  c.avantLancement = [&h, &legende] {
    legende = h.Fenetre().windowTitle();
    h.Fenetre().setWindowTitle("TALVOold");
  };
  c.lancementEchoue = [&h, &legende] { h.Fenetre().setWindowTitle(legende); };
  return talvo::VerifierVersion(d, c);
}
