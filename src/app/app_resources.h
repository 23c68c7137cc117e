#pragma once
// The program's own pictures, drawn as SVG and compiled into the program (src/app/icons), with their
// pixels drawn from them at build time at the sizes the windows show.
#include <QIcon>

// The icon `:/icons/<name>.svg`; a null icon when there is none of that name. At a size drawn at build
// time it shows those pixels, at any other size the SVG: the same pixels either way.
QIcon app_icon(const QString& name);

// The pixels the build drew from the picture `name` at `size` pixels square (as a QIcon of its SVG
// draws them); a null pixmap when the build drew none at that size.
QPixmap app_icon_pixels(const QString& name, int size);
