// The mail window and the sheet windows offscreen, answers scripted: ports, profiles, favourites,
// body, the refusals before a send, a send to the local SMTP server; the mailing of three sheets
// with the correspondents fetched from the central server.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <fstream>
#include <memory>

#include "core/fichiers_config.h"
#include "core/reglages.h"
#include "core/requetes.h"
#include "core/tables_configuration.h"
#include "drawing/etat_dessin.h"
#include "editions/onglets_test.h"
#include "editions/ui/TFconvertirEnregistrer.h"
#include "editions/ui/TFexportFTP.h"
#include "editions/ui/TFexportPDFmail.h"
#include "editions/ui/TFmessagerie.h"
#include "platform/cp1252.h"
#include "platform/secret_store.h"
#include "platform/ui/texte_ecran.h"
#include "server/client_zuno.h"
#include "server/connexion.h"
#include "support/client_central.h"
#include "support/feuille_builder.h"
#include "support/servers.h"

using talvo::cp;
using talvo::MsgButton;
namespace fs = std::filesystem;

namespace {

// One row of the SMTP table. It is distinct from talvo::Profil, which tells the SMTP profiles from
// the FTP ones and is therefore always written with its namespace.
struct Profil {
  int id;
  const char* serveur;
  int port;
  bool defaut;
  bool auth = false;
  bool ssl = false;
  const char* email = "club@exemple.fr";
};

// Replaces the whole list of profiles, in the table and on disk, so a test can call it again to
// change server.
void EcrireProfils(TDATA& d, talvo::CoffreSecrets& coffre, const std::vector<Profil>& v) {
  fs::create_directories(talvo::DossierConfig(d));
  talvo::Table& t = d.CDSsmtp;
  // CreerTablesConfiguration must have run before, since the rows are added to a table that it
  // sets up.
  t.EmptyDataSet();
  for (const Profil& p : v) {
    const int r = t.AppendRow();
    t.Set(r, "IDSMTP", p.id);
    t.Set(r, "SERVEUR", std::string(p.serveur));
    t.Set(r, "PORT", p.port);
    t.Set(r, "DEFAUT", p.defaut);
    t.Set(r, "AUTH", p.auth);
    t.Set(r, "SSL", p.ssl);
    t.Set(r, "EMAIL", std::string(p.email));
  }
  ASSERT_TRUE(talvo::EnregistrerProfils(d, talvo::Profil::Smtp, coffre));
}

// Replaces the contact list; the flag marks the favourites.
void EcrireFavoris(TDATA& d, const std::vector<std::pair<std::string, bool>>& contacts) {
  fs::create_directories(talvo::DossierConfig(d));
  talvo::Table& t = d.CDScontacts;
  t.EmptyDataSet();
  for (const auto& [mail, favori] : contacts) {
    const int r = t.AppendRow();
    t.Set(r, "EMAIL", mail);
    t.Set(r, "FAVORI", favori);
  }
  ASSERT_TRUE(talvo::EnregistrerFichierConfig(d, t, "contacts.kcfg"));
}

// Items in the order shown, so that one comparison covers the content, the order and the number.
QStringList Textes(const QComboBox* c) {
  QStringList l;
  for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
  return l;
}

QStringList Textes(const QListWidget* c) {
  QStringList l;
  for (int i = 0; i < c->count(); ++i) l << c->item(i)->text();
  return l;
}

// The mail window over one sheet of code 4014, with an empty password store in memory. The window
// is built on c, fabrique and coffre and, declared after them, is destroyed before them.
struct Messagerie : ::testing::Test {
  talvo::test::Classeur c;
  talvo::CoffreSecretsMemoire coffre;
  talvo::FabriqueConnexions fabrique;
  std::unique_ptr<TFmessagerie> m;
  int carnets = 0;  // contact books opened
  void SetUp() override {
    CreerTablesConfiguration(c.d);
    talvo::test::FeuilleBuilder(c.d).Feuille(1, 4014).Joueurs(0).Joueurs(1);
    // Opening the contact book just adds one to carnets.
    ServicesMessagerie s{fabrique, coffre, [this] { ++carnets; }};
    m = std::make_unique<TFmessagerie>(c.d, s);
  }
  // Showing the window runs its preparation for the given tag; hiding it at once lets the test
  // look at the fields without a modal loop.
  void Montrer(int tag = 0) {
    m->Tag = tag;
    m->show();
    m->hide();
  }
};

}  // namespace

