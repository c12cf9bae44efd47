#pragma once
// The central server's matches of one or more clubs: the club entry of the club binder window (a
// number, a committee or a name part), the clubs answer, the match list read into records and the
// choice of the matches a club receives (or plays).
#include <string>
#include <string_view>
#include <vector>

class TDATA;

namespace talvo {

// One server match as 21 texts (code page 1252), in the order of the answer's fields.
struct typeRencontreXML {
  std::string idrencontre, idorga, orgacd, division, divisionc, poule, date, journee, tour, epreuve, phase,
      iddivision, idpoule, idequipeR, libelleR, clubR, clubententeR, idequipeD, libelleD, clubD, clubententeD;
};

// The text of the first integer of a phase, "1" when it holds none ("Phase 2" -> "2").
std::string NumeroPhase(const std::string& phase);

// Every match of an info_rencontres answer whose idrencontre is not empty, in answer order (an
// answer that is not XML gives none).
std::vector<typeRencontreXML> LireRencontres(std::string_view reponse);

// Whether the club's search lists the match: a home match (receiving club or entente), a match
// whose receiving side has no team (a bye) for the visiting club, and with toutes every match the
// club plays. Exact comparisons with the club number as passed.
bool RencontreDuClub(const typeRencontreXML& r, const std::string& club, bool toutes);

// The matches of a search over several answers: each answer (club, text) read and chosen in turn,
// a match already listed (same trimmed idrencontre) not listed again.
struct ReponseClub {
  std::string club;
  std::string reponse;
};
std::vector<typeRencontreXML> ChoisirRencontres(const std::vector<ReponseClub>& reponses, bool toutes);
// The same, adding to what is listed.
void AjouterRencontres(std::vector<typeRencontreXML>& liste, std::string_view reponse,
                       const std::string& club, bool toutes);

// The query of info_rencontres for a club and a period (dates "dd/MM/yyyy").
std::string RequeteRencontresClub(const std::string& club, const std::string& debut, const std::string& fin);

// The club entry after Enter: the parameters of xml_recup_club, or the refusal to show.
struct SaisieClub {
  std::string parametres;  // "&numero=...&rmode=XML"; empty: nothing to ask
  std::string refus;       // the error to show (code page 1252); empty: none
};
SaisieClub AnalyserSaisieClub(TDATA& d, const std::string& saisie);

// The clubs answer: "erreur2", no club or the club items ("nom | numero").
struct ReponseClubs {
  std::string refus;               // the error to show; empty when clubs were found
  std::vector<std::string> clubs;  // "nom | numero", in answer order
};
ReponseClubs LireReponseClubs(std::string_view reponse);

// The club number of a club list item: the trimmed text after its first "|", or the whole item.
std::string NumeroDeLigneClub(const std::string& item);
// The club numbers of the list, sorted, each once.
std::vector<std::string> NumerosClubs(const std::vector<std::string>& items);

}  // namespace talvo
