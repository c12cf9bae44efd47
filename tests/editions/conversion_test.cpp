// Sheets written as files and read back; the grid of the sheet tabs; the mail body; the club detail
// of the central server and the correspondents it fills.
#include "editions/conversion.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/classeur.h"
#include "core/fichiers_config.h"
#include "core/reglages.h"
#include "core/requetes.h"
#include "drawing/etat_dessin.h"
#include "editions/onglets_test.h"
#include "platform/atomic_file.h"
#include "platform/cp1252.h"
#include "support/feuille_builder.h"
#include "support/servers.h"

using talvo::cp;
namespace ed = talvo::editions;
namespace fs = std::filesystem;

namespace {

// Sheet 1 carries a match id and the lock, sheet 2 neither, so each test has both kinds of row to
// work with. The second sheet's "X" makes the other team the receiving one.
struct DeuxFeuilles : talvo::test::Classeur {
  DeuxFeuilles() {
    talvo::test::FeuilleBuilder(d).Feuille(1, 4014).Joueurs(0).Joueurs(1).Affecter();
    d.FeuilleCourante.IDrencontre = 812345;
    d.FeuilleCourante.VERROU = 1;
    // The id and the lock were set on the current sheet after the builder had finished, so they
    // are stored under number 1 before sheet 2 is built.
    EnregistrerFeuille(d, 1);
    talvo::test::FeuilleBuilder(d).Feuille(2, 4014, "X").Joueurs(0).Joueurs(1).Affecter();
    d.CheminClasseur = (d.Racine / "TALVOclasseur" / "essai.zvq").string();
  }
};

// Runs an outside checker and hands back its exit code, 0 meaning the file was accepted. Each call
// has a directory of its own for the journal, so checking eight files in a row never mixes their
// output.
int Executer(const std::vector<std::string>& argv) {
  talvo::test::DossierTemporaire t;
  return talvo::test::Executer(argv, t.path() / "journal");
}

}  // namespace

TEST(Conversion, DeuxFeuillesQuatreFormatsRelues) {
  DeuxFeuilles c;
  talvo::test::OngletsTest onglets(c.d);
  auto lignes = ed::RemplirGrilleFeuilles(c.d, onglets, true);
  ASSERT_EQ(lignes.size(), 2u);
  EXPECT_EQ(lignes[0].nom, "812345");  // the match id, asked for and present
  EXPECT_TRUE(lignes[0].verrouillee);
  EXPECT_FALSE(lignes[1].verrouillee);
  EXPECT_NE(lignes[1].nom, "");
  // Same grid without asking for ids: row 0 must fall back to its default name, while row 1, which
  // has no id, must not change.
  const auto sansId = ed::RemplirGrilleFeuilles(c.d, onglets, false);
  EXPECT_NE(sansId[0].nom, "812345");
  EXPECT_EQ(sansId[1].nom, lignes[1].nom);  // no id: the default name either way

  const talvo::dessin::EtatDessin e = talvo::dessin::EtatDessinParDefaut();
  std::vector<fs::path> ecrits;
  // The formats are flags joined with |, so one call can write several files for the same sheet.
  const int tous = ed::FormatZVQ | ed::FormatPDF | ed::FormatXML | ed::FormatHTML;
  for (int i = 0; i < 2; ++i) {
    // EcrireFichiersFeuille takes no sheet number: it writes the current sheet, so the tab has to
    // be activated first.
    onglets.Activer(i);
    ASSERT_TRUE(ed::EcrireFichiersFeuille(c.d, e, tous, "sortie" + std::to_string(i), ecrits));
  }
  // The list is added to, not replaced: 2 sheets of 4 formats leave 8 paths.
  ASSERT_EQ(ecrits.size(), 8u);
  EXPECT_EQ(ecrits[0], c.d.Racine / "TALVOtalvo" / "sortie0.zvq");
  // Index 5 is 4 files of the first sheet plus 1: the PDF comes second, after the .zvq, and each
  // format has its own folder.
  EXPECT_EQ(ecrits[5], c.d.Racine / "TALVOpdf" / "sortie1.pdf");
  for (const fs::path& p : ecrits) {
    ASSERT_TRUE(fs::exists(p)) << p;
    if (p.extension() == ".pdf") {
      // qpdf exits with 0 only when it finds neither errors nor warnings, so a file that merely
      // opens in a viewer is not enough.
      EXPECT_EQ(Executer({"/usr/bin/qpdf", "--check", p.string()}), 0) << p;
    }
    // xmllint runs without its HTML mode, so the HTML page must be well-formed XML as well.
    if (p.extension() == ".xml" || p.extension() == ".html") {
      EXPECT_EQ(Executer({"/usr/bin/xmllint", "--noout", p.string()}), 0) << p;
    }
    if (p.extension() == ".zvq") {
      // Read into a fresh binder, so nothing left in memory by the writer can hide a missing part.
      // The count of 1 shows that the file holds the active sheet alone, not the whole binder.
      talvo::test::Classeur relu;
      relu.d.CheminClasseur = p.string();
      ASSERT_TRUE(ChargerClasseur(relu.d)) << p;
      EXPECT_EQ(NombreFeuilles(relu.d), 1);
    }
  }
  EXPECT_TRUE(c.messages.shown.empty());
}

