/*
 * Turns a rectangle of a page picture into a slide and stores it as a JPEG under the data root.
 * The three functions share no state: the caller cuts the picture, builds the path and then saves.
 */
#include "editions/diapo.h"

#include <QBuffer>
#include <QPainter>

#include "core/fichiers.h"
#include "core/texte.h"
#include "platform/atomic_file.h"
#include "platform/paths.h"

namespace talvo::editions {

std::filesystem::path CheminDiapo(const std::filesystem::path& racine,
                                  const std::filesystem::path& nomChoisi) {
  // only the bare name counts: its folder part is dropped
  const std::string nom = TexteChemin(nomChoisi.filename().stem());
  return racine / "TALVOdiapos" / NomFichierSur(NomFichierValide(nom) + ".jpg");
}

// The picture is encoded in memory first, so a failed encoding leaves a file already at that path
// untouched.
Status EnregistrerDiapo(const std::filesystem::path& chemin, const QImage& image) {
  if (image.isNull()) return Status::Fail("image vide");
  QByteArray octets;
  QBuffer tampon(&octets);
  tampon.open(QIODevice::WriteOnly);
  if (!image.save(&tampon, "JPG")) return Status::Fail("JPEG impossible");
  std::error_code ec;
  std::filesystem::create_directories(chemin.parent_path(), ec);
  return EcrireFichierAtomique(chemin,
                               std::string_view(octets.constData(), static_cast<size_t>(octets.size())));
}

// Drawn from (10, 10) to (110, 60), the slide is 100 x 50 and receives 98 x 48 pixels taken from
// (11, 11), leaving two white pixels at the right and bottom.
QImage CaptureDiapo(const QImage& page, QPoint debut, QPoint fin) {
  const int l = fin.x() - debut.x(), h = fin.y() - debut.y();
  if (l < 0 || h < 0 || l == 0 || h == 0) return QImage();
  QImage diapo(l, h, QImage::Format_RGB32);
  diapo.fill(Qt::white);
  QPainter p(&diapo);
  p.drawImage(QPoint(0, 0), page,
              QRect(debut.x() + 1, debut.y() + 1, std::max(l - 2, 0), std::max(h - 2, 0)));
  return diapo;
}

}  // namespace talvo::editions
