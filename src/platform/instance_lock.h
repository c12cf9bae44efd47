#pragma once
// The single-instance lock: held from acquisition to destruction.
#include <memory>
#include <string>

namespace talvo {

class InstanceLock {
 public:
  // nullptr when another process holds the lock of that name (or it cannot be taken).
  static std::unique_ptr<InstanceLock> Acquire(const std::string& name);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

 private:
  explicit InstanceLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace talvo
