// Every window that the menus and the toolbar open can be left with Échap and with the close
// request of its frame, as its abandon would: the binder file keeps its bytes, and no window is
// captioned with its class name. The questions are answered with their abandon (No, Cancel,
// Abort) and the files and texts asked are cancelled, so that only the windows are walked.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/tables_configuration.h"
#include "fenetre_fixture.h"
#include "mainwindow/menus.h"
#include "mainwindow/ui/TFprincipale.h"
#include "platform/atomic_file.h"
#include "support/feuille_builder.h"

namespace fs = std::filesystem;

namespace {

enum class Sortie { Echap, Croix };

// Commands left out: those that end the run or start another program, and the public displays and
// chronometers, which stay on their monitor until closed from their settings.
const std::set<std::string>& CommandesEcartees() {
  static const std::set<std::string> s{"BTNfermerClick", "BTNaideClick",          "affichage1Click",
                                       "Chrono1Click",   "Chrono2Click",          "Chrono3Click",
                                       "Chrono4Click",   "AffichageHorlogeClick", "viderClasseurClick"};
  return s;
}

// A window as the walk met it.
struct Vue {
  std::string commande;
  QString legende;
  QString classe;
  bool laissee = false;  // left by the exit tried
};

// Watches the top-level windows while a command runs: each new one is left the way asked once it
// is shown; one still open at the next look is forced shut and counted as not left.
class Guetteur : public QObject {
 public:
  Guetteur(Sortie s, std::set<QWidget*> deja) : sortie_(s), deja_(std::move(deja)) {
    minuterie_.setInterval(15);
    connect(&minuterie_, &QTimer::timeout, this, [this] { Regarder(); });
  }
  void Demarrer(const std::string& commande) {
    commande_ = commande;
    essais_.clear();
    minuterie_.start();
  }
  void Arreter() { minuterie_.stop(); }
  // true while a new window is still shown
  bool Regarder() {
    // a window tried at the last look and gone since was left (its abandon may run a little later)
    for (auto it = essais_.begin(); it != essais_.end();) {
      if (!it->second.fenetre || !it->second.fenetre->isVisible()) {
        vues[it->second.vue].laissee = true;
        it = essais_.erase(it);
      } else {
        ++it;
      }
    }
    bool ouverte = false;
    // leaving one window may close or delete others: each is looked at through a guard
    std::vector<QPointer<QWidget>> fenetres;
    for (QWidget* t : QApplication::topLevelWidgets()) fenetres.emplace_back(t);
    for (const QPointer<QWidget>& p : fenetres) {
      QWidget* t = p.data();
      if (t == nullptr || !t->isVisible() || deja_.count(t) || qobject_cast<QMenu*>(t) ||
          t->windowType() == Qt::ToolTip || t->windowType() == Qt::Popup)
        continue;
      ouverte = true;
      QPointer<QWidget> garde(t);
      if (!essais_.count(t)) {
        vues.push_back({commande_, t->windowTitle(), QString::fromLatin1(t->metaObject()->className())});
        const size_t i = vues.size() - 1;
        essais_[t] = {garde, i};
        Sortir(t);
        if (!garde || !garde->isVisible()) {
          vues[i].laissee = true;
          essais_.erase(t);
        }
      } else if (++essais_[t].regards > 2) {
        // still there: not left; forced shut so that the walk goes on
        essais_.erase(t);
        if (auto* dlg = qobject_cast<QDialog*>(t))
          dlg->done(QDialog::Rejected);
        else
          t->hide();
      }
      if (++total_ > 400) minuterie_.stop();  // a command that keeps opening windows
    }
    return ouverte;
  }
  std::vector<Vue> vues;

