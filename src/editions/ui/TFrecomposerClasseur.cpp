/*
 * Lets the user tick binder files, choose a target and merge the ticked files into it. FormShow
 * fills the list and relatifs_ in the same order, so a row number is also the index of its path;
 * Cocher and BTNgoClick both rely on that. BTNchoixFichierClick keeps Cible and the displayed path
 * in step, and BTNgoClick hands ticks and target to RecomposerClasseurs. The window closes with
 * Tag 1 only when the result says the target was written.
 */
#include "editions/ui/TFrecomposerClasseur.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/tdata.h"
#include "editions/selection_feuilles.h"
#include "editions/ui/cadres_duplication.h"
#include "editions/ui/listes_cochees.h"
#include "platform/messages.h"
#include "platform/ui/texte_ecran.h"

namespace fs = std::filesystem;

TFrecomposerClasseur::TFrecomposerClasseur(TDATA& d, QWidget* parent) : QDialog(parent), d_(d) {
  setObjectName("TFrecomposerClasseur");
  setWindowTitle("Recomposer un classeur");
  auto* l = new QVBoxLayout(this);
  myToolBar = new QToolBar(this);
  myToolBar->setObjectName("myToolBar");
  BTNgo = BoutonOutil(myToolBar, "BTNgo", "Recomposer",
                      "commencer la construction du classeur avec les fichiers sélectionnés");
  BTNfermer = BoutonOutil(myToolBar, "BTNfermer", "Fermer", "Fermer le logiciel");
  l->addWidget(myToolBar);
  auto* ligne = new QHBoxLayout;
  EnomClasseur = new QLineEdit(this);
  EnomClasseur->setObjectName("EnomClasseur");
  EnomClasseur->setReadOnly(true);
  EnomClasseur->setStyleSheet("background: #c0c0c0;");
  BTNchoixFichier = new QPushButton(QString::fromUtf8("fichier sauvegarde"), this);
  BTNchoixFichier->setObjectName("BTNchoixFichier");
  ligne->addWidget(EnomClasseur, 1);
  ligne->addWidget(BTNchoixFichier);
  l->addLayout(ligne);
  Panel1 = new QLabel(QString::fromUtf8("Sélectionnez les fichiers à inclure dans le classeur"), this);
  Panel1->setObjectName("Panel1");
  l->addWidget(Panel1);
  CLBfichiers = new QListWidget(this);
  CLBfichiers->setObjectName("CLBfichiers");
  l->addWidget(CLBfichiers, 1);
  connect(BTNgo, &QToolButton::clicked, this, &TFrecomposerClasseur::BTNgoClick);
  connect(BTNfermer, &QToolButton::clicked, this, &TFrecomposerClasseur::BTNfermerClick);
  connect(BTNchoixFichier, &QPushButton::clicked, this, &TFrecomposerClasseur::BTNchoixFichierClick);
  resize(520, 520);
  // Filled here rather than on showing, so Cocher has rows to tick as soon as the window exists.
  FormShow();
}

// Starts over: ticks, displayed path and target are dropped together, while Tag and Resultat keep
// their values.
void TFrecomposerClasseur::FormShow() {
  CLBfichiers->clear();
  EnomClasseur->clear();
  Cible.clear();
  relatifs_ = talvo::editions::ClasseursDuDossier(d_);
  for (const std::string& r : relatifs_) AjouterLigneCochable(CLBfichiers, talvo::VersEcran(r));
  EnomClasseur->setFocus();
}

// A path that is not in the list changes nothing; rows already ticked stay ticked.
void TFrecomposerClasseur::Cocher(const std::string& relatif) {
  for (size_t i = 0; i < relatifs_.size(); ++i)
    if (relatifs_[i] == relatif) CLBfichiers->item(static_cast<int>(i))->setCheckState(Qt::Checked);
}

void TFrecomposerClasseur::BTNchoixFichierClick() {
  // the dialog asks nothing about an existing file: the merge asks once
  const auto choisi = d_.Messages.ChoisirFichier(
      talvo::ModeFichier::Enregistrer, {}, talvo::editions::DossierClasseurs(d_), "Fichier classeur |*.zvq");
  if (!choisi) {
    EnomClasseur->clear();
    Cible.clear();
    return;
  }
  Cible = *choisi;
  // The extension is forced whatever was typed: "essai" and "essai.txt" both give "essai.zvq".
  Cible.replace_extension(".zvq");
  EnomClasseur->setText(talvo::CheminEcran(Cible));
}

void TFrecomposerClasseur::BTNgoClick() {
  std::vector<std::string> coches;
  for (int i = 0; i < CLBfichiers->count() && static_cast<size_t>(i) < relatifs_.size(); ++i)
    if (CLBfichiers->item(i)->checkState() == Qt::Checked)
      coches.push_back(relatifs_[static_cast<size_t>(i)]);
  // The field decides whether there is a target: when it is blank an empty path is passed,
  // whatever Cible holds. The call is made even with nothing ticked.
  Resultat = talvo::editions::RecomposerClasseurs(
      d_, coches, EnomClasseur->text().trimmed().isEmpty() ? fs::path() : Cible);
  // When nothing was written the window stays open with its ticks and target, so the user can
  // change them and try again.
  if (!Resultat.ecrit) return;
  Tag = 1;
  done(Tag);
}

void TFrecomposerClasseur::BTNfermerClick() {
  Tag = 0;
  done(Tag);
}
