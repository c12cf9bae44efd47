/*
 * Opens the configuration windows of the application as modal dialogs with the main window's timer
 * stopped. Modal builds, runs and destroys the windows that need no preparation; the commands that
 * use the server go through ServeurConnecte first and stop when it refuses. ConfigOngletClick has
 * no window of its own: it asks through a message box and writes the answer to the settings file.
 * saisieConfig_ is kept from one command to the next, while the other windows made here live for a
 * single showing.
 */
#include "mainwindow/ui/commandes_configuration.h"

#include <QApplication>
#include <QBoxLayout>

#include "core/fichiers_config.h"
#include "core/reglages.h"
#include "core/tdata.h"
#include "mainwindow/config_feuille.h"
#include "mainwindow/feuilles_defaut.h"
#include "mainwindow/petits_reglages.h"
#include "mainwindow/ui/BandeOnglets.h"
#include "mainwindow/ui/TFcfgExpeditionResultats.h"
#include "mainwindow/ui/TFcfgFeuillesDefaut.h"
#include "mainwindow/ui/TFcfgNBexemplaires.h"
#include "mainwindow/ui/TFcfgNomsFichiers.h"
#include "mainwindow/ui/TFcfgOnglets.h"
#include "mainwindow/ui/TFconfigOrganismeDefaut.h"
#include "mainwindow/ui/TFdoubleSauvegarde.h"
#include "mainwindow/ui/TFnumClubs.h"
#include "mainwindow/ui/TFprofils.h"
#include "mainwindow/ui/TFsaisieConfig.h"
#include "mainwindow/ui/TFtestReglesCompoOrga.h"
#include "mainwindow/ui/editeur_regles.h"
#include "mainwindow/ui/services_application.h"
#include "platform/cp1252.h"
#include "server/services_serveur.h"

using talvo::cp;

namespace {

// A window of the command made, shown modally with the timer stopped, and destroyed.
template <class W, class... A>
void Modal(HoteCommandes& h, A&&... a) {
  // The arguments are handed on as lvalues, followed by the main window as parent, so W needs a
  // constructor in that order. Modal<TFprofils>(h_, d_, genre, coffre_) builds TFprofils(d_,
  // genre, coffre_, parent): h itself is not passed on.
  h.SansTimer([&] {
    W f(a..., &h.Fenetre());
    f.exec();
  });
}

}  // namespace

// coffre_ is a reference into the host's services, which therefore have to outlive this object.
CommandesConfiguration::CommandesConfiguration(TDATA& d, HoteCommandes& h)
    : QObject(&h.Fenetre()), d_(d), h_(h), coffre_(h.Services().Coffre()) {}

void CommandesConfiguration::Enregistrer(RegistreCommandes& c) {
  // Two names, configOngletsClick and cfgOngletsClick, lead to the same method. ConfigOngletClick,
  // without the "s", is another command: it sets the label of the tabs, not their look.
  c.Ajouter(
      this,
      {
          {"Formatagedesnomsdefichiers1Click", &CommandesConfiguration::Formatagedesnomsdefichiers1Click},
          {"configOngletsClick", &CommandesConfiguration::configOngletsClick},
          {"cfgOngletsClick", &CommandesConfiguration::configOngletsClick},
          {"ConfigOngletClick", &CommandesConfiguration::ConfigOngletClick},
          {"proxy1Click", &CommandesConfiguration::proxy1Click},
          {"SMTP1Click", &CommandesConfiguration::SMTP1Click},
          {"FTPsite1Click", &CommandesConfiguration::FTPsite1Click},
          {"Choixdelafeuillepardefaut1Click", &CommandesConfiguration::Choixdelafeuillepardefaut1Click},
          {"Configurationclubs1Click", &CommandesConfiguration::Configurationclubs1Click},
          {"cfgDblSauvegardeClick", &CommandesConfiguration::cfgDblSauvegardeClick},
          {"cfgExpeditionResultatsClick", &CommandesConfiguration::cfgExpeditionResultatsClick},
          {"configOrgaClick", &CommandesConfiguration::configOrgaClick},
          {"configNombreExemplairesFeuillesSansScoreClick",
           &CommandesConfiguration::configNombreExemplairesFeuillesSansScoreClick},
          // Ctrl+F10, behind the administration login
          {"TestReglesCompoOrga", &CommandesConfiguration::TestReglesCompoOrgaClick},
      });
  c.Ajouter("MenuCfgReglesCompoEquipesClick", [this] { OuvrirEditeurRegles(d_, h_); });
}

void CommandesConfiguration::Formatagedesnomsdefichiers1Click() { Modal<TFcfgNomsFichiers>(h_, d_); }

