/*
 * Walks an SNMP agent from a window and turns the objects found into rules of the SNMP Manager
 * grid. browse() copies the controls and starts a worker thread, which posts its counts and its
 * result back as queued calls, so widgets and objects_ are handled on the window's thread alone.
 * show_result() keeps the objects; tree rows refer to them by index, so list and tree must be
 * replaced together. Filtering and ticking set boxes under ticking_, which keeps item_changed()
 * from answering the window's own changes. add_browsed_rules() then writes the ticked objects to
 * the grid in one change.
 */
#include "snmp/agent_browser_dialog.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "common/text.h"
#include "gui/control.h"
#include "gui/control_texts.h"
#include "gui/grid/grid_view.h"
#include "gui/prompts.h"
#include "gui/qt_text.h"
#include "lang/messages.h"
#include "snmp/walk_tree.h"

namespace {
// The columns of LV_Objects: the tree of names in the first.
enum Column { col_name, col_oid, col_type, col_value, col_access, col_count };
// An object's row holds the object's index in objects_; a group's row holds none.
constexpr int Object_Role = Qt::UserRole;

// An unset role makes toULongLong() report failure through `ok`. That is what tells a group from
// the object with index 0; the number alone would be 0 for both.
std::optional<std::size_t> object_index(const QTreeWidgetItem* item)
{
    bool ok = false;
    const qulonglong index = item->data(col_name, Object_Role).toULongLong(&ok);
    if (!ok) return std::nullopt;
    return static_cast<std::size_t>(index);
}

// A group's box says what the boxes of its shown rows say; it stays as it is when none is shown.
void show_group_state(QTreeWidgetItem* group)
{
    // A partly checked child sets both flags, so the group above it becomes partly checked too.
    // The loop ends once both are set, as no further row can change the answer.
    bool checked = false;
    bool unchecked = false;
    for (int c = 0; c < group->childCount() && !(checked && unchecked); ++c) {
        const QTreeWidgetItem* row = group->child(c);
        if (row->isHidden()) continue;
        const Qt::CheckState state = row->checkState(col_name);
        checked = checked || state != Qt::Unchecked;
        unchecked = unchecked || state != Qt::Checked;
    }
    if (!checked && !unchecked) return;
    const Qt::CheckState state = checked && unchecked ? Qt::PartiallyChecked : checked ? Qt::Checked : Qt::Unchecked;
    if (group->checkState(col_name) != state) group->setCheckState(col_name, state);
}

// Sets the boxes of the rows `group` shows, down to its objects.
void tick_shown_rows(QTreeWidgetItem* group, Qt::CheckState state)
{
    for (int c = 0; c < group->childCount(); ++c) {
        QTreeWidgetItem* row = group->child(c);
        if (row->isHidden()) continue;
        // A row without an index is a group, so the recursion reaches objects at any depth. Rows
        // the filter hides are skipped and keep their boxes.
        if (!object_index(row)) tick_shown_rows(row, state);
        if (row->checkState(col_name) != state) row->setCheckState(col_name, state);
    }
}

// Shows `item` when it is an object whose OID or name holds `wanted` (every object when it is empty) or a
// group of such objects, hides it otherwise; so for the rows below it. A shown group's box then says
// what its shown rows hold. Counts the objects shown in `shown`.
bool filter_rows(QTreeWidgetItem* item, const QString& wanted, const std::vector<WalkObject>& objects,
                 std::size_t& shown)
{
    bool show = false;
    const std::optional<std::size_t> index = object_index(item);
    if (index) {
        // The name is looked up in `objects` because the row's first column may show just the part
        // below its group, and a search for the whole name would miss there.
        show = wanted.isEmpty() || item->text(col_oid).contains(wanted, Qt::CaseInsensitive) ||
               (*index < objects.size() && to_qt(objects[*index].name).contains(wanted, Qt::CaseInsensitive));
        if (show) ++shown;
    } else {
        // The recursive call stands left of `||` so that it runs for each child. The other way
        // round, the first match would skip the remaining rows, leaving them as the last filter
        // had them and out of `shown`.
        for (int c = 0; c < item->childCount(); ++c) show = filter_rows(item->child(c), wanted, objects, shown) || show;
    }
    // isHidden() equal to `show` means the row is in the wrong state: hidden though wanted, or
    // shown though not.
    if (item->isHidden() == show) item->setHidden(!show);
    // The children are finished by now, so the box is worked out from states already up to date,
    // the innermost groups first.
    if (show && !index) show_group_state(item);
    return show;
}

// Opens the shown groups at and below `item`.
void open_shown_groups(QTreeWidgetItem* item)
{
    // A hidden group hides what is below it and an object has nothing to open, so both end the
    // descent.
    if (item->isHidden() || object_index(item)) return;
    item->setExpanded(true);
    for (int c = 0; c < item->childCount(); ++c) open_shown_groups(item->child(c));
}

// The SNMP grid's header of a column: the window names its fields as the editor's columns.
int header_of(int column) { return SNMP_Grid.columns[static_cast<std::size_t>(column)].header; }
}  // namespace

