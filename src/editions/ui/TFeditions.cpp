/*
 * Shows a full-screen preview of one printable document, chosen by Tag, and prints it. Half a
 * second after each showing, Timer1Timer empties doc_ and builds the edition through
 * ChoisirEdition, or through EditionToutesFeuilles for every tab; with Tag 1 it keeps a document
 * that one of the Editer methods prepared beforehand. The builders share doc_ and the copy counter
 * nbExemplaires, and Imprimer sends the pages to the printer and closes the window on success. A
 * mouse drag over the preview, once armed by the Diapo button, saves part of the page as an image.
 */
#include "editions/ui/TFeditions.h"

#include <QApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QRubberBand>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/feuille_courante.h"
#include "core/fichiers_annexes.h"
#include "core/fichiers_config.h"
#include "core/tdata.h"
#include "editions/diapo.h"
#include "editions/impression.h"
#include "editions/listes_imprimees.h"
#include "editions/papmr_documents.h"
#include "editions/ui/ApercuPages.h"
#include "editions/ui/ImprimanteQt.h"
#include "editions/ui/TFchoixEditionFichesParties.h"
#include "platform/cp1252.h"
#include "platform/ui/texte_ecran.h"

namespace {

// Buttons appear on the bar in the order of the calls, and the parent widget owns them.
QToolButton* Bouton(QWidget* parent, QLayout* l, const char* nom, const QString& texte,
                    const QString& bulle) {
  auto* b = new QToolButton(parent);
  b->setObjectName(nom);
  b->setText(texte);
  b->setToolTip(bulle);
  b->setAutoRaise(true);
  l->addWidget(b);
  return b;
}

}  // namespace

