/*
 * Asks for an organiser's login, password and organism code, and passes them with the shared
 * connection state to IdentifierOrganisme. A result of 1 closes the dialog; other results leave it
 * open for another attempt. Garder and Remettre let a caller save the login and code around
 * another use of the same window. Abandoning, from the button or reject(), calls OublierOrganisme
 * on the connection state before the dialog ends.
 */
#include "server/ui/TFidentificationZudorud.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/cp1252.h"
#include "platform/ui/texte_ecran.h"
#include "server/identification.h"
#include "server/ui/fenetres_serveur.h"

using talvo::Stocke;

TFidentificationZudorud::TFidentificationZudorud(TDATA& d, talvo::ClientZuno& client,
                                                 talvo::EtatConnexion& etat, QWidget* parent)
    : QDialog(parent), d_(d), client_(client), etat_(etat) {
  setObjectName("TFidentificationZudorud");
  setWindowTitle("Identification organisme");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  talvo::Fond(this, 0x999999);
  auto* v = new QVBoxLayout(this);
  v->addWidget(talvo::Bandeau(this, "Veuillez vous identifier", 0xFFCC00));
  Elogin = talvo::Saisie(this, "Elogin");
  Epassword = talvo::Saisie(this, "Epassword");
  Epassword->setEchoMode(QLineEdit::Password);
  EcodeOrga = talvo::Saisie(this, "EcodeOrga");
  EcodeOrga->setMaxLength(8);
  auto blanc = [this](const char* texte) {
    auto* l = new QLabel(QString::fromUtf8(texte), this);
    l->setStyleSheet("color: white; font-weight: bold;");
    return l;
  };
  auto* f = new QFormLayout;
  f->addRow(blanc("identifiant"), Elogin);
  f->addRow(blanc("Mot de passe ZUNO v2"), Epassword);
  f->addRow(blanc("Code organisme"), EcodeOrga);
  v->addLayout(f);
  v->addWidget(
      blanc("Pour la configuration des pass équipes\nveuillez saisir le n° de club comme code organisme"));
  CBmdp = new QCheckBox("mot de passe en clair", this);
  CBmdp->setObjectName("CBmdp");
  v->addWidget(CBmdp);
  BTNidentification = talvo::BoutonServeur(this, "BTNidentification", "Identification");
  BTNabandon = talvo::BoutonServeur(this, "BTNabandon", "Abandon");
  BTNidentification->setDefault(true);  // Enter in a box logs in
  auto* h = new QHBoxLayout;
  h->addWidget(BTNidentification);
  h->addWidget(BTNabandon);
  v->addLayout(h);
  // the code is upper case as it is typed
  connect(EcodeOrga, &QLineEdit::textEdited, this, [this](const QString& t) {
    // setText puts the cursor at the end, so its place is saved and restored: typing b between A
    // and C gives AbC with the cursor at 2, and it stays at 2 in ABC. setText does not send
    // textEdited, so the slot does not call itself.
    const int p = EcodeOrga->cursorPosition();
    EcodeOrga->setText(t.toUpper());
    EcodeOrga->setCursorPosition(p);
  });
  connect(CBmdp, &QCheckBox::toggled, this,
          [this](bool clair) { Epassword->setEchoMode(clair ? QLineEdit::Normal : QLineEdit::Password); });
  connect(BTNidentification, &QPushButton::clicked, this, [this] { BTNidentificationClick(); });
  connect(BTNabandon, &QPushButton::clicked, this, [this] { BTNabandonClick(); });
}

void TFidentificationZudorud::showEvent(QShowEvent* e) {
  // the next person at the machine does not find the previous organiser's password
  Epassword->clear();
  // If the box was ticked, this sends toggled and the password is masked again; if not, it is
  // masked already.
  CBmdp->setChecked(false);
  QDialog::showEvent(e);
}

void TFidentificationZudorud::BTNidentificationClick() {
  Tag = talvo::IdentifierOrganisme(d_, client_, etat_, Stocke(Elogin->text()), Stocke(Epassword->text()),
                                   Stocke(EcodeOrga->text()));
  if (Tag == 1) {
    done(1);
    return;
  }
  // On -1 the three boxes are emptied while the dialog stays open; any other refusal keeps the
  // text for correction.
  if (Tag == -1) {
    Elogin->clear();
    Epassword->clear();
    EcodeOrga->clear();
  }
}

void TFidentificationZudorud::BTNabandonClick() {
  etat_.OublierOrganisme();
  Tag = -1;
  done(-1);
}

TFidentificationZudorud::Saisies TFidentificationZudorud::Garder() const {
  return {Elogin->text(), EcodeOrga->text()};
}

// setText sends no textEdited, so the code comes back as it was kept, without passing through the
// upper-case slot.
void TFidentificationZudorud::Remettre(const Saisies& s) {
  Elogin->setText(s.login);
  EcodeOrga->setText(s.code);
}
