/*
 * Moves the match header between the widgets and a ChampsEntete value, leaving the decisions to
 * free functions. Most handlers run the same circuit: Lire takes a snapshot of the controls, a
 * logic function edits that copy, and Ecrire puts it back and ends with Afficher, which sets
 * visibility, enabling and colours. champs_ carries what no input control can give back, so Lire
 * starts from it and Ecrire replaces it. Showing the window refills the whole header before it is
 * sized. enCours_ keeps the handlers that run when a field is left from starting again while one
 * of them may be showing a message.
 */
#include "entry/ui/TFsaisieRencontre.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "core/tdata.h"
#include "platform/cp1252.h"
#include "platform/ui/champ_date.h"
#include "platform/ui/champ_stocke.h"
#include "platform/ui/fermeture_fenetre.h"
#include "platform/ui/texte_ecran.h"

namespace {

using talvo::Stocke;
using talvo::VersEcran;

// Keeps the order of the stored texts, so an index in the vector is also the radio button's index
// in a GroupeRadio.
QStringList Items(const std::vector<std::string>& v) {
  QStringList l;
  for (const std::string& s : v) l << VersEcran(s);
  return l;
}

// Day zero of the header's date numbers: 1 January 1900 is 2 and 15 March 2023 is 45000. Reading
// and writing the date must both count from here, or dates shift at each pass.
const QDate kOrigine(1899, 12, 30);
// Pixels held back for the title bar in AjusterTaille, since the screen's available area does not
// allow for the window's own frame.
constexpr int kBarreTitre = 40;

// Only the Base role, the background of the box, changes; the copied palette keeps the others.
// fromRgb ignores the alpha byte, so 0xC0C0C0 gives an opaque grey.
void Colorer(QLineEdit* e, uint32_t rgb) {
  QPalette p = e->palette();
  p.setColor(QPalette::Base, QColor::fromRgb(rgb));
  e->setPalette(p);
}

// Capitals of the letters whose capital the code page holds (a "µ" stays as typed).
QString Majuscules(const QString& t) {
  QString r;
  for (const QChar c : t) {
    const QString m = QString(c).toUpper();
    // The size test keeps one character for one: "ß" would become "SS", so it stays as typed. "é"
    // becomes "É". With the length unchanged, the cursor position saved by the caller stays right.
    r += m.size() == 1 && talvo::TientEnCp1252(m.toStdString()) ? m : QString(c);
  }
  return r;
}

// A box stored in the sheet's column (none: a text checked before it is stored), with no more than
// the column keeps and only what the code page holds.
QLineEdit* Champ(QWidget* parent, TDATA& d, const char* nom, const char* colonne, bool majuscules) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(nom);
  // An empty name, not a null pointer, means "no column": the test reads the first character.
  if (*colonne)
    talvo::ChampStocke(*e, d.Messages, d.CDSfeuilles, colonne);
  else
    talvo::ChampStocke(*e, d.Messages);
  // textEdited comes from typing and not from setText, so the rewrite below does not call itself
  // and texts put in by Ecrire keep their case.
  if (majuscules)
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
      // setText sends the cursor to the end; without this, a letter typed in the middle of a word
      // would throw the user out of place.
      const int curseur = e->cursorPosition();
      e->setText(Majuscules(t));
      e->setCursorPosition(curseur);
    });
  return e;
}

// For values the program fills in: the text can be selected and copied but not typed over, and the
// grey shows it.
QLineEdit* ChampLecture(QWidget* parent, const char* nom) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(nom);
  e->setReadOnly(true);
  Colorer(e, 0xC0C0C0);
  return e;
}

}  // namespace

// ------------------------------------------------ GroupeRadio

GroupeRadio::GroupeRadio(const QString& titre, const QStringList& items, int colonnes, QWidget* parent)
    : QGroupBox(titre, parent), boutons_(new QButtonGroup(this)), colonnes_(colonnes) {
  // The grid must exist before SetItems, which takes it back through layout() with an unchecked
  // cast.
  new QGridLayout(this);
  SetItems(items);
  connect(boutons_, &QButtonGroup::idClicked, this, &GroupeRadio::Clicked);
}

