/*
 * Edits the default sheet settings of one team, held in s_ and mirrored in the boxes and radio
 * groups. VersBoites copies s_ to the screen and DesBoites copies the screen back, so a step that
 * changes s_ reads the boxes first and refills them afterwards, or typed text would be lost.
 * Charger gives the starting values, and showEvent then applies the organism's rule and the locks.
 * Both closing buttons, Escape and the window's own close end in closeEvent, which sets Tag for
 * the caller.
 */
#include "mainwindow/ui/TFsaisieConfig.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QColorDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/tdata.h"
#include "core/texte.h"
#include "entry/ui/ListeTypesFeuilles.h"
#include "mainwindow/ui/outils_reglages.h"
#include "platform/ui/choix_saisies.h"
#include "platform/ui/texte_ecran.h"

namespace {

// Hands the group box back through groupe as well as the button group: the box is what Verrouiller
// disables as a whole, while the button group gives the checked id.
QButtonGroup* Choix(QWidget* parent, QVBoxLayout* v, const char* nom, const char* titre,
                    std::initializer_list<const char*> textes, QGroupBox*& groupe) {
  QButtonGroup* g = talvo::GroupeChoix(parent, nom, titre, textes, groupe);
  v->addWidget(groupe);
  return g;
}

// Read-only rather than disabled, so a locked text can still be selected and copied; the grey
// background is what shows the lock.
void Griser(QLineEdit* e, bool gris) {
  e->setReadOnly(gris);
  e->setStyleSheet(gris ? "background-color: lightgray;" : "background-color: white;");
}

}  // namespace

TFsaisieConfig::TFsaisieConfig(TDATA& d, QWidget* parent) : QDialog(parent), d_(d) {
  setObjectName("TFsaisieConfig");
  setWindowTitle(QString::fromUtf8("Saisie  configuration"));
  // Default pickers, set as replaceable functions so that a caller can put its own in place before
  // the dialog is used.
  choisirFeuille = [this](bool nationales) { return pickers_.Choisir(nationales); };
  choisirCouleur = [this](const QColor& c) { return QColorDialog::getColor(c, this); };
  auto* v = new QVBoxLayout(this);
  auto* barre = new QHBoxLayout;
  auto* ok = talvo::BoutonOutilReglage(this, "BTNfermerEnregistrant", "document-save",
                                       "Fermer en enregistrant la saisie");
  auto* non = talvo::BoutonOutilReglage(this, "BTNfermerSansEnregistrer", "dialog-cancel",
                                        "Fermer sans enregistrer la saisie");
  barre->addWidget(ok);
  barre->addWidget(non);
  barre->addStretch();
  v->addLayout(barre);
  auto* f = new QFormLayout;
  // Builds one labelled line of the form. The initial text is short-lived, since VersBoites at the
  // end of the constructor replaces it with the value in s_.
  auto boite = [&](const char* nom, const char* libelle, const char* initial, bool lectureSeule) {
    auto* e = new QLineEdit(QString::fromUtf8(initial), this);
    e->setObjectName(nom);
    e->setReadOnly(lectureSeule);
    f->addRow(QString::fromUtf8(libelle), e);
    return e;
  };
  EnumeroClub = boite("EnumeroClub", "N° club", "", true);
  EidDivision = boite("EidDivision", "Identifiant division", "0", true);
  EidEquipe = boite("EidEquipe", "Identifiant équipe", "0", true);
  ElibelleEquipe = boite("ElibelleEquipe", "Libellé équipe", "elib", false);
  EdivisionZUNO = boite("EdivisionZUNO", "Division ZUNO", "", true);
  EdivisionRencontre = boite("EdivisionRencontre", "Division à afficher", "", false);
  Etitre = boite("Etitre", "Titre compétition", "", false);
  EcodeFeuille = boite("EcodeFeuille", "Code feuille", "0", true);
  BTNtypeFeuille = new QPushButton(QString::fromUtf8("Choisir le type de feuille"), this);
  BTNtypeFeuille->setObjectName("BTNtypeFeuille");
  auto* menu = new QMenu(BTNtypeFeuille);
  menu->addAction(QString::fromUtf8("Feuilles nationales"), this, [this] { ChoisirTypeFeuille(true); });
  menu->addAction(QString::fromUtf8("Feuilles locales"), this, [this] { ChoisirTypeFeuille(false); });
  BTNtypeFeuille->setMenu(menu);
  f->addRow(QString(), BTNtypeFeuille);
  Ecouleur = boite("Ecouleur", "Code couleur", "", true);
  auto* couleur = new QPushButton(QString::fromUtf8("Choisir la couleur de la feuille"), this);
  couleur->setObjectName("BTNcouleur");
  f->addRow(QString(), couleur);
  Edecal = boite("Edecal", "Décalage par rapport à la date officielle (jour(s))", "0", false);
  Eheure = boite("Eheure", "Heure de la rencontre (H)", "0", false);
  Emin = boite("Emin", "Minutes", "", false);
  champPointsRencontre = boite("champPointsRencontre", "la rencontre se joue sur (points)", "", false);
  for (QLineEdit* e : {Edecal, Eheure, Emin, champPointsRencontre}) talvo::FiltrerChiffres(e);
  v->addLayout(f);
  // The position of a text in its list is presumably its id, but s_ stores whatever checkedId()
  // gives, so reordering these texts would change the meaning of settings already saved.
  RGcomptage = Choix(this, v, "RGcomptage", "   Décompte des points 'parties'  ",
                     {"une victoire : 1 point / une défaite : 0 point",
                      "une victoire : 2 points / une défaite : 1 point / un forfait : 0 point", "autre cas"},
                     groupes_[0]);
  RGmanches = Choix(this, v, "RGmanches", "   Nombre de manches à gagner pour remporter la partie   ",
                    {"1 manche", "2 manches", "3 manches", "4 manches"}, groupes_[1]);
  RadioGroupTypeRencontre =
      Choix(this, v, "RadioGroupTypeRencontre", "Sexe", {"Masculin", "Féminin", "Mixte"}, groupes_[2]);
  RGscoreAcquis = Choix(this, v, "RGscoreAcquis", "Score acquis", {"Non", "Oui"}, groupes_[3]);
  connect(ok, &QToolButton::clicked, this, &TFsaisieConfig::BTNfermerEnregistrantClick);
  connect(non, &QToolButton::clicked, this, &TFsaisieConfig::BTNfermerSansEnregistrerClick);
  connect(couleur, &QPushButton::clicked, this, &TFsaisieConfig::BTNcouleurClick);
  // idClicked answers clicks and not setChecked, so the counting rule runs on the user's choice.
  connect(RGcomptage, &QButtonGroup::idClicked, this, &TFsaisieConfig::ComptageChange);
  // Has to come after the boxes and the four groups are made, because it writes to them through
  // their pointers.
  VersBoites();
}