TEST_F(Messagerie, PortsEtProfils) {
  Montrer();
  EXPECT_EQ(Textes(m->lstPort), (QStringList{"25", "465", "587"}));
  EXPECT_EQ(m->textStatus->text(), QString::fromUtf8("Prêt"));

  // Profiles written before the window is shown, and what it must then offer.
  struct Cas {
    std::vector<Profil> profils;
    QStringList ports;
    int choisi;  // item of ComboSMTP, -1 none
    QString port;
  };
  // In turn: a default on a listed port; a default on 2525, which joins the list and sorts as text
  // between 25 and 465; two defaults, where the last one wins; no default, where nothing is
  // chosen.
  for (const Cas& k :
       {Cas{{{1, "smtp.a.fr", 465, true}}, {"25", "465", "587"}, 0, "465"},
        Cas{{{1, "smtp.a.fr", 2525, true}, {2, "smtp.b.fr", 25, false}},
            {"25", "2525", "465", "587"},
            0,
            "2525"},
        Cas{{{1, "smtp.a.fr", 25, true}, {2, "smtp.b.fr", 587, true}}, {"25", "465", "587"}, 1, "587"},
        Cas{{{1, "smtp.a.fr", 25, false}}, {"25", "465", "587"}, -1, "25"}}) {
    EcrireProfils(c.d, coffre, k.profils);
    Montrer();
    Montrer();  // shown twice: one item per profile
    EXPECT_EQ(Textes(m->lstPort), k.ports);
    EXPECT_EQ(m->ComboSMTP->count(), static_cast<int>(k.profils.size()));
    EXPECT_EQ(m->ComboSMTP->currentIndex(), k.choisi);
    if (k.choisi >= 0) {
      EXPECT_EQ(m->lstPort->currentText(), k.port);
      EXPECT_EQ(m->textFrom->text(), "club@exemple.fr");
    } else {
      // The profile without the default mark is still in the list, which counts one item, yet the
      // box announces that no server was found.
      EXPECT_EQ(m->ComboSMTP->placeholderText(), QString::fromUtf8("Aucun serveur SMTP trouvé"));
      // The address could be left from the case before. Emptied and shown again, the field must
      // stay empty, since no profile was chosen to fill it.
      m->textFrom->clear();
      Montrer();
      EXPECT_TRUE(m->textFrom->text().isEmpty());
    }
  }
  // the password is never shown: a mask when the store holds one
  talvo::Table& t = c.d.CDSsmtp;
  EcrireProfils(c.d, coffre, {{1, "smtp.a.fr", 25, true, true}});
  // The key is worked out from row 0 of the table, so the profile has to be written first.
  coffre.Ecrire(talvo::CleMotDePasse(talvo::Profil::Smtp, t, 0), "secret");
  Montrer();
  // Eight signs for a password of six letters: the mask does not give its length away.
  EXPECT_EQ(m->textPassword->text(), "********");
  EXPECT_EQ(m->textPassword->echoMode(), QLineEdit::Password);
}

// The usual letter is read whole in its box, without scrolling.
TEST_F(Messagerie, CorpsLisibleEnEntier) {
  EcrireProfils(c.d, coffre, {{1, "smtp.a.fr", 25, true}});
  m->Tag = 0;
  m->show();
  // Lets the layout settle, as the height of the text box is not final right after show.
  QApplication::processEvents();
  // Counts paragraphs, blank ones included; their number times the line spacing is the height
  // needed when none of them wraps.
  const int lignes = m->textBody->document()->blockCount();
  EXPECT_GE(lignes, 10);
  EXPECT_GE(m->textBody->viewport()->height(), lignes * m->textBody->fontMetrics().lineSpacing());
  // The box may not get its room by making the window taller than 1000 pixels.
  EXPECT_LE(m->height(), 1000);
  m->hide();
}

// The hidden recipients' field belongs to the window, which frees it.
TEST_F(Messagerie, ChampCacheLibereAvecLaFenetre) { EXPECT_EQ(m->textTo->parent(), m.get()); }