TFeditions::TFeditions(TDATA& d, talvo::editions::ChoixImprimante& choix,
                       talvo::editions::PorteHyperEditions& hyper, QWidget* parent)
    : QDialog(parent), d_(d), compo_(d), choix_(choix), hyper_(hyper) {
  setObjectName("TFeditions");
  setWindowTitle("Editions");
  // Without a frame there is no title bar to close the window from, hence the Fermer button on the
  // bar.
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  setWindowState(Qt::WindowMaximized);

  // Also kept in barre_ because FichesPartiesSerie hides the bar while it prints.
  auto* barre = barre_ = new QWidget(this);
  barre->setObjectName("myToolBar");
  barre->setAutoFillBackground(true);
  QPalette pal = barre->palette();
  pal.setColor(QPalette::Window, QColor(0, 0, 128));
  pal.setColor(QPalette::WindowText, Qt::white);
  pal.setColor(QPalette::ButtonText, Qt::white);
  barre->setPalette(pal);
  // the same colours again as a style sheet: lent to a window that has one (the tie-break
  // window), the preview would otherwise draw its captions black on the navy bar
  barre->setAttribute(Qt::WA_StyledBackground);
  // a hovered, pressed or checked button keeps its white caption on a darker or lighter navy
  barre->setStyleSheet(
      "#myToolBar { background-color: rgb(0, 0, 128); }"
      " #myToolBar QToolButton, #myToolBar QLabel { color: white; }"
      " #myToolBar QToolButton { background: transparent; border: 1px solid transparent;"
      " border-radius: 2px; padding: 2px 4px; }"
      " #myToolBar QToolButton:hover { background-color: rgb(40, 70, 190); border-color: white; }"
      " #myToolBar QToolButton:pressed, #myToolBar QToolButton:checked"
      " { background-color: rgb(0, 0, 70); border-color: white; }");
  auto* hl = new QHBoxLayout(barre);
  BTNcreerDiapo = Bouton(barre, hl, "BTNcreerDiapo", "Diapo", QString());
  BTNfirst = Bouton(barre, hl, "BTNfirst", "|<", QString::fromUtf8("première feuille"));
  BTNprecedent = Bouton(barre, hl, "BTNprecedent", "<", QString::fromUtf8("feuille précédente"));
  BTNsuivant = Bouton(barre, hl, "BTNsuivant", ">", "feuille suivante");
  BTNlast = Bouton(barre, hl, "BTNlast", ">|", QString::fromUtf8("Dernière feuille"));
  BTNzoomMoins = Bouton(barre, hl, "BTNzoomMoins", "-", "zoom -");
  BTNzoomPlus = Bouton(barre, hl, "BTNzoomPlus", "+", "zoom +");
  proprietesImprimante =
      Bouton(barre, hl, "proprietesImprimante", "...", QString::fromUtf8("Propriétés de l'imprimante"));
  Label1 = new QLabel("   nombre d'exemplaires   ", barre);
  hl->addWidget(Label1);
  LBnbExemplaires = new QLabel("1", barre);
  LBnbExemplaires->setObjectName("LBnbExemplaires");
  QFont f = LBnbExemplaires->font();
  f.setBold(true);
  LBnbExemplaires->setFont(f);
  LBnbExemplaires->setAlignment(Qt::AlignCenter);
  hl->addWidget(LBnbExemplaires);
  UpDown1 = new QSpinBox(barre);
  UpDown1->setObjectName("UpDown1");
  // MontrerExemplaires clamps to the same 1 to 9; change both together.
  UpDown1->setRange(1, 9);
  UpDown1->setValue(1);
  hl->addWidget(UpDown1);
  // Two print buttons share the caption: this one opens a menu for documents of several pages,
  // BTNimprimerPageUnique prints at once. MettreAJourBoutonsApercu shows one or the other.
  BTNimprimer = Bouton(barre, hl, "BTNimprimer", "Imprimer", "imprimer");
  auto* menu = new QMenu(BTNimprimer);
  menu->addAction("Toutes les pages", this, &TFeditions::outeslespages1Click)
      ->setObjectName("outeslespages1");
  menu->addAction("La page courante", this, &TFeditions::Lapagecourante1Click)
      ->setObjectName("Lapagecourante1");
  BTNimprimer->setMenu(menu);
  // With InstantPopup a click only opens the menu, so this button has no clicked connection.
  BTNimprimer->setPopupMode(QToolButton::InstantPopup);
  BTNimprimerPageUnique = Bouton(barre, hl, "BTNimprimerPageUnique", "Imprimer", "imprimer");
  BTNfermer = Bouton(barre, hl, "BTNfermer", "Fermer", "Fermeture du module");
  hl->addStretch();

  PB = new QProgressBar(this);
  PB->setObjectName("PB");
  PB->hide();
  GmPreview1 = new ApercuPages(doc_, this);
  GmPreview1->setObjectName("GmPreview1");
  auto* vl = new QVBoxLayout(this);
  vl->setContentsMargins(0, 0, 0, 0);
  vl->addWidget(barre);
  vl->addWidget(PB);
  vl->addWidget(GmPreview1, 1);

  Timer1 = new QTimer(this);
  // The edition is built from the event loop 500 ms after the showing, which lets the window paint
  // before a long build or a choice dialog starts.
  Timer1->setSingleShot(true);
  Timer1->setInterval(500);
  connect(Timer1, &QTimer::timeout, this, &TFeditions::Timer1Timer);
  connect(BTNfirst, &QToolButton::clicked, this, &TFeditions::BTNfirstClick);
  connect(BTNprecedent, &QToolButton::clicked, this, &TFeditions::BTNprecedentClick);
  connect(BTNsuivant, &QToolButton::clicked, this, &TFeditions::BTNsuivantClick);
  connect(BTNlast, &QToolButton::clicked, this, &TFeditions::BTNlastClick);
  connect(BTNzoomMoins, &QToolButton::clicked, this, &TFeditions::BTNzoomMoinsClick);
  connect(BTNzoomPlus, &QToolButton::clicked, this, &TFeditions::BTNzoomPlusClick);
  connect(UpDown1, &QSpinBox::valueChanged, this, &TFeditions::UpDown1Click);
  connect(BTNimprimerPageUnique, &QToolButton::clicked, this, &TFeditions::BTNimprimerPageUniqueClick);
  connect(proprietesImprimante, &QToolButton::clicked, this, &TFeditions::proprietesImprimanteClick);
  connect(BTNcreerDiapo, &QToolButton::clicked, this, &TFeditions::BTNcreerDiapoClick);
  connect(BTNfermer, &QToolButton::clicked, this, &TFeditions::BTNfermerClick);
  doc_.SurMiseAJour = [this] { GmPreview1->Rafraichir(); };
  // A child of the widget whose mouse events are filtered, so the rectangle and the event
  // positions use the same coordinates.
  rectangleCapture = new QRubberBand(QRubberBand::Rectangle, GmPreview1->widget());
  GmPreview1->widget()->installEventFilter(this);
  // Held in a replaceable function so that another way of choosing the name can stand in for the
  // dialog. An empty result means cancelled, and GmPreview1MouseUp then saves nothing.
  choisirNomDiapo = [this]() -> std::optional<std::filesystem::path> {
    const QString dossier = talvo::CheminEcran(d_.Racine / "TALVOdiapos");
    const QString f =
        QFileDialog::getSaveFileName(this, " Sauvegarde de la diapositive", dossier, "Fichier Diapo (*.jpg)");
    if (f.isEmpty()) return std::nullopt;
    return talvo::CheminSaisi(f);
  };
  MettreAJourBoutonsApercu();
}

