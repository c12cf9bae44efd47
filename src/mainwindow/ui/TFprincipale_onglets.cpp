// The window's side of its command families: the active sheet made current and drawn, the tab
// strip of the open binder, the title, the toolbar state and the binder closed.
#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <filesystem>

#include "bases/bases_clubs.h"
#include "core/catalogue.h"
#include "core/classeur.h"
#include "core/etat_rencontre.h"
#include "core/feuille_courante.h"
#include "core/fichiers.h"
#include "core/hyperclasseur.h"
#include "core/onglets.h"
#include "core/tdata.h"
#include "drawing/recto.h"
#include "drawing/rendus_feuilles.h"
#include "drawing/verso.h"
#include "entry/cartouche_rencontre.h"
#include "entry/recomptage.h"
#include "mainwindow/barre_outils.h"
#include "mainwindow/ui/Apercu.h"
#include "mainwindow/ui/BandeOnglets.h"
#include "mainwindow/ui/TFprincipale.h"
#include "mainwindow/ui/commandes_hyperclasseur.h"
#include "mainwindow/ui/commandes_nouvelle_feuille.h"
#include "mainwindow/ui/commandes_tableaux.h"
#include "mainwindow/ui/portes_hyperclasseur.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/ui/qt_messages.h"

namespace {
constexpr double kA4Long = 297, kA4Court = 210;
}

