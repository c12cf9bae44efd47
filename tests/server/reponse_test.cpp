// The one reader of the server's answers and the lenient answer check.
#include "server/reponse.h"

#include <gtest/gtest.h>

#include "platform/cp1252.h"
#include "server/client_zuno.h"

TEST(ReponseServeur, ItemsEtChampsParNomOctetsGardes) {
  talvo::ReponseServeur r;
  ASSERT_TRUE(r.Lire(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<liste><equipe><libequipe>\xC9lan \x80 1</libequipe>"
      "<vide/></equipe><!-- note --><equipe><libequipe>B &amp; C</libequipe></equipe>texte</liste>"));
  EXPECT_EQ(r.NomRacine(), "liste");
  ASSERT_EQ(r.NombreItems(), 2u);
  EXPECT_EQ(r.Champ(0, "libequipe"), "\xC9lan \x80 1");
  EXPECT_EQ(r.Champ(0, "vide"), "");
  EXPECT_EQ(r.Champ(0, "absent"), "");
  EXPECT_EQ(r.Champ(1, "libequipe"), "B & C");
  EXPECT_EQ(r.Champ(5, "libequipe"), "");
  EXPECT_EQ(r.NomItem(1), "equipe");
}

TEST(ReponseServeur, LectureStricteVerificationIndulgente) {
  struct Cas {
    const char* texte;
    bool lue;
    bool valide;
  };
  const Cas cas[] = {
      {"", false, true},
      {"erreur4", false, true},
      {"  erreur2\r\n", false, true},
      {"<html><body><p>Erreur 500</p></body></html>", false, true},  // a web page is no answer
      {"<user><verification>1</user>", false, false},
      {"<a>", false, false},
      {"<user/><autre/>", false, true},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.texte);
    talvo::ReponseServeur r;
    EXPECT_EQ(r.Lire(k.texte), k.lue);
    if (!k.lue) {
      EXPECT_EQ(r.NombreItems(), 0u);
    }
    std::string raison;
    EXPECT_EQ(talvo::EstXMLvalide(k.texte, &raison), k.valide);
    if (!k.valide) {
      EXPECT_FALSE(raison.empty());
    }
  }
}

TEST(EncodageRequete, ValeursEtLiensDuServeur) {
  EXPECT_EQ(talvo::Parametre("nom", "a&b=c+d %#"), "&nom=a%26b%3Dc%2Bd%20%25%23");
  EXPECT_EQ(talvo::EncoderValeur("\xE9t\xE9"), "%C3%A9t%C3%A9");
  EXPECT_EQ(talvo::EncoderValeur("Az09-._~"), "Az09-._~");
  EXPECT_EQ(talvo::LienServeur("renc_id=12&equip_id1=3&tour 2 \"x\""),
            "renc_id=12&equip_id1=3&tour_2_%22x%22");
}

TEST(Authentification, SerieHorodatageEtCondensats) {
  talvo::SerieAleatoire a{3};
  EXPECT_EQ(talvo::TirerSerie(0, a), "");
  const std::string s = talvo::TirerSerie(15, a);
  ASSERT_EQ(s.size(), 15u);
  for (char ch : s) EXPECT_TRUE((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9')) << ch;
  talvo::AleatoireSur sur;
  EXPECT_NE(talvo::TirerSerie(15, sur), talvo::TirerSerie(15, sur));
  EXPECT_EQ(talvo::Horodatage(46000.5), "20251209120000000");
  EXPECT_EQ(talvo::Horodatage(46000.0 + 86399999.0 / 86400000.0), "20251209235959999");
  // RFC 1321 and RFC 2202 examples
  EXPECT_EQ(talvo::Md5Hexa("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(talvo::HmacSha1Hexa("Jefe", "what do ya want for nothing?"),
            "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79");
}

// A server text longer than a box keeps is cut after its last whole word and ends with "…", within
// the 200 characters; a text that fits is kept whole, with no mark.
TEST(ReponseServeur, TexteCoupeApresUnMotEntierEtMarque) {
  const std::string points = talvo::cp("…");
  auto mots = [](int n, const char* mot) {
    std::string t;
    for (int i = 0; i < n; ++i) t += (i > 0 ? " " : "") + std::string(mot);
    return t;
  };
  struct Cas {
    std::string texte;
    std::string attendu;
  };
  const Cas cas[] = {
      // 199 (40 words of 4 letters) and 200 characters fit
      {mots(40, "abcd"), mots(40, "abcd")},
      {mots(40, "abcd") + "e", mots(40, "abcd") + "e"},
      // 201: the last word does not fit, nor does its mark: it goes whole
      {mots(40, "abcd") + "ef", mots(39, "abcd") + points},
      // blanks after the limit are no text left out
      {mots(40, "abcd") + "e   \r\n ", mots(40, "abcd") + "e"},
      // a word that ends right at the limit leaves no room for the mark
      {mots(40, "abcd") + "e suite", mots(39, "abcd") + points},
      {mots(60, "erreur"), mots(28, "erreur") + points},
      // one word longer than the box: cut inside it, as nothing else can be shown
      {std::string(300, 'x'), std::string(199, 'x') + points},
      // markup around the words: the same cut
      {"<b>Attention erreur</b> : " + mots(50, "rencontre"),
       "Attention erreur : " + mots(18, "rencontre") + points},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.texte);
    const std::string lu = talvo::RaisonReponse(k.texte);
    EXPECT_EQ(lu, k.attendu);
    EXPECT_LE(lu.size(), 200u);
  }
  // a web page's title is cut the same way after its French line
  const std::string titre =
      talvo::ReponseLisible("<html><title>" + mots(50, "maintenance") + "</title></html>");
  EXPECT_EQ(titre.substr(titre.size() - points.size()), points);
  EXPECT_EQ(titre.substr(titre.size() - points.size() - 11, 11), "maintenance");
}
