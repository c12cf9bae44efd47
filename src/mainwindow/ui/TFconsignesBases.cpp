/*
 * Builds a modal-style notice, entirely in the constructor, that explains when licensee bases are
 * worth keeping. The site setting is turned into escaped text and placed in a fixed HTML page,
 * shown read-only above a single button that closes the dialog. Nothing is stored or returned.
 */
#include "mainwindow/ui/TFconsignesBases.h"

#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "platform/ui/texte_ecran.h"

TFconsignesBases::TFconsignesBases(const std::string& site, QWidget* parent) : QDialog(parent) {
  setObjectName("TFconsignesBases");
  setWindowTitle("Consignes");
  // The QDialog selector keeps the background on the dialog; a rule without a selector would also
  // colour the text browser and the button.
  setStyleSheet("QDialog { background-color: rgb(255, 188, 155); }");
  auto* v = new QVBoxLayout(this);
  auto* texte = new QTextBrowser(this);
  texte->setObjectName("REconsignes");
  // The setting ends up inside HTML, so it is escaped first: "a&b" becomes "a&amp;b". An empty
  // setting falls back to a general wording.
  const QString lien =
      site.empty() ? QString::fromUtf8("le site de TALVO") : talvo::VersEcran(site).toHtmlEscaped();
  // arg() fills the lowest-numbered place marker, so %1 has to stay the only percent-digit
  // sequence in this text.
  texte->setHtml(
      QString::fromUtf8(
          "<p align='center' style='color:red'><b>Consignes</b></p>"
          "<p><u>Rappel</u> : les bases de licenciés ne sont utiles que dans le cas suivant :</p>"
          "<p>1 - La compétition n'a pas été préparée sur ZUNO</p><p>ET</p>"
          "<p>2 - il n'y a pas de connexion internet dans la salle ce qui peut être le cas pour</p>"
          "<ul><li>des regroupements d'équipes (finales)</li><li>interligues, intercomités, PAPMR, "
          "tableaux,</li></ul>"
          "<p><b>Dans tous les autres cas, il est <span style='color:red'>recommandé</span> de détruire "
          "toutes les "
          "bases  qui sont dans le dossier TALVObasesClubs, notamment pour le championnat  où les bases sont "
          "incluses directement dans le classeur lors de sa construction.</b></p>"
          "<p align='center' style='color:red'><b>INTERCOMITES, INTERLIGUES, etc</b></p>"
          "<p align='center' style='color:red'><b>équipes composées de joueurs de plusieurs clubs</b></p>"
          "<p>Voir la documentation spéciale dans la rubrique des tutoriels sur %1.</p>")
          .arg(lien));
  v->addWidget(texte);
  auto* fermer = new QPushButton(QString::fromUtf8("   Fermer"), this);
  fermer->setObjectName("BTNfermer");
  connect(fermer, &QPushButton::clicked, this, &QDialog::accept);
  v->addWidget(fermer);
  resize(640, 480);
}