// Replaces all the buttons, so the selection is lost and the caller must set it again. The new ids
// are the positions in the list, which ItemIndex and SetItemIndex rely on.
void GroupeRadio::SetItems(const QStringList& items) {
  // buttons() returns a list of its own, so removing and deleting inside the loop does not disturb
  // the iteration.
  for (QAbstractButton* b : boutons_->buttons()) {
    boutons_->removeButton(b);
    delete b;
  }
  auto* grille = static_cast<QGridLayout*>(layout());
  for (int i = 0; i < items.size(); ++i) {
    auto* b = new QRadioButton(items[i], this);
    boutons_->addButton(b, i);
    // Filled row by row: with 4 columns, item 5 goes to row 1, column 1. A column count of zero or
    // less puts one item on each row.
    grille->addWidget(b, colonnes_ > 0 ? i / colonnes_ : i, colonnes_ > 0 ? i % colonnes_ : 0);
  }
}

// Gives -1 when nothing is checked, the same value SetItemIndex takes to clear the group.
int GroupeRadio::ItemIndex() const { return boutons_->checkedId(); }

// An index without a button, such as -1, clears the selection. setChecked does not emit idClicked,
// so Clicked is not raised and Ecrire can call this without starting the click handlers.
void GroupeRadio::SetItemIndex(int i) {
  if (QAbstractButton* b = boutons_->button(i)) {
    b->setChecked(true);
  } else if (QAbstractButton* coche = boutons_->checkedButton()) {
    // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted for that
    // one change.
    boutons_->setExclusive(false);
    coche->setChecked(false);
    boutons_->setExclusive(true);
  }
}

// An unknown index gives a null string instead of failing.
QString GroupeRadio::ItemText(int i) const {
  const QAbstractButton* b = boutons_->button(i);
  return b ? b->text() : QString();
}

int GroupeRadio::Count() const { return static_cast<int>(boutons_->buttons().size()); }

// ------------------------------------------------ TFsaisieRencontre

