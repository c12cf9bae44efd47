/*
 * Converts between a list of tables and the byte sequence of a container file. Reading takes the
 * blocks in the order of the tables given, so writer and reader must pass the same kinds in the
 * same order; the only trace of a table's identity here is its place. Each count is checked
 * against the bytes left before its image is decoded.
 */
#include "core/format_conteneur.h"

#include <cstdint>
#include <limits>
#include <stdexcept>

#include "platform/cp1252.h"

namespace talvo {

namespace {

// pos must not be past the end, or the unsigned subtraction would wrap. The lowest byte comes
// first: 2C 01 00 00 reads as 300.
bool LireLongueur(std::string_view bytes, size_t pos, int32_t& n) {
  if (bytes.size() - pos < 4) return false;
  uint32_t u = 0;
  for (int k = 0; k < 4; ++k) u |= uint32_t(static_cast<unsigned char>(bytes[pos + k])) << (8 * k);
  n = static_cast<int32_t>(u);
  return true;
}

}  // namespace

Table SqueletteDe(const Table& model) {
  Table t(model.Name());
  for (const auto& f : model.Fields()) t.AddField(f.name, f.kind, f.kind == FieldKind::Text ? f.width : 0);
  for (const auto& i : model.IndexDefs()) t.AddIndex(i.name, i.fields, i.descending);
  // Columns and indexes are declared before the table is opened; the current index and filter are
  // set after.
  t.CreateDataSet();
  if (!model.IndexName().empty()) t.SetIndexName(model.IndexName());
  t.SetFilter(model.GetFilter());
  t.SetFiltered(model.Filtered());
  return t;
}

Status LireConteneur(std::string_view bytes, const std::vector<Table*>& tables, size_t* consumed) {
  std::vector<Table> lues;
  lues.reserve(tables.size());
  size_t pos = 0;
  for (size_t k = 0; k < tables.size(); ++k) {
    const std::string bloc = std::to_string(k + 1);
    int32_t n = 0;
    if (!LireLongueur(bytes, pos, n)) return Status::Fail(cp("fin de fichier avant le bloc ") + bloc);
    pos += 4;
    // Comparing with the bytes left, rather than adding n to pos, leaves no sum that could
    // overflow.
    if (n < 0 || static_cast<uint64_t>(n) > bytes.size() - pos)
      return Status::Fail(cp("longueur du bloc ") + bloc + cp(" incohérente"));
    Table t = SqueletteDe(*tables[k]);
    Status s = t.LoadFromImage(bytes.substr(pos, static_cast<size_t>(n)));
    if (!s) return Status::Fail(cp("bloc ") + bloc + " (" + tables[k]->Name() + ") : " + s.message);
    lues.push_back(std::move(t));
    pos += static_cast<size_t>(n);
  }
  for (size_t k = 0; k < tables.size(); ++k) *tables[k] = std::move(lues[k]);
  if (consumed) *consumed = pos;
  return Status::Ok();
}

void AjouterBloc(std::string& out, std::string_view image) {
  // A larger size would read back as a negative count.
  if (image.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
    throw std::length_error("table image too large for a container block");
  const auto n = static_cast<uint32_t>(image.size());
  for (int k = 0; k < 4; ++k) out.push_back(static_cast<char>((n >> (8 * k)) & 0xFF));
  out.append(image);
}

std::string EcrireConteneur(const std::vector<const Table*>& tables) {
  std::string out;
  std::vector<std::string> images;
  images.reserve(tables.size());
  size_t total = 0;
  for (const Table* t : tables) {
    images.push_back(t->SaveToImage());
    total += 4 + images.back().size();
  }
  out.reserve(total);
  for (const auto& i : images) AjouterBloc(out, i);
  return out;
}

}  // namespace talvo
