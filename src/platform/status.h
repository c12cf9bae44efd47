#pragma once
// Result of an operation that can fail for a reason the user may be told.
#include <string>
#include <utility>

namespace talvo {

struct Status {
  bool ok = true;
  std::string message;  // readable reason (code page 1252), empty when ok

  static Status Ok() { return {}; }
  static Status Fail(std::string why) { return {false, std::move(why)}; }
  explicit operator bool() const { return ok; }
};

}  // namespace talvo
