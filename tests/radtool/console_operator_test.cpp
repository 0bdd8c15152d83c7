/*
 * Checks ConsoleOperator, which stands in for a person at the screen by writing each message as
 * one line to a given stream and taking its answers from fixed options. A question is answered
 * from the yes option whatever its default button. Inputs and file choices come from the input and
 * file options, or are cancelled. Status and caption texts stay silent unless verbose is set. The
 * clipboard is kept in the operator, waitUntil never blocks while the fake clock stands still, and
 * endProcess ends the process with the given code.
 */
#include "radtool/console_operator.h"

#include <gtest/gtest.h>

#include <sstream>

namespace rad {
namespace {

// Turns the expected text into UTF-8 bytes, so that letters such as í or ď compare byte for byte
// with what the operator wrote to the stream.
std::string utf8(const QString& text) { return text.toStdString(); }

TEST(ConsoleOperator, WritesEachMessageAsOneLineOfTitleTabText) {
    FakeClock clock;
    std::ostringstream err;
    ConsoleOperator op(err, clock);
    // CR LF, a lone LF and a lone CR each become one blank, so this text becomes "Riadok 1 Riadok
    // 2 Tretí štvrtý".
    op.message({.text = QStringLiteral("Riadok 1\r\nRiadok 2\nTretí\rštvrtý"),
                .title = QStringLiteral("Chyba"),
                .icon = Icon::Critical});
    // An empty title still writes the tab, so this line begins with the tab.
    op.message({.text = QStringLiteral("Nastavenie uložené"), .title = QString()});
    // Blank lines and the blanks around a break leave one blank; none at the ends.
    op.message(
        {.text = QStringLiteral("\nKoniec \r\n\r\n  ďalší\n"), .title = QStringLiteral("T")});
    // Each message ends with exactly one newline. In the third text the leading break is dropped,
    // and "Koniec \r\n\r\n  ďalší" shrinks to "Koniec ďalší".
    EXPECT_EQ(err.str(), utf8(QStringLiteral("Chyba\tRiadok 1 Riadok 2 Tretí štvrtý\n"
                                             "\tNastavenie uložené\n"
                                             "T\tKoniec ďalší\n")));
}

TEST(ConsoleOperator, AnswersQuestionsFromYesOrNo) {
    // Each button set with the answer expected when the yes option is on and when it is off.
    const struct {
        Buttons buttons;
        Answer withYes;
        Answer withNo;
    } cases[] = {
        {Buttons::Ok, Answer::Ok, Answer::Ok},
        {Buttons::OkCancel, Answer::Ok, Answer::Cancel},
        {Buttons::YesNo, Answer::Yes, Answer::No},
        {Buttons::YesNoCancel, Answer::Yes, Answer::No},
        // Retrying with nobody to mend the cause would repeat the failure forever.
        {Buttons::RetryCancel, Answer::Cancel, Answer::Cancel},
    };
    FakeClock clock;
    for (const auto& c : cases) {
        // Every button set is run with both values of the option, each on a fresh stream, so the
        // output check covers this one question.
        for (const bool yes : {true, false}) {
            std::ostringstream err;
            ConsoleOperator op(err, clock, {.yes = yes});
            // The default button of the box does not decide: the option does.
            const Answer answer = op.message({.text = QStringLiteral("Naozaj?"),
                                              .title = QStringLiteral("Dotaz"),
                                              .icon = Icon::Question,
                                              .buttons = c.buttons,
                                              .defaultButton = Answer::Yes});
            // The button set is printed as a number, so that a failing case can be told apart.
            EXPECT_EQ(answer, yes ? c.withYes : c.withNo) << int(c.buttons) << " yes=" << yes;
            // The answer itself is never written; only the title and text appear.
            EXPECT_EQ(err.str(), "Dotaz\tNaozaj?\n");
        }
    }
}

TEST(ConsoleOperator, InputsAndFileDialogsAreCancelledUnlessAnswered) {
    FakeClock clock;
    std::ostringstream err;
    // Default options leave both input and file unanswered.
    ConsoleOperator quiet(err, clock);
    // An unanswered input gives no value at all, not an empty string, while chooseFile gives an
    // empty path.
    EXPECT_EQ(quiet.input({.prompt = QStringLiteral("Volba počtu komor")}), std::nullopt);
    EXPECT_EQ(quiet.chooseFile({.title = QStringLiteral("Otvoriť")}), QString());
    quiet.setStatus(1, QStringLiteral("Nastavenie prečítané z ZELVAN.CFG"));
    quiet.setCaption(QStringLiteral("ZELVAN"));
    // Without verbose, setStatus and setCaption write nothing.
    EXPECT_EQ(err.str(), "");

    // The answers for both kinds come from the options, whatever the prompt or title asked for.
    ConsoleOperator answered(err, clock,
                             {.input = QStringLiteral("3"), .file = QStringLiteral("/d/a.rad")});
    EXPECT_EQ(answered.input({}), QStringLiteral("3"));
    EXPECT_EQ(answered.chooseFile({}), QStringLiteral("/d/a.rad"));
}

TEST(ConsoleOperator, VerboseWritesStatusTextsAsLines) {
    FakeClock clock;
    std::ostringstream err;
    ConsoleOperator op(err, clock, {.verbose = true});
    op.setStatus(1, QStringLiteral("Meranie\nbeží"));
    // Status lines take "Status" and the slot number in place of a title, and breaks fold to
    // blanks as in messages.
    EXPECT_EQ(err.str(), utf8(QStringLiteral("Status 1\tMeranie beží\n")));
}

TEST(ConsoleOperator, KeepsTheClipboardAndNeverWaitsForAPassedDeadline) {
    FakeClock clock;
    std::ostringstream err;
    ConsoleOperator op(err, clock);
    op.setClipboardText(QStringLiteral("1\t2"));
    // The tab survives the round trip unchanged.
    EXPECT_EQ(op.clipboardText(), QStringLiteral("1\t2"));
    op.processPending();
    // If this waited for the clock to move, the test would hang.
    op.waitUntil(clock.monotonicMs());  // returns at once: the fake clock never moves
    op.waitUntil(clock.monotonicMs() - 500);
}

TEST(ConsoleOperatorDeathTest, EndProcessExitsWithTheCode) {
    FakeClock clock;
    // The block runs in a child process, and the pattern must appear on its standard error, so the
    // message has reached std::cerr before endProcess exits.
    EXPECT_EXIT(
        {
            ConsoleOperator op(std::cerr, clock);
            op.message({.text = QStringLiteral("koniec"), .title = QStringLiteral("Upozornenie")});
            op.endProcess(3);
        },
        ::testing::ExitedWithCode(3), "Upozornenie\tkoniec");
}

}  // namespace
}  // namespace rad
