// Saving and loading the image of a 5,000-row table shaped like the sheet table (57 columns,
// integers and texts), against a plain copy of the same bytes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/table.h"

namespace {

// Bytes asked of operator new while counting is on (one thread).
bool gCounting = false;
// Total of the sizes requested while counting is on. Frees are not subtracted, so it tells the
// volume asked for, not the peak in use.
size_t gAllocated = 0;

}  // namespace

// Replaces the global operator for the whole program, so allocations made inside the table code
// are counted too. A size of 0 becomes 1 because malloc(0) may return null, which would be taken
// here for a lack of memory.
void* operator new(size_t n) {
  if (gCounting) gAllocated += n;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
// The non-throwing form is replaced as well, so its requests are counted and its blocks also come
// from malloc; failure is returned as null.
void* operator new(size_t n, const std::nothrow_t&) noexcept {
  if (gCounting) gAllocated += n;
  return std::malloc(n ? n : 1);
}
// Has to match the malloc above: a block from the replaced operators must go back through free.
// The sized form below does the same and ignores the size.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {

// Bytes a load into a new table asks for, per image byte.
double AllocatedPerImageByte(const std::string& img) {
  // Built before counting starts, so the table object's own construction is left out of the
  // figure.
  talvo::Table t("CDSfeuilles");
  gAllocated = 0;
  gCounting = true;
  const bool ok = static_cast<bool>(t.LoadFromImage(img));
  gCounting = false;
  // 3,000,000 bytes requested for an image of 2,000,000 give 1.5. A failed load gives -1, a value
  // no real measure can take.
  return ok ? static_cast<double>(gAllocated) / static_cast<double>(img.size()) : -1;
}

// width 0: integer
const std::pair<const char*, int> kSheetColumns[] = {
    {"IDFEUILLE", 0},
    {"ONGLET", 30},
    {"NUMEROJOURNEE", 20},
    {"PHASE", 20},
    {"LETTRECLUBRECEVANT", 1},
    {"ARBITRAGEPARTAGE", 0},
    {"GENREFEUILLE", 0},
    {"BASE_CHARGEE", 0},
    {"SCOREACQUIS", 0},
    {"PARTIESCOREACQUIS", 0},
    {"IDREGLECOMPO", 0},
    {"COMPTAGE", 0},
    {"POINTSRENCONTRE", 0},
    {"TITREGENERAL", 50},
    {"PAP", 0},
    {"VERROU", 0},
    {"MANCHESGAGNANTES", 0},
    {"NOMJA", 64},
    {"PRENOMJA", 15},
    {"EMAILJA", 100},
    {"TELDOMJA", 14},
    {"TELMOBJA", 14},
    {"EXPORTMAILJA", 0},
    {"NUMEROLICENCEJA", 8},
    {"NUMEROCLUBJA", 8},
    {"NOMCLUBJA", 32},
    {"LIEURENCONTRE", 64},
    {"LIGUERENCONTRE", 40},
    {"DATERENCONTRE", 25},
    {"HEURERENCONTRE", 10},
    {"DIVISIONRENCONTRE", 30},
    {"POULERENCONTRE", 20},
    {"NIVEAURENCONTRE", 15},
    {"GENRERENCONTRE", 15},
    {"IDrencontre", 0},
    {"IDequipe1", 0},
    {"IDequipe2", 0},
    {"RGjourTour", 0},
    {"IDorganisme", 0},
    {"IDepreuve", 0},
    {"IDdivision", 0},
    {"IDpoule", 12},
    {"tour", 0},
    {"ECRANSECONDAIREG", 0},
    {"ECRANSECONDAIRED", 0},
    {"PLACEonglet", 0},
    {"COULEURonglet", 0},
    {"VERSION", 20},
    {"LIVE", 0},
    {"DATELIVE", 40},
    {"HEURELIVE", 10},
    {"PASSLIVE", 50},
    {"ORGANISME", 10},
    {"LANGUE", 10},
    {"DIVISIONCOURT", 10},
    {"VORK", 0},
    {"DATETHEORIQUE", 25},
};

talvo::Table SheetTable(int rows) {
  talvo::Table t("CDSfeuilles");
  for (const auto& [name, width] : kSheetColumns)
    t.AddField(name, width ? talvo::FieldKind::Text : talvo::FieldKind::Integer, width);
  // The columns are all declared before the data set is created, and rows are added only after it.
  t.CreateDataSet();
  const std::string letters =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  for (int r = 0; r < rows; ++r) {
    const int i = t.AppendRow();
    for (int c = 0; c < t.FieldCount(); ++c) {
      // Fields were added in the order of kSheetColumns, so the same index gives a field and its
      // declared width. Adding a field anywhere else would break this match.
      const int width = kSheetColumns[c].second;
      if (width == 0) {
        // With 57 columns, r * 57 + c differs for every integer cell: row 2, column 0 holds 114.
        // The largest value for 5,000 rows is 284,999, far inside 32 bits.
        t.Set(i, c, int32_t{r * 57 + c});
      } else {
        // most texts hold about half their width; a few stay empty
        const int len = (r + c) % 11 == 0 ? 0 : std::min(width, 1 + (r * 7 + c) % (width / 2 + 2));
        // Row 1, column 1 (width 30) takes 1 + 8 % 17 = 9 characters from position 2: CDEFGHIJK.
        // The minimum above matters for width 1, where the formula can reach 2. The longest text
        // is 52 characters and the last start is 19, so the 89 letters are never overrun.
        t.Set(i, c, letters.substr(static_cast<size_t>((r + c) % 20), static_cast<size_t>(len)));
      }
    }
  }
  return t;
}

// The table is built on the first call and shared by the benchmarks that follow. They call this
// before their loop, so the building is not timed.
const talvo::Table& Sheets() {
  static const talvo::Table t = SheetTable(5000);
  return t;
}

void BM_TableSave(benchmark::State& state) {
  const talvo::Table& t = Sheets();
  size_t bytes = 0;
  for (auto _ : state) {
    std::string img = t.SaveToImage();
    bytes = img.size();
    benchmark::DoNotOptimize(img.data());
  }
  // Throughput is counted in image bytes, which makes the save and load figures comparable with
  // the plain copy at the end.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  state.counters["image_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_TableSave)->Unit(benchmark::kMillisecond);

// Reloading a table that already holds rows, as the binder tables are on each open.
void BM_TableLoad(benchmark::State& state) {
  const std::string img = Sheets().SaveToImage();
  // Declared outside the loop: the first round loads into an empty table, the later ones over the
  // rows already there.
  talvo::Table t("CDSfeuilles");
  for (auto _ : state) {
    talvo::Status s = t.LoadFromImage(img);
    if (!s) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(t.RowCount());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * img.size()));
}
BENCHMARK(BM_TableLoad)->Unit(benchmark::kMillisecond);

// The same, into a table that has never held rows (every cell allocated anew).
void BM_TableLoadFresh(benchmark::State& state) {
  const std::string img = Sheets().SaveToImage();
  for (auto _ : state) {
    talvo::Table t("CDSfeuilles");
    talvo::Status s = t.LoadFromImage(img);
    if (!s) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(t.RowCount());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * img.size()));
  // Measured by one separate load after the loop, so counting stays off during the timed rounds.
  state.counters["alloc_per_image_byte"] = AllocatedPerImageByte(img);
}
BENCHMARK(BM_TableLoadFresh)->Unit(benchmark::kMillisecond);

