/*
 * Shows a name in its readable form while keeping the stored bytes in a property of the box, next
 * to the text shown. NomLu compares the box with that text to choose between the stored bytes and
 * the typed ones.
 */
#include "core/ui/champ_nom.h"

#include <QByteArray>
#include <QLineEdit>
#include <QVariant>

#include "core/texte_affiche.h"
#include "platform/ui/texte_ecran.h"

namespace {

constexpr char kStocke[] = "talvoNomStocke", kMontre[] = "talvoNomMontre";

void Montrer(QLineEdit* e, const std::string& stocke, const std::string& affiche) {
  const QString texte = talvo::VersEcran(affiche);
  // Both properties are set before setText, so a text-change handler that calls NomLu already
  // finds the new pair.
  e->setProperty(kStocke, QByteArray(stocke.data(), static_cast<qsizetype>(stocke.size())));
  e->setProperty(kMontre, texte);
  e->setText(texte);
}

}  // namespace

void MontrerNom(QLineEdit* e, const std::string& stocke) { Montrer(e, stocke, NomPersonneAffiche(stocke)); }

void MontrerPrenom(QLineEdit* e, const std::string& stocke) { Montrer(e, stocke, PrenomAffiche(stocke)); }

std::string NomLu(const QLineEdit* e) {
  const QVariant montre = e->property(kMontre);
  if (montre.isValid() && montre.toString() == e->text())
    return e->property(kStocke).toByteArray().toStdString();
  return talvo::Stocke(e->text());
}
