/*
 * Builds the title band as a vertical stack of code label, description label and sunken line, and
 * holds the two text styles. Both styles start from the label's own font, so its family stays, and
 * end with the same grey.
 */
#include "gui/title_band.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

#include "state/product.h"
#include "gui/control.h"
#include "gui/qt_text.h"

namespace {
const QColor title_grey(0x6e, 0x6e, 0x6e);

// Changes a copy of the label's palette and sets it back, so the other colour roles keep their
// values.
void paint_grey(QLabel* label)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, title_grey);
    label->setPalette(palette);
}
}  // namespace

void style_software_code(QLabel* label, int pixel_size)
{
    QFont font = label->font();
    font.setPixelSize(pixel_size);
    font.setBold(true);
    label->setFont(font);
    paint_grey(label);
}

void style_grey_bold(QLabel* label)
{
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    paint_grey(label);
}

TitleBand::TitleBand(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("P_Title"));
    L_SW_Code = control<QLabel>(this, "L_SW_Code");
    L_SW_Desc = control<QLabel>(this, "L_SW_Desc");
    L_SW_Code->setText(to_qt(Software_Code));
    style_software_code(L_SW_Code, 22);
    style_grey_bold(L_SW_Desc);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    auto* layout = new QVBoxLayout(this);
    // No bottom margin: the line closes the band at its lower edge.
    layout->setContentsMargins(12, 6, 12, 0);
    layout->setSpacing(2);
    layout->addWidget(L_SW_Code);
    layout->addWidget(L_SW_Desc);
    layout->addSpacing(4);
    layout->addWidget(line);
}

void TitleBand::set_description(const QString& text) { L_SW_Desc->setText(text); }
