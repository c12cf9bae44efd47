// The results body of a sheet as the server receives it, the multipart form of its PDF, and the
// upload of the selected sheets against the stand-in server: certificate, results, PDF, mail and
// read-back offer, each step in its box, a failed sheet sparing the next.
#include "server/remontee.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>

#include "core/accesseurs.h"
#include "core/classeur.h"
#include "core/feuille_courante.h"
#include "core/onglets.h"
#include "core/reglages.h"
#include "core/tdata.h"
#include "platform/atomic_file.h"
#include "platform/table.h"
#include "server/identification.h"
#include "support/client_central.h"

namespace fs = std::filesystem;
using talvo::cp;
using talvo::test::ClientCentral;
using talvo::test::Contient;

namespace {

// Sheet 1, code 205 (2 players, games AX, BY, double, AY, BX), every part of the body filled.
void FeuilleComplete(TDATA& d, int F = 1, int id = 777) {
  talvo::test::FeuilleBuilder b(d);
  b.Feuille(F, 205, "A").Joueurs(0, 3).Joueurs(1, 2);
  // This is a reference to the current sheet, so the fields below change memory only until
  // EnregistrerFeuille writes them to the tables. The reload at the end of the function reads them
  // back from there.
  typeFeuille& f = d.FeuilleCourante;
  f.IDrencontre = id;
  f.NUMEROLICENCEJA = "7512345";
  f.NOMJA = "ARBITRE";
  f.DATERENCONTRE = "09/12/2025";
  f.IDequipe1 = 5001;
  f.IDequipe2 = 5002;
  f.VERSION = "1.2.3.4";
  f.VERROU = 1;
  f.ORGANISME = "D75";
  EnregistrerFeuille(d, F);
  for (int s = 0; s < 2; ++s) {
    typeEquipe e = LireEquipe(d, CleEquipe(F, s));
    e.NUMEROLICENCECAPITAINE = s == 0 ? "7500010" : "7500020";
    // The totals are set by hand to 3 and 1, while the four games below give two to each side. The
    // body is expected to say 3 and 1: it sends the stored totals and does not count the games
    // again.
    e.TOTALPOINTS = s == 0 ? 3 : 1;
    e.MAILCOR = s == 0 ? "a@club.fr" : "x@club.fr";
    // The dots of "P.P.C. 1" matter to the mail test, where the subject shows them as underscores.
    e.LIBELLE = s == 0 ? "P.P.C. 1" : "ASL 1";
    EcrireEquipe(d, e, CleEquipe(F, s));
  }
  // The players are given by their line in the team, from 0. For ra, dbla and dblx, -1 means
  // nobody and is stored as key 0; a partner on side A is also what makes the game a double.
  auto partie = [&](int n, int a, int ra, int x, int dbla, int dblx) {
    typePartie p = LirePartie(d, ClePartie(F, n));
    p.IDJOUEURA = CleJoueur(F, 0, a);
    p.IDREMPLACANTA = ra >= 0 ? CleJoueur(F, 0, ra) : 0;
    p.IDJOUEURX = CleJoueur(F, 1, x);
    p.IDJOUEURDBLA = dbla >= 0 ? CleJoueur(F, 0, dbla) : 0;
    p.IDJOUEURDBLX = dblx >= 0 ? CleJoueur(F, 1, dblx) : 0;
    p.GENRE = dbla >= 0 ? "D" : "S";
    EcrirePartie(d, p, ClePartie(F, n));
  };
  partie(1, 0, -1, 0, -1, -1);
  partie(2, 1, -1, 1, -1, -1);
  partie(3, 0, 2, 0, 1, 1);  // line 3 replaces line 1 in the double
  partie(4, 0, -1, 1, -1, -1);
  // A set is written from A's side, negative when X wins it. The four games cover the result codes
  // expected in the body: 2 for A's forfeit, 3 for X's, 1 for a game won by A, and 0 for one won
  // by X, here because A gave up.
  b.Score(1, {"-11", "-11", "-11"}, 0, 1, PARTIE_FORFAIT_A)
      .Score(2, {"11", "11", "11"}, 1, 0, PARTIE_FORFAIT_X)
      .Score(3, {"11", "-9", "11", "11"}, 1, 0)
      .Score(4, {"11", "-5"}, 0, 1, PARTIE_ABANDON_A);
  typeCarton c;
  c.NOMPRENOM = "NOMA1 Prenom A1";
  c.NROEQUIPE = 0;
  c.NROJOUEUR = 0;
  c.JAUNEROUGE1 = 1;
  c.MOTIF = "retard";
  EcrireCarton(d, c, CleCarton(F, 0));
  c.NOMPRENOM = "NOMX2 Prenom X2";
  c.NROEQUIPE = 1;
  c.NROJOUEUR = 1;
  // The same card variable is used three times, so the colour of the card before has to be
  // cleared, or it would be written again on the next one.
  c.JAUNEROUGE1 = 0;
  c.JAUNEROUGE2 = 1;
  c.MOTIF = "geste";
  EcrireCarton(d, c, CleCarton(F, 1));
  c.JAUNEROUGE2 = 0;
  // Two colours on one card give two tabcartoncouleur entries, JAUNE before ROUGE, for a single
  // licence and a single reason.
  c.ROUGE = 1;
  c.JAUNE = 1;
  c.MOTIF = "insulte";
  EcrireCarton(d, c, CleCarton(F, 2));
  typeReserve r;
  r.NOTERESERVE = "reserve";
  r.GENRERESERVE = 1;
  EcrireReserve(d, r, CleReserve(F, 0));
  r.NOTERESERVE = "reclamation";
  // The kind decides which flag the body raises: 1 gives reserve=1 and 2 gives reclamation=1.
  r.GENRERESERVE = 2;
  EcrireReserve(d, r, CleReserve(F, 1));
  EcrireVerso(d, {F, "rapport du JA"}, F);
  // back referees: two of this sheet, one without licence, one on the front, one of sheet 2;
  // a window's filter hides them all
  talvo::Table& t = d.CDSarbitres;
  auto arbitre = [&](int cle, const char* licence, int verso) {
    const int r2 = t.AppendRow();
    t.Set(r2, "IDARBITRE", talvo::Value{int32_t{cle}});
    t.Set(r2, "NUMLICENCE", talvo::Value{std::string(licence)});
    t.Set(r2, "VERSO", talvo::Value{int32_t{verso}});
  };
  arbitre(CleArbitre(F, 1), "7600002", 1);
  arbitre(CleArbitre(F + 1, 0), "7600009", 1);
  arbitre(CleArbitre(F, 0), "7600001", 1);
  arbitre(CleArbitre(F, 2), "  ", 1);
  arbitre(CleArbitre(F, 3), "7600003", 0);
  // An ASSERT leaves only the function it stands in. If the filter were refused, the signatures
  // and the reload below would be skipped, and the calling test would go on with a sheet half
  // filled.
  ASSERT_TRUE(t.SetFilterText("IDARBITRE = 1"));
  t.SetFiltered(true);
  talvo::Table& sg = d.CDSsignatures;
  for (int code = 1; code <= 10; ++code) {
    const int r3 = sg.AppendRow();
    sg.Set(r3, "IDfeuille", talvo::Value{int32_t{F}});
    sg.Set(r3, "CODE", talvo::Value{int32_t{code}});
    sg.Set(r3, "SIGNATURE", talvo::Value{std::string("signe")});
  }
  // Loads the sheet back as the current one. The variants change FeuilleCourante and
  // EquipesCourantes after this point, and the body must follow those values in memory.
  ChargerFeuille(d, F);
}

struct Corps : ::testing::Test {
  talvo::test::Classeur c;
  // In order: the certificate, the flag sent as adminorga, the application's id and its key. The
  // key itself does not appear in the body; it serves only to compute ccontrole.
  talvo::ContexteRemontee cx{"ABCDEFGHIJKL", true, "TA001", "cle-essai"};
  void SetUp() override { FeuilleComplete(c.d); }
  std::string Corps_() { return talvo::ConstruireRequeteRemontee(c.d, cx); }
};

}  // namespace

