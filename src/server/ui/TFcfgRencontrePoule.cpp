/*
 * A cascade of choices (organism kind, organism, event, division) queries the central server at
 * each step and gathers pools in a check list. Each answer is parsed into a vector whose order is
 * that of the combo's items, so the index from the widget is also the index into the vector. The
 * configured organisms offer a shortcut through RGorga, which joins the same path at
 * RemplirEpreuves(). Pools accumulate in poules_ from one division to the next until the user
 * confirms. Tag carries the selection rule in and the outcome out.
 */
#include "server/ui/TFcfgRencontrePoule.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <filesystem>

#include "core/reglages.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "platform/cp1252.h"
#include "platform/ini.h"
#include "platform/messages.h"
#include "platform/ui/texte_ecran.h"
#include "server/client_zuno.h"
#include "server/ui/fenetres_serveur.h"

namespace {

QComboBox* Choix(QWidget* parent, const char* nom, const char* texte) {
  auto* c = new QComboBox(parent);
  c->setObjectName(nom);
  c->setFixedWidth(600);
  c->setMaxVisibleItems(20);
  c->setPlaceholderText(QString::fromUtf8(texte));
  return c;
}

// Empties a combo before the request that refills it, so that items of the previous choice are not
// on display while the server answers. Index -1 is what makes the placeholder visible.
void Vider(QComboBox* c, const char* texte) {
  c->clear();
  c->setPlaceholderText(QString::fromUtf8(texte));
  c->setCurrentIndex(-1);
}

}  // namespace

