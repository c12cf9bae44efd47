/*
 * Manages a group of binders shown as a row of tabs. The state is shared through TDATA:
 * CheminHyperClasseur is empty when no group is open, ListeOngletsClasseurs holds the tabs,
 * OngletClasseurActif the current index and CheminClasseur the open binder. One binder is open at
 * a time, so changing tab goes through ongletsClasseursTabClick, which closes the present binder
 * before opening the next. The strip is rebuilt after the list changes, and a reorder or a removal
 * also passes the old-to-new positions to SuivreEcrans so that the displays follow their binders.
 */
#include "mainwindow/ui/commandes_hyperclasseur.h"

#include <system_error>

#include "core/classeur.h"
#include "core/fichiers.h"
#include "core/fichiers_annexes.h"
#include "core/hyperclasseur.h"
#include "core/insertion_classeur.h"
#include "core/onglets.h"
#include "core/tdata.h"
#include "displays/configuration_ecrans.h"
#include "displays/ui/TFordreOnglets.h"
#include "editions/ui/TFselectionClasseurs.h"
#include "mainwindow/ui/BandeOnglets.h"
#include "mainwindow/ui/TFchoixCouleurs.h"
#include "platform/cp1252.h"
#include "platform/table.h"
#include "platform/ui/texte_ecran.h"

namespace fs = std::filesystem;
using talvo::cp;

namespace {

constexpr char kPasHyper[] = "Ceci n'est pas un hyperclasseur\rabandon";

// The error_code form does not throw on a path that cannot be examined; such a path counts as
// absent.
bool Existe(const fs::path& p) {
  std::error_code ec;
  return fs::exists(p, ec);
}

// Yes / No question of the given kind.
bool Question(TDATA& d, talvo::MsgKind genre, const std::string& texte) {
  // Any answer other than Yes counts as a no.
  talvo::Message m;
  m.kind = genre;
  m.text = texte;
  m.buttons = {talvo::MsgButton::Yes, talvo::MsgButton::No};
  return d.Messages.Show(m) == talvo::MsgButton::Yes;
}

}  // namespace

CommandesHyperClasseur::CommandesHyperClasseur(TDATA& d, HoteCommandes& h)
    : QObject(&h.Fenetre()), d_(d), h_(h) {
  // There may be no strip; the signals are then left unconnected and the registered commands still
  // work.
  if (BandeOnglets* b = h_.BandeClasseurs()) {
    connect(b, &BandeOnglets::ongletClique, this, &CommandesHyperClasseur::ongletsClasseursTabClick);
    connect(b, &BandeOnglets::plusClique, this, &CommandesHyperClasseur::ongletsClasseursTabPlusClick);
  }
}

void CommandesHyperClasseur::Enregistrer(RegistreCommandes& c) {
  c.Ajouter(this,
            {
                {"creerOngletsClasseurClick", &CommandesHyperClasseur::creerOngletsClasseurClick},
                {"decomposerHyperClasseurClick", &CommandesHyperClasseur::decomposerHyperClasseurClick},
                {"exportClasseurHyperClick", &CommandesHyperClasseur::exportClasseurHyperClick},
                {"ongletsClasseursTabPlusClick", &CommandesHyperClasseur::ongletsClasseursTabPlusClick},
                {"Changerlacouleurdesongletsclsseurs1Click",
                 &CommandesHyperClasseur::Changerlacouleurdesongletsclsseurs1Click},
                {"ordonnerOngletsClasseursClick", &CommandesHyperClasseur::ordonnerOngletsClasseursClick},
                {"RenommerOngletClasseurClick", &CommandesHyperClasseur::RenommerOngletClasseurClick},
                {"supprimerOngletActifClick", &CommandesHyperClasseur::supprimerOngletActifClick},
                {"SupprimerOngletClasseur", &CommandesHyperClasseur::SupprimerOngletClasseur},
                {"OuvrirHyperClasseur", &CommandesHyperClasseur::OuvrirHyperClasseur},
                {"Insrerunautreclasseur1Click", &CommandesHyperClasseur::Insrerunautreclasseur1Click},
            });
}

