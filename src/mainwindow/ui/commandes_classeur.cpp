/*
 * Opens, saves, closes and rearranges the open binder and its sheet tabs. The state is in TDATA: a
 * non-empty CheminClasseur or CheminHyperClasseur means that a binder or hyper-binder is open.
 * Core functions change the data, then the commands rebuild the tab strip and redraw the active
 * sheet so that the screen follows. The windows opened here run inside SansTimer. Opening a file
 * goes through viderClasseurClick, so the previous binder is closed by the same path as the
 * blank-binder command.
 */
#include "mainwindow/ui/commandes_classeur.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QUrl>
#include <filesystem>

#include "core/classeur.h"
#include "core/etat_rencontre.h"
#include "core/feuille_courante.h"
#include "core/fichiers.h"
#include "core/hyperclasseur.h"
#include "core/onglets.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "displays/ui/TFordreOnglets.h"
#include "mainwindow/ui/Apercu.h"
#include "mainwindow/ui/BandeOnglets.h"
#include "mainwindow/ui/TFchoixCouleurs.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/ui/qt_messages.h"
#include "platform/ui/texte_ecran.h"

namespace fs = std::filesystem;
using talvo::cp;

CommandesClasseur::CommandesClasseur(TDATA& d, HoteCommandes& h) : QObject(&h.Fenetre()), d_(d), h_(h) {}

void CommandesClasseur::Enregistrer(RegistreCommandes& c) {
  c.Ajouter(this,
            {
                {"Ouvrirunclasseur1Click", &CommandesClasseur::Ouvrirunclasseur1Click},
                {"Enregistrerleclasseursous1Click", &CommandesClasseur::Enregistrerleclasseursous1Click},
                {"viderClasseurClick", &CommandesClasseur::viderClasseurClick},
                {"Renommerlesonglets1Click", &CommandesClasseur::Renommerlesonglets1Click},
                {"Ordonnerlesonglets1Click", &CommandesClasseur::Ordonnerlesonglets1Click},
                {"Changerlacouleurdelafeuille1Click", &CommandesClasseur::Changerlacouleurdelafeuille1Click},
                {"Dtruirelafeuille1Click", &CommandesClasseur::Dtruirelafeuille1Click},
                {"Dupliquerlafeuillecourante1Click", &CommandesClasseur::Dupliquerlafeuillecourante1Click},
                {"BTNaideClick", &CommandesClasseur::BTNaideClick},
                {"BTNfermerClick", &CommandesClasseur::BTNfermerClick},
            });
}

void CommandesClasseur::Ouvrirunclasseur1Click() {
  const fs::path dossier = d_.Racine / "TALVOclasseur";
  std::error_code ec;
  // The error_code form of is_directory does not throw; a missing or unreadable folder simply
  // makes the dialog start in Racine.
  const QString depart = talvo::CheminEcran(fs::is_directory(dossier, ec) ? dossier : d_.Racine);
  const QString titre = QString::fromUtf8(" Ouverture d'un classeur.");
  const QString filtre = QString::fromUtf8("Fichiers classeurs (*.zvq *.zvqH)");
  QString fichier;
  h_.SansTimer([&] {
    fichier = choisirFichier ? choisirFichier(titre, depart, filtre)
                             : QFileDialog::getOpenFileName(&h_.Fenetre(), titre, depart, filtre, nullptr,
                                                            QFileDialog::ReadOnly);
  });
  // cancelled: the open binder stays
  if (fichier.isEmpty()) return;
  const fs::path chemin = talvo::CheminSaisi(fichier);
  // The kind of file decides twice: which readability test applies here, and which way of opening
  // is used at the end.
  const talvo::GenreFichier genre = talvo::GenreFichierClasseur(chemin);
  // a file that cannot be opened is refused before the open binder is closed
  if (genre == talvo::GenreFichier::HyperClasseur && !talvo::HyperClasseurLisible(d_, chemin)) return;
  if (genre != talvo::GenreFichier::HyperClasseur && !talvo::ClasseurLisible(d_, chemin)) {
    d_.Messages.Avertir(cp("Ceci n'est pas un  classeur de feuilles de rencontres.\rAbandon\r"));
    return;
  }
  // viderClasseurClick returns nothing, so whether the old binder was really closed is read from
  // the two paths afterwards.
  viderClasseurClick();
  // kept open after a failed save, or a hyper-binder that could not be packed
  if (!d_.CheminClasseur.empty() || !d_.CheminHyperClasseur.empty()) return;
  talvo::OublierAffichagesSecondaires(d_);
  d_.CDSdiapo.EmptyDataSet();
  if (genre != talvo::GenreFichier::HyperClasseur) {
    // The path is stored before the call because OuvrirClasseur takes no argument and has to find
    // it in d_; the hyper-binder branch works the same way.
    d_.CheminClasseur = chemin;
    h_.OuvrirClasseur();
  } else {
    d_.CheminHyperClasseur = chemin;
    h_.Executer("OuvrirHyperClasseur");
  }
}

