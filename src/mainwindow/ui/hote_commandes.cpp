/*
 * Keeps the window's commands in a map by name and runs them, and gives the command families short
 * ways to the run's services and to work done with the timer stopped. Registration has to come
 * first: running an unknown name does nothing and returns false.
 */
#include "mainwindow/ui/hote_commandes.h"

#include <QTimer>

#include "mainwindow/ui/services_application.h"
#include "platform/cp1252.h"
#include "platform/messages.h"

void RegistreCommandes::Ajouter(const std::string& nom, Commande c) {
  if (commandes_.emplace(nom, std::move(c)).second) return;
  doublons_.push_back(nom);
#ifndef NDEBUG
  // a programming error, shown at start-up in debug builds
  messages_.Erreur(talvo::cp("Commande enregistrée deux fois : ") + nom);
#endif
}

bool RegistreCommandes::Executer(const std::string& nom) const {
  const auto it = commandes_.find(nom);
  if (it == commandes_.end()) return false;
  // a copy: the command may change the table while it runs
  const Commande c = it->second;
  c();
  return true;
}

talvo::ServicesServeur& HoteCommandes::Serveur() { return Services().Serveur(); }

TFchoixEpreuveDivision& HoteCommandes::ChoixEpreuveDivision() { return Services().ChoixEpreuveDivision(); }

TFidentificationZudorud& HoteCommandes::IdentificationOrganisme() {
  return Services().IdentificationOrganisme();
}

void HoteCommandes::SansTimer(const std::function<void()>& f) {
  QTimer& t = Minuterie();
  // Nested calls work: an inner one finds the timer stopped and leaves the restart to the outer
  // one.
  const bool actif = t.isActive();
  t.stop();
  f();
  if (actif) t.start();
}
