#pragma once
// The clubs of a committee whose record on the central server lacks the hall's town (Tag 1) or
// the correspondent's e-mail (Tag 2), drawn as pages in the window's own preview. Committees
// chosen in turn follow one another in the same document until "page vierge".
#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "editions/document.h"
#include "server/listes_serveur.h"

class ApercuPages;
class QComboBox;
class QProgressBar;
class QToolButton;
class TDATA;

namespace talvo {
class ClientZuno;
}

// The committee's lines drawn from y (the drawing position, 0: empty document, which then gets
// its title); returns the new position.
double DessinerListeComite(talvo::editions::DocumentApercu& doc, int mode,
                           const std::vector<talvo::LigneComite>& l, double y);

class TFlisteParComite : public QDialog {
  Q_OBJECT
 public:
  TFlisteParComite(TDATA& d, talvo::ClientZuno& client, QWidget* parent = nullptr);

  int Tag = 0;
  double position = 0;  // the drawing position (mm), 0: the document is empty
  // the committees: label + " | " + code
  std::vector<std::string> comites;
  // the pages printed: all (0) or the page shown; set by the caller
  std::function<void(talvo::editions::DocumentApercu&, int de, int a)> imprimer;
  talvo::editions::DocumentApercu& Document() { return doc_; }

  QComboBox* ComboComites;
  QToolButton *BTNfirst, *BTNprecedent, *BTNsuivant, *BTNlast, *BTNeffacer, *BTNimprimer,
      *BTNimprimerPageUnique, *BTNfermer;
  ApercuPages* GmPreview1;
  QProgressBar* myPB;

  void ComboComitesChange(int index);
  void BTNeffacerClick();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void AjusterBoutons();
  TDATA& d_;
  talvo::ClientZuno& client_;
  talvo::editions::DocumentApercu doc_;
};
