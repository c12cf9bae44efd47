// The Bluetooth window over the test transport, offscreen: start-up, devices and aliases, the
// export of game sheets and files, the reception of returned sheets and the pairing answers.
#include "bluetooth/liaison_bluetooth.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTreeWidget>
#include <algorithm>
#include <fstream>
#include <sstream>

#include "bluetooth/erreurs_bluetooth.h"
#include "bluetooth/export_fiches.h"
#include "bluetooth/ui/TFbluetooth.h"
#include "bt_fixture.h"
#include "core/catalogue.h"
#include "core/reglages.h"
#include "platform/cp1252.h"
#include "platform/secret_store.h"
#include "serveur_obex.h"
#include "support/bus_sans_coffre.h"
#include "transport_local.h"

using namespace talvo::bt;
using talvo::cp;
using talvo::MsgButton;
using talvo::MsgKind;
using talvo::test::Attendre;
using talvo::test::TransportLocal;

namespace {

// An address is written as twelve hexadecimal digits with its leading zeros, here 00A1B2C3D4E5.
// The device list, the journal and the alias settings use that same text.
constexpr Adresse kTelephone = 0x00A1B2C3D4E5;
constexpr Adresse kTablette = 0x001122334455;

// Members are destroyed in reverse order: the window goes before the link it was built on, and the
// link before the transport and the secret store it refers to.
struct Banc : talvo::test::BancBluetooth {
  TransportLocal t;
  talvo::CoffreSecretsMemoire coffre;
  std::string pdf = std::string(100 * 1024, '\0');
  std::unique_ptr<LiaisonBluetooth> l;
  std::unique_ptr<TFbluetooth> w;

  Banc() {
    // The bytes run 3, 10, 17 and so on; as 7 is odd, they pass through all 256 values before
    // repeating. Zeros and control bytes thus cross the transfer too, and blocks out of place can
    // be noticed.
    for (size_t i = 0; i < pdf.size(); ++i) pdf[i] = static_cast<char>(i * 7 + 3);
    TransportLocal::Radio r;
    r.appareils = {{kTelephone, "Téléphone arbitre"}, {kTablette, std::nullopt}};
    t.radios = {r};
  }
  // Radios, error codes and stored aliases are to be set before this call, since FormCreate opens
  // the manager and starts the server. The window is built first, so it is there for the lines
  // logged at start-up. The callback given to the link stands in for the PDF output: it writes the
  // known bytes to the path it is handed.
  void Demarrer() {
    l = std::make_unique<LiaisonBluetooth>(c.d, t, coffre, [this](const std::filesystem::path& p) {
      std::ofstream(p, std::ios::binary) << pdf;
      return true;
    });
    w = std::make_unique<TFbluetooth>(*l);
    l->FormCreate();
    w->show();
    QCoreApplication::processEvents();
  }
  QTreeWidget* Appareils() const { return w->findChild<QTreeWidget*>("lvDevices"); }
  void Choisir(int ligne) { Appareils()->setCurrentItem(Appareils()->topLevelItem(ligne)); }
  std::vector<std::string> Textes(MsgKind k) const {
    std::vector<std::string> r;
    for (const auto& m : c.messages.shown)
      if (m.kind == k) r.push_back(m.text);
    return r;
  }
  // Counts lines by their beginning, which lets a test wait for one more line when the same text
  // is already in the journal.
  int Lignes(const std::string& debut) const {
    return static_cast<int>(std::count_if(l->Journal().begin(), l->Journal().end(),
                                          [&](const std::string& x) { return x.starts_with(debut); }));
  }
  bool Journal(const std::string& ligne) const {
    for (const std::string& x : l->Journal())
      if (x.find(ligne) != std::string::npos) return true;
    return false;
  }
  // A sheet whose both teams are entered, carrying match 7.
  void FeuilleRencontre() {
    Feuille(1, 4014, 7);
    c.d.CheminClasseur = (c.racine / "classeur.zvq").string();
  }
};

}  // namespace

