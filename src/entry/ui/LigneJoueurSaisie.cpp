/*
 * Builds the input line of one player and the caption row above it, and moves the texts between
 * the boxes and a CadreJoueur. The table kChamps drives it all: creation, captions, length limits,
 * display, reading and the choice of shown or editable boxes run over the same rows. A line must
 * therefore come from CreerLigneJoueurSaisie before the other functions use it, since box i of the
 * line stands for row i of the table. Lines and captions share their widths and spacing so that
 * the columns stay aligned.
 */
#include "entry/ui/LigneJoueurSaisie.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "core/ui/champ_nom.h"
#include "platform/ui/champ_stocke.h"
#include "platform/ui/texte_ecran.h"

namespace {

enum class Etat { Editable, Lecture, Cache };

// The boxes of a player line: object name, column caption, field of the line, width, state in the
// federation and in the non-federation layout, column of the player tables it is stored in.
struct ChampLigne {
  const char* nom;
  const char* titre;
  // A pointer to member, so that one loop can read or write any field of CadreJoueur without
  // naming it.
  std::string CadreJoueur::*membre;
  int largeur;
  Etat federal, nonFederal;
  // Empty for a box without a stored column; LimiterLigneJoueur then sets no limit on it.
  const char* colonne;
};
constexpr Etat E = Etat::Editable, L = Etat::Lecture, C = Etat::Cache;
// The order here is the order on screen and also the index into LigneJoueurSaisie::champs. A row
// of width 0 still gets a box, which is never shown but carries its value between display and
// reading.
const ChampLigne kChamps[] = {
    {"champNomJ", "Nom", &CadreJoueur::Nom, 130, E, E, "NOM"},
    {"champPrenomJ", "Prénom", &CadreJoueur::Prenom, 110, E, E, "PRENOM"},
    {"champNumeroLicenceJ", "Licence", &CadreJoueur::NumeroLicence, 75, E, E, "NUMEROLICENCE"},
    {"champPointsJ", "Points", &CadreJoueur::Points, 50, E, C, "POINTSCLASSEMENTS"},
    {"champMutationJ", "Mutation", &CadreJoueur::Mutation, 75, E, C, "DATEMUTATION"},
    {"champNationaliteJ", "Nat.", &CadreJoueur::Nationalite, 35, E, C, "NATIONALITE"},
    {"champCategJ", "Cat.", &CadreJoueur::Categ, 35, L, C, "CATEGORIE"},
    {"champCategAdmJ", "Cat. adm.", &CadreJoueur::CategAdm, 55, L, C, "CATEGORIEADMINISTRATIVE"},
    {"validationLicenceJ", "Validation", &CadreJoueur::ValidationLicence, 75, L, L, "DATEVALIDATIONLICENCE"},
    {"typeJ", "Type", &CadreJoueur::Type, 35, L, C, "TYPELICENCE"},
    {"sexeJ", "Sexe", &CadreJoueur::Sexe, 35, L, C, "SEXE"},
    {"champCertificat", "Certif.", &CadreJoueur::Certificat, 40, L, C, "CERTIFICAT"},
    {"champMensuels", "Mensuels", &CadreJoueur::Mensuels, 55, L, C, "MENSUELS"},
    {"champPlace", "Place", &CadreJoueur::Place, 40, L, C, "PLACE"},
    {"champEchelon", "Echelon", &CadreJoueur::Echelon, 50, L, C, "ECHELON"},
    {"champDateNaissance", "Naissance", &CadreJoueur::DateNaissance, 75, L, L, "NAISSANCE"},
    {"champPointsPhase1", "Pts phase 1", &CadreJoueur::PointsPhase1, 65, L, C, "POINTSPHASE1"},
    {"champJA", "JA", &CadreJoueur::JA, 35, L, C, "JA"},
    {"champARB", "ARB", &CadreJoueur::ARB, 35, L, C, "ARB"},
    {"champNumeroClub", "N° club", &CadreJoueur::NumeroClub, 70, L, C, "NUMEROCLUB"},
    {"champNomClub", "Club", &CadreJoueur::NomClub, 120, L, C, "NOMCLUB"},
    {"champIDnational", "", &CadreJoueur::IDnational, 0, C, C, ""},
    {"champRDE", "", &CadreJoueur::RDE, 0, C, C, ""},
    {"champMAJ", "", &CadreJoueur::MAJ, 0, C, C, "MAJ"},
    {"champClubCourt", "", &CadreJoueur::ClubCourt, 0, C, C, "CLUBCOURT"},
};
constexpr size_t kNbChamps = std::size(kChamps);
constexpr int kLargeurLettre = 36, kLargeurCap = 36, kLargeurEffacer = 26, kEspace = 2;

// The column's width: its own, widened so that its title reads whole (the same for the title and
// the fields under it).
int LargeurColonne(const ChampLigne& c) {
  // Width 0 marks a hidden column and must not be widened by its caption. Otherwise the caption's
  // text width plus 6 pixels wins when it exceeds the table's width.
  if (c.largeur <= 0) return 0;
  return std::max(c.largeur,
                  QFontMetrics(QApplication::font()).horizontalAdvance(QString::fromUtf8(c.titre)) + 6);
}

QHBoxLayout* RangeeLigne(QWidget* w) {
  auto* h = new QHBoxLayout(w);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(kEspace);
  return h;
}

QPushButton* BoutonLigne(QWidget* parent, const char* nom, const QString& texte, int largeur) {
  auto* b = new QPushButton(texte, parent);
  b->setObjectName(nom);
  b->setAutoDefault(false);  // Enter in a field presses no button
  b->setFixedWidth(largeur);
  return b;
}

}  // namespace

