/*
 * Turns mouse presses on a drawn sheet into zone codes, then into actions for the main window. A
 * pixel becomes page millimetres, the page side and sheet code select a layout, and that layout's
 * rectangles give a zone. ClicsFeuille adds what depends on earlier events: the tick of the last
 * recorded press, for double presses, and the pending Ctrl swap that a press arms and a release
 * completes. Its boxes and the exchange of player records go through the data store.
 */
#include "mainwindow/zones_clic.h"

#include <cmath>

#include "core/accesseurs.h"
#include "core/catalogue.h"
#include "core/feuille_courante.h"
#include "core/lettres.h"
#include "core/requetes.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "platform/clock.h"
#include "platform/cp1252.h"

namespace {

using talvo::cp;
using talvo::Message;
using talvo::MsgButton;
using talvo::MsgKind;

struct Rect {
  int zone;
  double gauche, droite, haut, bas;  // x from-to, y from-to
};

// The first rectangle holding the point wins, so table order decides any overlap. Callers test the
// result as a truth value, which works because ZONE_AUCUNE is 0 and no table uses that code.
template <size_t N>
int ZoneDuTableau(const Rect (&t)[N], double x, double y) {
  for (const Rect& r : t)
    if (PointDansRectangle(x, y, r.gauche, r.haut, r.droite, r.bas)) return r.zone;
  return ZONE_AUCUNE;
}

int ZoneRectoPro(int code, double x, double y) {
  static constexpr Rect kPro[] = {
      {1, 77, 132, 258, 286},  {2, 12, 67, 258, 286},    {3, 142, 196, 258, 286},  {7, 12, 196, 30, 40},
      {8, 12, 196, 22, 28},    {9, 12, 100, 42, 75},     {10, 108, 196, 42, 75},   {11, 12, 52, 249, 254},
      {12, 59, 100, 249, 254}, {13, 108, 150, 249, 254}, {14, 157, 196, 249, 254},
  };
  if (const int z = ZoneDuTableau(kPro, x, y)) return z;
  const int g = NombreParties(code);
  for (int n = 1; n <= g; ++n) {
    // Rows are 24 mm high with 5 mm between them: n = 1 covers y 79 to 103, n = 2 covers 108 to
    // 132. A point in the gap matches no row.
    const double haut = 50 + 29.0 * n, bas = 74 + 29.0 * n;
    if (PointDansRectangle(x, y, 59, haut, 85, bas) || PointDansRectangle(x, y, 124, haut, 150, bas))
      return ZONE_CARTONS;
    if (PointDansRectangle(x, y, 93, haut, 116, bas)) return ZONE_PARTIE + n;
    if (PointDansRectangle(x, y, 12, haut, 52, bas) && Traits(code).zoneDoublePro &&
        n == PartieDouble(code, 1))
      return ZONE_DOUBLE_1;
  }
  return ZONE_AUCUNE;
}

int ZoneRectoTroisBlocs(int code, double x, double y, BoutonSouris bouton) {
  static constexpr Rect kEntete[] = {
      {2, 110, 140, 35, 45}, {3, 140, 170, 35, 45}, {1, 170, 200, 35, 45},
      {7, 10, 100, 25, 30},  {8, 10, 100, 30, 45},
  };
  if (const int z = ZoneDuTableau(kEntete, x, y)) return z;
  // t is the top of the block under the point, with -1 meaning none; decalage is the number of
  // games in the blocks above it, nine per block.
  double t = -1;
  int decalage = 0;
  if (PointDansRectangle(x, y, 10, 50, 200, 125)) {
    t = 50;
  } else if (PointDansRectangle(x, y, 10, 130, 200, 205.5)) {
    t = 130;
    decalage = 9;
  } else if (Traits(code).blocs == 3 && PointDansRectangle(x, y, 10, 210, 200, 285)) {
    t = 210;
    decalage = 18;
  }
  if (t < 0) return ZONE_AUCUNE;
  if (PointDansRectangle(x, y, 10, t, 100, t + 20)) return ZONE_EQUIPE_A;
  if (PointDansRectangle(x, y, 110, t, 200, t + 20)) return ZONE_EQUIPE_X;
  if (!PointDansRectangle(x, y, 10, t + 25, 200, t + 70)) return ZONE_AUCUNE;
  // Each row is 5 mm high, so the 45 mm area holds nine. For y = 162 in the second block, t = 130
  // and (162 - 155) / 5 = 1.4, floored to 1, plus 1 plus 9 gives game 11.
  const int n = static_cast<int>(std::floor((y - t - 25) / 5)) + 1 + decalage;
  if (PointDansRectangle(x, y, 10, t + 25, 60, t + 70)) return ZONE_PARTIE + n;
  if (bouton == BoutonSouris::Droit && PointDansRectangle(x, y, 60, t + 25, 180, t + 70))
    return ZONE_PARTIE_DROITE + n;
  return ZONE_AUCUNE;
}

int ZoneRectoGeneral(int code, double x, double y, BoutonSouris bouton) {
  const typeFormatFeuille f = LireFormatFeuille(code);
  const double L0 = f.yEntetes, L1 = f.yCompositions, L3 = f.yBas, L4 = f.largeurCadre, L5 = f.largeurParties,
               L6 = f.xResultat, L7 = f.xGauche, L8 = f.xDroite, L9 = f.hauteurPartie, L10 = f.hauteurLigne,
               L11 = f.yPartiesZones;
  const double p = f.nbJoueurs;
  // The composition blocks are p + 2 lines high: two lines come before the players, the same
  // offset that LigneJoueurCliquee uses.
  const Rect t[] = {
      {1, L6 + 48, L5 + L7 - 26, L3, L3 + 16},
      {2, 48, 88, L3, L3 + 16},
      {3, 88, 128, L3, L3 + 16},
      {7, L7, L7 + L4, L0, L0 + 4 * L10},
      {8, L8, L8 + L4, L0, L0 + 4 * L10},
      {9, L7, L7 + L4, L1, L1 + L10 * (p + 2)},
      {10, L8, L8 + L4, L1, L1 + L10 * (p + 2)},
      {11, L7, L7 + 13, L3, L3 + 4},
      {12, L7, L7 + 13, L3 + 4, L3 + 8},
      {13, L7, L7 + 13, L3 + 8, L3 + 12},
      {14, L7, L7 + 13, L3 + 12, L3 + 16},
  };
  if (const int z = ZoneDuTableau(t, x, y)) return z;
  for (int n = 1; n <= f.nbParties; ++n) {
    // Only y matters here, hence the huge x limits. Game n starts n + 1 row heights below
    // yPartiesZones: with yPartiesZones at 100 and rows of 8, game 1 covers 116 to 124.
    if (!PointDansRectangle(x, y, -1e9, L11 + L9 * (n + 1), 1e9, L11 + L9 * (n + 2))) continue;
    if (x < L7 + 65) return ZONE_PARTIE + n;
    // The right button is tested before the doubles, so on a double's row it gives the information
    // zone and does not raise the question in ZoneCliquee.
    if (bouton == BoutonSouris::Droit) return ZONE_PARTIE_DROITE + n;
    if (n == f.partieDouble1) return ZONE_DOUBLE_1;
    if (n == f.partieDouble2) return ZONE_DOUBLE_2;
    if (n == f.partieDouble3) return ZONE_DOUBLE_3;
    return ZONE_AUCUNE;
  }
  return ZONE_AUCUNE;
}

}  // namespace

