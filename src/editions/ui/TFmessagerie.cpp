/*
 * Composes one mail and sends it in the background while the window stays responsive. FormShow
 * rebuilds profiles, ports and letter at a showing, the menu handlers add recipients, and
 * BTNsendClick checks the fields, builds a Courrier and waits in a local event loop until the
 * transfer ends. Progress events are queued to the window, where Evenement turns them into status
 * text. A non-null envoi_ means that a send is running: the close button, closeEvent and reject
 * then become a cancel, and fermerApres_ makes BTNsendClick close the window once the transfer is
 * over.
 */
#include "editions/ui/TFmessagerie.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QEventLoop>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <set>

#include "core/fichiers_config.h"
#include "core/profils.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "editions/conversion.h"
#include "editions/courrier.h"
#include "editions/ui/outils_fenetres.h"
#include "platform/cp1252.h"
#include "platform/ui/tailles_fenetres.h"
#include "platform/ui/texte_ecran.h"
#include "server/connexion.h"

using talvo::cp;
using talvo::Stocke;
using talvo::VersEcran;
namespace ed = talvo::editions;
using talvo::EntierDe;
using talvo::Table;
using talvo::TexteDe;
using talvo::fenetres::Vrai;

namespace {

// The lines of the usual letter (greeting, match, date, day, pool, teams, farewell).
constexpr int kLignesCorps = 11;

QString U(const char* s) { return QString::fromUtf8(s); }

// The first run of digits of a text, or defaut.
int PremiersChiffres(const QString& s, int defaut) {
  // "3 smtp.exemple.fr" gives 3, and a text without digits gives defaut. The run is cut to 9
  // digits, at most 999999999, which fits an int, so a long number is shortened rather than
  // overflowing.
  const QRegularExpressionMatch m = QRegularExpression("\\d+").match(s);
  bool ok = false;
  const int n = m.hasMatch() ? m.captured(0).left(9).toInt(&ok) : 0;
  return ok ? n : defaut;
}

}  // namespace

