#pragma once
// Small pieces shared by the windows of the server exchange.
#include <QAbstractTableModel>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

class QAbstractItemModel;
class QDate;
class QDateEdit;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QTableView;
class QLineEdit;
class QPushButton;
class QToolBar;
class QToolButton;
class QWidget;

namespace talvo {

// The window's background, 0xRRGGBB.
void Fond(QWidget* w, uint32_t rgb);
// A bold banner on a colour (text in code page 1252 after cp()).
QLabel* Bandeau(QWidget* parent, const char* texteUtf8, uint32_t fond);
QLineEdit* Saisie(QWidget* parent, const char* nom, bool lecture = false);
// The busy cursor of the exchanges: on (true) or back to the one before.
void CurseurOccupe(bool oui);
// A tool button of a window's bar (#00699B): caption, hint, hand cursor, white text.
QToolButton* OutilBarre(QToolBar* barre, const char* nom, const char* texteUtf8, const char* bulleUtf8);
QPushButton* BoutonServeur(QWidget* parent, const char* nom, const char* texteUtf8,
                           const char* bulleUtf8 = "");
// A window's bar of these buttons, left to right; a hidden button keeps its place, so that the
// others never move under the mouse.
QHBoxLayout* BarreBoutons(std::initializer_list<QPushButton*> boutons);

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
// A grid of texts (code page 1252) shown as it is, row 0 as the column titles when entete.
class ModeleGrilleTextes : public QAbstractTableModel {
 public:
  ModeleGrilleTextes(std::vector<std::vector<std::string>>& g, int colonnes, bool entete,
                     QObject* parent = nullptr)
      : QAbstractTableModel(parent), g_(g), colonnes_(colonnes), entete_(entete) {}
  int rowCount(const QModelIndex& = {}) const override;
  int columnCount(const QModelIndex& = {}) const override { return colonnes_; }
  QVariant data(const QModelIndex& i, int role) const override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;
  void Actualiser() {
    beginResetModel();
    endResetModel();
  }

 private:
  std::vector<std::vector<std::string>>& g_;
  int colonnes_;
  bool entete_;
};

}  // namespace talvo
