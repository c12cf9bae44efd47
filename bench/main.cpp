// One widget application for the whole run, made before the first benchmark and ended after the
// last: benchmarks that draw, print or open windows all use it, in any order and any filter.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  int argcQt = 1;
  char* argvQt[] = {argv[0], nullptr};
  QApplication app(argcQt, argvQt);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
