/*
 * Lets the user change the program's settings from the menu. Values can live in two places: the
 * settings file under d_.Racine, read again at a later start, and ReglagesCourants, used by the
 * running program. Some commands write both, the default for round or day and the starting screen
 * go to the file only, and the sheet font and the quick printer scale change memory only. Modal
 * questions are mostly run inside SansTimer, with their answers carried out through local
 * variables. What shows on screen, such as the toolbar or the current sheet, is refreshed after
 * the value is set.
 */
#include "mainwindow/ui/commandes_reglages.h"

#include <QFontDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include "core/reglages.h"
#include "core/tdata.h"
#include "drawing/etat_dessin.h"
#include "mainwindow/demarrage.h"
#include "mainwindow/ui/TFchoixEcran.h"
#include "platform/cp1252.h"
#include "platform/ui/fermeture_fenetre.h"
#include "platform/ui/texte_ecran.h"

using talvo::cp;

CommandesReglages::CommandesReglages(TDATA& d, HoteCommandes& h) : QObject(&h.Fenetre()), d_(d), h_(h) {}

void CommandesReglages::Enregistrer(RegistreCommandes& c) {
  c.Ajouter(this,
            {
                {"PermuterEntreModesClick", &CommandesReglages::PermuterEntreModesClick},
                {"saisieSansValidationDateClick", &CommandesReglages::saisieSansValidationDateClick},
                {"configTourJourClick", &CommandesReglages::configTourJourClick},
                {"configBarreMenuClick", &CommandesReglages::configBarreMenuClick},
                {"Configurerlchelleimprimante1Click", &CommandesReglages::Configurerlchelleimprimante1Click},
                {"ecranDepartClick", &CommandesReglages::ecranDepartClick},
                {"changerdepolice1Click", &CommandesReglages::changerdepolice1Click},
                {"ReglageEchelleClick", &CommandesReglages::ReglageEchelleClick},
            });
}

void CommandesReglages::PermuterEntreModesClick() {
  talvo::FichierReglages f(d_.Racine);
  h_.ReglagesCourants().ModeLight = f.LireEntier(talvo::kMode);
  // The mode is read again from the file, so the switch starts from what is stored there. 1 leads
  // to 0 (COMPLET) and 0 to 1 (LIGHT); another value gives -1 and the command ends without asking.
  const int vers = h_.ReglagesCourants().ModeLight == 1 ? 0 : h_.ReglagesCourants().ModeLight == 0 ? 1 : -1;
  if (vers < 0) return;
  bool oui = false;
  h_.SansTimer([&] {
    oui = d_.Messages.Confirmer(std::string(vers == 0 ? "Passer en mode COMPLET" : "Passer en mode LIGHT"));
  });
  if (!oui) return;
  f.Ecrire(talvo::kMode, vers);
  h_.ReglagesCourants().ModeLight = vers;
  h_.MettreAJourBarreOutils();
}

void CommandesReglages::saisieSansValidationDateClick() {
  bool oui = false;
  h_.SansTimer([&] {
    oui = d_.Messages.Confirmer(cp(
        "Sur quelques ordinateurs, il y a un gros problème de validation de date\rIl est possible de "
        "programmer "
        "les saisies sans cette vérification\r... mais attention ceci est de votre responsabilité !\r\rsans "
        "validation date"));
  });
  // Both answers are stored: No writes 0 and so turns date checking back on, rather than leaving
  // the setting as it was.
  talvo::FichierReglages(d_.Racine).Ecrire(talvo::kValidationDate, oui ? 1 : 0);
  h_.ReglagesCourants().SansValidationDate = oui ? 1 : 0;
  d_.Messages.Informer(cp("Ce choix sera chargé automatiquement au démarrage de TALVO."));
}

namespace {

// A question whose Yes and No read as given; 1 for the first, 0 for the second, -1 when left
// with Échap or the closing cross.
int Choix(talvo::MessageService& messages, const std::string& legende, const std::string& texte,
          const char* oui, const char* non) {
  talvo::Message m;
  m.kind = talvo::MsgKind::Confirmation;
  m.caption = legende;
  m.text = texte;
  m.buttons = {talvo::MsgButton::Yes, talvo::MsgButton::No};
  // Captions go with the buttons by position, so the first text is Yes and returns 1, the second
  // is No and returns 0.
  m.style.buttonCaptions = {cp(oui), cp(non)};
  m.style.handCursor = true;
  // Closing the box yields None instead of a button, which lets callers tell leaving (-1) from
  // choosing the second answer (0).
  m.fermeture = talvo::MsgButton::None;
  const talvo::MsgButton b = messages.Show(m);
  return b == talvo::MsgButton::None ? -1 : b == talvo::MsgButton::No ? 0 : 1;
}

// A choice the settings file could not keep: said instead of "Enregistrement effectué.".
void ReglageNonEcrit(TDATA& d) {
  d.Messages.Avertir(cp("Modifications non enregistrées\rLe fichier des réglages n'a pas pu être écrit"));
}

}  // namespace

