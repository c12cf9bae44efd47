/*
 * Checks the integer and text readings of a cell value, first against fixed expected results, then
 * against what table columns give. Both tests walk kCas: one calls EntierDe and TexteDe directly,
 * the other stores each case in a Memo and an Integer column and compares these functions with the
 * fields' own readings. A case added to kCas is thus exercised both ways.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/table.h"

using namespace talvo;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct Cas {
  const char* nom;
  Value v;
  // Numbers round to the nearest, so -2.75 gives -3. Finite ones out of range stop at INT32_MIN or
  // INT32_MAX, while infinities, NaN and text such as "12abc" give 0.
  int32_t entier;
  const char* texte;
};

// Huge, negative, not-a-number, text and null values: every one has a defined reading.
const Cas kCas[] = {
    {"null", Value(), 0, ""},
    {"entier", Value(int32_t{42}), 42, "42"},
    {"entier minimum", Value(INT32_MIN), INT32_MIN, "-2147483648"},
    {"entier maximum", Value(INT32_MAX), INT32_MAX, "2147483647"},
    {"vrai", Value(true), 1, "True"},
    {"faux", Value(false), 0, "False"},
    {"nombre", Value(3.25), 3, "3.25"},
    {"nombre arrondi", Value(-2.75), -3, "-2.75"},
    {"nombre enorme", Value(1e300), INT32_MAX, "1e+300"},
    {"nombre enorme negatif", Value(-1e300), INT32_MIN, "-1e+300"},
    {"juste au-dela", Value(2147483648.0), INT32_MAX, "2147483648"},
    {"juste en deca", Value(-2147483649.0), INT32_MIN, "-2147483649"},
    {"pas un nombre", Value(kNaN), 0, "nan"},
    {"infini", Value(kInf), 0, "inf"},
    {"moins l'infini", Value(-kInf), 0, "-inf"},
    {"texte", Value(std::string("abc")), 0, "abc"},
    {"texte vide", Value(std::string()), 0, ""},
    {"texte nombre", Value(std::string(" 12 ")), 12, " 12 "},
    {"texte negatif", Value(std::string("-7")), -7, "-7"},
    {"texte enorme", Value(std::string("99999999999999999999")), INT32_MAX, "99999999999999999999"},
    {"texte enorme negatif", Value(std::string("-99999999999999999999")), INT32_MIN, "-99999999999999999999"},
    {"texte decimal", Value(std::string("1,5e3")), 1500, "1,5e3"},
    {"texte nan", Value(std::string("nan")), 0, "nan"},
    {"texte suivi de lettres", Value(std::string("12abc")), 0, "12abc"},
};

TEST(TableValeurs, EntierEtTexteDefinisPourToutesLesValeurs) {
  for (const Cas& c : kCas) {
    EXPECT_EQ(EntierDe(c.v), c.entier) << c.nom;
    EXPECT_EQ(TexteDe(c.v), c.texte) << c.nom;
  }
}

// The free readings agree with a column's own, whatever the column's kind.
TEST(TableValeurs, CommeLaColonneLitSaCellule) {
  Table t("T");
  t.AddField("V", FieldKind::Memo);
  t.AddField("N", FieldKind::Integer);
  t.CreateDataSet();
  for (const Cas& c : kCas) {
    t.Append();
    // The memo receives the text form, so null goes in as an empty string and 3.25 as "3.25".
    t.FieldByName("V").SetValue(Value(TexteDe(c.v)));
    t.FieldByName("N").SetValue(c.v);
    t.Post();
    // Read back from the posted row rather than taken from c.v, so the comparison holds whatever
    // the Integer column made of a text or a fraction.
    const Value n = t.Get(t.CurrentRow(), "N");
    EXPECT_EQ(EntierDe(Value(TexteDe(c.v))), t.FieldByName("V").AsInteger()) << c.nom;
    EXPECT_EQ(EntierDe(n), t.FieldByName("N").AsInteger()) << c.nom;
    EXPECT_EQ(TexteDe(n), t.FieldByName("N").AsString()) << c.nom;
  }
}

}  // namespace