void CommandesHyperClasseur::OuvrirHyperClasseur() {
  // On failure the strip and the toolbar are still refreshed but no tab is opened. On success tab
  // 0 is opened as if clicked, which loads its binder.
  if (!talvo::DeballerHyperClasseur(d_)) {
    h_.ReconstruireOngletsClasseurs();
    h_.MettreAJourBarreOutils();
    return;
  }
  h_.ReconstruireOngletsClasseurs();
  ongletsClasseursTabClick(0);
  h_.MettreAJourBarreOutils();
}

void CommandesHyperClasseur::creerOngletsClasseurClick() {
  // An open binder has to be closed first. The path is tested again after the command: if it is
  // still set, the binder stayed open and the creation stops.
  if (!d_.CheminClasseur.empty()) {
    if (!Question(d_, talvo::MsgKind::Confirmation, cp("Ce classeur va être fermé.\rConfirmez-vous\r")))
      return;
    h_.Executer("viderClasseurClick");
    if (!d_.CheminClasseur.empty()) return;
  }
  if (!d_.CheminHyperClasseur.empty()) {
    d_.Messages.Avertir(cp("un hyperclasseur est déjà chargé\rabandon"));
    return;
  }
  fs::path chemin;
  // Asks until there is a usable name or a confirmed refusal. With no choice made, Yes to the
  // warning gives up and No asks for the name again; declining to overwrite an existing file also
  // asks again.
  for (;;) {
    std::optional<fs::path> choix;
    h_.SansTimer([&] {
      choix =
          d_.Messages.ChoisirFichier(talvo::ModeFichier::Enregistrer, cp("Donnez un nom à l'hyperclasseur"),
                                     talvo::DossierClasseurs(d_), cp("Fichier classeur |*.zvqH"));
    });
    if (!choix || choix->empty()) {
      if (Question(
              d_, talvo::MsgKind::Warning,
              cp("Si vous ne donnez pas de nom à l'hyperclasseur celui-ci ne sera pas sauvegardé\rmais le(s) "
                 "classeur(s) qu'il contient ne seront pas détruits\r\rConfirmez-vous ne pas vouloir "
                 "sauvegarder cet hyperclasseur?")))
        return;
      continue;
    }
    chemin = *choix;
    // The extension is forced before the existence test, so the test looks at the name that will
    // really be used: saison.txt becomes saison.zvqH.
    chemin.replace_extension(".zvqH");
    if (Existe(chemin) &&
        !Question(d_, talvo::MsgKind::Information, cp("Ce fichier existe déjà, voulez-vous l'écraser?")))
      continue;
    break;
  }
  d_.CheminHyperClasseur = chemin;
  d_.DateHyperClasseur = d_.Horloge.Maintenant();
  d_.ListeOngletsClasseurs.clear();
  // No tab exists yet, hence -1. The call below offers to add the first one, and abandoning it
  // closes the new group again through AbandonnerSiVide.
  d_.OngletClasseurActif = -1;
  h_.ReconstruireOngletsClasseurs();
  ongletsClasseursTabPlusClick();
}

void CommandesHyperClasseur::AbandonnerSiVide() {
  // Giving up on a further binder leaves a group that already has tabs untouched.
  if (!d_.ListeOngletsClasseurs.empty()) return;
  // the first binder of a new hyper-binder abandoned: no hyper-binder stays open
  talvo::FermerEtatHyperClasseur(d_);
  h_.ReconstruireOngletsClasseurs();
  h_.MettreAJourBarreOutils();
}