void TFprincipale::AfficherFeuilleActive() {
  const int F = ActiverFeuilleOnglet(d_, Tonglets->Actif());
  if (F > 0) {
    // the page and the active tab in the sheet's stored tab colour (white when none)
    const int r = d_.CDSfeuilles.FindRow("IDFEUILLE", talvo::Value(static_cast<int32_t>(F)));
    if (r >= 0) {
      const talvo::Value v = d_.CDSfeuilles.Get(r, "COULEURonglet");
      const int couleur = std::holds_alternative<int32_t>(v) ? std::get<int32_t>(v) : 0xFFFFFF;
      GMP->DefinirFond(BandeOnglets::CouleurStockee(couleur));
      Tonglets->DefinirCouleurActive(BandeOnglets::CouleurStockee(couleur));
    }
    MettreAJourBarreOutils();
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
  e.classeurOuvert = !d_.CheminClasseur.empty();
  e.verrou = d_.FeuilleCourante.VERROU == 1;
  e.codeFeuille = d_.FeuilleCourante.GENREFEUILLE;
  e.ongletsClasseurs = static_cast<int>(d_.ListeOngletsClasseurs.size());
  // the empty binder tab takes the name of its binder once that has a file (first sheet made)
  if (talvo::NommerOngletVide(d_)) ReconstruireOngletsClasseurs();
  if (e.classeurOuvert) {
    const std::string nom = TexteChemin(d_.CheminClasseur.stem());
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
  // the buttons are the bar's own widgets: each takes the size itself, with or without a binder
  const QSize image(s.tailleBouton - 8, s.tailleBouton - 8);
  ToolBar1->setIconSize(image);
  for (const auto& [nom, bouton] : boutons_) {
    bouton->setIconSize(image);
    bouton->setFixedSize(s.tailleBouton, s.tailleBouton);
  }
  ToolBar1->setFixedHeight(s.hauteurBarre);
}

void TFprincipale::ReconstruireOnglets(int actif) {
  Tonglets->Vider();
  for (const talvo::Onglet& o : talvo::ListeOnglets(d_))
    Tonglets->Ajouter({talvo::TexteEcran(o.ONGLET), BandeOnglets::CouleurStockee(o.COULEURonglet), o.image});
  if (Tonglets->Nombre() > 0) Tonglets->DefinirActif(std::clamp(actif, 0, Tonglets->Nombre() - 1));
  hyper_->Actualiser();  // a sheet made, destroyed or renamed in the open member
}

void TFprincipale::OuvrirClasseur() {
  const talvo::IssueOuverture issue = talvo::OuvrirClasseurTables(d_);
  if (issue != talvo::IssueOuverture::Ouvert) {
    if (issue == talvo::IssueOuverture::PasUnClasseur) {
      Tonglets->Vider();
      GMP->Vider();
    }
    MettreAJourBarreOutils();
    return;
  }
  ChargementClasseurEnCours_ = true;
  ReconstruireOnglets(0);
  // a binder's missing bases are told once in the run, and again when they change
  if (basesMuettes_) {
    ChargerBasesDuClasseur(d_);
  } else {
    std::vector<std::string>& dites = basesSignalees_[d_.CheminClasseur.lexically_normal()];
    dites = ImporterBasesDuClasseur(d_, dites);
  }
  if (Tonglets->Nombre() > 0) {
    if (Traits(d_.FeuilleCourante.GENREFEUILLE).duos) NomsJoueurs5et6(d_);
    AfficherFeuilleActive();
  }
  d_.ArbitresFeuille.clear();
  if (auto* tableaux = findChild<CommandesTableaux*>()) tableaux->ClasseurOuvert();
  MettreAJourBarreOutils();
  ChargementClasseurEnCours_ = false;
  hyper_->Actualiser();
}

void TFprincipale::MettreAJourEtatFeuille() {
  if (d_.FeuilleCourante.IDFEUILLE <= 0) return;
  d_.FeuilleCourante.IDepreuve = talvo::EtatDeLaFeuille(d_);
  EnregistrerFeuille(d_, d_.FeuilleCourante.IDFEUILLE);
  EnregistrerClasseur(d_, 0);
  const int actif = Tonglets->Actif();
  ReconstruireOnglets(actif);
  TongletsTabClick(Tonglets->Actif());
  hyper_->Actualiser();
}

void TFprincipale::TongletsTabClick(int index) {
  Tonglets->DefinirActif(index);
  AfficherFeuilleActive();
}

void TFprincipale::VerifierCartoucheRencontre() { talvo::VerifierCartoucheRencontre(d_, *nouvelleFeuille_); }

QWidget* TFprincipale::BoutonBarre(const std::string& nom) const { return Bouton(nom); }

void TFprincipale::BasculerTouchesFonction() {
  PNfonctions->setVisible(!PNfonctions->isVisible());
  MettreAJourBarreOutils();
}

void TFprincipale::ReconstruireOngletsClasseurs() {
  ongletsClasseurs->Vider();
  for (const typeOngletClasseur& o : d_.ListeOngletsClasseurs)
    ongletsClasseurs->Ajouter({talvo::TexteEcran(o.legende), BandeOnglets::CouleurStockee(o.couleur), -1});
  const int actif = d_.OngletClasseurActif;
  ongletsClasseurs->DefinirActif(actif);
  if (actif >= 0 && actif < static_cast<int>(d_.ListeOngletsClasseurs.size()))
    ongletsClasseurs->DefinirCouleurActive(
        BandeOnglets::CouleurStockee(d_.ListeOngletsClasseurs[static_cast<size_t>(actif)].couleur));
  ongletsClasseurs->setVisible(!d_.CheminHyperClasseur.empty());
  hyper_->Actualiser();
}

void TFprincipale::SelectionnerOngletClasseur(int index) { commandesHyper_->ongletsClasseursTabClick(index); }

void TFprincipale::LireOngletClasseur(int index) {
  basesMuettes_ = true;
  SelectionnerOngletClasseur(index);
  basesMuettes_ = false;
}

void TFprincipale::ClasseurFerme() {
  Tonglets->Vider();
  GMP->Vider();
  setWindowTitle(talvo::TexteEcran(talvo::LegendeFenetre(version_)));
  if (!fermeture_) MettreAJourBarreOutils();
}

void TFprincipale::Quitter() {
  fermeture_ = true;
  close();
}
