// The six signature commands on the main window: their checks in order, then the pad, signed with
// the mouse; the signature then drawn on the sheet and in its PDF.
#include "mainwindow/ui/commandes_signatures.h"

#include <gtest/gtest.h>
#include <poppler-document.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "core/classeur.h"
#include "core/signatures_feuille.h"
#include "core/tables_configuration.h"
#include "drawing/feuille_pdf.h"
#include "drawing/images_signatures.h"
#include "mainwindow/fenetre_fixture.h"
#include "mainwindow/ui/Apercu.h"
#include "mainwindow/zones_clic.h"
#include "platform/cp1252.h"
#include "refereeing/ui/SurfaceSignature.h"
#include "refereeing/ui/TFsignature.h"
#include "support/classeur_relu.h"
#include "support/feuille_builder.h"
#include "support/requetes_fixture.h"

namespace fs = std::filesystem;

namespace {

using talvo::MsgButton;

// Signs on the pad as soon as it is shown: confirm, one stroke with the mouse, close.
struct Signataire {
  QTimer guetteur;
  int ouvertSur = 0;  // the pad's Tag when it opened
  int fois = 0;
  Signataire() {
    QObject::connect(&guetteur, &QTimer::timeout, [this] {
      auto* pad = qobject_cast<TFsignature*>(QApplication::activeModalWidget());
      if (!pad || !pad->isVisible()) return;
      ++fois;
      ouvertSur = pad->Tag;
      QTest::mouseClick(pad->findChild<QPushButton*>("BTNconfirmer"), Qt::LeftButton);
      QApplication::processEvents();
      QWidget* s = pad->Surface();
      QTest::mousePress(s, Qt::LeftButton, Qt::NoModifier, QPoint(40, 50));
      for (const QPoint p : {QPoint(90, 120), QPoint(160, 60), QPoint(230, 130), QPoint(300, 70)})
        QTest::mouseMove(s, p);
      QTest::mouseRelease(s, Qt::LeftButton, Qt::NoModifier, QPoint(300, 70));
      QTest::mouseClick(pad->findChild<QPushButton*>("BTNfermer"), Qt::LeftButton);
    });
    guetteur.start(20);
  }
};

struct FenetreSignatures : ::testing::Test {
  talvo::test::Classeur c;
  talvo::test::UnEcran ecrans;
  fs::path fichier;
  std::unique_ptr<TFprincipale> w;

