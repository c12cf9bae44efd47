// The JA's complementary report offscreen: the identity and its missing fields, the phones from the
// contact book, the report kept across openings, the preview's pages, the PDF and mail names, the
// signature through the main window's rules.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>

#include "core/classeur.h"
#include "core/feuille_courante.h"
#include "core/fichiers_config.h"
#include "core/signatures_feuille.h"
#include "core/tables_configuration.h"
#include "core/texte.h"
#include "displays/texte_pdf.h"
#include "drawing/images_signatures.h"
#include "platform/cp1252.h"
#include "platform/secret_store.h"
#include "refereeing/rapport_ja.h"
#include "refereeing/ui/TFrapportJugeArbitrageSaisie.h"
#include "support/classeur_relu.h"
#include "support/feuille_builder.h"

namespace fs = std::filesystem;
using talvo::cp;
using talvo::MsgButton;

namespace {

// The mail composer of tests that do not mail.
void SansMail(const std::filesystem::path&) {}

// Each test starts from sheet 1 with a complete JA identity, the mobile as its only phone and no
// JA signature, already stored in the tables and saved to the binder file. A test that needs a
// missing field, a signature, a contact or a mail server adds that change itself.
struct RapportJA : ::testing::Test {
  talvo::test::Classeur c;
  TDATA& d = c.d;
  talvo::CoffreSecretsMemoire coffre;
  void SetUp() override {
    CreerTablesConfiguration(d);
    // The configuration folder has to exist before the tests write smtp.kcfg or contacts.kcfg into
    // it.
    fs::create_directories(talvo::DossierConfig(d));
    talvo::test::FeuilleBuilder(d).Feuille(1, 4014).Charger();
    typeFeuille& f = d.FeuilleCourante;
    f.NOMJA = "MARTIN";
    f.PRENOMJA = "Paul";
    f.NUMEROLICENCEJA = "7512345";
    f.NOMCLUBJA = "TT Ville";
    f.EMAILJA = "ja@exemple.fr";
    f.TELMOBJA = "0600000000";
    f.PHASE = "1";
    f.NUMEROJOURNEE = "3";
    f.DIVISIONRENCONTRE = "R1";
    f.POULERENCONTRE = "B";
    // The fields above are set on the current sheet only. Storing them under id 1 is what lets a
    // later ChargerFeuille(d, 1) read them back.
    EnregistrerFeuille(d, 1);
    d.CheminClasseur = (c.racine.path() / "essai.zvq").string();
    ASSERT_TRUE(EnregistrerClasseur(d, 3));
  }
  // Copies the texts in the order shown and leaves the list as it is, so messages add up until a
  // test clears them.
  std::vector<std::string> Textes() const {
    std::vector<std::string> v;
    for (const auto& m : c.messages.shown) v.push_back(m.text);
    return v;
  }
  // Leaves a single SMTP row, in the table and in smtp.kcfg. A failed ASSERT in here ends this
  // helper only, not the test that called it.
  void ServeurMail() {
    talvo::Table t = d.CDSsmtp;
    t.EmptyDataSet();
    t.Append();
    t.FieldByName("SERVEUR").SetValue(std::string("smtp.club"));
    t.Post();
    ASSERT_TRUE(t.SaveToFile(talvo::DossierConfig(d) / "smtp.kcfg"));
  }
};

TEST_F(RapportJA, MissingFieldsListed) {
  using Id = talvo::IdentiteRapportJA;
  // The last two values are the phones. One of them is enough, and a value made of spaces counts
  // as missing, as the "prenom" and "both phones" cases show.
  const Id plein{"N", "P", "L", "A", "m@x", "01", "06"};
  struct Cas {
    const char* nom;
    Id id;
    const char* manque;  // UTF-8; "" when the identity is written
  } cas[] = {
      {"complete", plein, ""},
      {"prenom", {"N", "  ", "L", "A", "m@x", "01", "06"}, "Champ prénom non saisi.\r"},
      {"one phone", {"N", "P", "L", "A", "m@x", "", "06"}, ""},
      {"both phones", {"N", "P", "L", "A", "m@x", "", " "}, "Tél  non saisi.\r"},
      {"all",
       {},
       "Champ nom non saisi.\rChamp prénom non saisi.\rChamp licence non saisi.\r"
       "Champ association non saisi.\rChamp email non saisi.\rTél  non saisi.\r"},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    c.messages.shown.clear();
    // A marker value: a refused save must leave it in place, while an accepted one must replace it
    // with the trimmed name of the case.
    d.FeuilleCourante.NOMJA = "AVANT";
    const bool ecrit = talvo::EnregistrerRapportJA(d, k.id, "{\\rtf1 x}", true);
    EXPECT_EQ(ecrit, std::string(k.manque).empty());
    if (ecrit) {
      EXPECT_EQ(Textes(), std::vector<std::string>{"Signature non saisie.\r"});
      EXPECT_EQ(d.FeuilleCourante.NOMJA, Rogner(k.id.nom));
    } else {
      // Each missing field's line already ends with \r and the refusal adds one more, which gives
      // a blank line: "Champ prénom non saisi.\r" then "\rSauvegarde impossible". The signature
      // reminder comes as a second message, whether or not the identity was written.
      EXPECT_EQ(Textes(), (std::vector<std::string>{cp(k.manque) + "\rSauvegarde impossible",
                                                    "Signature non saisie.\r"}));
      EXPECT_EQ(d.FeuilleCourante.NOMJA, "AVANT");
    }
    EXPECT_EQ(talvo::RapportStocke(d, 1), "{\\rtf1 x}");  // the text is stored whatever is missing
  }
}

TEST_F(RapportJA, SaveRefusedThenClosingKeepsWhatWasTyped) {
  TFrapportJugeArbitrageSaisie f(d, SansMail, coffre);
  f.show();
  EXPECT_EQ(f.Enom->text(), "MARTIN");
  EXPECT_TRUE(f.PageControl->currentIndex() == 0);
  // The emptied first name makes the save refuse, and the changed licence shows what happens to
  // the other fields: the refused save leaves 7512345 on the sheet, and closing then stores 999
  // along with the empty first name.
  f.Eprenom->clear();
  f.Elicence->setText("999");
  f.BTNsauver->click();
  // Stops the test before the list is indexed. Two messages are due, the refusal and the missing
  // signature.
  ASSERT_GE(c.messages.shown.size(), 2u);
  EXPECT_EQ(c.messages.shown[0].text, cp("Champ prénom non saisi.\r\rSauvegarde impossible"));
  EXPECT_EQ(d.FeuilleCourante.NUMEROLICENCEJA, "7512345");
  f.reject();
  // Reads the sheet back from the tables, so the checks below bear on what closing stored and not
  // on values left in memory.
  ChargerFeuille(d, 1);
  EXPECT_EQ(d.FeuilleCourante.NUMEROLICENCEJA, "999");
  EXPECT_EQ(d.FeuilleCourante.PRENOMJA, "");
}

// The contact is matched by the licence number the fixture gave the JA. The sheet has no home
// phone, so the book fills that field, and saving then puts the number on the sheet.
TEST_F(RapportJA, HomePhoneFromTheContactBook) {
  talvo::Table t = d.CDScontacts;
  t.EmptyDataSet();
  t.Append();
  t.FieldByName("NUMEROLICENCE").SetValue(std::string("7512345"));
  t.FieldByName("TELDOM").SetValue(std::string("0123456789"));
  t.Post();
  ASSERT_TRUE(t.SaveToFile(talvo::DossierConfig(d) / "contacts.kcfg"));
  TFrapportJugeArbitrageSaisie f(d, SansMail, coffre);
  f.show();
  EXPECT_EQ(f.Etel_domicile->text(), "0123456789");
  EXPECT_EQ(f.Etel_travail->text(), "0600000000");  // the sheet's own is kept
  f.BTNsauver->click();
  ChargerFeuille(d, 1);
  EXPECT_EQ(d.FeuilleCourante.TELDOMJA, "0123456789");
}

TEST_F(RapportJA, ReportKeptAcrossOpeningsWithItsFormats) {
  {
    TFrapportJugeArbitrageSaisie f(d, SansMail, coffre);
    f.show();
    f.PageControl->setCurrentIndex(1);
    QTextCursor cur = f.RErapport->textCursor();
    cur.insertText("Incident grave en salle");
    // Selects "grave": "Incident" and the space take positions 0 to 8, the word runs from 9 to 13,
    // and the selection ends before 14. The first call moves the anchor too, the second keeps it.
    cur.setPosition(9);
    cur.setPosition(14, QTextCursor::KeepAnchor);
    // textCursor() gave a copy, so the selection has to be handed back to the editor before bold,
    // colour and centring can act on it.
    f.RErapport->setTextCursor(cur);
    f.ACgras->trigger();
    f.Couleur(QColor(255, 0, 0));
    f.ACcentre->trigger();
    f.PageControl->setCurrentIndex(0);  // leaving the page stores it
    EXPECT_NE(talvo::RapportStocke(d, 1).find("\\b"), std::string::npos);
    f.reject();
  }
  // The first window is destroyed by now, so the text and formats found here can only come from
  // the stored report.
  TFrapportJugeArbitrageSaisie f(d, SansMail, coffre);
  f.show();
  EXPECT_EQ(f.RErapport->toPlainText(), "Incident grave en salle");
  QTextCursor g(f.RErapport->document());
  // charFormat() describes the character before the cursor: position 10 looks at the "g" of
  // "grave", and position 2 further down at the "n" of "Incident", which was outside the
  // selection. The alignment belongs to the whole paragraph.
  g.setPosition(10);
  EXPECT_EQ(g.charFormat().fontWeight(), QFont::Bold);
  EXPECT_EQ(g.charFormat().foreground().color(), QColor(255, 0, 0));
  EXPECT_EQ(g.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  g.setPosition(2);
  EXPECT_EQ(g.charFormat().fontWeight(), QFont::Normal);
}

TEST_F(RapportJA, PreviewShowsPageButtonsOnlyForSeveralPages) {
  TFrapportJugeArbitrageSaisie f(d, SansMail, coffre);
  f.show();
  f.PageControl->setCurrentIndex(1);
  f.RErapport->setPlainText("court");
  f.PageControl->setCurrentIndex(2);
  EXPECT_EQ(f.Apercu().NombrePages(), 1);
  // isHidden() tells whether the button itself was hidden, whatever the state of its parents.
  EXPECT_TRUE(f.BTNsuivante->isHidden());
  EXPECT_FALSE(f.BTNpdf->isHidden());
  f.PageControl->setCurrentIndex(1);
  EXPECT_TRUE(f.BTNpdf->isHidden());
  QString long_;
  // Two hundred lines do not fit on one page, so the preview has to offer the next page button.
  for (int i = 0; i < 200; ++i) long_ += QString("ligne %1\n").arg(i);
  f.RErapport->setPlainText(long_);
  f.PageControl->setCurrentIndex(2);
  EXPECT_GE(f.Apercu().NombrePages(), 2);
  EXPECT_FALSE(f.BTNsuivante->isHidden());
  EXPECT_FALSE(fs::exists(c.racine.path() / "TALVOtemporaire" / "apercuRapportJA.pdf"));
}

TEST_F(RapportJA, PdfAndMailNames) {
  TFrapportJugeArbitrageSaisie f(d, SansMail, coffre);
  f.show();
  f.RErapport->setPlainText("Description");
  // The answers are queued before the click and used in the order the questions come, so these two
  // lines cannot be swapped.
  c.messages.Repondre(MsgButton::Yes);  // no JA signature: go on
  c.messages.Repondre(MsgButton::No);   // no sheet pages
  f.BTNpdfClick();
  const std::string nom = talvo::NomPDFRapportJA(d, false);
  // rfind with position 0 tests the start of the name only. It comes from the fixture's phase 1,
  // day 3, division R1 and pool B; what follows the prefix is left unchecked.
  EXPECT_EQ(nom.rfind("rapportJA_PH1J3_R1_B_", 0), 0u) << nom;
  const fs::path pdf = c.racine.path() / "TALVOpdf" / (nom + ".pdf");
  ASSERT_TRUE(fs::exists(pdf));
  EXPECT_EQ(c.messages.shown.back().text,
            "Le fichier " + nom + ".pdf" + cp("\ra été sauvegardé dans le dossier TALVOpdf"));
  const auto texte = talvo::TexteFichierPdf(pdf);
  ASSERT_TRUE(texte);
  EXPECT_NE(texte->find("RAPPORT COMPLEMENTAIRE DU JUGE ARBITRE"), std::string::npos);
  EXPECT_NE(texte->find("Description"), std::string::npos);

  // no mail server: said, nothing written
  fs::path recu;
  std::string texteMail;
  // The PDF is read inside the callback because the mailed copy is gone once BTNmailClick returns.
  f.envoyer = [&](const fs::path& p) {
    recu = p;
    if (const auto t = talvo::TexteFichierPdf(p)) texteMail = *t;
  };
  f.BTNmailClick();
  EXPECT_EQ(c.messages.shown.back().text,
            cp("Vous devez commencer par configurer un serveur SMTP par défaut\r"));
  EXPECT_TRUE(recu.empty());
  // The window is already open when the server is added, so the second click has to notice the new
  // configuration by itself.
  ServeurMail();
  c.messages.Repondre(MsgButton::Yes);
  c.messages.Repondre(MsgButton::No);
  f.BTNmailClick();
  // The mailed name separates phase and day, PH1_J3, where the saved PDF has PH1J3.
  EXPECT_EQ(recu.filename().string().rfind("rapportJA_PH1_J3_R1_B_", 0), 0u) << recu;
  EXPECT_NE(texteMail.find("Description"), std::string::npos);
  EXPECT_FALSE(fs::exists(recu));  // the mailed copy does not stay
}

TEST_F(RapportJA, SignatureFollowsTheMainWindowRules) {
  TFrapportJugeArbitrageSaisie f(d, SansMail, coffre);
  f.show();
  int signatures = 0;
  // Stands in for the pad: it stores a picture under the code it receives, as a real signing
  // would, and counts its calls.
  f.signer = [&](int code) {
    ++signatures;
    QImage i(40, 20, QImage::Format_Mono);
    i.fill(0);
    const int r = d.CDSsignatures.AppendRow();
    d.CDSsignatures.Set(r, "IDfeuille", talvo::Value(int32_t{1}));
    d.CDSsignatures.Set(r, "CODE", talvo::Value(int32_t{code}));
    d.CDSsignatures.Set(r, "SIGNATURE", talvo::Value(talvo::dessin::EncoderSignature(i)));
  };
  // without a JA name the JA cannot sign
  f.Enom->clear();
  // The stored sheet still says MARTIN, so the refusal shows that the name is taken from the field
  // as it stands on screen.
  f.BTNsignature1->click();
  EXPECT_EQ(signatures, 0);
  EXPECT_EQ(c.messages.shown.back().text, cp("Le cartouche JA n'est pas saisi\rabandon"));
  f.Enom->setText("MARTIN");
  f.BTNsignature1->click();
  EXPECT_EQ(signatures, 1);
  EXPECT_TRUE(SignatureExiste(d, 1, SIGNATURE_JA_RECTO));
  EXPECT_FALSE(f.ImageSignature1->pixmap().isNull());
}

// The report's signature has its own question and acts on the front JA signature only: the back's
// JA signature stays, and "Modifier" keeps the old one until the pad stores another.
TEST_F(RapportJA, StoredSignatureChangedOrDeletedAloneThroughItsOwnQuestion) {
  // Reuses the row of this sheet and code when there is one, so a pair never gets two rows. The
  // width makes the pictures differ: 40 for the front, 60 for the back, 80 for the one the pad
  // stores.
  auto poser = [&](int code, int largeur) {
    QImage i(largeur, 20, QImage::Format_Mono);
    i.fill(0);
    int r = d.CDSsignatures.FindRow({"IDfeuille", "CODE"},
                                    {talvo::Value(int32_t{1}), talvo::Value(int32_t{code})});
    if (r < 0) {
      r = d.CDSsignatures.AppendRow();
      d.CDSsignatures.Set(r, "IDfeuille", talvo::Value(int32_t{1}));
      d.CDSsignatures.Set(r, "CODE", talvo::Value(int32_t{code}));
    }
    d.CDSsignatures.Set(r, "SIGNATURE", talvo::Value(talvo::dessin::EncoderSignature(i)));
  };
  // Gives the encoded picture, or an empty string when there is no row. The data is a parameter so
  // that the live binder and the one read back from disk can be compared.
  auto image = [](TDATA& x, int code) {
    const int r = x.CDSsignatures.FindRow({"IDfeuille", "CODE"},
                                          {talvo::Value(int32_t{1}), talvo::Value(int32_t{code})});
    return r < 0 ? std::string() : talvo::TexteDe(x.CDSsignatures.Get(r, "SIGNATURE"));
  };
  const struct {
    MsgButton reponse;
    int pads;            // the pad opened
    bool rectoApres;     // the front JA signature in the file afterwards
    bool nouvelleImage;  // the pad's new picture stored
  } cas[] = {
      {MsgButton::Cancel, 0, true, false},  // "Abandon"
      {MsgButton::Yes, 1, true, true},      // "Modifier"
      {MsgButton::No, 0, false, false},     // "Supprimer"
  };
  for (const auto& k : cas) {
    // The previous case may have replaced or deleted the front signature, so both are put back and
    // saved before each round.
    poser(SIGNATURE_JA_RECTO, 40);
    poser(SIGNATURE_JA_VERSO, 60);
    ASSERT_TRUE(EnregistrerClasseur(d, 0));
    const std::string verso = image(d, SIGNATURE_JA_VERSO), recto = image(d, SIGNATURE_JA_RECTO);
    TFrapportJugeArbitrageSaisie f(d, SansMail, coffre);
    f.show();
    int pads = 0;
    bool ancienneAuPad = false;
    f.signer = [&](int code) {
      ++pads;
      EXPECT_EQ(code, SIGNATURE_JA_RECTO);
      // Noted before the new picture is stored: the old signature must still be there while the
      // pad is open.
      ancienneAuPad = image(d, SIGNATURE_JA_RECTO) == recto;
      poser(code, 80);
      EnregistrerClasseur(d, 0);
    };
    c.messages.shown.clear();
    c.messages.Repondre(k.reponse);
    f.BTNsignature1->click();
    ASSERT_EQ(c.messages.shown.size(), 1u);
    const talvo::Message& q = c.messages.shown[0];
    EXPECT_EQ(q.text, cp("La signature existe déjà"));
    EXPECT_EQ(q.caption, "signature");
    EXPECT_EQ(q.style.buttonCaptions, (std::vector<std::string>{"Modifier", "Supprimer", "Abandon"}));
    EXPECT_EQ(pads, k.pads);
    if (k.pads > 0) {
      EXPECT_TRUE(ancienneAuPad);
    }
    // The saved file is read again, so a change or deletion made only in memory would fail the
    // checks below.
    talvo::test::ClasseurRelu relu(c.racine.path(), d.CheminClasseur);
    ASSERT_TRUE(relu.lu);
    EXPECT_EQ(image(relu.d, SIGNATURE_JA_VERSO), verso);
    EXPECT_EQ(!image(relu.d, SIGNATURE_JA_RECTO).empty(), k.rectoApres);
    // True only for a picture that exists and differs from the first one: "Abandon" keeps the same
    // picture, "Supprimer" leaves none, "Modifier" leaves the one 80 wide.
    EXPECT_EQ(!image(relu.d, SIGNATURE_JA_RECTO).empty() && image(relu.d, SIGNATURE_JA_RECTO) != recto,
              k.nouvelleImage);
    EXPECT_EQ(f.ImageSignature1->pixmap().isNull(), !k.rectoApres);
  }
}

}  // namespace

namespace {

// The report's search asks in the code page and finds an accented word typed in the report.
TEST_F(RapportJA, SearchAsksItsTextWithoutGarbling) {
  TFrapportJugeArbitrageSaisie f(d, SansMail, coffre);
  f.show();
  f.PageControl->setCurrentIndex(1);
  f.RErapport->setPlainText(QString::fromUtf8("Arrivée tardive de l'équipe"));
  // The answer is given in code page 1252, where "é" is one byte against two in UTF-8. Read with
  // the wrong encoding, the word would not be found and selected.
  c.messages.RepondreTexte(cp("équipe"));
  f.ACrechercher->trigger();
  ASSERT_EQ(c.messages.textesDemandes.size(), 1u);
  EXPECT_EQ(c.messages.textesDemandes[0].invite, cp("Texte à rechercher :"));
  EXPECT_EQ(f.RErapport->textCursor().selectedText(), QString::fromUtf8("équipe"));
  f.reject();
}

}  // namespace
