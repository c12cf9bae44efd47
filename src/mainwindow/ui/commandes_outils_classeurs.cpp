/*
 * Runs the tools that split, merge, copy and lock the sheets of a binder. Most commands first make
 * sure a sheet is loaded, then show a dialog with the timer stopped and bring the tabs back in
 * line with the data. The open binder is known by the path in the shared data: setting it and
 * calling OuvrirClasseur opens one, and a path still set after viderClasseurClick means that it
 * did not close.
 */
#include "mainwindow/ui/commandes_outils_classeurs.h"

#include <QFileDialog>
#include <filesystem>

#include "core/accesseurs.h"
#include "core/fichiers.h"
#include "core/parties.h"
#include "core/tdata.h"
#include "editions/selection_feuilles.h"
#include "editions/ui/TFblocageParLot.h"
#include "editions/ui/TFdecomposerClasseur.h"
#include "editions/ui/TFduplicationCartouches.h"
#include "editions/ui/TFdupliquerEquipe.h"
#include "editions/ui/TFrecomposerClasseur.h"
#include "mainwindow/ui/BandeOnglets.h"
#include "mainwindow/ui/commandes_feuille.h"
#include "platform/cp1252.h"
#include "platform/table.h"
#include "platform/ui/texte_ecran.h"

namespace fs = std::filesystem;
using talvo::cp;

CommandesOutilsClasseurs::CommandesOutilsClasseurs(TDATA& d, HoteCommandes& h)
    : QObject(&h.Fenetre()), d_(d), h_(h) {}

void CommandesOutilsClasseurs::Enregistrer(RegistreCommandes& c) {
  using C = CommandesOutilsClasseurs;
  c.Ajouter(this, {{"DecomposerClasseurClick", &C::DecomposerClasseurClick},
                   {"RecomposerClasseurClick", &C::RecomposerClasseurClick},
                   {"DupliquerEquipesClick", &C::DupliquerEquipesClick},
                   {"DupliquerCartouchesJArencontreClick", &C::DupliquerCartouchesJArencontreClick},
                   {"blocageParLotClick", &C::blocageParLotClick}});
}

TFdecomposerClasseur& CommandesOutilsClasseurs::FenetreDecomposition() {
  if (!decomposition_) decomposition_ = new TFdecomposerClasseur(d_, &h_.Fenetre());
  return *decomposition_;
}

namespace {

// True means the caller must stop, and the user has already been told. A path alone is not enough:
// a binder without tabs counts as no sheet.
bool SansFeuille(TDATA& d, HoteCommandes& h) {
  if (!d.CheminClasseur.empty() && h.Bande().Nombre() > 0) return false;
  d.Messages.Avertir(cp("Aucune feuille chargée.\rAbandon\r"));
  return true;
}

}  // namespace

// Works on the open binder or, when there is none, on one asked for here. The source file is
// deleted only if the dialog returned a non-zero code, the user declined to keep the file and the
// binder then closed.
void CommandesOutilsClasseurs::DecomposerClasseurClick() {
  if (!d_.CheminHyperClasseur.empty()) {
    d_.Messages.Avertir(talvo::cp("Fonction non disponible pour les hyperclasseurs.\rAbandon\r"));
    return;
  }
  if (d_.CheminClasseur.empty()) {
    const QString titre = QString::fromUtf8("Choix du classeur à décomposer");
    const QString depart = talvo::CheminEcran(talvo::editions::DossierClasseurs(d_));
    const QString filtre = QString::fromUtf8("Fichiers classeurs (*.zvq)");
    QString fichier;
    h_.SansTimer([&] {
      fichier = choisirFichier ? choisirFichier(titre, depart, filtre)
                               : QFileDialog::getOpenFileName(&h_.Fenetre(), titre, depart, filtre);
    });
    if (fichier.isEmpty()) return;
    // OuvrirClasseur takes no argument and works from this path, so it must be set first. If the
    // opening leaves no sheet, the test after this block stops the command.
    d_.CheminClasseur = talvo::CheminSaisi(fichier);
    h_.OuvrirClasseur();
  }
  if (SansFeuille(d_, h_)) return;
  const int actif = h_.Bande().Actif();
  TFdecomposerClasseur& f = FenetreDecomposition();
  int tag = 0;
  h_.SansTimer([&] {
    f.Tag = 0;
    tag = f.exec();
  });
  // The tabs are rebuilt even when the dialog returned 0. An active index of -1 becomes 0.
  h_.ReconstruireOnglets(std::max(actif, 0));
  h_.AfficherFeuilleActive();
  if (tag == 0) return;
  // Copied now because closing the binder empties the path, and the file name is still needed for
  // the question and the removal.
  const fs::path source = d_.CheminClasseur;
  if (d_.Messages.Confirmer(cp("Voulez-vous conserver le fichier :\r") + TexteChemin(source.filename())))
    return;
  h_.Executer("viderClasseurClick");
  if (!d_.CheminClasseur.empty()) return;  // kept open after a failed save
  std::error_code ec;
  // The error_code form keeps a failed removal from throwing out of the handler.
  fs::remove(source, ec);
}

