// Memory taken by loaded rows, and cells of wide rows where most columns are empty.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "platform/table.h"

namespace {

// Bytes asked of operator new on this thread while counting is on.
thread_local bool tCounting = false;
thread_local size_t tAllocated = 0;

}  // namespace

void* operator new(size_t n) {
  if (tCounting) tAllocated += n;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new(size_t n, const std::nothrow_t&) noexcept {
  if (tCounting) tAllocated += n;
  return std::malloc(n ? n : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

using namespace talvo;

namespace {

struct Counting {
  Counting() {
    tAllocated = 0;
    tCounting = true;
  }
  ~Counting() { tCounting = false; }
  size_t Bytes() const { return tAllocated; }
};

Table Wide(int cols) {
  Table t("CDSlarge");
  for (int c = 0; c < cols; ++c)
    t.AddField("C" + std::to_string(c), c % 3 == 0 ? FieldKind::Text : FieldKind::Integer, 20);
  t.CreateDataSet();
  return t;
}

// Rows whose columns are all empty (or all but one) cost a few bytes each in the image; loading
// them must not cost a full cell for every column.
TEST(TableMemory, MostlyEmptyRowsStayNearTheirImageSize) {
  struct Case {
    int cols;
    int filledCol;  // -1: none
  };
  for (const Case c : {Case{57, -1}, Case{57, 56}, Case{200, -1}, Case{200, 150}, Case{1, -1}}) {
    SCOPED_TRACE(testing::Message() << c.cols << " columns, filled " << c.filledCol);
    Table src = Wide(c.cols);
    for (int r = 0; r < 20000; ++r) {
      const int i = src.AppendRow();
      if (c.filledCol >= 0)
        src.Set(i, c.filledCol, c.filledCol % 3 == 0 ? Value(std::string("x")) : Value(r));
    }
    const std::string img = src.SaveToImage();
    Table t("CDSlarge");
    size_t bytes = 0;
    {
      Counting count;
      ASSERT_TRUE(t.LoadFromImage(img));
      bytes = count.Bytes();
    }
    ASSERT_EQ(t.RowCount(), 20000);
    ASSERT_GT(bytes, 0u);  // the count is live
    EXPECT_LE(bytes, 30 * img.size()) << img.size() << " image bytes";
    if (c.cols >= 57) {
      EXPECT_LE(bytes, 8 * img.size()) << img.size() << " image bytes";
    }
    EXPECT_EQ(t.SaveToImage(), img);
  }
}

// Cells set, replaced and cleared in any order, on both sides of the 64th column, read back as
// set, through the edit buffer, and after a save and load.
TEST(TableMemory, SparseCellsOfWideRowsReadBackAsSet) {
  const int cols = 150;
  Table t = Wide(cols);
  std::vector<std::vector<Value>> model;
  for (int r = 0; r < 5; ++r) {
    t.AppendRow();
    model.emplace_back(cols);
  }
  unsigned seed = 7;
  auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 8) % 1000; };
  for (int step = 0; step < 3000; ++step) {
    const int r = static_cast<int>(next() % 5), c = static_cast<int>(next() % cols);
    Value v;
    if (next() % 3 != 0) v = c % 3 == 0 ? Value(std::string("t") + std::to_string(step)) : Value(step);
    t.Set(r, c, v);
    model[static_cast<size_t>(r)][static_cast<size_t>(c)] = v;
  }
  auto same = [&](const Table& x) {
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < cols; ++c)
        ASSERT_EQ(x.Get(r, c), model[static_cast<size_t>(r)][static_cast<size_t>(c)]) << r << ", " << c;
  };
  same(t);

  t.First();
  t.Edit();
  t.Fields(149).SetInteger(-1);
  t.Fields(63).Clear();
  t.Fields(64).SetInteger(64);
  t.Post();
  model[0][149] = -1;
  model[0][63] = Value();
  model[0][64] = 64;
  same(t);

  Table u("CDSlarge");
  ASSERT_TRUE(u.LoadFromImage(t.SaveToImage()));
  same(u);
  EXPECT_THROW(u.Get(0, cols), std::out_of_range);
}

// Loading over a table's old rows (other kinds, longer or shorter texts, other empty cells)
// gives the same table as loading into a new one.
TEST(TableMemory, ReloadOverOldRowsEqualsAFreshLoad) {
  auto filled = [](int cols, int rows, int seed, bool texts) {
    Table t("CDSlarge");
    for (int c = 0; c < cols; ++c)
      t.AddField("C" + std::to_string(c), texts || c % 2 ? FieldKind::Text : FieldKind::Integer, 40);
    t.CreateDataSet();
    for (int r = 0; r < rows; ++r) {
      const int i = t.AppendRow();
      for (int c = 0; c < cols; ++c) {
        const int x = (r * 31 + c * 17 + seed) % 23;
        if (x < 5) continue;  // empty
        if (t.Fields()[static_cast<size_t>(c)].kind == FieldKind::Integer)
          t.Set(i, c, x * 1000);
        else
          t.Set(i, c, std::string(static_cast<size_t>(x + seed % 20), static_cast<char>('a' + x)));
      }
    }
    return t.SaveToImage();
  };
  const std::string first = filled(70, 30, 3, true), second = filled(70, 20, 11, false),
                    third = filled(5, 40, 1, true);
  Table reused("CDSlarge");
  for (const std::string* img : {&first, &second, &first, &third, &second}) {
    ASSERT_TRUE(reused.LoadFromImage(*img));
    Table fresh("CDSlarge");
    ASSERT_TRUE(fresh.LoadFromImage(*img));
    ASSERT_EQ(reused.RowCount(), fresh.RowCount());
    ASSERT_EQ(reused.FieldCount(), fresh.FieldCount());
    for (int r = 0; r < fresh.RowCount(); ++r)
      for (int c = 0; c < fresh.FieldCount(); ++c)
        ASSERT_EQ(reused.Get(r, c), fresh.Get(r, c)) << r << ", " << c;
    EXPECT_EQ(reused.SaveToImage(), *img);
  }
}

}  // namespace
