/*
 * Shows the identifiers of the current sheet beside those of a reference sheet and asks
 * CopierIdentifiants to copy them. Each showing reloads the current sheet, drops the earlier
 * reference and rebuilds the tab list. Choosing a tab fills reference_ and the second column; the
 * button then uses the stored structures, not the text in the boxes. The dialog closes with 1 only
 * when the copy reports success.
 */
#include "server/ui/TFmodificationID.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "core/feuille_courante.h"
#include "core/tdata.h"
#include "platform/ui/texte_ecran.h"
#include "server/ui/fenetres_serveur.h"

namespace {

// kNoms, kLibelles and the array made by Champs share one order, so a change in one must be made
// in all three. Index 3, for example, gives EnomEquipe1, its caption and the field nomEquipe1.
const char* const kNoms[11] = {"EidFeuille", "EidRencontre", "EidEquipe1",   "EnomEquipe1",
                               "EidEquipe2", "EnomEquipe2",  "EidOrganisme", "EidDivision",
                               "EidPoule",   "EnomDivision", "EnomPoule"};
const char* const kLibelles[11] = {"Feuille n°",  "ID rencontre", "ID équipe 1",  "Nom équipe 1",
                                   "ID équipe 2", "Nom équipe 2", "ID organisme", "ID division",
                                   "ID poule",    "Nom division", "Nom poule"};

// The pointers refer to fields of the argument, which must therefore outlive the array. The
// callers pass the members courante_ and reference_; a temporary would leave the pointers
// dangling.
std::array<const std::string*, 11> Champs(const talvo::IdentifiantsFeuille& i) {
  return {&i.idFeuille,   &i.idRencontre, &i.idEquipe1, &i.nomEquipe1,  &i.idEquipe2, &i.nomEquipe2,
          &i.idOrganisme, &i.idDivision,  &i.idPoule,   &i.nomDivision, &i.nomPoule};
}

}  // namespace

TFmodificationID::TFmodificationID(TDATA& d, talvo::ClientZuno& client, talvo::EtatConnexion& etat,
                                   std::function<int()> identifier, bool internet, QWidget* parent)
    : QDialog(parent),
      d_(d),
      client_(client),
      etat_(etat),
      identifier_(std::move(identifier)),
      internet_(internet) {
  setObjectName("TFmodificationID");
  setWindowTitle(QString::fromUtf8("Modification des identifiants"));
  auto* texte = new QTextBrowser(this);
  texte->setHtml(QString::fromUtf8(
      "<ul><li>Si vous rencontrez des problèmes lors de la remontée de la feuille et que <b><font "
      "color=red>vous "
      "constatez des différences sur les identifiants</font></b>, c'est qu'il y a eu des modifications sur "
      "ZUNO "
      "depuis la construction du classeur  (ajout d'une équipe dans la poule, modification de l'ordre des "
      "rencontres ...).</li><li>Envoyez ce <b>classeur</b> au <b><font color=red>responsable "
      "organisme</font></b> "
      "qui est habilité à corriger la feuille sans perdre les signatures.</li></ul>"));
  texte->setMaximumHeight(110);
  auto* grille = new QGridLayout;
  for (int i = 0; i < 11; ++i) {
    // Row 0 holds the sheet chooser, so field i sits on row i + 1: the first field is on row 1 and
    // the last, index 10, on row 11.
    grille->addWidget(new QLabel(QString::fromUtf8(kLibelles[i]), this), i + 1, 0);
    courante[static_cast<size_t>(i)] = talvo::Saisie(this, kNoms[i], true);
    // The reference box takes the same object name with an S added, as in EidEquipe1S, which keeps
    // the two columns distinct.
    reference[static_cast<size_t>(i)] = talvo::Saisie(this, (std::string(kNoms[i]) + "S").c_str(), true);
    grille->addWidget(courante[static_cast<size_t>(i)], i + 1, 1);
    grille->addWidget(reference[static_cast<size_t>(i)], i + 1, 2);
  }
  reference[0]->hide();  // the reference is named by its tab
  ComboChoixFeuille = new QComboBox(this);
  ComboChoixFeuille->setObjectName("ComboChoixFeuille");
  grille->addWidget(new QLabel(QString::fromUtf8("Feuille courante à tester"), this), 0, 1);
  grille->addWidget(ComboChoixFeuille, 0, 2);
  Button2 =
      talvo::BoutonServeur(this, "Button2", "Responsable organisme : enregistrer les nouvelles valeurs");
  auto* l = new QVBoxLayout(this);
  l->addWidget(texte);
  l->addLayout(grille);
  l->addWidget(new QLabel(
      QString::fromUtf8("Sélectionnez la feuille construite\nà partir de ZUNO pour vérification"), this));
  l->addWidget(Button2);
  connect(ComboChoixFeuille, qOverload<int>(&QComboBox::activated), this,
          [this](int i) { ComboChoixFeuilleClick(i); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

void TFmodificationID::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  Tag = 0;
  // The identifiers are read again at each showing, because the current sheet may have changed
  // since the last one.
  courante_ = talvo::IdentifiantsDeFeuille(d_, d_.FeuilleCourante.IDFEUILLE);
  reference_ = {};
  // The combo is reset to no selection below, so the flag and reference_ are reset too; otherwise
  // the button could copy from a tab chosen in an earlier showing.
  choisie_ = false;
  const auto c = Champs(courante_);
  for (size_t i = 0; i < 11; ++i) {
    courante[i]->setText(talvo::TexteEcran(*c[i]));
    reference[i]->clear();
  }
  ComboChoixFeuille->clear();
  for (const std::string& o : talvo::OngletsDuClasseur(d_)) ComboChoixFeuille->addItem(talvo::TexteEcran(o));
  ComboChoixFeuille->setCurrentIndex(-1);
  ComboChoixFeuille->setPlaceholderText("Choisissez la feuille");
}

void TFmodificationID::ComboChoixFeuilleClick(int index) {
  if (index < 0) return;
  // the reference sheet's own identifiers and team names
  reference_ = talvo::IdentifiantsDeFeuille(d_, IdFeuilleOnglet(d_, index + 1));
  // A sheet without an idFeuille does not count as chosen: its fields are still displayed, but
  // Button2Click will pass a null reference.
  choisie_ = !reference_.idFeuille.empty();
  const auto r = Champs(reference_);
  // Index 0 is skipped because its reference box is hidden; the sheet's own number still stays in
  // reference_.
  for (size_t i = 1; i < 11; ++i) reference[i]->setText(talvo::TexteEcran(*r[i]));
}

void TFmodificationID::Button2Click() {
  Tag = 0;
  // A null pointer tells CopierIdentifiants that no usable reference is chosen. If it returns
  // false, the window stays open with Tag at 0, so another sheet can be tried.
  if (talvo::CopierIdentifiants(d_, client_, etat_, courante_, choisie_ ? &reference_ : nullptr,
                                {internet_, identifier_})) {
    Tag = 1;
    done(Tag);
  }
}
