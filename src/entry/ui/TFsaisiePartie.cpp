/*
 * Runs the entry window for one match: set scores, points, forfeit and retirement, typed on the
 * keyboard or on an on-screen keypad. The boxes are only a view of saisie_, which decides what an
 * entry means. A handler usually copies the boxes in with VersSaisie, calls one operation on
 * saisie_, then redraws with DepuisSaisie. The SuiteFenetre returned says whether to close or,
 * through Suivre, to go on to the next match. Tag carries the match number: it is read when the
 * window is shown or prepared, and set again at each redraw.
 */
#include "entry/ui/TFsaisiePartie.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/tdata.h"
#include "platform/ui/texte_ecran.h"

namespace {

using talvo::Stocke;
using talvo::TexteEcran;

// The index is the button id in both groups and the value stored in forfait and abandon. Entries 1
// and 2 only show until DepuisSaisie replaces them with the labels of the two sides; 0 and 3 keep
// these texts.
const char* const kChoix[] = {"néant", "joueur A", "joueur X", "les deux joueurs"};

const char* const kAide =
    "<p><b>CAS PARTICULIERS</b></p>"
    "<p><b>FORFAIT</b><br>Si les deux joueurs sont forfaits, la partie n'est pas jouée. Un joueur qui ne "
    "se présente pas dans l'aire de jeu perd chaque manche 11/0. Cochez le joueur forfait : les scores "
    "sont inscrits. Le motif est porté au rapport du juge-arbitre.</p>"
    "<p><b>ABANDON</b><br>L'adversaire d'un joueur qui abandonne marque les points nécessaires pour "
    "gagner. Cochez le joueur qui abandonne et saisissez les scores. Exemple : 08, -06, -00, -00.</p>"
    "<p><b>SCORE ACQUIS</b><br>Pour une partie jouée après la partie décisive, un abandon est inscrit "
    "comme une partie normale et ne compte que pour le classement des joueurs. Deux joueurs qui "
    "s'arrêtent d'un commun accord ne laissent aucun score sur la feuille. Un forfait est traité comme "
    "d'habitude.</p>";

// Keeps the read-only state and the background colour in step, so a silver box is one that refuses
// typing.
void Lecture(QLineEdit* e, bool editable) {
  e->setReadOnly(!editable);
  e->setStyleSheet(editable ? "background-color: white;" : "background-color: silver;");
}

}  // namespace

TFsaisiePartie::TFsaisiePartie(TDATA& d, QWidget* parent) : QDialog(parent), d_(d), saisie_(d) {
  setWindowTitle(QStringLiteral("Saisie d'une partie"));
  setModal(true);
  Construire();
}

