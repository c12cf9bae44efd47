/*
 * Supplies the real clock: local date-time as a day count, and a millisecond tick for measuring
 * intervals.
 */
#include "platform/clock.h"

#include <chrono>
#include <ctime>

namespace talvo {
namespace {

class HorlogeSysteme : public Horloge {
 public:
  double Maintenant() const override {
    using namespace std::chrono;
    const auto maintenant = system_clock::now();
    const std::time_t t = system_clock::to_time_t(maintenant);
    std::tm local{};
    localtime_r(&t, &local);
    // local wall time as seconds since 1970, then days since 30/12/1899 (25569 days before 1970)
    const int64_t secondes = static_cast<int64_t>(t) + local.tm_gmtoff;
    const auto ms = duration_cast<milliseconds>(maintenant.time_since_epoch()).count() % 1000;
    // Noon on 2 January 1970, local time, is 129600 seconds, or 1.5 days, giving 25570.5.
    return 25569.0 +
           (static_cast<double>(secondes) + static_cast<double>(ms < 0 ? ms + 1000 : ms) / 1000.0) / 86400.0;
  }
  uint32_t TickCount() const override {
    using namespace std::chrono;
    // The steady clock is not moved by changes to the system time, so tick differences measure
    // elapsed time.
    const auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    return static_cast<uint32_t>(static_cast<uint64_t>(ms));  // wraps at 2^32
  }
};

}  // namespace

Horloge& Horloge::Systeme() {
  // Built on the first call and shared by all callers, who do not own it.
  static HorlogeSysteme horloge;
  return horloge;
}

}  // namespace talvo
