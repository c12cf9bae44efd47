// The PDF file of the current sheet, as a user or a mail would get it.
#include "drawing/feuille_pdf.h"

#include <gtest/gtest.h>

#include <QFile>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "core/accesseurs.h"
#include "core/lettres.h"
#include "core/tables_classeur.h"
#include "core/tdata.h"
#include "drawing/images_signatures.h"
#include "drawing/recto.h"
#include "feuille_exemple.h"
#include "support/lecture_pdf.h"
#include "support/temp_root.h"

using namespace talvo::dessin;

namespace {

// Runs a shell command and returns its output, with stderr merged in so that a tool's error
// message shows up in the failing assertion. The exit code is dropped and a failed popen gives an
// empty string, so callers must look for a phrase that success prints.
std::string Commande(const std::string& cmd) {
  std::string out;
  FILE* p = popen((cmd + " 2>&1").c_str(), "r");
  if (!p) return out;
  char buf[512];
  while (fgets(buf, sizeof buf, p)) out += buf;
  pclose(p);
  return out;
}

// Copies the sample into the current-sheet members only; a test that needs rows in the binder
// tables writes them itself. The labels are set here because FeuilleExemple fills the libelle of
// DonneesRecto, not the LIBELLE of the teams.
void RemplirFeuille(TDATA& d, int code) {
  const DonneesRecto s = talvo::test::FeuilleExemple(code);
  d.FeuilleCourante = s.feuille;
  d.EquipesCourantes = s.equipes;
  d.JoueursCourants = s.joueurs;
  d.ScoresCourants = s.scores;
  d.EquipesCourantes[0].LIBELLE = "ASC Lumbres  1";
  d.EquipesCourantes[1].LIBELLE = "US Gravelines  1";
  d.EquipesCourantes[0].NUMEROEQUIPE = d.EquipesCourantes[1].NUMEROEQUIPE = 1;
}

}  // namespace

TEST(CreerPDFFeuille, FrontAndBackPagesInAValidFileWithEmbeddedFonts) {
  talvo::test::TempRoot racine;
  talvo::RecordingMessageService messages;
  TDATA d(racine.path(), messages);
  CreerTablesClasseur(d);
  RemplirFeuille(d, 205);
  const auto chemin = racine / "TALVOpdf" / "feuille.pdf";
  std::filesystem::create_directories(chemin.parent_path());
  { std::ofstream(chemin) << "ancienne feuille"; }  // a stale file is never left for the new sheet
  int versos = 0;
  RendusPDF rendus;
  // Only the back is supplied, so the front comes from the default renderer; the counter proves
  // that the back is drawn just once.
  rendus.verso = [&](TDATA&, Canevas& c) {
    ++versos;
    c.Texte("VERSO", 20, 20);
  };
  ASSERT_TRUE(CreerPDFFeuille(d, chemin, EtatDessinParDefaut(), rendus));
  EXPECT_EQ(versos, 1);
  EXPECT_LE(std::filesystem::file_size(chemin), 100u * 1024);
  QFile f(QString::fromStdString(chemin.string()));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray octets = f.readAll();
  const auto pages = talvo::test::LirePDF(octets);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_NEAR(pages[0].largeur, 297, 0.5);
  EXPECT_NEAR(pages[1].largeur, 297, 0.5);
  EXPECT_TRUE(pages[0].Contient("FEDERATION VORK DE TENNIS DE TABLE"));
  EXPECT_TRUE(pages[0].Contient("MARTIN"));
  EXPECT_TRUE(pages[1].Contient("VERSO"));
  const std::string info = Commande("pdfinfo '" + chemin.string() + "'");
  EXPECT_NE(info.find("Title:           TALVO\n"), std::string::npos) << info;
  const std::string check = Commande("qpdf --check '" + chemin.string() + "'");
  EXPECT_NE(check.find("No syntax or stream encoding errors found"), std::string::npos) << check;
  const std::string polices = Commande("pdffonts '" + chemin.string() + "'");
  EXPECT_NE(polices.find("LiberationSans"), std::string::npos) << polices;
  std::istringstream lignes(polices);
  std::string ligne;
  int vues = 0;
  for (int i = 0; std::getline(lignes, ligne); ++i) {
    // pdffonts prints a line of column names and a line of dashes before the fonts, hence the
    // first two are skipped.
    if (i < 2 || ligne.empty()) continue;
    ++vues;
    EXPECT_NE(ligne.find(" yes "), std::string::npos) << "not embedded: " << ligne;
  }
  // The loop checks nothing when the listing has no font rows; this count catches that.
  EXPECT_GT(vues, 0);
}