TEST_F(Messagerie, FavorisEtCorps) {
  EcrireProfils(c.d, coffre, {{1, "smtp.a.fr", 25, true}});
  // Of the three, the first alone may be added: the second is blank although marked, the third is
  // not a favourite.
  EcrireFavoris(c.d, {{"fav@club.fr", true}, {"   ", true}, {"autre@club.fr", false}});
  m->LBdestinataires->addItem("fav@club.fr");  // the caller's, kept first
  Montrer(0);
  // The favourite is added even though the caller already gave the same address: duplicates are
  // not merged.
  EXPECT_EQ(Textes(m->LBdestinataires), (QStringList{"fav@club.fr", "fav@club.fr"}));
  EXPECT_TRUE(m->textBody->toPlainText().startsWith("Bonjour\n\nVeuillez trouver"));
  m->textBody->setPlainText("Texte de l'appelant");
  // Tag 3 keeps the text already in the body, while tags 0 and 2 write the usual letter over it.
  Montrer(3);
  EXPECT_EQ(m->textBody->toPlainText(), "Texte de l'appelant");
  Montrer(2);
  EXPECT_TRUE(m->textBody->toPlainText().startsWith("Bonjour"));
}

TEST_F(Messagerie, RefusAvantEnvoi) {
  // Authentication is on and the address is empty, which is what the third case needs to be
  // refused.
  EcrireProfils(c.d, coffre, {{1, "127.0.0.1", 25, true, true, false, ""}});
  Montrer();
  struct Cas {
    QStringList destinataires;
    QString objet;
    const char* message;
  };
  for (const Cas& k :
       {Cas{{}, "Objet", "Aucun destinataire"}, Cas{{"a@b.fr"}, "   ", "Objet du mail"},
        Cas{{"a@b.fr"}, "Objet", "Utilisateur et Mot de passe sont nécessaires pour l'authentification"},
        Cas{{"a@b.fr, c@d.fr"}, "Objet", "Une seule adresse par ligne."}}) {
    m->LBdestinataires->clear();
    m->LBdestinataires->addItems(k.destinataires);
    m->textSubject->setText(k.objet);
    // Filled for the last case alone, where the refusal must be about the two addresses on one
    // line and not about the login.
    if (std::string(k.message).starts_with("Une")) m->textUser->setText("club@exemple.fr");
    c.messages.shown.clear();
    m->BTNsendClick();
    ASSERT_FALSE(c.messages.shown.empty()) << k.message;
    EXPECT_NE(c.messages.shown[0].text.find(cp(k.message)), std::string::npos) << c.messages.shown[0].text;
    // A refusal must leave the button usable for another try.
    EXPECT_TRUE(m->BTNsend->isEnabled());
  }
}

TEST_F(Messagerie, AdressesDeLaFeuille) {
  Montrer();
  // Neither address is known yet: each menu entry says which one is missing and adds nothing.
  m->Jugearbitre1Click();
  EXPECT_TRUE(c.messages.Contient(cp("L'adresse n'a pas été saisie dans le cartouche JA.")));
  m->Correspondantdelquipequireoit1Click();
  EXPECT_TRUE(c.messages.Contient(cp("Cette adresse mail n'a pas été récupérée dans ZUNO.")));
  c.d.FeuilleCourante.EMAILJA = "ja@ligue.fr";
  // Team 1 is the visiting side on this sheet.
  c.d.EquipesCourantes[1].MAILCOR = "visiteur@club.fr";
  m->Jugearbitre1Click();
  m->Correspondantdelquipequisedplace1Click();
  // Text without the form of an address raises a question, answered No in advance. The next entry
  // joins two addresses with a semicolon. Neither may reach the list.
  c.messages.RepondreTexte(std::string("  pas-une-adresse "));
  c.messages.Repondre(MsgButton::No);
  m->Saisiruneadresse1Click();
  c.messages.RepondreTexte(std::string("x@y.fr;z@w.fr"));
  m->Saisiruneadresse1Click();
  EXPECT_EQ(Textes(m->LBdestinataires), (QStringList{"ja@ligue.fr", "visiteur@club.fr"}));
  // the contact book opens on its "Emails" selection
  const size_t avant = c.messages.shown.size();
  m->carnetdescontacts1Click();
  EXPECT_EQ(carnets, 1);
  EXPECT_EQ(c.messages.shown.size(), avant);
}

