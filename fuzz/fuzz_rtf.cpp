// Rich text of any bytes read into a text document, then written back and read again.
#include <QGuiApplication>
#include <QTextDocument>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "drawing/rtf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static int argc = 1;
  static char nom[] = "fuzz_rtf";
  static char* argv[] = {nom, nullptr};
  static QGuiApplication* app = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return new QGuiApplication(argc, argv);
  }();
  (void)app;
  QTextDocument doc;
  talvo::dessin::LireRTF(std::string(reinterpret_cast<const char*>(data), size), doc);
  const std::string ecrit = talvo::dessin::EcrireRTF(doc);
  QTextDocument relu;
  talvo::dessin::LireRTF(ecrit, relu);
  if (relu.toPlainText() != doc.toPlainText()) std::abort();  // the writer keeps every character
  return 0;
}
