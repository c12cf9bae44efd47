// Files published on the local FTP server, plain and with explicit TLS: stored byte for byte, the
// log's steps and closing lines, the refusals, and a log that never shows the password.
#include "editions/publication_ftp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "editions/octets_test.h"
#include "platform/cp1252.h"
#include "server/connexion.h"
#include "support/servers.h"

namespace ed = talvo::editions;
namespace fs = std::filesystem;
using talvo::test::ServeurFtp;

namespace {

std::string Lire(const fs::path& p) { return talvo::test::LireOctets(p); }

// Writes three files of 5000, 10000 and 15000 bytes. As 31 is odd, k * 31 runs through all 256
// byte values, NUL, CR and LF included, so a transfer that altered line ends or stopped at a NUL
// would show in the comparison; adding i makes the files start differently (0, 1, 2). Each stream
// closes at the end of its turn of the loop, so the bytes are written out before the path is used.
std::vector<fs::path> TroisFichiers(const fs::path& dossier) {
  std::vector<fs::path> v;
  for (int i = 0; i < 3; ++i) {
    const fs::path p = dossier / ("feuille" + std::to_string(i) + (i == 2 ? ".html" : ".pdf"));
    std::ofstream f(p, std::ios::binary);
    for (int k = 0; k < 5000 * (i + 1); ++k) f.put(static_cast<char>((k * 31 + i) & 0xff));
    v.push_back(p);
  }
  return v;
}

// The account starts unencrypted; a test that wants TLS sets chiffre on its copy.
ed::CompteFtp Compte(const ServeurFtp& s) {
  return {"127.0.0.1", std::to_string(s.Port()), s.Utilisateur(), s.MotDePasse(), false};
}

// Looks for a line equal to the whole of ligne, spaces included. Accented text has to go through
// cp first to have the bytes the log holds.
bool Contient(const ed::JournalFtp& j, const std::string& ligne) {
  return std::find(j.Lignes().begin(), j.Lignes().end(), ligne) != j.Lignes().end();
}

std::string Journal(const ed::JournalFtp& j) {
  std::string r;
  for (const auto& l : j.Lignes()) r += l + "\n";
  return r;
}

// Searches inside the lines, unlike Contient, because a password could appear in the middle of a
// longer command or message.
bool SansMotDePasse(const ed::JournalFtp& j, const std::string& mdp) {
  for (const auto& l : j.Lignes())
    if (l.find(mdp) != std::string::npos) return false;
  return true;
}

}  // namespace

TEST(PublicationFtp, TroisFichiers) {
  {
    const bool chiffre = false;
    ServeurFtp s(chiffre);
    ASSERT_TRUE(s.Pret()) << s.Erreur();
    // The remote folder is made beforehand: the Refus test shows that publishing to an absent one
    // ends with error 550.
    fs::create_directories(s.Fichiers() / "resultats");
    talvo::test::DossierTemporaire local;
    talvo::ReglagesConnexion r;
    if (chiffre) r.fichierCA = s.CertificatCA().string();
    talvo::FabriqueConnexions f(r);
    ed::CompteFtp c = Compte(s);
    c.chiffre = chiffre;
    ed::JournalFtp j;
    std::atomic<bool> abandon{false};
    // The three uploads share one log, so the lines checked after the loop may come from any of
    // them. The name of the first file is still expected there, which needs the three runs to fit
    // in the lines the log keeps.
    for (const fs::path& p : TroisFichiers(local.path())) {
      EXPECT_TRUE(ed::PublierFichier(f, c, p, "/resultats/", j, abandon)) << chiffre << Journal(j);
      // Compared as one condition so that a failure prints the path and not thousands of raw
      // bytes.
      EXPECT_TRUE(Lire(s.Fichiers() / "resultats" / p.filename()) == Lire(p)) << p;
      EXPECT_TRUE(Contient(j, talvo::cp("Fichier exporté \"") + p.string() + "\""));
    }
    for (const char* etape :
         {"OnRequestDone. RqType = 1    ErrCode = 0", "OnRequestDone. RqType = 2    ErrCode = 0",
          "OnRequestDone. RqType = 3    ErrCode = 0", "OnRequestDone. RqType = 4    ErrCode = 0",
          "OnRequestDone. RqType = 37    ErrCode = 0", "OnRequestDone. RqType = 18    ErrCode = 0"})
      EXPECT_TRUE(Contient(j, etape)) << etape;
    EXPECT_TRUE(Contient(j, "> PASS ********"));
    EXPECT_TRUE(Contient(j, "FileName = \"feuille0.pdf\""));
    EXPECT_TRUE(Contient(j, "Path     = \"/resultats\""));
    EXPECT_EQ(
        Contient(j, talvo::cp(
                        "Connexion FTP non chiffrée : l'identifiant et le mot de passe circulent en clair.")),
        !chiffre);
    EXPECT_TRUE(SansMotDePasse(j, s.MotDePasse()));
  }
}