TFmessagerie::TFmessagerie(TDATA& d, ServicesMessagerie s, QWidget* parent)
    : QDialog(parent), d_(d), s_(std::move(s)) {
  setWindowTitle(U("Messagerie"));
  // no title-bar buttons: left through the close button
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setObjectName("TFmessagerie");

  auto* racine = new QVBoxLayout(this);
  auto* haut = new QHBoxLayout;
  auto* gauche = new QFormLayout;
  textFrom = new QLineEdit;
  gauche->addRow(U("De :"), textFrom);

  auto* dest = new QHBoxLayout;
  LBdestinataires = new QListWidget;
  LBdestinataires->setObjectName("LBdestinataires");
  auto* boutonsDest = new QVBoxLayout;
  BTNplusDEST = new QPushButton("+");
  BTNplusDEST->setObjectName("BTNplusDEST");
  BTNmoinsDEST = new QPushButton("-");
  BTNmoinsDEST->setObjectName("BTNmoinsDEST");
  boutonsDest->addWidget(BTNplusDEST);
  boutonsDest->addWidget(BTNmoinsDEST);
  boutonsDest->addStretch();
  dest->addWidget(LBdestinataires);
  dest->addLayout(boutonsDest);
  gauche->addRow(U("A :"), dest);

  auto* fj = new QHBoxLayout;
  LBfichiersJoints = new QListWidget;
  LBfichiersJoints->setObjectName("LBfichiersJoints");
  auto* boutonsFJ = new QVBoxLayout;
  BTNplusFJ = new QPushButton("+");
  BTNplusFJ->setObjectName("BTNplusFJ");
  BTNmoinsFJ = new QPushButton("-");
  BTNmoinsFJ->setObjectName("BTNmoinsFJ");
  boutonsFJ->addWidget(BTNplusFJ);
  boutonsFJ->addWidget(BTNmoinsFJ);
  boutonsFJ->addStretch();
  fj->addWidget(LBfichiersJoints);
  fj->addLayout(boutonsFJ);
  gauche->addRow(U("Fichiers joints :"), fj);
  textSubject = new QLineEdit;
  textSubject->setObjectName("textSubject");
  gauche->addRow(U("Objet :"), textSubject);
  haut->addLayout(gauche, 1);

  auto* boite = new QGroupBox(U("Serveur SMTP"));
  auto* serveur = new QFormLayout(boite);
  ComboSMTP = new QComboBox;
  ComboSMTP->setObjectName("ComboSMTP");
  ComboSMTP->setPlaceholderText(U("Aucun serveur SMTP trouvé"));
  serveur->addRow(U("Serveur :"), ComboSMTP);
  lstPort = new QComboBox;
  lstPort->setObjectName("lstPort");
  serveur->addRow(U("Port :"), lstPort);
  textUser = new QLineEdit;
  textUser->setReadOnly(true);
  serveur->addRow(U("Utilisateur :"), textUser);
  textPassword = new QLineEdit;
  textPassword->setReadOnly(true);
  textPassword->setEchoMode(QLineEdit::Password);
  serveur->addRow(U("Mot de passe :"), textPassword);
  CBoxAuth = new QCheckBox(U("le serveur nécessite une authentification"));
  CBoxSSL = new QCheckBox(U("le serveur nécessite une connexion SSL"));
  serveur->addRow(CBoxAuth);
  serveur->addRow(CBoxSSL);
  haut->addWidget(boite);
  racine->addLayout(haut);

  textBody = new QPlainTextEdit;
  textBody->setObjectName("textBody");
  // the letter is read whole without scrolling (the lists above give way)
  textBody->setMinimumHeight(textBody->fontMetrics().lineSpacing() * kLignesCorps +
                             2 * textBody->frameWidth() + 8);
  racine->addWidget(textBody, 1);
  textTo = new QLineEdit(this);  // hidden, outside the layout: owned by the window
  textTo->hide();
  textStatus = new QLineEdit(U("Prêt"));
  textStatus->setReadOnly(true);
  textStatus->setObjectName("textStatus");
  racine->addWidget(textStatus);
  myPB = new QProgressBar;
  myPB->setMinimum(0);
  myPB->hide();
  racine->addWidget(myPB);

  auto* bas = new QHBoxLayout;
  BTNsend = new QPushButton(U("Envoyer"));
  BTNsend->setObjectName("BTNsend");
  btnCancel = new QPushButton(U("Abandon"));
  btnCancel->setObjectName("btnCancel");
  btnCancel->setToolTip(U("Abandon"));
  btnCancel->setEnabled(false);
  BTNfermer = new QPushButton(U("Fermer"));
  BTNfermer->setObjectName("BTNfermer");
  BTNfermer->setToolTip(U("Fermeture de la fenêtre"));
  bas->addStretch();
  bas->addWidget(BTNsend);
  bas->addWidget(btnCancel);
  bas->addWidget(BTNfermer);
  racine->addLayout(bas);
  resize(talvo::TailleDansEcran(QSize(820, 760), *this));

  menuDestinataires = new QMenu(this);
  menuDestinataires->addAction(U("carnet des contacts"), this, &TFmessagerie::carnetdescontacts1Click);
  menuDestinataires->addAction(U("Juge arbitre"), this, &TFmessagerie::Jugearbitre1Click);
  menuDestinataires->addAction(U("Correspondant de l'équipe qui reçoit"), this,
                               &TFmessagerie::Correspondantdelquipequireoit1Click);
  menuDestinataires->addAction(U("Correspondant de l'équipe qui se déplace"), this,
                               &TFmessagerie::Correspondantdelquipequisedplace1Click);
  menuDestinataires->addAction(U("Saisir une adresse"), this, &TFmessagerie::Saisiruneadresse1Click);

  // activated is emitted for a choice made by the user, not for setCurrentIndex, so FormShow can
  // select the default profile without ComboSMTPChange running as well.
  connect(ComboSMTP, &QComboBox::activated, this, [this] { ComboSMTPChange(); });
  connect(BTNplusDEST, &QPushButton::clicked, this, &TFmessagerie::BTNplusDESTClick);
  connect(BTNmoinsDEST, &QPushButton::clicked, this, &TFmessagerie::BTNmoinsDESTClick);
  connect(BTNplusFJ, &QPushButton::clicked, this, &TFmessagerie::BTNplusFJClick);
  connect(BTNmoinsFJ, &QPushButton::clicked, this, &TFmessagerie::BTNmoinsFJClick);
  connect(BTNsend, &QPushButton::clicked, this, &TFmessagerie::BTNsendClick);
  connect(btnCancel, &QPushButton::clicked, this, &TFmessagerie::btnCancelClick);
  connect(BTNfermer, &QPushButton::clicked, this, &TFmessagerie::BTNfermerClick);
}

