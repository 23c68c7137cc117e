#pragma once
// The program's own pictures, drawn as SVG and compiled into the program (src/app/icons), with PNGs
// drawn from them at build time at the sizes the windows show.
#include <QIcon>

// The icon `:/icons/<name>.svg`; a null icon when there is none of that name. At a size drawn at build
// time it shows that PNG, at any other size the SVG: the same pixels either way.
QIcon app_icon(const QString& name);