// Explicit TLS: the login goes only over the verified channel; a server the authority does not
// vouch for, or one without TLS, gets neither login nor file.
TEST(PublicationFtp, ChiffrementExigeEtVerifie) {
  ServeurFtp s(true);
  ASSERT_TRUE(s.Pret()) << s.Erreur();
  talvo::test::DossierTemporaire local;
  const fs::path p = TroisFichiers(local.path())[0];
  std::atomic<bool> abandon{false};
  ed::CompteFtp c = Compte(s);
  c.chiffre = true;
  {
    talvo::ReglagesConnexion r;
    r.fichierCA = s.CertificatCA().string();
    talvo::FabriqueConnexions f(r);
    ed::JournalFtp j;
    ed::PublierFichier(f, c, p, "", j, abandon);
    const auto& l = j.Lignes();
    const auto tls = std::find(l.begin(), l.end(), "> AUTH TLS");
    const auto user = std::find(l.begin(), l.end(), "> USER talvo");
    ASSERT_NE(tls, l.end()) << Journal(j);
    // Iterator order is line order: the request for TLS has to come before the login. A log
    // without a USER line would satisfy this comparison too, with user at the end, which is why
    // the next check asks for a login that ended with code 0.
    EXPECT_LT(tls, user);
    EXPECT_TRUE(Contient(j, "OnRequestDone. RqType = 3    ErrCode = 0")) << Journal(j);
    EXPECT_FALSE(Contient(
        j, talvo::cp("Connexion FTP non chiffrée : l'identifiant et le mot de passe circulent en clair.")));
  }
  // the server may have opened the file before the data connection ended
  fs::remove(s.Fichiers() / p.filename());
  // The first pass aims at clair, a server without TLS; the second at s, whose certificate cannot
  // be verified because sansCA was given no authority file. In both, the failure has to come
  // before USER is sent.
  for (const bool autorite : {false, true}) {
    ServeurFtp clair;
    ASSERT_TRUE(clair.Pret()) << clair.Erreur();
    ed::CompteFtp k = autorite ? c : Compte(clair);
    k.chiffre = true;
    talvo::FabriqueConnexions sansCA;
    ed::JournalFtp j;
    EXPECT_FALSE(ed::PublierFichier(sansCA, k, p, "", j, abandon));
    EXPECT_FALSE(Contient(j, "> USER talvo")) << Journal(j);
    EXPECT_FALSE(fs::exists(s.Fichiers() / p.filename()));
    EXPECT_FALSE(fs::exists(clair.Fichiers() / p.filename()));
  }
}

struct CasRefus {
  const char* nom;
  std::string dossier;
  bool mauvaisMotDePasse;
  const char* ligneAttendue;
  const char* francais;  // the log's line that says what happened, "" for none
};

