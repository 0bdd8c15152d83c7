// The reception's decisions without its windows: the query the filter
// fields make, what the buttons may do in each state, and how the typed
// fields of the form and the personnel dialog read.

#include "samples/reception_rules.h"

#include "core/variant.h"

#include <gtest/gtest.h>

namespace rad::samples {
namespace {

// A default filter leaves every part of the query unset, so the query limits nothing.
TEST(ReceptionFilter, BuildsTheQueryTheFieldsAskFor) {
    ReceptionFilter filter;
    SampleQuery q = queryFor(filter);
    EXPECT_FALSE(q.state);
    EXPECT_FALSE(q.customer);
    EXPECT_FALSE(q.from);
    EXPECT_FALSE(q.to);
    // A blank text would find only samples that hold blanks.
    filter.text = QStringLiteral("   ");
    // Text made only of blanks leaves the text constraint unset.
    EXPECT_FALSE(queryFor(filter).text);

    filter.state = SampleState::Rejected;
    filter.customer = 7;
    // Blanks are trimmed at both ends, and the inner space of "studňa 3" is kept.
    filter.text = QStringLiteral("  studňa 3 ");
    filter.from = QDate(2026, 12, 1);
    filter.to = QDate(2026, 12, 14);
    q = queryFor(filter);
    EXPECT_EQ(q.state, SampleState::Rejected);
    EXPECT_EQ(q.customer, 7);
    EXPECT_EQ(q.text, QStringLiteral("studňa 3"));
    EXPECT_EQ(q.from, QDate(2026, 12, 1));
    EXPECT_EQ(q.to, QDate(2026, 12, 14));
    // The determination is no filter of the reception: it lists both.
    EXPECT_FALSE(q.determination);

    // Days the wrong way round would find nothing at all.
    filter.from = QDate(2026, 12, 14);
    // queryFor swaps the days, so `from` is always the earlier one.
    filter.to = QDate(2026, 12, 1);
    q = queryFor(filter);
    EXPECT_EQ(q.from, QDate(2026, 12, 1));
    EXPECT_EQ(q.to, QDate(2026, 12, 14));
}

TEST(ReceptionActions, FollowTheSampleState) {
    // Without a selected sample no action is offered.
    EXPECT_EQ(actionsFor(nullptr).change || actionsFor(nullptr).reject ||
                  actionsFor(nullptr).cancel || actionsFor(nullptr).label,
              false);
    const struct {
        SampleState state;
        bool change, reject, cancel, label;
    } cases[] = {
        {SampleState::Received, true, true, true, true},
        {SampleState::InWork, true, true, true, true},
        // A result is out, not yet reported: what reception entered may be mended.
        {SampleState::Evaluated, true, false, false, true},
        {SampleState::Reported, false, false, false, true},
        {SampleState::Rejected, false, false, false, false},
        {SampleState::Cancelled, false, false, false, false},
    };
    for (const auto& c : cases) {
        Sample s;
        s.state = c.state;
        const SampleActions a = actionsFor(&s);
        // The trace names the state in any failure of this iteration.
        SCOPED_TRACE(stateName(c.state).toStdString());
        EXPECT_EQ(a.change, c.change);
        EXPECT_EQ(a.reject, c.reject);
        EXPECT_EQ(a.cancel, c.cancel);
        EXPECT_EQ(a.label, c.label);
    }
}

// A test report takes a sample with a result not yet reported; none selected, none offered.
TEST(ReceptionActions, OfferATestReportOfAnEvaluatedSampleOnly) {
    EXPECT_FALSE(actionsFor(nullptr).report);
    // Across every state, only Evaluated offers a report.
    for (const SampleState state : allStates()) {
        Sample s;
        s.state = state;
        SCOPED_TRACE(stateName(state).toStdString());
        EXPECT_EQ(actionsFor(&s).report, state == SampleState::Evaluated);
    }
}

TEST(ReceptionWords, EveryStateAndRoleHasItsOwnWord) {
    QStringList words;
    for (const SampleState s : allStates()) words << stateText(s);
    // After duplicates are removed, six words must remain, one for each of the six states in the
    // table above. Two states sharing a word would leave fewer.
    words.removeDuplicates();
    EXPECT_EQ(words.size(), 6);
    QStringList roles;
    for (const Role r : allRoles()) roles << roleLabel(r);
    // The role labels come in the order allRoles gives them.
    EXPECT_EQ(roles, (QStringList{"analytik", "kontrolór", "schvaľovateľ"}));
    EXPECT_EQ(programDetermination(zelvanVariant()), Determination::Rn222);
    EXPECT_EQ(programDetermination(morvikVariant()), Determination::Ra226);
}

TEST(ReceptionFields, VolumeReadsLitresOrNothing) {
    const struct {
        const char* text;
        bool ok;
        std::optional<double> volume;
    } cases[] = {
        {"", true, std::nullopt}, {"  ", true, std::nullopt}, {"0,5", true, 0.5},
        {" 1.25 ", true, 1.25},   {"2", true, 2.0},           {"0", false, {}},
        {"-1", false, {}},        {"1 l", false, {}},         {"abc", false, {}},
        {"inf", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto read = readVolume(QString::fromUtf8(c.text));
        ASSERT_EQ(read.ok(), c.ok);
        if (c.ok)
            EXPECT_EQ(read.value(), c.volume);
        else
            EXPECT_TRUE(read.error().message.startsWith(QStringLiteral("Objem [l]")));
    }
    // The decimal separator is passed in, and an absent volume prints as an empty string.
    EXPECT_EQ(volumeText(0.5, u','), QStringLiteral("0,5"));
    EXPECT_EQ(volumeText(std::nullopt, u','), QString());
}

TEST(PersonnelFields, AuthorisationDaysUsersAndFingerprints) {
    // An empty field reads as an invalid QDate, which means no day is set, and blanks around a day
    // are trimmed. A day that does not exist fails, and the message starts with the label the
    // caller passed.
    EXPECT_EQ(readAuthorisationDay(QString(), "od").value(), QDate());
    EXPECT_EQ(readAuthorisationDay(QStringLiteral(" 1.3.2026 "), "od").value(), QDate(2026, 3, 1));
    const auto bad =
        readAuthorisationDay(QStringLiteral("31.02.2026"), QStringLiteral("analytik, platné do"));
    ASSERT_FALSE(bad.ok());
    EXPECT_TRUE(bad.error().message.startsWith(QStringLiteral("analytik, platné do")));

    // A role with both days prints "from – to", one with only a start prints "od" and that day,
    // and one with neither prints the role alone. Roles are joined by "; ".
    EXPECT_EQ(authorisationsText({{Role::Analyst, QDate(2026, 1, 1), QDate(2026, 12, 31)},
                                  {Role::Approver, QDate(2026, 3, 1), QDate()},
                                  {Role::Reviewer, QDate(), QDate()}}),
              QStringLiteral("analytik 01.01.2026 – 31.12.2026; schvaľovateľ od 01.03.2026; "
                             "kontrolór"));

    // Users split on commas, semicolons and blanks, and a repeated name is kept only once, in its
    // first place.
    EXPECT_EQ(readUsers(QStringLiteral(" jnovak, mkral;jnovak  eva ")),
              (QStringList{"jnovak", "mkral", "eva"}));

    const QString sha =
        QStringLiteral("0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef");
    // The short form keeps the first eight and the last eight characters around an ellipsis. The
    // grouped form is uppercase with a colon after every two characters.
    EXPECT_EQ(shortFingerprint(sha), QStringLiteral("01234567…89abcdef"));
    EXPECT_EQ(shortFingerprint(QString()), QString());
    EXPECT_EQ(groupedFingerprint(QStringLiteral("0a1b2c")), QStringLiteral("0A:1B:2C"));
}

}  // namespace
}  // namespace rad::samples
