/*
 * Guards and opens the windows for doubles, substitutes and typical teams. Nearly each command
 * first tests the kind of sheet, then passes a set of CONTROLE_ flags to Refus, and only then
 * shows a modal window inside SansTimer. The sheet's front is redrawn afterwards, because these
 * windows can change what it shows. The typical-team command stands apart: it needs no open
 * binder, so it asks for a confirmation instead of running the checks.
 */
#include "mainwindow/ui/commandes_doubles.h"

#include <QTimer>

#include "core/catalogue.h"
#include "core/requetes.h"
#include "core/tdata.h"
#include "editions/ui/TFeditions.h"
#include "entry/controles_commandes.h"
#include "entry/ui/TFconfigurationEquipe.h"
#include "entry/ui/TFgestionRemplacants.h"
#include "entry/ui/TFremplacantsCasGeneral.h"
#include "entry/ui/TFsaisieDoubles.h"
#include "mainwindow/ui/commandes_equipes.h"
#include "mainwindow/ui/portes_hyperclasseur.h"
#include "mainwindow/ui/services_application.h"
#include "platform/cp1252.h"

using talvo::cp;

namespace {

constexpr int kDocumentDoubles = 5;  // print-preview tag of the doubles slips

// True means the command must stop. The redraw hangs on rectoDebloque alone, so the front is drawn
// again even when the command is then refused.
bool Refus(TDATA& d, HoteCommandes& h, unsigned controles) {
  const talvo::IssueControles c = talvo::ControlerCommande(d, controles);
  if (c.rectoDebloque) h.DessinerRectoCourant();
  return c.refuse;
}

}  // namespace

CommandesDoubles::CommandesDoubles(TDATA& d, HoteCommandes& h) : QObject(&h.Fenetre()), d_(d), h_(h) {}

void CommandesDoubles::Enregistrer(RegistreCommandes& c) {
  c.Ajouter(this, {{"Saisiedesdoubles1Click", &CommandesDoubles::Saisiedesdoubles1Click},
                   {"SaisirDoublesProB", &CommandesDoubles::SaisirDoublesProB},
                   {"ProGestionRemplacantsClick", &CommandesDoubles::ProGestionRemplacantsClick},
                   {"gestionRemplacantsClick", &CommandesDoubles::gestionRemplacantsClick},
                   {"quipetype1Click", &CommandesDoubles::quipetype1Click}});
  // Gives the names OuvrirSaisieDoubles0 to OuvrirSaisieDoubles3; n is captured by value because
  // the callbacks run long after the loop has ended.
  for (int n = 0; n <= 3; ++n)
    c.Ajouter("OuvrirSaisieDoubles" + std::to_string(n), [this, n] { OuvrirSaisieDoubles(n); });
}

void CommandesDoubles::Saisiedesdoubles1Click() {
  using namespace talvo;
  if (Refus(d_, h_, CONTROLE_CLASSEUR | CONTROLE_VERROU | CONTROLE_RECTO_COMPLET)) return;
  const int code = d_.FeuilleCourante.GENREFEUILLE;
  // The order of the cases matters: no double at all, doubles made automatically, Pro B with its
  // own entry rules, and only then the ordinary window.
  if (NombreDoubles(code) == 0) {
    d_.Messages.Avertir("Aucun double dans cette feuille.\rAbandon\r");
    return;
  }
  if (Traits(code).doublesAutomatiques) {
    d_.Messages.Informer(cp("Les doubles sont constitués automatiquement.\r"));
    return;
  }
  if (Traits(code).ligue == Ligue::ProB) {
    SaisirDoublesProB();
    return;
  }
  OuvrirSaisieDoubles(0);
  // Reached only on the ordinary path, and whether or not OuvrirSaisieDoubles was refused; the Pro
  // B branch has returned before it.
  h_.Minuterie().start();
}

void CommandesDoubles::OuvrirSaisieDoubles(int n) {
  if (Refus(d_, h_, talvo::CONTROLE_CLASSEUR | talvo::CONTROLE_CAPITAINES_RECTO)) return;
  MontrerDoubles(n);
  h_.DessinerRectoCourant();
}

// A new window is made for each opening, so nothing typed is kept in the window object between two
// calls.
void CommandesDoubles::MontrerDoubles(int tag) {
  h_.SansTimer([this, tag] {
    TFsaisieDoubles f(d_, &h_.Fenetre());
    f.Tag = tag;
    f.imprimer = [this](int papier) {
      // Each print builds its own preview on top of the doubles window; the paper chosen there
      // travels in formatDoubles.
      TFeditions e(d_, h_.Services().ChoixImpression(), h_.HyperClasseur(), &h_.Fenetre());
      e.Tag = kDocumentDoubles;
      e.formatDoubles = papier;
      e.exec();
    };
    f.exec();
  });
}

