#pragma once

#include <optional>
#include <string>

#include "ui/widgets/dialogs/FileDialogMode.h"
#include "util/Ref.h"

namespace ui {

class Dialog;
class FileDialogPane;

// Asks for a file to open or to save in a modal dialog of the toolkit's own (FileDialogPane).
// After show, the file chosen and its folder (with a trailing "/"); neither after a cancel or
// when the window manager closed the dialog. Not a component. Main thread.
class FileDialog {
public:
    // The title is copied; null for none.
    explicit FileDialog(const char* title = nullptr, FileDialogMode mode = FILE_DIALOG_OPEN);
    ~FileDialog();
    FileDialog(const FileDialog&) = delete;
    FileDialog& operator=(const FileDialog&) = delete;

    FileDialogMode getMode() const { return m_mode; }
    // Null when unset.
    const char* getDirectory() const { return m_directory ? m_directory->c_str() : nullptr; }
    const char* getFile() const { return m_file ? m_file->c_str() : nullptr; }
    // The folder the next show starts in (the home folder when unset or empty); copied.
    void setDirectory(const char* directory);
    // Accepted and ignored: the dialog is never given a file name.
    void setFile(const char* file);

    // Runs the dialog modally and replaces file and directory with its answer. A show from
    // inside the running one is refused (logged).
    void show();

    // The dialog's content (kept from construction to destruction).
    FileDialogPane* getPane() const { return m_pane.get(); }
    // The dialog while show runs; null otherwise.
    Dialog* getDialog() const { return m_dialog.get(); }

private:
    util::Ref<FileDialogPane> m_pane;
    util::Ref<Dialog> m_dialog;
    std::string m_title;
    std::optional<std::string> m_directory;
    std::optional<std::string> m_file;
    FileDialogMode m_mode;
};

} // namespace ui
