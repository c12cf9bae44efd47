/*
 * Lists the binder files of the folder and returns the relative paths the user ticked. FormShow
 * rebuilds the list and relatifs_ together, row for row, and Coches and Cocher translate between
 * the two by index. The list is filled at construction, so a caller can preselect with Cocher
 * before showing the window and read Coches after it closes.
 */
#include "editions/ui/TFselectionClasseurs.h"

#include <QLabel>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/tdata.h"
#include "editions/selection_feuilles.h"
#include "editions/ui/listes_cochees.h"
#include "platform/ui/texte_ecran.h"

TFselectionClasseurs::TFselectionClasseurs(TDATA& d, QWidget* parent) : QDialog(parent), d_(d) {
  setObjectName("TFselectionClasseurs");
  setWindowTitle("Selection des classeurs");
  // CustomizeWindowHint with the title hint alone gives a title bar without a close button.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* l = new QVBoxLayout(this);
  BTNfermer = new QToolButton(this);
  BTNfermer->setObjectName("BTNfermer");
  BTNfermer->setText("poursuivre");
  l->addWidget(BTNfermer);
  Panel1 = new QLabel(QString::fromUtf8("Sélectionnez les classeurs à explorer"), this);
  Panel1->setObjectName("Panel1");
  l->addWidget(Panel1);
  CLB1 = new QListWidget(this);
  CLB1->setObjectName("CLB1");
  l->addWidget(CLB1, 1);
  connect(BTNfermer, &QToolButton::clicked, this, &TFselectionClasseurs::BTNfermerClick);
  resize(500, 500);
  FormShow();
}

// With nothing ticked the folder is read again, which picks up binders added since construction.
void TFselectionClasseurs::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // ticks set before showing stay
  if (Coches().empty()) FormShow();
}

void TFselectionClasseurs::FormShow() {
  CLB1->clear();
  relatifs_ = talvo::editions::ClasseursDuDossier(d_);
  for (const std::string& r : relatifs_) {
    AjouterLigneCochable(CLB1, talvo::VersEcran(r));
  }
}

std::vector<std::string> TFselectionClasseurs::Coches() const {
  std::vector<std::string> r;
  for (int i = 0; i < CLB1->count() && static_cast<size_t>(i) < relatifs_.size(); ++i)
    if (CLB1->item(i)->checkState() == Qt::Checked) r.push_back(relatifs_[static_cast<size_t>(i)]);
  return r;
}

void TFselectionClasseurs::Cocher(const std::string& relatif, bool coche) {
  // An unknown path leaves the list as it is.
  for (size_t i = 0; i < relatifs_.size(); ++i)
    if (relatifs_[i] == relatif)
      CLB1->item(static_cast<int>(i))->setCheckState(coche ? Qt::Checked : Qt::Unchecked);
}

void TFselectionClasseurs::BTNfermerClick() { accept(); }