TEST(Conversion, NomsDeSortieHorsDossierRefuses) {
  DeuxFeuilles c;
  for (const char* nom : {"", "   ", "../x", "a/b", "..", "a\\b"}) {
    const auto p = ed::CheminSortie(c.d, ed::FormatPDF, nom);
    // Either outcome is accepted here, a refusal or a cleaned name, as long as the file lands
    // directly in the PDF folder; a path such as "a/b" kept as it is would have another parent.
    if (p) {
      EXPECT_EQ(p->parent_path(), c.d.Racine / "TALVOpdf") << nom;
    }
  }
  // The loop would let an empty name through if it gave a path in the folder, so its refusal is
  // checked apart.
  EXPECT_FALSE(ed::CheminSortie(c.d, ed::FormatPDF, "").has_value());
  std::vector<fs::path> ecrits;
  EXPECT_FALSE(
      ed::EcrireFichiersFeuille(c.d, talvo::dessin::EtatDessinParDefaut(), ed::FormatPDF, "  ", ecrits));
  // A refused name leaves the list of written files untouched and shows exactly one message.
  EXPECT_TRUE(ecrits.empty());
  EXPECT_EQ(c.messages.shown.size(), 1u);
}

// Formats and the identifier question first; an unlocked sheet asks; a marked one unmarks at once.
TEST(Conversion, Marquage) {
  DeuxFeuilles c;
  ed::LigneGrille l;
  // The two flags stand for a format being chosen and the id question being answered; either one
  // missing stops the marking with its own message.
  EXPECT_FALSE(ed::BasculerMarque(c.d, l, false, true));
  EXPECT_TRUE(c.messages.Contient(cp("Vous n'avez pas sélectionné le format de sortie.\r")));
  EXPECT_FALSE(ed::BasculerMarque(c.d, l, true, false));
  EXPECT_TRUE(
      c.messages.Contient(cp("Vous n'avez pas répondu à la question sur l'identifiant de la rencontre.\r")));
  // Cleared so that the count further down covers the confirmations alone.
  c.messages.shown.clear();
  // The answer is set before the call, because the question is asked and answered inside
  // BasculerMarque.
  c.messages.Repondre(talvo::MsgButton::No);
  EXPECT_FALSE(ed::BasculerMarque(c.d, l, true, true));
  EXPECT_FALSE(l.marquee);
  c.messages.Repondre(talvo::MsgButton::Yes);
  EXPECT_TRUE(ed::BasculerMarque(c.d, l, true, true));
  EXPECT_TRUE(l.marquee);
  ASSERT_EQ(c.messages.shown.size(), 2u);
  EXPECT_EQ(c.messages.shown[0].text, cp("Attention cette feuille n'est pas bloquée.\rConfirmez-vous?"));
  EXPECT_TRUE(ed::BasculerMarque(c.d, l, true, true));
  EXPECT_FALSE(l.marquee);
  l.verrouillee = true;
  EXPECT_TRUE(ed::BasculerMarque(c.d, l, true, true));
  // Still the two confirmations of No and Yes: neither unmarking nor marking a locked sheet has
  // asked anything.
  EXPECT_EQ(c.messages.shown.size(), 2u);
}

