#pragma once
// The licensee bases as the team save asks them: is the club's base in the binder, import it.
#include "bases/bases_clubs.h"
#include "core/tdata.h"
#include "entry/compo_saisie.h"

class BasesClasseurEquipe : public BasesEquipe {
 public:
  explicit BasesClasseurEquipe(TDATA& d) : d_(d) { ConstruireListeBases(d_); }
  bool BaseIncluse(const std::string& numeroClub, std::string& maj) override {
    if (!BaseIncluseDansClasseur(d_, numeroClub)) return false;
    maj = DateBaseClasseur(d_, numeroClub);
    return true;
  }
  bool ImporterBase(const std::string& numeroClub) override {
    if (!BaseSurDisque(d_, numeroClub)) return false;
    return ImporterBaseDansClasseur(d_, FichierBaseClub(d_, numeroClub));
  }
  bool MemePhase(const std::string& date1, const std::string& date2) override {
    return ::MemePhase(date1, date2);
  }

 private:
  TDATA& d_;
};