void CommandesHyperClasseur::ongletsClasseursTabPlusClick() {
  if (d_.CheminHyperClasseur.empty()) return;
  talvo::Message q;
  q.kind = talvo::MsgKind::Confirmation;
  q.caption = cp("Ajouter un classeur : ");
  q.text =
      cp("Tous les fichiers doivent être placés dans le dossier TALVOclasseur\rAjouter un classeur\r\r1 - du "
         "dossier TALVOclasseur\r2 - un classeur vide\r3 - abandon");
  // The buttons are shown as 1, 2 and abandon: Yes adds a binder from the folder, No adds an empty
  // one, and any other answer abandons.
  q.buttons = {talvo::MsgButton::Yes, talvo::MsgButton::No, talvo::MsgButton::Cancel};
  q.style.buttonCaptions = {"1", "2", "abandon"};
  q.style.handCursor = true;
  talvo::MsgButton r = talvo::MsgButton::Cancel;
  h_.SansTimer([&] { r = d_.Messages.Show(q); });
  const fs::path dossier = talvo::DossierClasseurs(d_);
  if (r == talvo::MsgButton::Yes) {
    std::optional<fs::path> choix;
    h_.SansTimer([&] {
      choix = d_.Messages.ChoisirFichier(talvo::ModeFichier::Ouvrir, cp(" Recherche d'un classeur."), dossier,
                                         cp("Fichiers TALVO (*.zvq)|*.zvq"));
    });
    if (!choix || choix->empty() || !talvo::AjouterOngletClasseur(d_, *choix)) return AbandonnerSiVide();
    // The index of the new tab is kept in k, since the tab is first opened and only then coloured:
    // the current sheet that gives the colour is known once the binder is loaded.
    const int k = d_.OngletClasseurActif;
    h_.ReconstruireOngletsClasseurs();
    ongletsClasseursTabClick(k);
    // the tab takes the colour of the sheet its binder opened on
    if (d_.FeuilleCourante.IDFEUILLE > 0) {
      // The tab keeps its colour when the sheet has no row or when the cell does not hold a 32-bit
      // integer.
      const int row = d_.CDSfeuilles.FindRow("IDFEUILLE", talvo::Value(d_.FeuilleCourante.IDFEUILLE));
      if (row >= 0) {
        const talvo::Value v = d_.CDSfeuilles.Get(row, "COULEURonglet");
        if (std::holds_alternative<int32_t>(v))
          d_.ListeOngletsClasseurs[static_cast<size_t>(k)].couleur = std::get<int32_t>(v);
      }
    }
    h_.ReconstruireOngletsClasseurs();
    h_.MettreAJourBarreOutils();
    return;
  }
  if (r != talvo::MsgButton::No) return AbandonnerSiVide();
  // Must run while the sheet of the present binder is still the current one, before the new tab is
  // added and opened.
  if (!d_.CheminClasseur.empty()) h_.VerifierCartoucheRencontre();
  talvo::AjouterOngletVide(d_);
  const int k = d_.OngletClasseurActif;
  h_.ReconstruireOngletsClasseurs();
  ongletsClasseursTabClick(k);
  // The empty tab is already in place when its file name is asked for. Cancelling therefore keeps
  // the tab and only leaves the binder without a path; a file outside the folder or a name already
  // taken asks again.
  for (;;) {
    std::optional<fs::path> choix;
    h_.SansTimer([&] {
      choix = d_.Messages.ChoisirFichier(talvo::ModeFichier::Enregistrer, cp("Sauvegarde du classeur"),
                                         dossier, cp("Fichier classeur |*.zvq"), "classeur.zvq");
    });
    if (!choix || choix->empty()) {
      d_.CheminClasseur.clear();
      break;
    }
    fs::path p = *choix;
    p.replace_extension(".zvq");
    std::error_code ec;
    // members lie in the binder folder itself
    if (fs::weakly_canonical(p.parent_path(), ec) != fs::weakly_canonical(dossier, ec) ||
        !talvo::NomMembreSur(TexteChemin(p.filename()))) {
      d_.Messages.Avertir(
          cp("Le fichier sélectionné n'appartient pas au dossier TALVOclasseur\rRecommencez"));
      continue;
    }
    if (Existe(p)) {
      // The new tab is already counted, so a size above 1 means that the group has other binders,
      // and an existing file is then refused outright. With a single tab the overwrite can be
      // confirmed; declining it leaves the binder without a path.
      if (d_.ListeOngletsClasseurs.size() > 1) {
        d_.Messages.Avertir(
            cp("Dans un hyper classeur, tous les classeurs doivent porter des noms différents\rRecommencez"));
        continue;
      }
      if (!Question(d_, talvo::MsgKind::Information, cp("Ce fichier existe déjà, voulez-vous l'écraser?"))) {
        d_.CheminClasseur.clear();
        break;
      }
    }
    d_.CheminClasseur = p;
    break;
  }
  h_.MettreAJourBarreOutils();
  d_.Messages.Informer(cp("Vous devez ajouter une feuille dans ce classeur"));
}

