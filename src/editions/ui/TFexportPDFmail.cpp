/*
 * Mails each marked sheet separately, with its files attached and its recipients confirmed one at
 * a time. BTNenvoyerClick checks the SMTP settings and the marks, then for each marked row
 * activates the tab, writes the files, asks about the addresses and hands everything to the mail
 * window. Activating the tab comes first because the steps after it read the current match from
 * the shared data d_. The tab active at the start is restored at the end.
 */
#include "editions/ui/TFexportPDFmail.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <algorithm>

#include "core/fichiers_config.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "editions/ui/TFmessagerie.h"
#include "editions/ui/outils_fenetres.h"
#include "platform/cp1252.h"

using talvo::cp;
namespace ed = talvo::editions;

TFexportPDFmail::TFexportPDFmail(TDATA& d, ed::OngletsFeuilles& onglets, const talvo::dessin::EtatDessin& e,
                                 TFmessagerie& messagerie, talvo::CoffreSecrets& coffre,
                                 ed::RequeteServeur requete, QWidget* parent)
    : FenetreGrilleFeuilles(d, onglets, e, false, parent),
      messagerie_(messagerie),
      coffre_(coffre),
      requete_(std::move(requete)) {
  sansFormat_ = "Vous devez commencer par sélectionner le format de sortie.\r";
  setWindowTitle(QString::fromUtf8("Envoi des rencontres par mail "));
  BTNenvoyer = talvo::fenetres::BoutonOutil("BTNenvoyer", "Envoyer", "Exporter les fichiers sélectionnés");
  BTNfermer = talvo::fenetres::BoutonOutil("BTNfermer", "Fermer");
  barre_->addWidget(BTNenvoyer);
  barre_->addWidget(BTNfermer);
  barre_->addStretch();
  connect(BTNenvoyer, &QToolButton::clicked, this, &TFexportPDFmail::BTNenvoyerClick);
  connect(BTNfermer, &QToolButton::clicked, this, &QDialog::accept);
  // Default way to show the mail window, kept in a replaceable member; the 2 is the mode given to
  // Composer.
  montrerMessagerie = [](TFmessagerie& m, const std::vector<std::string>& a,
                         const std::vector<std::filesystem::path>& p,
                         const std::string& objet) { m.Composer(2, a, p, objet); };
}

// Runs the whole mailing, one mail window per marked sheet.
void TFexportPDFmail::BTNenvoyerClick() {
  if (!ChargerConfigSmtp(d_, coffre_)) {
    d_.Messages.Avertir(cp("Vous devez commencer par configurer un serveur SMTP par défaut\r"));
    return;
  }
  // Remembered before the loop changes the active tab; a negative value means there is none to
  // restore.
  const int actif = onglets_.Actif();
  if (AucuneMarque()) {
    d_.Messages.Avertir(cp("Aucune feuille sélectionnée.\rAbandon\r"));
    return;
  }
  const int formats = Formats();
  for (size_t i = 0; i < lignes_.size(); ++i) {
    if (!lignes_[i].marquee) continue;
    onglets_.Activer(static_cast<int>(i));
    const std::pair<std::string, std::string> libelles = ed::LibellesRencontre(d_);
    // References into the pair above, which is a local of this pass and so outlives their use in
    // the questions and the subject.
    const std::string &recoit = libelles.first, &visite = libelles.second;
    std::vector<std::filesystem::path> pieces;
    // A failed write ends the loop, so the remaining marked sheets are not handled, but the
    // starting tab is still restored below.
    if (!ed::EcrireFichiersFeuille(d_, etat_, formats, lignes_[i].nom, pieces)) break;
    // ascending text order of the full paths, case ignored, each once
    std::sort(pieces.begin(), pieces.end(),
              [](const auto& a, const auto& b) { return Minuscules(a.string()) < Minuscules(b.string()); });
    pieces.erase(std::unique(pieces.begin(), pieces.end()), pieces.end());
    // Comes before the addresses are read, so that whatever it fills in for the current teams is
    // taken into account.
    ed::CompleterCorrespondants(d_, requete_);
    std::vector<std::string> destinataires;
    // Index of the receiving team, 0 or 1; the visitors are at 1 - r, so r = 1 puts them at 0.
    const int r = ed::EquipeQuiRecoit(d_);
    // Puts the two teams above each question, because several sheets may be handled in a row and
    // the user must know which match is meant.
    auto question = [&](const std::string& qui) { return recoit + "\rcontre \r" + visite + "\r\r" + qui; };
    const std::string& mailRecoit = d_.EquipesCourantes[static_cast<size_t>(r)].MAILCOR;
    const std::string& mailVisite = d_.EquipesCourantes[static_cast<size_t>(1 - r)].MAILCOR;
    // A blank address skips its question altogether, and the address is added, trimmed, if the
    // user agrees. The visitors and the referee below follow the same rule.
    if (!Rogner(mailRecoit).empty() &&
        d_.Messages.Confirmer(question("Faut-il ajouter le correspondant du club \r" + recoit +
                                       "\rdans la liste des destinataires?")))
      destinataires.push_back(Rogner(mailRecoit));
    if (!Rogner(mailVisite).empty() &&
        d_.Messages.Confirmer(question("Faut-il ajouter le correspondant du club \r" + visite +
                                       "\rdans la liste des destinataires?")))
      destinataires.push_back(Rogner(mailVisite));
    if (!Rogner(d_.FeuilleCourante.EMAILJA).empty() &&
        d_.Messages.Confirmer(question("Faut-il ajouter le Juge Arbitre \rdans la liste des destinataires?")))
      destinataires.push_back(Rogner(d_.FeuilleCourante.EMAILJA));
    // Called even when the recipient list is empty, for instance after every question was
    // declined.
    montrerMessagerie(messagerie_, destinataires, pieces, "envoi rencontre " + recoit + " / " + visite);
  }
  d_.Messages.Informer(cp("Terminé"));
  if (actif >= 0) onglets_.Activer(actif);
}
