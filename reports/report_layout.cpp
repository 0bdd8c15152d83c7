/*
 * Lays a ReportContent out as pages of positioned print items in twips. ReportWriter walks the
 * report's sections in a fixed order and writes into a Flow. The Flow keeps the current y on its
 * last page and opens a new page when an item does not fit between the body top and the foot
 * space. Table draws framed rows through the same Flow. The page count is known only after the
 * body is laid out, so layoutReport then builds each page's header, draft mark and foot with
 * pageFrame and puts them around that page's body items.
 */
#include "reports/report_layout.h"

#include "reports/report_texts.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace rad::reports {

namespace {

// Font sizes in points.
constexpr double kTitleSize = 16;
constexpr double kHeadingSize = 11;
constexpr double kBodySize = 9;
constexpr double kTableSize = 8;
constexpr double kMarginSize = 8;  // header and foot
constexpr double kDraftSize = 13;

// Twips.
constexpr int kRule = 12;          // the thickness of a rule
constexpr int kCellPadding = 60;   // text inside a table cell
constexpr int kLabelWidth = 2900;  // the labels of "label: value" rows
constexpr int kLabelGap = 120;
constexpr int kSectionGap = 220;  // before a heading
constexpr int kParagraphGap = 80;

// Converts points to twips (20 per point) with 1.3 line spacing, rounded. For example, 9 pt body
// text gives 9·20·1.3 = 234 twips, 8 pt table text 208, and an 11 pt heading 286.
int lineHeight(double fontSize) { return int(std::lround(fontSize * 20 * 1.3)); }

// One line of text of the report, `width` wide (it clips), a line high.
PrintItem textItem(int x, int y, int width, const QString& text, double size, bool bold,
                   PrintItem::Align align) {
    PrintItem item;
    item.kind = PrintItem::Kind::Text;
    item.x = x;
    item.y = y;
    item.width = width;
    item.height = lineHeight(size);
    item.text = text;
    item.fontSize = size;
    item.align = align;
    item.bold = bold;
    return item;
}

// The flow of the body: items go down the page from `top` to `bottom`; what
// does not fit starts a new page.
class Flow {
public:
    Flow(int width, int top, int bottom, const TextWidth& measure)
        : width_(width), top_(top), bottom_(bottom), measure_(measure) {
        // Opening a page at once keeps pages_.back() valid for text() and box() before anything
        // else is written.
        newPage();
    }

    int width() const { return width_; }
    const TextWidth& measure() const { return measure_; }
    // Moves the pages out and leaves the Flow empty, so it is called once, after all writing.
    std::vector<PrintPage> takePages() { return std::move(pages_); }

    void newPage() {
        pages_.emplace_back();
        y_ = top_;
    }
    // Starts a new page unless `height` still fits on this one; a page that
    // holds nothing yet takes anything.
    void need(int height) {
        // The y_ > top_ test stops an item taller than the whole body from opening blank pages one
        // after another. Such an item is placed on the current page and runs past the bottom.
        if (y_ + height > bottom_ && y_ > top_) newPage();
    }
    // Unlike need, this never opens a page; Table uses it to decide for itself whether to break
    // and repeat its header.
    bool fits(int height) const { return y_ + height <= bottom_; }
    void skip(int height) {
        // A gap at the very top of a page is dropped, so a section that starts a page begins at
        // top_. The gap is clamped at bottom_, so it never pushes y into the foot space.
        if (y_ > top_) y_ = std::min(y_ + height, bottom_);
    }
    int y() const { return y_; }
    // Does no page check: callers must already have used need or fits for this height.
    void advance(int height) { y_ += height; }

    void text(int x, int y, int width, const QString& text, double size, bool bold,
              PrintItem::Align align = PrintItem::Align::Left) {
        pages_.back().items.push_back(textItem(x, y, width, text, size, bold, align));
    }
    void box(int x, int y, int width, int height) {
        PrintItem item;
        item.kind = PrintItem::Kind::Box;
        item.x = x;
        item.y = y;
        item.width = width;
        item.height = height;
        pages_.back().items.push_back(item);
    }

    // A paragraph across the width, wrapped; it may break between lines.
    void paragraph(const QString& text, double size, bool bold = false,
                   PrintItem::Align align = PrintItem::Align::Left) {
        const int height = lineHeight(size);
        // Each wrapped line is checked on its own, so a long paragraph can continue on the next
        // page. The gap after it is added without a check and is settled by the next need.
        for (const QString& line : wrapText(text, width_, size, bold, measure_)) {
            need(height);
            this->text(0, y_, width_, line, size, bold, align);
            y_ += height;
        }
        y_ += kParagraphGap;
    }