void TFeditions::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // A capture armed but not carried out in an earlier showing must not start on the first click of
  // this one.
  captureArmee = false;
  Timer1->start();
}

void TFeditions::done(int r) {
  // accept and reject both end here. Closing within the half second has to cancel the pending
  // build, which could otherwise open a dialog or start printing for a closed window.
  Timer1->stop();
  doc_.PapierSuivant(talvo::editions::Papier::A4);
  QDialog::done(r);
}

// The edition number selects a copy count and is not the Tag: Tag 7 uses 28 and Tag 20 uses 29.
void TFeditions::AppliquerNombreExemplaires(int edition) {
  MontrerExemplaires(NombreExemplaires(d_, edition));
}

void TFeditions::MontrerExemplaires(int n) {
  nbExemplaires = n;
  // Without the blocker, setValue would trigger UpDown1Click, which copies the clamped value back.
  // With n = 12 the spin box shows 9, while nbExemplaires and the label keep 12.
  const QSignalBlocker bloque(UpDown1);
  UpDown1->setValue(std::clamp(nbExemplaires, 1, 9));
  LBnbExemplaires->setText(QString::number(nbExemplaires));
}

void TFeditions::MettreAJourBoutonsApercu() {
  const int n = doc_.NombrePages();
  // Navigation and the print menu need at least two pages; an empty document counts as a single
  // page here and gets the plain button.
  for (QToolButton* b : {BTNfirst, BTNprecedent, BTNsuivant, BTNlast, BTNimprimer}) b->setVisible(n > 1);
  BTNimprimerPageUnique->setVisible(n < 2);
}

void TFeditions::MontrerPage() { GmPreview1->Rafraichir(); }

void TFeditions::Timer1Timer() {
  Timer1->stop();
  editionToutesFeuilles = false;
  // Tag 1 means the document was built before the showing, so its pages and name must be kept. In
  // the other cases the name is cleared with the pages, so that an edition cannot inherit the
  // previous one's.
  if (Tag != 1) {
    doc_.Effacer();
    doc_.nom.clear();
  }
  if (Tag == 40)
    EditionToutesFeuilles();
  else if (Tag != 1)
    ChoisirEdition();
  MettreAJourBoutonsApercu();
  MontrerPage();
}

