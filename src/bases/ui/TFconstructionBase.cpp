/*
 * Searches clubs by the text typed and stacks one TcadreClub row per club found, each with a tick
 * box. Rechercher builds the rows, named CC_1 to CC_NbCadres inside contenu_, and the other
 * methods reach them again through Cadres(), which goes by those names. Validating copies the
 * ticked numbers into the caller's vector, held by reference, so that vector must outlive the
 * dialog. Rows are freed at each show, before new results and on closing.
 */
#include "bases/ui/TFconstructionBase.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "bases/recherche_clubs.h"
#include "bases/ui/TcadreClub.h"
#include "core/tdata.h"
#include "platform/cp1252.h"
#include "platform/ui/texte_ecran.h"

using talvo::cp;
using talvo::VersEcran;

TFconstructionBase::TFconstructionBase(TDATA& d, talvo::ClientZuno& client, std::vector<std::string>& clubs,
                                       QWidget* parent)
    : QDialog(parent), d_(d), client_(client), clubs_(clubs) {
  setObjectName("TFconstructionBase");
  setWindowTitle("  Importer une base");
  resize(560, 520);
  auto* l = new QVBoxLayout(this);
  LBtexte = new QLabel(this);
  LBtexte->setObjectName("LBtexte");
  l->addWidget(LBtexte);
  champNomClub = new QLineEdit(this);
  champNomClub->setObjectName("champNomClub");
  l->addWidget(champNomClub);
  auto* barre = new QHBoxLayout;
  auto bouton = [&](const char* nom, const char* texte) {
    auto* b = new QPushButton(QString::fromUtf8(texte), this);
    b->setObjectName(nom);
    // A focused button without autoDefault ignores Enter, so the key goes on to keyPressEvent,
    // which drops it.
    b->setAutoDefault(false);
    barre->addWidget(b);
    return b;
  };
  BTNabandonner = bouton("BTNabandonner", "   abandonner");
  BTNcocher = bouton("BTNcocher", "   tout cocher");
  BTNdecocher = bouton("BTNdecocher", "   tout décocher");
  BTNvalider = bouton("BTNvalider", "   Charger les bases");
  l->addLayout(barre);
  SBclubs = new QScrollArea(this);
  SBclubs->setObjectName("SBclubs");
  SBclubs->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  contenu_ = new QWidget;
  SBclubs->setWidget(contenu_);
  l->addWidget(SBclubs, 1);
  connect(champNomClub, &QLineEdit::returnPressed, this, &TFconstructionBase::Rechercher);
  connect(BTNcocher, &QPushButton::clicked, this, &TFconstructionBase::BTNcocherClick);
  connect(BTNdecocher, &QPushButton::clicked, this, &TFconstructionBase::BTNdecocherClick);
  connect(BTNvalider, &QPushButton::clicked, this, &TFconstructionBase::BTNvaliderClick);
  connect(BTNabandonner, &QPushButton::clicked, this, &TFconstructionBase::BTNabandonnerClick);
}

void TFconstructionBase::showEvent(QShowEvent* e) {
  champNomClub->clear();
  champNomClub->setFocus();
  if (parentWidget()) move(parentWidget()->geometry().topLeft() + QPoint(30, 80));
  LBtexte->setText(
      QString::fromUtf8("Nom du club contenant ...  ou numéro du club... \n\nou numéro du département...   "
                        "puis VALIDER (bouton "
                        "ENTREE)"));
  LibererCadresClubs();
  QDialog::showEvent(e);
}

void TFconstructionBase::keyPressEvent(QKeyEvent* e) {
  // Enter searches; it never closes the window
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return;
  QDialog::keyPressEvent(e);
}

// Rows come back in display order, as the names are tried from 1 upwards. A name that finds no row
// is skipped, so the result may be shorter than NbCadres.
std::vector<TcadreClub*> TFconstructionBase::Cadres() const {
  std::vector<TcadreClub*> v;
  for (int i = 1; i <= NbCadres; ++i)
    if (auto* c = contenu_->findChild<TcadreClub*>("CC_" + QString::number(i))) v.push_back(c);
  return v;
}

void TFconstructionBase::LibererCadresClubs() {
  // Cadres() depends on NbCadres, so the rows go before the count is reset. A plain delete takes
  // them out of contenu_ at once, which lets the next search reuse the names CC_1, CC_2 and so on.
  for (TcadreClub* c : Cadres()) delete c;
  NbCadres = 0;
  contenu_->resize(SBclubs->viewport()->width(), 0);
}

void TFconstructionBase::Rechercher() {
  const ResultatRechercheClubs r = RechercherClubs(d_, client_, talvo::Stocke(champNomClub->text()));
  // Without lignesEffacees the rows of the previous search stay, with their ticks.
  if (!r.lignesEffacees) return;
  LibererCadresClubs();
  for (const ClubTrouve& c : r.clubs) {
    auto* f = new TcadreClub(contenu_);
    f->setObjectName("CC_" + QString::number(++NbCadres));
    f->move(5, (NbCadres - 1) * 30);
    f->resize(480, 30);
    f->nomClub->setText(VersEcran(c.nom));
    f->numeroClub->setText(VersEcran(c.numero));
    f->LBnomCourt->setText(VersEcran(c.nomcourt));
    f->cac->setChecked(false);
    // A child added to a parent already on screen stays hidden until it is shown.
    f->show();
  }
  // The scroll area does not resize its widget, so the height is set by hand: 3 clubs sit at 0, 30
  // and 60 and need 95.
  contenu_->resize(500, NbCadres * 30 + 5);
}

void TFconstructionBase::BTNcocherClick() {
  for (TcadreClub* c : Cadres()) c->cac->setChecked(true);
}

void TFconstructionBase::BTNdecocherClick() {
  for (TcadreClub* c : Cadres()) c->cac->setChecked(false);
}

void TFconstructionBase::BTNvaliderClick() {
  // The caller's list is emptied even when nothing is ticked; the window then stays open for
  // another try.
  clubs_.clear();
  for (TcadreClub* c : Cadres())
    if (c->cac->isChecked()) clubs_.push_back(talvo::Stocke(c->numeroClub->text()));
  if (clubs_.empty()) {
    d_.Messages.Erreur(cp("Aucun club n'est sélectionné"));
    return;
  }
  done(1);
}

void TFconstructionBase::BTNabandonnerClick() { done(0); }

// Accepting, rejecting and Escape all end here. The rows are deleted at this point, so their
// numbers must be read before done() is called.
void TFconstructionBase::done(int r) {
  LibererCadresClubs();
  QDialog::done(r);
}
