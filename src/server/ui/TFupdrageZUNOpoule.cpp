/*
 * Links the binder's sheets that have no server match to the matches of chosen pools, then
 * converts them. Opening starts a timer that asks for pools and loads their matches into
 * liaisons_; the user drags a sheet onto a match to link them, and BTNlancerZUNOClick handles the
 * links. The grids are only views: their row numbers index onglets_ and liaisons_.Lignes(), so
 * RemplirGrille must follow each change to the links. Server requests go through Repeter, which
 * retries and lets the user stop.
 */
#include "server/ui/TFupdrageZUNOpoule.h"

#include <QApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "core/tdata.h"
#include "core/texte.h"
#include "platform/cp1252.h"
#include "platform/messages.h"
#include "platform/ui/texte_ecran.h"
#include "server/client_zuno.h"
#include "server/reponse.h"
#include "server/ui/fenetres_serveur.h"
#include "server/ui/glisser_liaisons.h"

namespace {

// Number of tries Repeter gives a request before it reports an empty answer.
constexpr int kEssaisPoule = 3;

// The order must match the ten cells built in RemplirGrille. The last four have no title and a
// width of 0; they carry the tab number, an empty cell, the division id and the pool id.
const talvo::ColonneGrille kColonnes[10] = {{"", 30},
                                            {"Rencontre", 300},
                                            {"ID rencontre", 80},
                                            {"Division / Poule", 180},
                                            {"Date", 80},
                                            {"onglet", 150},
                                            {"", 0},
                                            {"", 0},
                                            {"", 0},
                                            {"", 0}};

// Shared by the grid and the drop question, so the user reads the same name in both: "A" and "B"
// give "A   -   B".
std::string TexteRencontre(const talvo::typeRencontreXML& m) { return m.libelleR + "   -   " + m.libelleD; }

}  // namespace