void TFeditions::ChoisirEdition() {
  using namespace talvo::editions;
  // Composition tags are recognised first and return from this block; only the remaining tags
  // reach the switch.
  if (const auto c = CodeFicheComposition(Tag)) {
    compo_.classeurHyper = hyper_.ClasseurHyper();
    // the sub-team pages keep the counter
    if (!editionToutesFeuilles && !c->sousEquipes) {
      // An edition number of 0 for the mode leaves the copy counter as it stands.
      if (const int e = EditionMode(modeCompo)) AppliquerNombreExemplaires(e);
    }
    if (c->sousEquipes)
      EditerFichesCompositionSousEquipes(d_, compo_, doc_, modeCompo, editionToutesFeuilles);
    else
      EditerFicheComposition(d_, compo_, doc_, c->code, c->joueurs, modeCompo, editionToutesFeuilles);
    // When all the sheets are being built, EditionToutesFeuilles does the naming and the button
    // update once, after the last sheet.
    if (!editionToutesFeuilles) {
      Nommer("compo", true);
      MettreAJourBoutonsApercu();
    }
    return;
  }
  // A case that breaks reaches the common end, which sets the copies and refreshes the buttons. A
  // case that returns skips it, so it has to refresh the buttons itself or through the method it
  // calls.
  switch (Tag) {
    case 5:
      FichesPartiesDoubles();
      return;
    case 6:
      EditerReglesComposition(d_, doc_, codeOrga);
      Nommer("regles_compo_" + codeOrga);
      break;
    case 7:
      AppliquerNombreExemplaires(28);
      doc_.Effacer();
      // The pages are built between DebutMiseAJour and FinMiseAJour; the two calls must stay
      // paired.
      doc_.DebutMiseAJour();
      doc_.DefinirPapier(Papier::A4);
      doc_.DefinirOrientation(true);
      doc_.ImprimerGrille(grilleIdentifiants, 10, 22, 277);
      doc_.FinMiseAJour();
      doc_.PremierePage();
      doc_.entete.visible = true;
      doc_.entete.centre = talvo::cp("Récupération des identifiants");
      Nommer("identifiants");
      break;
    case 8:
      FichesPartiesChoix();
      return;
    case 9:
    case 10:
      // Tag 9 prints in normal order, Tag 10 in inverse order.
      FichesPartiesSerie(Tag == 10);
      return;
    case 20:
      AppliquerNombreExemplaires(29);
      EditerListeCodesFeuilles(d_, doc_);
      Nommer("codes_feuilles");
      break;
    case 30:
      AppliquerNombreExemplaires(30);
      EditerListeArbitresNonJoueurs(d_, doc_);
      Nommer("arbitres_non_joueurs", true);  // the list of the current sheet's match
      break;
    case 22:
      // This builder receives the counter as an argument, and no count is looked up first, so it
      // uses whatever value the counter already has.
      EditerPoulePAPMR(d_, doc_, nbExemplaires);
      Nommer("poule_PAPMR");
      MettreAJourBoutonsApercu();
      return;
    case 23:
      EditerFichesCompoPAPMR();
      return;
    case 35:
      AppliquerNombreExemplaires(26);
      EditerListePAPMR(d_, doc_, grillePlan);
      Nommer("liste_PAPMR");
      break;
    case 37:
      EditerConstructionPAPMR(d_, doc_);
      Nommer("construction_PAPMR");
      MettreAJourBoutonsApercu();
      return;
    case 38:
      EditerOrdresEtCadresPAPMR(d_, doc_);
      Nommer("ordres_PAPMR");
      MettreAJourBoutonsApercu();
      return;
    default:
      // Both bounds are included: 10000 gives the expenses sheet, 9999 gives nothing. The builder
      // is not passed the Tag, so within the range its exact value makes no difference here.
      if (Tag >= 10000 && Tag <= 1000000) {
        AppliquerNombreExemplaires(27);
        EditerFeuilleDeFrais(d_, doc_, textesFrais);
        Nommer("frais", true);
        break;
      }
      return;
  }
  doc_.copies = Tag == 6 ? 1 : nbExemplaires;
  MettreAJourBoutonsApercu();
}

void TFeditions::Nommer(const std::string& sorte, bool deLaFeuille) {
  doc_.nom = talvo::editions::NomDocument(d_, sorte, deLaFeuille);
}