TEST_F(Corps, FeuilleCompleteDonneLeCorpsAttendu) {
  const std::string controle = talvo::HmacSha1Hexa(talvo::Md5Hexa("cle-essai"), "ABCDEFGHIJKL");
  const std::string attendu =
      "idrencontre=777&ja=7512345&daterencontre=09/12/2025&idcontrole=ABCDEFGHIJKL&idapplication=TA001"
      "&ccontrole=" +
      controle +
      "&idequipea=5001&idequipex=5002&capitaineA=7500010&capitaineX=7500020&scorea=3&scorex=1"
      "&tabcompoa[]=9001001&tabcompox[]=9001101&tabcompoa[]=9001002&tabcompox[]=9001102"
      "&tabpartiea[]=9001001&tabpartiex[]=9001101&tabresult[]=2&tabmanche[]=-11 -11 -11"
      "&tabpartiea[]=9001002&tabpartiex[]=9001102&tabresult[]=3 &tabmanche[]=11 11 11"
      "&tabpartiea[]=9001003|9001002&tabpartiex[]=9001101|9001102&tabresult[]=1&tabmanche[]=11 -9 11 11"
      "&tabpartiea[]=9001001&tabpartiex[]=9001102&tabresult[]=0&tabmanche[]=11 -5"
      "&tabarbitre[]=7600002&tabarbitre[]=7600001"
      "&tabcartonlicence[]=9001001&tabcartoncouleur[]=JAUNEROUGE&tabcartonmotif[]=retard"
      "&tabcartonlicence[]=9001102&tabcartoncouleur[]=JAUNEROUGE&tabcartonmotif[]=geste"
      "&tabcartonlicence[]=9001102&tabcartoncouleur[]=JAUNE&tabcartoncouleur[]=ROUGE&tabcartonmotif[]=insulte"
      "&verso=1&reserve=1&reclamation=1&carton=1&rapportJA=1&feuille_signee=1&origine=TALVO "
      "1.2.3.4&adminorga=1";
  EXPECT_EQ(Corps_(), attendu);
  // the window's filter is off after the reading
  EXPECT_FALSE(c.d.CDSarbitres.Filtered());
}

