#pragma once
// Small pieces shared by the windows of the server exchange.
#include <QString>
#include <QVariant>
#include <cstdint>

class QAbstractItemModel;
class QDate;
class QDateEdit;
class QGroupBox;
class QLabel;
class QTableView;
class QLineEdit;
class QPushButton;
class QWidget;

namespace talvo {

// The window's background, 0xRRGGBB.
void Fond(QWidget* w, uint32_t rgb);
// A bold banner on a colour (text in code page 1252 after cp()).
QLabel* Bandeau(QWidget* parent, const char* texteUtf8, uint32_t fond);
QLineEdit* Saisie(QWidget* parent, const char* nom, bool lecture = false);
// The busy cursor of the exchanges: on (true) or back to the one before.
void CurseurOccupe(bool oui);
QPushButton* BoutonServeur(QWidget* parent, const char* nom, const char* texteUtf8,
                           const char* bulleUtf8 = "");

// A column of the match grids: its title and width (0: hidden).
struct ColonneGrille {
  const char* titre;
  int largeur;
};
// A grid of server matches over its model: no row header, one row selected, no editing, one line
// per cell, the columns' widths.
QTableView* GrilleRencontres(QWidget* parent, QAbstractItemModel* modele, const ColonneGrille* colonnes,
                             int n);
// How a cell of a match grid looks (texts are the model's): a picked row $C08000 with white text
// and the pick picture in column 0, the others $EEDDCC with black text; left-aligned or centred.
// Nothing for the display role.
QVariant AspectCellule(int role, int colonne, bool choisie, bool gauche);
// A title of the columns for the display role.
QVariant TitreColonne(const ColonneGrille* colonnes, int n, int section, Qt::Orientation o, int role);

// The period group: "début" and "fin", both shown dd/MM/yyyy.
QGroupBox* GroupeDates(QWidget* parent, const char* titreUtf8, QDateEdit*& debut, QDateEdit*& fin);
// The day of a date-time of the data store's clock.
QDate DateDuJour(double maintenant);

}  // namespace talvo
