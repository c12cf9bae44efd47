/*
 * Builds one fixed-height row from a check box and two read-only fields, which its owner fills
 * through the public pointers.
 */
#include "bases/ui/TcadreClub.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

TcadreClub::TcadreClub(QWidget* parent) : QFrame(parent) {
  setFixedHeight(30);
  auto* l = new QHBoxLayout(this);
  l->setContentsMargins(0, 2, 0, 2);
  cac = new QCheckBox(this);
  cac->setObjectName("cac");
  nomClub = new QLineEdit(this);
  nomClub->setObjectName("nomClub");
  nomClub->setReadOnly(true);
  nomClub->setFixedWidth(300);
  numeroClub = new QLineEdit(this);
  numeroClub->setObjectName("numeroClub");
  numeroClub->setReadOnly(true);
  numeroClub->setFixedWidth(90);
  // Left out of the layout as well as hidden, so it takes no room and merely carries its text.
  LBnomCourt = new QLabel(this);
  LBnomCourt->setObjectName("LBnomCourt");
  LBnomCourt->hide();
  l->addWidget(cac);
  l->addWidget(nomClub);
  l->addWidget(numeroClub);
  l->addStretch();
}
