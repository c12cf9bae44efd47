/*
 * Runs the expense sheet of a match: the fields are held as text in ChampsFrais, checked, computed
 * and stored in the row of CDSfrais whose IDFRAIS is the current sheet. OuvrirFrais fills the
 * fields, the Valider functions check and rewrite them after an entry, and CalculerFrais parses
 * them again to produce the amounts. Before saving, ControlerFrais must have returned true,
 * because EnregistrerFrais checks nothing itself. The rest handles the expense signatures and the
 * name of the PDF.
 */
#include "refereeing/feuille_frais.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/accesseurs.h"
#include "core/classeur.h"
#include "core/fichiers_config.h"
#include "core/format_conteneur.h"
#include "core/requetes.h"
#include "core/signatures_feuille.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "platform/cp1252.h"
#include "platform/paths.h"

namespace talvo {

namespace {

const std::string& Euro() {
  static const std::string e = cp("€");
  return e;
}

// Reduces a typed or displayed amount to what from_chars can read: " 12,50 € " loses its outer
// spaces, then the sign and the space before it, and becomes "12.50".
std::string Nettoye(std::string s) {
  s = Rogner(s);
  if (FinitPar(s, Euro())) s = Rogner(s.substr(0, s.size() - Euro().size()));
  for (char& ch : s)
    if (ch == ',') ch = '.';
  return s;
}

int Pourcentage(const std::string& s) { return ExtraireEntierSur(s, 1, 0); }

// One entry for each percentage field. The pointer to member lets the same table drive loading,
// checking and saving; a null controle makes ControlerFrais pass over the entry.
struct Part {
  std::string dessin::TextesFrais::*champ;
  const char* nom;       // the field check's prefix
  const char* controle;  // the save check's words (home shares only)
};
const Part kParts[] = {
    {&dessin::TextesFrais::ErepartitionL1, "Equipe locale, frais km", "pourcentage frais km, équipe locale"},
    {&dessin::TextesFrais::ErepartitionL2, "Equipe locale, vacation", "pourcentage vacation, équipe locale"},
    {&dessin::TextesFrais::ErepartitionL3, "Equipe locale, autres frais",
     "pourcentage autres frais, équipe locale"},
    {&dessin::TextesFrais::ErepartitionV1, "Equipe visiteuse, frais km", nullptr},
    {&dessin::TextesFrais::ErepartitionV2, "Equipe visiteuse, vacation", nullptr},
    {&dessin::TextesFrais::ErepartitionV3, "Equipe visiteuse, autres frais", nullptr},
};
// Paired with kParts by index: the home shares are columns 1 to 3 and the visitors' 4 to 6.
// Changing the order of one list alone would load and save shares under the wrong team or expense.
const char* kColonnes[] = {"REPARTITION1", "REPARTITION2", "REPARTITION3",
                           "REPARTITION4", "REPARTITION5", "REPARTITION6"};

}  // namespace

// No value for an empty or malformed text, which lets the checks tell a typing error from a real
// zero, while CalculerFrais chooses to count it as 0.
std::optional<double> LireMontant(const std::string& s) {
  const std::string t = Nettoye(s);
  if (t.empty()) return std::nullopt;
  double v = 0;
  const auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  // The whole text must be consumed, so "12abc" is refused rather than read as 12. from_chars also
  // accepts "inf" and "nan", hence the isfinite test.
  if (ec != std::errc() || p != t.data() + t.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<int> LireEntierFrais(const std::string& s) { return EntierStrict(Rogner(s)); }

std::string Montant(double v) {
  char b[64];
  std::snprintf(b, sizeof b, "%.2f", v);
  return std::string(b) + " " + Euro();
}

// Groups the whole part by thousands: -1234567.891 gives "-1 234 567.89 €". The sign is set aside
// first, otherwise it would count as a digit and -123 would come out as "- 123".
std::string MontantTarif(double v) {
  char b[64];
  std::snprintf(b, sizeof b, "%.2f", std::fabs(v));
  std::string s(b);
  const size_t point = s.find('.');
  std::string entier = s.substr(0, point), groupe;
  for (size_t i = 0; i < entier.size(); ++i) {
    // A space goes in when the digits still to copy are a multiple of three; for "1234567" that is
    // before the 2 and before the 5.
    if (i > 0 && (entier.size() - i) % 3 == 0) groupe += ' ';
    groupe += entier[i];
  }
  return (v < 0 ? "-" : "") + groupe + s.substr(point) + " " + Euro();
}

DefautsFrais LireDefautsFrais(TDATA& d) {
  DefautsFrais f;
  Table& t = d.CDScfgFrais;
  // Emptied before loading, so rows from an earlier load do not remain.
  t = SqueletteDe(t);
  if (!ChargerFichierConfig(d, t, kFichierFrais) || t.RowCount() == 0) return f;
  const Value v = t.Get(0, "VACATION"), k = t.Get(0, "KM");
  // A cell that does not hold a double leaves the default of DefautsFrais in place.
  if (std::holds_alternative<double>(v)) f.vacation = std::get<double>(v);
  if (std::holds_alternative<double>(k)) f.km = std::get<double>(k);
  f.seuil = EntierDe(t.Get(0, "SEUIL"));
  return f;
}

bool EnregistrerDefautsFrais(TDATA& d, const std::string& vacation, const std::string& km,
                             const std::string& seuil) {
  // the dialog says the decimal separator is the point: a comma is refused there
  auto montant = [](const std::string& s) {
    return s.find(',') != std::string::npos ? std::nullopt : LireMontant(s);
  };
  const auto v = montant(vacation);
  if (!v) return d.Messages.Avertir("erreur de saisie vacation"), false;
  const auto k = montant(km);
  if (!k) return d.Messages.Avertir("erreur de saisie km"), false;
  const auto s = LireEntierFrais(seuil);
  if (!s) return d.Messages.Avertir("erreur de saisie seuil km"), false;
  // Built apart and moved into CDScfgFrais only after the file is written, so a failed save leaves
  // the settings in memory unchanged.
  Table t = SqueletteDe(d.CDScfgFrais);
  const int r = t.AppendRow();
  t.Set(r, "VACATION", Value(*v));
  t.Set(r, "KM", Value(*k));
  t.Set(r, "SEUIL", Value(int32_t{*s}));
  if (!EnregistrerFichierConfig(d, t, kFichierFrais)) return false;
  d.CDScfgFrais = std::move(t);
  d.Messages.Informer(cp("La configuration a été sauvegardée"));
  return true;
}

// Fills the fields in two layers: first the defaults and the configured tariffs, then, when the
// sheet already has an expense row, the saved texts over them. The saved tariffs therefore win
// over a configuration changed since.
ChampsFrais OuvrirFrais(TDATA& d) {
  ChampsFrais c;
  dessin::TextesFrais& t = c.t;
  t.Enbkm = "0";
  t.Eautres = "0";
  t.EseuilKm = "0";
  t.ErepartitionL1 = t.ErepartitionL2 = t.ErepartitionL3 = "100";
  const DefautsFrais f = LireDefautsFrais(d);
  c.tarifVacation = Montant(f.vacation);
  t.champTarifKm = Montant(f.km);
  t.EseuilKm = std::to_string(f.seuil);
  t.Evacation = c.tarifVacation;
  const int F = d.FeuilleCourante.IDFEUILLE;
  // The team at index 0 is A and the one at index 1 is B; the receiving club's letter decides
  // which is local.
  const bool aRecoit = d.FeuilleCourante.LETTRECLUBRECEVANT == "A";
  const typeEquipe& local = d.EquipesCourantes[aRecoit ? 0 : 1];
  const typeEquipe& visiteur = d.EquipesCourantes[aRecoit ? 1 : 0];
  c.nom = local.NOMCLUB + " " + std::to_string(local.NUMEROEQUIPE) + " / " + visiteur.NOMCLUB + " " +
          std::to_string(visiteur.NUMEROEQUIPE);
  Table& tf = d.CDSfrais;
  const int r = tf.Active() ? tf.FindRow("IDFRAIS", Value(int32_t{F})) : -1;
  if (r >= 0) {
    auto champ = [&](const char* nom) { return TexteDe(tf.Get(r, nom)); };
    c.tarifVacation = champ("TARIFVACATION");
    t.champTarifKm = champ("TARIFKM");
    t.Enbkm = champ("NBKM");
    t.EseuilKm = champ("SEUIL");
    t.Evacation = champ("VACATION");
    t.Eautres = champ("AUTRES");
    for (int i = 0; i < 6; ++i) {
      std::string v = champ(kColonnes[i]);
      // An empty saved share is shown as "0", not as the default 100.
      c.t.*kParts[i].champ = v.empty() ? "0" : v;
    }
    t.EpayeLocal = champ("PAYELOCAL");
    t.EpayeVisiteur = champ("PAYEVISITEUR");
    // The computed amounts are not stored in the row, so they are worked out again from the saved
    // fields.
    CalculerFrais(c);
  }
  return c;
}

void CalculerFrais(ChampsFrais& c) {
  dessin::TextesFrais& t = c.t;
  // With the kilometres empty, or either distance not an integer, the function leaves without
  // touching the amounts, so those already shown stay.
  if (Rogner(t.Enbkm).empty()) return;
  const auto D = LireEntierFrais(t.Enbkm), S = LireEntierFrais(t.EseuilKm);
  if (!D || !S) return;
  const double R = LireMontant(t.champTarifKm).value_or(0);
  // Below the threshold the difference is negative, and the floor at zero keeps it from reducing
  // the total.
  const double K = std::max(0.0, double(*D - *S) * R);
  const double V = LireMontant(t.Evacation).value_or(0), A = LireMontant(t.Eautres).value_or(0);
  t.Efraiskm = Montant(K);
  t.Etotal = Montant(K + V + A);
  auto parts = [](double k, double v, double a, int pk, int pv, int pa, std::string& tk, std::string& tv,
                  std::string& ta, std::string& total) {
    // The amounts are doubles, so an integer percentage is not truncated: 30 at 33 percent gives
    // 9.90. The side's total adds the shares before they are rounded for display.
    const double mk = k * pk / 100, mv = v * pv / 100, ma = a * pa / 100;
    tk = Montant(mk);
    tv = Montant(mv);
    ta = Montant(ma);
    total = Montant(mk + mv + ma);
  };
  const int v1 = Pourcentage(t.ErepartitionV1), v2 = Pourcentage(t.ErepartitionV2),
            v3 = Pourcentage(t.ErepartitionV3);
  // The visitor percentages are written back as the integers used in the calculation; the home
  // ones keep their typed text.
  t.ErepartitionV1 = std::to_string(v1);
  t.ErepartitionV2 = std::to_string(v2);
  t.ErepartitionV3 = std::to_string(v3);
  parts(K, V, A, Pourcentage(t.ErepartitionL1), Pourcentage(t.ErepartitionL2), Pourcentage(t.ErepartitionL3),
        t.EtotalL1, t.EtotalL2, t.EtotalL3, t.EtotalL);
  parts(K, V, A, v1, v2, v3, t.EtotalV1, t.EtotalV2, t.EtotalV3, t.EtotalV);
}

// An accepted tariff also replaces the vacation amount, including one typed by hand. A refused one
// is cleared and leaves that amount alone.
bool ValiderTarifVacation(TDATA& d, ChampsFrais& c) {
  const auto v = LireMontant(c.tarifVacation);
  if (!v) {
    d.Messages.Erreur(cp("Erreur dans la saisie du tarif vacation.\rAbandon\r"));
    c.tarifVacation.clear();
    return false;
  }
  c.tarifVacation = MontantTarif(*v);
  c.t.Evacation = c.tarifVacation;
  CalculerFrais(c);
  return true;
}

// Only the text of the tariff is rewritten here; the amounts follow at the next CalculerFrais,
// which ControlerFrais runs before a save. A refused text stays in the field.
bool ValiderTarifKm(TDATA& d, ChampsFrais& c) {
  const auto v = LireMontant(c.t.champTarifKm);
  if (!v) return d.Messages.Erreur(cp("Erreur dans la saisie du tarif kilométrique.\rAbandon\r")), false;
  c.t.champTarifKm = MontantTarif(*v);
  return true;
}

namespace {

// champ must be a field of c itself: it is rewritten through the reference just before
// CalculerFrais reads c.
bool ValiderEntier(TDATA& d, std::string& champ, const char* message, ChampsFrais& c) {
  const auto v = LireEntierFrais(champ);
  if (!v) {
    d.Messages.Erreur(cp(message));
    champ.clear();
    return false;
  }
  champ = std::to_string(*v);
  CalculerFrais(c);
  return true;
}

}  // namespace

bool ValiderNbKm(TDATA& d, ChampsFrais& c) {
  return ValiderEntier(d, c.t.Enbkm, "Vous devez indiquer un nombre entier de km.\rAbandon\r", c);
}

bool ValiderSeuilKm(TDATA& d, ChampsFrais& c) {
  return ValiderEntier(d, c.t.EseuilKm, "Seuil : vous devez indiquer un nombre entier de km.\rAbandon\r", c);
}

// A refused entry is replaced by dernier, which the caller supplies, instead of being cleared as
// the other amounts are.
bool ValiderAutresFrais(TDATA& d, ChampsFrais& c, const std::string& dernier) {
  const auto v = LireMontant(c.t.Eautres);
  if (!v) {
    d.Messages.Erreur(cp("Erreur dans la saisie des autres frais.\rAbandon\r"));
    c.t.Eautres = dernier;
    return false;
  }
  c.t.Eautres = Montant(*v);
  CalculerFrais(c);
  return true;
}

// Goes through all the shares without stopping at the first error, so each bad field gets its own
// message and is cleared. The amounts are recomputed only when no share was refused; 0 and 100 are
// both accepted.
bool ValiderRepartitions(TDATA& d, ChampsFrais& c) {
  bool ok = true;
  for (const Part& p : kParts) {
    std::string& champ = c.t.*p.champ;
    const auto v = LireEntierFrais(champ);
    const char* erreur = !v ? " : Vous devez indiquer un pourcentage entier .\rAbandon\r"
                         : (*v < 0 || *v > 100)
                             ? " : Le pourcentage est un entier compris entre 0 et 100.\rAbandon\r"
                             : nullptr;
    if (!erreur) continue;
    d.Messages.Erreur(cp(std::string(p.nom) + erreur));
    champ.clear();
    ok = false;
  }
  if (ok) CalculerFrais(c);
  return ok;
}

// The last check before a save. It stops at the first refusal, and the fields already passed keep
// their rewritten form. Nothing is saved here.
bool ControlerFrais(TDATA& d, ChampsFrais& c) {
  dessin::TextesFrais& t = c.t;
  if (!ValiderNbKm(d, c) || !ValiderSeuilKm(d, c)) return false;
  const auto v = LireMontant(t.Evacation);
  if (!v) {
    d.Messages.Erreur(cp("Erreur de saisie \"Vacation\".\rAbandon\r"));
    t.Evacation.clear();
    return false;
  }
  t.Evacation = Montant(*v);
  const auto a = LireMontant(t.Eautres);
  if (!a) return d.Messages.Erreur(cp("Erreur de saisie \"Autres frais\".\rAbandon\r")), false;
  t.Eautres = Montant(*a);
  for (const Part& p : kParts) {
    // Only the home shares are required; the visitors' are turned into integers by the
    // CalculerFrais below.
    if (!p.controle) continue;
    std::string& champ = t.*p.champ;
    if (!LireEntierFrais(champ)) {
      d.Messages.Erreur(cp(std::string("Vous devez indiquer un nombre entier de 0 à 100 (") + p.controle +
                           ").\rAbandon\r"));
      champ.clear();
      return false;
    }
  }
  CalculerFrais(c);
  // An empty payer is allowed, but only once the user confirms it, separately for each team.
  if (Rogner(t.EpayeLocal).empty() &&
      !d.Messages.Confirmer(cp("somme payée par... équipe locale est vide\rConfirmez-vous")))
    return false;
  if (Rogner(t.EpayeVisiteur).empty() &&
      !d.Messages.Confirmer(cp("somme payée par... équipe visiteuse est vide\rConfirmez-vous")))
    return false;
  if (Rogner(d.EquipesCourantes[0].NUMEROCLUB).empty() || Rogner(d.EquipesCourantes[1].NUMEROCLUB).empty() ||
      Rogner(d.FeuilleCourante.NOMJA).empty()) {
    d.Messages.Avertir(cp("La  feuille est incomplète (nom du JA ou Equipes).\rAbandon"));
    return false;
  }
  return true;
}

bool EnregistrerFrais(TDATA& d, const ChampsFrais& c) {
  const int F = d.FeuilleCourante.IDFEUILLE;
  Table& tf = d.CDSfrais;
  // The row is reused when the sheet already has one, which keeps a single expense row per sheet.
  int r = tf.FindRow("IDFRAIS", Value(int32_t{F}));
  if (r < 0) {
    r = tf.AppendRow();
    tf.Set(r, "IDFRAIS", Value(int32_t{F}));
  }
  const dessin::TextesFrais& t = c.t;
  // The texts are stored as displayed, currency sign included, since OuvrirFrais puts them back in
  // the fields unchanged.
  tf.Set(r, "TARIFVACATION", Value(c.tarifVacation));
  tf.Set(r, "TARIFKM", Value(t.champTarifKm));
  tf.Set(r, "NBKM", Value(t.Enbkm));
  tf.Set(r, "SEUIL", Value(t.EseuilKm));
  tf.Set(r, "VACATION", Value(t.Evacation));
  tf.Set(r, "AUTRES", Value(t.Eautres));
  for (int i = 0; i < 6; ++i) tf.Set(r, kColonnes[i], Value(c.t.*kParts[i].champ));
  // Payers are stored in capitals; c is const, so the fields on screen keep the case typed.
  tf.Set(r, "PAYELOCAL", Value(Majuscules(t.EpayeLocal)));
  tf.Set(r, "PAYEVISITEUR", Value(Majuscules(t.EpayeVisiteur)));
  if (!EnregistrerClasseur(d)) return false;
  d.Messages.Informer(cp("Les données ont été sauvegardées"));
  return true;
}

int NombreSignaturesFrais(TDATA& d) {
  int n = 0;
  // Relies on the expense signature codes being consecutive: a code inserted between these two
  // bounds would be counted here and deleted by SupprimerSignaturesFrais.
  for (int code = kSignatureFraisJA; code <= kSignatureFraisVisiteur; ++code)
    n += SignatureExiste(d, d.FeuilleCourante.IDFEUILLE, code);
  return n;
}

void SupprimerSignaturesFrais(TDATA& d) {
  for (int code = kSignatureFraisJA; code <= kSignatureFraisVisiteur; ++code)
    SupprimerSignature(d, d.FeuilleCourante.IDFEUILLE, code);
  // One save after the loop covers all the deletions.
  EnregistrerClasseur(d);
}

// Gives "_division_pool_home_visitor", the receiving team first whichever letter it has. Dots are
// replaced in the team labels only: "A.B" becomes "A_B".
std::string SuffixePDFRencontre(TDATA& d) {
  auto libelle = [&](int cote) {
    std::string s = LibelleEquipe(d, cote);
    for (char& ch : s)
      if (ch == '.') ch = '_';
    return s;
  };
  const typeFeuille& f = d.FeuilleCourante;
  const bool aRecoit = f.LETTRECLUBRECEVANT == "A";
  return "_" + f.DIVISIONRENCONTRE + "_" + f.POULERENCONTRE + "_" + libelle(aRecoit ? 0 : 1) + "_" +
         libelle(aRecoit ? 1 : 0);
}

std::filesystem::path CheminPDFFrais(TDATA& d) {
  const typeFeuille& f = d.FeuilleCourante;
  const std::string nom = "feuilleDeFrais_PH" + f.PHASE + "_J" + f.NUMEROJOURNEE + SuffixePDFRencontre(d);
  // The extension is added after NomFichierValide, so that only the name itself goes through it.
  // This builds a path and creates nothing.
  return d.Racine / "TALVOpdf" / NomFichierSur(NomFichierValide(nom) + ".pdf");
}

}  // namespace talvo
