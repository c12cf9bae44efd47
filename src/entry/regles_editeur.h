#pragma once
// The editor of an organism's composition rules: the organism's file fetched into a working table
// of its own, rows added, duplicated, deleted and checked on their detail page, the whole file sent
// back after each stored change, and only that organism's rows merged back into the binder's rules.
// The transfers are given by the caller (the federation's file server).
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/table.h"

class TDATA;

namespace talvo {

class MessageService;

// The detail page's boxes, by field name, as typed: switches "0" (non) or "1" (oui), check boxes
// "0" or "1", choices (COMPTAGE, SETS, SEXE, the double positions) empty when none is made.
using FicheRegle = std::map<std::string, std::string, std::less<>>;

// A new row's page: every switch at "non", every box off, the limits at their reset values, both
// double positions at "1", the title "Championnat par Equipes".
FicheRegle FicheRegleVierge(const Table& modele);
// The page of a stored row: its values, an empty boolean as off, an empty title as above.
FicheRegle FicheRegleDeLigne(const Table& t, int ligne);
// A switch clicked: at "non" its limits go back to their reset values (the phase-2 transfers
// switch always goes back to "non").
void ClicInterrupteur(FicheRegle& f, const std::string& interrupteur, bool oui);
// The counting chosen (0, 1, 2) or the sheet type changed: the match points from the number of
// games; pointsVerrouilles tells whether the box is then read-only.
void ComptageFicheRegle(MessageService& m, FicheRegle& f, bool& pointsVerrouilles);
// The checks of the save, in order: 0 when all pass (the off values of the switches at "non"
// written), else the number of the failed check, warned. Check 1 means the edit is to be cancelled.
int VerifierFicheRegle(MessageService& m, FicheRegle& f);

struct TransfertsRegles {
  // the remote file fetched into the local one; false when it could not be
  std::function<bool(const std::string& distant, const std::filesystem::path& local)> telecharger;
  // the local file sent into the remote folder; 1 when sent
  std::function<int(const std::filesystem::path& local, const std::string& dossier)> envoyer;
  // the remote file deleted; 1 deleted, 10 no such file, 20 no connection, other: a server fault
  std::function<int(const std::string& distant)> detruire;
};

class EditeurRegles {
 public:
  EditeurRegles(TDATA& d, std::string codeOrganisme, std::string nomEmetteur, TransfertsRegles t);

  // The organism's file fetched and read into the working table (empty when there is none); the
  // local copy is removed. False for a code that cannot name a file.
  bool Charger();
  // Rows of the organism in description order.
  std::vector<int> Lignes() const;
  // The page of a new row for a division, or nothing (warned) when the division has one.
  std::optional<FicheRegle> Ajouter(int idDivision, const std::string& epreuve, const std::string& division);
  // Checks the page, stores it (ligne -1: a new row), sends the file. The check failed, 0 when stored.
  int Enregistrer(int ligne, FicheRegle& f);
  // A copy of row ligne for another division; false (warned) when that division has a row.
  bool Dupliquer(int ligne, int idDivision, const std::string& epreuve, const std::string& division);
  // Asks, deletes on OK, and sends the file whatever the answer.
  void Supprimer(int ligne);
  // Asks, then deletes the organism's file on the server; the working table emptied when done.
  void DetruireServeur();
  // The organism's rows of the binder's rules replaced by the working table's; other organisms'
  // rows are kept.
  void Fusionner();

  // Whether the last load read the organism's file (false: none on the server, or not read).
  bool FichierLu() const { return lu_; }
  // Whether a change was stored since the load.
  bool Modifie() const { return modifie_; }
  const Table& Travail() const { return travail_; }
  const std::filesystem::path& FichierLocal() const { return local_; }

 private:
  bool Existe(int idDivision) const;
  void Envoyer(bool message);
  TDATA& d_;
  std::string code_, emetteur_;
  TransfertsRegles transferts_;
  std::filesystem::path local_;
  Table travail_;
  bool lu_ = false, modifie_ = false;
};

}  // namespace talvo
