/*
 * Edits the identity, signature and complementary report of the current sheet over three pages,
 * the last being a preview. FormShow loads everything from d_, and EnregistrerRapportJA writes it
 * back when page 0 or 1 is left, on closing, on the save button and before signing. Storing comes
 * first because the preview and signature functions are given d_ and not the identity fields; the
 * report text travels apart, as RTF. The preview is a PDF turned into page images held in doc_, on
 * which the navigation, zoom and print buttons act; apercuConstruit_ tells whether it has been
 * built.
 */
#include "refereeing/ui/TFrapportJugeArbitrageSaisie.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QColorDialog>
#include <QFontDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <system_error>

#include "core/fichiers_config.h"
#include "core/signatures_feuille.h"
#include "core/tdata.h"
#include "displays/texte_pdf.h"
#include "drawing/images_signatures.h"
#include "drawing/rtf.h"
#include "editions/ui/ApercuPages.h"
#include "platform/cp1252.h"
#include "platform/ui/boutons_outils.h"
#include "platform/ui/texte_ecran.h"
#include "refereeing/rapport_ja.h"
#include "refereeing/saisie_signature.h"

using talvo::Stocke;
using talvo::VersEcran;

namespace {

QString Utf8(const char* s) { return QString::fromUtf8(s); }

// An A4 page at this resolution is about 1240 x 1754 pixels; a higher value makes sharper but
// heavier images.
constexpr double kResolutionApercu = 150;  // dots per inch of the preview's pages

QToolButton* Bouton(QWidget* parent, QHBoxLayout* l, const char* nom, const char* texte) {
  QToolButton* b = talvo::BoutonOutil(parent, nom, texte, texte);
  l->addWidget(b);
  return b;
}

QAction* Action(QToolBar* barre, const char* nom, const char* texte, const char* aide,
                bool cochable = false) {
  QAction* a = barre->addAction(Utf8(texte));
  a->setObjectName(nom);
  a->setToolTip(Utf8(aide));
  a->setCheckable(cochable);
  return a;
}

struct CouleurNommee {
  const char* nom;
  QRgb rgb;
};
// Values are 0xRRGGBB with no alpha. A QColor built from a QRgb ignores the alpha part, so
// 0x000000 is an opaque black and not a transparent one.
constexpr CouleurNommee kCouleurs[] = {
    {"Black", 0x000000},  {"Maroon", 0x800000},  {"Green", 0x008000}, {"Olive", 0x808000},
    {"Navy", 0x000080},   {"Purple", 0x800080},  {"Teal", 0x008080},  {"Gray", 0x808080},
    {"Silver", 0xC0C0C0}, {"Red", 0xFF0000},     {"Lime", 0x00FF00},  {"Yellow", 0xFFFF00},
    {"Blue", 0x0000FF},   {"Fuchsia", 0xFF00FF}, {"Aqua", 0x00FFFF},  {"White", 0xFFFFFF},
};

QIcon Pastille(const QColor& c) {
  QPixmap p(16, 16);
  p.fill(c);
  return QIcon(p);
}

}  // namespace