    // A heading kept with at least `following` twips of what comes after it.
    void heading(const QString& text, int following) {
        skip(kSectionGap);
        const int height = lineHeight(kHeadingSize);
        // The heading moves to a new page unless its line and the following amount both fit. For
        // example, the laboratory heading asks for 286 + 234 = 520 twips.
        need(height + following);
        this->text(0, y_, width_, text, kHeadingSize, true);
        y_ += height + kParagraphGap;
    }

    // "label value": the label in its column, the value wrapped beside it;
    // the row stays on one page.
    void labelled(const QString& label, const QString& value) {
        const int height = lineHeight(kBodySize);
        const QStringList labels = wrapText(label, kLabelWidth, kBodySize, false, measure_);
        // The value takes the body width minus the label column and the gap. On a 9000-twip body
        // that is 9000 − 2900 − 120 = 5980.
        const int valueWidth = width_ - kLabelWidth - kLabelGap;
        const QStringList values = wrapText(value, valueWidth, kBodySize, false, measure_);
        // The row is as tall as the longer column: a label wrapping to 2 lines beside a 1-line
        // value takes 2·234 = 468 twips, and need keeps the whole row on one page.
        const int lines = int(std::max(labels.size(), values.size()));
        need(lines * height);
        for (int i = 0; i < labels.size(); ++i)
            text(0, y_ + i * height, kLabelWidth, labels[i], kBodySize, false);
        for (int i = 0; i < values.size(); ++i)
            text(kLabelWidth + kLabelGap, y_ + i * height, valueWidth, values[i], kBodySize, false);
        // Rows are closer together than paragraphs: half the paragraph gap, 40 twips.
        y_ += lines * height + kParagraphGap / 2;
    }

private:
    int width_;
    int top_;
    int bottom_;
    const TextWidth& measure_;
    std::vector<PrintPage> pages_;
    int y_ = 0;
};

// A framed table whose rows never split; broken across pages, each page
// repeats the header row.
class Table {
public:
    Table(Flow& flow, QStringList headers, std::vector<int> widths)
        : flow_(flow), headers_(std::move(headers)), widths_(std::move(widths)) {}

    // The height of the header and the first row, to keep a heading with them.
    int startHeight(const QStringList& firstRow) const {
        // With no first row only the header's height counts, so the heading is kept with the
        // header alone.
        return rowHeight(headers_, true) + (firstRow.isEmpty() ? 0 : rowHeight(firstRow, false));
    }

    void add(const QStringList& cells) {
        const int height = rowHeight(cells, false);
        // A header is drawn when none has been drawn for this table yet, or when the row no longer
        // fits on the page.
        if (!headerOnPage_ || !flow_.fits(height)) {
            const int headerHeight = rowHeight(headers_, true);
            // Once a header stands on a page, a row that does not fit forces a break, because
            // need(1 << 30) breaks on any page that holds something. For the first header, the
            // page breaks only when the header and the first row do not fit together.
            // headerOnPage_ is never reset, so each later break repeats the header.
            if (headerOnPage_ || !flow_.fits(headerHeight + height)) flow_.need(1 << 30);
            draw(headers_, true);
            headerOnPage_ = true;
        }
        draw(cells, false);
    }

    void finish() {
        // A table with no rows still shows its header row.
        if (!headerOnPage_) draw(headers_, true);
        flow_.advance(kParagraphGap);
    }

private:
    QStringList cellLines(const QString& text, int column, bool bold) const {
        // Text wraps inside the padding on both sides, so a 1300-twip column gives 1300 − 120 =
        // 1180 twips of text.
        return wrapText(text, widths_[size_t(column)] - 2 * kCellPadding, kTableSize, bold,
                        flow_.measure());
    }
    int rowHeight(const QStringList& cells, bool bold) const {
        // Starting at 1 keeps a row of empty cells one line high, and cells beyond the column
        // count are ignored. A cell wrapping to 3 lines makes the row 3·208 + 120 = 744 twips.
        qsizetype lines = 1;
        for (int c = 0; c < cells.size() && c < int(widths_.size()); ++c)
            lines = std::max(lines, cellLines(cells[c], c, bold).size());
        return int(lines) * lineHeight(kTableSize) + 2 * kCellPadding;
    }
    void draw(const QStringList& cells, bool bold) {
        const int height = rowHeight(cells, bold);
        const int top = flow_.y();
        int x = 0;
        for (int c = 0; c < int(widths_.size()); ++c) {
            const int w = widths_[size_t(c)];
            flow_.box(x, top, w, height);
            // Columns without a cell are still framed, as empty boxes.
            const QStringList lines = cellLines(c < cells.size() ? cells[c] : QString(), c, bold);
            for (int i = 0; i < lines.size(); ++i)
                flow_.text(x + kCellPadding, top + kCellPadding + i * lineHeight(kTableSize),
                           w - 2 * kCellPadding, lines[i], kTableSize, bold);
            x += w;
        }
        flow_.advance(height);
    }

