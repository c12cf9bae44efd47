/*
 * Asks for a workbook, a worksheet name and one of three groupings, then has ConstruireBaseComite
 * build the base from them with the licence server. The chosen path lives in FichierExcel, and the
 * grey field only displays it. A file is chosen first, then the launch runs the whole build inside
 * one click, reporting progress through a callback. The dialog closes as accepted only when the
 * build returns true.
 */
#include "bases/ui/TFcreationBaseComite.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "bases/base_comite.h"
#include "core/tdata.h"
#include "platform/cp1252.h"
#include "platform/ui/texte_ecran.h"

TFcreationBaseComite::TFcreationBaseComite(TDATA& d, ServeurLicences& serveur, QWidget* parent)
    : QDialog(parent), d_(d), serveur_(serveur) {
  setObjectName("TFcreationBaseComite");
  setWindowTitle(QString::fromUtf8("Construction d'un fichier des engagés"));
  auto* l = new QVBoxLayout(this);
  BTNchoixFichierExcel = new QPushButton("Choix du fichier Excel", this);
  BTNchoixFichierExcel->setObjectName("BTNchoixFichierExcel");
  EnomFichierExcel = new QLineEdit(this);
  EnomFichierExcel->setObjectName("EnomFichierExcel");
  EnomFichierExcel->setReadOnly(true);
  EnomFichierExcel->setStyleSheet("background-color: #C0C0C0;");
  auto* f = new QHBoxLayout;
  f->addWidget(BTNchoixFichierExcel);
  f->addWidget(EnomFichierExcel);
  l->addLayout(f);
  auto* o = new QHBoxLayout;
  o->addWidget(new QLabel("Nom de la feuille (onglet)", this));
  Eonglet = new QLineEdit(this);
  Eonglet->setObjectName("Eonglet");
  o->addWidget(Eonglet);
  l->addLayout(o);
  auto* g = new QGroupBox(this);
  g->setObjectName("RGchoix");
  auto* gl = new QHBoxLayout(g);
  const char* items[] = {"inter Comites", "inter Ligues", "autres"};
  for (int i = 0; i < 3; ++i) {
    RGchoix[i] = new QRadioButton(items[i], g);
    gl->addWidget(RGchoix[i]);
  }
  // Matches the InterComites starting value in BTNlancerClick, so the screen and the value passed
  // agree from the start.
  RGchoix[0]->setChecked(true);
  l->addWidget(g);
  auto* b = new QHBoxLayout;
  BTNlancer = new QPushButton("Lancer l'extraction", this);
  BTNlancer->setObjectName("BTNlancer");
  BTNabandonner = new QPushButton("   abandonner", this);
  BTNabandonner->setObjectName("BTNabandonner");
  b->addWidget(BTNlancer);
  b->addWidget(BTNabandonner);
  l->addLayout(b);
  PB = new QProgressBar(this);
  PB->setObjectName("PB");
  PB->setValue(0);
  l->addWidget(PB);
  connect(BTNchoixFichierExcel, &QPushButton::clicked, this,
          &TFcreationBaseComite::BTNchoixFichierExcelClick);
  connect(BTNlancer, &QPushButton::clicked, this, &TFcreationBaseComite::BTNlancerClick);
  connect(BTNabandonner, &QPushButton::clicked, this, &QDialog::reject);
}

void TFcreationBaseComite::BTNchoixFichierExcelClick() {
  // Both copies of the path are emptied before the chooser opens, so cancelling leaves no file
  // selected rather than the previous one.
  FichierExcel.clear();
  EnomFichierExcel->clear();
  const auto f = d_.Messages.ChoisirFichier(talvo::ModeFichier::Ouvrir, "Recherche du fichier Excel",
                                            d_.Racine, "Fichiers Excel |*.xlsx; *.xls");
  if (!f) {
    d_.Messages.Avertir(talvo::cp("Le fichier n'a pas été trouvé.\rAbandon"));
    return;
  }
  FichierExcel = *f;
  EnomFichierExcel->setText(talvo::CheminEcran(*f));
}

void TFcreationBaseComite::BTNlancerClick() {
  // The radio buttons share one parent and exclude each other, so at most one of the two tests
  // below replaces this value.
  RegroupementBase choix = RegroupementBase::InterComites;
  if (RGchoix[1]->isChecked()) choix = RegroupementBase::InterLigues;
  if (RGchoix[2]->isChecked()) choix = RegroupementBase::Autres;
  const bool fait = ConstruireBaseComite(d_, FichierExcel, talvo::Stocke(Eonglet->text()), choix, serveur_,
                                         [this](int rang, int total) {
                                           // A maximum of 0 would turn the bar into an endless
                                           // busy indicator, so a total of 0 becomes 1.
                                           PB->setMaximum(std::max(total, 1));
                                           PB->setValue(rang);
                                           // The build occupies the interface thread, so pending
                                           // events are run here to repaint the bar. User input is
                                           // held back, which keeps a second click on the launch
                                           // button from starting a build inside this one.
                                           QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                                         });
  // On false the dialog stays open with its entries, ready for another try.
  if (fait) accept();
}