talvo::editions::ContexteFiche TFeditions::Contexte() const {
  talvo::editions::ContexteFiche k;
  // Read again at each call, so a context reflects the hyper binder at the time of the build.
  k.classeurHyper = hyper_.ClasseurHyper();
  return k;
}

TFchoixEditionFichesParties& TFeditions::ChoixFiches() {
  // Created on first use, owned by this window and then reused. FichesPartiesSerie therefore reads
  // the A6 setting from the same object without showing it.
  if (!choixFiches_) choixFiches_ = new TFchoixEditionFichesParties(d_, this);
  return *choixFiches_;
}

bool TFeditions::MontrerChoixFiches() {
  TFchoixEditionFichesParties& c = ChoixFiches();
  // The object is reused, so a 1 left by an earlier acceptance has to be erased or a cancelled
  // dialog would pass for accepted.
  c.Tag = 0;
  // When montrerChoixFiches is set it replaces the modal exec(); either way the answer is read
  // from the dialog's Tag, not from a return value.
  if (montrerChoixFiches)
    montrerChoixFiches(c);
  else
    c.exec();
  return c.Tag == 1;
}

void TFeditions::FichesPartiesChoix() {
  using namespace talvo::editions;
  if (!MontrerChoixFiches()) {
    // Without a choice there is nothing to preview, so the whole window closes.
    reject();
    return;
  }
  const TFchoixEditionFichesParties& c = ChoixFiches();
  if (c.Selection() == 1) {
    // a selection keeps the counter
    EditerFichesPartiesSelection(d_, doc_, Contexte(), c.Numeros(), c.Inverse(), c.A6());
  } else {
    AppliquerNombreExemplaires(7);
    // Selection 2 means blank forms, for which SansDoubles is ignored. Otherwise both options
    // count: Inverse and SansDoubles together give FICHES_INVERSE_SANS_DOUBLES, and neither gives
    // FICHES_ORDRE.
    const int mode = c.Selection() == 2 ? (c.Inverse() ? FICHES_VIERGES_INVERSE : FICHES_VIERGES_ORDRE)
                     : c.Inverse()      ? (c.SansDoubles() ? FICHES_INVERSE_SANS_DOUBLES : FICHES_INVERSE)
                                        : (c.SansDoubles() ? FICHES_ORDRE_SANS_DOUBLES : FICHES_ORDRE);
    EditerFichesPartiesFeuille(d_, doc_, Contexte(), mode, c.A6());
  }
  Nommer("fiches_parties", true);
  doc_.copies = nbExemplaires;
  MettreAJourBoutonsApercu();
}

void TFeditions::FichesPartiesSerie(bool inverse) {
  using namespace talvo::editions;
  // This edition prints without waiting for a button, so the bar is put away until the job
  // returns.
  barre_->hide();
  EditerFichesPartiesFeuille(d_, doc_, Contexte(), inverse ? FICHES_INVERSE : FICHES_ORDRE,
                             ChoixFiches().A6());
  Nommer("fiches_parties", true);
  MettreAJourBoutonsApercu();
  // One copy whatever the counter says; Imprimer reads this field, so it must be set before the
  // call.
  nbExemplaires = 1;
  Imprimer(1, doc_.NombrePages());
  barre_->show();
  // After a successful job Imprimer has already closed the window with accept. If it is still
  // visible the job was cancelled or refused, and it closes with reject instead.
  if (isVisible()) reject();
}

void TFeditions::FichesPartiesDoubles() {
  AppliquerNombreExemplaires(6);
  // A false return means the sheet type has no doubles: the user is warned and the window stays
  // open, with no name or copies set.
  if (!talvo::editions::EditerFichesPartiesDoubles(d_, doc_, Contexte(), formatDoubles == 1)) {
    d_.Messages.Avertir("Aucun double pour ce type de feuille");
    MettreAJourBoutonsApercu();
    return;
  }
  Nommer("fiches_doubles", true);
  doc_.copies = nbExemplaires;
  MettreAJourBoutonsApercu();
}