TEST(FenetreBluetooth, Demarrage) {
  struct Cas {
    const char* nom;
    int codeOuvrir;
    int radios;  // 0 none, 1 one switched off, 2 two with the first off
    // Null when start-up must show no message; the kind is then not looked at.
    const char* message;
    MsgKind kind;
    bool serveur;
  };
  const Cas cas[] = {
      {"gestionnaire refusé", kOuvertureGestionnaire, 2, nullptr, MsgKind::Warning, false},
      {"sans radio", kSucces, 0, "Aucun gestionnaire bluetooth détecté sur votre appareil", MsgKind::Warning,
       false},
      {"radio éteinte", kSucces, 1, "Aucun appareil Bluetooth disponible n'a été trouvé",
       MsgKind::Information, false},
      {"deux radios", kSucces, 2, nullptr, MsgKind::Warning, true},
  };
  for (const Cas& k : cas) {
    Banc b;
    b.t.codeOuvrir = k.codeOuvrir;
    TransportLocal::Radio eteinte;
    eteinte.disponible = false;
    // The working radio is copied out before the clear empties the list it comes from. With two
    // radios it ends up at index 1, behind the one switched off.
    TransportLocal::Radio allumee = b.t.radios[0];
    b.t.radios.clear();
    if (k.radios >= 1) b.t.radios.push_back(eteinte);
    if (k.radios == 2) b.t.radios.push_back(allumee);
    b.Demarrer();
    if (k.message == nullptr) {
      EXPECT_TRUE(b.c.messages.shown.empty()) << k.nom;
    } else {
      ASSERT_EQ(b.c.messages.shown.size(), 1u) << k.nom;
      EXPECT_EQ(b.c.messages.shown[0].text, cp(k.message)) << k.nom;
      EXPECT_EQ(b.c.messages.shown[0].kind, k.kind) << k.nom;
    }
    EXPECT_EQ(b.l->ServeurEnEcoute(), k.serveur) << k.nom;
    if (k.codeOuvrir != kSucces) {
      ASSERT_EQ(b.l->Journal().size(), 1u);
      EXPECT_EQ(b.l->Journal()[0], cp("gestionnaire bluetooth n'a pas pu être ouvert: ") +
                                       TexteErreurBluetooth(kOuvertureGestionnaire));
      // One journal line must give one line in the memo, so no line break may follow it.
      EXPECT_EQ(b.w->findChild<QPlainTextEdit*>("MemoErreur")->toPlainText().count('\n'), 0);
    }
    b.c.messages.shown.clear();
    b.l->btDiscoverClick();
    if (k.serveur) {
      // the second radio serves both the server and the commands
      EXPECT_EQ(b.t.radiosEcoute, std::vector<int>{1});
      EXPECT_EQ(b.t.ecoutes[0].uuid, kUuidService);
      EXPECT_TRUE(b.t.ecoutes[0].authentification && b.t.ecoutes[0].chiffrement);
      EXPECT_EQ(b.Appareils()->topLevelItemCount(), 2);
      EXPECT_TRUE(Attendre([&] { return b.Journal(cp("Écoute du serveur Pile de test on channel: 3")); }));
      // the end of the run closes the manager and its server
      b.l->FormDestroy();
      EXPECT_FALSE(b.t.Ouvert());
      EXPECT_FALSE(b.l->ServeurEnEcoute());
    } else if (k.radios != 1) {
      // Reached when the manager would not open and when there is no radio: discovery gives the
      // same warning for both, even though the first case showed no message at start-up.
      EXPECT_EQ(b.Textes(MsgKind::Warning),
                std::vector<std::string>{cp("Aucun gestionnaire bluetooth détecté sur votre appareil")})
          << k.nom;
    }
  }
}

