#pragma once
// Controls are created through control<W>() so that the member name and the objectName never drift
// apart: tests find a control by the name the rest of the code uses.
#include <QString>
#include <QWidget>

template <class W>
W* control(QWidget* parent, const char* name)
{
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}
