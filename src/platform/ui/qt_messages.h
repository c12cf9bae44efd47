#pragma once
// The message service of the windows: a modal message box per message. Without a parent given,
// a box opens over the open modal window (else the main window shown), centred on the main window
// (on the screen when there is none), and wide enough for its whole caption.
#include <QString>
#include <functional>
#include <memory>

#include "platform/messages.h"
#include "platform/ui/texte_ecran.h"

class QAbstractButton;
class QMessageBox;
class QWidget;

namespace talvo {

class QtMessageService : public MessageService {
 public:
  explicit QtMessageService(QWidget* parent = nullptr, std::string titreApplication = "TALVO");

  MsgButton Show(const Message& m) override;

  // The box of a message, ready to be shown; buttons carry their MsgButton in the "msgButton" property.
  std::unique_ptr<QMessageBox> Construire(const Message& m) const;
  static MsgButton Bouton(const QAbstractButton* b);

 private:
  QWidget* parent_;
  std::string titre_;
};

}  // namespace talvo