// Builds the widgets without any match data, which arrives with the first DepuisSaisie. Buttons,
// check boxes and help take no focus, so a click on them leaves the cursor in the score box being
// typed.
void TFsaisiePartie::Construire() {
  auto* principal = new QHBoxLayout(this);
  auto* gauche = new QVBoxLayout;
  principal->addLayout(gauche, 3);

  PNtitre = new QLabel(this);
  PNtitre->setAlignment(Qt::AlignCenter);
  PNtitre->setFrameShape(QFrame::Panel);
  gauche->addWidget(PNtitre);

  auto* choix = new QHBoxLayout;
  // Fills one group of four exclusive buttons. The group pointer is taken by reference because the
  // member itself must be set: VersSaisie later reads checkedId from it.
  const auto groupe = [&](const char* titre, std::array<QRadioButton*, 4>& boutons, QButtonGroup*& g) {
    auto* box = new QGroupBox(QString::fromUtf8(titre), this);
    auto* l = new QVBoxLayout(box);
    g = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
      boutons[static_cast<size_t>(i)] = new QRadioButton(QString::fromUtf8(kChoix[i]), box);
      boutons[static_cast<size_t>(i)]->setFocusPolicy(Qt::NoFocus);
      g->addButton(boutons[static_cast<size_t>(i)], i);
      l->addWidget(boutons[static_cast<size_t>(i)]);
    }
    choix->addWidget(box);
  };
  groupe(" Forfait", RGforfait, groupeForfait_);
  groupe(" Abandon ", RGabandon, groupeAbandon_);
  gauche->addLayout(choix);
  // idClicked comes from a user's click and not from setChecked, so redrawing the choice does not
  // run the forfeit logic again.
  connect(groupeForfait_, &QButtonGroup::idClicked, this, [this](int id) {
    if (!PreparationEnCours) RGforfaitClick(id);
  });
  connect(groupeAbandon_, &QButtonGroup::idClicked, this, [this](int id) {
    if (!PreparationEnCours) RGabandonClick(id);
  });

  auto* GBsaisie = new QGroupBox(QStringLiteral(" Saisie des scores "), this);
  auto* grille = new QGridLayout(GBsaisie);
  for (int i = 0; i < NB_SETS; ++i) {
    const size_t k = static_cast<size_t>(i);
    Label[k] = new QLabel(QString::number(i + 1), GBsaisie);
    Label[k]->setAlignment(Qt::AlignCenter);
    EditScore[k] = new QLineEdit(GBsaisie);
    EditScore[k]->setObjectName(QStringLiteral("EditScore%1").arg(i + 1));
    EditScore[k]->setMaxLength(3);
    EditScore[k]->setAlignment(Qt::AlignCenter);
    // The filter sees Enter, Tab, Escape and the arrows before the line edit or the dialog can use
    // them.
    EditScore[k]->installEventFilter(this);
    // textEdited is not emitted by setText, so the rewrite does not call itself. setText sends the
    // cursor to the end, hence the position saved and restored for an edit in the middle of the
    // text.
    connect(EditScore[k], &QLineEdit::textEdited, this, [e = EditScore[k]](const QString& t) {
      if (t != t.toUpper()) {
        const int pos = e->cursorPosition();
        e->setText(t.toUpper());
        e->setCursorPosition(pos);
      }
    });
    // Column 0 is kept for the letters of the two sides, so set i sits in column i + 1. Row 2
    // holds the boxes, with side A's letters above in row 1 and side X's below in row 3.
    grille->addWidget(Label[k], 0, i + 1);
    grille->addWidget(EditScore[k], 2, i + 1);
  }
  LBlettresA = new QLabel(GBsaisie);
  LBlettresX = new QLabel(GBsaisie);
  grille->addWidget(LBlettresA, 1, 0);
  grille->addWidget(LBlettresX, 3, 0);
  EditPoint1 = new QLineEdit(GBsaisie);
  EditPoint2 = new QLineEdit(GBsaisie);
  for (QLineEdit* e : {EditPoint1, EditPoint2}) {
    e->setMaxLength(3);
    e->setAlignment(Qt::AlignCenter);
    e->installEventFilter(this);
  }
  grille->addWidget(new QLabel(QStringLiteral("points"), GBsaisie), 0, NB_SETS + 1, 1, 2);
  grille->addWidget(EditPoint1, 2, NB_SETS + 1);
  grille->addWidget(EditPoint2, 2, NB_SETS + 2);
  gauche->addWidget(GBsaisie);

  auto* options = new QHBoxLayout;
  CBsaisieEncontinu = new QCheckBox(QStringLiteral("Saisie en continu"), this);
  CBdeverrouillage = new QCheckBox(QString::fromUtf8("Déverrouiller"), this);
  CBdeverrouillage->setToolTip(QString::fromUtf8("permet de modifier les points  partie si nécessaire."));
  for (QCheckBox* c : {CBsaisieEncontinu, CBdeverrouillage}) {
    c->setFocusPolicy(Qt::NoFocus);
    options->addWidget(c);
  }
  // clicked, unlike toggled, stays silent when the code calls setChecked, so showEvent and
  // DepuisSaisie can set the boxes without running these handlers.
  connect(CBsaisieEncontinu, &QCheckBox::clicked, this, [this] { CBsaisieEncontinuClick(); });
  connect(CBdeverrouillage, &QCheckBox::clicked, this, [this] { CBdeverrouillageClick(); });
  gauche->addLayout(options);

  auto* boutons = new QHBoxLayout;
  const auto bouton = [&](const char* texte, const char* aide) {
    auto* b = new QPushButton(QString::fromUtf8(texte), this);
    // In a QDialog a push button is auto-default, and Enter could then press it instead of only
    // validating a score.
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    if (aide) b->setToolTip(QString::fromUtf8(aide));
    boutons->addWidget(b);
    return b;
  };
  BTNabandonSaisiePartie = bouton(" abandon", "Abandonner et fermer la fenêtre de saisie");
  BTNeffacerScores = bouton("scores", "Effacer les scores");
  BTNeffacerManche = bouton("manche", "Effacer cette manche");
  BTNdetruirePartie = bouton("partie", "Supprimer cette partie");
  BTNsetParSet = bouton("saisie par set", nullptr);
  connect(BTNabandonSaisiePartie, &QPushButton::clicked, this, [this] { BTNabandonSaisiePartieClick(); });
  connect(BTNeffacerScores, &QPushButton::clicked, this, [this] { BTNeffacerScoresClick(); });
  connect(BTNeffacerManche, &QPushButton::clicked, this, [this] { BTNeffacerMancheClick(); });
  connect(BTNdetruirePartie, &QPushButton::clicked, this, [this] { BTNdetruirePartieClick(); });
  connect(BTNsetParSet, &QPushButton::clicked, this, [this] { BTNsetParSetClick(); });
  gauche->addLayout(boutons);

  auto* Panel1 = new QLabel(
      QString::fromUtf8("Tapez un nombre (8 ou -8 par exemple) puis validez avec la touche Entrée"), this);
  Panel1->setWordWrap(true);
  gauche->addWidget(Panel1);

  auto* droite = new QVBoxLayout;
  droite->addWidget(ConstruirePave());
  auto* aide = new QTextBrowser(this);
  aide->setFocusPolicy(Qt::NoFocus);
  aide->setHtml(QString::fromUtf8(kAide));
  droite->addWidget(aide);
  principal->addLayout(droite, 2);
}

