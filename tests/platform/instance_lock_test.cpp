/*
 * Takes a named lock and uses forked children to see whether another process can get it, while it
 * is held and after it is released.
 */
#include "platform/instance_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

using namespace talvo;

namespace {

// Whether another process can take the lock of that name now.
bool LibrePourUnAutre(const std::string& nom) {
  const pid_t pid = ::fork();
  // _exit ends the child at once, without running the parent's test code or exit handlers.
  if (pid == 0) ::_exit(InstanceLock::Acquire(nom) ? 0 : 1);
  int etat = 0;
  ::waitpid(pid, &etat, 0);
  return WIFEXITED(etat) && WEXITSTATUS(etat) == 0;
}

}  // namespace

TEST(InstanceLock, HeldUntilDestructionAcrossProcesses) {
  // The process id and random number keep simultaneous runs apart.
  const std::string nom =
      "TALVO-test-" + std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}());
  {
    auto verrou = InstanceLock::Acquire(nom);
    ASSERT_NE(verrou, nullptr);
    EXPECT_FALSE(LibrePourUnAutre(nom));
    EXPECT_TRUE(LibrePourUnAutre(nom + "-autre"));
  }
  EXPECT_TRUE(LibrePourUnAutre(nom));
  auto encore = InstanceLock::Acquire(nom);
  EXPECT_NE(encore, nullptr);
}
