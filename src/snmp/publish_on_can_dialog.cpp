/*
 * Previews and writes the CAN objects that chosen SNMP rules would add, and hooks this window into
 * the grid's menu. Set_Lang, the PDO/SDO choice and the final accept all go through show_plan,
 * which replaces plan_ and redraws the list, the problem text and the OK button from it. Nothing
 * is written until accept, which plans once more under the folder lock, saves that plan, closes
 * the window and only then emits published with the first new row.
 */
#include "snmp/publish_on_can_dialog.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <set>

#include "common/file_io.h"
#include "gui/control.h"
#include "gui/control_texts.h"
#include "gui/grid/grid_view.h"
#include "gui/prompts.h"
#include "gui/qt_text.h"
#include "lang/messages.h"

PublishOnCanDialog::PublishOnCanDialog(const Language& lang, const ProjectFiles& files, const SnmpTable& rules,
                                       std::vector<int> rule_rows, QWidget* parent)
    : QDialog(parent), lang_(lang), files_(files), rules_(rules), rule_rows_(std::move(rule_rows))
{
    setObjectName(QStringLiteral("FPublishOnCan"));
    resize(560, 300);
    RB_PDO = control<QRadioButton>(this, "RB_PDO");
    RB_SDO = control<QRadioButton>(this, "RB_SDO");
    RB_PDO->setChecked(true);
    LV_Preview = control<QTreeWidget>(this, "LV_Preview");
    LV_Preview->setColumnCount(4);
    LV_Preview->setRootIsDecorated(false);
    LV_Preview->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    L_Problem = control<QLabel>(this, "L_Problem");
    L_Problem->setWordWrap(true);
    Btn_OK = control<QPushButton>(this, "Btn_OK");
    Btn_Cancel = control<QPushButton>(this, "Btn_Cancel");

    auto* choice = new QHBoxLayout;
    choice->addWidget(RB_PDO);
    choice->addWidget(RB_SDO);
    choice->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Btn_OK);
    buttons->addWidget(Btn_Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choice);
    layout->addWidget(LV_Preview, 1);
    layout->addWidget(L_Problem);
    layout->addLayout(buttons);

    // One connection covers both buttons: they exclude each other, so choosing SDO also toggles
    // PDO off. Connecting SDO as well would plan twice for each change. The connection comes after
    // setChecked(true), so no plan is made before the other widgets exist.
    connect(RB_PDO, &QRadioButton::toggled, this, &PublishOnCanDialog::show_plan);
    connect(Btn_OK, &QPushButton::clicked, this, &PublishOnCanDialog::accept);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Must come last: it ends in show_plan, which makes the first plan and uses the widgets
    // created above.
    Set_Lang();
}

void PublishOnCanDialog::Set_Lang()
{
    setWindowTitle(text_of(lang_, msg::publish_title));
    const std::pair<QAbstractButton*, int> buttons[] = {{RB_PDO, msg::publish_as_pdo}, {RB_SDO, msg::publish_as_sdo},
                                                        {Btn_OK, msg::snmp_ok}, {Btn_Cancel, msg::snmp_cancel}};
    for (const auto& [button, message] : buttons) {
        button->setText(text_of(lang_, message));
        set_accessible_name(button, button->text());
    }
    // The second heading reuses the row text without its placeholder: a text such as "Row %1"
    // becomes "Row".
    LV_Preview->setHeaderLabels({text_of(lang_, msg::publish_list), text_of(lang_, msg::row_number).remove(QStringLiteral("%1")).trimmed(),
                                 text_of(lang_, msg::publish_identifier), text_of(lang_, msg::publish_bytes)});
    set_accessible_name(LV_Preview, windowTitle());
    show_plan();
}

void PublishOnCanDialog::show_plan()
{
    plan_ = plan_can_publication(files_, rules_, rule_rows_, RB_PDO->isChecked() ? PublishAs::pdo : PublishAs::sdo);
    LV_Preview->clear();
    for (const PublishedRow& row : plan_.publication.rows) {
        QString bytes;
        // Joins the addresses with commas and no trailing one: 100 and 101 give "100,101".
        for (const int address : row.addresses) bytes += (bytes.isEmpty() ? QString() : QStringLiteral(",")) + QString::number(address);
        new QTreeWidgetItem(LV_Preview, {to_qt(table_words(lang_, row.table)), QString::number(row.row), to_qt(row.key), bytes});
    }
    // The first reason found wins, in the order the plan is made: a file that could not be read,
    // rows that did not fit, then the check of the changed table. A plan with no rows and no
    // reason hides the label but still leaves OK disabled.
    std::string problem = plan_.error;
    if (problem.empty() && plan_.publication.failure) problem = add_failure_text(*plan_.publication.failure, lang_);
    if (problem.empty() && plan_.check) problem = compose(*plan_.check, lang_);
    L_Problem->setText(to_qt(problem));
    L_Problem->setVisible(!problem.empty());
    Btn_OK->setEnabled(plan_.ready());
}

void PublishOnCanDialog::accept()
{
    if (!plan_.ready()) return;
    Status saved;
    {
        // The files may have changed since the preview: plan again under the lock, then write.
        const FolderLock lock(files_.PDO.parent_path());
        show_plan();
        if (!plan_.ready()) return;
        saved = save_can_publication(files_, plan_);
    }
    // The lock's block has ended here, so the folder is not held while the message waits for the
    // user.
    if (!saved) {
        tell(this, to_qt(saved.error));
        return;
    }
    QDialog::accept();
    // A ready plan has at least one row, so front() is valid. The window may delete itself on
    // closing, but Qt defers that to the event loop, so plan_ can still be read here.
    const PublishedRow& first = plan_.publication.rows.front();
    emit published({first.table, first.row});
}

void add_publish_on_can_action(QMenu& menu, QWidget* parent, GridView& rules, const Language& lang,
                               const ProjectFiles& files, std::function<void(const TableRow&)> open_row)
{
    QAction* action = menu.addAction(text_of(lang, msg::publish_on_can));
    action->setObjectName(QStringLiteral("Act_PublishOnCan"));
    // The grid and the language are captured by reference and must outlive the action; `files` and
    // `open_row` are copied.
    QObject::connect(action, &QAction::triggered, parent, [parent, &rules, &lang, files, open_row] {
        rules.finish_editing();
        // A set, because several selected cells may share a row: cells in rows 3, 3 and 1 give
        // rows 1 and 3, each once and in grid order.
        std::set<int> rows;
        for (const CellPosition& cell : rules.selected_cells()) rows.insert(cell.row);
        auto* window = new PublishOnCanDialog(lang, files, SnmpTable{rules.grid()}, {rows.begin(), rows.end()}, parent);
        window->setAttribute(Qt::WA_DeleteOnClose);
        if (open_row)
            // After the window has gone: the editor opens as a window of its own.
            QObject::connect(window, &PublishOnCanDialog::published, parent, [open_row](const TableRow& first) {
                // `first` refers to a temporary of the emit, so the timer's lambda takes a copy.
                QTimer::singleShot(0, [open_row, first] { open_row(first); });
            });
        window->show();
    });
}
