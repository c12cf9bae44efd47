#include "mainwindow/ui/commandes_configuration.h"

#include <QApplication>
#include <QBoxLayout>
#include <QShortcut>

#include "core/fichiers_config.h"
#include "core/reglages.h"
#include "core/tdata.h"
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
#include "platform/cp1252.h"

using talvo::cp;

CommandesConfiguration::CommandesConfiguration(TDATA& d, HoteCommandes& h)
    : QObject(&h.Fenetre()), coffre(&talvo::CoffreSecrets::Systeme()), d_(d), h_(h) {
  auto* f10 = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F10), &h.Fenetre());
  f10->setObjectName("raccourciTestReglesCompoOrga");
  connect(f10, &QShortcut::activated, this, [this] { h_.Executer("TestReglesCompoOrgaClick"); });
}

void CommandesConfiguration::Enregistrer(RegistreCommandes& c) {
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
          {"TestReglesCompoOrgaClick", &CommandesConfiguration::TestReglesCompoOrgaClick},
      });
  // the rules editor needs the server and the division picker
  c.AVenir("MenuCfgReglesCompoEquipesClick");
}

void CommandesConfiguration::Formatagedesnomsdefichiers1Click() {
  h_.SansTimer([&] {
    TFcfgNomsFichiers f(d_, &h_.Fenetre());
    f.exec();
  });
}

void CommandesConfiguration::configOngletsClick() {
  if (d_.CheminClasseur.empty()) {
    d_.Messages.Avertir(cp("Aucune feuille chargée.\rAbandon\r"));
    return;
  }
  BandeOnglets& bande = h_.Bande();
  auto placer = [&bande](bool gauche) {
    if (QWidget* p = bande.parentWidget())
      if (auto* b = qobject_cast<QBoxLayout*>(p->layout()))
        b->setDirection(gauche ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
  };
  h_.SansTimer([&] {
    TFcfgOnglets f(d_, bande, placer, &h_.Fenetre());
    f.exec();
  });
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
  const int cas = b == talvo::MsgButton::Yes  ? 1
                  : b == talvo::MsgButton::No ? 2
                  : b == talvo::MsgButton::Ok ? 4
                                              : 3;
  talvo::FichierReglages(d_.Racine).Ecrire(talvo::kLibelleOnglets, cas);
}

void CommandesConfiguration::Profils(int genre) {
  h_.SansTimer([&] {
    TFprofils f(d_, static_cast<talvo::Profil>(genre), *coffre, &h_.Fenetre());
    f.exec();
  });
}

void CommandesConfiguration::proxy1Click() { Profils(static_cast<int>(talvo::Profil::Proxy)); }
void CommandesConfiguration::SMTP1Click() { Profils(static_cast<int>(talvo::Profil::Smtp)); }
void CommandesConfiguration::FTPsite1Click() { Profils(static_cast<int>(talvo::Profil::Ftp)); }

void CommandesConfiguration::Choixdelafeuillepardefaut1Click() {
  // no network state yet: the window opens, its server search says it is not available
  if (!saisieConfig_) saisieConfig_ = new TFsaisieConfig(d_, &h_.Fenetre());
  h_.SansTimer([&] {
    TFcfgFeuillesDefaut f(d_, *saisieConfig_, &h_.Fenetre());
    f.exec();
  });
}

void CommandesConfiguration::Configurationclubs1Click() {
  h_.SansTimer([&] {
    TFnumClubs f(d_, &h_.Fenetre());
    f.exec();
  });
}

void CommandesConfiguration::cfgDblSauvegardeClick() {
  h_.SansTimer([&] {
    TFdoubleSauvegarde f(d_, h_.ReglagesCourants(), talvo::LecteursAmovibles::Systeme(), &h_.Fenetre());
    f.exec();
  });
}

void CommandesConfiguration::cfgExpeditionResultatsClick() {
  h_.SansTimer([&] {
    TFcfgExpeditionResultats f(d_, &h_.Fenetre());
    f.exec();
  });
}

void CommandesConfiguration::configOrgaClick() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  h_.SansTimer([&] {
    TFconfigOrganismeDefaut f(d_, &h_.Fenetre());
    QApplication::restoreOverrideCursor();
    f.exec();
  });
}

void CommandesConfiguration::configNombreExemplairesFeuillesSansScoreClick() {
  h_.SansTimer([&] {
    TFcfgNBexemplaires f(d_, &h_.Fenetre());
    f.exec();
  });
}

void CommandesConfiguration::TestReglesCompoOrgaClick() {
  h_.SansTimer([&] {
    TFtestReglesCompoOrga f(d_, &h_.Fenetre());
    f.exec();
  });
}
