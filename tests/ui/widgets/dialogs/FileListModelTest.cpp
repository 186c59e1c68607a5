// The file dialog's folder listing, read from real folders: what is listed and in which order,
// links, reading in batches with the list-data events a list follows, and folders that cannot
// be read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <strings.h>
#include <unistd.h>

#include "ui/widgets/dialogs/FileListModel.h"
#include "ui/widgets/lists/ListDataEvent.h"
#include "ui/widgets/lists/ListDataListener.h"
#include "util/LogCapture.h"
#include "util/Ref.h"

namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

// Each test fills an empty directory of its own with files, folders and links, opens it in a model
// and compares the texts of the listed items. open() only starts a listing: the size is still 0
// after it, and entries arrive through readBatch(). A test that wants the whole list therefore
// calls readAll() before items().
class FileListModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run side by side out of each other's directory.
        // Tests in one process share the path, so it is emptied both before and after each of
        // them.
        m_folder = fs::temp_directory_path() / ("file-list-" + std::to_string(::getpid()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    std::string folder() const { return m_folder.string(); }
    // The stream is a temporary, so the file is written and closed by the end of the statement,
    // before a model reads the folder.
    void touch(const std::string& name) const { std::ofstream(m_folder / name) << "x"; }

    static Texts items(const ui::FileListModel& model)
    {
        Texts texts;
        for (uint32_t i = 0; i < model.getSize(); ++i) {
            texts.push_back(model.getElementAt(i)->toString());
        }
        return texts;
    }
    static void readAll(ui::FileListModel& model)
    {
        // readBatch() answers true while there is more to read. The guard ends the loop after
        // 100000 calls, so a model that never finishes fails the checks that follow instead of
        // hanging the run.
        for (int guard = 0; model.readBatch() && guard < 100000; ++guard) {
        }
    }

    fs::path m_folder;
};

// Logs the model's list-data events as "added a-b", "removed a-b", "changed a-b".
class DataLog : public ui::ListDataListener {
public:
    void contentsChanged(ui::ListDataEvent& e) override { add("changed", e); }
    void intervalAdded(ui::ListDataEvent& e) override { add("added", e); }
    void intervalRemoved(ui::ListDataEvent& e) override { add("removed", e); }
    Texts lines;

private:
    void add(const char* what, const ui::ListDataEvent& e)
    {
        // Both ends are inclusive: emptying a list of 2500 entries is logged as "removed 0-2499".
        lines.push_back(std::string(what) + " " + std::to_string(e.getIndex0()) + "-" + std::to_string(e.getIndex1()));
    }
};

TEST_F(FileListModelTest, FoldersFirstThenFilesByNameWithoutHiddenOnes)
{
    fs::create_directories(m_folder / "zeta");
    fs::create_directories(m_folder / "Alpha");
    fs::create_directories(m_folder / ".git");
    touch("b.txt");
    touch("A.wav");
    touch("c");
    touch(".hidden");
    // Links are sorted by what they lead to: "to-zeta" is listed among the folders with a trailing
    // slash, "to-c" among the files.
    fs::create_symlink(m_folder / "zeta", m_folder / "to-zeta");
    fs::create_symlink(m_folder / "c", m_folder / "to-c");
    auto model = util::Ref<ui::FileListModel>::adopt(new ui::FileListModel());
    ASSERT_TRUE(model->open(folder().c_str()));
    EXPECT_EQ(model->getFolder(), folder() + "/");
    readAll(*model);
    EXPECT_FALSE(model->isReading());
    // The folder group comes first whatever the names are, so "zeta/" stands before "A.wav".
    EXPECT_EQ(items(*model), (Texts{"Alpha/", "to-zeta/", "zeta/", "A.wav", "b.txt", "c", "to-c"}));
    EXPECT_TRUE(model->isFolder(0));
    EXPECT_FALSE(model->isFolder(3));
    EXPECT_FALSE(model->isFolder(99));
    // The path is that of the link itself, not of its target, and lacks the slash that the item's
    // text carries.
    EXPECT_EQ(model->getPath(1), folder() + "/to-zeta");
    EXPECT_EQ(model->getPath(4), folder() + "/b.txt");
    // Seven items take indexes 0 to 6, so 7 is the first one past the end: it gives an empty path
    // and a null element.
    EXPECT_EQ(model->getPath(7), "");
    EXPECT_EQ(model->getElementAt(7), nullptr);
    // An item stays the same object while the list stands.
    EXPECT_EQ(model->getElementAt(4), model->getElementAt(4));
    EXPECT_EQ(model->getMessage(), "");
}

TEST_F(FileListModelTest, BrokenLinksAreLeftOutWithAMessage)
{
    touch("real");
    // A link can be made before its target exists. "gone" is never created, and the two loop links
    // lead only to each other, so none of the three reaches a file, which makes the count in the
    // message 3.
    fs::create_symlink(m_folder / "gone", m_folder / "dangling");
    fs::create_symlink(m_folder / "loop-b", m_folder / "loop-a");
    fs::create_symlink(m_folder / "loop-a", m_folder / "loop-b");
    auto model = util::Ref<ui::FileListModel>::adopt(new ui::FileListModel());
    ASSERT_TRUE(model->open(folder().c_str()));
    readAll(*model);
    EXPECT_EQ(items(*model), Texts{"real"});
    EXPECT_EQ(model->getMessage(), "3 broken links are not shown.");
}

TEST_F(FileListModelTest, UnreadableFoldersListNothingWithAMessage)
{
    touch("plain");
    auto model = util::Ref<ui::FileListModel>::adopt(new ui::FileListModel());
    // The reasons are the system's texts for ENOENT and ENOTDIR.
    struct Case {
        std::string path;
        std::string reason;
    } const cases[] = {
        {folder() + "/missing", "No such file or directory"},
        {folder() + "/plain", "Not a directory"},
    };
    // One model serves both cases and the good folder after them, so each open() has to replace
    // the state and message left by the one before.
    for (const Case& c : cases) {
        // A fresh capture for each case, so that exactly one line is expected each time.
        testsupport::LogCapture log;
        EXPECT_FALSE(model->open(c.path.c_str()));
        EXPECT_FALSE(model->isReading());
        EXPECT_FALSE(model->readBatch());
        EXPECT_EQ(model->getSize(), 0u);
        // The path is quoted with the slash that open() appends, even for "plain", which is a
        // file.
        const std::string message = "Cannot read the folder \"" + c.path + "/\": " + c.reason + ".";
        EXPECT_EQ(model->getMessage(), message);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0], "FileDialog: " + message);
    }
    // The next folder starts clean.
    ASSERT_TRUE(model->open(folder().c_str()));
    readAll(*model);
    EXPECT_EQ(items(*model), Texts{"plain"});
    EXPECT_EQ(model->getMessage(), "");
}