// The parameter envoyer hides the member of the same name and is moved from here, so the
// constructor body must not use it.
TFrapportJugeArbitrageSaisie::TFrapportJugeArbitrageSaisie(
    TDATA& d, std::function<void(const std::filesystem::path&)> envoyer, talvo::CoffreSecrets& coffre,
    QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint), envoyer(std::move(envoyer)), d_(d), coffre_(coffre) {
  setObjectName("TFrapportJugeArbitrageSaisie");
  setWindowTitle(Utf8("  Rapport de Juge-Arbitrage  "));
  setWindowState(Qt::WindowMaximized);
  auto* l = new QVBoxLayout(this);

  auto* barre = new QHBoxLayout;
  BTNpremiere = Bouton(this, barre, "BTNpremiere", "|<");
  BTNprecedente = Bouton(this, barre, "BTNprecedente", "<");
  BTNsuivante = Bouton(this, barre, "BTNsuivante", ">");
  BTNderniere = Bouton(this, barre, "BTNderniere", ">|");
  BTNzoomMoins = Bouton(this, barre, "BTNzoomMoins", "zoom -");
  BTNzoomPlus = Bouton(this, barre, "BTNzoomPlus", "zoom +");
  BTNsauver = Bouton(this, barre, "BTNsauver", "Sauvegarder");
  BTNimprimer = Bouton(this, barre, "BTNimprimer", "imprimer");
  BTNpdf = Bouton(this, barre, "BTNpdf", "Sauvegarder au format PDF");
  BTNmail = Bouton(this, barre, "BTNmail", "expédier le rapport par mail");
  barre->addStretch();
  BTNfermer = Bouton(this, barre, "BTNfermer", "Fermeture du module");
  l->addLayout(barre);

  PageControl = new QTabWidget(this);
  PageControl->setObjectName("PageControl");
  l->addWidget(PageControl, 1);

  // page 1: the JA
  auto* saisie = new QWidget(PageControl);
  auto* ls = new QVBoxLayout(saisie);
  auto* renseignements = new QGroupBox(Utf8("Renseignements complémentaires"), saisie);
  auto* f = new QFormLayout(renseignements);
  auto champ = [&](const char* nom, const char* libelle) {
    auto* e = new QLineEdit(renseignements);
    e->setObjectName(nom);
    f->addRow(Utf8(libelle), e);
    return e;
  };
  Enom = champ("Enom", "NOM");
  Eprenom = champ("Eprenom", "Prénom");
  Elicence = champ("Elicence", "N° licence");
  Eassociation = champ("Eassociation", "Association");
  Email = champ("Email", "Adresse mail");
  Etel_domicile = champ("Etel_domicile", "Tél. (domicile)");
  Etel_travail = champ("Etel_travail", "Tél. (portable)");
  auto* boite = new QGroupBox(Utf8("  JA  "), renseignements);
  auto* lb = new QHBoxLayout(boite);
  BTNsignature1 = new QPushButton(Utf8("Signature"), boite);
  BTNsignature1->setObjectName("BTNsignature1");
  ImageSignature1 = new QLabel(boite);
  ImageSignature1->setObjectName("ImageSignature1");
  ImageSignature1->setFixedSize(95, 53);  // 25 x 14 mm
  ImageSignature1->setStyleSheet("background: white;");
  lb->addWidget(BTNsignature1);
  lb->addWidget(ImageSignature1);
  lb->addStretch();
  f->addRow(boite);
  ls->addWidget(renseignements);
  ls->addStretch();
  PageControl->addTab(saisie, Utf8("   Saisie des renseignements JA  "));

  // page 2: the report
  auto* rapport = new QWidget(PageControl);
  auto* lr = new QVBoxLayout(rapport);
  lr->addWidget(
      new QLabel(Utf8("ce rapport complémentaire n'est à utiliser qu'en cas d'incident grave."), rapport));
  barreEditeur = new QToolBar(rapport);
  barreEditeur->setObjectName("barreEditeur");
  RErapport = new QTextEdit(rapport);
  RErapport->setObjectName("RErapport");
  RErapport->setAcceptRichText(true);
  ACrechercher = Action(barreEditeur, "ACrechercher", "Rechercher", "rechercher");
  barreEditeur->addSeparator();
  ACcouper = Action(barreEditeur, "ACcouper", "Couper", "couper");
  ACcopier = Action(barreEditeur, "ACcopier", "Copier", "copier");
  ACcoller = Action(barreEditeur, "ACcoller", "Coller", "coller");
  ACannuler = Action(barreEditeur, "ACannuler", "Annuler", "annuler");
  ACrefaire = Action(barreEditeur, "ACrefaire", "Refaire", "refaire");
  barreEditeur->addSeparator();
  ACpolice = Action(barreEditeur, "ACpolice", "Police", "police");
  BTNcouleur = new QToolButton(barreEditeur);
  BTNcouleur->setObjectName("BTNcouleur");
  BTNcouleur->setText(Utf8("Couleur"));
  BTNcouleur->setToolTip(Utf8("couleur du texte"));
  BTNcouleur->setPopupMode(QToolButton::InstantPopup);
  PMcouleurs = new QMenu(BTNcouleur);
  for (const CouleurNommee& c : kCouleurs) {
    const QColor q(c.rgb);
    // The colour is copied into the action, which runs long after the loop variable is gone.
    PMcouleurs->addAction(Pastille(q), Utf8(c.nom), this, [this, q] { Couleur(q); });
  }
  PMcouleurs->addSeparator();
  // An invalid QColor is the sign for "automatic": Couleur then removes the colour where a valid
  // one would be applied.
  PMcouleurs->addAction(Utf8("Automatic"), this, [this] { Couleur(QColor()); });
  PMcouleurs->addAction(Utf8("Custom"), this, [this] {
    const QColor courante = RErapport->currentCharFormat().foreground().color();
    if (const auto c = choisirCouleur(courante)) Couleur(*c);
  });
  BTNcouleur->setMenu(PMcouleurs);
  barreEditeur->addWidget(BTNcouleur);
  ACgras = Action(barreEditeur, "ACgras", "G", "gras", true);
  ACitalique = Action(barreEditeur, "ACitalique", "I", "italique", true);
  ACsouligne = Action(barreEditeur, "ACsouligne", "S", "souligné", true);
  ACindice = Action(barreEditeur, "ACindice", "x₂", "indice", true);
  ACexposant = Action(barreEditeur, "ACexposant", "x²", "exposant", true);
  barreEditeur->addSeparator();
  ACgauche = Action(barreEditeur, "ACgauche", "Gauche", "aligné à gauche", true);
  ACcentre = Action(barreEditeur, "ACcentre", "Centré", "centré", true);
  ACdroite = Action(barreEditeur, "ACdroite", "Droite", "aligné à droite", true);
  // The group is exclusive by default, so checking one alignment unchecks the other two.
  auto* alignements = new QActionGroup(this);
  for (QAction* a : {ACgauche, ACcentre, ACdroite}) alignements->addAction(a);
  ACpuces = Action(barreEditeur, "ACpuces", "Puces", "puces", true);
  ACnumeros = Action(barreEditeur, "ACnumeros", "Numéros", "numérotation", true);
  ACretraitMoins = Action(barreEditeur, "ACretraitMoins", "Retrait -", "diminuer le retrait");
  ACretraitPlus = Action(barreEditeur, "ACretraitPlus", "Retrait +", "augmenter le retrait");
  lr->addWidget(barreEditeur);
  lr->addWidget(RErapport, 1);
  PageControl->addTab(rapport, Utf8("   Saisie du rapport complémentaire "));

  // page 3: the preview
  apercu_ = new ApercuPages(doc_, PageControl);
  apercu_->setObjectName("apercu");
  PageControl->addTab(apercu_, Utf8("   Visualiser  le rapport   "));

  // Both choosers return nothing on cancel, and their callers then leave the text as it is.
  choisirPolice = [this](const QFont& f) -> std::optional<QFont> {
    bool ok = false;
    const QFont p = QFontDialog::getFont(&ok, f, this);
    if (!ok) return std::nullopt;
    return p;
  };
  choisirCouleur = [this](const QColor& c) -> std::optional<QColor> {
    const QColor q = QColorDialog::getColor(c, this);
    if (!q.isValid()) return std::nullopt;
    return q;
  };

  connect(ACrechercher, &QAction::triggered, this, &TFrapportJugeArbitrageSaisie::Rechercher);
  connect(ACcouper, &QAction::triggered, RErapport, &QTextEdit::cut);
  connect(ACcopier, &QAction::triggered, RErapport, &QTextEdit::copy);
  connect(ACcoller, &QAction::triggered, RErapport, &QTextEdit::paste);
  connect(ACannuler, &QAction::triggered, RErapport, &QTextEdit::undo);
  connect(ACrefaire, &QAction::triggered, RErapport, &QTextEdit::redo);
  connect(ACpolice, &QAction::triggered, this, &TFrapportJugeArbitrageSaisie::ChoisirPolice);
  // triggered comes from a user action and not from setChecked, so SelectionChangee can update the
  // buttons without formatting the text again.
  connect(ACgras, &QAction::triggered, this, [this](bool oui) {
    FormatCaracteres([oui](QTextCharFormat& f) { f.setFontWeight(oui ? QFont::Bold : QFont::Normal); });
  });
  connect(ACitalique, &QAction::triggered, this,
          [this](bool oui) { FormatCaracteres([oui](QTextCharFormat& f) { f.setFontItalic(oui); }); });
  connect(ACsouligne, &QAction::triggered, this,
          [this](bool oui) { FormatCaracteres([oui](QTextCharFormat& f) { f.setFontUnderline(oui); }); });
  // Subscript and superscript share one property: turning one on replaces the other, and turning
  // either off returns to the normal position.
  connect(ACindice, &QAction::triggered, this, [this](bool oui) {
    FormatCaracteres([oui](QTextCharFormat& f) {
      f.setVerticalAlignment(oui ? QTextCharFormat::AlignSubScript : QTextCharFormat::AlignNormal);
    });
  });
  connect(ACexposant, &QAction::triggered, this, [this](bool oui) {
    FormatCaracteres([oui](QTextCharFormat& f) {
      f.setVerticalAlignment(oui ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignNormal);
    });
  });
  connect(ACgauche, &QAction::triggered, this, [this] { Alignement(Qt::AlignLeft); });
  connect(ACcentre, &QAction::triggered, this, [this] { Alignement(Qt::AlignHCenter); });
  connect(ACdroite, &QAction::triggered, this, [this] { Alignement(Qt::AlignRight); });
  connect(ACpuces, &QAction::triggered, this, [this] { Liste(false); });
  connect(ACnumeros, &QAction::triggered, this, [this] { Liste(true); });
  connect(ACretraitMoins, &QAction::triggered, this, [this] { Retrait(-1); });
  connect(ACretraitPlus, &QAction::triggered, this, [this] { Retrait(1); });
  // Two signals are needed: a cursor move can change the paragraph settings while the character
  // format stays the same, and the format can change with no move at all.
  connect(RErapport, &QTextEdit::cursorPositionChanged, this,
          &TFrapportJugeArbitrageSaisie::SelectionChangee);
  connect(RErapport, &QTextEdit::currentCharFormatChanged, this,
          &TFrapportJugeArbitrageSaisie::SelectionChangee);

  connect(BTNsignature1, &QPushButton::clicked, this, &TFrapportJugeArbitrageSaisie::BTNsignature1Click);
  const std::pair<QToolButton*, void (talvo::editions::DocumentApercu::*)()> pas[] = {
      {BTNpremiere, &talvo::editions::DocumentApercu::PremierePage},
      {BTNprecedente, &talvo::editions::DocumentApercu::PagePrecedente},
      {BTNsuivante, &talvo::editions::DocumentApercu::PageSuivante},
      {BTNderniere, &talvo::editions::DocumentApercu::DernierePage},
      {BTNzoomMoins, &talvo::editions::DocumentApercu::ZoomMoins},
      {BTNzoomPlus, &talvo::editions::DocumentApercu::ZoomPlus}};
  // action = action makes a real variable out of the structured binding, which C++17 does not let
  // a lambda capture directly.
  for (const auto& [bouton, action] : pas)
    connect(bouton, &QToolButton::clicked, this, [this, action = action] {
      (doc_.*action)();
      apercu_->Rafraichir();
    });
  connect(BTNsauver, &QToolButton::clicked, this, [this] { EnregistrerRapportJA(true); });
  connect(BTNimprimer, &QToolButton::clicked, this, &TFrapportJugeArbitrageSaisie::BTNimprimerClick);
  connect(BTNpdf, &QToolButton::clicked, this, &TFrapportJugeArbitrageSaisie::BTNpdfClick);
  connect(BTNmail, &QToolButton::clicked, this, &TFrapportJugeArbitrageSaisie::BTNmailClick);
  // done does not pass through reject, so the sheet is stored here, with messages, and not a
  // second time without them.
  connect(BTNfermer, &QToolButton::clicked, this, [this] {
    EnregistrerRapportJA(true);
    done(0);
  });
  // Connected after the three addTab calls: the first one emits currentChanged, and ChangementPage
  // could then store the still empty fields over the sheet.
  connect(PageControl, &QTabWidget::currentChanged, this, &TFrapportJugeArbitrageSaisie::ChangementPage);
  BarrePage();
}

