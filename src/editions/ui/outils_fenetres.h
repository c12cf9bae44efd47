#pragma once
// Small pieces the mailing and transfer windows share.
#include <QString>
#include <QToolButton>
#include <variant>

#include "platform/table.h"

namespace talvo::fenetres {

// A toolbar button named for tests, with its caption and hint (UTF-8).
inline QToolButton* BoutonOutil(const char* nom, const char* texte, const char* bulle = nullptr) {
  auto* b = new QToolButton;
  b->setObjectName(nom);
  b->setText(QString::fromUtf8(texte));
  if (bulle != nullptr) b->setToolTip(QString::fromUtf8(bulle));
  return b;
}

// A boolean cell that is set and true.
inline bool Vrai(const Value& v) { return std::holds_alternative<bool>(v) && std::get<bool>(v); }

}  // namespace talvo::fenetres
