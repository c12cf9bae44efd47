// Binder and sheet-tab commands of the main window: opening, saving under another name, the blank
// binder, the tab strip's commands (rename, order, colour), duplicate and destroy, help and quit.
#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QUrl>
#include <filesystem>

#include "core/classeur.h"
#include "core/etat_rencontre.h"
#include "core/feuille_courante.h"
#include "core/fichiers.h"
#include "core/onglets.h"
#include "core/tdata.h"
#include "mainwindow/ui/Apercu.h"
#include "mainwindow/ui/BandeOnglets.h"
#include "mainwindow/ui/DialogueOrdreOnglets.h"
#include "mainwindow/ui/TFprincipale.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/ui/qt_messages.h"
#include "platform/ui/texte_ecran.h"

namespace fs = std::filesystem;
using talvo::cp;

namespace {

const char kInviteOnglet[] =
    "Veuillez renommer l'onglet du classeur: \rexemple  : Pomarez 2 / SM 4\r20 caractères maximum.";

QString Invite(const char* utf8) { return QString::fromUtf8(utf8).replace('\r', '\n'); }

}  // namespace

void TFprincipale::ReconstruireOnglets(int actif) {
  Tonglets->Vider();
  for (const talvo::Onglet& o : talvo::ListeOnglets(d_))
    Tonglets->Ajouter({talvo::TexteEcran(o.ONGLET), BandeOnglets::CouleurStockee(o.COULEURonglet), o.image});
  if (Tonglets->Nombre() > 0) Tonglets->DefinirActif(std::clamp(actif, 0, Tonglets->Nombre() - 1));
}

void TFprincipale::OuvrirClasseur() {
  const talvo::IssueOuverture issue = talvo::OuvrirClasseurTables(d_);
  if (issue != talvo::IssueOuverture::Ouvert) {
    if (issue == talvo::IssueOuverture::PasUnClasseur) {
      Tonglets->Vider();
      GMP->Vider();
    }
    MettreAJourBarreOutils();
    return;
  }
  ChargementClasseurEnCours_ = true;
  ReconstruireOnglets(0);
  if (Tonglets->Nombre() > 0) {
    if (d_.FeuilleCourante.GENREFEUILLE == 41) NomsJoueurs5et6(d_);
    AfficherFeuilleActive();
  }
  d_.ArbitresFeuille.clear();
  MettreAJourBarreOutils();
  ChargementClasseurEnCours_ = false;
}

void TFprincipale::MettreAJourEtatFeuille() {
  if (d_.FeuilleCourante.IDFEUILLE <= 0) return;
  d_.FeuilleCourante.IDepreuve = talvo::EtatDeLaFeuille(d_);
  EnregistrerFeuille(d_, d_.FeuilleCourante.IDFEUILLE);
  EnregistrerClasseur(d_, 0);
  const int actif = Tonglets->Actif();
  ReconstruireOnglets(actif);
  TongletsTabClick(Tonglets->Actif());
}

void TFprincipale::TongletsTabClick(int index) {
  Tonglets->DefinirActif(index);
  AfficherFeuilleActive();
}

void TFprincipale::VerifierCartoucheRencontre() {
  // a binder without a file name gets its match header first: the header dialog comes later,
  // and every binder opened here is named already
  if (!ClasseurOuvert()) return;
  EnregistrerClasseur(d_, 0);
}

void TFprincipale::Ouvrirunclasseur1Click() {
  viderClasseurClick();
  const fs::path dossier = d_.Racine / "TALVOclasseur";
  std::error_code ec;
  const QString depart =
      QString::fromStdString((fs::is_directory(dossier, ec) ? dossier : d_.Racine).string());
  QString fichier;
  SansTimer([&] {
    fichier = QFileDialog::getOpenFileName(this, QString::fromUtf8(" Ouverture d'un classeur."), depart,
                                           QString::fromUtf8("Fichiers classeurs (*.zvq *.zvqH)"), nullptr,
                                           QFileDialog::ReadOnly);
  });
  if (fichier.isEmpty()) return;
  fs::remove(d_.Racine / "TALVOconfig" / "multiEcrans.kcfg", ec);
  for (talvo::Table* t : {&d_.CDScfgEcranSecondaire, &d_.CDScadreEcranSecondaire, &d_.CDSdiapo})
    t->EmptyDataSet();
  if (talvo::GenreFichierClasseur(fichier.toStdString()) == talvo::GenreFichier::Classeur) {
    d_.CheminClasseur = talvo::Stocke(fichier);
    OuvrirClasseur();
  }
  // hyper-binders are opened by their own commands
}

