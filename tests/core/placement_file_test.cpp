#include "core/placement_file.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace rad {
namespace {

TEST(PlacementFile, WritesTenLabelledLinesWithCrLf) {
    const QByteArray expected =
        "[FRM_hlavni WINDOWSTATE]\r\n 0\r\n"
        "[FRM_hlavni TOP]\r\n 1500\r\n"
        "[FRM_hlavni LEFT]\r\n-120\r\n"
        "[FRM_hlavni WIDTH]\r\n 20670\r\n"
        "[FRM_hlavni HEIGHT]\r\n 8685\r\n";
    EXPECT_EQ(formatPlacementFile({0, 1500, -120, 20670, 8685}), expected);
}

struct ParseCase {
    const char* what;
    QByteArray file;
    PlacementValues expected;
};

class PlacementParse : public ::testing::TestWithParam<ParseCase> {};

// The save replaces the file whole, and a folder it cannot write into leaves
// what was there.
TEST(PlacementFile, SaveWritesTheFormattedFileOrReportsWhyNot) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("MDI_ZELVAN.INI"));
    const Placement p{2, 15, -30, 20670, 8685};
    ASSERT_TRUE(SavePlacementFile(path, p).ok());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), formatPlacementFile(p));
    EXPECT_FALSE(SavePlacementFile(dir.filePath(QStringLiteral("missing/MDI_ZELVAN.INI")), p).ok());
}