    Flow& flow_;
    QStringList headers_;
    std::vector<int> widths_;
    bool headerOnPage_ = false;
};

// Column widths: the fixed ones as given, the one marked 0 takes the rest.
std::vector<int> columns(std::vector<int> widths, int total) {
    // The fixed widths are summed and the 0 column takes what is left of total. For example,
    // {1300, 0, 1400, 1250, 1250, 1250} on 9000 leaves 2550 for the 0 column. If less than 600
    // remains, the column still gets 600.
    int fixed = 0;
    for (int w : widths) fixed += w;
    for (int& w : widths)
        if (w == 0) w = std::max(600, total - fixed);
    return widths;
}

QString orDash(const QString& text) {
    // Whitespace-only text counts as empty. Any other text is returned as given, untrimmed.
    return text.trimmed().isEmpty() ? QStringLiteral("—") : text;
}

class ReportWriter {
public:
    ReportWriter(const ReportContent& content, Flow& flow)
        : c_(content), lang_(content.language), flow_(flow) {}

    // The call order is the order the sections appear in the report; the conformity section is
    // written only when it was asked for.
    void write() {
        title();
        laboratory();
        customer();
        methods();
        samples();
        dates();
        results();
        if (c_.conformityAsked) conformity();
        closing();
    }

private:
    QString t(ReportText key) const { return reportText(key, lang_); }

    void title() {
        flow_.paragraph(t(ReportText::Title) + QLatin1Char(' ') + c_.id, kTitleSize, true,
                        PrintItem::Align::Centre);
        // The replaced ID and the reason for the change are printed only for a report that
        // replaces another one.
        if (!c_.replaces.isEmpty()) {
            flow_.paragraph(t(ReportText::Replaces).arg(c_.replaces), kBodySize, true,
                            PrintItem::Align::Centre);
            flow_.paragraph(t(ReportText::ReasonOfChange).arg(orDash(c_.reason)), kBodySize);
        }
    }

    void laboratory() {
        flow_.heading(t(ReportText::Laboratory), lineHeight(kBodySize));
        flow_.labelled(t(ReportText::LaboratoryName), orDash(c_.laboratory.name));
        flow_.labelled(t(ReportText::LaboratoryAddress), orDash(c_.laboratory.address));
        // A blank workplace falls back to the laboratory's address.
        const QString place = c_.laboratory.workplace.trimmed().isEmpty() ? c_.laboratory.address
                                                                          : c_.laboratory.workplace;
        flow_.labelled(t(ReportText::Workplace), orDash(place));
    }

    void customer() {
        const std::pair<ReportText, QString> rows[] = {
            {ReportText::CustomerName, c_.customer.name},
            {ReportText::CustomerAddress, c_.customer.address},
            {ReportText::CustomerContact, c_.customer.contact},
            {ReportText::CustomerEmail, c_.customer.email},
            {ReportText::CustomerPhone, c_.customer.phone},
        };
        flow_.heading(t(ReportText::Customer), lineHeight(kBodySize));
        // Blank customer fields get no row. When every field is blank, a single name row with a
        // dash keeps the section from standing empty.
        bool any = false;
        for (const auto& [label, value] : rows) {
            if (value.trimmed().isEmpty()) continue;
            flow_.labelled(t(label), value);
            any = true;
        }
        if (!any) flow_.labelled(t(ReportText::CustomerName), orDash({}));
    }

    void methods() {
        flow_.skip(kSectionGap);
        // One line is printed per distinct (method, determination) pair, in first-seen order.
        std::vector<std::pair<QString, QString>> seen;
        for (const ReportSample& s : c_.samples) {
            const std::pair<QString, QString> method{s.method, s.determination};
            if (std::find(seen.begin(), seen.end(), method) != seen.end()) continue;
            seen.push_back(method);
            flow_.paragraph(t(ReportText::Method).arg(orDash(s.method), orDash(s.determination)),
                            kBodySize);
        }
    }

