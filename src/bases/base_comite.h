#pragma once
// A licensee base built from a workbook's list of licence numbers (inter-league and
// inter-committee events): every licence asked of the server, every licensee found written into
// one base file of the pseudo-club 99999999 named after the workbook.
#include <filesystem>
#include <functional>
#include <string>

#include "bases/serveur_licences.h"

class TDATA;

enum class RegroupementBase { InterComites = 0, InterLigues = 1, Autres = 2 };

// The extraction of TFcreationBaseComite. progression(rang, total) after each licence (0, total at
// the end). False after a refusal (nothing written); the base file otherwise, even empty.
bool ConstruireBaseComite(TDATA& d, const std::filesystem::path& fichierExcel, const std::string& onglet,
                          RegroupementBase choix, ServeurLicences& serveur,
                          const std::function<void(int, int)>& progression = {});