void CommandesHyperClasseur::ongletsClasseursTabClick(int index) {
  // Set by SupprimerOngletClasseur while it rebuilds the strip: a tab signal raised by that
  // rebuild must not open a binder halfway through the removal.
  if (d_.SuppressionOngletEnCours) return;
  if (index < 0 || index >= static_cast<int>(d_.ListeOngletsClasseurs.size())) return;
  if (!d_.CheminClasseur.empty()) {
    h_.VerifierCartoucheRencontre();
    if (!talvo::FermerClasseur(d_)) {
      h_.ReconstruireOngletsClasseurs();  // the user keeps the binder: its tab stays active
      return;
    }
  }
  h_.ClasseurFerme();
  ViderTablesClasseur(d_);
  // Cleared before the new tab is looked at: a tab without a file must end with no open binder,
  // not with the path of the previous one.
  d_.CheminClasseur.clear();
  d_.OngletClasseurActif = index;
  h_.ReconstruireOngletsClasseurs();
  const typeOngletClasseur& o = d_.ListeOngletsClasseurs[static_cast<size_t>(index)];
  if (!o.fichier.empty()) {
    // Tabs store their file relative to the binder folder, so the full path is rebuilt here.
    // OuvrirClasseur takes no argument and relies on CheminClasseur being set first.
    d_.CheminClasseur = talvo::DossierClasseurs(d_) / CheminSysteme(o.fichier);
    h_.OuvrirClasseur();
  }
}

void CommandesHyperClasseur::Changerlacouleurdesongletsclsseurs1Click() {
  if (d_.CheminHyperClasseur.empty()) {
    d_.Messages.Avertir(cp(kPasHyper));
    return;
  }
  h_.SansTimer([&] {
    TFchoixCouleurs f(d_, 2, &h_.Fenetre());
    std::vector<TFchoixCouleurs::OngletClasseur> onglets;
    for (const typeOngletClasseur& o : d_.ListeOngletsClasseurs)
      onglets.push_back({talvo::TexteEcran(o.legende), BandeOnglets::CouleurStockee(o.couleur)});
    // Each colour picked is written straight into the tab list, packed with red in the lowest
    // byte: red 255, green 128, blue 0 gives 255 + 256 * 128 = 33023. An index outside the list is
    // ignored.
    f.DefinirOngletsClasseurs(onglets, [this](int i, const QColor& c) {
      if (i >= 0 && i < static_cast<int>(d_.ListeOngletsClasseurs.size()))
        d_.ListeOngletsClasseurs[static_cast<size_t>(i)].couleur =
            c.red() + 256 * c.green() + 65536 * c.blue();
    });
    // A couleurs callback, when set, receives the prepared window in place of the modal showing.
    if (couleurs)
      couleurs(f);
    else
      f.exec();
  });
  h_.ReconstruireOngletsClasseurs();
}