QWidget* TFsaisiePartie::ConstruirePave() {
  auto* pave = new QWidget(this);
  pave->setObjectName(QStringLiteral("PaveNumerique"));
  auto* g = new QGridLayout(pave);
  // Each key captures its code and text by value, since the lambda runs long after this function
  // has returned.
  const auto touche = [&](const QString& nom, const QString& texte, int cle, int ligne, int col) {
    auto* b = new QToolButton(pave);
    b->setObjectName(nom);
    b->setText(texte);
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumSize(36, 36);
    connect(b, &QToolButton::clicked, this, [this, cle, texte] { ToucheClavier(cle, texte); });
    g->addWidget(b, ligne, col);
  };
  // Lays the digits out as on a numeric keypad, 7-8-9 on top. For 5: row 2 - 4/3 = 1, column 4 % 3
  // = 1, the centre; for 9: row 2 - 8/3 = 0, column 8 % 3 = 2.
  for (int c = 1; c <= 9; ++c)
    touche(QStringLiteral("T%1").arg(c), QString::number(c), Qt::Key_0 + c, 2 - (c - 1) / 3, (c - 1) % 3);
  touche(QStringLiteral("T0"), QStringLiteral("0"), Qt::Key_0, 3, 0);
  touche(QStringLiteral("Tmoins"), QStringLiteral("-"), Qt::Key_Minus, 3, 1);
  touche(QStringLiteral("Tentree"), QString::fromUtf8("Entrée"), Qt::Key_Enter, 3, 2);
  return pave;
}

// Replays a keypad click as a real key press on the focused widget, so it takes the same path
// through eventFilter as the keyboard. This works because the keypad buttons never take the focus.
void TFsaisiePartie::ToucheClavier(int touche, const QString& texte) {
  QWidget* cible = QApplication::focusWidget();
  // Without a focused widget in this window the click is dropped, so no digit can land in another
  // window.
  if (!cible || cible->window() != this) return;
  const QString t = touche == Qt::Key_Enter ? QStringLiteral("\r") : texte;
  QKeyEvent bas(QEvent::KeyPress, touche, Qt::KeypadModifier, t);
  QKeyEvent haut(QEvent::KeyRelease, touche, Qt::KeypadModifier, t);
  // sendEvent delivers at once, which allows events on the stack. The release goes to the same box
  // even if the press has moved the focus.
  QApplication::sendEvent(cible, &bas);
  QApplication::sendEvent(cible, &haut);
}

void TFsaisiePartie::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Spontaneous events come from the window system, for example on restoring a minimised window;
  // reloading then would lose what is being typed.
  if (e->spontaneous()) return;
  // 0 means no set touched yet: BTNeffacerMancheClick does nothing until a key has been pressed in
  // a set box.
  dernierSet_ = 0;
  PreparationEnCours = true;
  CBsaisieEncontinu->setChecked(false);
  PreparationEnCours = false;
  CBdeverrouillage->setChecked(false);
  const SuiteFenetre suite = saisie_.Afficher(Tag);
  DepuisSaisie();
  // Closing is put off to the next turn of the event loop, because the window is still being shown
  // and a modal loop may not have started yet.
  if (suite == SuiteFenetre::Fermer) QTimer::singleShot(0, this, [this] { Fermer(); });
}

// Reloads match Tag without a show event. Unlike showEvent it leaves dernierSet_ and the
// continuous-entry box alone before the call, and closes at once when asked to.
void TFsaisiePartie::PreparerSaisiePartie() {
  CBdeverrouillage->setChecked(false);
  const SuiteFenetre suite = saisie_.PreparerSaisiePartie(Tag);
  DepuisSaisie();
  if (suite == SuiteFenetre::Fermer) Fermer();
}