TEST_F(Corps, Variantes) {
  struct Cas {
    const char* nom;
    std::function<void(TDATA&)> changer;
    std::vector<std::string> presents, absents;
  };
  // A forfeit (1) sends F as that team's score and empties its line-up; an exempt team (2) empties
  // both scores. In either case no game is sent, even though the sheet still holds four.
  const std::vector<Cas> cas = {
      {"forfait X",
       [](TDATA& d) { d.EquipesCourantes[1].FORFAIT = 1; },
       {"&scorea=3&scorex=F&", "&tabcompoa[]=9001001&tabcompox[]=&tabcompoa[]=9001002&tabcompox[]=&"},
       {"tabpartiea", "tabresult"}},
      {"A exempt",
       [](TDATA& d) { d.EquipesCourantes[0].FORFAIT = 2; },
       {"&scorea=&scorex=&", "&tabcompoa[]=9001001&tabcompox[]=&"},
       {"tabpartiea"}},
      // each team under its own server id whichever side receives (the tick chose them, and a
      // swapped tick sent each team's results under the other's id)
      {"lettre X",
       [](TDATA& d) { d.FeuilleCourante.LETTRECLUBRECEVANT = "X"; },
       {"&idequipea=5001&idequipex=5002&"},
       {"&idequipea=5002"}},
      {"sans certificat", [](TDATA&) {}, {"&idcontrole=****&idapplication=TA001&ccontrole=****&"}, {}},
      {"0 envoye vide",
       [](TDATA& d) { d.FeuilleCourante.IDequipe1 = 0; },
       {"&idequipea=&idequipex=5002&"},
       {}},
      {"motif encode une fois",
       [](TDATA& d) {
         // The accent starts as one byte of the code page and leaves as the two UTF-8 bytes
         // %C3%A9. The "%" must come out as %25: a second encoding would give %2525, and no
         // encoding would let "&" and "=" cut the parameter in two. Spaces stay as they are.
         typeCarton k = LireCarton(d, CleCarton(1, 0));
         k.MOTIF = cp("é & x=1+2#%");
         EcrireCarton(d, k, CleCarton(1, 0));
       },
       {"&tabcartonmotif[]=%C3%A9 %26 x%3D1%2B2%23%25&"},
       {}},
  };
  for (const Cas& k : cas) {
    // The full sheet is built again before each change, so that every case starts from the same
    // point. Rows such as the referees pile up meanwhile, which is why the cases look for pieces
    // of the body and not for the whole.
    FeuilleComplete(c.d);
    k.changer(c.d);
    talvo::ContexteRemontee x = cx;
    // This case changes the context, not the sheet, so it is picked out by its name. With "****"
    // for the certificate, ccontrole is "****" too instead of a digest.
    if (std::string(k.nom) == "sans certificat") x.certificat = "****";
    const std::string corps = talvo::ConstruireRequeteRemontee(c.d, x);
    for (const std::string& p : k.presents) EXPECT_TRUE(Contient(corps, p)) << k.nom << "\n" << corps;
    for (const std::string& a : k.absents) EXPECT_FALSE(Contient(corps, a)) << k.nom << "\n" << corps;
  }
}

TEST(Multipart, DispositionEtOctets) {
  // The length is given because the zero byte would otherwise end the string after "%PDF". The
  // form must carry that byte and 0xFF unchanged.
  const std::string pdf("%PDF\0\xff fin", 10);
  const talvo::ContexteRemontee cx{"CERT", false, "TA001", "k"};
  const std::string b = talvo::ConstruireMultipart(pdf, "777_CERT.pdf", 777, cx);
  const std::string B = std::string("--") + talvo::kFrontiereMultipart + "\r\n";
  // The PDF comes first and the plain fields after it. Each part opens with "--" and the boundary,
  // and an empty line parts its headers from its content; without that line the content would be
  // read as headers.
  const std::string tete =
      B +
      "Content-Disposition: form-data; name=\"feuillerencontre\"; filename=\"777_CERT.pdf\"\r\n"
      "Content-Type: application/pdf\r\n\r\n" +
      pdf + "\r\n" + B + "Content-Disposition: form-data; name=\"idrencontre\"\r\n\r\n777\r\n";
  EXPECT_EQ(b.substr(0, tete.size()), tete);
  // The last boundary ends with two more dashes, the mark that closes a multipart body.
  const std::string fin = std::string("\r\n\r\n--") + talvo::kFrontiereMultipart + "--\r\n";
  EXPECT_EQ(b.substr(b.size() - fin.size()), fin);
  EXPECT_TRUE(
      Contient(b, "name=\"ccontrole\"\r\n\r\n" + talvo::HmacSha1Hexa(talvo::Md5Hexa("k"), "CERT") + "\r\n"));
  // the file's name keeps letters and digits of the certificate's first ten
  EXPECT_EQ(talvo::FichierPDFRemontee("/r", 123456, "AB/../CD12345678901234567890123").filename(),
            "123456_ABCD12.pdf");
}

TEST(FichierRequete, NomEtLignes) {
  // An underscore is added before the extension, so the request written beside an export cannot
  // overwrite it. A name without an extension gives the same result.
  EXPECT_EQ(talvo::NomFichierRequete("/t/Export_Poule A.txt"), fs::path("/t/Export_Poule A_.txt"));
  EXPECT_EQ(talvo::NomFichierRequete("/t/Export_Poule A"), fs::path("/t/Export_Poule A_.txt"));
  talvo::test::Classeur c;
  const fs::path f = c.racine / "r.txt";
  ASSERT_TRUE(talvo::EcrireRequeteRemontee(f, "idrencontre=7&ja=&origine=TALVO 1"));
  std::string t;
  ASSERT_TRUE(talvo::LireFichier(f, t));
  // Each "&" becomes a line break and the last parameter ends with one too. A parameter without a
  // value keeps its line, "ja=".
  EXPECT_EQ(t, "idrencontre=7\r\nja=\r\norigine=TALVO 1\r\n");
}

