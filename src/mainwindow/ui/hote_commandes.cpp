#include "mainwindow/ui/hote_commandes.h"

#include <QTimer>

#include "platform/cp1252.h"
#include "platform/messages.h"

void PasEncoreDisponible(talvo::MessageService& messages) {
  messages.Informer(talvo::cp("Cette fonction n'est pas encore disponible."));
}

void RegistreCommandes::Ajouter(const std::string& nom, Commande c) { commandes_[nom] = std::move(c); }

void RegistreCommandes::AVenir(const std::string& nom, Refus refus) {
  commandes_[nom] = [this, refus = std::move(refus)] {
    if (refus && refus()) return;
    PasEncoreDisponible(messages_);
  };
}

bool RegistreCommandes::Executer(const std::string& nom) const {
  const auto it = commandes_.find(nom);
  if (it == commandes_.end()) return false;
  // a copy: the command may change the table while it runs
  const Commande c = it->second;
  c();
  return true;
}

void HoteCommandes::SansTimer(const std::function<void()>& f) {
  QTimer& t = Minuterie();
  const bool actif = t.isActive();
  t.stop();
  f();
  if (actif) t.start();
}
