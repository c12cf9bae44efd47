/*
 * Moves the tab look between its one-row table, CDSonglets, and the structure the window edits,
 * and changes the colour of a single tab. Reading loads the file into the shared table, and saving
 * edits row 0 of that same table before writing it out. Number boxes travel as text and become
 * integers only on saving.
 */
#include "mainwindow/onglets_config.h"

#include <filesystem>

#include "core/fichiers_config.h"
#include "core/format_conteneur.h"
#include "core/onglets.h"
#include "core/tdata.h"
#include "core/texte.h"

namespace talvo {

namespace {
constexpr const char* kFichier = "onglets.kcfg";

bool Existe(TDATA& d) {
  std::error_code ec;
  return std::filesystem::exists(DossierConfig(d) / kFichier, ec);
}
}  // namespace

int EntierDeBoite(const std::string& texte, int defaut) { return ExtraireEntierSur(texte, 1, defaut); }

std::optional<SaisieOnglets> LireSaisieOnglets(TDATA& d) {
  Table& t = d.CDSonglets;
  // The tests run in order: without a file the loader is not called, and row 0 is read only once
  // it is known to exist.
  if (!Existe(d) || !ChargerFichierConfig(d, t, kFichier) || t.RowCount() == 0) return std::nullopt;
  // Any stored value other than 0 counts as a ticked box.
  auto b = [&](const char* c) { return EntierDe(t.Get(0, c)) != 0; };
  SaisieOnglets s;
  s.gauche = EntierDe(t.Get(0, "RG_POSITION")) == 1;
  s.angle = b("CB_ANGLE");
  s.largeurVariable = b("CB_LARGEUR_VARIABLE");
  s.espace = b("CB_ESPACE");
  s.multiLignes = b("CB_MULTILIGNES");
  s.centrer = b("CB_CENTRER");
  s.espaceTexte = TexteDe(t.Get(0, "ESPACE_ONGLET"));
  s.largeurTexte = TexteDe(t.Get(0, "LARGEUR_ONGLET"));
  s.gaucheTexte = TexteDe(t.Get(0, "LARGEUR_GAUCHE"));
  return s;
}

bool EnregistrerSaisieOnglets(TDATA& d, const SaisieOnglets& s) {
  Table& t = d.CDSonglets;
  // The filter is lifted before the row count is taken and row 0 is edited.
  t.SetFiltered(false);
  // Rows left in memory do not count when the file is gone: the table restarts from its skeleton,
  // so that row 0 exists and is the only row.
  if (!Existe(d) || t.RowCount() == 0) {
    t = SqueletteDe(t);
    t.AppendRow();
  }
  const int r = 0;
  t.Set(r, "RG_POSITION", Value(s.gauche ? 1 : 0));
  t.Set(r, "CB_ANGLE", Value(s.angle));
  t.Set(r, "CB_LARGEUR_VARIABLE", Value(s.largeurVariable));
  t.Set(r, "CB_ESPACE", Value(s.espace));
  t.Set(r, "CB_MULTILIGNES", Value(s.multiLignes));
  t.Set(r, "CB_CENTRER", Value(s.centrer));
  // A box with no integer in it is saved as the fallback given here, so the next reading shows
  // that number in place of what was typed.
  t.Set(r, "ESPACE_ONGLET", Value(EntierDeBoite(s.espaceTexte, 30)));
  t.Set(r, "LARGEUR_ONGLET", Value(EntierDeBoite(s.largeurTexte, 130)));
  t.Set(r, "LARGEUR_GAUCHE", Value(EntierDeBoite(s.gaucheTexte, 130)));
  t.First();
  return EnregistrerFichierConfig(d, t, kFichier);
}

}  // namespace talvo

namespace talvo {

// Goes from the tab place to the row, then to the sheet's IDFEUILLE, which is what the colour
// change works on. True means that a sheet was found at that place.
bool ChangerCouleurPlace(TDATA& d, int place, int couleur) {
  const int r = d.CDSfeuilles.FindRow("PLACEonglet", Value(place));
  if (r < 0) return false;
  ChangerCouleurOnglet(d, EntierDe(d.CDSfeuilles.Get(r, "IDFEUILLE")), couleur);
  return true;
}

}  // namespace talvo
