#include "server/ui/TFupgradeZuno.h"

#include <QDateEdit>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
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

namespace {

constexpr char kMime[] = "application/x-talvo-ligne";

const struct {
  const char* titre;
  int largeur;
} kColonnes[14] = {{"", 30},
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

QTableWidget* Grille(QWidget* parent, const char* nom, int colonnes) {
  auto* g = new QTableWidget(0, colonnes, parent);
  g->setObjectName(nom);
  g->verticalHeader()->hide();
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->setAcceptDrops(true);
  g->viewport()->setAcceptDrops(true);
  return g;
}

void Cellule(QTableWidget* g, int r, int c, const std::string& t) {
  g->setItem(r, c, new QTableWidgetItem(talvo::TexteEcran(t)));
}

}  // namespace

TFupgradeZuno::TFupgradeZuno(TDATA& d, talvo::ClientZuno& client, const talvo::EtatReseau* reseau,
                             QWidget* parent)
    : QDialog(parent), d_(d), client_(client), reseau_(reseau) {
  setObjectName("TFupgradeZuno");
  setWindowTitle(QString::fromUtf8("Rencontre non ZUNO en rencontre ZUNO"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  talvo::Fond(this, 0xCCDDEE);
  resize(1100, 700);
  BTNlancerRecherche =
      talvo::BoutonServeur(this, "BTNlancerRecherche", "Rechercher",
                           "Lancer le chargement des rencontres pour les paramètres choisis");
  BTNlancerZUNO =
      talvo::BoutonServeur(this, "BTNlancerZUNO", "Mise au format ZUNO", "lancer la mise au format ZUNO");
  BTNfermer = talvo::BoutonServeur(this, "BTNfermer", "Fermer", "Fermeture de la fenêtre");
  auto* barre = new QHBoxLayout;
  for (QPushButton* b : {BTNlancerRecherche, BTNlancerZUNO, BTNfermer}) barre->addWidget(b);
  barre->addStretch();
  auto* gb = talvo::GroupeDates(this, "  Recherche des rencontres sur ZUNO  ", DTPdebut, DTPfin);
  EnumeroClub = talvo::Saisie(gb, "EnumeroClub");
  gb->layout()->addWidget(new QLabel(QString::fromUtf8("n° club recevant"), gb));
  gb->layout()->addWidget(EnumeroClub);
  myPB = new QProgressBar(this);
  grilleOnglets = Grille(this, "grilleOnglets", 2);
  grilleOnglets->setHorizontalHeaderLabels({QString::fromUtf8("n°"), "Onglet"});
  grilleOnglets->setColumnWidth(0, 30);
  grilleOnglets->setColumnWidth(1, 250);
  grille = Grille(this, "grille", 14);
  for (int c = 0; c < 14; ++c) {
    grille->setHorizontalHeaderItem(c, new QTableWidgetItem(QString::fromUtf8(kColonnes[c].titre)));
    grille->setColumnWidth(c, kColonnes[c].largeur);
    grille->setColumnHidden(c, kColonnes[c].largeur == 0);
  }
  for (QTableWidget* g : {grilleOnglets, grille}) g->viewport()->installEventFilter(this);
  auto* l = new QVBoxLayout(this);
  l->addLayout(barre);
  l->addWidget(gb);
  l->addWidget(myPB);
  l->addWidget(talvo::Bandeau(this, "tableau des feuilles du classeur", 0xFDB827));
  l->addWidget(grilleOnglets, 1);
  l->addWidget(talvo::Bandeau(this, "tableau des rencontres ZUNO", 0xFDB827));
  l->addWidget(grille, 2);
  connect(BTNlancerRecherche, &QPushButton::clicked, this, [this] { BTNlancerRechercheClick(); });
  connect(BTNlancerZUNO, &QPushButton::clicked, this, [this] { BTNlancerZUNOClick(); });
  connect(BTNfermer, &QPushButton::clicked, this, [this] {
    Tag = 0;
    done(Tag);
  });
  connect(DTPdebut, &QDateEdit::dateChanged, this, [this] { DTPdebutChange(); });
}

void TFupgradeZuno::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  BTNlancerRecherche->show();
  BTNlancerZUNO->hide();
  EnumeroClub->clear();
  liaisons_ = {};
  RemplirGrille();
  if (Tag == 1) {
    const QDate aujourdhui = talvo::DateDuJour(d_.Horloge.Maintenant());
    DTPdebut->setDate(aujourdhui);
    DTPfin->setDate(aujourdhui.addDays(10));
    grilleOnglets->setRowCount(static_cast<int>(onglets.size()));
    for (int i = 0; i < static_cast<int>(onglets.size()); ++i) {
      Cellule(grilleOnglets, i, 0, std::to_string(i + 1));
      Cellule(grilleOnglets, i, 1, onglets[static_cast<size_t>(i)]);
    }
  }
}

void TFupgradeZuno::RemplirGrille() {
  const auto& l = liaisons_.Lignes();
  grille->setRowCount(static_cast<int>(l.size()));
  for (int r = 0; r < static_cast<int>(l.size()); ++r) {
    const talvo::typeRencontreXML& m = l[static_cast<size_t>(r)].m;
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
    for (int c = 0; c < 14; ++c) Cellule(grille, r, c, cellules[c]);
  }
}

void TFupgradeZuno::BTNlancerRechercheClick() {
  if (reseau_ == nullptr || !reseau_->ConnexionInternet()) {
    d_.Messages.Avertir(talvo::cp("Pas de connexion internet détectée.\rAbandon"));
    return;
  }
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

void TFupgradeZuno::DTPdebutChange() {
  if (DTPdebut->date() > DTPfin->date()) DTPfin->setDate(DTPdebut->date());
}

void TFupgradeZuno::DeposerOnglet(int ligneOnglet, int ligneRencontre) {
  if (ligneOnglet < 0 || ligneOnglet >= static_cast<int>(onglets.size()) || ligneRencontre < 0 ||
      ligneRencontre >= static_cast<int>(liaisons_.Lignes().size()))
    return;
  const std::string& legende = onglets[static_cast<size_t>(ligneOnglet)];
  const talvo::typeRencontreXML& m = liaisons_.Lignes()[static_cast<size_t>(ligneRencontre)].m;
  if (!d_.Messages.Confirmer(talvo::cp("Déposer ") + legende + "\r" + "sur la feuille " + m.libelleR +
                             "  -  " + m.libelleD))
    return;
  liaisons_.Lier(ligneRencontre, ligneOnglet + 1, legende);
  RemplirGrille();
  BTNlancerZUNO->show();
  BTNlancerRecherche->hide();
}

void TFupgradeZuno::DeposerRencontre(int ligneRencontre) {
  liaisons_.Delier(ligneRencontre);
  RemplirGrille();
}

void TFupgradeZuno::BTNlancerZUNOClick() {
  const talvo::BilanLiaison b = talvo::LierFeuilles(d_, client_, liaisons_.Lignes(), activer);
  // any sheet linked is drawn again
  Tag = b.liees > 0 ? 1 : 0;
  done(Tag);
}

bool TFupgradeZuno::eventFilter(QObject* o, QEvent* e) {
  QTableWidget* g = o == grille->viewport()          ? grille
                    : o == grilleOnglets->viewport() ? grilleOnglets
                                                     : nullptr;
  if (g == nullptr) return QDialog::eventFilter(o, e);
  QTableWidget* autre = g == grille ? grilleOnglets : grille;
  switch (e->type()) {
    case QEvent::MouseButtonPress: {
      const auto* me = static_cast<QMouseEvent*>(e);
      const int ligne = g->rowAt(me->position().toPoint().y());
      if (ligne < 0) return false;
      ligneGlissee_ = ligne;
      auto* mime = new QMimeData;
      mime->setData(kMime, g->objectName().toUtf8() + ":" + QByteArray::number(ligne));
      auto* drag = new QDrag(g);
      drag->setMimeData(mime);
      drag->exec(Qt::MoveAction);
      return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* de = static_cast<QDropEvent*>(e);
      const QByteArray source = de->mimeData()->data(kMime);
      if (source.startsWith(autre->objectName().toUtf8() + ":")) {
        de->acceptProposedAction();
      } else {
        de->ignore();
      }
      return true;
    }
    case QEvent::Drop: {
      auto* de = static_cast<QDropEvent*>(e);
      const QByteArray source = de->mimeData()->data(kMime);
      if (!source.startsWith(autre->objectName().toUtf8() + ":")) return true;
      const int depart = source.mid(source.indexOf(':') + 1).toInt();
      de->acceptProposedAction();
      if (g == grille) {
        const int cible = grille->rowAt(de->position().toPoint().y());
        if (cible >= 0) DeposerOnglet(depart, cible);
      } else {
        DeposerRencontre(depart);
      }
      return true;
    }
    default:
      return QDialog::eventFilter(o, e);
  }
}
