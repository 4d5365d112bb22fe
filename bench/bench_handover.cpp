// Files handed over by later starts: reading the largest request the socket takes (10,000
// names), and opening a batch of handed files in a frame, with the longest time the event loop
// waited between two turns meanwhile (one file's window: it grows with the windows open).
#include "BenchSupport.h"

#include "app/FileBatchOpener.h"
#include "app/MDIForm1.h"
#include "core/HandOverMessage.h"
#include "support/TestEnv.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

namespace {

void readLargestRequest(benchmark::State &state)
{
    QList<QByteArray> paths;
    for (int i = 0; i < HandOverMessage::MaxPaths; ++i)
        paths << "/home/someone/documents/letters/" + QByteArray::number(i) + ".rtf";
    int taken = 0;
    const QByteArray request = HandOverMessage::encode("/home/someone", paths, &taken);
    for (auto _ : state) {
        HandOverMessage m;
        qsizetype at = 0;
        // In the pieces the socket reads ahead.
        while (m.state() == HandOverMessage::State::Incomplete) {
            const qsizetype n = qsizetype(qMin<qint64>(m.wanted(), 65536));
            m.add(request.mid(at, n));
            at += n;
        }
        benchmark::DoNotOptimize(m.paths().size());
    }
    state.counters["names"] = taken;
}

void openHandedFiles(benchmark::State &state)
{
    const int count = int(state.range(0));
    TestEnv env;
    QList<QByteArray> files;
    for (int i = 0; i < count; ++i) {
        const QString name = env.path(QStringLiteral("f%1.txt").arg(i));
        QFile f(name);
        f.open(QIODevice::WriteOnly);
        f.write("A short file, number " + QByteArray::number(i) + ".\n");
        files << QFile::encodeName(name);
    }
    qint64 longestGap = 0;
    for (auto _ : state) {
        MDIForm1 frame;
        frame.Form_Load();
        FileBatchOpener opener(&frame);
        QElapsedTimer sinceTurn;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            longestGap = qMax(longestGap, sinceTurn.restart());
        });
        ticker.start(0);
        sinceTurn.start();
        opener.open(files);
        while (opener.pending() > 0)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    state.counters["longest_gap_ms"] = double(longestGap);
}

} // namespace

BENCHMARK(readLargestRequest)->Unit(benchmark::kMillisecond);
BENCHMARK(openHandedFiles)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv) { return BenchSupport::runWithWidgets(argc, argv); }
