/*
 * Lets the user copy chosen header fields of one sheet onto other sheets ticked in a list. Each
 * showing takes the source sheet id from Tag, gets the possible targets from CiblesCartouches and
 * rebuilds the frames from them. OK merges what the frames hold back into copies of those targets
 * and passes them, with the ticked fields, to DupliquerCartouches. cadres_ and cibles_ run in
 * parallel, so index k must mean the same sheet in both. Tag carries the source id in and the
 * result out, so a caller has to set it again before each showing.
 */
#include "editions/ui/TFduplicationCartouches.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/tdata.h"
#include "core/texte.h"
#include "editions/ui/cadres_duplication.h"
#include "platform/ui/fermeture_fenetre.h"
#include "platform/ui/texte_ecran.h"

TFcadreDupliquerCartouches::TFcadreDupliquerCartouches(QWidget* parent) : QFrame(parent) {
  resize(330, 40);
  setFrameShape(QFrame::StyledPanel);
  CBdestination = new QCheckBox(this);
  CBdestination->setObjectName("CBdestination");
  CBdestination->setGeometry(4, 10, 20, 20);
  Erencontre = LigneGrise(this, "Erencontre", 26, 250);
  LBid = new QLabel(this);
  LBid->setObjectName("LBid");
  LBid->setGeometry(284, 10, 40, 20);
}

TFduplicationCartouches::TFduplicationCartouches(TDATA& d, QWidget* parent) : QDialog(parent), d_(d) {
  setObjectName("TFduplicationCartouches");
  setWindowTitle(QString::fromUtf8("Duplication sur d'autres feuilles"));
  auto* l = new QHBoxLayout(this);

  // what to copy
  auto* gauche = new QVBoxLayout;
  gauche->addWidget(new QLabel("JA", this));
  const auto& cases = talvo::editions::CasesCartouches();
  // CasesCartouches must supply exactly one entry per element of CB: more would write past the
  // array, fewer would leave null pointers that FormShow and BTNokClick dereference.
  for (size_t k = 0; k < cases.size(); ++k) {
    // Entry 0 stands alone under "JA"; the second caption goes in just before entry 1 and heads
    // all the others.
    if (k == 1) gauche->addWidget(new QLabel("Rencontre", this));
    CB[k] = new QCheckBox(QString::fromUtf8(cases[k].legende), this);
    CB[k]->setObjectName(k == 0 ? QString("CBja") : QString("CB%1").arg(k));
    gauche->addWidget(CB[k]);
  }
  CBja = CB[0];
  auto* tout = new QHBoxLayout;
  BTNtoutSel = Bouton(this, tout, "BTNtoutSel", "  tout sélectionner");
  BTNtoutDesel = Bouton(this, tout, "BTNtoutDesel", "tout désélectionner");
  gauche->addLayout(tout);
  gauche->addStretch(1);
  l->addLayout(gauche);

  // where to copy it
  auto* droite = new QVBoxLayout;
  auto* titres = new QHBoxLayout;
  for (const char* t : {"dupliquer sur les feuilles", "position", "sur la (les) feuille(s) de destination"})
    titres->addWidget(new QLabel(QString::fromUtf8(t), this));
  droite->addLayout(titres);
  SB = new QScrollArea(this);
  SB->setObjectName("SB");
  // Created without a parent because setWidget makes the scroll area its owner.
  contenu_ = new QWidget;
  SB->setWidget(contenu_);
  droite->addWidget(SB, 1);
  auto* bas = new QHBoxLayout;
  BTNselToutesEquipes = Bouton(this, bas, "BTNselToutesEquipes", "sélectionner toutes les équipes");
  BTNdeslToutesEquipes = Bouton(this, bas, "BTNdeslToutesEquipes", "désélectionner toutes les équipes");
  droite->addLayout(bas);
  auto* fin = new QHBoxLayout;
  fin->addStretch(1);
  BTNok = Bouton(this, fin, "BTNok", "   ok");
  BTNabandon = Bouton(this, fin, "BTNabandon", "   abandon");
  droite->addLayout(fin);
  l->addLayout(droite, 1);

  connect(BTNselToutesEquipes, &QPushButton::clicked, this,
          &TFduplicationCartouches::BTNselToutesEquipesClick);
  connect(BTNdeslToutesEquipes, &QPushButton::clicked, this,
          &TFduplicationCartouches::BTNdeslToutesEquipesClick);
  connect(BTNtoutSel, &QPushButton::clicked, this, &TFduplicationCartouches::BTNtoutSelClick);
  connect(BTNtoutDesel, &QPushButton::clicked, this, &TFduplicationCartouches::BTNtoutDeselClick);
  connect(BTNok, &QPushButton::clicked, this, &TFduplicationCartouches::BTNokClick);
  connect(BTNabandon, &QPushButton::clicked, this, [this] {
    Tag = 0;
    done(Tag);
  });
  talvo::FermerCommeBouton(*this, *BTNabandon);
  resize(760, 600);
}

void TFduplicationCartouches::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  FormShow();
}

void TFduplicationCartouches::FormShow() {
  // The same widgets serve every showing, so ticks left from the previous one are cleared here,
  // CBja included.
  for (auto* b : CB) b->setChecked(false);
  // Kept apart because Tag is overwritten with the result when the dialog closes, while the copy
  // still needs the source id.
  source_ = Tag;
  cibles_ = talvo::editions::CiblesCartouches(d_, source_);
  ConstruireCadres(contenu_, cadres_, cibles_, 340);
}

void TFduplicationCartouches::BTNselToutesEquipesClick() { CocherCadres(cadres_, true); }

void TFduplicationCartouches::BTNdeslToutesEquipesClick() { CocherCadres(cadres_, false); }

void TFduplicationCartouches::BTNtoutSelClick() {
  // Starts at 1, so CBja keeps its state: the "JA" block is ticked or unticked only by hand.
  for (size_t k = 1; k < CB.size(); ++k) CB[k]->setChecked(true);
}

void TFduplicationCartouches::BTNtoutDeselClick() {
  for (size_t k = 1; k < CB.size(); ++k) CB[k]->setChecked(false);
}

void TFduplicationCartouches::BTNokClick() {
  std::vector<talvo::editions::CibleCartouches> choix;
  for (size_t k = 0; k < cadres_.size(); ++k) {
    // Starts from the stored target so that fields with no widget in the frame survive; only the
    // id and the tick are replaced. The id is read back from the LBid text, which therefore has to
    // stay a number.
    talvo::editions::CibleCartouches v = cibles_[k];
    v.idFeuille = ExtraireEntierSur(cadres_[k]->LBid->text().toStdString(), 1, 0);
    v.coche = cadres_[k]->CBdestination->isChecked();
    choix.push_back(v);
  }
  std::array<bool, 14> cases{};
  for (size_t k = 0; k < CB.size(); ++k) cases[k] = CB[k]->isChecked();
  // On refusal the dialog stays open with its ticks, and Tag still holds the source id, so the
  // user can adjust and press OK again.
  if (!talvo::editions::DupliquerCartouches(d_, source_, choix, cases)) return;
  Tag = 1;
  done(Tag);
}