void CommandesConfiguration::configOngletsClick() {
  // The window works on the live tab strip, so it is refused while no binder is open.
  if (d_.CheminClasseur.empty()) {
    d_.Messages.Avertir(cp("Aucune feuille chargée.\rAbandon\r"));
    return;
  }
  BandeOnglets& bande = h_.Bande();
  // Moves the strip by turning the layout of its parent: true gives a row, false a column. Without
  // a parent, or with a layout that is not a QBoxLayout, nothing happens.
  auto placer = [&bande](bool gauche) {
    if (QWidget* p = bande.parentWidget())
      if (auto* b = qobject_cast<QBoxLayout*>(p->layout()))
        b->setDirection(gauche ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
  };
  Modal<TFcfgOnglets>(h_, d_, bande, placer);
}

void CommandesConfiguration::ConfigOngletClick() {
  talvo::Message m;
  m.kind = talvo::MsgKind::Confirmation;
  m.caption = cp("Libellé des onglets");
  m.text = cp(
      "Construction du libellé de l'onglet\r\r1 - Noms longs des 2 clubs\r2 - Noms courts des 2 clubs\r3 - "
      "Libellés ZUNO des 2 équipes\r4 - Poule + Noms courts des 2 clubs");
  // "3" is the box's cancel button: closing the box chooses it
  m.buttons = {talvo::MsgButton::Yes, talvo::MsgButton::No, talvo::MsgButton::Cancel, talvo::MsgButton::Ok};
  m.style.buttonCaptions = {"1", "2", "3", "4"};
  m.style.handCursor = true;
  talvo::MsgButton b = talvo::MsgButton::Cancel;
  h_.SansTimer([&] { b = d_.Messages.Show(m); });
  // The numbers follow the captions, not the button order: "4" is Ok and gives 4, while Cancel and
  // any other answer fall through to 3. A value is therefore written whatever the user does.
  const int cas = b == talvo::MsgButton::Yes  ? 1
                  : b == talvo::MsgButton::No ? 2
                  : b == talvo::MsgButton::Ok ? 4
                                              : 3;
  talvo::FichierReglages(d_.Racine).Ecrire(talvo::kLibelleOnglets, cas);
}

// The kind travels as an int and is cast back here, so callers must pass a value of talvo::Profil,
// as the three commands below do.
void CommandesConfiguration::Profils(int genre) {
  Modal<TFprofils>(h_, d_, static_cast<talvo::Profil>(genre), coffre_);
}

void CommandesConfiguration::proxy1Click() { Profils(static_cast<int>(talvo::Profil::Proxy)); }
void CommandesConfiguration::SMTP1Click() { Profils(static_cast<int>(talvo::Profil::Smtp)); }
void CommandesConfiguration::FTPsite1Click() { Profils(static_cast<int>(talvo::Profil::Ftp)); }

// The returned pointer is never null, even on refusal: callers must test refuse. Configurer comes
// before the connection test so that the test runs with the settings just read.
talvo::ServicesServeur* CommandesConfiguration::ServeurConnecte(bool& refuse) {
  refuse = false;
  talvo::ServicesServeur* s = &h_.Serveur();
  s->Configurer();
  refuse = !talvo::ConnecteAuWeb(d_, s->Reseau());
  return s;
}

void CommandesConfiguration::Choixdelafeuillepardefaut1Click() {
  bool refuse = false;
  talvo::ServicesServeur* s = ServeurConnecte(refuse);
  if (refuse) return;
  if (!saisieConfig_) saisieConfig_ = new TFsaisieConfig(d_, &h_.Fenetre());
  // the organism's rule files of the federation's web site
  saisieConfig_->telecharger = talvo::TelechargementSite(s->Client());
  h_.SansTimer([&] {
    TFcfgFeuillesDefaut f(d_, *saisieConfig_, talvo::RequeteMobile(d_, s->Client()), &h_.Fenetre());
    f.exec();
  });
}

void CommandesConfiguration::Configurationclubs1Click() {
  bool refuse = false;
  talvo::ServicesServeur* s = ServeurConnecte(refuse);
  if (refuse) return;
  // The lambda uses s by reference; this holds because the window is modal and ends before the
  // method returns.
  h_.SansTimer([&] {
    TFnumClubs f(d_, talvo::RequeteMobile(d_, s->Client()), &h_.Fenetre());
    f.exec();
  });
}

void CommandesConfiguration::cfgDblSauvegardeClick() {
  Modal<TFdoubleSauvegarde>(h_, d_, h_.ReglagesCourants(), talvo::LecteursAmovibles::Systeme());
}

void CommandesConfiguration::cfgExpeditionResultatsClick() { Modal<TFcfgExpeditionResultats>(h_, d_); }

void CommandesConfiguration::configOrgaClick() {
  // The wait cursor covers the building of the window only. Qt stacks override cursors, so each
  // set needs its restore, and it must come before exec() or the dialog would be used under the
  // wait cursor.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  h_.SansTimer([&] {
    TFconfigOrganismeDefaut f(d_, &h_.Fenetre());
    QApplication::restoreOverrideCursor();
    f.exec();
  });
}

void CommandesConfiguration::configNombreExemplairesFeuillesSansScoreClick() {
  Modal<TFcfgNBexemplaires>(h_, d_);
}

void CommandesConfiguration::TestReglesCompoOrgaClick() { Modal<TFtestReglesCompoOrga>(h_, d_); }
