#pragma once
// "Convertir et enregistrer": the marked sheets of the open binder written as a one-sheet binder, a
// PDF, an XML document and an XHTML page into TALVOtalvo, TALVOpdf, TALVOxml and TALVOhtml.
#include "editions/ui/FenetreGrilleFeuilles.h"

class QToolButton;

class TFconvertirEnregistrer : public FenetreGrilleFeuilles {
  Q_OBJECT

 public:
  TFconvertirEnregistrer(TDATA& d, talvo::editions::OngletsFeuilles& onglets,
                         const talvo::dessin::EtatDessin& e, QWidget* parent = nullptr);

  QToolButton *BTNsauvegarde, *BTNfermer;
  void BTNsauvegardeClick();
};
