/*
 * Edits, checks, signs and outputs one expense sheet whose texts live in c_, the widgets being a
 * view of it. A showing loads c_ and displays it; leaving a field or pressing Enter there runs
 * Quitter, which reads the widgets into c_, calls the talvo check for that field and displays the
 * result. Save, print, PDF and mail follow the same path with the overall check, and go on only if
 * it passes. The number of stored signatures decides the lock, worked out again after signing or
 * deleting. The last dialog edits the default rates.
 */
#include "refereeing/ui/TFfeuilleDeFrais.h"

#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/fichiers_config.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "drawing/images_signatures.h"
#include "platform/cp1252.h"
#include "platform/ui/texte_ecran.h"

using talvo::Stocke;
using talvo::VersEcran;

namespace {

QString Utf8(const char* s) { return QString::fromUtf8(s); }

QToolButton* Bouton(QWidget* parent, QHBoxLayout* l, const char* nom, const char* texte) {
  auto* b = new QToolButton(parent);
  b->setObjectName(nom);
  b->setText(Utf8(texte));
  b->setToolTip(Utf8(texte));
  l->addWidget(b);
  return b;
}

// Silver marks the fields that are read-only from the start; Bloquer changes only the flag, so a
// field locked by a signature keeps its usual background.
QLineEdit* Champ(QWidget* parent, const char* nom, bool lecture = false) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(nom);
  e->setReadOnly(lecture);
  if (lecture) e->setStyleSheet("background: silver;");
  return e;
}

}  // namespace

