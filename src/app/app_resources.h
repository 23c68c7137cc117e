#pragma once
// The program's own pictures, drawn as SVG and compiled into the program (src/app/icons).
#include <QIcon>

// The icon `:/icons/<name>.svg`; a null icon when there is none of that name.
QIcon app_icon(const QString& name);
