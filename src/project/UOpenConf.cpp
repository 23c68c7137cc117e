/*
 * Lets the user pick a configuration from the projects folder and manage the stored ones from the
 * list's context menu. SL holds the names in row order, so a row number indexes it directly, and
 * SL must be reloaded whenever the list is rebuilt. A change of row passes through ListBox1Click
 * into Name_Conf, the name chosen_name gives out. Rename, duplicate, delete and import change the
 * disk first and then refill the list; rename and delete also call follow in between, to bring the
 * chosen name and the settings along.
 */
#include "project/UOpenConf.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/control.h"
#include "gui/control_texts.h"
#include "gui/dialog_frame.h"
#include "gui/qt_text.h"
#include "gui/title_band.h"
#include "common/names.h"
#include "lang/messages.h"
#include "gui/prompts.h"
#include "project/project_archive.h"
#include "project/project_manager.h"
#include "project/project_store.h"

namespace fs = std::filesystem;

TFOpenConf::TFOpenConf(AppState& app, QWidget* parent) : QDialog(parent), app_(app)
{
    setObjectName(QStringLiteral("FOpenConf"));
    title_ = new TitleBand(this);
    Label1 = control<QLabel>(this, "Label1");
    ListBox1 = control<QListWidget>(this, "ListBox1");
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    Btn_OK = control<QPushButton>(this, "Btn_OK");
    Btn_Cancel = control<QPushButton>(this, "Btn_Cancel");
    Btn_OK->setDefault(true);

    auto* body = new QVBoxLayout;
    body->addWidget(Label1);
    body->addWidget(ListBox1, 1);
    frame_dialog(this, title_, body, {Btn_OK, Btn_Cancel});
    setFixedSize(377, 351);

    connect(Btn_OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ListBox1, &QListWidget::currentRowChanged, this, &TFOpenConf::ListBox1Click);
    // The first press of a double click has already made the row current, so Name_Conf holds its
    // name when the dialog accepts.
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

    ListBox1->setContextMenuPolicy(Qt::ActionsContextMenu);
    Act_Rename = add_list_action(msg::project_rename);
    Act_Rename->setShortcut(QKeySequence(Qt::Key_F2));
    Act_Duplicate = add_list_action(msg::project_duplicate);
    Act_Delete = add_list_action(msg::project_delete);
    Act_Delete->setShortcut(QKeySequence::Delete);
    Act_Export = add_list_action(msg::project_export);
    Act_Import = add_list_action(msg::project_import);
    connect(Act_Rename, &QAction::triggered, this, &TFOpenConf::rename_selected);
    connect(Act_Duplicate, &QAction::triggered, this, &TFOpenConf::duplicate_selected);
    connect(Act_Delete, &QAction::triggered, this, &TFOpenConf::delete_selected);
    connect(Act_Export, &QAction::triggered, this, &TFOpenConf::export_selected);
    connect(Act_Import, &QAction::triggered, this, &TFOpenConf::import_archive);
    // Has to come after the controls and actions are made, since it writes a text to each of them.
    Set_Lang();
}

void TFOpenConf::Set_Lang()
{
    static constexpr ControlText<TFOpenConf, QPushButton> buttons[] = {
        {&TFOpenConf::Btn_OK, msg::open_project_ok, msg::open_project_ok_hint},
        {&TFOpenConf::Btn_Cancel, msg::open_project_cancel, msg::open_project_cancel_hint},
    };
    const Language& lang = app_.lang;
    setWindowTitle(to_qt(lang.text(msg::open_project_title)));
    title_->set_description(to_qt(lang.text(msg::open_project_description)));
    Label1->setText(to_qt(lang.text(msg::open_project_list_label)));
    set_accessible_name(ListBox1, Label1->text());
    set_hint(ListBox1, to_qt(lang.text(msg::open_project_list_hint)));
    set_control_texts(*this, buttons, lang);
    // Each action carries its message number as data, so one added through add_list_action gets
    // its caption here with no further change.
    for (QAction* action : ListBox1->actions()) action->setText(to_qt(lang.text(action->data().toInt())));
}

void TFOpenConf::Load_Existing_Configuration()
{
    SL = list_configurations(app_.projects_folder);
    sort_configuration_names(SL);
}

// The folder is read again at each showing, so configurations added or removed in the meantime are
// picked up.
void TFOpenConf::showEvent(QShowEvent* event)
{
    fill_and_preselect();
    QDialog::showEvent(event);
}