// A send to the server: no login while the box is unticked, the status of a success; Tag 1 closes.
TEST_F(Messagerie, EnvoiAuServeur) {
  talvo::test::ServeurSmtp s;
  ASSERT_TRUE(s.Pret()) << s.Erreur();
  EcrireProfils(c.d, coffre, {{1, "127.0.0.1", s.Port(), true, false}});
  talvo::test::DossierTemporaire t;
  std::ofstream(t.path() / "b.pdf") << "PDF B";
  std::ofstream(t.path() / "a.pdf") << "PDF A";
  // Tells three ends apart: -2 if the timer never ran, 0 if the window was still open after the
  // send, 1 if the send closed it.
  int resultat = -2;
  // Composer does not return until the window closes, so the clicks are queued first and run
  // inside its event loop.
  QTimer::singleShot(0, m.get(), [&] {
    // the port of the test server is not among the listed ones: the profile put it there
    EXPECT_EQ(m->lstPort->currentText(), QString::number(s.Port()));
    m->BTNsendClick();
    resultat = m->isVisible() ? 0 : 1;
    // Without this a failed send would leave Composer waiting for ever.
    if (m->isVisible()) m->BTNfermerClick();
  });
  m->Composer(1, {"ja@exemple.fr"}, {t.path() / "a.pdf", t.path() / "b.pdf"}, cp("Résultat"));
  EXPECT_EQ(resultat, 1);  // closed by the success itself
  // After a success the recipients and the attachments are emptied, ready for the next mail.
  EXPECT_EQ(m->LBdestinataires->count(), 0);
  EXPECT_EQ(m->LBfichiersJoints->count(), 0);
  ASSERT_EQ(s.Recus().size(), 1u);
  EXPECT_TRUE(s.Recus()[0].login.empty());
  EXPECT_EQ(c.messages.shown.back().text, cp("Message a été transmis avec succès"));
  EXPECT_EQ(m->textStatus->text(), QString::fromUtf8("Message a été transmis avec succès"));
}

// A send that fails: the status line and the box say in French what happened and what to check;
// the window stays with its recipients for another try.
TEST_F(Messagerie, EchecDitEnFrancaisCeQuiEstArrive) {
  // Nothing listens on this port, so the connection is refused at once.
  EcrireProfils(c.d, coffre, {{1, "127.0.0.1", talvo::test::PortLibre(), true, false}});
  talvo::test::DossierTemporaire t;
  std::ofstream(t.path() / "a.pdf") << "PDF A";
  QTimer::singleShot(0, m.get(), [&] {
    m->BTNsendClick();
    // The failure leaves the window open; closing it lets Composer return.
    m->BTNfermerClick();
  });
  m->Composer(1, {"ja@exemple.fr"}, {t.path() / "a.pdf"}, cp("Résultat"));
  // The sentence stops at the opening bracket, because the detail that follows it is not fixed.
  const std::string phrase =
      cp("Le serveur ne répond pas : la connexion est refusée. Vérifiez le serveur et le port du profil de "
         "messagerie et la connexion à Internet.\r(");
  ASSERT_FALSE(c.messages.shown.empty());
  // With a start of 0, rfind succeeds only if the message begins with the sentence.
  EXPECT_EQ(c.messages.shown.back().text.rfind(phrase, 0), 0u) << c.messages.shown.back().text;
  // The first forty characters are enough to recognise the sentence in the status line.
  EXPECT_TRUE(m->textStatus->text().startsWith(talvo::VersEcran(phrase).left(40)))
      << m->textStatus->text().toStdString();
  // The English wording of a failure must not appear in any of the boxes.
  for (const auto& msg : c.messages.shown)
    EXPECT_EQ(msg.text.find("Failed to send"), std::string::npos) << msg.text;
}

