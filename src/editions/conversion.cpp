/*
 * Writes the current sheet to disk in up to four formats and prepares the data that goes with a
 * mail or a publication. A grid row per tab is filled first, rows are then marked one by one, and
 * EcrireFichiersFeuille works on whichever sheet is current when it is called. Nearly everything
 * here goes through d.FeuilleCourante, so the right tab must be active beforehand. Texts are held
 * in code page 1252 and become UTF-8 only where they enter a file path.
 */
#include "editions/conversion.h"

#include <algorithm>

#include "core/accesseurs.h"
#include "core/extraction.h"
#include "core/fichiers_config.h"
#include "core/reglages.h"
#include "core/requetes.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "drawing/export_xhtml.h"
#include "drawing/export_xml.h"
#include "drawing/feuille_pdf.h"
#include "platform/cp1252.h"

namespace talvo::editions {

// Expects a single format bit. A combined mask such as 3 matches no case and gives an empty
// string.
const char* DossierFormat(FormatSortie f) {
  switch (f) {
    case FormatZVQ:
      return "TALVOtalvo";
    case FormatPDF:
      return "TALVOpdf";
    case FormatXML:
      return "TALVOxml";
    case FormatHTML:
      return "TALVOhtml";
  }
  return "";
}

const char* ExtensionFormat(FormatSortie f) {
  switch (f) {
    case FormatZVQ:
      return ".zvq";
    case FormatPDF:
      return ".pdf";
    case FormatXML:
      return ".xml";
    case FormatHTML:
      return ".html";
  }
  return "";
}

// The tests run on the cleaned and trimmed name, the very text that enters the path. The folder
// depends on the format alone: a name that comes out of the cleaning as match12 gives
// TALVOpdf/match12.pdf under Racine for FormatPDF.
std::optional<std::filesystem::path> CheminSortie(const TDATA& d, FormatSortie f, const std::string& nom) {
  const std::string propre = Rogner(NomFichierValide(Rogner(nom)));
  if (propre.empty() || propre.find_first_of("/\\") != std::string::npos ||
      propre.find("..") != std::string::npos)
    return std::nullopt;
  return d.Racine / DossierFormat(f) / (Cp1252VersUtf8(propre) + ExtensionFormat(f));
}

std::vector<LigneGrille> RemplirGrilleFeuilles(TDATA& d, OngletsFeuilles& onglets, bool identifiant) {
  std::vector<LigneGrille> v;
  for (int i = 0; i < onglets.Nombre(); ++i) {
    // Activation must come before the reads below, because the name, id and lock are taken from
    // the current sheet.
    onglets.Activer(i);
    LigneGrille l;
    l.feuille = onglets.Legende(i);
    NomClasseurParDefaut(d, l.nom);
    // A match id of zero or less keeps the default name.
    if (identifiant && d.FeuilleCourante.IDrencontre > 0)
      l.nom = std::to_string(d.FeuilleCourante.IDrencontre);
    l.idFeuille = d.FeuilleCourante.IDFEUILLE;
    l.verrouillee = d.FeuilleCourante.VERROU == 1;
    v.push_back(std::move(l));
  }
  return v;
}

// The two answers are required for unmarking as well, but the confirmation is asked only when an
// unlocked row goes from unmarked to marked.
bool BasculerMarque(TDATA& d, LigneGrille& l, bool formatChoisi, bool identifiantRepondu) {
  if (!formatChoisi) {
    d.Messages.Avertir(cp("Vous n'avez pas sélectionné le format de sortie.\r"));
    return false;
  }
  if (!identifiantRepondu) {
    d.Messages.Avertir(cp("Vous n'avez pas répondu à la question sur l'identifiant de la rencontre.\r"));
    return false;
  }
  if (!l.verrouillee && !l.marquee &&
      !d.Messages.Confirmer(cp("Attention cette feuille n'est pas bloquée.\rConfirmez-vous?")))
    return false;
  l.marquee = !l.marquee;
  return true;
}

// formats is a sum of bits: 5 writes the ZVQ and then the XML. After a failure, the files already
// written stay on disk and in ecrits, so the caller can still tell what was produced.
bool EcrireFichiersFeuille(TDATA& d, const dessin::EtatDessin& e, int formats, const std::string& nom,
                           std::vector<std::filesystem::path>& ecrits) {
  for (const FormatSortie f : kFormats) {
    if ((formats & f) == 0) continue;
    const auto chemin = CheminSortie(d, f, nom);
    if (!chemin) {
      d.Messages.Avertir(cp("Le nom de fichier \"") + nom + cp("\" n'est pas utilisable.\rAbandon"));
      return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(chemin->parent_path(), ec);
    // Stays Ok in the ZVQ case, which returns directly on refusal so that the user does not get a
    // second message.
    Status s = Status::Ok();
    switch (f) {
      case FormatZVQ:
        // the extraction reports its own refusal
        if (!ExtraireFeuille(d, d.FeuilleCourante.IDFEUILLE, *chemin)) return false;
        break;
      case FormatPDF:
        s = dessin::CreerPDFFeuille(d, *chemin, e);
        break;
      case FormatXML:
        s = dessin::ExporterFeuilleXML(d, d.FeuilleCourante.IDFEUILLE, *chemin);
        break;
      case FormatHTML:
        s = dessin::EnregistrerFeuilleXHTML(d, d.FeuilleCourante.IDFEUILLE, *chemin);
        break;
    }
    if (!s) {
      d.Messages.Erreur(cp("Le fichier ") + Utf8VersCp1252(chemin->string()) +
                        cp(" n'a pas pu être écrit :\r") + s.message);
      return false;
    }
    ecrits.push_back(*chemin);
  }
  return true;
}

// Any letter other than exactly "A", an empty one included, gives 1.
int EquipeQuiRecoit(const TDATA& d) { return d.FeuilleCourante.LETTRECLUBRECEVANT == "A" ? 0 : 1; }

std::pair<std::string, std::string> LibellesRencontre(TDATA& d) {
  const int r = EquipeQuiRecoit(d);
  auto libelle = [&](int cote) {
    std::string s = LibelleEquipe(d, cote);
    std::replace(s.begin(), s.end(), '.', '_');
    return s;
  };
  // 1 - r is the opposite side: r = 1 returns the labels of sides 1 and 0, in that order.
  return {libelle(r), libelle(1 - r)};
}

std::string CorpsCourrier(TDATA& d) {
  std::string corps;
  if (std::filesystem::exists(CheminReglages(d.Racine))) {
    const FichierReglages f(d.Racine);
    const int n = f.LireEntier(kNbLignesMessagerie);
    // The 10000 limit bounds the loop whatever count the settings hold. One stored blank line
    // already makes corps non-empty and so replaces the default text.
    for (int i = 0; i < n && i < 10000; ++i) corps += f.LireTexte(CleLigneMessagerie(i)) + "\r\n";
  }
  if (!corps.empty()) return corps;
  const typeFeuille& fe = d.FeuilleCourante;
  const auto [recoit, visite] = LibellesRencontre(d);
  for (const std::string& l :
       {std::string("Bonjour"), std::string(),
        cp("Veuillez trouver en pièces jointes les résultats de la rencontre suivante :"), fe.TITREGENERAL,
        "date : " + fe.DATERENCONTRE, cp("journée : ") + fe.NUMEROJOURNEE,
        "division / poule : " + fe.DIVISIONCOURT + " / " + fe.POULERENCONTRE, recoit + " / " + visite,
        std::string(), cp("Bonne réception, salutations sportives.")})
    corps += l + "\r\n";
  return corps;
}

void CompleterCorrespondants(TDATA& d, const RequeteServeur& requete) {
  if (!requete) return;
  for (int cote = 0; cote < 2; ++cote) {
    typeEquipe& eq = d.EquipesCourantes[static_cast<size_t>(cote)];
    if (!Rogner(eq.MAILCOR).empty()) continue;
    // The team key is the sheet id times 100 plus the side: sheet 12 has teams 1200 and 1201. The
    // club number comes from this reread record, while the result goes into the team in memory.
    const typeEquipe lue = LireEquipe(d, d.FeuilleCourante.IDFEUILLE * 100 + cote);
    if (Rogner(lue.NUMEROCLUB).empty()) continue;
    const std::string reponse = requete("M", "xml_club_detail", "&club=" + Rogner(lue.NUMEROCLUB));
    // An answer that yields no club detail leaves the three fields as they were.
    if (const auto c = LireDetailClub(reponse)) {
      eq.NOMCOR = c->nom;
      eq.PRENOMCOR = c->prenom;
      eq.MAILCOR = c->mail;
    }
  }
}

}  // namespace talvo::editions
