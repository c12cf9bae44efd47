/*
 * Collects the matches of several pools into one grid and builds sheets for the picked ones, by
 * one of two routes. In the search route, the user chooses pools, the server is asked pool by
 * pool, and a click starts the construction. With Tag 3 to 5, a timer set at opening runs
 * PreparerPlanPoule, which fills the grid and plan_ itself and goes straight on to
 * BTNcreationClick. Both routes end there and close with Tag, so Tag must be set before the window
 * is shown. PreparerRecherchePoule resets the shared state, including plan_, at each opening.
 */
#include "server/ui/TFconstructionClasseurPoule.h"

#include <QApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "core/tdata.h"
#include "core/texte.h"
#include "platform/cp1252.h"
#include "platform/messages.h"
#include "platform/ui/texte_ecran.h"
#include "server/client_zuno.h"
#include "server/ui/fenetres_serveur.h"

namespace {

// Position n must match column n of Cellule. The count 20 also stands in columnCount, headerData
// and the call to GrilleRencontres, and the last index 19 in Basculer. Columns of width 0 without
// a title, such as 9 with the pick mark, still have text in Cellule.
const talvo::ColonneGrille kColonnes[20] = {{"", 30},
                                            {"Rencontre", 350},
                                            {"ID rencontre", 80},
                                            {"Division / Poule", 250},
                                            {"J / T", 50},
                                            {"Phase", 50},
                                            {"Date", 80},
                                            {"", 0},
                                            {"Code Feuille", 80},
                                            {"", 0},
                                            {"", 0},
                                            {"", 0},
                                            {"", 0},
                                            {"", 0},
                                            {"", 0},
                                            {"", 0},
                                            {"", 0},
                                            {"", 0},
                                            {"Epreuve", 250},
                                            {"", 0}};

}  // namespace

QVariant ModeleRencontresPoule::data(const QModelIndex& i, int role) const {
  if (!i.isValid()) return {};
  const bool choisie = lignes[static_cast<size_t>(i.row())].choisie;
  if (role == Qt::DisplayRole) return talvo::TexteEcran(Rogner(Cellule(i.row(), i.column())));
  // The last argument is true for every column except 4 and 5.
  return talvo::AspectCellule(role, i.column(), choisie, i.column() != 4 && i.column() != 5);
}

QVariant ModeleRencontresPoule::headerData(int section, Qt::Orientation o, int role) const {
  return talvo::TitreColonne(kColonnes, 20, section, o, role);
}

// Columns 0, 14 and 16 have no case and give an empty string; a row outside the list throws
// through at().
std::string ModeleRencontresPoule::Cellule(int ligne, int colonne) const {
  const talvo::RencontrePoule& m = lignes.at(static_cast<size_t>(ligne));
  switch (colonne) {
    case 1:
      return m.Texte();
    case 2:
      return m.idRencontre;
    case 3:
      return m.divisionPoule;
    case 4:
      return m.JourTour();
    case 5:
      return m.phase;
    case 6:
      return m.date;
    case 7:
      return m.equa;
    case 8:
      return m.codeFeuille;
    case 9:
      return m.choisie ? "Sel." : "";
    case 10:
      return m.dateTri;
    case 11:
      return m.idEquipe1;
    case 12:
      return m.idPoule;
    case 13:
      return m.idDivision;
    case 15:
      return m.idOrganisme;
    case 17:
      return m.idEpreuve;
    case 18:
      return m.epreuve;
    case 19:
      return m.idEquipe2;
    default:
      return {};
  }
}

// The pick is a field of the row itself, so the new rows bring their own picks and those made in
// the grid are lost. The public lignes should be replaced through here, or the view is not told.
void ModeleRencontresPoule::Changer(std::vector<talvo::RencontrePoule> l) {
  beginResetModel();
  lignes = std::move(l);
  endResetModel();
}

