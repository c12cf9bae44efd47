#pragma once
// "Recomposer un classeur": the binder files of the binder folder to tick, the target file, and the
// merge. exec() returns the tag: 1 once the target is written, 0 when closed without it.
#include <QDialog>
#include <filesystem>

#include "editions/outils_classeurs.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolBar;
class QToolButton;
class TDATA;

class TFrecomposerClasseur : public QDialog {
  Q_OBJECT

 public:
  explicit TFrecomposerClasseur(TDATA& d, QWidget* parent = nullptr);

  int Tag = 0;

  QLabel* Panel1;
  QListWidget* CLBfichiers;
  QLineEdit* EnomClasseur;
  QPushButton* BTNchoixFichier;
  QToolBar* myToolBar;
  QToolButton *BTNgo, *BTNfermer;

  std::filesystem::path Cible;  // the target's full path
  talvo::editions::ResultatRecomposition Resultat;

  void FormShow();
  void BTNchoixFichierClick();
  void BTNgoClick();
  void BTNfermerClick();
  // Ticks the line of that relative path (tests).
  void Cocher(const std::string& relatif);

 private:
  TDATA& d_;
  std::vector<std::string> relatifs_;
};