  void SetUp() override {
    CreerTablesConfiguration(c.d);
    talvo::test::FeuilleBuilder(c.d).Feuille(1, 4014).Joueurs(0).Joueurs(1).Affecter().Charger();
    talvo::test::OuvrirFenetreSur(c.d, "essai.zvq", ecrans, fichier, w);
    ASSERT_TRUE(w->Preview()->APage());
  }
  bool DansLeFichier(int code) {
    talvo::test::ClasseurRelu relu(c.racine.path(), fichier.string());
    EXPECT_TRUE(relu.lu);
    return SignatureExiste(relu.d, 1, code);
  }
};

// Each command, in the order of its checks: a binder, the lock, the referee block (codes 1 and
// 4), the unlock question of an existing signature ("Abandonner", "Détruire", "Modifier"), then
// the pad; the page of the signature is shown.
TEST_F(FenetreSignatures, ChaqueCommandeControleDansLOrdrePuisOuvreLePad) {
  Signataire signataire;
  const std::string sansJA = "Le cartouche JA n'est pas saisi\rabandon";
  for (int code = 1; code <= 6; ++code) {
    SCOPED_TRACE("code " + std::to_string(code));
    const std::string commande = "EntreeSignaturesClick" + std::to_string(code);
    const bool verso = code > 3;
    const bool ja = code == 1 || code == 4;
    c.d.FeuilleCourante.NOMJA.clear();
    const auto lancer = [&] {
      c.messages.shown.clear();
      signataire.fois = 0;
      ASSERT_TRUE(w->Executer(commande));
    };

    const auto chemin = c.d.CheminClasseur;
    c.d.CheminClasseur.clear();
    lancer();
    c.d.CheminClasseur = chemin;
    ASSERT_EQ(c.messages.shown.size(), 1u);
    EXPECT_EQ(c.messages.shown[0].text, talvo::cp("Aucune feuille chargée.\rAbandon\r"));

    c.d.FeuilleCourante.VERROU = 1;
    lancer();
    c.d.FeuilleCourante.VERROU = 0;
    ASSERT_EQ(c.messages.shown.size(), 1u);
    EXPECT_TRUE(c.messages.Contient(talvo::cp("La feuille est bloquée")));
    EXPECT_EQ(w->VersoAffiche(), verso);

    if (ja) {
      lancer();
      ASSERT_EQ(c.messages.shown.size(), 1u);
      EXPECT_EQ(c.messages.shown[0].text, talvo::cp(sansJA));
      c.d.FeuilleCourante.NOMJA = "ARBITRE";
    }
    EXPECT_EQ(signataire.fois, 0);

    // no signature yet: the pad at once
    lancer();
    EXPECT_TRUE(c.messages.shown.empty());
    EXPECT_EQ(signataire.fois, 1);
    EXPECT_EQ(signataire.ouvertSur, code);
    EXPECT_TRUE(DansLeFichier(code));
    EXPECT_EQ(w->VersoAffiche(), verso);

    // signed: "Abandonner" keeps it
    c.messages.Repondre(MsgButton::Cancel);
    lancer();
    ASSERT_EQ(c.messages.shown.size(), 1u);
    EXPECT_EQ(c.messages.shown[0].text, MessageDeblocageSignature(code).text);
    EXPECT_EQ(signataire.fois, 0);
    EXPECT_TRUE(SignatureExiste(c.d, 1, code));

    // "Modifier": signed again on the pad
    c.messages.Repondre(MsgButton::No);
    lancer();
    EXPECT_EQ(signataire.fois, 1);
    EXPECT_TRUE(DansLeFichier(code));

    // "Détruire": gone, from the file too (with the back's twin of a front signature), no pad
    if (!verso) talvo::test::AjouterSignature(c.d, 1, code + 3);
    c.messages.Repondre(MsgButton::Yes);
    lancer();
    EXPECT_EQ(signataire.fois, 0);
    EXPECT_FALSE(SignatureExiste(c.d, 1, code));
    EXPECT_FALSE(DansLeFichier(code));
    if (!verso) {
      EXPECT_FALSE(DansLeFichier(code + 3));
    }
  }
}

// Zones 1 to 6 of the drawn page and the six items of the signatures menu run the command of
// their signer code.
TEST_F(FenetreSignatures, ZonesEtMenuDesSignatures) {
  for (int code = 1; code <= 6; ++code) {
    const std::string commande = "EntreeSignaturesClick" + std::to_string(code);
    EXPECT_EQ(CommandeDeLaZone(code), commande);
    EXPECT_TRUE(w->CommandeExiste(commande));
  }
  for (const char* nom :
       {"SignatureRectoJA1", "EntreeSignatures", "SignaturerectoducapitaineX3",
        "Signatureversodujugearbitre4", "SignatureversoducapitaineA5", "SignatureversoducapitaineX6"}) {
    QAction* a = w->Action(nom);
    ASSERT_NE(a, nullptr) << nom;
    EXPECT_EQ(a->property("commande").toString().toStdString(),
              "EntreeSignaturesClick" + std::to_string(a->data().toInt()))
        << nom;
    EXPECT_TRUE(a->isEnabled()) << nom;
  }
}

// Dark pixels of a page picture inside a rectangle of the page (mm).
int EncreDans(const QImage& page, double largeurPageMm, const QRectF& mm) {
  const double k = page.width() / largeurPageMm;
  int n = 0;
  for (int y = static_cast<int>(mm.top() * k); y < static_cast<int>(mm.bottom() * k); ++y)
    for (int x = static_cast<int>(mm.left() * k); x < static_cast<int>(mm.right() * k); ++x)
      n += x >= 0 && y >= 0 && x < page.width() && y < page.height() && qGray(page.pixel(x, y)) < 128;
  return n;
}

QImage PagePDF(const fs::path& chemin, double dpi) {
  std::unique_ptr<poppler::document> doc(poppler::document::load_from_file(chemin.string()));
  if (!doc) return {};
  std::unique_ptr<poppler::page> p(doc->create_page(0));
  poppler::page_renderer r;
  const poppler::image i = r.render_page(p.get(), dpi, dpi);
  return QImage(reinterpret_cast<const uchar*>(i.const_data()), i.width(), i.height(), i.bytes_per_row(),
                QImage::Format_ARGB32)
      .copy();
}

// The zone of captain A's front signature, in millimetres.
QRectF ZoneSignatureA() {
  QRectF z;
  for (double y = 1; y < 209; y += 0.5)
    for (double x = 1; x < 296; x += 0.5)
      if (ZoneRectoCliquee(4014, x, y, BoutonSouris::Gauche) == ZONE_SIGNATURE_A_RECTO)
        z |= QRectF(x, y, 0.5, 0.5);
  return z;
}

// Captain A signs the front from a double press on its zone: the signature is drawn in that zone
// of the page shown and of the sheet's PDF.
TEST_F(FenetreSignatures, SigneeDepuisLaZoneDessineeSurLaFeuilleEtDansSonPDF) {
  const QRectF zone = ZoneSignatureA();
  ASSERT_FALSE(zone.isEmpty());
  const fs::path pdfAvant = c.racine / "avant.pdf", pdfApres = c.racine / "apres.pdf";
  ASSERT_TRUE(talvo::dessin::CreerPDFFeuille(c.d, pdfAvant, w->EtatDessin()).ok);
  w->Preview()->DefinirZoom(100);
  const QImage avant = w->Preview()->Image();
  c.messages.shown.clear();
  Signataire signataire;
  const double pxParMm = 96.0 * w->Preview()->Zoom() / 100.0 / 25.4;
  QWidget* page = w->Preview()->widget();
  const int bordX =
      (page->width() - static_cast<int>(std::lround(w->Preview()->LargeurPageMm() * pxParMm))) / 2;
  const int bordY =
      (page->height() - static_cast<int>(std::lround(w->Preview()->HauteurPageMm() * pxParMm))) / 2;
  const QPoint p(bordX + static_cast<int>(std::lround(zone.center().x() * pxParMm)),
                 bordY + static_cast<int>(std::lround(zone.center().y() * pxParMm)));
  QTest::mouseClick(page, Qt::LeftButton, Qt::NoModifier, p);
  c.horloge.ticks += 30;  // the second press 30 ms later
  QTest::mouseClick(page, Qt::LeftButton, Qt::NoModifier, p);
  signataire.guetteur.stop();
  ASSERT_EQ(signataire.fois, 1);
  EXPECT_EQ(signataire.ouvertSur, SIGNATURE_CAPITAINE_A_RECTO);
  for (const auto& m : c.messages.shown) ADD_FAILURE() << m.text;
  ASSERT_TRUE(DansLeFichier(SIGNATURE_CAPITAINE_A_RECTO));

  // the stroke, reduced into the box: well over the ink of the box's caption
  const double L = w->Preview()->LargeurPageMm();
  w->Preview()->DefinirZoom(100);
  EXPECT_GT(EncreDans(w->Preview()->Image(), L, zone), EncreDans(avant, L, zone) + 80);
  ASSERT_TRUE(talvo::dessin::CreerPDFFeuille(c.d, pdfApres, w->EtatDessin()).ok);
  const QImage pdfSans = PagePDF(pdfAvant, 96), pdfAvec = PagePDF(pdfApres, 96);
  ASSERT_FALSE(pdfAvec.isNull());
  EXPECT_GT(EncreDans(pdfAvec, 297, zone), EncreDans(pdfSans, 297, zone) + 80);
  // nothing drawn in the other captain's box
  const QRectF zoneX = zone.translated(zone.width() + 1, 0);
  EXPECT_EQ(EncreDans(pdfAvec, 297, zoneX), EncreDans(pdfSans, 297, zoneX));
}

}  // namespace
