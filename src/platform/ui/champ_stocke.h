#pragma once
// A text box whose text is stored: it takes no more than its field keeps, and a character the code
// page cannot hold (an emoji, a sign of another script) is refused with a sentence instead of
// being stored as "?".
#include <string_view>

class QLineEdit;
class QPlainTextEdit;

namespace talvo {

class MessageService;
class Table;

// How a width counts: stored characters, or bytes once the text is sent in UTF-8.
enum class Mesure { CodePage, Utf8 };

// largeur 0: no limit of length. The sentence goes through the message service once the typing or
// the paste has been undone.
void ChampStocke(QLineEdit& e, MessageService& m, int largeur = 0, Mesure mesure = Mesure::CodePage);
// The width is the one of the table's text column.
void ChampStocke(QLineEdit& e, MessageService& m, const Table& t, std::string_view colonne);
// A note of several lines (no width): what the code page cannot hold is taken out again as soon as
// it is typed or pasted, with the same sentence.
void ChampStocke(QPlainTextEdit& e, MessageService& m);

}  // namespace talvo
