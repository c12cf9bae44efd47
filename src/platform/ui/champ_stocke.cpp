#include "platform/ui/champ_stocke.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QValidator>
#include <algorithm>
#include <memory>

#include "platform/cp1252.h"
#include "platform/messages.h"
#include "platform/table.h"

namespace talvo {

namespace {

void AvertirCaractere(MessageService& m) {
  m.Avertir(
      cp("Ce caractère ne peut pas être enregistré (émoji ou signe hors du jeu de caractères de la "
         "feuille).\rLe texte reste tel qu'il était."));
}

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
          AvertirCaractere(m_);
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

void ChampStocke(QPlainTextEdit& e, MessageService& m) {
  // the last text the code page holds, and whether a check is already on its way
  auto garde = std::make_shared<QString>(e.toPlainText());
  auto enAttente = std::make_shared<bool>(false);
  QObject::connect(&e, &QPlainTextEdit::textChanged, &e, [&e, &m, garde, enAttente] {
    if (TientEnCp1252(e.toPlainText().toStdString())) {
      *garde = e.toPlainText();
      return;
    }
    if (*enAttente) return;
    *enAttente = true;
    // once the edit is over: the note goes back to what it was, the cursor where the typing began
    QMetaObject::invokeMethod(
        &e,
        [&e, &m, garde, enAttente] {
          *enAttente = false;
          if (TientEnCp1252(e.toPlainText().toStdString())) return;
          const qsizetype ajout = e.toPlainText().size() - garde->size();
          const int curseur =
              static_cast<int>(std::clamp<qsizetype>(e.textCursor().position() - ajout, 0, garde->size()));
          e.setPlainText(*garde);
          QTextCursor c = e.textCursor();
          c.setPosition(curseur);
          e.setTextCursor(c);
          AvertirCaractere(m);
        },
        Qt::QueuedConnection);
  });
}

}  // namespace talvo
