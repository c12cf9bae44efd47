/*
 * Bytes from the client enter through the callback set by Brancher and gather in a buffer, which
 * is cut into whole packets by their length field. The opcode of each packet is recorded, a PUT
 * has its headers read, and one answer goes back per packet. Set paquetMax and reponsePut before
 * the exchange; the other public fields are its results.
 */
#pragma once
// An Object Push server for tests, on the far end of a local socket pair: it answers CONNECT,
// PUT, ABORT and DISCONNECT, keeps the object it received and the order of the requests.
#include <cstdint>
#include <string>
#include <vector>

#include "bluetooth/obex.h"
#include "transport_local.h"

namespace talvo::test {

class ServeurObex {
 public:
  uint16_t paquetMax = 1024;
  uint8_t reponsePut = bt::obex::kContinue;  // answer to the first PUT packet
  std::vector<uint8_t> requetes;             // opcodes received, in order
  std::string nom;                           // the Name header (UTF-16 big-endian, with its null)
  uint32_t longueur = 0;
  std::string corps;
  bool fini = false;   // End-of-Body received
  bool ferme = false;  // the connection ended
  size_t plusGrosPaquet = 0;

  void Brancher(BoutLocal& b) {
    bout_ = &b;
    b.recu = [this](std::string_view o) { Recevoir(o); };
    b.ferme = [this] { ferme = true; };
  }

 private:
  static uint32_t L16(const std::string& p, size_t i) {
    // High byte first: 0x0F 0xA0 gives 4000. The cast to uint8_t comes first because a signed char
    // would turn 0xA0 negative.
    return static_cast<uint32_t>(static_cast<uint8_t>(p[i])) << 8 | static_cast<uint8_t>(p[i + 1]);
  }
  void Repondre(uint8_t code, const std::string& corps = {}) {
    std::string r;
    r += static_cast<char>(code);
    // The length counts the opcode and itself, so an answer without a body says 3.
    r += static_cast<char>((corps.size() + 3) >> 8);
    r += static_cast<char>((corps.size() + 3) & 0xFF);
    bout_->Ecrire(r + corps);
  }
  void Recevoir(std::string_view o) {
    tampon_ += o;
    // A read may hold part of a packet or several; three bytes are needed before the length can be
    // known.
    while (tampon_.size() >= 3 && tampon_.size() >= L16(tampon_, 1)) {
      const std::string p = tampon_.substr(0, L16(tampon_, 1));
      tampon_.erase(0, p.size());
      plusGrosPaquet = std::max(plusGrosPaquet, p.size());
      Paquet(p);
    }
  }
  void EnTetes(const std::string& p, size_t i) {
    while (i < p.size()) {
      const auto hi = static_cast<uint8_t>(p[i]);
      // The top two bits give a header's form: 0 and 1 carry a 16-bit length that includes its
      // three leading bytes, 2 has a single value byte, 3 has four.
      size_t t = (hi >> 6) < 2 ? L16(p, i + 1) : (hi >> 6) == 2 ? 2 : 5;
      if (hi == bt::obex::kHName) nom = p.substr(i + 3, t - 3);
      if (hi == bt::obex::kHLength) longueur = L16(p, i + 1) << 16 | L16(p, i + 3);
      if (hi == bt::obex::kHBody || hi == bt::obex::kHEndOfBody) corps += p.substr(i + 3, t - 3);
      if (hi == bt::obex::kHEndOfBody) fini = true;
      i += t;
    }
  }
  void Paquet(const std::string& p) {
    const auto code = static_cast<uint8_t>(p[0]);
    requetes.push_back(code);
    switch (code) {
      case bt::obex::kConnect: {
        std::string c{char(0x10), char(0), char(paquetMax >> 8), char(paquetMax & 0xFF)};
        c += std::string{char(bt::obex::kHConnectionId), 0, 0, 0, 1};
        Repondre(bt::obex::kSuccess, c);
        return;
      }
      case bt::obex::kPut:
      case bt::obex::kPutFinal: {
        // The opcode is already in requetes, so the first PUT finds a count of 1.
        const bool premier = std::count(requetes.begin(), requetes.end(), bt::obex::kPut) +
                                 std::count(requetes.begin(), requetes.end(), bt::obex::kPutFinal) ==
                             1;
        EnTetes(p, 3);
        if (premier && reponsePut != bt::obex::kContinue) {
          Repondre(reponsePut);
          return;
        }
        Repondre(code == bt::obex::kPutFinal ? bt::obex::kSuccess : bt::obex::kContinue);
        return;
      }
      default:
        Repondre(bt::obex::kSuccess);
    }
  }

  BoutLocal* bout_ = nullptr;
  std::string tampon_;
};

}  // namespace talvo::test
