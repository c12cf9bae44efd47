/*
 * Shows the licensees of one base file as rows with check boxes and hands back the licence numbers
 * of the ticked ones. The caller sets FichierBase before showing the dialog. Each showing empties
 * CDSjoueurs, loads that file into it and rebuilds the list, so ticks from an earlier showing are
 * lost. A row keeps no licence apart from its text, so LicencesCochees cuts the number back out of
 * what FormShow wrote.
 */
#include "bases/ui/TFselectionLicenciesClub.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "bases/bases_clubs.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "core/texte_affiche.h"
#include "platform/cp1252.h"
#include "platform/ui/texte_ecran.h"

TFselectionLicenciesClub::TFselectionLicenciesClub(TDATA& d, QWidget* parent) : QDialog(parent), d_(d) {
  setObjectName("TFselectionLicenciesClub");
  setWindowTitle(QString::fromUtf8("Sélection de licenciés "));
  auto* l = new QVBoxLayout(this);
  auto* barre = new QHBoxLayout;
  auto outil = [&](const char* nom, const char* texte, auto action) {
    auto* b = new QToolButton(this);
    b->setObjectName(nom);
    b->setText(QString::fromUtf8(texte));
    b->setToolTip(QString::fromUtf8(texte));
    barre->addWidget(b);
    connect(b, &QToolButton::clicked, this, action);
  };
  // CLB is created further down; the lambda holds this and reads the pointer at click time, when
  // it is set.
  auto pour = [this](auto f) {
    for (int i = 0; i < CLB->count(); ++i) f(CLB->item(i));
  };
  outil("BTNtoutCocher", "Tout cocher",
        [pour] { pour([](QListWidgetItem* i) { i->setCheckState(Qt::Checked); }); });
  outil("BTNtoutDecocher", "Tout décocher",
        [pour] { pour([](QListWidgetItem* i) { i->setCheckState(Qt::Unchecked); }); });
  outil("BTNinverserSelection", "Inverser la sélection", [pour] {
    pour([](QListWidgetItem* i) {
      i->setCheckState(i->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });
  });
  barre->addStretch();
  outil("BTNfermer", "Fermeture de la fenêtre", [this] { accept(); });
  l->addLayout(barre);
  CLB = new QListWidget(this);
  CLB->setObjectName("CLB");
  l->addWidget(CLB);
  resize(420, 520);
}

void TFselectionLicenciesClub::showEvent(QShowEvent* e) {
  FormShow();
  QDialog::showEvent(e);
}

void TFselectionLicenciesClub::FormShow() {
  CLB->clear();
  talvo::Table& t = d_.CDSjoueurs;
  t.SetFiltered(false);
  t.EmptyDataSet();
  std::error_code ec;
  // An empty path, a missing file or a failed read leaves the list empty, since it was cleared
  // first.
  if (FichierBase.empty() || !std::filesystem::exists(FichierBase, ec) || !LireBaseClub(d_, FichierBase, t))
    return;
  for (int r = 0; r < t.RowCount(); ++r) {
    // The licence must stay last and follow a space, because LicencesCochees finds it by the last
    // space: "DUPONT  Jean  123456" gives "123456".
    const std::string ligne = NomPersonneAffiche(talvo::TexteDe(t.Get(r, "NOM"))) + "  " +
                              PrenomAffiche(talvo::TexteDe(t.Get(r, "PRENOM"))) + "  " +
                              talvo::TexteDe(t.Get(r, "NUMEROLICENCE"));
    auto* it = new QListWidgetItem(talvo::VersEcran(ligne), CLB);
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    it->setCheckState(Qt::Unchecked);
  }
}

std::vector<std::string> TFselectionLicenciesClub::LicencesCochees() const {
  std::vector<std::string> l;
  for (int i = 0; i < CLB->count(); ++i)
    if (CLB->item(i)->checkState() == Qt::Checked)
      l.push_back(TexteApresDernier(" ", talvo::Stocke(CLB->item(i)->text())));
  return l;
}