TFmessagerie::~TFmessagerie() = default;  // a send still running is aborted and waited for

// Both lists are filled before the window is shown, and FormShow then appends the favourite
// contacts to these recipients. The result is that of exec: Tag when the window ends through
// done(Tag), Rejected when it is dismissed through reject.
int TFmessagerie::Composer(int tag, const std::vector<std::string>& destinataires,
                           const std::vector<std::filesystem::path>& pieces, const std::string& objet,
                           const std::string& corps) {
  LBdestinataires->clear();
  LBfichiersJoints->clear();
  for (const std::string& a : destinataires) LBdestinataires->addItem(VersEcran(a));
  for (const auto& p : pieces) LBfichiersJoints->addItem(talvo::CheminEcran(p));
  // An empty subject leaves the field as it was, which matters when one window is kept for several
  // mails.
  if (!objet.empty()) textSubject->setText(VersEcran(objet));
  if (tag == 3) textBody->setPlainText(talvo::TexteEcran(corps));
  // Must be set before exec: showing the window runs FormShow, which reads Tag to know whether the
  // body belongs to the caller.
  Tag = tag;
  const int r = exec();
  LBdestinataires->clear();
  LBfichiersJoints->clear();
  return r;
}

void TFmessagerie::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Spontaneous show events come from the window system, for instance when a minimised window is
  // restored. Refilling then would wipe what the user has typed.
  if (!e->spontaneous()) FormShow();
}

void TFmessagerie::FormShow() {
  // a new mail: nothing of the last sending's end
  textStatus->setText(U("Prêt"));
  myPB->hide();
  const bool fichier = std::filesystem::exists(talvo::DossierConfig(d_) / "smtp.kcfg");
  // A set of strings drops duplicates and sorts as text: a profile on port 2525 gives 25, 2525,
  // 465, 587. The profiles' ports go in before lstPort is filled, so that RemplirProfil can find
  // them there.
  std::set<std::string> ports{"25", "587", "465"};
  if (fichier && talvo::ChargerProfils(d_, talvo::Profil::Smtp, s_.coffre))
    for (int r = 0; r < d_.CDSsmtp.RowCount(); ++r)
      ports.insert(std::to_string(EntierDe(d_.CDSsmtp.Get(r, "PORT"))));
  lstPort->clear();
  for (const std::string& p : ports) lstPort->addItem(QString::fromStdString(p));
  CBoxAuth->setChecked(false);
  CBoxSSL->setChecked(false);
  if (fichier) {
    ComboSMTP->clear();
    lignesProfils_.clear();
    ligneProfil_ = -1;
    Table& t = d_.CDSsmtp;
    // The row numbers taken below serve later to read the profile and its password, so they are
    // taken with the filter off, as in ComboSMTPChange.
    t.SetFiltered(false);
    int defaut = -1;
    for (int r = 0; r < t.RowCount(); ++r) {
      ComboSMTP->addItem(QString::number(EntierDe(t.Get(r, "IDSMTP"))) + " " +
                         VersEcran(TexteDe(t.Get(r, "SERVEUR"))));
      lignesProfils_.push_back(r);
      // If several profiles are flagged as default, the last one wins. With none, defaut stays -1:
      // the combo shows no selection, ligneProfil_ stays -1 and BTNsendClick refuses to send until
      // a profile is chosen.
      if (Vrai(t.Get(r, "DEFAUT"))) defaut = r;
    }
    ComboSMTP->setCurrentIndex(defaut);
    if (defaut >= 0) RemplirProfil(defaut);

    // Favourites with a non-blank address are added without going through AjouterDestinataire.
    // Their validity is checked when the mail is sent.
    if (std::filesystem::exists(talvo::DossierConfig(d_) / "contacts.kcfg") &&
        talvo::ChargerFichierConfig(d_, d_.CDScontacts, "contacts.kcfg")) {
      Table& c = d_.CDScontacts;
      c.SetFiltered(false);
      for (int r = 0; r < c.RowCount(); ++r)
        if (Vrai(c.Get(r, "FAVORI")) && !Rogner(TexteDe(c.Get(r, "EMAIL"))).empty())
          LBdestinataires->addItem(VersEcran(Rogner(TexteDe(c.Get(r, "EMAIL")))));
    }
    // With Tag 3 the caller's body is kept. The test further down still puts in the usual letter
    // if that body is empty.
    if (Tag != 3) textBody->setPlainText(talvo::TexteEcran(ed::CorpsCourrier(d_)));
  }
  if (textBody->toPlainText().isEmpty()) textBody->setPlainText(talvo::TexteEcran(ed::CorpsCourrier(d_)));
  textBody->setFocus();
}