TFfeuilleDeFrais::TFfeuilleDeFrais(TDATA& d, std::function<void(const std::filesystem::path&)> envoyer,
                                   talvo::CoffreSecrets& coffre, QWidget* parent)
    : QDialog(parent), envoyer(std::move(envoyer)), d_(d), coffre_(coffre) {
  // From here on envoyer names the parameter, already moved from; the member needs this->. The
  // data and the secret store are held by reference and must outlive the dialog.
  setObjectName("TFfeuilleDeFrais");
  setWindowTitle(Utf8("Feuille de frais"));
  setStyleSheet("QDialog { background: #CCDDEE; }");
  auto* l = new QVBoxLayout(this);
  auto* barre = new QHBoxLayout;
  BTNsauver = Bouton(this, barre, "BTNsauver", "sauvegarder");
  BTNsignatures = Bouton(this, barre, "BTNsignatures", "Signatures");
  // The button has no action of its own: a click opens the menu at once, and the entry chosen
  // gives Signer its code.
  BTNsignatures->setPopupMode(QToolButton::InstantPopup);
  PMsignatures = new QMenu(BTNsignatures);
  PMsignatures->addAction(Utf8("Signature du juge arbitre"), this,
                          [this] { Signer(talvo::kSignatureFraisJA); });
  PMsignatures->addAction(Utf8("Signature responsable équipe locale"), this,
                          [this] { Signer(talvo::kSignatureFraisLocal); });
  PMsignatures->addAction(Utf8("Signature responsable équipe visiteuse"), this,
                          [this] { Signer(talvo::kSignatureFraisVisiteur); });
  PMsignatures->addAction(Utf8("Supprimer les signatures"), this, &TFfeuilleDeFrais::SupprimerSignatures);
  BTNsignatures->setMenu(PMsignatures);
  BTNimprimer = Bouton(this, barre, "BTNimprimer", "imprimer");
  BTNpdf = Bouton(this, barre, "BTNpdf", "convertir au format PDF");
  BTNmail = Bouton(this, barre, "BTNmail", "exporter par mail");
  barre->addWidget(new QLabel(Utf8("Vacation arbitrage"), this));
  champTarifVacation = Champ(this, "champTarifVacation");
  barre->addWidget(champTarifVacation);
  barre->addWidget(new QLabel(Utf8("tarif au km"), this));
  champTarifKm = Champ(this, "champTarifKm");
  barre->addWidget(champTarifKm);
  barre->addStretch();
  BTNfermer = Bouton(this, barre, "BTNfermer", "Fermeture de la fenêtre");
  l->addLayout(barre);

  auto* frais = new QGroupBox(Utf8("Frais"), this);
  auto* ff = new QFormLayout(frais);
  Enom = Champ(frais, "Enom", true);
  Evacation = Champ(frais, "Evacation");
  EseuilKm = Champ(frais, "EseuilKm");
  Enbkm = Champ(frais, "Enbkm");
  Efraiskm = Champ(frais, "Efraiskm", true);
  Eautres = Champ(frais, "Eautres");
  Etotal = Champ(frais, "Etotal", true);
  ff->addRow(QString(), Enom);
  ff->addRow(Utf8("Vacation"), Evacation);
  ff->addRow(Utf8("Seuil km compris dans la vacation"), EseuilKm);
  ff->addRow(Utf8("Distance Aller / Retour"), Enbkm);
  ff->addRow(Utf8("Frais km"), Efraiskm);
  ff->addRow(Utf8("Autres frais"), Eautres);
  ff->addRow(Utf8("Total"), Etotal);
  auto* boiteJA = new QGroupBox(Utf8("  JA  "), frais);
  ImageJA = new QLabel(boiteJA);
  ImageJA->setObjectName("ImageJA");
  ImageJA->setFixedSize(95, 53);
  (new QVBoxLayout(boiteJA))->addWidget(ImageJA);
  ff->addRow(boiteJA);
  auto* panneaux = new QHBoxLayout;
  panneaux->addWidget(frais);
  // Builds one team's box and sets the member pointers through references. Suffixes do not follow
  // the rows: 2 is the vacation, 1 the km and 3 the other costs. With s = "Local", n.substr(0, 1)
  // is "L", so the first row holds ErepartitionL2 and EtotalL2, the second ErepartitionL1 and
  // EtotalL1.
  auto equipe = [&](const char* titre, const char* boite, const char* s, QLineEdit*& paye, QLineEdit*& r2,
                    QLineEdit*& r1, QLineEdit*& r3, QLineEdit*& t2, QLineEdit*& t1, QLineEdit*& t3,
                    QLineEdit*& t, QLabel*& image) {
    auto* g = new QGroupBox(Utf8(titre), this);
    auto* grille = new QGridLayout(g);
    const std::string n(s);
    paye = Champ(g, ("Epaye" + n).c_str());
    r2 = Champ(g, ("Erepartition" + n.substr(0, 1) + "2").c_str());
    r1 = Champ(g, ("Erepartition" + n.substr(0, 1) + "1").c_str());
    r3 = Champ(g, ("Erepartition" + n.substr(0, 1) + "3").c_str());
    t2 = Champ(g, ("Etotal" + n.substr(0, 1) + "2").c_str(), true);
    t1 = Champ(g, ("Etotal" + n.substr(0, 1) + "1").c_str(), true);
    t3 = Champ(g, ("Etotal" + n.substr(0, 1) + "3").c_str(), true);
    t = Champ(g, ("Etotal" + n.substr(0, 1)).c_str(), true);
    grille->addWidget(new QLabel(Utf8("Somme payée par M."), g), 0, 0);
    grille->addWidget(paye, 0, 1, 1, 2);
    const char* libelles[] = {"vacation", "frais km", "autres frais"};
    QLineEdit* parts[] = {r2, r1, r3};
    QLineEdit* totaux[] = {t2, t1, t3};
    // Row 0 is taken by the payer, hence i + 1: for i = 1 the km label, r1 and t1 go to row 2, and
    // the total follows in row 4.
    for (int i = 0; i < 3; ++i) {
      grille->addWidget(new QLabel(Utf8(libelles[i]), g), i + 1, 0);
      grille->addWidget(parts[i], i + 1, 1);
      grille->addWidget(totaux[i], i + 1, 2);
    }
    grille->addWidget(new QLabel(Utf8("Total"), g), 4, 0);
    grille->addWidget(t, 4, 2);
    auto* b = new QGroupBox(Utf8(boite), g);
    image = new QLabel(b);
    image->setFixedSize(95, 53);
    (new QVBoxLayout(b))->addWidget(image);
    grille->addWidget(b, 5, 0, 1, 3);
    panneaux->addWidget(g);
  };
  equipe("Equipe locale Répartition en %", "  Equipe locale    ", "Local", EpayeLocal, ErepartitionL2,
         ErepartitionL1, ErepartitionL3, EtotalL2, EtotalL1, EtotalL3, EtotalL, ImageEL);
  equipe("Equipe visiteuse  Répartition en %", "  Equipe visiteuse     ", "Visiteur", EpayeVisiteur,
         ErepartitionV2, ErepartitionV1, ErepartitionV3, EtotalV2, EtotalV1, EtotalV3, EtotalV, ImageEV);
  ImageEL->setObjectName("ImageEL");
  ImageEV->setObjectName("ImageEV");
  l->addLayout(panneaux);

  // These fields are checked when left or on Enter. The two payer names are not: their text waits
  // in the widget until the next Lire. A field added here also needs its branch in Quitter, or it
  // is treated as a share.
  for (QLineEdit* e : {champTarifVacation, champTarifKm, Evacation, EseuilKm, Enbkm, Eautres, ErepartitionL1,
                       ErepartitionL2, ErepartitionL3, ErepartitionV1, ErepartitionV2, ErepartitionV3}) {
    e->installEventFilter(this);
    connect(e, &QLineEdit::returnPressed, this, [this, e] { Quitter(e); });
  }
  connect(BTNsauver, &QToolButton::clicked, this, &TFfeuilleDeFrais::BTNsauverClick);
  connect(BTNimprimer, &QToolButton::clicked, this, &TFfeuilleDeFrais::BTNimprimerClick);
  connect(BTNpdf, &QToolButton::clicked, this, &TFfeuilleDeFrais::BTNpdfClick);
  connect(BTNmail, &QToolButton::clicked, this, &TFfeuilleDeFrais::BTNmailClick);
  connect(BTNfermer, &QToolButton::clicked, this, [this] { done(0); });
}