// Makes the controls, lays them out and connects them, then lets Set_Lang() fill in the texts. No
// agent is contacted before browse() runs.
AgentBrowserDialog::AgentBrowserDialog(const Language& lang, std::shared_ptr<const MibDatabase> names, QWidget* parent)
    : QDialog(parent), lang_(lang), names_(std::move(names))
{
    setObjectName(QStringLiteral("FAgentBrowser"));
    resize(720, 420);
    L_Agent = control<QLabel>(this, "L_Agent");
    E_Agent = control<QLineEdit>(this, "E_Agent");
    L_Port = control<QLabel>(this, "L_Port");
    E_Port = control<QLineEdit>(this, "E_Port");
    E_Port->setText(QStringLiteral("161"));
    L_Version = control<QLabel>(this, "L_Version");
    CB_Version = control<QComboBox>(this, "CB_Version");
    CB_Version->addItems({QStringLiteral("1"), QStringLiteral("2c")});
    CB_Version->setCurrentIndex(1);
    L_Community = control<QLabel>(this, "L_Community");
    E_Community = control<QLineEdit>(this, "E_Community");
    E_Community->setText(QStringLiteral("public"));
    L_Root = control<QLabel>(this, "L_Root");
    E_Root = control<QLineEdit>(this, "E_Root");
    E_Root->setText(to_qt(Walk_Default_Root));
    Btn_Browse = control<QPushButton>(this, "Btn_Browse");
    LV_Objects = control<QTreeWidget>(this, "LV_Objects");
    LV_Objects->setColumnCount(col_count);
    LV_Objects->setUniformRowHeights(true);
    LV_Objects->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    LV_Objects->setSelectionMode(QAbstractItemView::ExtendedSelection);
    L_Filter = control<QLabel>(this, "L_Filter");
    E_Filter = control<QLineEdit>(this, "E_Filter");
    L_Filter->setBuddy(E_Filter);
    PB_Progress = control<QProgressBar>(this, "PB_Progress");
    // With minimum and maximum both 0, Qt draws a busy bar, since the number of objects is not
    // known before the walk. show_result() gives it a real range.
    PB_Progress->setRange(0, 0);
    PB_Progress->setVisible(false);
    Btn_Cancel = control<QPushButton>(this, "Btn_Cancel");
    Btn_Cancel->setEnabled(false);
    Btn_Add = control<QPushButton>(this, "Btn_Add");
    Btn_Add->setEnabled(false);
    Btn_Close = control<QPushButton>(this, "Btn_Close");
    // Set_Lang() reaches each field through its label's buddy to name it for screen readers, so
    // the buddies must be set before the call at the end.
    for (const auto& [label, edit] : {std::pair<QLabel*, QWidget*>{L_Agent, E_Agent}, {L_Port, E_Port},
                                      {L_Version, CB_Version}, {L_Community, E_Community}, {L_Root, E_Root}})
        label->setBuddy(edit);

    auto* fields = new QFormLayout;
    fields->addRow(L_Agent, E_Agent);
    fields->addRow(L_Port, E_Port);
    fields->addRow(L_Version, CB_Version);
    fields->addRow(L_Community, E_Community);
    fields->addRow(L_Root, E_Root);
    auto* top = new QHBoxLayout;
    top->addLayout(fields, 1);
    top->addWidget(Btn_Browse, 0, Qt::AlignBottom);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Btn_Cancel);
    buttons->addWidget(Btn_Add);
    buttons->addWidget(Btn_Close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    auto* filter = new QHBoxLayout;
    filter->addWidget(L_Filter);
    filter->addWidget(E_Filter, 1);
    layout->addLayout(filter);
    layout->addWidget(LV_Objects, 1);
    layout->addWidget(PB_Progress);
    layout->addLayout(buttons);

    connect(E_Filter, &QLineEdit::textChanged, this, &AgentBrowserDialog::apply_filter);
    connect(LV_Objects, &QTreeWidget::itemChanged, this, &AgentBrowserDialog::item_changed);
    connect(Btn_Browse, &QPushButton::clicked, this, &AgentBrowserDialog::browse);
    connect(Btn_Cancel, &QPushButton::clicked, this, &AgentBrowserDialog::cancel);
    // The button is enabled by objects found, not by boxes ticked. With nothing ticked among the
    // shown objects no signal goes out and the window stays as it is.
    connect(Btn_Add, &QPushButton::clicked, this, [this] {
        if (!chosen_objects().empty()) emit add_requested();
    });
    connect(Btn_Close, &QPushButton::clicked, this, &QDialog::reject);
    Set_Lang();
}

