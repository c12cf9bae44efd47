/*
 * Checks the binary image of a table in both directions against bytes built by hand. An image is a
 * 24-byte header, the column descriptions, the table attributes and then the rows; each row is a
 * status byte, state bytes with two bits per column, and the values of the columns that are not
 * null. Several tests cut up or patch the reference image kNomAB, and the header's counts and
 * first-row offset must then be changed to fit the new body. A failed load must leave the table
 * with its own columns and no rows.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/table.h"
#include "support/temp_root.h"

using namespace talvo;

namespace {

// Adds the bytes one at a time, so zero bytes are kept where a plain string literal would end at
// the first one.
std::string Hex(std::initializer_list<int> b) {
  std::string s;
  for (int x : b) s += static_cast<char>(x);
  return s;
}

// The lowest byte comes first: Le32(0x00010004) gives 04 00 01 00.
std::string Le32(uint32_t v) {
  return Hex({int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF), int((v >> 24) & 0xFF)});
}

Table NomTable() {
  Table t("CDStest");
  t.AddField("NOM", FieldKind::Text, 64);
  t.CreateDataSet();
  return t;
}

// 96 19 E0 BD ... : one text column NOM (64) and one row "AB", no change log.
const std::string kNomAB =
    Hex({0x96, 0x19, 0xE0, 0xBD, 0x01, 0x00, 0x00, 0x00, 0x18, 0x00, 0x00, 0x00, 0x01, 0x00,
         0x01, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x32, 0x00, 0x03, 0x4E, 0x4F, 0x4D,
         0x01, 0x00, 0x49, 0x00, 0x00, 0x00, 0x01, 0x00, 0x05, 0x57, 0x49, 0x44, 0x54, 0x48,
         0x02, 0x00, 0x02, 0x00, 0x40, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x41, 0x42});

// The same table with its change log: CHANGE_LOG (1, 0, 4) and the row inserted (status 4).
std::string NomABWithLog() {
  // Keeps the header and the column description, bytes 0 to 47, and drops the zero count of table
  // attributes, which is written anew below.
  std::string s = kNomAB.substr(0, 48);
  // Byte 22 holds the offset of the first row. The attribute block takes 3 + 10 + 4 + 16 = 33
  // bytes, so the row starts at 48 + 33 = 81, or 0x51.
  s[22] = 0x51;
  s += Hex({0x01, 0x00, 0x0A});
  s += "CHANGE_LOG";
  s += Hex({0x04, 0x00, 0x82, 0x00}) + Le32(3) + Le32(1) + Le32(0) + Le32(4);
  s += Hex({0x04, 0x00, 0x02, 0x41, 0x42});
  return s;
}

// Every column kind, with rows at the ends of each kind's range.
Table AllKinds() {
  Table t("CDSkinds");
  t.AddField("ID", FieldKind::AutoInc);
  t.AddField("TXT", FieldKind::Text, 200);
  // A width of 300 calls for a two-byte length before each text, while TXT above uses the one-byte
  // form.
  t.AddField("LARGE", FieldKind::Text, 300);
  t.AddField("N", FieldKind::Integer);
  t.AddField("B", FieldKind::Boolean);
  t.AddField("F", FieldKind::Float);
  t.AddField("DT", FieldKind::DateTime);
  t.AddField("MEMO", FieldKind::Memo);
  t.AddField("BIN", FieldKind::Blob);
  t.AddField("PIC", FieldKind::Picture);
  t.CreateDataSet();
  std::string every;  // 0x01..0xFF
  for (int c = 1; c < 256; ++c) every += static_cast<char>(c);
  std::string bytes(256, '\0');
  for (int c = 0; c < 256; ++c) bytes[static_cast<size_t>(c)] = static_cast<char>(c);
  const double firstDay = -693593.0;                          // 1 January of year 1, midnight
  const double lastMs = 2958465.0 + 86399999.0 / 86400000.0;  // 31 December 9999, 23:59:59.999
  int r = t.AppendRow();
  // TXT holds 200 characters, so the 255 byte values are split: the first 200 go here and the last
  // 55 into the next row.
  t.Set(r, "TXT", every.substr(0, 200));
  t.Set(r, "LARGE", every);
  t.Set(r, "N", INT32_MIN);
  t.Set(r, "B", true);
  t.Set(r, "F", -std::numeric_limits<double>::max());
  t.Set(r, "DT", firstDay);
  t.Set(r, "MEMO", every);
  t.Set(r, "BIN", bytes);
  t.Set(r, "PIC", std::string("\x89PNG\r\n\x1a\n", 8));
  r = t.AppendRow();
  t.Set(r, "TXT", every.substr(200));
  t.Set(r, "LARGE", std::string());
  t.Set(r, "N", INT32_MAX);
  t.Set(r, "B", false);
  t.Set(r, "F", std::numeric_limits<double>::denorm_min());
  t.Set(r, "DT", lastMs);
  t.Set(r, "MEMO", std::string());
  t.Set(r, "BIN", std::string());
  r = t.AppendRow();  // every column null but the counter
  r = t.AppendRow();
  t.Set(r, "TXT", std::string());
  t.Set(r, "DT", -1.25);  // 29 December 1899, 06:00
  t.Set(r, "F", 0.1);
  return t;
}

}  // namespace

TEST(TableImage, WritesTheOneRowTextImageByteForByte) {
  Table t = NomTable();
  t.Append();
  t.FieldByName("NOM").SetString("AB");
  t.Post();
  EXPECT_EQ(t.SaveToImage(), kNomAB);

  Table back = NomTable();
  ASSERT_TRUE(back.LoadFromImage(kNomAB));
  ASSERT_EQ(back.RowCount(), 1);
  EXPECT_EQ(std::get<std::string>(back.Get(0, 0)), "AB");
  EXPECT_EQ(back.Fields()[0].width, 64);
  EXPECT_EQ(back.SaveToImage(), kNomAB);
}

TEST(TableImage, LoadsAnImageWithChangeLogAsItsCurrentRows) {
  const std::string img = NomABWithLog();
  ASSERT_EQ(img.size(), 86u);
  Table t("x");
  ASSERT_TRUE(t.LoadFromImage(img));
  ASSERT_EQ(t.RowCount(), 1);
  t.First();
  EXPECT_EQ(t.FieldByName("NOM").AsString(), "AB");
  // Saving writes the current rows only: the log is gone and the row's status goes from 4 back to
  // 0.
  EXPECT_EQ(t.SaveToImage(), kNomAB);
}

TEST(TableImage, LayoutEdgeCases) {
  struct Case {
    const char* what;
    // Counts the text column too: the loop below adds one integer column fewer than this number.
    int intColumns;
    bool emptyText;   // one text column first: "" (else null)
    size_t rowBytes;  // status + state bytes + values
  };
  // Each column takes two state bits, rounded up to whole bytes: 57 columns need 114 bits, so 15
  // bytes, and 81 columns need 162 bits, so 21 bytes.
  const Case cases[] = {
      {"4 columns: 1 state byte", 4, false, 1 + 1},      {"57 columns: 15 state bytes", 57, false, 1 + 15},
      {"81 columns: 21 state bytes", 81, false, 1 + 21}, {"empty text is 01 00", 3, true, 1 + 1 + 2},
      {"null text writes nothing", 3, false, 1 + 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Table t("t");
    t.AddField("T", FieldKind::Text, 10);
    for (int i = 1; i < c.intColumns; ++i) t.AddField("C" + std::to_string(i), FieldKind::Integer);
    t.CreateDataSet();
    const std::string empty = t.SaveToImage();
    EXPECT_EQ(empty[14], 0);  // row count 0
    // With no rows, the first-row offset in bytes 22 and 23 points just past the end and equals
    // the image size.
    EXPECT_EQ(static_cast<unsigned char>(empty[22]) | (static_cast<unsigned char>(empty[23]) << 8),
              static_cast<int>(empty.size()));
    int r = t.AppendRow();
    if (c.emptyText) t.Set(r, 0, std::string());
    const std::string img = t.SaveToImage();
    ASSERT_EQ(img.size(), empty.size() + c.rowBytes);
    const std::string row = img.substr(empty.size());
    EXPECT_EQ(row[0], 0);
    EXPECT_EQ(row[1] & 1, c.emptyText ? 0 : 1);
    if (c.emptyText) {
      // An empty text is written as length 1 and one zero byte. A null text writes no value at all
      // and only sets its state bit, so the two stay distinct after loading.
      EXPECT_EQ(row.substr(row.size() - 2), Hex({0x01, 0x00}));
    }
    Table back("b");
    ASSERT_TRUE(back.LoadFromImage(img));
    EXPECT_EQ(back.FieldCount(), c.intColumns);
    EXPECT_EQ(back.Get(0, 0).index(), c.emptyText ? 4u : 0u);
  }
}

TEST(TableImage, RowsBeyondTheTwoByteOffsetFollowTheAttributes) {
  Table t("t");
  // A description takes at least 17 bytes here, 8 of them for a name such as COLONNE0. 5000
  // columns thus need over 85000 bytes, and a two-byte offset, which ends at 65535, cannot hold
  // the start of the rows.
  for (int i = 0; i < 5000; ++i) t.AddField("COLONNE" + std::to_string(i), FieldKind::Integer);
  t.CreateDataSet();
  t.Set(t.AppendRow(), 4999, int32_t{7});
  const std::string img = t.SaveToImage();
  EXPECT_EQ(img[18], 1);  // flags: no first-row offset
  EXPECT_EQ(img[22], 0);
  EXPECT_EQ(img[23], 0);
  Table b("b");
  ASSERT_TRUE(b.LoadFromImage(img));
  EXPECT_EQ(b.Get(0, 4999), Value(int32_t{7}));
  EXPECT_EQ(b.SaveToImage(), img);
}

TEST(TableImage, NewTableWithCounterSavesAutoIncValueOne) {
  Table t("t");
  t.AddField("ID", FieldKind::AutoInc);
  t.CreateDataSet();
  const std::string img = t.SaveToImage();
  // One table attribute: a name of 12 letters, the type 0x00010004 and the four-byte value 1. It
  // ends the image because there are no rows after it.
  const std::string tail = Hex({0x01, 0x00, 0x0C}) + "AUTOINCVALUE" + Hex({0x04, 0x00, 0x01, 0x00}) + Le32(1);
  ASSERT_GE(img.size(), tail.size());
  EXPECT_EQ(img.substr(img.size() - tail.size()), tail);
  // SUBTYPE "Autoinc" with its counted zero byte
  EXPECT_NE(img.find(Hex({0x07}) + "SUBTYPE" + Hex({0x02, 0x00, 0x49, 0x00, 0x08, 0x00}) +
                     std::string("Autoinc\0", 8)),
            std::string::npos);
}

TEST(TableImage, OnlyRowsWithoutSupersededDeletedOrUnusedBitsAreLoaded) {
  // one integer column; rows carry their status as value
  const int statuses[] = {0, 1, 2, 4, 5, 8, 0x20, 0x40, 0x44};
  std::string rows;
  // Each row is its status, one state byte that marks nothing as null, and the status again as a
  // four-byte value, so the loaded values tell which rows were kept.
  for (int s : statuses) rows += Hex({s, 0x00}) + Le32(static_cast<uint32_t>(s));
  std::string img = Hex({0x96, 0x19, 0xE0, 0xBD, 1, 0, 0, 0, 24, 0, 0, 0, 1, 0}) + Le32(9) + Le32(3);
  std::string meta = Hex({1, 'N'}) + Le32(0x00010004) + Hex({0, 0, 0, 0}) + Hex({0, 0});
  img += Hex({int(24 + meta.size()), 0}) + meta + rows;
  Table t("t");
  ASSERT_TRUE(t.LoadFromImage(img));
  std::vector<int> seen;
  for (t.First(); !t.Eof(); t.Next()) seen.push_back(t.FieldByName("N").AsInteger());
  // A row is dropped when bit 1, 2 or 0x20 is set, whatever else is there: 5 is 4 + 1 and goes,
  // while 0x44 is 0x40 + 4 and stays.
  EXPECT_EQ(seen, (std::vector<int>{0, 4, 8, 0x40, 0x44}));
}

TEST(TableImage, EveryKindRoundTrips) {
  Table t = AllKinds();
  const std::string a = t.SaveToImage();
  Table b("b");
  ASSERT_TRUE(b.LoadFromImage(a));
  ASSERT_EQ(b.FieldCount(), t.FieldCount());
  ASSERT_EQ(b.RowCount(), t.RowCount());
  for (int i = 0; i < t.FieldCount(); ++i) {
    EXPECT_EQ(b.Fields()[static_cast<size_t>(i)].name, t.Fields()[static_cast<size_t>(i)].name);
    EXPECT_EQ(b.Fields()[static_cast<size_t>(i)].kind, t.Fields()[static_cast<size_t>(i)].kind);
    EXPECT_EQ(b.Fields()[static_cast<size_t>(i)].width, t.Fields()[static_cast<size_t>(i)].width);
  }
  EXPECT_EQ(b.Fields()[0].flags, 2);  // a loaded counter column is read-only
  for (int r = 0; r < t.RowCount(); ++r)
    for (int f = 0; f < t.FieldCount(); ++f) {
      SCOPED_TRACE("row " + std::to_string(r) + " column " + t.Fields()[static_cast<size_t>(f)].name);
      EXPECT_EQ(b.Get(r, f), t.Get(r, f));
    }
  EXPECT_EQ(b.AutoIncValue(), 5);
  // saved again: the same bytes, but for the read-only mark of the counter column
  const std::string c = b.SaveToImage();
  // Equal sizes are needed before the byte-by-byte count below. The second save already carries
  // the read-only mark, so loading and saving once more changes nothing.
  ASSERT_EQ(c.size(), a.size());
  Table d("d");
  ASSERT_TRUE(d.LoadFromImage(c));
  EXPECT_EQ(d.SaveToImage(), c);
  size_t diff = 0;
  for (size_t i = 0; i < a.size(); ++i) diff += a[i] != c[i];
  EXPECT_EQ(diff, 1u);
}

TEST(TableImage, DateTimeIsMillisecondsSinceYearOne) {
  struct Case {
    double value;
    double ms;
  };
  // The stored number is (day + 693594) * 86400000 plus the milliseconds within the day. For -1.25
  // the day is -1 and the fraction counts forward from its midnight: 693593 days and a quarter
  // day, 21600000 ms. The first day gives 86400000 and not 0, since days count from 1.
  const Case cases[] = {
      {-693593.0, 86400000.0},                      // 1 January 0001
      {0.0, 693594.0 * 86400000.0},                 // 30 December 1899
      {0.5, 693594.0 * 86400000.0 + 43200000.0},    // noon
      {-1.25, 693593.0 * 86400000.0 + 21600000.0},  // 29 December 1899 06:00
      {2958465.0 + 86399999.0 / 86400000.0, (2958465.0 + 693594.0) * 86400000.0 + 86399999.0},
  };
  for (const auto& c : cases) {
    Table t("t");
    t.AddField("DT", FieldKind::DateTime);
    t.CreateDataSet();
    t.Set(t.AppendRow(), 0, c.value);
    const std::string img = t.SaveToImage();
    double ms;
    // The date is the only value of the only row, so it fills the last 8 bytes of the image.
    std::memcpy(&ms, img.data() + img.size() - 8, 8);
    EXPECT_EQ(ms, c.ms) << c.value;
    Table b("b");
    ASSERT_TRUE(b.LoadFromImage(img));
    // The value is a fraction of a day, so 1e-9 allows about 0.09 ms, well below the one
    // millisecond that the image can tell apart.
    EXPECT_NEAR(std::get<double>(b.Get(0, 0)), c.value, 1e-9);
  }
  // outside year 1 to year 9999, or not whole milliseconds: the image is refused
  for (double ms : {0.0, 86399999.0, 86400000.5, (2958466.0 + 693594.0) * 86400000.0 + 1,
                    std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    Table t("t");
    t.AddField("DT", FieldKind::DateTime);
    t.CreateDataSet();
    t.Set(t.AppendRow(), 0, 1.0);
    std::string img = t.SaveToImage();
    // Only the date is replaced in an image that was just written whole, so the refusal can come
    // from nothing else.
    std::memcpy(img.data() + img.size() - 8, &ms, 8);
    Table b("b");
    EXPECT_FALSE(b.LoadFromImage(img).ok) << ms;
  }
}

TEST(TableImage, EveryTruncationFailsCleanly) {
  const std::string img = AllKinds().SaveToImage();
  // Tries each length from 0 up to one byte short of the whole image. The table starts with one
  // row, so the count of 0 below shows that a failed load also empties it.
  for (size_t n = 0; n < img.size(); ++n) {
    Table t = NomTable();
    t.AppendRow();
    Status s = t.LoadFromImage(std::string_view(img).substr(0, n));
    ASSERT_FALSE(s.ok) << n;
    EXPECT_EQ(s.message.rfind("Image de table illisible : ", 0), 0u) << s.message;
    EXPECT_EQ(t.RowCount(), 0);
    EXPECT_EQ(t.FieldCount(), 1);  // the table keeps its columns
  }
}

TEST(TableImage, ReaderRefusesOrSkipsWhatItDoesNotKnow) {
  const std::string head = kNomAB.substr(0, 24);
  // Puts an image together from its parts. Counts go into the low byte only, so they stay below
  // 256. Flag value 1 makes the reader find the rows after the attributes, which lets a case
  // change the length of the body without working out an offset.
  auto image = [&](const std::string& columns, int colCount, const std::string& tableAttrs,
                   const std::string& rows, int rowCount) {
    std::string h = head;
    h[12] = static_cast<char>(colCount);
    h[14] = static_cast<char>(rowCount);
    std::string body = columns + tableAttrs;
    h[18] = 1;  // rows follow the table attributes
    h[22] = h[23] = 0;
    return h + body + rows;
  };
  const std::string nomCol = kNomAB.substr(24, 24);
  const std::string noAttrs = Hex({0, 0});
  const std::string rowAB = Hex({0, 0, 2, 'A', 'B'});
  auto col = [](const std::string& name, uint32_t type, const std::string& attrs, int n) {
    return Hex({int(name.size())}) + name + Le32(type) + Hex({0, 0, n, 0}) + attrs;
  };
  const std::string width64 = Hex({5}) + "WIDTH" + Le32(0x00020002) + Hex({64, 0});
  // Type 0x00490004 announces a text with a four-byte length, here 3. The reader must use the type
  // to step over an attribute whose name it does not know, or it would miss the WIDTH that
  // follows.
  const std::string unknownAttr = Hex({3}) + "FOO" + Le32(0x00490004) + Le32(3) + "xyz";
  // In an array type the low half is the size of one element: a count of 2, then two elements of 2
  // bytes, 8 bytes in all to skip.
  const std::string order = Hex({13}) + "DEFAULT_ORDER" + Le32(0x00820002) + Le32(2) + Hex({1, 0, 2, 0});
  struct Case {
    const char* what;
    std::string img;
    bool ok;
  };
  // Sizes in the image must be checked against the bytes that are left. A count of 0x40000000
  // elements of 4 bytes makes 2^32 bytes, which would wrap to 0 in 32-bit arithmetic and seem to
  // fit. The refused images must fail with a message; the accepted ones all give the single row
  // AB.
  const Case cases[] = {
      {"as written", image(nomCol, 1, noAttrs, rowAB, 1), true},
      {"unknown attributes skipped",
       image(col("NOM", 0x00490001, unknownAttr + width64, 2), 1, Hex({1, 0}) + order, rowAB, 1), true},
      {"alternate signature", Le32(0x0000ABCD) + image(nomCol, 1, noAttrs, rowAB, 1).substr(4), true},
      {"empty", std::string(), false},
      {"XML form", "<?xml version=\"1.0\"?><DATAPACKET Version=\"2.0\"></DATAPACKET>", false},
      {"version 4", Hex({0x96, 0x19, 0xE0, 0xBD, 4}) + image(nomCol, 1, noAttrs, rowAB, 1).substr(5), false},
      {"empty column name", image(col("", 0x00010004, "", 0), 1, noAttrs, "", 0), false},
      {"unknown type code", image(col("X", 0x00050008, "", 0), 1, noAttrs, "", 0), false},
      {"text without width", image(col("X", 0x00490001, "", 0), 1, noAttrs, "", 0), false},
      {"text width 0",
       image(col("X", 0x00490001, Hex({5}) + "WIDTH" + Le32(0x00020002) + Hex({0, 0}), 1), 1, noAttrs, "", 0),
       false},
      {"width 254 with a one-byte length",
       image(col("X", 0x00490001, Hex({5}) + "WIDTH" + Le32(0x00020002) + Hex({254, 0}), 1), 1, noAttrs, "",
             0),
       false},
      {"nested flags", image(col("X", 0x01010004, "", 0), 1, noAttrs, "", 0), false},
      {"huge column count", image(nomCol, 0xFF, noAttrs, rowAB, 1), false},
      {"huge row count", image(nomCol, 1, noAttrs, rowAB, 0xFF), false},
      {"attribute longer than the image",
       image(col("NOM", 0x00490001, Hex({3}) + "FOO" + Le32(0x00400004) + Le32(0xFFFFFFF0u), 1), 1, noAttrs,
             rowAB, 1),
       false},
      {"array count larger than the image",
       image(nomCol, 1, Hex({1, 0, 1, 'L'}) + Le32(0x00820004) + Le32(0x40000000), rowAB, 1), false},
      {"value longer than the image", image(nomCol, 1, noAttrs, Hex({0, 0, 200, 'A'}), 1), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Table t = NomTable();
    Status s = t.LoadFromImage(c.img);
    EXPECT_EQ(s.ok, c.ok) << s.message;
    if (c.ok) {
      ASSERT_EQ(t.RowCount(), 1);
      EXPECT_EQ(std::get<std::string>(t.Get(0, "NOM")), "AB");
    } else {
      EXPECT_EQ(s.message.rfind("Image de table illisible : ", 0), 0u) << s.message;
      EXPECT_EQ(t.RowCount(), 0);
    }
  }
}

TEST(TableImage, LongColumnNameIsCutTo31) {
  std::string img = kNomAB.substr(0, 24);
  std::string name(40, 'N');
  std::string meta = Hex({40}) + name + Le32(0x00010004) + Hex({0, 0, 0, 0, 0, 0});
  // The description takes 1 + 40 + 4 + 4 bytes and the empty attribute count 2 more, so the offset
  // is 24 + 51 = 75. It counts the 40 letters in the image, not the 31 that are kept.
  img[22] = static_cast<char>(24 + meta.size());
  img[14] = 0;
  img += meta;
  Table t("t");
  ASSERT_TRUE(t.LoadFromImage(img));
  EXPECT_EQ(t.Fields()[0].name, std::string(31, 'N'));
}

TEST(TableImage, LoadKeepsIndexesAndFilterAndCounterContinues) {
  Table t("t");
  t.AddField("ID", FieldKind::AutoInc);
  t.AddField("PLACE", FieldKind::Integer);
  t.AddIndex("idxPlace", "PLACE");
  t.CreateDataSet();
  for (int p : {3, 1, 2}) t.Set(t.AppendRow(), "PLACE", p);
  const std::string img = t.SaveToImage();

  Table u("u");
  u.AddField("ID", FieldKind::AutoInc);
  u.AddField("PLACE", FieldKind::Integer);
  u.AddIndex("idxPlace", "PLACE");
  u.CreateDataSet();
  u.SetIndexName("idxPlace");
  ASSERT_TRUE(u.SetFilterText("PLACE >= 2"));
  u.SetFiltered(true);
  ASSERT_TRUE(u.LoadFromImage(img));
  EXPECT_EQ(u.IndexName(), "idxPlace");
  EXPECT_TRUE(u.Filtered());
  std::vector<int> ids;
  for (u.First(); !u.Eof(); u.Next()) ids.push_back(u.FieldByName("ID").AsInteger());
  // The places 3, 1, 2 belong to IDs 1, 2, 3. The filter hides place 1, and the index puts place 2
  // (ID 3) before place 3 (ID 1).
  EXPECT_EQ(ids, (std::vector<int>{3, 1}));
  EXPECT_EQ(u.AutoIncValue(), 4);
  u.Append();
  u.FieldByName("ID").SetInteger(99);  // numbered by the table whatever the program puts there
  u.FieldByName("PLACE").SetInteger(9);
  u.Post();
  EXPECT_EQ(u.FieldByName("ID").AsInteger(), 4);
}

TEST(TableImage, FilesAreWrittenAndReadWhole) {
  talvo::test::TempRoot root;
  Table t = NomTable();
  t.Set(t.AppendRow(), 0, std::string("AB"));
  ASSERT_TRUE(t.SaveToFile(root / "t.cds"));
  Table b = NomTable();
  ASSERT_TRUE(b.LoadFromFile(root / "t.cds"));
  EXPECT_EQ(b.SaveToImage(), kNomAB);
  // Gives the table a second row, so the count of 0 below shows that a missing file empties it as
  // well.
  b.AppendRow();
  Status s = b.LoadFromFile(root / "absent.cds");
  EXPECT_FALSE(s.ok);
  EXPECT_EQ(b.RowCount(), 0);
}

// Texts longer than their column, or written with the other length size, are read cut to the
// column and written back in the column's own form.
TEST(TableImage, ForeignTextFormsAreReadCutAndWrittenInOurs) {
  struct Case {
    int savedWidth;  // width the image is written with
    int width;       // width patched into the image
    std::string text, read;
  };
  const Case cases[] = {
      {64, 4, "ABCDEFGH", "ABCD"},                // one-byte length, longer than the column
      {300, 10, "ABCDEFGHIJKL", "ABCDEFGHIJ"},    // two-byte length on a one-byte column, longer
      {300, 20, "ABCDEFGHIJKL", "ABCDEFGHIJKL"},  // two-byte length on a one-byte column
      {300, 20, std::string(1, '\0'), ""},        // one zero byte: an empty text
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Table src("t");
    // N and DT stand on either side of the text, so a wrong length there would spoil the date and
    // the row after it, both checked below.
    src.AddField("N", FieldKind::Integer);
    src.AddField("NOM", FieldKind::Text, c.savedWidth);
    src.AddField("DT", FieldKind::DateTime);
    src.CreateDataSet();
    const int r = src.AppendRow();
    src.Set(r, "N", 7);
    src.Set(r, "NOM", c.text);
    src.Set(r, "DT", 45000.5);
    src.AppendRow();
    std::string img = src.SaveToImage();
    // NOM is the only column with a WIDTH. Its two-byte value comes 9 bytes on, after 5 letters
    // and a four-byte type. Only the declared width changes; the text keeps the length form it was
    // written with.
    const size_t at = img.find("WIDTH");
    ASSERT_NE(at, std::string::npos);
    img[at + 9] = static_cast<char>(c.width & 0xFF);
    img[at + 10] = static_cast<char>(c.width >> 8);

    Table t("t");
    ASSERT_TRUE(t.LoadFromImage(img));
    ASSERT_EQ(t.RowCount(), 2);
    EXPECT_EQ(t.Get(0, "NOM"), Value(c.read));
    EXPECT_EQ(t.Get(0, "N"), Value(int32_t{7}));
    EXPECT_EQ(t.Get(0, "DT"), Value(45000.5));
    EXPECT_TRUE(t.IsNull(1, 1));
    // The new image uses the length form of the patched width, so loading and saving it again must
    // give the same text and the same bytes.
    const std::string ours = t.SaveToImage();
    Table u("t");
    ASSERT_TRUE(u.LoadFromImage(ours));
    EXPECT_EQ(u.Get(0, "NOM"), Value(c.read));
    EXPECT_EQ(u.SaveToImage(), ours);
  }
}