// The window is kept for the run: a new mail starts "Prêt" with no progress shown, whatever the
// last sending ended with.
TEST_F(Messagerie, UnNouveauCourrierCommencePret) {
  talvo::test::ServeurSmtp s;
  ASSERT_TRUE(s.Pret()) << s.Erreur();
  const int ferme = talvo::test::PortLibre();
  // One send that succeeds and one that is refused, each followed by a new mail in the same
  // window.
  for (const int port : {s.Port(), ferme}) {
    SCOPED_TRACE(port == ferme ? "refusé" : "transmis");
    EcrireProfils(c.d, coffre, {{1, "127.0.0.1", port, true, false}});
    QString fin;
    QTimer::singleShot(0, m.get(), [&] {
      m->BTNsendClick();
      // Read before the window closes, to catch the status the send ended with.
      fin = m->textStatus->text();
      if (m->isVisible()) m->BTNfermerClick();
    });
    m->Composer(1, {"ja@exemple.fr"}, {}, "Objet");
    // Shows that the send did change the status; otherwise finding "Prêt" afterwards would prove
    // nothing.
    EXPECT_NE(fin, QString::fromUtf8("Prêt"));
    QString statut;
    // Starts at true, so a second window whose timer never ran fails the test too.
    bool progression = true;
    QTimer::singleShot(0, m.get(), [&] {
      statut = m->textStatus->text();
      progression = m->myPB->isVisible();
      m->BTNfermerClick();
    });
    m->Composer(0, {}, {}, "Suivant");
    EXPECT_EQ(statut, QString::fromUtf8("Prêt"));
    EXPECT_FALSE(progression);
  }
  // Only the open port took a message; the second mail of each turn was never sent.
  EXPECT_EQ(s.Recus().size(), 1u);
}

// Abort while the server holds the data: the window says so and closes once the send has ended.
TEST_F(Messagerie, AbandonFermeApresLaFin) {
  talvo::test::ServeurSmtp s(false, talvo::test::ServeurSmtp::Securite::Aucune, true);
  ASSERT_TRUE(s.Pret()) << s.Erreur();
  EcrireProfils(c.d, coffre, {{1, "127.0.0.1", s.Port(), true}});
  // Called by the window once a send has begun.
  m->pendantEnvoi = [&] {
    // A child of the window, not a local object: it has to outlive this function. The lambda
    // copies the pointer for the same reason and takes the rest by reference.
    QTimer* attente = new QTimer(m.get());
    QObject::connect(attente, &QTimer::timeout, m.get(), [&, attente] {
      // The mark appears once the server holds the message. Closing earlier would abort the
      // connection instead of the wait this test is about.
      if (!fs::exists(s.MarqueBlocage())) return;
      attente->stop();
      m->close();  // closing during the send aborts it first
    });
    attente->start(5);
  };
  QTimer::singleShot(0, m.get(), [&] { m->BTNsendClick(); });
  m->Composer(0, {"ja@exemple.fr"}, {}, "Objet");
  // Composer came back, so the send must be over by then and not still running behind a closed
  // window.
  EXPECT_FALSE(m->EnvoiEnCours());
  EXPECT_EQ(c.messages.shown.back().text, cp("L'envoi a été interrompu par l'utilisateur."));
  EXPECT_TRUE(s.Recus().empty());
}

namespace {

// Three locked sheets for the mailing, on top of the client of the central server. The sheets
// differ in what decides the recipients: sheet 1 has a referee's address, sheet 2 is received by X
// instead of A, sheet 3 has neither particularity.
struct MailingFeuilles : talvo::test::ClientCentral {
  talvo::CoffreSecretsMemoire coffre;
  talvo::FabriqueConnexions fabriqueMail;
  void Feuilles() {
    talvo::test::FeuilleBuilder(c.d).Feuille(1, 4014).Joueurs(0).Joueurs(1);
    c.d.FeuilleCourante.VERROU = 1;
    c.d.FeuilleCourante.EMAILJA = "ja@ligue.fr";
    // Writes the lock and the address to the tables before the builder starts the next sheet as
    // the current one.
    EnregistrerFeuille(c.d, 1);
    talvo::test::FeuilleBuilder(c.d).Feuille(2, 4014, "X").Joueurs(0).Joueurs(1);
    c.d.FeuilleCourante.VERROU = 1;
    EnregistrerFeuille(c.d, 2);
    talvo::test::FeuilleBuilder(c.d).Feuille(3, 4014).Joueurs(0).Joueurs(1);
    c.d.FeuilleCourante.VERROU = 1;
    EnregistrerFeuille(c.d, 3);
    c.d.CheminClasseur = (c.d.Racine / "TALVOclasseur" / "essai.zvq").string();
  }
};

}  // namespace

