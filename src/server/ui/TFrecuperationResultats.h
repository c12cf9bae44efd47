#pragma once
// "Récupération des résultats": an organiser picks a competition and a division of his organism,
// then a tour; the standings and results of every pool go into the season's workbooks, with a
// log of what was asked. A recovery done or abandoned closes the window; a failure keeps it open
// with its log.
#include <QDialog>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "server/recuperation.h"

class QPlainTextEdit;
class QProgressBar;
class QToolButton;
class TDATA;

namespace talvo {
class ClientZuno;
}

class TFrecuperationResultats : public QDialog {
  Q_OBJECT
 public:
  TFrecuperationResultats(TDATA& d, talvo::ClientZuno& client, QWidget* parent = nullptr);

  // set by the caller
  std::string codeOrganisme;
  std::filesystem::path dossierSaison;
  int idOrganisme = 0;
  int Tag = 0;
  // chosen by the recovery
  int idEpreuve = 0, idDivision = 0;
  std::string libelleEpreuve, libelleDivision;

  // The competition and division picker (nothing: cancelled) and the tour dialog (0: abandon);
  // the windows of the program unless a test gives its own.
  std::function<std::optional<talvo::ChoixDivision>(int idOrganisme)> choisirDivision;
  std::function<int()> choisirTour;

  QToolButton *BTNrechercheEpreuve, *BTNfermer;
  QPlainTextEdit* Memo1;
  QProgressBar* myPB;

  void BTNrechercheEpreuveClick();

 private:
  TDATA& d_;
  talvo::ClientZuno& client_;
};