TEST_P(PlacementParse, ReadsTheValueLinesByTheirOrderAlone) {
    const ParseCase& c = GetParam();
    EXPECT_EQ(parsePlacementFile(c.file), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlacementParse,
    ::testing::Values(
        ParseCase{"as written", formatPlacementFile({2, 10, 20, 30, 40}), {2, 10, 20, 30, 40}},
        ParseCase{"labels are not read, values without a blank",
                  "x\r\n1\r\ny\r\n-5\r\nz\r\n7\r\nw\r\n8\r\nv\r\n9\r\n",
                  {1, -5, 7, 8, 9}},
        ParseCase{"only four lines", "a\r\n 0\r\nb\r\n 300\r\n",
                  {0, 300, std::nullopt, std::nullopt, std::nullopt}},
        ParseCase{"LF line ends and a last line without one", "a\n1\nb\n2\nc\n3\nd\n4\ne\n5",
                  {1, 2, 3, 4, 5}},
        ParseCase{"numeric prefix; garbage and empty lines read 0",
                  "a\r\n 12abc\r\nb\r\nabc\r\nc\r\n\r\nd\r\n 1 5\r\ne\r\n 2,5\r\n",
                  {12, 0, 0, 15, 2}},
        ParseCase{"empty file", "", {}}));

TEST(PlacementPlan, StateAndTheFrameOfTheNormalState) {
    const PlacementValues normal{0, 100, 200, 3000, 4000};
    const PlacementPlan p = planPlacement(normal);
    EXPECT_EQ(p.windowState, 0);
    EXPECT_EQ(p.top, 100);
    EXPECT_EQ(p.left, 200);
    EXPECT_EQ(p.width, 3000);
    EXPECT_EQ(p.height, 4000);

    // A maximised or minimised window keeps the frame as the place it returns to.
    for (double state : {1.0, 2.0}) {
        const PlacementPlan q = planPlacement({state, 100, 200, 3000, 4000});
        EXPECT_EQ(q.windowState, int(state));
        EXPECT_EQ(q.top, 100);
        EXPECT_EQ(q.left, 200);
        EXPECT_EQ(q.width, 3000);
        EXPECT_EQ(q.height, 4000);
    }

    // Only four lines: state and top apply, the rest keep their values.
    const PlacementPlan four = planPlacement({0, 300, std::nullopt, std::nullopt, std::nullopt});
    EXPECT_EQ(four.top, 300);
    EXPECT_FALSE(four.left || four.width || four.height);

    // A state that is no window state is not assigned; the frame still is.
    const PlacementPlan bad = planPlacement({7, 1, 2, 3, 4});
    EXPECT_FALSE(bad.windowState);
    EXPECT_EQ(bad.top, 1);
    EXPECT_FALSE(planPlacement({99999, 1, 2, 3, 4}).windowState);

    // 1.5 rounds to 2 (halves to even): maximised.
    EXPECT_EQ(planPlacement({1.5, 1, 2, 3, 4}).windowState, 2);
    // A negative size cannot be assigned; an absurd position neither.
    const PlacementPlan neg = planPlacement({0, 1e12, 5, -10, 20});
    EXPECT_FALSE(neg.top);
    EXPECT_FALSE(neg.width);
    EXPECT_EQ(neg.height, 20);
}

TEST(PlacementPlan, TwipsAtTheScreensResolution) {
    EXPECT_EQ(twipsToPixels(20670, 96), 1378);
    EXPECT_EQ(twipsToPixels(8685, 96), 579);
    EXPECT_EQ(twipsToPixels(1440, 120), 120);
    EXPECT_EQ(pixelsToTwips(1378, 96), 20670);
}

// A window manager as the programs meet it: it frames a window only after it
// is shown, and its margins become known later still. The window is placed by
// its client rectangle; the manager puts its frame around it.
struct ManagedWindow {
    QMargins margins;     // the manager's frame
    bool framed = false;  // the margins are known
    QRect client;
    QRect frame() const { return frameRectForClient(client, framed ? margins : QMargins()); }
    QMargins knownMargins() const { return framed ? margins : QMargins(); }
};

// Start-up: the window shows unframed, the file's placement is applied, then
// the manager frames the window and tells its margins.
QRect restoreAndFrame(const QByteArray& file, const QMargins& margins, double dpi) {
    ManagedWindow w{margins, false, QRect(100, 100, 600, 400)};
    FramePlacement placement(plannedFrame(planPlacement(parsePlacementFile(file)), w.frame(), dpi));
    if (auto c = placement.clientRect(w.knownMargins())) w.client = *c;
    w.framed = true;
    if (auto c = placement.clientRect(w.knownMargins())) w.client = *c;
    EXPECT_TRUE(placement.settled() || margins.isNull());
    // Nothing changes any more: a later move or resize is the operator's.
    EXPECT_FALSE(placement.clientRect(w.knownMargins()));
    return w.frame();
}

TEST(PlacementFrame, SaveRestoreSaveIsAFixedPointUnderAWindowManager) {
    const QMargins frames[] = {{}, {1, 24, 1, 1}, {4, 30, 4, 4}};
    for (double dpi : {72.0, 96.0, 109.0, 120.0, 144.0}) {
        for (const QMargins& m : frames) {
            SCOPED_TRACE(QStringLiteral("dpi %1, margins %2 %3 %4 %5")
                             .arg(dpi)
                             .arg(m.left())
                             .arg(m.top())
                             .arg(m.right())
                             .arg(m.bottom())
                             .toStdString());
            // What the designed window saved at its first exit.
            const QByteArray first = formatPlacementFile(
                placementOfFrame(0,
                                 QRect(twipsToPixels(1500, dpi), twipsToPixels(750, dpi),
                                       twipsToPixels(20670, dpi), twipsToPixels(12375, dpi)),
                                 dpi));
            QByteArray file = first;
            for (int restart = 0; restart < 3; ++restart) {
                const QRect frame = restoreAndFrame(file, m, dpi);
                file = formatPlacementFile(placementOfFrame(0, frame, dpi));
                EXPECT_EQ(file, first) << "restart " << restart;
            }
        }
    }
}

TEST(PlacementFrame, ClientAndFrameRectanglesDifferByTheMargins) {
    const QMargins m(1, 24, 2, 3);
    const QRect frame(50, 40, 800, 600);
    const QRect client = clientRectForFrame(frame, m);
    EXPECT_EQ(client, QRect(51, 64, 797, 573));
    EXPECT_EQ(frameRectForClient(client, m), frame);

    // A plan that leaves values out keeps the present ones.
    PlacementPlan plan;
    plan.top = 300;
    EXPECT_EQ(plannedFrame(plan, frame, 96), QRect(50, 20, 800, 600));
    plan.width = 15000;
    plan.height = 6000;
    EXPECT_EQ(plannedFrame(plan, frame, 96), QRect(50, 20, 1000, 400));

    // Margins wider than the frame still leave a window to see.
    FramePlacement tiny(QRect(0, 0, 10, 10));
    const auto c = tiny.clientRect({8, 30, 8, 8});
    ASSERT_TRUE(c);
    EXPECT_GE(c->width(), 1);
    EXPECT_GE(c->height(), 1);
}

}  // namespace
}  // namespace rad