void CommandesOutilsClasseurs::RecomposerClasseurClick() {
  if (!d_.CheminClasseur.empty()) {
    h_.Executer("viderClasseurClick");
    if (!d_.CheminClasseur.empty()) return;
  }
  TFrecomposerClasseur f(d_, &h_.Fenetre());
  h_.SansTimer([&] { f.exec(); });
  // Only Tag 1 opens the merged binder. With any other value no binder is open at the end, the
  // earlier one having been closed.
  if (f.Tag != 1) return;
  d_.CheminClasseur = f.Cible;
  h_.OuvrirClasseur();
}

void CommandesOutilsClasseurs::DupliquerEquipesClick() {
  if (SansFeuille(d_, h_)) return;
  // Copied before the dialog, because the current sheet can change while it runs.
  const int place = d_.FeuilleCourante.PLACEonglet, id = d_.FeuilleCourante.IDFEUILLE;
  const int code = CodeFeuille(d_, id);
  talvo::Table& t = d_.CDSfeuilles;
  const int colCode = t.FieldIndex("GENREFEUILLE");
  int memeCode = 0;
  // The current sheet counts itself, hence the test for more than 1: codes 5, 7, 5 with 5 current
  // give 2, so there is one other sheet to copy to. A missing column gives no turn of the loop.
  for (int row = 0; colCode >= 0 && row < t.RowCount(); ++row)
    memeCode += talvo::EntierDe(t.Get(row, colCode)) == code;
  if (memeCode > 1) {
    TFdupliquerEquipe f(d_, &h_.Fenetre());
    f.Tag = id;
    h_.SansTimer([&] { f.exec(); });
  } else {
    d_.Messages.Avertir(cp("Il n'y a pas d'autre feuille du même type\rabandon"));
  }
  // PLACEonglet counts from 1 and the tab bar from 0, so place 3 is tab 2.
  h_.TongletsTabClick(place - 1);
  AffecterJoueursParties(d_);
}

void CommandesOutilsClasseurs::DupliquerCartouchesJArencontreClick() {
  if (SansFeuille(d_, h_)) return;
  const int place = d_.FeuilleCourante.PLACEonglet;
  TFduplicationCartouches f(d_, &h_.Fenetre());
  f.Tag = d_.FeuilleCourante.IDFEUILLE;
  h_.SansTimer([&] { f.exec(); });
  h_.TongletsTabClick(place - 1);
}

void CommandesOutilsClasseurs::blocageParLotClick() {
  if (SansFeuille(d_, h_)) return;
  // The lock of a single sheet belongs to CommandesFeuille, found among the main window's
  // children. If it is absent, the callback does nothing.
  auto* feuille = h_.Fenetre().findChild<CommandesFeuille*>();
  const int avant = h_.Bande().Actif();
  TFblocageParLot f(d_, &h_.Fenetre());
  f.Tag = 0;
  f.BloquerFeuilleCourante = [feuille] {
    if (feuille) feuille->ControleBlocage();
  };
  f.OngletActif = [this] { return h_.Bande().Actif(); };
  f.SelectionnerOnglet = [this](int onglet) { h_.TongletsTabClick(std::max(onglet, 0)); };
  h_.SansTimer([&] { f.exec(); });
  // The batch moves through the tabs, so the one active before is clicked again, or the first if
  // there was none.
  h_.TongletsTabClick(std::max(avant, 0));
  h_.MettreAJourBarreOutils();
}
