/*
 * Reads the current sheet's match or pool back from the server into a grid of texts, fetches the
 * text for the XML export and serialises grids as BIFF. For a match, a first request lists the
 * pool's matches; the link found there leads to a second request for the details. A pool needs one
 * request, with the action "classement". The mode stored in Verification later tells
 * TexteExportXML which of the two paths to follow.
 */
#include "server/verification.h"

#include "core/tdata.h"
#include "core/texte.h"
#include "platform/cp1252.h"
#include "platform/messages.h"
#include "server/client_zuno.h"
#include "server/reponse.h"

namespace talvo {
namespace {

// Low byte first, as BIFF wants it: 0x0204 is written as 04 02.
void Mot(std::string& o, unsigned v) {
  o += static_cast<char>(v & 0xFF);
  o += static_cast<char>((v >> 8) & 0xFF);
}

void Cellule(std::string& o, size_t r, size_t c, const std::string& t) {
  // The body length, 8 plus the text, must fit in 16 bits, so a text is cut at 65527 bytes. For
  // "AB" the length is 10 and the whole record takes 14 bytes.
  const size_t n = std::min<size_t>(t.size(), 0xFFFF - 8);
  Mot(o, 0x0204);
  Mot(o, static_cast<unsigned>(8 + n));
  Mot(o, static_cast<unsigned>(r));
  Mot(o, static_cast<unsigned>(c));
  Mot(o, 0);
  Mot(o, static_cast<unsigned>(n));
  o.append(t, 0, n);
}

std::string ParametresPoule(const typeFeuille& f, const std::string& action) {
  return "&action=" + action + "&auto=1&D1=" + std::to_string(f.IDdivision) + "&cx_poule=" + f.IDpoule;
}

// Warns here about an empty answer, so that VoirResultatsRencontre can return at once without a
// second message.
std::string ListePoule(TDATA& d, ClientZuno& c) {
  const std::string r = c.RequeteAPI("M", "xml_result_equ", ParametresPoule(d.FeuilleCourante, ""));
  if (r.empty()) d.Messages.Avertir("TALVO n'a pas pu se connecter au serveur ZUNO");
  return r;
}

}  // namespace

std::string OctetsGrilleXLS(const GrilleTextes& g, bool parColonnes, int colonnes) {
  size_t nc = 0;
  // The widest row sets the width: rows of 6 and 4 cells give 6 columns, and the short row is
  // filled with empty texts.
  for (const auto& l : g) nc = std::max(nc, l.size());
  if (colonnes >= 0) nc = std::min(nc, static_cast<size_t>(colonnes));
  // The lambda below returns a reference, so the empty text has to outlive its calls.
  static const std::string vide;
  auto texte = [&](size_t r, size_t c) -> const std::string& { return c < g[r].size() ? g[r][c] : vide; };
  std::string o;
  for (unsigned w : {0x0809u, 8u, 0u, 0x0010u, 0u, 0u}) Mot(o, w);
  // a BIFF cell address holds 16 bits
  const size_t nr = std::min<size_t>(g.size(), 0xFFFF);
  nc = std::min<size_t>(nc, 0xFF);
  if (parColonnes) {
    for (size_t c = 0; c < nc; ++c)
      for (size_t r = 0; r < nr; ++r) Cellule(o, r, c, texte(r, c));
  } else {
    for (size_t r = 0; r < nr; ++r)
      for (size_t c = 0; c < nc; ++c) Cellule(o, r, c, texte(r, c));
  }
  Mot(o, 0x000A);
  Mot(o, 0);
  return o;
}

// The mode becomes "R" before the requests, even when the call then returns false.
bool VoirResultatsRencontre(TDATA& d, ClientZuno& c, Verification& v) {
  v.mode = "R";
  const typeFeuille& f = d.FeuilleCourante;
  const std::string liste = ListePoule(d, c);
  if (liste.empty()) return false;
  ReponseServeur l;
  l.Lire(liste);
  std::string lien;
  for (size_t i = 0; i < l.NombreItems(); ++i) {
    const std::string t = l.Champ(i, "lien");
    // The search runs to the end of the list, so the last matching link wins.
    if (ExtraireEntierSur(t, 1, 0) == f.IDrencontre) lien = t;
  }
  std::string reponse;
  if (!lien.empty()) reponse = c.RequeteAPI("M", "xml_chp_renc", "&" + LienServeur(lien));
  ReponseServeur r;
  if (reponse.empty() || !r.Lire(reponse)) {
    d.Messages.Avertir(cp("Les résultats ne peuvent pas être récupérés"));
    return false;
  }
  // The old grid is replaced only here, after both answers are in; the returns above leave it as
  // it was.
  v.grille.assign(1, std::vector<std::string>(6));
  // Holds the detail of the latest "partie" item and passes it on to the rows after it. Rows
  // before the first game carry an empty one.
  std::string detail;
  for (size_t i = 0; i < r.NombreItems(); ++i) {
    const std::string n = r.NomItem(i);
    std::vector<std::string> ligne(6);
    // Applied to game scores alone: "-" becomes "0", while team and player results stay as
    // received.
    auto zero = [](std::string s) { return s == "-" ? std::string("0") : s; };
    if (n == "resultat") {
      ligne = {r.Champ(i, "equa"), r.Champ(i, "resa"), r.Champ(i, "resb"), r.Champ(i, "equb"), "T", detail};
    } else if (n == "joueur") {
      ligne = {r.Champ(i, "xja"), r.Champ(i, "xca"), r.Champ(i, "xcb"), r.Champ(i, "xjb"), "J", detail};
    } else if (n == "partie") {
      detail = r.Champ(i, "detail");
      ligne = {r.Champ(i, "ja"),
               zero(r.Champ(i, "scorea")),
               zero(r.Champ(i, "scoreb")),
               r.Champ(i, "jb"),
               "P",
               detail};
    } else {
      // An unknown item still takes a row, so item i stays at grid row i + 1.
      ligne[5] = detail;
    }
    v.grille.push_back(std::move(ligne));
  }
  return true;
}

bool VoirResultatsPoule(TDATA& d, ClientZuno& c, Verification& v) {
  v.mode = "P";
  const std::string reponse =
      c.RequeteAPI("M", "xml_result_equ", ParametresPoule(d.FeuilleCourante, "classement"));
  if (reponse.empty()) {
    d.Messages.Avertir("TALVO n'a pas pu se connecter au serveur ZUNO");
    return false;
  }
  ReponseServeur r;
  r.Lire(reponse);
  // Titles and ranking rows are padded to 6 cells, the width of the match rows.
  v.grille.assign(1, {"Clt", "Equipe", cp("Joués"), "Points", "", ""});
  for (size_t i = 0; i < r.NombreItems(); ++i)
    v.grille.push_back(
        {r.Champ(i, "clt"), r.Champ(i, "equipe"), r.Champ(i, "joue"), r.Champ(i, "pts"), "", ""});
  return true;
}

// Asks the server again instead of writing v.grille. A mode other than "P" or "R" gives an empty
// text without a message.
std::string TexteExportXML(TDATA& d, ClientZuno& c, const Verification& v) {
  const typeFeuille& f = d.FeuilleCourante;
  if (v.mode == "P") {
    const std::string r = c.RequeteAPI("M", "xml_result_equ", ParametresPoule(f, "classement"));
    if (r.empty()) d.Messages.Informer(cp("Le tableau n'a pas été sauvegardé"));
    return r;
  }
  if (v.mode != "R") return {};
  const std::string liste = ListePoule(d, c);
  ReponseServeur l;
  std::string lien;
  if (!liste.empty() && l.Lire(liste))
    for (size_t i = 0; i < l.NombreItems(); ++i) {
      const std::string li = l.Champ(i, "lien");
      const int tour = ExtraireEntierSur(TexteEntre("tour", "du", l.Champ(i, "libelle")), 1, 0);
      // A link matches on round and team here, not on the match identifier as in
      // VoirResultatsRencontre. An identifier of 0 never matches, even if a sheet team also has 0.
      const int equipe = ExtraireEntierSur(TexteEntre("equip_id1", "equip_id2", li), 1, 0);
      // the list names the server's receiving team, which may be either team of the sheet
      if (tour == f.tour && equipe > 0 && (equipe == f.IDequipe1 || equipe == f.IDequipe2)) lien = li;
    }
  std::string r;
  if (!lien.empty()) r = c.RequeteAPI("M", "xml_chp_renc", "&" + LienServeur(lien));
  // A failed list, an absent link and an empty answer all end in this one notice.
  if (r.empty()) d.Messages.Informer(cp("Le tableau n'a pas été sauvegardé"));
  return r;
}

}  // namespace talvo