AgentBrowserDialog::~AgentBrowserDialog()
{
    // The worker uses `this`, names_ and cancel_, so it must end before they are destroyed. The
    // flag is set before the join; otherwise the join would wait for the walk to run its full
    // course.
    cancel_ = true;
    if (worker_.joinable()) worker_.join();
}

// Reads each text afresh from lang_, so a further call renews the window after the language has
// changed. Object rows and the progress text are left as they are.
void AgentBrowserDialog::Set_Lang()
{
    setWindowTitle(text_of(lang_, msg::browse_agent_title));
    const std::pair<QLabel*, int> labels[] = {{L_Agent, msg::browse_agent_address}, {L_Port, msg::browse_agent_port},
                                              {L_Version, header_of(snmp_col::version)},
                                              {L_Community, header_of(snmp_col::community)},
                                              {L_Root, msg::browse_agent_root}, {L_Filter, msg::browse_agent_filter}};
    for (const auto& [label, message] : labels) {
        label->setText(text_of(lang_, message));
        set_accessible_name(label->buddy(), label->text());
    }
    const std::pair<QPushButton*, int> buttons[] = {{Btn_Browse, msg::browse_agent_start}, {Btn_Cancel, msg::snmp_cancel},
                                                    {Btn_Add, msg::browse_agent_add}, {Btn_Close, msg::check_close}};
    for (const auto& [button, message] : buttons) {
        button->setText(text_of(lang_, message));
        set_accessible_name(button, button->text());
    }
    // The order must follow enum Column: name, OID, type, value, access.
    LV_Objects->setHeaderLabels({text_of(lang_, msg::browse_agent_name), text_of(lang_, header_of(snmp_col::oid)),
                                 text_of(lang_, header_of(snmp_col::type)), text_of(lang_, msg::browse_agent_value),
                                 text_of(lang_, msg::browse_agent_access)});
    set_accessible_name(LV_Objects, windowTitle());
    set_accessible_name(PB_Progress, windowTitle());
}

// Called on the window's thread; the result is a plain value that the worker can use without
// touching a widget. Address, port and root lose their surrounding spaces, while the community is
// passed on as typed, since a space may belong to it.
WalkOptions AgentBrowserDialog::read_controls() const
{
    WalkOptions options;
    options.target.address = std::string(trim(from_qt(E_Agent->text())));
    options.target.port = Text_To_Int(trim(from_qt(E_Port->text())), 161);
    // Entry 0, "1", gives version 1; entry 1, "2c", gives the number 2.
    options.target.version = CB_Version->currentIndex() == 0 ? 1 : 2;
    options.target.community = from_qt(E_Community->text());
    // An unanswered request is not sent again, which keeps the wait after Cancel or closing short.
    options.target.retries = 0;
    options.root = std::string(trim(from_qt(E_Root->text())));
    return options;
}

