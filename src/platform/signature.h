#pragma once
// Detached Ed25519 signatures checked with OpenSSL: what is downloaded to be run is trusted only
// when its signature verifies against the installation's public key.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/status.h"

namespace talvo {

// data signed by signature (64 raw bytes) under the PEM public key; the French reason otherwise.
Status VerifierSignature(std::string_view donnees, std::string_view signature, std::string_view clePem);
// The file and its signature file read whole, then checked.
Status VerifierFichierSigne(const std::filesystem::path& fichier, const std::filesystem::path& signature,
                            std::string_view clePem);

}  // namespace talvo