TEST_F(MailingFeuilles, TroisFeuillesTroisCourriers) {
  Feuilles();
  EcrireProfils(c.d, coffre, {{1, "127.0.0.1", 25, true}});
  // Club 01750001 has a correspondent and club 01750002 has none: the empty list is a valid
  // answer, not a failure.
  serveur.Repondre(
      "/mobile/pxml/xml_club_detail.php#club=01750001",
      "<liste><club><nomcor>R</nomcor><prenomcor>C</prenomcor><mailcor>recoit@club.fr</mailcor></club>"
      "</liste>");
  serveur.Repondre("/mobile/pxml/xml_club_detail.php#club=01750002", "<liste/>");
  talvo::test::OngletsTest onglets(c.d);
  const auto etat = talvo::dessin::EtatDessinParDefaut();
  ServicesMessagerie sm{fabriqueMail, coffre, [] {}};
  TFmessagerie m(c.d, sm);
  TFexportPDFmail f(c.d, onglets, etat, m, coffre,
                    [this](const std::string& a, const std::string& b, const std::string& p) {
                      return client->RequeteAPI(a, b, p);
                    });
  struct Courrier {
    std::vector<std::string> a;
    std::vector<fs::path> pieces;
    std::string objet;
  };
  std::vector<Courrier> courriers;
  // Keeps what would have been handed to the mail window, so no window opens and nothing is sent.
  f.montrerMessagerie = [&](TFmessagerie&, const std::vector<std::string>& a, const std::vector<fs::path>& p,
                            const std::string& objet) {
    courriers.push_back({a, p, objet});
  };
  f.show();
  f.CBpdf->setChecked(true);
  f.CBtalvo->setChecked(true);
  f.CBhtml->setChecked(true);
  for (int r = 0; r < 3; ++r) f.grilleDblClick(r);
  ASSERT_TRUE(f.Lignes()[2].marquee);
  // Answers are used up in the order of the questions. One question more or less in the code would
  // shift all those that follow.
  c.messages.Repondre(MsgButton::Yes);  // sheet 1: the receiving club's correspondent
  c.messages.Repondre(MsgButton::Yes);  // sheet 1: the referee
  c.messages.Repondre(MsgButton::No);   // sheet 2: A visits, its correspondent refused
  c.messages.Repondre(MsgButton::Yes);  // sheet 3
  // Emptied here so that the first message kept is the first question about sheet 1.
  c.messages.shown.clear();
  onglets.Activer(1);
  f.BTNenvoyerClick();
  ASSERT_EQ(courriers.size(), 3u);
  EXPECT_EQ(courriers[0].a, (std::vector<std::string>{"recoit@club.fr", "ja@ligue.fr"}));
  EXPECT_TRUE(courriers[1].a.empty());  // X receives: its club has no correspondent, A's is refused
  EXPECT_EQ(courriers[2].a, (std::vector<std::string>{"recoit@club.fr"}));
  for (const auto& k : courriers) {
    // One file for each of the three formats ticked.
    ASSERT_EQ(k.pieces.size(), 3u);
    EXPECT_TRUE(std::is_sorted(k.pieces.begin(), k.pieces.end()));
    EXPECT_TRUE(k.objet.starts_with("envoi rencontre "));
    for (const auto& p : k.pieces) EXPECT_TRUE(fs::exists(p)) << p;
  }
  // "envoi rencontre " is 16 characters long: what lies between it and " / " in the subject must
  // be the first line of the first question.
  EXPECT_EQ(c.messages.shown[0].text.substr(0, c.messages.shown[0].text.find('\r')),
            courriers[0].objet.substr(16, courriers[0].objet.find(" / ") - 16));
  EXPECT_EQ(c.messages.shown.back().text, cp("Terminé"));
  EXPECT_EQ(onglets.actif, 1);  // the tab active before is active again
}