// Must run before any operation that depends on the boxes, and before a DepuisSaisie that would
// overwrite unsaved typing. Set boxes hidden by DepuisSaisie were emptied there, so they come back
// as empty texts.
void TFsaisiePartie::VersSaisie() {
  for (size_t i = 0; i < EditScore.size(); ++i) saisie_.sets[i] = Stocke(EditScore[i]->text());
  saisie_.pointsA = Stocke(EditPoint1->text());
  saisie_.pointsX = Stocke(EditPoint2->text());
  // checkedId is -1 when no button is checked; that becomes 0, the "néant" choice.
  saisie_.forfait = std::max(0, groupeForfait_->checkedId());
  saisie_.abandon = std::max(0, groupeAbandon_->checkedId());
  saisie_.saisieEnContinu = CBsaisieEncontinu->isChecked();
}

// Rewrites every box from saisie_, so whatever was typed and not read by VersSaisie is lost.
void TFsaisiePartie::DepuisSaisie() {
  PreparationEnCours = true;
  const SaisiePartie& s = saisie_;
  PNtitre->setText(TexteEcran(s.titre));
  RGforfait[1]->setText(TexteEcran(s.libelleA));
  RGabandon[1]->setText(TexteEcran(s.libelleA));
  RGforfait[2]->setText(TexteEcran(s.libelleX));
  RGabandon[2]->setText(TexteEcran(s.libelleX));
  RGforfait[static_cast<size_t>(std::clamp(s.forfait, 0, 3))]->setChecked(true);
  RGabandon[static_cast<size_t>(std::clamp(s.abandon, 0, 3))]->setChecked(true);
  LBlettresA->setText(TexteEcran(s.lettresA));
  LBlettresX->setText(TexteEcran(s.lettresX));
  for (int i = 0; i < NB_SETS; ++i) {
    const size_t k = static_cast<size_t>(i);
    // With nbChampsSets at 5, boxes 1 to 5 are shown and any later ones are hidden and emptied.
    const bool visible = i < s.nbChampsSets;
    EditScore[k]->setHidden(!visible);
    Label[k]->setHidden(!visible);
    EditScore[k]->setText(visible ? TexteEcran(s.sets[k]) : QString());
  }
  EditPoint1->setText(TexteEcran(s.pointsA));
  EditPoint2->setText(TexteEcran(s.pointsX));
  Lecture(EditPoint1, s.PointsEditables());
  Lecture(EditPoint2, s.PointsEditables());
  CBsaisieEncontinu->setChecked(s.saisieEnContinu);
  Tag = s.numero;
  // the box to correct gets the focus with its text selected: what is typed next replaces it
  QLineEdit* aCorriger = nullptr;
  // focus counts from 1: 3 selects EditScore[2], and NB_SETS + 1 the first points box. Any other
  // value leaves the focus where it is.
  if (s.focus >= 1 && s.focus <= NB_SETS)
    aCorriger = EditScore[static_cast<size_t>(s.focus - 1)];
  else if (s.focus == NB_SETS + 1)
    aCorriger = EditPoint1;
  if (aCorriger) {
    aCorriger->setFocus();
    aCorriger->selectAll();
  }
  PreparationEnCours = false;
}

// The visibility test makes a second call harmless, for instance a deferred one reaching a window
// already closed.
void TFsaisiePartie::Fermer() {
  if (isVisible()) done(QDialog::Accepted);
}

// Carries out what an operation decided. Loading the next match may itself answer PartieSuivante,
// hence the loop; the sheet is redrawn before each move, and the unlock box is cleared so that it
// never carries over to another match.
void TFsaisiePartie::Suivre(SuiteFenetre suite) {
  while (suite == SuiteFenetre::PartieSuivante) {
    if (AfficherFeuilleActive) AfficherFeuilleActive();
    CBdeverrouillage->setChecked(false);
    suite = saisie_.PasserPartieSuivante();
    DepuisSaisie();
  }
  DepuisSaisie();
  if (suite == SuiteFenetre::Fermer) Fermer();
}

