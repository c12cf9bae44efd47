#include "mainwindow/ui/commandes_tableaux.h"

#include <QEvent>
#include <QTimer>

#include "brackets/porte_classeur.h"
#include "brackets/preparation_tableau.h"
#include "brackets/tableau.h"
#include "brackets/ui/BoitePatience.h"
#include "brackets/ui/TFtableaux.h"
#include "core/classeur.h"
#include "core/feuille_courante.h"
#include "core/reglages.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "displays/ui/TFrecapitulation.h"
#include "mainwindow/demarrage.h"
#include "mainwindow/ui/BandeOnglets.h"
#include "mainwindow/ui/commandes_ecrans.h"
#include "mainwindow/ui/commandes_equipes.h"
#include "mainwindow/ui/portes_hyperclasseur.h"
#include "mainwindow/ui/services_application.h"
#include "platform/cp1252.h"
#include "platform/ecrans.h"
#include "platform/ui/ecrans_qt.h"
#include "platform/ui/fermeture_fenetre.h"
#include "server/services_serveur.h"

namespace fs = std::filesystem;
using talvo::cp;

namespace {

// The main window as the table engine sees it: a sheet made current moves its tab, the binder
// is emptied and reopened through the window's own commands.
class PorteFenetrePrincipale : public talvo::tableaux::PorteClasseur {
 public:
  explicit PorteFenetrePrincipale(HoteCommandes& h) : h_(h) {}

  void ActiverFeuille(TDATA& d, int F) override {
    ChargerFeuille(d, F);
    for (int n = 1; n <= h_.Bande().Nombre(); ++n)
      if (IdFeuilleOnglet(d, n) == F) {
        h_.TongletsTabClick(n - 1);
        return;
      }
  }
  void ViderClasseur(TDATA& d) override {
    h_.Executer("viderClasseurClick");
    if (d.CheminClasseur.empty()) return;
    PorteClasseur::ViderClasseur(d);  // the binder is saved by the table's own save
    h_.ClasseurFerme();
  }
  void RouvrirClasseur(TDATA&) override { h_.RouvrirClasseur(); }
  // the open hyper-binder, as the main window keeps it
  std::vector<talvo::tableaux::EntreeHyperClasseur>* HyperClasseur() override {
    return h_.HyperClasseur().Feuilles();
  }
  int OngletClasseurActif() const override { return h_.HyperClasseur().OngletActif(); }
  bool SelectionnerMembre(TDATA&, const fs::path& classeur) override {
    return h_.HyperClasseur().SelectionnerMembre(classeur);
  }

 private:
  HoteCommandes& h_;
};

// The three tables emptied, without the filter the configuration's emptying leaves on them. A
// table the window still holds is closed first: it is written from these tables, so emptied under
// it, its next save (its closing, a load) would write its games away.
void ViderTablesTableau(TDATA& d, TFtableaux& w) {
  if (w.Moteur().p.NRO_TABLEAU > 0) w.FermerTableau();
  for (talvo::Table* t : {&d.CDStableauParam, &d.CDStableauEquipes, &d.CDStableauParties}) {
    t->SetFiltered(false);
    t->EmptyDataSet();
  }
}

bool Existe(const fs::path& p) {
  std::error_code ec;
  return !p.empty() && fs::exists(p, ec);
}

}  // namespace

CommandesTableaux::CommandesTableaux(TDATA& d, HoteCommandes& h)
    : QObject(&h.Fenetre()),
      d_(d),
      h_(h),
      porte_(std::make_unique<PorteFenetrePrincipale>(h)),
      principale_(&h.Fenetre()) {
  principale_->installEventFilter(this);
  if (auto* equipes = h_.Fenetre().findChild<CommandesEquipes*>())
    equipes->apresSauvegarde = [this](int cote) { EquipeSauvegardee(cote); };
}

CommandesTableaux::~CommandesTableaux() = default;

void CommandesTableaux::Enregistrer(RegistreCommandes& c) {
  c.Ajouter(this, {{"utiliserlestableaux1Click", &CommandesTableaux::utiliserlestableaux1Click},
                   {"BTNmajTableauClick", &CommandesTableaux::BTNmajTableauClick},
                   {"BTNcouplerClick", &CommandesTableaux::BTNcouplerClick},
                   {"TableauAuPremierPlan", &CommandesTableaux::TableauAuPremierPlan},
                   {"FermerFenetreTableau", &CommandesTableaux::FermerFenetreTableau}});
}