TEST(FenetreBluetooth, AppareilsEtAlias) {
  Banc b;
  std::filesystem::create_directories(b.c.racine / "TALVOconfig");
  // Written under the tablet's address before start-up, so the empty alias column further down
  // comes from the unreadable name and not from a lack of alias.
  ASSERT_TRUE(
      talvo::FichierReglages(b.c.d.Racine).Ini().WriteString("BLUETOOTH", "001122334455", "Tablette"));
  b.Demarrer();
  b.l->btAliasClick();
  EXPECT_EQ(b.Textes(MsgKind::Warning), std::vector<std::string>{cp("Selectionnez un appareil")});
  b.l->btDiscoverClick();
  QTreeWidget* lv = b.Appareils();
  ASSERT_EQ(lv->topLevelItemCount(), 2);
  EXPECT_EQ(lv->topLevelItem(0)->text(0), "00A1B2C3D4E5");
  EXPECT_EQ(lv->topLevelItem(0)->text(1), QString::fromUtf8("Téléphone arbitre"));
  // a name that cannot be read: the address alone, even with an alias
  EXPECT_EQ(lv->topLevelItem(1)->text(1), "");
  EXPECT_EQ(lv->topLevelItem(1)->text(2), "");

  // Opens the settings afresh at each call, so it sees what was really saved. The default "?"
  // tells a missing key from an alias saved as empty, as the last check needs.
  auto alias = [&] {
    return talvo::FichierReglages(b.c.d.Racine).Ini().ReadString("BLUETOOTH", "00A1B2C3D4E5", "?");
  };
  b.Choisir(0);
  b.c.messages.RepondreTexte(cp("Table 3"));
  b.l->btAliasClick();
  EXPECT_EQ(b.c.messages.textesDemandes.back().caption, cp("Donner un alias à cet appareil"));
  EXPECT_EQ(b.c.messages.textesDemandes.back().invite, cp("Téléphone arbitre"));
  EXPECT_EQ(alias(), "Table 3");
  EXPECT_EQ(b.Appareils()->topLevelItem(0)->text(2), "Table 3");
  b.c.messages.RepondreTexte(std::nullopt);
  b.l->btAliasClick();
  EXPECT_EQ(alias(), "Table 3");
  // Written as it stands, this answer would put [X] on a line of its own in the settings, where it
  // would read as a new section.
  b.c.messages.RepondreTexte("Table\r\n[X]");
  b.l->btAliasClick();
  EXPECT_EQ(alias(), "Table 3");
  EXPECT_EQ(b.Textes(MsgKind::Warning).back(), cp("Un alias tient sur une seule ligne.\rAbandon"));
  b.c.messages.RepondreTexte("");
  b.l->btAliasClick();
  EXPECT_EQ(alias(), "");
}

TEST(FenetreBluetooth, ChoixDUneFicheDePartie) {
  Banc b;
  b.Demarrer();
  b.FeuilleRencontre();
  const int n = NombreParties(4014);
  // above the games, then negative: asked again; then a game
  for (const char* r : {"99", "-1", "3"}) b.c.messages.RepondreTexte(std::string(r));
  b.l->uneficheClick();
  EXPECT_EQ(b.c.messages.textesDemandes.size(), 3u);
  EXPECT_EQ(b.c.messages.textesDemandes[0].invite,
            cp("N° de la partie ? (de 0 à ") + std::to_string(n) + ")");
  EXPECT_EQ(b.l->EtiquetteFiche(), "03");
  EXPECT_EQ(b.l->Genre(), GenreExport::Une);
  EXPECT_EQ(b.l->ModeEnvoi(), "RF");
  // Text that is not a number and a cancelled question both give up at once, unlike a number out
  // of range.
  for (const std::optional<std::string>& r :
       {std::optional<std::string>("abc"), std::optional<std::string>()}) {
    b.c.messages.shown.clear();
    b.c.messages.RepondreTexte(r);
    b.l->uneficheClick();
    EXPECT_EQ(b.Textes(MsgKind::Warning), std::vector<std::string>{"Abandon"});
  }
}

TEST(FenetreBluetooth, EnvoiSansConnexionDeuxErreurs) {
  Banc b;
  b.Demarrer();
  b.FeuilleRencontre();
  b.l->ExportFicheDePartieClick();
  ASSERT_EQ(b.l->Genre(), GenreExport::Toutes);
  // The send fails first, then the disconnection that follows it fails for the same reason, so two
  // errors are expected in that order.
  b.l->btSendFileClick();
  const std::string texte = TexteErreurBluetooth(kConnexionInactive);
  EXPECT_EQ(b.Textes(MsgKind::Error), (std::vector<std::string>{cp("Echec export fichier: ") + texte,
                                                                cp("la déconnexion a échoué: ") + texte}));
}

