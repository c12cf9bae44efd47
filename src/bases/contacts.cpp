/*
 * Looks up one contact's e-mail or phone number by licence. Both lookups go through LigneContact,
 * which turns off the filter of the shared CDScontacts table and reloads it from disk, so a call
 * changes that table for its other users too.
 */
#include "bases/contacts.h"

#include "core/fichiers_config.h"
#include "core/tdata.h"
#include "core/texte.h"

namespace {

// The row of the licence in the reloaded book, -1 when none.
int LigneContact(TDATA& d, const std::string& licence) {
  if (Rogner(licence).empty()) return -1;
  talvo::Table& t = d.CDScontacts;
  t.SetFiltered(false);
  if (!talvo::ChargerFichierConfig(d, t, "contacts.kcfg")) return -1;
  return t.FindRow("NUMEROLICENCE", talvo::Value(licence));
}

}  // namespace

std::string EmailContact(TDATA& d, const std::string& licence) {
  const int r = LigneContact(d, licence);
  return r < 0 ? std::string() : talvo::TexteDe(d.CDScontacts.Get(r, "EMAIL"));
}

std::string TelephoneContact(TDATA& d, const std::string& licence, const std::string& genre) {
  // Checked before the lookup, so an unknown kind costs no reload of the book.
  if (genre != "D" && genre != "M") return {};
  const int r = LigneContact(d, licence);
  return r < 0 ? std::string()
               : Rogner(talvo::TexteDe(d.CDScontacts.Get(r, genre == "D" ? "TELDOM" : "TELMOB")));
}
