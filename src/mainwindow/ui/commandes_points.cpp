/*
 * Turns the points tables of chosen sheets into one merged PDF, or shows each sheet's points
 * window in turn. The selection window returns a tag, 1 for the PDF and 2 for the windows, with
 * the lines ticked and their coefficients. Both paths make each sheet current before using it,
 * because the points window works from the data of the current sheet. The PDF path writes one
 * temporary file per sheet, merges them, copies the result to the chosen name and may then mail
 * it; its early exits clear the temporary files.
 */
#include "mainwindow/ui/commandes_points.h"

#include <QLabel>
#include <QLineEdit>
#include <system_error>
#include <vector>

#include "core/catalogue.h"
#include "core/feuille_courante.h"
#include "core/fichiers.h"
#include "core/tdata.h"
#include "drawing/etat_dessin.h"
#include "drawing/points_pdf.h"
#include "editions/points_gagnes_perdus.h"
#include "editions/ui/TFmessagerie.h"
#include "editions/ui/TFpointsGagnesPerdus.h"
#include "editions/ui/TFselectionFeuillesTableauPoints.h"
#include "mainwindow/ui/BandeOnglets.h"
#include "mainwindow/ui/services_application.h"
#include "platform/cp1252.h"
#include "platform/ecrasement.h"
#include "platform/table.h"
#include "platform/ui/texte_ecran.h"

namespace fs = std::filesystem;
using talvo::cp;

CommandesPoints::CommandesPoints(TDATA& d, HoteCommandes& h) : QObject(&h.Fenetre()), d_(d), h_(h) {}

TFmessagerie& CommandesPoints::Messagerie() { return h_.Services().Messagerie(); }

void CommandesPoints::Enregistrer(RegistreCommandes& c) {
  c.Ajouter("pointsGangnesPerdusClick", [this] { pointsGangnesPerdusClick(); });
}

void CommandesPoints::RendreCourante(int F) {
  ChargerFeuille(d_, F);
  const int row = d_.CDSfeuilles.FindRow("IDFEUILLE", talvo::Value(static_cast<int32_t>(F)));
  // PLACEonglet counts from 1 and the tab bar from 0: a sheet at place 3 is tab 2. A sheet not
  // found in the table falls back to place 1, so the first tab.
  const int place = row < 0 ? 1 : talvo::EntierDe(d_.CDSfeuilles.Get(row, "PLACEonglet"));
  h_.TongletsTabClick(place - 1);
}