    void samples() {
        // The reference column appears only when at least one sample has a reference; the other
        // samples then show a dash in it.
        const bool references =
            std::any_of(c_.samples.begin(), c_.samples.end(),
                        [](const ReportSample& s) { return !s.reference.trimmed().isEmpty(); });
        QStringList headers{t(ReportText::SampleId), t(ReportText::SampleDescription)};
        // The description column is marked 0, so it takes the width the other columns leave.
        std::vector<int> widths{1300, 0};
        if (references) {
            headers << t(ReportText::SampleReference);
            widths.push_back(1400);
        }
        headers << t(ReportText::SampleCondition) << t(ReportText::SampleSampled)
                << t(ReportText::SampleReceived) << t(ReportText::SampleMeasured);
        for (int w : {1400, 1250, 1250, 1250}) widths.push_back(w);

        std::vector<QStringList> rows;
        for (const ReportSample& s : c_.samples) {
            QStringList row{s.id, orDash(s.description)};
            if (references) row << orDash(s.reference);
            row << orDash(s.condition) << formatDateTime(s.sampled, lang_)
                << formatDateTime(s.received, lang_) << formatDateTime(s.measured, lang_);
            rows.push_back(row);
        }
        table(t(ReportText::Samples), headers, columns(widths, flow_.width()), rows);
    }

    void dates() {
        flow_.skip(kSectionGap);
        flow_.labelled(t(ReportText::IssueDate),
                       c_.isDraft() ? QStringLiteral("—") : formatDate(c_.issued, lang_));
        // Only valid measurement dates count toward the range. With none, first and last stay
        // invalid and are passed on as they are.
        QDate first, last;
        for (const ReportSample& s : c_.samples) {
            const QDate d = s.measured.date();
            if (!d.isValid()) continue;
            if (!first.isValid() || d < first) first = d;
            if (!last.isValid() || d > last) last = d;
        }
        flow_.labelled(t(ReportText::MeasurementDates), formatDateRange(first, last, lang_));
    }

    void results() {
        const QStringList headers{t(ReportText::SampleId), t(ReportText::Determination),
                                  t(ReportText::ActivityConcentration),
                                  t(ReportText::DecisionThreshold), t(ReportText::DetectionLimit)};
        std::vector<QStringList> rows;
        for (const ReportSample& s : c_.samples)
            rows.push_back({s.id, s.determination, formatResult(s.statement, lang_),
                            formatTwoSignificant(s.decisionThreshold, lang_),
                            formatDetectionLimit(s.detectionLimit, lang_)});
        table(t(ReportText::Results), headers, columns({1500, 1300, 2500, 2100, 0}, flow_.width()),
              rows);

        // One uncertainty note is printed per distinct positive coverage factor, in first-seen
        // order, compared exactly as doubles. When no sample has one, a single note for k = 2 is
        // printed.
        std::vector<double> factors;
        for (const ReportSample& s : c_.samples)
            if (s.statement.coverage > 0 &&
                std::find(factors.begin(), factors.end(), s.statement.coverage) == factors.end())
                factors.push_back(s.statement.coverage);
        if (factors.empty()) factors.push_back(2);
        for (double k : factors)
            flow_.paragraph(t(ReportText::UncertaintyNote)
                                .arg(formatCoverage(k, lang_), formatCoverageProbability(k, lang_)),
                            kTableSize);
        flow_.paragraph(t(ReportText::Iso11929Note), kTableSize);
        flow_.paragraph(t(ReportText::BelowThresholdNote), kTableSize);
        // The unreachable note is added only when some sample's detectionLimit tests false.
        if (std::any_of(c_.samples.begin(), c_.samples.end(),
                        [](const ReportSample& s) { return !s.detectionLimit; }))
            flow_.paragraph(t(ReportText::UnreachableNote), kTableSize);
    }

