#pragma once
// The composition rule of a division as the line-up checks and the rule text read it: one row of
// the binder's rules table, switches read as "1 applies", empty integers as 0, empty booleans as
// false.
#include <array>
#include <optional>
#include <string>

#include "platform/table.h"

class TDATA;

struct RegleCompo {
  int IDREGLECOMPO = 0;
  std::string DESCRIPTIONREGLE;
  int IDDIVISION = 0;
  int RGCLASSEMENTMINIMUM = 0, NBJOUEURSCLASSEMENTMINIMUM = 0, CLASSEMENTMINIMUM = 0;
  int RGNOMBREFEMININES = 0, NOMBREFEMININES = 0;
  int RGNOMBREMUTES = 0, NOMBREMUTES = 0;
  int RGNOMBREMUTESPHASE2 = 0, NOMBREMUTESPHASE2 = 0;
  int RGCATEGORIES = 0;
  // POUM BENM MINM CADM JUNM SENM VETM, then POUF .. VETF
  std::array<bool, 14> Categories{};
  int RGNOMBREETRANGERS = 0, NOMBREETRANGERS = 0;
  int RGNOMBREMINIMUMJOUEURS = 0, NOMBREMINIMUMJOUEURS = 0;
  int RGDOUBLE1COMPLET = 0;
  int RGPOSITIONMEILLEURCLASSESIMPLE = 0;
  std::array<bool, 6> PMCS{};
  int RGPOSITIONMEILLEURCLASSEDOUBLE = 0, POSITIONMEILLEURCLASSEDOUBLE = 0;
  int DEUXMEILLEURSJOUEURSENA = 0, MOINSBONENB = 0;
  int RGPOSITIONMOINSBONCLASSESIMPLE = 0;
  std::array<bool, 6> PMBCS{};
  int RGPOSITIONMOINSBONCLASSEDOUBLE = 0, POSITIONMOINSBONCLASSEDOUBLE = 0;
  int RGCLASSEMENTMAXIMUM = 0, NBJOUEURSCLASSEMENTMAXIMUM = 0, CLASSEMENTMAXIMUM = 0;
  std::string CODEORGA, EMETTEUR;
  int RGNATIONALE = 0, NBJOUEURSNATIONALE = 0, NBJOUEURSNATIONALEPHASE = 0;
  int RGOPPOSENATIONALE = 0, OPPOSENBJOUEURSNATIONALE = 0, OPPOSENBJOUEURSNATIONALEPHASE = 0;
  int RGPHASE1 = 0;
  std::string HEURERENCONTRE, MINUTESRENCONTRE;  // as text: an empty field stays empty
  int RGSCOREACQUIS = 0;
  std::string DIVISIONRENCONTRE;
  std::string COMPTAGE, SETS, SEXE;  // as text for the rule text
  int LIMEQUIPEMAX = 0;
  int GENREFEUILLE = 0;
  std::string TITREGENERAL;
  int POINTSRENCONTRE = 0;
};

// Field names of the 14 category booleans, in the order of RegleCompo::Categories.
extern const std::array<const char*, 14> kChampsCategories;

// The row under the given row number of a rules table.
RegleCompo LireLigneRegle(const talvo::Table& t, int row);

// The rule the line-up checks apply to the current sheet: sheet code below 6500, the sheet's
// IDREGLECOMPO above 0 and a row of CDSregleCompo with that IDREGLECOMPO. The table's filter is
// cleared and its cursor left on the row found (first row otherwise).
std::optional<RegleCompo> RegleCompoFeuille(TDATA& d);

// The rule text of the current sheet's division (row located by IDDIVISION = the sheet's
// IDdivision, under the same conditions); empty when there is none. Lines end with "\r".
std::string TexteRegleCompoJoueurs(TDATA& d);
// Shows that text in an information box; nothing when empty.
void AfficherRegleCompoJoueurs(TDATA& d);
