/*
 * Checks a rule file's table image against the rule table's layout and hands its rows over only
 * when the columns match. The form test for organism codes is here too.
 */
#include "entry/fichier_regles.h"

#include "core/format_conteneur.h"
#include "core/texte.h"
#include "platform/cp1252.h"

namespace talvo {

Status LireImageRegles(std::string_view octets, const Table& modele, Table& lu) {
  lu = SqueletteDe(modele);
  // The image is loaded into a table of its own, so a failed load or a refused layout leaves lu
  // with no row.
  Table image = SqueletteDe(modele);
  if (Status s = image.LoadFromImage(octets); !s) return s;
  const auto& attendu = modele.Fields();
  const auto& trouve = image.Fields();
  bool conforme = attendu.size() == trouve.size();
  for (size_t i = 0; conforme && i < attendu.size(); ++i) {
    // Names are compared without regard to case, and an AutoInc column is accepted where the model
    // has a plain Integer.
    conforme = Majuscules(attendu[i].name) == Majuscules(trouve[i].name) &&
               (attendu[i].kind == trouve[i].kind ||
                (attendu[i].kind == FieldKind::Integer && trouve[i].kind == FieldKind::AutoInc));
  }
  if (!conforme) return Status::Fail(cp("ce fichier n'est pas un fichier de règles de composition"));
  bool memes = true;
  for (size_t i = 0; i < attendu.size(); ++i) memes = memes && attendu[i].kind == trouve[i].kind;
  if (memes) {
    // the image's rows as they are, under the layout's indexes
    lu = std::move(image);
  } else {
    // Some kinds differ, so the values are copied one by one and lu keeps the model's own column
    // kinds.
    for (int r = 0; r < image.RowCount(); ++r) {
      std::vector<Value> ligne;
      ligne.reserve(attendu.size());
      for (int c = 0; c < image.FieldCount(); ++c) ligne.push_back(image.Get(r, c));
      lu.AppendRow(std::move(ligne));
    }
  }
  lu.First();
  return Status::Ok();
}

bool CodeOrganismeValide(std::string_view code) {
  if (code.empty() || code.size() > 5) return false;
  for (char c : code)
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

}  // namespace talvo