void TFOpenConf::fill_and_preselect()
{
    Load_Existing_Configuration();
    ListBox1->clear();
    for (const std::string& name : SL) ListBox1->addItem(to_qt(name));
    if (SL.empty()) return;  // the name chosen at an earlier showing stays
    // The active configuration is known by its folder: the last part of the project folder's path
    // is its name in the list. Without a project the search is for an empty name.
    const std::string current = app_.has_project() ? app_.project_folder.filename().string() : std::string();
    const int found = Search_Open_Conf(SL, current);
    ListBox1->setCurrentRow(found == -1 ? 0 : found);
    // Set directly as well, so the choice does not depend on setCurrentRow reporting a change of
    // row.
    Name_Conf = SL[static_cast<std::size_t>(ListBox1->currentRow())];
    ListBox1->setFocus();
}

// Runs on every change of the current row, whether by mouse, by arrow key or by setCurrentRow in
// this code.
void TFOpenConf::ListBox1Click(int row)
{
    // Emptying the list reports "no row"; that is not a choice.
    if (row < 0 || static_cast<std::size_t>(row) >= SL.size()) return;
    Name_Conf = SL[static_cast<std::size_t>(row)];
}

QAction* TFOpenConf::add_list_action(int caption)
{
    auto* action = new QAction(ListBox1);
    action->setData(caption);
    // The keys act while the list has the focus, as in a file manager.
    action->setShortcutContext(Qt::WidgetShortcut);
    ListBox1->addAction(action);
    return action;
}

// A row can be current without being selected, for instance after a Ctrl+click takes the selection
// off it; the actions then do nothing. The row test comes first because currentItem() is null when
// there is no current row.
std::optional<std::string> TFOpenConf::selected_name() const
{
    const int row = ListBox1->currentRow();
    if (row < 0 || static_cast<std::size_t>(row) >= SL.size() || !ListBox1->currentItem()->isSelected())
        return std::nullopt;
    return SL[static_cast<std::size_t>(row)];
}


std::optional<std::string> TFOpenConf::ask_name(int caption, const QString& label, const std::string& proposed)
{
    const QString title = caption_without_dots(app_.lang, caption);
    const std::optional<QString> name = ask_line(this, title, label, to_qt(proposed));
    if (!name) return std::nullopt;
    return name->toStdString();
}

fs::path TFOpenConf::choose_archive(bool for_saving)
{
    const QString filter = QStringLiteral("ZIP (*.zip)");
    fs::path start = path_from_qt(QDir::homePath());
    // A selected configuration "Pump" proposes Pump.zip in the home folder.
    if (for_saving) start /= selected_name().value_or(std::string()) + ".zip";
    return choose_path(this, (for_saving ? PathRequest::save(filter) : PathRequest::open(filter))
                                 .titled(caption_without_dots(app_.lang, for_saving ? msg::project_export
                                                                                    : msg::project_import))
                                 .starting_at(start));
}

// clear() drops the old selection, so an empty or unknown name leads to the first row. Selecting a
// row also updates Name_Conf through ListBox1Click; with an empty list Name_Conf stays as it was.
void TFOpenConf::refill(const std::string& name)
{
    Load_Existing_Configuration();
    ListBox1->clear();
    for (const std::string& entry : SL) ListBox1->addItem(to_qt(entry));
    const int found = name.empty() ? -1 : Search_Open_Conf(SL, name);
    if (found >= 0) ListBox1->setCurrentRow(found);
    else if (!SL.empty()) ListBox1->setCurrentRow(0);
}

void TFOpenConf::follow(const std::string& from, const std::string& to)
{
    // Done before the early return, because the chosen configuration need not be the active one.
    if (Name_Conf == from) Name_Conf = to;
    if (!follow_configuration_change(app_, from, to)) return;
    // A failed save is told but does not stop the handler: the folder has already been renamed or
    // deleted, and the handler's owner still has to hear of it.
    if (const Status saved = Save_Setting(app_); !saved) tell(this, saved.error);
    if (active_changed_) active_changed_();
}

void TFOpenConf::tell_failure(int caption, const std::string& error)
{
    // The order matters: the action's caption fills the first placeholder and the reason the
    // second.
    tell(this, fill_placeholders(app_.lang.text(msg::project_action_failed),
                                 std::vector<std::string>{caption_without_dots(app_.lang, caption).toStdString(), error}));
}

namespace {
// The box text of a refused name: the New Configuration message, the system's reason if any, and what
// a name may hold when that was what was wrong.
std::string refusal_text(const Language& lang, const ProjectChange& change, const std::string& name)
{
    std::string text = lang.text(message_of(change.outcome));
    if (!change.error.empty()) text += "\n" + change.error;
    if (!is_usable_configuration_name(name)) text += "\n" + lang.text(msg::configuration_name_rule);
    return text;
}

}  // namespace

