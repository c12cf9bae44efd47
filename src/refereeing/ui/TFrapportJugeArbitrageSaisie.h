#pragma once
// "Rapport de Juge-Arbitrage": the JA's identity and signature, the complementary report as rich
// text with its editing toolbar, and the finished report's preview, printed, as PDF or mailed.
// Works on the current sheet; made once and shown again at each opening.
#include <QDialog>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "drawing/etat_dessin.h"
#include "drawing/rapport_pdf.h"
#include "editions/document.h"

class ApercuPages;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTextCharFormat;
class QTextEdit;
class QToolBar;
class QToolButton;
class TDATA;
namespace talvo {
class CoffreSecrets;
}

class TFrapportJugeArbitrageSaisie : public QDialog {
  Q_OBJECT

 public:
  // envoyer: the written PDF handed to the mail composer; coffre: the run's secret store (mail
  // profiles)
  TFrapportJugeArbitrageSaisie(TDATA& d, std::function<void(const std::filesystem::path&)> envoyer,
                               talvo::CoffreSecrets& coffre, QWidget* parent = nullptr);
  ~TFrapportJugeArbitrageSaisie() override;

  // What the window reaches outside: the sheet drawing state and the federation's details, the
  // signature pad on a code, the printer on the preview's pages, the mail composer on a PDF, the
  // font and colour dialogs (replaced in tests).
  talvo::dessin::EtatDessin etat = talvo::dessin::EtatDessinParDefaut();
  talvo::dessin::CoordonneesFederation federation;
  std::function<void(int code)> signer;
  std::function<void(talvo::editions::DocumentApercu&)> imprimer;
  std::function<void(const std::filesystem::path&)> envoyer;
  std::function<std::optional<QFont>(const QFont&)> choisirPolice;
  std::function<std::optional<QColor>(const QColor&)> choisirCouleur;

  void FormShow();
  void ViderRapportJA();
  void AfficherSignatureJA(int F, int code);
  void EnregistrerRapportJA(bool avecMessages);
  void ConstruireApercuRapportJA();
  void AfficherNavigationApercu();
  void BTNsignature1Click();
  void BTNpdfClick();
  void BTNmailClick();
  void BTNimprimerClick();
  void Rechercher();
  void Couleur(const QColor& c);  // invalid: the editor's default colour
  void ChoisirPolice();
  void Liste(bool numeros);
  void Retrait(int pas);
  // The report as the editor holds it (RTF, code page 1252).
  std::string RapportRTF() const;
  const talvo::editions::DocumentApercu& Apercu() const { return doc_; }

  QTabWidget* PageControl;
  QLineEdit *Enom, *Eprenom, *Elicence, *Eassociation, *Email, *Etel_domicile, *Etel_travail;
  QPushButton* BTNsignature1;
  QLabel* ImageSignature1;
  QTextEdit* RErapport;
  QToolBar* barreEditeur;
  QAction *ACrechercher, *ACcouper, *ACcopier, *ACcoller, *ACannuler, *ACrefaire, *ACpolice, *ACgras,
      *ACitalique, *ACsouligne, *ACindice, *ACexposant, *ACgauche, *ACcentre, *ACdroite, *ACpuces, *ACnumeros,
      *ACretraitMoins, *ACretraitPlus;
  QToolButton* BTNcouleur;
  QMenu* PMcouleurs;
  QToolButton *BTNpremiere, *BTNprecedente, *BTNsuivante, *BTNderniere, *BTNzoomMoins, *BTNzoomPlus,
      *BTNsauver, *BTNimprimer, *BTNpdf, *BTNmail, *BTNfermer;

  // Escape: stored without messages, then closed.
  void reject() override;

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void ChangementPage(int page);
  void FormatCaracteres(const std::function<void(QTextCharFormat&)>& f);
  void SelectionChangee();
  void Alignement(Qt::Alignment a);
  void BarrePage();
  bool EcrirePDF(const std::filesystem::path& p);  // false: refused or failed (said)

  TDATA& d_;
  talvo::CoffreSecrets& coffre_;
  talvo::editions::DocumentApercu doc_;
  ApercuPages* apercu_;
  int page_ = 0;
  bool apercuConstruit_ = false;
};