void TFprincipale::Enregistrerleclasseursous1Click() {
  if (!ClasseurOuvert()) return;
  const fs::path dossier = d_.Racine / "TALVOclasseur";
  const QString nom = QString::fromStdString(talvo::CheminFichierClasseur(d_).filename().string());
  QString fichier;
  SansTimer([&] {
    fichier = QFileDialog::getSaveFileName(this, QString::fromUtf8("Enregistrer sous"),
                                           QString::fromStdString((dossier / nom.toStdString()).string()),
                                           QString::fromUtf8("Fichier classeur (*.zvq)"));
  });
  if (!fichier.isEmpty()) {
    fs::path p = fichier.toStdString();
    p.replace_extension(".zvq");
    d_.CheminClasseur = cp(p.string());
  }
  EnregistrerClasseur(d_, 0);
  MettreAJourBarreOutils();
}

void TFprincipale::viderClasseurClick() {
  if (ClasseurOuvert()) {
    if (d_.FeuilleCourante.IDFEUILLE > 0) EnregistrerFeuille(d_, d_.FeuilleCourante.IDFEUILLE);
    EnregistrerClasseur(d_, 0);
  }
  d_.CheminClasseur.clear();
  if (d_.CDSfeuilles.Active()) ViderTablesClasseur(d_);
  InitialiserFeuilleCourante(d_);
  d_.FeuilleCourante = typeFeuille{};
  Tonglets->Vider();
  GMP->Vider();
  setWindowTitle(talvo::TexteEcran(talvo::LegendeFenetre(version_)));
  if (!fermeture_) MettreAJourBarreOutils();
}

void TFprincipale::Renommerlesonglets1Click() {
  if (RefuserSansClasseur() || Tonglets->Actif() < 0) return;
  const QString actuel = Tonglets->At(Tonglets->Actif()).legende;
  bool ok = false;
  QString saisie;
  SansTimer([&] { saisie = QInputDialog::getText(this, QString(), actuel, QLineEdit::Normal, actuel, &ok); });
  if (!ok) saisie.clear();
  const std::string legende = talvo::RenommerOnglet(d_, talvo::Stocke(saisie));
  Tonglets->DefinirLegende(Tonglets->Actif(), talvo::TexteEcran(legende));
}

void TFprincipale::Ordonnerlesonglets1Click() {
  if (RefuserSansClasseur()) return;
  if (!d_.Messages.Confirmer(
          cp("un affichage secondaire est en cours\rsi vous modifiez l'ordre d'affichage des feuilles\rvous "
             "devrez "
             "recommencer le paramétrage de l'affichage secondaire\r\rvoulez-vous continuer?")))
    return;
  for (talvo::Table* t : {&d_.CDScfgEcranSecondaire, &d_.CDScadreEcranSecondaire}) {
    t->SetFiltered(false);
    t->EmptyDataSet();
  }
  std::error_code ec;
  fs::remove(d_.Racine / "TALVOconfig" / "multiEcrans.kcfg", ec);
  DialogueOrdreOnglets dlg(talvo::ListeOnglets(d_), this);
  bool accepte = false;
  SansTimer([&] { accepte = dlg.exec() == QDialog::Accepted; });
  if (accepte) talvo::OrdonnerOnglets(d_, dlg.Ordre());
  ReconstruireOnglets(0);
  AfficherFeuilleActive();
}

void TFprincipale::Changerlacouleurdelafeuille1Click() {
  if (RefuserSansClasseur() || d_.FeuilleCourante.IDFEUILLE <= 0) return;
  const int actif = Tonglets->Actif();
  QColor c;
  SansTimer([&] {
    c = QColorDialog::getColor(BandeOnglets::CouleurStockee(d_.FeuilleCourante.COULEURonglet), this);
  });
  if (c.isValid())
    talvo::ChangerCouleurOnglet(d_, d_.FeuilleCourante.IDFEUILLE,
                                c.red() + 256 * c.green() + 65536 * c.blue());
  ReconstruireOnglets(actif);
  AfficherFeuilleActive();
}