TFsaisieRencontre::TFsaisieRencontre(TDATA& d, ContexteEntete& contexte, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      d_(d),
      contexte_(contexte) {
  // CustomizeWindowHint drops the default title bar buttons, leaving just the caption.
  setObjectName("TFsaisieRencontre");
  setWindowTitle(QString::fromUtf8(" Saisie du bloc \"rencontre\""));

  champLieuRencontre = Champ(this, d_, "champLieuRencontre", "LIEURENCONTRE", true);
  EsaisieOrganisme = Champ(this, d_, "EsaisieOrganisme", "", true);
  EsaisieOrganisme->setMaxLength(3);  // an organism code: "FED", "L07"
  EsaisieOrganisme->setToolTip("Code organisme :\nFED\nZxx\nLxx\nDxx\nexemple : L07 LIGUE DU CENTRE");
  champLigueRencontre = ChampLecture(this, "champLigueRencontre");
  LBorganisme = new QLabel("Organisme", this);
  LBorganisme->setObjectName("LBorganisme");
  // Starts empty: Ecrire fills it from the shortcuts carried by the header value.
  RGorga = new GroupeRadio({}, {}, 4, this);
  RGorga->setObjectName("RGorga");
  RGrencontreVORK =
      new GroupeRadio({}, Items({"rencontre VORK", talvo::cp("rencontre non gérée par la VORK")}), 1, this);
  RGrencontreVORK->setObjectName("RGrencontreVORK");
  champDateRencontre = new talvo::ChampDate(d_.Messages, this);
  champDateRencontre->setObjectName("champDateRencontre");
  champHeure = Champ(this, d_, "champHeure", "", true);
  champMinutes = Champ(this, d_, "champMinutes", "", true);
  champDivisionRencontre = Champ(this, d_, "champDivisionRencontre", "DIVISIONRENCONTRE", false);
  champPouleRencontre = Champ(this, d_, "champPouleRencontre", "POULERENCONTRE", true);
  champNumeroJournee = Champ(this, d_, "champNumeroJournee", "NUMEROJOURNEE", true);
  champTour = Champ(this, d_, "champTour", "", true);
  RGjourTour = new GroupeRadio("  affichage  ", Items({talvo::cp("journée"), "tour"}), 2, this);
  RGjourTour->setObjectName("RGjourTour");
  champPhase = Champ(this, d_, "champPhase", "PHASE", false);
  RadioGroupNiveau = new GroupeRadio("Niveau", Items(NiveauxRencontre()), 4, this);
  RadioGroupNiveau->setObjectName("RadioGroupNiveau");
  RadioGroupNiveau->setEnabled(false);
  RadioGroupTypeRencontre = new GroupeRadio("Type de rencontre", Items(GenresRencontre()), 3, this);
  RadioGroupTypeRencontre->setObjectName("RadioGroupTypeRencontre");
  champtitreGeneral = Champ(this, d_, "champtitreGeneral", "TITREGENERAL", false);
  champtitreGeneral->setText("Championnat par Equipes");
  RGmanches =
      new GroupeRadio("Manches gagnantes", {"1 manche", "2 manches", "3 manches", "4 manches"}, 4, this);
  RGmanches->setObjectName("RGmanches");
  // The index is one less than the number of sets: 2 selects "3 manches".
  RGmanches->SetItemIndex(2);
  RGcomptage = new GroupeRadio(
      QString::fromUtf8("Décompte des points partie"),
      Items({talvo::cp("une victoire : 1 point / une défaite : 0 point"),
             talvo::cp("une victoire : 2 points / une défaite : 1 point / un forfait : 0 point"),
             "autre cas"}),
      1, this);
  RGcomptage->setObjectName("RGcomptage");
  champPointsRencontre = Champ(this, d_, "champPointsRencontre", "", true);
  RGscoreAcquis = new GroupeRadio("Score acquis", {"non", "oui"}, 2, this);
  RGscoreAcquis->setObjectName("RGscoreAcquis");
  EidentifiantRencontre = ChampLecture(this, "EidentifiantRencontre");
  Eregle = ChampLecture(this, "Eregle");
  BTNlireRegle = new QPushButton(QString::fromUtf8("Lire la règle"), this);
  BTNlireRegle->setObjectName("BTNlireRegle");
  BTNsauvegarderRencontre = new QPushButton("Enregistrer", this);
  BTNsauvegarderRencontre->setObjectName("BTNsauvegarderRencontre");
  BTNabandonRencontre = new QPushButton("   abandonner", this);
  BTNabandonRencontre->setObjectName("BTNabandonRencontre");

  // layout
  GBidentifiant = new QGroupBox("Rencontre", this);
  GBidentifiant->setObjectName("GBidentifiant");
  // Adding the widgets to this layout makes the box their parent, although they were created on
  // the dialog. Hiding GBidentifiant therefore hides them with it; GBcomptage works the same way.
  auto* gi = new QHBoxLayout(GBidentifiant);
  gi->addWidget(EidentifiantRencontre);
  gi->addWidget(Eregle, 1);
  gi->addWidget(BTNlireRegle);
  GBcomptage = new QGroupBox(this);
  GBcomptage->setObjectName("GBcomptage");
  auto* gc = new QGridLayout(GBcomptage);
  gc->addWidget(RGcomptage, 0, 0, 1, 2);
  gc->addWidget(new QLabel("Points rencontre", GBcomptage), 1, 0);
  gc->addWidget(champPointsRencontre, 1, 1);
  gc->addWidget(RGscoreAcquis, 2, 0, 1, 2);

  auto* g = new QGridLayout;
  int ligne = 0;
  // A single field spans columns 1 and 2, while a pair takes one column each. The row counter
  // moves on by itself here; rows added by hand must do it themselves.
  auto rangee = [&](const char* libelle, QWidget* w, QWidget* w2 = nullptr) {
    g->addWidget(new QLabel(QString::fromUtf8(libelle), this), ligne, 0);
    g->addWidget(w, ligne, 1, 1, w2 ? 1 : 2);
    if (w2) g->addWidget(w2, ligne, 2);
    ++ligne;
  };
  g->addWidget(RGrencontreVORK, ligne++, 0, 1, 3);
  g->addWidget(GBidentifiant, ligne++, 0, 1, 3);
  rangee("Lieu de la rencontre", champLieuRencontre);
  // Built by hand because its label is a member that Ecrire retitles and Afficher hides. The three
  // cells share one row, so the counter moves only with the last.
  g->addWidget(LBorganisme, ligne, 0);
  g->addWidget(EsaisieOrganisme, ligne, 1);
  g->addWidget(champLigueRencontre, ligne++, 2);
  g->addWidget(RGorga, ligne++, 0, 1, 3);
  rangee("Date", champDateRencontre);
  rangee("Heure / minutes", champHeure, champMinutes);
  rangee("Division", champDivisionRencontre);
  rangee("Poule", champPouleRencontre);
  rangee("Journée / tour", champNumeroJournee, champTour);
  g->addWidget(RGjourTour, ligne++, 0, 1, 3);
  rangee("Phase", champPhase);
  g->addWidget(RadioGroupNiveau, ligne++, 0, 1, 3);
  g->addWidget(RadioGroupTypeRencontre, ligne++, 0, 1, 3);
  rangee("Titre", champtitreGeneral);
  g->addWidget(RGmanches, ligne++, 0, 1, 3);
  g->addWidget(GBcomptage, ligne++, 0, 1, 3);
  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  boutons->addWidget(BTNabandonRencontre);
  boutons->addWidget(BTNsauvegarderRencontre);
  // the fields scroll when the screen is too short for them; the spare height goes below the
  // fields, so that no box stretches when the federation-only ones are hidden
  auto* contenu = new QWidget;
  contenu->setObjectName("contenu");
  auto* vc = new QVBoxLayout(contenu);
  vc->setContentsMargins(0, 0, 0, 0);
  // Nesting the grid here moves its widgets from the dialog to contenu, so that they scroll with
  // it and count in its size hint, which AjusterTaille reads.
  vc->addLayout(g);
  vc->addStretch(1);
  Defilement = new QScrollArea(this);
  Defilement->setObjectName("Defilement");
  Defilement->setFrameShape(QFrame::NoFrame);
  Defilement->setWidgetResizable(true);
  // With no horizontal bar, the window must be wide enough for the fields and the vertical bar
  // together; AjusterTaille adds both.
  Defilement->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The scroll area takes ownership of contenu, whose layout has to be in place by now for it to
  // be shown properly.
  Defilement->setWidget(contenu);
  auto* v = new QVBoxLayout(this);
  v->addWidget(Defilement, 1);
  v->addLayout(boutons);

  // reactions
  connect(BTNsauvegarderRencontre, &QPushButton::clicked, this,
          &TFsaisieRencontre::BTNsauvegarderRencontreClick);
  connect(BTNabandonRencontre, &QPushButton::clicked, this, &TFsaisieRencontre::BTNabandonRencontreClick);
  talvo::FermerCommeBouton(*this, *BTNabandonRencontre);
  connect(BTNlireRegle, &QPushButton::clicked, this, &TFsaisieRencontre::BTNlireRegleClick);
  connect(RGcomptage, &GroupeRadio::Clicked, this, &TFsaisieRencontre::RGcomptageClick);
  connect(RGrencontreVORK, &GroupeRadio::Clicked, this, &TFsaisieRencontre::RGrencontreVORKClick);
  connect(RGorga, &GroupeRadio::Clicked, this, &TFsaisieRencontre::RGorgaClick);
  connect(champPointsRencontre, &QLineEdit::editingFinished, this,
          &TFsaisieRencontre::champPointsRencontreExit);
  connect(champHeure, &QLineEdit::editingFinished, this, &TFsaisieRencontre::champHeureExit);
  connect(champMinutes, &QLineEdit::editingFinished, this, &TFsaisieRencontre::champMinutesExit);
  connect(champDateRencontre, &talvo::ChampDate::dateChanged, this,
          &TFsaisieRencontre::champDateRencontreChange);
  connect(champDivisionRencontre, &QLineEdit::textChanged, this,
          &TFsaisieRencontre::champDivisionRencontreChange);
  for (QLineEdit* e : {champPouleRencontre, champNumeroJournee, champTour})
    connect(e, &QLineEdit::textChanged, this, &TFsaisieRencontre::champPouleRencontreChange);
  connect(EsaisieOrganisme, &QLineEdit::editingFinished, this, &TFsaisieRencontre::EsaisieOrganismeExit);
  EsaisieOrganisme->installEventFilter(this);
  // Puts visibility, enabling and colours in line with the default values before the first
  // showing.
  Afficher(champs_);
}

ChampsEntete TFsaisieRencontre::Lire() const {
  // Starts from the last value written, because the identifiers, the loaded-rule flag, the colours
  // and the shortcuts are not read from controls. An empty ChampsEntete would lose them at the
  // next Ecrire.
  ChampsEntete c = champs_;
  c.lieu = Stocke(champLieuRencontre->text());
  c.codeOrganisme = Stocke(EsaisieOrganisme->text());
  c.libelleOrganisme = Stocke(champLigueRencontre->text());
  c.motOrganisme = Stocke(LBorganisme->text());
  c.vork = RGrencontreVORK->ItemIndex();
  // Whole days only; the time travels apart, as the two texts below.
  c.date = static_cast<double>(kOrigine.daysTo(champDateRencontre->date()));
  c.heures = Stocke(champHeure->text());
  c.minutes = Stocke(champMinutes->text());
  c.division = Stocke(champDivisionRencontre->text());
  c.poule = Stocke(champPouleRencontre->text());
  c.journee = Stocke(champNumeroJournee->text());
  c.tour = Stocke(champTour->text());
  c.phase = Stocke(champPhase->text());
  c.jourTour = RGjourTour->ItemIndex();
  c.niveau = RadioGroupNiveau->ItemIndex();
  c.genre = RadioGroupTypeRencontre->ItemIndex();
  c.titre = Stocke(champtitreGeneral->text());
  c.manches = RGmanches->ItemIndex();
  c.comptage = RGcomptage->ItemIndex();
  c.points = Stocke(champPointsRencontre->text());
  c.scoreAcquis = RGscoreAcquis->ItemIndex();
  return c;
}

void TFsaisieRencontre::Ecrire(const ChampsEntete& c) {
  // Done before any control is touched, because the division and pool texts set below fire
  // textChanged, whose handlers write their colours into champs_.
  champs_ = c;
  // Keeps champDateRencontreChange from overwriting the date just taken from c.
  const QSignalBlocker b1(champDateRencontre);
  champLieuRencontre->setText(VersEcran(c.lieu));
  EsaisieOrganisme->setText(VersEcran(c.codeOrganisme));
  champLigueRencontre->setText(VersEcran(c.libelleOrganisme));
  LBorganisme->setText(VersEcran(c.motOrganisme));
  QStringList raccourcis = Items(c.raccourcis);
  // The texts are compared only when the counts agree, so each index exists on both sides. An
  // unchanged list is left alone, as SetItems would destroy the buttons and their selection.
  if (raccourcis.size() != RGorga->Count() || [&] {
        for (int i = 0; i < raccourcis.size(); ++i)
          if (RGorga->ItemText(i) != raccourcis[i]) return true;
        return false;
      }())
    RGorga->SetItems(raccourcis);
  RGrencontreVORK->SetItemIndex(c.vork);
  // a text typed that is no date yet stays there to be corrected, unless the date itself changes
  const QDate date = kOrigine.addDays(static_cast<qint64>(c.date));
  if (date != champDateRencontre->date()) champDateRencontre->setDate(date);
  champHeure->setText(VersEcran(c.heures));
  champMinutes->setText(VersEcran(c.minutes));
  champDivisionRencontre->setText(VersEcran(c.division));
  champPouleRencontre->setText(VersEcran(c.poule));
  champNumeroJournee->setText(VersEcran(c.journee));
  champTour->setText(VersEcran(c.tour));
  champPhase->setText(VersEcran(c.phase));
  RGjourTour->SetItemIndex(c.jourTour);
  RadioGroupNiveau->SetItemIndex(c.niveau);
  RadioGroupTypeRencontre->SetItemIndex(c.genre);
  champtitreGeneral->setText(VersEcran(c.titre));
  RGmanches->SetItemIndex(c.manches);
  RGcomptage->SetItemIndex(c.comptage);
  champPointsRencontre->setText(VersEcran(c.points));
  RGscoreAcquis->SetItemIndex(c.scoreAcquis);
  EidentifiantRencontre->setText(VersEcran(c.idRencontre));
  Eregle->setText(VersEcran(c.regle));
  // Comes last, so that the colours carried by c win over those the text handlers painted above.
  Afficher(c);
}

// Two separate conditions: the federation case decides what is seen, a loaded rule what can be
// changed. Enabling is set on hidden boxes too, so they are right when they reappear.
void TFsaisieRencontre::Afficher(const ChampsEntete& c) {
  const bool fede = c.Federation();
  for (QWidget* w : std::initializer_list<QWidget*>{GBidentifiant, LBorganisme, EsaisieOrganisme,
                                                    champLigueRencontre, GBcomptage, RadioGroupNiveau})
    w->setVisible(fede);
  RGorga->setVisible(c.RaccourcisVisibles());
  BTNlireRegle->setVisible(c.regleChargee);
  // A loaded rule locks the fields listed below. Place, date, time, pool, day, round and phase are
  // not among them and stay open to entry.
  const bool libre = !c.regleChargee;
  for (QWidget* w : std::initializer_list<QWidget*>{
           champDivisionRencontre, RGmanches, champtitreGeneral, RadioGroupTypeRencontre, RGcomptage,
           RGscoreAcquis, champLigueRencontre, EsaisieOrganisme, RGrencontreVORK, RadioGroupNiveau})
    w->setEnabled(libre);
  // Needs both conditions: no loaded rule, and a points system for which the logic lets the points
  // be typed.
  champPointsRencontre->setEnabled(libre && c.pointsActif);
  Colorer(champDivisionRencontre, c.couleurDivision);
  Colorer(champPouleRencontre, c.couleurPoule);
}

void TFsaisieRencontre::Focus(FocusEntete f) {
  switch (f) {
    case FocusEntete::Raccourcis:
      RGorga->setFocus();
      break;
    case FocusEntete::CodeOrganisme:
      EsaisieOrganisme->setFocus();
      break;
    case FocusEntete::Date:
      champDateRencontre->setFocus();
      break;
    // Leaves the focus where the user put it.
    case FocusEntete::Rien:
      break;
  }
}

// The dialog is reused, so the refill hangs on showing and not on construction.
void TFsaisieRencontre::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  FormShow();
}

