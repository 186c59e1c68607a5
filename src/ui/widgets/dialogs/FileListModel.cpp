/*
 * Lists a folder as a sorted array of entries that is filled in steps, so a long folder need not
 * be read in one go. open() drops the old state and opens the directory, and readBatch() is then
 * called until it returns false. Each batch is merged into the order and reported to the
 * listeners. Row texts are made only when asked for and kept in a cache that runs parallel to the
 * entries.
 */
#include "ui/widgets/dialogs/FileListModel.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <strings.h>
#include <sys/stat.h>

#include "ui/core/String.h"
#include "util/Log.h"
#include "util/services.h"

namespace ui {

FileListModel::FileListModel() = default;

FileListModel::~FileListModel() { close(); }

// An open directory stands for "more to read", so closing it also ends the reading. A second call
// does nothing.
void FileListModel::close()
{
    if (m_directory != nullptr) {
        closedir(m_directory);
        m_directory = nullptr;
    }
}

bool FileListModel::open(const char* folder)
{
    close();
    // The count is taken before the arrays are emptied, as the event below needs the old range.
    // Listeners are told only once the model is already empty.
    const auto removed = static_cast<int32_t>(m_entries.size());
    m_entries.clear();
    m_items.clear();
    m_brokenLinks = 0;
    m_truncated = false;
    m_error.clear();
    if (removed > 0) {
        fireIntervalRemoved(0, removed - 1);
    }
    m_folder = folder != nullptr && folder[0] != '\0' ? folder : "/";
    if (m_folder.back() != '/') {
        // The closing slash lets getPath() join folder and name by appending.
        m_folder += '/';
    }
    m_directory = opendir(m_folder.c_str());
    if (m_directory == nullptr) {
        m_error = "Cannot read the folder \"" + m_folder + "\": " + std::strerror(errno) + ".";
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "FileDialog: " << m_error;
    }
    updateMessage();
    return m_directory != nullptr;
}

// The count covers skipped entries too, so a batch can add nothing and still return true.
bool FileListModel::readBatch(uint32_t count)
{
    if (m_directory == nullptr) {
        return false;
    }
    const size_t first = m_entries.size();
    for (uint32_t read = 0; read < count; ++read) {
        // readdir returns null both at the end and on failure, and only an errno cleared
        // beforehand tells the two apart.
        errno = 0;
        const dirent* entry = readdir(m_directory);
        if (entry == nullptr) {
            if (errno != 0) {
                m_error = "Cannot read the folder \"" + m_folder + "\" to its end: " + std::strerror(errno) + ".";
                UTIL_LOG(util::LOG_LEVEL_WARNING) << "FileDialog: " << m_error;
            }
            close();
            break;
        }
        // Leaves out hidden names together with "." and "..".
        if (entry->d_name[0] == '.') {
            continue;
        }
        bool folder = entry->d_type == DT_DIR;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            // A link counts as what it leads to; one that leads nowhere is left out.
            struct stat target {};
            if (fstatat(dirfd(m_directory), entry->d_name, &target, 0) != 0) {
                ++m_brokenLinks;
                continue;
            }
            folder = S_ISDIR(target.st_mode);
        }
        // Tested only when one more entry has turned up, so a folder with exactly MAX_ENTRIES
        // entries is not reported as cut short.
        if (m_entries.size() >= MAX_ENTRIES) {
            m_truncated = true;
            UTIL_LOG(util::LOG_LEVEL_WARNING) << "FileDialog: the folder \"" << m_folder << "\" has more than "
                                              << MAX_ENTRIES << " entries; the rest are not listed.";
            close();
            break;
        }
        m_entries.push_back(Entry{entry->d_name, folder});
    }
    if (m_entries.size() > first) {
        // The list stays sorted: the batch is sorted and merged in, a step that costs the
        // batch's sort and one pass over the list.
        const auto middle = m_entries.begin() + static_cast<std::ptrdiff_t>(first);
        std::sort(middle, m_entries.end(), &precedes);
        // Old entries move only if the smallest new one belongs before the largest old one: after
        // "b" and "d", a new "c" moves "d", while a new "e" is just appended. This has to be asked
        // before the merge mixes the two parts.
        const bool moved = first > 0 && precedes(*middle, *(middle - 1));
        std::inplace_merge(m_entries.begin(), middle, m_entries.end(), &precedes);
        // Items made earlier stand for other places when the merge moved entries.
        if (moved) {
            std::fill(m_items.begin(), m_items.end(), nullptr);
        }
        m_items.resize(m_entries.size());
        const auto last = static_cast<int32_t>(m_entries.size() - 1);
        fireIntervalAdded(static_cast<int32_t>(first), last);
        // The added range names only the tail, but merged entries may lie anywhere, so the whole
        // list is reported as changed too.
        if (moved) {
            fireContentsChanged(0, last);
        }
    }
    updateMessage();
    return m_directory != nullptr;
}

// Folders first, then by name regardless of case (and by bytes among names equal so).
bool FileListModel::precedes(const Entry& a, const Entry& b)
{
    // Sorting, merging and the search in indexOf() all rely on this one order. The comparison by
    // bytes at the end gives "A" and "a" a fixed order, though they are equal without case.
    if (a.folder != b.folder) {
        return a.folder;
    }
    const int order = strcasecmp(a.name.c_str(), b.name.c_str());
    return order != 0 ? order < 0 : a.name < b.name;
}

void FileListModel::updateMessage()
{
    // Built afresh from the counters each time, so repeated calls do not pile up text.
    m_message = m_error;
    if (m_brokenLinks > 0) {
        m_message += (m_message.empty() ? "" : " ") + std::to_string(m_brokenLinks)
            + (m_brokenLinks == 1 ? " broken link is" : " broken links are") + " not shown.";
    }
    if (m_truncated) {
        m_message += (m_message.empty() ? "" : " ") + std::string("Only the first ") + std::to_string(MAX_ENTRIES)
            + " entries are listed.";
    }
}

Object* FileListModel::getElementAt(uint32_t index) const
{
    if (index >= m_entries.size()) {
        return nullptr;
    }
    if (index >= m_items.size()) {
        m_items.resize(m_entries.size());
    }
    // The slash after a folder is for display only, as getName() and getPath() leave it out. The
    // cache owns the item, and a later merge or open() can drop it.
    if (!m_items[index]) {
        const Entry& entry = m_entries[index];
        const std::string text = entry.folder ? entry.name + "/" : entry.name;
        m_items[index] = util::Ref<String>::adopt(new String(text.c_str()));
    }
    return m_items[index].get();
}

std::string FileListModel::getPath(uint32_t index) const
{
    return index < m_entries.size() ? m_folder + m_entries[index].name : std::string();
}

} // namespace ui

namespace ui {

uint32_t FileListModel::indexOf(const std::string& name, bool folder) const
{
    const Entry wanted{name, folder};
    // lower_bound gives the first entry that does not sort before the wanted one, which may be a
    // different entry, so name and kind are compared again. The kind is needed because folders and
    // files lie in separate parts of the list.
    const auto it = std::lower_bound(m_entries.begin(), m_entries.end(), wanted, &precedes);
    if (it == m_entries.end() || it->folder != folder || it->name != name) {
        return util::INVALID_INDEX;
    }
    return static_cast<uint32_t>(it - m_entries.begin());
}

std::string FileListModel::getName(uint32_t index) const
{
    return index < m_entries.size() ? m_entries[index].name : std::string();
}

} // namespace ui
