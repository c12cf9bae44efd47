#pragma once
// Reader of an organism's composition-rule file (.Rcfg): one table image whose columns must be
// those of the binder's rule table, in the same order and of the same kinds, since its rows are
// copied into that table column by column.
#include <string>
#include <string_view>

#include "platform/status.h"
#include "platform/table.h"

namespace talvo {

// Reads the image into lu (the layout of modele, emptied first). On failure lu keeps the layout of
// modele with no row and the reason says why.
Status LireImageRegles(std::string_view octets, const Table& modele, Table& lu);

// An organism code that may name a file or a web address: 1 to 5 upper-case letters or digits.
bool CodeOrganismeValide(std::string_view code);

}  // namespace talvo