TEST_F(FileListModelTest, ReadsInBatchesKeepingTheListSorted)
{
    const int count = 2500;
    for (int i = 0; i < count; ++i) {
        // Names are created from "f2499" down to "f0", so creation order is not list order. The
        // list sorts them as text, with "f10" before "f2".
        touch("f" + std::to_string(count - 1 - i));
    }
    auto model = util::Ref<ui::FileListModel>::adopt(new ui::FileListModel());
    DataLog log;
    // Added before open(), so that the log holds the events of the first batch too.
    model->addListDataListener(&log);
    ASSERT_TRUE(model->open(folder().c_str()));
    EXPECT_EQ(model->getSize(), 0u);
    auto sorted = [](const Texts& texts) {
        return std::is_sorted(texts.begin(), texts.end(),
            [](const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) < 0; });
    };
    // A batch reads at most its count of the folder's entries ("." and ".." among them), and
    // the list is sorted after each.
    int batches = 0;
    uint32_t size = 0;
    bool more = true;
    while (more) {
        more = model->readBatch(1000);
        ++batches;
        EXPECT_GT(model->getSize(), size);
        EXPECT_LE(model->getSize(), size + 1000);
        size = model->getSize();
        EXPECT_TRUE(sorted(items(*model))) << "after batch " << batches;
    }
    // The folder has 2502 entries with "." and "..", read as 1000, 1000 and 502. The third call
    // reaches the end and answers false.
    EXPECT_EQ(batches, 3);
    EXPECT_EQ(model->getSize(), 2500u);
    // Each batch was added in one run at the end; when the merge moved entries, the whole list
    // was said to have changed.
    int32_t next = 0;
    // next counts the entries announced so far. If both dot entries fall in the first batch, it
    // logs "added 0-997" and next becomes 998, where the second batch must start. A "changed" line
    // matches no part of the format and must cover 0 to next - 1.
    for (const std::string& line : log.lines) {
        int32_t from = -1, to = -1;
        if (std::sscanf(line.c_str(), "added %d-%d", &from, &to) == 2) {
            EXPECT_EQ(from, next) << line;
            next = to + 1;
        } else {
            EXPECT_EQ(line, "changed 0-" + std::to_string(next - 1));
        }
    }
    EXPECT_EQ(next, 2500);
    // Another folder first empties the list.
    log.lines.clear();
    fs::create_directories(m_folder / "sub");
    ASSERT_TRUE(model->open((folder() + "/sub").c_str()));
    EXPECT_EQ(log.lines, Texts{"removed 0-2499"});
    // An empty folder is finished by its first batch, which finds nothing to list.
    EXPECT_FALSE(model->readBatch());
    EXPECT_EQ(model->getSize(), 0u);
}

} // namespace