// Makes row r of CDSsmtp the current profile and copies it into the fields. ligneProfil_ must
// follow the displayed profile, since BTNsendClick uses it to fetch the password. The EMAIL column
// serves both as sender and as login.
void TFmessagerie::RemplirProfil(int r) {
  Table& t = d_.CDSsmtp;
  ligneProfil_ = r;
  const std::string email = TexteDe(t.Get(r, "EMAIL"));
  textFrom->setText(VersEcran(email));
  const int i = lstPort->findText(QString::number(EntierDe(t.Get(r, "PORT"))));
  // A port that is not in the list falls back to the first entry, so that a port stays selected.
  lstPort->setCurrentIndex(i >= 0 ? i : 0);
  textUser->setText(VersEcran(email));
  // the password is never shown: a mask says whether the store holds one
  const bool stocke = !talvo::MotDePasseProfil(d_, talvo::Profil::Smtp, r, s_.coffre).aDemander;
  // The mask has a fixed length and reveals nothing of the password. The field is for display:
  // BTNsendClick asks the store again and does not read it.
  textPassword->setText(stocke ? QString("********") : QString());
  CBoxAuth->setChecked(Vrai(t.Get(r, "AUTH")));
  CBoxSSL->setChecked(Vrai(t.Get(r, "SSL")));
}

// Finds the profile through the number that starts the item text, built by FormShow as IDSMTP, a
// blank and SERVEUR. The first row with that number is taken, and if none matches the fields stay
// unchanged.
void TFmessagerie::ComboSMTPChange() {
  const int id = PremiersChiffres(ComboSMTP->currentText(), 0);
  Table& t = d_.CDSsmtp;
  t.SetFiltered(false);
  for (int r = 0; r < t.RowCount(); ++r)
    if (EntierDe(t.Get(r, "IDSMTP")) == id) {
      RemplirProfil(r);
      return;
    }
}

// Common entry for addresses from the contact book, the referee and the two teams. A refused
// address is reported and not added, an accepted one is stored trimmed.
void TFmessagerie::AjouterDestinataire(const std::string& adresse) {
  if (const auto refus = ed::RefusDestinataire(adresse)) {
    d_.Messages.Avertir(*refus);
    return;
  }
  LBdestinataires->addItem(VersEcran(Rogner(adresse)));
}

void TFmessagerie::BTNplusDESTClick() { menuDestinataires->popup(QCursor::pos()); }

void TFmessagerie::carnetdescontacts1Click() {
  // The SEL flags are read right after this call, so ouvrirCarnet must not return before the user
  // has finished choosing.
  s_.ouvrirCarnet();
  Table& c = d_.CDScontacts;
  c.SetFiltered(false);
  for (int r = 0; r < c.RowCount(); ++r)
    if (Vrai(c.Get(r, "SEL")) && !Rogner(TexteDe(c.Get(r, "EMAIL"))).empty())
      AjouterDestinataire(TexteDe(c.Get(r, "EMAIL")));
}

void TFmessagerie::Jugearbitre1Click() {
  if (Rogner(d_.FeuilleCourante.EMAILJA).empty()) {
    d_.Messages.Avertir(cp("L'adresse n'a pas été saisie dans le cartouche JA."));
    return;
  }
  AjouterDestinataire(d_.FeuilleCourante.EMAILJA);
}

