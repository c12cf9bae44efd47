/*
 * Runs the display commands of the main window, registered by name in Enregistrer. The sheet
 * commands first stop if RefuserSansClasseur refuses, then work through the host h_, which knows
 * the side on display and owns the preview. The full-screen switch needs no binder and keeps its
 * own state between two calls.
 */
#include "mainwindow/ui/commandes_affichage.h"

#include <QWidget>

#include "core/onglets.h"
#include "core/tdata.h"
#include "mainwindow/affichage.h"
#include "mainwindow/ui/Apercu.h"

CommandesAffichage::CommandesAffichage(TDATA& d, HoteCommandes& h) : QObject(&h.Fenetre()), d_(d), h_(h) {}

void CommandesAffichage::Enregistrer(RegistreCommandes& c) {
  c.Ajouter("Afficherlerecto1Click", [this] { Afficherlerecto1Click(); });
  c.Ajouter("Afficherleverso1Click", [this] { Afficherleverso1Click(); });
  c.Ajouter("BTNrectoVersoClick", [this] { BTNrectoVersoClick(); });
  c.Ajouter("BTNzoomPlusClick", [this] { ZoomPas(true); });
  c.Ajouter("BTNzoomMoinsClick", [this] { ZoomPas(false); });
  c.Ajouter("BTNmontrerCacherFNClick", [this] { h_.BasculerTouchesFonction(); });
  c.Ajouter("MontrerCacherlabarredestaches1Click", [this] { MontrerCacherlabarredestaches1Click(); });
}

void CommandesAffichage::MontrerCacherlabarredestaches1Click() {
  QWidget& w = h_.Fenetre();
  // The state is saved without its full-screen bit, so a maximized window comes back maximized and
  // the way back cannot land in full screen again.
  if (BarreDesTachesVisible == 1) {
    // the window over the whole screen, the desktop's panel under it
    etatAvant_ = w.windowState() & ~Qt::WindowFullScreen;
    w.showFullScreen();
  } else {
    w.setWindowState(etatAvant_);
    w.show();
  }
  BarreDesTachesVisible = BarreDesTachesVisible == 1 ? 0 : 1;
}

void CommandesAffichage::Afficherlerecto1Click() {
  if (talvo::RefuserSansClasseur(d_)) return;
  h_.AfficherFeuilleActive();
}

void CommandesAffichage::Afficherleverso1Click() {
  if (talvo::RefuserSansClasseur(d_)) return;
  h_.DessinerVersoCourant();
}

void CommandesAffichage::BTNrectoVersoClick() {
  if (talvo::RefuserSansClasseur(d_)) return;
  if (h_.VersoAffiche())
    h_.AfficherFeuilleActive();
  else
    h_.DessinerVersoCourant();
}

// The step starts from the preview's present zoom, and the result is remembered under the sheet's
// kind and the side shown, so front and back can keep different zooms.
void CommandesAffichage::ZoomPas(bool plus) {
  if (talvo::RefuserSansClasseur(d_)) return;
  Apercu& a = h_.ApercuFeuille();
  const int z = plus ? talvo::ZoomPlus(a.Zoom()) : talvo::ZoomMoins(a.Zoom());
  a.DefinirZoom(z);
  talvo::MemoriserZoom(h_.ZoomsCourants(), d_.FeuilleCourante.GENREFEUILLE, h_.VersoAffiche(), z);
}
