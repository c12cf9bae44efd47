/*
 * Offers one tickable row per club base and hands back the ticked club numbers. Each real showing
 * rebuilds the rows from d_.ListeBases, so ticks do not survive from one opening to the next. The
 * caller sets nbMaxClubs before running the dialog, and BTNvaliderClick checks the ticks against
 * it before filling ClubsChoisis.
 */
#include "refereeing/ui/TFchoixMultipleClubs.h"

#include <QCheckBox>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

#include "bases/bases_clubs.h"
#include "bases/ui/TFcadreBaseLicencies.h"
#include "core/tdata.h"
#include "platform/cp1252.h"

TFchoixMultipleClubs::TFchoixMultipleClubs(TDATA& d, QWidget* parent) : QDialog(parent), d_(d) {
  setObjectName("TFchoixMultipleClubs");
  setWindowTitle("Choix multiple Clubs");
  resize(640, 480);
  auto* l = new QVBoxLayout(this);
  auto* zone = new QScrollArea(this);
  zone->setWidgetResizable(true);
  auto* interieur = new QWidget(zone);
  liste_ = new QVBoxLayout(interieur);
  liste_->setSpacing(0);
  // This stretch stays the last item and keeps the rows packed at the top; Remplir inserts just
  // before it, at count() - 1.
  liste_->addStretch();
  zone->setWidget(interieur);
  l->addWidget(zone, 1);
  BTNvalider = new QPushButton(QString::fromUtf8("Valider la sélection des clubs"), this);
  BTNvalider->setObjectName("BTNvalider");
  BTNabandon = new QPushButton("Abandon", this);
  BTNabandon->setObjectName("BTNabandon");
  l->addWidget(BTNvalider);
  l->addWidget(BTNabandon);
  connect(BTNvalider, &QPushButton::clicked, this, &TFchoixMultipleClubs::BTNvaliderClick);
  connect(BTNabandon, &QPushButton::clicked, this, &TFchoixMultipleClubs::BTNabandonClick);
}

void TFchoixMultipleClubs::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // A restored window also receives a show event; rebuilding then would lose the ticks.
  if (!e->spontaneous()) Remplir();
}

void TFchoixMultipleClubs::Remplir() {
  // Deleting a widget also takes it out of its layout, so only the stretch is left.
  for (TFcadreBaseLicencies* c : cadres) delete c;
  cadres.clear();
  ConstruireListeBases(d_);
  int n = 0;
  for (const typeBase& b : d_.ListeBases) {
    if (b.ORIGINE != "D") continue;
    auto* c = new TFcadreBaseLicencies(this);
    c->setObjectName(QStringLiteral("base_%1").arg(++n));
    c->Remplir(b, b.NUMEROCLUB == "00NL0001" ? talvo::cp("Non licenciés") : std::string());
    liste_->insertWidget(liste_->count() - 1, c);
    cadres.push_back(c);
  }
}

void TFchoixMultipleClubs::BTNvaliderClick() {
  ClubsChoisis.clear();
  // With a maximum of 0 the dialog validates with an empty choice, whatever is ticked.
  if (nbMaxClubs == 0) {
    Tag = 1;
    done(1);
    return;
  }
  std::vector<std::string> choisis;
  for (TFcadreBaseLicencies* c : cadres)
    if (c->cac->isChecked()) choisis.push_back(c->Base().NUMEROCLUB);
  // Over the limit, for instance 3 ticks for a maximum of 2, the dialog stays open with its ticks,
  // and ClubsChoisis stays empty.
  if (static_cast<int>(choisis.size()) > nbMaxClubs) {
    d_.Messages.Avertir(talvo::cp("Vous ne devez sélectionner que ") + std::to_string(nbMaxClubs) +
                        " clubs au maximum.");
    return;
  }
  ClubsChoisis = std::move(choisis);
  Tag = 1;
  done(1);
}

void TFchoixMultipleClubs::BTNabandonClick() {
  Tag = 0;
  done(0);
}