namespace {

const std::string kCertificat = "/sportif/apirencontre/info_rencontre.php";
const std::string kResultats = "/sportif/apirencontre/traitement_rencontre.php";
const std::string kPDF = "/sportif/apirencontre/file_upload.php";
// The 41 bytes include a zero and a 0xFF, and end without a line break: whatever treats the PDF as
// text, or adds a final newline, changes what the server receives.
const std::string kOctetsPDF("%PDF-1.4 essai\0\xff\r\n%%EOF sans fin de ligne", 41);

// The receiving team's id, 5001, is the IDequipe1 of the sheets, so team A is the receiving side
// for the server. A sheet ticked the other way disagrees with this answer.
std::string Certificat(const char* id) {
  return std::string("<rencontre><match><idcontrole>") + id +
         "</idcontrole></match><recevant><idequipe>5001</idequipe><club>01750001</club></"
         "recevant><visiteur><club>"
         "01750002</club></visiteur></rencontre>";
}

// Each hook stands for a window or a service of the program and records what it was asked. A test
// ticks rows in lignes, calls Exporter, then looks at the boxes, the mails, the count of
// read-backs and the requests the server received.
struct Envoi : ClientCentral {
  talvo::EtatConnexion e;
  talvo::HotesRemontee h;
  std::vector<talvo::LigneRemontee> lignes;
  int relectures = 0;
  struct Courrier {
    std::string sujet;
    std::vector<std::string> dest;
    std::vector<fs::path> pieces;
  };
  std::vector<Courrier> courriers;

  void SetUp() override {
    ClientCentral::SetUp();
    fs::create_directories(c.racine / "TALVOclasseur");
    c.d.CheminClasseur = c.racine / "TALVOclasseur" / "journee.zvq";
    FeuilleComplete(c.d, 1, 777);
    FeuilleComplete(c.d, 2, 778);
    EnregistrerClasseur(c.d, 0);
    // Tabs count from 0 and sheet keys from 1: tab 0 is sheet 1, match 777, and tab 1 is sheet 2,
    // match 778.
    h.selectionner = [this](int t) { talvo::ActiverOnglet(c.d, t); };
    h.creerPDF = [](const fs::path& p) { return talvo::EcrireFichierAtomique(p, kOctetsPDF); };
    h.smtp = [] { return true; };
    h.relecture = [this] { ++relectures; };
    h.messagerie = [this](const std::string& s, const std::vector<std::string>& d,
                          const std::vector<fs::path>& p) {
      courriers.push_back({s, d, p});
    };
    serveur.Repondre(kCertificat, Certificat("ABCDEFGHIJKLMN"));
    serveur.Repondre(
        kResultats, cp("<rencontre><traitement>1</traitement><message>Score enregistré</message><vide></vide>"
                       "<suite>Classement mis à jour</suite></rencontre>"));
    serveur.Repondre(kPDF, "<rencontre><traitement>1</traitement></rencontre>");
    // The rows are a copy of the sheets as they are at this moment. A test that changes a sheet
    // afterwards has to fill the grid again, or the export works on old rows.
    lignes = talvo::RemplirGrilleRemontee(c.d, 2, h);
    fs::create_directories(c.racine / "TALVOconfig");
  }

  void Exporter() { talvo::ExporterLignes(c.d, *client, e, "", "cle", lignes, h); }

  // The boxes shown: caption, then text.
  std::vector<std::pair<std::string, std::string>> Boites() {
    std::vector<std::pair<std::string, std::string>> b;
    for (const talvo::Message& m : c.messages.shown) b.emplace_back(m.caption, m.text);
    c.messages.shown.clear();
    return b;
  }
};

}  // namespace

