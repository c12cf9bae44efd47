#pragma once
// The report editor's rich text (RTF): a reader and a writer for what the editor sets:
// paragraphs with their alignment, indent, bullets and numbering; characters with their font,
// size, colour, bold, italic, underline, subscript and superscript; line breaks, tabs and the
// \'hh and \uN escapes. The reader skips unknown control words and destinations; nothing in the
// input is fatal.
#include <QTextDocument>
#include <string>

namespace talvo::dessin {

// Replaces the document's content by the text; a text that is not RTF is taken as plain code
// page 1252 lines. Characters keep the document's default font unless the text sets them. The
// text read leaves nothing to undo.
void LireRTF(const std::string& rtf, QTextDocument& doc);

// The document as RTF in code page 1252 bytes (other characters as \uN). Only what a character
// or a paragraph sets is written, so that what was left to the document's defaults stays so.
std::string EcrireRTF(const QTextDocument& doc);

}  // namespace talvo::dessin
