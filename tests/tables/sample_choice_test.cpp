// Received samples in the route tables: the cells a chosen sample fills in
// each program's layout, the offer (this program's determination, received
// and not measured, never a rejected or cancelled one), the refusal of a
// typed ID of a rejected or cancelled sample, and hand-typed numbers as before.

#include "tables/sample_choice.h"

#include "samples/sample_book.h"
#include "tables/route_table_fixture.h"

#include <gtest/gtest.h>

namespace rad {
namespace {

using samples::Determination;
using samples::Sample;
using samples::SampleBook;

Sample sampleOf(Determination d, QString point, std::optional<double> volume = 1.5) {
    Sample s;
    s.point = std::move(point);
    s.sampled = dates::naive(2026, 12, 10, 7, 45);
    s.sampledBy = QStringLiteral("J. Novák");
    s.received = dates::naive(2026, 12, 11, 9, 0);
    s.receivedBy = QStringLiteral("lab");
    s.volume = volume;
    s.container = QStringLiteral("sklenená fľaša 1 l");
    s.determination = d;
    return s;
}

TEST(SampleCells, FillTheColumnsEachLayoutHas) {
    Sample s = sampleOf(Determination::Rn222, QStringLiteral("Studňa Zlatá Idka"), 0.25);
    s.id = QStringLiteral("L-2026-0007");
    EXPECT_EQ(sampleCells(zelvanVariant(), s, u','),
              (std::vector<SampleCellWrite>{{SampleNo, "L-2026-0007"},
                                            {Description, "Studňa Zlatá Idka"},
                                            {SamplingTime, "10.12.2026 07:45"},
                                            {Volume, "0,25"}}));
    // The 226Ra tables have no sampling-time column: their column 7 is the
    // closing of the emanation vessel, a time the reception does not know.
    EXPECT_EQ(
        sampleCells(morvikVariant(), s, u'.'),
        (std::vector<SampleCellWrite>{
            {SampleNo, "L-2026-0007"}, {Description, "Studňa Zlatá Idka"}, {Volume, "0.25"}}));
    // An unknown volume leaves the cell to the operator.
    s.volume.reset();
    EXPECT_EQ(sampleCells(zelvanVariant(), s, u',').size(), 3u);
}

// A folder's reception with one customer and samples of both determinations.
class SampleChoice : public test::RouteTableFixture {
protected:
    explicit SampleChoice(const Variant& variant = zelvanVariant())
        : test::RouteTableFixture(variant), book(*t.ctx.records) {}

    void SetUp() override {
        // The samples were taken and received before now.
        t.clock.setLocalNow(dates::naive(2026, 12, 14, 10, 0));
        samples::Customer c;
        c.name = QStringLiteral("Vodárne Košice");
        auto added = book.addCustomer(c);
        ASSERT_TRUE(added.ok()) << added.error().message.toStdString();
        customer = added->id;
    }

    QString add(Determination d, const QString& point, std::optional<double> volume = 1.5) {
        Sample s = sampleOf(d, point, volume);
        s.customer = customer;
        auto added = book.addSample(s);
        EXPECT_TRUE(added.ok()) << added.error().message.toStdString();
        return added.ok() ? added->id : QString();
    }

