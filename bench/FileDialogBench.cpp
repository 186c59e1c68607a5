// Opening a folder in the file dialog: 1000 and 100 000 empty files in a temporary folder
// (made once per size). The first batch is what the dialog waits for before it shows the
// folder; the whole listing is read a batch per run-loop step after it; the pane's case lists
// the whole folder, lays the dialog out and records its first frame. Built into
// vantor_dialogs_bench.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <unistd.h>

#include "BenchRoot.h"
#include "ui/core/Container.h"
#include "ui/graphics/DeferredGraphics.h"
#include "ui/widgets/dialogs/FileDialogPane.h"
#include "ui/widgets/dialogs/FileListModel.h"
#include "util/Ref.h"

namespace {

namespace fs = std::filesystem;

// A folder of `count` empty files, removed at exit.
class Folder {
public:
    explicit Folder(int count)
        : m_path(fs::temp_directory_path() / ("file-dialog-bench-" + std::to_string(::getpid()) + "-"
              + std::to_string(count)))
    {
        fs::remove_all(m_path);
        fs::create_directories(m_path);
        for (int i = 0; i < count; ++i) {
            std::ofstream(m_path / ("take " + std::to_string(i) + ".wav"));
        }
    }
    ~Folder() { fs::remove_all(m_path); }
    std::string path() const { return m_path.string(); }

private:
    fs::path m_path;
};

const Folder& folderOf(int count)
{
    static std::map<int, Folder> folders;
    return folders.try_emplace(count, count).first->second;
}

void BM_FolderFirstBatch(benchmark::State& state)
{
    const std::string path = folderOf(int(state.range(0))).path();
    const auto model = util::Ref<ui::FileListModel>::adopt(new ui::FileListModel());
    for (auto _ : state) {
        model->open(path.c_str());
        model->readBatch();
        benchmark::DoNotOptimize(model->getSize());
    }
}
BENCHMARK(BM_FolderFirstBatch)->ArgName("files")->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_FolderWhole(benchmark::State& state)
{
    const std::string path = folderOf(int(state.range(0))).path();
    const auto model = util::Ref<ui::FileListModel>::adopt(new ui::FileListModel());
    int batches = 0;
    for (auto _ : state) {
        model->open(path.c_str());
        batches = 1;
        while (model->readBatch()) {
            ++batches;
        }
        benchmark::DoNotOptimize(model->getSize());
    }
    state.counters["batches"] = batches;
}
BENCHMARK(BM_FolderWhole)->ArgName("files")->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The longest step of reading in batches: the last, whose batch is merged into the longest list.
void BM_FolderLastStep(benchmark::State& state)
{
    const std::string path = folderOf(int(state.range(0))).path();
    const auto model = util::Ref<ui::FileListModel>::adopt(new ui::FileListModel());
    for (auto _ : state) {
        state.PauseTiming();
        model->open(path.c_str());
        uint32_t size = 0;
        while (model->isReading() && model->getSize() + ui::FileListModel::BATCH_SIZE < uint32_t(state.range(0))) {
            model->readBatch();
            if (model->getSize() == size) {
                break;
            }
            size = model->getSize();
        }
        state.ResumeTiming();
        while (model->readBatch()) {
        }
        benchmark::DoNotOptimize(model->getSize());
    }
}
BENCHMARK(BM_FolderLastStep)->ArgName("files")->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The dialog's content listing the folder whole, laid out, and its first frame recorded.
void BM_FileDialogPaneOpen(benchmark::State& state)
{
    const std::string path = folderOf(int(state.range(0))).path();
    BenchRoot root;
    const auto pane = util::Ref<ui::FileDialogPane>::adopt(new ui::FileDialogPane());
    root.add(pane.get());
    root.setBounds(0, 0, 480, 400);
    pane->setBounds(0, 0, 480, 400);
    for (auto _ : state) {
        pane->openFolder(path.c_str());
        root.validate();
        ui::DeferredGraphics frame;
        root.paint(frame);
        benchmark::DoNotOptimize(&frame);
    }
}
BENCHMARK(BM_FileDialogPaneOpen)->ArgName("files")->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
