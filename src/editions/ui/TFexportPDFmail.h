#pragma once
// "Envoi des rencontres par mail ": each marked sheet written in the ticked formats and mailed on
// its own through the mail window (Tag 2), with the clubs' correspondents and the referee proposed
// as recipients.
#include "editions/ui/FenetreGrilleFeuilles.h"

class QToolButton;
class TFmessagerie;

namespace talvo {
class CoffreSecrets;
}

class TFexportPDFmail : public FenetreGrilleFeuilles {
  Q_OBJECT

 public:
  TFexportPDFmail(TDATA& d, talvo::editions::OngletsFeuilles& onglets, const talvo::dessin::EtatDessin& e,
                  TFmessagerie& messagerie, talvo::CoffreSecrets& coffre,
                  talvo::editions::RequeteServeur requete, QWidget* parent = nullptr);

  QToolButton *BTNenvoyer, *BTNfermer;
  void BTNenvoyerClick();
  // Shows the mail window for one sheet (default: Composer, modal); tests script it.
  std::function<void(TFmessagerie&, const std::vector<std::string>&,
                     const std::vector<std::filesystem::path>&, const std::string&)>
      montrerMessagerie;

 private:
  TFmessagerie& messagerie_;
  talvo::CoffreSecrets& coffre_;
  talvo::editions::RequeteServeur requete_;
};
