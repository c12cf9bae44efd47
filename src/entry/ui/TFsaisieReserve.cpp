/*
 * Records a reserve or a claim together with the two captains' signatures. The widgets hold what
 * is typed, while saisie_ supplies the first values, checks them and stores them. "ok" hands a
 * fresh snapshot to Valider; abandoning goes through reject, which has saisie_ undo its work.
 * Signatures do not wait for "ok": the pad saves the binder while the window is open, so giving up
 * after using it means saving again. On screen, a captain's signature and remark replace each
 * other.
 */
#include "entry/ui/TFsaisieReserve.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/classeur.h"
#include "core/tdata.h"
#include "drawing/images_signatures.h"
#include "platform/cp1252.h"
#include "platform/ui/champ_stocke.h"
#include "platform/ui/texte_ecran.h"
#include "refereeing/ui/TFsignature.h"

using talvo::Stocke;
using talvo::TexteEcran;
using talvo::VersEcran;

namespace {

// Ids are the positions in the list, and they are what ChampsReserve holds: for the kind, 0 is
// "Néant" and 2 "Réclamation". The group belongs to parent, so it lives as long as the window or
// box it serves.
QButtonGroup* Groupe(QWidget* parent, QLayout* l, const QString& titre,
                     const std::vector<const char*>& items) {
  auto* boite = new QGroupBox(titre, parent);
  auto* lb = new QVBoxLayout(boite);
  auto* g = new QButtonGroup(parent);
  for (size_t i = 0; i < items.size(); ++i) {
    auto* b = new QRadioButton(QString::fromUtf8(items[i]), boite);
    g->addButton(b, static_cast<int>(i));
    lb->addWidget(b);
  }
  l->addWidget(boite);
  return g;
}

// An id without a button, such as -1, leaves the group as it is, so a new window shows no choice.
void Choisir(QButtonGroup* g, int id) {
  if (QAbstractButton* b = g->button(id)) b->setChecked(true);
}

}  // namespace

// The tag received goes to saisie_ as well as to Tag, which is overwritten with the result when
// the window closes.
TFsaisieReserve::TFsaisieReserve(TDATA& d, int tag, QWidget* parent)
    : QDialog(parent), Tag(tag), d_(d), saisie_(std::make_unique<SaisieReserve>(d, tag)) {
  setWindowTitle(QString::fromUtf8("Saisie d'une réserve / réclamation"));
  auto* l = new QVBoxLayout(this);
  auto* haut = new QHBoxLayout;
  RG = Groupe(this, haut, QString::fromUtf8("  Genre  "), {"Néant", "Réserve", "Réclamation"});
  RGdepot = Groupe(this, haut, QString::fromUtf8("  Déposée par   "), {"Equipe A", "Equipe X"});
  auto* heure = new QGroupBox(QString::fromUtf8("  Heure  "), this);
  auto* lh = new QHBoxLayout(heure);
  Eheures = new QLineEdit(heure);
  Eminutes = new QLineEdit(heure);
  lh->addWidget(Eheures);
  lh->addWidget(Eminutes);
  haut->addWidget(heure);
  auto* score = new QGroupBox(QString::fromUtf8("  Score  "), this);
  auto* ls = new QGridLayout(score);
  EscoreA = new QLineEdit(score);
  EscoreX = new QLineEdit(score);
  ls->addWidget(new QLabel(QString::fromUtf8("équipe A"), score), 0, 0);
  ls->addWidget(EscoreA, 0, 1);
  ls->addWidget(new QLabel(QString::fromUtf8("équipe X"), score), 1, 0);
  ls->addWidget(EscoreX, 1, 1);
  haut->addWidget(score);
  l->addLayout(haut);
  Memo = new QPlainTextEdit(this);
  talvo::ChampStocke(*Memo, d_.Messages);  // stored in the code page
  l->addWidget(Memo);
  auto* capitaines = new QHBoxLayout;
  // 0 is captain A and 1 captain X, the numbering also used by Remarque, Signer and saisie_.
  for (int cap = 0; cap < 2; ++cap) {
    auto* boite = new QGroupBox(QString::fromUtf8(cap == 0 ? "  Capitaine A  " : "  Capitaine X  "), this);
    auto* lc = new QVBoxLayout(boite);
    auto* image = new QLabel(boite);
    // 25 x 14 mm at 96 dots per inch: 25 / 25.4 x 96 is about 95, and 14 / 25.4 x 96 about 53.
    // Signer scales the picture to this size.
    image->setMinimumSize(95, 53);
    auto* bouton = new QPushButton(QString::fromUtf8("signature"), boite);
    lc->addWidget(image);
    lc->addWidget(bouton);
    QButtonGroup* g = Groupe(boite, lc, {}, {"le capitaine est absent", "le capitaine refuse de signer"});
    (cap == 0 ? ImageA : ImageX) = image;
    (cap == 0 ? BTNsignatureA : BTNsignatureX) = bouton;
    (cap == 0 ? RGremarqueA : RGremarqueX) = g;
    // cap is captured by value because the loop variable is gone when the click comes.
    connect(g, &QButtonGroup::idClicked, this, [this, cap](int id) { Remarque(cap, id); });
    connect(bouton, &QPushButton::clicked, this, [this, cap] { Signer(cap); });
    capitaines->addWidget(boite);
  }
  l->addLayout(capitaines);
  auto* boutons = new QHBoxLayout;
  BTNok = new QPushButton(QString::fromUtf8("   ok"), this);
  BTNabandon = new QPushButton(QString::fromUtf8("   abandon"), this);
  boutons->addWidget(BTNok);
  boutons->addWidget(BTNabandon);
  l->addLayout(boutons);

  // Checking a button from code does not emit idClicked, so restoring the remarks here does not
  // run Remarque.
  const ChampsReserve& c = saisie_->Champs();
  Choisir(RG, c.genre);
  Choisir(RGdepot, c.depot);
  Choisir(RGremarqueA, c.remarqueA);
  Choisir(RGremarqueX, c.remarqueX);
  Eheures->setText(VersEcran(c.heures));
  Eminutes->setText(VersEcran(c.minutes));
  EscoreA->setText(VersEcran(c.scoreA));
  EscoreX->setText(VersEcran(c.scoreX));
  Memo->setPlainText(TexteEcran(c.texte));
  connect(BTNok, &QPushButton::clicked, this, &TFsaisieReserve::BTNokClick);
  connect(BTNabandon, &QPushButton::clicked, this, &TFsaisieReserve::BTNabandonClick);
}

