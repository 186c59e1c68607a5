/*
 * Shows one folder at a time and lets the user walk through folders until a file is chosen, a name
 * is typed or the choice is cancelled. openFolder() reads a first batch at once and leaves the
 * rest to a timer task, which calls readMore() until the model has no more. Clicks, buttons and
 * the name field either open another folder or end in finish(), which records the path once and
 * calls the handler. start() must come before each new run, as it clears that result.
 */
#include "ui/widgets/dialogs/FileDialogPane.h"

#include <climits>
#include <sys/stat.h>
#include <unistd.h>

#include "ui/core/ActionEvent.h"
#include "ui/core/BorderLayout.h"
#include "ui/core/BorderLayoutLocation.h"
#include "ui/core/EmptyBorder.h"
#include "ui/core/MouseEvent.h"
#include "ui/platform/Timer.h"
#include "ui/platform/TimerTask.h"
#include "ui/widgets/buttons/Button.h"
#include "ui/widgets/buttons/Label.h"
#include "ui/widgets/dialogs/FileListModel.h"
#include "ui/widgets/lists/List.h"
#include "ui/widgets/lists/ListSelectionEvent.h"
#include "ui/widgets/lists/ListSelectionMode.h"
#include "ui/widgets/panes/Panel.h"
#include "ui/widgets/panes/ScrollPane.h"
#include "ui/widgets/text/TextField.h"
#include "util/Ref.h"
#include "util/services.h"

