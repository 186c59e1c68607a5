#pragma once

#include <functional>
#include <string>

#include "ui/core/ActionListener.h"
#include "ui/core/Container.h"
#include "ui/core/MouseAdapter.h"
#include "ui/widgets/lists/ListSelectionListener.h"
#include "ui/widgets/dialogs/FileDialogMode.h"
#include "util/Ref.h"

namespace ui {

class Button;
class FileListModel;
class Label;
class List;
class ScrollPane;
class TextField;
class Timer;

// The content of the file dialog: the folder's path with a button up to its parent, the
// folder's entries in a list, a line for what could not be listed, and the confirm ("Open" or
// "Save") and "Cancel" buttons. A folder's first batch of entries is listed at once and the rest
// by a timer on the thread's run loop, a batch per run. Double-clicking a folder, or confirming
// with a folder selected, opens it; double-clicking a file or confirming with one selected
// chooses it. Choosing or cancelling calls the finish handler.
//
// The save mode adds a "File name" field: selecting a file in the list puts its name there, and
// "Save" or Return in the field chooses the listed folder's path plus the typed name (a typed
// folder's name opens that folder; with the field empty, "Save" opens a selected folder). Names
// that cannot be a file in the folder are refused in the message line. Main thread.
class FileDialogPane : public Container, public ActionListener {
public:
    explicit FileDialogPane(FileDialogMode mode = FILE_DIALOG_OPEN);
    ~FileDialogPane() override;

    void actionPerformed(ActionEvent& event) override;

    // Forgets an earlier choice and lists the folder, as openFolder does.
    bool start(const char* folder);
    // Lists the folder (the current folder when it is null or empty); false when it cannot be
    // read, which the message line says.
    bool openFolder(const char* folder);
    // Stops listing the folder in steps (what is listed stays).
    void stopReading();
    // Lists one more batch of the folder; false when it is listed whole.
    bool readMore();

    // The file chosen, empty while none is (and after a cancel).
    const std::string& getChosenFile() const { return m_chosenFile; }
    bool isFinished() const { return m_finished; }
    // Called once the user has chosen a file or cancelled.
    void setFinishHandler(std::function<void()> handler) { m_finishHandler = std::move(handler); }

    FileDialogMode getMode() const { return m_mode; }
    FileListModel* getModel() const { return m_model.get(); }
    List* getList() const { return m_list.get(); }
    Label* getFolderLabel() const { return m_folderLabel.get(); }
    Label* getMessageLabel() const { return m_messageLabel.get(); }
    Button* getUpButton() const { return m_upButton.get(); }
    Button* getConfirmButton() const { return m_confirmButton.get(); }
    Button* getCancelButton() const { return m_cancelButton.get(); }
    // The name field; null in the open mode.
    TextField* getNameField() const { return m_nameField.get(); }

private:
    class ListClicks : public MouseAdapter {
    public:
        explicit ListClicks(FileDialogPane& pane) : m_pane(pane) {}
        void mousePressed(MouseEvent& event) override;
        void mouseReleased(MouseEvent& event) override;
        void forget() { m_folderToOpen.clear(); }

    private:
        FileDialogPane& m_pane;
        // The folder a double click opens once its button is up, after the list's own
        // selection on that release.
        std::string m_folderToOpen;
    };
    class Selections : public ListSelectionListener {
    public:
        explicit Selections(FileDialogPane& pane) : m_pane(pane) {}
        void valueChanged(ListSelectionEvent& event) override;

    private:
        FileDialogPane& m_pane;
    };
    class Reading;

    void activate(uint32_t index);
    void finish(const std::string& file);
    void confirm();
    void saveTyped();
    void showMessage();

    FileDialogMode m_mode;
    util::Ref<FileListModel> m_model;
    util::Ref<List> m_list;
    util::Ref<ScrollPane> m_scrollPane;
    util::Ref<Label> m_folderLabel;
    util::Ref<Label> m_messageLabel;
    util::Ref<Button> m_upButton;
    util::Ref<Button> m_confirmButton;
    util::Ref<Button> m_cancelButton;
    util::Ref<Label> m_nameLabel;
    util::Ref<TextField> m_nameField;
    ListClicks m_listClicks{*this};
    Selections m_selections{*this};
    util::Ref<Reading> m_reading;
    Timer* m_readingTimer = nullptr;
    std::string m_chosenFile;
    // Why the typed name was refused; shown instead of the folder's message until the next try.
    std::string m_refusal;
    // Whether the listed folder could be opened (a file is saved only into such a folder).
    bool m_folderOpen = false;
    // The selection follows its entry through a batch: not the user's choice.
    bool m_following = false;
    bool m_finished = false;
    std::function<void()> m_finishHandler;
};

} // namespace ui