TEST_F(Envoi, FeuilleBloqueePasseLesTroisEtapes) {
  ASSERT_EQ(lignes.size(), 2u);
  EXPECT_EQ(lignes[0].feuille, "Feuille 1");
  EXPECT_EQ(lignes[0].sel.bloquee, "*");
  EXPECT_EQ(lignes[0].idRencontre, 777);
  talvo::BasculerLigne(c.d, lignes[0]);
  EXPECT_TRUE(lignes[0].Selectionnee());
  Exporter();
  const auto b = Boites();
  ASSERT_GE(b.size(), 5u);
  EXPECT_EQ(b[0].first, "Recherche du certificat");
  EXPECT_EQ(b[1].first, cp("Remontée des résultats"));
  // The box joins the texts of the answer, one per line. The empty element between the message and
  // what follows leaves no blank line.
  EXPECT_EQ(b[1].second, cp("feuille : Feuille 1\r\rRésultats remontés\r\rScore enregistré\rClassement mis à "
                            "jour\r\rla remontée va se "
                            "poursuivre avec l'export du PDF\r"))
      << b[1].second;
  EXPECT_EQ(b[2].first, cp("Remontée du PDF"));
  EXPECT_EQ(b[2].second, cp("feuille : Feuille 1\r\rFeuille au format PDF sauvegardée sur le serveur\r"));
  EXPECT_EQ(b.back().second, cp("Terminé"));
  EXPECT_EQ(lignes[0].resultats, "ok");
  EXPECT_EQ(lignes[0].pdf, "ok");
  EXPECT_EQ(relectures, 1);
  // the server checked the control digests and read the file's exact bytes; nothing is left
  const auto r = serveur.Requetes();
  // Three requests and no more: certificate, results, PDF. The order is needed, since the results
  // and the PDF both carry the certificate obtained first.
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[1].chemin, kResultats);
  EXPECT_TRUE(Contient(r[1].parametres,
                       "idrencontre=777&ja=7512345&daterencontre=09/12/2025&idcontrole=ABCDEFGHIJKLMN"));
  EXPECT_EQ(r[2].chemin, kPDF);
  EXPECT_EQ(r[2].fichier, kOctetsPDF);
  EXPECT_TRUE(Contient(
      r[2].champs, "filename=777_ABCDEFGHIJ.pdf\nidrencontre=777\nadminorga=0\nidcontrole=ABCDEFGHIJKLMN\n"))
      << r[2].champs;
  EXPECT_TRUE(Contient(r[2].entetes, "Accept:"));
  EXPECT_TRUE(
      Contient(r[2].entetes, "text/html,application/xhtml+xml,application/xml;q=0.9,image/webp,*/*;q=0.8"))
      << r[2].entetes;
  // The certificate has 14 characters and the name keeps the first ten, ABCDEFGHIJ. The PDF is
  // only a passing copy and is removed once sent.
  EXPECT_FALSE(fs::exists(c.racine / "TALVOzuno" / "777_ABCDEFGHIJ.pdf"));
  // the mail of the sheet: subject, both correspondents and the referee's address, both files
  ASSERT_EQ(courriers.size(), 1u);
  EXPECT_EQ(courriers[0].sujet, "envoi rencontre P_P_C_ 1 / ASL 1");
  // The receiving club comes first. The sheet has no address for its referee, so the list stops at
  // two, without an empty entry.
  EXPECT_EQ(courriers[0].dest, (std::vector<std::string>{"a@club.fr", "x@club.fr"}));
  ASSERT_EQ(courriers[0].pieces.size(), 2u);
  EXPECT_EQ(courriers[0].pieces[0].extension(), ".zvq");
  EXPECT_EQ(courriers[0].pieces[1].extension(), ".pdf");
}

TEST_F(Envoi, FeuilleNonBloqueeRefuseeEtSesRaisons) {
  talvo::ActiverOnglet(c.d, 0);
  c.d.FeuilleCourante.VERROU = 0;
  EnregistrerFeuille(c.d, 1);
  lignes = talvo::RemplirGrilleRemontee(c.d, 2, h);
  // The row can still be ticked; it is the export that finds the sheet unblocked, says so, unticks
  // it and marks it "int".
  talvo::BasculerLigne(c.d, lignes[0]);
  Exporter();
  auto b = Boites();
  ASSERT_GE(b.size(), 2u);
  EXPECT_EQ(b[0].first, "Recherche du certificat");
  EXPECT_EQ(b[0].second, cp("feuille : Feuille 1\r\rLa feuille n'est pas bloquée\r"));
  EXPECT_EQ(lignes[0].sel.refus, "int");
  EXPECT_FALSE(lignes[0].Selectionnee());
  // a double click gives the reasons, nothing toggled; the buttons leave it alone
  talvo::BasculerLigne(c.d, lignes[0]);
  b = Boites();
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(b[0].second,
            cp("Feuille 1\rLa feuille n'est pas bloquée\rRemontée des résultats impossible\r\r"
               "Feuille 1\rLe certificat n'a pas été récupéré\r- avez-vous le droit de remonter les "
               "résultats ?\r- date de traitement dépassée ?\r- version limitée où il est impossible de "
               "remonter la feuille d'une équipe exempte?\r\rRemontée des résultats impossible\r\r"));
  // The 1 ticks the rows, except those already refused: the second row is taken and the first
  // stays as it was.
  talvo::CocherLignes(lignes, 1);
  EXPECT_FALSE(lignes[0].Selectionnee());
  EXPECT_TRUE(lignes[1].Selectionnee());
}

TEST_F(Envoi, RefusDesResultatsEtDuPDF) {
  talvo::BasculerLigne(c.d, lignes[0]);
  talvo::BasculerLigne(c.d, lignes[1]);
  // An answer keyed on a match number wins over the general one for the same path. Sheet 1 is
  // refused here, while sheet 2 still has its results accepted and fails later, on its PDF.
  serveur.Repondre(kResultats + "#idrencontre=777",
                   "<rencontre><traitement>0</traitement><erreur>date depassee</erreur></rencontre>");
  // a refused PDF whose children say nothing still gets its box
  serveur.Repondre(kPDF, "<rencontre><traitement>0</traitement><a></a></rencontre>");
  Exporter();
  const auto b = Boites();
  std::vector<std::string> rouges;
  for (const auto& m : b) rouges.push_back(m.second);
  EXPECT_TRUE(std::find(rouges.begin(), rouges.end(), "feuille : Feuille 1\r\rdate depassee\r") !=
              rouges.end());
  EXPECT_TRUE(std::find(rouges.begin(), rouges.end(),
                        cp("feuille : Feuille 2\r\rPDF non sauvegardé, il faudra recommencer\r\r")) !=
              rouges.end());
  EXPECT_EQ(lignes[0].resultats, "");
  EXPECT_EQ(lignes[1].resultats, "ok");
  EXPECT_EQ(lignes[1].pdf, "");
  // Neither sheet reached the end, so there is no read-back and no mail, although the results of
  // the second were accepted.
  EXPECT_EQ(relectures, 0);
  EXPECT_TRUE(courriers.empty());
  EXPECT_FALSE(fs::exists(c.racine / "TALVOzuno" / "778_ABCDEFGHIJ.pdf"));
}

