#pragma once
// The main window started on a binder file of the data root, for window tests of its commands.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/classeur.h"
#include "core/reglages.h"
#include "core/tdata.h"
#include "entry/ui/TFsaisieRencontre.h"
#include "mainwindow/demarrage.h"
#include "mainwindow/ui/Apercu.h"
#include "mainwindow/ui/TFprincipale.h"
#include "platform/cp1252.h"
#include "platform/ini.h"
#include "platform/messages.h"
#include "platform/secret_store.h"

namespace talvo::test {

class UnEcran : public talvo::Ecrans {
 public:
  std::vector<talvo::Ecran> Liste() const override { return {{0, 0, 1280, 800}}; }
};

// Takes out of the recorded messages the warnings that an opened binder's club bases are not on
// the disk (the test binders' clubs have none); how many there were.
inline int RetirerAvertissementBases(talvo::RecordingMessageService& m) {
  const std::string debut =
      talvo::cp("la ou les bases suivantes n'ont pas pu être chargées dans le classeur.\r");
  return static_cast<int>(std::erase_if(m.shown, [&](const talvo::Message& x) {
    return x.kind == talvo::MsgKind::Warning && x.text.starts_with(debut);
  }));
}

// The network state and the secret store that the window's services are made over.
struct Sources {
  const talvo::EtatReseau& reseau;
  talvo::CoffreSecrets& coffre;
};

// The installation's settings name the stand-in central server: its address, the application id
// and the authority of its certificate (section SERVEUR_ZUNO of TALVO.kcfg).
inline void NommerServeurCentral(const std::filesystem::path& racine, const std::string& adresse,
                                 const std::filesystem::path& certificatCA) {
  std::filesystem::create_directories(racine / "TALVOconfig");
  talvo::IniFile ini(talvo::CheminReglages(racine));
  ini.WriteString("SERVEUR_ZUNO", "adresse", adresse);
  ini.WriteString("SERVEUR_ZUNO", "idApplication", "TA001");
  ini.WriteString("SERVEUR_ZUNO", "fichierCA", certificatCA.string());
}

// Creates the main window on the file named (none when empty), shows it at 1200 x 800 and waits
// for its start-up to end. avant: what the test sets on the window before it is shown; sources:
// the system's network state and the installation's secret store when not given.
inline void DemarrerFenetre(TDATA& d, const talvo::Ecrans& ecrans, const std::filesystem::path& fichier,
                            std::unique_ptr<TFprincipale>& w,
                            const std::function<void(TFprincipale&)>& avant = {},
                            std::optional<Sources> sources = std::nullopt) {
  const QString argument = fichier.empty() ? QString() : QString::fromStdString(fichier.string());
  if (sources)
    w = std::make_unique<TFprincipale>(d, "1.0.0.0", sources->reseau, sources->coffre, &ecrans, argument);
  else
    w = std::make_unique<TFprincipale>(d, "1.0.0.0", &ecrans, argument);
  w->DefinirAttenteDemarrage(0);
  if (avant) avant(*w);
  w->resize(1200, 800);
  w->show();
  QDeadlineTimer limite(20000);
  while (!limite.hasExpired() && !w->DemarrageTermine())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  ASSERT_TRUE(w->DemarrageTermine());
}

// Saves the binder held by d as TALVOclasseur/<nom> under the data root, then opens the main window
// on that file and waits for its start-up to end. The window is shown at 1200 x 800.
inline void OuvrirFenetreSur(TDATA& d, const std::string& nom, const talvo::Ecrans& ecrans,
                             std::filesystem::path& fichier, std::unique_ptr<TFprincipale>& w,
                             const std::function<void(TFprincipale&)>& avant = {},
                             std::optional<Sources> sources = std::nullopt) {
  std::filesystem::create_directories(d.Racine / "TALVOclasseur");
  fichier = d.Racine / "TALVOclasseur" / nom;
  d.CheminClasseur = fichier.string();
  ASSERT_TRUE(EnregistrerClasseur(d, 3));
  d.CheminClasseur.clear();
  DemarrerFenetre(d, ecrans, fichier, w, avant, sources);
}

// A key pressed and released on the widget.
inline void Touche(QWidget* w, int touche, const QString& texte = {}) {
  QKeyEvent bas(QEvent::KeyPress, touche, Qt::NoModifier, texte);
  QKeyEvent haut(QEvent::KeyRelease, touche, Qt::NoModifier, texte);
  QApplication::sendEvent(w, &bas);
  QApplication::sendEvent(w, &haut);
  QApplication::processEvents();
}
// Types a set score in a set field and presses Enter.
inline void TaperSet(QLineEdit* e, const char* texte) {
  e->setFocus();
  for (const QChar ch : QString::fromUtf8(texte))
    Touche(e, ch == u'-' ? Qt::Key_Minus : Qt::Key_0 + (ch.unicode() - u'0'), QString(ch));
  Touche(e, Qt::Key_Return, QStringLiteral("\r"));
}

// Fills the match header of a federation match of organism `code` and presses "Enregistrer".
inline void RemplirEtEnregistrerEntete(TFsaisieRencontre& entete, const char* code) {
  entete.champLieuRencontre->setText("salle");
  entete.EsaisieOrganisme->setText(code);
  entete.EsaisieOrganismeExit();
  entete.champHeure->setText("9");
  entete.champHeureExit();
  entete.champDivisionRencontre->setText("R1");
  entete.champPouleRencontre->setText("Poule c");
  entete.champNumeroJournee->setText("2");
  entete.champPhase->setText("1");
  entete.RadioGroupTypeRencontre->findChildren<QAbstractButton*>().at(0)->click();
  entete.BTNsauvegarderRencontreClick();
}

// The pixel of the preview's page widget over a page point in millimetres.
inline QPoint PixelPage(const Apercu& a, double xMm, double yMm) {
  const QWidget* page = a.widget();
  const double pxParMm = 96.0 * a.Zoom() / 100.0 / 25.4;
  const int bordX = (page->width() - static_cast<int>(std::lround(a.LargeurPageMm() * pxParMm))) / 2;
  const int bordY = (page->height() - static_cast<int>(std::lround(a.HauteurPageMm() * pxParMm))) / 2;
  return {bordX + static_cast<int>(std::lround(xMm * pxParMm)),
          bordY + static_cast<int>(std::lround(yMm * pxParMm))};
}

// A left press and its release at a pixel of the preview's page widget.
inline void PresserPage(Apercu& a, QPoint p) {
  QWidget* page = a.widget();
  QMouseEvent appui(QEvent::MouseButtonPress, QPointF(p), page->mapToGlobal(QPointF(p)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(page, &appui);
  QMouseEvent relache(QEvent::MouseButtonRelease, QPointF(p), page->mapToGlobal(QPointF(p)), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(page, &relache);
}

}  // namespace talvo::test
