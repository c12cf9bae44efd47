/*
 * Collects the workbook path, worksheet name and row numbers for an import and leaves them in its
 * fields for the caller to read. Tag works in both directions: the caller sets it before showing
 * to choose between a single row and a range, and the two buttons overwrite it with the outcome.
 * It must therefore be set again before the dialog is reused. Typing in the single-row field
 * passes through a key filter.
 */
#include "bases/ui/TFsaisieJoueursExcel.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include "bases/lecture_excel.h"
#include "core/tdata.h"
#include "platform/cp1252.h"
#include "platform/ui/texte_ecran.h"

TFsaisieJoueursExcel::TFsaisieJoueursExcel(TDATA& d, QWidget* parent) : QDialog(parent), d_(d) {
  setObjectName("TFsaisieJoueursExcel");
  // With CustomizeWindowHint only the listed parts are drawn, so the title bar has no system menu
  // or close button.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* l = new QVBoxLayout(this);
  auto* rappel = new QLabel(QString::fromUtf8("Rappel : le fichier Excel doit être fermé"), this);
  rappel->setAlignment(Qt::AlignCenter);
  rappel->setAutoFillBackground(true);
  // the stored colour 2603261 ($27B8FD) holds blue, green, red from its high byte: orange
  rappel->setStyleSheet("background-color: #FDB827; font-weight: bold;");
  l->addWidget(rappel);
  auto* fichier = new QGridLayout;
  BTNexcel = new QPushButton(QString::fromUtf8("Choix du fichier Excel"), this);
  BTNexcel->setObjectName("BTNexcel");
  EfichierExcel = new QLineEdit(this);
  EfichierExcel->setObjectName("EfichierExcel");
  EfichierExcel->setReadOnly(true);
  EfichierExcel->setStyleSheet("background-color: #C0C0C0;");
  // Excel's French default name for a first worksheet, filled in to spare typing.
  EnomFeuille = new QLineEdit("Feuil1", this);
  EnomFeuille->setObjectName("EnomFeuille");
  fichier->addWidget(BTNexcel, 0, 0);
  fichier->addWidget(EfichierExcel, 0, 1);
  fichier->addWidget(new QLabel("Nom de la feuille", this), 1, 0);
  fichier->addWidget(EnomFeuille, 1, 1);
  l->addLayout(fichier);
  PNequipe = new QWidget(this);
  PNequipe->setObjectName("PNequipe");
  auto* pl = new QHBoxLayout(PNequipe);
  EnroLigne = new QLineEdit(PNequipe);
  EnroLigne->setObjectName("EnroLigne");
  // Lets eventFilter see each key before the field handles it.
  EnroLigne->installEventFilter(this);
  pl->addWidget(new QLabel(QString::fromUtf8("N° de la ligne"), PNequipe));
  pl->addWidget(EnroLigne);
  l->addWidget(PNequipe);
  GBtableau = new QGroupBox(this);
  GBtableau->setObjectName("GBtableau");
  auto* gl = new QGridLayout(GBtableau);
  EnroDebut = new QLineEdit(GBtableau);
  EnroDebut->setObjectName("EnroDebut");
  EnroFin = new QLineEdit(GBtableau);
  EnroFin->setObjectName("EnroFin");
  gl->addWidget(
      new QLabel(QString::fromUtf8("n° de la première ligne du tableau\r\nsur le fichier Excel"), GBtableau),
      0, 0);
  gl->addWidget(EnroDebut, 0, 1);
  gl->addWidget(
      new QLabel(QString::fromUtf8("n° de la dernière ligne du tableau\r\nsur le fichier Excel"), GBtableau),
      1, 0);
  gl->addWidget(EnroFin, 1, 1);
  l->addWidget(GBtableau);
  auto* boutons = new QHBoxLayout;
  BTNvalider = new QPushButton("  enregistrer", this);
  BTNvalider->setObjectName("BTNvalider");
  BTNabandon = new QPushButton("  abandon", this);
  BTNabandon->setObjectName("BTNabandon");
  boutons->addWidget(BTNvalider);
  boutons->addWidget(BTNabandon);
  l->addLayout(boutons);
  connect(BTNexcel, &QPushButton::clicked, this, &TFsaisieJoueursExcel::BTNexcelClick);
  // Tag is written before accept, so the outcome is in place when the modal call returns.
  connect(BTNvalider, &QPushButton::clicked, this, [this] {
    Tag = 1;
    accept();
  });
  connect(BTNabandon, &QPushButton::clicked, this, [this] {
    Tag = 0;
    reject();
  });
}

// The mode is applied here and not in the constructor, because the caller can set Tag only once
// the object exists. With Tag 0 the single-row field shows; with Tag 2, for example, the first and
// last row fields do.
void TFsaisieJoueursExcel::showEvent(QShowEvent* e) {
  setWindowTitle(QString::fromUtf8("Saisie des joueurs à partir d'un fichier Excel"));
  PNequipe->setVisible(Tag == 0);
  GBtableau->setVisible(Tag != 0);
  // Centres the dialog on its parent. For a top-level parent at (100, 100) sized 800 by 600, the
  // centre is (499, 399); a 400 by 300 dialog has its own at (199, 149), so it moves to (300,
  // 250).
  if (parentWidget()) move(parentWidget()->geometry().center() - rect().center());
  QDialog::showEvent(e);
}

void TFsaisieJoueursExcel::BTNexcelClick() {
  const auto f = d_.Messages.ChoisirFichier(talvo::ModeFichier::Ouvrir,
                                            "Charger le fichier des inscriptions au format Excel",
                                            DossierExcel(d_), "Fichiers Excel |*.xlsx; *.xls");
  // A cancelled choice leaves the path already displayed unchanged.
  if (!f) {
    d_.Messages.Avertir(talvo::cp("Le fichier n'a pas été trouvé.\rAbandon"));
    return;
  }
  EfichierExcel->setText(talvo::CheminEcran(*f));
}

// Returning false lets a key through to the field and true swallows it. Only key presses in
// EnroLigne are judged; other objects and events go to the base class.
bool TFsaisieJoueursExcel::eventFilter(QObject* o, QEvent* e) {
  if (o == EnroLigne && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    // Backspace is tested by key code, since its text is neither a digit nor a separator.
    if (k->key() == Qt::Key_Backspace) return false;
    const QString t = k->text();
    const QString sep = QLocale().decimalPoint();
    if (t.size() == 1 && t[0].isDigit()) return false;
    if (t == ".") return false;
    // The locale's decimal sign passes once. Where it is a comma, "12" accepts one and becomes
    // "12,", and a second comma is dropped.
    if (t == sep && !EnroLigne->text().contains(sep)) return false;
    return true;  // any other key is dropped
  }
  return QDialog::eventFilter(o, e);
}