void AgentBrowserDialog::browse()
{
    if (walking_) return;
    // walking_ went false when show_result() ran, yet the thread that posted that call may still
    // be on its way out. It is joined before cancel_ is cleared and worker_ assigned again.
    if (worker_.joinable()) worker_.join();
    walking_ = true;
    // Must come before the thread starts: cancel() and done() leave the flag set, and the new walk
    // would see it.
    cancel_ = false;
    // Rows hold indexes into objects_, so both are emptied together; old rows would otherwise
    // point past the end of the list.
    objects_.clear();
    LV_Objects->clear();
    Btn_Browse->setEnabled(false);
    Btn_Add->setEnabled(false);
    Btn_Cancel->setEnabled(true);
    PB_Progress->setVisible(true);
    // Needs walking_ set above, because show_progress() ignores counts outside a walk.
    show_progress(0);
    const WalkOptions options = read_controls();
    // `options` is captured by copy, so edits made during the walk do not reach it. names_ goes in
    // as a raw pointer, which stays valid because the window shares its ownership and joins the
    // thread before it goes.
    worker_ = std::jthread([this, options] {
        WalkResult result = walk_agent(options, names_.get(), [this](std::size_t n) {
            // The callback leaves the bar alone; the queued call runs show_progress() on the
            // window's thread.
            QMetaObject::invokeMethod(this, [this, n] { show_progress(n); }, Qt::QueuedConnection);
        }, &cancel_);
        // Posted after the progress calls of this thread and therefore delivered after them. Calls
        // still waiting when the window is destroyed are dropped by Qt along with their receiver.
        QMetaObject::invokeMethod(
            this, [this, result = std::move(result), options] { show_result(result, options); }, Qt::QueuedConnection);
    });
}

// Asks the walk to stop and does not wait for it. walking_ stays true until show_result() runs, so
// browse() is refused in between. With no walk running the flag does no harm, as browse() clears
// it.
void AgentBrowserDialog::cancel()
{
    cancel_ = true;
    Btn_Cancel->setEnabled(false);
}

void AgentBrowserDialog::show_progress(std::size_t objects)
{
    // A count that arrives outside a walk must not overwrite the text saying how the walk ended.
    if (!walking_) return;
    PB_Progress->setFormat(to_qt(fill_placeholders(lang_.text(msg::browse_agent_reading),
                                                   std::vector<std::string>{std::to_string(objects)})));
}

// Runs however the walk ended, cancelled or not, and lists whatever objects `result` holds.
void AgentBrowserDialog::show_result(const WalkResult& result, const WalkOptions& options)
{
    walking_ = false;
    // Must be in place before fill_tree(), which builds rows from objects_, and apply_filter(),
    // which looks names up in it. The filter is applied again because the new rows start out shown
    // while E_Filter may hold text.
    objects_ = result.objects;
    fill_tree();
    apply_filter();
    // The progress bar stays to say how the walk ended.
    PB_Progress->setRange(0, 1);
    PB_Progress->setValue(1);
    PB_Progress->setFormat(to_qt(walk_end_text(result, options, lang_)));
    // Replaces the window's title, which Set_Lang() gave the bar as its name, so a screen reader
    // gets the outcome.
    set_accessible_name(PB_Progress, PB_Progress->format());
    Btn_Browse->setEnabled(true);
    Btn_Cancel->setEnabled(false);
    Btn_Add->setEnabled(!objects_.empty());
    // Sent last, so a receiver finds the tree filled and may call browse() again at once.
    emit walk_finished();
}

