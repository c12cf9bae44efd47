#pragma once
// Helpers of the roads a user goes through: an Internet that is always there, and the answer to a
// modal window given once it is the active one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <functional>
#include <memory>

#include "platform/clock.h"

namespace talvo::test {

class EnLigne : public talvo::EtatReseau {
 public:
  bool ConnexionInternet() const override { return true; }
};

// Runs f on the modal window of type T once it is the active one (polled; gives up after 20 s).
template <class T>
void Quand(std::function<void(T&)> f) {
  auto* t = new QTimer;
  auto essais = std::make_shared<int>(0);
  QObject::connect(t, &QTimer::timeout, [t, f, essais] {
    if (++*essais > 1000) {
      t->deleteLater();
      ADD_FAILURE() << "window never shown";
      return;
    }
    auto* w = qobject_cast<T*>(QApplication::activeModalWidget());
    if (w == nullptr || !w->isVisible()) return;
    t->stop();
    t->deleteLater();
    f(*w);
  });
  t->start(20);
}

}  // namespace talvo::test
