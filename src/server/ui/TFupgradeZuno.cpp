/*
 * Links the binder's tabs to the server's matches for one receiving club over a period. The caller
 * fills onglets and sets Tag to 1 before showing, and showEvent then starts from an empty link
 * model. A search puts matches into liaisons_, drops add or remove links there, and RemplirGrille
 * redraws the lower grid from it after each change. BTNlancerZUNOClick hands the model's rows to
 * the linking and closes with the outcome in Tag, while reject closes with 0.
 */
#include "server/ui/TFupgradeZuno.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "bases/organismes.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "platform/clock.h"
#include "platform/cp1252.h"
#include "platform/messages.h"
#include "platform/ui/texte_ecran.h"
#include "server/client_zuno.h"
#include "server/ui/fenetres_serveur.h"
#include "server/ui/glisser_liaisons.h"

namespace {

// Titles and widths of the match grid. The order is a contract with the cellules array in
// RemplirGrille: moving an entry here without moving its text there would put values under the
// wrong title. The count of 14 is also repeated in the constructor's call and in the filling loop.
const talvo::ColonneGrille kColonnes[14] = {{"", 30},
                                            {"Rencontre", 300},
                                            {"ID rencontre", 80},
                                            {"Division / Poule", 180},
                                            {"Date", 80},
                                            {"onglet", 150},
                                            {"id onglet", 50},
                                            {"sexe", 0},
                                            {"id division", 50},
                                            {"id poule", 50},
                                            {"id equ1", 50},
                                            {"id equ2", 50},
                                            {"id orga", 50},
                                            {"orga", 50}};

}  // namespace

TFupgradeZuno::TFupgradeZuno(TDATA& d, talvo::ClientZuno& client, const talvo::EtatReseau& reseau,
                             QWidget* parent)
    : QDialog(parent), d_(d), client_(client), reseau_(reseau) {
  setObjectName("TFupgradeZuno");
  setWindowTitle(QString::fromUtf8("Rencontre non ZUNO en rencontre ZUNO"));
  // CustomizeWindowHint with only the title hint leaves out the system menu and the close button,
  // so the usual ways out are the buttons and Escape.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  talvo::Fond(this, 0xCCDDEE);
  resize(1100, 700);
  BTNlancerRecherche =
      talvo::BoutonServeur(this, "BTNlancerRecherche", "Rechercher",
                           "Lancer le chargement des rencontres pour les paramètres choisis");
  BTNlancerZUNO =
      talvo::BoutonServeur(this, "BTNlancerZUNO", "Mise au format ZUNO", "lancer la mise au format ZUNO");
  BTNfermer = talvo::BoutonServeur(this, "BTNfermer", "Fermer", "Fermeture de la fenêtre");
  auto* barre = talvo::BarreBoutons({BTNlancerRecherche, BTNlancerZUNO, BTNfermer});
  auto* gb = talvo::GroupeDates(this, "  Recherche des rencontres sur ZUNO  ", DTPdebut, DTPfin);
  EnumeroClub = talvo::Saisie(gb, "EnumeroClub");
  gb->layout()->addWidget(new QLabel(QString::fromUtf8("n° club recevant"), gb));
  gb->layout()->addWidget(EnumeroClub);
  myPB = new QProgressBar(this);
  auto* l = new QVBoxLayout(this);
  l->addLayout(barre);
  l->addWidget(gb);
  l->addWidget(myPB);
  const talvo::GrillesLiaison g = talvo::PlacerGrillesLiaison(this, l, kColonnes, 14);
  grilleOnglets = g.onglets;
  grille = g.rencontres;
  // The drag helper only reports row indexes. The checks, the question and the change to the model
  // stay in the two methods called here.
  g.glisser->deposerOnglet = [this](int onglet, int rencontre) { DeposerOnglet(onglet, rencontre); };
  g.glisser->deposerRencontre = [this](int rencontre) { DeposerRencontre(rencontre); };
  connect(BTNlancerRecherche, &QPushButton::clicked, this, [this] { BTNlancerRechercheClick(); });
  connect(BTNlancerZUNO, &QPushButton::clicked, this, [this] { BTNlancerZUNOClick(); });
  connect(BTNfermer, &QPushButton::clicked, this, [this] { reject(); });
  connect(DTPdebut, &QDateEdit::dateChanged, this, [this] { DTPdebutChange(); });
}

// Tag is read here as an input: only 1 sets the dates and fills the tab grid from onglets, so both
// must be ready before the window is shown. Links and club number are cleared at each showing
// whatever the Tag.
void TFupgradeZuno::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  BTNlancerRecherche->show();
  BTNlancerZUNO->hide();
  EnumeroClub->clear();
  liaisons_ = {};
  RemplirGrille();
  if (Tag == 1) {
    const QDate aujourdhui = talvo::DateDuJour(d_.Horloge.Maintenant());
    // Setting the start fires DTPdebutChange, which may already move the end. The next line then
    // fixes the end ten days after today, so the 5th gives a period from the 5th to the 15th.
    DTPdebut->setDate(aujourdhui);
    DTPfin->setDate(aujourdhui.addDays(10));
    grilleOnglets->setRowCount(static_cast<int>(onglets.size()));
    for (int i = 0; i < static_cast<int>(onglets.size()); ++i) {
      // Tabs are numbered from 1 on screen, the same numbering DeposerOnglet stores in the links.
      talvo::CelluleLiaison(grilleOnglets, i, 0, std::to_string(i + 1));
      talvo::CelluleLiaison(grilleOnglets, i, 1, onglets[static_cast<size_t>(i)]);
    }
  }
}