// The order matters: filling decides which boxes are visible, and so the height to ask for; the
// focus goes last to the first field to type in.
void TFsaisieRencontre::FormShow() {
  RemplirCartoucheRencontre();
  AjusterTaille();
  champLieuRencontre->setFocus();
}

void TFsaisieRencontre::AjusterTaille() {
  QWidget* contenu = Defilement->widget();
  // Applies pending layout changes at once; otherwise the size hint could still count boxes that
  // Afficher has just hidden.
  contenu->layout()->activate();
  const QMargins m = layout()->contentsMargins();
  const QSize champs = contenu->sizeHint();
  // Rebuilds the dialog's size from its parts, since a scroll area's own hint does not follow the
  // full height of its content. The vertical bar's width is included even if it does not appear.
  QSize voulu(champs.width() + Defilement->verticalScrollBar()->sizeHint().width() + m.left() + m.right(),
              champs.height() + layout()->spacing() + BTNsauvegarderRencontre->sizeHint().height() + m.top() +
                  m.bottom());
  if (const QScreen* s = screen()) {
    // room left for the title bar of the window
    const QRect ecran = s->availableGeometry();
    // Each dimension is capped on its own: with 1080 pixels available in height, at most 1040 are
    // asked for and the fields scroll.
    voulu = voulu.boundedTo(QSize(ecran.width(), ecran.height() - kBarreTitre));
  }
  resize(voulu);
}