TEST(FenetreBluetooth, TrameDesFichesDeParties) {
  Banc b;
  std::string recu;
  b.t.services[kUuidService] = [&](talvo::test::BoutLocal& bout) {
    bout.recu = [&](std::string_view o) { recu += o; };
  };
  b.Demarrer();
  b.FeuilleRencontre();
  b.l->btDiscoverClick();
  b.Choisir(0);
  b.l->btSelectFileClick();
  // The click just opens the menu; the test hides it and calls the item's handler itself.
  EXPECT_TRUE(b.w->PopupMenuExport->isVisible());
  b.w->PopupMenuExport->hide();
  // The kind is chosen before connecting, because the service reached goes with it: kUuidService
  // here, kUuidObexPush for the PDF in SessionObex.
  b.l->ExportFicheDePartieClick();
  b.l->btConnectClick();
  EXPECT_EQ(b.l->ExportVers(), cp("Exporter vers Téléphone arbitre"));
  ASSERT_TRUE(Attendre([&] { return b.t.ClientEstConnecte(); }));
  EXPECT_TRUE(b.Journal(cp("Client connecté.")));
  b.l->btSendFileClick();
  std::string document;
  ASSERT_TRUE(LireFichierTexte(CheminDocumentFiches(b.c.d), document));
  // When the whole set of games is sent, the label is the number of games on at least two digits:
  // 9 would give 09 and 14 stays 14.
  const std::string etiquette = (NombreParties(4014) < 10 ? "0" : "") + std::to_string(NombreParties(4014));
  const std::string attendu = TrameExport(1, 7, etiquette, document);
  // The frame may arrive in several pieces, so the wait is on its size and the content is compared
  // afterwards.
  ASSERT_TRUE(Attendre([&] { return recu.size() >= attendu.size(); }));
  EXPECT_EQ(recu, attendu);
  // The length takes five digits and the match four: a document of 812 bytes with match 7 would
  // start with 1-00812-0007-, then the label and the XML itself.
  EXPECT_TRUE(recu.starts_with("1-" + std::string(5 - std::to_string(document.size()).size(), '0') +
                               std::to_string(document.size()) + "-0007-" + etiquette + "-<?xml"));
  EXPECT_FALSE(b.t.ClientEstConnecte());
  EXPECT_TRUE(b.Textes(MsgKind::Error).empty());
}

namespace {

// Kind 3 chosen, connected and its session opened, towards the in-test server.
void SessionObex(Banc& b, talvo::test::ServeurObex& s) {
  b.t.services[kUuidObexPush] = [&](talvo::test::BoutLocal& bout) { s.Brancher(bout); };
  b.Demarrer();
  b.FeuilleRencontre();
  b.l->btDiscoverClick();
  b.Choisir(0);
  b.l->LafeuilleauformatPDF1Click();
  ASSERT_EQ(b.l->ModeEnvoi(), "OP");
  b.l->btConnectClick();
  // The session is opened on a connected client, so its presence is awaited before the next click;
  // the send in turn needs the session to be open.
  ASSERT_TRUE(Attendre([&] { return b.l->ClientObexPresent(); }));
  b.l->BTNouvrirSessionClick();
  ASSERT_TRUE(Attendre([&] { return b.Journal(cp("Session OBEX ouverte avec résultat: ")); }));
}

}  // namespace

TEST(FenetreBluetooth, EnvoiObexComplet) {
  Banc b;
  talvo::test::ServeurObex s;
  // Set before the session opens, because the server announces this size in its answer to CONNECT.
  s.paquetMax = 4000;
  SessionObex(b, s);
  std::vector<uint64_t> positions;
  auto* barre = b.w->findChild<QProgressBar*>("ProgressBar");
  QObject::connect(barre, &QProgressBar::valueChanged, [&](int v) { positions.push_back(uint64_t(v)); });
  b.l->btSendFileClick();
  ASSERT_TRUE(Attendre([&] { return s.ferme; }));
  EXPECT_EQ(s.corps, b.pdf);
  EXPECT_EQ(s.longueur, b.pdf.size());
  EXPECT_TRUE(s.fini);
  EXPECT_LE(s.plusGrosPaquet, 4000u);
  // The name sent is what follows the last slash of the path, so no folder reaches the other
  // device.
  EXPECT_EQ(s.nom, obex::NomUnicode(b.l->Fichier().substr(b.l->Fichier().rfind('/') + 1)));
  // At 4000 bytes a packet, the 102400 bytes need at least 26 packets, so a bar that follows the
  // transfer moves more than 20 times.
  EXPECT_GT(positions.size(), 20u);
  // The last value is left out: the bar is put back once the transfer ends, so it need not rise
  // there.
  EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end() - 1));
  // the put's end closes the session, then the connection
  ASSERT_GE(s.requetes.size(), 2u);
  EXPECT_EQ(s.requetes.back(), obex::kDisconnect);
  EXPECT_EQ(s.requetes[s.requetes.size() - 2], obex::kPutFinal);
  EXPECT_TRUE(b.Journal(cp("Envoi de fichier terminé avec résultat: ") + TexteErreurBluetooth(kSucces)));
  EXPECT_EQ(barre->maximum(), 0);
  EXPECT_FALSE(b.l->ClientObexPresent());
}

