#pragma once
// Container files: a sequence of blocks, each a signed 32-bit little-endian byte count followed by
// one table image, in the fixed order of the file kind. Nothing before the first block, nothing
// after the last; a reader ignores bytes after the last block it expects.
#include <string>
#include <string_view>
#include <vector>

#include "platform/status.h"
#include "platform/table.h"

namespace talvo {

// Decodes one block per table, in order, starting at offset 0 of bytes. Every block is decoded
// into a scratch table (the target's columns, indexes and filter) before any target changes; only
// when all of them decoded are they moved into the targets. On failure no target has changed.
// consumed, when given, receives the offset just after the last block.
Status LireConteneur(std::string_view bytes, const std::vector<Table*>& tables, size_t* consumed = nullptr);

// The container of the tables, in order.
std::string EcrireConteneur(const std::vector<const Table*>& tables);

// Appends one block (count then image) to out.
void AjouterBloc(std::string& out, std::string_view image);

// An empty, open table with the columns, indexes, current index and filter of model.
Table SqueletteDe(const Table& model);

}  // namespace talvo