void CommandesHyperClasseur::ordonnerOngletsClasseursClick() {
  if (d_.ListeOngletsClasseurs.size() < 2) return;
  std::vector<TFordreOnglets::OngletClasseur> avant;
  for (const typeOngletClasseur& o : d_.ListeOngletsClasseurs)
    avant.push_back({o.legende, o.fichier, o.couleur});
  std::vector<TFordreOnglets::OngletClasseur> apres;
  h_.SansTimer([&] {
    TFordreOnglets f(d_, avant, &h_.Fenetre());
    if (ordonner)
      ordonner(f);
    else
      f.exec();
    apres = f.Classeurs();
  });
  // Entry i will hold the new position of the tab that stood at i. If the window returns a list of
  // another size, the order is left alone and this stays empty, so the displays are not
  // renumbered.
  std::vector<int> nouveaux;
  if (apres.size() == avant.size()) {
    d_.ListeOngletsClasseurs.clear();
    for (const auto& o : apres) d_.ListeOngletsClasseurs.push_back({o.legende, o.fichier, o.couleur});
    // Tabs are matched by file, and pris marks the positions already taken, so that two tabs with
    // the same file, such as two empty ones, get different positions. Files A, B, C reordered to
    // C, A, B give 1, 2, 0.
    std::vector<bool> pris(apres.size(), false);
    for (const auto& o : avant) {
      size_t j = 0;
      while (j < apres.size() && (pris[j] || apres[j].fichier != o.fichier)) ++j;
      if (j < apres.size()) pris[j] = true;
      nouveaux.push_back(j < apres.size() ? static_cast<int>(j) : -1);
    }
  }
  h_.ReconstruireOngletsClasseurs();
  // The former active index may now point at another binder, so the first tab is opened instead.
  ongletsClasseursTabClick(0);
  if (!nouveaux.empty()) SuivreEcrans(nouveaux);
}

void CommandesHyperClasseur::RenommerOngletClasseurClick() {
  const int i = d_.OngletClasseurActif;
  if (i < 0 || i >= static_cast<int>(d_.ListeOngletsClasseurs.size())) return;
  typeOngletClasseur& o = d_.ListeOngletsClasseurs[static_cast<size_t>(i)];
  if (talvo::EstOngletVide(o)) {
    d_.Messages.Avertir(
        cp("Il est impossible de renommer un classeur vide \ril faut au moins une feuille dans ce classeur"));
    return;
  }
  if (!d_.Messages.Confirmer(cp("renommer l'onglet ") + o.legende)) return;
  std::optional<std::string> saisie;
  h_.SansTimer(
      [&] { saisie = d_.Messages.Demander({}, cp("Veuillez renommer l'onglet du classeur: "), o.legende); });
  // Cancelling, an empty text or the same name change nothing. Otherwise only the caption changes;
  // the file recorded for the tab stays the same.
  if (!saisie || saisie->empty() || *saisie == o.legende) return;
  o.legende = *saisie;
  h_.ReconstruireOngletsClasseurs();
}

void CommandesHyperClasseur::supprimerOngletActifClick() {
  const int i = d_.OngletClasseurActif;
  if (i < 0 || i >= static_cast<int>(d_.ListeOngletsClasseurs.size())) return;
  // This question is asked only on this path: SupprimerOngletClasseur is also registered as a
  // command of its own and does not ask it.
  if (!d_.Messages.Confirmer(cp("supprimer l'onglet ") +
                             d_.ListeOngletsClasseurs[static_cast<size_t>(i)].legende))
    return;
  SupprimerOngletClasseur();
}