TEST_F(MailingFeuilles, SansProfilSansMarque) {
  Feuilles();
  talvo::test::OngletsTest onglets(c.d);
  const auto etat = talvo::dessin::EtatDessinParDefaut();
  ServicesMessagerie sm{fabriqueMail, coffre, [] {}};
  TFmessagerie m(c.d, sm);
  // No function to query the central server is given: the refusals below come before it is needed.
  TFexportPDFmail f(c.d, onglets, etat, m, coffre, {});
  f.show();
  f.BTNenvoyerClick();
  EXPECT_EQ(c.messages.shown.back().text,
            cp("Vous devez commencer par configurer un serveur SMTP par défaut\r"));
  // Written while the window is open; the next click takes it into account without reopening.
  EcrireProfils(c.d, coffre, {{1, "127.0.0.1", 25, true}});
  f.BTNenvoyerClick();
  EXPECT_EQ(c.messages.shown.back().text, cp("Aucune feuille sélectionnée.\rAbandon\r"));
  f.RGoui->click();
  // Answering yes with no format ticked is refused, and the choice goes back to no.
  EXPECT_EQ(c.messages.shown.back().text, cp("Vous devez commencer par sélectionner le format de sortie.\r"));
  EXPECT_TRUE(f.RGnon->isChecked());
}

// The conversion window: marks lost when the identifier answer changes; the files written; marks cleared
// after.
// Sheet 1 locked (match 4242), sheet 2 open, the conversion window shown over them.
struct FenetreConversion : ::testing::Test {
  // The window is built on c, onglets and etat and, declared last, is destroyed first. Onglets and
  // the window are held by pointer because the sheets must exist before they are built.
  talvo::test::Classeur c;
  std::unique_ptr<talvo::test::OngletsTest> onglets;
  const talvo::dessin::EtatDessin etat = talvo::dessin::EtatDessinParDefaut();
  std::unique_ptr<TFconvertirEnregistrer> fenetre;
  void SetUp() override {
    talvo::test::FeuilleBuilder(c.d).Feuille(1, 4014).Joueurs(0).Joueurs(1);
    c.d.FeuilleCourante.IDrencontre = 4242;
    c.d.FeuilleCourante.VERROU = 1;
    EnregistrerFeuille(c.d, 1);
    talvo::test::FeuilleBuilder(c.d).Feuille(2, 4014).Joueurs(0).Joueurs(1);
    onglets = std::make_unique<talvo::test::OngletsTest>(c.d);
    fenetre = std::make_unique<TFconvertirEnregistrer>(c.d, *onglets, etat);
    fenetre->show();
  }
};

TEST_F(FenetreConversion, MarquesEtFichiers) {
  TFconvertirEnregistrer& f = *fenetre;
  EXPECT_EQ(f.windowTitle(), "Convertir et enregistrer");
  f.CBxml->setChecked(true);
  f.grilleDblClick(0);
  EXPECT_TRUE(f.Lignes()[0].marquee);
  // Changing the answer clears the marks and fills column 3 with the match number, 4242 for sheet
  // 1. The sheet then has to be marked again.
  f.RGoui->click();
  EXPECT_FALSE(f.Lignes()[0].marquee);
  EXPECT_EQ(f.grille->item(0, 3)->text(), "4242");
  f.grilleDblClick(0);
  // The text of column 3 becomes the file name, so the user may change it before saving.
  f.grille->item(0, 3)->setText("ma_feuille");
  onglets->actif = 1;
  f.BTNsauvegardeClick();
  EXPECT_TRUE(fs::exists(c.d.Racine / "TALVOxml" / "ma_feuille.xml"));
  EXPECT_EQ(c.messages.shown.back().text, cp("Terminé"));
  // The conversion gives back the tab that was active before it.
  EXPECT_EQ(onglets->actif, 1);
  EXPECT_FALSE(f.Lignes()[0].marquee);
  EXPECT_FALSE(f.CBxml->isChecked());
}

