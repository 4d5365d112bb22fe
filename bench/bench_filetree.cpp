// The file-tree pane on big folders: expanding a folder of 10,000 subfolders (every tenth with
// a subfolder of its own, so the expand marks are really looked for) and listing a folder of
// 100,000 files. Each should stay under half a second.
#include "BenchSupport.h"

#include "app/FileTreePane.h"
#include "app/MDIForm1.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

struct Folders {
    QTemporaryDir dir;
    QString many, files;
    Folders()
    {
        many = dir.filePath("many") + "/";
        files = dir.filePath("files") + "/";
        QDir d(dir.path());
        d.mkdir("many");
        d.mkdir("files");
        for (int i = 0; i < 10000; ++i) {
            const QString sub = many + QString("folder %1").arg(i, 5, 10, QChar('0'));
            d.mkdir(sub);
            if (i % 10 == 0)
                d.mkdir(sub + "/inner");
        }
        for (int i = 0; i < 100000; ++i) {
            QFile f(files + QString("file %1.txt").arg(i, 6, 10, QChar('0')));
            f.open(QIODevice::WriteOnly);
        }
    }
};

Folders &folders()
{
    static Folders f;
    return f;
}

void expandTenThousandFolders(benchmark::State &state)
{
    Folders &f = folders();
    MDIForm1 frame;
    FileTreePane *pane = frame.fileTree();
    for (auto _ : state) {
        state.PauseTiming();
        pane->tvwFolders->clear();
        QTreeWidgetItem *root = pane->addRoot(f.many, "many", FileTreePane::Drive);
        state.ResumeTiming();
        root->setExpanded(true);
        benchmark::DoNotOptimize(root->childCount());
    }
    state.counters["children"] = pane->tvwFolders->topLevelItem(0)->childCount();
}
BENCHMARK(expandTenThousandFolders)->Iterations(5)->Unit(benchmark::kMillisecond);

void listHundredThousandFiles(benchmark::State &state)
{
    Folders &f = folders();
    MDIForm1 frame;
    FileTreePane *pane = frame.fileTree();
    pane->tvwFolders->clear();
    QTreeWidgetItem *root = pane->addRoot(f.files, "files", FileTreePane::Drive);
    pane->tvwFolders_NodeClick(root);
    // Each click replaces a full list with a full list.
    for (auto _ : state) {
        pane->tvwFolders_NodeClick(root);
        benchmark::DoNotOptimize(pane->fileNames().size());
    }
    state.counters["files"] = pane->fileNames().size();
}
BENCHMARK(listHundredThousandFiles)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return BenchSupport::runWithWidgets(argc, argv); }
