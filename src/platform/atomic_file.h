#pragma once
// Every save goes through here: temporary file in the same folder, flush to disk, rename over.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/status.h"

namespace talvo {

Status EcrireFichierAtomique(const std::filesystem::path& path, std::string_view bytes);
// Whole file into bytes; fails with a readable reason (missing, unreadable).
Status LireFichier(const std::filesystem::path& path, std::string& bytes);
// Whole file appended after what bytes already holds (kept as it was on failure).
Status AjouterFichier(const std::filesystem::path& path, std::string& bytes);
// The file at path holds exactly bytes, read back piece by piece; else why not.
Status VerifierFichier(const std::filesystem::path& path, std::string_view bytes);

}  // namespace talvo
