#pragma once
// What the bases ask of the central server about one licence (service xml_licence_c), through the
// server client.
#include <string>
#include <vector>

#include "core/types.h"

namespace talvo {
class ClientZuno;
class EtatReseau;
}  // namespace talvo

class ServeurLicences {
 public:
  virtual ~ServeurLicences() = default;
  // The answer's text (possibly an error word), or empty after the client's own message.
  virtual std::string ReponseLicence(const std::string& licence) = 0;
  // Why nothing can be asked at all (no connection, no server configured), empty when it can.
  virtual std::string Indisponible() const { return {}; }
};

// The central server's answers through its client: nothing is asked without a connection, without
// the server's settings, or for a licence that is not digits only.
class ServeurLicencesZuno : public ServeurLicences {
 public:
  ServeurLicencesZuno(talvo::ClientZuno& client, const talvo::EtatReseau& reseau)
      : client_(client), reseau_(reseau) {}
  std::string ReponseLicence(const std::string& licence) override;
  std::string Indisponible() const override;

 private:
  talvo::ClientZuno& client_;
  const talvo::EtatReseau& reseau_;
};

// The licence records of an answer (children of the document element), in order; none for an
// empty answer, an error word or a text that is not XML.
struct ReponseLicencie {
  typeJoueur joueur;        // the fields the answer gives, texts in code page 1252
  std::string numclub;      // node numclub
  bool identifiant = true;  // idlicence is a whole number
};
std::vector<ReponseLicencie> LireReponseLicences(const std::string& reponse);
