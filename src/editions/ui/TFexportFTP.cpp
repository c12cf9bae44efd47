/*
 * Writes marked sheets to files and sends those files one by one to an FTP server chosen among
 * stored profiles. A double click on a grid row writes the sheet and adds its path to the file
 * list, or takes the path off again; BTNenvoyerClick later works from that list alone. Each
 * transfer runs on a worker thread while a local event loop keeps the window responsive. The
 * members enCours_, abandon_ and fermerApres_ tie the transfer to closing: a running exchange must
 * end before the window may go.
 */
#include "editions/ui/TFexportFTP.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>
#include <thread>

#include "core/fichiers_config.h"
#include "core/profils.h"
#include "core/reglages.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "editions/publication_ftp.h"
#include "editions/ui/outils_fenetres.h"
#include "platform/cp1252.h"
#include "platform/ui/texte_ecran.h"

using talvo::cp;
using talvo::Stocke;
using talvo::VersEcran;
namespace ed = talvo::editions;
using talvo::EntierDe;
using talvo::Table;
using talvo::TexteDe;
using talvo::fenetres::Vrai;

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }
constexpr const char* kSectionChiffre = "FTP_CHIFFRE";  // TALVO.kcfg: server name -> explicit FTPS
}  // namespace

// Creates the controls before connecting them and fills them last, through FormShowFtp, which
// needs them all to exist.
TFexportFTP::TFexportFTP(TDATA& d, ed::OngletsFeuilles& onglets, const talvo::dessin::EtatDessin& e,
                         const talvo::FabriqueConnexions& fabrique, talvo::CoffreSecrets& coffre,
                         QWidget* parent)
    : FenetreGrilleFeuilles(d, onglets, e, true, parent), fabrique_(fabrique), coffre_(coffre) {
  setWindowTitle(U("Envoi sur serveur FTP"));
  BTNenvoyer = talvo::fenetres::BoutonOutil("BTNenvoyer", "Envoyer", "Exporter les fichiers sélectionnés");
  BTNfermer = talvo::fenetres::BoutonOutil("BTNfermer", "Fermer");
  barre_->addWidget(BTNenvoyer);
  barre_->addWidget(BTNfermer);
  barre_->addStretch();

  auto* serveur = new QFormLayout;
  ComboFtp = new QComboBox;
  ComboFtp->setObjectName("ComboFtp");
  ComboFtp->setEditable(true);
  serveur->addRow(U("Serveur FTP :"), ComboFtp);
  Edistant = new QLineEdit("/");
  Edistant->setObjectName("Edistant");
  serveur->addRow(U("Dossier distant :"), Edistant);
  CBchiffre = new QCheckBox(U("connexion chiffrée (FTPS explicite, certificat vérifié)"));
  CBchiffre->setObjectName("CBchiffre");
  serveur->addRow(CBchiffre);
  racine_->insertLayout(1, serveur);
  auto* bas = new QHBoxLayout;
  CLI_FilesListBox = new QListWidget;
  CLI_FilesListBox->setObjectName("CLI_FilesListBox");
  CLI_DisplayMemo = new QPlainTextEdit;
  CLI_DisplayMemo->setObjectName("CLI_DisplayMemo");
  CLI_DisplayMemo->setReadOnly(true);
  bas->addWidget(CLI_FilesListBox, 1);
  bas->addWidget(CLI_DisplayMemo, 2);
  racine_->addLayout(bas, 1);

  connect(BTNenvoyer, &QToolButton::clicked, this, &TFexportFTP::BTNenvoyerClick);
  connect(BTNfermer, &QToolButton::clicked, this, &TFexportFTP::close);
  // The activated signal comes from a choice by the user, not from setCurrentIndex, which is why
  // FormShowFtp loads the remote folder itself.
  connect(ComboFtp, &QComboBox::activated, this, [this] { ComboFtpChange(); });
  connect(RGformatSortie, &QButtonGroup::idClicked, this, [this] { RGformatSortieClick(); });
  // Keeps the encryption choice under the trimmed server name, the same key the reads use. An
  // empty name has no key and is not saved.
  connect(CBchiffre, &QCheckBox::toggled, this, [this](bool on) {
    const std::string s = Rogner(Stocke(ComboFtp->currentText()));
    if (!s.empty()) talvo::FichierReglages(d_.Racine).Ini().WriteBool(kSectionChiffre, s, on);
  });
  FormShowFtp();
}

TFexportFTP::~TFexportFTP() = default;