// Returning true swallows the key; returning false lets the line edit type it.
bool TFsaisiePartie::eventFilter(QObject* o, QEvent* e) {
  if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(o, e);
  const int touche = static_cast<QKeyEvent*>(e)->key();
  const bool entree = touche == Qt::Key_Return || touche == Qt::Key_Enter;
  if (o == EditPoint1 || o == EditPoint2) {
    if (touche == Qt::Key_Escape) {
      reject();
      return true;
    }
    if (!entree) return false;
    // Enter in the first points box only moves on; nothing is read until Enter in the second,
    // which submits both.
    if (o == EditPoint1) {
      EditPoint2->setFocus();
    } else {
      VersSaisie();
      Suivre(saisie_.EntreeDansPointsX());
    }
    return true;
  }
  for (int i = 0; i < NB_SETS; ++i) {
    if (o != EditScore[static_cast<size_t>(i)]) continue;
    const int champ = i + 1;
    switch (touche) {
      // Tab and Backtab do not walk through the boxes: from any set they return to the first and
      // validate it as Enter would.
      case Qt::Key_Tab:
      case Qt::Key_Backtab:
        EditScore[0]->setFocus();
        dernierSet_ = 1;
        VersSaisie();
        Suivre(saisie_.EntreeDansSet(1));
        return true;
      case Qt::Key_Return:
      case Qt::Key_Enter:
      case Qt::Key_Right:
        // Remembers the set validated, not the one focused next: after Enter in set 3 the "manche"
        // button still clears set 3, until a key is pressed in another set box.
        dernierSet_ = champ;
        VersSaisie();
        Suivre(saisie_.EntreeDansSet(champ));
        return true;
      case Qt::Key_Escape:
        reject();
        return true;
      // Goes back without validating. From set 3 the focus goes to index 1, the second box, and
      // dernierSet_ becomes 2; from set 1 nothing moves and it stays at 1.
      case Qt::Key_Left:
        if (champ >= 2) EditScore[static_cast<size_t>(champ - 2)]->setFocus();
        dernierSet_ = std::max(1, champ - 1);
        return true;
      default:
        dernierSet_ = champ;
        return false;
    }
  }
  return QDialog::eventFilter(o, e);
}

// A forfeit can settle the match, so its result goes through Suivre and may close the window or
// load the next match.
void TFsaisiePartie::RGforfaitClick(int choix) {
  VersSaisie();
  Suivre(saisie_.ChoisirForfait(choix));
}

// Only redraws: scores can still be typed after a retirement, so this choice neither closes the
// window nor changes match.
void TFsaisiePartie::RGabandonClick(int choix) {
  VersSaisie();
  saisie_.ChoisirAbandon(choix);
  DepuisSaisie();
}

// Only the flag is copied; the scores already typed stay in their boxes and are read at the next
// validation.
void TFsaisiePartie::CBsaisieEncontinuClick() {
  saisie_.saisieEnContinu = CBsaisieEncontinu->isChecked();
  if (saisie_.saisieEnContinu) EditScore[0]->setFocus();
}

// Changes only the state of the two points boxes. Without a DepuisSaisie, the texts and the focus
// stay as they are.
void TFsaisiePartie::CBdeverrouillageClick() {
  VersSaisie();
  saisie_.Deverrouiller(CBdeverrouillage->isChecked());
  Lecture(EditPoint1, saisie_.PointsEditables());
  Lecture(EditPoint2, saisie_.PointsEditables());
}

void TFsaisiePartie::BTNsetParSetClick() {
  VersSaisie();
  const SuiteFenetre suite = saisie_.SaisieParSet();
  DepuisSaisie();
  if (suite == SuiteFenetre::Fermer) Fermer();
}

void TFsaisiePartie::BTNeffacerScoresClick() {
  // The forfeit and other choices are read first, since the redraw below rewrites them along with
  // the erased scores.
  VersSaisie();
  saisie_.EffacerScores();
  DepuisSaisie();
}

// Empties the box only; saisie_ learns of it at the next VersSaisie.
void TFsaisiePartie::BTNeffacerMancheClick() {
  if (dernierSet_ < 1 || dernierSet_ > NB_SETS) return;
  QLineEdit* e = EditScore[static_cast<size_t>(dernierSet_ - 1)];
  e->clear();
  e->setFocus();
}

// The boxes are not read, as the match is reloaded after the deletion. The sheet and the secondary
// screens are refreshed in between, each only if its callback is set, and the window closes
// whatever the reload answers.
void TFsaisiePartie::BTNdetruirePartieClick() {
  saisie_.SupprimerScorePartie();
  if (AfficherFeuilleActive) AfficherFeuilleActive();
  if (RafraichirEcransSecondaires) RafraichirEcransSecondaires();
  saisie_.PreparerSaisiePartie(Tag);
  DepuisSaisie();
  Fermer();
}

void TFsaisiePartie::BTNabandonSaisiePartieClick() {
  saisie_.AbandonnerSaisie();
  Fermer();
}