    SampleBook book;
    std::int64_t customer = 0;
};

TEST_F(SampleChoice, OffersOnlyReceivedSamplesOfTheProgramsDetermination) {
    const QString kept = add(Determination::Rn222, QStringLiteral("Prameň 1"));
    const QString radium = add(Determination::Ra226, QStringLiteral("Prameň 2"));
    const QString rejected = add(Determination::Rn222, QStringLiteral("Prameň 3"));
    const QString cancelled = add(Determination::Rn222, QStringLiteral("Prameň 4"));
    ASSERT_TRUE(book.reject(rejected, QStringLiteral("rozbitá fľaša")).ok());
    ASSERT_TRUE(book.cancel(cancelled, QStringLiteral("zákazník odvolal")).ok());

    EXPECT_EQ(offeredSampleIds(t.ctx), QStringList{kept});
    (void)radium;
}

TEST_F(SampleChoice, ChoosingAnOfferedSampleFillsTheRow) {
    const QString id = add(Determination::Rn222, QStringLiteral("Vrt HV-2"), 0.5);
    RouteTable& table = table1();
    ASSERT_EQ(open(table, 2, SampleNo), OpenOutcome::Editor);
    ASSERT_TRUE(chooseOfferedSample(t.ctx, table, id));
    EXPECT_FALSE(table.editor().open());
    EXPECT_EQ(table.cell(2, SampleNo), id);
    EXPECT_EQ(table.cell(2, Description), QStringLiteral("Vrt HV-2"));
    EXPECT_EQ(table.cell(2, SamplingTime), QStringLiteral("10.12.2026 07:45"));
    EXPECT_EQ(table.cell(2, Volume), QStringLiteral("0,5"));
    EXPECT_TRUE(t.op.messages.empty());

    // Typing the ID by hand and Enter is the same choice.
    enter(table, 3, SampleNo, id);
    EXPECT_EQ(table.cell(3, Description), QStringLiteral("Vrt HV-2"));
}

TEST_F(SampleChoice, TypedNumbersStayAsTheyWere) {
    add(Determination::Rn222, QStringLiteral("Vrt HV-2"));
    RouteTable& table = table1();
    table.setCell(2, Description, QStringLiteral("vlastný popis"));
    enter(table, 2, SampleNo, QStringLiteral("15"));
    EXPECT_EQ(table.cell(2, SampleNo), QStringLiteral("15"));
    EXPECT_EQ(table.cell(2, Description), QStringLiteral("vlastný popis"));
    EXPECT_FALSE(table.editor().open());
    // A number that is no offered sample cannot be chosen.
    ASSERT_EQ(open(table, 3, SampleNo), OpenOutcome::Editor);
    EXPECT_FALSE(chooseOfferedSample(t.ctx, table, QStringLiteral("15")));
    EXPECT_TRUE(table.editor().open());
    // Typing into the cell opens its editor with the key, as before.
    cancelEditor(t.ctx, table);
    table.setCurrent(4, SampleNo);
    EXPECT_EQ(typeIntoCell(t.ctx, table, u'7'), OpenOutcome::Editor);
    EXPECT_EQ(table.editor().text, QStringLiteral("7"));
}

TEST_F(SampleChoice, ATypedRejectedOrCancelledSampleIsRefused) {
    const QString rejected = add(Determination::Rn222, QStringLiteral("Prameň 3"));
    const QString cancelled = add(Determination::Rn222, QStringLiteral("Prameň 4"));
    ASSERT_TRUE(book.reject(rejected, QStringLiteral("rozbitá fľaša")).ok());
    ASSERT_TRUE(book.cancel(cancelled, QStringLiteral("zákazník odvolal")).ok());
    RouteTable& table = table1();
    for (const QString& id : {rejected, cancelled}) {
        SCOPED_TRACE(id.toStdString());
        t.op.messages.clear();
        enter(table, 2, SampleNo, id);
        EXPECT_EQ(table.cell(2, SampleNo), QString());
        // The editor stays open over the cell with what was typed.
        EXPECT_EQ(table.editor().kind, EditorKind::Text);
        EXPECT_EQ(table.editor().text, id);
        ASSERT_EQ(t.op.messages.size(), 1u);
        EXPECT_TRUE(t.op.messages[0].text.contains(id));
        EXPECT_FALSE(chooseOfferedSample(t.ctx, table, id));
    }
    EXPECT_TRUE(t.op.messages[0].text.contains(QStringLiteral("zákazník odvolal")));
}

class RadiumSampleChoice : public SampleChoice {
protected:
    RadiumSampleChoice() : SampleChoice(morvikVariant()) {}
};

TEST_F(RadiumSampleChoice, OffersRadiumSamplesAndLeavesTheVesselTimes) {
    add(Determination::Rn222, QStringLiteral("Prameň 1"));
    const QString id = add(Determination::Ra226, QStringLiteral("Prameň 2"), 0.25);
    EXPECT_EQ(offeredSampleIds(t.ctx), QStringList{id});
    RouteTable& table = table1();
    ASSERT_EQ(open(table, 1, SampleNo), OpenOutcome::Editor);
    ASSERT_TRUE(chooseOfferedSample(t.ctx, table, id));
    EXPECT_EQ(table.cell(1, SampleNo), id);
    EXPECT_EQ(table.cell(1, Description), QStringLiteral("Prameň 2"));
    EXPECT_EQ(table.cell(1, Volume), QStringLiteral("0,25"));
    EXPECT_EQ(table.cell(1, VesselClosing), QString());
    EXPECT_EQ(table.cell(1, DeemanationEnd), QString());
}

}  // namespace
}  // namespace rad
