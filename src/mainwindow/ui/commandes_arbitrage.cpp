/*
 * Opens the refereeing windows from the main window's commands. The refereeing, expense, report
 * and export windows are made at first use and kept, children of the main window, with their
 * callbacks set once; the others live for one call. Dialogs run inside h_.SansTimer, and commands
 * that can change the sheet redraw it afterwards, on the side being shown. What depends on the
 * current sheet is therefore read at call time or refreshed before each opening.
 */
#include "mainwindow/ui/commandes_arbitrage.h"

#include "core/feuille_courante.h"
#include "core/reglages.h"
#include "core/tdata.h"
#include "drawing/frais_pdf.h"
#include "editions/impression.h"
#include "editions/ui/TFeditions.h"
#include "editions/ui/TFmessagerie.h"
#include "entry/controles_commandes.h"
#include "entry/ui/ListeTypesFeuilles.h"
#include "mainwindow/ui/BandeOnglets.h"
#include "mainwindow/ui/commandes_serveur.h"
#include "mainwindow/ui/portes_hyperclasseur.h"
#include "mainwindow/ui/services_application.h"
#include "refereeing/ui/TFarbitrage.h"
#include "refereeing/ui/TFarbitrageAdmin.h"
#include "refereeing/ui/TFbaseARB.h"
#include "refereeing/ui/TFcaracteristiquesArbitre.h"
#include "refereeing/ui/TFcfgArbitrage.h"
#include "refereeing/ui/TFexportArbitres.h"
#include "refereeing/ui/TFfeuilleDeFrais.h"
#include "refereeing/ui/TFrapportJugeArbitrageSaisie.h"
#include "refereeing/ui/TFsignature.h"
#include "refereeing/ui/TFtest.h"

namespace ed = talvo::editions;

// choix_ is a reference to the printer choice of the run, so a printer picked in one window serves
// the others too.
CommandesArbitrage::CommandesArbitrage(TDATA& d, HoteCommandes& h)
    : QObject(&h.Fenetre()), d_(d), h_(h), choix_(h.Services().ChoixImpression()) {}

// Defined here because the header only forward-declares PickersTypesFeuilles, and the unique_ptr
// needs the complete type to delete it.
CommandesArbitrage::~CommandesArbitrage() = default;

void CommandesArbitrage::Enregistrer(RegistreCommandes& c) {
  using C = CommandesArbitrage;
  c.Ajouter(this, {{"Arbitrage1Click", &C::Arbitrage1Click},
                   {"BTNarbitresClick", &C::Arbitrage1Click},
                   {"Fichesdeparties1Click", &C::Fichesdeparties1Click},
                   {"ZoneArbitrage", &C::Fichesdeparties1Click},
                   {"ArbitrageAdmin", &C::ArbitrageAdmin},
                   {"Configurerunplandabitrage1Click", &C::Configurerunplandabitrage1Click},
                   {"CrerunebasedesJAetArbitres1Click", &C::CrerunebasedesJAetArbitres1Click}});
  // The returned lines are dropped: they matter to the "CLB" mode, used by the refereeing window.
  c.Ajouter("exportExcelARBClick", [this] { ExportArbitres("EXCEL"); });
  // the data set viewer: run by Ctrl+F11 only, after the administrator's login
  c.Ajouter("Button1Click", [this] {
    h_.SansTimer([this] {
      TFtest f(d_, &h_.Fenetre());
      f.exec();
    });
  });
  c.Ajouter(this, {{"Feuilledefrais1Click", &C::Feuilledefrais1Click},
                   {"Feuilledefrais2Click", &C::Feuilledefrais1Click},
                   {"Configurerlafeuilledefrais1Click", &C::Configurerlafeuilledefrais1Click},
                   {"RapportdeJugeArbitrage1Click", &C::RapportdeJugeArbitrage1Click}});
}

void CommandesArbitrage::Arbitrage1Click() {
  if (talvo::ControlerCommande(d_, talvo::CONTROLE_CLASSEUR | talvo::CONTROLE_CAPITAINES_VERSO).refuse) {
    // The front is redrawn even when the command is refused, provided a sheet is current.
    if (d_.FeuilleCourante.IDFEUILLE > 0) h_.DessinerRectoCourant();
    return;
  }
  MontrerArbitrage();
}