// Nothing in ChoisirEdition leads here, so the window has to be shown with Tag 1 afterwards; any
// other Tag makes Timer1Timer erase this document.
void TFeditions::EditerRecapitulatifCompositions(const std::vector<std::string>& cles) {
  AppliquerNombreExemplaires(33);
  talvo::editions::EditerRecapitulatifCompositions(d_, doc_, cles);
  Nommer("recap_compositions");
  doc_.copies = nbExemplaires;
  MettreAJourBoutonsApercu();
}

void TFeditions::EditerDepartage(const std::vector<talvo::FeuilleDepartage>& feuilles,
                                 const std::vector<talvo::LigneDepartage>& classement) {
  AppliquerNombreExemplaires(32);
  talvo::editions::EditerDepartage(doc_, feuilles, classement);
  Nommer("recap_resultats");
  doc_.copies = nbExemplaires;
  MettreAJourBoutonsApercu();
}

void TFeditions::EditerDepartageSaisi(const std::string& titre,
                                      const std::vector<talvo::RencontreTapee>& rencontres,
                                      const std::vector<talvo::LigneDepartage>& classement) {
  talvo::editions::EditerDepartageSaisi(d_, doc_, titre, rencontres, classement);
  Nommer("departage");
  // The count comes from the label, not from a lookup. Text that is not a number converts to 0,
  // and max turns that into 1.
  doc_.copies = std::max(1, LBnbExemplaires->text().toInt());
  MettreAJourBoutonsApercu();
}

void TFeditions::EditerFichesPartiesPAPMR() {
  TFchoixEditionFichesParties& c = ChoixFiches();
  c.ChoisirA4();
  if (!MontrerChoixFiches()) {
    reject();
    return;
  }
  AppliquerNombreExemplaires(22);
  // Filled by position: the order selection, inverse, A6, numbers must match the order of the
  // fields in ChoixFichesPlan.
  talvo::editions::ChoixFichesPlan choix{c.Selection(), c.Inverse(), c.A6(), c.Numeros()};
  talvo::editions::EditerFichesPartiesPAPMR(d_, doc_, Contexte(), choix);
  Nommer("fiches_parties_PAPMR");
  doc_.copies = nbExemplaires;
  MettreAJourBoutonsApercu();
}

void TFeditions::EditerFeuilleDeRoutePAPMR(const talvo::editions::GrilleTextes& grille) {
  AppliquerNombreExemplaires(21);
  talvo::editions::EditerFeuilleDeRoutePAPMR(d_, doc_, grille);
  Nommer("feuille_de_route");
  MettreAJourBoutonsApercu();
}

void TFeditions::EditerRecapitulatifArbitragesPAPMR(const talvo::editions::GrilleTextes& grille,
                                                    const std::filesystem::path& fichierJournee) {
  talvo::editions::EditerRecapitulatifArbitragesPAPMR(d_, doc_, grille, fichierJournee);
  Nommer("recap_arbitrages");
  // Here the counter follows doc_.copies, the reverse of the other editions. Imprimer later writes
  // nbExemplaires into doc_.copies, so without this line the document's own number would be lost.
  MontrerExemplaires(doc_.copies);
  MettreAJourBoutonsApercu();
}

void TFeditions::EditerFichesCompoPAPMR() {
  AppliquerNombreExemplaires(20);
  compo_.classeurHyper = hyper_.ClasseurHyper();
  talvo::editions::EditerFichesCompoPAPMR(d_, compo_, doc_);
  Nommer("compo_PAPMR");
  MettreAJourBoutonsApercu();
}

