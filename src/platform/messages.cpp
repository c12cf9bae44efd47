#include "platform/messages.h"

namespace talvo {

void MessageService::Avertir(std::string text, std::string caption) {
  Show({MsgKind::Warning, std::move(caption), std::move(text), {MsgButton::Ok}, MsgButton::Ok, {}});
}

void MessageService::Informer(std::string text, std::string caption) {
  Show({MsgKind::Information, std::move(caption), std::move(text), {MsgButton::Ok}, MsgButton::Ok, {}});
}

void MessageService::Erreur(std::string text, std::string caption) {
  Show({MsgKind::Error, std::move(caption), std::move(text), {MsgButton::Ok}, MsgButton::Ok, {}});
}

bool MessageService::Confirmer(std::string text, std::string caption) {
  return Show({MsgKind::Confirmation, std::move(caption), std::move(text), {MsgButton::Yes, MsgButton::No},
               MsgButton::Yes, {}}) == MsgButton::Yes;
}

MsgButton RecordingMessageService::Show(const Message& m) {
  shown.push_back(m);
  if (!answers.empty()) {
    MsgButton a = answers.front();
    answers.pop_front();
    return a;
  }
  return m.buttons.empty() ? MsgButton::Ok : m.buttons.front();
}

bool RecordingMessageService::Contient(std::string_view text) const {
  for (const auto& m : shown)
    if (m.text.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace talvo