void CommandesClasseur::Enregistrerleclasseursous1Click() {
  if (d_.CheminClasseur.empty()) return;
  h_.SansTimer([this] { talvo::EnregistrerClasseurSousDemande(d_); });
  h_.MettreAJourBarreOutils();
}

// Closes whatever is open and leaves a blank binder. When FermerClasseur returns false nothing
// else is touched, so the displays and tabs stay as they were.
void CommandesClasseur::viderClasseurClick() {
  if (!talvo::FermerClasseur(d_)) return;  // the user keeps it open
  // an open hyper-binder goes back into its container (kept open when that fails)
  if (!d_.CheminHyperClasseur.empty() && talvo::EmballerHyperClasseur(d_) == talvo::IssueEmballage::Emballe)
    h_.ReconstruireOngletsClasseurs();
  h_.FermerAffichagesSecondaires();
  h_.ClasseurFerme();
}

void CommandesClasseur::Renommerlesonglets1Click() {
  // A negative index means that no tab is selected, and At() below needs a valid one.
  if (talvo::RefuserSansClasseur(d_) || h_.Bande().Actif() < 0) return;
  // The strip holds screen text and the data stored text, hence Stocke on the way in and
  // TexteEcran on the way out.
  const std::string actuel = talvo::Stocke(h_.Bande().At(h_.Bande().Actif()).legende);
  std::optional<std::string> saisie;
  h_.SansTimer([&] { saisie = talvo::DemanderNomOnglet(d_, actuel, actuel); });
  // A cancelled box becomes an empty string here. The strip then takes the caption that
  // RenommerOnglet returns, not the typed text, so it shows what the core decided on.
  const std::string legende = talvo::RenommerOnglet(d_, saisie.value_or(std::string()));
  h_.Bande().DefinirLegende(h_.Bande().Actif(), talvo::TexteEcran(legende));
}

void CommandesClasseur::Ordonnerlesonglets1Click() {
  if (talvo::RefuserSansClasseur(d_)) return;
  // The question is only asked when a secondary display is open. Once accepted, the displays are
  // closed and their settings forgotten before the order changes.
  if (h_.AffichagesSecondairesOuverts() &&
      !d_.Messages.Confirmer(
          cp("un affichage secondaire est en cours\rsi vous modifiez l'ordre d'affichage des feuilles\rvous "
             "devrez "
             "recommencer le paramétrage de l'affichage secondaire\r\rvoulez-vous continuer?")))
    return;
  h_.FermerAffichagesSecondaires();
  talvo::OublierAffichagesSecondaires(d_);
  h_.SansTimer([&] {
    TFordreOnglets dlg(d_, &h_.Fenetre());
    if (ordonner)
      ordonner(dlg);
    else
      dlg.exec();
  });
  // After a reorder the old index may belong to another sheet, so 0 is passed instead of the
  // previously active tab.
  h_.ReconstruireOnglets(0);
  h_.AfficherFeuilleActive();
}

void CommandesClasseur::Changerlacouleurdelafeuille1Click() {
  if (talvo::RefuserSansClasseur(d_) || d_.FeuilleCourante.IDFEUILLE <= 0) return;
  // Read before the window opens, so that the rebuilt strip can be given the same tab: changing a
  // colour does not move the sheets.
  const int actif = h_.Bande().Actif();
  h_.SansTimer([&] {
    TFchoixCouleurs f(d_, 1, &h_.Fenetre());
    f.exec();
  });
  h_.ReconstruireOnglets(actif);
  h_.AfficherFeuilleActive();
}

void CommandesClasseur::Dtruirelafeuille1Click() {
  if (d_.CheminClasseur.empty() || h_.Bande().Nombre() == 0) {
    d_.Messages.Avertir(cp("Aucune feuille chargée.\rAbandon\r"));
    return;
  }
  talvo::Message m;
  m.kind = talvo::MsgKind::Warning;
  m.buttons = {talvo::MsgButton::Yes, talvo::MsgButton::No};
  // Destroying the only sheet destroys the whole binder, so this case has its own warning and its
  // own path. With two sheets or more, only the current one goes.
  if (h_.Bande().Nombre() == 1) {
    m.text = cp(
        "Confirmez-vous la destruction de la dernière feuille ?\rAttention, ceci va détruire le classeur.");
    if (d_.Messages.Show(m) == talvo::MsgButton::No) return;
    talvo::DetruireClasseur(d_);
    h_.ClasseurFerme();
    // CheminHyperClasseur tells a binder inside a hyper-binder from a single one. The first loses
    // its tab and ends here; the second gets the message that a new binder is ready.
    if (!d_.CheminHyperClasseur.empty()) {
      // the binder of a binder tab is gone with its last sheet: so is its tab
      h_.Executer("SupprimerOngletClasseur");
      return;
    }
    d_.Messages.Informer(
        cp("L'ancien classeur a été détruit\rLe nouveau classeur est prêt à recevoir des feuilles."));
    return;
  }
  m.text = cp("Confirmez-vous la destruction de cette feuille ?\rAttention, ceci est irréversible.");
  if (d_.Messages.Show(m) == talvo::MsgButton::No) return;
  talvo::DetruireFeuilleCourante(d_);
  // Saved straight after the removal, before the strip is rebuilt from the sheets that remain.
  EnregistrerClasseur(d_, 0);
  h_.ReconstruireOnglets(0);
  h_.AfficherFeuilleActive();
}

