// Replies of an Object Push server: arbitrary bytes fed to a client at each stage of a session
// (connection, put, abort, disconnection). The client never writes a packet longer than the
// peer's maximum and never sends past the object's end.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "bluetooth/erreurs_bluetooth.h"
#include "bluetooth/obex.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::string_view octets(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string objet(3000, 'x');
  size_t ecrit = 0;
  talvo::bt::ClientObex* client = nullptr;
  talvo::bt::ClientObex c(
      [&](std::string_view paquet) {
        if (paquet.size() < 3 || paquet.size() > 0xFFFF) std::abort();
        if (client != nullptr && client->Connecte() && paquet.size() > client->PaquetMaxDistant())
          std::abort();
        ecrit += paquet.size();
        return int{talvo::bt::kSucces};
      },
      {});
  client = &c;
  c.Connecter();
  const uint8_t etape = data[0];
  // a well-formed connection first when asked, so the put and its aborts are reached
  if (etape & 1) c.Recevoir(std::string_view("\xA0\x00\x07\x10\x00\x01\x00", 7));
  if (etape & 2) c.Envoyer("fiche.pdf", objet);
  if (etape & 4) c.Abandonner();
  for (size_t i = 0; i < octets.size(); i += 1 + (etape >> 4)) c.Recevoir(octets.substr(i, 1 + (etape >> 4)));
  if (etape & 8) c.Deconnecter();
  c.Perdu(talvo::bt::kConnexionFermee);
  if (ecrit > 20 * objet.size() + 100000) std::abort();
  return 0;
}
