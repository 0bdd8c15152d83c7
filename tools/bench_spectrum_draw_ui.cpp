// How long a spectrum view takes to redraw: `DrawSpectrum` of the route and a
// synchronous repaint of the view, for a full random spectrum with a region of
// interest, at a given view size. Run by bench/spectrum_draw.sh, offscreen.
//
//   bench_spectrum_draw [RUNS] [WIDTH HEIGHT]   (default 500 redraws, 1280 x 600)
//
// Prints the median and the slowest redraw in ms, linear and logarithmic.

#include "core/clock.h"
#include "core/context.h"
#include "core/operator.h"
#include "shell/program.h"
#include "spectra/spectrum_view.h"
#include "spectra/spectrum_views.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

class SilentOperator final : public rad::Operator {
public:
    rad::Answer message(const rad::MessageBox&) override { return rad::Answer::Ok; }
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

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 500;
    const int width = argc > 3 ? std::atoi(argv[2]) : 1280;
    const int height = argc > 3 ? std::atoi(argv[3]) : 600;

    QTemporaryDir dir;
    SilentOperator op;
    rad::SystemClock clock;
    rad::Program program(rad::zelvanVariant(), dir.path(), op, clock, QLatin1Char(','));
    rad::Context& ctx = program.ctx;
    std::mt19937 random(7);
    std::poisson_distribution<int> counts(400);
    for (int c = 1; c <= 256; ++c) {
        ctx.state.Spectrum[size_t(c)][1] = counts(random) * (c > 80 && c < 140 ? 5 : 1);
        ctx.state.Spectrum[size_t(c)][2] = counts(random);
    }
    rad::SpectrumViews views(ctx);
    views.SpectrumRoiFrom[1] = 90;
    views.SpectrumRoiTo[1] = 130;
    views.SpectrumRoiCount = 1;
    rad::SpectrumView view(ctx, views, 1);
    view.resize(width, height);
    view.show();
    app.processEvents();

    for (int scale : {0, 1}) {
        ctx.state.SpectrumScale = std::int16_t(scale);
        std::vector<double> ms;
        for (int i = 0; i <= runs; ++i) {
            QElapsedTimer timer;
            timer.start();
            views.DrawSpectrum(1);
            view.repaint();
            if (i > 0) ms.push_back(double(timer.nsecsElapsed()) / 1e6);  // the first warms up
        }
        std::sort(ms.begin(), ms.end());
        std::printf("%s %dx%d: median %.3f ms, slowest %.3f ms over %d redraws\n",
                    scale ? "log" : "lin", width, height, ms[ms.size() / 2], ms.back(), runs);
    }
    return 0;
}