void CommandesHyperClasseur::SupprimerOngletClasseur() {
  if (!d_.CheminClasseur.empty()) {
    h_.VerifierCartoucheRencontre();
    // A binder that stays open stops the removal before the list has been touched.
    if (!talvo::FermerClasseur(d_)) return;
  }
  h_.ClasseurFerme();
  const int retire = d_.OngletClasseurActif;
  // Old to new positions, worked out while the removed tab is still in the list: the tabs before
  // it keep their index, it becomes -1 and the later ones move down by one. Removing tab 1 of four
  // gives 0, -1, 1, 2.
  std::vector<int> nouveaux;
  for (int i = 0; i < static_cast<int>(d_.ListeOngletsClasseurs.size()); ++i)
    nouveaux.push_back(i < retire ? i : i == retire ? -1 : i - 1);
  // Raised around the change of the list and the strip only; it must be down again before the
  // click below, which would otherwise return at once.
  d_.SuppressionOngletEnCours = true;
  talvo::RetirerOngletClasseur(d_, retire);
  h_.ReconstruireOngletsClasseurs();
  d_.SuppressionOngletEnCours = false;
  if (!d_.ListeOngletsClasseurs.empty()) {
    ongletsClasseursTabClick(0);
    SuivreEcrans(nouveaux);
    return;
  }
  // the last tab gone: the hyper-binder is closed, its container not written again
  talvo::FermerEtatHyperClasseur(d_);
  h_.ReconstruireOngletsClasseurs();
  h_.ClasseurFerme();
}

void CommandesHyperClasseur::SuivreEcrans(const std::vector<int>& nouveaux) {
  // The vector is indexed by old position, with -1 for a tab that is gone. When the renumbering
  // reports false, nothing is written or reloaded. Otherwise the configuration is saved first,
  // because the displays read theirs again on reload.
  if (!talvo::RenumeroterClasseurs(d_, talvo::NomCourtClasseur(d_), nouveaux)) return;
  EnregistrerConfigEcrans(d_);
  h_.RechargerAffichagesSecondaires();
}

void CommandesHyperClasseur::decomposerHyperClasseurClick() {
  if (d_.CheminHyperClasseur.empty()) {
    d_.Messages.Avertir(cp(kPasHyper));
    return;
  }
  if (!d_.Messages.Confirmer(
          cp("Confirmez-vous vouloir décomposer l'hyperclasseur\rles classeurs qu'il contient ne "
             "seront pas détruits et existeront dans le dossier TALVOclasseur")))
    return;
  talvo::FermerEtatHyperClasseur(d_);
  h_.ReconstruireOngletsClasseurs();
  h_.MettreAJourBarreOutils();
  // the screens were set for the hyper-binder: those the open binder has no configuration for go
  h_.RechargerAffichagesSecondaires();
}

void CommandesHyperClasseur::exportClasseurHyperClick() {
  if (d_.CheminHyperClasseur.empty()) {
    d_.Messages.Avertir(cp(kPasHyper));
    return;
  }
  std::vector<std::string> coches;
  h_.SansTimer([&] {
    TFselectionClasseurs f(d_, &h_.Fenetre());
    if (selectionner)
      selectionner(f);
    else
      f.exec();
    // The ticked files are copied out here because the window is destroyed at the end of the
    // lambda.
    coches = f.Coches();
  });
  if (coches.empty()) {
    d_.Messages.Avertir(cp("Aucun classeur sélectionné"));
    return;
  }
  for (const std::string& relatif : coches) {
    const fs::path p = talvo::DossierClasseurs(d_) / CheminSysteme(relatif);
    if (Existe(p) && !CopierShellSilencieux(TexteChemin(p), TexteChemin(p)))
      d_.Messages.Avertir(cp("Le classeur ") + relatif + cp(" n'a pas pu être copié."));
  }
}

void CommandesHyperClasseur::Insrerunautreclasseur1Click() {
  // Noted before the binder is reopened, so that the same sheet tab can be selected again at the
  // end; a negative index means there is none to return to.
  const int actif = h_.Bande().Actif();
  bool insere = false;
  h_.SansTimer([&] { insere = talvo::InsererClasseur(d_); });
  if (!insere) return;
  ViderTablesClasseur(d_);
  // The path is kept across ClasseurFerme and set again, because OuvrirClasseur opens the binder
  // that CheminClasseur names. The tables are emptied first, so the binder is read back from its
  // file with the inserted sheets.
  const fs::path chemin = d_.CheminClasseur;
  h_.ClasseurFerme();
  d_.CheminClasseur = chemin;
  h_.OuvrirClasseur();
  if (actif >= 0) h_.TongletsTabClick(actif);
}