// Rows outside the grid are ignored. All 20 columns are announced as changed, since the pick is
// passed to AspectCellule for each of them.
void ModeleRencontresPoule::Basculer(int ligne) {
  if (ligne < 0 || ligne >= rowCount()) return;
  lignes[static_cast<size_t>(ligne)].choisie = !lignes[static_cast<size_t>(ligne)].choisie;
  emit dataChanged(index(ligne, 0), index(ligne, 19));
}

TFconstructionClasseurPoule::TFconstructionClasseurPoule(TDATA& d, talvo::ServicesConstruction services,
                                                         QWidget* parent)
    : QDialog(parent), d_(d), s_(std::move(services)) {
  setObjectName("TFconstructionClasseurPoule");
  setWindowTitle(QString::fromUtf8("Construction d'un classeur par poule"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  talvo::Fond(this, 0xCCDDEE);
  resize(1300, 700);
  BTNlancerRecherche = talvo::BoutonServeur(this, "BTNlancerRecherche", "Récupérer les rencontres");
  BTNcreation =
      talvo::BoutonServeur(this, "BTNcreation", "Construction du classeur", "Construction du classeur");
  BTNfermer = talvo::BoutonServeur(this, "BTNfermer", "Fermer", "Fermeture de la fenêtre");
  auto* barre = new QHBoxLayout;
  for (QPushButton* b : {BTNlancerRecherche, BTNcreation, BTNfermer}) barre->addWidget(b);
  barre->addStretch();
  LBpoule = new QLabel(this);
  LBpoule->setObjectName("LBpoule");
  GBdates = talvo::GroupeDates(this, "  Dates limites  ", DTPdebut, DTPfin);
  myPB = new QProgressBar(this);
  modele = new ModeleRencontresPoule(this);
  grille = talvo::GrilleRencontres(this, modele, kColonnes, 20);
  Timer1 = new QTimer(this);
  // One tick, half a second after the start: showEvent can return and the window be drawn before
  // the plan's own windows open over it.
  Timer1->setInterval(500);
  Timer1->setSingleShot(true);
  auto* haut = new QHBoxLayout;
  haut->addWidget(LBpoule, 1);
  haut->addWidget(GBdates);
  auto* l = new QVBoxLayout(this);
  l->addLayout(barre);
  l->addLayout(haut);
  l->addWidget(myPB);
  l->addWidget(grille, 1);
  connect(BTNlancerRecherche, &QPushButton::clicked, this, [this] { BTNlancerRechercheClick(); });
  connect(BTNcreation, &QPushButton::clicked, this, [this] { BTNcreationClick(); });
  connect(BTNfermer, &QPushButton::clicked, this, [this] {
    occupe_ = false;
    done(Tag);
  });
  connect(grille, &QTableView::doubleClicked, this,
          [this](const QModelIndex& i) { grilleDblClick(i.row()); });
  connect(DTPdebut, &QDateEdit::dateChanged, this, [this] { DTPdebutChange(); });
  connect(Timer1, &QTimer::timeout, this, [this] {
    Timer1->stop();
    PreparerPlanPoule();
  });
}

void TFconstructionClasseurPoule::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  PreparerRecherchePoule();
}

// Runs at each opening and again when a construction is asked for with no row picked. It drops the
// timer and the plan first, so that a plan from an earlier run can't reach a construction of
// searched matches.
void TFconstructionClasseurPoule::PreparerRecherchePoule() {
  LBpoule->setText(QString::fromUtf8(
      "   Définissez la période de recherche\n   puis lancez la recherche (coche verte)\n   Attention, les "
      "épreuves de cette saison commencent par FED_ "));
  GBdates->show();
  GBdates->setEnabled(true);
  BTNlancerRecherche->show();
  BTNlancerRecherche->setEnabled(true);
  BTNlancerRecherche->setToolTip(QString::fromUtf8("Récupérer \nles rencontres"));
  Timer1->stop();
  plan_ = {};
  myPB->setValue(0);
  BTNcreation->hide();
  modele->Changer({});
  occupe_ = false;
  const QDate aujourdhui = talvo::DateDuJour(d_.Horloge.Maintenant());
  // The start is set before the end because its change signal may move the end. If the old end was
  // the 3rd and today is the 8th, DTPdebutChange first lifts the end to the 8th, then the next
  // line sets it to the 18th.
  DTPdebut->setDate(aujourdhui);
  DTPfin->setDate(aujourdhui.addDays(10));
  // The plan route takes no period from the user, so the dates are hidden and the timer takes over
  // from the search button.
  if (Tag >= 3 && Tag <= 5) {
    GBdates->hide();
    Timer1->start();
  }
}

// Returns true once pools have been chosen; the callback also writes the organism id and the event
// label that the search needs. A missing callback counts as a cancelled choice, which closes the
// window with its own Tag. The grid is emptied before the choice, so cancelling does not bring the
// old matches back.
bool TFconstructionClasseurPoule::ChoisirPoules() {
  if (!EstConnecteInternet(s_.recherche)) {
    d_.Messages.Avertir(talvo::cp("Pas de connexion internet détectée.\rAbandon"));
    return false;
  }
  modele->Changer({});
  myPB->setValue(0);
  const int tag = choisirPoules ? choisirPoules(idOrganisme_, epreuve_) : 0;
  if (tag == 0) {
    done(Tag);
    return false;
  }
  BTNcreation->hide();
  BTNlancerRecherche->show();
  return true;
}

void TFconstructionClasseurPoule::BTNlancerRechercheClick() {
  LBpoule->clear();
  if (ChoisirPoules()) {
    // Year first, so that within a century the text order is the date order: 24/12/30 sorts before
    // 25/01/02, which day-first text would not do.
    const std::string debut = talvo::Stocke(DTPdebut->date().toString("yy/MM/dd"));
    const std::string fin = talvo::Stocke(DTPfin->date().toString("yy/MM/dd"));
    talvo::Table& t = d_.CDSrencontrePoule;
    std::vector<talvo::RencontrePoule> liste;
    // Each row of CDSrencontrePoule is one pool. Its matches are added to liste, and the grid is
    // refilled after each pool with all those found so far.
    for (int r = 0; r < t.RowCount(); ++r) {
      auto texte = [&](const char* c) { return talvo::TexteDe(t.Get(r, c)); };
      LBpoule->setText(talvo::TexteEcran(texte("TYPE_ORGANISME") + texte("ORGANISME") + "\n" +
                                         texte("EPREUVE") + "\n" + texte("DIVISION") + "\n" +
                                         texte("POULE")));
      // Shows the pool's name before the request blocks the window; user input stays queued so
      // that no other click runs in between.
      QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
      talvo::CurseurOccupe(true);
      const std::string reponse =
          s_.client.RequeteAPI("M", "xml_result_equ", "&action=&" + talvo::LienServeur(texte("LIEN")));
      // The last argument is a callback that asks the server for the details of one match by its
      // id, leaving AjouterRencontresPoule to decide when that extra request is made.
      talvo::AjouterRencontresPoule(liste, reponse,
                                    {texte("LIEN"), texte("DIVISION") + " / " + texte("POULE"),
                                     texte("ID_EPREUVE"), epreuve_, std::to_string(idOrganisme_)},
                                    debut, fin, [this](const std::string& id) {
                                      return s_.client.RequeteAPI("S", "info_rencontre",
                                                                  "&idrencontre=" + id);
                                    });
      talvo::CurseurOccupe(false);
      modele->Changer(liste);
    }
    LBpoule->setText(talvo::TexteEcran(talvo::EntetePoules(t)));  // the grid holds every pool's matches
    d_.Messages.Informer(talvo::cp("Terminé\r"));
  } else {
    d_.Messages.Avertir(talvo::cp("Aucune réponse trouvée\r"));
  }
  BTNcreation->show();
}

void TFconstructionClasseurPoule::grilleDblClick(int ligne) {
  if (!occupe_) modele->Basculer(ligne);
}

// Moving the start past the end drags the end along: with a period from the 5th to the 15th, a
// start on the 20th gives the 20th to the 20th. An earlier start leaves the end alone.
void TFconstructionClasseurPoule::DTPdebutChange() {
  if (DTPdebut->date() > DTPfin->date()) DTPfin->setDate(DTPdebut->date());
}

// Called by the button and directly by PreparerPlanPoule. Picked rows are copied with their number
// counted from 1 and moved into the construction together with plan_, which is still empty after a
// plain search.
void TFconstructionClasseurPoule::BTNcreationClick() {
  BTNlancerRecherche->setEnabled(false);
  occupe_ = true;
  std::vector<std::pair<int, talvo::RencontrePoule>> choisies;
  for (int r = 0; r < modele->rowCount(); ++r)
    if (modele->lignes[static_cast<size_t>(r)].choisie)
      choisies.emplace_back(r + 1, modele->lignes[static_cast<size_t>(r)]);
  if (choisies.empty()) {
    d_.Messages.Avertir(talvo::cp("Aucune rencontre sélectionnée.\rAbandon"));
    BTNlancerRecherche->setEnabled(true);
    occupe_ = false;
    // This goes beyond unlocking: it empties the grid, puts the default period back and, with Tag
    // 3 to 5, starts the timer again.
    PreparerRecherchePoule();
    return;
  }
  talvo::CurseurOccupe(true);
  talvo::ConstruireClasseurPoule(d_, s_, std::move(choisies), plan_);
  talvo::CurseurOccupe(false);
  occupe_ = false;
  done(Tag);
}

namespace {

// The opener's windows, the pool shown in the label.
class FenetresPlanAffichees : public talvo::FenetresPlanPoule {
 public:
  // Forwards the three choices to the opener's windows and keeps only the pool's text for this
  // window's label. It owns neither object and lasts for one call of talvo::PreparerPlanPoule.
  FenetresPlanAffichees(talvo::FenetresPlanPoule& f, QLabel* l) : f_(f), l_(l) {}
  int ChoisirPlan() override { return f_.ChoisirPlan(); }
  std::optional<int> ChoisirCouleur() override { return f_.ChoisirCouleur(); }
  int ChoisirPoule() override { return f_.ChoisirPoule(); }
  void AfficherPoule(const std::string& texte) override { l_->setText(talvo::TexteEcran(texte)); }

 private:
  talvo::FenetresPlanPoule& f_;
  QLabel* l_;
};

}  // namespace

void TFconstructionClasseurPoule::PreparerPlanPoule() {
  Timer1->stop();
  BTNlancerRecherche->hide();
  // Without plan windows the route can't go on; the window stays open with the search button
  // hidden until PreparerRecherchePoule shows it again.
  if (fenetresPlan == nullptr) return;
  FenetresPlanAffichees fenetres(*fenetresPlan, LBpoule);
  talvo::PreparationPlanPoule p = talvo::PreparerPlanPoule(d_, s_.client, Tag, fenetres);
  // ResteOuverte leaves the grid and plan_ as they were, while Fermer below closes with Tag; any
  // other outcome carries rows and a plan to build.
  if (p.issue == talvo::IssuePlanPoule::ResteOuverte) return;
  if (p.issue == talvo::IssuePlanPoule::Fermer) {
    done(Tag);
    return;
  }
  modele->Changer(std::move(p.lignes));
  // Must be set before BTNcreationClick, which reads plan_. That call follows at once, with no
  // further click from the user, and takes only the rows whose choisie is already set.
  plan_ = p.plan;
  BTNcreation->show();
  BTNcreationClick();
}
