#pragma once
// The message service: logic reports to the user through it, never through a window directly.
// Texts and captions are code page 1252; "\r" separates lines as in the program's messages.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace talvo {

enum class MsgKind { Warning, Information, Confirmation, Error };
enum class MsgButton { None, Ok, Cancel, Yes, No, Abort, Retry, Ignore, All, YesToAll, NoToAll };

struct MsgStyle {
  std::optional<uint32_t> background;  // 0xRRGGBB
  std::optional<uint32_t> textColour;  // 0xRRGGBB
  bool bold = false;
  bool handCursor = false;  // hand-point cursor on every button
  bool centred = true;
  // caption per button, in the order of Message::buttons (empty: the platform's own)
  std::vector<std::string> buttonCaptions;
};

struct Message {
  MsgKind kind = MsgKind::Information;
  std::string caption;  // empty: the application's title
  std::string text;
  std::vector<MsgButton> buttons{MsgButton::Ok};
  MsgButton defaultButton = MsgButton::None;
  MsgStyle style;
};

class MessageService {
 public:
  virtual ~MessageService() = default;
  // Shows the message modally and returns the button pressed (the closing cross gives Cancel or No).
  virtual MsgButton Show(const Message& m) = 0;

  void Avertir(std::string text, std::string caption = {});    // warning, OK
  void Informer(std::string text, std::string caption = {});   // information, OK
  void Erreur(std::string text, std::string caption = {});     // error, OK
  bool Confirmer(std::string text, std::string caption = {});  // confirmation, Yes / No; true for Yes
};

// Keeps every message and answers as scripted (default: the first button of the message).
class RecordingMessageService : public MessageService {
 public:
  MsgButton Show(const Message& m) override;
  void Repondre(MsgButton answer) { answers.push_back(answer); }

  std::vector<Message> shown;
  std::deque<MsgButton> answers;
  bool Contient(std::string_view text) const;  // some shown message's text contains this
};

}  // namespace talvo
