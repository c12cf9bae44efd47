#pragma once
// Tournament tables from the main window: "créer / charger un tableau", "Mise à jour du tableau",
// "Coupler une feuille ZUNO à une partie tableau", the key F5 that brings the table window to the
// front, the table updated after a team of one of its sheets was saved or its sheets were linked to
// server matches, and the table window closed with the main window.
#include <QObject>
#include <QPointer>
#include <filesystem>
#include <memory>
#include <vector>

#include "mainwindow/ui/hote_commandes.h"

class TFtableaux;
namespace talvo::tableaux {
class PorteClasseur;
struct IdsFeuille;
}  // namespace talvo::tableaux

class CommandesTableaux : public QObject {
  Q_OBJECT

 public:
  CommandesTableaux(TDATA& d, HoteCommandes& h);
  ~CommandesTableaux() override;

  void Enregistrer(RegistreCommandes& commandes);

  void utiliserlestableaux1Click();
  void BTNmajTableauClick();
  void BTNcouplerClick();
  void TableauAuPremierPlan();  // F5
  void FermerFenetreTableau();  // the main window closing, before it empties the tables
  // A team of side 0 (A) or 1 (X) of the current sheet was saved.
  void EquipeSauvegardee(int cote);
  // Sheets of the open binder were given server ids (their ids before in `avant`): the games of
  // the binder's table whose sheets they are record them, the table window shown as it was.
  void FeuillesLiees(const std::vector<talvo::tableaux::IdsFeuille>& avant);

  // The table window, made once for the run.
  TFtableaux& Fenetre();
  // A binder was opened: the tables look players up in the licensee bases for a federation match
  // (the current sheet's VORK 0), in the base of players without a licence otherwise.
  void ClasseurOuvert();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  // Tag 0, at the top left of the start monitor, maximised, shown.
  void Montrer();
  std::filesystem::path FichierTableauDuClasseur() const;

  TDATA& d_;
  HoteCommandes& h_;
  // An update, a coupling or a team report under way: a message box it shows lets events through,
  // and F5 or a second command must not load the table again in the middle of it.
  bool occupe_ = false;
  std::unique_ptr<talvo::tableaux::PorteClasseur> porte_;
  QPointer<TFtableaux> fenetre_;
  QWidget* principale_;         // the main window, whose closing closes the table window
  int rechercheLicencies_ = 1;  // as the last binder opened set it
};
