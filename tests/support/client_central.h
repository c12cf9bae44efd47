#pragma once
// A data store and a client of the stand-in central server (its own CA trusted through the CA-file
// setting), with the store's test clock and a fixed series.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "core/tables_configuration.h"
#include "platform/cp1252.h"
#include "server/client_zuno.h"
#include "support/feuille_builder.h"
#include "support/servers.h"

namespace talvo::test {

struct ClientCentral : ::testing::Test {
  Classeur c;
  ServeurCentral serveur;
  FabriqueConnexions fabrique;
  SerieAleatoire serie{7};
  std::unique_ptr<ClientZuno> client;

  void SetUp() override {
    ASSERT_TRUE(serveur.Pret()) << serveur.Erreur();
    CreerTablesConfiguration(c.d);
    fabrique.Reglages().fichierCA = serveur.CertificatCA().string();
    fabrique.Reglages().delaiBlocageS = 5;
    client = std::make_unique<ClientZuno>(c.d, fabrique, Reglages(), serie);
  }

  ReglagesServeur Reglages() const {
    ReglagesServeur r;
    r.adresse = serveur.Adresse();
    r.idApplication = "TA001";
    r.cleApplication = serveur.Cle();
    r.fichierCA = serveur.CertificatCA().string();
    return r;
  }

  // The texts of the messages shown so far, then forgotten.
  std::vector<std::string> Messages() {
    std::vector<std::string> t;
    for (const Message& m : c.messages.shown) t.push_back(m.text);
    c.messages.shown.clear();
    return t;
  }
};

inline bool Contient(const std::string& texte, const std::string& mot) {
  return texte.find(mot) != std::string::npos;
}

}  // namespace talvo::test