// Rebuilds the whole grid from the model, so row r of the grid is always row r of Lignes(). The
// drop handlers rely on this when they use a grid row as an index into the model.
void TFupgradeZuno::RemplirGrille() {
  const auto& l = liaisons_.Lignes();
  grille->setRowCount(static_cast<int>(l.size()));
  for (int r = 0; r < static_cast<int>(l.size()); ++r) {
    const talvo::typeRencontreXML& m = l[static_cast<size_t>(r)].m;
    // A tab number of 0 means the match has no link and shows as an empty cell; a link to the
    // third tab shows 3 with its caption beside it.
    const std::string cellules[14] = {
        "",
        m.libelleR + "  -  " + m.libelleD,
        m.idrencontre,
        m.division,
        m.date,
        l[static_cast<size_t>(r)].legende,
        l[static_cast<size_t>(r)].onglet > 0 ? std::to_string(l[static_cast<size_t>(r)].onglet) : "",
        "",
        m.iddivision,
        m.idpoule,
        m.idequipeR,
        m.idequipeD,
        m.idorga,
        m.orgacd};
    for (int c = 0; c < 14; ++c) talvo::CelluleLiaison(grille, r, c, cellules[c]);
  }
}

// The connection and the club number are checked before anything is sent, and a failure of either
// leaves the model and the buttons as they were.
void TFupgradeZuno::BTNlancerRechercheClick() {
  if (!reseau_.ConnexionInternet()) {
    d_.Messages.Avertir(talvo::cp("Pas de connexion internet détectée.\rAbandon"));
    return;
  }
  // Trimmed and put in capitals first, so that the check, the request and the model all receive
  // the same form of the number.
  const std::string club = Majuscules(Rogner(talvo::Stocke(EnumeroClub->text())));
  if (!NumeroClubValide(d_, club)) {
    d_.Messages.Erreur(talvo::cp("Ceci ne peut pas être un numéro de club!"));
    return;
  }
  myPB->setRange(0, 100);
  myPB->setValue(0);
  const std::string reponse = client_.ListerRencontres(
      talvo::RequeteRencontresClub(club, talvo::Stocke(DTPdebut->date().toString("dd/MM/yyyy")),
                                   talvo::Stocke(DTPfin->date().toString("dd/MM/yyyy"))));
  liaisons_.AjouterRencontres(reponse, club);
  RemplirGrille();
  myPB->setValue(0);
  grilleOnglets->show();
  d_.Messages.Informer(talvo::cp(
      "Pour effectuer les relations entre vos feuilles et celles de ZUNO\rfaites glisser une rencontre du "
      "tableau des feuilles du classeur\rvers la rencontre correspondante du tableau  ZUNO (en bas)"));
  BTNlancerZUNO->show();
}

// Keeps the period from being reversed when the start moves past the end: with 1 to 10 May, a
// start moved to 15 May brings the end to 15 May too.
void TFupgradeZuno::DTPdebutChange() {
  if (DTPdebut->date() > DTPfin->date()) DTPfin->setDate(DTPdebut->date());
}

void TFupgradeZuno::DeposerOnglet(int ligneOnglet, int ligneRencontre) {
  // Both rows come from a mouse drop, so a position outside either grid is ignored before it can
  // index a vector.
  if (ligneOnglet < 0 || ligneOnglet >= static_cast<int>(onglets.size()) || ligneRencontre < 0 ||
      ligneRencontre >= static_cast<int>(liaisons_.Lignes().size()))
    return;
  const std::string& legende = onglets[static_cast<size_t>(ligneOnglet)];
  const talvo::typeRencontreXML& m = liaisons_.Lignes()[static_cast<size_t>(ligneRencontre)].m;
  // Nothing has changed yet at this point, so a refusal leaves the links intact. The tab number is
  // the row plus one: dropping row 2 concerns tab 3.
  if (!d_.Messages.Confirmer(talvo::cp("Déposer ") + legende + "\r" + "sur la feuille " + m.libelleR +
                             "  -  " + m.libelleD +
                             talvo::DoublonRencontre(d_, liaisons_, ligneRencontre, ligneOnglet + 1)))
    return;
  liaisons_.Lier(ligneRencontre, ligneOnglet + 1, legende);
  RemplirGrille();
  BTNlancerZUNO->show();
  // Once a link is made no new search can be started from the button until the window is shown
  // again.
  BTNlancerRecherche->hide();
}

void TFupgradeZuno::DeposerRencontre(int ligneRencontre) {
  liaisons_.Delier(ligneRencontre);
  RemplirGrille();
}

void TFupgradeZuno::reject() {
  // A refusal keeps the window open with its links. Otherwise Tag is reset to 0, because it may
  // still hold the 1 given by the caller, which would read as a linked sheet.
  if (!talvo::AbandonnerLiens(d_, liaisons_)) return;
  Tag = 0;
  done(Tag);
}

void TFupgradeZuno::BTNlancerZUNOClick() {
  // The count of linked sheets is reduced to a yes or no: 3 linked gives 1, none gives 0. The
  // window closes in both cases.
  const talvo::BilanLiaison b = talvo::LierFeuilles(d_, client_, liaisons_.Lignes(), activer);
  // any sheet linked is drawn again
  Tag = b.liees > 0 ? 1 : 0;
  done(Tag);
}