void CommandesPoints::pointsGangnesPerdusClick() {
  if (d_.CheminClasseur.empty()) {
    d_.Messages.Avertir(cp("Aucune feuille chargée.\rAbandon\r"));
    return;
  }
  h_.AfficherFeuilleActive();
  int tag = 0;
  std::vector<talvo::LignePoints> lignes;
  h_.SansTimer([&] {
    TFselectionFeuillesTableauPoints f(d_, &h_.Fenetre());
    if (selectionner)
      selectionner(f);
    else
      f.exec();
    // The window dies with this block, so its tag and lines are copied out before it ends.
    tag = f.Tag;
    lignes = f.Lignes();
  });
  // These pointers aim into lignes, which must not be changed or resized while choisies is in use.
  std::vector<const talvo::LignePoints*> choisies;
  for (const talvo::LignePoints& l : lignes)
    if (l.selection) choisies.push_back(&l);
  auto titre = [](const talvo::LignePoints& l) { return l.feuille + "  (coeff " + l.coefficient + ")"; };

  if (tag == 2) {
    for (const talvo::LignePoints* l : choisies) {
      RendreCourante(l->IDFEUILLE);
      h_.SansTimer([&] {
        TFpointsGagnesPerdus f(d_, Messagerie(), h_.Services().Coffre(), h_.Services().ChoixImpression(),
                               &h_.Fenetre());
        f.Tag = 2;
        f.LBnomRencontre->setText(talvo::VersEcran(l->feuille));
        f.Ecoef->setText(talvo::VersEcran(l->coefficient));
        if (montrer)
          montrer(f);
        else
          f.exec();
      });
    }
    return;
  }
  if (tag != 1 || choisies.empty()) return;

  const fs::path temporaire = d_.Racine / "TALVOtemporaire";
  std::error_code ec;
  fs::create_directories(temporaire, ec);
  const fs::path fusion = temporaire / "ptsGP0.pdf";
  fs::remove(fusion, ec);
  std::vector<std::string> fichiers, titres, nombres;
  // Captures by reference, so it removes whatever fichiers holds when it is called, along with the
  // merged file. The error code keeps a file that is missing or locked from throwing.
  auto nettoyer = [&] {
    for (const std::string& f : fichiers) fs::remove(CheminSysteme(f), ec);
    fs::remove(fusion, ec);
  };
  for (size_t n = 0; n < choisies.size(); ++n) {
    const talvo::LignePoints& l = *choisies[n];
    RendreCourante(l.IDFEUILLE);
    const std::string fichier = TexteChemin(temporaire / ("ptsGP_" + std::to_string(n + 1) + ".tmp"));
    TFpointsGagnesPerdus f(d_, Messagerie(), h_.Services().Coffre(), h_.Services().ChoixImpression(),
                           &h_.Fenetre());
    f.Tag = 1;
    f.LBnomRencontre->setText(talvo::VersEcran(l.feuille));
    f.Ecoef->setText(talvo::VersEcran(l.coefficient));
    // Noted before the drawing, so that a file left half written by a failure is removed too.
    fichiers.push_back(fichier);
    if (const talvo::Status s = f.AfficherPointsGagnesPerdus(fichier, titre(l)); !s) {
      nettoyer();
      return;
    }
    titres.push_back(titre(l));
    // Read from the current sheet, hence inside the loop while this one is loaded. The three lists
    // run in parallel: entry n of each describes the same sheet.
    nombres.push_back(std::to_string(JoueursParEquipe(d_.FeuilleCourante.GENREFEUILLE)));
  }
  if (const talvo::Status s = talvo::dessin::CreerPDFPointsGagnesPerdusListe(
          fusion, fichiers, titres, nombres, talvo::dessin::EtatDessinParDefaut());
      !s) {
    d_.Messages.Avertir(s.message);
    nettoyer();
    return;
  }
  std::optional<fs::path> choix;
  h_.SansTimer([&] {
    choix = d_.Messages.ChoisirFichier(
        talvo::ModeFichier::Enregistrer, cp("Enregistrer la fusion des fichiers sous ..."),
        d_.Racine / "TALVOpdf", cp("Fichier PDF |*.pdf"), TexteChemin(d_.CheminClasseur.stem()));
  });
  if (!choix || choix->empty()) {
    nettoyer();
    return;
  }
  fs::path cible = *choix;
  cible.replace_extension(".pdf");
  // Asked after the extension is forced, since the path may have changed: a choice of "points.txt"
  // becomes "points.pdf", and it is that file which would be overwritten.
  if (!talvo::AccepterEcrasement(d_.Messages, cible)) {
    nettoyer();
    return;
  }
  // the table goes under the name chosen, replacing the old one: the mail attaches that file
  const bool ecrit = CopierFichierAvecDossier(TexteChemin(fusion), TexteChemin(cible), false);
  // The copy has been attempted by now, so the temporary files can go whether it worked or not.
  nettoyer();
  if (!ecrit) {
    d_.Messages.Avertir(cp("Le fichier ") + TexteChemin(cible.filename()) +
                        cp(" n'a pas pu être enregistré dans le dossier ") +
                        TexteChemin(cible.parent_path()) + "\rAbandon");
    return;
  }
  if (!d_.Messages.Confirmer(cp("Voulez-vous envoyer ce fichier par mail?"))) return;
  // The current sheet is the last one the loop loaded, so the date and round in the text are those
  // of the last chosen sheet.
  const std::string corps = cp("Bonjour\r\n\r\nVeuillez trouver en pièce jointe les points gagnés / perdus "
                               "lors des rencontres du\r\ndate : ") +
                            d_.FeuilleCourante.DATERENCONTRE + "\r\n" + cp("journée : ") +
                            d_.FeuilleCourante.NUMEROJOURNEE + "\r\n" +
                            cp("Bonne réception, salutations sportives.") + "\r\n";
  Messagerie().Composer(3, {}, {cible}, TexteChemin(d_.CheminClasseur.stem()), corps);
}
