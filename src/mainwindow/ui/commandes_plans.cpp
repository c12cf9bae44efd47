#include "mainwindow/ui/commandes_plans.h"

#include <QLabel>

#include "core/tdata.h"
#include "editions/ui/TFeditions.h"
#include "entry/ui/TFchoixTypeFeuille.h"
#include "mainwindow/ui/commandes_series.h"
#include "refereeing/papmr_bases.h"
#include "refereeing/ui/TFchoixPAPMR.h"
#include "refereeing/ui/TFconstructionPAPMR.h"
#include "server/services_serveur.h"

CommandesPlans::CommandesPlans(TDATA& d, HoteCommandes& h) : QObject(&h.Fenetre()), d_(d), h_(h) {}

void CommandesPlans::Enregistrer(RegistreCommandes& c) {
  c.Ajouter("constructionPAPMRadminClick", [this] { constructionPAPMRadminClick(); });
}

TFconstructionPAPMR& CommandesPlans::Construction() {
  if (!construction_) {
    construction_ = new TFconstructionPAPMR(d_, &h_.Fenetre());
    construction_->choisirTypeFeuille = [this] {
      // the picker the main window made at start
      auto* choix = h_.Fenetre().findChild<TFchoixTypeFeuille*>("TFchoixTypeFeuille");
      if (!choix) return 0;
      choix->PNrencontre->setText(QStringLiteral("Construction d'un PAPMR"));
      choix->Tag = 0;
      return choix->exec();
    };
    construction_->editer = [this](int tag) { Editer(tag, {}); };
    construction_->choisirPlanBase = [this] {
      talvo::ServicesServeur* serveur = h_.Serveur();
      if (serveur) serveur->Configurer();
      if (!talvo::ChargerBasesPAPMR(d_, serveur ? &serveur->Sftp() : nullptr)) return 0;
      TFchoixPAPMR choix(d_, 0, construction_);
      choix.editer = [this](const auto& grille) { Editer(35, grille); };
      choix.exec();
      return d_.IdPAPMRCourant;
    };
  }
  return *construction_;
}

void CommandesPlans::Editer(int tag, const std::vector<std::vector<std::string>>& grille) {
  TFeditions& e = EditionsDuClasseur(h_);
  e.Tag = tag;
  e.grillePlan = grille;
  MontrerEditionsDuClasseur(h_, e);
}

void CommandesPlans::constructionPAPMRadminClick() {
  h_.SansTimer([this] {
    TFconstructionPAPMR& f = Construction();
    f.setWindowState(f.windowState() | Qt::WindowMaximized);
    f.exec();
  });
}