TEST(Conversion, CorpsParDefautOuReglages) {
  DeuxFeuilles c;
  talvo::test::OngletsTest onglets(c.d);
  // The current sheet decides who receives: with "X" it is team 1, so its label must come first in
  // the pair and in the mail's last lines.
  onglets.Activer(1);  // team X receives
  c.d.FeuilleCourante.TITREGENERAL = "Championnat";
  c.d.FeuilleCourante.DATERENCONTRE = "07/12/2025";
  const auto [recoit, visite] = ed::LibellesRencontre(c.d);
  EXPECT_EQ(recoit, LibelleEquipe(c.d, 1));
  const std::string corps = ed::CorpsCourrier(c.d);
  EXPECT_TRUE(corps.starts_with(
      "Bonjour\r\n\r\n" + cp("Veuillez trouver en pièces jointes les résultats de la rencontre suivante :") +
      "\r\nChampionnat\r\ndate : 07/12/2025\r\n"));
  EXPECT_TRUE(corps.ends_with(recoit + " / " + visite + "\r\n\r\n" +
                              cp("Bonne réception, salutations sportives.") + "\r\n"));
  // The settings folder must exist before the file can be written in it.
  fs::create_directories(talvo::CheminReglages(c.d.Racine).parent_path());
  talvo::FichierReglages f(c.d.Racine);
  ASSERT_TRUE(f.Ecrire(talvo::kNbLignesMessagerie, 2));
  ASSERT_TRUE(f.Ecrire(talvo::CleLigneMessagerie(0), std::string("Salut")));
  EXPECT_EQ(ed::CorpsCourrier(c.d), "Salut\r\n\r\n");
}

TEST(DetailClub, LectureEtLimites) {
  const auto c = ed::LireDetailClub(
      "<?xml version=\"1.0\" "
      "encoding=\"ISO-8859-1\"?><liste><club><nomcor>L\xe9on</nomcor><prenomcor>Ana</prenomcor>"
      "<mailcor>ana@club.fr</mailcor></club></liste>");
  ASSERT_TRUE(c.has_value());
  // Byte E9 is é both in ISO-8859-1 and in code page 1252, the encoding that cp gives for the
  // comparison.
  EXPECT_EQ(c->nom, cp("Léon"));
  EXPECT_EQ(c->mail, "ana@club.fr");
  // Well-formed, but with no club in it: that is no result, not an empty correspondent.
  EXPECT_FALSE(ed::LireDetailClub("<liste/>").has_value());
  EXPECT_FALSE(ed::LireDetailClub("pas du xml <").has_value());
  EXPECT_FALSE(ed::LireDetailClub(std::string(ed::kTailleMaxDetailClub + 1, ' ')).has_value());
  // The external entity names a local file. Both a refusal and a result without that file's
  // content pass; value_or turns the refusal into an empty correspondent so that one check serves
  // for both.
  EXPECT_FALSE(
      ed::LireDetailClub(
          "<!DOCTYPE l [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><l><c><mailcor>&e;</mailcor></c></l>")
          .value_or(ed::Correspondant{})
          .mail.starts_with("root"));
}

// Only teams without an address are asked for, by their club number; a failed answer changes nothing.
TEST(DetailClub, CorrespondantsManquants) {
  DeuxFeuilles c;
  talvo::test::OngletsTest onglets(c.d);
  onglets.Activer(0);
  // Team 0 already has an address, so it must cause no request and keep its value.
  c.d.EquipesCourantes[0].MAILCOR = "deja@club.fr";
  std::vector<std::string> demandes;
  ed::CompleterCorrespondants(
      c.d, [&](const std::string& mode, const std::string& service, const std::string& p) {
        demandes.push_back(mode + "|" + service + "|" + p);
        // The elements are named l and c here, liste and club in the test above: the reader does
        // not depend on those two names.
        return std::string(
            "<l><c><nomcor>N</nomcor><prenomcor>P</prenomcor><mailcor>x@club.fr</mailcor></c></l>");
      });
  EXPECT_EQ(demandes, (std::vector<std::string>{"M|xml_club_detail|&club=01750002"}));
  EXPECT_EQ(c.d.EquipesCourantes[0].MAILCOR, "deja@club.fr");
  EXPECT_EQ(c.d.EquipesCourantes[1].MAILCOR, "x@club.fr");
  c.d.EquipesCourantes[1].MAILCOR.clear();
  // An empty string plays the failed request; the address cleared just before must stay empty.
  ed::CompleterCorrespondants(
      c.d, [](const std::string&, const std::string&, const std::string&) { return std::string(); });
  EXPECT_EQ(c.d.EquipesCourantes[1].MAILCOR, "");
}