TEST(FenetreBluetooth, EnvoiObexAbandonneOuRefuse) {
  struct Cas {
    const char* nom;
    bool abandon;
    int code;
  };
  for (const Cas& k : {Cas{"abandon", true, kObexAbandon}, Cas{"refus", false, kObexRefuse}}) {
    Banc b;
    talvo::test::ServeurObex s;
    // Small packets make the transfer long, at least 200 of them for 102400 bytes, which leaves
    // room to abort it while it runs.
    s.paquetMax = 512;
    if (!k.abandon) s.reponsePut = 0xC3;  // Forbidden
    SessionObex(b, s);
    b.l->btSendFileClick();
    if (k.abandon) {
      // The abort waits until part of the body has arrived, so that it falls on a put under way.
      ASSERT_TRUE(Attendre([&] { return s.corps.size() > 4000; })) << k.nom;
      b.l->btAbortClick();
    }
    ASSERT_TRUE(Attendre([&] { return s.ferme; })) << k.nom;
    EXPECT_TRUE(b.Journal(cp("Envoi de fichier terminé avec résultat: ") + TexteErreurBluetooth(k.code)))
        << k.nom;
    // Smaller rather than empty, since the server keeps the body of the first packet even when it
    // refuses it.
    EXPECT_LT(s.corps.size(), b.pdf.size()) << k.nom;
    EXPECT_FALSE(s.fini) << k.nom;
    if (k.abandon) {
      EXPECT_NE(std::find(s.requetes.begin(), s.requetes.end(), obex::kAbort), s.requetes.end());
    }
  }
}

TEST(FenetreBluetooth, ReceptionDesFiches) {
  Banc b;
  b.Demarrer();
  talvo::test::BoutLocal& tel = b.t.Telephone(kTelephone);
  EXPECT_EQ(b.w->findChild<QTreeWidget*>("lvClients")->topLevelItemCount(), 1);
  // A full packet has eleven bars. The first one is split across the two writes and ends at the
  // bar after its state 1; the rest of the second write holds ten bars and stays incomplete, so a
  // single row is stored at this point.
  tel.Ecrire("|1234|3|5|-7");
  tel.Ecrire("|9|||||1||88|1|\x01|||||||");
  ASSERT_TRUE(Attendre([&] { return b.c.d.CDSfichesDeParties.RowCount() == 1; }));
  EXPECT_TRUE(b.Journal(cp("Fiche reçue de 00A1B2C3D4E5 sur Pile de test")));
  // a packet without its last "|" is stored when the wait ends
  b.c.horloge.ticks += Reassembleur::kDelaiPaquetMs;
  b.l->Tic();
  ASSERT_EQ(b.c.d.CDSfichesDeParties.RowCount(), 2);
  // The state field never got its closing bar and is empty; it is stored as 0, not played.
  EXPECT_EQ(talvo::test::BancBluetooth::Cellule(b.c.d.CDSfichesDeParties, 1, "PARTIEJOUEE"), "0");
  // packets received while the sheets are written wait for the end
  b.l->PendantIntegration([&] {
    tel.Ecrire("|55|1|5|5|5|||||1|");
    // Earlier packets have left the same line in the journal, so the wait is for a higher count.
    // The packet has then been received, yet the table still holds two rows until the callback
    // returns.
    const int avant = b.Lignes(cp("Fiche reçue de "));
    ASSERT_TRUE(Attendre([&] { return b.Lignes(cp("Fiche reçue de ")) > avant; }));
    EXPECT_EQ(b.c.d.CDSfichesDeParties.RowCount(), 2);
  });
  EXPECT_EQ(b.c.d.CDSfichesDeParties.RowCount(), 3);
  EXPECT_EQ(b.Fichier().RowCount(), 3);
  tel.Fermer();
  ASSERT_TRUE(Attendre([&] { return b.l->Clients().empty(); }));
  EXPECT_TRUE(b.Journal(cp("Client 00A1B2C3D4E5 est déconnecté. Raison: ")));
}

TEST(FenetreBluetooth, JournalBorneEtOctetsEchappes) {
  Banc b;
  b.Demarrer();
  // Passkeys count up from 0, ten more than the journal can hold. The start-up lines and the first
  // ten notifications are pushed out, which leaves passkey 10 at the front.
  for (int i = 0; i < LiaisonBluetooth::kLignesJournalMax + 10; ++i) b.l->NotificationPasskey(0, uint32_t(i));
  EXPECT_EQ(b.l->Journal().size(), size_t(LiaisonBluetooth::kLignesJournalMax));
  EXPECT_EQ(b.l->Journal().front(), cp("Notification de mot de passe. Mot de passe: 10"));
  EXPECT_EQ(b.w->findChild<QPlainTextEdit*>("MemoErreur")->document()->blockCount(),
            LiaisonBluetooth::kLignesJournalMax);
  // Carriage return, line feed and escape become visible codes, while the harmless [1m stays. The
  // backslash is escaped as well, or a received text such as \x0D could pass for an escaped byte.
  EXPECT_EQ(EchapperOctets("a\r\n\x1b[1m\\"), "a\\x0D\\x0A\\x1B[1m\\x5C");
}

