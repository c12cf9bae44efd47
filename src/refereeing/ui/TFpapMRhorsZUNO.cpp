/*
 * Prepares a multi-match competition from a hand-made list of teams. FormShow reads how many teams
 * the plan needs, the club picker fills ClubsChoisis, and RemplirCadres turns that list into
 * visible frames. A club with several teams is entered again by duplication until the frames match
 * the number of teams; only then do the team number and rank fields appear. BTNconstruireClick
 * checks the teams, settles the day file and the colour, then has the sheets built. ClubsChoisis
 * is the source for the frames, which are cleared and refilled from it after each change.
 */
#include "refereeing/ui/TFpapMRhorsZUNO.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "bases/bases_clubs.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "platform/cp1252.h"
#include "platform/ecrasement.h"
#include "platform/ui/choix_saisies.h"
#include "platform/ui/texte_ecran.h"
#include "refereeing/ui/TFchoixMultipleClubs.h"
#include "refereeing/ui/barre_plans.h"

namespace {

QLineEdit* Champ(QWidget* parent, const char* nom, int largeur, bool lecture) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(nom);
  e->setReadOnly(lecture);
  e->setFixedWidth(largeur);
  return e;
}

}  // namespace

TFcadreClubPAPMR::TFcadreClubPAPMR(QWidget* parent) : QFrame(parent) {
  auto* l = new QHBoxLayout(this);
  l->setContentsMargins(0, 1, 0, 1);
  nomClub = Champ(this, "nomClub", 260, true);
  numeroClub = Champ(this, "numeroClub", 90, true);
  EnroEquipe = Champ(this, "EnroEquipe", 70, false);
  // EnumeroPoule has no such filter; what is typed there is first examined by
  // VerifierEquipesHorsZuno.
  talvo::FiltrerChiffres(EnroEquipe, true);  // a team number: digits only
  EnumeroPoule = Champ(this, "EnumeroPoule", 70, false);
  // Kept out of the layout and hidden: it only carries the short name from RemplirCadres to
  // Equipe().
  EclubCourt = Champ(this, "EclubCourt", 100, true);
  EclubCourt->hide();
  BTNdupliquerClub = new QToolButton(this);
  BTNdupliquerClub->setObjectName("BTNdupliquerClub");
  BTNdupliquerClub->setText("+");
  BTNdupliquerClub->setToolTip("Dupliquer club");
  for (QWidget* w :
       std::initializer_list<QWidget*>{nomClub, numeroClub, EnroEquipe, EnumeroPoule, BTNdupliquerClub})
    l->addWidget(w);
  l->addStretch();
}

// The number and rank fields are hidden one by one as well, so showing the frame again does not
// bring them back before the list is complete.
void TFcadreClubPAPMR::Vider() {
  for (QLineEdit* e : {nomClub, numeroClub, EnroEquipe, EnumeroPoule, EclubCourt}) e->clear();
  EnroEquipe->hide();
  EnumeroPoule->hide();
  hide();
}

talvo::EquipeHorsZuno TFcadreClubPAPMR::Equipe() const {
  // The values are matched by position, so this order must follow the member order of
  // EquipeHorsZuno.
  return {talvo::Stocke(nomClub->text()), talvo::Stocke(numeroClub->text()),
          talvo::Stocke(EclubCourt->text()), talvo::Stocke(EnroEquipe->text()),
          talvo::Stocke(EnumeroPoule->text())};
}

TFpapMRhorsZUNO::TFpapMRhorsZUNO(TDATA& d, QWidget* parent) : QDialog(parent), d_(d) {
  setObjectName("TFpapMRhorsZUNO");
  setWindowTitle(QString::fromUtf8("Préparation d'une compétition multi-rencontres hors ZUNO"));
  auto* l = new QVBoxLayout(this);
  auto* barre = new QToolBar(this);
  BTNrechercheClubs = BoutonPlans(barre, "BTNrechercheClubs", "Recherche des clubs", "system-search",
                                  QStyle::SP_FileDialogContentsView);
  BTNconstruire = BoutonPlans(barre, "BTNconstruire", "Construire les rencontres", "document-new",
                              QStyle::SP_DialogApplyButton);
  BTNabandon = BoutonPlans(barre, "BTNabandon", "abandon", "dialog-cancel", QStyle::SP_DialogCancelButton);
  l->addWidget(barre);
  l->addWidget(new QLabel(QString::fromUtf8("Saisir la liste des équipes"), this));
  auto* titres = new QHBoxLayout;
  // These widths repeat those given to the fields in TFcadreClubPAPMR; change both together or the
  // titles drift from their columns.
  const std::pair<const char*, int> colonnes[] = {
      {"Club", 260}, {"n° club", 90}, {"n° équipe", 70}, {"rang poule", 70}};
  for (const auto& [t, largeur] : colonnes) {
    auto* e = new QLabel(QString::fromUtf8(t), this);
    e->setFixedWidth(largeur + 6);
    titres->addWidget(e);
  }
  titres->addStretch();
  l->addLayout(titres);
  for (size_t k = 0; k < cadreEquipe.size(); ++k) {
    auto* c = new TFcadreClubPAPMR(this);
    c->setObjectName(QStringLiteral("cadreEquipe%1").arg(k + 1));
    // The captured index counts from 0, as DupliquerClub expects, while the object names count
    // from 1.
    connect(c->BTNdupliquerClub, &QToolButton::clicked, this,
            [this, k] { DupliquerClub(static_cast<int>(k)); });
    cadreEquipe[k] = c;
    l->addWidget(c);
  }
  l->addStretch();
  connect(BTNrechercheClubs, &QToolButton::clicked, this, &TFpapMRhorsZUNO::BTNrechercheClubsClick);
  connect(BTNconstruire, &QToolButton::clicked, this, &TFpapMRhorsZUNO::BTNconstruireClick);
  connect(BTNabandon, &QToolButton::clicked, this, &TFpapMRhorsZUNO::BTNabandonClick);
}

