// Layouts of the public display tables (screens, frames, slides) and of their working copies.
#include "core/tables_configuration.h"

namespace talvo {

namespace {

using T = TablesConfiguration;

// The working copy keeps copied ids: its first column is a plain integer.
SchemaTable Copie(SchemaTable s, Table T::*copie) {
  // The layout comes in by value, so the caller's own stays as it was. The id has to be the first
  // column listed, since front() is what gets changed, and the list must not be empty.
  s.table = copie;
  s.colonnes.front().kind = FieldKind::Integer;
  return s;
}

}  // namespace

// The three main layouts are written out and the working copies derived from them, so a column
// added to a main table reaches its copy as well. The result holds the main tables first, then the
// copies in the same order.
std::vector<SchemaTable> SchemasAffichage() {
  SchemaTable ecrans{&T::CDScfgEcranSecondaire,
                     {AutoInc("idFicheEcranSecondaire"),
                      Entier("nroEcran"),
                      Texte("nomCourtClasseur", 80),
                      Entier("tabHyper"),
                      Entier("nbColonnes"),
                      Entier("nbRencontresG"),
                      Entier("nbRencontresD"),
                      Entier("NBrencontres"),
                      Entier("NBcadresES"),
                      Entier("hauteurLigneEquipe"),
                      Entier("hauteurLigneScore"),
                      Entier("taillePoliceEquipe"),
                      Entier("taillePoliceScore"),
                      Entier("vainqueurEnGras"),
                      Entier("entete"),
                      Entier("victoire"),
                      Entier("typeAffichage"),
                      Entier("ASnbRencontresLargeur"),
                      Entier("ASnbRencontresHauteur"),
                      Entier("AScouleur"),
                      Entier("AStailleTexte"),
                      Entier("AStailleScore"),
                      Entier("RGimg"),
                      Entier("hauteurIMG"),
                      Entier("largeurIMG"),
                      Entier("couleurFondIMG"),
                      Texte("nomCourtIMG", 80),
                      Entier("tempsDiapo"),
                      Entier("nbDiapo"),
                      DateHeure("DATE_CREATION"),
                      Texte("description", 100),
                      Entier("RGmode")},
                     {{"idxES", "idFicheEcranSecondaire", true}}};
  // The index starts with the screen's id, which keeps the frames of one screen together, then
  // follows the frame id.
  SchemaTable cadres{&T::CDScadreEcranSecondaire,
                     {AutoInc("idCadreEcranSecondaire"), Entier("idFicheEcranSecondaire"),
                      Entier("NroCadreES"), Entier("IDclasseur"), Entier("IDfeuille"), Entier("RGes"),
                      Entier("NroRencontreG"), Entier("NroRencontreD"), Entier("NroRencontre"),
                      Entier("NBparties"), Entier("NBsets"), Entier("CouleurCadre")},
                     {{"idxCadreES", "idFicheEcranSecondaire;idCadreEcranSecondaire;NroRencontre"}}};
  // idDiapo breaks ties: two slides of rank 3 with ids 7 and 9 come out as 7, then 9. The screen
  // id is not part of the index, so slides of different screens share one sequence.
  SchemaTable diapos{
      &T::CDSdiapo,
      {AutoInc("idDiapo"), Entier("idFicheEcranSecondaire"), Entier("ordreDiapo"), Entier("couleurDiapo"),
       Texte("nomDiapo", 50), Texte("nroEcran", 50), Texte("descriptionDiapo", 180)},
      {{"idxDiapo", "ordreDiapo;idDiapo"}}};

  // The copies have to be made before the return statement, which moves the three main layouts
  // away.
  SchemaTable ecransBis = Copie(ecrans, &T::CDScfgEcranSecondaireBis);
  // The name is valid here because Copie carries the indexes over along with the columns. The
  // other layouts name no current index.
  ecransBis.indexCourant = "idxES";
  SchemaTable cadresBis = Copie(cadres, &T::CDScadreEcranSecondaireBis);
  SchemaTable diaposBis = Copie(diapos, &T::CDSdiapoBis);
  return {std::move(ecrans),    std::move(cadres),    std::move(diapos),
          std::move(ecransBis), std::move(cadresBis), std::move(diaposBis)};
}

}  // namespace talvo
