#include "server/classeurs/liaison.h"

#include <algorithm>
#include <array>

#include "bases/organismes.h"
#include "core/accesseurs.h"
#include "core/classeur.h"
#include "core/feuille_courante.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "platform/cp1252.h"
#include "platform/messages.h"
#include "server/classeurs/construction_classeur.h"
#include "server/client_zuno.h"
#include "server/reponse.h"

namespace talvo {

namespace {

// The position (1..4) of a club among the match's numbers from..to (1..4); the last equal one, 0
// when none.
int Position(const std::array<std::string, 4>& clubs, const std::string& numero, int de = 1, int a = 4) {
  int p = 0;
  if (numero.empty()) return 0;
  for (int i = de; i <= a; ++i)
    if (clubs[static_cast<size_t>(i - 1)] == numero) p = i;
  return p;
}

// Where a sheet's team stands among the match's numbers, and whether its entente number put it there.
struct PlaceEquipe {
  int position = 0;
  bool parEntente = false;
  // Only its club number matched, and as a side's entente partner (2 or 4).
  bool Partenaire() const { return !parEntente && (position == 2 || position == 4); }
};

PlaceEquipe PositionEquipe(const std::array<std::string, 4>& clubs, const typeEquipe& e, int de = 1,
                           int a = 4) {
  PlaceEquipe p{Position(clubs, e.NUMEROCLUB, de, a), false};
  if (!e.NUMEROENTENTE.empty())
    if (const int q = Position(clubs, e.NUMEROENTENTE, de, a); q > 0) p = {q, true};
  return p;
}

bool Recevant(int position) { return position == 1 || position == 2; }

std::string NomEquipe(const typeEquipe& e) {
  if (!Rogner(e.LIBELLE).empty()) return Rogner(e.LIBELLE);
  if (!Rogner(e.NOMCLUB).empty())
    return Rogner(e.NOMCLUB) + (e.NUMEROEQUIPE > 0 ? " " + std::to_string(e.NUMEROEQUIPE) : std::string());
  return "du club " + e.NUMEROCLUB;
}

// The listed match's label of the side at this position.
std::string LibelleCote(const typeRencontreXML& m, int position) {
  return Rogner(Recevant(position) ? m.libelleR : m.libelleD);
}

// The team number that label ends with is not the sheet's (both known).
bool AutreNumero(const typeEquipe& e, int position, const typeRencontreXML& m) {
  const int n = NumeroEquipeLibelle(LibelleCote(m, position));
  return e.NUMEROEQUIPE > 0 && n != 99 && n != e.NUMEROEQUIPE;
}

// What differs between a team of the sheet and the side of the listed match it was found on: its
// club only the entente's partner, another team number. Empty when nothing.
std::string EcartsEquipe(const typeEquipe& e, const PlaceEquipe& p, const typeRencontreXML& m) {
  const std::string cote = LibelleCote(m, p.position);
  std::string t;
  if (p.Partenaire())
    t += cp("- le club de l'équipe ") + NomEquipe(e) + cp(" n'est que le club partenaire de l'entente ") +
         cote + "\r";
  if (AutreNumero(e, p.position, m))
    t += cp("- l'équipe ") + NomEquipe(e) + cp(" est l'équipe n° ") + std::to_string(e.NUMEROEQUIPE) +
         cp(" sur la feuille, ") + cote + cp(" sur ZUNO") + "\r";
  return t;
}

// Both teams found on one side: one of them moved to the other side when its numbers are there
// too (two teams of one club, an entente and a team of one of its clubs). The team whose club and
// entente numbers are those of a side, and of that side only, goes there; else the team numbers of
// the listed match decide between the two ways; left as they are when neither can move.
void SeparerCotes(const std::array<std::string, 4>& clubs, const typeEquipe& a, const typeEquipe& x,
                  const typeRencontreXML& m, PlaceEquipe& qa, PlaceEquipe& qx) {
  auto autreCote = [&](const typeEquipe& e, const PlaceEquipe& q) {
    return Recevant(q.position) ? PositionEquipe(clubs, e, 3, 4) : PositionEquipe(clubs, e, 1, 2);
  };
  const PlaceEquipe a2 = autreCote(a, qa), x2 = autreCote(x, qx);
  auto accord = [&](const PlaceEquipe& pa, const PlaceEquipe& px) {
    return !AutreNumero(a, pa.position, m) && !AutreNumero(x, px.position, m);
  };
  // a team's numbers are those of the side (1: receiving, 3: visiting), in either order
  auto exact = [&](const typeEquipe& e, int debut) {
    return NumerosClubEntente(e.NUMEROCLUB, e.NUMEROENTENTE) ==
           NumerosClubEntente(clubs[static_cast<size_t>(debut - 1)], clubs[static_cast<size_t>(debut)]);
  };
  const int ici = Recevant(qa.position) ? 1 : 3, la = 4 - ici;
  const bool aLa = exact(a, la) && !exact(x, la), xLa = exact(x, la) && !exact(a, la);
  const bool aIci = exact(a, ici) && !exact(x, ici), xIci = exact(x, ici) && !exact(a, ici);
  if (a2.position > 0 && (aLa || xIci)) {
    qa = a2;
  } else if (x2.position > 0 && (xLa || aIci)) {
    qx = x2;
  } else if (a2.position > 0 && (x2.position == 0 || accord(a2, qx) || !accord(qa, x2))) {
    qa = a2;
  } else if (x2.position > 0) {
    qx = x2;
  }
}

}  // namespace

void ModeleLiaisons::AjouterRencontres(std::string_view reponse, const std::string& club) {
  for (typeRencontreXML& m : LireRencontres(reponse))
    if (RencontreDuClub(m, club, false)) AjouterRencontre(std::move(m));
}

void ModeleLiaisons::AjouterRencontre(typeRencontreXML m) {
  const std::string id = Rogner(m.idrencontre);
  if (std::any_of(lignes_.begin(), lignes_.end(),
                  [&](const LigneLiaison& l) { return Rogner(l.m.idrencontre) == id; }))
    return;
  lignes_.push_back({std::move(m), 0, {}});
}

void ModeleLiaisons::Lier(int ligne, int onglet, const std::string& legende) {
  if (ligne < 0 || ligne >= static_cast<int>(lignes_.size()) || onglet <= 0) return;
  // one sheet goes to one match: the tab leaves the row it was on
  for (int i = 0; i < static_cast<int>(lignes_.size()); ++i)
    if (i != ligne && lignes_[static_cast<size_t>(i)].onglet == onglet) Delier(i);
  lignes_[static_cast<size_t>(ligne)].onglet = onglet;
  lignes_[static_cast<size_t>(ligne)].legende = legende;
}

void ModeleLiaisons::Delier(int ligne) {
  if (ligne < 0 || ligne >= static_cast<int>(lignes_.size())) return;
  lignes_[static_cast<size_t>(ligne)].onglet = 0;
  lignes_[static_cast<size_t>(ligne)].legende.clear();
}

bool ModeleLiaisons::UnLien() const {
  return std::any_of(lignes_.begin(), lignes_.end(), [](const LigneLiaison& l) { return l.onglet > 0; });
}

std::string DoublonRencontre(TDATA& d, const ModeleLiaisons& l, int ligne, int onglet) {
  if (ligne < 0 || ligne >= static_cast<int>(l.Lignes().size())) return {};
  const std::string texteId = Rogner(l.Lignes()[static_cast<size_t>(ligne)].m.idrencontre);
  const int id = ExtraireEntierSur(texteId, 1, 0);
  if (id <= 0) return {};
  std::vector<std::string> feuilles;
  const int F = IdFeuilleOnglet(d, onglet);
  const Table& t = d.CDSfeuilles;
  for (int r = 0; r < t.RowCount(); ++r)
    if (EntierDe(t.Get(r, "IDrencontre")) == id && EntierDe(t.Get(r, "IDFEUILLE")) != F)
      feuilles.push_back(TexteDe(t.Get(r, "ONGLET")));
  for (int i = 0; i < static_cast<int>(l.Lignes().size()); ++i) {
    const LigneLiaison& autre = l.Lignes()[static_cast<size_t>(i)];
    if (i != ligne && autre.onglet > 0 && autre.onglet != onglet && Rogner(autre.m.idrencontre) == texteId &&
        std::find(feuilles.begin(), feuilles.end(), autre.legende) == feuilles.end())
      feuilles.push_back(autre.legende);
  }
  std::string texte;
  if (!feuilles.empty()) {
    std::string noms;
    for (const std::string& n : feuilles) noms += (noms.empty() ? "" : ", ") + n;
    texte = cp("\r\rAttention : cette rencontre ZUNO est déjà celle de la feuille ") + noms +
            cp(".\rElle pourrait être remontée deux fois.");
  }
  // the tab already dropped on another match: the drop moves it
  for (int i = 0; i < static_cast<int>(l.Lignes().size()); ++i) {
    const LigneLiaison& autre = l.Lignes()[static_cast<size_t>(i)];
    if (i != ligne && autre.onglet == onglet)
      texte += cp("\r\rAttention : la feuille ") + autre.legende +
               cp(" est déjà déposée sur la rencontre ZUNO ") + LibelleRencontre(autre.m) +
               cp(".\rElle ne sera plus liée qu'à celle-ci.");
  }
  return texte;
}

std::string LibelleRencontre(const typeRencontreXML& m) {
  const std::string r = Rogner(m.libelleR), x = Rogner(m.libelleD), id = Rogner(m.idrencontre);
  if (r.empty() && x.empty()) return id.empty() ? std::string() : cp("n° ") + id;
  return r + "  -  " + x + (id.empty() ? std::string() : cp(" (n° ") + id + ")");
}

bool AbandonnerLiens(TDATA& d, const ModeleLiaisons& l) {
  return !l.UnLien() || d.Messages.Confirmer(
                            cp("Les feuilles déposées sur des rencontres ZUNO n'ont pas été mises au format "
                               "ZUNO.\rFermer quand même et abandonner ces liens ?"));
}

std::string NiveauDIdOrga(int idorga) {
  if (idorga > 100000) return "National";
  if (idorga > 10000) return "Zone";
  if (idorga > 1000) return cp("Régional");
  return cp("Départemental");
}

BilanLiaison LierFeuilles(TDATA& d, ClientZuno& client, const std::vector<LigneLiaison>& lignes,
                          const std::function<void(int onglet)>& activer, const VarianteLiaison& variante) {
  BilanLiaison b;
  std::string liste;
  for (const LigneLiaison& l : lignes) {
    if (l.onglet <= 0) continue;
    const int id = ExtraireEntierSur(l.m.idrencontre, 1, 0);
    if (id <= 0) continue;
    if (activer) activer(l.onglet);
    const int F = IdFeuilleOnglet(d, l.onglet);
    if (F <= 0) continue;
    if (d.FeuilleCourante.IDFEUILLE != F) ChargerFeuille(d, F);
    std::string texte;
    if (variante.lire) {
      const std::optional<std::string> lu = variante.lire(id, l.legende);
      if (!lu) {
        b.arretee = true;
        d.Messages.Avertir("Abandon\r");
        break;
      }
      texte = *lu;
    } else {
      texte = RequeteRepetee(client, "S", "info_rencontre", "&idrencontre=" + std::to_string(id));
    }
    ReponseServeur r;
    if (texte.empty() || !r.Lire(texte) || r.NombreItems() < 3) {
      liste += cp("La rencontre ") + l.legende + cp(" n'a pas pu être lue sur ZUNO") + "\r";
      continue;
    }
    typeEquipe& a = d.EquipesCourantes[0];
    typeEquipe& x = d.EquipesCourantes[1];
    const std::array<std::string, 4> clubs = {r.Champ(1, "club"), r.Champ(1, "clubentente"),
                                              r.Champ(2, "club"), r.Champ(2, "clubentente")};
    if (a.NUMEROCLUB.empty() || x.NUMEROCLUB.empty()) {
      liste += cp("Les équipes de la rencontre ") + l.legende + cp(" ne sont pas saisies") + "\r";
      continue;
    }
    PlaceEquipe qa = PositionEquipe(clubs, a), qx = PositionEquipe(clubs, x);
    if (qa.position > 0 && qx.position > 0 && Recevant(qa.position) == Recevant(qx.position))
      SeparerCotes(clubs, a, x, l.m, qa, qx);
    const int pa = qa.position, px = qx.position;
    // both teams on one side of the match is no match either
    bool refusee = pa == 0 || px == 0 || Recevant(pa) == Recevant(px);
    if (const std::string ecarts = EcartsEquipe(a, qa, l.m) + EcartsEquipe(x, qx, l.m);
        !refusee && !ecarts.empty())
      refusee =
          !d.Messages.Confirmer(cp("La feuille ") + l.legende + cp(" et la rencontre ZUNO ") +
                                Rogner(l.m.libelleR) + "  -  " + Rogner(l.m.libelleD) + cp(" diffèrent :\r") +
                                ecarts + cp("\rLier quand même cette feuille à cette rencontre ?"));
    if (refusee) {
      liste += cp("La rencontre ZUNO ") + LibelleRencontre(l.m) + cp(" ne correspond pas à la feuille ") +
               l.legende + "\r";
      continue;
    }
    typeFeuille& f = d.FeuilleCourante;
    f.NIVEAURENCONTRE = NiveauDIdOrga(ExtraireEntierSur(r.Champ(0, "idorga"), 1, 0));
    f.DIVISIONRENCONTRE = r.Champ(0, "division");
    f.POULERENCONTRE = PouleSansMot(r.Champ(0, "poule"));
    if (!variante.poule) f.DATETHEORIQUE = l.m.date;
    f.IDorganisme = ExtraireEntierSur(variante.poule ? r.Champ(0, "idorga") : l.m.idorga, 1, 0);
    f.ORGANISME = CodeOrganismeParId(d, f.IDorganisme);
    f.LIGUERENCONTRE = LibelleOrganismeParId(d, f.IDorganisme);
    f.NUMEROJOURNEE = r.Champ(0, "journee");
    f.tour = ExtraireEntierSur(r.Champ(0, "tour"), 1, 0);
    f.IDrencontre = id;
    // each team under the server team id of the side it was found on
    f.IDequipe1 = ExtraireEntierSur(r.Champ(pa >= 3 ? 2 : 1, "idequipe"), 1, 0);
    f.IDequipe2 = ExtraireEntierSur(r.Champ(pa >= 3 ? 1 : 2, "idequipe"), 1, 0);
    f.IDdivision = ExtraireEntierSur(l.m.iddivision, 1, 0);
    f.IDpoule = std::to_string(ExtraireEntierSur(l.m.idpoule, 1, 0));
    f.LETTRECLUBRECEVANT = pa >= 3 ? "X" : "A";
    DetailClubServeur(client, a.NUMEROCLUB, a, nullptr);
    DetailClubServeur(client, x.NUMEROCLUB, x, nullptr);
    EcrireEquipeCourante(d, F * 100, 0);
    EcrireEquipeCourante(d, F * 100 + 1, 1);
    EnregistrerFeuille(d, F);
    EnregistrerClasseur(d, 0);
    ++b.liees;
  }
  b.attention = liste;
  if (!liste.empty() && !b.arretee) d.Messages.Avertir("attention\r\r" + liste);
  return b;
}

}  // namespace talvo
