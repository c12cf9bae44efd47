#pragma once
// A PDF file read through poppler: its text and its pages as pictures.
#include <QImage>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace talvo {

// The text of a PDF file (code page 1252), in the order its pages drew it; nothing when it cannot
// be read.
std::optional<std::string> TexteFichierPdf(const std::filesystem::path& fichier);
// Its pages drawn at that resolution (dots per inch); none when it cannot be read.
std::vector<QImage> PagesFichierPdf(const std::filesystem::path& fichier, double ppp);

}  // namespace talvo
