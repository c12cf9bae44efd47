/*
 * Lets the user copy one or both teams of a sheet onto other sheets, with a choice of position and
 * receiving side for each target. Each showing takes the source id from Tag, fetches the targets
 * with CiblesEquipes and rebuilds one frame per target; OK reads the frames back and calls
 * DupliquerEquipes. cadres_ and cibles_ must stay parallel, since the same index is used for both.
 * Tag is the input on showing and the result on closing, so it has to be set before each showing.
 */
#include "editions/ui/TFdupliquerEquipe.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/tdata.h"
#include "core/texte.h"
#include "editions/ui/cadres_duplication.h"
#include "platform/ui/texte_ecran.h"

namespace {

// A radio group of the frame laid out from x, one button per caption.
QButtonGroup* Groupe(QWidget* cadre, const char* nom, int x, std::initializer_list<const char*> legendes) {
  // The three groups of a frame share one parent widget, where Qt would otherwise let only one
  // radio button be checked in all; a QButtonGroup keeps each choice independent.
  auto* g = new QButtonGroup(cadre);
  g->setObjectName(nom);
  int id = 0;
  for (const char* l : legendes) {
    auto* b = new QRadioButton(QString::fromUtf8(l), cadre);
    b->setGeometry(x, 10, 110, 20);
    // Ids follow the order of the captions from 0, and BTNokClick passes them on as they are, so
    // reordering captions changes the meaning of the choice.
    g->addButton(b, id++);
    x += 112;
  }
  return g;
}

}  // namespace

TFcadreDupliquer::TFcadreDupliquer(QWidget* parent) : QFrame(parent) {
  resize(1100, 40);
  setFrameShape(QFrame::StyledPanel);
  CBdestination = new QCheckBox(this);
  CBdestination->setObjectName("CBdestination");
  CBdestination->setGeometry(4, 10, 20, 20);
  Erencontre = LigneGrise(this, "Erencontre", 26, 200);
  // Buttons are 110 wide and start 112 apart: these three start at 232, 344 and 456 and end at
  // 566, just before the next group at 570. A fourth or wider button would overlap it.
  Rgselection = Groupe(this, "Rgselection", 232, {"équ A", "équ X", "les 2"});
  RGposition = Groupe(this, "RGposition", 570, {"même position", "inverser position"});
  RGrecoit = Groupe(this, "RGrecoit", 800, {"A reçoit", "X reçoit"});
  LBid = new QLabel(this);
  LBid->setObjectName("LBid");
  LBid->setGeometry(1030, 10, 40, 20);
}

TFdupliquerEquipe::TFdupliquerEquipe(TDATA& d, QWidget* parent) : QDialog(parent), d_(d) {
  setObjectName("TFdupliquerEquipe");
  setWindowTitle(QString::fromUtf8("Duplication d'équipes"));
  auto* l = new QVBoxLayout(this);
  auto* titres = new QHBoxLayout;
  for (const char* t : {"sur la (les) feuille(s)", "Equipe(s) à dupliquer", "position",
                        "sur la (les) feuille(s) de destination"})
    titres->addWidget(new QLabel(QString::fromUtf8(t), this));
  l->addLayout(titres);
  SB = new QScrollArea(this);
  SB->setObjectName("SB");
  contenu_ = new QWidget;
  SB->setWidget(contenu_);
  l->addWidget(SB, 1);
  auto* bas = new QHBoxLayout;
  BTNselToutesEquipes = Bouton(this, bas, "BTNselToutesEquipes", "sélectionner toutes les équipes");
  BTNdeslToutesEquipes = Bouton(this, bas, "BTNdeslToutesEquipes", "désélectionner toutes les équipes");
  bas->addStretch(1);
  BTNok = Bouton(this, bas, "BTNok", "   ok");
  BTNabandon = Bouton(this, bas, "BTNabandon", "   abandon");
  l->addLayout(bas);
  connect(BTNselToutesEquipes, &QPushButton::clicked, this, &TFdupliquerEquipe::BTNselToutesEquipesClick);
  connect(BTNdeslToutesEquipes, &QPushButton::clicked, this, &TFdupliquerEquipe::BTNdeslToutesEquipesClick);
  connect(BTNok, &QPushButton::clicked, this, &TFdupliquerEquipe::BTNokClick);
  connect(BTNabandon, &QPushButton::clicked, this, &TFdupliquerEquipe::BTNabandonClick);
  resize(1140, 520);
}

void TFdupliquerEquipe::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  FormShow();
}

void TFdupliquerEquipe::FormShow() {
  // Saved because Tag is replaced by the result on closing.
  source_ = Tag;
  cibles_ = talvo::editions::CiblesEquipes(d_, source_);
  ConstruireCadres(contenu_, cadres_, cibles_, 1110);
  SB->setFocus();
}

void TFdupliquerEquipe::BTNselToutesEquipesClick() { CocherCadres(cadres_, true); }

void TFdupliquerEquipe::BTNdeslToutesEquipesClick() { CocherCadres(cadres_, false); }

void TFdupliquerEquipe::BTNokClick() {
  std::vector<talvo::editions::CibleEquipes> choix;
  for (size_t k = 0; k < cadres_.size(); ++k) {
    const TFcadreDupliquer* c = cadres_[k];
    talvo::editions::CibleEquipes v = cibles_[k];
    v.idFeuille = ExtraireEntierSur(c->LBid->text().toStdString(), 1, 0);
    v.coche = c->CBdestination->isChecked();
    // checkedId gives the caption's index, for example 2 for "les 2", or -1 when no button of the
    // group is checked.
    v.selection = c->Rgselection->checkedId();
    v.position = c->RGposition->checkedId();
    v.recoit = c->RGrecoit->checkedId();
    choix.push_back(v);
  }
  // A refusal leaves the dialog open with the choices intact and Tag unchanged, ready for another
  // try.
  if (!talvo::editions::DupliquerEquipes(d_, source_, choix)) return;
  Tag = 1;
  done(Tag);
}

void TFdupliquerEquipe::BTNabandonClick() {
  // Tag and the value returned by exec() get the same -1, so a caller can test either.
  Tag = -1;
  done(Tag);
}
