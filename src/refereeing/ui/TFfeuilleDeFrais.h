#pragma once
// "Feuille de frais": the JA's expenses of the current sheet and who pays them, signed by the JA
// and both teams' managers (the first signature locks it); saved, printed, as PDF, mailed.
#include <QDialog>
#include <functional>

#include "refereeing/feuille_frais.h"

class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;
class TDATA;
namespace talvo {
class CoffreSecrets;
}

class TFfeuilleDeFrais : public QDialog {
  Q_OBJECT

 public:
  // envoyer: the written PDF handed to the mail composer; coffre: the run's secret store (mail
  // profiles)
  TFfeuilleDeFrais(TDATA& d, std::function<void(const std::filesystem::path&)> envoyer,
                   talvo::CoffreSecrets& coffre, QWidget* parent = nullptr);
  int Tag = 0;  // the index of the active sheet tab

  // The print preview with a document tag and the texts; the mail window on a PDF (empty: not here).
  std::function<void(int tag, const talvo::dessin::TextesFrais&)> imprimer;
  std::function<void(const std::filesystem::path&)> envoyer;
  // The PDF writer (the drawing's expense sheet).
  std::function<talvo::Status(const std::filesystem::path&, const talvo::dessin::TextesFrais&)> ecrirePDF;
  // The signature pad on a code (15 to 17).
  std::function<void(int code)> signer;

  void FormShow();
  void Lire();                 // the fields into the logic's texts
  void Montrer();              // the logic's texts into the fields
  void Quitter(QLineEdit* e);  // a field left or Enter in it: its check
  void BTNsauverClick();
  void BTNimprimerClick();
  void BTNpdfClick();
  void BTNmailClick();
  void Signer(int code);
  void SupprimerSignatures();
  bool Verrouille() const { return verrou_; }

  QLineEdit *champTarifVacation, *champTarifKm, *Enom, *Evacation, *EseuilKm, *Enbkm, *Efraiskm, *Eautres,
      *Etotal;
  QLineEdit *EpayeLocal, *ErepartitionL1, *ErepartitionL2, *ErepartitionL3, *EtotalL1, *EtotalL2, *EtotalL3,
      *EtotalL;
  QLineEdit *EpayeVisiteur, *ErepartitionV1, *ErepartitionV2, *ErepartitionV3, *EtotalV1, *EtotalV2,
      *EtotalV3, *EtotalV;
  QLabel *ImageJA, *ImageEL, *ImageEV;
  QToolButton *BTNsauver, *BTNsignatures, *BTNimprimer, *BTNpdf, *BTNmail, *BTNfermer;
  QMenu* PMsignatures;

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void AfficherSignatures();
  void Bloquer(bool oui);

  TDATA& d_;
  talvo::CoffreSecrets& coffre_;
  talvo::ChampsFrais c_;
  std::string dernierAutres_;
  bool verrou_ = false;
  bool miseAJour_ = false;
};

// "Configuration de la feuille de frais": the defaults of paramFrais.kcfg.
class TFcfgFeuilleFrais : public QDialog {
  Q_OBJECT

 public:
  explicit TFcfgFeuilleFrais(TDATA& d, QWidget* parent = nullptr);
  void BTNsauverClick();
  QLineEdit *champTarifVacation, *champTarifKm, *Eseuil;
  QToolButton *BTNsauver, *BTNfermer;

 private:
  TDATA& d_;
};