TFrapportJugeArbitrageSaisie::~TFrapportJugeArbitrageSaisie() = default;

void TFrapportJugeArbitrageSaisie::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // A spontaneous show, such as a restore, must not reach FormShow, which empties the fields and
  // reloads them: typing not yet stored would be lost.
  if (e->spontaneous()) return;
  if (QScreen* s = screen()) setGeometry(s->availableGeometry());  // maximised, with no frame
  FormShow();
}

void TFrapportJugeArbitrageSaisie::closeEvent(QCloseEvent* e) {
  EnregistrerRapportJA(false);
  QDialog::closeEvent(e);
}

// Escape arrives here without a close event, so storing in closeEvent alone would miss it.
void TFrapportJugeArbitrageSaisie::reject() {
  EnregistrerRapportJA(false);
  QDialog::reject();
}

// Empties the form, not the stored sheet. Clearing apercuConstruit_ keeps the preview of a former
// sheet from being printed, as the next print request builds it again.
void TFrapportJugeArbitrageSaisie::ViderRapportJA() {
  for (QLineEdit* e : {Enom, Eprenom, Elicence, Eassociation, Email, Etel_domicile, Etel_travail}) e->clear();
  RErapport->clear();
  ImageSignature1->setPixmap(QPixmap());
  doc_.Effacer();
  apercuConstruit_ = false;
}