TEST_F(Envoi, UnRefusSansRaisonLeDit) {
  talvo::CocherLignes(lignes, 1);
  serveur.Repondre(kResultats + "#idrencontre=777",
                   "<rencontre><traitement>0</traitement><erreur>  </erreur></rencontre>");
  // The first refusal has a reason made of blanks and this one has none at all. Both must lead to
  // the same sentence, or the user would see an empty box.
  serveur.Repondre(kResultats + "#idrencontre=778", "<rencontre><traitement>0</traitement></rencontre>");
  Exporter();
  std::vector<std::string> rouges;
  for (const auto& m : Boites()) rouges.push_back(m.second);
  for (const char* feuille : {"Feuille 1", "Feuille 2"})
    EXPECT_TRUE(std::find(rouges.begin(), rouges.end(),
                          cp("feuille : ") + feuille +
                              cp("\r\rLe serveur a refusé les résultats sans en donner la raison.\r")) !=
                rouges.end())
        << feuille << testing::PrintToString(rouges);
  EXPECT_EQ(lignes[0].resultats, "");
  EXPECT_EQ(lignes[1].resultats, "");
}

TEST_F(Envoi, ReponseIllisiblePourLaPremiereEpargneLaSeconde) {
  talvo::CocherLignes(lignes, 1);
  // The document stops before its closing tags, although it already says 1. It must not count as
  // accepted, and the second sheet must still go through all its steps.
  serveur.Repondre(kResultats + "#idrencontre=777", "<rencontre><traitement>1");
  Exporter();
  EXPECT_EQ(lignes[0].resultats, "");
  EXPECT_EQ(lignes[1].resultats, "ok");
  EXPECT_EQ(lignes[1].pdf, "ok");
  EXPECT_TRUE(c.messages.Contient(cp("Terminé")));
}

TEST_F(Envoi, SansOptionMessagerieLaRelectureResteOfferte) {
  talvo::FichierReglages r(c.d.Racine);
  // With these two options at 0 no mail is made, yet the read-back is still offered: the one does
  // not depend on the other.
  ASSERT_TRUE(r.Ecrire(talvo::CleExpedition(1), 0));
  ASSERT_TRUE(r.Ecrire(talvo::CleExpedition(4), 0));
  talvo::BasculerLigne(c.d, lignes[0]);
  Exporter();
  EXPECT_TRUE(courriers.empty());
  EXPECT_EQ(relectures, 1);
}

TEST_F(Envoi, ChoixDesDestinatairesEtDesPieces) {
  talvo::FichierReglages r(c.d.Racine);
  ASSERT_TRUE(r.Ecrire(talvo::CleExpedition(2), 0));  // no PDF
  ASSERT_TRUE(r.Ecrire(talvo::CleExpedition(5), 0));  // not the receiving club
  talvo::ActiverOnglet(c.d, 0);
  c.d.FeuilleCourante.EMAILJA = "ja@ligue.fr";
  EnregistrerFeuille(c.d, 1);
  talvo::BasculerLigne(c.d, lignes[0]);
  Exporter();
  ASSERT_EQ(courriers.size(), 1u);
  // The receiving club is left out by its option. The referee's address, now filled in, comes
  // after the clubs.
  EXPECT_EQ(courriers[0].dest, (std::vector<std::string>{"x@club.fr", "ja@ligue.fr"}));
  ASSERT_EQ(courriers[0].pieces.size(), 1u);
  EXPECT_EQ(courriers[0].pieces[0].extension(), ".zvq");
  // without a mail window the upload goes on, and no mail is made
  h.messagerie = nullptr;
  courriers.clear();
  Exporter();
  EXPECT_TRUE(courriers.empty());
}

TEST_F(Envoi, AucuneFeuilleSelectionnee) {
  Exporter();
  EXPECT_EQ(Messages(), (std::vector<std::string>{cp("Aucune feuille sélectionnée.\rAbandon\r")}));
  // With no row ticked the export stops before it talks to the server, so not even a certificate
  // is asked for.
  EXPECT_TRUE(serveur.Requetes().empty());
}

