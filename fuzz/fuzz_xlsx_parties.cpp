// The .xlsx reader's XML parts on arbitrary bytes, without the archive around them: the input is
// cut at each NUL byte into the workbook, its relations, the shared strings, the styles and the
// first worksheet, under a fixed package.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/excel/parties_xlsx.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const char* noms[] = {"xl/workbook.xml", "xl/_rels/workbook.xml.rels", "xl/sharedStrings.xml",
                               "xl/styles.xml", "xl/worksheets/sheet1.xml"};
  std::map<std::string, std::string, std::less<>> parties;
  parties["_rels/.rels"] =
      "<Relationships><Relationship Id=\"rId1\" Type=\"x/officeDocument\" Target=\"xl/workbook.xml\"/>"
      "</Relationships>";
  const std::string entree(reinterpret_cast<const char*>(data), size);
  size_t debut = 0;
  for (const char* nom : noms) {
    const size_t fin = entree.find('\0', debut);
    parties[nom] = entree.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut);
    if (fin == std::string::npos) break;
    debut = fin + 1;
  }
  talvo::excel::SourceParties p;
  p.contient = [&](std::string_view n) { return parties.find(n) != parties.end(); };
  p.lire = [&](std::string_view n, std::string& o) {
    const auto it = parties.find(n);
    if (it == parties.end()) return talvo::Status::Fail("absente");
    o = it->second;
    return talvo::Status::Ok();
  };
  talvo::excel::Limites l;
  l.cellulesMax = 1'000'000;
  talvo::excel::Classeur c;
  (void)talvo::excel::LirePartiesXlsx(p, c, l);
  return 0;
}