void TFrapportJugeArbitrageSaisie::FormShow() {
  // Emptied first because a sheet without a stored report skips LireRTF below, and the text of the
  // former sheet would remain in the editor.
  ViderRapportJA();
  QFont police(VersEcran(etat.PoliceFeuille));
  police.setPointSize(10);
  RErapport->document()->setDefaultFont(police);
  const talvo::IdentiteRapportJA id = talvo::OuvrirIdentiteRapportJA(d_);
  Enom->setText(VersEcran(id.nom));
  Eprenom->setText(VersEcran(id.prenom));
  Elicence->setText(VersEcran(id.licence));
  Eassociation->setText(VersEcran(id.association));
  Email->setText(VersEcran(id.email));
  Etel_domicile->setText(VersEcran(id.telDomicile));
  Etel_travail->setText(VersEcran(id.telPortable));
  AfficherSignatureJA(d_.FeuilleCourante.IDFEUILLE, SIGNATURE_JA_RECTO);
  const std::string stocke = talvo::RapportStocke(d_, d_.FeuilleCourante.IDFEUILLE);
  if (!stocke.empty()) talvo::dessin::LireRTF(stocke, *RErapport->document());
  RErapport->document()->setModified(false);
  page_ = 0;
  {
    // With signals on, coming back from another tab would run ChangementPage and store the sheet
    // that was just loaded. Since the signal is blocked, BarrePage is called by hand afterwards.
    const QSignalBlocker b(PageControl);
    PageControl->setCurrentIndex(0);
  }
  BarrePage();
  Enom->setFocus();
}