void AgentBrowserDialog::fill_tree()
{
    // Each parent must come before its children in `rows`: a child is attached through
    // items[row.parent], which is null until that row has been made.
    const std::vector<WalkTreeRow> rows = walk_tree(objects_, names_.get());
    // Made apart from the window and given to it at once: no signal per row.
    std::vector<QTreeWidgetItem*> items(rows.size());
    QList<QTreeWidgetItem*> top;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const WalkTreeRow& row = rows[i];
        auto* item = new QTreeWidgetItem;
        item->setText(col_name, to_qt(row.label));
        item->setText(col_oid, to_qt(row.oid));
        // What the MIBs say of the row: an object's access, and the description where one gives it.
        const QString description = row.known ? to_qt(row.known->description) : QString();
        // A group can be ticked but not selected; selection is left to the objects.
        if (row.object == WalkTreeRow::none) {
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        } else {
            const WalkObject& object = objects_[row.object];
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable |
                           Qt::ItemNeverHasChildren);
            item->setData(col_name, Object_Role, QVariant::fromValue(qulonglong{row.object}));
            item->setText(col_type, to_qt(object.answer.type_name));
            item->setText(col_value, to_qt(object.answer.value));
            if (row.known) item->setText(col_access, to_qt(row.known->access));
        }
        // Everything starts ticked, so the whole walk is chosen until the user clears boxes, and
        // groups agree with their objects from the start.
        item->setCheckState(col_name, Qt::Checked);
        if (!description.isEmpty())
            for (int c = 0; c < col_count; ++c) item->setToolTip(c, description);
        // A row named below its group: its whole name where the MIBs know it.
        const std::string& name = row.object == WalkTreeRow::none ? row.label : objects_[row.object].name;
        // A group's name is its own label, so this concerns objects. With label "x.1" and name
        // "M::x.1" the first column's tip becomes "M::x.1", then the description on a new line if
        // there is one; the other columns keep the description alone.
        if (!name.empty() && name != row.label)
            item->setToolTip(col_name, to_qt(name) + (description.isEmpty() ? QString() : QStringLiteral("\n") + description));
        // addChild() gives the item to its parent, and the rows without one are collected for the
        // tree, so each item ends up with one owner.
        if (row.parent == WalkTreeRow::none) top.push_back(item);
        else items[row.parent]->addChild(item);
        items[i] = item;
    }
    // LV_Objects owns the items from here on, and its clear() deletes them.
    LV_Objects->addTopLevelItems(top);
    // The view keeps the expanded state, so setExpanded() has no effect on an item outside a tree;
    // hence a second pass after the rows are added.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].expanded) items[i]->setExpanded(true);
}

void AgentBrowserDialog::apply_filter()
{
    const QString wanted = E_Filter->text().trimmed();
    // show_group_state() may change a group's box, and itemChanged reaches item_changed() at once.
    // Without the guard, a group turning partly checked would be taken for a click and tick all
    // its shown rows.
    const QScopedValueRollback ticking(ticking_, true);
    // Totalled over all top-level rows, then compared below to see whether the matches are few
    // enough to open their groups. An empty filter opens none.
    std::size_t shown = 0;
    for (int i = 0; i < LV_Objects->topLevelItemCount(); ++i)
        filter_rows(LV_Objects->topLevelItem(i), wanted, objects_, shown);
    // The few objects found are shown in their groups.
    if (!wanted.isEmpty() && shown <= Walk_Tree_Open_Rows)
        for (int i = 0; i < LV_Objects->topLevelItemCount(); ++i) open_shown_groups(LV_Objects->topLevelItem(i));
}

void AgentBrowserDialog::item_changed(QTreeWidgetItem* item, int column)
{
    // The boxes are in the first column; changes to other columns do not matter. The
    // setCheckState() calls made below raise this signal again, and ticking_ ends those nested
    // calls.
    if (column != col_name || ticking_) return;
    const QScopedValueRollback ticking(ticking_, true);
    if (!object_index(item))
        tick_shown_rows(item, item->checkState(col_name) == Qt::Unchecked ? Qt::Unchecked : Qt::Checked);
    // Goes from the nearest group upwards, since each group reads the boxes directly below it,
    // among them the one just updated.
    for (QTreeWidgetItem* group = item->parent(); group; group = group->parent()) show_group_state(group);
}