void TFmessagerie::Correspondantdelquipequireoit1Click() {
  const std::string& m = d_.EquipesCourantes[static_cast<size_t>(ed::EquipeQuiRecoit(d_))].MAILCOR;
  if (Rogner(m).empty()) {
    d_.Messages.Avertir(cp("Cette adresse mail n'a pas été récupérée dans ZUNO."));
    return;
  }
  AjouterDestinataire(m);
}

void TFmessagerie::Correspondantdelquipequisedplace1Click() {
  // EquipesCourantes is indexed by 0 or 1, so 1 minus the receiving team is the travelling one: 0
  // gives 1 and 1 gives 0.
  const std::string& m = d_.EquipesCourantes[static_cast<size_t>(1 - ed::EquipeQuiRecoit(d_))].MAILCOR;
  if (Rogner(m).empty()) {
    d_.Messages.Avertir(cp("Cette adresse mail n'a pas été récupérée dans ZUNO."));
    return;
  }
  AjouterDestinataire(m);
}

// A typed address meets two tests: RefusDestinataire is final, while a doubtful form under
// EstEmailValide can be accepted by confirmation. A cancelled entry is treated as an empty one; it
// passes over the first refusal and is turned down at the end.
void TFmessagerie::Saisiruneadresse1Click() {
  const std::string a = Rogner(d_.Messages.Demander("", "adresse mail: ", "").value_or(""));
  if (const auto refus = ed::RefusDestinataire(a); refus && !a.empty()) {
    d_.Messages.Avertir(*refus);
    return;
  }
  if (EstEmailValide(a) ||
      d_.Messages.Confirmer(cp("Cette adresse mail ne semble pas valide.\rContinuer ?"))) {
    if (a.empty()) {
      // The dereference relies on RefusDestinataire giving a text for an empty address.
      d_.Messages.Avertir(*ed::RefusDestinataire(a));
      return;
    }
    LBdestinataires->addItem(VersEcran(a));
  }
}

void TFmessagerie::BTNmoinsDESTClick() {
  QListWidgetItem* i = LBdestinataires->currentItem();
  // In a Qt list the current item may be unselected, for instance after a Ctrl+click, so both
  // conditions are needed before something is removed.
  if (i == nullptr || !i->isSelected()) {
    d_.Messages.Avertir(cp("Aucun destinataire n'est sélectionné"));
    return;
  }
  // Deleting a QListWidgetItem also takes it out of its list, so no separate removal is needed.
  if (d_.Messages.Confirmer(cp("supprimer le destinataire suivant : ") + Stocke(i->text()))) delete i;
}

void TFmessagerie::BTNplusFJClick() {
  // A cancelled choice gives no path and adds nothing. The list holds the path as screen text,
  // which CheminSaisi turns back into a path at sending.
  if (const auto f = d_.Messages.ChoisirFichier(talvo::ModeFichier::Ouvrir, cp("Fichier à joindre"),
                                                d_.Racine, cp("Tous les fichiers |*.*")))
    LBfichiersJoints->addItem(talvo::CheminEcran(*f));
  textBody->setFocus();
}

void TFmessagerie::BTNmoinsFJClick() {
  QListWidgetItem* i = LBfichiersJoints->currentItem();
  if (i == nullptr || !i->isSelected()) {
    d_.Messages.Avertir(cp("Aucun fichier n'est sélectionné"));
    return;
  }
  if (d_.Messages.Confirmer(cp("supprimer le fichier suivant : ") + Stocke(i->text()))) delete i;
}