void TFsaisieRencontre::RemplirCartoucheRencontre() {
  // The leading :: in the call below reaches the free function; without it the name would mean
  // this method, which takes no arguments. c goes in with the current controls and comes back
  // filled.
  ChampsEntete c = Lire();
  ::RemplirCartoucheRencontre(d_, c, Dernieres);
  Ecrire(c);
  const QSignalBlocker b(champDateRencontre);
  // Set even when the day is unchanged, unlike in Ecrire, so that an unfinished text left from the
  // previous showing is replaced. The cast drops any fraction: 45000.75 is still day 45000.
  champDateRencontre->setDate(kOrigine.addDays(static_cast<qint64>(c.date)));  // the sheet's own date
}

void TFsaisieRencontre::completerOrga() {
  // A message shown by CompleterOrga takes the focus from the code field, which emits
  // editingFinished and comes back here; that second call must do nothing.
  if (enCours_) return;
  enCours_ = true;
  ChampsEntete c = Lire();
  const FocusEntete f = CompleterOrga(d_, c);
  Ecrire(c);
  enCours_ = false;
  // Moved after the flag is released, so that a field left by this very move still gets its own
  // check.
  Focus(f);
}

void TFsaisieRencontre::EsaisieOrganismeExit() { completerOrga(); }

bool TFsaisieRencontre::eventFilter(QObject* objet, QEvent* evenement) {
  if (objet == EsaisieOrganisme && evenement->type() == QEvent::KeyPress) {
    const int touche = static_cast<QKeyEvent*>(evenement)->key();
    // These keys all mean "code finished". Leaving the field normally fires editingFinished, which
    // runs completerOrga.
    if (touche == Qt::Key_Tab || touche == Qt::Key_Right || touche == Qt::Key_Return ||
        touche == Qt::Key_Enter) {
      champDateRencontre->setFocus();
      if (!champDateRencontre->hasFocus()) completerOrga();  // no focus change without an active window
      // Swallows the key, so that Return does not go on to press a default button and Tab does not
      // move the focus a second time.
      return true;
    }
  }
  return QDialog::eventFilter(objet, evenement);
}

