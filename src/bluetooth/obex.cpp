/*
 * Turns session calls into request packets and the peer's bytes into events, as a state machine
 * driven by the replies. Connecter, Envoyer and Deconnecter write a request and set etat_;
 * Recevoir cuts the incoming stream into whole replies and Reponse reads each one according to the
 * current state. A send advances by one PaquetSuivant per Continue reply, so nothing here waits or
 * loops over the object. Outcomes go to the owner through ev_ once etat_ has been updated, so a
 * handler already sees the new state.
 */
#include "bluetooth/obex.h"

#include <algorithm>

#include "bluetooth/erreurs_bluetooth.h"
#include "platform/cp1252.h"

namespace talvo::bt {

namespace {

void Octet(std::string& s, uint32_t v) { s += static_cast<char>(v & 0xFF); }
void Mot(std::string& s, uint32_t v) {
  Octet(s, v >> 8);
  Octet(s, v);
}
void Long(std::string& s, uint32_t v) {
  Mot(s, v >> 16);
  Mot(s, v);
}
// The uint8_t casts matter where char is signed: 0xFF would otherwise widen to 0xFFFFFFFF. Callers
// check beforehand that i + 1 lies inside p.
uint32_t Lire16(std::string_view p, size_t i) {
  return static_cast<uint32_t>(static_cast<uint8_t>(p[i])) << 8 | static_cast<uint8_t>(p[i + 1]);
}

// The length field counts its own three header bytes: a 10-byte value is announced as 13.
std::string EnTeteOctets(uint8_t hi, std::string_view valeur) {
  std::string h;
  Octet(h, hi);
  Mot(h, static_cast<uint32_t>(valeur.size() + 3));
  h += valeur;
  return h;
}

std::string Hex2(uint8_t v) {
  static const char* chiffres = "0123456789ABCDEF";
  return std::string("0x") + chiffres[v >> 4] + chiffres[v & 15];
}

std::string DescriptionReponse(uint8_t code) { return cp("Réponse OBEX ") + Hex2(code); }

}  // namespace

std::string obex::NomUnicode(std::string_view utf8) {
  std::string r;
  for (size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<uint8_t>(utf8[i]);
    uint32_t u = c;
    size_t n = 1;
    // The size tests keep a sequence cut short at the end from being read past the text.
    if (c >= 0xF0 && i + 3 < utf8.size()) {
      u = (c & 7u) << 18 | (utf8[i + 1] & 0x3Fu) << 12 | (utf8[i + 2] & 0x3Fu) << 6 | (utf8[i + 3] & 0x3Fu);
      n = 4;
    } else if (c >= 0xE0 && i + 2 < utf8.size()) {
      u = (c & 15u) << 12 | (utf8[i + 1] & 0x3Fu) << 6 | (utf8[i + 2] & 0x3Fu);
      n = 3;
    } else if (c >= 0xC0 && i + 1 < utf8.size()) {
      u = (c & 31u) << 6 | (utf8[i + 1] & 0x3Fu);
      n = 2;
    }
    i += n;
    // Above 16 bits a surrogate pair is needed: 0x1F600 leaves 0xF600, which gives 0xD83D then
    // 0xDE00.
    if (u >= 0x10000) {
      u -= 0x10000;
      Mot(r, 0xD800 + (u >> 10));
      Mot(r, 0xDC00 + (u & 0x3FF));
    } else {
      Mot(r, u);
    }
  }
  Mot(r, 0);
  return r;
}

ClientObex::ClientObex(std::function<int(std::string_view)> ecrire, Evenements e)
    : ecrire_(std::move(ecrire)), ev_(std::move(e)) {}

int ClientObex::Ecrire(uint8_t code, const std::string& corps) {
  std::string p;
  Octet(p, code);
  Mot(p, static_cast<uint32_t>(corps.size() + 3));
  p += corps;
  return ecrire_(p);
}

std::string ClientObex::EnTeteConnexion() const {
  std::string h;
  if (aIdConnexion_) {
    Octet(h, obex::kHConnectionId);
    Long(h, idConnexion_);
  }
  return h;
}

int ClientObex::Connecter() {
  if (etat_ == Etat::Connexion) return kObexOperationEnCours;
  if (etat_ != Etat::Libre) return kObexDejaConnecte;
  std::string corps;
  Octet(corps, 0x10);  // version 1.0
  Octet(corps, 0);
  Mot(corps, obex::kPaquetMax);
  recu_.clear();
  const int code = Ecrire(obex::kConnect, corps);
  // After a failed write the state stays Libre, so Connecter can be called again.
  if (code == kSucces) etat_ = Etat::Connexion;
  return code;
}

// kSucces means that the first packet was written; the final result comes later through
// envoiTermine. If that first write fails, PaquetSuivant has put the state back to Pret and only
// the return value tells it, without an event.
int ClientObex::Envoyer(const std::string& nomUtf8, std::string contenu) {
  if (!Connecte()) return kObexNonConnecte;
  if (etat_ != Etat::Pret) return kObexOperationEnCours;
  nom_ = nomUtf8;
  contenu_ = std::move(contenu);
  envoye_ = 0;
  premier_ = true;
  dernierEnvoye_ = false;
  abandonDemande_ = false;
  etat_ = Etat::Envoi;
  PaquetSuivant();
  return etat_ == Etat::Envoi ? kSucces : kEnvoiEchoue;
}

void ClientObex::PaquetSuivant() {
  std::string corps = EnTeteConnexion();
  if (premier_) {
    corps += EnTeteOctets(obex::kHName, obex::NomUnicode(nom_));
    Octet(corps, obex::kHLength);
    Long(corps, static_cast<uint32_t>(std::min<size_t>(contenu_.size(), UINT32_MAX)));
    premier_ = false;
  }
  // The 6 bytes are the packet's header and the body header, 3 each. With a maximum of 255 and a
  // 5-byte connection id, 244 bytes of content fit.
  const size_t place = maxDistant_ > corps.size() + 6 ? maxDistant_ - corps.size() - 6 : 0;
  const size_t morceau = std::min(place, contenu_.size() - envoye_);
  // An empty object is the last piece at once: a single final PUT with an empty End-of-Body.
  const bool dernier = envoye_ + morceau == contenu_.size();
  corps += EnTeteOctets(dernier ? obex::kHEndOfBody : obex::kHBody,
                        std::string_view(contenu_).substr(envoye_, morceau));
  envoye_ += morceau;
  dernierEnvoye_ = dernier;
  if (Ecrire(dernier ? obex::kPutFinal : obex::kPut, corps) != kSucces) {
    etat_ = Etat::Pret;
    contenu_.clear();
  }
}

// Only raises a flag: the ABORT leaves when the next Continue arrives. If the last packet is
// already out, its reply decides the result.
int ClientObex::Abandonner() {
  if (!Connecte()) return kObexNonConnecte;
  if (etat_ != Etat::Envoi) return kObexAucuneOperation;
  abandonDemande_ = true;
  return kSucces;
}

int ClientObex::Deconnecter() {
  if (!Connecte()) return kObexNonConnecte;
  if (EnvoiEnCours()) FinEnvoi(kObexAbandon, cp("Session fermée pendant l'envoi"));
  const int code = Ecrire(obex::kDisconnect, EnTeteConnexion());
  etat_ = code == kSucces ? Etat::Deconnexion : Etat::Libre;
  return code;
}

// etat_ becomes Libre before the events, so FinEnvoi does not bring it back to Pret; avant selects
// which events are due.
void ClientObex::Perdu(int raison) {
  const Etat avant = etat_;
  etat_ = Etat::Libre;
  recu_.clear();
  if (avant == Etat::Envoi || avant == Etat::Abandon) FinEnvoi(raison, cp("Connexion perdue"));
  if (avant == Etat::Connexion && ev_.sessionOuverte) ev_.sessionOuverte(raison, cp("Connexion perdue"));
  if (avant == Etat::Deconnexion && ev_.sessionFermee)
    ev_.sessionFermee(kSucces, cp("Connexion fermée"));
  else if (avant != Etat::Libre && avant != Etat::Connexion && ev_.sessionFermee)
    ev_.sessionFermee(kObexDeconnecteDistant, cp("Connexion perdue"));
}

void ClientObex::FinEnvoi(int code, const std::string& description) {
  contenu_.clear();
  contenu_.shrink_to_fit();
  if (etat_ == Etat::Envoi || etat_ == Etat::Abandon) etat_ = Etat::Pret;
  if (ev_.envoiTermine) ev_.envoiTermine(code, description);
}

void ClientObex::Recevoir(std::string_view octets) {
  if (etat_ == Etat::Libre) return;
  recu_ += octets;
  while (recu_.size() >= 3) {
    const uint32_t longueur = Lire16(recu_, 1);
    if (longueur < 3) {
      recu_.clear();
      Perdu(kObexReponseInvalide);
      return;
    }
    // An incomplete reply stays in recu_ until more bytes arrive.
    if (recu_.size() < longueur) return;
    const std::string paquet = recu_.substr(0, longueur);
    recu_.erase(0, longueur);
    Reponse(static_cast<uint8_t>(paquet[0]), paquet);
    if (etat_ == Etat::Libre) {
      recu_.clear();
      return;
    }
  }
}

void ClientObex::Reponse(uint8_t code, std::string_view p) {
  const bool succes = code == obex::kSuccess;
  switch (etat_) {
    case Etat::Connexion: {
      if (!succes || p.size() < 7) {
        etat_ = Etat::Libre;
        if (ev_.sessionOuverte)
          ev_.sessionOuverte(succes ? kObexReponseInvalide : kObexRefuse, DescriptionReponse(code));
        return;
      }
      // Bytes 5 and 6 hold the peer's maximum; a smaller announcement is raised to 255.
      maxDistant_ = static_cast<uint16_t>(std::max<uint32_t>(Lire16(p, 5), obex::kPaquetMin));
      aIdConnexion_ = false;
      // headers after the 7 bytes: only the connection id matters
      for (size_t i = 7; i < p.size();) {
        const auto hi = static_cast<uint8_t>(p[i]);
        size_t taille = 0;
        // The top two bits of a header id give its form: length-prefixed, one-byte value or
        // four-byte value.
        switch (hi >> 6) {
          case 0:
          case 1:
            taille = i + 3 <= p.size() ? Lire16(p, i + 1) : 0;
            break;
          case 2:
            taille = 2;
            break;
          default:
            taille = 5;
        }
        // Stops on a truncated header, and on a zero length that would keep i from advancing.
        if (taille < 2 || i + taille > p.size()) break;
        if (hi == obex::kHConnectionId) {
          idConnexion_ = Lire16(p, i + 1) << 16 | Lire16(p, i + 3);
          aIdConnexion_ = true;
        }
        i += taille;
      }
      etat_ = Etat::Pret;
      if (ev_.sessionOuverte) ev_.sessionOuverte(kSucces, DescriptionReponse(code));
      return;
    }
    case Etat::Envoi:
      if (code == obex::kContinue && !dernierEnvoye_) {
        if (ev_.progression) ev_.progression(contenu_.size(), envoye_);
        if (abandonDemande_) {
          etat_ = Etat::Abandon;
          // No reply will come to an ABORT that was not written, so the send ends here.
          if (Ecrire(obex::kAbort, EnTeteConnexion()) != kSucces)
            FinEnvoi(kObexAbandon, cp("Envoi abandonné"));
          return;
        }
        PaquetSuivant();
        if (etat_ == Etat::Pret) FinEnvoi(kEnvoiEchoue, cp("Envoi interrompu"));
        return;
      }
      if (succes && dernierEnvoye_) {
        if (ev_.progression) ev_.progression(contenu_.size(), envoye_);
        FinEnvoi(kSucces, DescriptionReponse(code));
        return;
      }
      // A success before the last packet or a Continue after it breaks the sequence; other codes
      // are refusals.
      FinEnvoi(succes || code == obex::kContinue ? kObexReponseInvalide : kObexRefuse,
               DescriptionReponse(code));
      return;
    case Etat::Abandon:
      FinEnvoi(kObexAbandon, cp("Envoi abandonné"));
      return;
    case Etat::Deconnexion:
      etat_ = Etat::Libre;
      aIdConnexion_ = false;
      if (ev_.sessionFermee) ev_.sessionFermee(succes ? kSucces : kObexRefuse, DescriptionReponse(code));
      return;
    default:
      return;  // a reply nobody asked for
  }
}

}  // namespace talvo::bt