// Rows of empty cells only: a few bytes each in the image.
void BM_TableLoadEmptyRows(benchmark::State& state) {
  // Zero rows gives the columns alone; the rows appended next have no cell set.
  talvo::Table src = SheetTable(0);
  for (int r = 0; r < 50000; ++r) src.AppendRow();
  const std::string img = src.SaveToImage();
  for (auto _ : state) {
    talvo::Table t("CDSfeuilles");
    talvo::Status s = t.LoadFromImage(img);
    if (!s) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(t.RowCount());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * img.size()));
  state.counters["alloc_per_image_byte"] = AllocatedPerImageByte(img);
}
BENCHMARK(BM_TableLoadEmptyRows)->Unit(benchmark::kMillisecond);

void BM_TableImageMemcpy(benchmark::State& state) {
  const std::string img = Sheets().SaveToImage();
  // Sized before the loop, so the rounds time the copy without any allocation.
  std::string copy(img.size(), '\0');
  for (auto _ : state) {
    std::memcpy(copy.data(), img.data(), img.size());
    benchmark::DoNotOptimize(copy.data());
    // Makes the compiler treat the copied bytes as read, so it cannot remove a copy whose result
    // is otherwise unused.
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * img.size()));
}
BENCHMARK(BM_TableImageMemcpy)->Unit(benchmark::kMillisecond);

}  // namespace