namespace ui {

namespace {

constexpr int ROW_HEIGHT = 18;
constexpr int LIST_WIDTH = 420;
constexpr int LIST_HEIGHT = 300;

const BorderLayoutLocation NORTH = BORDER_LAYOUT_LOCATION_NORTH;
const BorderLayoutLocation SOUTH = BORDER_LAYOUT_LOCATION_SOUTH;
const BorderLayoutLocation CENTER = BORDER_LAYOUT_LOCATION_CENTER;
const BorderLayoutLocation EAST = BORDER_LAYOUT_LOCATION_EAST;
const BorderLayoutLocation WEST = BORDER_LAYOUT_LOCATION_WEST;

// The folder above "/a/b/" is "/a/"; "/" stays.
std::string parentOf(const std::string& folder)
{
    std::string parent = folder;
    // Trailing slashes go first, or the last slash found would be the folder's own. "/a/b/"
    // becomes "/a/b", whose last slash is at index 2, and the first three characters give "/a/".
    // The size test keeps a lone "/" whole.
    while (parent.size() > 1 && parent.back() == '/') {
        parent.pop_back();
    }
    const size_t slash = parent.rfind('/');
    // A name without a slash has no known parent, so the root is used.
    return slash == std::string::npos ? std::string("/") : parent.substr(0, slash + 1);
}

std::string currentFolder()
{
    char buffer[PATH_MAX];
    // getcwd fails when the working folder was removed or its path does not fit the buffer, and
    // the root then stands in.
    return getcwd(buffer, sizeof buffer) != nullptr ? std::string(buffer) : std::string("/");
}

// Why the name cannot be saved in a folder; empty when it can.
std::string refusalOf(const std::string& name)
{
    if (name.empty()) {
        return "Type a name for the file.";
    }
    if (name.find('/') != std::string::npos) {
        return "A file name cannot contain \"/\".";
    }
    if (name == "." || name == "..") {
        return "\"" + name + "\" is not a file name.";
    }
    // The limit counts bytes, so a UTF-8 name with accented letters reaches it with fewer
    // characters.
    if (name.size() > NAME_MAX) {
        return "The file name is longer than " + std::to_string(NAME_MAX) + " bytes.";
    }
    return std::string();
}

bool isFolder(const std::string& path)
{
    struct stat status {};
    // stat follows links, so a link to a folder counts as a folder. A path that cannot be examined
    // counts as none, which lets a new file name through.
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

Panel* newBorderPanel()
{
    auto* panel = new Panel();
    panel->setLayout(util::Ref<BorderLayout>::adopt(new BorderLayout()).get());
    return panel;
}

} // namespace

// Reads a batch per run while the pane lists a folder.
class FileDialogPane::Reading : public TimerTask {
public:
    explicit Reading(FileDialogPane* pane) : m_pane(pane) {}
    void run() override
    {
        // A false answer means that nothing is left to read, and the task then ends its own timer.
        if (m_pane != nullptr && !m_pane->readMore()) {
            m_pane->stopReading();
        }
    }
    // Cuts the tie to the pane, so that a run which still comes after stopReading() does nothing.
    void detach() { m_pane = nullptr; }

private:
    // Not counted. The pane's destructor calls stopReading(), which clears it before the pane is
    // gone.
    FileDialogPane* m_pane;
};

// A mode other than save becomes open. The name field and the selection listener are made only in
// save mode, and later methods test m_nameField to tell the two modes apart.
FileDialogPane::FileDialogPane(FileDialogMode mode) : m_mode(mode == FILE_DIALOG_SAVE ? mode : FILE_DIALOG_OPEN)
{
    m_model = util::Ref<FileListModel>::adopt(new FileListModel());
    m_list = util::Ref<List>::adopt(new List(m_model.get()));
    m_list->setSelectionMode(LIST_SELECTION_MODE_SINGLE);
    // Fixed cells: a long folder is never measured item by item.
    m_list->setFixedCellHeight(ROW_HEIGHT);
    m_list->setFixedCellWidth(LIST_WIDTH);
    m_list->addMouseListener(&m_listClicks);
    m_scrollPane = util::Ref<ScrollPane>::adopt(new ScrollPane(m_list.get()));
    m_scrollPane->setPreferredSize(LIST_WIDTH, LIST_HEIGHT);
    m_folderLabel = util::Ref<Label>::adopt(new Label());
    m_messageLabel = util::Ref<Label>::adopt(new Label());
    m_upButton = util::Ref<Button>::adopt(new Button("Up"));
    m_confirmButton = util::Ref<Button>::adopt(new Button(m_mode == FILE_DIALOG_SAVE ? "Save" : "Open"));
    m_cancelButton = util::Ref<Button>::adopt(new Button("Cancel"));
    for (Button* button : {m_upButton.get(), m_confirmButton.get(), m_cancelButton.get()}) {
        button->addActionListener(this);
    }

    setBorder(util::Ref<EmptyBorder>::adopt(new EmptyBorder(10, 10, 10, 10)).get());
    setLayout(util::Ref<BorderLayout>::adopt(new BorderLayout()).get());
    const util::Ref<Panel> top = util::Ref<Panel>::adopt(newBorderPanel());
    top->add(m_upButton.get(), &WEST);
    top->add(m_folderLabel.get(), &CENTER);
    const util::Ref<Panel> buttons = util::Ref<Panel>::adopt(new Panel());
    buttons->add(m_confirmButton.get());
    buttons->add(m_cancelButton.get());
    const util::Ref<Panel> bottom = util::Ref<Panel>::adopt(newBorderPanel());
    bottom->add(m_messageLabel.get(), &CENTER);
    bottom->add(buttons.get(), &EAST);
    if (m_mode == FILE_DIALOG_SAVE) {
        m_nameLabel = util::Ref<Label>::adopt(new Label("File name"));
        m_nameField = util::Ref<TextField>::adopt(new TextField());
        m_nameField->addActionListener(this);
        m_list->addListSelectionListener(&m_selections);
        const util::Ref<Panel> name = util::Ref<Panel>::adopt(newBorderPanel());
        name->add(m_nameLabel.get(), &WEST);
        name->add(m_nameField.get(), &CENTER);
        bottom->add(name.get(), &NORTH);
    }
    add(top.get(), &NORTH);
    add(m_scrollPane.get(), &CENTER);
    add(bottom.get(), &SOUTH);
}

FileDialogPane::~FileDialogPane()
{
    // The task points back to this pane and reads through its model and list, so it has to stop
    // before they are released.
    stopReading();
    // Both list listeners are members of the pane, so the list must let go of them before they are
    // destroyed.
    m_list->removeMouseListener(&m_listClicks);
    if (m_nameField) {
        m_list->removeListSelectionListener(&m_selections);
        m_nameField->removeActionListener(this);
    }
    // In the order they were made.
    m_model.reset();
    m_list.reset();
    m_scrollPane.reset();
    m_folderLabel.reset();
    m_messageLabel.reset();
    m_upButton.reset();
    m_confirmButton.reset();
    m_cancelButton.reset();
    m_nameLabel.reset();
    m_nameField.reset();
}

bool FileDialogPane::start(const char* folder)
{
    m_chosenFile.clear();
    m_finished = false;
    m_listClicks.forget();
    if (m_nameField) {
        m_nameField->setText(nullptr);
    }
    return openFolder(folder);
}

bool FileDialogPane::openFolder(const char* folder)
{
    // The old timer must not go on reading while the model changes to another folder.
    stopReading();
    m_list->clearSelection();
    // The text from currentFolder() is a temporary that lives until open() returns, so its pointer
    // stays valid for the call.
    const bool opened = m_model->open(folder != nullptr && folder[0] != '\0' ? folder : currentFolder().c_str());
    m_folderOpen = opened;
    m_refusal.clear();
    m_folderLabel->setText(m_model->getFolder().c_str());
    // The first batch is read here, so a short folder is complete without a timer.
    if (opened && readMore()) {
        m_reading = util::Ref<Reading>::adopt(new Reading(this));
        m_readingTimer = Timer::create(m_reading.get(), 0.0, 0.001, true);
        if (m_readingTimer == nullptr) {
            // No run loop to read it in steps: the rest now (bounded by the model).
            while (readMore()) {
            }
            stopReading();
        }
    }
    showMessage();
    return opened;
}

// A batch may move the selected entry: the selection follows it.
bool FileDialogPane::readMore()
{
    // The selected entry is remembered by name and kind, because a merge can change its index:
    // with "b" selected at 0, a batch that brings "a" moves it to 1.
    const uint32_t selected = m_list->getSelectedIndex();
    const bool hadSelection = selected < m_model->getSize();
    const std::string name = hadSelection ? m_model->getName(selected) : std::string();
    const bool folder = hadSelection && m_model->isFolder(selected);
    const bool more = m_model->readBatch();
    if (hadSelection) {
        const uint32_t now = m_model->indexOf(name, folder);
        // Marks the selection change as the pane's own, so that Selections does not write over the
        // name in the field.
        m_following = true;
        if (now == util::INVALID_INDEX) {
            m_list->clearSelection();
        } else if (now != m_list->getSelectedIndex()) {
            m_list->setSelectedIndex(now);
        }
        m_following = false;
    }
    showMessage();
    return more;
}

// Can be called when nothing is being read, since deleting a null timer does nothing. The task is
// detached before the timer goes, so it cannot reach the pane afterwards.
void FileDialogPane::stopReading()
{
    if (m_reading) {
        m_reading->detach();
    }
    delete m_readingTimer;
    m_readingTimer = nullptr;
    m_reading.reset();
}

void FileDialogPane::showMessage()
{
    // A refused name hides the model's own message until the next attempt to save, a change of
    // folder or the end of the run.
    const std::string& message = m_refusal.empty() ? m_model->getMessage() : m_refusal;
    m_messageLabel->setText(message.empty() ? nullptr : message.c_str());
}

void FileDialogPane::activate(uint32_t index)
{
    // Also covers a confirm with nothing selected, whose index lies outside the list.
    if (index >= m_model->getSize()) {
        return;
    }
    if (m_model->isFolder(index)) {
        openFolder(m_model->getPath(index).c_str());
    } else {
        finish(m_model->getPath(index));
    }
}

// An empty path stands for a cancel. The first call wins until start() clears m_finished, so a
// second click while the dialog closes cannot replace the answer.
void FileDialogPane::finish(const std::string& file)
{
    if (m_finished) {
        return;
    }
    stopReading();
    m_chosenFile = file;
    m_finished = true;
    m_refusal.clear();
    // The handler may hide the window holding the pane and end a modal run.
    const util::Ref<FileDialogPane> keep(this);
    if (m_finishHandler) {
        m_finishHandler();
    }
}

void FileDialogPane::actionPerformed(ActionEvent& event)
{
    Object* source = event.getSource();
    if (source == static_cast<Object*>(m_upButton.get())) {
        openFolder(parentOf(m_model->getFolder()).c_str());
    } else if (source == static_cast<Object*>(m_confirmButton.get())
        || (m_nameField && source == static_cast<Object*>(m_nameField.get()))) {
        // An action from the name field counts as a press of the confirm button.
        confirm();
    } else if (source == static_cast<Object*>(m_cancelButton.get())) {
        finish(std::string());
    }
}

// In open mode the selected row decides. In save mode a typed name wins over the row, and only an
// empty field with a folder selected makes the button open that folder.
void FileDialogPane::confirm()
{
    const uint32_t selected = m_list->getSelectedIndex();
    if (!m_nameField) {
        activate(selected);
        return;
    }
    const char* typed = m_nameField->getText();
    if ((typed == nullptr || typed[0] == '\0') && m_model->isFolder(selected)) {
        activate(selected);
        return;
    }
    saveTyped();
}

void FileDialogPane::saveTyped()
{
    const char* typed = m_nameField->getText();
    const std::string name = typed != nullptr ? typed : "";
    // Set anew on each attempt, so a good name also clears the refusal of the one before.
    m_refusal = refusalOf(name);
    if (m_refusal.empty() && !m_folderOpen) {
        m_refusal = "Cannot save into a folder that cannot be read.";
    }
    if (!m_refusal.empty()) {
        showMessage();
        return;
    }
    const std::string path = m_model->getFolder() + name;
    // The name of an existing folder leads into it: "docs" typed in "/home/" opens "/home/docs".
    // The field is emptied first, or the same name would be taken again inside that folder.
    if (isFolder(path)) {
        m_nameField->setText(nullptr);
        openFolder(path.c_str());
        return;
    }
    finish(path);
}

// Selecting a file offers its name for saving, while a folder or an empty selection leaves the
// typed text as it is.
void FileDialogPane::Selections::valueChanged(ListSelectionEvent&)
{
    if (m_pane.m_following) {
        return;
    }
    const uint32_t index = m_pane.m_list->getSelectedIndex();
    if (index < m_pane.m_model->getSize() && !m_pane.m_model->isFolder(index)) {
        m_pane.m_nameField->setText(m_pane.m_model->getName(index).c_str());
    }
}

void FileDialogPane::ListClicks::mousePressed(MouseEvent& event)
{
    if (event.getClickCount() != 2) {
        return;
    }
    // Only a double click on a row: the list's empty end chooses nothing.
    List& list = *m_pane.m_list;
    const uint32_t index = list.locationToIndex(event.getPoint());
    if (index >= m_pane.m_model->getSize() || !list.getCellBounds(index, index).contains(event.getPoint())) {
        return;
    }
    // Opened now, the folder's row under the pointer would be selected by the release.
    if (m_pane.m_model->isFolder(index)) {
        m_folderToOpen = m_pane.m_model->getPath(index);
    } else {
        m_pane.activate(index);
    }
}

void FileDialogPane::ListClicks::mouseReleased(MouseEvent&)
{
    if (!m_folderToOpen.empty()) {
        // The path is taken out before the folder opens, so one double click opens it once. A
        // moved-from string has no defined content, hence the clear().
        const std::string folder = std::move(m_folderToOpen);
        m_folderToOpen.clear();
        m_pane.openFolder(folder.c_str());
    }
}

} // namespace ui