// Defined here, where SaisieReserve is a complete type, as its unique_ptr needs in order to delete
// it.
TFsaisieReserve::~TFsaisieReserve() = default;

// Reads the controls afresh at each call; a group with nothing checked gives -1.
ChampsReserve TFsaisieReserve::Champs() const {
  ChampsReserve c;
  c.genre = RG->checkedId();
  c.depot = RGdepot->checkedId();
  c.heures = Stocke(Eheures->text());
  c.minutes = Stocke(Eminutes->text());
  c.scoreA = Stocke(EscoreA->text());
  c.scoreX = Stocke(EscoreX->text());
  c.texte = Stocke(Memo->toPlainText());
  c.remarqueA = RGremarqueA->checkedId();
  c.remarqueX = RGremarqueX->checkedId();
  return c;
}

void TFsaisieReserve::Remarque(int capitaine, int remarque) {
  // The clicked button is already checked, so the snapshot contains the new remark.
  ChampsReserve c = Champs();
  saisie_->ChoisirRemarque(c, capitaine, remarque);
  (capitaine == 0 ? ImageA : ImageX)->clear();
}

void TFsaisieReserve::Signer(int capitaine) {
  QLabel* image = capitaine == 0 ? ImageA : ImageX;
  // Without agreement to sign, the pad stays closed. The picture is removed only if the captain no
  // longer has a signature.
  if (!saisie_->DemanderSignature(capitaine)) {
    if (!saisie_->ASigne(capitaine)) image->clear();
    return;
  }
  // Set before the pad opens and not reset, so reject saves the binder again even if the pad was
  // closed unsigned.
  padOuvert_ = true;
  SaisirSignature(d_, this, d_.FeuilleCourante.IDFEUILLE, saisie_->CodeSignature(capitaine));
  if (!saisie_->ASigne(capitaine)) {
    image->clear();
    return;
  }
  // the picture fitted into 25 x 14 mm, proportions kept
  const QImage signature = talvo::dessin::LireSignature(d_, saisie_->CodeSignature(capitaine));
  image->setPixmap(QPixmap::fromImage(
      signature.scaled(image->minimumSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
  QButtonGroup* remarque = capitaine == 0 ? RGremarqueA : RGremarqueX;
  // An exclusive group would keep one remark checked. Unchecking from code emits no idClicked, so
  // Remarque does not clear the picture just shown.
  remarque->setExclusive(false);
  for (QAbstractButton* b : remarque->buttons()) b->setChecked(false);
  remarque->setExclusive(true);
}

void TFsaisieReserve::BTNokClick() {
  // A refusal leaves the window open with everything typed still in place.
  if (!saisie_->Valider(Champs())) return;
  // Closing with "ok" is not enough for 1: Tag stays 0 when saisie_ reports nothing stored.
  Tag = saisie_->Stocke() ? 1 : 0;
  QDialog::accept();
}

void TFsaisieReserve::BTNabandonClick() { reject(); }

void TFsaisieReserve::reject() {
  // Has to come before the save below, which would otherwise write the binder as the pad left it.
  // Escape also arrives here.
  saisie_->Abandonner();
  // the pad saved the binder without the slot's former signatures: they are back now
  if (padOuvert_) EnregistrerClasseur(d_, 0);
  Tag = 0;
  QDialog::reject();
}