// Reloads the profiles and selects the default one. profilDefaut_ becomes true just when a default
// row is found, and BTNenvoyerClick refuses to send without it.
void TFexportFTP::FormShowFtp() {
  CLI_FilesListBox->clear();
  profilDefaut_ = false;
  ComboFtp->clear();
  if (talvo::ChargerProfils(d_, talvo::Profil::Ftp, coffre_)) {
    Table& t = d_.CDSftp;
    // The filter comes off before the rows are counted; each row then adds one entry, so a row
    // number also serves as the combo index.
    t.SetFiltered(false);
    int defaut = -1;
    for (int r = 0; r < t.RowCount(); ++r) {
      ComboFtp->addItem(VersEcran(TexteDe(t.Get(r, "SERVEUR"))));
      // When several rows carry the default mark the last one wins: marks on rows 1 and 3 select
      // row 3.
      if (Vrai(t.Get(r, "DEFAUT"))) defaut = r;
    }
    if (defaut >= 0) {
      ComboFtp->setCurrentIndex(defaut);
      Edistant->setText(VersEcran(TexteDe(t.Get(defaut, "REPERTOIRE"))));
      profilDefaut_ = true;
    }
  } else {
    ComboFtp->setEditText(U("Aucun serveur FTP trouvé"));
  }
  // Blocks the toggled signal, whose handler would write the value just read back into the
  // settings.
  const QSignalBlocker b(CBchiffre);
  CBchiffre->setChecked(talvo::FichierReglages(d_.Racine).Ini().ReadBool(
      kSectionChiffre, Rogner(Stocke(ComboFtp->currentText())), false));
}

// Looks the server up by name because the combo is editable and its text may match no row. The
// comparison is exact, including case and spaces.
int TFexportFTP::LigneProfil(const std::string& serveur) const {
  const Table& t = d_.CDSftp;
  int ligne = -1;
  for (int r = 0; r < t.RowCount(); ++r)
    if (TexteDe(t.Get(r, "SERVEUR")) == serveur) ligne = r;
  return ligne;
}

// Follows the chosen server with its remote folder and encryption setting. A name without a
// profile leaves the folder as it was and reads the setting with false as default.
void TFexportFTP::ComboFtpChange() {
  const int r = LigneProfil(Stocke(ComboFtp->currentText()));
  if (r >= 0) Edistant->setText(VersEcran(TexteDe(d_.CDSftp.Get(r, "REPERTOIRE"))));
  const QSignalBlocker b(CBchiffre);
  CBchiffre->setChecked(talvo::FichierReglages(d_.Racine).Ini().ReadBool(
      kSectionChiffre, Rogner(Stocke(ComboFtp->currentText())), false));
}

void TFexportFTP::RGformatSortieClick() { Redessiner(); }

// Marks or unmarks a sheet and keeps the file list in step with the marks. Unmarking removes the
// entry from the list but does not delete the file written earlier.
void TFexportFTP::grilleDblClick(int ligne) {
  if (ligne < 0 || ligne >= static_cast<int>(lignes_.size())) return;
  ed::LigneGrille& l = lignes_[static_cast<size_t>(ligne)];
  const bool avant = l.marquee;
  // The toggle is tried on a copy, so a refusal here or a failed write below leaves the real row
  // unchanged.
  ed::LigneGrille essai = l;
  if (!ed::BasculerMarque(d_, essai, Formats() != 0, RGidentifiant->checkedId() >= 0)) return;
  // The sheet's tab is activated before its file is written, since the writer works on the shared
  // data d_.
  onglets_.Activer(ligne);
  const auto f = static_cast<ed::FormatSortie>(Formats());
  const auto chemin = ed::CheminSortie(d_, f, l.nom);
  if (avant) {
    l.marquee = false;
    if (chemin) {
      const auto trouves = CLI_FilesListBox->findItems(talvo::CheminEcran(*chemin), Qt::MatchExactly);
      // Deleting a QListWidgetItem also takes it out of its list.
      if (!trouves.isEmpty()) delete trouves.first();
    }
  } else {
    std::vector<std::filesystem::path> ecrits;
    if (!ed::EcrireFichiersFeuille(d_, etat_, f, l.nom, ecrits)) return;
    l.marquee = true;
    // Relies on a successful write giving at least one path. The text comes from the same
    // conversion as the search above, which lets unmarking find it.
    CLI_FilesListBox->addItem(talvo::CheminEcran(ecrits.front()));
  }
  Redessiner();
}

