#pragma once
// The message service: logic reports to the user through it, never through a window directly.
// Texts and captions are code page 1252; "\r" separates lines as in the program's messages.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace talvo {

// A text for the message service: a std::string already in the code page, or a source literal
// without accents. An accented literal does not compile here: it must pass through cp(...) first.
class TexteCp {
 public:
  TexteCp() = default;
  TexteCp(std::string texte) : texte_(std::move(texte)) {}
  template <std::size_t N>
  consteval TexteCp(const char (&litteral)[N]) : litteral_(litteral) {
    for (std::size_t i = 0; i < N; ++i)
      if (static_cast<unsigned char>(litteral[i]) >= 0x80) throw "accented literal: write cp(\"...\")";
  }
  std::string Texte() && { return texte_ ? std::move(*texte_) : std::string(litteral_); }

 private:
  const char* litteral_ = "";
  std::optional<std::string> texte_;
};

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

enum class ModeFichier { Ouvrir, Enregistrer };

// A text asked of the user (input box).
struct QuestionTexte {
  std::string caption;  // empty: none
  std::string invite;
  std::string defaut;
  bool masque = false;  // a password: typed characters are not shown
};

// A file asked of the user. filtre: "Fichier classeur |*.zvq" (label, bar, patterns separated by
// ';'). A save asks no overwrite question: the caller asks its own.
struct QuestionFichier {
  ModeFichier mode = ModeFichier::Ouvrir;
  std::string caption;
  std::filesystem::path dossier;
  std::string filtre;
  std::string nom;  // the file name proposed (empty: none)
};

struct Message {
  MsgKind kind = MsgKind::Information;
  std::string caption;  // empty: the application's title
  std::string text;
  std::vector<MsgButton> buttons{MsgButton::Ok};
  MsgButton defaultButton = MsgButton::None;
  MsgStyle style;
  // What Échap and the closing cross give: unset, Cancel or No when the message has one; None,
  // nothing chosen (the caller gives up).
  std::optional<MsgButton> fermeture = std::nullopt;
};

class MessageService {
 public:
  virtual ~MessageService() = default;
  // Shows the message modally and returns the button pressed (the closing cross gives Cancel or No).
  virtual MsgButton Show(const Message& m) = 0;

  void Avertir(TexteCp text, TexteCp caption = {});    // warning, OK
  void Informer(TexteCp text, TexteCp caption = {});   // information, OK
  void Erreur(TexteCp text, TexteCp caption = {});     // error, OK
  bool Confirmer(TexteCp text, TexteCp caption = {});  // confirmation, Yes / No; true for Yes

  // Asks a text; nothing when the user cancels.
  virtual std::optional<std::string> Demander(const QuestionTexte& q) = 0;
  std::optional<std::string> Demander(TexteCp caption, TexteCp invite, TexteCp defaut = {});
  // Asks a file to open or to save; nothing when the user cancels.
  virtual std::optional<std::filesystem::path> ChoisirFichier(const QuestionFichier& q) = 0;
  std::optional<std::filesystem::path> ChoisirFichier(ModeFichier mode, TexteCp caption,
                                                      std::filesystem::path dossier, TexteCp filtre,
                                                      TexteCp nom = {});
};

// Keeps every message and answers as scripted (default: the first button of the message).
class RecordingMessageService : public MessageService {
 public:
  // Answered from the queue, else by the function, else with the first button of the message.
  MsgButton Show(const Message& m) override;
  void Repondre(MsgButton answer) { answers.push_back(answer); }
  std::function<MsgButton(const Message&)> repondre;

  std::vector<Message> shown;
  std::deque<MsgButton> answers;
  bool Contient(std::string_view text) const;  // some shown message's text contains this

  // Texts: answered from the queue, else by the function, else with the default text as typed.
  std::optional<std::string> Demander(const QuestionTexte& q) override;
  using MessageService::Demander;
  void RepondreTexte(std::optional<std::string> texte) { reponsesTexte.push_back(std::move(texte)); }
  std::vector<QuestionTexte> textesDemandes;
  std::deque<std::optional<std::string>> reponsesTexte;
  std::function<std::optional<std::string>(const QuestionTexte&)> repondreTexte;

  // Files: answered from the queue, else by the function, else cancelled.
  std::optional<std::filesystem::path> ChoisirFichier(const QuestionFichier& q) override;
  using MessageService::ChoisirFichier;
  void RepondreFichier(std::optional<std::filesystem::path> f) { reponsesFichier.push_back(std::move(f)); }
  std::vector<QuestionFichier> fichiersDemandes;
  std::deque<std::optional<std::filesystem::path>> reponsesFichier;
  std::function<std::optional<std::filesystem::path>(const QuestionFichier&)> repondreFichier;
};

}  // namespace talvo
