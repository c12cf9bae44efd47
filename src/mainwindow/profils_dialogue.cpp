/*
 * Runs the editing cycle of three kinds of connection profile through the same code, the kind
 * choosing the table, the file and the login column. Opening loads the table; rows are then
 * listed, read, saved or deleted by row number, and each change rewrites the whole file. Passwords
 * live in the secret store under a key computed from the profile's row, so the order of key
 * computation and row edits matters. Most operations end by putting the table back to its full,
 * sorted view.
 */
#include "mainwindow/profils_dialogue.h"

#include "core/format_conteneur.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "platform/cp1252.h"

namespace talvo {

namespace {

const char* ColonneLogin(Profil p) { return p == Profil::Smtp ? "EMAIL" : "LOGIN"; }

// Brings the table to a known state: no filter, server order when it has a SERVEUR column, cursor
// on the first profile.
void ToutVoir(Table& t) {
  t.SetFiltered(false);
  t.SetFilter({});
  if (t.FieldIndex("SERVEUR") >= 0) t.SetIndexName("idxSERVEURcfg");
  t.First();
}

// A column that this kind of table lacks reads as false, and as an empty text below, so one record
// type can serve all three kinds.
bool Booleen(const Table& t, int r, const char* c) {
  return t.FieldIndex(c) >= 0 && EntierDe(t.Get(r, c)) != 0;
}
std::string Texte(const Table& t, int r, const char* c) {
  return t.FieldIndex(c) < 0 ? std::string() : TexteDe(t.Get(r, c));
}

}  // namespace

std::string LegendeProfils(Profil p) {
  switch (p) {
    case Profil::Smtp:
      return "Serveur SMTP";
    case Profil::Ftp:
      return "Serveur FTP";
    case Profil::Proxy:
      break;
  }
  return "Configuration du proxy";
}

void OuvrirProfils(TDATA& d, Profil p, CoffreSecrets& coffre) {
  Table& t = TableProfils(d, p);
  if (!ChargerProfils(d, p, coffre)) {
    std::error_code ec;
    // A failed load has two causes. Only an absent file is replaced by an empty one; a file that
    // exists but could not be loaded is not overwritten.
    if (!std::filesystem::exists(DossierConfig(d) / FichierProfils(p), ec)) {
      t = SqueletteDe(t);
      EnregistrerFichierConfig(d, t, FichierProfils(p));
    }
  }
  ToutVoir(t);
}

std::vector<int> LignesProfils(TDATA& d, Profil p) {
  Table& t = TableProfils(d, p);
  ToutVoir(t);
  std::vector<int> v;
  // The walk uses the cursor, which follows the index, while CurrentRow gives the number the other
  // functions take. The list can therefore run 2, 0, 1.
  for (t.First(); !t.Eof(); t.Next()) v.push_back(t.CurrentRow());
  t.First();
  return v;
}

FicheProfil LireFicheProfil(TDATA& d, Profil p, int ligne) {
  const Table& t = TableProfils(d, p);
  FicheProfil f;
  // A row out of range gives a blank record, which suits the page of a new profile. The password
  // field is not filled for an existing row either.
  if (ligne < 0 || ligne >= t.RowCount()) return f;
  f.id = EntierDe(t.Get(ligne, 0));
  f.sel = Booleen(t, ligne, "SEL");
  f.defaut = Booleen(t, ligne, "DEFAUT");
  f.auth = Booleen(t, ligne, "AUTH");
  f.ssl = Booleen(t, ligne, "SSL");
  f.passif = Booleen(t, ligne, "PASSIF");
  f.serveur = Texte(t, ligne, "SERVEUR");
  f.login = Texte(t, ligne, ColonneLogin(p));
  f.repertoire = Texte(t, ligne, "REPERTOIRE");
  // A null port shows as an empty box, which saving turns back into null.
  f.port = t.IsNull(ligne, t.FieldIndex("PORT")) ? std::string() : Texte(t, ligne, "PORT");
  return f;
}

int EnregistrerFicheProfil(TDATA& d, Profil p, int ligne, const FicheProfil& f, CoffreSecrets& coffre) {
  Table& t = TableProfils(d, p);
  std::string ancienneCle;
  if (ligne < 0 || ligne >= t.RowCount())
    ligne = t.AppendRow();
  else
    ancienneCle = CleMotDePasse(p, t, ligne);
  // Columns that the table lacks are passed over, the counterpart of the reading helpers.
  auto booleen = [&](const char* c, bool v) {
    if (t.FieldIndex(c) >= 0) t.Set(ligne, c, Value(v));
  };
  booleen("SEL", f.sel);
  booleen("DEFAUT", f.defaut);
  booleen("AUTH", f.auth);
  booleen("SSL", f.ssl);
  booleen("PASSIF", f.passif);
  t.Set(ligne, "SERVEUR", Value(Rogner(f.serveur)));
  t.Set(ligne, ColonneLogin(p), Value(Rogner(f.login)));
  if (t.FieldIndex("REPERTOIRE") >= 0) t.Set(ligne, "REPERTOIRE", Value(Rogner(f.repertoire)));
  const std::string port = Rogner(f.port);
  t.Set(ligne, "PORT", port.empty() ? Value() : Value(ExtraireEntierSur(port, 1, 0)));
  const std::string cle = CleMotDePasse(p, t, ligne);
  std::string deplacee;  // the key whose password follows a renamed profile
  // A typed password always wins. With an empty box, the store is consulted only if the key has
  // changed; otherwise the stored password is not touched.
  if (!f.motDePasse.empty()) {
    t.Set(ligne, "MDP", Value(f.motDePasse));
    if (!ancienneCle.empty() && ancienneCle != cle) coffre.Effacer(ancienneCle);
  } else if (!ancienneCle.empty() && ancienneCle != cle) {
    // renamed: the stored password follows the profile, kept under its new key as any other
    if (std::optional<std::string> v = coffre.Lire(ancienneCle)) {
      // The password passes through the row's MDP field, from which saving the profiles hands it
      // to the store under the new key.
      t.Set(ligne, "MDP", Value(*v));
      deplacee = ancienneCle;
    }
  }
  const bool ok = EnregistrerProfils(d, p, coffre);
  // the old key goes once the store gave the password back under the new one; until then the
  // run keeps it in the row, and the store under the old key
  if (ok && !deplacee.empty() && Texte(t, ligne, "MDP").empty()) coffre.Effacer(deplacee);
  ToutVoir(t);
  return ok ? ligne : -1;
}

bool SupprimerProfil(TDATA& d, Profil p, int ligne, CoffreSecrets& coffre) {
  Table& t = TableProfils(d, p);
  if (ligne < 0 || ligne >= t.RowCount()) return false;
  Message m;
  m.kind = MsgKind::Confirmation;
  m.text = cp("Voulez vous vraiment supprimer cet enregistrement ?\r") + Texte(t, ligne, "SERVEUR");
  m.buttons = {MsgButton::Ok, MsgButton::Cancel};
  // Any answer other than OK, such as closing the box, leaves the profile and its password alone.
  if (d.Messages.Show(m) != MsgButton::Ok) return false;
  // The password goes before the row, because its key can no longer be computed once the row is
  // deleted.
  coffre.Effacer(CleMotDePasse(p, t, ligne));
  t.DeleteRow(ligne);
  EnregistrerProfils(d, p, coffre);
  ToutVoir(t);
  return true;
}

bool FermetureProfilsPermise(TDATA& d, Profil p) {
  Table& t = TableProfils(d, p);
  ToutVoir(t);
  int n = 0, defauts = 0;
  for (int r = 0; r < t.RowCount(); ++r) {
    ++n;
    if (Booleen(t, r, "DEFAUT")) ++defauts;
  }
  // An empty table needs no default. With three profiles, one default passes, while none or two
  // stop the closing.
  if (n == 0 || defauts == 1) return true;
  static const char* const kAucun[] = {"Aucun Proy par défaut.\rVeuillez corriger\r",
                                       "Aucun serveur SMTP par défaut.\rVeuillez corriger\r",
                                       "Aucun serveur FTP par défaut.\rVeuillez corriger\r"};
  static const char* const kDeux[] = {
      "Vous ne pouvez pas avoir 2 proxy par défaut.\rVeuillez corriger\r",
      "Vous ne pouvez pas avoir 2 serveurs SMTP par défaut.\rVeuillez corriger\r",
      "Vous ne pouvez pas avoir 2 serveurs FTP par défaut.\rVeuillez corriger\r"};
  // The value of the kind is the index into both lists, so their order (proxy, SMTP, FTP) must
  // stay that of the enumeration.
  const int k = static_cast<int>(p);
  // three defaults or more are refused as two are
  d.Messages.Avertir(cp(defauts == 0 ? kAucun[k] : kDeux[k]));
  return false;
}

}  // namespace talvo
