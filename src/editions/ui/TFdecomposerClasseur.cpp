/*
 * Lists the sheets of the open binder, one frame per sheet, and takes a binder code for each
 * before splitting the binder. Showing the window loads the sheets in turn to fill the frames,
 * which are placed by hand in a scroll area. Enter in a code field carries the code down to the
 * next frame. The start button pairs the sheet ids with the codes, passes them to the split and
 * closes the window unless nothing was written.
 */
#include "editions/ui/TFdecomposerClasseur.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/accesseurs.h"
#include "core/feuille_courante.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "editions/outils_classeurs.h"
#include "editions/ui/cadres_duplication.h"
#include "platform/table.h"
#include "platform/ui/texte_ecran.h"

namespace {

// Left edge and width of the columns of a frame, shared by the headings above them.
struct Colonne {
  int x, largeur;
};
// Positions are relative to the frame, and the gap between columns is 5 pixels: the fifth starts
// at 470, is 170 wide and ends at 640, and the sixth starts at 645. The order must match the
// headings and the column numbers passed to Champ.
constexpr Colonne kColonnes[] = {{0, 190}, {195, 35}, {235, 190}, {430, 35}, {470, 170}, {645, 110}};

QLineEdit* Champ(QWidget* parent, const char* nom, int colonne) {
  return LigneGrise(parent, nom, kColonnes[colonne].x, kColonnes[colonne].largeur);
}

}  // namespace

TcadreDecomposerClasseur::TcadreDecomposerClasseur(QWidget* parent) : QFrame(parent) {
  resize(800, 40);
  EequipeA = Champ(this, "EequipeA", 0);
  EnumeroEquipeA = Champ(this, "EnumeroEquipeA", 1);
  EequipeX = Champ(this, "EequipeX", 2);
  EnumeroEquipeX = Champ(this, "EnumeroEquipeX", 3);
  EdivisionPoule = Champ(this, "EdivisionPoule", 4);
  EcodeClasseur = new QLineEdit(this);
  EcodeClasseur->setObjectName("EcodeClasseur");
  EcodeClasseur->setGeometry(kColonnes[5].x, 8, kColonnes[5].largeur, 24);
  EcodeClasseur->setStyleSheet("background: white;");
  // letters, digits, "_" and ".", typed or pasted
  EcodeClasseur->setValidator(
      new QRegularExpressionValidator(QRegularExpression("[A-Za-z0-9_.]*"), EcodeClasseur));
  LBid = new QLabel(this);
  LBid->setObjectName("LBid");
  // Placed after the last column, which ends at 755, and inside the frame's width of 800.
  LBid->setGeometry(765, 8, 30, 24);
}

TFdecomposerClasseur::TFdecomposerClasseur(TDATA& d, QWidget* parent) : QDialog(parent), d_(d) {
  setObjectName("TFdecomposerClasseur");
  setWindowTitle(QString::fromUtf8("Décomposer un classeur"));
  // no system menu: the tool bar closes it
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* l = new QVBoxLayout(this);
  myToolBar = new QToolBar(this);
  myToolBar->setObjectName("myToolBar");
  BTNgo = BoutonOutil(myToolBar, "BTNgo", "Décomposer", "commencer la décomposition du classeur");
  BTNfermer = BoutonOutil(myToolBar, "BTNfermer", "Fermer", "Fermer le logiciel");
  l->addWidget(myToolBar);
  PNaide = new QLabel(this);
  PNaide->setObjectName("PNaide");
  PNaide->setMinimumHeight(50);
  auto* consigne =
      new QLabel(QString::fromUtf8("Pour chacune des feuilles , saisissez le code classeur"), PNaide);
  consigne->setGeometry(5, 2, 600, 20);
  const char* titres[] = {"Equipe A", "n°", "Equipe X", "n°", "Division - Poule", "Code Classeur"};
  for (size_t k = 0; k < std::size(titres); ++k) {
    auto* t = new QLabel(QString::fromUtf8(titres[k]), PNaide);
    // The extra 5 matches the left offset at which FormShow places the frames, so the headings
    // stand above their fields.
    t->setGeometry(5 + kColonnes[k].x, 26, kColonnes[k].largeur, 20);
  }
  l->addWidget(PNaide);
  SB = new QScrollArea(this);
  SB->setObjectName("SB");
  contenu_ = new QWidget;
  // The scroll area takes ownership of the content widget. That widget has no layout, so FormShow
  // must size it itself.
  SB->setWidget(contenu_);
  l->addWidget(SB, 1);
  connect(BTNgo, &QToolButton::clicked, this, &TFdecomposerClasseur::BTNgoClick);
  connect(BTNfermer, &QToolButton::clicked, this, &TFdecomposerClasseur::BTNfermerClick);
  resize(840, 560);
}

