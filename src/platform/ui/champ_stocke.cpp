#include "platform/ui/champ_stocke.h"

#include <QLineEdit>
#include <QValidator>

#include "platform/cp1252.h"
#include "platform/messages.h"
#include "platform/table.h"

namespace talvo {

namespace {

class ValidateurStocke : public QValidator {
 public:
  ValidateurStocke(QLineEdit& e, MessageService& m, int largeur, Mesure mesure)
      : QValidator(&e), e_(e), m_(m), largeur_(largeur), mesure_(mesure) {}

  State validate(QString& s, int&) const override {
    const std::string utf8 = s.toStdString();
    if (!TientEnCp1252(utf8)) {
      Signaler();
      return Invalid;
    }
    if (mesure_ == Mesure::Utf8 && largeur_ > 0 && utf8.size() > static_cast<size_t>(largeur_))
      return Invalid;
    return Acceptable;
  }

 private:
  // once the box has undone the change: no box opens in the middle of its edit
  void Signaler() const {
    if (enAttente_) return;
    enAttente_ = true;
    QMetaObject::invokeMethod(
        &e_,
        [this] {
          enAttente_ = false;
          m_.Avertir(
              cp("Ce caractère ne peut pas être enregistré (émoji ou signe hors du jeu de caractères de la "
                 "feuille).\rLe texte reste tel qu'il était."));
        },
        Qt::QueuedConnection);
  }

  QLineEdit& e_;
  MessageService& m_;
  int largeur_;
  Mesure mesure_;
  mutable bool enAttente_ = false;
};

}  // namespace

void ChampStocke(QLineEdit& e, MessageService& m, int largeur, Mesure mesure) {
  // every character the code page holds is one character of the box
  if (largeur > 0) e.setMaxLength(largeur);
  e.setValidator(new ValidateurStocke(e, m, largeur, mesure));
}

void ChampStocke(QLineEdit& e, MessageService& m, const Table& t, std::string_view colonne) {
  ChampStocke(e, m, t.FieldWidth(colonne));
}

}  // namespace talvo
