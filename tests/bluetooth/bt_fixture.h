#pragma once
// A data store with the binder and configuration tables, a sheet that the server's match 4321
// built, and readers of the returned-sheets file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "bluetooth/fiches_retournees.h"
#include "core/tables_configuration.h"
#include "platform/table.h"
#include "support/feuille_builder.h"

namespace talvo::test {

struct BancBluetooth {
  Classeur c;
  BancBluetooth() { CreerTablesConfiguration(c.d); }

  // Sheet F of the code, both teams entered, carrying match id `rencontre`.
  FeuilleBuilder Feuille(int F, int code, int rencontre) {
    FeuilleBuilder b(c.d);
    b.Feuille(F, code).Joueurs(0).Joueurs(1).Affecter();
    c.d.FeuilleCourante.IDrencontre = rencontre;
    EnregistrerFeuille(c.d, F);
    return b;
  }
  // The returned-sheets file read back.
  Table Fichier() const {
    Table t = c.d.CDSfichesDeParties;
    t.EmptyDataSet();
    EXPECT_TRUE(t.LoadFromFile(bt::CheminFichesDeParties(c.d)));
    return t;
  }
  static std::string Cellule(const Table& t, int ligne, const char* colonne) {
    return TexteDe(t.Get(ligne, colonne));
  }
};

}  // namespace talvo::test
