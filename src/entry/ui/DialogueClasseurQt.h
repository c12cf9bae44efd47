#pragma once
// What the header dialog asks of the windows when it saves: the save dialog of a new binder file,
// and the binder tabs of an open hyper-binder (given by the main window as two functions).
#include <QWidget>
#include <functional>

#include "entry/entete.h"

class DialogueClasseurQt : public ContexteEntete {
 public:
  explicit DialogueClasseurQt(QWidget* parent = nullptr) : parent_(parent) {}

  std::optional<std::filesystem::path> ChoisirFichierClasseur(const std::string& titre,
                                                              const std::filesystem::path& dossier,
                                                              const std::string& nom,
                                                              const std::string& filtre) override;
  int NombreClasseursHyper() override { return NombreClasseurs ? NombreClasseurs() : 0; }
  void NommerOngletClasseurVide(const std::string& nomFichier) override {
    if (NommerOngletVide) NommerOngletVide(nomFichier);
  }

  std::function<int()> NombreClasseurs;                      // binders of the hyper-binder strip
  std::function<void(const std::string&)> NommerOngletVide;  // code page 1252 file name

 private:
  QWidget* parent_;
};