void TFfeuilleDeFrais::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // A restore by the window system must not reload the sheet, since FormShow replaces c_ and with
  // it whatever was typed but not saved.
  if (!e->spontaneous()) FormShow();
}

bool TFfeuilleDeFrais::eventFilter(QObject* o, QEvent* e) {
  // While miseAJour_ is set a check or a display is under way, and a focus lost then, for instance
  // to a message box, must not start a second check.
  if (e->type() == QEvent::FocusOut && !miseAJour_) {
    if (auto* champ = qobject_cast<QLineEdit*>(o); champ && !champ->isReadOnly()) Quitter(champ);
  }
  // The event is passed on, as the line edit has its own work to do when it loses the focus.
  return QDialog::eventFilter(o, e);
}

void TFfeuilleDeFrais::FormShow() {
  c_ = talvo::OuvrirFrais(d_);
  // Keeps the last accepted text of the other costs, which ValiderAutresFrais receives beside the
  // new one.
  dernierAutres_ = c_.t.Eautres;
  Montrer();
  AfficherSignatures();
  Evacation->setFocus();
}

// Reads back the fields the user can type in; the name and the computed amounts go one way, from
// c_ to the screen. Since Montrer rewrites the widgets, it must be preceded by this call or
// pending input, such as a payer's name, is lost.
void TFfeuilleDeFrais::Lire() {
  talvo::dessin::TextesFrais& t = c_.t;
  c_.tarifVacation = Stocke(champTarifVacation->text());
  t.champTarifKm = Stocke(champTarifKm->text());
  t.Evacation = Stocke(Evacation->text());
  t.EseuilKm = Stocke(EseuilKm->text());
  t.Enbkm = Stocke(Enbkm->text());
  t.Eautres = Stocke(Eautres->text());
  t.EpayeLocal = Stocke(EpayeLocal->text());
  t.EpayeVisiteur = Stocke(EpayeVisiteur->text());
  t.ErepartitionL1 = Stocke(ErepartitionL1->text());
  t.ErepartitionL2 = Stocke(ErepartitionL2->text());
  t.ErepartitionL3 = Stocke(ErepartitionL3->text());
  t.ErepartitionV1 = Stocke(ErepartitionV1->text());
  t.ErepartitionV2 = Stocke(ErepartitionV2->text());
  t.ErepartitionV3 = Stocke(ErepartitionV3->text());
}

