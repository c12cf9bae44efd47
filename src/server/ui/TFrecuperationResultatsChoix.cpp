/*
 * Small dialog that asks for a tour number and hands it back in Tag. The OK button and the Enter
 * key both lead to BTNtourClick, which accepts only a number above 0; that leaves 0 free to mean
 * an abandon. The caller reads Tag after exec() and should set it to 0 beforehand.
 */
#include "server/ui/TFrecuperationResultatsChoix.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "core/tdata.h"
#include "core/texte.h"
#include "platform/cp1252.h"
#include "platform/messages.h"
#include "platform/ui/texte_ecran.h"
#include "server/ui/fenetres_serveur.h"

TFrecuperationResultatsChoix::TFrecuperationResultatsChoix(TDATA& d, QWidget* parent)
    : QDialog(parent), d_(d) {
  setObjectName("TFrecuperationResultatsChoix");
  setWindowTitle(QString::fromUtf8("Récupération des résultats"));
  auto* v = new QVBoxLayout(this);
  auto* g1 = new QGroupBox(this);
  auto* l1 = new QHBoxLayout(g1);
  l1->addWidget(new QLabel(
      QString::fromUtf8("Récupération des résultats de toutes les poules de la division pour le tour n°"),
      g1));
  Etour = talvo::Saisie(g1, "Etour");
  // digits, "." and backspace only
  Etour->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9.]*"), Etour));
  Etour->setMaximumWidth(60);
  l1->addWidget(Etour);
  BTNtour = talvo::BoutonServeur(g1, "BTNtour", "OK");
  l1->addWidget(BTNtour);
  v->addWidget(g1);
  auto* g2 = new QGroupBox(this);
  auto* l2 = new QHBoxLayout(g2);
  l2->addWidget(
      new QLabel(QString::fromUtf8("Récupération des résultats de l'option \"autres\" de ZUNO"), g2));
  BTNautres = talvo::BoutonServeur(g2, "BTNautres", "Autres");
  l2->addWidget(BTNautres);
  v->addWidget(g2);
  auto* g3 = new QGroupBox(this);
  auto* l3 = new QHBoxLayout(g3);
  BTNabandon = talvo::BoutonServeur(g3, "BTNabandon", "Abandon");
  l3->addWidget(BTNabandon);
  v->addWidget(g3);
  auto* note = new QTextBrowser(this);
  note->setObjectName("note");
  note->setHtml(QString::fromUtf8(
      "<p style='color:red'><b>Attention , contrainte Excel</b></p>"
      "<p>la longueur totale du chemin et du nom de fichier, extension de nom de fichier comprise ne peut "
      "pas "
      "comporter plus de 218 caractères.</p>"
      "<p>Si tel était le cas, le fichier des résultats ne serait pas créé, TALVO donnera alors un nom "
      "générique à ce fichier.</p>"));
  note->setMaximumHeight(110);
  v->addWidget(note);
  connect(BTNtour, &QPushButton::clicked, this, &TFrecuperationResultatsChoix::BTNtourClick);
  // An empty box satisfies the validator, so Enter reaches BTNtourClick there too and brings up
  // its warning.
  connect(Etour, &QLineEdit::returnPressed, this, &TFrecuperationResultatsChoix::BTNtourClick);
  connect(BTNautres, &QPushButton::clicked, this, &TFrecuperationResultatsChoix::BTNautresClick);
  connect(BTNabandon, &QPushButton::clicked, this, &TFrecuperationResultatsChoix::BTNabandonClick);
}

// The dialog can be shown again without offering the tour typed last time.
void TFrecuperationResultatsChoix::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  Etour->clear();
}

// A refused entry leaves the dialog open and Tag unchanged. Tag is set before accept(), so it is
// ready when exec() returns: tour 3 leaves Tag at 3.
void TFrecuperationResultatsChoix::BTNtourClick() {
  const int tour = ExtraireEntierSur(talvo::Stocke(Etour->text()), 1, 0);
  if (tour <= 0) {
    d_.Messages.Avertir("Choisissez un tour");
    return;
  }
  Tag = tour;
  accept();
}

void TFrecuperationResultatsChoix::BTNautresClick() { d_.Messages.Avertir("Inactif dans cette version"); }

// Sets Tag itself. Escape goes straight to QDialog::reject() and leaves Tag as it was, which is
// why its value before exec() matters.
void TFrecuperationResultatsChoix::BTNabandonClick() {
  Tag = 0;
  reject();
}
