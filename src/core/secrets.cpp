/*
 * Fetches a stored password; an unavailable store or missing key means asking the user.
 */
#include "core/secrets.h"

namespace talvo {

MotDePasse MotDePasseAUtiliser(CoffreSecrets& coffre, std::string_view cle) {
  if (!coffre.Disponible()) return {};
  std::optional<std::string> v = coffre.Lire(cle);
  if (!v) return {};
  return {false, std::move(*v)};
}

}  // namespace talvo