void TFeditions::EditionToutesFeuilles() {
  editionToutesFeuilles = true;
  // The tab functions are optional; without them n is 0 and the job produces no sheet.
  const int n = onglets.nombre ? onglets.nombre() : 0;
  const int actif = onglets.actif ? onglets.actif() : 0;
  const int feuille = d_.FeuilleCourante.IDFEUILLE;
  // the tab and the sheet active before the job come back whatever happens in it
  struct Retour {
    TFeditions& w;
    int actif, feuille;
    ~Retour() {
      w.editionToutesFeuilles = false;
      // The tab comes before the sheet, so that the saved sheet id has the last word even if
      // selecting a tab loads another sheet. This runs when the method ends, after the document
      // has been named.
      if (w.onglets.selectionner) w.onglets.selectionner(actif);
      ChargerFeuille(w.d_, feuille);
      if (w.onglets.afficherFeuille) w.onglets.afficherFeuille();
    }
  } retour{*this, actif, feuille};
  AppliquerNombreExemplaires(5);
  modeCompo = talvo::editions::COMPO_SANS_NOMS;
  doc_.Effacer();
  doc_.DebutMiseAJour();
  doc_.DefinirPapier(talvo::editions::Papier::A4);
  doc_.DefinirOrientation(false);
  doc_.copies = nbExemplaires;
  for (int k = 0; k < n; ++k) {
    if (onglets.selectionner) onglets.selectionner(k);
    // The type of each sheet becomes the Tag so that ChoisirEdition picks the matching form. Tag
    // no longer holds 40 after the loop, so it has to be set again before another showing.
    Tag = d_.FeuilleCourante.GENREFEUILLE;
    // The break goes before each sheet except the first: three tabs give two breaks and no blank
    // page at the end.
    if (k > 0) doc_.NouvellePage();
    ChoisirEdition();
  }
  doc_.FinMiseAJour();
  doc_.PremierePage();
  Nommer("compo");
  MettreAJourBoutonsApercu();
}

// Like the five handlers below, it changes the state of doc_ first and then redraws the preview
// from it.
void TFeditions::BTNfirstClick() {
  doc_.PremierePage();
  MontrerPage();
}
void TFeditions::BTNprecedentClick() {
  doc_.PagePrecedente();
  MontrerPage();
}
void TFeditions::BTNsuivantClick() {
  doc_.PageSuivante();
  MontrerPage();
}
void TFeditions::BTNlastClick() {
  doc_.DernierePage();
  MontrerPage();
}
void TFeditions::BTNzoomMoinsClick() {
  doc_.ZoomMoins();
  MontrerPage();
}
void TFeditions::BTNzoomPlusClick() {
  doc_.ZoomPlus();
  MontrerPage();
}

void TFeditions::UpDown1Click() {
  // Reached when the user changes the spin box; MontrerExemplaires blocks the signal for its own
  // changes.
  nbExemplaires = UpDown1->value();
  LBnbExemplaires->setText(QString::number(nbExemplaires));
}

void TFeditions::Imprimer(int de, int a) {
  // Taken at the moment of printing, so a change made to the counter after the build is respected.
  doc_.copies = nbExemplaires;
  // Fallback for a document that no builder has named.
  if (doc_.nom.empty()) Nommer("edition");
  QApplication::setOverrideCursor(Qt::WaitCursor);
  PB->show();
  talvo::editions::ImprimanteQt imprimante(choix_, [this](QPrinter& p) { return DialogueImpression(p); });
  derniere_ = imprimante.Imprimer(doc_, de, a, echelleImprimante, [this](int fait, int total) {
    PB->setMaximum(total);
    PB->setValue(fait);
  });
  // The bar and the cursor are restored before any message, so that a warning does not appear
  // under a wait cursor.
  PB->hide();
  QApplication::restoreOverrideCursor();
  // a refused job is said and the document stays for another try; a cancelled one stays silently
  if (derniere_.annule) return;
  if (talvo::editions::ImpressionRefusee(derniere_)) {
    talvo::editions::SignalerImpressionRefusee(d_);
    return;
  }
  // Reached only when the job was neither cancelled nor refused; this closes the window.
  accept();
}

