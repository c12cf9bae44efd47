// The referee's report PDF read back with poppler.
#include "drawing/rapport_pdf.h"

#include <gtest/gtest.h>

#include <QFile>
#include <fstream>

#include "core/feuille_courante.h"
#include "core/signatures_feuille.h"
#include "drawing/images_signatures.h"
#include "export_commun.h"
#include "platform/cp1252.h"
#include "support/lecture_pdf.h"

using namespace talvo;
using namespace talvo::test;
using namespace talvo::dessin;

namespace {

// Sheet number shared by the builder, the team keys and the signatures; they must agree for the
// report to find its data.
constexpr int F = 9;

QByteArray Octets(const std::filesystem::path& p) {
  QFile f(QString::fromStdString(p.string()));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class RapportPDF : public ::testing::Test {
 protected:
  // Members are initialised in this order: d refers into c, b works on d and the path comes from
  // c, so c has to stay first.
  Classeur c;
  TDATA& d = c.d;
  FeuilleBuilder b{d};
  EtatDessin e = EtatDessinParDefaut();
  std::filesystem::path chemin = c.racine.path() / "rapport.pdf";

  // Leaves sheet F both stored and current, ready for the report. The clock is set here too, so a
  // test wanting another date must change it after this call.
  void Feuille(int code = 4018, const std::string& recevant = "A") {
    b.Feuille(F, code, recevant).Joueurs(0).Joueurs(1).Affecter();
    typeFeuille& f = d.FeuilleCourante;
    f.NOMJA = "MARTIN";
    f.PRENOMJA = "Paul";
    f.NUMEROLICENCEJA = "7512345";
    f.NOMCLUBJA = "TT Ville";
    f.NIVEAURENCONTRE = cp("Régional");
    f.LIEURENCONTRE = "Gymnase";
    // Saved before the reload below, which would otherwise bring back a sheet without the
    // referee's fields.
    EnregistrerFeuille(d, F);
    for (int s = 0; s < 2; ++s) {
      // Read, change and write back, so the other fields of the team made by the builder survive.
      typeEquipe q = LireEquipe(d, CleEquipe(F, s));
      q.CLUBCOURT = s == 0 ? "LOCAUX" : "VISITEURS";
      EcrireEquipe(d, q, CleEquipe(F, s));
    }
    ChargerFeuille(d, F);
    e.Maintenant = QDateTime(QDate(2026, 3, 14), QTime(10, 0));
  }
  // Queues the answers in the order the questions come, signature first and then whether to add
  // the sheet, and reads the report back.
  std::vector<PagePDF> Creer(const std::string& rtf, MsgButton signature, MsgButton feuille) {
    // With a stored signature the first question is not asked. Queuing its answer anyway would
    // hand it to the sheet question.
    if (!SignatureExiste(d, F, 1)) c.messages.Repondre(signature);
    c.messages.Repondre(feuille);
    const Status s = CreerPDFRapportJA(d, chemin, rtf, e);
    EXPECT_TRUE(s) << s.message;
    EXPECT_NE(
        SortieCommande("qpdf --check '" + chemin.string() + "'").find("No syntax or stream encoding errors"),
        std::string::npos);
    return LirePDF(Octets(chemin));
  }
};

TEST_F(RapportPDF, OnePageWithHeaderMatchAndRefereeBlock) {
  // Receiving side X reverses the sentence about the teams: VISITEURS, stored as side 1, is named
  // first.
  Feuille(4018, "X");
  // In RTF the first space after \b0 ends the control word and the second is text, so the words
  // stay apart.
  const auto pages = Creer("{\\rtf1 Incident \\b grave\\b0  en salle.\\par}", MsgButton::Yes, MsgButton::No);
  ASSERT_EQ(pages.size(), 1u);
  const PagePDF& p = pages[0];
  EXPECT_NEAR(p.largeur, 210, 1);
  EXPECT_NEAR(p.hauteur, 297, 1);
  const auto titre = p.Phrase("FEDERATION VORK DE TENNIS DE TABLE");
  ASSERT_TRUE(titre);
  EXPECT_NEAR(titre->x1, 15, 1.5);
  EXPECT_TRUE(titre->y1 > 15.5 && titre->y2 < 22.5);
  const auto saison = p.Phrase("saison 2025/2026");
  ASSERT_TRUE(saison);
  // The season ends at the right margin: 210 - 15 = 195.
  EXPECT_NEAR(saison->x2, 195, 1.5);
  const auto equipes = p.Phrase("L'équipe VISITEURS 1 recevait l'équipe LOCAUX 1");
  ASSERT_TRUE(equipes);
  EXPECT_TRUE(equipes->y1 > 95 && equipes->y2 < 101.5);
  const auto texte = p.Phrase("Incident grave en salle.");
  ASSERT_TRUE(texte);
  EXPECT_GT(texte->y1, 118);
  EXPECT_LT(texte->y1, 126);
  const auto par = p.Phrase("Rapport effectué par MARTIN Paul");
  ASSERT_TRUE(par);
  // The block is placed relative to the end of the text, at most 7 mm below it, and not at a fixed
  // height.
  EXPECT_GT(par->y1, texte->y2 - 0.5);
  EXPECT_LT(par->y1, texte->y2 + 7);
  EXPECT_TRUE(p.Contient("Niveau : Régional, Division : , Sexe : , Poule : , Journée : , Phase :"));
  EXPECT_TRUE(p.Contient("voir les instructions données par la Commission sportive concernée"));
  const auto envoi = p.Phrase("Envoyer le rapport :");
  ASSERT_TRUE(envoi);
  EXPECT_NEAR(envoi->y1 - par->y1, 30, 1.5);
  // the missing signature was asked about; the report was made anyway
  ASSERT_GE(c.messages.shown.size(), 2u);
  EXPECT_TRUE(c.messages.Contient(
      cp("La signature numérique du JA n'existe pas\rle document PDF ne sera pas signé")));
  EXPECT_EQ(c.messages.shown[0].kind, MsgKind::Warning);
}

TEST_F(RapportPDF, ListItemsKeepTheirBulletsAndNumbers) {
  Feuille();
  // Bullets and numbers exist only as paragraph properties in the \pn groups, not as text, so the
  // reader of the RTF has to produce them. \pard ends a list, and the count of the second one
  // starts at 1.
  const auto pages = Creer(
      "{\\rtf1\\pard{\\*\\pn\\pnlvlblt}\\li720 premier point\\par second point\\par"
      "\\pard{\\*\\pn\\pnlvlbody\\pndec}\\li720 un fait\\par autre fait\\par\\pard fin}",
      MsgButton::Yes, MsgButton::No);
  ASSERT_EQ(pages.size(), 1u);
  const auto puce = pages[0].Phrase("• premier point");
  const auto deux = pages[0].Phrase("2. autre fait");
  ASSERT_TRUE(puce && deux);
  EXPECT_GT(puce->x1, 15.5);  // indented from the margin
  EXPECT_TRUE(pages[0].Contient("• second point"));
  EXPECT_TRUE(pages[0].Contient("1. un fait"));
}

TEST_F(RapportPDF, SeasonTurnsInJuly) {
  struct Cas {
    int annee, mois, jour;
    const char* saison;
  } cas[] = {
      {2026, 6, 30, "saison 2025/2026"}, {2026, 7, 1, "saison 2026/2027"}, {2026, 1, 1, "saison 2025/2026"}};
  // June 2026 still belongs to 2025/2026 and July opens 2026/2027; January counts with the year
  // before.
  for (const Cas& k : cas) EXPECT_EQ(SaisonRapport(k.annee, k.mois), k.saison) << k.mois;
  Feuille();
  // Must follow Feuille(), which sets the clock to March.
  e.Maintenant = QDateTime(QDate(2026, 7, 1), QTime(0, 0));
  EXPECT_TRUE(Creer("", MsgButton::Yes, MsgButton::No)[0].Contient("saison 2026/2027"));
}

TEST_F(RapportPDF, LongReportFlowsOntoASecondPageWithTheBlockAfterIt) {
  Feuille();
  std::string rtf = "{\\rtf1\\fs20 ";
  for (int i = 1; i <= 90; ++i) rtf += "Ligne " + std::to_string(i) + " du rapport\\par ";
  rtf += "}";
  const auto pages = Creer(rtf, MsgButton::Yes, MsgButton::No);
  GarderFichier(chemin, "rapport_long.pdf");
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_TRUE(pages[0].Contient("Ligne 1 du rapport"));
  EXPECT_FALSE(pages[0].Contient("Rapport effectué par"));
  EXPECT_FALSE(pages[1].Contient("Ligne 1 du rapport"));
  const auto derniere = pages[1].Phrase("Ligne 90 du rapport");
  const auto par = pages[1].Phrase("Rapport effectué par");
  ASSERT_TRUE(derniere && par);
  EXPECT_GT(par->y1, derniere->y2 - 0.5);
  EXPECT_LT(par->y1, derniere->y2 + 7);
  // every line is printed once, none under the bottom margin
  for (int i = 1; i <= 90; ++i) {
    const std::string l = "Ligne " + std::to_string(i) + " du rapport";
    // Two booleans that differ mean the line is on exactly one of the pages, neither lost at the
    // break nor repeated.
    EXPECT_NE(pages[0].Contient(l), pages[1].Contient(l)) << i;
  }
  for (const PagePDF& p : pages)
    for (const MotPDF& m : p.mots) EXPECT_LT(m.y2, 288) << m.texte;
}

TEST_F(RapportPDF, SignatureQuestionNoWritesNothing) {
  Feuille();
  { std::ofstream(chemin) << "ancien rapport"; }
  // A single answer is queued because the refusal must end the work before the sheet question.
  c.messages.Repondre(MsgButton::No);
  const Status s = CreerPDFRapportJA(d, chemin, "", e);
  EXPECT_FALSE(s);
  // An empty message tells a refusal by the user from a real failure, which carries its reason.
  // The old report is gone as well.
  EXPECT_TRUE(s.message.empty());
  EXPECT_FALSE(std::filesystem::exists(chemin));
  EXPECT_EQ(c.messages.shown.size(), 1u);
}

TEST_F(RapportPDF, AppendedSheetPagesByCode) {
  struct Cas {
    int code;
    // One flag per expected page, the report itself first. The sheet of 8009 adds a portrait front
    // and a landscape back, that of 4018 two landscape pages.
    std::vector<bool> paysage;
  } cas[] = {{8009, {false, false, true}}, {4018, {false, true, true}}};
  for (const Cas& k : cas) {
    Feuille(k.code);
    const auto pages = Creer("{\\rtf1 court}", MsgButton::Yes, MsgButton::Yes);
    ASSERT_EQ(pages.size(), k.paysage.size()) << k.code;
    for (size_t i = 0; i < pages.size(); ++i)
      EXPECT_EQ(pages[i].largeur > pages[i].hauteur, k.paysage[i]) << k.code;
  }
}

TEST_F(RapportPDF, UnwritablePathIsReported) {
  Feuille();
  // Both questions are answered so that the missing folder is what makes the call fail.
  c.messages.Repondre(MsgButton::Yes);
  c.messages.Repondre(MsgButton::No);
  const Status s = CreerPDFRapportJA(d, c.racine.path() / "absent" / "r.pdf", "", e);
  EXPECT_FALSE(s);
  EXPECT_FALSE(s.message.empty());
}

TEST_F(RapportPDF, StoredSignatureIsDrawnWithoutAsking) {
  Feuille();
  Creer("", MsgButton::Yes, MsgButton::No);
  // Taken as the base count, so the last check measures the signature alone whatever else the page
  // draws.
  const int sans = NombreImagesPDF(chemin.string());
  EXPECT_GE(sans, 1);  // the logo
  // Forgets the questions of the first run; the count below must cover the second one.
  c.messages.shown.clear();
  AjouterSignature(d, F, 1);
  Creer("", MsgButton::Yes, MsgButton::No);
  EXPECT_EQ(c.messages.shown.size(), 1u);  // only whether to add the sheet
  EXPECT_EQ(NombreImagesPDF(chemin.string()), sans + 1);
}

}  // namespace
