#pragma once
// The .xlsx reader above the archive: the package's parts by name, wherever they come from (the
// zip layer for a file; a plain map for the fuzz target, which then reaches the XML readers).
#include <functional>
#include <string>
#include <string_view>

#include "platform/excel/classeur_excel.h"

namespace talvo::excel {

struct SourceParties {
  std::function<bool(std::string_view)> contient;
  std::function<Status(std::string_view, std::string&)> lire;
};

Status LirePartiesXlsx(const SourceParties& parties, Classeur& c, const Limites& l = {});

}  // namespace talvo::excel
