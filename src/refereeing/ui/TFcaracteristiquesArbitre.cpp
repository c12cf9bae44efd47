/*
 * Runs a modal card on one entry of a referee list, with ChampsFiche as the only form in which
 * values pass between the controls and the refereeing functions. Ouvrir stores the entry's index
 * in Tag, Preparer fills the controls from it, and the button handlers act, set Tag where needed
 * and close the card. The done() code is 0 in every handler, so the outcome travels in Tag and not
 * in the dialog result. liste_ points at the caller's vector and is set only while a card is being
 * shown.
 */
#include "refereeing/ui/TFcaracteristiquesArbitre.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/tdata.h"
#include "core/texte.h"
#include "platform/cp1252.h"
#include "platform/ui/texte_ecran.h"
#include "refereeing/arbitrage_feuille.h"

using talvo::ChampsFiche;
using talvo::Stocke;
using talvo::VersEcran;

namespace {

// Button ids are the positions in items, so checkedId() can be used directly as the grade or
// yes/no value; for the verso group, 0 is "non" and 1 is "oui".
QButtonGroup* Groupe(QWidget* parent, QVBoxLayout* l, const char* titre,
                     const std::vector<std::string>& items) {
  auto* box = new QGroupBox(QString::fromUtf8(titre), parent);
  auto* h = new QHBoxLayout(box);
  auto* g = new QButtonGroup(parent);
  for (size_t i = 0; i < items.size(); ++i) {
    auto* b = new QRadioButton(VersEcran(items[i]), box);
    g->addButton(b, int(i));
    h->addWidget(b);
  }
  l->addWidget(box);
  return g;
}

}  // namespace

