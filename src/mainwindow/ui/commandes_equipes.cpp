#include "mainwindow/ui/commandes_equipes.h"

#include <QInputDialog>
#include <QTimer>

#include "bases/bases_clubs.h"
#include "core/feuille_courante.h"
#include "core/signatures_feuille.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "entry/scores_automatiques.h"
#include "entry/ui/TFsaisieJoueurs.h"
#include "mainwindow/ui/TFprincipale.h"
#include "platform/clock.h"
#include "platform/cp1252.h"
#include "platform/ui/qt_messages.h"
#include "platform/ui/texte_ecran.h"

CommandesEquipes::CommandesEquipes(TDATA& d, TFprincipale& w, QTimer& timer)
    : QObject(&w), d_(d), w_(w), timer_(timer), fenetre_(new TFsaisieJoueurs(d, &w)) {}

CommandesEquipes::~CommandesEquipes() = default;

void CommandesEquipes::Enregistrer(std::map<std::string, std::function<void()>>& commandes) {
  commandes["CartouchequipeA1Click"] = [this] { CartouchequipeA1Click(); };
  commandes["CartouchequipeX1Click"] = [this] { CartouchequipeX1Click(); };
}

bool CommandesEquipes::Refuser(int cote) {
  if (d_.CheminClasseur.empty() || d_.FeuilleCourante.IDFEUILLE <= 0) {
    d_.Messages.Avertir(talvo::cp("Aucune feuille chargée.\rAbandon\r"));
    return true;
  }
  if (d_.FeuilleCourante.VERROU == 1) return MessageFeuilleBloquee(d_.Messages);
  if (CapitainesOntSigneRecto(d_)) {
    if (!DebloquerRecto(d_)) return true;
    w_.DessinerRectoCourant();
  }
  // the other team exempt: nothing to enter on this side
  if (d_.EquipesCourantes[cote == 0 ? 1 : 0].FORFAIT == 2) {
    d_.Messages.Avertir(cote == 0 ? talvo::cp("L'équipe X bénéficie d'une exemption.\rAbandon\r")
                                  : talvo::cp("L'équipe A bénéficie d'une exemption.\rAbandon\r"));
    return true;
  }
  return false;
}

bool CommandesEquipes::SaisirEquipe(int cote) {
  cote = cote == 0 ? 0 : 1;
  if (Refuser(cote)) return false;
  const int feuille = d_.FeuilleCourante.IDFEUILLE;
  ChargerFeuille(d_, feuille);
  const bool actif = timer_.isActive();
  timer_.stop();
  fenetre_->options.SansValidationDates = w_.ReglagesCourants().SansValidationDate != 0;
  fenetre_->options.horloge = &talvo::Horloge::Systeme();
  fenetre_->recherche.horloge = &talvo::Horloge::Systeme();
  fenetre_->recherche.reseau = nullptr;  // no network state in this window yet
  ConstruireListeBases(d_);              // the club bases as they are on disk now
  fenetre_->PreparerSaisieJoueurs(cote);
  fenetre_->Tag = 0;
  fenetre_->exec();
  const bool enregistre = fenetre_->Tag == 1;
  if (enregistre) {
    for (int s = 0; s < 2; ++s) {
      if (d_.EquipesCourantes[static_cast<size_t>(s)].FORFAIT != 1) continue;
      ScoresForfait(
          d_, s, [this](const std::string& titre, const std::string& invite, const std::string& defaut) {
            bool ok = false;
            const QString r = QInputDialog::getText(&w_, talvo::TexteEcran(titre),
                                                    talvo::TexteEcran(invite).replace('\r', '\n'),
                                                    QLineEdit::Normal, talvo::TexteEcran(defaut), &ok);
            return ok ? talvo::Stocke(r) : defaut;
          });
    }
    w_.VerifierCartoucheRencontre();
    w_.MettreAJourEtatFeuille();  // sheet state, sheet and binder saved, tabs and page redrawn
  } else if (d_.FeuilleCourante.IDFEUILLE > 0) {
    ChargerFeuille(d_, feuille);
    w_.DessinerRectoCourant();
  }
  if (actif) timer_.start();
  return enregistre;
}