// Runs from the checks to the final message in one call. The returns before the buttons are
// switched leave the window as it was, so the user can correct a field and try again.
void TFmessagerie::BTNsendClick() {
  // The local event loop below keeps delivering clicks, so this handler could otherwise be entered
  // a second time during a transfer.
  if (envoi_) return;
  if (LBdestinataires->count() == 0) {
    d_.Messages.Avertir(cp("Aucun destinataire"));
    return;
  }
  if (Rogner(Stocke(textSubject->text())).empty()) {
    d_.Messages.Avertir(cp("Objet du mail"));
    return;
  }
  const std::string login = Rogner(Stocke(textUser->text()));
  if (CBoxAuth->isChecked() && login.empty()) {
    d_.Messages.Avertir(cp("Utilisateur et Mot de passe sont nécessaires pour l'authentification"));
    return;
  }
  const int item = ComboSMTP->currentIndex();
  if (item < 0 || ligneProfil_ < 0) {
    d_.Messages.Avertir(
        cp("Aucun serveur SMTP n'est choisi : choisissez un profil dans la liste des serveurs."));
    return;
  }
  ed::Courrier c;
  // The whole list is checked again because addresses from Composer and the favourites have not
  // passed through AjouterDestinataire. One refusal stops the whole mail.
  for (int i = 0; i < LBdestinataires->count(); ++i) {
    const std::string a = Stocke(LBdestinataires->item(i)->text());
    if (const auto refus = ed::RefusDestinataire(a)) {
      d_.Messages.Avertir(*refus);
      return;
    }
    c.destinataires.push_back(Rogner(a));
  }
  // The server is what follows the first blank: in "3 smtp.exemple.fr" the blank is at index 1, so
  // the text from index 2 is kept. An item without a blank gives an empty server, and then the SSL
  // and authentication settings below are skipped.
  const QString texteItem = ComboSMTP->itemText(item);
  const int blanc = texteItem.indexOf(' ');
  c.serveur = Stocke(blanc < 0 ? QString() : texteItem.mid(blanc + 1).trimmed());
  c.port = PremiersChiffres(lstPort->currentText(), 25);
  c.expediteur = Rogner(Stocke(textFrom->text()));
  c.objet = Stocke(textSubject->text());
  // The editor separates lines with a bare line feed, whereas mail text uses carriage return plus
  // line feed.
  c.corps = Stocke(textBody->toPlainText().replace("\n", "\r\n"));
  for (int i = 0; i < LBfichiersJoints->count(); ++i)
    c.pieces.push_back(talvo::CheminSaisi(LBfichiersJoints->item(i)->text()));
  if (!c.serveur.empty()) {
    c.ssl = CBoxSSL->isChecked();
    if (CBoxAuth->isChecked()) {
      // Asked before the password is fetched, and declining gives up the send with nothing
      // started.
      if (!c.ssl && !d_.Messages.Confirmer(
                        cp("Le serveur demande une authentification sans connexion SSL : le mot de passe "
                           "circulera en clair sur le réseau.\rContinuer ?")))
        return;
      c.authentification = true;
      c.login = login;
      talvo::ProfilConnexion p;
      p.serveur = c.serveur;
      p.login = login;
      // The password comes from the store for the profile in ligneProfil_, and MotDePasseConnexion
      // turns that into the value to use. Getting none, or an empty one, stops the send.
      p.motDePasse = talvo::MotDePasseProfil(d_, talvo::Profil::Smtp, ligneProfil_, s_.coffre);
      const auto mdp = talvo::MotDePasseConnexion(d_, p);
      if (!mdp || mdp->empty()) {
        d_.Messages.Avertir(cp("Utilisateur et Mot de passe sont nécessaires pour l'authentification"));
        return;
      }
      c.motDePasse = *mdp;
    }
  }
  std::string to;
  for (const std::string& a : c.destinataires) to += a + ",";
  textTo->setText(VersEcran(to));

  BTNsend->setEnabled(false);
  btnCancel->setEnabled(true);
  myPB->setValue(0);
  myPB->show();
  textStatus->setText(VersEcran(cp("Début de l'expédition de l'email ...")));
  // These three carry the outcome of one send. A leftover echec_ would suppress the success text,
  // and a leftover fermerApres_ would close the window after a send that was not cancelled.
  echec_ = false;
  erreur_.clear();
  fermerApres_ = false;
  // Both callbacks post queued calls instead of acting directly, so the widgets are touched from
  // the window's own event processing. The loop object must outlive the transfer, which holds
  // because Attendre is called before this function ends. The mail is moved into the transfer, so
  // c must not be read afterwards.
  QEventLoop attente;
  envoi_ = std::make_unique<ed::EnvoiAsynchrone>(
      s_.fabrique, std::move(c),
      [this](const ed::EvenementEnvoi& e) {
        QMetaObject::invokeMethod(
            this, [this, e] { Evenement(e); }, Qt::QueuedConnection);
      },
      [&attente] { QMetaObject::invokeMethod(&attente, &QEventLoop::quit, Qt::QueuedConnection); });
  if (pendantEnvoi) pendantEnvoi();
  // A quit delivered while the loop is not running has no effect. pendantEnvoi may have processed
  // events in the meantime, so a finished transfer must skip exec, which could otherwise wait for
  // ever.
  if (!envoi_->Termine()) attente.exec();
  const ed::BilanEnvoi bilan = envoi_->Attendre();
  QCoreApplication::sendPostedEvents(this);  // the last events before the final status
  // From here a close request is no longer turned into a cancel, even while the final message is
  // displayed. The send button stays disabled until that message has returned.
  envoi_.reset();
  myPB->hide();
  std::string statut;
  if (bilan.fin == ed::FinEnvoi::Abandon)
    statut = cp("L'envoi a été interrompu par l'utilisateur.");
  else if (bilan.fin == ed::FinEnvoi::Echec)
    statut = bilan.description;
  else
    statut = cp("Message a été transmis avec succès");
  textStatus->setText(VersEcran(statut));
  d_.Messages.Informer(statut);
  BTNsend->setEnabled(true);
  btnCancel->setEnabled(false);
  // Closes after a cancel request, whatever the outcome, or after a success with Tag 1 or a Tag
  // above 9. With other tags the window stays open, as it does after a failure. done(Tag) makes
  // Tag the value returned by exec.
  if (fermerApres_ || (bilan.fin == ed::FinEnvoi::Transmis && (Tag == 1 || Tag > 9))) done(Tag);
}

