#pragma once
// Pieces shared by the pickers and export windows: a check-list line and the tool bar of an export.
#include <QString>

class QListWidget;
class QListWidgetItem;
class QToolButton;
class QVBoxLayout;
class QWidget;

// A line that can be ticked, unticked at first.
QListWidgetItem* AjouterLigneCochable(QListWidget* liste, const QString& texte);
// "BTNexport" with its text and "BTNfermer" "Fermeture de la fenêtre", side by side at the top.
void BarreExport(QWidget* fenetre, QVBoxLayout* l, const QString& exporter, QToolButton** BTNexport,
                 QToolButton** BTNfermer);
