// CheckAnalyserLink against a scripted analyser: the stop command proves the
// link; a silent analyser is retried until the operator cancels.

#include "device/link_check.h"
#include "device/analyser.h"
#include "device/scripted_port.h"
#include "support/scripted_analyser.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

namespace rad {
namespace {

using test::bytes;
using test::spectrumReply;

// The stop frame the check sends first. In the silent-analyser scripts each frame is expected four
// times in a row before the check moves on.
const QByteArray kStop = bytes({0x55, 0x48, 0x00, 0x00});
const QByteArray kSync = bytes({0x55});

// These are compared verbatim with the operator's recorded boxes. kStopFailed and kSyncFailed
// differ only in the command number after the colon.
const QString kNotEstablished = QStringLiteral("Komunikácia s MCA nenaviazaná.");
const QString kStopFailed =
    QStringLiteral("Nastala chyba pri komunikácii s MCA...\rPC-MCA (komunikácia - príkaz č.:6)");
const QString kSyncFailed =
    QStringLiteral("Nastala chyba pri komunikácii s MCA...\rPC-MCA (komunikácia - príkaz č.:0)");

class LinkCheckTest : public test::ScriptedAnalyserTest {
protected:
    // A nonzero port makes the check talk to the scripted port; WithoutAPortNothingIsChecked sets
    // it back to 0.
    LinkCheckTest() { t.ctx.state.ComPort = 2; }

