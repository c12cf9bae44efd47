#pragma once
// "Messagerie": one e-mail composed and sent over SMTP, from a profile of smtp.kcfg, to a list of
// recipients, with a subject, a body and attached files. Everything shown is rebuilt at each
// showing; recipients and attachments belong to the caller.
//
// To open it with files attached (any window of the program):
//   TFmessagerie& m = ...;  // one kept for the run, or one made for the occasion
//   m.Composer(0, {"club@exemple.fr"}, {pdf}, cp("Résultats"));
// Composer empties both lists, fills them, sets the subject (and with Tag 3 the body), shows the
// window modally and empties the lists again. The window never writes any file.
#include <QDialog>
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class TDATA;

namespace talvo {
class CoffreSecrets;
class FabriqueConnexions;
namespace editions {
class EnvoiAsynchrone;
struct EvenementEnvoi;
}  // namespace editions
}  // namespace talvo

// What the window sends through; everything outlives the window.
struct ServicesMessagerie {
  const talvo::FabriqueConnexions& fabrique;
  talvo::CoffreSecrets& coffre;
  // The contact book opened on its "Emails" selection (Tag 3).
  std::function<void()> ouvrirCarnet;
};

class TFmessagerie : public QDialog {
  Q_OBJECT

 public:
  TFmessagerie(TDATA& d, ServicesMessagerie s, QWidget* parent = nullptr);
  ~TFmessagerie() override;

  int Tag = 0;

  // The caller protocol in one call: tag 0 (plain), 1 (results upload: closes itself once sent),
  // 2 (mailing of sheets), 3 (subject and body given by the caller). Returns when the window closes.
  int Composer(int tag, const std::vector<std::string>& destinataires,
               const std::vector<std::filesystem::path>& pieces, const std::string& objet = {},
               const std::string& corps = {});

  QComboBox *ComboSMTP, *lstPort;
  QLineEdit *textFrom, *textUser, *textPassword, *textSubject, *textStatus, *textTo;
  QCheckBox *CBoxAuth, *CBoxSSL;
  QListWidget *LBdestinataires, *LBfichiersJoints;
  QPlainTextEdit* textBody;
  QProgressBar* myPB;
  QPushButton *BTNplusDEST, *BTNmoinsDEST, *BTNplusFJ, *BTNmoinsFJ, *BTNsend, *btnCancel, *BTNfermer;
  QMenu* menuDestinataires;

  void FormShow();
  void ComboSMTPChange();
  void BTNplusDESTClick();
  void carnetdescontacts1Click();
  void Jugearbitre1Click();
  void Correspondantdelquipequireoit1Click();
  void Correspondantdelquipequisedplace1Click();
  void Saisiruneadresse1Click();
  void BTNmoinsDESTClick();
  void BTNplusFJClick();
  void BTNmoinsFJClick();
  void BTNsendClick();
  void btnCancelClick();
  void BTNfermerClick();

  bool EnvoiEnCours() const { return envoi_ != nullptr; }
  // Tests: run once the send has started, while the window waits for it.
  std::function<void()> pendantEnvoi;

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void reject() override;

 private:
  void RemplirProfil(int ligne);
  void AjouterDestinataire(const std::string& adresse);
  void Evenement(const talvo::editions::EvenementEnvoi& e);

  TDATA& d_;
  ServicesMessagerie s_;
  std::vector<int> lignesProfils_;  // the CDSsmtp row of each item of ComboSMTP
  int ligneProfil_ = -1;
  std::unique_ptr<talvo::editions::EnvoiAsynchrone> envoi_;
  bool fermerApres_ = false;
  bool echec_ = false;
  std::string erreur_;
};