void TFprincipale::Dtruirelafeuille1Click() {
  if (!ClasseurOuvert() || Tonglets->Nombre() == 0) {
    d_.Messages.Avertir(cp("Aucune feuille chargée.\rAbandon\r"));
    return;
  }
  talvo::Message m;
  m.kind = talvo::MsgKind::Warning;
  m.buttons = {talvo::MsgButton::Yes, talvo::MsgButton::No};
  if (Tonglets->Nombre() == 1) {
    m.text = cp(
        "Confirmez-vous la destruction de la dernière feuille ?\rAttention, ceci va détruire le classeur.");
    if (d_.Messages.Show(m) == talvo::MsgButton::No) return;
    talvo::DetruireClasseur(d_);
    Tonglets->Vider();
    GMP->Vider();
    setWindowTitle(talvo::TexteEcran(talvo::LegendeFenetre(version_)));
    d_.Messages.Informer(
        cp("L'ancien classeur a été détruit\rLe nouveau classeur est prêt à recevoir des feuilles."));
    MettreAJourBarreOutils();
    return;
  }
  m.text = cp("Confirmez-vous la destruction de cette feuille ?\rAttention, ceci est irréversible.");
  if (d_.Messages.Show(m) == talvo::MsgButton::No) return;
  talvo::DetruireFeuilleCourante(d_);
  EnregistrerClasseur(d_, 0);
  ReconstruireOnglets(0);
  AfficherFeuilleActive();
}

void TFprincipale::Dupliquerlafeuillecourante1Click() {
  if (RefuserSansClasseur() || d_.FeuilleCourante.IDFEUILLE <= 0) return;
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
  m.buttons = {talvo::MsgButton::Yes, talvo::MsgButton::Retry, talvo::MsgButton::Ignore,
               talvo::MsgButton::Abort};
  m.style.buttonCaptions = {"1", "2", "3", "Abandon"};
  m.style.handCursor = true;
  const talvo::MsgButton b = d_.Messages.Show(m);
  if (b == talvo::MsgButton::Abort) return;
  const int choix = b == talvo::MsgButton::Yes ? 1 : b == talvo::MsgButton::Retry ? 2 : 3;
  const QString actuel = talvo::TexteEcran(d_.FeuilleCourante.ONGLET);
  QString saisie = actuel;
  while (saisie == actuel) {
    bool ok = false;
    SansTimer([&] {
      saisie = QInputDialog::getText(this, QString(), Invite(kInviteOnglet), QLineEdit::Normal, actuel, &ok);
    });
    if (!ok) return;  // leaving the box gives up the copy
  }
  const int actif = Tonglets->Actif();
  talvo::DupliquerFeuille(d_, choix, talvo::Stocke(saisie));
  VerifierCartoucheRencontre();
  ReconstruireOnglets(actif);
  AfficherFeuilleActive();
  MettreAJourBarreOutils();
}

void TFprincipale::BTNaideClick() {
  // the installed HTML help, beside the program or in the system's documentation
  const fs::path exe = talvo::DossierExecutable();
  for (const fs::path& p : {exe / "aide" / "index.html", exe / "aideTALVO.html",
                            fs::path("/usr/share/doc/talvo/html/index.html")}) {
    std::error_code ec;
    if (fs::is_regular_file(p, ec)) {
      QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(p.string())));
      return;
    }
  }
  std::string dossier = exe.string();
  if (dossier.empty() || dossier.back() != '/') dossier += '/';
  d_.Messages.Avertir(
      cp("le fichier d'aide du logiciel est absent ou mal installé\rallez sur le site de la Fédération "
         "\rvous devez installer le fichier d'aide dans le même dossier que celui du logiciel\r") +
      cp(dossier) + "\r" + cp("éventuellement lisez les consignes d'installation sur ce même site.") + "\r");
}

void TFprincipale::BTNfermerClick() {
  if (ClasseurOuvert()) VerifierCartoucheRencontre();
  fermeture_ = true;
  close();
}
