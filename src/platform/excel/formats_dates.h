#pragma once
// Which number formats show a date, for both readers: a cell whose format shows one reads
// "dd/mm/yyyy", any other number in General format.
#include <string_view>

namespace talvo::excel {

// A format code ("dd/mm/yyyy", "[$-40C]d mmmm yyyy") that shows a day or a year.
bool FormatDate(std::string_view code);
// A built-in format number that shows a date.
bool IdentifiantDate(int id);

}  // namespace talvo::excel
