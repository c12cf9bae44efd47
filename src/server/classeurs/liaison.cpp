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

// The position (1..4) of a club among the match's four numbers; the last equal one, 0 when none.
int Position(const std::array<std::string, 4>& clubs, const std::string& numero) {
  int p = 0;
  if (numero.empty()) return 0;
  for (int i = 0; i < 4; ++i)
    if (clubs[static_cast<size_t>(i)] == numero) p = i + 1;
  return p;
}

int PositionEquipe(const std::array<std::string, 4>& clubs, const typeEquipe& e) {
  int p = Position(clubs, e.NUMEROCLUB);
  if (!e.NUMEROENTENTE.empty())
    if (const int q = Position(clubs, e.NUMEROENTENTE); q > 0) p = q;
  return p;
}

}  // namespace

void ModeleLiaisons::AjouterRencontres(std::string_view reponse, const std::string& club) {
  for (typeRencontreXML& m : LireRencontres(reponse))
    if (RencontreDuClub(m, club, false)) lignes_.push_back({std::move(m), 0, {}});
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
    const int pa = PositionEquipe(clubs, a), px = PositionEquipe(clubs, x);
    if (pa == 0 || px == 0) {
      liste += cp("La rencontre ") + l.legende + cp(" ne correspond pas à la feuille ") + "\r";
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
    f.IDequipe1 = ExtraireEntierSur(r.Champ(1, "idequipe"), 1, 0);
    f.IDequipe2 = ExtraireEntierSur(r.Champ(2, "idequipe"), 1, 0);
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
