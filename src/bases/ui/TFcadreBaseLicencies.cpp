/*
 * Displays one base entry as a row of read-only fields and gives the entry back on demand. Remplir
 * writes a typeBase into the widgets and Base rebuilds one from them, so the widgets are the row's
 * only storage. What the screen text could alter, the stored club name and the bytes of the path,
 * travels in dynamic properties instead.
 */
#include "bases/ui/TFcadreBaseLicencies.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "platform/ui/texte_ecran.h"

namespace {
// Fixed widths keep the fields aligned from one row to the next.
QLineEdit* Champ(QWidget* parent, const char* nom, int largeur) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(nom);
  e->setReadOnly(true);
  e->setFixedWidth(largeur);
  return e;
}
}  // namespace

TFcadreBaseLicencies::TFcadreBaseLicencies(QWidget* parent) : QFrame(parent) {
  setFixedHeight(35);
  auto* l = new QHBoxLayout(this);
  l->setContentsMargins(0, 2, 0, 2);
  cac = new QCheckBox(this);
  cac->setObjectName("cac");
  nomClub = Champ(this, "nomClub", 260);
  numeroClub = Champ(this, "numeroClub", 90);
  dateMAJ = Champ(this, "dateMAJ", 140);
  nbLicencies = Champ(this, "nbLicencies", 50);
  // This label and emplacement stay out of the layout: they only carry data.
  nomFichier = new QLabel(this);
  nomFichier->setObjectName("nomFichier");
  nomFichier->hide();
  emplacement = new QLabel(this);
  emplacement->setObjectName("emplacement");
  emplacement->hide();
  for (QWidget* w : std::initializer_list<QWidget*>{cac, nomClub, numeroClub, dateMAJ, nbLicencies})
    l->addWidget(w);
  l->addStretch();
}

void TFcadreBaseLicencies::Remplir(const typeBase& b, const std::string& nom) {
  numeroClub->setText(talvo::VersEcran(b.NUMEROCLUB));
  nomClub->setText(talvo::VersEcran(nom.empty() ? b.NOMCLUB : nom));
  // The field may show nom instead, so the real club name is kept here for Base().
  nomClub->setProperty("nomStocke", talvo::VersEcran(b.NOMCLUB));
  dateMAJ->setText(talvo::VersEcran(b.MAJ));
  nbLicencies->setText(QString::number(b.NBLICENCIES));
  emplacement->setText(talvo::VersEcran(b.ORIGINE));
  nomFichier->setText(talvo::CheminEcran(std::filesystem::path(b.FICHIER)));
  // the file's own bytes: a name an older version wrote in the code page does not survive the screen
  nomFichier->setProperty("fichier", QByteArray::fromStdString(b.FICHIER));
  // A refilled row starts unticked, whatever it showed before.
  cac->setChecked(false);
}

// Must mirror Remplir: a field added to one has to be added to the other, or it is lost on the way
// to the commands.
typeBase TFcadreBaseLicencies::Base() const {
  typeBase b;
  b.NUMEROCLUB = talvo::Stocke(numeroClub->text());
  b.NOMCLUB = talvo::Stocke(nomClub->property("nomStocke").toString());
  b.MAJ = talvo::Stocke(dateMAJ->text());
  b.NBLICENCIES = nbLicencies->text().toInt();
  b.ORIGINE = talvo::Stocke(emplacement->text());
  b.FICHIER = nomFichier->property("fichier").toByteArray().toStdString();
  return b;
}