// The flag is up while the boxes are filled, which keeps ComptageChange from running the counting
// rule on half-loaded values, and it is dropped again before returning.
void TFsaisieConfig::Charger(const talvo::SaisieConfig& s) {
  chargement = true;
  s_ = s;
  VersBoites();
  chargement = false;
}

void TFsaisieConfig::VersBoites() {
  auto texte = [](QLineEdit* e, const std::string& v) { e->setText(talvo::VersEcran(v)); };
  texte(EnumeroClub, s_.numeroClub);
  texte(EidDivision, s_.idDivision);
  texte(EidEquipe, s_.idEquipe);
  texte(ElibelleEquipe, s_.libelleEquipe);
  texte(EdivisionZUNO, s_.divisionZuno);
  texte(EdivisionRencontre, s_.divisionRencontre);
  texte(Etitre, s_.titre);
  texte(EcodeFeuille, s_.codeFeuille);
  texte(Ecouleur, s_.couleur);
  // The colour is one integer with red in the low byte, then green, then blue. A value of 33023
  // gives 33023 & 0xFF = 255, then 128, then 0, so the box is painted rgb(255, 128, 0).
  const int c = ExtraireEntierSur(s_.couleur, 1, 16777215);
  Ecouleur->setStyleSheet(
      QString("background-color: rgb(%1, %2, %3);").arg(c & 0xFF).arg((c >> 8) & 0xFF).arg((c >> 16) & 0xFF));
  texte(Edecal, s_.decalage);
  texte(Eheure, s_.heure);
  texte(Emin, s_.minutes);
  texte(champPointsRencontre, s_.points);
  talvo::CocherChoix(RGcomptage, s_.comptage);
  talvo::CocherChoix(RGmanches, s_.manches);
  talvo::CocherChoix(RadioGroupTypeRencontre, s_.sexe);
  talvo::CocherChoix(RGscoreAcquis, s_.scoreAcquis);
}

