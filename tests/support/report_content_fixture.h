#pragma once

// Test reports: a laboratory, a customer with a long address, and samples
// that cover every form a result takes (a value with U, "< y#", a detection
// limit no measurement reaches), with a statement of conformity asked for.

#include "reports/report_content.h"

#include <QStringList>

namespace rad::test {

// A report of `samples` samples in `language`, issued when `issued`
// (otherwise a draft). Sample i (from 1) is "V-2026-00i"; sample 1 alone
// carries the customer's sampling reference.
reports::ReportContent reportFixture(int samples, reports::ReportLanguage language, bool issued);

// What an issued report of `reportFixture` with one sample shows, in the
// order of the report: every item a test report carries, as short pieces
// that never wrap.
QStringList reportFixtureItems(reports::ReportLanguage language);

}  // namespace rad::test
