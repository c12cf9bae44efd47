/*
 * Builds the dialog that lists the referees held in the current sheet's data and lets the user add
 * one or open one for editing. Both actions go through admin_, which receives the shared referee
 * form fiche_, and the grid is then reloaded. The grid's model reads d.ArbitresFeuille directly,
 * so FormShow has admin_.Ouvrir() run before the first reload.
 */
#include "refereeing/ui/TFarbitrageAdmin.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/tdata.h"
#include "refereeing/ui/TFarbitrage.h"
#include "refereeing/ui/TFcaracteristiquesArbitre.h"

namespace {
QString Utf8(const char* s) { return QString::fromUtf8(s); }
// Pixel widths of the five grid columns, applied by index in the constructor; together they take
// 355 pixels.
constexpr int kLargeurs[] = {200, 50, 35, 35, 35};
}  // namespace

TFarbitrageAdmin::TFarbitrageAdmin(TDATA& d, TFcaracteristiquesArbitre& fiche, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      d_(d),
      fiche_(fiche),
      admin_(d) {
  setObjectName("TFarbitrageAdmin");
  setWindowTitle(Utf8("administration arbitrage"));
  setStyleSheet("QDialog { background: #CCDDEE; }");
  auto* l = new QHBoxLayout(this);
  auto* gauche = new QVBoxLayout;
  auto* panneau = new QHBoxLayout;
  auto* titre = new QLabel(Utf8("Liste des arbitres du verso"), this);
  titre->setStyleSheet("color: white; background: #9B6900;");
  panneau->addWidget(titre, 1);
  BTNplus = new QToolButton(this);
  BTNplus->setObjectName("BTNplus");
  BTNplus->setText("+");
  BTNplus->setToolTip(Utf8("Ajouter un arbitre à la liste"));
  panneau->addWidget(BTNplus);
  gauche->addLayout(panneau);
  // The grid's own header is hidden, so this label stands in for it; its spacing is set by hand
  // and has to follow kLargeurs.
  gauche->addWidget(new QLabel(
      Utf8("Nom Prénom                                    Licence    Grade     Verso    JA"), this));
  grille = new QTableView(this);
  grille->setObjectName("grilleAdmin");
  // The model keeps a reference to this vector, not a copy, so after a change Recharger() is
  // enough and no new list is passed.
  modele = new ModeleArbitres(d.ArbitresFeuille, this);
  grille->setModel(modele);
  grille->horizontalHeader()->hide();
  grille->verticalHeader()->hide();
  grille->setDragEnabled(false);
  for (int c = 0; c < 5; ++c) grille->setColumnWidth(c, kLargeurs[c]);
  gauche->addWidget(grille, 1);
  BTNfermer = new QPushButton(Utf8("Fermeture de la fenêtre"), this);
  BTNfermer->setAutoDefault(false);
  gauche->addWidget(BTNfermer);
  l->addLayout(gauche, 2);
  auto* aide =
      new QLabel(Utf8("Le bouton \"+\" ajoute un arbitre à la liste.<br>Un double-clic sur une ligne ouvre "
                      "la fiche de l'arbitre.<br>Les arbitres marqués \"V\" sont inscrits au verso de la "
                      "feuille.<br>Un arbitre supprimé ici reste sur les parties du plan d'arbitrage qu'il "
                      "arbitrait."),
                 this);
  aide->setWordWrap(true);
  l->addWidget(aide, 1);
  resize(700, 420);
  connect(BTNplus, &QToolButton::clicked, this, &TFarbitrageAdmin::BTNplusClick);
  // Échap and the window's cross close it as this button does: every change is already stored
  connect(BTNfermer, &QPushButton::clicked, this, [this] { done(0); });
  connect(grille, &QTableView::doubleClicked, this,
          [this](const QModelIndex& i) { GrilleDoubleClic(i.row()); });
}

void TFarbitrageAdmin::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Spontaneous show events come from the window system, such as a restore after minimising;
  // skipping them avoids reopening the list in mid-use.
  if (!e->spontaneous()) FormShow();
}

void TFarbitrageAdmin::FormShow() {
  admin_.Ouvrir();
  modele->Recharger();
}

void TFarbitrageAdmin::BTNplusClick() {
  admin_.Ajouter(fiche_);
  modele->Recharger();
}

void TFarbitrageAdmin::GrilleDoubleClic(int ligne) {
  // The row is checked against admin_.Liste(), the list that Modifier indexes; a negative row is
  // refused before the cast to size_t.
  if (ligne < 0 || size_t(ligne) >= admin_.Liste().size()) return;
  admin_.Modifier(ligne, fiche_);
  modele->Recharger();
}