// Stores 1 for "Tour" and 0 for "Journée". Leaving the question writes nothing, and success is
// announced only once the file has taken the value.
void CommandesReglages::configTourJourClick() {
  int v = 1;
  h_.SansTimer(
      [&] { v = Choix(d_.Messages, cp("Tour ou journée"), cp("Choix par défaut\r"), "Tour", "Journée"); });
  if (v < 0) return;
  if (!talvo::FichierReglages(d_.Racine).Ecrire(talvo::kJourTour, v)) return ReglageNonEcrit(d_);
  d_.Messages.Informer(cp("Enregistrement effectué."));
}

void CommandesReglages::configBarreMenuClick() {
  int v = 1;
  h_.SansTimer([&] {
    v = Choix(d_.Messages, cp("Boutons de la barre de menu"), cp("Choix par défaut\r"), "Petite taille",
              "Grande taille");
  });
  if (v < 0) return;
  // The size (1 small, 0 large) is applied to the running program whatever becomes of the write:
  // the toolbar is redrawn first, then a failure is reported in place of the confirmation.
  h_.ReglagesCourants().TailleBoutons = v;
  const bool ecrit = talvo::FichierReglages(d_.Racine).Ecrire(talvo::kTailleBoutons, v);
  h_.MettreAJourBarreOutils();
  if (!ecrit) return ReglageNonEcrit(d_);
  d_.Messages.Informer(cp("Enregistrement effectué."));
}

void CommandesReglages::Configurerlchelleimprimante1Click() {
  int echelle = 0;
  while (echelle == 0) {
    bool ok = false;
    QString s;
    h_.SansTimer([&] {
      s = QInputDialog::getText(&h_.Fenetre(), QString(),
                                QString::fromUtf8("échelle imprimante (100 = échelle 1): ?"),
                                QLineEdit::Normal, "100", &ok);
    });
    if (!ok) return;
    // toInt gives 0 for text that is not a whole number, so "abc", an empty field or "0" all ask
    // again, while " 90 " gives 90 and ends the loop. Cancelling returns above and keeps the old
    // scale.
    echelle = s.trimmed().toInt();
  }
  h_.ReglagesCourants().EchelleImprimante = echelle;
  talvo::FichierReglages(d_.Racine).Ecrire(talvo::kEchelleImprimante, echelle);
  d_.Messages.Informer(cp("Ce choix sera chargé automatiquement au démarrage de TALVO."));
}

void CommandesReglages::ecranDepartClick() {
  const std::vector<talvo::Ecran> ecrans = h_.Moniteurs().Liste();
  const int m = static_cast<int>(ecrans.size());
  h_.SansTimer([&] {
    TFchoixEcran choix(&h_.Fenetre());
    talvo::IdentifierEcrans(m, [&](int i) {
      choix.EffacerTouche();
      choix.MontrerImage(i);
      // Screen numbers start at 1 and the list at 0, so screen 2 is ecrans[1]. The window is moved
      // to that screen before it is shown, and its last key was cleared above so that an earlier
      // answer is not read again.
      const talvo::Ecran& e = ecrans[static_cast<size_t>(i - 1)];
      choix.move(e.gauche, e.haut);
      choix.exec();
      return choix.ToucheAppuyee();
    });
  });
  int tag = 0;
  h_.SansTimer([&] {
    // At most five places are offered: with seven screens the dialog is built for 5.
    TFsaisiePlace place(std::min(m, 5), &h_.Fenetre());
    if (!ecrans.empty()) {
      const talvo::Ecran& e = ecrans.front();
      place.adjustSize();
      // Centres the dialog on the first screen of the list. On a screen 1920 wide starting at 0, a
      // dialog 400 wide is placed at (1920 - 400) / 2 = 760. adjustSize comes first because the
      // width and height used here must be those of the laid-out dialog.
      place.move(e.gauche + (e.largeur - place.width()) / 2, e.haut + (e.hauteur - place.height()) / 2);
    }
    place.exec();
    tag = place.Tag();
  });
  talvo::FichierReglages(d_.Racine).Ecrire(talvo::kEcranDepart, tag);
  d_.Messages.Informer(cp("Ce choix sera effectif lors du prochain démarrage de TALVO."));
}

