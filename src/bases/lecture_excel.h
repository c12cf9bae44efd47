#pragma once
// How the bases, the team entry and the main window open a workbook chosen by the user: read whole
// through the workbook layer, a failure told in one warning that names the file and the reason.
#include <filesystem>
#include <string>

#include "platform/excel/classeur_excel.h"

class TDATA;

// False after "Le fichier Excel <nom> est illisible :\r<raison>\rAbandon" (c then has no sheet).
bool OuvrirClasseurExcel(TDATA& d, const std::filesystem::path& chemin, talvo::excel::Classeur& c);

// The worksheet of that name (compared without regard to case) of the workbook at that path; nullptr
// after "Le fichier Excel n'a pas été trouvé.\rAbandon", the unreadable-file warning or "La feuille
// <nom> n'a pas été trouvée.\rAbandon". The sheet lives in c. Of several of that name, the first,
// or the last with derniere.
const talvo::excel::Feuille* FeuilleExcelNommee(TDATA& d, const std::filesystem::path& chemin,
                                                const std::string& nom, talvo::excel::Classeur& c,
                                                bool derniere = false);

// The folder TALVOexcel of the data root, where workbooks are looked for and written.
std::filesystem::path DossierExcel(const TDATA& d);