QLineEdit* LigneJoueurSaisie::Champ(const char* nomObjet) const {
  // The object names repeat from one player line to the next, so the search stays within this
  // line's own boxes; an unknown name gives nullptr.
  for (QLineEdit* e : champs)
    if (e->objectName() == QLatin1String(nomObjet)) return e;
  return nullptr;
}

LigneJoueurSaisie CreerLigneJoueurSaisie(QWidget* parent, int numero) {
  LigneJoueurSaisie l;
  l.cadre = new QWidget(parent);
  l.cadre->setObjectName(QString("cadreJoueur%1").arg(numero));
  auto* h = RangeeLigne(l.cadre);
  l.lettre = BoutonLigne(l.cadre, "BTNlancerRechercheZunoJA", {}, kLargeurLettre);
  h->addWidget(l.lettre);
  for (const ChampLigne& c : kChamps) {
    auto* e = new QLineEdit(l.cadre);
    e->setObjectName(c.nom);
    if (c.largeur > 0) e->setFixedWidth(LargeurColonne(c));
    e->setVisible(c.largeur > 0);
    h->addWidget(e);
    // Pushed for hidden boxes too, otherwise the indexes would no longer match kChamps.
    l.champs.push_back(e);
  }
  // Shortcuts to boxes that are already in champs, not further widgets; a name changed in kChamps
  // must be changed here as well, or the pointer becomes null.
  l.nom = l.Champ("champNomJ");
  l.prenom = l.Champ("champPrenomJ");
  l.licence = l.Champ("champNumeroLicenceJ");
  l.points = l.Champ("champPointsJ");
  l.mutation = l.Champ("champMutationJ");
  l.nationalite = l.Champ("champNationaliteJ");
  l.naissance = l.Champ("champDateNaissance");
  l.cap = BoutonLigne(l.cadre, "Titre", "Cap", kLargeurCap);
  l.cap->setToolTip(QString::fromUtf8("Placer ce joueur comme Capitaine"));
  l.effacer = BoutonLigne(l.cadre, "BTNinitialiserJoueur", "X", kLargeurEffacer);
  l.effacer->setToolTip(QString::fromUtf8("Si le joueur est absent, gommez cette colonne"));
  h->addWidget(l.cap);
  h->addWidget(l.effacer);
  h->addStretch();
  return l;
}

