/*
 * Lists the clubs of a chosen committee that lack a piece of information, as pages in a preview
 * that can be browsed and printed. Choosing a committee fetches its lines with ListeComite, and
 * DessinerListeComite appends them to the shared document from the stored position. Tag selects
 * the kind of list and must be set, with comites, before the window is shown. Erasing resets
 * document and position together, and the buttons are then matched to the number of pages.
 */
#include "server/ui/TFlisteParComite.h"

#include <QComboBox>
#include <QMenu>
#include <QProgressBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/tdata.h"
#include "core/texte.h"
#include "editions/ui/ApercuPages.h"
#include "platform/cp1252.h"
#include "platform/ui/texte_ecran.h"
#include "server/ui/fenetres_serveur.h"

using talvo::cp;
namespace ed = talvo::editions;

// Works as a continuation: the caller passes back the position returned last time, so a second
// committee follows the first. Only a position of 0 draws the title, at height 8, and moves y to
// 8.
double DessinerListeComite(ed::DocumentApercu& doc, int mode, const std::vector<talvo::LigneComite>& lignes,
                           double y) {
  doc.DebutMiseAJour();
  doc.DefinirOrientation(false);
  if (y == 0) {
    talvo::dessin::Police p;
    p.gras = true;
    p.taille = 13;
    doc.Canevas().DefinirPolice(p);
    doc.Canevas().TexteCentre(
        mode == 1 ? cp("Liste des clubs n'ayant pas saisi l'adresse de la salle dans ZUNO")
                  : cp("Liste des clubs dont le correspondant n'a pas saisi son adresse mail dans ZUNO"),
        100, 8);
    y = 8;
  }
  // a blank line between committees; each frame (y - 1 to y + 6) ends above the bottom margin
  y = ed::LigneSuivante(doc, y);
  for (const talvo::LigneComite& l : lignes) {
    y = ed::LigneSuivante(doc, y);
    // The canvas is fetched and its font set again after each LigneSuivante, so nothing is held
    // over from the position before the step.
    talvo::dessin::Canevas& c = doc.Canevas();
    talvo::dessin::Police p;
    p.taille = 10;
    c.DefinirPolice(p);
    const unsigned f = talvo::dessin::TX_GAUCHE | talvo::dessin::TX_MILIEU;
    // Each frame is 7 high around the line: for y = 20 it runs from 19 to 26. The columns span 20
    // to 75, 80 to 150 and 160 to 200, which leaves gaps between them.
    c.TexteCadre(l.colonne1, 20, y - 1, 75, y + 6, f);
    c.TexteCadre(l.colonne2, 80, y - 1, 150, y + 6, f);
    if (!l.colonne3.empty()) c.TexteCadre(l.colonne3, 160, y - 1, 200, y + 6, f);
  }
  doc.FinMiseAJour();
  // The document goes back to its first page, while the returned y still marks where the last line
  // was drawn.
  doc.PremierePage();
  return y;
}