TEST(CreerPDFFeuille, FailuresAreReportedAndLeaveNoStaleFile) {
  talvo::test::TempRoot racine;
  talvo::RecordingMessageService messages;
  TDATA d(racine.path(), messages);
  RemplirFeuille(d, 205);
  // the target is a folder that cannot be replaced
  const auto dossier = racine / "pris";
  // The subfolder makes the target a non-empty folder, which a plain file removal or rename cannot
  // displace.
  std::filesystem::create_directories(dossier / "dedans");
  const talvo::Status s = CreerPDFFeuille(d, dossier, EtatDessinParDefaut());
  EXPECT_FALSE(s);
  EXPECT_FALSE(s.message.empty());
  // a missing folder
  EXPECT_FALSE(CreerPDFFeuille(d, racine / "absent" / "f.pdf", EtatDessinParDefaut()));
  // a sheet whose front has no renderer here fails instead of writing a half document, and the old
  // file at the target is not taken for it
  d.FeuilleCourante.GENREFEUILLE = 8006;
  const auto chemin = racine / "f.pdf";
  { std::ofstream(chemin) << "ancienne"; }
  EXPECT_FALSE(CreerPDFFeuille(d, chemin, EtatDessinParDefaut()));
  EXPECT_FALSE(std::filesystem::exists(chemin));
  // portrait first page for the nine-player sheet
  RendusPDF r;
  r.recto8006 = [](TDATA&, Canevas& c, bool) { c.Texte("RECTO", 20, 20); };
  // The same code and path now succeed because recto8006 is supplied. No back renderer is given,
  // yet a second page is expected: 210 mm wide for the portrait front, 297 mm for the landscape
  // back.
  ASSERT_TRUE(CreerPDFFeuille(d, chemin, EtatDessinParDefaut(), r));
  QFile f(QString::fromStdString(chemin.string()));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const auto pages = talvo::test::LirePDF(f.readAll());
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_NEAR(pages[0].largeur, 210, 0.5);
  EXPECT_NEAR(pages[1].largeur, 297, 0.5);
}

// Rows are written to the tables under keys built from the sheet id, then LireDonneesRecto
// combines them with the current-sheet members. The writes must come before the read, and F must
// be the id of the current sheet.
TEST(LireDonneesRecto, GamesPlayersLettersAndMarksOfTheCurrentSheet) {
  talvo::test::TempRoot racine;
  talvo::RecordingMessageService messages;
  TDATA d(racine.path(), messages);
  CreerTablesClasseur(d);
  RemplirFeuille(d, 205);
  const int F = d.FeuilleCourante.IDFEUILLE;
  typeJoueur j;
  j.NOM = "garcia";
  j.PRENOM = "ana maria";
  EcrireJoueur(d, j, CleJoueur(F, 0, 0));
  typeJoueur r;
  r.NOM = "remplace";
  r.PRENOM = "eric";
  EcrireJoueur(d, r, CleJoueur(F, 1, 3));
  typePartie p;
  p.GENRE = "S";
  p.IDJOUEURA = CleJoueur(F, 0, 0);
  p.IDJOUEURX = CleJoueur(F, 1, 0);
  // The X side names two players: index 0, for whom this test writes no row, and the replacement
  // at index 3, whose name and letter Z are expected on the front.
  p.IDREMPLACANTX = CleJoueur(F, 1, 3);
  p.LETTREX = "W";
  p.LETTREREMPLACANTX = "Z";
  EcrirePartie(d, p, ClePartie(F, 1));
  typeReserve res;
  res.GENRERESERVE = 2;
  res.NOTERESERVE = "note";
  EcrireReserve(d, res, CleReserve(F, 1));
  typeCarton carte;
  // Team 1, player 1 lands in carton[1][1], where the two marks set below join as J+R1.
  carte.NOMPRENOM = "LEROY Marc";
  carte.NROEQUIPE = 1;
  carte.NROJOUEUR = 1;
  carte.JAUNE = 1;
  carte.JAUNEROUGE1 = 1;
  EcrireCarton(d, carte, CleCarton(F, 2));
  d.EquipesCourantes[0].LIBELLE = "";
  d.EquipesCourantes[0].CLUBCOURT = "ASC";
  d.EquipesCourantes[0].NUMEROEQUIPE = 2;
  d.EquipesCourantes[0].NUMEROENTENTE = "07620099";
  d.EquipesCourantes[0].ENTENTECOURT = "ESL";
  const DonneesRecto s = LireDonneesRecto(d);
  // One game was written, yet five are expected: the list does not shrink to the rows present.
  ASSERT_EQ(s.parties.size(), 5u);
  EXPECT_EQ(s.libelle[0], "ASC - ESL  2");
  EXPECT_EQ(s.carton[1][1], "J+R1");
  EXPECT_TRUE(s.cartons);
  EXPECT_EQ(s.parties[0].joueurA.NOM, "GARCIA");
  EXPECT_EQ(s.parties[0].joueurX.NOM, "REMPLACE");  // the replacement plays
  EXPECT_TRUE(s.reclamations);
  EXPECT_FALSE(s.reserves);
  EXPECT_EQ(s.lettresEquipe[0], LettresEquipe(205, 0));
  // LettreJoueur counts players from 1, the structure from 0.
  EXPECT_EQ(s.lettreJoueur[1][0], LettreJoueur(1, 1, 205));
  EXPECT_EQ(s.libelle[1], "US Gravelines  1");
  talvo::dessin::CanevasEnregistreur c;
  DessinerFeuilleRecto(s, c, EtatDessinParDefaut());
  EXPECT_EQ(c.Textes("GARCIA Ana Maria").size(), 1u);
  EXPECT_EQ(c.Textes("Z").size(), 1u);
  // an unknown code: a format of zeros, titles and footer still drawn, nothing thrown
  d.FeuilleCourante.GENREFEUILLE = 1;
  d.FeuilleCourante.MANCHESGAGNANTES = -7;
  talvo::dessin::CanevasEnregistreur z;
  // This overload takes d itself, so the changed code and the negative number of sets go through
  // the reading as well as the drawing.
  DessinerFeuilleRecto(d, z, EtatDessinParDefaut());
  EXPECT_EQ(z.Textes("FEDERATION VORK DE TENNIS DE TABLE").size(), 1u);
  EXPECT_EQ(z.Textes("version 3.1").size(), 1u);
}
