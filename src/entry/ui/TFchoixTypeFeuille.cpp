/*
 * Offers two lists of sheet types behind one button and ends with the code picked in one of them.
 * The button pops up a menu, and both of its entries lead to Choisir, which shows the matching
 * list and closes the dialog with the returned code as its result. A list that returns 0 leaves
 * the window open for another try. Both lists are held by reference, so they must outlive the
 * dialog.
 */
#include "entry/ui/TFchoixTypeFeuille.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "entry/ui/ListeTypesFeuilles.h"

TFchoixTypeFeuille::TFchoixTypeFeuille(ListeTypesFeuilles& nationales, ListeTypesFeuilles& locales,
                                       QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      nationales_(nationales),
      locales_(locales) {
  setObjectName("TFchoixTypeFeuille");
  setWindowTitle("Choix du type de feuille");
  auto* disposition = new QVBoxLayout(this);
  PNrencontre = new QLabel(this);
  PNrencontre->setObjectName("PNrencontre");
  PNrencontre->setFrameShape(QFrame::Panel);
  PNrencontre->setAlignment(Qt::AlignCenter);
  PNrencontre->setMinimumHeight(40);
  BTNmenu = new QPushButton(QString::fromUtf8("Type de feuille"), this);
  BTNmenu->setObjectName("BTNmenu");
  auto* consigne =
      new QLabel(QString::fromUtf8("Sélectionnez votre feuille en cliquant sur le bouton ci-dessus"), this);
  disposition->addWidget(PNrencontre);
  disposition->addWidget(BTNmenu);
  disposition->addWidget(consigne);

  PopupMenuCodeFeuille = new QMenu(this);
  PopupMenuCodeFeuille->setObjectName("PopupMenuCodeFeuille");
  QAction* option1 = PopupMenuCodeFeuille->addAction("Feuilles nationales");
  option1->setObjectName("option1");
  QAction* option2 = PopupMenuCodeFeuille->addAction("Feuilles locales");
  option2->setObjectName("option2");
  connect(option1, &QAction::triggered, this, &TFchoixTypeFeuille::option1Click);
  connect(option2, &QAction::triggered, this, &TFchoixTypeFeuille::option2Click);
  connect(BTNmenu, &QPushButton::clicked, this, &TFchoixTypeFeuille::BTNmenuClick);
  Montrer = [](ListeTypesFeuilles& l) { return l.exec(); };
}

void TFchoixTypeFeuille::BTNmenuClick() {
  // popup() returns at once; the choice arrives later through the triggered signals of the two
  // entries.
  PopupMenuCodeFeuille->popup(mapToGlobal(QPoint(5, PNrencontre->geometry().bottom())));
}

void TFchoixTypeFeuille::option1Click() { Choisir(nationales_); }
void TFchoixTypeFeuille::option2Click() { Choisir(locales_); }

void TFchoixTypeFeuille::Choisir(ListeTypesFeuilles& liste) {
  liste.Tag = 0;
  const int code = Montrer(liste);
  if (code == 0) return;
  Tag = code;
  done(Tag);
}

// Closing through the window system also ends up here in QDialog, so it is refused too. Choisir
// can still close because done() does not pass through reject().
void TFchoixTypeFeuille::reject() {}
