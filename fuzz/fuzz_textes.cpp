// Text and date routines over arbitrary bytes (fields of binders and settings files): none may
// fail but by its documented error, and the reversible ones must give their input back.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/dates.h"
#include "core/texte.h"

// Cuts the input at its first 0x01 byte into a text and a separator of at most three bytes, then
// passes both through the text and date routines. "a;b", 0x01, ";" gives the text "a;b" and the
// separator ";"; with no 0x01 the separator is "/". The number n runs from -2 to 5: a first byte
// of 9 gives 9 % 8 - 2 = -1. Only ErreurConversion is caught, around three calls; any other
// exception ends the run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string tout(reinterpret_cast<const char*>(data), size);
  const size_t coupe = tout.find('\x01');
  const std::string s = tout.substr(0, coupe);
  const std::string d = coupe == std::string::npos ? std::string("/") : tout.substr(coupe + 1, 3);
  const int n = size > 0 ? static_cast<int>(data[0] % 8) - 2 : 0;

  (void)TexteAvant(d, s), (void)TexteApres(d, s), (void)TexteAvantDernier(d, s),
      (void)TexteApresDernier(d, s);
  (void)TexteEntreNieme(d, d, s, n), (void)ChampNumero(d, s, n), (void)NombreOccurrences(d, s);
  (void)DecouperEnListe(s, d), (void)EstEmailValide(s), (void)Initiales(s), (void)NomFichierValide(s);
  (void)ExtraireEntierSur(s, n, 0);
  try {
    (void)ExtraireEntier(s, n, 0);
  } catch (const ErreurConversion&) {
  }
  if (CapitaliserMots(CapitaliserMots(s)) != CapitaliserMots(s)) std::abort();
  if (SansAccents(SansAccents(s)) != SansAccents(s)) std::abort();
  if (!d.empty() && DebrouillerHexa(BrouillerHexa(s, d), d) != s) std::abort();
  // Here the text itself is taken as scrambled hex, mostly malformed, so a conversion error is
  // accepted.
  try {
    (void)DebrouillerHexa(s, "k");
  } catch (const ErreurConversion&) {
  }

  // A fixed clock makes the same input give the same result on any day.
  talvo::HorlogeTest h;
  h.now = 45500.25;
  (void)EstDateValide(s), (void)JoursEntreDatesSur(s, d), (void)CategorieAgeSur(s, 1, h);
  (void)DateEnAAAAMMJJ(s), (void)DateEnAAMMJJ(s), (void)DateAnneeCourante(s, h);
  try {
    (void)JoursDepuisDate(s, h);
  } catch (const ErreurConversion&) {
  }
  return 0;
}