TFupdrageZUNOpoule::TFupdrageZUNOpoule(TDATA& d, talvo::ClientZuno& client, QWidget* parent)
    : QDialog(parent), d_(d), client_(client) {
  setObjectName("TFupdrageZUNOpoule");
  setWindowTitle(QString::fromUtf8("Transformer feuille non ZUNO en feuille ZUNO par poule"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  talvo::Fond(this, 0xCCDDEE);
  resize(1100, 700);
  BTNrecherche =
      talvo::BoutonServeur(this, "BTNrecherche", "Choisir la poule", "recherche des rencontres par poule");
  BTNlancerRecherche =
      talvo::BoutonServeur(this, "BTNlancerRecherche", "Rechercher",
                           "Lancer le chargement des rencontres pour les paramètres choisis");
  BTNstop = talvo::BoutonServeur(this, "BTNstop", "Stop", "Arrêter");
  BTNlancerZUNO =
      talvo::BoutonServeur(this, "BTNlancerZUNO", "Mise au format ZUNO", "lancer la mise au format ZUNO");
  BTNfermer = talvo::BoutonServeur(this, "BTNfermer", "Fermer", "Fermeture de la fenêtre");
  auto* barre = talvo::BarreBoutons({BTNrecherche, BTNlancerRecherche, BTNstop, BTNlancerZUNO, BTNfermer});
  BTNstop->hide();
  LBpoule = new QLabel(this);
  LBpoule->setObjectName("LBpoule");
  GBdates = talvo::GroupeDates(this, "  Dates limites  ", DTPdebut, DTPfin);
  DTPdebut->hide();
  DTPfin->hide();
  GBdates->hide();  // every match of the pool is taken
  auto* haut = new QHBoxLayout;
  haut->addWidget(LBpoule, 1);
  haut->addWidget(GBdates);
  myPB = new QProgressBar(this);
  Timer1 = new QTimer(this);
  Timer1->setInterval(100);
  // Single shot with a short delay, so the window has a chance to appear before Timer1Timer opens
  // the pool picker and starts requests that hold up the event loop.
  Timer1->setSingleShot(true);
  auto* l = new QVBoxLayout(this);
  l->addLayout(barre);
  l->addLayout(haut);
  l->addWidget(myPB);
  const talvo::GrillesLiaison g = talvo::PlacerGrillesLiaison(this, l, kColonnes, 10);
  grilleOnglets = g.onglets;
  grille = g.rencontres;
  // The drag helper only reports row numbers; the checks and the linking stay in this class.
  g.glisser->deposerOnglet = [this](int onglet, int rencontre) { DeposerOnglet(onglet, rencontre); };
  g.glisser->deposerRencontre = [this](int rencontre) { DeposerRencontre(rencontre); };
  connect(BTNrecherche, &QPushButton::clicked, this, [this] { BTNrechercheClick(); });
  connect(BTNlancerRecherche, &QPushButton::clicked, this, [this] { BTNlancerRechercheClick(); });
  connect(BTNstop, &QPushButton::clicked, this, [this] { BTNstopClick(); });
  connect(BTNlancerZUNO, &QPushButton::clicked, this, [this] { BTNlancerZUNOClick(); });
  connect(BTNfermer, &QPushButton::clicked, this, [this] { reject(); });
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
}

void TFupdrageZUNOpoule::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  Timer1->start();
}

// Brings the window back to its starting state, then runs the first choice and load without a
// click.
void TFupdrageZUNOpoule::Timer1Timer() {
  Timer1->stop();
  lien_.clear();
  BTNlancerRecherche->show();
  BTNrecherche->show();
  BTNlancerZUNO->hide();
  LBpoule->clear();
  // Emptied before RemplirGrille, which then clears the match grid of an earlier showing.
  liaisons_ = {};
  RemplirGrille();
  onglets_ = talvo::OngletsSansServeurPlanPoule(d_);
  grilleOnglets->setRowCount(static_cast<int>(onglets_.size()));
  // Row i shows onglets_[i] and nothing reorders them here; DeposerOnglet relies on that to find
  // the sheet from the dropped row.
  for (int i = 0; i < static_cast<int>(onglets_.size()); ++i) {
    talvo::CelluleLiaison(grilleOnglets, i, 0, std::to_string(onglets_[static_cast<size_t>(i)].place));
    talvo::CelluleLiaison(grilleOnglets, i, 1, onglets_[static_cast<size_t>(i)].legende);
  }
  BTNrechercheClick();
  // lien_ was cleared above, so it is still empty when the picker was cancelled or gave no pool,
  // and no load is started.
  if (!lien_.empty()) BTNlancerRechercheClick();
}

void TFupdrageZUNOpoule::BTNrechercheClick() {
  BTNrecherche->hide();
  const int tag = choisirPoule ? choisirPoule() : 0;
  // Cancelling the picker closes the whole window with result 0. A missing choisirPoule counts as
  // a cancel.
  if (tag == 0) {
    LBpoule->clear();
    BTNrecherche->show();
    done(Tag = 0);
    return;
  }
  const talvo::Table& t = d_.CDSrencontrePoule;
  // A confirmed picker with no pool in the table only warns: the window stays open and the button
  // comes back for another choice.
  if (t.RowCount() == 0) {
    LBpoule->clear();
    d_.Messages.Avertir(talvo::cp("Vous devez choisir au moins une poule, abandon\r"));
    BTNrecherche->show();
    return;
  }
  // Reads row 0 alone, to show which pool comes first. The load later walks through all the rows.
  auto texte = [&](const char* c) { return talvo::TexteDe(t.Get(0, c)); };
  lien_ = texte("LIEN");
  LBpoule->setText(talvo::TexteEcran(texte("ORGANISME") + "\r" + texte("EPREUVE") + "\r" + texte("DIVISION") +
                                     "\r" + texte("POULE")));
  BTNrecherche->show();
  BTNlancerRecherche->show();
}

// Runs a request up to kEssaisPoule times and has three outcomes: nullopt when the user stopped,
// an empty text when no try gave a usable answer, and otherwise the answer. With tantQueVide a
// non-empty text is enough; without it the text must be valid XML. Answers "", "" and "abc" thus
// give "abc" in the first mode and "" in the second.
std::optional<std::string> TFupdrageZUNOpoule::Repeter(const std::function<std::string()>& requete,
                                                       bool tantQueVide) {
  // Cleared for each request, or a stop from an earlier one would end this one before its first
  // try.
  arret_ = false;
  BTNstop->show();
  std::string texte;
  for (int essai = 0; essai < kEssaisPoule; ++essai) {
    // User input is let through here, unlike in a plain repaint: this is where a click on Stop
    // gets in and sets arret_.
    QApplication::processEvents();
    if (arret_) break;
    texte = requete();
    if (tantQueVide ? !texte.empty() : talvo::EstXMLvalide(texte)) break;
    // Drops an unusable answer, so that after the last try the caller gets an empty text and not
    // invalid XML.
    texte.clear();
  }
  BTNstop->hide();
  // A stop wins even if a usable answer has arrived.
  if (arret_) return std::nullopt;
  return texte;
}

// Sends one request per chosen pool and adds its matches to liaisons_, refreshing the grid after
// each. A stop or an empty answer ends the whole load; the pools already read stay in the grid,
// but the closing steps with the drag instructions are skipped.
void TFupdrageZUNOpoule::BTNlancerRechercheClick() {
  const talvo::Table& t = d_.CDSrencontrePoule;
  for (int r = 0; r < t.RowCount(); ++r) {
    auto texte = [&](const char* c) { return talvo::TexteDe(t.Get(r, c)); };
    LBpoule->setText(talvo::TexteEcran(texte("ORGANISME") + "\r" + texte("EPREUVE") + "\r" +
                                       texte("DIVISION") + "\r" + texte("POULE")));
    BTNlancerRecherche->hide();
    myPB->setRange(0, 100);
    myPB->setValue(0);
    const std::string lien = texte("LIEN");
    const std::optional<std::string> reponse = Repeter(
        [&] { return client_.RequeteAPI("M", "xml_result_equ", "&action=&" + talvo::LienServeur(lien)); },
        true);
    if (!reponse) {  // stopped: the window is closing
      d_.Messages.Avertir("Abandon\r");
      return;
    }
    // Every try came back empty. The picker button returns so that other pools can be chosen.
    if (reponse->empty()) {
      d_.Messages.Avertir("Abandon\r");
      BTNrecherche->show();
      return;
    }
    // The pool's label and ids come from the chosen row and are passed along with the answer. A
    // division "D2" and a pool "A" give the label "D2 / A".
    const talvo::PouleLiaisonPlan poule{texte("DIVISION") + " / " + texte("POULE"),
                                        talvo::EntierDe(t.Get(r, "ID_DIVISION")),
                                        talvo::EntierDe(t.Get(r, "ID_POULE"))};
    for (talvo::typeRencontreXML& m : talvo::LireRencontresLiaisonPoule(*reponse, poule))
      liaisons_.AjouterRencontre(std::move(m));
    RemplirGrille();
    myPB->setValue(0);
  }
  grilleOnglets->show();
  d_.Messages.Informer(talvo::cp(
      "Pour effectuer les relations entre vos feuilles et celles de ZUNO\rfaites glisser une cellule du "
      "tableau "
      "des feuilles du classeur\rvers la cellule correspondante du tableau des rencontres ZUNO (en bas)"));
  BTNlancerZUNO->show();
}

// Runs from inside Repeter's event processing, so closing the window doesn't end the load by
// itself. arret_ makes Repeter return nullopt and the load then gives up. done() is called
// directly, without the question reject() may ask about links.
void TFupdrageZUNOpoule::BTNstopClick() {
  arret_ = true;
  lien_.clear();
  done(Tag = 0);
}

// Rewrites the whole grid from liaisons_, row r being line r, which the drop handlers count on.
void TFupdrageZUNOpoule::RemplirGrille() {
  const auto& l = liaisons_.Lignes();
  grille->setRowCount(static_cast<int>(l.size()));
  for (int r = 0; r < static_cast<int>(l.size()); ++r) {
    const talvo::LigneLiaison& li = l[static_cast<size_t>(r)];
    const std::string cellules[10] = {"",
                                      TexteRencontre(li.m),
                                      li.m.idrencontre,
                                      li.m.division,
                                      li.m.date,
                                      li.legende,
                                      li.onglet > 0 ? std::to_string(li.onglet) : "",
                                      "",
                                      li.m.iddivision,
                                      li.m.idpoule};
    for (int c = 0; c < 10; ++c) talvo::CelluleLiaison(grille, r, c, cellules[c]);
  }
}

// Handles a sheet dropped on a match. Rows outside either list are ignored, and nothing changes
// until the user confirms; the question also carries the text DoublonRencontre returns for this
// sheet and match.
void TFupdrageZUNOpoule::DeposerOnglet(int ligneOnglet, int ligneRencontre) {
  if (ligneOnglet < 0 || ligneOnglet >= static_cast<int>(onglets_.size()) || ligneRencontre < 0 ||
      ligneRencontre >= static_cast<int>(liaisons_.Lignes().size()))
    return;
  const talvo::OngletPlanPoule& o = onglets_[static_cast<size_t>(ligneOnglet)];
  const talvo::typeRencontreXML& m = liaisons_.Lignes()[static_cast<size_t>(ligneRencontre)].m;
  if (!d_.Messages.Confirmer(talvo::cp("Déposer ") + o.legende + "\r" + "sur la feuille " +
                             TexteRencontre(m) +
                             talvo::DoublonRencontre(d_, liaisons_, ligneRencontre, o.place)))
    return;
  liaisons_.Lier(ligneRencontre, o.place, o.legende);
  RemplirGrille();
  // From the first link on, conversion is offered and both search buttons are hidden, so no other
  // pool is loaded over work in progress. They come back at the next showing, not when a link is
  // undone.
  BTNlancerZUNO->show();
  BTNlancerRecherche->hide();
  BTNrecherche->hide();
}

void TFupdrageZUNOpoule::DeposerRencontre(int ligneRencontre) {
  liaisons_.Delier(ligneRencontre);
  RemplirGrille();
}

// Fermer and Escape both arrive here. AbandonnerLiens can refuse, and the window then stays open
// with its links.
void TFupdrageZUNOpoule::reject() {
  if (!talvo::AbandonnerLiens(d_, liaisons_)) return;
  Tag = 0;
  done(Tag);
}

// LierFeuillesPlanPoule does the linking and calls back for each certificate it needs, which goes
// through Repeter with the XML test: match 123 is asked for as "&idrencontre=123".
void TFupdrageZUNOpoule::BTNlancerZUNOClick() {
  const talvo::BilanLiaison b = talvo::LierFeuillesPlanPoule(
      d_, client_, liaisons_.Lignes(), activer, [this](int id, const std::string& legende) {
        return Repeter(
            [&] { return client_.RequeteCertificat("&idrencontre=" + std::to_string(id), legende); }, false);
      });
  // The caller learns only whether at least one sheet was linked: 5 gives 1 and 0 gives 0. The
  // window closes in both cases, and done() avoids the question about abandoned links.
  Tag = b.liees > 0 ? 1 : 0;
  done(Tag);
}
