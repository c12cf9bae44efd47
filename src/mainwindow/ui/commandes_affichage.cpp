// Display commands of the main window: the active sheet drawn (recto, verso), zoom, the title
// and the toolbar state.
#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <filesystem>

#include "core/accesseurs.h"
#include "core/feuille_courante.h"
#include "core/fichiers.h"
#include "core/tdata.h"
#include "drawing/recto.h"
#include "drawing/rendus_feuilles.h"
#include "drawing/verso.h"
#include "entry/recomptage.h"
#include "mainwindow/barre_outils.h"
#include "core/onglets.h"
#include "mainwindow/ui/Apercu.h"
#include "mainwindow/ui/BandeOnglets.h"
#include "mainwindow/ui/TFprincipale.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/ui/qt_messages.h"

namespace {
constexpr double kA4Long = 297, kA4Court = 210;
}

bool TFprincipale::ClasseurOuvert() const { return !d_.CheminClasseur.empty(); }

bool TFprincipale::RefuserSansClasseur() {
  if (ClasseurOuvert()) return false;
  d_.Messages.Avertir(talvo::cp("Aucune feuille chargée.\rAbandon\r"));
  return true;
}

void TFprincipale::AfficherFeuilleActive() {
  const int F = IdFeuilleOnglet(d_, Tonglets->Actif() + 1);
  const int r = F > 0 ? d_.CDSfeuilles.FindRow("IDFEUILLE", talvo::Value(static_cast<int32_t>(F))) : -1;
  if (r >= 0) {
    const talvo::Value v = d_.CDSfeuilles.Get(r, "COULEURonglet");
    const int couleur = std::holds_alternative<int32_t>(v) ? std::get<int32_t>(v) : 0xFFFFFF;
    GMP->DefinirFond(BandeOnglets::CouleurStockee(couleur));
    Tonglets->DefinirCouleurActive(BandeOnglets::CouleurStockee(couleur));
  }
  if (F > 0) {
    ChargerFeuille(d_, F);
    MettreAJourBarreOutils();
    const int code = d_.FeuilleCourante.GENREFEUILLE;
    if (code == 6408 || (code >= 6500 && code <= 6504)) {
      d_.FeuilleCourante.SCOREACQUIS = (code == 6500 || code == 6501) ? 1 : 0;
      CalculerScoreRencontre(d_);
    }
    DessinerRectoCourant();
  } else {
    GMP->Vider();
  }
  VersoAffiche_ = 0;
  TitreFenetre();
}

void TFprincipale::DessinerRectoCourant() {
  const int code = d_.FeuilleCourante.GENREFEUILLE;
  const talvo::PageFeuille page = talvo::PageRecto(code);
  TDATA* d = &d_;
  const talvo::dessin::EtatDessin* e = &etatDessin_;
  Apercu::Dessin dessin = [d, e](talvo::dessin::Canevas& c) {
    talvo::dessin::DessinerRectoParCode(*d, c, *e);
  };
  const double l = page.portrait ? kA4Court : kA4Long, h = page.portrait ? kA4Long : kA4Court;
  GMP->DefinirPage(l, h, dessin);
  GMP->DefinirZoom(talvo::ZoomAffichage(page, zooms_, GMP->AjustementLargeur(), GMP->AjustementHauteur()));
}

void TFprincipale::DessinerVersoCourant() {
  TDATA* d = &d_;
  const talvo::dessin::EtatDessin* e = &etatDessin_;
  GMP->DefinirPage(kA4Long, kA4Court,
                   [d, e](talvo::dessin::Canevas& c) { talvo::dessin::DessinerFeuilleVerso(*d, c, *e); });
  GMP->DefinirZoom(
      talvo::ZoomAffichage(talvo::PageVerso(), zooms_, GMP->AjustementLargeur(), GMP->AjustementHauteur()));
  VersoAffiche_ = 1;
}

void TFprincipale::TitreFenetre() {
  setWindowTitle(talvo::TexteEcran(talvo::TitreFenetre(version_, d_.FeuilleCourante.IDrencontre)));
}

void TFprincipale::MettreAJourBarreOutils() {
  talvo::EntreeBarre e;
  e.ModeLight = reglages_.ModeLight;
  e.TailleBoutons = reglages_.TailleBoutons;
  e.classeurOuvert = ClasseurOuvert();
  e.verrou = d_.FeuilleCourante.VERROU == 1;
  e.codeFeuille = d_.FeuilleCourante.GENREFEUILLE;
  if (e.classeurOuvert) {
    const std::string nom = NomFichierSansExtension(d_.CheminClasseur);
    std::error_code ec;
    e.fichierTableau =
        std::filesystem::exists(d_.Racine / "TALVOtableaux" / talvo::NomFichierSur(nom + ".ktab"), ec);
  }
  const talvo::EtatBarre s = talvo::MettreAJourBarreOutils(e);
  for (const auto& [nom, v] : s.visible) {
    if (QAction* a = ActionBarre(nom))
      a->setVisible(v);
    else if (QAction* m = Action(nom))
      m->setVisible(v);
  }
  for (const auto& [nom, v] : s.actif) {
    QAction* a = Action(nom);
    if (!a) continue;
    // an item whose command is not there stays disabled
    const bool existe = a->menu() != nullptr || a->isSeparator() || a->property("commande").isNull() ||
                        CommandeExiste(a->property("commande").toString().toStdString());
    a->setEnabled(v && existe);
  }
  ToolBar1->setFixedHeight(s.hauteurBarre);
  ToolBar1->setIconSize(QSize(s.tailleBouton - 8, s.tailleBouton - 8));
}

void TFprincipale::Afficherlerecto1Click() {
  if (RefuserSansClasseur()) return;
  AfficherFeuilleActive();
}

void TFprincipale::Afficherleverso1Click() {
  if (RefuserSansClasseur()) return;
  DessinerVersoCourant();
}

void TFprincipale::BTNrectoVersoClick() {
  if (RefuserSansClasseur()) return;
  if (VersoAffiche_ == 1)
    AfficherFeuilleActive();
  else
    DessinerVersoCourant();
}

void TFprincipale::ZoomPas(bool plus) {
  if (RefuserSansClasseur()) return;
  const int z = plus ? talvo::ZoomPlus(GMP->Zoom()) : talvo::ZoomMoins(GMP->Zoom());
  GMP->DefinirZoom(z);
  talvo::MemoriserZoom(zooms_, d_.FeuilleCourante.GENREFEUILLE, VersoAffiche_ == 1, z);
}

void TFprincipale::BTNzoomPlusClick() { ZoomPas(true); }
void TFprincipale::BTNzoomMoinsClick() { ZoomPas(false); }

void TFprincipale::BTNmontrerCacherFNClick() {
  PNfonctions->setVisible(!PNfonctions->isVisible());
  MettreAJourBarreOutils();
}
