// Qt's own dialogs speak French once the translation is installed.
#include "platform/ui/traductions_qt.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTranslator>
#include <memory>

#include "support/temp_root.h"

namespace {

QString Texte(QDialogButtonBox::StandardButton b) {
  QDialogButtonBox boite(b);
  return boite.button(b)->text();
}

// Removes the translator at the end of a test, so that the others see Qt's texts as they were.
struct Retrait {
  QTranslator* t;
  ~Retrait() {
    if (t) {
      QCoreApplication::removeTranslator(t);
      delete t;
    }
  }
};

}  // namespace

TEST(TraductionsQt, BoutonsStandardEnFrancais) {
  ASSERT_EQ(Texte(QDialogButtonBox::Cancel), "Cancel");
  Retrait r{talvo::InstallerTraductionsQt(*qApp)};
  ASSERT_NE(r.t, nullptr) << "Qt's French translation is missing (Debian: qt6-translations-l10n)";
  const std::pair<QDialogButtonBox::StandardButton, const char*> cas[] = {
      {QDialogButtonBox::Cancel, "Annuler"},   {QDialogButtonBox::Open, "Ouvrir"},
      {QDialogButtonBox::Save, "Enregistrer"}, {QDialogButtonBox::Close, "Fermer"},
      {QDialogButtonBox::Yes, "&Oui"},         {QDialogButtonBox::No, "&Non"}};
  for (const auto& [bouton, texte] : cas) EXPECT_EQ(Texte(bouton), QString::fromUtf8(texte)) << texte;
}

TEST(TraductionsQt, DossierSansTraductionRienNeChange) {
  talvo::test::TempRoot vide;
  Retrait r{talvo::InstallerTraductionsQt(*qApp, QString::fromStdString(vide.path().string()))};
  EXPECT_EQ(r.t, nullptr);
  EXPECT_EQ(Texte(QDialogButtonBox::Cancel), "Cancel");
}