void TFrapportJugeArbitrageSaisie::AfficherSignatureJA(int F, int code) {
  (void)F;  // the current sheet's signer
  const QImage i = talvo::dessin::LireSignature(d_, code);
  // Scaled to fit the 95 x 53 label without distortion: a 100 x 100 image becomes 53 x 53. When
  // there is no image the label is emptied, so an earlier signature does not linger.
  ImageSignature1->setPixmap(i.isNull()
                                 ? QPixmap()
                                 : QPixmap::fromImage(i.scaled(ImageSignature1->size(), Qt::KeepAspectRatio,
                                                               Qt::SmoothTransformation)));
}

// Converts the editor's content at each call, so storing, preview and PDF all take the text as it
// is on screen at that moment.
std::string TFrapportJugeArbitrageSaisie::RapportRTF() const {
  return talvo::dessin::EcrireRTF(*RErapport->document());
}

void TFrapportJugeArbitrageSaisie::EnregistrerRapportJA(bool avecMessages) {
  // Without a current sheet there is nothing to attach the entries to, so the call does nothing,
  // even when messages are wanted.
  if (d_.FeuilleCourante.IDFEUILLE <= 0) return;
  // The values are positional and must follow the member order of IdentiteRapportJA; as they all
  // come from Stocke with one type, a swap would still compile.
  const talvo::IdentiteRapportJA id{Stocke(Enom->text()),        Stocke(Eprenom->text()),
                                    Stocke(Elicence->text()),    Stocke(Eassociation->text()),
                                    Stocke(Email->text()),       Stocke(Etel_domicile->text()),
                                    Stocke(Etel_travail->text())};
  // The talvo:: prefix is needed: without it the name would find this method and not the function
  // that writes to d_.
  talvo::EnregistrerRapportJA(d_, id, RapportRTF(), avecMessages);
}