// Appends a line to the log and scrolls to it, dropping the oldest lines beforehand. With 201
// lines present one is removed, then the new one brings the count back to 201.
void TFexportFTP::AjouterLigneJournal(const QString& ligne) {
  while (CLI_DisplayMemo->blockCount() > 200 && CLI_DisplayMemo->document()->blockCount() > 1) {
    QTextCursor c(CLI_DisplayMemo->document()->firstBlock());
    c.select(QTextCursor::BlockUnderCursor);
    // Extends the selection over the line break, so that the block goes with its text and the loop
    // makes progress.
    c.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
    c.removeSelectedText();
  }
  CLI_DisplayMemo->appendPlainText(ligne);
  CLI_DisplayMemo->verticalScrollBar()->setValue(CLI_DisplayMemo->verticalScrollBar()->maximum());
}

// Sends the listed files in order, after checking the profile, the marks and the password. Those
// checks all come before enCours_ is set, so their early returns have no state to undo.
void TFexportFTP::BTNenvoyerClick() {
  // The event loop below keeps delivering clicks, so a second call could arrive during a transfer.
  if (enCours_) return;
  if (!profilDefaut_) {
    d_.Messages.Avertir(cp("Aucun serveur FTP détecté.\rAbandon\r"));
    return;
  }
  if (AucuneMarque()) {
    d_.Messages.Avertir(cp("Aucune feuille sélectionnée.\rAbandon\r"));
    return;
  }
  CLI_DisplayMemo->clear();
  const std::string nomServeur = Stocke(ComboFtp->currentText());
  const int r = LigneProfil(nomServeur);
  if (r < 0 || Rogner(nomServeur).empty()) return;
  const Table& t = d_.CDSftp;
  ed::CompteFtp compte;
  compte.serveur = nomServeur;
  compte.login = TexteDe(t.Get(r, "LOGIN"));
  const talvo::Value port = t.Get(r, "PORT");
  // A port left unset in the profile is passed as an empty string and not as a number.
  compte.port = std::holds_alternative<std::monostate>(port) ? std::string() : std::to_string(EntierDe(port));
  compte.chiffre = CBchiffre->isChecked();
  talvo::ProfilConnexion p;
  p.serveur = compte.serveur;
  p.login = compte.login;
  p.motDePasse = talvo::MotDePasseProfil(d_, talvo::Profil::Ftp, r, coffre_);
  const auto mdp = talvo::MotDePasseConnexion(d_, p);
  if (!mdp) return;
  compte.motDePasse = *mdp;
  BTNenvoyer->hide();
  enCours_ = true;
  // Cleared for each run, otherwise a stop asked for earlier would end this one before its first
  // file.
  abandon_ = false;
  const std::string dossier = Stocke(Edistant->text());
  for (int i = 0; i < CLI_FilesListBox->count() && !abandon_; ++i) {
    CLI_FilesListBox->setCurrentRow(i);
    const std::filesystem::path local = talvo::CheminSaisi(CLI_FilesListBox->item(i)->text());
    ed::JournalFtp journal;
    // Called during the exchange on the worker thread; the queued call moves the line to the
    // window's thread, where widgets must be touched.
    journal.surLigne = [this](const std::string& l) {
      QMetaObject::invokeMethod(
          this, [this, q = VersEcran(l)] { AjouterLigneJournal(q); }, Qt::QueuedConnection);
    };
    QEventLoop attente;
    std::thread fil([&] {
      ed::PublierFichier(fabrique_, compte, local, dossier, journal, abandon_);
      // Queued to the loop object, so the quit is not lost even if the exchange ends before exec
      // has started.
      QMetaObject::invokeMethod(&attente, &QEventLoop::quit, Qt::QueuedConnection);
    });
    attente.exec();
    // The thread uses this pass's locals by reference, so it must have ended before they go out of
    // scope.
    fil.join();
    // Delivers log lines still queued, so they appear before those of the next file or the closing
    // line.
    QCoreApplication::sendPostedEvents(this);
  }
  AjouterLigneJournal(U("Fin de liste atteinte"));
  CLI_FilesListBox->clearSelection();
  enCours_ = false;
  // Carries out the close that closeEvent put off; enCours_ is already false, so it now goes
  // through.
  if (fermerApres_) close();
}

void TFexportFTP::closeEvent(QCloseEvent* e) {
  if (enCours_) {
    // the exchange in flight ends first (aborted); the window closes when it has
    abandon_ = true;
    fermerApres_ = true;
    e->ignore();
    return;
  }
  QDialog::closeEvent(e);
}

// During a transfer this asks for a stop but, unlike closeEvent, does not set fermerApres_, so on
// its own it leaves the window open.
void TFexportFTP::reject() {
  if (enCours_) {
    abandon_ = true;
    return;
  }
  QDialog::reject();
}
