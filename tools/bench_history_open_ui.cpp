// How long the history windows take to open over full record files (32767
// entries): from constructing and showing the window until its list is filled
// and the first events have run. Run by bench/history_open.sh, offscreen.
//
//   bench_history_open make DIR         writes DIR/full.UCI and DIR/full.POZ
//   bench_history_open open DIR [RUNS]  opens graf_u and graf_p RUNS times each
//                                       (default 7) after one warm-up, and prints
//                                       the median and the slowest in ms, and the
//                                       median of reading the file alone.

#include "chambers/history_window.h"
#include "chambers/record_files.h"
#include "core/context.h"
#include "shell/program.h"
#include "core/operator.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QListView>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

namespace {

// An operator that shows nothing; a message during the benchmark is a fault.
class SilentOperator final : public rad::Operator {
public:
    int messages = 0;
    rad::Answer message(const rad::MessageBox& box) override {
        ++messages;
        std::fprintf(stderr, "message: %s\n", qPrintable(box.text));
        return rad::Answer::Ok;
    }
    std::optional<QString> input(const rad::InputBox&) override { return std::nullopt; }
    QString chooseFile(const rad::FileDialog&) override { return {}; }
    void setStatus(int, const QString&) override {}
    void setCaption(const QString&) override {}
    void setClipboardText(const QString&) override {}
    QString clipboardText() override { return {}; }
    void processPending() override {}
    void waitUntil(std::int64_t) override {}
    void endProcess(int) override {}
};

// A full record laid out slot by slot: count 32767, then every entry's values.
bool writeFull(const QString& path, qint64 stride, bool background) {
    const qint64 count = rad::recordfile::kMaxEntries;
    const qint64 lastSlot = stride * (count - 1) + (background ? 22 : 18);
    QByteArray data(128 * lastSlot, '\0');
    const auto put = [&](qint64 offset, const void* bytes, size_t size) {
        std::memcpy(data.data() + offset, bytes, size);
    };
    const std::int16_t stored = std::int16_t(count);
    put(0, &stored, 2);  // little-endian host
    for (qint64 n = 1; n <= count; ++n) {
        const qint64 base = 128 * stride * (n - 1);
        const QByteArray date = QStringLiteral("%1.01.2024 10:%2")
                                    .arg(1 + n % 28, 2, 10, QLatin1Char('0'))
                                    .arg(n % 60, 2, 10, QLatin1Char('0'))
                                    .toLatin1();
        put(base + 256, date.constData(), 16);
        const float value = background ? float(100 + n % 50) : 0.05f + float(n % 100) / 1000.0f;
        put(base + 2176, &value, 4);
        if (background) {
            const std::int16_t seconds = 3600;
            put(base + 2688, &seconds, 2);
        }
    }
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Timing {
    double medianMs;
    double slowestMs;
};

Timing timeRuns(int runs, const std::function<void()>& once) {
    once();  // warm-up: the file is in the page cache afterwards
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        once();
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return {median(ms), *std::max_element(ms.begin(), ms.end())};
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_history_open make|open DIR [RUNS]\n");
        return 2;
    }
    const QString mode = QString::fromLocal8Bit(argv[1]);
    const QString dir = QString::fromLocal8Bit(argv[2]);
    const QString uci = dir + QStringLiteral("/full.UCI");
    const QString poz = dir + QStringLiteral("/full.POZ");
    if (mode == QLatin1String("make")) {
        const bool ok = writeFull(uci, rad::recordfile::kEfficiencyStride, false) &&
                        writeFull(poz, rad::recordfile::kBackgroundStride, true);
        return ok ? 0 : 1;
    }
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 7;

    rad::SystemClock clock;
    SilentOperator op;
    rad::Program program(rad::zelvanVariant(), dir, op, clock, QLatin1Char(','));
    rad::Context& ctx = program.ctx;

    const struct {
        const char* name;
        rad::HistoryWindow::Kind kind;
        QString path;
    } windows[] = {{"graf_u (full .UCI)", rad::HistoryWindow::Kind::Efficiency, uci},
                   {"graf_p (full .POZ)", rad::HistoryWindow::Kind::Background, poz}};
    for (const auto& w : windows) {
        int lines = 0;
        const Timing open = timeRuns(runs, [&] {
            rad::HistoryWindow window(ctx, w.kind, w.path, QStringLiteral("bench"));
            window.show();
            QApplication::processEvents();
            lines = window.list()->model()->rowCount();
        });
        const Timing read = timeRuns(runs, [&] {
            if (w.kind == rad::HistoryWindow::Kind::Efficiency) {
                (void)rad::ReadEfficiencyRecord(w.path);
            } else {
                (void)rad::ReadBackgroundRecord(w.path);
            }
        });
        std::printf("%s: %d lines, open median %.1f ms (slowest %.1f ms), reading alone %.1f ms\n",
                    w.name, lines, open.medianMs, open.slowestMs, read.medianMs);
    }
    return op.messages == 0 ? 0 : 1;
}
