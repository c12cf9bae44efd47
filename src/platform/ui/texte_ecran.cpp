#include "platform/ui/texte_ecran.h"

#include "platform/cp1252.h"

namespace talvo {

QString VersEcran(const std::string& cp1252) { return QString::fromStdString(Cp1252VersUtf8(cp1252)); }

QString TexteEcran(const std::string& cp1252) {
  QString s = VersEcran(cp1252);
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return s;
}

std::string Stocke(const QString& s) { return Utf8VersCp1252(s.toStdString()); }

// The file system's names are bytes: a name that is not UTF-8 (written in the code page by an older
// version) is shown as its code page reads, never refused.
QString CheminEcran(const std::filesystem::path& p) {
  return QString::fromStdString(Utf8Lisible(p.string()));
}

// UTF-8 through Qt, which writes a lone surrogate as a replacement character instead of failing.
std::filesystem::path CheminSaisi(const QString& s) { return std::filesystem::path(s.toStdString()); }

}  // namespace talvo
