#pragma once
// The message service of the windows: a modal message box per message. Without a parent given,
// a box opens over the open modal window, centred on the main window (on the screen when there is
// none); with no modal window, over the active window and centred on it, else over the main window
// shown. It is wide enough for its whole caption. Once a box or a question is closed, the window it
// was asked over gets the focus back, in front.
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/messages.h"
#include "platform/ui/texte_ecran.h"

class QAbstractButton;
class QFileDialog;
class QMessageBox;

namespace talvo {

class QtMessageService : public MessageService {
 public:
  explicit QtMessageService(QWidget* parent = nullptr, std::string titreApplication = "TALVO");
  ~QtMessageService() override;
  QtMessageService(const QtMessageService&) = delete;
  QtMessageService& operator=(const QtMessageService&) = delete;

  MsgButton Show(const Message& m) override;
  // An input box; a file dialog (not the desktop's own, so that it looks the same everywhere).
  std::optional<std::string> Demander(const QuestionTexte& q) override;
  using MessageService::Demander;
  std::optional<std::filesystem::path> ChoisirFichier(const QuestionFichier& q) override;
  using MessageService::ChoisirFichier;

  // Questions open over this window when no other is active or modal, run inside `garde` (the main
  // window pauses its timer there).
  using Garde = std::function<void(const std::function<void()>&)>;
  void DefinirFenetre(QWidget* fenetre, Garde garde);

  // The file dialog of a question, ready to be shown.
  std::unique_ptr<QFileDialog> ConstruireFichier(const QuestionFichier& q) const;

  // The window a question (input box, file dialog) opens over.
  QWidget* ParentQuestion() const;

  // The box of a message, ready to be shown; buttons carry their MsgButton in the "msgButton" property.
  std::unique_ptr<QMessageBox> Construire(const Message& m) const;
  static MsgButton Bouton(const QAbstractButton* b);

 private:
  void Garder(const std::function<void()>& f) const;
  // The active window, else the one last active when none is (a box closing), if still shown.
  QWidget* FenetreActive() const;

  QWidget* parent_;
  std::string titre_;
  QWidget* fenetre_ = nullptr;  // questions' parent; nullptr: parent_
  Garde garde_;
  QPointer<QWidget> derniereActive_;
  QMetaObject::Connection suiviActive_;
};

}  // namespace talvo
