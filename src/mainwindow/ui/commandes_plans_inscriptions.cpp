/*
 * Opens the registration window in one of three modes and lends it the main window's dialogs and
 * services. Ouvrir builds the window as a local, Preparer fills its callbacks, then exec runs it,
 * so the callbacks that hold a reference to that window are valid only during the call. The
 * meeting and referee dialogs are made on first use and kept for later openings. The toolbar is
 * refreshed after the window closes, since the binder may have changed meanwhile.
 */
#include "mainwindow/ui/commandes_plans_inscriptions.h"

#include <QLineEdit>

#include "bases/bases_clubs.h"
#include "bases/telechargement_bases.h"
#include "bases/ui/TFsaisieJoueursExcel.h"
#include "core/fichiers.h"
#include "core/hyperclasseur.h"
#include "core/tdata.h"
#include "entry/entete.h"
#include "entry/juge_arbitre.h"
#include "entry/ui/TFsaisieJA.h"
#include "entry/ui/TFsaisieRencontre.h"
#include "mainwindow/ui/commandes_series.h"
#include "mainwindow/ui/commandes_serveur.h"
#include "mainwindow/ui/portes_hyperclasseur.h"
#include "platform/cp1252.h"
#include "platform/ui/texte_ecran.h"
#include "refereeing/ui/TFpapmrInscriptions.h"
#include "server/services_serveur.h"

CommandesPlansInscriptions::CommandesPlansInscriptions(TDATA& d, HoteCommandes& h)
    : QObject(&h.Fenetre()), d_(d), h_(h) {}

CommandesPlansInscriptions::~CommandesPlansInscriptions() = default;

void CommandesPlansInscriptions::Enregistrer(RegistreCommandes& c) {
  c.Ajouter("PAPMRinscriptionsClick", [this] { PAPMRinscriptionsClick(); });
  c.Ajouter("constructionExcelBaseUniqueClick", [this] { constructionExcelBaseUniqueClick(); });
  c.Ajouter("ConstructionpartirdunfichierdinscriptionsExcellicencisVORK1Click",
            [this] { ConstructionpartirdunfichierdinscriptionsExcellicencisVORK1Click(); });
}

void CommandesPlansInscriptions::constructionExcelBaseUniqueClick() {
  h_.Executer("viderClasseurClick");
  if (!d_.CheminClasseur.empty()) return;  // the user kept the binder open
  Ouvrir(2);
}

void CommandesPlansInscriptions::Preparer(TFpapmrInscriptions& f) {
  f.saisirParametresExcel = [this, &f]() -> std::optional<ParametresExcelInscriptions> {
    TFsaisieJoueursExcel p(d_, &f);
    p.setWindowTitle(QString::fromUtf8("Saisie des joueurs à partir d'un fichier Excel"));
    p.Tag = 1;
    p.exec();
    // Tag is set to 1 before the dialog runs and tested afterwards: another value counts as
    // abandoned, and nullopt tells the caller that there are no parameters.
    if (p.Tag != 1) return std::nullopt;
    return ParametresExcelInscriptions{talvo::Stocke(p.EfichierExcel->text()),
                                       talvo::Stocke(p.EnomFeuille->text()),
                                       talvo::Stocke(p.EnroDebut->text()), talvo::Stocke(p.EnroFin->text())};
  };
  f.telechargerBases = [this](const std::vector<std::string>& clubs) {
    talvo::ServicesServeur& s = h_.Serveur();
    s.Configurer();
    talvo::ChargerBasesClubs(d_, s.Client(), s.Reseau(), clubs);
  };
  f.saisirRencontre = [this, &f]() -> std::optional<ChampsEntete> {
    if (!rencontre_) rencontre_ = new TFsaisieRencontre(d_, h_.HyperClasseur(), &h_.Fenetre());
    // The kept dialog is lent to f for the time of exec, then given back to the main window. Left
    // under f, it would be deleted with f and rencontre_ would dangle. The flags are passed again
    // because setParent with only a parent resets them.
    rencontre_->setParent(&f, rencontre_->windowFlags());
    rencontre_->setWindowTitle(QString::fromUtf8("Paramétrage des rencontres"));
    rencontre_->Tag = 2;
    const int tag = rencontre_->exec();
    rencontre_->setParent(&h_.Fenetre(), rencontre_->windowFlags());
    if (tag != 1) return std::nullopt;
    return rencontre_->Lire();
  };
  f.saisirJA = [this, &f]() -> std::optional<ChampsJA> {
    if (!ja_) ja_ = new TFsaisieJA(d_, h_.Serveur(), &h_.Fenetre());
    ja_->setParent(&f, ja_->windowFlags());
    ja_->Tag = 2;
    ja_->recherche = RechercheServeur(h_);
    const int tag = ja_->exec();
    ja_->setParent(&h_.Fenetre(), ja_->windowFlags());
    if (tag != 1) return std::nullopt;
    return ja_->Champs();
  };
  // The answer is read from the binder path after the command has run: a path still set means the
  // binder stayed open, hence false.
  f.hote.fermerClasseur = [this] {
    h_.Executer("viderClasseurClick");
    return d_.CheminClasseur.empty();
  };
  f.hote.ouvrirClasseur = [this] { h_.OuvrirClasseur(); };
  f.hote.ouvrirHyperClasseur = [this] {
    if (d_.ListeOngletsClasseurs.empty()) return;
    // OuvrirClasseur takes no argument, so the active index and the path of the first listed
    // binder are set before the tabs are rebuilt and the binder is opened.
    d_.OngletClasseurActif = 0;
    d_.CheminClasseur = talvo::DossierClasseurs(d_) / CheminSysteme(d_.ListeOngletsClasseurs.front().fichier);
    h_.ReconstruireOngletsClasseurs();
    h_.OuvrirClasseur();
    h_.MettreAJourBarreOutils();
  };
  f.hote.chercherLicencie = [this](const std::string& licence, typeJoueur& j) {
    ChercherLicencieParLicence(d_, licence, j, RechercheServeur(h_));
  };
}

void CommandesPlansInscriptions::Ouvrir(int mode) {
  h_.SansTimer([&] {
    TFpapmrInscriptions f(d_, mode, EditionsDuClasseur(h_), &h_.Fenetre());
    Preparer(f);
    f.exec();
  });
  h_.MettreAJourBarreOutils();
}