void TFpapMRhorsZUNO::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // A spontaneous show comes from the window system, for instance on restoring a minimised window;
  // resetting then would wipe the teams being entered.
  if (!e->spontaneous()) FormShow();
}

// The clamp keeps nbEquipes within the twelve frames, which later loops index without checking: 16
// in the base becomes 12. A plan that is not found gives 0.
void TFpapMRhorsZUNO::FormShow() {
  const int r = d_.CDSpapmr.FindRow("ID_PAPMR", talvo::Value(d_.IdPAPMRCourant));
  nbEquipes = r < 0 ? 0 : std::clamp(talvo::EntierDe(d_.CDSpapmr.Get(r, "NB_EQUIPES")), 0, 12);
  Cacher();
}

// Leaves ClubsChoisis alone, because RemplirCadres calls this first and then reads that list.
void TFpapMRhorsZUNO::Cacher() {
  for (TFcadreClubPAPMR* c : cadreEquipe) c->Vider();
  nbClubs = 0;
}

// The frames are emptied before the picker opens, so cancelling it leaves none on screen. The
// picker is created once and reused; its Tag is reset so that an earlier acceptance does not count
// for this opening.
void TFpapMRhorsZUNO::BTNrechercheClubsClick() {
  Cacher();
  if (!choix_) choix_ = new TFchoixMultipleClubs(d_, this);
  choix_->nbMaxClubs = nbEquipes;
  choix_->Tag = 0;
  if (montrerChoixClubs)
    montrerChoixClubs(*choix_);
  else
    choix_->exec();
  if (choix_->Tag != 1) return;
  ClubsChoisis = choix_->ClubsChoisis;
  RemplirCadres();
}

void TFpapMRhorsZUNO::RemplirCadres() {
  Cacher();
  size_t k = 0;
  // a copy: importing a base rebuilds the list
  const std::vector<typeBase> bases = d_.ListeBases;
  // A club listed twice fills two frames, which is how duplication works. The frames follow the
  // order of ClubsChoisis; entries without a matching base of origin D take none, and those beyond
  // the twelfth frame are left out.
  for (const std::string& club : ClubsChoisis) {
    for (const typeBase& b : bases) {
      if (b.ORIGINE != "D" || b.NUMEROCLUB != club || k >= cadreEquipe.size()) continue;
      TFcadreClubPAPMR* c = cadreEquipe[k++];
      c->show();
      c->BTNdupliquerClub->show();
      c->nomClub->setText(talvo::VersEcran(b.NOMCLUB));
      c->numeroClub->setText(talvo::VersEcran(b.NUMEROCLUB));
      c->EclubCourt->setText(talvo::VersEcran(b.CLUBCOURT));
      // The base is imported only when the workbook lacks it, so a duplicated club is not loaded
      // again. A failed import gives a warning, but the club keeps its frame and is counted.
      if (!BaseIncluseDansClasseur(d_, club) && !ImporterBaseDansClasseur(d_, b.FICHIER))
        d_.Messages.Avertir("La base du club " + b.NOMCLUB +
                            talvo::cp(" n' a pas pu être chargée dans le classeur") + "\r" +
                            "Chargez la depuis le serveur de la VORK");
    }
  }
  nbClubs = static_cast<int>(k);
  // With a plan for 4 teams and 2 clubs chosen, this message appears now and again after the first
  // duplication (3 of 4). The second one reaches 4 and goes on to the number and rank fields.
  if (nbClubs < nbEquipes) {
    talvo::Message m;
    m.kind = talvo::MsgKind::Warning;
    m.text = talvo::cp("Nombre de clubs : ") + std::to_string(nbClubs) + "\r" +
             talvo::cp("Nombre d'équipes dans le PAPMR : ") + std::to_string(nbEquipes) + "\r\r" +
             talvo::cp("Un des clubs doit avoir plusieurs équipes,") + "\r" +
             talvo::cp("vous devez dupliquer ce club (bouton +)");
    m.buttons = {talvo::MsgButton::Ok, talvo::MsgButton::Abort};
    m.defaultButton = talvo::MsgButton::Ok;
    m.fermeture = talvo::MsgButton::Ok;  // closing the box keeps the clubs, as OK
    // OK: the clubs stay, to be duplicated (button +); Abort: the choice is dropped
    if (d_.Messages.Show(m) == talvo::MsgButton::Abort) {
      ClubsChoisis.clear();
      Cacher();
    }
    return;
  }
  // Enough teams: numbers and ranks can be typed, and the + buttons go away since DupliquerClub
  // would refuse anyway.
  for (int i = 0; i < nbClubs; ++i) {
    TFcadreClubPAPMR* c = cadreEquipe[static_cast<size_t>(i)];
    c->EnroEquipe->show();
    c->EnumeroPoule->show();
    c->BTNdupliquerClub->hide();
  }
}