TEST(FenetreBluetooth, AppairageConfirmeParLUtilisateur) {
  Banc b;
  b.Demarrer();
  b.c.messages.Repondre(MsgButton::Yes);
  const auto passkey = b.l->DemandePasskey(kTelephone);
  ASSERT_TRUE(passkey.has_value());
  // The range leaves out numbers below 10000000, so the passkey has eight digits without any
  // padding.
  EXPECT_GE(*passkey, 10000000u);
  EXPECT_LE(*passkey, 99999999u);
  char texte[16];
  std::snprintf(texte, sizeof texte, "%08u", *passkey);
  EXPECT_EQ(b.coffre.entrees.at("bluetooth/passkey"), texte);
  b.c.messages.Repondre(MsgButton::Yes);
  const auto pin = b.l->DemandePin(kTelephone);
  ASSERT_TRUE(pin.has_value());
  EXPECT_EQ(pin->size(), 4u);
  EXPECT_EQ(b.coffre.entrees.at("bluetooth/pin"), *pin);
  // The codes belong in the store; no journal line may show them, whichever step of the pairing
  // wrote it.
  for (const std::string& ligne : b.l->Journal()) {
    EXPECT_EQ(ligne.find(texte), std::string::npos);
    EXPECT_EQ(ligne.find(*pin), std::string::npos);
  }
  // refused by the user: no answer goes back
  b.c.messages.Repondre(MsgButton::No);
  EXPECT_FALSE(b.l->DemandePasskey(kTelephone).has_value());
  b.c.messages.Repondre(MsgButton::No);
  EXPECT_FALSE(b.l->ComparaisonNumerique(kTelephone, 123456));
  EXPECT_TRUE(b.Journal(cp("Comparaison numérique. Acceptez")));
  b.c.messages.Repondre(MsgButton::No);
  EXPECT_FALSE(b.l->AutorisationAppairage(kTelephone));
  // the same codes on the next run
  LiaisonBluetooth autre(b.c.d, b.t, b.coffre, {});
  EXPECT_EQ(autre.PasskeyInstallation(), *passkey);
  EXPECT_EQ(autre.PinInstallation(), *pin);
  // Puts the first link back as the transport's listener, because autre is destroyed at the end of
  // the test before b is.
  b.t.DefinirEcouteur(b.l.get());
}

// A session bus with no secret service: the codes go to the installation's file, and come back.
TEST(FenetreBluetooth, CodesDAppairageSansServiceDuBureau) {
  talvo::test::BusSansCoffre bus;
  ASSERT_TRUE(bus.Pret());
  Banc b;
  std::filesystem::create_directories(b.c.racine / "TALVOconfig");
  const std::filesystem::path fichier = b.c.racine / "TALVOconfig" / "secrets.kcfg";
  std::ostringstream journal;
  std::optional<uint32_t> passkey;
  std::optional<std::string> pin;
  {
    // The store and its link live in this block alone. Once they are gone, the next link can get
    // the same codes from what was saved, not from memory.
    talvo::CoffreSecretsInstallation coffre(talvo::CoffreSecrets::Systeme(), fichier, journal);
    LiaisonBluetooth l(b.c.d, b.t, coffre, {});
    b.c.messages.Repondre(MsgButton::Yes);
    passkey = l.DemandePasskey(kTelephone);
    b.c.messages.Repondre(MsgButton::Yes);
    pin = l.DemandePin(kTelephone);
  }
  ASSERT_TRUE(passkey && pin);
  talvo::CoffreSecretsInstallation coffre(talvo::CoffreSecrets::Systeme(), fichier, journal);
  LiaisonBluetooth suivante(b.c.d, b.t, coffre, {});
  EXPECT_EQ(suivante.PasskeyInstallation(), *passkey);
  EXPECT_EQ(suivante.PinInstallation(), *pin);
  // Read directly from the file, which shows where the codes went without a secret service.
  EXPECT_EQ(talvo::CoffreSecretsFichier(fichier).Lire("bluetooth/pin"), *pin);
}
