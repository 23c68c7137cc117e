/*
 * Makes QLabels work as links for both mouse and keyboard. A click, or a key caught by the
 * LinkKeys filter, ends in the label's linkActivated signal, and the slot connected at creation
 * opens the browser or runs an action. Creating a label and giving it its text are separate steps;
 * until a text with an anchor is set, the filter finds no target and lets the keys through.
 */
#include "gui/links.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QLabel>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>

#include "gui/control.h"
#include "gui/qt_text.h"
#include "lang/language.h"
#include "lang/messages.h"
#include "options/version_check.h"

namespace {
// The target of the first link a label shows; empty when it shows none.
QString first_link_target(const QLabel* label)
{
    // Parsing the text as HTML yields the target as Qt reads it, with entities such as &amp;
    // already decoded, which a plain text search would not do.
    QTextDocument document;
    document.setHtml(label->text());
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            if (QString target = fragment.fragment().charFormat().anchorHref(); !target.isEmpty()) return target;
    return {};
}

// Enter, Return and Space open the link of a focused link label. Tab alone only reaches the label, and
// a dialog would take Enter for its default button. Reached with Tab, the label marks its link at once,
// as a second Tab inside it would, so that the user sees where the focus is.
class LinkKeys final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) {
                const Qt::Key step = reason == Qt::TabFocusReason ? Qt::Key_Tab : Qt::Key_Backtab;
                // Posted rather than sent, so the label handles the focus event first and the key
                // arrives afterwards. The key passes this filter too, but as Tab or Backtab it
                // falls through to the label.
                QCoreApplication::postEvent(watched, new QKeyEvent(QEvent::KeyPress, step, Qt::NoModifier));
            }
            return false;
        }
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Enter on the number pad carries KeypadModifier, so that one is ignored; with Ctrl, Alt
        // or Shift held the key is not taken.
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        const int k = key->key();
        if (!plain || (k != Qt::Key_Return && k != Qt::Key_Enter && k != Qt::Key_Space)) return false;
        // The cast holds because the filter is installed only on QLabels.
        auto* label = static_cast<QLabel*>(watched);
        const QString target = first_link_target(label);
        if (target.isEmpty()) return false;
        emit label->linkActivated(target);
        // Consuming the key keeps it from reaching the dialog's default button.
        return true;
    }
};
}  // namespace

void open_in_browser(const QString& url) { QDesktopServices::openUrl(QUrl(url)); }

QString maker_address()
{
    QString address = to_qt(maker_url());
    // The match ignores case, and only the matching prefix is cut off, 7 or 8 characters.
    for (const QLatin1String scheme : {QLatin1String("http://"), QLatin1String("https://")})
        if (address.startsWith(scheme, Qt::CaseInsensitive)) return address.mid(scheme.size());
    return address;
}

void show_download_link(QLabel* label, std::string_view link_text)
{
    label->setTextFormat(Qt::RichText);
    // Escaping comes before the anchor is built: "A & B" goes in as "A &amp; B", while the
    // anchor's own tags stay markup.
    label->setText(to_qt(download_link(from_qt(to_qt(link_text).toHtmlEscaped()))));
}

QLabel* link_label(QWidget* parent, const char* name)
{
    auto* label = control<QLabel>(parent, name);
    label->setTextFormat(Qt::RichText);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // If the label opened links itself, it would not emit linkActivated and the slot below would
    // not run.
    label->setOpenExternalLinks(false);
    // The label owns the filter, so both go together.
    label->installEventFilter(new LinkKeys(label));
    QObject::connect(label, &QLabel::linkActivated, label, [](const QString& target) { open_in_browser(target); });
    return label;
}

QLabel* action_link_label(QWidget* parent, const char* name, std::function<void()> action)
{
    auto* label = control<QLabel>(parent, name);
    label->setTextFormat(Qt::RichText);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    label->setOpenExternalLinks(false);
    label->installEventFilter(new LinkKeys(label));
    // The lambda keeps its own copy of `action` for as long as the connection lasts, so whatever
    // the action refers to must live as long as the label.
    QObject::connect(label, &QLabel::linkActivated, label, [action = std::move(action)](const QString&) { action(); });
    return label;
}

void show_action_link(QLabel* label, const QString& sentence, const QString& link_text)
{
    // The "#" is never opened, but it must not be empty: LinkKeys ignores a link without a target.
    label->setText(sentence.toHtmlEscaped() + QStringLiteral(" <a href=\"#\">") + link_text.toHtmlEscaped() +
                   QStringLiteral("</a>"));
    // Set as plain text, without the escaping, so that no entities or tags are read out.
    label->setAccessibleName(sentence + QLatin1Char(' ') + link_text);
}

void show_check_warnings_line(QLabel* label, int warnings, const Language& lang)
{
    label->setVisible(warnings > 0);
    // Hidden, the line is no Tab stop.
    label->setFocusPolicy(warnings > 0 ? Qt::StrongFocus : Qt::NoFocus);
    // At zero the label is already hidden and keeps its earlier text.
    if (warnings == 0) return;
    const std::string parts[] = {std::to_string(warnings)};
    show_action_link(label, to_qt(fill_placeholders(lang.text(msg::check_warning_count), parts)),
                     to_qt(lang.text(msg::check_show)));
}
