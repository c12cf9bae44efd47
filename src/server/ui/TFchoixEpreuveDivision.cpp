/*
 * Two lists side by side let the user pick an event, then one of its divisions, by double click.
 * The dialog only displays: choix_ holds the lines and makes the choices, and the handlers pass it
 * the text of the chosen line. It is opened at each real showing and closed in done(), and the
 * dialog is accepted only when choix_ accepts the division.
 */
#include "server/ui/TFchoixEpreuveDivision.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QShowEvent>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/cp1252.h"
#include "platform/ui/texte_ecran.h"
#include "server/ui/fenetres_serveur.h"

using talvo::cp;
using talvo::Stocke;
using talvo::VersEcran;

namespace {

// Builds one titled column and hands its list back through the reference liste, so the
// constructor's calls fill ListeEpreuves and ListeDivisions directly.
QWidget* Panneau(QWidget* parent, const char* nom, const char* titre, const char* nomTitre,
                 QListWidget*& liste, const char* nomListe) {
  auto* p = new QWidget(parent);
  p->setObjectName(QString::fromLatin1(nom));
  auto* v = new QVBoxLayout(p);
  v->setContentsMargins(4, 4, 4, 4);
  auto* t = talvo::Bandeau(p, titre, 0x00699B);
  t->setObjectName(QString::fromLatin1(nomTitre));
  QPalette blanc = t->palette();
  blanc.setColor(QPalette::WindowText, Qt::white);
  t->setPalette(blanc);
  v->addWidget(t);
  liste = new QListWidget(p);
  liste->setObjectName(QString::fromLatin1(nomListe));
  liste->setMinimumSize(340, 380);
  v->addWidget(liste, 1);
  return p;
}

// The current item of a QListWidget may be unselected, so both are tested. An empty string means
// no choice, and the handlers then do nothing.
QString Ligne(QListWidget* l) {
  const auto* i = l->currentItem();
  return i && i->isSelected() ? i->text() : QString();
}

}  // namespace

TFchoixEpreuveDivision::TFchoixEpreuveDivision(TDATA& d, talvo::ClientZuno& client, QWidget* parent)
    : QDialog(parent), choix_(d, client) {
  setObjectName(QStringLiteral("TFchoixEpreuveDivision"));
  setWindowTitle(VersEcran(cp("Choix de l'épreuve et de la division")));
  talvo::Fond(this, 0xD7E4F2);
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  auto* barre = new QToolBar(this);
  barre->setObjectName(QStringLiteral("myToolBar"));
  barre->setIconSize(QSize(32, 32));
  BTNfermer = new QToolButton(barre);
  BTNfermer->setObjectName(QStringLiteral("BTNfermer"));
  BTNfermer->setToolTip(QStringLiteral("Fermer le logiciel"));
  // The style's own close icon is the fallback for a desktop theme that has no "window-close".
  BTNfermer->setIcon(
      QIcon::fromTheme(QStringLiteral("window-close"), style()->standardIcon(QStyle::SP_DialogCloseButton)));
  barre->addWidget(BTNfermer);
  v->addWidget(barre);
  auto* h = new QHBoxLayout;
  h->setContentsMargins(6, 0, 6, 6);
  h->addWidget(Panneau(this, "PNepreuves", "choisissez une épreuve", "PNg", ListeEpreuves, "ListeEpreuves"));
  h->addWidget(Panneau(this, "PNdivisions", "puis une division", "PNd", ListeDivisions, "ListeDivisions"));
  v->addLayout(h, 1);
  connect(BTNfermer, &QToolButton::clicked, this, [this] { reject(); });
  connect(ListeEpreuves, &QListWidget::itemDoubleClicked, this, [this] { ListeEpreuvesDblClick(); });
  connect(ListeDivisions, &QListWidget::itemDoubleClicked, this, [this] { ListeDivisionsDblClick(); });
}

void TFchoixEpreuveDivision::Remplir(QListWidget* liste, const std::vector<std::string>& lignes) {
  liste->clear();
  for (const auto& l : lignes) liste->addItem(VersEcran(l));
}

void TFchoixEpreuveDivision::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (e->spontaneous()) return;  // back from minimised: the lists stay
  // Both lists are emptied before Ouvrir(), so lines of an earlier showing do not stay visible
  // while it runs.
  ListeEpreuves->clear();
  ListeDivisions->clear();
  choix_.Ouvrir();
  Remplir(ListeEpreuves, choix_.epreuves);
}

void TFchoixEpreuveDivision::ListeEpreuvesDblClick() {
  const QString l = Ligne(ListeEpreuves);
  if (l.isEmpty()) return;
  // The old divisions belong to another event and go before ChoisirEpreuve() runs; its result is
  // then read from choix_.divisions.
  ListeDivisions->clear();
  // Stocke() undoes the VersEcran() of Remplir(), so choix_ gets the line in its stored form.
  choix_.ChoisirEpreuve(Stocke(l));
  Remplir(ListeDivisions, choix_.divisions);
}

void TFchoixEpreuveDivision::ListeDivisionsDblClick() {
  const QString l = Ligne(ListeDivisions);
  if (l.isEmpty()) return;
  // If the division is refused the window stays open for another choice.
  if (choix_.ChoisirDivision(Stocke(l))) accept();
}

// In QDialog both accept() and reject() end here, the Escape key included, so Fermer() runs
// whichever way the window is closed.
void TFchoixEpreuveDivision::done(int r) {
  choix_.Fermer();
  QDialog::done(r);
}
