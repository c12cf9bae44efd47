#pragma once
// A small rich-text (RTF) reader for what the report editor writes: paragraphs and their
// alignment, bold, italic, underline, size, colour, line breaks, tabs and the \'hh and \uN
// escapes. Unknown control words and destinations are skipped; nothing in the input is fatal.
#include <QTextDocument>
#include <string>

namespace talvo::dessin {

// Replaces the document's content by the text; a text that is not RTF is taken as plain code
// page 1252 lines. Characters keep the document's default font unless the text sets them.
void LireRTF(const std::string& rtf, QTextDocument& doc);

}  // namespace talvo::dessin
