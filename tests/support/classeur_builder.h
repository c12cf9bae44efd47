#pragma once
// Builds binders for tests and benchmarks: sheets with every row kind, each column filled by kind.
#include <cstdint>
#include <string>

#include "core/tdata.h"

namespace talvo::test {

// Fills every column of a row but the first, from a seed, the way a real sheet would.
inline void RemplirLigne(Table& t, int row, int graine) {
  const auto& defs = t.Fields();
  for (int c = 1; c < static_cast<int>(defs.size()); ++c) {
    const FieldDef& f = defs[c];
    const int v = graine * 31 + c;
    switch (f.kind) {
      case FieldKind::Text: {
        std::string s = f.name.substr(0, 3) + std::to_string(v);
        s.resize(static_cast<size_t>(f.width), static_cast<char>('a' + v % 26));
        if (f.width > 2) s[1] = '\xE9';  // é
        t.Set(row, c, Value(std::move(s)));
        break;
      }
      case FieldKind::Integer:
        t.Set(row, c, Value(static_cast<int32_t>(v % 1000)));
        break;
      case FieldKind::Boolean:
        t.Set(row, c, Value(v % 2 == 0));
        break;
      case FieldKind::Float:
      case FieldKind::DateTime:
        t.Set(row, c, Value(v + 0.25));
        break;
      case FieldKind::Memo:
      case FieldKind::Blob:
      case FieldKind::Picture: {
        std::string s(static_cast<size_t>(200 + v % 300), '\0');
        for (size_t k = 0; k < s.size(); ++k) s[k] = static_cast<char>((k * 7 + v) & 0xFF);
        t.Set(row, c, Value(std::move(s)));
        break;
      }
      case FieldKind::AutoInc:
        break;
    }
  }
}

// A row keyed by its first column (or the named one), the other columns filled.
inline int AjouterLigne(Table& t, const Value& cle, int graine, const char* colonne = nullptr) {
  const int r = t.AppendRow();
  RemplirLigne(t, r, graine);
  t.Set(r, colonne ? t.FieldIndex(colonne) : 0, cle);
  return r;
}

struct OptionsFeuille {
  int joueurs = 20;
  int parties = 50;
  int arbitres = 10;
  int cartons = 2;
  int reserves = 1;
  int signatures = 6;
};

// Sheet id f at tab place, with its teams, players, games, scores, refereeing plan, referees,
// cards, reserves, back, signatures, report and expenses.
inline void AjouterFeuille(TDATA& d, int f, int place, const OptionsFeuille& o = {}) {
  const auto i = [](int64_t v) { return Value(static_cast<int32_t>(v)); };
  const int r = AjouterLigne(d.CDSfeuilles, i(f), f);
  d.CDSfeuilles.Set(r, "PLACEonglet", i(place));
  for (int s = 0; s < 2; ++s) AjouterLigne(d.CDSequipes, i(f * 100 + s), f + s);
  for (int k = 0; k < o.joueurs; ++k)
    AjouterLigne(d.CDSjoueurEquipe, i(f * 100 + k), f + k, "IDJOUEUREQUIPE");
  for (int j = 0; j < o.parties; ++j) {
    const int p = AjouterLigne(d.CDSpartie, i(f * 100 + j), f + j);
    d.CDSpartie.Set(p, "IDJOUEURA", i(f * 100 + j % 10));
    d.CDSpartie.Set(p, "IDJOUEURX", i(f * 100 + 10 + j % 10));
    d.CDSpartie.Set(p, "IDREMPLACANTA", i(0));
    d.CDSpartie.Set(p, "IDREMPLACANTX", i(0));
    d.CDSpartie.Set(p, "IDJOUEURDBLA", i(f * 100 + (j + 1) % 10));
    d.CDSpartie.Set(p, "IDJOUEURDBLX", i(f * 100 + 10 + (j + 1) % 10));
    AjouterLigne(d.CDSscores, Value(std::to_string(f * 100 + j)), f + j);
    AjouterLigne(d.CDSpap, i(f * 100 + j), f + j);
  }
  for (int k = 0; k < o.arbitres; ++k) AjouterLigne(d.CDSarbitres, i(f * 100 + k), f + k);
  for (int k = 0; k < o.cartons; ++k) AjouterLigne(d.CDScartons, i(f * 100 + k), f + k);
  for (int k = 0; k < o.reserves; ++k) AjouterLigne(d.CDSreserves, i(f * 100 + k), f + k);
  AjouterLigne(d.CDSverso, i(f), f);
  AjouterLigne(d.CDSrapportRencontre, i(f), f);
  AjouterLigne(d.CDSfrais, i(f), f);
  for (int c = 1; c <= o.signatures; ++c) {
    const int s = d.CDSsignatures.AppendRow();
    RemplirLigne(d.CDSsignatures, s, f + c);
    d.CDSsignatures.Set(s, "IDfeuille", i(f));
    d.CDSsignatures.Set(s, "CODE", i(c));
  }
}

// n sheets with ids 1..n in tab order, a few registered licensees and one composition rule.
inline void RemplirClasseur(TDATA& d, int n, const OptionsFeuille& o = {}) {
  for (int f = 1; f <= n; ++f) AjouterFeuille(d, f, f, o);
  for (int k = 0; k < 40; ++k) AjouterLigne(d.CDSinscrits, Value(static_cast<int32_t>(k + 1)), k);
  AjouterLigne(d.CDSregleCompo, Value(static_cast<int32_t>(7)), 7);
}

}  // namespace talvo::test