void TFsaisieRencontre::RGorgaClick(int item) {
  // setText does not emit editingFinished, so the completion has to be called by hand. The
  // button's text itself serves as the code.
  EsaisieOrganisme->setText(RGorga->ItemText(item));
  completerOrga();
}

void TFsaisieRencontre::RGrencontreVORKClick(int item) {
  // The button is already checked when the click arrives, so Lire holds the new choice. The whole
  // header is written back, since the choice may affect other fields.
  ChampsEntete c = Lire();
  ChoisirVork(d_, c, item);
  Ecrire(c);
}

void TFsaisieRencontre::RGcomptageClick(int item) {
  ChampsEntete c = Lire();
  ChoisirComptage(d_, c, item);
  Ecrire(c);
}

void TFsaisieRencontre::champPointsRencontreExit() {
  // Only the points text goes back to the screen; the rest of c is a working copy and is dropped.
  ChampsEntete c = Lire();
  QuitterPointsRencontre(c);
  champPointsRencontre->setText(VersEcran(c.points));
}

void TFsaisieRencontre::QuitterTemps(QLineEdit* champ, bool minutes) {
  // Both time fields share this guard: while a message is up, the one losing the focus to it is
  // not checked in its turn.
  if (enCours_) return;
  enCours_ = true;
  const auto t = VerifierHeure(d_.Messages, Stocke(champ->text()), minutes);
  enCours_ = false;
  // With a result, the field takes the text returned by the check; without one, it keeps what was
  // typed and gets the focus back for correction.
  if (t)
    champ->setText(VersEcran(*t));
  else
    champ->setFocus();
}