void TFrapportJugeArbitrageSaisie::ChangementPage(int page) {
  // page_ still holds the page being left. Going from page 0 to page 2, the entries are stored,
  // page_ becomes 2, then the preview is built from the sheet just written. Leaving page 2 stores
  // nothing, as nothing is typed there.
  if (page_ == 0 || page_ == 1) EnregistrerRapportJA(false);
  page_ = page;
  if (page == 2) ConstruireApercuRapportJA();
  BarrePage();
}

void TFrapportJugeArbitrageSaisie::BarrePage() {
  const bool apercu = PageControl->currentIndex() == 2;
  for (QToolButton* b : {BTNzoomMoins, BTNzoomPlus, BTNimprimer, BTNpdf, BTNmail}) b->setVisible(apercu);
  AfficherNavigationApercu();
}

void TFrapportJugeArbitrageSaisie::AfficherNavigationApercu() {
  // The arrows need a built preview of at least two pages. ConstruireApercuRapportJA calls this
  // again at its end, because the page count is not known before.
  const bool voir = PageControl->currentIndex() == 2 && apercuConstruit_ && doc_.NombrePages() > 1;
  for (QToolButton* b : {BTNpremiere, BTNprecedente, BTNsuivante, BTNderniere}) b->setVisible(voir);
}

// Goes through a temporary PDF: the report is written there, read back as images, and the images
// are laid one per page in doc_. On failure the image list stays empty, the display is still
// refreshed so that no earlier preview remains, and the message comes last.
void TFrapportJugeArbitrageSaisie::ConstruireApercuRapportJA() {
  namespace fs = std::filesystem;
  const fs::path dossier = d_.Racine / "TALVOtemporaire";
  std::error_code ec;
  fs::create_directories(dossier, ec);
  const fs::path fichier = dossier / "apercuRapportJA.pdf";
  const talvo::Status s = talvo::dessin::CreerApercuRapportJA(d_, fichier, RapportRTF(), etat, federation);
  std::vector<QImage> pages;
  if (s) pages = talvo::PagesFichierPdf(fichier, kResolutionApercu);
  // Removed whether or not the creation succeeded; the images in memory are enough from here on.
  // The error_code form does not throw when the file is absent.
  fs::remove(fichier, ec);
  talvo::editions::DebutDocument(doc_, talvo::editions::Papier::A4, false);
  for (size_t k = 0; k < pages.size(); ++k) {
    // DebutDocument supplies the first page, so three images take two NouvellePage calls. Each
    // image then covers a whole A4 sheet of 210 x 297 mm.
    if (k > 0) doc_.NouvellePage();
    doc_.Canevas().Image(pages[k], 0, 0, 210, 297, "page");
  }
  talvo::editions::FinDocument(doc_);
  apercuConstruit_ = true;
  apercu_->Rafraichir();
  AfficherNavigationApercu();
  if (!s) d_.Messages.Erreur(s.message);
}

void TFrapportJugeArbitrageSaisie::BTNimprimerClick() {
  // Covers a call made before the preview page was opened; otherwise the pages already in doc_ are
  // printed as they stand.
  if (!apercuConstruit_) ConstruireApercuRapportJA();
  if (imprimer && doc_.NombrePages() > 0) imprimer(doc_);
}

// Returns whether the PDF was written. A folder that cannot be created is not reported by itself,
// and a failure with an empty message returns false without showing anything, so callers must test
// the result.
bool TFrapportJugeArbitrageSaisie::EcrirePDF(const std::filesystem::path& p) {
  std::error_code ec;
  std::filesystem::create_directories(p.parent_path(), ec);
  const talvo::Status s = talvo::dessin::CreerPDFRapportJA(d_, p, RapportRTF(), etat, federation);
  if (!s && !s.message.empty()) d_.Messages.Erreur(s.message);
  return static_cast<bool>(s);
}

void TFrapportJugeArbitrageSaisie::BTNpdfClick() {
  // EcrirePDF has shown the error message if there was one, so a failure just stops here, before
  // the success message.
  if (!EcrirePDF(talvo::CheminPDFRapportJA(d_, false))) return;
  d_.Messages.Informer(talvo::cp("Le fichier ") + talvo::NomPDFRapportJA(d_, false) + ".pdf" +
                       talvo::cp("\ra été sauvegardé dans le dossier TALVOpdf"));
}

