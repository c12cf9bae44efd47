#pragma once
// Helpers shared by the table's sources (not part of the table's interface).
#include <string_view>

#include "platform/table.h"

namespace talvo::table_detail {

bool IsTextKind(FieldKind k);     // Text, Memo (compared as text, null as "")
bool IsNumericKind(FieldKind k);  // Integer, AutoInc, Boolean, Float, DateTime
bool EqualsNoCase(std::string_view a, std::string_view b);

// -1, 0, 1; nulls first. Texts compare byte by byte (case-sensitive).
int CompareCells(FieldKind k, const Value& a, const Value& b);

// Whether a cell of that kind satisfies one filter term.
bool MatchTerm(const FieldDef& def, const Value& cell, const FilterTerm& t);

// "%" any run, "_" one character; everything else literal.
bool LikeMatch(std::string_view text, std::string_view pattern);

// Parses the filter texts the program writes; fails without touching out.
Status ParseFilterText(std::string_view text, const std::vector<FieldDef>& fields, Filter& out);

}  // namespace talvo::table_detail