// What a service answered in place of its data is said in one French line in its step's red box: a
// web page by its title, an empty answer as nothing answered, a cut document by the reader's
// reason; never markup, and the step goes no further.
TEST_F(Envoi, ReponseInutilisableDiteEnUneLigne) {
  const std::string page =
      "<!DOCTYPE html><html><head><title>Maintenance</title></head><body><h1>Site en maintenance</h1>"
      "</body></html>";
  const std::string ligne =
      cp("Le serveur a répondu par une page web au lieu des données attendues : Maintenance");
  const std::string rien = cp("Le serveur n'a rien répondu : sa réponse est vide.");
  const std::string coupe = cp("La réponse du serveur est incomplète ou mal formée");
  const std::string feuille = "feuille : Feuille 1\r\r";
  const std::string certificat = feuille + cp("Erreur lors de la recherche du certificat\r");
  const std::string resultats = feuille + cp(" n'a pas pu être remontée\r");
  const std::string pdf = feuille + cp("PDF non sauvegardé, il faudra recommencer\r\r");
  // 3,000 characters of plain words: the box shows the whole words of their first 200 characters,
  // as a page's title, and "…" where the rest is left out ("erreur23" is cut by the limit)
  std::string mots;
  for (int i = 0; mots.size() < 3000; ++i) mots += "erreur" + std::to_string(i) + " ";
  const std::string debut = mots.substr(0, mots.find(" erreur23 ")) + cp("…");
  // The words erreur0 to erreur22 take 10 x 8 + 13 x 9 = 197 characters, 196 without the last
  // space, and "…" adds one byte in the code page. The next word would end at 205, past the limit
  // of 200.
  ASSERT_EQ(debut.size(), 197u);
  struct Cas {
    std::string chemin, corps, legende, attendu;
    bool entier;  // the whole text, else its beginning
  };
  // Each step meets a web page, an empty answer and a cut document; the results and the PDF also
  // meet plain words. An empty answer to the PDF has its own sentence, and a cut certificate has a
  // line more than the other steps.
  const Cas cas[] = {
      {kCertificat, page, "Recherche du certificat", certificat + ligne + "\r", true},
      {kCertificat, "", "Recherche du certificat", certificat + rien + "\r", true},
      {kCertificat, "<rencontre><match><idcontrole>ABC", "Recherche du certificat",
       certificat + cp("La réponse du serveur n'est pas au format XML\r") + coupe, false},
      {kResultats, page, cp("Remontée des résultats"), resultats + ligne + "\r", true},
      {kResultats, "", cp("Remontée des résultats"), resultats + rien + "\r", true},
      {kResultats, "<rencontre><traitement>1</traitement><message>Score", cp("Remontée des résultats"),
       resultats + coupe, false},
      {kPDF, page, cp("Remontée du PDF"), pdf + ligne + "\r", true},
      {kPDF, "", cp("Remontée du PDF"), feuille + cp("Aucune réponse du serveur\ril faut recommencer"), true},
      {kPDF, "<rencontre><traitement>1", cp("Remontée du PDF"), pdf + coupe, false},
      {kResultats, mots, cp("Remontée des résultats"), resultats + debut + "\r", true},
      {kPDF, mots, cp("Remontée du PDF"), pdf + debut + "\r", true},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.chemin + " " + k.corps);
    serveur.Repondre(kCertificat, Certificat("ABCDEFGHIJKLMN"));
    serveur.Repondre(kResultats, "<rencontre><traitement>1</traitement></rencontre>");
    serveur.Repondre(kPDF, "<rencontre><traitement>1</traitement></rencontre>");
    // Set after the three good answers, this replaces one of them, so a single step fails and
    // those before it succeed.
    serveur.Repondre(k.chemin, k.corps);
    lignes = talvo::RemplirGrilleRemontee(c.d, 2, h);
    talvo::BasculerLigne(c.d, lignes[0]);
    Exporter();
    const auto b = Boites();
    for (const auto& [legende, texte] : b) EXPECT_EQ(texte.find('<'), std::string::npos) << texte;
    // Success and failure share a caption, so the caption alone could find the wrong box. The
    // texts that announce a success are ruled out, and the box must open with the name of the
    // sheet.
    const auto boite = std::find_if(b.begin(), b.end(), [&](const auto& m) {
      return m.first == k.legende && m.second.rfind(feuille, 0) == 0 &&
             m.second.find(cp("Résultats remontés")) == std::string::npos &&
             m.second.find(cp("a été récupéré")) == std::string::npos;
    });
    ASSERT_NE(boite, b.end()) << testing::PrintToString(b);
    // For a cut document the reader's own reason follows, so only the beginning of the text is
    // compared.
    if (k.entier)
      EXPECT_EQ(boite->second, k.attendu);
    else
      EXPECT_EQ(boite->second.rfind(k.attendu, 0), 0u) << boite->second;
    EXPECT_EQ(lignes[0].pdf, "");
    // When the PDF is what fails, the results have already been accepted, so this check is kept
    // for the two steps before it.
    if (k.chemin != kPDF) {
      EXPECT_EQ(lignes[0].resultats, "");
    }
  }
}

// A failed PDF step ends its sheet the same way whatever the reason: its red box, the results kept
// as accepted, no mail and no read-back question, then "Terminé".
TEST_F(Envoi, UnPDFEchoueFinitToujoursDeMeme) {
  struct Cas {
    const char* nom;
    std::string corps;
    const char* interrupteur;
    const char* valeur;
  };
  // The last two cases carry a body that says the PDF was accepted. With a status of 500 or a
  // connection closed by the server, that body must not count.
  const Cas cas[] = {
      {"vide", "", nullptr, nullptr},
      {"page web", "<html><head><title>Maintenance</title></head><body>Revenez</body></html>", nullptr,
       nullptr},
      {"refus", "<rencontre><traitement>0</traitement><erreur>fichier trop lourd</erreur></rencontre>",
       nullptr, nullptr},
      {"coupee", "<rencontre><traitement>1", nullptr, nullptr},
      {"texte", "erreur de fichier", nullptr, nullptr},
      {"statut 500", "<rencontre><traitement>1</traitement></rencontre>", "status", "500"},
      // last: the switch stays
      {"coupure", "<rencontre><traitement>1</traitement></rencontre>", "close", "1"},
  };
  const std::string question = cp("Voulez-voir la vérification de la transmission des résultats");
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    serveur.Repondre(kPDF, k.corps);
    // Clears the status left by the case before. The "close" switch is not cleared, which is why
    // the case that uses it has to stay last.
    serveur.Regler(kPDF, "status", "");
    if (k.interrupteur) serveur.Regler(kPDF, k.interrupteur, k.valeur);
    // The fixture lives through all the cases, so the mails and the count start again from
    // nothing; otherwise a trace of one case would be blamed on the next.
    courriers.clear();
    relectures = 0;
    lignes = talvo::RemplirGrilleRemontee(c.d, 2, h);
    talvo::BasculerLigne(c.d, lignes[0]);
    Exporter();
    const auto b = Boites();
    ASSERT_FALSE(b.empty());
    const auto rouge = std::find_if(b.begin(), b.end(), [](const auto& m) {
      return m.first == cp("Remontée du PDF") && !Contient(m.second, cp("sauvegardée sur le serveur"));
    });
    EXPECT_NE(rouge, b.end()) << testing::PrintToString(b);
    EXPECT_EQ(b.back().second, cp("Terminé"));
    for (const auto& m : b) EXPECT_NE(m.second, question);
    EXPECT_TRUE(courriers.empty());
    EXPECT_EQ(relectures, 0);
    // The server took the results before the PDF failed, and the row must go on saying so; only
    // the PDF column stays empty.
    EXPECT_EQ(lignes[0].resultats, "ok");
    EXPECT_EQ(lignes[0].pdf, "");
    EXPECT_FALSE(fs::exists(c.racine / "TALVOzuno" / "777_ABCDEFGHIJ.pdf"));
  }
}

