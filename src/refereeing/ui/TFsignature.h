#pragma once
// The signature pad "  Signature": the signer checks the entry and confirms, then signs on a
// surface filling the window; closing stores the signature of the sheet and signer (or deletes it
// when nothing was drawn) and saves the binder.
#include <QDialog>

class QLabel;
class QPushButton;
class SurfaceSignature;
class TDATA;

class TFsignature : public QDialog {
  Q_OBJECT

 public:
  // On entry the signer code (1 to 17), on return 0 when a signature was stored, -1 when the pad
  // was left empty.
  int Tag = 0;

  TFsignature(TDATA& d, int idFeuille, QWidget* parent = nullptr);

  // Caption, title and buttons for the signer code in Tag, the window's corner at `coin` (screen).
  void Preparer(QPoint coin);
  SurfaceSignature* Surface() const { return surface_; }

  void BTNconfirmerClick();
  void BTNeffacerClick();
  void BTNfermerClick();

 public slots:
  // The pad closes only through "Fermer la fenêtre".
  void reject() override {}

 private:
  TDATA& d_;
  int idFeuille_;
  QLabel* LBtitre;
  QPushButton* BTNconfirmer;
  QPushButton* BTNeffacer;
  QPushButton* BTNfermer;
  SurfaceSignature* surface_ = nullptr;
};

// The pad shown modally for signer code of sheet idFeuille, its corner on the parent's; what it
// stored: 0 a signature, -1 none (any stored one deleted). The binder is saved either way.
int SaisirSignature(TDATA& d, QWidget* parent, int idFeuille, int code);
