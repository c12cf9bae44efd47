/*
 * Lets the user tick two boxes per side and turns the ticked rows into one result string. The
 * constructor builds the rows once; each time the program shows the dialog, showEvent reads Tag
 * again, clears the old ticks and result, and shows just the rows the sheet format needs. Tag
 * therefore has to be set before the dialog is shown. Saving looks at the rows within the count
 * that showEvent stored.
 */
#include "refereeing/ui/TFpapmrDouble.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "core/catalogue.h"
#include "core/lettres.h"
#include "core/tdata.h"
#include "platform/cp1252.h"
#include "platform/ui/texte_ecran.h"
#include "refereeing/papmr_construction.h"

TFpapmrDouble::TFpapmrDouble(TDATA& d, QWidget* parent) : QDialog(parent), d_(d) {
  setObjectName(QStringLiteral("TFpapmrDouble"));
  setWindowTitle(QStringLiteral("PAPMR construction du double"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* v = new QVBoxLayout(this);
  auto* h = new QHBoxLayout;
  for (int cote = 0; cote < 2; ++cote) {
    auto* g =
        new QGroupBox(cote == 0 ? QStringLiteral("   Equipe A   ") : QStringLiteral("   Equipe X   "), this);
    g->setObjectName(cote == 0 ? QStringLiteral("cadreSaisieDoublesA1")
                               : QStringLiteral("cadreSaisieDoublesX1"));
    auto* grille = new QGridLayout(g);
    for (int k = 0; k < 6; ++k) {
      // References into the member arrays, so the assignments below fill cac and j themselves.
      auto*& c = cac[size_t(cote)][size_t(k)];
      auto*& t = j[size_t(cote)][size_t(k)];
      c = new QCheckBox(g);
      c->setObjectName(QString("cac%1").arg(k + 1));
      t = new QLineEdit(g);
      t->setObjectName(QString("j%1").arg(k + 1));
      t->setReadOnly(true);
      t->setStyleSheet(QStringLiteral("QLineEdit { background: silver; }"));
      t->setMinimumWidth(80);
      grille->addWidget(c, k, 0);
      grille->addWidget(t, k, 1);
    }
    h->addWidget(g);
  }
  v->addLayout(h);
  BTNJAenregistrer = new QPushButton(QStringLiteral("enregistrer "), this);
  BTNJAenregistrer->setObjectName(QStringLiteral("BTNJAenregistrer"));
  BTNabandonJA = new QPushButton(QStringLiteral("   abandon"), this);
  BTNabandonJA->setObjectName(QStringLiteral("BTNabandonJA"));
  auto* b = new QHBoxLayout;
  b->addWidget(BTNJAenregistrer);
  b->addWidget(BTNabandonJA);
  v->addLayout(b);
  connect(BTNJAenregistrer, &QPushButton::clicked, this, [this] { BTNJAenregistrerClick(); });
  connect(BTNabandonJA, &QPushButton::clicked, this, [this] { BTNabandonJAClick(); });
}

void TFpapmrDouble::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // A spontaneous show comes from the window system, such as a restore after minimising, and must
  // not wipe the ticks.
  if (e->spontaneous()) return;
  Resultat.clear();
  // The arrays hold six rows per side, so the count is kept within 0 to 6.
  p_ = std::clamp(LireFormatFeuille(Tag).nbJoueurs, 0, 6);
  for (int cote = 0; cote < 2; ++cote) {
    const std::string lettres = LettresEquipe(Tag, cote);
    for (int k = 0; k < 6; ++k) {
      auto* c = cac[size_t(cote)][size_t(k)];
      auto* t = j[size_t(cote)][size_t(k)];
      c->setChecked(false);
      t->clear();
      const bool vue = k < p_;
      c->setVisible(vue);
      t->setVisible(vue);
      if (vue && size_t(k) < lettres.size()) t->setText(talvo::VersEcran(std::string(1, lettres[size_t(k)])));
    }
  }
  adjustSize();
}

void TFpapmrDouble::BTNJAenregistrerClick() {
  std::array<std::vector<int>, 2> rangs;
  for (int cote = 0; cote < 2; ++cote) {
    // Ranks start at 1: boxes at index 0 and 2 give 1 and 3.
    for (int k = 0; k < p_; ++k)
      if (cac[size_t(cote)][size_t(k)]->isChecked()) rangs[size_t(cote)].push_back(k + 1);
    if (rangs[size_t(cote)].size() != 2) {
      d_.Messages.Avertir("il faut 2 joueurs pour former un double");
      return;
    }
  }
  // Without a value Resultat is empty, yet the dialog still closes as accepted.
  Resultat = talvo::ResultatDoublesPAPMR(rangs[0], rangs[1]).value_or("");
  accept();
}

void TFpapmrDouble::BTNabandonJAClick() {
  Resultat.clear();
  // The class's own reject() calls this method, so the base version must be named to avoid endless
  // recursion.
  QDialog::reject();
}
