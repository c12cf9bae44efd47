#pragma once
// The question before a file chosen in a save dialog is replaced.
#include <filesystem>

#include "platform/messages.h"

namespace talvo {

// A file about to be written: true when it does not exist, or when the user agreed to replace it
// ("Le fichier existe déjà\rVoulez-vous l'écraser?"). No leaves it as it was.
bool AccepterEcrasement(MessageService& messages, const std::filesystem::path& fichier);

}  // namespace talvo
