#pragma once
// A toolbar button of a window: its object name, its caption and its hint (UTF-8 source texts).
class QToolButton;
class QWidget;

namespace talvo {

QToolButton* BoutonOutil(QWidget* parent, const char* nom, const char* texte, const char* bulle);

}  // namespace talvo
