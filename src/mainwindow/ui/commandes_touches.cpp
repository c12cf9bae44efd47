#include "mainwindow/ui/commandes_touches.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

#include "mainwindow/ui/commandes_corrections.h"
#include "platform/ui/ecrans_qt.h"

CommandesTouches::CommandesTouches(TDATA& d, HoteCommandes& h) : QObject(&h.Fenetre()), d_(d), h_(h) {
  qApp->installEventFilter(this);
  // the function-key panel sends the same keys
  for (int f = 3; f <= 7; ++f)
    if (auto* b = h_.Fenetre().findChild<QPushButton*>(QString("BTNf%1").arg(f))) {
      b->setEnabled(true);
      connect(b, &QPushButton::clicked, this, [this, f] { Touche(Qt::Key_F1 + f - 1, false, false); });
    }
}

CommandesTouches::~CommandesTouches() {
  if (qApp) qApp->removeEventFilter(this);
}

void CommandesTouches::Enregistrer(RegistreCommandes& c) {
  registre_ = &c;
  c.Ajouter("FenetrePrincipaleAuPremierPlan", [this] { FenetrePrincipaleAuPremierPlan(); });
}

std::string CommandesTouches::CommandeDeLaTouche(int touche, bool shift, bool ctrl, bool& connexion) {
  connexion = false;
  if (shift && ctrl) return {};
  if (shift) {
    if (touche >= Qt::Key_F1 && touche <= Qt::Key_F4)
      return "BasculerDiaporama" + std::to_string(touche - Qt::Key_F1 + 1);
    return {};
  }
  if (ctrl) {
    switch (touche) {
      case Qt::Key_F10:
        connexion = true;
        return "TestReglesCompoOrga";
      case Qt::Key_F11:
        connexion = true;
        return "Button1Click";
      case Qt::Key_F12:
        return "MenuAdministration";
      default:
        return {};
    }
  }
  switch (touche) {
    case Qt::Key_F1:
      return "BTNaideClick";
    case Qt::Key_F2:  // the key the menu item "affichage" shows
      return "affichage1Click";
    case Qt::Key_F3:
      return "rglages1Click";
    case Qt::Key_F4:
      return "Saisiedesdoubles1Click";
    case Qt::Key_F5:
      return "TableauAuPremierPlan";
    case Qt::Key_F6:
      return "AffichageSecondaireAuPremierPlan";
    case Qt::Key_F7:
      return "FenetrePrincipaleAuPremierPlan";
    default:
      return {};
  }
}

bool CommandesTouches::Touche(int touche, bool shift, bool ctrl) {
  bool connexion = false;
  const std::string commande = CommandeDeLaTouche(touche, shift, ctrl, connexion);
  // a key whose command is not there does nothing, not even ask the login
  if (commande.empty() || (registre_ && !registre_->Existe(commande))) return false;
  auto* corrections = h_.Fenetre().findChild<CommandesCorrections*>();
  if (connexion && (!corrections || !corrections->IdentificationAdministrateur())) return false;
  h_.Executer(commande);
  return touche == Qt::Key_F1 && !shift && !ctrl;
}

bool CommandesTouches::eventFilter(QObject* o, QEvent* e) {
  if (e->type() != QEvent::KeyPress) return QObject::eventFilter(o, e);
  auto* k = static_cast<QKeyEvent*>(e);
  if (k->key() < Qt::Key_F1 || k->key() > Qt::Key_F12 || k->isAutoRepeat()) return false;
  auto* w = qobject_cast<QWidget*>(o);
  if (!w) return false;
  // a key acts in the main window, or in a window that offers it; any other window (an open
  // dialog, whose command would run again inside itself) keeps it
  QWidget* fenetre = w->window();
  if (fenetre != &h_.Fenetre() && !talvo::FenetrePrendTouche(*fenetre, k->key())) return false;
  if (QWidget* modale = QApplication::activeModalWidget(); modale && modale != fenetre) return false;
  // a key press reaches the filter again for each parent it goes up to: answer it only once
  if (e == evenement_ && recepteur_ && w != recepteur_ && w->isAncestorOf(recepteur_)) return false;
  evenement_ = e;
  recepteur_ = w;
  const bool shift = k->modifiers().testFlag(Qt::ShiftModifier);
  const bool ctrl = k->modifiers().testFlag(Qt::ControlModifier);
  return Touche(k->key(), shift, ctrl);
}

void CommandesTouches::FenetrePrincipaleAuPremierPlan() {
  h_.Executer("FermerReglagesAffichage");  // the display settings, when they are open
  QWidget& f = h_.Fenetre();
  f.showMaximized();
  f.raise();
  f.activateWindow();
}