void TFrapportJugeArbitrageSaisie::BTNmailClick() {
  // Checked before a file is written, so a missing mail configuration leaves nothing to remove.
  if (!ChargerConfigSmtp(d_, coffre_)) {
    d_.Messages.Avertir(talvo::cp("Vous devez commencer par configurer un serveur SMTP par défaut\r"));
    return;
  }
  const std::filesystem::path p = talvo::CheminPDFRapportJA(d_, true);
  if (!EcrirePDF(p)) return;
  // envoyer must have finished with the file when it returns, as the file is deleted next. It is
  // called without a test, so the constructor has to receive a callable one.
  envoyer(p);
  std::error_code ec;
  std::filesystem::remove(p, ec);  // the mailed copy does not stay
}

void TFrapportJugeArbitrageSaisie::BTNsignature1Click() {
  // what page 1 holds reaches the sheet first: the checks read the sheet's JA
  EnregistrerRapportJA(false);
  // signer runs when the check answers Signer and a signer is set. The picture is read again below
  // whatever the answer, so the label shows what is stored now.
  if (talvo::ControlerSignatureRapportJA(d_) == talvo::SignatureRapport::Signer && signer)
    signer(SIGNATURE_JA_RECTO);
  AfficherSignatureJA(d_.FeuilleCourante.IDFEUILLE, SIGNATURE_JA_RECTO);
}

// Searches from the cursor to the end, then once more from the start of the document. A match is
// selected and takes the cursor with it, so searching for the same text again finds the next one.
// When the text is absent, the cursor is left at the start.
void TFrapportJugeArbitrageSaisie::Rechercher() {
  const auto t = d_.Messages.Demander("Rechercher", talvo::cp("Texte à rechercher :"));
  if (!t || t->empty()) return;
  const QString texte = VersEcran(*t);
  if (!RErapport->find(texte)) {
    QTextCursor debut(RErapport->document());
    RErapport->setTextCursor(debut);
    if (!RErapport->find(texte)) d_.Messages.Informer(talvo::cp("Texte non trouvé : ") + *t);
  }
}

// fmt starts empty and receives just the properties that f sets, so the merge leaves the others
// alone: putting bold on text of mixed sizes keeps each size. With no selection, the change
// applies to the text typed next.
void TFrapportJugeArbitrageSaisie::FormatCaracteres(const std::function<void(QTextCharFormat&)>& f) {
  QTextCharFormat fmt;
  f(fmt);
  RErapport->mergeCurrentCharFormat(fmt);
}

void TFrapportJugeArbitrageSaisie::Couleur(const QColor& c) {
  if (c.isValid()) {
    FormatCaracteres([c](QTextCharFormat& f) { f.setForeground(c); });
    return;
  }
  // automatic: the colour property removed, so the editor's default colour shows
  QTextCursor cur = RErapport->textCursor();
  // A merge can add or overwrite a property but not take one away, so FormatCaracteres cannot
  // serve here: the format is copied, stripped of its colour and set whole.
  auto sans = [](QTextCharFormat f) {
    f.clearForeground();
    return f;
  };
  if (cur.hasSelection()) {
    const int debut = cur.selectionStart(), fin = cur.selectionEnd();
    for (int p = debut; p < fin; ++p) {
      QTextCursor un(RErapport->document());
      un.setPosition(p);
      un.setPosition(p + 1, QTextCursor::KeepAnchor);
      un.setCharFormat(sans(un.charFormat()));
    }
  }
  RErapport->setCurrentCharFormat(sans(RErapport->currentCharFormat()));
}

void TFrapportJugeArbitrageSaisie::ChoisirPolice() {
  const QTextCharFormat actuel = RErapport->currentCharFormat();
  const auto p = choisirPolice(actuel.font());
  if (!p) return;
  FormatCaracteres([&](QTextCharFormat& f) {
    f.setFontFamilies(QStringList{p->family()});
    // A font sized in pixels reports a point size of -1; the text then keeps the size it had.
    if (p->pointSizeF() > 0) f.setFontPointSize(p->pointSizeF());
    f.setFontWeight(p->bold() ? QFont::Bold : QFont::Normal);
    f.setFontItalic(p->italic());
    f.setFontUnderline(p->underline());
  });
}

void TFrapportJugeArbitrageSaisie::Alignement(Qt::Alignment a) {
  RErapport->setAlignment(a);
  // Changing the alignment moves no cursor and alters no character format, so the buttons are
  // refreshed by hand.
  SelectionChangee();
}