bool PointDansRectangle(double x, double y, double gauche, double haut, double droite, double bas) {
  // All four comparisons are strict, so a point on an edge shared by two rectangles is in neither:
  // x = 62, y = 180 on the back gives ZONE_AUCUNE.
  return gauche < x && x < droite && haut < y && y < bas;
}

int ZoneVersoCliquee(double x, double y) {
  static constexpr Rect kVerso[] = {
      {5, 20, 62, 168, 190}, {6, 102, 142, 168, 190}, {4, 62, 102, 168, 190}, {11, 153, 275, 60, 183},
      {13, 20, 275, 16, 56}, {14, 20, 142, 96, 164},  {18, 20, 142, 60, 90},
  };
  return ZoneDuTableau(kVerso, x, y);
}

int ZoneRectoCliquee(int code, double x, double y, BoutonSouris bouton) {
  switch (Traits(code).recto) {
    case DispositionRecto::Pro:
      return ZoneRectoPro(code, x, y);
    case DispositionRecto::TroisBlocs:
      return ZoneRectoTroisBlocs(code, x, y, bouton);
    case DispositionRecto::General:
      break;
  }
  return ZoneRectoGeneral(code, x, y, bouton);
}

int ZonePageCliquee(int code, bool verso, double x, double y, BoutonSouris bouton) {
  return verso ? ZoneVersoCliquee(x, y) : ZoneRectoCliquee(code, x, y, bouton);
}