void CommandesTableaux::FermerFenetreTableau() {
  // its table is written while the tables still hold it
  if (fenetre_ && fenetre_->isVisible()) fenetre_->Fermer();
}

void CommandesTableaux::ClasseurOuvert() {
  rechercheLicencies_ = d_.FeuilleCourante.VORK == 0 ? 1 : 0;
  if (fenetre_) fenetre_->Moteur().RechercheLicencies = rechercheLicencies_;
}

TFtableaux& CommandesTableaux::Fenetre() {
  if (!fenetre_) {
    fenetre_ = new TFtableaux(d_, *porte_, h_.Serveur(), h_.HyperClasseur(), h_.Services().ChoixImpression(),
                              nullptr, &h_.Fenetre());
    fenetre_->Moteur().RechercheLicencies = rechercheLicencies_;
    talvo::TouchesDeLaFenetre(*fenetre_, {Qt::Key_F3, Qt::Key_F5, Qt::Key_F6, Qt::Key_F7});  // its panel
    // Échap: its "Fermer" (the frame's close button is answered by the window itself)
    talvo::FermerPar(
        *fenetre_, [f = fenetre_] { f->Fermer(); }, true);
    fenetre_->aide = [this] { h_.Executer("BTNaideClick"); };
    // the public slideshows under way pause while a slide is written
    fenetre_->sansDiaporamas = [this](const std::function<void()>& ecrire) {
      auto* ecrans = h_.Fenetre().findChild<CommandesEcrans*>();
      std::vector<int> enCours;
      for (int e = 0; ecrans && e < 5; ++e)
        if (TFrecapitulation* f = ecrans->FenetreFaite(e); f && f->DiaporamaEnCours()) enCours.push_back(e);
      for (int e : enCours) ecrans->BasculerDiaporama(e);
      ecrire();
      for (int e : enCours) ecrans->BasculerDiaporama(e);
    };
  }
  return *fenetre_;
}

fs::path CommandesTableaux::FichierTableauDuClasseur() const {
  return talvo::tableaux::FichierTableauDuClasseur(d_);
}

void CommandesTableaux::Montrer() {
  TFtableaux& w = Fenetre();
  w.Tag = 0;
  w.SansValidationDates = h_.ReglagesCourants().SansValidationDate != 0;
  const talvo::Placement p =
      talvo::PlacerFenetre(h_.ReglagesCourants().NumeroEcranDepart, h_.Moniteurs().Liste());
  w.move(p.zone.gauche, p.zone.haut);
  w.showMaximized();
}

bool CommandesTableaux::eventFilter(QObject* o, QEvent* e) {
  // the main window closing closes the table window
  if (o == principale_ && e->type() == QEvent::Hide && !e->spontaneous() && fenetre_ && fenetre_->isVisible())
    fenetre_->Fermer();
  return QObject::eventFilter(o, e);
}

void CommandesTableaux::utiliserlestableaux1Click() {
  if (occupe_) return;
  if (!::Rogner(d_.CheminClasseur.string()).empty()) {
    if (!d_.Messages.Confirmer(
            cp("création d'un tableau et de son classeur associé\rceci ne peut s'utiliser que "
               "sur un fichier vide\r\rvoulez-vous créer un classeur vide, ce classeur sera "
               "conservé?") +
            "\r"))
      return;
    h_.Executer("viderClasseurClick");
    if (!d_.CheminClasseur.empty()) return;  // the user kept the binder open
  }
  TFtableaux& w = Fenetre();
  if (w.isVisible()) w.Fermer();
  ViderTablesTableau(d_, w);
  d_.Messages.Informer(cp(
      "Les fenêtres classeur et tableau vont se superposer\rpour passer de l'une à l'autre il faudra jouer "
      "avec les touches de fonction F5 et F7\r\rF5 affiche le tableau\rF7 affiche le classeur"));
  Montrer();
}

namespace {

// Sets the flag for the scope.
struct Occupation {
  explicit Occupation(bool& b) : b_(b) { b_ = true; }
  ~Occupation() { b_ = false; }
  bool& b_;
};

}  // namespace