// Rewrites the fields from c_ through pointers, so the table follows the current texts without
// copying them. It ends by clearing miseAJour_, not by restoring it: a caller that still needs the
// flag must set it again.
void TFfeuilleDeFrais::Montrer() {
  miseAJour_ = true;
  const talvo::dessin::TextesFrais& t = c_.t;
  const std::pair<QLineEdit*, const std::string*> champs[] = {{champTarifVacation, &c_.tarifVacation},
                                                              {champTarifKm, &t.champTarifKm},
                                                              {Enom, &c_.nom},
                                                              {Evacation, &t.Evacation},
                                                              {EseuilKm, &t.EseuilKm},
                                                              {Enbkm, &t.Enbkm},
                                                              {Efraiskm, &t.Efraiskm},
                                                              {Eautres, &t.Eautres},
                                                              {Etotal, &t.Etotal},
                                                              {EpayeLocal, &t.EpayeLocal},
                                                              {ErepartitionL1, &t.ErepartitionL1},
                                                              {ErepartitionL2, &t.ErepartitionL2},
                                                              {ErepartitionL3, &t.ErepartitionL3},
                                                              {EtotalL1, &t.EtotalL1},
                                                              {EtotalL2, &t.EtotalL2},
                                                              {EtotalL3, &t.EtotalL3},
                                                              {EtotalL, &t.EtotalL},
                                                              {EpayeVisiteur, &t.EpayeVisiteur},
                                                              {ErepartitionV1, &t.ErepartitionV1},
                                                              {ErepartitionV2, &t.ErepartitionV2},
                                                              {ErepartitionV3, &t.ErepartitionV3},
                                                              {EtotalV1, &t.EtotalV1},
                                                              {EtotalV2, &t.EtotalV2},
                                                              {EtotalV3, &t.EtotalV3},
                                                              {EtotalV, &t.EtotalV}};
  for (const auto& [e, s] : champs) e->setText(VersEcran(*s));
  miseAJour_ = false;
}

void TFfeuilleDeFrais::Quitter(QLineEdit* e) {
  // A signed sheet is not recomputed, and a check already running is not entered twice.
  if (miseAJour_ || verrou_) return;
  miseAJour_ = true;
  Lire();
  if (e == champTarifVacation || e == Evacation) {
    // The vacation can be typed in two places, and the check works on c_. If the rate shows 35 and
    // the user types 40 in Evacation, Lire has just stored 35 as the rate; this copy makes it 40
    // before the check. Leaving the rate field itself needs no copy.
    if (e == Evacation) c_.tarifVacation = c_.t.Evacation;
    talvo::ValiderTarifVacation(d_, c_);
  } else if (e == champTarifKm) {
    talvo::ValiderTarifKm(d_, c_);
  } else if (e == Enbkm) {
    talvo::ValiderNbKm(d_, c_);
  } else if (e == EseuilKm) {
    talvo::ValiderSeuilKm(d_, c_);
  } else if (e == Eautres) {
    // The remembered text moves on only when the new one is accepted, so a refusal leaves the
    // earlier value for the next try.
    if (talvo::ValiderAutresFrais(d_, c_, dernierAutres_)) dernierAutres_ = c_.t.Eautres;
  } else {
    // The six share fields end here; the check is not told which one was left, so it gets both
    // teams' shares through c_.
    talvo::ValiderRepartitions(d_, c_);
  }
  miseAJour_ = false;
  Montrer();
}

