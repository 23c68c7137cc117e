#include "app/update_steps.h"

#include <QFileInfo>

#include "analysis/analysis.h"
#include "app/UVelmarioneFirmWare.h"
#include "eds/eds.h"
#include "gui/prompts.h"
#include "gui/qt_text.h"
#include "image/image_build.h"
#include "lang/messages.h"
#include "update/UBoot.h"

std::filesystem::path choose_eds_file(QWidget* parent, const std::filesystem::path& start_folder,
                                      const Language& lang)
{
    // The suffix is added before the dialog asks about replacing a file, so that it asks about the right one.
    return choose_path(parent, PathRequest::save(to_qt(lang.text(Msg_EDS_File_Type)) + QStringLiteral(" (*.eds)"))
                                   .starting_at(start_folder)
                                   .with_suffix(QStringLiteral("eds"))
                                   .named(QStringLiteral("SaveEDS")));
}

std::filesystem::path with_eds_extension(std::filesystem::path file)
{
    if (QFileInfo(path_to_qt(file.filename())).suffix().isEmpty()) file += ".eds";
    return file;
}

UpdateSteps::UpdateSteps(AppState& app, QWidget* parent, std::unique_ptr<EchoTransport> echo)
    : QObject(parent), app_(app), parent_(parent), echo_(std::move(echo)), image_(std::make_unique<Device_Image>())
{
}

TFBoot& UpdateSteps::update_dialog()
{
    if (!FBoot) FBoot = new TFBoot(app_, std::move(echo_), parent_);
    return *FBoot;
}

UpdateSteps::~UpdateSteps() = default;

namespace {

// The first problem that keeps the image from being built, and how many more there are; empty when none.
std::string build_errors_text(const ProjectFiles& files, const Language& lang)
{
    const std::vector<Finding> errors = configuration_errors(files);
    if (errors.empty()) return {};
    std::string text = error_finding_text(errors.front(), lang);
    if (errors.size() > 1)
        text += "\n\n" + fill_placeholders(lang.text(msg::more_build_errors),
                                            std::vector{std::to_string(errors.size() - 1)});
    return text;
}

}  // namespace

void UpdateSteps::Build_EDS_File()
{
    // The EDS does not need every table, so it can still be written; but the user learns first that the
    // device cannot be updated with this configuration.
    if (const std::string errors = build_errors_text(app_.files, app_.lang); !errors.empty())
        tell(parent_, errors, BoxKind::warning);
    const std::filesystem::path chosen = choose_eds_file(parent_, app_.project_folder, app_.lang);
    if (chosen.empty()) return;
    const EDS_Write_Result written =
        Write_EDS_File(with_eds_extension(chosen), app_.files.PDO, app_.files.SDO_Server, current_local_date_time());
    if (!written) return tell(parent_, written.error);
    if (!written.warning.empty()) tell(parent_, written.warning, BoxKind::warning);
    if (note_check_warnings) note_check_warnings(configuration_warning_count(app_.files));
}

void UpdateSteps::Update_Device()
{
    const Build_Report report = Build_Image(*image_, buffer_, app_.files);
    if (!report) {
        // The build stops at the first problem; the configuration check names it in the user's language,
        // with its place and how many more there are. A file that cannot be read at all it does not name.
        const std::string errors = build_errors_text(app_.files, app_.lang);
        return tell(parent_, errors.empty() ? report.error : errors);
    }
    // Updating the device with an older bank.bin than the configuration the user sees would be wrong.
    if (const Status written = Write_Image_File(app_.project_folder, buffer_); !written)
        return tell(parent_, written.error);
    if (!report.warning.empty()) tell(parent_, report.warning, BoxKind::warning);
    TFBoot& dialog = update_dialog();
    dialog.set_Form_Type(TFBoot::Ethernet_Mode);
    dialog.set_check_warnings(configuration_warning_count(app_.files), show_check);
    dialog.exec();
}

UpdateSteps& connect_update_steps(TFVelmarioneFirmWare& main, AppState& app)
{
    auto* steps = new UpdateSteps(app, &main);
    main.windows().add(QStringLiteral("FBoot"), [steps]() -> QWidget* { return &steps->update_dialog(); });
    main.steps().Build_EDS_File = [steps] { steps->Build_EDS_File(); };
    main.steps().Update_Device = [steps] { steps->Update_Device(); };
    steps->show_check = [&main] {
        if (main.steps().Configuration_Check) main.steps().Configuration_Check();
    };
    steps->note_check_warnings = [&main](int warnings) { main.show_check_warnings(warnings); };
    return *steps;
}