std::optional<std::string> TFOpenConf::name_until_done(int caption, std::string proposed,
                                                       const std::function<ProjectChange(const std::string&)>& apply)
{
    for (;;) {
        const std::optional<std::string> name =
            ask_name(caption,
                     to_qt(app_.lang.text(caption == msg::project_rename ? msg::rename_name_label
                                                                         : msg::new_project_name_label)),
                     proposed);
        if (!name) return std::nullopt;
        const ProjectChange change = apply(*name);
        // `apply` does the work and is no mere test: once a name comes back, the folder has been
        // renamed or copied, and the caller only has the list and settings left to update.
        if (change) return name;
        tell(this, refusal_text(app_.lang, change, *name));
        proposed = *name;
    }
}

void TFOpenConf::rename_selected()
{
    // Held as a copy, since refill replaces the contents of SL.
    const std::optional<std::string> from = selected_name();
    if (!from) return;
    const std::optional<std::string> to = name_until_done(msg::project_rename, *from, [&](const std::string& name) {
        return rename_configuration(app_.projects_folder, *from, name);
    });
    if (!to) return;
    follow(*from, *to);
    refill(*to);
}

void TFOpenConf::duplicate_selected()
{
    const std::optional<std::string> from = selected_name();
    if (!from) return;
    const std::optional<std::string> to = name_until_done(
        msg::project_duplicate, free_configuration_name_like(app_.projects_folder, *from),
        [&](const std::string& name) { return copy_configuration(app_.projects_folder, *from, name); });
    // No call to follow: the source keeps its name, so the settings stay valid. The copy becomes
    // the selected row and with it the chosen name.
    if (to) refill(*to);
}

void TFOpenConf::delete_selected()
{
    const std::optional<std::string> name = selected_name();
    if (!name) return;
    const std::string question =
        fill_placeholders(app_.lang.text(msg::project_delete_question), std::vector<std::string>{*name});
    if (!ask(this, to_qt(question))) return;
    const Loaded<DeleteOutcome> deleted = delete_configuration(app_.projects_folder, *name, process_environment());
    if (!deleted) {
        tell_failure(msg::project_delete, deleted.error);
        // Reads the folder again so that the list shows what is there after the failed attempt,
        // with the row kept on `name` if it is still listed. The settings are left alone.
        refill(*name);
        return;
    }
    // The empty new name means "gone". If other configurations remain, refill then chooses the
    // first; if none do, the chosen name stays empty.
    follow(*name, {});
    refill({});
}

void TFOpenConf::export_selected()
{
    const std::optional<std::string> name = selected_name();
    if (!name) return;
    fs::path archive = choose_archive(true);
    if (archive.empty()) return;
    // Appended, not replaced, so "Pump.v2" becomes "Pump.v2.zip" and keeps its ".v2". The
    // comparison minds case: "Pump.ZIP" becomes "Pump.ZIP.zip".
    if (archive.extension() != ".zip") archive += ".zip";
    if (const Status exported = export_configuration(app_.projects_folder, *name, archive, app_.lang); !exported)
        tell_failure(msg::project_export, exported.error);
}

void TFOpenConf::import_archive()
{
    const fs::path archive = choose_archive(false);
    if (archive.empty()) return;
    // Reading the proposed name also tests the archive, so an unreadable one ends here before the
    // user is asked for anything.
    const Loaded<std::string> proposed = archive_configuration_name(archive, app_.lang);
    if (!proposed) {
        tell_failure(msg::project_import, proposed.error);
        return;
    }
    std::string name = proposed.value;
    std::error_code ec;
    // The projects folder may not exist yet when the first configuration comes from an archive.
    // The error_code form keeps a failure from being thrown out of this slot.
    fs::create_directories(app_.projects_folder, ec);
    // The archive's own name is tried first; a refused or taken one is asked for anew.
    for (;;) {
        const ProjectChange imported = import_configuration(app_.projects_folder, archive, name, app_.lang);
        if (imported) {
            refill(name);
            return;
        }
        // A reason given with cannot_create means the name was fine and something else failed, so
        // another name would not help. A refusal without a reason, or a name already taken, goes
        // on to the question below.
        if (imported.outcome == CreateOutcome::cannot_create && !imported.error.empty()) {
            tell_failure(msg::project_import, imported.error);
            return;
        }
        // The refusal's message serves as the label of the input box. A taken name is offered
        // again in a free variant, any other refused name unchanged so that it can be mended.
        const std::optional<std::string> other =
            ask_name(msg::project_import, to_qt(app_.lang.text(message_of(imported.outcome))),
                     imported.outcome == CreateOutcome::already_exists ? free_configuration_name_like(app_.projects_folder, name)
                                                                       : name);
        if (!other) return;
        name = *other;
    }
}
