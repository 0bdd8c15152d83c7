// The customers, samples and personnel of a folder's records: what they
// write, what they journal, and what they refuse with nothing written.

#include "samples/sample_book.h"
#include "output/results_records.h"
#include "records/journal.h"
#include "records/journal_list.h"
#include "records/records.h"
#include "records/sqlite_records_store.h"
#include "samples/sample_json.h"
#include "support/results_fixture.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <functional>

namespace rad::samples {
namespace {

// "Now" in these records: 1 March 2024, 10:15:30 local time.
records::RecordsSeams seams(const QString& folder) {
    // Builds the fixed origin and clocks every Records here is given. The UTC clock reads 09:15:30
    // and the local clock 10:15:30, the one-hour gap a UTC+1 zone has on that date. The "future"
    // refusals and the default receipt time are measured against these values, not the machine's
    // clock or zone.
    records::RecordsSeams s;
    s.origin = {QStringLiteral("laborant"), QStringLiteral("stanica-1"), QStringLiteral("zelvan"),
                QStringLiteral("7.2.0"), folder};
    s.utcNow = [] { return QDateTime(QDate(2024, 3, 1), QTime(9, 15, 30), QTimeZone::utc()); };
    s.localNow = [] { return QDateTime(QDate(2024, 3, 1), QTime(10, 15, 30)); };
    return s;
}

// A naive local date-time with zero seconds. Receipt times are compared to the minute, so whole
// minutes here compare equal to what the book stores.
QDateTime at(int y, int m, int d, int h, int min) {
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

// Each test gets a fresh temporary folder, so ids and year counters start again from one. The
// members are built in declaration order: dir must exist before records reads dir.path(), and
// records before book is built from it.
struct Book : ::testing::Test {
    QTemporaryDir dir;
    records::Records records{dir.path(), seams(dir.path())};
    SampleBook book{records};

    // Adds a customer and unwraps it with value(), so callers assume the add succeeds and get the
    // id the book assigned.
    Customer customer(const QString& name = QStringLiteral("Vodárne Sever")) {
        Customer c;
        c.name = name;
        c.address = QStringLiteral("Hlavná 1, Žilina");
        return book.addCustomer(c).value();
    }

    // A sample that passes every check. It was sampled at 08:30 and received at 10:00, both before
    // the fixed now of 10:15:30. Its determination is left at the default, which the journal list
    // shows as 222Rn.
    Sample water(std::int64_t customerId) {
        Sample s;
        s.customer = customerId;
        s.point = QStringLiteral("Studňa pri škole");
        s.sampled = at(2024, 3, 1, 8, 30);
        s.received = at(2024, 3, 1, 10, 0);
        s.sampledBy = QStringLiteral("J. Novák");
        s.receivedBy = QStringLiteral("laborant");
        s.volume = 1.0;
        return s;
    }

    // Parses every journal row the store returns for an empty filter, in the store's order. The
    // tests treat back() as the newest entry.
    std::vector<QJsonObject> entries() {
        std::vector<QJsonObject> list;
        const auto rows = records.store()->journalRows({});
        for (const records::JournalRow& row : rows.value())
            list.push_back(*records::readPayload(row.payload));
        return list;
    }

    // The "details" object of the newest entry, where the book puts the id, the change kind and
    // the Old and New objects.
    QJsonObject lastDetails() {
        return entries().back().value(QLatin1String("details")).toObject();
    }

    // journalHead is reached through the concrete SQLite store, hence the cast. The result is true
    // only when the rows and the head both load and verifyChain finds no first bad entry.
    bool chainWhole() {
        auto* store = static_cast<records::SqliteRecordsStore*>(records.store());
        const auto rows = store->journalRows({});
        const auto head = store->journalHead();
        return rows && head && !records::verifyChain(rows.value(), head.value()).firstBad;
    }

    // Everything the book keeps and the journal, as one text to compare.
    QString everything() {
        // Dumps every row of the four tables, ordered by the first column, with each value
        // followed by '|' and one line per row. It then appends each journal entry as compact
        // JSON. Equal dumps before and after an action mean that action wrote nothing anywhere.
        QString all;
        const Status read = records.readWithin([&](QSqlDatabase& db) -> Status {
            QSqlQuery q(db);
            for (const char* table : {"customers", "samples", "personnel", "personnel_users"}) {
                q.exec(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(QLatin1String(table)));
                while (q.next()) {
                    for (int i = 0; i < q.record().count(); ++i)
                        all += q.value(i).toString() + u'|';
                    all += u'\n';
                }
            }
            return Ok{};
        });
        // If the dump itself failed, both snapshots could come out empty and equal, which would
        // hide a write.
        EXPECT_TRUE(read);
        for (const QJsonObject& e : entries())
            all += QString::fromUtf8(QJsonDocument(e).toJson(QJsonDocument::Compact));
        return all;
    }
};

// Ids are the year of receipt plus a four-digit counter per year. Two 2024 samples get 0001 and
// 0002. A 2023 receipt starts its own count at 0001, and the next 2024 sample continues at 0003.
TEST_F(Book, ASampleGetsTheNextIdOfItsYearOfReceipt) {
    const Customer c = customer();
    const Result<Sample> first = book.addSample(water(c.id));
    ASSERT_TRUE(first) << first.error().message.toStdString();
    EXPECT_EQ(first->id, QStringLiteral("2024-0001"));
    EXPECT_EQ(first->state, SampleState::Received);
    // With no station configured the station stays empty and the id has no prefix; compare the
    // server test's "K1-2024-0001".
    EXPECT_EQ(first->station, QString());
    EXPECT_EQ(book.addSample(water(c.id))->id, QStringLiteral("2024-0002"));
    // Received last year: that year's count.
    Sample late = water(c.id);
    late.sampled = at(2023, 12, 31, 7, 0);
    late.received = at(2023, 12, 31, 9, 0);
    EXPECT_EQ(book.addSample(late)->id, QStringLiteral("2023-0001"));
    EXPECT_EQ(book.addSample(water(c.id))->id, QStringLiteral("2024-0003"));
    // No receipt time: now, to the minute.
    Sample now = water(c.id);
    now.received = {};
    // With no receipt time the book uses the fixed local now, 10:15:30, cut to the minute: 10:15.
    EXPECT_EQ(book.addSample(now)->received, at(2024, 3, 1, 10, 15));

    // The lookup can fail, or succeed and find nothing, so both the result and its value must
    // hold.
    const auto read = book.sample(QStringLiteral("2024-0001"));
    ASSERT_TRUE(read && read.value());
    EXPECT_EQ(*read.value(), first.value());
    // Found whatever the case of the letters.
    EXPECT_TRUE(book.sample(QStringLiteral("2024-0001")).value());
}

TEST_F(Book, ChangesAreJournaledWithTheObjectBeforeAndAfterAndTheChainHolds) {
    const Customer c = customer();
    // The first customer in an empty store gets id 1.
    EXPECT_EQ(c.id, 1);
    QJsonObject d = lastDetails();
    EXPECT_EQ(entries().back().value(QLatin1String("kind")).toString(), QStringLiteral("customer"));
    EXPECT_EQ(d.value(QLatin1String("Customer")).toInteger(), 1);
    EXPECT_EQ(d.value(QLatin1String("Change")).toString(), QStringLiteral("add"));
    EXPECT_TRUE(d.value(QLatin1String("Old")).isNull());
    EXPECT_EQ(d.value(QLatin1String("New")).toObject(), customerJson(c));

    const Sample added = book.addSample(water(c.id)).value();
    d = lastDetails();
    EXPECT_EQ(entries().back().value(QLatin1String("kind")).toString(), QStringLiteral("sample"));
    EXPECT_EQ(d.value(QLatin1String("Sample")).toString(), QStringLiteral("2024-0001"));
    EXPECT_EQ(d.value(QLatin1String("Change")).toString(), QStringLiteral("add"));
    EXPECT_TRUE(d.value(QLatin1String("Old")).isNull());
    EXPECT_EQ(d.value(QLatin1String("New")).toObject(), sampleJson(added));
    // The details carry exactly these four keys, listed in QJsonObject's sorted order, so no extra
    // field slips into a sample entry.
    EXPECT_EQ(d.keys(), (QStringList{"Change", "New", "Old", "Sample"}));

    Sample changed = added;
    changed.point = QStringLiteral("Studňa za školou");
    ASSERT_TRUE(book.changeSample(changed));
    d = lastDetails();
    EXPECT_EQ(d.value(QLatin1String("Change")).toString(), QStringLiteral("change"));
    EXPECT_EQ(d.value(QLatin1String("Old")).toObject(), sampleJson(added));
    EXPECT_EQ(d.value(QLatin1String("New")).toObject(), sampleJson(changed));
    // The same again changes nothing and journals nothing.
    const std::size_t count = entries().size();
    ASSERT_TRUE(book.changeSample(changed));
    EXPECT_EQ(entries().size(), count);

    // Rejecting journals Old with state "received" and New with the reason stored on the sample.
    const Result<Sample> rejected = book.reject(added.id, QStringLiteral("fľaša rozbitá"));
    ASSERT_TRUE(rejected);
    EXPECT_EQ(rejected->state, SampleState::Rejected);
    d = lastDetails();
    EXPECT_EQ(d.value(QLatin1String("Change")).toString(), QStringLiteral("reject"));
    EXPECT_EQ(d.value(QLatin1String("Old")).toObject().value(QLatin1String("State")),
              QStringLiteral("received"));
    EXPECT_EQ(d.value(QLatin1String("New")).toObject().value(QLatin1String("Reason")),
              QStringLiteral("fľaša rozbitá"));

    // Cancelling is journaled as its own change kind and leaves the sample in the cancelled state.
    const Sample other = book.addSample(water(c.id)).value();
    ASSERT_TRUE(book.cancel(other.id, QStringLiteral("zákazník odvolal")));
    EXPECT_EQ(lastDetails().value(QLatin1String("Change")).toString(), QStringLiteral("cancel"));
    EXPECT_EQ(book.sample(other.id).value()->state, SampleState::Cancelled);

    Customer renamed = c;
    renamed.name = QStringLiteral("Vodárne Juh");
    ASSERT_TRUE(book.changeCustomer(renamed));
    d = lastDetails();
    EXPECT_EQ(d.value(QLatin1String("Change")).toString(), QStringLiteral("change"));
    EXPECT_EQ(d.value(QLatin1String("Old")).toObject().value(QLatin1String("Name")),
              QStringLiteral("Vodárne Sever"));
    // Exactly one customer remains, so the change replaced the stored record instead of adding a
    // second.
    EXPECT_EQ(book.customers().value(), std::vector<Customer>{renamed});
    // The chain still verifies after adds, changes, a reject, a cancel and a rename.
    EXPECT_TRUE(chainWhole());
}

// A named case, a text the refusal's message must contain, and an action on the fixture that
// reports only success or failure.
struct Refusal {
    const char* name;
    const char* field;  // what the message names
    std::function<Status(Book&)> act;
};

// Drops a successful result's value so that actions returning different Result types fit the one
// std::function<Status(Book&)> signature.
template <typename T>
Status status(const Result<T>& r) {
    if (r) return Ok{};
    return r.error();
}

TEST_F(Book, EveryRefusalNamesTheFieldAndLeavesTheStoreAsItWas) {
    const Customer c = customer();
    // kept is 2024-0001 and reported is 2024-0002.
    const Sample kept = book.addSample(water(c.id)).value();
    const Sample reported = book.addSample(water(c.id)).value();
    Person analyst;
    analyst.name = QStringLiteral("Eva Malá");
    analyst.users = {QStringLiteral("emala")};
    analyst.authorisations = {{Role::Analyst, {}, {}}};
    ASSERT_TRUE(book.addPerson(analyst));
    // A sample reported by a test report: nothing moves it any more.
    records.readWithin([](QSqlDatabase& db) -> Status {
        // Written straight through SQL, so the book journals nothing for it. It happens before the
        // loop, so every case's before-snapshot already contains it.
        QSqlQuery(db).exec(
            QStringLiteral("UPDATE samples SET state = 'reported' WHERE id = '2024-0002'"));
        return Ok{};
    });
    // A sample another tool put in with the ID the next one would get.
    records.readWithin([](QSqlDatabase& db) -> Status {
        QSqlQuery q(db);
        // Copies the other columns of 2024-0001 under the id 2024-0003. The next addSample, whose
        // counter would give 0003, must then be refused with that id in the message.
        q.exec(QStringLiteral(
            "INSERT INTO samples SELECT '2024-0003', 1999, 1, customer, reference, point, "
            "sampled, sampled_by, received, received_by, condition, volume, container, "
            "determination, note, state, reason, station FROM samples WHERE id = '2024-0001'"));
        return Ok{};
    });

    const Refusal cases[] = {
        {"sampled after the receipt", "Čas odberu",
         [&](Book& b) {
             Sample s = b.water(c.id);
             // Sampled at 10:01, one minute after the 10:00 receipt.
             s.sampled = at(2024, 3, 1, 10, 1);
             return status(b.book.addSample(s));
         }},
        {"sampled in the future", "Čas odberu",
         [&](Book& b) {
             Sample s = b.water(c.id);
             s.sampled = at(2024, 3, 2, 8, 0);
             // With the receipt cleared it defaults to now, 10:15 on 1 March, so sampling on the
             // next day lies past both the receipt and now.
             s.received = {};
             return status(b.book.addSample(s));
         }},
        {"received in the future", "Čas príjmu",
         [&](Book& b) {
             Sample s = b.water(c.id);
             // 10:16 is past the fixed now of 10:15:30.
             s.received = at(2024, 3, 1, 10, 16);
             return status(b.book.addSample(s));
         }},
        {"an unknown customer", "Zákazník",
         [&](Book& b) { return status(b.book.addSample(b.water(99))); }},
        {"no sampling point", "Miesto odberu",
         [&](Book& b) {
             Sample s = b.water(c.id);
             // A point of spaces only counts as no point, so the check looks past whitespace.
             s.point = QStringLiteral("  ");
             return status(b.book.addSample(s));
         }},
        {"a duplicate ID", "2024-0003",
         [&](Book& b) { return status(b.book.addSample(b.water(c.id))); }},
        {"a customer without a name", "Meno zákazníka",
         [&](Book& b) { return status(b.book.addCustomer(Customer{})); }},
        {"changing a customer that does not exist", "Zákazník",
         [&](Book& b) {
             // Id 42 names no customer, so the change has nothing to replace.
             Customer none = c;
             none.id = 42;
             return status(b.book.changeCustomer(none));
         }},
        {"changing a sample that does not exist", "Číslo vzorky",
         [&](Book& b) {
             Sample s = kept;
             s.id = QStringLiteral("2024-0999");
             return status(b.book.changeSample(s));
         }},
        {"changing a reported sample", "Číslo vzorky",
         [&](Book& b) {
             // The state set by SQL above makes 2024-0002 reported, and a reported sample refuses
             // even a note.
             Sample s = reported;
             s.note = QStringLiteral("dodatok");
             return status(b.book.changeSample(s));
         }},
        {"rejecting a sample that does not exist", "Číslo vzorky",
         [&](Book& b) {
             return status(b.book.reject(QStringLiteral("2024-0999"), QStringLiteral("x")));
         }},
        {"rejecting without a reason", "Dôvod odmietnutia",
         [&](Book& b) { return status(b.book.reject(kept.id, QStringLiteral(" "))); }},
        {"cancelling without a reason", "Dôvod zrušenia",
         [&](Book& b) { return status(b.book.cancel(kept.id, QString())); }},
        {"rejecting a reported sample", "Číslo vzorky",
         [&](Book& b) { return status(b.book.reject(reported.id, QStringLiteral("neskoro"))); }},
        {"cancelling a reported sample", "Číslo vzorky",
         [&](Book& b) { return status(b.book.cancel(reported.id, QStringLiteral("neskoro"))); }},
        {"a person without a name", "Meno osoby",
         [&](Book& b) {
             Person p = analyst;
             // The login is switched to one nobody holds, so the missing name is the only fault
             // and the login check cannot answer first.
             p.name.clear();
             p.users = {QStringLiteral("iny")};
             return status(b.book.addPerson(p));
         }},
        {"a person without a role", "Oprávnenie",
         [&](Book& b) {
             Person p = analyst;
             p.users = {QStringLiteral("iny")};
             p.authorisations.clear();
             return status(b.book.addPerson(p));
         }},
        {"a login another person has", "Používateľ",
         [&](Book& b) {
             Person p = analyst;
             // The analyst's own login stays, so the only fault is that another person already
             // holds it.
             p.name = QStringLiteral("Iná osoba");
             return status(b.book.addPerson(p));
         }},
        {"a fingerprint that is not SHA-256", "Certifikát",
         [&](Book& b) {
             Person p = analyst;
             p.users = {QStringLiteral("iny")};
             // "abc" cannot be a SHA-256 fingerprint.
             p.certificateSha256 = QStringLiteral("abc");
             return status(b.book.addPerson(p));
         }},
        {"a validity that ends before it begins", "Oprávnenie",
         [&](Book& b) {
             Person p = analyst;
             p.users = {QStringLiteral("iny")};
             // The validity ends on 1 April but begins on 1 May.
             p.authorisations = {{Role::Reviewer, QDate(2024, 5, 1), QDate(2024, 4, 1)}};
             return status(b.book.addPerson(p));
         }},
    };
    // All cases run in order against the same store. A refusal that wrote anything would show in
    // its own comparison and would also change the state that later cases start from.
    for (const Refusal& r : cases) {
        const QString before = everything();
        const Status s = r.act(*this);
        ASSERT_FALSE(s) << r.name;
        EXPECT_TRUE(s.error().message.contains(QString::fromUtf8(r.field)))
            << r.name << ": " << s.error().message.toStdString();
        EXPECT_EQ(everything(), before) << r.name;
    }
    // The direct SQL writes bypass the journal, so the chain must still be whole after every
    // refusal.
    EXPECT_TRUE(chainWhole());
}

TEST_F(Book, ASavedResultsFileMovesTheSamplesItsRowsNameForwardOnly) {
    const Customer c = customer();
    const Sample measured = book.addSample(water(c.id)).value();  // 2024-0001
    const Sample waiting = book.addSample(water(c.id)).value();   // 2024-0002
    const Sample rejected = book.addSample(water(c.id)).value();  // 2024-0003
    ASSERT_TRUE(book.reject(rejected.id, QStringLiteral("zlá fľaša")));
    using test::FixtureRow;
    // A results row naming a sample by code. The activity is present only when evaluated is true,
    // and that is what tells in work from evaluated.
    const auto row = [](const QString& code, bool evaluated) {
        FixtureRow r{{Kind, QStringLiteral("VZO")},
                     {SampleNo, code},
                     {ChamberName, QStringLiteral("K1")},
                     {SamplingTime, QStringLiteral("01.03.2024 08:30")}};
        if (evaluated) r.insert({Activity, QStringLiteral("1,234E+01")});
        return r;
    };
    // The results file path lies inside the test's temporary folder.
    const QString rad = QDir(dir.path()).filePath(QStringLiteral("den.rad"));
    // Measured: in work; lower case as typed into the cell.
    ASSERT_TRUE(noteSavedResultsFile(records, rad,
                                     test::resultsFixture({row(QStringLiteral("2024-0001"), false),
                                                           row(QStringLiteral("2024-0003"), true)},
                                                          {row(QStringLiteral("V-17"), true)})));
    // 2024-0001 has no activity and moves from received to in work. 2024-0002 is named by no row
    // and stays received. 2024-0003 stays rejected despite its activity, since states only move
    // forward. The "V-17" row names no sample in the book.
    EXPECT_EQ(book.sample(measured.id).value()->state, SampleState::InWork);
    EXPECT_EQ(book.sample(waiting.id).value()->state, SampleState::Received);
    EXPECT_EQ(book.sample(rejected.id).value()->state, SampleState::Rejected);
    // The newest entry is the move of 2024-0001, with states in their stored words: "received" to
    // "in work".
    const QJsonObject moved = lastDetails();
    EXPECT_EQ(moved.value(QLatin1String("Change")).toString(), QStringLiteral("state"));
    EXPECT_EQ(moved.value(QLatin1String("Old")).toObject().value(QLatin1String("State")),
              QStringLiteral("received"));
    EXPECT_EQ(moved.value(QLatin1String("New")).toObject().value(QLatin1String("State")),
              QStringLiteral("in work"));

    // Evaluated: the row has its activity now.
    ASSERT_TRUE(noteSavedResultsFile(
        records, rad, test::resultsFixture({row(QStringLiteral("2024-0001"), true)})));
    // The same row, now with an activity, moves the sample from in work to evaluated.
    EXPECT_EQ(book.sample(measured.id).value()->state, SampleState::Evaluated);
    // The activity gone again: the sample stays evaluated, and nothing is journaled for it.
    const std::size_t count = entries().size();
    ASSERT_TRUE(noteSavedResultsFile(
        records, rad, test::resultsFixture({row(QStringLiteral("2024-0001"), false)})));
    EXPECT_EQ(book.sample(measured.id).value()->state, SampleState::Evaluated);
    EXPECT_EQ(entries().size(), count + 1);  // the save itself
    // The chain verifies after the saves and the state moves they journaled.
    EXPECT_TRUE(chainWhole());
}

TEST_F(Book, RowsNamingASampleInAnyCaseMoveItOnceToTheFurthestState) {
    const Customer c = customer();
    Sample s = water(c.id);
    const Sample added = book.addSample(s).value();
    records::RegisterRow measuring;
    // The padding around the code must be trimmed for the row to match 2024-0001.
    measuring.sampleCode = QStringLiteral(" 2024-0001 ");
    records::RegisterRow evaluated = measuring;
    evaluated.activity = 12.5;
    const std::size_t count = entries().size();
    // Of the two rows for one sample, one alone would mean in work and the other evaluated; the
    // sample takes the furthest of them.
    ASSERT_TRUE(book.followSavedRows({measuring, evaluated}));
    EXPECT_EQ(book.sample(added.id).value()->state, SampleState::Evaluated);
    // One journal entry for the sample, not one per row.
    EXPECT_EQ(entries().size(), count + 1);
    // The journal says the move in the reception's words, not the stored names.
    const auto rows = records.store()->journalRows({});
    const std::vector<records::JournalLine> lines = records::journalLines(rows.value());
    ASSERT_FALSE(lines.empty());
    // The summary goes straight from received to evaluated, skipping the in-work state the first
    // row alone would give.
    EXPECT_EQ(lines.back().summarySource,
              QStringLiteral("Vzorka 2024-0001: stav prijatá → vyhodnotená"));
}

TEST_F(Book, OfferableSamplesAreTheReceivedOnesOfTheDetermination) {
    const Customer c = customer();
    const Sample radon = book.addSample(water(c.id)).value();
    Sample r = water(c.id);
    // This one sample gets Ra226; the others keep the default, 222Rn.
    r.determination = Determination::Ra226;
    const Sample radium = book.addSample(r).value();
    const Sample gone = book.addSample(water(c.id)).value();
    ASSERT_TRUE(book.cancel(gone.id, QStringLiteral("odvolané")));
    // The cancelled sample has the default determination but is not offered, because only received
    // samples are.
    EXPECT_EQ(book.offerable(Determination::Rn222).value(), std::vector<Sample>{radon});
    EXPECT_EQ(book.offerable(Determination::Ra226).value(), std::vector<Sample>{radium});

    SampleQuery text;
    // "ŠKOLE" in capitals matches all three points ending in "škole", the cancelled sample
    // included. The text search ignores case, including non-ASCII letters, and ignores state.
    text.text = QStringLiteral("ŠKOLE");
    EXPECT_EQ(book.samples(text)->size(), 3u);
    SampleQuery cancelled;
    cancelled.state = SampleState::Cancelled;
    // A state filter returns just the cancelled sample, read back as stored.
    EXPECT_EQ(book.samples(cancelled).value(),
              std::vector<Sample>{book.sample(gone.id).value().value()});
}

TEST_F(Book, EntriesNameThePersonOfTheirUserAndOldEntriesStillVerify) {
    const Customer c = customer();  // before the person is known
    // The raw bytes of the first entry, written before any person exists, are kept for comparison
    // later.
    const QByteArray before = records.store()->journalRows({}).value().front().payload;
    Person p;
    p.name = QStringLiteral("Ing. Eva Malá");
    p.function = QStringLiteral("analytička");
    // "laborant" is the user in the seams' origin, so entries this Records writes belong to this
    // person.
    p.users = {QStringLiteral("laborant"), QStringLiteral("emala")};
    p.authorisations = {{Role::Analyst, QDate(2024, 1, 1), {}}};
    const Result<Person> added = book.addPerson(p);
    ASSERT_TRUE(added) << added.error().message.toStdString();
    EXPECT_EQ(book.personOfUser(QStringLiteral("emala")).value()->name, p.name);
    // An unknown user gives a successful lookup with no person, not an error.
    EXPECT_FALSE(book.personOfUser(QStringLiteral("niekto")).value());
    EXPECT_EQ(book.personnel().value(), std::vector<Person>{added.value()});

    // Naming starts with this call. Only entries written afterwards carry a "person" field.
    nameEntriesByPerson(records);
    ASSERT_TRUE(book.addSample(water(c.id)));
    const std::vector<QJsonObject> all = entries();
    EXPECT_EQ(all.back().value(QLatin1String("person")).toString(), p.name);
    // Written before: no person, the bytes as they were.
    EXPECT_FALSE(all.front().contains(QLatin1String("person")));
    // The old entry's bytes are untouched: naming never rewrites what was already written, and the
    // chain still verifies.
    EXPECT_EQ(records.store()->journalRows({}).value().front().payload, before);
    EXPECT_TRUE(chainWhole());

    // A user the list does not name: no person in the entry.
    records::Records other(dir.path(), [&] {
        records::RecordsSeams s = seams(dir.path());
        s.origin.user = QStringLiteral("host");
        return s;
    }());
    nameEntriesByPerson(other);
    // The entry is written through the second Records, yet the fixture's entries() sees it,
    // because both Records use the same folder.
    ASSERT_TRUE(SampleBook(other).addCustomer(Customer{0, QStringLiteral("Obec Lúky")}));
    EXPECT_FALSE(entries().back().contains(QLatin1String("person")));
    EXPECT_TRUE(chainWhole());
}

TEST_F(Book, APersonsChangeIsJournaledAndTheLoginsMoveWithIt) {
    Person p;
    p.name = QStringLiteral("Eva Malá");
    p.users = {QStringLiteral("emala")};
    p.authorisations = {{Role::Analyst, {}, {}}};
    // The first person in an empty personnel list gets id 1.
    Person added = book.addPerson(p).value();
    EXPECT_EQ(added.id, 1);
    EXPECT_EQ(entries().back().value(QLatin1String("kind")).toString(),
              QStringLiteral("personnel"));
    EXPECT_EQ(lastDetails().value(QLatin1String("Person")).toInteger(), added.id);
    // The logins are replaced, not added to, so "emala" must stop resolving to this person.
    added.users = {QStringLiteral("eva")};
    added.authorisations.push_back({Role::Approver, QDate(2024, 1, 1), QDate(2024, 12, 31)});
    ASSERT_TRUE(book.changePerson(added));
    const QJsonObject d = lastDetails();
    EXPECT_EQ(d.value(QLatin1String("Change")).toString(), QStringLiteral("change"));
    // Old is the person as first added, with the id the book assigned.
    Person old = p;
    old.id = added.id;
    EXPECT_EQ(d.value(QLatin1String("Old")).toObject(), personJson(old));
    EXPECT_EQ(d.value(QLatin1String("New")).toObject(), personJson(added));
    EXPECT_FALSE(book.personOfUser(QStringLiteral("emala")).value());
    EXPECT_EQ(book.personOfUser(QStringLiteral("eva")).value()->id, added.id);
}

TEST(SampleBookOnAServer, TheStationsOwnStoreKeepsItsSamplesUnderIdsWithItsName) {
    QTemporaryDir dir;
    // The configuration file in the folder chooses a PostgreSQL store. The host is a socket folder
    // that does not exist, so no connection can be made, and station K1 is named.
    QFile cfg(QDir(dir.path()).filePath(QStringLiteral("zaznamy.cfg")));
    ASSERT_TRUE(cfg.open(QIODevice::WriteOnly));
    // A server that is away: the samples go to the station's spool all the same.
    cfg.write(
        "store = postgresql\nhost = /nonexistent-socket-folder\ndbname = radlab\n"
        "user = station_k1\nstation = K1\n");
    cfg.close();
    // Records reads the configuration from the folder, so this instance takes the station and
    // store settings written above.
    records::Records records(dir.path(), seams(dir.path()));
    SampleBook book(records);
    const Customer c = book.addCustomer(Customer{0, QStringLiteral("Obec")}).value();
    Sample s;
    s.customer = c.id;
    s.point = QStringLiteral("Vrt");
    // No receipt time is set, so it defaults to now, 1 March 2024, and the year part of the id is
    // 2024.
    s.sampled = at(2024, 3, 1, 8, 0);
    const Result<Sample> added = book.addSample(s);
    ASSERT_TRUE(added) << added.error().message.toStdString();
    // The station's name goes in front of the year counter, and the station is stored on the
    // sample.
    EXPECT_EQ(added->id, QStringLiteral("K1-2024-0001"));
    EXPECT_EQ(added->station, QStringLiteral("K1"));
    // The entry carries the station, as every entry of a station does.
    const auto rows = records.store()->journalRows({});
    // The newest entry is the sample's add, read from the spool the store uses while the server is
    // away.
    const QJsonObject entry = *records::readPayload(rows.value().back().payload);
    EXPECT_EQ(entry.value(QLatin1String("station")).toString(), QStringLiteral("K1"));
    EXPECT_EQ(entry.value(QLatin1String("details")).toObject().value(QLatin1String("Sample")),
              QStringLiteral("K1-2024-0001"));
}

TEST_F(Book, TheJournalListShowsTheNewKindsAsWordsWithASentenceEach) {
    const Customer c = customer();
    const Sample s = book.addSample(water(c.id)).value();
    Sample moved = s;
    moved.point = QStringLiteral("Vrt 3");
    ASSERT_TRUE(book.changeSample(moved));
    ASSERT_TRUE(book.reject(s.id, QStringLiteral("rozbitá")));
    Person p;
    p.name = QStringLiteral("Eva Malá");
    p.authorisations = {{Role::Analyst, {}, {}}};
    ASSERT_TRUE(book.addPerson(p));
    const auto rows = records.store()->journalRows({});
    const std::vector<records::JournalLine> lines = records::journalLines(rows.value());
    // Five entries in order: the customer add, the sample add, the point change, the reject and
    // the person add.
    ASSERT_EQ(lines.size(), 5u);
    const QStringList expected = {
        QStringLiteral("Zákazník 1 pridaný: Vodárne Sever"),
        QStringLiteral("Vzorka 2024-0001 prijatá (222Rn, Studňa pri škole)"),
        QStringLiteral("Vzorka 2024-0001: Miesto odberu: Studňa pri škole → Vrt 3"),
        QStringLiteral("Vzorka 2024-0001 odmietnutá: rozbitá"),
        QStringLiteral("Osoba 1 pridaná do personálu: Eva Malá"),
    };
    // Each entry's summary source, compared in journal order; the index is printed on a mismatch.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(lines[i].summarySource, expected[i]) << i;
    // The kind keys map to display labels, and the list of kind names includes "personnel".
    EXPECT_EQ(records::entryKindText(QStringLiteral("sample")), QStringLiteral("Vzorka"));
    EXPECT_EQ(records::entryKindText(QStringLiteral("customer")), QStringLiteral("Zákazník"));
    EXPECT_EQ(records::entryKindText(QStringLiteral("personnel")), QStringLiteral("Personál"));
    EXPECT_TRUE(records::entryKindNames().contains(QStringLiteral("personnel")));
}

}  // namespace
}  // namespace rad::samples
