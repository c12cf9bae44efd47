#pragma once
// Slides captured from the print preview for the slideshow of the public displays: JPEG pictures in
// TALVOdiapos under the data root.
#include <QImage>
#include <QPoint>
#include <filesystem>
#include <string>

#include "platform/status.h"

namespace talvo::editions {

// File of a slide whose name was typed or chosen in any folder: the bare name, without its
// extension, made a valid file name, plus ".jpg", in TALVOdiapos (chosen folder ignored).
std::filesystem::path CheminDiapo(const std::filesystem::path& racine,
                                  const std::filesystem::path& nomChoisi);
Status EnregistrerDiapo(const std::filesystem::path& chemin, const QImage& image);

// The picture of the rectangle drawn from debut to fin on the page shown: one pixel inside the
// start corner, width and height less 2, at the origin of a picture of the rectangle's size. Null
// when the rectangle was drawn up or to the left.
QImage CaptureDiapo(const QImage& page, QPoint debut, QPoint fin);

}  // namespace talvo::editions
