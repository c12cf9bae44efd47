#pragma once
// Passwords of the server profiles, kept in the secret store.
#include <string>
#include <string_view>

#include "platform/secret_store.h"

namespace talvo {

// A password at the time of use: the stored one, or to be asked of the user (and not stored)
// when the store has none or cannot be reached.
struct MotDePasse {
  bool aDemander = true;
  std::string valeur;
};
MotDePasse MotDePasseAUtiliser(CoffreSecrets& coffre, std::string_view cle);

}  // namespace talvo
