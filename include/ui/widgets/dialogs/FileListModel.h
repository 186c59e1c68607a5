#pragma once

#include <cstdint>
#include <dirent.h>
#include <string>
#include <vector>

#include "ui/widgets/lists/AbstractListModel.h"
#include "util/Ref.h"

namespace ui {

class String;

// The entries of one folder for the file dialog: its sub-folders (shown with a trailing "/")
// and its files, without the hidden ones, folders first, then by name. A folder is read in
// batches, so that a huge one costs the caller only a batch at a time; each batch is merged into
// the sorted list.
// Items are made when they are first asked for. Broken links and entries beyond MAX_ENTRIES are
// left out, unreadable folders list nothing; getMessage says so. Main thread.
class FileListModel : public AbstractListModel {
public:
    static constexpr uint32_t BATCH_SIZE = 1024;
    static constexpr uint32_t MAX_ENTRIES = 200000;

    FileListModel();
    ~FileListModel() override;

    // Empties the list and starts reading the folder; false (with a message, logged) when it
    // cannot be opened.
    bool open(const char* folder);
    // Reads up to `count` more of the folder's entries and merges them into the list. True while
    // there is more to read.
    bool readBatch(uint32_t count = BATCH_SIZE);
    bool isReading() const { return m_directory != nullptr; }

    // The folder listed, with a trailing "/"; empty before the first open.
    const std::string& getFolder() const { return m_folder; }
    // What was left out or failed, for the user; empty when all went well.
    const std::string& getMessage() const { return m_message; }

    Object* getElementAt(uint32_t index) const override;
    uint32_t getSize() const override { return static_cast<uint32_t>(m_entries.size()); }

    bool isFolder(uint32_t index) const { return index < m_entries.size() && m_entries[index].folder; }
    // The entry's full path (a folder's without the trailing "/"); empty past the end.
    std::string getPath(uint32_t index) const;
    // Where the entry now stands (a batch may move it); util::INVALID_INDEX when it is not listed.
    uint32_t indexOf(const std::string& name, bool folder) const;
    // The entry's name; empty past the end.
    std::string getName(uint32_t index) const;

private:
    struct Entry {
        std::string name;
        bool folder;
    };

    static bool precedes(const Entry& a, const Entry& b);
    void close();
    void updateMessage();

    std::string m_folder;
    std::string m_message;
    std::string m_error;
    DIR* m_directory = nullptr;
    std::vector<Entry> m_entries;
    mutable std::vector<util::Ref<String>> m_items;
    uint32_t m_brokenLinks = 0;
    bool m_truncated = false;
};

} // namespace ui