 private:
  void Sortir(QWidget* t) {
    if (sortie_ == Sortie::Croix) {
      // through the platform window, as the title bar's button does
      if (QWindow* fenetre = t->windowHandle())
        fenetre->close();
      else
        t->close();
      return;
    }
    QPointer<QWidget> cible = t->focusWidget() ? t->focusWidget() : t;
    QKeyEvent bas(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QKeyEvent haut(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(cible, &bas);
    if (cible) QApplication::sendEvent(cible, &haut);
  }

  Sortie sortie_;
  std::set<QWidget*> deja_;
  QTimer minuterie_;
  std::string commande_;
  struct Essai {
    QPointer<QWidget> fenetre;
    size_t vue = 0;
    int regards = 0;
  };
  std::map<QWidget*, Essai> essais_;  // windows tried and still shown
  int total_ = 0;
};

struct ParcoursFenetres : ::testing::TestWithParam<Sortie> {
  talvo::test::Classeur c;
  fs::path fichier;
  talvo::test::UnEcran ecrans;
  std::unique_ptr<TFprincipale> w;
  std::map<std::string, int> fois_;  // how many times each question was asked

  void SetUp() override {
    CreerTablesConfiguration(c.d);
    talvo::test::FeuilleBuilder(c.d).Feuille(1, 4014).Joueurs(0).Joueurs(1).Affecter();
    talvo::test::FeuilleBuilder(c.d).Feuille(2, 4014).Joueurs(0).Joueurs(1).Affecter();
    ASSERT_NO_FATAL_FAILURE(talvo::test::OuvrirFenetreSur(c.d, "parcours.zvq", ecrans, fichier, w));
    talvo::test::RetirerAvertissementBases(c.messages);
    // every question is given up, every file and text asked is cancelled
    // (a question asked again and again, "are you sure?", gets its first answer the third time)
    c.messages.repondre = [this](const talvo::Message& m) {
      if (++fois_[m.text] % 3 == 0 && !m.buttons.empty()) return m.buttons.front();
      for (talvo::MsgButton b : {talvo::MsgButton::Cancel, talvo::MsgButton::Abort, talvo::MsgButton::No})
        if (std::find(m.buttons.begin(), m.buttons.end(), b) != m.buttons.end()) return b;
      return m.buttons.empty() ? talvo::MsgButton::Ok : m.buttons.back();
    };
    c.messages.repondreTexte = [](const talvo::QuestionTexte&) { return std::optional<std::string>(); };
    c.messages.repondreFichier = [](const talvo::QuestionFichier&) {
      return std::optional<std::filesystem::path>();
    };
  }

  std::string Octets() const {
    std::string o;
    talvo::LireFichier(fichier, o);
    return o;
  }
};

// What a user can start from the menus and the toolbar: menu items by object name, then toolbar
// buttons by object name (prefixed "barre:").
std::vector<std::pair<std::string, std::string>> Commandes() {
  std::vector<std::pair<std::string, std::string>> v;
  for (const talvo::ElementMenu& e : talvo::ElementsMenus())
    if (e.genre == talvo::ElementMenu::Commande && *e.commande && !CommandesEcartees().count(e.commande))
      v.emplace_back(e.nom, e.commande);
  for (const talvo::BoutonBarre& b : talvo::BoutonsBarre())
    if (b.genre == talvo::BoutonBarre::Commande && !CommandesEcartees().count(b.cible))
      v.emplace_back(std::string("barre:") + b.nom, b.cible);
  return v;
}

}  // namespace

TEST_P(ParcoursFenetres, EveryWindowIsLeftAndTheBinderKeepsItsBytes) {
  std::set<QWidget*> deja;
  for (QWidget* t : QApplication::topLevelWidgets())
    if (t->isVisible()) deja.insert(t);
  Guetteur g(GetParam(), deja);
  int fenetres = 0;
  for (const auto& [nom, commande] : Commandes()) {
    const std::string avant = Octets();
    const size_t vuesAvant = g.vues.size();
    if (std::getenv("TALVO_PARCOURS")) std::fprintf(stderr, "parcours: %s\n", nom.c_str());
    g.Demarrer(nom);
    if (nom.starts_with("barre:")) {
      QToolButton* b = w->Bouton(nom.substr(6));
      if (b == nullptr || !b->isEnabled()) continue;
      b->click();
    } else {
      QAction* a = w->Action(nom);
      if (a == nullptr || !a->isEnabled()) continue;
      a->trigger();
    }
    // windows left open beside the main window
    for (int i = 0; i < 200 && g.Regarder(); ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    g.Arreter();
    QCoreApplication::processEvents();
    if (g.vues.size() == vuesAvant) continue;
    fenetres += static_cast<int>(g.vues.size() - vuesAvant);
    EXPECT_EQ(Octets(), avant) << nom << " (" << commande << "): the binder file changed";
    if (!w->isVisible()) {
      ADD_FAILURE() << nom << " closed the main window";
      break;
    }
  }
  for (const Vue& v : g.vues) {
    EXPECT_TRUE(v.laissee) << v.commande << ": \"" << v.legende.toStdString() << "\" ("
                           << v.classe.toStdString() << ") not left by "
                           << (GetParam() == Sortie::Echap ? "Escape" : "its close request");
    EXPECT_NE(v.legende.trimmed(), v.classe) << v.commande;
    EXPECT_FALSE(v.legende.trimmed().startsWith("TF") && !v.legende.contains(' '))
        << v.commande << ": " << v.legende.toStdString();
  }
  // the walk met the windows (a broken walk would pass on nothing)
  EXPECT_GT(fenetres, 60);
}

INSTANTIATE_TEST_SUITE_P(Sorties, ParcoursFenetres, ::testing::Values(Sortie::Echap, Sortie::Croix),
                         [](const ::testing::TestParamInfo<Sortie>& i) {
                           return i.param == Sortie::Echap ? std::string("Echap") : std::string("Croix");
                         });