// A receiving tick that the certificate step puts back on the server's club shows in the grid at
// once, and nothing is sent for that sheet.
TEST_F(Envoi, CocheRemiseMontreeDansLaGrille) {
  talvo::ActiverOnglet(c.d, 0);
  c.d.FeuilleCourante.LETTRECLUBRECEVANT = "X";
  EnregistrerFeuille(c.d, 1);
  lignes = talvo::RemplirGrilleRemontee(c.d, 2, h);
  // With the letter X ticked, the grid first shows X's club as the receiving one. The certificate
  // names 01750001, so after the export the two clubs have changed places.
  EXPECT_EQ(lignes[0].clubRecevant, "01750002");
  talvo::BasculerLigne(c.d, lignes[0]);
  Exporter();
  EXPECT_EQ(lignes[0].clubRecevant, "01750001");
  EXPECT_EQ(lignes[0].clubVisiteur, "01750002");
  EXPECT_EQ(lignes[0].resultats, "");
  for (const auto& r : serveur.Requetes()) EXPECT_NE(r.chemin, kResultats);
  EXPECT_TRUE(serveur.Gardees(777).empty());
}

// Which ticked rows stay ticked before an export: one row per server match, the one picked; rows
// off the server and unticked rows never asked about; more sheets than answers: none, said.
TEST(UneFeuilleParRencontre, UneLigneCocheeParRencontre) {
  struct Cas {
    const char* nom;
    std::vector<int> ids;      // the match of each row (every row ticked but the negative ones)
    talvo::MsgButton reponse;  // the answer to the question
    int questions;
    std::vector<bool> cochees;  // after the check
  };
  // Yes keeps the first of two rows, No the second and Cancel neither: with 777, 778, 777 and No,
  // the third row stays and 778 is not touched. Matches 5 and 6 are two pairs, hence two
  // questions. Ten rows on one match are too many to choose from, so all are unticked.
  const Cas cas[] = {
      {"deux sur 777, la seconde", {777, 778, 777}, talvo::MsgButton::No, 1, {false, true, true}},
      {"deux sur 777, aucune", {777, 778, 777}, talvo::MsgButton::Cancel, 1, {false, true, false}},
      {"hors serveur et non cochee", {0, 0, -777, 777}, talvo::MsgButton::None, 0, {true, true, false, true}},
      {"deux paires", {5, 6, 5, 6}, talvo::MsgButton::Yes, 2, {true, true, false, false}},
      {"dix sur 777", std::vector<int>(10, 777), talvo::MsgButton::Ok, 1, std::vector<bool>(10, false)},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    talvo::test::Classeur c;
    std::vector<talvo::LigneRemontee> lignes;
    for (size_t i = 0; i < k.ids.size(); ++i) {
      talvo::LigneRemontee l;
      l.onglet = static_cast<int>(i);
      l.idFeuille = static_cast<int>(i) + 1;
      l.feuille = "Feuille " + std::to_string(i + 1);
      // The sign only says whether the row is ticked: -777 is match 777 unticked. It therefore
      // does not compete with the ticked row of the same match, and no question is asked. A 0 is a
      // sheet unknown to the server, so two of them are not a pair.
      l.idRencontre = std::abs(k.ids[i]);
      l.sel.selection = k.ids[i] < 0 ? "" : "Sel.";
      lignes.push_back(l);
    }
    c.messages.repondre = [&](const talvo::Message&) { return k.reponse; };
    talvo::UneFeuilleParRencontre(c.d, talvo::EtatConnexion{}, lignes);
    EXPECT_EQ(static_cast<int>(c.messages.shown.size()), k.questions);
    std::vector<bool> cochees;
    for (const auto& l : lignes) cochees.push_back(l.Selectionnee());
    EXPECT_EQ(cochees, k.cochees);
    // The ten-row case is recognised by its size. Its single box is a warning that nothing is sent
    // for the match, not a question, so the answer given to it changes nothing.
    if (k.ids.size() == 10) {
      ASSERT_EQ(c.messages.shown.size(), 1u);
      EXPECT_EQ(c.messages.shown[0].kind, talvo::MsgKind::Warning);
      EXPECT_TRUE(Contient(c.messages.shown[0].text, cp("aucune n'est remontée")));
    }
  }
}
