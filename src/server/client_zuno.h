#pragma once
// The client of the central server's HTTPS services: the signed authentication query (a fresh
// series, time stamp and HMAC for every request), the GETs of the mobile scripts and of the match
// services, the match list, the certificate POST, the results POST and the file downloads.
// Answers are read as ISO-8859-1 bytes. Failures are told through the data store's message
// service and give the empty text; no password or key reaches a message or a log.
#include <filesystem>
#include <functional>
#include <string>

#include "platform/clock.h"
#include "platform/status.h"
#include "server/connexion.h"
#include "server/reglages_serveur.h"

class TDATA;

namespace talvo {

// SerieAleatoire of the exchange: n characters, each an upper-case letter or a digit (a draw below 100: odd a
// letter, even a digit).
std::string TirerSerie(int n, Aleatoire& a);
// The system's cryptographic generator.
class AleatoireSur : public Aleatoire {
 public:
  int Suivant(int borne) override;
};

std::string Md5Hexa(std::string_view s);
std::string HmacSha1Hexa(std::string_view cle, std::string_view message);
// "yyyyMMddhhnnsszzz" of a date-time (days since 30/12/1899).
std::string Horodatage(double dateHeure);

// A value of a query or a form (code page 1252): UTF-8, then every byte but A-Z a-z 0-9 - . _ ~
// as %XX. Parametre gives "&" + nom + "=" + the encoded value.
std::string EncoderValeur(const std::string& cp1252);
std::string Parametre(const std::string& nom, const std::string& valeur);
// A link fragment received from the server, sent back as received but for blanks (made "_") and
// bytes that cannot stand in a query (made %XX).
std::string LienServeur(const std::string& lien);

// One exchange as libcurl saw it.
struct EchangeHttp {
  bool ok = false;            // an answer below 400 arrived
  bool delaiDepasse = false;  // the time limit of the request ran out
  long statut = 0;
  std::string ligneStatut;  // "HTTP/1.1 401 Unauthorized"
  std::string corps;
  std::string erreur;  // transport error text, or the status line of an answer of 400 or more
};

class ClientZuno {
 public:
  ClientZuno(TDATA& d, const FabriqueConnexions& fabrique, ReglagesServeur reglages, Aleatoire& serie);

  // busy cursor on (true) and off around every request
  std::function<void(bool)> occupe;
  // Tries of a request whose connection failed before anything was sent.
  int essais = 3;
  // When above 0, the whole of the next requests is limited to this (the login window's timer).
  long limiteRequeteMs = 0;
  bool DelaiDepasse() const { return delaiDepasse_; }

  const ReglagesServeur& Reglages() const { return reglages_; }
  void DefinirReglages(ReglagesServeur r) { reglages_ = std::move(r); }
  // The refusal text when a setting the server needs is missing, else empty.
  std::string Refus() const;

  std::string ConstruireAuthentification();
  std::string RequeteAPI(const std::string& mode, const std::string& service, const std::string& parametres);
  std::string ListerRencontres(const std::string& parametres);
  // onglet: the tab of the sheet named in the red box.
  std::string RequeteCertificat(const std::string& parametres, const std::string& onglet);
  std::string EnvoyerTraitementRencontre(const std::string& corps, const std::string& onglet);
  // A whole file into local, through a temporary file renamed on success (a failure leaves none
  // and keeps an older file). The reason on failure; no message is shown.
  Status TelechargerFichierHTTPS(const std::string& adresse, const std::filesystem::path& local);
  // EstXMLvalide with the parser's reason shown when it is false.
  bool EstXMLvalide(const std::string& texte);

  // The exchange itself (GET when corps is null), with the tries; exposed for the PDF upload.
  EchangeHttp Executer(const std::string& url, const std::string* corps, const std::string& typeContenu = {});
  // A POST of these bytes as they are (no conversion) to a path of the server, with its content
  // type and, when not empty, an Accept header; no message is shown.
  EchangeHttp PosterOctets(const std::string& chemin, const std::string& octets,
                           const std::string& typeContenu, const std::string& accepte = {});

 private:
  std::string Url(const std::string& chemin) const;
  EchangeHttp ExecuterOctets(const std::string& url, const std::string* octets,
                             const std::string& typeContenu, const std::string& accepte);
  bool Refuser();  // shows the refusal, true when refused
  void Occupe(bool b) const {
    if (occupe) occupe(b);
  }

  TDATA& d_;
  const FabriqueConnexions& fabrique_;
  ReglagesServeur reglages_;
  Aleatoire& serie_;
  bool delaiDepasse_ = false;
};

// The red step box of the upload (caption, text, #FF4040, white bold, hand cursor).
void BoiteEtapeRouge(TDATA& d, const std::string& legende, const std::string& texte);

}  // namespace talvo
