/*
 * Shows sheets as a list to tick, taken from the open binder or from binders picked first. Each
 * showing runs FormShow, which opens the binder picker if Tag is 1 and then starts a one-shot
 * timer; Timer1Timer fills lignes_ and the list row for row. A user's tick goes through
 * CLBfeuillesClick, which extends it to the group. propagation_ is raised while the code itself
 * changes rows, so those changes do not come back as clicks.
 */
#include "editions/ui/TFselectionFeuilles.h"

#include <QLabel>
#include <QListWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/tdata.h"
#include "editions/document.h"
#include "editions/ui/TFselectionClasseurs.h"
#include "editions/ui/listes_cochees.h"
#include "platform/cp1252.h"
#include "platform/ui/texte_ecran.h"

TFselectionFeuilles::TFselectionFeuilles(TDATA& d, QWidget* parent) : QDialog(parent), d_(d) {
  setObjectName("TFselectionFeuilles");
  setWindowTitle(QString::fromUtf8("Sélection des feuilles"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setWindowState(Qt::WindowMaximized);
  auto* l = new QVBoxLayout(this);
  BTNfermer = new QToolButton(this);
  BTNfermer->setObjectName("BTNfermer");
  BTNfermer->setText("poursuivre");
  l->addWidget(BTNfermer);
  Panel1 = new QLabel(QString::fromUtf8("Sélectionnez les feuilles à analyser"), this);
  Panel1->setObjectName("Panel1");
  l->addWidget(Panel1);
  CLBfeuilles = new QListWidget(this);
  CLBfeuilles->setObjectName("CLBfeuilles");
  l->addWidget(CLBfeuilles, 1);
  Timer1 = new QTimer(this);
  Timer1->setSingleShot(true);
  Timer1->setInterval(100);
  connect(Timer1, &QTimer::timeout, this, &TFselectionFeuilles::Timer1Timer);
  connect(BTNfermer, &QToolButton::clicked, this, &TFselectionFeuilles::BTNfermerClick);
  // itemChanged fires for colour and text changes as well as ticks, and for changes made by code,
  // which is why the handler tests propagation_.
  connect(CLBfeuilles, &QListWidget::itemChanged, this,
          [this](QListWidgetItem* item) { CLBfeuillesClick(CLBfeuilles->row(item)); });
}

TFselectionFeuilles::~TFselectionFeuilles() = default;

void TFselectionFeuilles::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  FormShow();
}

void TFselectionFeuilles::FormShow() {
  // Tag is both request and answer. The request is copied here because Timer1Timer and
  // BTNfermerClick overwrite Tag before the caller reads it; a caller that shows the window again
  // sets Tag anew.
  usageSelection = Tag;
  if (Tag == 1) {
    // Created once and kept as a child of this window, so the binders ticked earlier are still
    // ticked at the next showing.
    if (!classeurs_) classeurs_ = new TFselectionClasseurs(d_, this);
    if (montrerClasseurs)
      montrerClasseurs(*classeurs_);
    else
      classeurs_->exec();
  }
  // The filling waits 100 ms, so showEvent returns before the sheets are read.
  Timer1->start();
}

void TFselectionFeuilles::Timer1Timer() {
  Timer1->stop();
  if (usageSelection == 1) {
    const std::vector<std::string> choisis = classeurs_ ? classeurs_->Coches() : std::vector<std::string>{};
    // Without a binder there is nothing to list: the window closes by itself with Tag 0.
    if (choisis.empty()) {
      d_.Messages.Avertir(talvo::cp("Aucun classeur sélectionné"));
      Tag = 0;
      reject();
      return;
    }
    lignes_ = talvo::editions::LignesClasseurs(d_, choisis);
  } else {
    lignes_ = talvo::editions::LignesClasseurOuvert(d_);
  }
  // Colouring a row that is already in the list emits itemChanged, which would start group ticking
  // on a half-filled list.
  propagation_ = true;
  CLBfeuilles->clear();
  for (const auto& l : lignes_) {
    QListWidgetItem* item = AjouterLigneCochable(CLBfeuilles, talvo::VersEcran(l.texte));
    item->setBackground(l.classeur ? QColor(Qt::black) : talvo::editions::CouleurStockee(l.couleur));
    item->setForeground(l.classeur ? QColor(Qt::white) : QColor(Qt::black));
  }
  propagation_ = false;
}

std::vector<bool> TFselectionFeuilles::Coches() const {
  std::vector<bool> c;
  for (int i = 0; i < CLBfeuilles->count(); ++i)
    c.push_back(CLBfeuilles->item(i)->checkState() == Qt::Checked);
  return c;
}

std::vector<int> TFselectionFeuilles::FeuillesCochees() const {
  return talvo::editions::FeuillesCochees(lignes_, Coches());
}

// The raised flag keeps the tick on this line alone; a line outside the list is ignored.
void TFselectionFeuilles::Cocher(int ligne, bool coche) {
  if (ligne < 0 || ligne >= CLBfeuilles->count()) return;
  propagation_ = true;
  CLBfeuilles->item(ligne)->setCheckState(coche ? Qt::Checked : Qt::Unchecked);
  propagation_ = false;
}

void TFselectionFeuilles::CLBfeuillesClick(int ligne) {
  if (propagation_) return;
  std::vector<bool> c = Coches();
  talvo::editions::CocherGroupe(lignes_, c, ligne);
  propagation_ = true;
  for (size_t i = 0; i < c.size(); ++i)
    CLBfeuilles->item(static_cast<int>(i))->setCheckState(c[i] ? Qt::Checked : Qt::Unchecked);
  propagation_ = false;
}

void TFselectionFeuilles::BTNfermerClick() {
  Tag = 1;
  accept();
}