// The list at the cursor decides for the whole selection. If it already has the wanted style, the
// selected paragraphs leave it; if it has another style, the whole list is converted, including
// its paragraphs outside the selection; with no list, a new one is created.
void TFrapportJugeArbitrageSaisie::Liste(bool numeros) {
  QTextCursor c = RErapport->textCursor();
  const QTextListFormat::Style voulu = numeros ? QTextListFormat::ListDecimal : QTextListFormat::ListDisc;
  // The edit block groups the changes below into a single undo step.
  c.beginEditBlock();
  if (QTextList* l = c.currentList(); l && l->format().style() == voulu) {
    // the same button again: the paragraphs leave the list
    const QTextBlock debut = c.document()->findBlock(c.selectionStart());
    const QTextBlock fin = c.document()->findBlock(c.selectionEnd());
    // The last paragraph is included: a selection from the second to the fourth handles three.
    // With nothing selected, debut and fin are the same paragraph and the loop runs once.
    for (QTextBlock b = debut; b.isValid(); b = b.next()) {
      if (QTextList* lb = b.textList()) lb->remove(b);
      QTextCursor cb(b);
      // Read after the removal: a format taken earlier would still carry the list, and
      // setBlockFormat would put the paragraph back into it.
      QTextBlockFormat f = b.blockFormat();
      f.setIndent(0);
      cb.setBlockFormat(f);
      if (b == fin) break;
    }
  } else if (l) {
    QTextListFormat f = l->format();
    f.setStyle(voulu);
    l->setFormat(f);
  } else {
    QTextListFormat f;
    f.setStyle(voulu);
    // The paragraph's indent passes to the list, with a minimum of 1: a paragraph at 2 gives a
    // list at 2 and returns to 0 itself, so the indent is not counted twice. It has to be read
    // before setBlockFormat clears it.
    f.setIndent(std::max(1, c.blockFormat().indent()));
    QTextBlockFormat b = c.blockFormat();
    b.setIndent(0);
    c.setBlockFormat(b);
    c.createList(f);
  }
  c.endEditBlock();
  SelectionChangee();
}

// Inside a list the indent belongs to the list format, so all its paragraphs move together;
// elsewhere the paragraphs selected, or the one at the cursor, are moved.
void TFrapportJugeArbitrageSaisie::Retrait(int pas) {
  QTextCursor c = RErapport->textCursor();
  c.beginEditBlock();
  if (QTextList* l = c.currentList()) {
    QTextListFormat f = l->format();
    // A list stays between 1 and 20: at 1 with a step of -1 the sum is 0, raised back to 1. A
    // plain paragraph may return to 0.
    f.setIndent(std::clamp(f.indent() + pas, 1, 20));
    l->setFormat(f);
  } else {
    QTextBlockFormat f = c.blockFormat();
    f.setIndent(std::clamp(f.indent() + pas, 0, 20));
    c.setBlockFormat(f);
  }
  c.endEditBlock();
}

// Brings the buttons in line with the text at the cursor. It must change button states only, since
// it runs on each cursor move and on format changes.
void TFrapportJugeArbitrageSaisie::SelectionChangee() {
  const QTextCharFormat f = RErapport->currentCharFormat();
  // Weights above Bold count as bold too, so the button shows them as on.
  ACgras->setChecked(f.fontWeight() >= QFont::Bold);
  ACitalique->setChecked(f.fontItalic());
  ACsouligne->setChecked(f.fontUnderline());
  ACindice->setChecked(f.verticalAlignment() == QTextCharFormat::AlignSubScript);
  ACexposant->setChecked(f.verticalAlignment() == QTextCharFormat::AlignSuperScript);
  const Qt::Alignment a = RErapport->alignment() & Qt::AlignHorizontal_Mask;
  ACcentre->setChecked(a & Qt::AlignHCenter);
  ACdroite->setChecked(a & Qt::AlignRight);
  // Left is whatever is neither centred nor right, so justified text shows as left as well.
  ACgauche->setChecked(!(a & (Qt::AlignHCenter | Qt::AlignRight)));
  const QTextList* l = RErapport->textCursor().currentList();
  // A list of any style but decimal shows as bullets, including other numbered styles that can
  // come with pasted text.
  ACpuces->setChecked(l && l->format().style() != QTextListFormat::ListDecimal);
  ACnumeros->setChecked(l && l->format().style() == QTextListFormat::ListDecimal);
}
