#pragma once
// The plan bases on disk: the federation's base fetched from its file server, and a base chosen by
// the user loaded into the plan tables.
#include <filesystem>
#include <functional>
#include <optional>

class TDATA;

namespace talvo {

class TelechargeurSftp;

// TALVOpapmr/basePAPMRD.kpap.
std::filesystem::path CheminBaseFederale(const TDATA& d);

// Fetches the federation's base from the file server, its progress captioned "base PAPMRD" (the
// copy on disk stays when the transfer fails, with the warning "Echec lors de la récupération du
// fichier des PAPMR\r" and its reason); false on failure.
bool TelechargerBasePAPMR(TDATA& d, TelechargeurSftp& sftp);

// The plan tables emptied, the federation's base fetched and loaded, then the user's choice of a
// base in TALVOpapmr loaded over it (cancelling keeps the federation's). True when the tables hold
// a base.
bool ChargerBasesPAPMR(TDATA& d, TelechargeurSftp& sftp);

}  // namespace talvo