// The window flags keep the title bar but ask for no close button, in line with the empty
// reject().
TFcaracteristiquesArbitre::TFcaracteristiquesArbitre(TDATA& d, ContexteRecherche recherche, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      d_(d),
      recherche_(recherche) {
  setObjectName("TFcaracteristiquesArbitre");
  setWindowTitle(QString::fromUtf8("Caractéristiques d'un arbitre  "));
  setStyleSheet("QDialog { background: #CCDDEE; }");
  auto* l = new QVBoxLayout(this);
  auto* f = new QFormLayout;
  Enom = new QLineEdit(this);
  Eprenom = new QLineEdit(this);
  Elicence = new QLineEdit(this);
  Enom->setObjectName("Enom");
  Eprenom->setObjectName("Eprenom");
  Elicence->setObjectName("Elicence");
  Enom->setMaxLength(64);
  Eprenom->setMaxLength(15);
  Elicence->setMaxLength(8);
  f->addRow(QString::fromUtf8("nom"), Enom);
  f->addRow(QString::fromUtf8("prénom"), Eprenom);
  f->addRow(QString::fromUtf8("numéro licence"), Elicence);
  l->addLayout(f);
  RGgrade = Groupe(this, l, "grade arbitre", talvo::LibellesGrades());
  RGgradeJA = Groupe(this, l, "grade juge arbitre", talvo::LibellesGradesJA());
  RGverso = Groupe(this, l, "inscrire cet arbitre au verso de la feuille", {"non", "oui"});
  auto* b = new QHBoxLayout;
  BTNenregistrer = new QPushButton(QString::fromUtf8("  enregistrer"), this);
  BTNsupprimer = new QPushButton(QString::fromUtf8("  supprimer"), this);
  BTNabandon = new QPushButton(QString::fromUtf8("  abandon"), this);
  for (QPushButton* p : {BTNenregistrer, BTNsupprimer, BTNabandon}) {
    // A QDialog clicks an auto-default button when Enter is pressed. Without this, Enter in the
    // licence box would also trigger a button besides the look-up.
    p->setAutoDefault(false);
    b->addWidget(p);
  }
  l->addLayout(b);
  connect(Elicence, &QLineEdit::returnPressed, this, &TFcaracteristiquesArbitre::LicenceEntree);
  // A grade click passes the fields through ChoisirGrade and ticks the verso answer found in them
  // afterwards. Only that answer is written back, so the text boxes are not disturbed. idClicked
  // comes from user clicks alone, so the setChecked calls here and in Montrer do not start it
  // again.
  auto suivre = [this](int) {
    ChampsFiche c = Champs();
    talvo::ChoisirGrade(c, c.grade);
    RGverso->button(c.verso)->setChecked(true);
  };
  connect(RGgrade, &QButtonGroup::idClicked, this, suivre);
  connect(RGgradeJA, &QButtonGroup::idClicked, this, suivre);
  connect(BTNenregistrer, &QPushButton::clicked, this, &TFcaracteristiquesArbitre::BTNenregistrerClick);
  connect(BTNsupprimer, &QPushButton::clicked, this, &TFcaracteristiquesArbitre::BTNsupprimerClick);
  connect(BTNabandon, &QPushButton::clicked, this, &TFcaracteristiquesArbitre::BTNabandonClick);
}

ChampsFiche TFcaracteristiquesArbitre::Champs() const {
  ChampsFiche c;
  c.nom = Stocke(Enom->text());
  c.prenom = Stocke(Eprenom->text());
  c.licence = Stocke(Elicence->text());
  // checkedId() is -1 when nothing is ticked. The two grades fall back to 0, but verso keeps -1,
  // which Montrer shows as no answer.
  c.grade = std::max(0, RGgrade->checkedId());
  c.gradeJA = std::max(0, RGgradeJA->checkedId());
  c.verso = RGverso->checkedId();
  return c;
}

// Both grades must be ids of existing buttons, since button() returns null for any other id.
void TFcaracteristiquesArbitre::Montrer(const ChampsFiche& c) {
  Enom->setText(VersEcran(c.nom));
  Eprenom->setText(VersEcran(c.prenom));
  Elicence->setText(VersEcran(c.licence));
  RGgrade->button(c.grade)->setChecked(true);
  RGgradeJA->button(c.gradeJA)->setChecked(true);
  // An exclusive group does not let its ticked button be cleared, so exclusivity is lifted while
  // both are unticked. An earlier answer would otherwise remain when verso is -1.
  RGverso->setExclusive(false);
  for (QAbstractButton* b : RGverso->buttons()) b->setChecked(false);
  RGverso->setExclusive(true);
  if (c.verso >= 0) RGverso->button(c.verso)->setChecked(true);
}

// An index outside the list counts as a new card: with 3 entries, Tag 2 edits the last one, while
// Tag 3 or -1 opens a new card with deletion disabled.
void TFcaracteristiquesArbitre::Preparer(std::vector<typeArbitre>& liste) {
  liste_ = &liste;
  const bool edition = Tag >= 0 && size_t(Tag) < liste.size();
  Montrer(edition ? talvo::ChampsDeLEntree(liste[size_t(Tag)]) : talvo::ChampsNouvelleFiche());
  BTNsupprimer->setEnabled(edition);
  Enom->setFocus();
}

int TFcaracteristiquesArbitre::Ouvrir(std::vector<typeArbitre>& liste, int index) {
  Tag = index;
  Preparer(liste);
  exec();
  // The caller's vector may not outlive this call, so the pointer is dropped.
  liste_ = nullptr;
  return Tag;
}

void TFcaracteristiquesArbitre::LicenceEntree() {
  ChampsFiche c = Champs();
  talvo::RechercherLicenceFiche(d_, c, recherche_);
  Montrer(c);
}

void TFcaracteristiquesArbitre::BTNenregistrerClick() {
  const ChampsFiche c = Champs();
  // A refused card stays open with what was typed.
  if (!talvo::ControlerFiche(d_, c) || !liste_) return;
  const bool edition = Tag >= 0 && size_t(Tag) < liste_->size();
  talvo::EnregistrerFiche(*liste_, edition ? Tag : -1, c);
  if (edition) Tag = 0;
  done(0);
}

void TFcaracteristiquesArbitre::BTNsupprimerClick() {
  talvo::Message m;
  m.kind = talvo::MsgKind::Warning;
  m.text = talvo::cp("Confirmez-vous vouloir supprimer cette fiche?");
  m.buttons = {talvo::MsgButton::Yes, talvo::MsgButton::No};
  if (d_.Messages.Show(m) == talvo::MsgButton::No) return;
  // The list is not touched here; -1 only reports the confirmed deletion, and removing the entry
  // is left to the caller.
  Tag = -1;
  done(0);
}

void TFcaracteristiquesArbitre::BTNabandonClick() {
  Tag = -2;
  done(0);
}

int FicheArbitreFenetre::Ouvrir(std::vector<typeArbitre>& liste, int index) {
  // The card is local: exec() keeps it alive while shown, and it is destroyed on return.
  TFcaracteristiquesArbitre f(d_, ContexteRecherche(serveur_), parent_);
  return f.Ouvrir(liste, index);
}