void CommandesArbitrage::Fichesdeparties1Click() {
  if (talvo::ControlerCommande(d_, talvo::CONTROLE_CLASSEUR).refuse) return;
  MontrerArbitrage();
}

// Prints from page 1 to the last page of the document, at the printer scale of the current
// settings. The print dialog is a child of the calling window, so it opens above it.
void CommandesArbitrage::Imprimer(ed::DocumentApercu& doc, QWidget& fenetre) {
  ed::ImprimanteQt imprimante(choix_,
                              [&fenetre](QPrinter& p) { return ed::DialogueImpression(p, &fenetre); });
  const ed::ResultatImpression r =
      imprimante.Imprimer(doc, 1, doc.NombrePages(), h_.ReglagesCourants().EchelleImprimante, {});
  if (ed::ImpressionRefusee(r)) ed::SignalerImpressionRefusee(d_);
}

void CommandesArbitrage::MontrerArbitrage() {
  // The callbacks are installed once and capture this, so they read choix_, the host and
  // arbitrage_ when they are called.
  if (!arbitrage_) {
    arbitrage_ = new TFarbitrage(d_, h_.Serveur(), &h_.Fenetre());
    ServicesArbitrage& s = arbitrage_->services;
    s.apercu = [this](int tag, int papier) {
      TFeditions e(d_, choix_, h_.HyperClasseur(), arbitrage_);
      e.Tag = tag;
      e.formatDoubles = papier;
      e.exec();
    };
    s.imprimer = [this](ed::DocumentApercu& doc) { Imprimer(doc, *arbitrage_); };
    s.plansPersonnalises = [this] { PlansPersonnalises(); };
    // Two dialogs in a row: the export window gives the candidate lines, then the user ticks some.
    // With no candidates the second is skipped, and a Tag other than 1 gives an empty list.
    s.basesClubs = [this]() -> std::vector<std::string> {
      const std::vector<std::string> lignes = ExportArbitres("CLB");
      if (lignes.empty()) return {};
      TFselectionArbitres choix(lignes, arbitrage_);
      choix.Tag = 0;
      choix.exec();
      return choix.Tag == 1 ? choix.choisies : std::vector<std::string>{};
    };
  }
  h_.SansTimer([this] { arbitrage_->exec(); });
  // The sheet is loaded again from its id before drawing, so that the display follows what was
  // changed in the window. An id of 0 means there is nothing to reload.
  if (d_.FeuilleCourante.IDFEUILLE > 0) {
    ChargerFeuille(d_, d_.FeuilleCourante.IDFEUILLE);
    if (h_.VersoAffiche())
      h_.DessinerVersoCourant();
    else
      h_.DessinerRectoCourant();
  }
}

void CommandesArbitrage::ArbitrageAdmin() {
  if (talvo::ControlerCommande(d_, talvo::CONTROLE_CLASSEUR).refuse) return;
  h_.SansTimer([this] {
    // Declared before f, which is given this dialog: locals are destroyed in reverse order, so
    // fiche outlives f.
    TFcaracteristiquesArbitre fiche(d_, RechercheServeur(h_), &h_.Fenetre());
    TFarbitrageAdmin f(d_, fiche, &h_.Fenetre());
    f.exec();
  });
  if (h_.VersoAffiche())
    h_.DessinerVersoCourant();
  else
    h_.DessinerRectoCourant();
}

void CommandesArbitrage::PlansPersonnalises() {
  // Also reached from inside the refereeing window; the plans dialog must then be its child, or it
  // could open behind a modal window.
  QWidget* parent = arbitrage_ && arbitrage_->isVisible() ? static_cast<QWidget*>(arbitrage_) : &h_.Fenetre();
  TFcfgArbitrage f(d_, parent);
  if (!pickers_) pickers_ = std::make_unique<PickersTypesFeuilles>(d_, &h_.Fenetre());
  // Genre 0 asks for Choisir(true) and another genre for Choisir(false). The pickers are kept in
  // the member, so they outlast this dialog.
  f.choisirTypeFeuille = [this](int genre) { return pickers_->Choisir(genre == 0); };
  f.exec();
}

