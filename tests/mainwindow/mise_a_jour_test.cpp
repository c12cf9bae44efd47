// The update check of start-up against the test servers (param.ini over HTTPS, the archives over
// SFTP): the version answers, the manual-step warnings, the hand-over to a signed updater, and every
// refusal of what is not signed, climbs out of its folder or names a path.
#include "mainwindow/mise_a_jour.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <zip.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPushButton>
#include <QTextEdit>
#include <filesystem>
#include <fstream>
#include <memory>

#include "core/tables_configuration.h"
#include "mainwindow/ui/TFconfirmationMAJ.h"
#include "platform/atomic_file.h"
#include "platform/cp1252.h"
#include "platform/ini.h"
#include "platform/reseau.h"
#include "platform/signature.h"
#include "server/client_zuno.h"
#include "server/sftp.h"
#include "support/feuille_builder.h"
#include "support/servers.h"
#include "support/temp_root.h"

namespace fs = std::filesystem;
using talvo::cp;

namespace {

// Drives VerifierVersion against local HTTPS and SFTP servers owned by the fixture. SetUp wires
// real download clients into ctx and puts recording lambdas in place of the dialog and the
// launcher; tests then change ctx, param.ini or the published archives and check the return value.
// That value is 0 for no usable answer, 1 below the minimum, 2 valid but not the latest, 3 up to
// date and 4 handed over to the updater. Messages, dialogues and lances add up across calls, so a
// test with several checks clears what it compares. The last tests cover the stored key,
// signatures and the news window.
class EnLigne : public talvo::EtatReseau {
 public:
  bool ConnexionInternet() const override { return oui; }
  bool oui = true;
};

// An Ed25519 key pair: signs bytes, gives its public key as PEM.
class Cle {
 public:
  // A new random pair for each object, so a signature of one Cle fails under the public key of
  // another; the "another key" case rests on this.
  Cle() : k_(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519")) {}
  ~Cle() { EVP_PKEY_free(k_); }
  std::string Signer(const std::string& donnees) const {
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    // The digest argument is null because Ed25519 hashes inside the signature itself; OpenSSL
    // refuses a named digest here.
    EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, k_);
    // An Ed25519 signature is 64 bytes. n goes in as the room in sig and comes back as the length
    // written.
    size_t n = 64;
    std::string sig(64, '\0');
    EVP_DigestSign(ctx, reinterpret_cast<unsigned char*>(sig.data()), &n,
                   reinterpret_cast<const unsigned char*>(donnees.data()), donnees.size());
    EVP_MD_CTX_free(ctx);
    return sig;
  }
  std::string Publique() const {
    BIO* b = BIO_new(BIO_s_mem());
    PEM_write_bio_PUBKEY(b, k_);
    char* p = nullptr;
    const long n = BIO_get_mem_data(b, &p);
    // BIO_get_mem_data only points into the BIO's own buffer, so the text is copied out before
    // BIO_free releases it.
    std::string s(p, static_cast<size_t>(n));
    BIO_free(b);
    return s;
  }