// The sheet lists of the conversion and mail windows: the padlock column shows a picture, closed
// for the locked sheet and open for the other, and no text the fonts cannot draw.
TEST_F(FenetreConversion, CadenasDessines) {
  TFconvertirEnregistrer& f = *fenetre;
  ASSERT_EQ(f.grille->rowCount(), 2);
  const int cadenas = 7;
  // In a hidden column the pictures would be of no use to the reader of the list.
  ASSERT_FALSE(f.grille->isColumnHidden(cadenas));
  const QPixmap fermee = f.grille->item(0, cadenas)->data(Qt::DecorationRole).value<QPixmap>();
  const QPixmap ouverte = f.grille->item(1, cadenas)->data(Qt::DecorationRole).value<QPixmap>();
  ASSERT_FALSE(fermee.isNull());
  ASSERT_FALSE(ouverte.isNull());
  // Compared as images, since pixmaps have no comparison of their own.
  EXPECT_NE(fermee.toImage(), ouverte.toImage());
  const QFontMetrics police(f.grille->font());
  for (int r = 0; r < f.grille->rowCount(); ++r)
    for (int col = 0; col < f.grille->columnCount(); ++col)
      for (const uint u : f.grille->item(r, col)->text().toUcs4())
        EXPECT_TRUE(police.inFontUcs4(u)) << r << " " << col << " U+" << std::hex << u;
  // a marked sheet shows its mark, not its padlock
  f.CBpdf->setChecked(true);
  f.grilleDblClick(0);
  EXPECT_TRUE(f.grille->item(0, cadenas)->data(Qt::DecorationRole).isNull());
}

// The FTP window: three marked sheets written as PDF and sent in turn to the server, each with its
// "Fichier exporté " line, then the end of the list; the password from the store, never in the log.
TEST(FenetreFtp, TroisFeuillesPubliees) {
  talvo::test::ServeurFtp s;
  ASSERT_TRUE(s.Pret()) << s.Erreur();
  // The folder named by the profile is made on the server's side before any upload.
  fs::create_directories(s.Fichiers() / "pub");
  talvo::test::Classeur c;
  CreerTablesConfiguration(c.d);
  for (int F = 1; F <= 3; ++F) {
    talvo::test::FeuilleBuilder(c.d).Feuille(F, 4014).Joueurs(0).Joueurs(1);
    c.d.FeuilleCourante.VERROU = 1;
    EnregistrerFeuille(c.d, F);
  }
  talvo::CoffreSecretsMemoire coffre;
  fs::create_directories(talvo::DossierConfig(c.d));
  talvo::Table& t = c.d.CDSftp;
  const int r = t.AppendRow();
  t.Set(r, "SERVEUR", std::string("127.0.0.1"));
  t.Set(r, "LOGIN", s.Utilisateur());
  t.Set(r, "PORT", s.Port());
  t.Set(r, "REPERTOIRE", std::string("pub/"));
  t.Set(r, "DEFAUT", true);
  // Put in the row for the save that follows, which is given the store along with the table.
  t.Set(r, "MDP", s.MotDePasse());
  ASSERT_TRUE(talvo::EnregistrerProfils(c.d, talvo::Profil::Ftp, coffre));
  talvo::test::OngletsTest onglets(c.d);
  const auto etat = talvo::dessin::EtatDessinParDefaut();
  talvo::FabriqueConnexions fabrique;
  TFexportFTP f(c.d, onglets, etat, fabrique, coffre);
  f.show();
  // Without a marked sheet the window refuses and stays usable for the real send below.
  f.BTNenvoyerClick();
  EXPECT_EQ(c.messages.shown.back().text, cp("Aucune feuille sélectionnée.\rAbandon\r"));
  f.RBpdf->click();
  for (int i = 0; i < 3; ++i) f.grilleDblClick(i);
  // The files to send are listed as soon as the sheets are marked, before the send starts.
  ASSERT_EQ(f.CLI_FilesListBox->count(), 3);
  f.BTNenvoyerClick();
  const QString journal = f.CLI_DisplayMemo->toPlainText();
  EXPECT_EQ(journal.count(QString::fromUtf8("Fichier exporté \"")), 3) << journal.toStdString();
  EXPECT_TRUE(journal.endsWith("Fin de liste atteinte"));
  EXPECT_FALSE(journal.contains(QString::fromStdString(s.MotDePasse())));
  // Once the list has been sent the button is gone, so the same files are not sent again by a
  // second click.
  EXPECT_TRUE(f.BTNenvoyer->isHidden());
  for (int i = 0; i < 3; ++i) {
    const fs::path local = talvo::CheminSaisi(f.CLI_FilesListBox->item(i)->text());
    // The list gives local paths; on the server the file keeps its name alone, under pub.
    EXPECT_TRUE(fs::exists(s.Fichiers() / "pub" / local.filename())) << local;
  }
}
