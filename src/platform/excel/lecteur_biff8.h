#pragma once
// The BIFF8 workbook stream (the "Workbook" stream of a .xls compound file) read record by record:
// sheet names, shared texts, number formats, and each cell as a spreadsheet shows it, formulas by
// their last computed value (the STRING record after a text formula). Every length and index is
// checked; a damaged stream gives a reason, never a read outside the bytes.
#include <string_view>

#include "platform/excel/classeur_excel.h"

namespace talvo::excel {

enum class VersionBiff { Biff8, Autre };

// The cells of the stream; version says Autre (and nothing is read) for a stream of an older BIFF,
// left to the library that reads those.
Status LireFluxBiff8(std::string_view flux, Classeur& c, const Limites& l, VersionBiff& version);

}  // namespace talvo::excel
