/*
 * Runs a modal open or save dialog around one pane and keeps the answer as a file and its folder.
 * The pane's finish handler hides the dialog, which lets show() go on and read the result. A
 * chosen file's folder becomes the start folder of the next call, while a cancel clears both
 * values.
 */
#include "ui/widgets/dialogs/FileDialog.h"

#include <cstdlib>

#include "ui/widgets/dialogs/FileDialogPane.h"
#include "ui/widgets/text/TextField.h"
#include "ui/widgets/windows/Dialog.h"
#include "util/Log.h"
#include "util/MallocText.h"
#include "util/Ref.h"
#include "util/path.h"

namespace ui {

FileDialog::FileDialog(const char* title, FileDialogMode mode)
    : m_pane(util::Ref<FileDialogPane>::adopt(new FileDialogPane(mode))),
      m_title(title != nullptr ? title : ""),
      m_mode(mode == FILE_DIALOG_SAVE ? FILE_DIALOG_SAVE : FILE_DIALOG_OPEN)
{
}

FileDialog::~FileDialog()
{
    if (m_dialog) {
        m_dialog->dispose();
    }
    m_pane->setFinishHandler(nullptr);
    m_pane.reset();
}

void FileDialog::setDirectory(const char* directory)
{
    if (directory != nullptr) {
        m_directory = directory;
    } else {
        m_directory.reset();
    }
}

void FileDialog::setFile(const char*) {}

void FileDialog::show()
{
    if (m_dialog) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "FileDialog: already shown.";
        return;
    }
    const char* home = std::getenv("HOME");
    // An unset or empty directory falls back to HOME. If HOME is unset too, the pane gets null and
    // starts in the current working folder.
    const char* start = m_directory && !m_directory->empty() ? m_directory->c_str() : home;
    m_pane->start(start);

    m_dialog = util::Ref<Dialog>::adopt(new Dialog(static_cast<NativePanel*>(nullptr), m_title.c_str(), true));
    Dialog* dialog = m_dialog.get();
    m_pane->setFinishHandler([dialog] { dialog->hide(); });
    m_dialog->setContentPane(m_pane.get());
    m_dialog->pack();
    // A save dialog takes the name as soon as it opens.
    if (TextField* name = m_pane->getNameField()) {
        name->requestFocusInWindow();
    }
    m_dialog->show();
    m_pane->setFinishHandler(nullptr);
    // A close by the window manager does not pass through the pane's finish(), so its timer may
    // still be reading the folder.
    m_pane->stopReading();
    m_dialog->dispose();
    m_dialog.reset();

    // A cancel, or a close by the window manager, answers nothing.
    const std::string& chosen = m_pane->getChosenFile();
    // A window close leaves the pane unfinished, while a cancel finishes it with an empty path, so
    // both tests are needed.
    if (m_pane->isFinished() && !chosen.empty()) {
        m_file = chosen;
        const util::MallocText folder(util::get_path_part(chosen.c_str()));
        m_directory = folder ? std::optional<std::string>(folder.get()) : std::nullopt;
    } else {
        m_file.reset();
        m_directory.reset();
    }
}

} // namespace ui
