/*
 * Turns the short message calls into full Message and question structures, and provides a service
 * that answers from a script instead of a user. The helpers of MessageService all end in the
 * virtual Show, Demander or ChoisirFichier, so an implementation supplies only those three.
 * RecordingMessageService stores each request first, then takes its answer from a queue, a
 * function or a fallback, in that order.
 */
#include "platform/messages.h"

namespace talvo {

namespace {

// The message of one kind with its buttons, the first one the default.
Message Simple(MsgKind kind, TexteCp text, TexteCp caption, std::vector<MsgButton> boutons) {
  // Read before boutons is moved from below; the list must hold at least one button.
  const MsgButton defaut = boutons.front();
  return {kind, std::move(caption).Texte(), std::move(text).Texte(), std::move(boutons), defaut, {}};
}

}  // namespace

void MessageService::Avertir(TexteCp text, TexteCp caption) {
  Show(Simple(MsgKind::Warning, std::move(text), std::move(caption), {MsgButton::Ok}));
}

void MessageService::Informer(TexteCp text, TexteCp caption) {
  Show(Simple(MsgKind::Information, std::move(text), std::move(caption), {MsgButton::Ok}));
}

void MessageService::Erreur(TexteCp text, TexteCp caption) {
  Show(Simple(MsgKind::Error, std::move(text), std::move(caption), {MsgButton::Ok}));
}

// Any answer but Yes counts as a refusal, including closing the window, which gives No.
bool MessageService::Confirmer(TexteCp text, TexteCp caption) {
  return Show(Simple(MsgKind::Confirmation, std::move(text), std::move(caption),
                     {MsgButton::Yes, MsgButton::No})) == MsgButton::Yes;
}

std::optional<std::string> MessageService::Demander(TexteCp caption, TexteCp invite, TexteCp defaut) {
  // masque keeps its default of false here; asking for a password takes the QuestionTexte form.
  return Demander(
      QuestionTexte{std::move(caption).Texte(), std::move(invite).Texte(), std::move(defaut).Texte()});
}

std::optional<std::filesystem::path> MessageService::ChoisirFichier(ModeFichier mode, TexteCp caption,
                                                                    std::filesystem::path dossier,
                                                                    TexteCp filtre, TexteCp nom) {
  return ChoisirFichier(QuestionFichier{mode, std::move(caption).Texte(), std::move(dossier),
                                        std::move(filtre).Texte(), std::move(nom).Texte()});
}

MsgButton RecordingMessageService::Show(const Message& m) {
  // Recorded before answering, so repondre already finds the message in shown.
  shown.push_back(m);
  if (!answers.empty()) {
    MsgButton a = answers.front();
    answers.pop_front();
    return a;
  }
  if (repondre) return repondre(m);
  return m.buttons.empty() ? MsgButton::Ok : m.buttons.front();
}

// Looks at texts only, not captions, and case matters.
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
  // The queue itself is tested, not its front value: a queued nullopt is a scripted cancel, which
  // is used up and returned without trying f.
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
  // The fallback is wrapped in an optional because T is deduced from it, and a bare string would
  // not match.
  return Reponse(reponsesTexte, repondreTexte, q, std::optional<std::string>(q.defaut));
}

std::optional<std::filesystem::path> RecordingMessageService::ChoisirFichier(const QuestionFichier& q) {
  fichiersDemandes.push_back(q);
  return Reponse(reponsesFichier, repondreFichier, q, std::optional<std::filesystem::path>());
}

}  // namespace talvo