void TFeditions::outeslespages1Click() { Imprimer(1, doc_.NombrePages()); }
void TFeditions::Lapagecourante1Click() { Imprimer(doc_.PageCourante(), doc_.PageCourante()); }
// Shown for fewer than two pages, where "all pages" and "this page" come to the same range.
void TFeditions::BTNimprimerPageUniqueClick() { outeslespages1Click(); }

bool TFeditions::DialogueImpression(QPrinter& p) {
  // A dialogueImpression function, when set, takes the place of the standard dialog for both
  // printing and the printer properties.
  if (dialogueImpression) return dialogueImpression(p);
  return talvo::editions::DialogueImpression(p, this);
}

void TFeditions::proprietesImprimanteClick() {
  const std::unique_ptr<QPrinter> p = talvo::editions::NouvelleImprimante(choix_);
  // The temporary printer starts from the current choice, and its settings are retained only if
  // the dialog is accepted.
  if (DialogueImpression(*p)) talvo::editions::RetenirChoix(*p, choix_, false);
}

void TFeditions::BTNcreerDiapoClick() {
  d_.Messages.Informer(
      talvo::cp("RAPPEL : \rPour effectuer une capture rectangulaire de l'écran affiché :\r - définissez la "
                "zone à capturer en "
                "partant du coin gauche supérieur\r - en faisant glisser la souris vers le coin inférieur "
                "droit \r   tout en "
                "maintenant le bouton de la souris enfoncé"));
  // Armed only once the reminder has been given; the next press on the preview starts the
  // rectangle.
  captureArmee = true;
}

void TFeditions::BTNfermerClick() { reject(); }

bool TFeditions::eventFilter(QObject* o, QEvent* e) {
  // The filter only observes: the events still go on through the base class and are not consumed
  // here.
  if (o == GmPreview1->widget()) {
    // the label's own coordinates already follow the scroll bars
    if (e->type() == QEvent::MouseButtonPress)
      GmPreview1MouseDown(static_cast<QMouseEvent*>(e)->position().toPoint());
    else if (e->type() == QEvent::MouseMove)
      GmPreview1MouseMove(static_cast<QMouseEvent*>(e)->position().toPoint());
    else if (e->type() == QEvent::MouseButtonRelease)
      GmPreview1MouseUp(static_cast<QMouseEvent*>(e)->position().toPoint());
  }
  return QDialog::eventFilter(o, e);
}

void TFeditions::GmPreview1MouseDown(QPoint p) {
  // captureArmee allows a capture to start, and captureEnCours is true from press to release.
  // Ordinary clicks on the preview are therefore ignored.
  if (!captureArmee) return;
  captureEnCours = true;
  debutCapture = finCapture = p;
  rectangleCapture->setGeometry(QRect(p, QSize()));
  rectangleCapture->show();
}

void TFeditions::GmPreview1MouseMove(QPoint p) {
  if (!captureEnCours) return;
  finCapture = p;
  // Normalized because the drag can go up or left: from (200, 150) to (50, 40) it still gives a
  // rectangle with positive width and height.
  rectangleCapture->setGeometry(QRect(debutCapture, finCapture).normalized());
}

void TFeditions::GmPreview1MouseUp(QPoint p) {
  if (!captureEnCours) return;
  // Both flags fall before anything can fail or be cancelled, so each press of the Diapo button
  // allows one attempt.
  captureEnCours = captureArmee = false;
  finCapture = p;
  rectangleCapture->hide();
  // The two points are passed in the order of the drag, without being normalized. A null image
  // ends the attempt without a message.
  const QImage diapo = talvo::editions::CaptureDiapo(GmPreview1->Image(), debutCapture, finCapture);
  if (diapo.isNull()) return;
  const auto nom = choisirNomDiapo ? choisirNomDiapo() : std::nullopt;
  if (!nom) return;
  const talvo::Status s =
      talvo::editions::EnregistrerDiapo(talvo::editions::CheminDiapo(d_.Racine, *nom), diapo);
  if (!s.ok) d_.Messages.Avertir(talvo::cp("Enregistrement de la diapositive impossible\r") + s.message);
}
