#pragma once
// What a family of main-window commands sees of the window (the host), and the table of commands
// by name that every family fills. A family is a class built on (TDATA&, HoteCommandes&) with an
// `Enregistrer(RegistreCommandes&)`; the window adds it with one line.
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

class Apercu;
class QAction;
class BandeOnglets;
class PortesHyperClasseur;
class QTimer;
class ServicesApplication;
class TFchoixEpreuveDivision;
class TFidentificationZudorud;
class TDATA;

namespace talvo {
class Ecrans;
class ServicesServeur;
class MessageService;
struct Reglages;
struct ZoomsMemorises;
namespace dessin {
struct EtatDessin;
}
}  // namespace talvo

// The commands of the window: what a toolbar button, a menu item or a zone of the sheet runs.
class RegistreCommandes {
 public:
  using Commande = std::function<void()>;

  explicit RegistreCommandes(talvo::MessageService& messages) : messages_(messages) {}

  // A name is registered once: a second registration is refused (an assertion in debug builds)
  // and the first command stays; Doublons() lists the names refused.
  void Ajouter(const std::string& nom, Commande c);
  // Member functions of a family under their names.
  template <class Famille>
  void Ajouter(Famille* f, std::initializer_list<std::pair<const char*, void (Famille::*)()>> membres) {
    for (const auto& [nom, m] : membres) Ajouter(nom, [f, m = m] { (f->*m)(); });
  }
  bool Existe(const std::string& nom) const { return commandes_.count(nom) != 0; }
  // Runs a command by name; false when there is none of that name.
  bool Executer(const std::string& nom) const;
  const std::vector<std::string>& Doublons() const { return doublons_; }

 private:
  [[maybe_unused]] talvo::MessageService& messages_;  // used by debug builds
  std::map<std::string, Commande> commandes_;
  std::vector<std::string> doublons_;
};

// The main window as its command families use it.
class HoteCommandes {
 public:
  virtual ~HoteCommandes() = default;

  // the parent of dialogs
  virtual QWidget& Fenetre() = 0;
  // sheet tabs and page preview
  virtual BandeOnglets& Bande() = 0;
  virtual Apercu& ApercuFeuille() = 0;
  // Timer1: commands with a dialog run with it stopped; the press handling restarts it itself.
  virtual QTimer& Minuterie() = 0;
  void SansTimer(const std::function<void()>& f);

  // run-wide settings, the drawing state of the sheets, the remembered zooms, the monitors
  virtual talvo::Reglages& ReglagesCourants() = 0;
  virtual talvo::dessin::EtatDessin& EtatDessin() = 0;
  virtual talvo::ZoomsMemorises& ZoomsCourants() = 0;
  virtual const talvo::Ecrans& Moniteurs() const = 0;

  // redraw
  virtual void AfficherFeuilleActive() = 0;  // the sheet of the active tab made current, its front drawn
  virtual void DessinerRectoCourant() = 0;
  virtual void DessinerVersoCourant() = 0;
  virtual bool VersoAffiche() const = 0;
  virtual void MettreAJourBarreOutils() = 0;
  // A toolbar button, for placing a panel beside it; nullptr when there is none.
  virtual QWidget* BoutonBarre(const std::string& nom) const = 0;
  // The function-key panel shown or hidden.
  virtual void BasculerTouchesFonction() = 0;

  // tabs of the open binder
  virtual void OuvrirClasseur() = 0;  // CheminClasseur loaded, its tabs shown, the first sheet drawn
  // The open binder read again after the program changed it (a table update): the same missing
  // club bases are not warned a second time.
  virtual void RouvrirClasseur() { OuvrirClasseur(); }
  virtual void ReconstruireOnglets(int actif) = 0;
  virtual void TongletsTabClick(int index) = 0;  // tab index made active and drawn
  // After a score change: sheet state, sheet and binder saved, tabs rebuilt, same tab drawn.
  virtual void MettreAJourEtatFeuille() = 0;
  virtual void VerifierCartoucheRencontre() = 0;
  // The tabs and the page emptied, the title without binder, the toolbar (not while closing).
  virtual void ClasseurFerme() = 0;
  // The window closed (the binder saved by its closing).
  virtual void Quitter() = 0;

  // action by name
  virtual bool Executer(const std::string& commande) = 0;

  // the binder tabs of a hyper-binder (nullptr: the window has none); the strip shown from the
  // data store's binder tabs, hidden when no hyper-binder is open
  virtual BandeOnglets* BandeClasseurs() { return nullptr; }
  virtual void ReconstruireOngletsClasseurs() {}
  // The open hyper-binder's model and the ports every subsystem asks, built by the window once.
  virtual PortesHyperClasseur& HyperClasseur() = 0;
  // Binder tab i selected by the program: the open binder saved and closed, that tab's opened.
  virtual void SelectionnerOngletClasseur(int index) = 0;
  // The same for the screens to read that member: its missing club bases are not told.
  virtual void LireOngletClasseur(int index) = 0;

  // The application's services of the run, made with the window (services_application.h); the
  // server exchange (settings read again by Configurer()), the competition and division picker and
  // the organism login made once over its client.
  virtual ServicesApplication& Services() = 0;
  talvo::ServicesServeur& Serveur();
  TFchoixEpreuveDivision& ChoixEpreuveDivision();
  TFidentificationZudorud& IdentificationOrganisme();
  // A menu item by name; nullptr when there is none.
  virtual QAction* ActionMenu(const std::string& /*nom*/) const { return nullptr; }
  // A strip placed under the toolbar (reminders of chronometers, slideshows).
  virtual void AjouterBande(QWidget* /*bande*/) {}

  // public displays: the refresh after a change of the current sheet (negative: every monitor),
  // whether any display or its settings is open, and closing them all
  virtual void RafraichirEcransSecondaires(int /*ecran*/) {}
  virtual bool AffichagesSecondairesOuverts() const { return false; }
  virtual void FermerAffichagesSecondaires() {}
  virtual void RechargerAffichagesSecondaires() {}  // the shown displays read their configurations again
};