void TFmessagerie::Evenement(const ed::EvenementEnvoi& e) {
  switch (e.etape) {
    case ed::EtapeEnvoi::Connecte:
      textStatus->setText(QString::fromUtf8("Connecté au serveur de messagerie"));
      break;
    case ed::EtapeEnvoi::Authentifie:
      textStatus->setText(QString::fromUtf8("Identification acceptée par le serveur"));
      break;
    case ed::EtapeEnvoi::Envoi:
      textStatus->setText(
          QString::fromUtf8("Envoi en cours : %1 / %2 octets ...").arg(e.envoye).arg(e.total));
      // The bar takes int values, so both numbers are capped at 1 << 30, that is 1073741824. Below
      // that the proportion is exact: 5000 of 20000 shows 25 %. For a larger total the bar is
      // already full when the cap is reached.
      myPB->setMaximum(static_cast<int>(std::min<long long>(e.total, 1 << 30)));
      myPB->setValue(static_cast<int>(std::min<long long>(e.envoye, 1 << 30)));
      break;
    case ed::EtapeEnvoi::Erreur:
      // Remembered because a Ferme event may follow, and it must not replace the error text with
      // the success text.
      echec_ = true;
      erreur_ = e.description;
      textStatus->setText(VersEcran(cp("Échec de l'envoi du message : ") + e.description));
      break;
    case ed::EtapeEnvoi::Ferme:
      if (!echec_) textStatus->setText(VersEcran(cp("email expédié avec succès")));
      myPB->hide();
      break;
  }
}

// Requests the abort and returns at once. The window stays until BTNsendClick has collected the
// result, and disabling the button prevents a second request.
void TFmessagerie::btnCancelClick() {
  if (!envoi_) return;
  envoi_->Abandonner();
  btnCancel->setEnabled(false);
  fermerApres_ = true;  // once the send handler has shown its final box
}

void TFmessagerie::BTNfermerClick() {
  if (envoi_) {
    btnCancelClick();
    return;
  }
  done(Tag);
}

void TFmessagerie::closeEvent(QCloseEvent* e) {
  if (envoi_) {
    // the transfer in flight is aborted first; the window closes when it has ended
    btnCancelClick();
    e->ignore();
    return;
  }
  QDialog::closeEvent(e);
}

// The Escape key arrives here without a close event, so the running send has to be tested here as
// well as in closeEvent.
void TFmessagerie::reject() {
  if (envoi_) {
    btnCancelClick();
    return;
  }
  QDialog::reject();
}
