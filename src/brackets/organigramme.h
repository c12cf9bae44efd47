#pragma once
// Routing of a tournament table: for one entry of a kind's list, where its winner and loser go
// (the next game or place box, and the side they take there) and where the drawn bracket writes
// its two teams. A fixed function of kind and code; the next games follow from the rules of the
// bracket, the positions are the bracket's anchors (in millimetres, before any vertical shift of
// the drawing).
#include <string>

namespace talvo::tableaux {

struct typeOrganigrammePartie {
  std::string CODE_PARTIE;
  std::string PARTIE_VAINQUEUR;  // "0": out; a place box gives its place number
  std::string COTE_VAINQUEUR;    // "R", "D", or empty (boxes of kinds 1 and 9, and a box entry)
  std::string PARTIE_PERDANT;
  std::string COTE_PERDANT;
  int X_R = 0;
  double Y_R = 0;
  int X_D = 0;
  double Y_D = 0;
};

// The record of a code in a kind (1 to 9). A code outside the kind's list gives, in kinds 1 to 4,
// CODE_PARTIE "0_0" and both next games "0"; in kinds 5 to 9 every text empty; positions 0.
typeOrganigrammePartie OrganigrammePartie(int kind, const std::string& code);

typeOrganigrammePartie OrganigrammePartie4Integral(const std::string& code);
typeOrganigrammePartie OrganigrammePartie4Elimination(const std::string& code);
typeOrganigrammePartie OrganigrammePartie8Integral(const std::string& code);
typeOrganigrammePartie OrganigrammePartie8Elimination(const std::string& code);
typeOrganigrammePartie OrganigrammePartie16Integral(const std::string& code);
typeOrganigrammePartie OrganigrammePartie16Elimination(const std::string& code);
typeOrganigrammePartie OrganigrammePartie32Integral(const std::string& code);
typeOrganigrammePartie OrganigrammePartie32Elimination(const std::string& code);
typeOrganigrammePartie OrganigrammePartie24Groupes(const std::string& code);

}  // namespace talvo::tableaux
