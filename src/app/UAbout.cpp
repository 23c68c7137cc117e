/*
 * Builds a small fixed-size dialog that shows the program's identification texts and links to the
 * home page. The constructor creates and arranges the controls but leaves the value labels
 * unfilled; showEvent fills them through show_values each time the dialog appears. The language
 * version is read through a reference to the application state, so a language loaded between two
 * showings is picked up without rebuilding the dialog.
 */
#include "app/UAbout.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/app_resources.h"
#include "gui/clickable_label.h"
#include "gui/control.h"
#include "gui/control_texts.h"
#include "gui/links.h"
#include "gui/qt_text.h"
#include "gui/title_band.h"
#include "options/version_check.h"

// Only a reference to the state is kept, so `app` must outlive the dialog.
TFAbout::TFAbout(const AppState& app, QWidget* parent) : QDialog(parent), app_(app)
{
    setObjectName(QStringLiteral("FAbout"));
    setWindowTitle(QStringLiteral("About"));
    Image2 = control<ClickableLabel>(this, "Image2");
    // Passing the device pixel ratio yields an 80 by 80 logical pixel logo that stays sharp on
    // scaled screens.
    Image2->setPixmap(app_icon(QStringLiteral("logo")).pixmap(QSize(80, 80), devicePixelRatioF()));
    Image2->setAlignment(Qt::AlignCenter);
    Label2 = control<QLabel>(this, "Label2");
    style_grey_bold(Label2);
    Label9 = control<QLabel>(this, "Label9");
    Label10 = control<QLabel>(this, "Label10");
    Label12 = control<QLabel>(this, "Label12");
    Label7 = control<QLabel>(this, "Label7");
    Label4 = link_label(this, "Label4");
    // The address is escaped because it sits inside an HTML attribute. The two-argument arg()
    // replaces both markers in one pass, so a percent sequence in the address is not taken for a
    // marker.
    Label4->setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(to_qt(home_page_url()).toHtmlEscaped(), maker_address()));
    Btn_OK = control<QPushButton>(this, "Btn_OK");
    Btn_OK->setText(QStringLiteral("OK"));
    Btn_OK->setDefault(true);
    // The window's texts are not translated, and neither are the names it gives.
    set_accessible_name(Label4, maker_address());
    set_accessible_name(Btn_OK, Btn_OK->text());

    auto* values = new QGridLayout;
    values->setVerticalSpacing(2);
    auto* heading = new QLabel(QStringLiteral("Software Velmarion "), this);
    style_grey_bold(heading);
    values->addWidget(heading, 0, 0, 1, 2);
    values->addWidget(Label2, 1, 0, 1, 2);
    const std::pair<const char*, QLabel*> rows[] = {
        {"Version :", Label10}, {"Software Code : ", Label9}, {"Document Code :", Label12}, {"Language Ver :", Label7}};
    // Rows 0 and 1 hold the heading and the description across both columns, so the captioned
    // values take rows 2 to 5.
    int row = 2;
    for (const auto& [caption, value] : rows) {
        values->addWidget(new QLabel(QString::fromLatin1(caption), this), row, 0);
        // The row advances only here, after caption and value have both used it.
        values->addWidget(value, row++, 1);
    }
    values->setColumnStretch(1, 1);

    auto* top = new QHBoxLayout;
    top->addWidget(Image2, 0, Qt::AlignTop);
    top->addSpacing(10);
    top->addLayout(values, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Label4);
    bottom->addStretch();
    bottom->addWidget(Btn_OK);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->setSpacing(4);
    layout->addLayout(top);
    layout->addStretch();
    layout->addLayout(bottom);
    setFixedSize(435, 162);

    connect(Btn_OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(Image2, &ClickableLabel::clicked, this, [] { open_in_browser(to_qt(home_page_url())); });
}

void TFAbout::showEvent(QShowEvent* event)
{
    // Runs before the base class handles the event, so the labels have their texts when the dialog
    // appears.
    show_values();
    QDialog::showEvent(event);
}

void TFAbout::show_values()
{
    Label2->setText(to_qt(Software_Description));
    Label9->setText(to_qt(Software_Code));
    Label10->setText(to_qt(Software_Version));
    Label12->setText(to_qt(Document_Code));
    Label7->setText(to_qt(app_.lang.version));
}
