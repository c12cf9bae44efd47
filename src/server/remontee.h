#pragma once
// The results of the current sheet as the central server's match service receives them (an
// ordered list of name=value pairs, values made safe for a form body), the multipart form of the
// sheet's PDF, and the upload of the selected sheets step by step: certificate, results, PDF,
// then the mail and the read-back offer. Every step ends in its coloured box; a failed step ends
// only that sheet.
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/status.h"
#include "server/certificat.h"

class TDATA;

namespace talvo {

class ClientZuno;
struct EtatConnexion;

// A form value: %, &, =, +, #, control bytes and every non-ASCII byte of its UTF-8 form as %XX;
// blanks, "|", "-" and the rest as they are.
std::string ValeurFormulaire(const std::string& cp1252);

struct ContexteRemontee {
  std::string certificat = "****";  // CertificatRencontre
  bool adminOrga = false;
  std::string idApplication;
  std::string cleApplication;  // the application key (K is its MD5)
};

using Paires = std::vector<std::pair<std::string, std::string>>;

// The pairs of the current sheet, values as stored (the card reason once in UTF-8 later, with the
// rest, by ValeurFormulaire).
Paires PairesRemontee(TDATA& d, const ContexteRemontee& c);
// "idrencontre=..&ja=..": the pairs joined, each value through ValeurFormulaire.
std::string ConstruireRequeteRemontee(TDATA& d, const ContexteRemontee& c);
// The control digest of a certificate: "****" for "****", else HMAC-SHA1 keyed with MD5(key).
std::string ControleCertificat(const std::string& certificat, const std::string& cleApplication);

constexpr const char* kFrontiereMultipart = "---------------------------42708293323423383188946176979";
// The multipart body of the PDF upload; nomFichier without folders.
std::string ConstruireMultipart(const std::string& pdf, const std::string& nomFichier, int idRencontre,
                                const ContexteRemontee& c);
// TALVOzuno/<id>_<the certificate's first 10 letters and digits>.pdf under the data root.
std::filesystem::path FichierPDFRemontee(const std::filesystem::path& racine, int idRencontre,
                                         const std::string& certificat);

// One row of the selection grid.
struct LigneRemontee {
  int onglet = 0;       // the tab index
  int idFeuille = 0;    // its sheet
  std::string feuille;  // column 1: tab caption
  std::string signee;   // column 3
  LigneSelection sel;   // columns 4, 9, 10, 11, 13
  int idRencontre = 0;  // column 5
  std::string saisie;   // column 6
  std::string clubRecevant, clubVisiteur;
  std::string orga;       // column 12
  std::string resultats;  // column 14
  std::string pdf;        // column 15
  bool Selectionnee() const { return sel.selection == "Sel."; }
  bool Refusee() const { return sel.refus == "int"; }
};

// What the upload needs of the window around it.
struct HotesRemontee {
  std::function<void(int onglet)> selectionner;  // makes the tab's sheet current
  std::function<Status(const std::filesystem::path&)> creerPDF;
  std::function<std::string(int idOrganisme)> codeOrganisme;
  std::function<void()> pause;  // the 2 seconds before the PDF goes
  std::function<void(const std::string&)> info;
  std::function<void()> rafraichir;
  // the mail window with tag 1: subject, recipients, attachments
  std::function<void(const std::string&, const std::vector<std::string>&,
                     const std::vector<std::filesystem::path>&)>
      messagerie;
  std::function<bool()> smtp;       // a default mail server is configured
  std::function<void()> relecture;  // the read-back window with tag 3
};

// The grid rows of every tab, in tab order.
std::vector<LigneRemontee> RemplirGrilleRemontee(TDATA& d, int nombreOnglets, const HotesRemontee& h);
// The double click on a row: the toggle, or the reasons of a refused row (warning).
void BasculerLigne(TDATA& d, LigneRemontee& l);
// "Tout cocher" (1), "Tout décocher" (0), "Inverser la sélection" (-1).
void CocherLignes(std::vector<LigneRemontee>& lignes, int mode);

struct OptionsExpedition {
  bool mail = true, pdf = true, classeur = true, ja = true, recevant = true, visiteur = true;
};
OptionsExpedition LireOptionsExpedition(TDATA& d);

// Before an export: for each server match that several ticked rows carry, or that a ticked row
// carries while another sheet's results for it went up earlier in the run, the user picks the one
// row to send (question listing the sheets; "Aucune": none); the other rows of that match are
// unticked. The server keeps only the last results of a match.
void UneFeuilleParRencontre(TDATA& d, const EtatConnexion& e, std::vector<LigneRemontee>& lignes);

// "exporter les résultats des feuilles sélectionnées".
void ExporterLignes(TDATA& d, ClientZuno& c, EtatConnexion& e, const std::string& passEquipe,
                    const std::string& cleBrouillage, std::vector<LigneRemontee>& lignes,
                    const HotesRemontee& h);

// The results request written to a text file: the chosen name's extension made ".txt", then
// removed and "_.txt" appended ("Export_Poule A.txt" gives "Export_Poule A_.txt").
std::filesystem::path NomFichierRequete(const std::filesystem::path& choisi);
// One line per "&"-separated piece of the body, in order; a note, when there is one, after an
// empty line.
Status EcrireRequeteRemontee(const std::filesystem::path& fichier, const std::string& corps,
                             const std::string& note = {});
// The certificate of the current sheet for the request file (after a login): "****" when none
// came ("pas de certificat" or "ID_CONTROLE_STR vide" shown). reponse: the server's answer.
std::string CertificatRequete(TDATA& d, ClientZuno& c, EtatConnexion& e, std::string* reponse = nullptr);

// The request file of the current sheet as the upload would send it: after a login, the body once
// the side of the server's receiving team is checked against the certificate answer (the team ids
// put back where an earlier version kept them crossed), or only the reason why nothing would be
// sent; without a login, the body and a note that it was not checked.
struct RequeteSimulee {
  std::string corps;
  std::string note;
};
RequeteSimulee SimulerRequeteRemontee(TDATA& d, const ContexteRemontee& c, const std::string* reponse,
                                      const ListeEquipesServeur& liste = {});

// The green step box (information, #90EE90 on #006400 text, bold, hand cursor).
void BoiteEtapeVerte(TDATA& d, const std::string& legende, const std::string& texte);

}  // namespace talvo