    void conformity() {
        // The heading is kept with three body lines, 3·234 = 702 twips, so at least the first
        // limit line follows it.
        flow_.heading(t(ReportText::Conformity), 3 * lineHeight(kBodySize));
        for (const ConformityLimit& l : c_.limits)
            flow_.paragraph(
                t(ReportText::LimitFor)
                    .arg(l.determination, formatTrimmed(l.limit, 4, lang_), orDash(l.reference)),
                kBodySize);
        flow_.paragraph(t(c_.rule == DecisionRule::GuardBand ? ReportText::RuleGuardBand
                                                             : ReportText::RuleSimpleAcceptance),
                        kBodySize);
        flow_.paragraph(t(ReportText::RuleBelowDetectionLimit), kBodySize);

        const QStringList headers{t(ReportText::SampleId), t(ReportText::Determination),
                                  t(ReportText::Result), t(ReportText::Limit),
                                  t(ReportText::Statement)};
        std::vector<QStringList> rows;
        for (const ReportSample& s : c_.samples) {
            // The first limit with the sample's determination is used. A sample with no matching
            // limit, or no conformity statement, shows a dash.
            const auto limit = std::find_if(
                c_.limits.begin(), c_.limits.end(),
                [&s](const ConformityLimit& l) { return l.determination == s.determination; });
            rows.push_back(
                {s.id, s.determination, formatResult(s.statement, lang_),
                 limit == c_.limits.end() ? QStringLiteral("—")
                                          : formatTrimmed(limit->limit, 4, lang_),
                 s.conformity ? conformityText(*s.conformity, lang_) : QStringLiteral("—")});
        }
        // This table is built directly rather than through table(), because its heading was
        // already written above the limits and rules.
        Table table(flow_, headers, columns({1500, 1300, 2500, 1500, 0}, flow_.width()));
        for (const QStringList& row : rows) table.add(row);
        table.finish();
    }

    void closing() {
        flow_.skip(kSectionGap);
        // Blank deviations are replaced by the standard no-deviations text.
        flow_.labelled(t(ReportText::Deviations), c_.deviations.trimmed().isEmpty()
                                                      ? t(ReportText::NoDeviations)
                                                      : c_.deviations);
        flow_.skip(kParagraphGap);
        flow_.paragraph(t(ReportText::OnlyItemsTested), kBodySize);
        flow_.paragraph(t(ReportText::NoPartialCopies), kBodySize);
        flow_.skip(kSectionGap);
        flow_.labelled(t(ReportText::ReviewedBy), orDash(c_.reviewedBy));
        // A draft shows a dash for the approver even when one is set.
        flow_.labelled(t(ReportText::AuthorisedBy),
                       c_.isDraft() ? QStringLiteral("—") : orDash(c_.authorisedBy));
        // The anchor line is printed only when there is one.
        if (!c_.anchor.isEmpty()) flow_.paragraph(c_.anchor, kTableSize);
        flow_.skip(kSectionGap);
        flow_.paragraph(t(ReportText::EndOfReport), kBodySize, true, PrintItem::Align::Centre);
    }

    // A heading and its table, the heading kept with the header row and the
    // first row.
    void table(const QString& heading, const QStringList& headers, const std::vector<int>& widths,
               const std::vector<QStringList>& rows) {
        Table table(flow_, headers, widths);
        // The heading is kept with the header row and the first row, so it never ends a page
        // alone.
        flow_.heading(heading, table.startHeight(rows.empty() ? QStringList{} : rows.front()));
        for (const QStringList& row : rows) table.add(row);
        table.finish();
    }

