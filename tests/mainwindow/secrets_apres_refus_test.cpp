// The profiles' passwords once the desktop's store refused a write in the run: those kept there by
// an earlier run still come back, and a renamed profile takes its password along. On the real
// private session bus without a secret service, and on stores that answer: one that refuses to
// write, one that says yes and keeps nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/fichiers_config.h"
#include "core/tables_configuration.h"
#include "mainwindow/profils_dialogue.h"
#include "platform/atomic_file.h"
#include "platform/cp1252.h"
#include "platform/secret_store.h"
#include "support/bus_sans_coffre.h"
#include "support/coffres_essai.h"
#include "support/feuille_builder.h"

namespace {

namespace fs = std::filesystem;
using talvo::Profil;

std::string Octets(const fs::path& p) {
  std::string o;
  talvo::LireFichier(p, o);
  return o;
}

// The desktop of one case: the store, and how it answers writes in this run.
struct Bureau {
  const char* nom;
  std::function<std::unique_ptr<talvo::test::BusSansCoffre>()> bus;  // the real store on it
  std::function<void(bool)> refuser;                                 // the memory stores
  talvo::CoffreSecretsMemoire* memoire = nullptr;
};

struct Profil1 {
  Profil p;
  const char* serveur;
  const char* login;
  std::string motDePasse;
  const char* cle;
};

int Ligne(TDATA& d, Profil p, const std::string& serveur) {
  for (int r : talvo::LignesProfils(d, p))
    if (talvo::LireFicheProfil(d, p, r).serveur == serveur) return r;
  return -1;
}

struct SecretsApresRefus : ::testing::Test {
  talvo::test::Classeur c;
  TDATA& d = c.d;
  fs::path config = c.racine.path() / "TALVOconfig";
  fs::path fichier = config / "secrets.kcfg";
  void SetUp() override {
    CreerTablesConfiguration(d);
    fs::create_directories(config);
  }
  void Ouvrir(talvo::CoffreSecrets& coffre) {
    for (Profil p : {Profil::Smtp, Profil::Ftp, Profil::Proxy}) talvo::OuvrirProfils(d, p, coffre);
  }
  int Enregistrer(talvo::CoffreSecrets& coffre, Profil p, int ligne, const char* serveur, const char* login,
                  const std::string& motDePasse) {
    talvo::FicheProfil f = ligne < 0 ? talvo::FicheProfil{} : talvo::LireFicheProfil(d, p, ligne);
    f.serveur = serveur;
    f.login = login;
    f.motDePasse = motDePasse;
    f.defaut = true;
    return talvo::EnregistrerFicheProfil(d, p, ligne, f, coffre);
  }
  void SansClair(const std::string& valeur) {
    for (const fs::path& f : fs::directory_iterator(config))
      EXPECT_EQ(Octets(f).find(valeur), std::string::npos) << valeur << " in " << f.filename();
  }
};

TEST_F(SecretsApresRefus, LesAutresSecretsRestentLusEtLeRenommeGardeSonMotDePasse) {
  talvo::test::CoffreRefusant refusant;
  talvo::test::CoffreOublieux oublieux;
  const Bureau bureaux[] = {
      {"bus sans service", [] { return std::make_unique<talvo::test::BusSansCoffre>(); }, nullptr},
      {"service qui refuse d'écrire", nullptr, [&](bool r) { refusant.refuser = r; }, &refusant},
      {"service qui oublie", nullptr, [&](bool r) { oublieux.garder = !r; }, &oublieux},
  };
  const Profil1 anciens[] = {
      {Profil::Smtp, "smtp.club.fr", "club@club.fr", talvo::cp("mél-été"), "smtp/smtp.club.fr/club@club.fr"},
      {Profil::Ftp, "ftp.club.fr", "club", "ftp-2025", "ftp/ftp.club.fr/club"},
      {Profil::Proxy, "proxy.club.fr", "jean", "proxy-2025", "proxy/proxy.club.fr/jean"}};
  for (const Bureau& b : bureaux) {
    SCOPED_TRACE(b.nom);
    std::unique_ptr<talvo::test::BusSansCoffre> bus = b.bus ? b.bus() : nullptr;
    if (bus) {
      ASSERT_TRUE(bus->Pret());
    }
    talvo::CoffreSecrets& desktop = bus ? talvo::CoffreSecrets::Systeme() : *b.memoire;
    for (Profil p : {Profil::Smtp, Profil::Ftp, Profil::Proxy}) talvo::TableProfils(d, p).EmptyDataSet();
    fs::remove_all(config);
    fs::create_directories(config);
    if (b.memoire) b.memoire->entrees.clear();

    // an earlier run: the desktop took the three passwords (the private file, without a service)
    {
      std::ostringstream journal;
      talvo::CoffreSecretsInstallation coffre(desktop, fichier, journal);
      Ouvrir(coffre);
      for (const Profil1& a : anciens)
        ASSERT_GE(Enregistrer(coffre, a.p, -1, a.serveur, a.login, a.motDePasse), 0);
    }
    if (b.memoire) {
      EXPECT_EQ(b.memoire->entrees.size(), 3u);
    }

    // this run: the first write is refused, then the earlier passwords are read and one profile renamed
    if (b.refuser) b.refuser(true);
    for (Profil p : {Profil::Smtp, Profil::Ftp, Profil::Proxy}) talvo::TableProfils(d, p).EmptyDataSet();
    {
      std::ostringstream journal;
      talvo::test::CoffreEcoute ecoute(desktop);
      talvo::CoffreSecretsInstallation coffre(ecoute, fichier, journal);
      Ouvrir(coffre);
      ASSERT_GE(Enregistrer(coffre, Profil::Ftp, -1, "ftp.ligue.fr", "ligue", "ftp-neuf"), 0);
      EXPECT_NE(journal.str().find("les secrets sont gardés dans"), std::string::npos) << journal.str();
      for (const Profil1& a : anciens) {
        const talvo::MotDePasse m = talvo::MotDePasseProfil(d, a.p, Ligne(d, a.p, a.serveur), coffre);
        EXPECT_FALSE(m.aDemander) << a.serveur;
        EXPECT_EQ(m.valeur, a.motDePasse) << a.serveur;
      }
      EXPECT_EQ(talvo::MotDePasseProfil(d, Profil::Ftp, Ligne(d, Profil::Ftp, "ftp.ligue.fr"), coffre).valeur,
                "ftp-neuf");
      const int smtp = Ligne(d, Profil::Smtp, "smtp.club.fr");
      ASSERT_EQ(Enregistrer(coffre, Profil::Smtp, smtp, "smtp2.club.fr", "club@club.fr", ""), smtp);
      EXPECT_EQ(talvo::MotDePasseProfil(d, Profil::Smtp, smtp, coffre).valeur, anciens[0].motDePasse);
      if (bus) {
        // no service answered the first call: it is asked nothing more
        EXPECT_EQ(ecoute.appels, std::vector<std::string>{"Ecrire ftp/ftp.ligue.fr/ligue"});
      } else {
        // the earlier passwords are asked of the desktop that holds them (the renamed one again to
        // move it), the old name erased there
        for (const Profil1& a : anciens)
          EXPECT_EQ(ecoute.Fois(std::string("Lire ") + a.cle), a.p == Profil::Smtp ? 2 : 1) << a.cle;
        EXPECT_EQ(ecoute.Fois("Effacer smtp/smtp.club.fr/club@club.fr"), 1);
        EXPECT_FALSE(b.memoire->entrees.contains("smtp/smtp.club.fr/club@club.fr"));
      }
    }
    for (const Profil1& a : anciens) SansClair(a.motDePasse);
    SansClair("ftp-neuf");

    // the next run, the desktop writing again: every password found, the renamed one under its new name
    if (b.refuser) b.refuser(false);
    for (Profil p : {Profil::Smtp, Profil::Ftp, Profil::Proxy}) talvo::TableProfils(d, p).EmptyDataSet();
    std::ostringstream journal;
    talvo::CoffreSecretsInstallation coffre(desktop, fichier, journal);
    Ouvrir(coffre);
    const std::pair<Profil, const char*> attendus[] = {{Profil::Smtp, "smtp2.club.fr"},
                                                       {Profil::Ftp, "ftp.club.fr"},
                                                       {Profil::Proxy, "proxy.club.fr"},
                                                       {Profil::Ftp, "ftp.ligue.fr"}};
    const std::string valeurs[] = {anciens[0].motDePasse, anciens[1].motDePasse, anciens[2].motDePasse,
                                   "ftp-neuf"};
    for (size_t i = 0; i < std::size(attendus); ++i) {
      const int r = Ligne(d, attendus[i].first, attendus[i].second);
      ASSERT_GE(r, 0) << attendus[i].second;
      const talvo::MotDePasse m = talvo::MotDePasseProfil(d, attendus[i].first, r, coffre);
      EXPECT_FALSE(m.aDemander) << attendus[i].second;
      EXPECT_EQ(m.valeur, valeurs[i]) << attendus[i].second;
    }
    // the old name holds nothing, neither on the desktop nor in the private file
    EXPECT_FALSE(coffre.Lire("smtp/smtp.club.fr/club@club.fr"));
    EXPECT_EQ(Octets(fichier).find("smtp/smtp.club.fr/"), std::string::npos);
  }
}

}  // namespace
