/*
 * Collects the print options for game sheets in four radio groups and a text field for the
 * selected numbers. A button's id in its group is its position in the list, and the accessors turn
 * these ids into the choices that the jobs read. The options go back to their defaults at each
 * show. The ok button checks that the text agrees with the chosen mode, and the window stays open
 * with a warning until it does.
 */
#include "editions/ui/TFchoixEditionFichesParties.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QValidator>

#include "core/tdata.h"
#include "editions/fiches_parties.h"
#include "platform/cp1252.h"
#include "platform/ui/texte_ecran.h"

namespace {

// Keeps only the characters the selection accepts.
class ValideurSelection : public QValidator {
 public:
  using QValidator::QValidator;
  // Invalid, rather than Intermediate, makes the line edit refuse the change at once, typed or
  // pasted. The order of the text is not judged here: "8-;" may pass if its characters do, and the
  // analysis on ok decides. The test on 127 comes first so that the cast to char cannot turn a
  // wider character into an accepted one.
  State validate(QString& s, int&) const override {
    for (QChar c : s)
      if (c.unicode() > 127 || !talvo::editions::CaractereSelection(static_cast<char>(c.unicode())))
        return Invalid;
    return Acceptable;
  }
};

// The ids given here, 0 for the first item and upward, are what Selection(), Inverse(),
// SansDoubles() and A6() compare with, so reordering the items changes their meaning. The items
// must not be empty, since button 0 is checked without a test. The frame is handed back through
// boite only for a caller that has to enable or disable it.
QButtonGroup* Groupe(QWidget* parent, QVBoxLayout* l, const char* nom, const QString& titre,
                     const QStringList& items, QGroupBox** boite = nullptr) {
  auto* g = new QGroupBox(titre, parent);
  g->setObjectName(nom);
  auto* vl = new QVBoxLayout(g);
  auto* b = new QButtonGroup(g);
  b->setObjectName(nom);
  for (int i = 0; i < items.size(); ++i) {
    auto* r = new QRadioButton(items[i], g);
    b->addButton(r, i);
    vl->addWidget(r);
  }
  b->button(0)->setChecked(true);
  l->addWidget(g);
  if (boite) *boite = g;
  return b;
}

}  // namespace

TFchoixEditionFichesParties::TFchoixEditionFichesParties(TDATA& d, QWidget* parent) : QDialog(parent), d_(d) {
  setObjectName("TFchoixEditionFichesParties");
  setWindowTitle("fiches de parties");
  auto* l = new QVBoxLayout(this);
  RGselection = Groupe(this, l, "RGselection", QString(),
                       {"toutes les fiches", QString::fromUtf8("une sélection de fiches"), "fiches vierges"});
  auto* PNselection = new QWidget(this);
  PNselection->setObjectName("PNselection");
  auto* pl = new QVBoxLayout(PNselection);
  Eselection = new QLineEdit(PNselection);
  Eselection->setObjectName("Eselection");
  Eselection->setValidator(new ValideurSelection(Eselection));
  pl->addWidget(Eselection);
  Memo1 = new QPlainTextEdit(PNselection);
  Memo1->setObjectName("Memo1");
  Memo1->setReadOnly(true);
  Memo1->setPlainText(
      QString::fromUtf8("  \n  Sélection \n\n     exemple 3; 5-8; 12\n     signifie 3; 5; 6; 7; 8; 12"));
  pl->addWidget(Memo1);
  l->addWidget(PNselection);
  RGordre = Groupe(this, l, "RGordre", QString(), {"ordre des feuilles", "ordre inverse des feuilles"});
  RGdoubles =
      Groupe(this, l, "RGdoubles", QString(),
             {QString::fromUtf8("avec doubles éventuels"), QString::fromUtf8("sans doubles éventuels")},
             &RGdoublesBoite);
  RGformat = Groupe(this, l, "RGformat", "   papier   ", {"format A4", "format A6"});
  auto* bl = new QHBoxLayout;
  BTNok = new QPushButton("   ok", this);
  BTNok->setObjectName("BTNok");
  BTNabandon = new QPushButton("   abandon", this);
  BTNabandon->setObjectName("BTNabandon");
  bl->addWidget(BTNok);
  bl->addWidget(BTNabandon);
  l->addLayout(bl);
  // idClicked comes from a user's click only; setChecked in code does not emit it, so FormShow has
  // to restore the doubles box itself.
  connect(RGselection, &QButtonGroup::idClicked, this, [this] { RGselectionClick(); });
  connect(BTNok, &QPushButton::clicked, this, &TFchoixEditionFichesParties::BTNokClick);
  connect(BTNabandon, &QPushButton::clicked, this, &TFchoixEditionFichesParties::BTNabandonClick);
}

// checkedId() is -1 when no button is checked; that reads as 0, every sheet.
int TFchoixEditionFichesParties::Selection() const { return std::max(0, RGselection->checkedId()); }
bool TFchoixEditionFichesParties::Inverse() const { return RGordre->checkedId() == 1; }
bool TFchoixEditionFichesParties::SansDoubles() const { return RGdoubles->checkedId() == 1; }
bool TFchoixEditionFichesParties::A6() const { return RGformat->checkedId() == 1; }
std::vector<int> TFchoixEditionFichesParties::Numeros() const { return numeros_; }
void TFchoixEditionFichesParties::ChoisirA4() { RGformat->button(0)->setChecked(true); }

void TFchoixEditionFichesParties::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  FormShow();
}

void TFchoixEditionFichesParties::FormShow() {
  RGselection->button(0)->setChecked(true);
  RGordre->button(0)->setChecked(true);
  RGdoubles->button(0)->setChecked(true);
  RGformat->button(0)->setChecked(true);
  Eselection->clear();
  RGdoublesBoite->setEnabled(true);
}

// The doubles choice applies to mode 0 only. The other modes put it back to its first button
// before greying the box, so SansDoubles() cannot stay true from an earlier click.
void TFchoixEditionFichesParties::RGselectionClick() {
  if (Selection() == 0) {
    RGdoublesBoite->setEnabled(true);
    return;
  }
  RGdoubles->button(0)->setChecked(true);
  RGdoublesBoite->setEnabled(false);
}

void TFchoixEditionFichesParties::BTNokClick() {
  using namespace talvo::editions;
  // Cleared before any check, so a refused entry or another mode leaves no numbers from an earlier
  // confirmation.
  numeros_.clear();
  if (Selection() == 1) {
    Tag = 0;
    const std::string propre = NettoyerSelection(talvo::Stocke(Eselection->text()));
    // The cleaned text is shown again, so the user sees exactly what is analysed and, after an
    // error, corrects that text.
    Eselection->setText(talvo::VersEcran(propre));
    const talvo::editions::Selection s = AnalyserSelection(propre);
    if (s.erreur == ErreurSelection::Vide) {
      d_.Messages.Avertir(talvo::cp("Aucune sélection"));
      return;
    }
    if (s.erreur == ErreurSelection::Piece) {
      d_.Messages.Avertir(talvo::cp("Erreur dans la chaine de sélection des fiches"));
      return;
    }
    numeros_ = s.numeros;
  } else if (!Eselection->text().trimmed().isEmpty()) {
    // Numbers left in the field while mode 0 or 2 is chosen are ambiguous: "3" with "toutes les
    // fiches" is refused rather than silently ignored. Blanks alone count as empty.
    d_.Messages.Avertir(talvo::cp("incohérence entre choix et sélection"));
    return;
  }
  Tag = 1;
  accept();
}

void TFchoixEditionFichesParties::BTNabandonClick() {
  Tag = 0;
  reject();
}
