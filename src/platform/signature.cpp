/*
 * Checks a detached Ed25519 signature over a block of bytes with OpenSSL, or over a file read
 * whole into memory first. The checks run from the key to the signature's size to the signature
 * itself, and the first that fails gives the message returned. OpenSSL objects sit in unique_ptr
 * with matching release functions, so the early returns free them.
 */
#include "platform/signature.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

#include "platform/atomic_file.h"
#include "platform/cp1252.h"

namespace talvo {

namespace {
struct LibererBio {
  void operator()(BIO* b) const { BIO_free(b); }
};
struct LibererCle {
  void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct LibererContexte {
  void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
constexpr size_t kTailleSignature = 64;
}  // namespace

Status VerifierSignature(std::string_view donnees, std::string_view signature, std::string_view clePem) {
  if (clePem.empty()) return Status::Fail(cp("aucune clé publique de mise à jour n'est configurée"));
  // The BIO reads clePem in place without copying it, so that text must outlive it.
  std::unique_ptr<BIO, LibererBio> bio(BIO_new_mem_buf(clePem.data(), static_cast<int>(clePem.size())));
  if (!bio) return Status::Fail(cp("mémoire insuffisante"));
  std::unique_ptr<EVP_PKEY, LibererCle> cle(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
  // A readable PEM key of another type is refused here, before the fixed signature size is
  // applied.
  if (!cle || EVP_PKEY_id(cle.get()) != EVP_PKEY_ED25519)
    return Status::Fail(cp("la clé publique de mise à jour n'est pas une clé Ed25519 lisible"));
  if (signature.size() != kTailleSignature) return Status::Fail(cp("la signature n'a pas la bonne taille"));
  std::unique_ptr<EVP_MD_CTX, LibererContexte> ctx(EVP_MD_CTX_new());
  // The digest argument is null because Ed25519 does its own hashing and OpenSSL accepts no
  // separate digest for it.
  if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, cle.get()) != 1)
    return Status::Fail(cp("la vérification de signature n'a pas pu démarrer"));
  // One call over the whole data: OpenSSL offers Ed25519 in one-shot form, without piecewise
  // updates.
  const int r =
      EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
                       reinterpret_cast<const unsigned char*>(donnees.data()), donnees.size());
  // A mismatch gives 0 and an error may give a negative value, so only 1 is a success.
  if (r != 1) return Status::Fail(cp("la signature ne correspond pas"));
  return Status::Ok();
}

Status VerifierFichierSigne(const std::filesystem::path& fichier, const std::filesystem::path& signature,
                            std::string_view clePem) {
  std::string donnees, sig;
  if (Status s = LireFichier(fichier, donnees); !s) return s;
  if (Status s = LireFichier(signature, sig); !s) return Status::Fail(cp("signature absente : ") + s.message);
  // The signature file must hold exactly the raw 64 bytes; a final line break or a text encoding
  // fails the size check.
  return VerifierSignature(donnees, sig, clePem);
}

}  // namespace talvo