TEST(PublicationFtp, Refus) {
  ServeurFtp s;
  ASSERT_TRUE(s.Pret()) << s.Erreur();
  talvo::test::DossierTemporaire local;
  const fs::path p = TroisFichiers(local.path())[0];
  talvo::FabriqueConnexions f;
  std::atomic<bool> abandon{false};
  for (const CasRefus& k :
       {CasRefus{"sans dossier", "/", false, "Veuillez donner le dossier distant !", ""},
        CasRefus{
            "mot de passe", "", true, "OnRequestDone. RqType = 3    ErrCode = 530",
            "*** Le serveur FTP a refusé l'identification : vérifiez l'identifiant et le mot de passe du "
            "profil FTP. ***"},
        CasRefus{"dossier absent", "absent/", false, "OnRequestDone. RqType = 4    ErrCode = 550",
                 "*** Le dossier distant n'existe pas sur le serveur FTP : vérifiez son nom. ***"}}) {
    ed::JournalFtp j;
    ed::CompteFtp c = Compte(s);
    if (k.mauvaisMotDePasse) c.motDePasse = "faux";
    EXPECT_FALSE(ed::PublierFichier(f, c, p, k.dossier, j, abandon)) << k.nom;
    EXPECT_TRUE(Contient(j, k.ligneAttendue)) << k.nom;
    if (*k.francais) {
      EXPECT_TRUE(Contient(j, talvo::cp(k.francais))) << k.nom << Journal(j);
      // the closing line repeats the sentence, the server's reply after it
      const std::string phrase = talvo::cp(k.francais).substr(4, talvo::cp(k.francais).size() - 8);
      // The last line is "Done.", so the closing sentence is the one before it; with fewer than
      // two lines the unsigned index would wrap round.
      ASSERT_GE(j.Lignes().size(), 2u);
      const std::string fin = j.Lignes()[j.Lignes().size() - 2];
      // Position 0 with rfind makes this a prefix test; " (5" is the start of the reply code, 530
      // or 550 in these cases.
      EXPECT_EQ(fin.rfind(phrase + " (5", 0), 0u) << fin;
    }
    EXPECT_FALSE(Contient(j, talvo::cp("Fichier exporté \"") + p.string() + "\"")) << k.nom;
    if (std::string(k.ligneAttendue).starts_with("OnRequest")) {
      EXPECT_EQ(j.Lignes().back(), "Done.") << k.nom;
    }
    EXPECT_TRUE(SansMotDePasse(j, c.motDePasse)) << k.nom;
  }
  // Has to stay before the next upload, which stores a file of this same name.
  EXPECT_FALSE(fs::exists(s.Fichiers() / p.filename()));
  // the login folder when the folder is empty
  ed::JournalFtp j;
  EXPECT_TRUE(ed::PublierFichier(f, Compte(s), p, "", j, abandon));
  EXPECT_TRUE(Lire(s.Fichiers() / p.filename()) == Lire(p));
  EXPECT_FALSE(Contient(j, "OnRequestDone. RqType = 4    ErrCode = 0"));

  // a folder typed without its closing "/" is joined to the name by one
  fs::create_directories(s.Fichiers() / "resultats");
  ed::JournalFtp sansBarre;
  EXPECT_TRUE(ed::PublierFichier(f, Compte(s), p, "resultats", sansBarre, abandon)) << Journal(sansBarre);
  EXPECT_TRUE(Lire(s.Fichiers() / "resultats" / p.filename()) == Lire(p));
  EXPECT_TRUE(Contient(sansBarre, "FileName = \"" + p.filename().string() + "\"")) << Journal(sansBarre);
  EXPECT_TRUE(Contient(sansBarre, "Path     = \"resultats\"")) << Journal(sansBarre);

  // nobody listens: what happened in French, the library's words on the next line
  ed::CompteFtp personne = Compte(s);
  personne.port = std::to_string(talvo::test::PortLibre());
  ed::JournalFtp ferme;
  EXPECT_FALSE(ed::PublierFichier(f, personne, p, "", ferme, abandon));
  const auto& l = ferme.Lignes();
  const auto it = std::find(l.begin(), l.end(),
                            talvo::cp("*** Le serveur ne répond pas : la connexion est refusée. Vérifiez le "
                                      "serveur et le port du profil FTP et la connexion à Internet. ***"));
  ASSERT_NE(it, l.end()) << Journal(ferme);
  // Guards the look at the following line: the French sentence must not be the last one.
  ASSERT_NE(it + 1, l.end());
  EXPECT_TRUE((it + 1)->find("Couldn't connect to server") != std::string::npos) << *(it + 1);
  EXPECT_EQ(l.back(), "Done.");
}

TEST(PublicationFtp, JournalGardeSesDernieresLignesEtPortParDefaut) {
  ed::JournalFtp j;
  for (int i = 0; i < 500; ++i) j.Ajouter(std::to_string(i));
  EXPECT_EQ(j.Lignes().size(), 201u);
  EXPECT_EQ(j.Lignes().front(), "299");
  EXPECT_EQ(j.Lignes().back(), "499");
  EXPECT_EQ(ed::PortFtp(""), 21);
  EXPECT_EQ(ed::PortFtp("abc"), 21);
  EXPECT_EQ(ed::PortFtp(" 2121 "), 2121);
}
