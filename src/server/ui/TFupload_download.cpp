/*
 * Runs one transfer or deletion on the file server as soon as the window is shown, then closes
 * with the outcome. Tag carries the request in and the result out, so the caller sets it, with the
 * file names, before each run.
 */
#include "server/ui/TFupload_download.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/cp1252.h"
#include "platform/ui/texte_ecran.h"
#include "server/sftp.h"
#include "server/ui/fenetres_serveur.h"

TFupload_download::TFupload_download(talvo::ClientSftp& client, const talvo::EtatReseau& reseau,
                                     QWidget* parent)
    : QDialog(parent), client_(client), reseau_(reseau) {
  setObjectName("TFupload_download");
  setWindowTitle(QString::fromUtf8("Chargement / téléchargement"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  talvo::Fond(this, 0xCCDDEE);
  LBnomFichier = new QLabel(this);
  LBnomFichier->setObjectName("LBnomFichier");
  LBnomFichier->setAlignment(Qt::AlignCenter);
  auto* v = new QVBoxLayout(this);
  v->addWidget(LBnomFichier);
  Timer1 = new QTimer(this);
  Timer1->setInterval(100);
  // One shot per showing, since Timer1Timer overwrites the request held in Tag.
  Timer1->setSingleShot(true);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
  resize(380, 100);
}

void TFupload_download::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  Timer1->start();
}

void TFupload_download::Timer1Timer() {
  LBnomFichier->setText("Connexion au serveur ...");
  QApplication::processEvents();
  // The name follows the last slash: "a/b/c.pdf" gives "c.pdf". Without a slash, npos + 1 wraps to
  // 0 and the whole text is kept.
  const std::string nom = Tag == 2 ? talvo::Utf8VersCp1252(FichierLocal.filename().string())
                                   : CibleServeur.substr(CibleServeur.rfind('/') + 1);
  LBnomFichier->setText(talvo::VersEcran((Tag == 2 ? "export de " : "destruction de ") + nom));
  // A busy callback already installed is kept; otherwise the cursor serves for this call only.
  const auto avant = client_.occupe;
  if (!avant) client_.occupe = talvo::CurseurOccupe;
  Tag = talvo::TransfertServeur(client_, reseau_, Tag, FichierLocal, CibleServeur, AfficherMessages);
  client_.occupe = avant;
  done(Tag);
}