    // A reply of 512 channels each holding 7, with two zero bytes as the last argument, so a
    // confirmed check can be seen in any channel afterwards.
    const QByteArray answer = spectrumReply("UH", std::vector<int>(512, 7), QByteArray(2, '\0'));
};

TEST_F(LinkCheckTest, WithoutAPortNothingIsChecked) {
    t.ctx.state.ComPort = 0;
    // With port 0 the outcome is Simulated and the operator sees no status line, no box and no
    // change to either link flag.
    EXPECT_EQ(CheckAnalyserLink(t.ctx, mca), LinkOutcome::Simulated);
    EXPECT_FALSE(t.op.linkConfirmed);  // the panels keep their state
    EXPECT_TRUE(t.op.statusHistory.empty());
    EXPECT_TRUE(t.op.messages.empty());
    EXPECT_FALSE(t.op.linkConnected);
}

TEST_F(LinkCheckTest, AWorkingAnalyserAnswersOneStopCommand) {
    // A nonzero run state before the check; a confirmed check must leave it at 0.
    t.ctx.state.RunState = 2;  // a stop left over from before
    port.expect(kStop, answer);
    EXPECT_EQ(CheckAnalyserLink(t.ctx, mca), LinkOutcome::Confirmed);
    EXPECT_EQ(t.op.linkConfirmed, true);
    EXPECT_EQ(t.op.statusHistory.front(), QStringLiteral("Kontrola komunikácie s MCA"));
    EXPECT_EQ(t.op.statusHistory.back(), QStringLiteral("Prišla odpoveď..."));
    EXPECT_EQ(t.ctx.state.RunState, 0);
    EXPECT_EQ(t.ctx.state.Channels[300], 7);
    EXPECT_TRUE(t.op.messages.empty());
    EXPECT_FALSE(t.op.linkConnected);
    // Only one stop exchange is scripted, and it must be used up, so one answered stop is enough.
    EXPECT_TRUE(port.scriptDone());
}

TEST_F(LinkCheckTest, ASilentAnalyserIsRetriedUntilTheOperatorCancels) {
    // The first pass sends the stop four times. After the Retry the sync goes four times and then
    // the stop four more, and the Cancel on the second unanswered box ends the check as GaveUp.
    port.expectRepeated(4, kStop, {});
    port.expectRepeated(4, kSync, {});
    port.expectRepeated(4, kStop, {});
    t.op.queueAnswer(Answer::Retry);
    t.op.queueAnswer(Answer::Cancel);

    EXPECT_EQ(CheckAnalyserLink(t.ctx, mca), LinkOutcome::GaveUp);
    EXPECT_EQ(t.op.linkConfirmed, false);
    // The order shows the sync is tried after the Retry, between the two runs of stop frames, and
    // that a not-established box closes each pass.
    const std::vector<QString> boxes = {kStopFailed, kNotEstablished, kSyncFailed, kStopFailed,
                                        kNotEstablished};
    EXPECT_EQ(t.op.messageTexts(), boxes);
    EXPECT_EQ(t.op.messages[1].title, QStringLiteral("Chyba komunikácie"));
    EXPECT_EQ(t.op.messages[1].buttons, Buttons::RetryCancel);
    EXPECT_EQ(t.op.messages[1].icon, Icon::Critical);
    // The second status entry is the no-answer text; in the retry that succeeds the same entry
    // holds the answer text.
    EXPECT_EQ(t.op.status[1], QStringLiteral("Nepřišla odpověď..."));
    EXPECT_EQ(t.ctx.state.RunState, 0);
    // The splash may be closed more than once; one close is enough.
    EXPECT_GE(t.op.splashCloses, 1);
    EXPECT_TRUE(port.scriptDone());
    // Both queued answers must be consumed, so the Cancel came from the second not-established
    // box.
    EXPECT_TRUE(t.op.allAnswersUsed());
}

TEST_F(LinkCheckTest, AnAnswerToTheSyncAloneEndsTheCheckUnconfirmed) {
    port.expectRepeated(4, kStop, {});
    // A one-byte reply to the sync ends the check as NotConfirmed. No further stop is scripted
    // after it, and the script must still finish.
    port.expect(kSync, "U");
    t.op.queueAnswer(Answer::Retry);
    EXPECT_EQ(CheckAnalyserLink(t.ctx, mca), LinkOutcome::NotConfirmed);
    EXPECT_EQ(t.op.messageTexts(), (std::vector<QString>{kStopFailed, kNotEstablished}));
    EXPECT_TRUE(port.scriptDone());
}

TEST_F(LinkCheckTest, AnAnalyserSilentOnceIsConfirmedAfterARetry) {
    port.expectRepeated(4, kStop, {});
    port.expectRepeated(4, kSync, {});
    // The first stop of the second pass is answered, so a single Retry leads to Confirmed.
    port.expect(kStop, answer);
    t.op.queueAnswer(Answer::Retry);
    EXPECT_EQ(CheckAnalyserLink(t.ctx, mca), LinkOutcome::Confirmed);
    EXPECT_EQ(t.op.status[1], QStringLiteral("Prišla odpoveď..."));
}

TEST_F(LinkCheckTest, APortThatDoesNotOpenEndsTheCheckAfterOnePass) {
    // When the port refuses to open, only the not-established box appears. The queued Retry does
    // not bring a second pass, and the run state still ends at 0.
    port.failOpen = true;
    t.op.queueAnswer(Answer::Retry);
    EXPECT_EQ(CheckAnalyserLink(t.ctx, mca), LinkOutcome::NotConfirmed);
    // No protocol box: an open failure only writes the status line.
    EXPECT_EQ(t.op.messageTexts(), std::vector<QString>{kNotEstablished});
    EXPECT_EQ(port.opens, 0);
    EXPECT_EQ(t.ctx.state.RunState, 0);
}

TEST_F(LinkCheckTest, NothingIsSentWhileATransactionRuns) {
    // beforeRead fires while SendAnalyserCommand waits for this reply, so the nested check runs in
    // the middle of a transaction.
    port.expect(bytes({0x55, 0x4C, 0x00, 0x01}), "UL", 300);
    std::optional<LinkOutcome> nested;
    port.beforeRead = [&] {
        // Only the first read starts a nested check, so it cannot recurse. It must return Busy,
        // and the outer command must still get its own reply.
        if (!nested) nested = CheckAnalyserLink(t.ctx, mca);
    };
    QByteArray reply;
    mca.SendAnalyserCommand(1, 0, 1, reply);
    EXPECT_EQ(nested, LinkOutcome::Busy);
    EXPECT_EQ(reply, QByteArrayLiteral("UL"));
}

}  // namespace
}  // namespace rad
