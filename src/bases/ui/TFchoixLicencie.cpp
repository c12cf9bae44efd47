/*
 * Lists the licensees it is given, one row each in the order of the vector, so the row chosen is
 * also the index into that vector. OK and a double click both record the row and accept; Cancel
 * leaves Choisi() as it was, -1 at first.
 */
#include "bases/ui/TFchoixLicencie.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

#include "platform/cp1252.h"

namespace {
QString Q(const std::string& s) { return QString::fromStdString(talvo::Cp1252VersUtf8(s)); }
}  // namespace

TFchoixLicencie::TFchoixLicencie(const std::vector<typeJoueur>& licencies, QWidget* parent)
    : QDialog(parent) {
  setObjectName("TFchoixLicencie");
  setWindowTitle(Q(talvo::cp("Choix du licencié")));
  auto* l = new QVBoxLayout(this);
  liste_ = new QListWidget(this);
  liste_->setObjectName("listeLicencies");
  for (const typeJoueur& j : licencies)
    liste_->addItem(Q(j.NOM + " " + j.PRENOM + "   " + j.NUMEROLICENCE + "   " + j.POINTSCLASSEMENTS + "   " +
                      j.NOMCLUB));
  if (!licencies.empty()) liste_->setCurrentRow(0);
  l->addWidget(liste_);
  auto* boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  l->addWidget(boutons);
  auto choisir = [this] {
    // currentRow() is -1 on an empty list, so OK can accept with nobody chosen.
    choisi_ = liste_->currentRow();
    accept();
  };
  connect(boutons, &QDialogButtonBox::accepted, this, choisir);
  connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(liste_, &QListWidget::itemDoubleClicked, this, choisir);
}
