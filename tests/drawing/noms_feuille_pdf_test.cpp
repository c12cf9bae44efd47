// The names on the sheet's PDF as a person reads them, whatever the code's layout: surnames in
// capitals with their accents and one apostrophe, a capital on each part of a hyphenated first name.
#include <gtest/gtest.h>

#include <QFile>
#include <filesystem>

#include "core/accesseurs.h"
#include "drawing/feuille_pdf.h"
#include "drawing/rendus_feuilles.h"
#include "feuilles_portrait.h"
#include "platform/cp1252.h"
#include "support/lecture_pdf.h"

namespace {

using namespace talvo::test;
using talvo::cp;

TEST(NomsFeuillePDF, CapitalesAccentueesEtPrenomsComposes) {
  // general landscape, professional portrait, three-block portrait
  for (int code : {4014, 6500, 8006}) {
    SCOPED_TRACE(code);
    FeuillePortrait s(code);
    TDATA& d = s.d;
    typeJoueur j = LireJoueur(d, CleJoueur(FeuillePortrait::F, 0, 0));
    j.NOM = cp("MüLLER");
    j.PRENOM = "Jean-paul";
    EcrireJoueur(d, j, CleJoueur(FeuillePortrait::F, 0, 0));
    d.JoueursCourants[0] = j;
    d.EquipesCourantes[0].NOMCAPITAINE = "D''ARTAGNAN";
    d.EquipesCourantes[0].PRENOMCAPITAINE = "Anne-sophie";
    d.FeuilleCourante.NOMJA = cp("LEFèVRE");
    d.FeuilleCourante.PRENOMJA = cp("élodie-marie");
    const talvo::dessin::EtatDessin e = EtatFeuille();
    const std::filesystem::path chemin = s.c.racine / "feuille.pdf";
    ASSERT_TRUE(talvo::dessin::CreerPDFFeuille(d, chemin, e, talvo::dessin::RendusPDFFeuilles(e)));
    QFile f(QString::fromStdString(chemin.string()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const auto pages = LirePDF(f.readAll());
    ASSERT_FALSE(pages.empty());
    const PagePDF& p = pages[0];
    for (const char* vu : {"MÜLLER", "Jean-Paul", "D'ARTAGNAN", "Anne-Sophie", "LEFÈVRE", "Élodie-Marie"})
      EXPECT_TRUE(p.Contient(vu)) << vu;
    for (const char* jamais : {"MüLLER", "Jean-paul", "D''ARTAGNAN", "Anne-sophie", "LEFèVRE"})
      EXPECT_FALSE(p.Contient(jamais)) << jamais;
  }
}

}  // namespace