void CommandesDoubles::SaisirDoublesProB() {
  using namespace talvo;
  // Tested before Refus, so a sheet of another kind gets this message and none of the checks run.
  if (Traits(d_.FeuilleCourante.GENREFEUILLE).ligue != Ligue::ProB) {
    d_.Messages.Avertir("Cette option n'est valable que pour la feuille  Pro B");
    return;
  }
  if (Refus(d_, h_, CONTROLE_CLASSEUR | CONTROLE_VERROU | CONTROLE_CAPITAINES_RECTO)) return;
  // Games 1 to 4 must all be played: with 1 to 3 entered and 4 missing, the loop warns at g = 4
  // and the window stays closed.
  for (int g = 1; g <= 4; ++g)
    if (!PartieJouee(d_, g)) {
      d_.Messages.Avertir(cp("Les 4 premiers scores ne sont pas enregistrés\rAbandon"));
      return;
    }
  MontrerDoubles(0);
  h_.DessinerRectoCourant();
}

void CommandesDoubles::ProGestionRemplacantsClick() {
  using namespace talvo;
  const Ligue ligue = Traits(d_.FeuilleCourante.GENREFEUILLE).ligue;
  if (ligue == Ligue::Aucune) {
    d_.Messages.Avertir("Cette option n'est valable que pour les feuilles  Pro A et B");
    return;
  }
  if (Refus(d_, h_, CONTROLE_CLASSEUR | CONTROLE_VERROU | CONTROLE_RECTO_COMPLET)) return;
  if (!PartieJouee(d_, 1) || !PartieJouee(d_, 2)) {
    d_.Messages.Avertir(cp("Les 2 premiers scores ne sont pas enregistrés\rAbandon"));
    return;
  }
  d_.Messages.Informer(
      cp("Saisissez la (les) fiche(s) du (des) remplaçant(s) puis définissez "
         "l'emplacement sur la feuille de rencontre"));
  // Found among the main window's children, so that object must be parented to it; when it is
  // absent the command ends with the same "Abandon" as a team entry that fails.
  auto* equipes = h_.Fenetre().findChild<CommandesEquipes*>();
  // Side 1 is asked only once side 0 has been accepted, and the substitutes' window needs both.
  for (int cote = 0; cote < 2; ++cote) {
    if (!equipes || !equipes->SaisirEquipe(cote)) {
      d_.Messages.Avertir("Abandon");
      return;
    }
  }
  // Copied out of whichever window is used before that window is destroyed. A value still 0 at the
  // end means nothing to refresh, and the three updates below are skipped.
  int tag = 0;
  h_.SansTimer([&] {
    if (ligue == Ligue::ProA) {
      TFgestionRemplacants f(d_, &h_.Fenetre());
      f.exec();
      tag = f.Tag;
    } else {
      TFgestionRemplacantsPROB f(d_, &h_.Fenetre());
      f.exec();
      tag = f.Tag;
    }
  });
  if (tag == 0) return;
  h_.VerifierCartoucheRencontre();
  h_.MettreAJourBarreOutils();
  h_.DessinerRectoCourant();
}

void CommandesDoubles::gestionRemplacantsClick() {
  using namespace talvo;
  // The mirror of the test in ProGestionRemplacantsClick: a sheet is accepted by one of the two
  // commands and turned away by the other.
  if (Traits(d_.FeuilleCourante.GENREFEUILLE).ligue != Ligue::Aucune) {
    d_.Messages.Avertir("Cette option n'est pas valable pour les feuilles  Pro A et B");
    return;
  }
  if (Refus(d_, h_, CONTROLE_CLASSEUR | CONTROLE_VERROU | CONTROLE_RECTO_COMPLET)) return;
  h_.SansTimer([this] {
    TFremplacantsCasGeneral f(d_, &h_.Fenetre());
    f.exec();
  });
  // Redrawn whatever the outcome, as this window's result is not read.
  h_.DessinerRectoCourant();
}

void CommandesDoubles::quipetype1Click() {
  talvo::Message m;
  m.kind = talvo::MsgKind::Warning;
  m.text = cp(
      "Pour la configuration, le logiciel utilise les bases de licenciés situées dans le dossier "
      "TALVObaseClubs.\r"
      "Il n'est pas nécessaire d'avoir un classeur ouvert.\r\rVous devez avoir  :\r"
      "  …  la base de votre club pour configurer une équipe type de votre club\r"
      "  …  les bases des clubs concernés pour configurer une équipe type de joueurs appartenant à plusieurs "
      "clubs\rVoulez-vous continuer ?\r");
  m.buttons = {talvo::MsgButton::Yes, talvo::MsgButton::No};
  // Only an explicit Yes goes on; any other answer leaves without opening the window.
  if (d_.Messages.Show(m) != talvo::MsgButton::Yes) return;
  h_.SansTimer([this] {
    TFconfigurationEquipe f(d_, ContexteRecherche(h_.Serveur()), &h_.Fenetre());
    f.Tag = 0;
    f.exec();
  });
}