int PartieDeLaZone(int zone) {
  if (zone > ZONE_PARTIE_DROITE) return zone - ZONE_PARTIE_DROITE;
  if (zone > ZONE_PARTIE && zone < ZONE_PARTIE_DROITE) return zone - ZONE_PARTIE;
  return 0;
}

int DoubleDeLaZone(int zone) {
  return zone >= ZONE_DOUBLE_1 && zone <= ZONE_DOUBLE_3 ? zone - ZONE_DOUBLE_1 + 1 : 0;
}

const char* CommandeDeLaZone(int zone) {
  switch (zone) {
    case ZONE_SIGNATURE_JA_RECTO:
      return "EntreeSignaturesClick1";
    case ZONE_SIGNATURE_A_RECTO:
      return "EntreeSignaturesClick2";
    case ZONE_SIGNATURE_X_RECTO:
      return "EntreeSignaturesClick3";
    case ZONE_SIGNATURE_JA_VERSO:
      return "EntreeSignaturesClick4";
    case ZONE_SIGNATURE_A_VERSO:
      return "EntreeSignaturesClick5";
    case ZONE_SIGNATURE_X_VERSO:
      return "EntreeSignaturesClick6";
    case ZONE_CARTOUCHE_JA:
      return "CartoucheJugeArbitre1Click";
    case ZONE_CARTOUCHE_RENCONTRE:
      return "CartoucheRencontre1Click";
    case ZONE_EQUIPE_A:
      return "CartouchequipeA1Click";
    case ZONE_EQUIPE_X:
      return "CartouchequipeX1Click";
    case ZONE_RESERVES:
    case ZONE_RECLAMATIONS:
      return "Rclamationsrserves1Click";
    case ZONE_CARTONS:
      return "Saisiecartons1Click";
    case ZONE_RAPPORT_JA:
      return "RapportJA1Click";
    default:
      return nullptr;
  }
}

bool ZoneDuVerso(int zone) {
  switch (zone) {
    case 4:
    case 5:
    case 6:
    case 11:
    case 12:
    case 13:
    case 14:
    case 18:
      return true;
    default:
      return false;
  }
}

int LigneJoueurCliquee(int code, double x, double y) {
  switch (Traits(code).recto) {
    case DispositionRecto::TroisBlocs:
      return 0;
    case DispositionRecto::Pro: {
      const int p = JoueursParEquipe(code);
      for (int i = 1; i <= p; ++i) {
        const double haut = 55 + 5.0 * (i - 1), bas = 55 + 5.0 * i;
        if (PointDansRectangle(x, y, 12, haut, 100, bas) || PointDansRectangle(x, y, 108, haut, 196, bas))
          return i;
      }
      return 0;
    }
    case DispositionRecto::General:
      break;
  }
  const typeFormatFeuille f = LireFormatFeuille(code);
  for (int i = 1; i <= f.nbJoueurs; ++i) {
    const double haut = f.yCompositions + f.hauteurLigne * (i + 1.0),
                 bas = f.yCompositions + f.hauteurLigne * (i + 2.0);
    if (PointDansRectangle(x, y, f.xGauche, haut, f.xGauche + f.largeurCadre, bas) ||
        PointDansRectangle(x, y, f.xDroite, haut, f.xDroite + f.largeurCadre, bas))
      return i;
  }
  return 0;
}

