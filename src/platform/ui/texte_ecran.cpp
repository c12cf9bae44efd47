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

QString CheminEcran(const std::filesystem::path& p) { return QString::fromStdU16String(p.u16string()); }

std::filesystem::path CheminSaisi(const QString& s) { return std::filesystem::path(s.toStdU16String()); }

}  // namespace talvo