void TFfeuilleDeFrais::BTNsauverClick() {
  // Clicking a QToolButton does not take the focus from the field being edited, so Quitter may not
  // have run: the widgets have to be read first. Montrer comes last to show what the check left in
  // c_, whether or not the sheet was saved.
  Lire();
  if (talvo::ControlerFrais(d_, c_)) talvo::EnregistrerFrais(d_, c_);
  Montrer();
}

void TFfeuilleDeFrais::BTNimprimerClick() {
  Lire();
  const bool ok = talvo::ControlerFrais(d_, c_);
  Montrer();
  // The document tag is the sheet's tab index plus 10000: tab 2 gives 10002. The callback is
  // tested because calling an empty std::function throws.
  if (ok && imprimer) imprimer(Tag + 10000, c_.t);
}

void TFfeuilleDeFrais::BTNpdfClick() {
  Lire();
  const bool ok = talvo::ControlerFrais(d_, c_);
  Montrer();
  if (!ok || !ecrirePDF) return;
  const std::filesystem::path p = talvo::CheminPDFFrais(d_);
  std::error_code ec;
  // An existing folder is no error here, and a failure does not throw; what the user is told
  // depends on the status of ecrirePDF.
  std::filesystem::create_directories(p.parent_path(), ec);
  const talvo::Status s = ecrirePDF(p, c_.t);
  if (!s) {
    d_.Messages.Erreur(s.message);
    return;
  }
  d_.Messages.Informer(talvo::cp("Le fichier a été sauvegardé dans TALVOpdf"));
}

void TFfeuilleDeFrais::BTNmailClick() {
  // Asked first, so that without a mail server nothing is checked or written.
  if (!ChargerConfigSmtp(d_, coffre_)) {
    d_.Messages.Avertir(talvo::cp("Vous devez commencer par configurer un serveur SMTP par défaut\r"));
    return;
  }
  Lire();
  const bool ok = talvo::ControlerFrais(d_, c_);
  Montrer();
  if (!ok || !ecrirePDF) return;
  const std::filesystem::path p = talvo::CheminPDFFrais(d_);
  std::error_code ec;
  std::filesystem::create_directories(p.parent_path(), ec);
  if (const talvo::Status s = ecrirePDF(p, c_.t); !s) {
    d_.Messages.Erreur(s.message);
    return;
  }
  // Reached only once the PDF is written, so the mail window is not given a file that failed.
  envoyer(p);
}

void TFfeuilleDeFrais::Signer(int code) {
  // The question comes only before the first signature, the one that locks the sheet; later
  // signers are not asked. Any answer but Yes stops before the pad opens.
  if (talvo::NombreSignaturesFrais(d_) == 0) {
    talvo::Message m;
    m.kind = talvo::MsgKind::Confirmation;
    m.text = talvo::cp(
        "attention la présence d'une seule signature bloque la feuille de frais\ril est possible de "
        "supprimer les "
        "signatures pour effectuer une modification\r(bouton signatures)\r\rvoulez-vous continuer");
    m.buttons = {talvo::MsgButton::Yes, talvo::MsgButton::No};
    if (d_.Messages.Show(m) != talvo::MsgButton::Yes) return;
  }
  if (signer) signer(code);
  // The images and the count are read as soon as signer returns, so the signature has to be stored
  // by then to show and to lock.
  AfficherSignatures();
}

void TFfeuilleDeFrais::SupprimerSignatures() {
  if (!d_.Messages.Confirmer("confirmez-vous vouloir supprimer les signatures")) return;
  talvo::SupprimerSignaturesFrais(d_);
  // The fields open again because the signatures are counted anew, not through the deletion
  // itself.
  AfficherSignatures();
}

