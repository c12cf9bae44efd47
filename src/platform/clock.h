#pragma once
// Time, tick counts, the network state and the random series, injectable so tests can set them.
#include <cstdint>

namespace talvo {

class Horloge {
 public:
  virtual ~Horloge() = default;
  virtual double Maintenant() const = 0;        // date-time: days since 30/12/1899, time as fraction
  virtual uint32_t TickCount() const = 0;       // milliseconds, wraps at 2^32
  static Horloge& Systeme();                    // the real clock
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
  virtual int Suivant(int borne) = 0;  // 0 <= n < borne
};

}  // namespace talvo