    const ReportContent& c_;
    ReportLanguage lang_;
    Flow& flow_;
};

struct PageFrame {
    std::vector<PrintItem> head;  // the header and the draft mark
    std::vector<PrintItem> foot;
};

// The header, the draft mark and the foot of page `number` of `count`.
PageFrame pageFrame(const ReportContent& content, PrintArea area, const TextWidth& measure,
                    int number, int count) {
    const ReportLanguage lang = content.language;
    PageFrame frame;
    // The lambdas push into whatever items points to: header items go in first, then the pointer
    // moves to the foot.
    std::vector<PrintItem>* items = &frame.head;
    auto text = [&](int x, int y, int width, const QString& t, double size, bool bold,
                    PrintItem::Align align = PrintItem::Align::Left) {
        items->push_back(textItem(x, y, width, t, size, bold, align));
    };
    auto rule = [&](int y) {
        PrintItem item;
        item.kind = PrintItem::Kind::Fill;
        item.y = y;
        item.width = area.width;
        item.height = kRule;
        item.colour = kBlack;
        items->push_back(item);
    };

    const QString title = reportText(ReportText::Title, lang) + QLatin1Char(' ') + content.id;
    // The title is measured in bold and padded by 20 twips. The laboratory name gets the rest
    // minus a 200-twip gap, and at least 1 twip so its item is never zero wide.
    const int titleWidth = int(std::ceil(measure(title, kMarginSize, true))) + 20;
    const int nameWidth = std::max(0, area.width - titleWidth - 200);
    text(0, 0, std::max(1, nameWidth), content.laboratory.name, kMarginSize, false);
    text(area.width - titleWidth, 0, titleWidth, title, kMarginSize, true);
    // The header rule sits at 208 + 40 = 248 twips, under the 8 pt header line.
    rule(lineHeight(kMarginSize) + 40);

    if (content.isDraft()) {
        // The draft box starts at 208 + 160 = 368 twips and is 338 + 120 = 458 twips high. bodyTop
        // repeats these numbers, so the two must change together.
        const int top = lineHeight(kMarginSize) + 160;
        const int height = lineHeight(kDraftSize) + 120;
        PrintItem box;
        box.kind = PrintItem::Kind::Box;
        box.y = top;
        box.width = area.width;
        box.height = height;
        items->push_back(box);
        text(0, top + 60, area.width, reportText(ReportText::DraftMark, lang), kDraftSize, true,
             PrintItem::Align::Centre);
    }

    items = &frame.foot;
    const int footTop = area.height - lineHeight(kMarginSize);
    // The foot rule stands 60 twips above the page-number line, which sits on the last 208 twips
    // of the area.
    rule(footTop - 60);
    const QString page = reportText(ReportText::Page, lang).arg(number).arg(count);
    const int pageWidth = int(std::ceil(measure(page, kMarginSize, false))) + 20;
    text(area.width - pageWidth, footTop, pageWidth, page, kMarginSize, false);
    return frame;
}

int bodyTop(const ReportContent& content) {
    // Without a draft mark the body starts at 208 + 40 + 12 + 240 = 500 twips. With one it starts
    // at 368 + 458 + 240 = 1066, below the draft box that pageFrame draws.
    const int header = lineHeight(kMarginSize) + 40 + kRule;
    if (!content.isDraft()) return header + 240;
    return lineHeight(kMarginSize) + 160 + lineHeight(kDraftSize) + 120 + 240;
}

}  // namespace

QStringList wrapText(const QString& text, int width, double fontSize, bool bold,
                     const TextWidth& measure) {
    // A line fits when its measured width is at most the given width.
    auto fits = [&](const QString& line) { return measure(line, fontSize, bold) <= width; };
    QStringList lines;
    // Splitting on newlines keeps the text's own breaks. An empty text yields one empty part, and
    // so one empty line.
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QString line;
        // SkipEmptyParts drops runs of spaces, so words are rejoined with single spaces.
        for (QString word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString joined = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (fits(joined)) {
                line = joined;
                continue;
            }
            // A word that does not fit ends the current line and starts the next one.
            if (!line.isEmpty()) lines << line;
            line.clear();
            // A word wider than the line goes letter by letter.
            while (!fits(word) && word.size() > 1) {
                qsizetype n = 1;
                while (n < word.size() && fits(word.left(n + 1))) ++n;
                lines << word.left(n);
                word.remove(0, n);
            }
            line = word;
        }
        // Each paragraph's last line is pushed even when empty, so blank lines in the text
        // survive.
        lines << line;
    }
    return lines;
}

PrintDocument layoutReport(const ReportContent& content, PrintArea area, const TextWidth& measure) {
    // The body stops 208 + 60 + 200 = 468 twips above the area's bottom: the foot line, the space
    // above its rule, and a 200-twip gap.
    const int footSpace = lineHeight(kMarginSize) + 60 + 200;
    Flow flow(area.width, bodyTop(content), area.height - footSpace, measure);
    ReportWriter(content, flow).write();

    PrintDocument document;
    document.fontFamily = QString::fromLatin1(kReportFontFamily);
    document.pages = flow.takePages();
    const int count = int(document.pages.size());
    // Items are ordered head, body, foot, which is the order pageTexts reports; pages are numbered
    // from 1.
    for (int i = 0; i < count; ++i) {
        PageFrame frame = pageFrame(content, area, measure, i + 1, count);
        auto& body = document.pages[size_t(i)].items;
        frame.head.insert(frame.head.end(), body.begin(), body.end());
        frame.head.insert(frame.head.end(), frame.foot.begin(), frame.foot.end());
        body = std::move(frame.head);
    }
    return document;
}

// Boxes and fills are left out; only text items are collected, in item order.
QStringList pageTexts(const PrintPage& page) {
    QStringList texts;
    for (const PrintItem& item : page.items)
        if (item.kind == PrintItem::Kind::Text) texts << item.text;
    return texts;
}

}  // namespace rad::reports
