#pragma once
// Steps 7 and 8 of the main window: the EDS file of the active configuration, and the device update
// (image, bank.bin, then the update dialog).
#include <QObject>
#include <filesystem>
#include <functional>
#include <memory>

#include "state/app_state.h"
#include "image/device_image.h"
#include "image/image_serialize.h"
#include "update/echo_client.h"

class QWidget;
class TFBoot;
class TFVelmarioneFirmWare;

// Language-table slot of the EDS file type's name in the save dialog.
inline constexpr int Msg_EDS_File_Type = 1113;  // "Electronic Data Sheet"

// The save dialog `SaveEDS`: starts in `start_folder`, offers the file type named in `lang` with
// "(*.eds)" ("Electronic Data Sheet (*.eds)" in English), adds ".eds" to a name typed without an
// extension and asks before replacing a file.
std::filesystem::path choose_eds_file(QWidget* parent, const std::filesystem::path& start_folder,
                                      const Language& lang);

// `file` with ".eds" appended when its name has no extension, as the save dialog does.
std::filesystem::path with_eds_extension(std::filesystem::path file);

class UpdateSteps final : public QObject {
    Q_OBJECT
public:
    // The update dialog will be a child of `parent`, with `echo` reaching the converter (the ICMP echo
    // client when null); it is made when first needed. Boxes are shown over `parent`; the save dialog
    // choose_eds_file asks, in the active language.
    UpdateSteps(AppState& app, QWidget* parent, std::unique_ptr<EchoTransport> echo = nullptr);
    ~UpdateSteps() override;

    // Asks for the file, then writes the EDS there; an error in an error box, Cancel does nothing.
    void Build_EDS_File();
    // Builds the image and writes bank.bin, then opens the update dialog in Ethernet mode. A build or
    // write error is shown and ends the step; rows left out for lack of room are a warning only.
    void Update_Device();

    // The update dialog, made now if it has not been yet.
    TFBoot& update_dialog();

    // Where the two steps point when the configuration check finds warnings: opening its window, and
    // the main window's line that says how many there are after the EDS is written.
    std::function<void()> show_check;
    std::function<void(int warnings)> note_check_warnings;

private:
    AppState& app_;
    QWidget* parent_;
    std::unique_ptr<EchoTransport> echo_;  // until the update dialog takes it
    std::unique_ptr<Device_Image> image_;
    ImageBytes buffer_;
    TFBoot* FBoot = nullptr;  // owned by `parent`
};

// Creates the two steps for the main window, connects them to its Step 7 and Step 8 hooks and adds
// their update dialog (FBoot) to its windows. They live as long as the window.
UpdateSteps& connect_update_steps(TFVelmarioneFirmWare& main, AppState& app);