std::vector<AgentObject> AgentBrowserDialog::chosen_objects() const
{
    std::vector<std::size_t> chosen_indexes;
    // Objects in collapsed groups count too: isHidden() tells of rows the filter hid, not of rows
    // out of sight under a closed group.
    for (QTreeWidgetItemIterator it(LV_Objects); *it; ++it) {
        const QTreeWidgetItem* item = *it;
        const std::optional<std::size_t> index = object_index(item);
        if (index && *index < objects_.size() && !item->isHidden() && item->checkState(col_name) == Qt::Checked)
            chosen_indexes.push_back(*index);
    }
    // The indexes are positions in the walk's result, so sorting them restores its order, which
    // the tree need not follow.
    std::sort(chosen_indexes.begin(), chosen_indexes.end());
    std::vector<AgentObject> chosen;
    chosen.reserve(chosen_indexes.size());
    for (const std::size_t i : chosen_indexes) {
        const SnmpAnswer& a = objects_[i].answer;
        chosen.push_back({a.oid, a.type_name, a.value_bytes, objects_[i].name});
    }
    return chosen;
}

// Takes the controls as they stand at the call, not the values the walk was started with.
AgentSettings AgentBrowserDialog::agent_settings() const
{
    const WalkOptions options = read_controls();
    return {options.target.address, options.target.version, options.target.community};
}

// accept(), reject() and the window's close button all come through here. Closing does not wait
// for the worker at this point; the destructor joins it.
void AgentBrowserDialog::done(int result)
{
    cancel();
    QDialog::done(result);
}

// Works out the new rows in `table`, then copies them into the view's grid within one
// apply_change(). An empty text means success, and the window closes on it.
std::string add_browsed_rules(const AgentBrowserDialog& window, GridView& rules, const ProjectFiles& files,
                              const Language& lang)
{
    // Comes first, so that an edit still open in a cell is in the grid when it is read below.
    rules.finish_editing();
    SnmpTable table{rules.grid()};
    // Pairs the SNMP file's path with the text of the rules on screen, so that data_area_use()
    // counts these and not the saved ones.
    const UnsavedFile held{files.SNMP_Manager, snmp_file_text(table)};
    DataAreaUse used;
    if (const Status read = data_area_use(files, std::span(&held, 1), used); !read) return read.error;
    const std::vector<AgentObject> objects = window.chosen_objects();
    const AddedRows added = add_rules_for_objects(table, objects, window.agent_settings(), used);
    if (added.failure) return add_failure_text(*added.failure, lang);
    // front() and back() must not be called on an empty list. The rows follow one another without
    // a gap, so the first and the last describe the whole change.
    if (!added.rows.empty())
        rules.apply_change(added.rows.front(), added.rows.back(), {added.rows.front(), snmp_col::oid},
                           [&](Grid& grid) {
                               for (const int row : added.rows) grid.set_row_cells(row, table.rules.row_cells(row));
                           });
    return {};
}

void add_browse_agent_action(QMenu& menu, QWidget* parent, GridView& rules, const Language& lang,
                             const ProjectFiles& files, std::shared_ptr<const MibDatabase> names)
{
    QAction* action = menu.addAction(text_of(lang, msg::browse_agent));
    action->setObjectName(QStringLiteral("Act_BrowseAgent"));
    // `rules` and `lang` are captured by reference and must outlive the connection, while `files`
    // and `names` are copied into it. The connection ends with `parent`, its context object.
    QObject::connect(action, &QAction::triggered, parent, [parent, &rules, &lang, files, names] {
        auto* window = new AgentBrowserDialog(lang, names, parent);
        // Each trigger makes a new window, and with this attribute QDialog::done() deletes it on
        // closing.
        window->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(window, &AgentBrowserDialog::add_requested, window, [window, &rules, &lang, files] {
            const std::string problem = add_browsed_rules(*window, rules, files, lang);
            // After a failure the window stays open with its ticks, so the user can clear some and
            // try again.
            if (!problem.empty()) tell(window, to_qt(problem));
            else window->accept();
        });
        window->show();
    });
}