void TFfeuilleDeFrais::AfficherSignatures() {
  const std::pair<QLabel*, int> boites[] = {{ImageJA, talvo::kSignatureFraisJA},
                                            {ImageEL, talvo::kSignatureFraisLocal},
                                            {ImageEV, talvo::kSignatureFraisVisiteur}};
  for (const auto& [l, code] : boites) {
    const QImage i = talvo::dessin::LireSignature(d_, code);
    // A null image gives an empty pixmap, which wipes a signature shown before. Others are fitted
    // into the fixed 95 x 53 label with their proportions kept: 190 x 50 becomes 95 x 25.
    l->setPixmap(
        i.isNull() ? QPixmap()
                   : QPixmap::fromImage(i.scaled(l->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
  }
  // The lock follows the stored count, not the images, so a signature that cannot be drawn still
  // locks.
  Bloquer(talvo::NombreSignaturesFrais(d_) > 0);
}

// Two barriers: verrou_ stops the checks in Quitter, the read-only flag stops typing. Computed
// fields must stay out of the list, because unlocking would make them editable.
void TFfeuilleDeFrais::Bloquer(bool oui) {
  verrou_ = oui;
  for (QLineEdit* e :
       {champTarifVacation, champTarifKm, EseuilKm, Enbkm, Eautres, EpayeLocal, EpayeVisiteur, ErepartitionL1,
        ErepartitionL2, ErepartitionL3, ErepartitionV1, ErepartitionV2, ErepartitionV3})
    e->setReadOnly(oui);
}

// ------------------------------------------------------------------ defaults

TFcfgFeuilleFrais::TFcfgFeuilleFrais(TDATA& d, QWidget* parent) : QDialog(parent), d_(d) {
  setObjectName("TFcfgFeuilleFrais");
  setWindowTitle(Utf8("Configuration de la feuille de frais"));
  setStyleSheet("QDialog { background: #CCDDEE; }");
  auto* l = new QVBoxLayout(this);
  auto* barre = new QHBoxLayout;
  BTNsauver = Bouton(this, barre, "BTNsauver", "sauvegarder");
  barre->addStretch();
  BTNfermer = Bouton(this, barre, "BTNfermer", "Fermeture de la fenêtre");
  l->addLayout(barre);
  auto* f = new QFormLayout;
  champTarifVacation = Champ(this, "champTarifVacation");
  champTarifKm = Champ(this, "champTarifKm");
  Eseuil = Champ(this, "Eseuil");
  f->addRow(Utf8("Vacation arbitrage"), champTarifVacation);
  f->addRow(Utf8("tarif au km"), champTarifKm);
  f->addRow(Utf8("Seuil km compris dans la vacation"), Eseuil);
  l->addLayout(f);
  l->addWidget(new QLabel(Utf8("Le séparateur décimal est le point"), this));
  // Read once, at construction: showing the same dialog again keeps the texts as they were last
  // typed.
  const talvo::DefautsFrais v = talvo::LireDefautsFrais(d);
  champTarifVacation->setText(VersEcran(talvo::Montant(v.vacation)));
  champTarifKm->setText(VersEcran(talvo::Montant(v.km)));
  Eseuil->setText(QString::number(v.seuil));
  connect(BTNsauver, &QToolButton::clicked, this, &TFcfgFeuilleFrais::BTNsauverClick);
  connect(BTNfermer, &QToolButton::clicked, this, [this] { done(0); });
}

void TFcfgFeuilleFrais::BTNsauverClick() {
  // The texts go as typed, with no check on this side, and the window stays open afterwards.
  talvo::EnregistrerDefautsFrais(d_, Stocke(champTarifVacation->text()), Stocke(champTarifKm->text()),
                                 Stocke(Eseuil->text()));
}