void LimiterLigneJoueur(const LigneJoueurSaisie& l, talvo::MessageService& m, const talvo::Table& joueurs) {
  // Stops at the shorter of the table and the line, so a line not yet created is simply left
  // alone.
  for (size_t i = 0; i < kNbChamps && i < l.champs.size(); ++i)
    if (*kChamps[i].colonne) talvo::ChampStocke(*l.champs[i], m, joueurs, kChamps[i].colonne);
}

QWidget* CreerEnteteJoueursSaisie(QWidget* parent) {
  auto* entete = new QWidget(parent);
  entete->setObjectName("enteteJoueurs");
  auto* h = RangeeLigne(entete);
  auto* marge = new QWidget(entete);  // over the search buttons
  // Takes the place of the search button, so that the first caption starts above the first box.
  marge->setFixedSize(kLargeurLettre, 1);
  h->addWidget(marge);
  for (const ChampLigne& c : kChamps) {
    auto* t = new QLabel(QString::fromUtf8(c.titre), entete);
    t->setObjectName(QString("titre_") + c.nom);
    t->setFixedWidth(LargeurColonne(c));
    t->setVisible(c.largeur > 0);
    h->addWidget(t);
  }
  // Stands for the two buttons at the end of a line and the gap between them: 36 + 26 + 2 = 64
  // pixels.
  h->addSpacing(kLargeurCap + kLargeurEffacer + kEspace);
  h->addStretch();
  return entete;
}

void AfficherCadreLigne(const LigneJoueurSaisie& l, const CadreJoueur& c) {
  // No length test here, unlike LimiterLigneJoueur: the line must already hold all its boxes.
  for (size_t i = 0; i < kNbChamps; ++i) {
    const std::string& v = c.*kChamps[i].membre;
    // Surname and first name have display functions of their own; the other fields are only
    // converted to screen text.
    if (kChamps[i].membre == &CadreJoueur::Nom)
      MontrerNom(l.champs[i], v);
    else if (kChamps[i].membre == &CadreJoueur::Prenom)
      MontrerPrenom(l.champs[i], v);
    else
      l.champs[i]->setText(talvo::VersEcran(v));
  }
}

void LireCadreLigne(const LigneJoueurSaisie& l, CadreJoueur& c) {
  // Hidden and read-only boxes are read as well, so values the user never sees come back into c.
  // Each field is overwritten, with whatever c held before.
  for (size_t i = 0; i < kNbChamps; ++i) c.*kChamps[i].membre = NomLu(l.champs[i]);
}

void TeinterChampSaisie(QLineEdit* e, bool editable) {
  // Read-only rather than disabled, so the text can still be selected and copied.
  e->setReadOnly(!editable);
  QPalette p = e->palette();
  p.setColor(QPalette::Base, editable ? QColor(Qt::white) : QColor(0xC0, 0xC0, 0xC0));
  e->setPalette(p);
}

void AppliquerEtatLigne(const LigneJoueurSaisie& l, bool federale, bool naissance) {
  for (size_t i = 0; i < kNbChamps; ++i) {
    const ChampLigne& c = kChamps[i];
    const Etat etat = federale ? c.federal : c.nonFederal;
    l.champs[i]->setVisible(etat != Etat::Cache && c.largeur > 0);
    // The birth date is read-only in both layouts of the table, so naissance is the only thing
    // that opens it. The comparison with l.naissance keeps the flag from touching another box.
    TeinterChampSaisie(l.champs[i], etat == Etat::Editable || (l.champs[i] == l.naissance && naissance));
  }
}

void AppliquerEtatEntete(QWidget* entete, bool federale) {
  // Captions are found by the "titre_" names given at creation, and follow the same visibility
  // rule as the boxes below them; a caption left visible over a hidden box would shift the
  // columns.
  for (QLabel* t : entete->findChildren<QLabel*>())
    for (const ChampLigne& c : kChamps)
      if (t->objectName() == QString("titre_") + c.nom)
        t->setVisible((federale ? c.federal : c.nonFederal) != Etat::Cache && c.largeur > 0);
}