// The club number, the two identifiers and the ZUNO division are not read back: their boxes are
// read-only and s_ keeps the values it was given. The sheet code is also read-only but is read,
// because ChoisirTypeFeuille writes its choice to the box and not to s_. A group with nothing
// checked gives -1.
void TFsaisieConfig::DesBoites() {
  auto texte = [](QLineEdit* e) { return talvo::Stocke(e->text()); };
  s_.libelleEquipe = texte(ElibelleEquipe);
  s_.divisionRencontre = texte(EdivisionRencontre);
  s_.titre = texte(Etitre);
  s_.codeFeuille = texte(EcodeFeuille);
  s_.couleur = texte(Ecouleur);
  s_.decalage = texte(Edecal);
  s_.heure = texte(Eheure);
  s_.minutes = texte(Emin);
  s_.points = texte(champPointsRencontre);
  s_.comptage = RGcomptage->checkedId();
  s_.manches = RGmanches->checkedId();
  s_.sexe = RadioGroupTypeRencontre->checkedId();
  s_.scoreAcquis = RGscoreAcquis->checkedId();
}

// Two levels of lock: verrouille closes the title, the division shown, the points, the radio
// groups and the sheet type, while pointsVerrouilles alone closes the points box. The team label,
// colour, day shift and time stay open in both cases.
void TFsaisieConfig::Verrouiller() {
  for (QLineEdit* e : {Etitre, EdivisionRencontre}) Griser(e, s_.verrouille);
  Griser(champPointsRencontre, s_.verrouille || s_.pointsVerrouilles);
  for (QGroupBox* g : groupes_) g->setEnabled(!s_.verrouille);
  BTNtypeFeuille->setEnabled(!s_.verrouille);
}

void TFsaisieConfig::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  abandon_ = false;
  // Both locks are cleared before the rule is looked up, so that those of an earlier opening do
  // not carry over to a team whose organism sets none.
  s_.verrouille = false;
  s_.pointsVerrouilles = false;
  // The boxes are read before the rule is applied and refilled after it; the other way round, the
  // old texts would overwrite what the rule has just set.
  DesBoites();
  talvo::OuvrirSaisieConfig(d_, s_, telecharger);
  VersBoites();
  Verrouiller();
  EdivisionRencontre->setFocus();
  // Loading ends here even if the caller had raised the flag itself; while it is up, closeEvent
  // refuses to close.
  chargement = false;
}

void TFsaisieConfig::ChoisirTypeFeuille(bool nationales) {
  const int code = choisirFeuille ? choisirFeuille(nationales) : 0;
  // 0 means that no type was picked, and the present code stays.
  if (code == 0) return;
  EcodeFeuille->setText(QString::number(code));
  // Run as if the counting choice had been clicked: it takes the new code from the box into s_,
  // then applies the counting rule and the locks to it.
  ComptageChange(RGcomptage->checkedId());
}

void TFsaisieConfig::BTNcouleurClick() {
  const QColor c = choisirCouleur(Qt::white);
  // A cancelled colour dialog returns an invalid colour, and nothing changes.
  if (!c.isValid()) return;
  // Read first: called after the next line, it would put the old colour code back from the box.
  DesBoites();
  // Same byte order as VersBoites decodes: red 255, green 128, blue 0 gives 255 + 256 * 128 =
  // 33023.
  s_.couleur = std::to_string(c.red() + 256 * c.green() + 65536 * c.blue());
  VersBoites();
}

// The argument is unused because DesBoites reads the checked choice from the group itself. The
// locks are set again at the end since the rule works on s_, which carries the lock flags.
void TFsaisieConfig::ComptageChange(int) {
  if (chargement) return;
  DesBoites();
  talvo::RegleComptage(d_.Messages, s_);
  VersBoites();
  Verrouiller();
}

void TFsaisieConfig::BTNfermerEnregistrantClick() {
  abandon_ = false;
  close();
}

void TFsaisieConfig::BTNfermerSansEnregistrerClick() {
  abandon_ = true;
  close();
}

// Three outcomes: refused while loading, abandoned with -1 and no check, or checked and closed
// with 0. Abandoning does not roll s_ back, and it may already hold edits taken in by
// ComptageChange or the colour choice, so the caller must test Tag before using Saisie().
void TFsaisieConfig::closeEvent(QCloseEvent* e) {
  if (chargement) {
    e->ignore();
    return;
  }
  if (abandon_) {
    Tag = -1;
    e->accept();
    done(-1);
    return;
  }
  DesBoites();
  // A non-zero result keeps the dialog open with the entries as typed, so the user can correct
  // them and close again.
  if (talvo::VerifierSaisieConfig(d_.Messages, s_) != 0) {
    e->ignore();
    return;
  }
  VersBoites();
  Tag = 0;
  e->accept();
  done(0);
}

// Escape closes as the window's own close does: through the checks
void TFsaisieConfig::reject() { close(); }