// dpiX and dpiY are divisors and must not be zero; a zoom of zero or less counts as 100. On each
// axis, a visible scroll bar means the pixel is measured from the page edge; otherwise the page is
// centred in the preview and its offset is removed first.
PointMm PositionPageMm(const GeometrieApercu& g, int X, int Y) {
  const double zoom = g.zoom > 0 ? g.zoom : 100;
  const auto mmX = [&](double p) { return p * 25.4 / g.dpiX; };
  const auto mmY = [&](double p) { return p * 25.4 / g.dpiY; };
  PointMm m;
  if (g.defilementH) {
    m.x = mmX(X) * 100 / zoom;
  } else {
    const double wp = g.largeurPage100 * zoom / 100;
    const double s = g.defilementV ? g.largeurDefilementV : 0;
    // Half the free width, less half the scroll bar and one pixel. For a 1000-pixel preview, a
    // 794-pixel page, zoom 100 and no bar, the offset is 102, so X = 198 is 96 pixels into the
    // page: 25.4 mm at 96 dpi.
    const double decalage = g.largeur / 2.0 - wp / 2 - s / 2 - 1;
    m.x = mmX(std::round(X - decalage)) * 100 / zoom;
  }
  if (g.defilementV) {
    m.y = mmY(Y - 1) * 100 / zoom;
  } else {
    const double hp = std::round((g.portrait ? 297 : 210) * g.dpiY / 25.4) * zoom / 100;
    const double decalage = (g.hauteur - hp) / 2 - 1;
    m.y = mmY(std::round(Y - decalage)) * 100 / zoom;
  }
  return m;
}

bool DoublePression(uint32_t precedent, uint32_t maintenant) {
  // The unsigned difference stays right when the counter wraps: from 4294967196 to 50 gives 150,
  // still a double press.
  const uint32_t ecart = maintenant - precedent;
  return ecart != 0 && ecart < 500;
}

int ClicsFeuille::ZoneCliquee(PointMm p, BoutonSouris bouton, bool verso, int& ouvrirDoubles) {
  const int code = d_.FeuilleCourante.GENREFEUILLE;
  int zone = ZonePageCliquee(code, verso, p.x, p.y, bouton);
  const int k = DoubleDeLaZone(zone);
  // On automatic sheets the question is asked as soon as a double's zone is pressed, before
  // Appuyer tests for a double press; answering No makes the press count as outside every zone.
  if (k == 0 || !Traits(code).doublesAutomatiques) return zone;
  const Message question{MsgKind::Warning,
                         {},
                         cp("Les doubles sont constitués automatiquement.\rVoulez-vous modifier la "
                            "composition de ce double?"),
                         {MsgButton::Yes, MsgButton::No},
                         MsgButton::No,
                         {}};
  if (d_.Messages.Show(question) == MsgButton::No) return ZONE_AUCUNE;
  if (!(zone == ZONE_DOUBLE_1 && Traits(code).ligue == Ligue::ProB)) ouvrirDoubles = k;
  return zone;
}

void ClicsFeuille::AnnulerPermutation() {
  cote_ = source_ = cible_ = -1;
  enAttente_ = false;
}

void ClicsFeuille::InformationPartie(int n) {
  NumeroPartieCliquee = n;
  const typePAP pap = LirePAP(d_, ClePartie(d_.FeuilleCourante.IDFEUILLE, n));
  d_.Messages.Informer(LibelleJoueursPartie(d_, n, 0) + "\r" + LibelleJoueursPartie(d_, n, 1) + "\r\r" +
                       ApostrophesSimples(pap.Arbitre));
  NumeroPartieCliquee = 0;
}

