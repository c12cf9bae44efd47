/*
 * Moves one entry of a referee list into a form and back, holding grades as positions in two label
 * lists while the form is open and as text in the entry. The fields come from an empty form or an
 * entry, a licence look-up may fill them in, and saving writes them to the list. Saving does not
 * run the checks itself, so a caller that wants them must run them first.
 */
#include "refereeing/fiche_arbitre.h"

#include <algorithm>

#include "core/tdata.h"
#include "core/texte.h"
#include "entry/juge_arbitre.h"
#include "platform/cp1252.h"
#include "refereeing/arbitrage_feuille.h"

namespace talvo {

namespace {

int Index(const std::vector<std::string>& libelles, const std::string& texte) {
  // The search starts at the second label, so the text of label 0 and an unknown grade both end at
  // 0. The label list must hold at least one item.
  const auto it = std::find(libelles.begin() + 1, libelles.end(), Rogner(texte));
  return it == libelles.end() ? 0 : int(it - libelles.begin());
}

std::string Grade(const std::vector<std::string>& libelles, int i) {
  // Position 0 and a position outside the list both give an empty text, so "sans" is stored as no
  // grade.
  return i > 0 && size_t(i) < libelles.size() ? libelles[size_t(i)] : std::string();
}

}  // namespace

int IndexGrade(const std::string& grade) { return Index(LibellesGrades(), grade); }
int IndexGradeJA(const std::string& gradeJA) { return Index(LibellesGradesJA(), gradeJA); }

ChampsFiche ChampsNouvelleFiche() { return {}; }

ChampsFiche ChampsDeLEntree(const typeArbitre& a) {
  ChampsFiche c;
  c.nom = a.NOM;
  c.prenom = a.PRENOM;
  c.licence = a.NUMLICENCE;
  c.grade = IndexGrade(a.GRADE);
  c.gradeJA = IndexGradeJA(a.GRADEJA);
  // A mark other than 0 or 1 becomes -1, which EnregistrerFiche takes as an order to leave the
  // stored mark alone.
  c.verso = a.VERSO == 1 ? 1 : a.VERSO == 0 ? 0 : -1;
  return c;
}

void ChoisirGrade(ChampsFiche& c, int grade) {
  c.grade = grade;
  c.verso = grade != 0 ? 1 : 0;
}

bool RechercherLicenceFiche(TDATA& d, ChampsFiche& c, const ContexteRecherche& r) {
  ChampsJA ja;
  ja.licence = c.licence;
  const bool trouve = RechercherJAParLicence(d, ja, r);
  if (trouve) {
    c.nom = NomJA(ja.nom);
    c.prenom = CapitaliserMots(ja.prenom);
    c.licence = ja.licence;
    c.grade = IndexGrade(ja.gradeArb);
    c.gradeJA = IndexGradeJA(ja.gradeJA);
  } else {
    // The licence as the look-up left it is taken back even when nobody is found; the other fields
    // keep what was typed.
    c.licence = ja.licence;
  }
  return trouve;
}

bool ControlerFiche(TDATA& d, const ChampsFiche& c) {
  const bool licence = !Rogner(c.licence).empty();
  const char* refus = nullptr;
  // The tests form one chain, so a card with several faults gets one message: with the back
  // chosen, no grade and no licence, the missing grade is the one reported.
  if (c.verso == 1 && c.grade == 0)
    refus = "Un arbitre du verso doit avoir un grade.\rAbandon";
  else if (c.verso == 1 && !licence)
    refus = "Un arbitre du verso doit avoir une licence.\rAbandon";
  else if (c.grade != 0 && !licence)
    refus = "Un arbitre gradé doit avoir une licence.\rAbandon";
  else if (Rogner(c.nom).empty())
    refus = "Un arbitre doit avoir un nom.\rAbandon";
  else if (Rogner(c.prenom).empty())
    refus = "Un arbitre doit avoir un prénom.\rAbandon";
  if (refus) d.Messages.Avertir(cp(refus));
  return refus == nullptr;
}

void EnregistrerFiche(std::vector<typeArbitre>& liste, int index, const ChampsFiche& c) {
  const std::string grade = Grade(LibellesGrades(), c.grade), gradeJA = Grade(LibellesGradesJA(), c.gradeJA);
  // An index past the end appends as a negative one does, so a stale index cannot write outside
  // the list.
  if (index < 0 || size_t(index) >= liste.size()) {
    typeArbitre a;
    a.IDARBITRE = -1;
    a.NOM = Majuscules(Rogner(c.nom));
    a.PRENOM = CapitaliserMots(Rogner(c.prenom));
    a.NUMLICENCE = Rogner(c.licence);
    a.GRADE = grade;
    a.GRADEJA = gradeJA;
    a.VERSO = c.verso == 1 ? 1 : 0;
    liste.push_back(a);
    return;
  }
  typeArbitre& a = liste[size_t(index)];
  // An existing entry is only trimmed and keeps its letter case, while a new one gets its name in
  // capitals and its first name capitalised.
  a.NOM = Rogner(c.nom);
  a.PRENOM = Rogner(c.prenom);
  a.NUMLICENCE = Rogner(c.licence);
  a.GRADE = grade;
  a.GRADEJA = gradeJA;
  if (c.verso >= 0) a.VERSO = c.verso;
}

}  // namespace talvo