void CommandesTableaux::BTNmajTableauClick() {
  if (occupe_) return;
  const Occupation occupation(occupe_);
  if (!Existe(FichierTableauDuClasseur())) {
    d_.Messages.Avertir(cp("Il n'y a pas de tableau correspondant"));
    return;
  }
  const int actif = h_.Bande().Actif();
  h_.SansTimer([&] {
    Fenetre().Patience->Pendant([&] {
      h_.Executer("FermerReglagesAffichage");
      if (Fenetre().isVisible()) Fenetre().Fermer();
      if (d_.FeuilleCourante.IDFEUILLE > 0) EnregistrerFeuille(d_, d_.FeuilleCourante.IDFEUILLE);
      EnregistrerClasseur(d_, 0);  // the engine opens the binder again from its file
      ViderTablesTableau(d_, Fenetre());
      talvo::tableaux::MettreAJourTableauDuClasseur(d_, *porte_);
    });
    h_.MettreAJourEtatFeuille();
    if (actif >= 0 && actif < h_.Bande().Nombre()) h_.TongletsTabClick(actif);
  });
  occupe_ = false;
  TableauAuPremierPlan();
}

void CommandesTableaux::BTNcouplerClick() {
  if (occupe_) return;
  const Occupation occupation(occupe_);
  // refused before anything is saved, emptied or closed
  if (!talvo::tableaux::FeuilleCouplable(d_)) {
    h_.Minuterie().start();
    return;
  }
  const int actif = h_.Bande().Actif();
  TFtableaux& w = Fenetre();
  EnregistrerFeuille(d_, d_.FeuilleCourante.IDFEUILLE);
  EnregistrerClasseur(d_, 0);  // the engine opens the binder again from its file
  ViderTablesTableau(d_, w);
  const bool visible = w.isVisible();
  if (!w.PreparerCouplage()) {
    h_.Minuterie().start();
    return;
  }
  // the box that says where to double click, then the list of games in front
  w.Moteur().AnnoncerCouplage();
  w.GarderAuProchainAffichage = !visible;
  Montrer();
  if (actif >= 0 && actif < h_.Bande().Nombre()) h_.TongletsTabClick(actif);
  w.raise();
  w.activateWindow();
}

void CommandesTableaux::TableauAuPremierPlan() {
  if (occupe_) return;  // the table comes to the front when the work ends
  h_.Executer("FermerReglagesAffichage");
  TFtableaux& w = Fenetre();
  if (!w.isVisible()) {
    const fs::path fichier = FichierTableauDuClasseur();
    if (!Existe(fichier)) return;
    ViderTablesTableau(d_, w);
    // loaded before it shows: what the load tells (the binder's bases) opens over the main window
    // in front, not under the table window
    w.ReinitialiserTableau(0);
    const bool charge = w.ChargerTableau(fichier, false);
    if (!charge && w.Moteur().ClasseurPerdu) return;  // a table in play without its binder stays closed
    w.GarderAuProchainAffichage = charge;
    Montrer();
  } else {
    Montrer();
  }
  w.AllerPage(2);
  w.raise();
  w.activateWindow();
}

void CommandesTableaux::EquipeSauvegardee(int cote) {
  if (occupe_ || !Existe(FichierTableauDuClasseur())) return;
  const Occupation occupation(occupe_);
  TFtableaux& w = Fenetre();
  Montrer();
  if (talvo::tableaux::ReporterEquipeDansTableau(d_, w.Moteur(), cote)) w.ApresChargement();
  w.AllerPage(2);
}

void CommandesTableaux::FeuillesLiees(const std::vector<talvo::tableaux::IdsFeuille>& avant) {
  if (occupe_ || !Existe(FichierTableauDuClasseur())) return;
  const Occupation occupation(occupe_);
  TFtableaux& w = Fenetre();
  const bool visible = w.isVisible();
  // the table loaded by the window's engine: a table it holds is written first, as it is
  if (!talvo::tableaux::SuivreFeuillesLiees(d_, w.Moteur(), avant)) return;
  if (visible) {
    w.ApresChargement();
  } else {
    w.FermerTableau();
  }
}
