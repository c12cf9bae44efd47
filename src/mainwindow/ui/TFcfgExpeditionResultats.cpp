/*
 * Loads the mailing settings into six check boxes and a text box, and writes them back as a whole
 * on save. Edits stay in the widgets until then, so closing with the other button leaves the
 * stored settings as they were. Text passes through TexteEcran() on the way in and Stocke() on the
 * way out.
 */
#include "mainwindow/ui/TFcfgExpeditionResultats.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "core/tdata.h"
#include "mainwindow/petits_reglages.h"
#include "mainwindow/ui/outils_reglages.h"
#include "platform/ui/texte_ecran.h"

TFcfgExpeditionResultats::TFcfgExpeditionResultats(TDATA& d, QWidget* parent) : QDialog(parent), d_(d) {
  setObjectName("TFcfgExpeditionResultats");
  setWindowTitle(QString::fromUtf8("Configuration expédition des résultats"));
  auto* v = new QVBoxLayout(this);
  auto* barre = new QHBoxLayout;
  auto* sauver = talvo::BoutonOutilReglage(this, "BTNsauvegarder", "document-save", "");
  sauver->setToolTip(QString());
  auto* fermer = talvo::BoutonOutilReglage(this, "BTNfermer", "window-close", "Fermeture de la fenêtre");
  barre->addWidget(sauver);
  barre->addWidget(fermer);
  barre->addStretch();
  v->addLayout(barre);
  // The position of a caption is the index of its option in the stored settings, and that plus one
  // is the number in the box's name: caption 3, for the ZVQ format, is options[3] and "CB4" when
  // counted from 0. Moving a caption alone would tie it to another option.
  const char* const kTextes[6] = {"utiliser la messagerie après la remontée des résultats",
                                  "joindre la feuille au format PDF",
                                  "joindre la feuille au format ZVQ ",
                                  "expédier au JA",
                                  "expédier au correspondant du club qui reçoit",
                                  "expédier au correspondant du club qui se déplace"};
  const talvo::ExpeditionResultats e = talvo::LireExpeditionResultats(d_);
  for (int n = 0; n < 6; ++n) {
    auto* c = new QCheckBox(QString::fromUtf8(kTextes[n]), this);
    c->setObjectName("CB" + QString::number(n + 1));
    c->setChecked(e.options[static_cast<size_t>(n)]);
    options_[static_cast<size_t>(n)] = c;
    v->addWidget(c);
  }
  v->addWidget(new QLabel(QString::fromUtf8("Texte par défaut dans la  messagerie"), this));
  texte_ = new QPlainTextEdit(this);
  texte_->setObjectName("Mtexte");
  texte_->setPlainText(talvo::TexteEcran(e.texte));
  v->addWidget(texte_);
  connect(sauver, &QToolButton::clicked, this, &TFcfgExpeditionResultats::BTNsauvegarderClick);
  connect(fermer, &QToolButton::clicked, this, &QDialog::reject);
}

void TFcfgExpeditionResultats::BTNsauvegarderClick() {
  talvo::ExpeditionResultats e;
  for (int n = 0; n < 6; ++n)
    e.options[static_cast<size_t>(n)] = options_[static_cast<size_t>(n)]->isChecked();
  e.texte = talvo::Stocke(texte_->toPlainText());
  talvo::EnregistrerExpeditionResultats(d_, e);
  // The box takes the text as converted for storage and back, so it shows what was saved rather
  // than what was typed.
  texte_->setPlainText(talvo::TexteEcran(e.texte));
  accept();
}
