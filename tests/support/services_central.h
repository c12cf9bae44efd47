#pragma once
// The run's server exchange for a window test: the data root's settings written for the stand-in
// central server (and, when given, the test SFTP server), a secret store in memory and a network
// state the test switches.
#include <filesystem>
#include <memory>

#include "core/reglages.h"
#include "core/tdata.h"
#include "platform/ini.h"
#include "platform/reseau.h"
#include "platform/secret_store.h"
#include "server/services_serveur.h"
#include "support/servers.h"

namespace talvo::test {

class ReseauCommute : public EtatReseau {
 public:
  explicit ReseauCommute(bool connecte = true) : en(connecte) {}
  bool ConnexionInternet() const override { return en; }
  bool en = true;
};

// A machine without a connection nor server settings: nothing can be asked.
struct ServicesHorsLigne {
  ReseauCommute reseau{false};
  CoffreSecretsMemoire coffre;
  ServicesServeur services;
  explicit ServicesHorsLigne(TDATA& d) : services(d, coffre, reseau) {}
  ServicesServeur& operator*() { return services; }
};

// The installation's settings (TALVOconfig/TALVO.kcfg of racine) naming the stand-in central
// server and, when given, the test SFTP server.
inline void EcrireReglagesServeurs(const std::filesystem::path& racine, const ServeurCentral* central,
                                   const ServeurSftp* sftp = nullptr) {
  std::filesystem::create_directories(racine / "TALVOconfig");
  IniFile ini(CheminReglages(racine));
  if (central) {
    ini.WriteString("SERVEUR_ZUNO", "adresse", central->Adresse());
    ini.WriteString("SERVEUR_ZUNO", "idApplication", "TA001");
    ini.WriteString("SERVEUR_ZUNO", "fichierCA", central->CertificatCA().string());
    ini.WriteString("SERVEUR_ZUNO", "cleApplication", central->Cle());
    ini.WriteString("SERVEUR_ZUNO", "cleBrouillage", "brouillage");
  }
  if (sftp) {
    ini.WriteString("SERVEUR_ZUNO", "sftpHote", "127.0.0.1");
    ini.WriteInteger("SERVEUR_ZUNO", "sftpPort", sftp->Port());
    ini.WriteString("SERVEUR_ZUNO", "sftpUtilisateur", sftp->Utilisateur());
    ini.WriteString("SERVEUR_ZUNO", "sftpMotDePasse", sftp->MotDePasse());
    ini.WriteString("SERVEUR_ZUNO", "sftpEmpreinte", sftp->EmpreinteHote());
  }
}

// One mail profile (TALVOconfig/smtp.kcfg), the default by being alone.
inline bool EcrireProfilSmtp(TDATA& d) {
  Table t = d.CDSsmtp;
  t.EmptyDataSet();
  t.Append();
  t.FieldByName("SERVEUR").SetValue(std::string("smtp.club"));
  t.Post();
  return t.SaveToFile(d.Racine / "TALVOconfig" / "smtp.kcfg").ok;
}

struct ServicesCentral {
  ReseauCommute reseau;
  CoffreSecretsMemoire coffre;
  std::unique_ptr<ServicesServeur> services;

  ServicesCentral(TDATA& d, const ServeurCentral& central, const ServeurSftp* sftp = nullptr) {
    EcrireReglagesServeurs(d.Racine, &central, sftp);
    services = std::make_unique<ServicesServeur>(d, coffre, reseau);
  }
  ServicesServeur& operator*() { return *services; }
};

}  // namespace talvo::test
