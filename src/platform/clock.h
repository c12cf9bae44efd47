#pragma once
// Time, tick counts, the network state and the random series, injectable so tests can set them.
#include <cstdint>
#include <random>

namespace talvo {

class Horloge {
 public:
  virtual ~Horloge() = default;
  virtual double Maintenant() const = 0;   // date-time: days since 30/12/1899, time as fraction
  virtual uint32_t TickCount() const = 0;  // milliseconds, wraps at 2^32
  static Horloge& Systeme();               // the real clock
};

class HorlogeTest : public Horloge {
 public:
  double Maintenant() const override { return now; }
  uint32_t TickCount() const override { return ticks; }
  double now = 46000.5;
  uint32_t ticks = 0;
};

class EtatReseau {
 public:
  virtual ~EtatReseau() = default;
  virtual bool ConnexionInternet() const = 0;
};

class Aleatoire {
 public:
  virtual ~Aleatoire() = default;
  virtual int Suivant(int borne) = 0;  // 0 <= n < borne (0 when borne <= 0)
};

// A series from a seed: the start-up seeds it with the time, tests with a number of their own.
class SerieAleatoire : public Aleatoire {
 public:
  explicit SerieAleatoire(uint32_t graine) : moteur_(graine) {}
  int Suivant(int borne) override {
    if (borne <= 0) return 0;
    return static_cast<int>(moteur_() % static_cast<uint32_t>(borne));
  }

 private:
  std::mt19937 moteur_;
};

}  // namespace talvo
