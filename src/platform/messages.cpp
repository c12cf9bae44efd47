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
  return Show({MsgKind::Confirmation,
               std::move(caption),
               std::move(text),
               {MsgButton::Yes, MsgButton::No},
               MsgButton::Yes,
               {}}) == MsgButton::Yes;
}

std::optional<std::string> MessageService::Demander(std::string caption, std::string invite,
                                                    std::string defaut) {
  return Demander(QuestionTexte{std::move(caption), std::move(invite), std::move(defaut)});
}

std::optional<std::filesystem::path> MessageService::ChoisirFichier(ModeFichier mode, std::string caption,
                                                                    std::filesystem::path dossier,
                                                                    std::string filtre, std::string nom) {
  return ChoisirFichier(
      QuestionFichier{mode, std::move(caption), std::move(dossier), std::move(filtre), std::move(nom)});
}

MsgButton RecordingMessageService::Show(const Message& m) {
  shown.push_back(m);
  if (!answers.empty()) {
    MsgButton a = answers.front();
    answers.pop_front();
    return a;
  }
  if (repondre) return repondre(m);
  return m.buttons.empty() ? MsgButton::Ok : m.buttons.front();
}

bool RecordingMessageService::Contient(std::string_view text) const {
  for (const auto& m : shown)
    if (m.text.find(text) != std::string::npos) return true;
  return false;
}

namespace {

// The next scripted answer, else the function's, else `sinon`.
template <class T, class Q>
std::optional<T> Reponse(std::deque<std::optional<T>>& file,
                         const std::function<std::optional<T>(const Q&)>& f, const Q& q,
                         std::optional<T> sinon) {
  if (!file.empty()) {
    auto r = std::move(file.front());
    file.pop_front();
    return r;
  }
  return f ? f(q) : sinon;
}

}  // namespace

std::optional<std::string> RecordingMessageService::Demander(const QuestionTexte& q) {
  textesDemandes.push_back(q);
  return Reponse(reponsesTexte, repondreTexte, q, std::optional<std::string>(q.defaut));
}

std::optional<std::filesystem::path> RecordingMessageService::ChoisirFichier(const QuestionFichier& q) {
  fichiersDemandes.push_back(q);
  return Reponse(reponsesFichier, repondreFichier, q, std::optional<std::filesystem::path>());
}

}  // namespace talvo
