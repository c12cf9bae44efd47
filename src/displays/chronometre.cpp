/*
 * Runs a table chronometer from button presses and one-second ticks, and moves its settings
 * between the settings file and two structs, one for running and one for the form.
 * AppliquerReglages must load the running settings first, then BoutonChrono steps through ready,
 * counting and stopped. Seconde advances the elapsed time while counting. The steps share ecoule_,
 * duree_ and the pause flags, and leave their result in affichage_ for the window to read.
 * PlacerChrono works apart from this state, from the chronometer's number, size and monitor list.
 */
#include "displays/chronometre.h"

#include <cstdio>

#include "core/reglages.h"
#include "core/texte.h"
#include "platform/cp1252.h"

namespace talvo {

namespace {
std::string Deux(int v) {
  char b[16];
  std::snprintf(b, sizeof b, "%02d", v);
  return b;
}
}  // namespace

ReglagesChrono LireReglagesChrono(const FichierReglages& f, int n) {
  ReglagesChrono r;
  // The file holds the form's index, so 0, 1, 2 become sizes 1, 2, 3; a value outside that range
  // falls back to 3.
  r.taille = f.LireEntier(CleChrono("RGtaille", n)) + 1;
  if (r.taille < 1 || r.taille > 3) r.taille = 3;
  r.table = ExtraireEntierSur(f.LireTexte(CleChrono("TABLE", n)), 1, 0);
  // A text that EstNumerique refuses gives table 0, even if an integer could be extracted from it.
  if (!EstNumerique(f.LireTexte(CleChrono("TABLE", n)))) r.table = 0;
  r.motif = f.LireTexte(CleChrono("MOTIF", n));
  r.choixEcran = f.LireEntier(CleChrono("RGecranSecondaire", n));
  r.choixRepetiteur = f.LireEntier(CleChrono("RGrepetiteur", n));
  // Stored in minutes, counted in seconds: 5 gives 300.
  r.dureeSecondes = f.LireEntier(CleChrono("DUREE", n)) * 60;
  r.onglet = f.LireTexte(CleChrono("ONGLET", n));
  return r;
}

SaisieChrono LireSaisieChrono(const FichierReglages& f, int n) {
  SaisieChrono s;
  const IniFile& ini = const_cast<FichierReglages&>(f).Ini();
  auto entier = [&](const char* famille, int defaut) {
    const CleReglage c = CleChrono(famille, n);
    return ini.ReadInteger(c.section, c.cle, defaut);
  };
  auto texte = [&](const char* famille, const char* defaut) {
    const CleReglage c = CleChrono(famille, n);
    return ini.ReadString(c.section, c.cle, defaut);
  };
  // The index stays as stored here, without the + 1 of LireReglagesChrono, because the form
  // selects by index.
  s.indexMotif = entier("RGmotif", -1);
  s.choixEcran = entier("RGecranSecondaire", 0);
  s.choixRepetiteur = entier("RGrepetiteur", 0);
  s.indexTaille = entier("RGtaille", 1);
  s.motif = texte("MOTIF", "");
  s.duree = texte("DUREE", "0");
  s.table = texte("TABLE", "");
  s.onglet = texte("ONGLET", "");
  return s;
}

bool EcrireSaisieChrono(FichierReglages& f, int n, const SaisieChrono& s) {
  bool ok = f.Ecrire(CleChrono("RGmotif", n), s.indexMotif);
  // The write stands before "&& ok" so that it is still tried after an earlier one failed; the
  // other way round would skip it.
  ok = f.Ecrire(CleChrono("RGecranSecondaire", n), s.choixEcran) && ok;
  ok = f.Ecrire(CleChrono("RGrepetiteur", n), s.choixRepetiteur) && ok;
  ok = f.Ecrire(CleChrono("RGtaille", n), s.indexTaille) && ok;
  ok = f.Ecrire(CleChrono("DUREE", n), ExtraireEntierSur(s.duree, 1, 0)) && ok;
  ok = f.Ecrire(CleChrono("MOTIF", n), Rogner(s.motif)) && ok;
  ok = f.Ecrire(CleChrono("TABLE", n), Rogner(s.table)) && ok;
  ok = f.Ecrire(CleChrono("ONGLET", n), s.onglet) && ok;
  return ok;
}

const std::array<MotifChrono, 8>& MotifsChrono() {
  static const std::array<MotifChrono, 8> m{{{"temps mort", "1"},
                                             {"repos entre 2 manches", "1"},
                                             {"temps d'adaptation", "2"},
                                             {"repos entre 2 parties consécutives", "5"},
                                             {"règle d'accélération", "10"},
                                             {"Pro A/B arrêt", "15"},
                                             {"accident joueur", "10"},
                                             {"autre cas", "0"}}};
  return m;
}

// Whole hours are dropped, so 3600 shows as "00" and "00" again.
std::array<std::string, 2> MinutesSecondes(int ecoule) {
  return {Deux((ecoule % 3600) / 60), Deux(ecoule % 60)};
}

// The elapsed time and the state are kept: a duration applied during a run is compared with the
// time already counted at the next tick.
void Chronometre::AppliquerReglages(const ReglagesChrono& r) {
  reglages_ = r;
  duree_ = r.dureeSecondes;
  dureeConfig_ = r.dureeSecondes;
  Visibilite();
}

// Starting leaves the repeater hidden until the first tick makes ecoule_ positive; stopping keeps
// it shown, and the reset hides it.
void Chronometre::Visibilite() { affichage_.visible = ecoule_ > 0 && reglages_.choixRepetiteur == 0; }

void Chronometre::BoutonChrono() {
  switch (etat_) {
    case EtatChrono::Pret:
      ecoule_ = 0;
      pause_ = false;
      etat_ = EtatChrono::Encours;
      break;
    case EtatChrono::Encours:
      // Forcing the tag to 1 makes the toggle in BoutonPause land on 0, so a stop ends with the
      // pause cleared, whether the run was paused or not.
      tagPause_ = 1;
      BoutonPause();
      etat_ = EtatChrono::Arrete;
      break;
    case EtatChrono::Arrete:
      affichage_.minutes = affichage_.secondes = "00";
      affichage_.rappel = "00 : 00  (" + std::to_string(dureeConfig_ / 60) + " min)";
      affichage_.couleur = kChronoNormal;
      duree_ = dureeConfig_;
      pause_ = false;
      ecoule_ = 0;
      etat_ = EtatChrono::Pret;
      break;
  }
  affichage_.bip = false;
  Visibilite();
}

void Chronometre::BoutonPause() {
  tagPause_ = tagPause_ == 0 ? 1 : 0;
  pause_ = tagPause_ != 0;
}

void Chronometre::Seconde() {
  if (!Compte()) return;
  affichage_.bip = false;
  if (!pause_) {
    ++ecoule_;
    const auto ms = MinutesSecondes(ecoule_);
    affichage_.minutes = ms[0];
    affichage_.secondes = ms[1];
    affichage_.rappel = ms[0] + " : " + ms[1] + "  (" + std::to_string(duree_ / 60) + " min)";
  }
  // Checked during a pause too, so a run paused at 297 of 300 seconds goes on beeping at each
  // tick. With 300, the colour is normal up to 294, yellow from 295 to 299 and red from 300.
  // Without a duration the colour is left alone.
  if (duree_ > 0) {
    if (ecoule_ >= duree_) {
      affichage_.couleur = kChronoRouge;
      affichage_.bip = true;
    } else if (ecoule_ < duree_ - 5) {
      affichage_.couleur = kChronoNormal;
    } else {
      affichage_.couleur = kChronoJaune;
      affichage_.bip = true;
    }
  }
  // the repeater shows while counting when asked, with or without a duration
  Visibilite();
}

int Chronometre::ImageBoutonChrono() const {
  switch (etat_) {
    case EtatChrono::Pret:
      return 23;
    case EtatChrono::Encours:
      return 27;
    case EtatChrono::Arrete:
      return 24;
  }
  return 23;
}

std::string Chronometre::TexteDuree() const {
  const int m = duree_ / 60;
  if (reglages_.taille == 1) return duree_ > 0 ? std::to_string(m) + "min" : "»";
  return duree_ > 0 ? std::to_string(m) + " min" : "aucune limite";
}

TailleChrono DimensionsChrono(int taille) {
  switch (taille) {
    case 1:
      return {20, 20, 60, 60, 210, 110};
    case 2:
      return {30, 60, 60, 120, 375, 155};
    default:
      return {50, 90, 110, 220, 625, 200};
  }
}

// Chronometers 1 and 2 go above the centre, 1 and 3 to its left, 10 pixels away on both axes.
// Small number 1 (210 x 110) on a single 1024 x 768 monitor has its centre at 512, 384 and lands
// at 292, 264.
Rectangle PlacerChrono(int numero, int taille, int choixEcran, const std::vector<Ecran>& ecrans) {
  const TailleChrono t = DimensionsChrono(taille);
  const Ecran e0 = ecrans.empty() ? Ecran{0, 0, 1024, 768} : ecrans[0];
  const bool second = ecrans.size() >= 2 && choixEcran == 0;
  const Ecran& ref = second ? ecrans[1] : e0;
  const int cx = second ? ref.gauche + ref.largeur / 2 : e0.largeur / 2;
  const int cy = ref.hauteur / 2;
  Rectangle r{0, 0, t.largeur, t.hauteur};
  const bool gauche = numero == 1 || numero == 3, haut = numero == 1 || numero == 2;
  r.gauche = gauche ? cx - t.largeur - 10 : cx + 10;
  r.haut = haut ? cy - t.hauteur - 10 : cy + 10;
  return r;
}

}  // namespace talvo