ActionClic ClicsFeuille::Appuyer(PointMm p, BoutonSouris bouton, bool ctrl, bool verso, bool occupe) {
  ActionClic a;
  // The flag serves for one press and overrides occupe, so the press that restarts the timer is
  // itself handled.
  if (ReactiverTimerAuClic) {
    a.redemarrerMinuterie = true;
    ReactiverTimerAuClic = false;
    occupe = false;
  }
  // Ignored presses are not recorded, so they cannot be the first half of a double press; a timer
  // restart asked above is still returned.
  if (occupe || d_.CheminClasseur.empty() || d_.FeuilleCourante.VERROU == 1) return a;
  // Read before ZoneCliquee, which may hold a question open: the recorded time is that of the
  // press, not of the answer.
  const uint32_t tick = horloge_.TickCount();
  const int zone = ZoneCliquee(p, bouton, verso, a.ouvrirDoubles);
  // Every handled press ends here, whatever its button, and a Commande does not reset the count:
  // three left presses at 1000, 1200 and 1400 give a Commande on the second and on the third.
  const auto finir = [&]() {
    dernier_ = tick;
    premier_ = false;
    return a;
  };

  if (bouton == BoutonSouris::Droit) {
    if (verso) return finir();
    if (zone == ZONE_CARTOUCHE_JA) {
      a.genre = ActionClic::ChoisirJA;
      a.zone = zone;
    } else if (zone > ZONE_PARTIE_DROITE) {
      InformationPartie(zone - ZONE_PARTIE_DROITE);
    }
    return finir();
  }

  if (ctrl) {
    AnnulerPermutation();
    if (PointsMarques(d_) || (zone != ZONE_EQUIPE_A && zone != ZONE_EQUIPE_X)) return finir();
    const int ligne = LigneJoueurCliquee(d_.FeuilleCourante.GENREFEUILLE, p.x, p.y);
    if (Traits(d_.FeuilleCourante.GENREFEUILLE).recto == DispositionRecto::TroisBlocs)
      d_.Messages.Avertir(cp("Cette fonction n'est pas prise en compte pour ce type de feuille"));
    if (ligne < 1) return finir();
    cote_ = zone == ZONE_EQUIPE_A ? 0 : 1;
    source_ = ligne - 1;
    enAttente_ = true;
    const typeJoueur j = LireJoueur(d_, CleJoueur(d_.FeuilleCourante.IDFEUILLE, cote_, source_));
    if (Rogner(j.NOM).empty()) AnnulerPermutation();
    return finir();
  }

  // premier_ covers the very first press: dernier_ starts at 0, so a tick count of 300 would
  // otherwise look like a double press.
  if (premier_ || !DoublePression(dernier_, tick)) return finir();
  a.genre = ActionClic::Commande;
  a.zone = zone;
  a.partie = zone > ZONE_PARTIE && zone < ZONE_PARTIE_DROITE ? zone - ZONE_PARTIE : 0;
  if (a.partie > 0) NumeroPartieCliquee = a.partie;
  a.redessinerVerso = ZoneDuVerso(zone);
  return finir();
}

ActionClic ClicsFeuille::Relacher(PointMm p, BoutonSouris bouton, bool ctrl, bool verso) {
  ActionClic a;
  if (!ctrl || !enAttente_) return a;
  enAttente_ = false;
  const int zone = ZonePageCliquee(d_.FeuilleCourante.GENREFEUILLE, verso, p.x, p.y, bouton);
  const int F = d_.FeuilleCourante.IDFEUILLE;
  if (zone == (cote_ == 0 ? ZONE_EQUIPE_A : ZONE_EQUIPE_X)) {
    // No line under the point gives 0 - 1 = -1, which the next test refuses along with a drop on
    // the source itself.
    cible_ = LigneJoueurCliquee(d_.FeuilleCourante.GENREFEUILLE, p.x, p.y) - 1;
    if (cible_ >= 0 && cible_ != source_) {
      const int cleSource = CleJoueur(F, cote_, source_), cleCible = CleJoueur(F, cote_, cible_);
      typeJoueur source = LireJoueur(d_, cleSource), cible = LireJoueur(d_, cleCible);
      if (!Rogner(cible.NOM).empty()) {
        const Message question{MsgKind::Confirmation,
                               {},
                               cp("Confirmez-vous la permutation entre les joueurs :\r") + source.NOM + " " +
                                   source.PRENOM + "\r" + cible.NOM + " " + cible.PRENOM,
                               {MsgButton::Yes, MsgButton::No},
                               MsgButton::Yes,
                               {}};
        if (d_.Messages.Show(question) != MsgButton::No) {
          // Both records were read before either is written, so the first write cannot spoil the
          // second. Each takes the other's key in IDJOUEUREQUIPE as well as in the call, so the
          // key inside the record matches the one it is written under.
          source.IDJOUEUREQUIPE = cleCible;
          cible.IDJOUEUREQUIPE = cleSource;
          EcrireJoueur(d_, source, cleCible);
          EcrireJoueur(d_, cible, cleSource);
          a.genre = ActionClic::RedessinerRecto;
        }
      }
    }
  }
  AnnulerPermutation();
  return a;
}