void CommandesClasseur::Dupliquerlafeuillecourante1Click() {
  if (talvo::RefuserSansClasseur(d_) || d_.FeuilleCourante.IDFEUILLE <= 0) return;
  // Room is checked before any question, so the user does not choose and name a copy that cannot
  // be made.
  if (!talvo::PlacepourUneFeuille(d_)) {
    d_.Messages.Erreur(cp("Impossible, vous avez atteint les limites du logiciel"));
    return;
  }
  talvo::Message m;
  m.kind = talvo::MsgKind::Confirmation;
  m.caption = cp("Duplication de la feuille ");
  m.text = cp(
      "1 : cartouches JA et rencontre uniquement\r2 : cartouches JA, rencontre et intitulés des équipes\r3 : "
      "cartouches JA, rencontre, équipes et joueurs");
  // The button kinds only serve as distinct answers; the captions below give them their meaning,
  // in the same order.
  m.buttons = {talvo::MsgButton::Yes, talvo::MsgButton::Retry, talvo::MsgButton::Ignore,
               talvo::MsgButton::Abort};
  m.style.buttonCaptions = {"1", "2", "3", "Abandon"};
  m.style.handCursor = true;
  m.fermeture = talvo::MsgButton::Abort;  // Échap and the frame give up, as "Abandon" does
  const talvo::MsgButton b = d_.Messages.Show(m);
  if (b == talvo::MsgButton::Abort || b == talvo::MsgButton::None) return;
  // Abort and None have already left, so the last case can only be Ignore. The button captioned
  // "2" is Retry, for example, and gives choix 2: referee and match blocks plus the team titles.
  const int choix = b == talvo::MsgButton::Yes ? 1 : b == talvo::MsgButton::Retry ? 2 : 3;
  const std::string actuel = Rogner(d_.FeuilleCourante.ONGLET);
  // Starting from the current caption forces the loop to ask at least once. Both sides go through
  // Rogner, so a name that it reduces to the current caption is asked for again. Only the current
  // sheet's caption is compared.
  std::string saisie = actuel;
  // the new tab needs its own caption
  while (saisie == actuel) {
    std::optional<std::string> nom;
    h_.SansTimer([&] { nom = talvo::DemanderNomOnglet(d_, talvo::InviteNomOnglet(), actuel); });
    if (!nom) return;  // leaving the box gives up the copy
    saisie = Rogner(*nom);
  }
  const int actif = h_.Bande().Actif();
  talvo::DupliquerFeuille(d_, choix, saisie);
  h_.VerifierCartoucheRencontre();
  h_.ReconstruireOnglets(actif);
  h_.AfficherFeuilleActive();
  h_.MettreAJourBarreOutils();
}

void CommandesClasseur::BTNaideClick() {
  // the installed HTML help, beside the program or in the system's documentation
  const fs::path exe = talvo::DossierExecutable();
  // The candidates are tried in order and the first regular file wins. The error_code form keeps
  // an unreadable path from throwing, so the search goes on to the next one.
  for (const fs::path& p : {exe / "aide" / "index.html", exe / "aideTALVO.html",
                            fs::path("/usr/share/doc/talvo/html/index.html")}) {
    std::error_code ec;
    if (fs::is_regular_file(p, ec)) {
      QDesktopServices::openUrl(QUrl::fromLocalFile(talvo::CheminEcran(p)));
      return;
    }
  }
  std::string dossier = exe.string();
  // empty() must be tested first, since back() on an empty string is undefined.
  if (dossier.empty() || dossier.back() != '/') dossier += '/';
  d_.Messages.Avertir(
      cp("le fichier d'aide du logiciel est absent ou mal installé\rallez sur le site de la Fédération "
         "\rvous devez installer le fichier d'aide dans le même dossier que celui du logiciel\r") +
      cp(dossier) + "\r" + cp("éventuellement lisez les consignes d'installation sur ce même site.") + "\r");
}

void CommandesClasseur::BTNfermerClick() {
  // the binder is saved once, by the window's closing, which asks what to do when that fails
  h_.Quitter();
}
