/*
 * Collects the row filters for a conversion: seven category boxes and four three-way choices. The
 * choices rest on one convention shared by three places: Groupe numbers its buttons 0, 1 and 2,
 * Choix turns those ids into a Filtre3, and showEvent ticks button 2. Filtres reads the widgets as
 * they stand, so it must be called before another showing resets them.
 */
#include "bases/ui/TFcds2xls.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/ui/boutons_outils.h"

namespace {

// Adds a box of three exclusive radio buttons to l, with ids 0 for a, 1 for b and 2 for
// "indifférent". The returned button group belongs to the box and is deleted with it.
QButtonGroup* Groupe(QWidget* parent, QBoxLayout* l, const char* nom, const char* titre, const char* a,
                     const char* b) {
  auto* g = new QGroupBox(QString::fromUtf8(titre), parent);
  g->setObjectName(nom);
  auto* h = new QHBoxLayout(g);
  auto* groupe = new QButtonGroup(g);
  groupe->setObjectName(nom);
  int id = 0;
  for (const char* t : {a, b, "indifférent"}) {
    auto* r = new QRadioButton(QString::fromUtf8(t), g);
    h->addWidget(r);
    groupe->addButton(r, id++);
  }
  l->addWidget(g);
  return groupe;
}

// Oui stands for the first button whatever its label, so "M" gives Oui and "F" gives Non for the
// sex. Id 2, or -1 when no button is checked, gives Indifferent.
Filtre3 Choix(const QButtonGroup* g) {
  const int id = g->checkedId();
  return id == 0 ? Filtre3::Oui : id == 1 ? Filtre3::Non : Filtre3::Indifferent;
}

}  // namespace

TFcds2xls::TFcds2xls(QWidget* parent) : QDialog(parent) {
  setObjectName("TFcds2xls");
  setWindowTitle("CDS vers Excel");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* l = new QVBoxLayout(this);
  BTNconversion = talvo::BoutonOutil(this, "BTNconversion", "Conversion", "Lancer la conversion");
  l->addWidget(BTNconversion);
  l->addWidget(
      new QLabel(QString::fromUtf8("Pensez à mettre les fichiers CDS à jour avant conversion"), this));
  auto* cat = new QGroupBox(QString::fromUtf8("  Catégories autorisées   "), this);
  auto* h = new QHBoxLayout(cat);
  // The order matters: Filtres copies the boxes by index, so categories[0] is "POU" and
  // categories[6] is "VET".
  const char* noms[7] = {"POU", "BEN", "MIN", "CAD", "JUN", "SEN", "VET"};
  for (int i = 0; i < 7; ++i) {
    CBM[i] = new QCheckBox(noms[i], cat);
    CBM[i]->setObjectName("CBM" + QString::number(i + 1));
    h->addWidget(CBM[i]);
  }
  l->addWidget(cat);
  RGtypeLicence = Groupe(this, l, "RGtypeLicence", "  type licence  ", "T", "P");
  RGlicenceValide = Groupe(this, l, "RGlicenceValide", "  Licence valide uniquement   ", "oui", "non");
  RGcertificat = Groupe(this, l, "RGcertificat", "  Certificat à jour     ", "oui", "non");
  RGsexe = Groupe(this, l, "RGsexe", "  Sexe  ", "M", "F");
  connect(BTNconversion, &QToolButton::clicked, this, &QDialog::accept);
}

void TFcds2xls::showEvent(QShowEvent* e) {
  for (QCheckBox* c : CBM) c->setChecked(true);
  // Id 2 is the last button made by Groupe, "indifférent".
  for (QButtonGroup* g : {RGtypeLicence, RGlicenceValide, RGcertificat, RGsexe})
    g->button(2)->setChecked(true);
  QDialog::showEvent(e);
}

FiltresConversion TFcds2xls::Filtres() const {
  FiltresConversion f;
  for (size_t i = 0; i < 7; ++i) f.categories[i] = CBM[i]->isChecked();
  f.typeLicence = Choix(RGtypeLicence);
  f.licenceValide = Choix(RGlicenceValide);
  f.certificat = Choix(RGcertificat);
  f.sexe = Choix(RGsexe);
  return f;
}
