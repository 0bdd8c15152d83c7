// The reports list's decisions without its windows: the query of the filter
// fields, what each button may do for each state of the selected report and
// each authorisation at the desk, and the texts of a report's row.

#include "reports/report_list_rules.h"

#include <gtest/gtest.h>

namespace rad::reports {
namespace {

// queryFor maps the filter's fields onto a query. A default filter leaves state, from and to
// unset. The checks below show the customer is trimmed, a customer of blanks only becomes unset,
// and a reversed day range is put back in order instead of being passed on.
TEST(ReportFilter, BuildsTheQueryTheFieldsAskFor) {
    ReportFilter filter;
    ReportQuery q = queryFor(filter);
    EXPECT_FALSE(q.state);
    EXPECT_FALSE(q.from);
    EXPECT_FALSE(q.to);
    // A blank customer would find only customers whose names hold blanks.
    filter.customer = QStringLiteral("   ");
    EXPECT_FALSE(queryFor(filter).customer);

    filter.state = ReportState::Reviewed;
    // The blanks on both sides are cut before the customer reaches the query, so the expected
    // value has none.
    filter.customer = QStringLiteral("  vodárne ");
    filter.from = QDate(2026, 3, 1);
    filter.to = QDate(2026, 3, 31);
    q = queryFor(filter);
    EXPECT_EQ(q.state, ReportState::Reviewed);
    EXPECT_EQ(q.customer, QStringLiteral("vodárne"));
    EXPECT_EQ(q.from, QDate(2026, 3, 1));
    EXPECT_EQ(q.to, QDate(2026, 3, 31));

    // Days the wrong way round would find nothing at all.
    filter.from = QDate(2026, 3, 31);
    filter.to = QDate(2026, 3, 1);
    // The query's from always ends up as the earlier day and to as the later, whichever field each
    // day was typed into.
    q = queryFor(filter);
    EXPECT_EQ(q.from, QDate(2026, 3, 1));
    EXPECT_EQ(q.to, QDate(2026, 3, 31));
}

// Builds a person with one authorisation per role passed in, each starting on a fixed early day
// and ending on until. The default null QDate is the value used when the authorisations should
// still hold on the day asked.
samples::Person personWith(std::initializer_list<samples::Role> roles, const QDate& until = {}) {
    samples::Person p;
    p.name = QStringLiteral("Alena Analytická");
    p.users = {QStringLiteral("analytik")};
    for (samples::Role r : roles) p.authorisations.push_back({r, QDate(2020, 1, 1), until});
    return p;
}

TEST(DeskRoles, AreTheAuthorisationsValidOnTheDay) {
    using samples::Role;
    const QDate day(2026, 3, 2);
    // With no person at the desk, every role comes back false.
    const DeskRoles nobody = deskRoles(std::nullopt, day);
    EXPECT_FALSE(nobody.analyst || nobody.reviewer || nobody.approver);

    // Only the roles passed in are granted, so analyst stays false here.
    const DeskRoles both = deskRoles(personWith({Role::Reviewer, Role::Approver}), day);
    EXPECT_FALSE(both.analyst);
    EXPECT_TRUE(both.reviewer);
    EXPECT_TRUE(both.approver);

    // An authorisation that ended yesterday gives nothing today.
    const DeskRoles expired =
        deskRoles(personWith({Role::Analyst, Role::Reviewer}, QDate(2026, 3, 1)), day);
    // deskRoles checks each authorisation's end against the day, so an end one day before it
    // yields no role at all.
    EXPECT_FALSE(expired.analyst || expired.reviewer);
}

// Each case pairs the selected report's state, or none, with the roles at the desk and the exact
// set of buttons expected. Every field of ReportActions is compared, so an extra permission fails
// as surely as a missing one.
TEST(ReportActions, FollowTheStateAndTheRolesAtTheDesk) {
    const DeskRoles none{};
    const DeskRoles analyst{.analyst = true};
    const DeskRoles reviewer{.reviewer = true};
    const DeskRoles approver{.approver = true};
    const DeskRoles all{.analyst = true, .reviewer = true, .approver = true};
    const struct Case {
        const char* name;
        std::optional<ReportState> state;  // none: nothing selected
        DeskRoles roles;
        ReportActions can;
    } cases[] = {
        {"nothing selected, nobody", std::nullopt, none, {}},
        {"nothing selected, analyst", std::nullopt, analyst, {.make = true}},
        {"nothing selected, all roles", std::nullopt, all, {.make = true}},
        {"draft, nobody", ReportState::Draft, none, {.preview = true}},
        {"draft, analyst",
         ReportState::Draft,
         analyst,
         {.make = true, .preview = true, .remake = true}},
        {"draft, reviewer", ReportState::Draft, reviewer, {.preview = true, .review = true}},
        {"draft, approver", ReportState::Draft, approver, {.preview = true}},
        {"reviewed, analyst", ReportState::Reviewed, analyst, {.make = true, .preview = true}},
        {"reviewed, reviewer", ReportState::Reviewed, reviewer, {.preview = true}},
        {"reviewed, approver", ReportState::Reviewed, approver, {.preview = true, .issue = true}},
        {"issued, analyst",
         ReportState::Issued,
         analyst,
         {.make = true, .preview = true, .amend = true}},
        {"issued, approver", ReportState::Issued, approver, {.preview = true}},
        {"withdrawn, all roles", ReportState::Withdrawn, all, {.make = true, .preview = true}},
    };
    // SCOPED_TRACE adds the case name to any failure, so the failing row of the table can be
    // identified.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReportRecord r;
        // The id and file are filled so that preview depends only on the state. The fileless
        // record below shows that an empty file turns preview off.
        r.id = QStringLiteral("P-2026-0001");
        r.file = QStringLiteral("/lab/PROTOKOLY/koncepty/P-2026-0001.pdf");
        if (c.state) r.state = *c.state;
        // A case with no state passes a null record, which is how "nothing selected" reaches
        // reportActionsFor.
        const ReportActions got = reportActionsFor(c.state ? &r : nullptr, c.roles);
        EXPECT_EQ(got.make, c.can.make);
        EXPECT_EQ(got.preview, c.can.preview);
        EXPECT_EQ(got.remake, c.can.remake);
        EXPECT_EQ(got.review, c.can.review);
        EXPECT_EQ(got.issue, c.can.issue);
        EXPECT_EQ(got.amend, c.can.amend);
    }
    // A report whose file the journal does not name has nothing to show.
    ReportRecord fileless;
    // Even with every role, a record left at its defaults has preview false.
    EXPECT_FALSE(reportActionsFor(&fileless, all).preview);
}

// reportRowTexts returns one text per column, indexed by the column constants. The date column
// uses the issue time once the report is issued and the drafting time otherwise. The replacement
// column joins both links.
TEST(ReportRow, ShowsTheIssueDayOnceIssuedAndBothWaysOfAReplacement) {
    ReportRecord r;
    r.id = QStringLiteral("P-2026-0001-Z1");
    r.state = ReportState::Issued;
    r.customer = QStringLiteral("Vodárne Sever a.s.");
    r.samples = {QStringLiteral("2026-0001"), QStringLiteral("2026-0002")};
    r.draftedBy = QStringLiteral("Alena Analytická");
    r.reviewedBy = QStringLiteral("Kamil Kontrolný");
    r.issuedBy = QStringLiteral("Viera Vedúca");
    r.drafted = QDateTime(QDate(2026, 3, 2), QTime(10, 0));
    r.issued = QDateTime(QDate(2026, 3, 4), QTime(15, 30));
    r.replaces = QStringLiteral("P-2026-0001");
    r.replacedBy = QStringLiteral("P-2026-0001-Z2");
    const QStringList cells = reportRowTexts(r);
    // Both the row and the headers must hold ReportColumnCount entries, so a column added in only
    // one place fails here before the indexed checks below run.
    ASSERT_EQ(cells.size(), ReportColumnCount);
    ASSERT_EQ(reportColumnHeaders().size(), ReportColumnCount);
    EXPECT_EQ(cells[IdColumn], QStringLiteral("P-2026-0001-Z1"));
    EXPECT_EQ(cells[StateColumn], QStringLiteral("vydaný"));
    // Sample ids are joined with a comma and a space, in the order they are stored.
    EXPECT_EQ(cells[SamplesColumn], QStringLiteral("2026-0001, 2026-0002"));
    EXPECT_EQ(cells[IssuedByColumn], QStringLiteral("Viera Vedúca"));
    EXPECT_EQ(cells[DateColumn], QStringLiteral("04.03.2026 15:30"));
    // The replacement text names the replaced report first and then the replacing one, separated
    // by a semicolon. With neither set, it is an empty string.
    EXPECT_EQ(cells[ReplacementColumn],
              QStringLiteral("nahrádza P-2026-0001; nahradený P-2026-0001-Z2"));

    // A draft shows the day it was drafted, and no replacement.
    r.state = ReportState::Draft;
    r.issued = {};
    r.replaces.clear();
    r.replacedBy.clear();
    const QStringList draft = reportRowTexts(r);
    EXPECT_EQ(draft[StateColumn], QStringLiteral("koncept"));
    EXPECT_EQ(draft[DateColumn], QStringLiteral("02.03.2026 10:00"));
    EXPECT_EQ(draft[ReplacementColumn], QString());
}

// newReportOf keeps the ticked ids in the order given, unsorted, and trims the typed deviations.
// Text made only of blanks and line breaks becomes an empty string.
TEST(NewReportRequest, KeepsTheTickedSamplesAndTrimsWhatWasTyped) {
    const NewReport r = newReportOf({QStringLiteral("2026-0002"), QStringLiteral("2026-0001")},
                                    ReportLanguage::English, true, QStringLiteral("  žiadne \n"));
    EXPECT_EQ(r.samples, (QStringList{"2026-0002", "2026-0001"}));
    EXPECT_EQ(r.language, ReportLanguage::English);
    EXPECT_TRUE(r.conformity);
    EXPECT_EQ(r.deviations, QStringLiteral("žiadne"));
    EXPECT_EQ(newReportOf({}, ReportLanguage::Slovak, false, QStringLiteral(" \n ")).deviations,
              QString());

    // amendmentReason also trims, but for a blank reason it returns no value at all instead of an
    // empty one.
    EXPECT_EQ(amendmentReason(QStringLiteral("  chybná adresa ")), QStringLiteral("chybná adresa"));
    EXPECT_FALSE(amendmentReason(QStringLiteral(" \t ")));
}

// offeredSamples pairs each sample with its customer's name and sorts the pairs by sample id. A
// sample whose customer id matches no listed customer still appears, with an empty name.
TEST(OfferedSamples, NameEachSamplesCustomerInIdOrder) {
    samples::Customer a{.id = 1, .name = QStringLiteral("Vodárne Sever a.s.")};
    samples::Customer b{.id = 2, .name = QStringLiteral("Obec Dolná")};
    samples::Sample s1, s2, s3;
    s1.id = QStringLiteral("2026-0003"), s1.customer = 2, s1.point = QStringLiteral("Studňa");
    s2.id = QStringLiteral("2026-0001"), s2.customer = 1;
    s3.id = QStringLiteral("2026-0002"), s3.customer = 9;  // a customer no longer listed
    const auto offered = offeredSamples({s1, s2, s3}, {a, b});
    // All three samples stay; none is dropped because of the unknown customer.
    ASSERT_EQ(offered.size(), 3u);
    // Index 0 holds the smallest id, even though that sample was passed second.
    EXPECT_EQ(offered[0].id, QStringLiteral("2026-0001"));
    EXPECT_EQ(offered[0].customer, QStringLiteral("Vodárne Sever a.s."));
    EXPECT_EQ(offered[1].customer, QString());
    EXPECT_EQ(offered[2].customer, QStringLiteral("Obec Dolná"));
    // The sample's point is carried through beside the customer name.
    EXPECT_EQ(offered[2].point, QStringLiteral("Studňa"));
}

}  // namespace
}  // namespace rad::reports