void TFdecomposerClasseur::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  FormShow();
}

void TFdecomposerClasseur::FormShow() {
  // Frames from an earlier show go first; otherwise the numbering would continue after them.
  ViderCadresDecomposition();
  Tag = 0;
  talvo::Table& t = d_.CDSfeuilles;
  // The filter is lifted so that the walk covers the whole table. The ids are gathered before any
  // sheet is loaded, so the walk does not depend on where loading leaves the table.
  t.SetFiltered(false);
  std::vector<int> ids;
  for (t.First(); !t.Eof(); t.Next()) ids.push_back(t.FieldByName("IDFEUILLE").AsInteger());
  for (const int id : ids) {
    ChargerFeuille(d_, id);
    auto* c = new TcadreDecomposerClasseur(contenu_);
    const int n = static_cast<int>(cadres_.size()) + 1;
    // The number in this name is read back by CodeClasseurSuivant to find the frame's place, so it
    // must stay equal to the position in cadres_ plus one.
    c->setObjectName(QString("cadre_%1").arg(n));
    c->move(5, (n - 1) * 40);
    const typeEquipe& a = d_.EquipesCourantes[0];
    const typeEquipe& x = d_.EquipesCourantes[1];
    c->EequipeA->setText(talvo::VersEcran(a.NOMCLUB));
    c->EnumeroEquipeA->setText(QString::number(a.NUMEROEQUIPE));
    c->EequipeX->setText(talvo::VersEcran(x.NOMCLUB));
    c->EnumeroEquipeX->setText(QString::number(x.NUMEROEQUIPE));
    c->EdivisionPoule->setText(
        talvo::VersEcran(d_.FeuilleCourante.DIVISIONRENCONTRE + " " + d_.FeuilleCourante.POULERENCONTRE));
    c->LBid->setText(QString::number(id));
    QLineEdit* code = c->EcodeClasseur;
    connect(code, &QLineEdit::returnPressed, this, [this, code] { CodeClasseurSuivant(code); });
    // A child added to a parent that is already visible stays hidden until it is shown.
    c->show();
    cadres_.push_back(c);
  }
  // The height follows the rows of 40 pixels: three frames give 120, and an empty binder still
  // gets 40.
  contenu_->resize(810, std::max(1, static_cast<int>(cadres_.size())) * 40);
  if (!cadres_.empty()) cadres_.front()->EcodeClasseur->setFocus();
}

// With three frames, Enter in frame 1 copies its code over whatever frame 2 holds and moves there.
// Enter in frame 3 copies nothing and returns to frame 1, whose code is kept.
void TFdecomposerClasseur::CodeClasseurSuivant(QLineEdit* edit) {
  const int n = ExtraireEntierSur(edit->parentWidget()->objectName().toStdString(), 1, 0);
  if (n <= 0 || cadres_.empty()) return;
  if (n < NombreCadres()) {
    QLineEdit* suivant = Cadre(n + 1)->EcodeClasseur;
    suivant->setText(edit->text());
    suivant->setFocus();
    SB->ensureWidgetVisible(suivant);
  } else {
    Cadre(1)->EcodeClasseur->setFocus();
    SB->ensureWidgetVisible(Cadre(1)->EcodeClasseur);
  }
}

// Deleting a frame also removes it from the content widget and destroys its fields. The list is
// emptied with it so that no pointer to a deleted frame remains.
void TFdecomposerClasseur::ViderCadresDecomposition() {
  for (auto* c : cadres_) delete c;
  cadres_.clear();
}

void TFdecomposerClasseur::BTNgoClick() {
  std::vector<talvo::editions::CodeFeuilleClasseur> codes;
  // The id is read back from the frame's label, so that text is data and must remain a plain
  // number.
  for (auto* c : cadres_) codes.push_back({c->LBid->text().toInt(), talvo::Stocke(c->EcodeClasseur->text())});
  const talvo::editions::ResultatDecomposition r = talvo::editions::DecomposerClasseur(d_, codes);
  if (!r.complet && r.ecrits.empty()) return;  // refused: the codes can be mended
  // A split that stopped after writing some binders closes the window too, but with Tag 0; only a
  // complete one gives 1. The codes were copied before this point, so the frames can go.
  Tag = r.complet ? 1 : 0;
  ViderCadresDecomposition();
  done(Tag);
}

void TFdecomposerClasseur::BTNfermerClick() {
  Tag = 0;
  ViderCadresDecomposition();
  done(Tag);
}
