/*
 * Shows a scrollable column of coloured labels, one per tab, and changes a tab's colour after a
 * double click. With tag 1 the constructor creates the panels from ListeOnglets; otherwise the
 * caller must supply them through DefinirOngletsClasseurs. Each label carries its tab number in
 * its object name and its colour in a property, and PanneauDoubleClic needs nothing else to route
 * the new colour to the data or to the caller's function.
 */
#include "mainwindow/ui/TFchoixCouleurs.h"

#include <QColorDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/onglets.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "mainwindow/onglets_config.h"
#include "mainwindow/ui/BandeOnglets.h"
#include "mainwindow/ui/outils_reglages.h"
#include "platform/ui/texte_ecran.h"

namespace {

// QLabel has no double-click signal, so this filter catches the event. The cast to QLabel holds
// because AjouterPanneau installs it on labels only; the dialog is its parent and deletes it.
class FiltreDoubleClic : public QObject {
 public:
  explicit FiltreDoubleClic(TFchoixCouleurs* f) : QObject(f), f_(f) {}

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonDblClick) {
      f_->PanneauDoubleClic(static_cast<QLabel*>(o));
      return true;
    }
    return QObject::eventFilter(o, e);
  }

 private:
  TFchoixCouleurs* f_;
};

QString Style(const QColor& c) {
  return QString("background-color: %1; border: 1px solid gray;").arg(c.name());
}

}  // namespace

TFchoixCouleurs::TFchoixCouleurs(TDATA& d, int tag, QWidget* parent) : QDialog(parent), d_(d), tag_(tag) {
  setObjectName("TFchoixCouleurs");
  setWindowTitle(QString::fromUtf8("Choix des couleurs"));
  // The member is looked up at each double click, so a function assigned after construction
  // replaces this one.
  choisirCouleur = [this](const QColor& c) { return QColorDialog::getColor(c, this); };
  auto* v = new QVBoxLayout(this);
  auto* barre = new QHBoxLayout;
  auto* fermer = talvo::BoutonOutilReglage(this, "BTNfermer", "window-close", "Fermeture de la fenêtre");
  connect(fermer, &QToolButton::clicked, this, &QDialog::accept);
  barre->addWidget(fermer);
  auto* aide = new QLabel(QString::fromUtf8("Double-cliquez sur un onglet pour choisir la couleur"), this);
  barre->addWidget(aide);
  v->addLayout(barre);
  auto* defile = new QScrollArea(this);
  SBonglets = new QWidget;
  SBonglets->setObjectName("SBonglets");
  defile->setWidget(SBonglets);
  defile->setWidgetResizable(false);
  v->addWidget(defile);
  resize(420, 400);
  if (tag_ != 1) return;
  int p = 0;
  for (const talvo::Onglet& o : talvo::ListeOnglets(d_)) {
    const int r = d_.CDSfeuilles.FindRow("IDFEUILLE", talvo::Value(o.IDFEUILLE));
    // p is the position in the column, place the number used to write the colour back. A sheet not
    // found in CDSfeuilles gets its rank counted from 1: the third tab, p = 2, gets place 3.
    const int place = r < 0 ? p + 1 : talvo::EntierDe(d_.CDSfeuilles.Get(r, "PLACEonglet"));
    AjouterPanneau(p++, place, talvo::VersEcran(o.ONGLET), BandeOnglets::CouleurStockee(o.COULEURonglet));
  }
}

void TFchoixCouleurs::DefinirOngletsClasseurs(const std::vector<OngletClasseur>& onglets,
                                              std::function<void(int, const QColor&)> changer) {
  changerClasseur_ = std::move(changer);
  for (int i = 0; i < static_cast<int>(onglets.size()); ++i)
    AjouterPanneau(i, i, onglets[static_cast<size_t>(i)].legende, onglets[static_cast<size_t>(i)].couleur);
}

QLabel* TFchoixCouleurs::AjouterPanneau(int p, int numero, const QString& legende, const QColor& c) {
  auto* l = new QLabel(legende, SBonglets);
  l->setObjectName("onglet_" + QString::number(numero));
  // Panels are 25 high at a step of 30: p = 2 sits at y = 65.
  l->setGeometry(5, 5 + 30 * p, 380, 25);
  l->setCursor(Qt::PointingHandCursor);
  l->setAlignment(Qt::AlignCenter);
  l->setStyleSheet(Style(c));
  l->setProperty("couleur", c);
  l->installEventFilter(new FiltreDoubleClic(this));
  // The scroll area does not resize its widget, so the widget must grow with each panel to stay
  // reachable; after p = 2 it is 100 high.
  SBonglets->resize(390, 10 + 30 * (p + 1));
  return l;
}

void TFchoixCouleurs::PanneauDoubleClic(QLabel* panneau) {
  const int n = ExtraireEntierSur(talvo::Stocke(panneau->objectName()), 1, -1);
  const QColor c = choisirCouleur(panneau->property("couleur").value<QColor>());
  // A cancelled dialog or a name without a usable number leaves the panel and the data as they
  // were.
  if (!c.isValid() || n < 0) return;
  panneau->setProperty("couleur", c);
  panneau->setStyleSheet(Style(c));
  // The colour is stored as one integer with red in the low byte: red 255, green 128, blue 0 gives
  // 255 + 32768 = 33023.
  if (tag_ == 1)
    talvo::ChangerCouleurPlace(d_, n, c.red() + 256 * c.green() + 65536 * c.blue());
  else if (changerClasseur_)
    changerClasseur_(n, c);
}