void TFsaisieRencontre::champHeureExit() { QuitterTemps(champHeure, false); }
void TFsaisieRencontre::champMinutesExit() { QuitterTemps(champMinutes, true); }

void TFsaisieRencontre::champDateRencontreChange() {
  // Keeps the carried value in step with what the user picks; Ecrire blocks the signal so that its
  // own change does not come through here.
  champs_.date = static_cast<double>(kOrigine.daysTo(champDateRencontre->date()));
}

void TFsaisieRencontre::champDivisionRencontreChange() {
  // Stored as well as painted, because the next Lire and Ecrire would otherwise bring the former
  // colour back.
  champs_.couleurDivision = CouleurSaisie(Stocke(champDivisionRencontre->text()));
  Colorer(champDivisionRencontre, champs_.couleurDivision);
}

void TFsaisieRencontre::champPouleRencontreChange() {
  champs_.couleurPoule = CouleurSaisie(Stocke(champPouleRencontre->text()));
  Colorer(champPouleRencontre, champs_.couleurPoule);
}

void TFsaisieRencontre::BTNsauvegarderRencontreClick() {
  // An invalid date stops everything: nothing is read or saved and the window stays open.
  if (!champDateRencontre->Verifier()) return;
  enCours_ = true;
  ChampsEntete c = Lire();
  const IssueEntete r = EnregistrerEntete(d_, c, Tag, contexte_);
  // Written back even when the save is refused, so that the user sees the fields as
  // EnregistrerEntete left them.
  Ecrire(c);
  enCours_ = false;
  if (r != IssueEntete::Enregistre) return;
  // Tag is the mode on entry and the result on exit. It changes only after success, so a refused
  // attempt can be repeated in the same mode.
  Tag = 1;
  done(Tag);
}

void TFsaisieRencontre::BTNabandonRencontreClick() {
  // Ends through done() directly, because reject() does nothing here.
  Tag = 0;
  done(Tag);
}

void TFsaisieRencontre::BTNlireRegleClick() { LireRegleEntete(d_); }

// QDialog sends Escape here; the empty body keeps the window open. The two buttons are not
// affected, since done() does not pass through reject().
void TFsaisieRencontre::reject() {}
