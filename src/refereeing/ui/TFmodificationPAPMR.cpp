/*
 * Edits one plan row of d_.CDSpapmr in a dialog: colour mark, linked codes, help text and sheet
 * code. LBindex must already carry the plan number, and fichierBase the base's path, when the
 * dialog is shown. showEvent then loads the row, and Sauver hands the fields to ModifierPlanPAPMR.
 * The label's text is the one place where the plan number is kept. Both ways out set Tag and pass
 * it to done(), so exec() returns the same value.
 */
#include "refereeing/ui/TFmodificationPAPMR.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/tdata.h"
#include "core/texte.h"
#include "platform/ui/texte_ecran.h"
#include "refereeing/papmr_admin.h"
#include "refereeing/ui/barre_plans.h"

using talvo::Stocke;
using talvo::VersEcran;

TFmodificationPAPMR::TFmodificationPAPMR(TDATA& d, QWidget* parent) : QDialog(parent), d_(d) {
  setObjectName(QStringLiteral("TFmodificationPAPMR"));
  setWindowTitle(QStringLiteral("Modification d'un PAPMR"));
  auto* v = new QVBoxLayout(this);
  auto* barre = new QToolBar(this);
  BTNsauver =
      BoutonPlans(barre, "BTNsauver", "sauver la base locale", "document-save", QStyle::SP_DialogSaveButton);
  BTNfermer = BoutonPlans(barre, "BTNfermer", "Fermer", "window-close", QStyle::SP_DialogCloseButton);
  v->addWidget(barre);
  LBindex = new QLabel(QStringLiteral("PAPMR index : "), this);
  LBindex->setObjectName(QStringLiteral("LBindex"));
  v->addWidget(LBindex);
  auto* groupe = new QGroupBox(QStringLiteral("   Couleur   "), this);
  auto* h = new QHBoxLayout(groupe);
  RGcouleur = new QButtonGroup(this);
  // The button id is the colour index, 0 to 10, so checkedId() in Sauver needs no translation. It
  // is -1 while no button is ticked.
  for (int k = 0; k <= 10; ++k) {
    auto* b = new QRadioButton(groupe);
    b->setObjectName(QStringLiteral("couleur_%1").arg(k));
    b->setStyleSheet(
        QStringLiteral("QRadioButton { background: %1; padding: 4px; }").arg(CouleurMarquePAPMR(k).name()));
    RGcouleur->addButton(b, k);
    h->addWidget(b);
  }
  v->addWidget(groupe);
  auto* f = new QFormLayout;
  EcodesLies = new QLineEdit(this);
  EcodesLies->setObjectName(QStringLiteral("EcodesLies"));
  EcodesLies->setMaxLength(200);
  Eaide = new QLineEdit(this);
  Eaide->setObjectName(QStringLiteral("Eaide"));
  Eaide->setMaxLength(100);
  EcodeFeuille = new QLineEdit(this);
  EcodeFeuille->setObjectName(QStringLiteral("EcodeFeuille"));
  f->addRow(QString::fromUtf8("Codes liés"), EcodesLies);
  f->addRow(QStringLiteral("Aide"), Eaide);
  f->addRow(QStringLiteral("Code feuille"), EcodeFeuille);
  v->addLayout(f);
  resize(560, 220);
  connect(BTNsauver, &QToolButton::clicked, this, [this] { Sauver(); });
  connect(BTNfermer, &QToolButton::clicked, this, [this] { Fermer(); });
}

// Parsed from the label at each call, so a change to the caption's format affects both the row
// loaded and the row saved.
int TFmodificationPAPMR::Plan() const { return ::ExtraireEntierSur(Stocke(LBindex->text()), 1, 0); }

// The tooltip is set here and not in the constructor because fichierBase is filled in after
// construction. When the plan is not found the fields keep what they hold.
void TFmodificationPAPMR::showEvent(QShowEvent* e) {
  BTNsauver->setToolTip(QStringLiteral("sauver la base ") + talvo::CheminEcran(fichierBase));
  const int r = d_.CDSpapmr.FindRow("ID_PAPMR", talvo::Value(int32_t{Plan()}));
  if (r >= 0) {
    EcodesLies->setText(VersEcran(talvo::TexteDe(d_.CDSpapmr.Get(r, "NOTE"))));
    Eaide->setText(VersEcran(talvo::TexteDe(d_.CDSpapmr.Get(r, "AIDE"))));
    EcodeFeuille->setText(QString::number(talvo::EntierDe(d_.CDSpapmr.Get(r, "CODE_FEUILLE"))));
  }
  QDialog::showEvent(e);
}

// A refusal by ModifierPlanPAPMR leaves the dialog open with the typed values still in place.
void TFmodificationPAPMR::Sauver() {
  if (!talvo::ModifierPlanPAPMR(d_, Plan(), RGcouleur->checkedId(), Stocke(EcodesLies->text()),
                                Stocke(Eaide->text()), Stocke(EcodeFeuille->text())))
    return;
  Tag = 1;
  done(Tag);
}

// reject() also comes here, so Esc gives Tag 0 just as the button does.
void TFmodificationPAPMR::Fermer() {
  Tag = 0;
  done(Tag);
}
