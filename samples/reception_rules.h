#pragma once

// The decisions of the sample reception's windows, kept out of them: which
// determination a program measures, the words the windows show for states,
// roles and determinations, the query the list's filter fields make, what a
// button may do with the selected sample, and how the form's and the
// personnel dialog's typed fields read.

#include "core/result.h"
#include "samples/sample_book.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace rad {
struct Variant;
}

namespace rad::samples {

// zelvan measures 222Rn, morvik 226Ra.
Determination programDetermination(const Variant& variant);

// Every state in the order of a sample's life; the filter's pick list offers them so.
const std::vector<SampleState>& allStates();
// The role as the windows show it ("analytik", "kontrolór", "schvaľovateľ"), translated.
QString roleLabel(Role role);
const std::vector<Role>& allRoles();

// The filter fields of the reception list as they stand.
struct ReceptionFilter {
    std::optional<SampleState> state;  // none: every state
    std::optional<std::int64_t> customer;
    std::optional<QDate> from;
    std::optional<QDate> to;
    QString text;
};
// The store's query: a blank text asks for no text at all, the text is
// trimmed, and days given the wrong way round are put in order.
SampleQuery queryFor(const ReceptionFilter& filter);

// What the reception's buttons may do with the selected sample (none selected: nothing).
struct SampleActions {
    bool change = false;  // reception's fields, until a report is out
    bool reject = false;
    bool cancel = false;
    bool label = false;   // print or write its label
    bool report = false;  // a test report of it: evaluated, not yet reported
};
SampleActions actionsFor(const Sample* selected);

// The volume field: empty is "not known"; a number in litres, comma or point,
// above zero. The error names the field.
Result<std::optional<double>> readVolume(const QString& text);
// The volume as the list and the form show it, with the system's separator; "" when unknown.
QString volumeText(const std::optional<double>& volume, QChar decimalSeparator);

// A date of an authorisation as typed ("d.m.yyyy"); empty is open (null).
// The error names the field `field`.
Result<QDate> readAuthorisationDay(const QString& text, const QString& field);
QString authorisationDayText(const QDate& day);
// "analytik 01.01.2026 – 31.12.2026; schvaľovateľ od 01.03.2026", translated.
QString authorisationsText(const std::vector<Authorisation>& authorisations);

// A certificate fingerprint shortened for a list cell: the first and the last
// eight hex digits; a short one as it is.
QString shortFingerprint(const QString& sha256Hex);
// The fingerprint grouped in pairs with colons, for a tooltip.
QString groupedFingerprint(const QString& sha256Hex);

// Operating-system login names typed as a list (commas, semicolons or blanks between).
QStringList readUsers(const QString& text);

}  // namespace rad::samples
