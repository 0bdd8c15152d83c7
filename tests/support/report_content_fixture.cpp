/*
 * Builds test report content and the texts a rendered report of it is expected to show.
 * reportFixture fills in a fixed laboratory and customer, then one sample for each index whose
 * result form cycles with the index. It adds deviations, a conformity request with one limit and
 * the guard band rule, and the issue date and approver only when issued. reportFixtureItems lists,
 * for each language, the pieces a one-sample issued report shows, so a test can search the
 * rendered text for each.
 */
#include "support/report_content_fixture.h"

namespace rad::test {

using namespace rad::reports;

ReportContent reportFixture(int samples, ReportLanguage language, bool issued) {
    ReportContent c;
    c.id = QStringLiteral("P-2026-0042");
    c.language = language;
    c.laboratory = {QStringLiteral("Laboratórium radónu Žilina s.r.o."),
                    QStringLiteral("Hlavná 12, 010 01 Žilina"), QString()};
    c.customer = {
        QStringLiteral("Vodárenská spoločnosť Východ a.s."),
        QStringLiteral("Komenského 50, 040 01 Košice, prevádzka úpravne vody Bukovec, budova C, "
                       "2. poschodie, kancelária technického oddelenia č. 214"),
        QStringLiteral("Ing. Mária Horváthová"), QStringLiteral("maria.horvathova@example.sk"),
        QString()};
    for (int i = 1; i <= samples; ++i) {
        ReportSample s;
        // The number is padded to three digits: sample 7 is "V-2026-007" and sample 12 is
        // "V-2026-012".
        s.id = QStringLiteral("V-2026-%1").arg(i, 3, 10, QLatin1Char('0'));
        s.description = QStringLiteral("Studňa č. %1 pri čerpacej stanici, obec Bukovec").arg(i);
        // Only sample 1 gets a reference; the others keep it empty.
        if (i == 1) s.reference = QStringLiteral("OBJ-77/1");
        s.condition = QStringLiteral("neporušená, chladená");
        // The sampling minute is 10 + i % 40: sample 1 gets 8:11, sample 39 gets 8:49 and sample
        // 40 wraps back to 8:10, so the minute stays within 10..49.
        s.sampled = QDateTime(QDate(2026, 3, 2), QTime(8, 10 + i % 40));
        s.received = QDateTime(QDate(2026, 3, 2), QTime(14, 5));
        s.determination = QStringLiteral("222Rn");
        s.method = QStringLiteral("ISO 13164-3");
        // The measurement day cycles through the sampling day and the two days after it. Samples
        // 1, 4, 7 fall on the first day and samples 2, 5, 8 on the second.
        s.measured = QDateTime(QDate(2026, 3, 2 + (i - 1) % 3), QTime(16, 0));
        s.decisionThreshold = 0.021;
        s.detectionLimit = 0.052;
        // i % 3 picks the result form. Samples 1, 4, … get a value above the limit, 2, 5, … are
        // not detected, and 3, 6, … have no detection limit. A one-sample report therefore holds
        // only the first case, which is why reportFixtureItems expects a value and "does not
        // conform".
        switch (i % 3) {
            case 1:  // well above the limit of 100 Bq/l
                // 123.45 with 12.34 is what reportFixtureItems expects to see shown as "123 ± 12".
                s.statement = {ResultForm::Value, 123.45, 12.34, 2};
                s.conformity = Conformity::DoesNotConform;
                break;
            case 2:  // not detected
                // The value equals the sample's detection limit of 0.052, with zero uncertainty.
                s.statement = {ResultForm::BelowDetectionLimit, 0.052, 0, 2};
                s.conformity = Conformity::Conforms;
                break;
            default:  // a detection limit no measurement reaches
                s.statement = {ResultForm::Value, 12.3456, 1.2345, 2};
                // Clearing the optional leaves this sample with a decision threshold but no
                // detection limit.
                s.detectionLimit.reset();
                s.conformity = Conformity::Conforms;
                break;
        }
        c.samples.push_back(s);
    }
    // The deviations stay in Slovak in both languages and contain a line break. Both item lists
    // match only their opening words, which come before the break.
    c.deviations = QStringLiteral(
        "Vzorka V-2026-001 bola meraná 30 hodín po odbere namiesto predpísaných 24 hodín, "
        "pretože meracia komora bola v údržbe.\nVýsledok je prepočítaný na čas odberu.");
    // One limit of 100 applies to 222Rn. Sample 1's 123.45 lies above it, giving "nevyhovuje" and
    // "does not conform" in the item lists.
    c.conformityAsked = true;
    c.limits = {{QStringLiteral("222Rn"), 100, QStringLiteral("Vyhláška MZ SR č. 247/2017 Z. z.")}};
    c.rule = DecisionRule::GuardBand;
    c.drafted = QDate(2026, 3, 10);
    c.anchor = QStringLiteral("Záznamy: č. 123 · 9f2c41e0");
    c.reviewedBy = QStringLiteral("Ing. Peter Novák, vedúci laboratória");
    // A draft leaves issued and authorisedBy unset. Both item lists include the issue date and the
    // approver, so they match only issued reports.
    if (issued) {
        c.issued = QDate(2026, 3, 12);
        c.authorisedBy = QStringLiteral("RNDr. Jana Kováčová, manažérka kvality");
    }
    return c;
}

QStringList reportFixtureItems(ReportLanguage language) {
    // The Slovak list uses dd.MM.yyyy dates and decimal commas. Every other language gets the
    // English list, with yyyy-MM-dd dates and decimal points.
    if (language == ReportLanguage::Slovak)
        return {
            QStringLiteral("Protokol o skúške P-2026-0042"),
            QStringLiteral("Laboratórium radónu Žilina s.r.o."),
            QStringLiteral("Hlavná 12, 010 01 Žilina"),
            QStringLiteral("Miesto vykonania skúšky: Hlavná 12, 010 01 Žilina"),
            QStringLiteral("Vodárenská spoločnosť Východ a.s."),
            QStringLiteral("Komenského 50, 040 01 Košice"),
            QStringLiteral("Kontaktná osoba: Ing. Mária Horváthová"),
            QStringLiteral("maria.horvathova@example.sk"),
            QStringLiteral("Metóda: ISO 13164-3 (222Rn vo vode)"),
            QStringLiteral("V-2026-001"),
            QStringLiteral("OBJ-77/1"),
            QStringLiteral("02.03.2026"),
            QStringLiteral("Dátum vydania: 12.03.2026"),
            QStringLiteral("Dátum merania: 02.03.2026"),
            QStringLiteral("123 ± 12"),
            QStringLiteral("0,021"),
            QStringLiteral("0,052"),
            QStringLiteral("Rozšírená neistota U = k·u, k = 2 (pravdepodobnosť pokrytia približne "
                           "95 %)."),
            QStringLiteral("ISO 11929"),
            QStringLiteral("výsledok pod rozhodovacím prahom je uvedený ako < medza detekcie"),
            QStringLiteral("Vyhlásenie o zhode"),
            QStringLiteral("Limit pre 222Rn: 100 Bq/l (Vyhláška MZ SR č. 247/2017 Z. z.)"),
            QStringLiteral("ILAC-G8:09/2019"),
            QStringLiteral("ochranné pásmo w = U"),
            QStringLiteral("nevyhovuje"),
            QStringLiteral("Odchýlky od metódy:"),
            QStringLiteral("Vzorka V-2026-001 bola meraná"),
            QStringLiteral("Výsledky sa týkajú len skúšaných vzoriek."),
            QStringLiteral("Protokol sa nesmie bez písomného súhlasu laboratória reprodukovať "
                           "inak ako celý."),
            QStringLiteral("Preskúmal: Ing. Peter Novák, vedúci laboratória"),
            QStringLiteral("Schválil (autorizoval): RNDr. Jana Kováčová, manažérka kvality"),
            QStringLiteral("Záznamy: č. 123 · 9f2c41e0"),
            QStringLiteral("— Koniec protokolu —"),
        };
    return {
        QStringLiteral("Test report P-2026-0042"),
        QStringLiteral("Laboratórium radónu Žilina s.r.o."),
        QStringLiteral("Hlavná 12, 010 01 Žilina"),
        QStringLiteral("Place of testing: Hlavná 12, 010 01 Žilina"),
        QStringLiteral("Vodárenská spoločnosť Východ a.s."),
        QStringLiteral("Komenského 50, 040 01 Košice"),
        QStringLiteral("Contact person: Ing. Mária Horváthová"),
        QStringLiteral("maria.horvathova@example.sk"),
        QStringLiteral("Method: ISO 13164-3 (222Rn in water)"),
        QStringLiteral("V-2026-001"),
        QStringLiteral("OBJ-77/1"),
        QStringLiteral("2026-03-02"),
        QStringLiteral("Date of issue: 2026-03-12"),
        QStringLiteral("Dates of measurement: 2026-03-02"),
        QStringLiteral("123 ± 12"),
        QStringLiteral("0.021"),
        QStringLiteral("0.052"),
        QStringLiteral("Expanded uncertainty U = k·u, k = 2 (coverage probability approximately "
                       "95 %)."),
        QStringLiteral("ISO 11929"),
        QStringLiteral("a result below the decision threshold is stated as < detection limit"),
        QStringLiteral("Statement of conformity"),
        QStringLiteral("Limit for 222Rn: 100 Bq/l (Vyhláška MZ SR č. 247/2017 Z. z.)"),
        QStringLiteral("ILAC-G8:09/2019"),
        QStringLiteral("guard band w = U"),
        QStringLiteral("does not conform"),
        QStringLiteral("Deviations from the method:"),
        QStringLiteral("Vzorka V-2026-001 bola meraná"),
        QStringLiteral("The results relate only to the items tested."),
        QStringLiteral("This report shall not be reproduced except in full without the written "
                       "approval of the laboratory."),
        QStringLiteral("Reviewed by: Ing. Peter Novák, vedúci laboratória"),
        QStringLiteral("Approved (authorised) by: RNDr. Jana Kováčová, manažérka kvality"),
        QStringLiteral("Záznamy: č. 123 · 9f2c41e0"),
        QStringLiteral("— End of report —"),
    };
}

}  // namespace rad::test