 private:
  // Owned: made in the constructor and freed once in the destructor, so a Cle is handed around by
  // its signatures and PEM text and not by copy.
  EVP_PKEY* k_;
};

struct Entree {
  std::string nom, octets;
  bool lien = false;
};

// A zip archive of the entries (a link entry is a Unix symbolic link to its bytes).
std::string Zip(const fs::path& dossier, const std::vector<Entree>& entrees) {
  // The archive passes through one fixed name in dossier and is removed after reading, so a later
  // call starts from nothing.
  const fs::path p = dossier / "construit.zip";
  int err = 0;
  zip_t* z = zip_open(p.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  for (const Entree& e : entrees) {
    // The last argument 0 leaves the bytes with the caller. libzip reads them only at zip_close,
    // so entrees must stay alive and unchanged until then.
    zip_source_t* s = zip_source_buffer(z, e.octets.data(), e.octets.size(), 0);
    // Names go in as given, so "../x" really stands in the archive for the extraction tests.
    const zip_int64_t i = zip_file_add(z, e.nom.c_str(), s, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    // Octal 0120777 is the Unix mode of a symbolic link with rights 777. The mode lives in the
    // upper 16 bits of the external attributes, hence the shift.
    if (e.lien)
      zip_file_set_external_attributes(z, static_cast<zip_uint64_t>(i), 0, ZIP_OPSYS_UNIX, 0120777u << 16);
  }
  // The archive is written to disk here; reading p earlier would find no finished file.
  zip_close(z);
  std::string octets;
  talvo::LireFichier(p, octets);
  fs::remove(p);
  return octets;
}

void Ecrire(const fs::path& p, const std::string& s) {
  fs::create_directories(p.parent_path());
  // ASSERT_TRUE leaves only this helper: the failure is recorded, but the calling test goes on.
  ASSERT_TRUE(talvo::EcrireFichierAtomique(p, s));
}

// Writes each argument on its own line to recu.txt in the script's folder. The quoted "$@" keeps
// an argument with blanks on one line.
const char kUpdater[] = "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/recu.txt\"\n";

// Members are destroyed in reverse order, so client and sftp go before fabrique and c.d, which
// they were built on. Keep them declared after those two.
struct MiseAJour : ::testing::Test {
  talvo::test::Classeur c;
  talvo::test::ServeurHttps site;
  talvo::test::ServeurSftp fichiers;
  talvo::FabriqueConnexions fabrique;
  talvo::SerieAleatoire serie{3};
  std::unique_ptr<talvo::ClientZuno> client;
  std::unique_ptr<talvo::ClientSftp> sftp;
  EnLigne reseau;
  Cle cle;
  talvo::ContexteMiseAJour ctx;
  // dialogues counts the questions put to the user. reponse is what the dialog returns: 0 gives
  // up, 1 accepts the update.
  int dialogues = 0, reponse = 0;
  // One entry for each recorded launch: the program's path, then its arguments.
  std::vector<std::vector<std::string>> lances;
  fs::path programme;

  void SetUp() override {
    ASSERT_TRUE(site.Pret()) << site.Erreur();
    ASSERT_TRUE(fichiers.Pret()) << fichiers.Erreur();
    // GTEST_SKIP returns from SetUp and the test body does not run, so client, sftp and ctx are
    // not used half built.
    if (fichiers.MotDePasse().empty())
      GTEST_SKIP() << "password login needs the test account (tests run as root)";
    CreerTablesConfiguration(c.d);
    fs::create_directories(c.racine / "TALVOconfig");
    fs::create_directories(c.racine / "TALVOtemporaire");
    // The test site's certificate comes from its own CA, so that CA is given to the factory here
    // and again to the server settings below.
    fabrique.Reglages().fichierCA = site.CertificatCA().string();
    fabrique.Reglages().delaiBlocageS = 5;
    talvo::ReglagesServeur r;
    r.fichierCA = site.CertificatCA().string();
    r.sftpHote = "127.0.0.1";
    r.sftpPort = fichiers.Port();
    r.sftpUtilisateur = fichiers.Utilisateur();
    r.sftpMotDePasse = fichiers.MotDePasse();
    r.sftpEmpreinte = fichiers.EmpreinteHote();
    client = std::make_unique<talvo::ClientZuno>(c.d, fabrique, r, serie);
    sftp = std::make_unique<talvo::ClientSftp>(c.d, fabrique, r);
    // The blanks in the folder name show whether the path reaches the updater as one argument.
    programme = c.racine / "dossier avec blancs" / "talvo";
    // Lies between the minimum 3.0.0 and the latest 3.3.0 set at the end of SetUp, so by default
    // an update is offered but not required and a refusal gives 2.
    ctx.version = "3.2.9";
    ctx.executable = programme;
    ctx.dossierProgramme = c.racine.path();
    // Public half of cle, so what Publier signs by default passes the check.
    ctx.clePublique = cle.Publique();
    ctx.reseau = &reseau;
    ctx.telechargerHttps = [this](const std::string& chemin, const fs::path& local) {
      return client->TelechargerFichierHTTPS(site.Url(chemin), local);
    };
    ctx.telechargerSftp = [this](const std::string& distant, const fs::path& local, const std::string&) {
      return sftp->TelechargerFichierSFTP(distant, local);
    };
    ctx.confirmer = [this] {
      ++dialogues;
      return reponse;
    };
    // Returns true, which counts as a started updater, while nothing is run; an empty lances
    // therefore proves that no launch was tried.
    ctx.lancer = [this](const fs::path& p, const std::vector<std::string>& a) {
      std::vector<std::string> v{p.string()};
      v.insert(v.end(), a.begin(), a.end());
      lances.push_back(v);
      return true;
    };
    Parametres("3.3.0", "3.0.0");
  }

  // Rewrites the whole param.ini, and may be called again within a test to change the answer. The
  // two archive names are fixed: talvo-3.3.0.zip stays whatever vork says.
  void Parametres(const std::string& vork, const std::string& mini, const std::string& maj = "majtalvo") {
    Ecrire(site.Fichiers() / "sportif/talvo/param/param.ini",
           "[versions]\r\nversionvork=" + vork + "\r\nversionmini=" + mini + "\r\nnomLogicielMAJ=" + maj +
               "\r\nnomLogicielTALVO=talvo\r\nnomZipLogicielMAJ=maj.zip\r\nnomZipDerniereVersion=talvo-3.3.0."
               "zip\r\n");
  }
  fs::path Distant(const std::string& nom) const { return fichiers.Fichiers() / "telechargements" / nom; }
  // A file published on the file server with its signature.
  void Publier(const std::string& nom, const std::string& octets, const std::string& sig = {}) {
    Ecrire(Distant(nom), octets);
    // An empty sig means "sign with cle"; any other text is published as it is, which is how a
    // wrong signature gets onto the server.
    Ecrire(Distant(nom + ".sig"), sig.empty() ? cle.Signer(octets) : sig);
  }
  // The updater's archive holding the updater and its signature.
  void PublierUpdater(std::vector<Entree> autres = {}) {
    // Two signatures are in play: majtalvo.sig covers the program inside, and Publier signs the
    // archive around it. Both are good here, so an entry added through autres is the only reason
    // for a refusal.
    std::vector<Entree> e{{"majtalvo", kUpdater}, {"majtalvo.sig", cle.Signer(kUpdater)}};
    e.insert(e.end(), autres.begin(), autres.end());
    Publier("maj.zip", Zip(c.racine.path(), e));
  }
  void PublierVersion() {
    Publier("talvo-3.3.0.zip", Zip(c.racine.path(), {{"talvo", "nouveau programme"}}));
  }
  std::vector<std::string> Textes() const {
    std::vector<std::string> v;
    for (const auto& m : c.messages.shown) v.push_back(m.text);
    return v;
  }
  // True when one message since the last clear starts with debut. The literal is UTF-8 and the
  // messages are cp1252, so it goes through cp before the comparison.
  bool Avertissement(const char* debut) const {
    for (const auto& t : Textes())
      if (t.rfind(cp(debut), 0) == 0) return true;
    return false;
  }
};

TEST(Versions, ComparedPartByPart) {
  struct Cas {
    const char *a, *b;
    int attendu;
  };
  for (const Cas& k : std::vector<Cas>{{"3.2.10.0", "3.2.9", 1},
                                       {"3.2.9", "3.3.0", -1},
                                       {"3.2.100", "3.3.0", -1},
                                       {"2.9.0", "3.0.0", -1},
                                       {"3.0.0.7", "3.0.0", 0},
                                       {"3.1", "3.1.0", 0},
                                       {" 3.3.0 ", "3.3.0", 0}})
    EXPECT_EQ(talvo::ComparerVersions(k.a, k.b), k.attendu) << k.a << " " << k.b;
  for (const char* bon : {"majtalvo", "talvo-3.3.0.zip", "A_b.exe"})
    EXPECT_TRUE(talvo::NomFichierNu(bon)) << bon;
  // Refused are the empty name, the two dot folders, both kinds of slash, a blank and a drive
  // colon.
  for (const char* mauvais : {"", ".", "..", "../../bin/sh", "a/b", "a\\b", "/bin/sh", "a b", "C:x"})
    EXPECT_FALSE(talvo::NomFichierNu(mauvais)) << mauvais;
}

TEST_F(MiseAJour, VersionAnswers) {
  struct Cas {
    const char* version;
    const char *vork, *mini;
    int attendu;
    int dialogues;
    const char* message;
  };
  // With the dialog declined, the first row is above the latest and asks nothing (3), the second
  // is between minimum and latest (2), and the third is below 3.0.0 (1).
  for (const Cas& k : std::vector<Cas>{
           {"3.2.10.0", "3.2.9", "3.0.0", 3, 0, nullptr},
           {"3.2.9", "3.3.0", "3.0.0", 2, 1, "Il existe une version plus récente du logiciel"},
           {"2.9.0", "3.3.0", "3.0.0", 1, 1, "Vous ne disposez pas de la version minimum du logiciel"},
       }) {
    SCOPED_TRACE(k.version);
    Parametres(k.vork, k.mini);
    ctx.version = k.version;
    c.messages.shown.clear();
    dialogues = 0;
    reponse = 0;  // "abandonner"
    EXPECT_EQ(talvo::VerifierVersion(c.d, ctx), k.attendu);
    EXPECT_EQ(dialogues, k.dialogues);
    if (k.message) {
      EXPECT_TRUE(Avertissement(k.message));
    }
    EXPECT_TRUE(lances.empty());
  }
  EXPECT_STREQ(talvo::LigneVersion(2), "la version n'est pas la dernière mais est valide");

  // no Internet: silent; the parameter file missing: "Erreur :"
  reseau.oui = false;
  // The version is still 2.9.0 from the last row, so only the missing connection explains the 0
  // and the silence.
  c.messages.shown.clear();
  EXPECT_EQ(talvo::VerifierVersion(c.d, ctx), 0);
  EXPECT_TRUE(c.messages.shown.empty());
  reseau.oui = true;
  fs::remove(site.Fichiers() / "sportif/talvo/param/param.ini");
  EXPECT_EQ(talvo::VerifierVersion(c.d, ctx), 0);
  // The \r belongs to the prefix: "Erreur :" stands alone on the first line of the message.
  EXPECT_TRUE(Avertissement("Erreur :\r"));
}

// The user accepts in both halves, yet the launcher is not reached; the answer stays that of the
// version comparison.
TEST_F(MiseAJour, MissingFilesGiveTheirManualSteps) {
  reponse = 1;
  // the updater present and signed, the current version's archive not obtainable
  Ecrire(c.racine / "majtalvo", kUpdater);
  // The signature file lies beside the program under the same name plus .sig. With both in place
  // no warning about the updater is expected.
  Ecrire(c.racine / "majtalvo.sig", cle.Signer(kUpdater));
  EXPECT_EQ(talvo::VerifierVersion(c.d, ctx), 2);
  EXPECT_FALSE(Avertissement("le fichier majtalvo est absent"));
  EXPECT_TRUE(Avertissement("le fichier talvo-3.3.0.zip est absent et n'a pas pu être téléchargé.\r1 - "));

  // neither: both warnings in order, below the minimum the answer is 1
  fs::remove(c.racine / "majtalvo");
  ctx.version = "2.0.0";
  c.messages.shown.clear();
  EXPECT_EQ(talvo::VerifierVersion(c.d, ctx), 1);
  // Only the manual-step messages are kept, cut to 21 bytes: enough to tell the two files apart,
  // and short of any accented letter.
  std::vector<std::string> manuels;
  for (const auto& t : Textes())
    if (t.find(cp("Cette action est interrompue")) != std::string::npos) manuels.push_back(t.substr(0, 21));
  EXPECT_EQ(manuels, (std::vector<std::string>{"le fichier majtalvo e", "le fichier talvo-3.3."}));
  EXPECT_TRUE(lances.empty());
}

// Nothing is installed in the root beforehand, so both archives have to come over SFTP and pass
// their signatures.
TEST_F(MiseAJour, HandOverToTheSignedUpdater) {
  PublierUpdater();
  PublierVersion();
  reponse = 1;
  // The real launcher replaces the recording lambda, so the proof of the start is recu.txt and not
  // lances.
  ctx.lancer = talvo::LancerProgrammeDetache;
  ASSERT_EQ(talvo::VerifierVersion(c.d, ctx), 4);
  talvo::IniFile ini(c.racine / "majauto.ini");
  // majauto.ini passes the program's name under section 1, key 1 and the archive to install under
  // section 2, key 2.
  EXPECT_EQ(ini.ReadString("1", "1", ""), "talvo");
  EXPECT_EQ(ini.ReadString("2", "2", ""), "talvo-3.3.0.zip");
  EXPECT_TRUE(fs::exists(c.racine / "talvo-3.3.0.zip"));
  // the recording updater writes its arguments beside itself
  const fs::path recu = c.racine / "recu.txt";
  // The updater runs on its own, so its file is awaited for up to 30 seconds. The size is tested
  // too, because the shell creates recu.txt before printf fills it.
  QDeadlineTimer limite(30000);
  while (!limite.hasExpired() && !(fs::exists(recu) && fs::file_size(recu) > 0))
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  std::ifstream f(recu);
  std::vector<std::string> lignes;
  for (std::string l; std::getline(f, l);) lignes.push_back(l);
  EXPECT_EQ(lignes, (std::vector<std::string>{programme.string(), "3.2.9"}));
}

TEST_F(MiseAJour, NothingUncheckedIsWrittenOrRun) {
  reponse = 1;
  // The program's archive is good in every case, so only the updater can be the cause of the
  // refusal.
  PublierVersion();
  struct Cas {
    const char* nom;
    std::function<void()> preparer;
  };
  // Where "../x" would land from a folder directly inside TALVOtemporaire. From there "../../x"
  // would land on x in the root, which is checked as well.
  const fs::path dehors = c.racine / "TALVOtemporaire" / "x";
  // The cases share one root and server folder and run in this order; each replaces maj.zip with
  // its signature, or removes the archive.
  for (const Cas& k : std::vector<Cas>{
           {"entry climbing out",
            [&] {
              PublierUpdater({{"../x", "evil"}, {"../../x", "evil"}});
            }},
           {"symbolic link",
            [&] {
              PublierUpdater({{"lien", "/bin/sh", true}});
            }},
           {"bad archive signature",
            [&] {
              const std::string z =
                  Zip(c.racine.path(), {{"majtalvo", kUpdater}, {"majtalvo.sig", cle.Signer(kUpdater)}});
              // Right key, wrong bytes: the signature was made over the archive plus one letter.
              Publier("maj.zip", z, cle.Signer(z + "x"));
            }},
           {"unsigned updater in a signed archive",
            [&] {
              // The archive's own signature is valid, which shows that it does not stand in for
              // the missing majtalvo.sig.
              Publier("maj.zip", Zip(c.racine.path(), {{"majtalvo", kUpdater}}));
            }},
           {"updater signed by another key",
            [&] {
              Cle autre;
              Publier("maj.zip", Zip(c.racine.path(),
                                     {{"majtalvo", kUpdater}, {"majtalvo.sig", autre.Signer(kUpdater)}}));
            }},
           {"planted unsigned updater",
            [&] {
              // Without the archive no good copy can replace the planted file, and the check has
              // to delete it: majtalvo is expected gone below.
              fs::remove(Distant("maj.zip"));
              Ecrire(c.racine / "majtalvo", kUpdater);
            }},
       }) {
    SCOPED_TRACE(k.nom);
    k.preparer();
    c.messages.shown.clear();
    // 2 and not 4: a refused updater leaves the plain answer for 3.2.9, valid but not the latest.
    EXPECT_EQ(talvo::VerifierVersion(c.d, ctx), 2);
    EXPECT_TRUE(lances.empty());
    EXPECT_FALSE(fs::exists(c.racine / "majtalvo"));
    EXPECT_FALSE(fs::exists(dehors));
    EXPECT_FALSE(fs::exists(c.racine / "x"));
    EXPECT_FALSE(fs::exists(c.racine / "lien"));
    EXPECT_FALSE(fs::exists(c.racine / "majauto.ini"));
    // A refused updater is reported with the same words as one that could not be fetched.
    EXPECT_TRUE(Avertissement("le fichier majtalvo est absent et n'a pas pu être téléchargé."));
  }
}

TEST_F(MiseAJour, NamesOfThePathOrNoKeyOrAFailedStartStopTheUpdate) {
  reponse = 1;
  Parametres("3.3.0", "3.0.0", "../../bin/sh");
  EXPECT_EQ(talvo::VerifierVersion(c.d, ctx), 0);
  EXPECT_TRUE(Avertissement("Erreur :\rle fichier des versions donne un nom de fichier refusé"));
  // The name is refused before the user is asked anything.
  EXPECT_EQ(dialogues, 0);

  Parametres("3.3.0", "3.0.0");
  PublierUpdater();
  PublierVersion();
  ctx.clePublique.clear();
  c.messages.shown.clear();
  // Both archives are published and signed, so the missing key alone stops the update, and the
  // updater is not left in the root.
  EXPECT_EQ(talvo::VerifierVersion(c.d, ctx), 2);
  EXPECT_TRUE(Avertissement("Aucune clé publique de mise à jour n'est configurée"));
  EXPECT_FALSE(fs::exists(c.racine / "majtalvo"));

  ctx.clePublique = cle.Publique();
  // the caption while the updater starts, and once it did not
  std::string legende = "TALVO";
  std::string pendant;
  ctx.avantLancement = [&] { legende = "TALVOold"; };
  // Copies the caption at the moment of the start, which proves that avantLancement ran first; the
  // false then stands for a program that did not start.
  ctx.lancer = [&](const fs::path&, const std::vector<std::string>&) {
    pendant = legende;
    return false;
  };
  ctx.lancementEchoue = [&] { legende = "TALVO"; };
  c.messages.shown.clear();
  // A failed start gives 2 again, not 4, and lancementEchoue puts the caption back.
  EXPECT_EQ(talvo::VerifierVersion(c.d, ctx), 2);
  EXPECT_TRUE(Avertissement("Le logiciel de mise à jour majtalvo n'a pas pu être démarré"));
  EXPECT_EQ(pendant, "TALVOold");
  EXPECT_EQ(legende, "TALVO");
}

TEST(SignatureMiseAJour, TheKeyOfTheInstallation) {
  talvo::test::TempRoot root;
  Cle cle;
  // No settings file yet: the answer is an empty key, the state in which the check above refuses
  // to update.
  EXPECT_TRUE(talvo::ClePubliqueMiseAJour(root.path()).empty());
  Ecrire(root / "TALVOconfig" / "maj.pem", cle.Publique());
  // The setting holds a file name, looked up in TALVOconfig; the function returns the content of
  // that file and not its path.
  talvo::IniFile(root / "TALVOconfig" / "TALVO.kcfg")
      .WriteString("SERVEUR_ZUNO", talvo::kCleMiseAJour, "maj.pem");
  EXPECT_EQ(talvo::ClePubliqueMiseAJour(root.path()), cle.Publique());
  EXPECT_TRUE(talvo::VerifierSignature("abc", cle.Signer("abc"), cle.Publique()));
  // One changed letter, a signature of five bytes instead of 64, and a key that is not PEM each
  // give a plain false.
  EXPECT_FALSE(talvo::VerifierSignature("abd", cle.Signer("abc"), cle.Publique()));
  EXPECT_FALSE(talvo::VerifierSignature("abc", "court", cle.Publique()));
  EXPECT_FALSE(talvo::VerifierSignature("abc", cle.Signer("abc"), "pas une clé"));
}

}  // namespace

namespace {

TEST(FenetreMiseAJour, NewsShownAndTheAnswerInTag) {
  talvo::test::TempRoot root;
  const fs::path news = root / "nouveautes.rtf";
  struct Cas {
    std::string erreur;
    const char* bouton;
    int tag;
    const char* texte;
  };
  for (const Cas& k :
       std::vector<Cas>{{"", "BTNenvoyer", 1, "Version 3.3"},
                        {cp("hôte injoignable"), "BTNabandon", 0,
                         "Echec lors de la récupération du fichier des nouveautés :\nhôte injoignable"}}) {
    // The window gets a fetcher, which returns an empty text on success or the error to display,
    // and the path for the news file.
    TFconfirmationMAJ f(
        [&](const fs::path& local) {
          if (k.erreur.empty()) Ecrire(local, "{\\rtf1\\ansi Version 3.3\\par}");
          return k.erreur;
        },
        news);
    f.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Mise à jour TALVO"));
    // The rendered text is compared, so for the RTF case the markup has to be interpreted and not
    // shown.
    EXPECT_TRUE(f.RE->toPlainText().contains(QString::fromUtf8(k.texte)))
        << f.RE->toPlainText().toStdString();
    // Tag is 0 until a button is pressed, so the first case proves that BTNenvoyer sets 1.
    EXPECT_EQ(f.Tag, 0);
    f.findChild<QPushButton*>(k.bouton)->click();
    EXPECT_EQ(f.Tag, k.tag);
    // After a good fetch the file is still there while the window lives. The second case expects
    // none at the same path, so the first window's file must be gone by then.
    EXPECT_EQ(fs::exists(news), k.erreur.empty());
  }
}

}  // namespace