void CommandesReglages::changerdepolice1Click() {
  d_.Messages.Informer(
      cp("La police utilisée par défaut est @Arial Unicode MS ou Arial\rSi celle-ci n'est pas reconnue à la "
         "fois par "
         "votre ordinateur et votre imprimante\r et que vous rencontrez des problèmes, vous devez changer de "
         "police"));
  bool ok = false;
  QFont police;
  h_.SansTimer([&] {
    QFontDialog dlg(QFont("Arial", 10), &h_.Fenetre());
    dlg.setOption(QFontDialog::ScalableFonts);
    ok = dlg.exec() == QDialog::Accepted;
    police = dlg.selectedFont();
  });
  if (!ok) return;
  // Only the family is kept, not the size picked. It is copied to the drawing state as well, which
  // must be done before the sheet is redrawn; with no binder open or no sheet loaded there is
  // nothing to redraw.
  h_.ReglagesCourants().PoliceFeuille = police.family().toStdString();
  h_.EtatDessin().PoliceFeuille = h_.ReglagesCourants().PoliceFeuille;
  if (!d_.CheminClasseur.empty() && d_.FeuilleCourante.IDFEUILLE > 0) h_.DessinerRectoCourant();
}

void CommandesReglages::ReglageEchelleClick() {
  // The panel is built at the first click and then reused; later clicks show or hide it. The
  // object names given here are the ones findChild looks for below.
  if (!PNreglageEchelleMTK) {
    // quick printer scale: not written to the settings file
    PNreglageEchelleMTK = new QFrame(&h_.Fenetre(), Qt::Tool);
    PNreglageEchelleMTK->setObjectName("PNreglageEchelleMTK");
    PNreglageEchelleMTK->setWindowTitle(QString::fromUtf8("Réglage échelle imprimante"));
    auto* ligne = new QHBoxLayout(PNreglageEchelleMTK);
    auto* edit = new QLineEdit(PNreglageEchelleMTK);
    edit->setObjectName("EreglageEchelle");
    auto* pas = new QSpinBox(PNreglageEchelleMTK);
    pas->setObjectName("UDreglageEchelle");
    pas->setRange(50, 1000);
    connect(pas, &QSpinBox::valueChanged, edit, [edit](int v) { edit->setText(QString::number(v)); });
    connect(edit, &QLineEdit::textEdited, pas, [pas](const QString& t) {
      bool nombre = false;
      const int v = t.trimmed().toInt(&nombre);
      // Blocks the way back from the spin box to the field. Typing "7" on the way to "75" makes
      // the spin box take its minimum, 50; unblocked, it would write "50" over what is being
      // typed. The other direction cannot loop, as setText does not emit textEdited.
      const QSignalBlocker bloque(pas);
      if (nombre) pas->setValue(v);
    });
    auto* ok = new QPushButton("OK", PNreglageEchelleMTK);
    ok->setObjectName("BTNReglageEchelleOK");
    connect(ok, &QPushButton::clicked, this, [this, edit] {
      bool nombre = false;
      const int v = edit->text().trimmed().toInt(&nombre);
      // Text that is not a whole number gives an error and leaves the panel open with the scale
      // unchanged, so the entry can be corrected.
      if (!nombre) {
        d_.Messages.Erreur("'" + talvo::Stocke(edit->text()) + cp("' n'est pas une valeur entière correcte"));
        return;
      }
      h_.ReglagesCourants().EchelleImprimante = v;
      PNreglageEchelleMTK->hide();
    });
    ligne->addWidget(edit);
    ligne->addWidget(pas);
    ligne->addWidget(ok);
    // Échap and the frame leave it without changing the scale
    talvo::FermerPar(*PNreglageEchelleMTK, [this] { PNreglageEchelleMTK->hide(); });
  }
  if (PNreglageEchelleMTK->isVisible()) {
    PNreglageEchelleMTK->hide();
    return;
  }
  PNreglageEchelleMTK->findChild<QLineEdit*>("EreglageEchelle")
      ->setText(QString::number(h_.ReglagesCourants().EchelleImprimante));
  // the up-down steps from the scale in use, without rewriting the field
  auto* pas = PNreglageEchelleMTK->findChild<QSpinBox*>("UDreglageEchelle");
  // The blocker holds until the method ends. A scale of 40 is below the spin box range, so the box
  // takes 50 while the field still shows 40, the value in use.
  const QSignalBlocker bloque(pas);
  pas->setValue(h_.ReglagesCourants().EchelleImprimante);
  // A tool window is placed in screen coordinates, hence mapToGlobal: the panel opens at the
  // button's lower right corner. If there is no such button, its position is left alone.
  if (QWidget* b = h_.BoutonBarre("BTNeditions"))
    PNreglageEchelleMTK->move(b->mapToGlobal(QPoint(b->width(), b->height())));
  PNreglageEchelleMTK->show();
}