TFlisteParComite::TFlisteParComite(TDATA& d, talvo::ClientZuno& client, QWidget* parent)
    : QDialog(parent), d_(d), client_(client) {
  setObjectName("TFlisteParComite");
  auto* v = new QVBoxLayout(this);
  auto* barre = new QToolBar(this);
  barre->setObjectName("myToolBar");
  barre->setStyleSheet(
      "QToolBar { background: rgb(0, 105, 155); border: none; } QToolButton { color: white; }");
  ComboComites = new QComboBox(barre);
  ComboComites->setObjectName("ComboComites");
  ComboComites->setPlaceholderText(QString::fromUtf8(" Choix du Comité "));
  ComboComites->setMinimumWidth(320);
  barre->addWidget(ComboComites);
  BTNfirst = talvo::OutilBarre(barre, "BTNfirst", "|<", "première page");
  BTNprecedent = talvo::OutilBarre(barre, "BTNprecedent", "<", "page précédente");
  BTNsuivant = talvo::OutilBarre(barre, "BTNsuivant", ">", "page suivante");
  BTNlast = talvo::OutilBarre(barre, "BTNlast", ">|", "dernière page");
  BTNeffacer = talvo::OutilBarre(barre, "BTNeffacer", "Effacer", "page vierge");
  BTNimprimer = talvo::OutilBarre(barre, "BTNimprimer", "Imprimer", "imprimer");
  auto* menu = new QMenu(BTNimprimer);
  menu->setObjectName("PopupMenuImprimer");
  QAction* toutes = menu->addAction("Toutes les pages");
  QAction* courante = menu->addAction("La page courante");
  BTNimprimer->setMenu(menu);
  BTNimprimer->setPopupMode(QToolButton::InstantPopup);
  BTNimprimerPageUnique = talvo::OutilBarre(barre, "BTNimprimerPageUnique", "Imprimer", "imprimer");
  BTNfermer = talvo::OutilBarre(barre, "BTNfermer", "Fermer", "Fermeture de la fenêtre");
  v->addWidget(barre);
  GmPreview1 = new ApercuPages(doc_, this);
  GmPreview1->setObjectName("GmPreview1");
  v->addWidget(GmPreview1, 1);
  myPB = new QProgressBar(this);
  myPB->setObjectName("myPB");
  myPB->hide();
  v->addWidget(myPB);
  resize(900, 700);
  doc_.SurMiseAJour = [this] { GmPreview1->Rafraichir(); };
  // One helper serves the four navigation buttons through a pointer to member function. Their
  // slots capture it by copy, together with the this it holds, so it stays usable after the
  // constructor returns.
  auto aller = [this](void (ed::DocumentApercu::*f)()) {
    (doc_.*f)();
    GmPreview1->Rafraichir();
  };
  connect(BTNfirst, &QToolButton::clicked, this, [=] { aller(&ed::DocumentApercu::PremierePage); });
  connect(BTNprecedent, &QToolButton::clicked, this, [=] { aller(&ed::DocumentApercu::PagePrecedente); });
  connect(BTNsuivant, &QToolButton::clicked, this, [=] { aller(&ed::DocumentApercu::PageSuivante); });
  connect(BTNlast, &QToolButton::clicked, this, [=] { aller(&ed::DocumentApercu::DernierePage); });
  connect(BTNeffacer, &QToolButton::clicked, this, &TFlisteParComite::BTNeffacerClick);
  // imprimer is set by the caller and may still be empty; calling an empty std::function throws,
  // hence the test.
  auto tout = [this] {
    if (imprimer) imprimer(doc_, 1, doc_.NombrePages());
  };
  connect(toutes, &QAction::triggered, this, tout);
  connect(BTNimprimerPageUnique, &QToolButton::clicked, this, tout);
  // The current page is printed as a range of one: on page 3 the call gets 3 and 3.
  connect(courante, &QAction::triggered, this, [this] {
    if (imprimer) imprimer(doc_, doc_.PageCourante(), doc_.PageCourante());
  });
  connect(BTNfermer, &QToolButton::clicked, this, &QDialog::reject);
  // activated comes only from a choice by the user, so filling the list in showEvent draws
  // nothing. It also comes when the same entry is picked again, which appends that committee once
  // more.
  connect(ComboComites, &QComboBox::activated, this, &TFlisteParComite::ComboComitesChange);
}

void TFlisteParComite::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  setWindowTitle(Tag == 1   ? QString::fromUtf8(" Liste des clubs n'ayant pas saisi l'adresse de leur salle")
                 : Tag == 2 ? QString::fromUtf8(
                                  " Liste des clubs n'ayant pas saisi l'adresse mail de leur correspondant")
                            : QString());
  // The list is rebuilt in the order of comites, so that a combo index is also an index into that
  // vector. Index -1 then shows the placeholder instead of the first committee.
  ComboComites->clear();
  for (const std::string& c : comites) ComboComites->addItem(talvo::VersEcran(c));
  ComboComites->setCurrentIndex(-1);
  BTNeffacerClick();
}

void TFlisteParComite::BTNeffacerClick() {
  // The position must return to 0 along with the document, since 0 is what makes the next drawing
  // start with the title.
  position = 0;
  doc_.Effacer();
  GmPreview1->Rafraichir();
  AjusterBoutons();
}

// With two pages or more the navigation and the print menu appear; with one page or none a single
// print button replaces them, as there is no page range to choose.
void TFlisteParComite::AjusterBoutons() {
  const bool plusieurs = doc_.NombrePages() > 1;
  for (QToolButton* b : {BTNfirst, BTNprecedent, BTNsuivant, BTNlast, BTNimprimer}) b->setVisible(plusieurs);
  BTNimprimerPageUnique->setVisible(!plusieurs);
}

void TFlisteParComite::ComboComitesChange(int index) {
  if (index < 0 || index >= static_cast<int>(comites.size())) return;
  const std::string& entree = comites[static_cast<size_t>(index)];
  // An entry such as "Nord | 123" gives the label Nord and the code 123.
  const std::string libelle = Rogner(TexteAvant(" | ", entree));
  const std::string code = Rogner(TexteApres(" | ", entree));
  std::vector<talvo::LigneComite> lignes;
  myPB->show();
  const bool ok = talvo::ListeComite(d_, client_, Tag, code, libelle, lignes, [this](int p, int n) {
    myPB->setMaximum(n);
    myPB->setValue(p);
  });
  myPB->hide();
  // A failed fetch leaves the pages and the position untouched, so the next committee continues
  // from the same place.
  if (!ok) return;
  position = DessinerListeComite(doc_, Tag, lignes, position);
  doc_.nom = Tag == 1 ? "clubs_sans_salle" : "clubs_sans_mail";  // the PDF file a print to a file offers
  GmPreview1->Rafraichir();
  AjusterBoutons();
}