void TFpapMRhorsZUNO::DupliquerClub(int k) {
  if (k < 0 || k >= nbClubs || nbClubs >= nbEquipes) return;
  // The copy goes to the end of the list, so it appears in the last frame and not beside the
  // original.
  ClubsChoisis.push_back(talvo::Stocke(cadreEquipe[static_cast<size_t>(k)]->numeroClub->text()));
  RemplirCadres();
}

// Reads nbEquipes frames and not nbClubs, so frames still empty reach the check as empty teams.
void TFpapMRhorsZUNO::BTNconstruireClick() {
  std::vector<talvo::EquipeHorsZuno> equipes;
  for (int i = 0; i < nbEquipes; ++i) equipes.push_back(cadreEquipe[static_cast<size_t>(i)]->Equipe());
  if (const std::string refus = talvo::VerifierEquipesHorsZuno(equipes); !refus.empty()) {
    d_.Messages.Avertir(refus);
    return;
  }
  // the day file is named before any sheet is written
  if (fichierJournee.empty()) {
    d_.Messages.Informer(
        talvo::cp("Les renseignements fournis concernant le plan multi-rencontres vont être sauvegardés "
                  "\rdans un fichier temporaire que vous pourrez effacer en fin de compétition\r(dossier "
                  "TALVOtemporaire)\r\rpensez à saisir les horaires et les tables pour compléter ce plan "
                  "d'arbitrage"));
    std::error_code ec;
    std::filesystem::create_directories(d_.Racine / "TALVOtemporaire", ec);
    const auto chemin =
        d_.Messages.ChoisirFichier(talvo::ModeFichier::Enregistrer, "Sauvegarde du plan multi-rencontres",
                                   d_.Racine / "TALVOtemporaire", "Fichier rencontres multiples |*.kprm");
    std::filesystem::path choisi = chemin ? *chemin : std::filesystem::path();
    // The extension is forced before the overwrite question so that it concerns the real target:
    // "tournoi.txt" becomes "tournoi.kprm". The test below looks at chemin, because an empty path
    // would no longer be empty once given an extension.
    choisi.replace_extension(".kprm");
    if (!chemin || chemin->filename().empty() || !talvo::AccepterEcrasement(d_.Messages, choisi)) {
      d_.Messages.Avertir("Abandon");
      Tag = 0;
      done(0);
      return;
    }
    // Kept in the member, so if the construction fails a second click does not ask for the file
    // again.
    fichierJournee = choisi;
  }
  // White stays in use when the colour choice is cancelled; the construction goes on regardless.
  int couleur = 0xFFFFFF;
  const std::optional<int> choisie = choisirCouleur ? choisirCouleur() : [this]() -> std::optional<int> {
    const QColor c = QColorDialog::getColor(Qt::white, this);
    if (!c.isValid()) return std::nullopt;
    // Red goes in the low byte and blue in the high one: red 255, green 128, blue 0 gives
    // 0x0080FF.
    return c.red() | c.green() << 8 | c.blue() << 16;
  }();
  if (choisie) couleur = *choisie;
  journee_ = talvo::ConstruireJourneeHorsZuno(d_, equipes, couleur, fichierJournee);
  // On failure the dialog stays open with its teams, ready for another try.
  if (!journee_.faite) return;
  if (journee_.pouleEcrite && imprimerPoule) imprimerPoule();
  Tag = 1;
  done(1);
}

// Esc also ends here through reject(), so leaving that way returns 0.
void TFpapMRhorsZUNO::BTNabandonClick() {
  Tag = 0;
  done(0);
}