void CommandesArbitrage::Configurerunplandabitrage1Click() {
  // The SansTimer wrapper is here and not in PlansPersonnalises, because the refereeing window
  // calls that method while already running inside one.
  h_.SansTimer([this] { PlansPersonnalises(); });
}

void CommandesArbitrage::CrerunebasedesJAetArbitres1Click() {
  h_.SansTimer([this] {
    TFbaseARB f(d_, RechercheServeur(h_), &h_.Fenetre());
    f.Tag = 0;
    f.exec();
  });
}

// The composer is looked up when the function is called, not when the window receives it. The
// function holds this, so it must not outlive the command object.
std::function<void(const std::filesystem::path&)> CommandesArbitrage::MailPDF() {
  // the only attachment, recipients to choose
  return [this](const std::filesystem::path& pdf) { h_.Services().Messagerie().Composer(0, {}, {pdf}); };
}

void CommandesArbitrage::Feuilledefrais1Click() {
  if (talvo::ControlerCommande(d_, talvo::CONTROLE_CLASSEUR).refuse) return;
  if (!frais_) {
    frais_ = new TFfeuilleDeFrais(d_, MailPDF(), h_.Services().Coffre(), &h_.Fenetre());
    frais_->imprimer = [this](int tag, const talvo::dessin::TextesFrais& t) {
      TFeditions e(d_, choix_, h_.HyperClasseur(), frais_);
      e.Tag = tag;
      e.textesFrais = t;
      e.exec();
    };
    frais_->ecrirePDF = [this](const std::filesystem::path& p, const talvo::dessin::TextesFrais& t) {
      return talvo::dessin::CreerPDFFeuilleDeFrais(d_, p, t, h_.EtatDessin());
    };
    // The sheet id is read at signing time: this window is kept from one sheet to the next, and an
    // id captured at creation would go stale.
    frais_->signer = [this](int code) { SaisirSignature(d_, frais_, d_.FeuilleCourante.IDFEUILLE, code); };
  }
  // Set at each opening, since the active tab may have changed since the window was made.
  frais_->Tag = h_.Bande().Actif();
  h_.SansTimer([this] { frais_->exec(); });
}

void CommandesArbitrage::Configurerlafeuilledefrais1Click() {
  h_.SansTimer([this] {
    TFcfgFeuilleFrais f(d_, &h_.Fenetre());
    f.exec();
  });
}

void CommandesArbitrage::RapportdeJugeArbitrage1Click() {
  if (talvo::ControlerCommande(d_, talvo::CONTROLE_CLASSEUR).refuse) return;
  if (!rapport_) {
    rapport_ = new TFrapportJugeArbitrageSaisie(d_, MailPDF(), h_.Services().Coffre(), &h_.Fenetre());
    rapport_->signer = [this](int code) {
      SaisirSignature(d_, rapport_, d_.FeuilleCourante.IDFEUILLE, code);
    };
    rapport_->imprimer = [this](ed::DocumentApercu& doc) { Imprimer(doc, *rapport_); };
  }
  // Refreshed before each showing, because the report window is kept while the drawing state can
  // change.
  rapport_->etat = h_.EtatDessin();
  h_.SansTimer([this] { rapport_->exec(); });
  if (d_.FeuilleCourante.IDFEUILLE > 0) {
    if (h_.VersoAffiche())
      h_.DessinerVersoCourant();
    else
      h_.DessinerRectoCourant();
  }
}

// The mode must be set before exec(), and the lines are copied out after it. When the refereeing
// window asks for them, this SansTimer call runs inside its own, so SansTimer has to bear nesting.
std::vector<std::string> CommandesArbitrage::ExportArbitres(const std::string& mode) {
  if (!export_) export_ = new TFexportArbitres(d_, &h_.Fenetre());
  export_->Mode = mode;
  h_.SansTimer([this] { export_->exec(); });
  return export_->lignes;
}
