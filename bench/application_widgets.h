#pragma once
// Widgets need a QApplication; one made by another benchmark (a QGuiApplication) cannot serve.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <memory>

// false: the benchmark is skipped with the reason. app: the application made here, empty when one
// existed already.
inline bool ApplicationWidgets(benchmark::State& state, std::unique_ptr<QApplication>& app) {
  if (QCoreApplication::instance() && !qobject_cast<QApplication*>(QCoreApplication::instance())) {
    state.SkipWithError("a non-widget application object exists already");
    return false;
  }
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static int argc = 1;
  static char nom[] = "talvo_bench";
  static char* argv[] = {nom, nullptr};
  if (!QCoreApplication::instance()) app = std::make_unique<QApplication>(argc, argv);
  return true;
}