TFcfgRencontrePoule::TFcfgRencontrePoule(TDATA& d, talvo::ClientZuno& client, QWidget* parent)
    : QDialog(parent), d_(d), client_(client) {
  setObjectName("TFcfgRencontrePoule");
  setWindowTitle(QString::fromUtf8("Recherche des rencontres par poule"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  talvo::Fond(this, 0xCCDDEE);
  ComboChoixTypeOrganisme = Choix(this, "ComboChoixTypeOrganisme", "Choix type organisme");
  // The position is the kind number passed to MotTypeOrganisme() and LettreTypeOrganisme(): 0
  // Fédération, 1 Zone, 2 Ligue, 3 Département. RGorgaClick() relies on the same numbers.
  ComboChoixTypeOrganisme->addItems({QString::fromUtf8("Fédération"), QString::fromUtf8("Zone"),
                                     QString::fromUtf8("Ligue"), QString::fromUtf8("Département")});
  ComboChoixTypeOrganisme->setCurrentIndex(-1);
  ComboChoixOrganisme = Choix(this, "ComboChoixOrganisme", "Choix Organisme");
  ComboChoixEpreuve = Choix(this, "ComboChoixEpreuve", "Choix Epreuve");
  ComboChoixDivision = Choix(this, "ComboChoixDivision", "Choix Division");
  RGorga = new QGroupBox(this);
  RGorga->setObjectName("RGorga");
  boutonsOrga = new QButtonGroup(this);
  auto* lo = new QGridLayout(RGorga);
  // The button ids 0 to 3 become the item of RGorgaClick() and the index of the texts set in
  // Preparer(), so the three orders must agree.
  for (int i = 0; i < 4; ++i) {
    auto* b = new QRadioButton(RGorga);
    boutonsOrga->addButton(b, i);
    lo->addWidget(b, 0, i);
  }
  RGorga->hide();
  CLB = new QListWidget(this);
  CLB->setObjectName("CLB");
  BTNenregistrement = talvo::BoutonServeur(this, "BTNenregistrement", "continuer");
  BTNabandon = talvo::BoutonServeur(this, "BTNabandon", "   abandonner");
  BTNselection = talvo::BoutonServeur(this, "BTNselection", "inverser la sélection");
  // Delays Preparer() by 100 ms after the show event, which lets the window appear before the
  // message box that Preparer() may open.
  Timer1 = new QTimer(this);
  Timer1->setInterval(100);
  Timer1->setSingleShot(true);
  auto* boutons = new QHBoxLayout;
  for (QPushButton* b : {BTNselection, BTNabandon, BTNenregistrement}) boutons->addWidget(b);
  auto* l = new QVBoxLayout(this);
  for (QWidget* w : std::initializer_list<QWidget*>{ComboChoixTypeOrganisme, RGorga, ComboChoixOrganisme,
                                                    ComboChoixEpreuve, ComboChoixDivision})
    l->addWidget(w);
  l->addWidget(CLB, 1);
  l->addLayout(boutons);
  resize(700, 600);

  connect(Timer1, &QTimer::timeout, this, [this] { Preparer(); });
  // The activated signal comes from a user's choice and not from setCurrentIndex() or addItem(),
  // so filling the combos in code sends no request to the server. It also fires when the same item
  // is chosen again, which repeats the request.
  connect(ComboChoixTypeOrganisme, qOverload<int>(&QComboBox::activated), this,
          [this](int i) { ComboChoixTypeOrganismeChange(i); });
  connect(ComboChoixOrganisme, qOverload<int>(&QComboBox::activated), this,
          [this](int i) { ComboChoixOrganismeChange(i); });
  connect(ComboChoixEpreuve, qOverload<int>(&QComboBox::activated), this,
          [this](int i) { ComboChoixEpreuveChange(i); });
  connect(ComboChoixDivision, qOverload<int>(&QComboBox::activated), this,
          [this](int i) { ComboChoixDivisionChange(i); });
  connect(boutonsOrga, &QButtonGroup::idClicked, this, [this](int i) { RGorgaClick(i); });
  connect(BTNselection, &QPushButton::clicked, this, [this] { BTNselectionClick(); });
  connect(BTNenregistrement, &QPushButton::clicked, this, [this] { BTNenregistrementClick(); });
  connect(BTNabandon, &QPushButton::clicked, this, [this] { BTNabandonClick(); });
}

void TFcfgRencontrePoule::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  Timer1->start();
}

// Common path of the server requests: the busy cursor is set and cleared around the call, and the
// raw answer goes back to the caller for parsing.
std::string TFcfgRencontrePoule::Demander(const std::string& service, const std::string& parametres) {
  talvo::CurseurOccupe(true);
  const std::string texte = talvo::RequeteRepetee(client_, "M", service, parametres);
  talvo::CurseurOccupe(false);
  return texte;
}

// Resets the window and picks the entry mode from the settings file. Without a file the kind combo
// alone is shown; with a file and a non-empty D in ORGA1 the four shortcut buttons replace it;
// with a file but an empty D a message advises configuring the organisms and the combo comes back.
void TFcfgRencontrePoule::Preparer() {
  Timer1->stop();
  poules_.clear();
  RemplirCLB();
  organismes_.clear();
  epreuves_.clear();
  ComboChoixTypeOrganisme->setEnabled(true);
  ComboChoixTypeOrganisme->show();
  for (QComboBox* c : {ComboChoixOrganisme, ComboChoixEpreuve, ComboChoixDivision}) {
    c->hide();
    c->setEnabled(false);
  }
  // The overload with an error code does not throw: a failed test counts as a missing file.
  std::error_code ec;
  const std::filesystem::path fichier = talvo::CheminReglages(d_.Racine);
  if (!std::filesystem::exists(fichier, ec)) return;
  ComboChoixTypeOrganisme->hide();
  talvo::IniFile ini(fichier);
  const std::string D = ini.ReadString("ORGA1", "D", "");
  // D alone decides: if it is empty, the shortcuts are not offered even when L or Z is filled in.
  if (!D.empty()) {
    const std::string textes[4] = {D, ini.ReadString("ORGA1", "L", ""), ini.ReadString("ORGA1", "Z", ""),
                                   "FED"};
    for (int i = 0; i < 4; ++i) boutonsOrga->button(i)->setText(talvo::TexteEcran(textes[i]));
    RGorga->show();
    return;
  }
  RGorga->hide();
  d_.Messages.Informer(
      talvo::cp("Pour une saisie plus rapide vous avez tout intérêt \r à paramétrer vos organismes "
                "(module configuration / clubs)"));
  ComboChoixTypeOrganisme->show();
  ComboChoixTypeOrganisme->setEnabled(true);
}

// Starts the cascade again for another kind. The pools go first because motType_ is a single value
// passed with the whole list to EnregistrerPoules(), so pools of two kinds cannot share it.
void TFcfgRencontrePoule::ComboChoixTypeOrganismeChange(int item) {
  if (item < 0 || item > 3) return;
  poules_.clear();  // pools of another kind are dropped
  RemplirCLB();
  motType_ = talvo::MotTypeOrganisme(item);
  Vider(ComboChoixOrganisme, "Choix de l'organisme");
  organismes_ =
      talvo::LireOrganismesPoule(Demander("xml_organisme", "&type=" + talvo::LettreTypeOrganisme(item)));
  for (const talvo::ItemOrganisme& o : organismes_)
    ComboChoixOrganisme->addItem(talvo::TexteEcran(o.libelle));
  // Keeps the first organism from appearing as chosen when no activated signal has come and
  // idOrganisme is not set for it.
  ComboChoixOrganisme->setCurrentIndex(-1);
  ComboChoixOrganisme->show();
  ComboChoixOrganisme->setEnabled(true);
}

// The label and the number come from organismes_, not from the combo's text; idOrganisme then
// feeds the event and division requests and stays readable by the caller.
void TFcfgRencontrePoule::ComboChoixOrganismeChange(int item) {
  if (item < 0 || item >= static_cast<int>(organismes_.size())) return;
  organisme_ = organismes_[static_cast<size_t>(item)].libelle;
  idOrganisme = ExtraireEntierSur(organismes_[static_cast<size_t>(item)].id, 1, 0);
  RemplirEpreuves();
}

// Shared by the organism combo and the shortcuts. Both must set idOrganisme first, since the
// request is built from it.
void TFcfgRencontrePoule::RemplirEpreuves() {
  Vider(ComboChoixEpreuve, "Choix de l'épreuve");
  epreuves_ =
      talvo::LireEpreuvesPoule(Demander("xml_epreuve", "&type=E&organisme=" + std::to_string(idOrganisme)));
  for (const talvo::ItemEpreuve& e : epreuves_) ComboChoixEpreuve->addItem(talvo::TexteEcran(e.libelle));
  ComboChoixEpreuve->setCurrentIndex(-1);
  ComboChoixEpreuve->show();
  ComboChoixEpreuve->setEnabled(true);
}

// Does in one click what the kind and organism combos do in two, with the number from ORGA2 and
// the name from ORGA3. Unlike a change of kind, it keeps the pools already gathered.
void TFcfgRencontrePoule::RGorgaClick(int item) {
  std::error_code ec;
  const std::filesystem::path fichier = talvo::CheminReglages(d_.Racine);
  if (!std::filesystem::exists(fichier, ec) || item < 0 || item > 3) return;
  talvo::IniFile ini(fichier);
  static const char* const cles[3] = {"D", "L", "Z"};
  // Kind numbers of the buttons D, L and Z, which run the other way from the combo. Item 1, for
  // example, reads the key "L" and takes kind 2, Ligue.
  static const int types[3] = {3, 2, 1};
  // The fourth button has no key in the file: its number, name and kind are fixed here, and this
  // test also keeps item 3 from indexing the three-element arrays.
  if (item == 3) {
    idOrganisme = 1;
    organisme_ = "VORK";
    motType_ = talvo::MotTypeOrganisme(0);
  } else {
    idOrganisme = ExtraireEntierSur(ini.ReadString("ORGA2", cles[item], "0"), 1, 0);
    organisme_ = ini.ReadString("ORGA3", cles[item], "");
    motType_ = talvo::MotTypeOrganisme(types[item]);
  }
  RemplirEpreuves();
}

// Keeps the event's id for the pools added later and its label for the division list and the
// caller. When no division is found a warning names the event, and the combo is still shown,
// empty.
void TFcfgRencontrePoule::ComboChoixEpreuveChange(int item) {
  if (item < 0 || item >= static_cast<int>(epreuves_.size())) return;
  idEpreuve_ = epreuves_[static_cast<size_t>(item)].id;
  libelleEpreuve = epreuves_[static_cast<size_t>(item)].libelle;
  Vider(ComboChoixDivision, "Choix de la division");
  divisions_ =
      talvo::LireDivisionsPoule(Demander("xml_division", "&type=E&organisme=" + std::to_string(idOrganisme) +
                                                             "&epreuve=" + Rogner(idEpreuve_)),
                                libelleEpreuve);
  if (divisions_.empty()) d_.Messages.Avertir(libelleEpreuve + talvo::cp(" : aucune division trouvée"));
  for (const talvo::ItemDivision& v : divisions_)
    ComboChoixDivision->addItem(talvo::TexteEcran(v.epreuve + " | " + v.libelle + " | " + v.id));
  ComboChoixDivision->setCurrentIndex(-1);
  ComboChoixDivision->show();
  ComboChoixDivision->setEnabled(true);
}

void TFcfgRencontrePoule::ComboChoixDivisionChange(int item) {
  if (item < 0 || item >= static_cast<int>(divisions_.size())) return;
  const talvo::ItemDivision& v = divisions_[static_cast<size_t>(item)];
  // The ticks live in the list widget until they are copied here. This must come before
  // RemplirCLB(), which rebuilds the items from poules_ and would otherwise bring back the old
  // ticks.
  for (int i = 0; i < CLB->count(); ++i)
    poules_[static_cast<size_t>(i)].coche = CLB->item(i)->checkState() == Qt::Checked;
  // Adds the division's pools to those of the divisions visited before, which is how one selection
  // can span several divisions.
  talvo::AjouterPoules(poules_, Demander("xml_result_equ", "&action=poule&auto=1&D1=" + Rogner(v.id)), v,
                       idEpreuve_);
  RemplirCLB();
}

// Rebuilds the list so that row i is poules_[i]. The handlers that copy the ticks back depend on
// this, so neither the widget nor the vector may be sorted or filtered on its own.
void TFcfgRencontrePoule::RemplirCLB() {
  CLB->clear();
  for (const talvo::ItemPoule& p : poules_) {
    // the pool's server link stays out of sight
    auto* item = new QListWidgetItem(
        talvo::TexteEcran(p.epreuve + " | " + p.division + " | " + p.poule + " | " + p.idEpreuve), CLB);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(p.coche ? Qt::Checked : Qt::Unchecked);
  }
}

// Flips each tick in the widget only; poules_ learns of it at the next division choice or at
// confirmation.
void TFcfgRencontrePoule::BTNselectionClick() {
  for (int i = 0; i < CLB->count(); ++i)
    CLB->item(i)->setCheckState(CLB->item(i)->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

void TFcfgRencontrePoule::BTNenregistrementClick() {
  for (int i = 0; i < CLB->count(); ++i)
    poules_[static_cast<size_t>(i)].coche = CLB->item(i)->checkState() == Qt::Checked;
  // Tag still holds the caller's rule here (0, -1 or -2). On a refusal the window stays open with
  // Tag unchanged, so the next attempt is checked against the same rule; Tag becomes 1 only after
  // success.
  if (!talvo::EnregistrerPoules(d_, Tag, poules_, motType_, organisme_)) return;
  Tag = 1;
  done(Tag);
}

void TFcfgRencontrePoule::BTNabandonClick() {
  Tag = 0;
  done(Tag);
}
