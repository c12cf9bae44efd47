/*
 * Runs both directions of the Bluetooth link and reports to an optional view. For sending, a menu
 * handler prepares a file and sets genre_ and mode_, then connecting, sending and disconnecting
 * follow those two: "RF" writes one frame to the program's own service, while "OP" goes through an
 * OBEX client created once the connection succeeds. For receiving, the transport calls back with
 * blocks, a reassembler per connection turns them into packets, and these are stored at once or
 * queued while an integration runs. Pairing requests are answered by asking the user, with codes
 * kept from one run to the next.
 */
#include "bluetooth/liaison_bluetooth.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <system_error>

#include "bluetooth/erreurs_bluetooth.h"
#include "bluetooth/export_fiches.h"
#include "core/catalogue.h"
#include "core/etat_rencontre.h"
#include "core/fichiers_config.h"
#include "core/reglages.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "entry/codes_manche.h"
#include "platform/cp1252.h"
#include "platform/secret_store.h"

namespace fs = std::filesystem;

namespace talvo::bt {

namespace {

// Section of the settings file that holds the aliases, keyed by device address.
constexpr char kSection[] = "BLUETOOTH";
// Names under which the vault keeps the pairing codes; with a changed name, codes already stored
// would no longer be found and new ones would be drawn.
constexpr char kClePasskey[] = "bluetooth/passkey";
constexpr char kClePin[] = "bluetooth/pin";
constexpr char kAucunGestionnaire[] = "Aucun gestionnaire bluetooth détecté sur votre appareil";
constexpr char kChoisirFichier[] = "Choisir le fichier";
constexpr char kClientConnecte[] = "Le client est connecté";
constexpr char kSelectionnez[] = "Selectionnez un appareil";
constexpr char kNonConnecte[] = "Non connecté";
constexpr char kAucunClasseur[] = "Aucun classeur chargé.\rAbandon\r";

std::string Deux(int n) {
  char b[16];
  std::snprintf(b, sizeof b, "%02d", n);
  return b;
}

// The bound is excluded: Hasard(10000) gives 0 to 9999. It must be at least 1, since 0 - 1 would
// wrap to the largest unsigned value.
uint32_t Hasard(uint32_t borne) {
  std::random_device r;
  return std::uniform_int_distribution<uint32_t>(0, borne - 1)(r);
}

// Binary mode keeps the bytes exactly as they are on disk. An empty file succeeds with empty
// contents; only a failed open or read returns false.
bool LireOctets(const fs::path& chemin, std::string& contenu) {
  std::ifstream in(chemin, std::ios::binary);
  if (!in) return false;
  contenu.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace

// Makes received bytes fit for one line of text: a carriage return becomes "\x0D". The backslash
// is escaped too, as "\x5C", so a real one cannot be mistaken for the start of an escape.
std::string EchapperOctets(std::string_view octets) {
  static const char* chiffres = "0123456789ABCDEF";
  std::string r;
  for (const char c : octets) {
    // Where char is signed, an accented letter such as 0xE9 would be negative and pass the "below
    // 0x20" test; the cast keeps it as a printable character.
    const auto u = static_cast<uint8_t>(c);
    if (u < 0x20 || (u >= 0x7F && u <= 0x9F) || c == '\\') {
      r += "\\x";
      r += chiffres[u >> 4];
      r += chiffres[u & 15];
    } else {
      r += c;
    }
  }
  return r;
}

LiaisonBluetooth::LiaisonBluetooth(TDATA& d, Transport& t, CoffreSecrets& coffre,
                                   std::function<bool(const fs::path&)> creerPdf)
    : d_(d), t_(t), coffre_(coffre), creerPdf_(std::move(creerPdf)) {
  // From here on the transport reports its events to this object; the destructor withdraws it so
  // that no event reaches a destroyed listener.
  t_.DefinirEcouteur(this);
}

LiaisonBluetooth::~LiaisonBluetooth() { t_.DefinirEcouteur(nullptr); }

// The log is kept even when no view is attached. Beyond kLignesJournalMax the oldest lines go
// first.
void LiaisonBluetooth::Ecrire(const std::string& ligne) {
  journal_.push_back(ligne);
  while (journal_.size() > kLignesJournalMax) journal_.pop_front();
  if (vue_ != nullptr) vue_->LigneJournal(ligne);
}

void LiaisonBluetooth::Changer() {
  if (vue_ != nullptr) vue_->EtatChange();
}

void LiaisonBluetooth::Erreur(const std::string& prefixe, int code) {
  d_.Messages.Erreur(prefixe + TexteErreurBluetooth(code));
}

// The name comes from the last device search, so a device not listed there, or listed without a
// name, is shown by its address alone.
std::string LiaisonBluetooth::Peripherique(Adresse a) {
  for (const LigneAppareil& l : appareils_)
    if (l.adresse == TexteAdresse(a) && !l.nom.empty()) return l.nom + " (" + l.adresse + ")";
  return TexteAdresse(a);
}

void LiaisonBluetooth::FormCreate() {
  genre_ = GenreExport::Aucun;
  mode_.clear();
  obex_.reset();
  // the rows of earlier runs are in memory before any packet is stored
  ChargerFichesDeParties(d_);
  const int code = t_.Ouvrir();
  // A failure to open is only logged, with no message box, and the program goes on without
  // listening.
  if (code != kSucces) {
    Ecrire(cp("gestionnaire bluetooth n'a pas pu être ouvert: ") + TexteErreurBluetooth(code));
    return;
  }
  wclBluetoothManagerAfterOpen();
}

void LiaisonBluetooth::FormShow() {
  ChargerFichesDeParties(d_);
  Changer();
}

void LiaisonBluetooth::FermerGestionnaire() {
  if (!t_.Ouvert()) return;
  // Released before the link is cut, so a disconnection reported during the closing finds no OBEX
  // session left to notify.
  obex_.reset();
  if (t_.ClientEstConnecte()) t_.DeconnecterClient();
  t_.Fermer();
  ecoute_ = false;
}

void LiaisonBluetooth::FormDestroy() { FermerGestionnaire(); }

void LiaisonBluetooth::wclBluetoothManagerAfterOpen() {
  if (t_.NombreRadios() == 0) {
    d_.Messages.Avertir(cp(kAucunGestionnaire));
    return;
  }
  // The first available radio wins, as the loop stops once radio is set. No radio at all and no
  // available radio are two separate messages.
  std::optional<int> radio;
  for (int r = 0; r < t_.NombreRadios() && !radio; ++r)
    if (t_.RadioDisponible(r)) radio = r;
  if (!radio) {
    d_.Messages.Informer(cp("Aucun appareil Bluetooth disponible n'a été trouvé"));
    return;
  }
  const int code = t_.Ecouter(*radio, {kUuidService, kNomService, true, true});
  if (code != kSucces) {
    d_.Messages.Informer(cp("Impossible de commencer à écouter: ") + TexteErreurBluetooth(code));
    return;
  }
  // Set only once listening has really started; ServeurFerme and FermerGestionnaire clear it.
  ecoute_ = true;
  radioEcoute_ = *radio;
  Ecrire(cp("le bluetooth a été ouvert"));
}

// Shows its own warning when it finds nothing, so callers simply return on an empty result.
std::optional<int> LiaisonBluetooth::RadioDisponible() {
  if (t_.Ouvert())
    for (int r = 0; r < t_.NombreRadios(); ++r)
      if (t_.RadioDisponible(r)) return r;
  d_.Messages.Avertir(cp(kAucunGestionnaire));
  return std::nullopt;
}

// Has three outcomes: an empty text after the radio warning, the name, or the error code as eight
// hex digits, for example "Error: 0x00000005" for code 5.
std::string LiaisonBluetooth::NomAppareil(Adresse a) {
  const auto radio = RadioDisponible();
  if (!radio) return {};
  std::string nom;
  const int code = t_.NomDistant(*radio, a, nom);
  if (code != kSucces) {
    char b[16];
    std::snprintf(b, sizeof b, "%08X", static_cast<uint32_t>(code));
    return std::string("Error: 0x") + b;
  }
  // Conversion must come before escaping: "É" is C3 89 in UTF-8, and its second byte falls in the
  // escaped range, whereas in CP1252 it is the single byte C9.
  return EchapperOctets(Utf8VersCp1252(nom));
}

void LiaisonBluetooth::btDiscoverClick() {
  const auto radio = RadioDisponible();
  if (!radio) return;
  // Emptied before the query, so a failed search leaves an empty list rather than the devices of
  // the previous one.
  appareils_.clear();
  std::vector<Adresse> adresses;
  const int code = t_.Appaires(*radio, adresses);
  if (code != kSucces) {
    Changer();
    Erreur(cp("Aucun appareil appairé: "), code);
    return;
  }
  FichierReglages reglages(d_.Racine);
  for (const Adresse a : adresses) {
    LigneAppareil l{TexteAdresse(a), {}, {}, *radio};
    std::string nom;
    // A device whose name cannot be read is still listed, with its address only; its alias is not
    // looked up.
    if (t_.NomDistant(*radio, a, nom) == kSucces) {
      l.nom = EchapperOctets(Utf8VersCp1252(nom));
      l.alias = reglages.Ini().ReadString(kSection, l.adresse, "");
    }
    appareils_.push_back(std::move(l));
  }
  Changer();
}

void LiaisonBluetooth::btAliasClick() {
  const int ligne = vue_ != nullptr ? vue_->AppareilChoisi() : -1;
  // The view's row is checked against the list, which may have been rebuilt or emptied since the
  // choice was made.
  if (ligne < 0 || ligne >= static_cast<int>(appareils_.size())) {
    d_.Messages.Avertir(cp(kSelectionnez));
    return;
  }
  LigneAppareil& l = appareils_[static_cast<size_t>(ligne)];
  const auto alias = d_.Messages.Demander(cp("Donner un alias à cet appareil"), l.nom, "");
  if (!alias) return;
  // An INI value ends at the line break, so a second line would be read back as a separate entry.
  if (alias->find_first_of("\r\n") != std::string::npos) {
    d_.Messages.Avertir(cp("Un alias tient sur une seule ligne.\rAbandon"));
    return;
  }
  std::error_code ec;
  // The folder may not exist yet. The error is ignored here because a failed write is reported
  // just below.
  fs::create_directories(DossierConfig(d_), ec);
  FichierReglages reglages(d_.Racine);
  if (!reglages.Ini().WriteString(kSection, l.adresse, *alias)) {
    d_.Messages.Avertir(cp("L'alias n'a pas pu être enregistré dans TALVO.kcfg."));
    return;
  }
  // Changed only after the file has accepted the alias, so the list does not show one that was not
  // saved.
  l.alias = *alias;
  Changer();
}

void LiaisonBluetooth::btClearClick() {
  journal_.clear();
  if (vue_ != nullptr) vue_->JournalVide();
}

// Returns true when the action must stop, after warning the user.
bool LiaisonBluetooth::RefusClasseur() {
  if (!d_.CheminClasseur.empty()) return false;
  d_.Messages.Avertir(cp(kAucunClasseur));
  return true;
}

void LiaisonBluetooth::btSelectFileClick() {
  if (t_.ClientEstConnecte()) {
    d_.Messages.Avertir(cp(kClientConnecte));
    return;
  }
  if (vue_ == nullptr || vue_->AppareilChoisi() < 0) {
    d_.Messages.Avertir(cp(kSelectionnez));
    return;
  }
  vue_->OuvrirMenuExport();
}

void LiaisonBluetooth::ExportFicheDePartieClick() {
  if (RefusClasseur()) return;
  // The match id is sent in the exported frame, and it is also what ties a returned sheet to its
  // sheet in the binder, so a sheet without one cannot be exported.
  if (d_.FeuilleCourante.IDrencontre == 0) {
    d_.Messages.Avertir(cp("seules les feuilles ZUNO ou de PAPMR / Tableaux sont acceptées\rabandon"));
    return;
  }
  if (EtatCompositionEquipes(d_, d_.FeuilleCourante.IDFEUILLE) != 3) {
    d_.Messages.Avertir(cp("les équipes ne le sont pas saisies"));
    return;
  }
  etiquette_ = Deux(NombreParties(d_.FeuilleCourante.GENREFEUILLE));
  // 0 asks for all the games, where uneficheClick passes a game number. On failure fichier_,
  // genre_ and mode_ stay as they were.
  if (!EnregistrerDocumentFiches(d_, 0)) return;
  // fichier_ is held in CP1252, as the messages use it, and btSendFileClick converts it back to
  // UTF-8 to open the file.
  fichier_ = Utf8VersCp1252(CheminDocumentFiches(d_).string());
  genre_ = GenreExport::Toutes;
  mode_ = "RF";
  sessionVisible_ = false;
  Changer();
}

void LiaisonBluetooth::uneficheClick() {
  if (RefusClasseur()) return;
  if (d_.FeuilleCourante.IDrencontre == 0) {
    d_.Messages.Avertir(cp("seules les feuilles ZUNO ou de PAPMR / Tableaux sont acceptées\rabandon"));
    return;
  }
  if (EtatCompositionEquipes(d_, d_.FeuilleCourante.IDFEUILLE) != 3) {
    d_.Messages.Avertir(cp("vous ne pouvez pas saisir les scores alors que les équipes ne le sont pas"));
    return;
  }
  const int n = NombreParties(d_.FeuilleCourante.GENREFEUILLE);
  etiquette_ = Deux(n);
  int partie = 0;
  do {
    const auto r = d_.Messages.Demander(cp("Fiche de partie"),
                                        cp("N° de la partie ? (de 0 à ") + std::to_string(n) + ")", "");
    // Cancelling, an empty answer and text that is not a number all become 0, which leaves the
    // loop and abandons. A number out of range asks again: with 14 games, "15" brings the question
    // back.
    partie = r ? LireEntierSaisi(Rogner(*r)).value_or(0) : 0;
  } while (partie < 0 || partie > n);
  if (partie == 0) {
    d_.Messages.Avertir("Abandon");
    return;
  }
  etiquette_ = Deux(partie);
  if (!EnregistrerDocumentFiches(d_, partie)) return;
  fichier_ = Utf8VersCp1252(CheminDocumentFiches(d_).string());
  genre_ = GenreExport::Une;
  mode_ = "RF";
  sessionVisible_ = false;
  Changer();
}

void LiaisonBluetooth::LafeuilleauformatPDF1Click() {
  if (RefusClasseur()) return;
  std::string nom;
  NomClasseurParDefaut(d_, nom);
  const fs::path chemin = d_.Racine / "TALVOpdf" / (Cp1252VersUtf8(nom) + ".pdf");
  std::error_code ec;
  fs::create_directories(chemin.parent_path(), ec);
  // The empty test comes first because calling an empty std::function throws. A false result
  // leaves the previous choice in place.
  if (!creerPdf_ || !creerPdf_(chemin)) return;
  fichier_ = Utf8VersCp1252(chemin.string());
  genre_ = GenreExport::Pdf;
  mode_ = "OP";
  // In "OP" mode the user opens the OBEX session as a separate step after connecting; "RF" has no
  // such step, so its handlers set this to false.
  sessionVisible_ = true;
  Changer();
}

void LiaisonBluetooth::Unautrefichier1Click() {
  const auto f = d_.Messages.ChoisirFichier(ModeFichier::Ouvrir, "", d_.Racine, cp("Tous les fichiers|*"));
  if (!f) {
    // Cancelling drops the earlier choice as well, so connecting or sending then asks for a file.
    fichier_.clear();
    genre_ = GenreExport::Aucun;
    Changer();
    return;
  }
  fichier_ = Utf8VersCp1252(f->string());
  genre_ = GenreExport::Fichier;
  mode_ = "OP";
  sessionVisible_ = true;
  Changer();
}

void LiaisonBluetooth::btConnectClick() {
  if (fichier_.empty()) {
    d_.Messages.Avertir(cp(kChoisirFichier));
    return;
  }
  if (t_.ClientEstConnecte()) {
    d_.Messages.Avertir(cp(kClientConnecte));
    return;
  }
  const int ligne = vue_ != nullptr ? vue_->AppareilChoisi() : -1;
  if (ligne < 0 || ligne >= static_cast<int>(appareils_.size())) {
    d_.Messages.Avertir(cp(kSelectionnez));
    return;
  }
  const LigneAppareil& l = appareils_[static_cast<size_t>(ligne)];
  exportVers_ = cp("Exporter vers ") + l.nom;
  Changer();
  const auto radio = RadioDisponible();
  if (!radio) return;
  const auto adresse = AdresseDeTexte(l.adresse);
  // The kind of export chooses the service: game sheets go to the program's own, PDF and other
  // files to OBEX push. An address that cannot be parsed takes the same error path as a refused
  // connection.
  if (genre_ == GenreExport::Toutes || genre_ == GenreExport::Une) {
    const int code = adresse ? t_.ConnecterClient(*radio, *adresse, {kUuidService, {}, true, true}, 20000)
                             : int{kArgumentInvalide};
    if (code != kSucces) Erreur(cp("Echec de la connexion: "), code);
  } else if (genre_ == GenreExport::Pdf || genre_ == GenreExport::Fichier) {
    const int code = adresse ? t_.ConnecterClient(*radio, *adresse, {kUuidObexPush, {}, true, true}, 20000)
                             : int{kArgumentInvalide};
    if (code != kSucces) Erreur(cp("OBEX : Echec de la connexion: "), code);
  }
}

// The sizes are read only to find out whether the query works; nothing uses them. A failure is
// logged once for reading and once for writing.
void LiaisonBluetooth::ControlerTamponsClient() {
  int lecture = 0, ecriture = 0;
  const int code = t_.TamponsClient(lecture, ecriture);
  if (code != kSucces) {
    Ecrire(cp("Erreur de lecture du buffer. Résultat: ") + TexteErreurBluetooth(code));
    Ecrire(cp("Erreur d'écriture du buffer. Résultat: ") + TexteErreurBluetooth(code));
  }
}

void LiaisonBluetooth::ClientConnecte(int code) {
  // mode_ was fixed when the file was chosen. In "RF" nothing more is prepared, while "OP" needs
  // an OBEX client before a session can be opened.
  if (mode_ == "RF") {
    if (code != kSucces) {
      Ecrire(cp("Erreur connexion. Résultat: ") + TexteErreurBluetooth(code));
    } else {
      Ecrire(cp("Client connecté."));
      ControlerTamponsClient();
    }
  } else if (mode_ == "OP") {
    Ecrire(cp("Connexion. Résultat: ") + TexteErreurBluetooth(code));
    if (code == kSucces) {
      ClientObex::Evenements ev;
      ev.sessionOuverte = [this](int c, const std::string& desc) {
        Ecrire(cp("Session OBEX ouverte avec résultat: ") + TexteErreurBluetooth(c) + cp(". Description: ") +
               desc);
      };
      ev.sessionFermee = [this](int c, const std::string& desc) {
        Ecrire(cp("Session OBEX fermée avec résultat: ") + TexteErreurBluetooth(c) + cp(". Description: ") +
               desc);
      };
      // The end of a transfer, successful or not, resets the progress and closes the connection,
      // so the user has no disconnecting to do.
      ev.envoiTermine = [this](int c, const std::string& desc) {
        Ecrire(cp("Envoi de fichier terminé avec résultat: ") + TexteErreurBluetooth(c) +
               cp(". Description: ") + desc);
        progressionMax_ = progressionPos_ = 0;
        Changer();
        btDisconnectClick();
      };
      ev.progression = [this](uint64_t total, uint64_t envoye) {
        progressionMax_ = total;
        progressionPos_ = envoye;
        Changer();
      };
      // Shared ownership lets ClientDonnees and ClientDeconnecte hold the client while one of its
      // own events clears obex_. Its output goes back through the transport's client connection.
      obex_ = std::make_shared<ClientObex>([this](std::string_view o) { return t_.EcrireClient(o); }, ev);
    }
  } else {
    d_.Messages.Avertir(cp("Aucun service n'est sélectionné"));
  }
  Changer();
}

void LiaisonBluetooth::BTNouvrirSessionClick() {
  if (!obex_) {
    d_.Messages.Avertir(cp(kNonConnecte));
    return;
  }
  const int code = obex_->Connecter();
  if (code != kSucces) Erreur(cp("Erreur d'ouverture de session: "), code);
}

void LiaisonBluetooth::btSendFileClick() {
  if (fichier_.empty()) {
    d_.Messages.Avertir(cp(kChoisirFichier));
    return;
  }
  // Protects the call to obex_->Envoyer below: the Pdf and Fichier kinds are set together with
  // mode "OP".
  if (mode_ == "OP" && !obex_) {
    d_.Messages.Avertir(cp(kNonConnecte));
    return;
  }
  const fs::path chemin(Cp1252VersUtf8(fichier_));
  if (genre_ == GenreExport::Toutes || genre_ == GenreExport::Une) {
    std::string texte;
    if (!LireFichierTexte(chemin, texte)) {
      d_.Messages.Erreur(cp("Le fichier ") + fichier_ + cp(" ne peut pas être lu."));
      return;
    }
    const int code = t_.EcrireClient(
        TrameExport(static_cast<int>(genre_), d_.FeuilleCourante.IDrencontre, etiquette_, texte));
    if (code != kSucces) Erreur(cp("Echec export fichier: "), code);
    // An export in "RF" is a single write, so the link is closed right away, even after an error.
    // An OBEX transfer is closed later, by envoiTermine.
    btDisconnectClick();
    return;
  }
  if (genre_ == GenreExport::Pdf || genre_ == GenreExport::Fichier) {
    std::string contenu;
    if (!LireOctets(chemin, contenu)) {
      d_.Messages.Erreur(cp("Le fichier ") + fichier_ + cp(" ne peut pas être lu."));
      return;
    }
    // Only the file name is given to the receiver, not the local path.
    const int code = obex_->Envoyer(chemin.filename().string(), std::move(contenu));
    if (code != kSucces) Erreur(cp("L'envoi du fichier a échoué: "), code);
  }
}

void LiaisonBluetooth::btDisconnectClick() {
  if (mode_ == "RF") {
    const int code = t_.DeconnecterClient();
    if (code != kSucces) Erreur(cp("la déconnexion a échoué: "), code);
  } else if (mode_ == "OP") {
    if (!obex_) {
      d_.Messages.Avertir(cp(kNonConnecte));
      return;
    }
    // The OBEX session ends before the link that carries it. kObexNonConnecte is not an error
    // here, since the user may have connected without ever opening a session.
    int code = obex_->Deconnecter();
    if (code != kSucces && code != kObexNonConnecte) Erreur(cp("la déconnexion a échoué: "), code);
    code = t_.DeconnecterClient();
    if (code != kSucces) Erreur(cp("la déconnexion a échoué: "), code);
  }
  Changer();
}

void LiaisonBluetooth::btAbortClick() {
  if (mode_ != "OP") return;
  if (!obex_) {
    d_.Messages.Avertir(cp(kNonConnecte));
    return;
  }
  const int code = obex_->Abandonner();
  if (code != kSucces) Erreur("", code);
}

void LiaisonBluetooth::ClientDonnees(std::string_view octets) {
  if (obex_ && mode_ == "OP") {
    // its events may end the connection and let go of the client
    const std::shared_ptr<ClientObex> garde = obex_;
    garde->Recevoir(octets);
    return;
  }
  // In "RF" mode an answer from the device is only logged, escaped so that control bytes cannot
  // break the line.
  if (mode_ == "RF" && !octets.empty()) Ecrire(cp("Reçu: ") + EchapperOctets(octets));
}

void LiaisonBluetooth::ClientDeconnecte(int raison) {
  Ecrire(cp("Déconnecté, cause: ") + TexteErreurBluetooth(raison));
  if (obex_) {
    // Moving empties obex_ before Perdu runs, so code called by its events already sees no
    // session, while garde keeps the client alive until the call returns.
    const std::shared_ptr<ClientObex> garde = std::move(obex_);
    garde->Perdu(raison);
  }
  Changer();
}

// reception

void LiaisonBluetooth::ServeurEcoute(int canal) {
  Ecrire(cp("Écoute du serveur ") + Utf8VersCp1252(t_.PileRadio(0)) +
         " on channel: " + std::to_string(canal));
}

void LiaisonBluetooth::ServeurConnexion(const ConnexionServeur& c, int code) {
  const std::string adresse = TexteAdresse(c.adresse);
  if (code != kSucces)
    Ecrire(cp("La connexion au client ") + adresse + cp(" a échoué: ") + TexteErreurBluetooth(code));
  else
    Ecrire(cp("Client ") + adresse + cp(" connecté sur carte ") + Utf8VersCp1252(t_.PileRadio(c.radio)));
  std::string nom;
  if (t_.NomDistant(c.radio, c.adresse, nom) == kSucces) nom = EchapperOctets(Utf8VersCp1252(nom));
  // The connection id is kept with the row because ServeurDeconnexion uses it to find the row to
  // remove; one device could appear under several connections.
  clients_.push_back({adresse, nom, c.id});
  Changer();
}

void LiaisonBluetooth::ServeurDonnees(const ConnexionServeur& c, std::string_view octets) {
  if (octets.empty()) {
    Ecrire(cp("La réception de la fiche a échoué: "));
    FicheRecue.clear();
    return;
  }
  // Created on the first block of a connection. Keeping one per id stops the blocks of two devices
  // sending at once from mixing in one packet.
  Reassembleur& r = reassembleurs_[c.id];
  const Reassembleur::Sortie s = r.Recevoir(octets, d_.Horloge.TickCount());
  if (s.tropLong) Ecrire(cp("La réception de la fiche a échoué: ") + TexteErreurBluetooth(kPaquetTropLong));
  for (const std::string& p : s.paquets) {
    Ecrire(cp("Fiche reçue de ") + TexteAdresse(c.adresse) + cp(" sur ") +
           Utf8VersCp1252(t_.PileRadio(c.radio)));
    StockerPaquet(p);
  }
  // An unfinished packet can only end by the delay if no more blocks come, so a tick is requested
  // as long as one is in progress.
  if (r.EnCours() && vue_ != nullptr) vue_->ArmerTic(static_cast<int>(Reassembleur::kDelaiPaquetMs));
}

void LiaisonBluetooth::StockerPaquet(const std::string& paquet) {
  FicheRecue = paquet;
  // While an integration runs, the table is being read and marked, so the packet waits in
  // enAttente_ instead of adding or replacing a row.
  if (integration_) {
    enAttente_.push_back(paquet);
    return;
  }
  EnregistrerFicheRecue(d_, paquet);
  Changer();
}

void LiaisonBluetooth::Tic() {
  const uint32_t maintenant = d_.Horloge.TickCount();
  bool encore = false;
  for (auto& [id, r] : reassembleurs_) {
    const std::string p = r.Expirer(maintenant);
    if (!p.empty()) {
      Ecrire(cp("Fiche reçue (incomplète) de la connexion ") + std::to_string(id));
      StockerPaquet(p);
    }
    // A packet whose last block came 400 ms ago is not due yet, so another tick is needed; it
    // stops being requested once no connection has one in progress.
    encore = encore || r.EnCours();
  }
  if (encore && vue_ != nullptr) vue_->ArmerTic(static_cast<int>(Reassembleur::kDelaiPaquetMs));
}

// Packets that arrive while f runs are held back, then stored in order of arrival once it has
// finished. The flag is cleared first, so later packets go straight to the table again.
void LiaisonBluetooth::PendantIntegration(const std::function<void()>& f) {
  integration_ = true;
  f();
  integration_ = false;
  std::vector<std::string> attente;
  attente.swap(enAttente_);
  for (const std::string& p : attente) EnregistrerFicheRecue(d_, p);
  Changer();
}

void LiaisonBluetooth::ServeurDeconnexion(const ConnexionServeur& c, int raison) {
  Ecrire(cp("Client ") + TexteAdresse(c.adresse) + cp(" est déconnecté. Raison: ") +
         TexteErreurBluetooth(raison));
  // what was left of a packet is stored as it is
  if (auto it = reassembleurs_.find(c.id); it != reassembleurs_.end()) {
    // Adding the full delay makes the rest due at once: if the last block came at 5000 and the
    // client leaves at 5200, the test is made for 6200, 1200 ms later.
    const std::string reste = it->second.Expirer(d_.Horloge.TickCount() + Reassembleur::kDelaiPaquetMs);
    reassembleurs_.erase(it);
    if (!reste.empty()) StockerPaquet(reste);
  }
  for (auto it = clients_.begin(); it != clients_.end(); ++it)
    if (it->connexion == c.id) {
      clients_.erase(it);
      break;
    }
  Changer();
}

void LiaisonBluetooth::ServeurFerme(int raison) {
  Ecrire(cp("Serveur fermé. Raison: ") + TexteErreurBluetooth(raison));
  clients_.clear();
  ecoute_ = false;
  Changer();
}

// pairing

uint32_t LiaisonBluetooth::PasskeyInstallation() {
  // Looks in memory, then in the vault, and draws a new code only when neither has one, so a
  // device is asked for the same code each time.
  if (passkey_) return *passkey_;
  // A stored value that is not eight characters long is ignored and replaced by a new code.
  if (const auto s = coffre_.Lire(kClePasskey); s && s->size() == 8) {
    passkey_ = static_cast<uint32_t>(ExtraireEntierSur(*s, 1, 0));
    return *passkey_;
  }
  // Gives 10000000 to 99999999, always eight digits, so the text written below passes the length
  // test on the next run.
  passkey_ = 10000000 + Hasard(90000000);
  char b[16];
  std::snprintf(b, sizeof b, "%08u", *passkey_);
  coffre_.Ecrire(kClePasskey, b);
  return *passkey_;
}

// Follows the same order as the passkey. The zero padding matters: a draw of 7 is kept as "0007",
// which meets the four-character test when read back.
std::string LiaisonBluetooth::PinInstallation() {
  if (pin_) return *pin_;
  if (const auto s = coffre_.Lire(kClePin); s && s->size() == 4) return *(pin_ = *s);
  char b[8];
  std::snprintf(b, sizeof b, "%04u", Hasard(10000));
  pin_ = b;
  coffre_.Ecrire(kClePin, *pin_);
  return *pin_;
}

bool LiaisonBluetooth::ComparaisonNumerique(Adresse a, uint32_t nombre) {
  Ecrire(cp("Comparaison numérique. Acceptez"));
  char b[16];
  // Padded to six digits, so that 42 reads "000042", as the other device displays it.
  std::snprintf(b, sizeof b, "%06u", nombre);
  return d_.Messages.Confirmer(cp("Le périphérique ") + Peripherique(a) + cp(" demande l'appairage.\r") +
                               cp("Le nombre affiché sur le périphérique est-il ") + b + " ?");
}

// Accepting returns the code the user must type on the device; declining returns nothing, which
// refuses the pairing.
std::optional<uint32_t> LiaisonBluetooth::DemandePasskey(Adresse a) {
  Ecrire(cp("Demande de mot de passe numérique par ") + TexteAdresse(a));
  const uint32_t passkey = PasskeyInstallation();
  char b[16];
  std::snprintf(b, sizeof b, "%08u", passkey);
  if (!d_.Messages.Confirmer(cp("Le périphérique ") + Peripherique(a) + cp(" demande l'appairage.\r") +
                             cp("Accepter ? Le mot de passe à saisir sur le périphérique est ") + b))
    return std::nullopt;
  return passkey;
}

std::optional<std::string> LiaisonBluetooth::DemandePin(Adresse a) {
  Ecrire(cp("Demande de code PIN par ") + TexteAdresse(a));
  const std::string pin = PinInstallation();
  if (!d_.Messages.Confirmer(cp("Le périphérique ") + Peripherique(a) + cp(" demande l'appairage.\r") +
                             cp("Accepter ? Le code PIN à saisir sur le périphérique est ") + pin))
    return std::nullopt;
  return pin;
}

// With no code to compare, the user's answer is the only check, so it is returned as it is.
bool LiaisonBluetooth::AutorisationAppairage(Adresse a) {
  Ecrire(cp("Demande d'appairage sans code par ") + TexteAdresse(a));
  return d_.Messages.Confirmer(cp("Le périphérique ") + Peripherique(a) +
                               cp(" demande l'appairage.\rAccepter ?"));
}

void LiaisonBluetooth::NotificationPasskey(Adresse, uint32_t passkey) {
  Ecrire(cp("Notification de mot de passe. Mot de passe: ") + std::to_string(passkey));
}

void LiaisonBluetooth::AuthentificationTerminee(Adresse, int code) {
  Ecrire(cp("Authentification terminée avec résultat: ") + TexteErreurBluetooth(code));
}

}  // namespace talvo::bt
