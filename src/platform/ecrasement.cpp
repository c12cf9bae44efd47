/*
 * Lets a write go ahead when nothing is at the path, and otherwise leaves the decision to the
 * user.
 */
#include "platform/ecrasement.h"

#include <system_error>

#include "platform/cp1252.h"

namespace talvo {

bool AccepterEcrasement(MessageService& messages, const std::filesystem::path& fichier) {
  std::error_code ec;
  // Links are not followed, so a dangling link still prompts, as does a status error.
  if (std::filesystem::symlink_status(fichier, ec).type() == std::filesystem::file_type::not_found)
    return true;
  return messages.Confirmer(cp("Le fichier existe déjà\rVoulez-vous l'écraser?"));
}

}  // namespace talvo
