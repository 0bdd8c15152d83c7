// The PDF of the user manual without LaTeX: Qt lays out pandoc's HTML on A4
// pages and the tool prints them one by one, with page numbers. Pictures are
// found beside the HTML (its img/ folder) and scaled down to the width of the
// page and to a height that leaves room for text. Qt's rich text knows no
// "keep with next", so the tool paginates itself: a heading or a picture that
// would end a page without what belongs to it starts the next page, and a
// picture that was pushed to the next page is shrunk into the space it left
// when it fits there at a readable size. Long code lines wrap.
//
//   html_to_pdf IN.html OUT.pdf [TITLE]
//
// Run it with QT_QPA_PLATFORM=offscreen where there is no display.

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QUrl>

#include <cmath>
#include <cstdio>
#include <optional>

namespace {

// The document is laid out in pixels of 96 an inch: an A4 page with margins
// of 2 cm on every side.
constexpr double kDpi = 96.0;
constexpr double kPageWidth = 210.0 / 25.4 * kDpi;
constexpr double kPageHeight = 297.0 / 25.4 * kDpi;
constexpr double kMargin = 20.0 / 25.4 * kDpi;
constexpr double kBodyHeight = kPageHeight - 2 * kMargin;

// The widest a picture may be: the page less its margins, about 17 cm.
constexpr int kMaxImageWidth = 620;
// The tallest: half the page's text, so that a picture never
// fills a page alone and its caption and some text fit beside it.
constexpr int kMaxImageHeight = 480;
// A picture pushed to the next page is shrunk into the space left behind
// when it keeps at least this share of its size.
constexpr double kMinShrink = 0.6;

// QTextDocument draws a picture at its own size; pandoc gives none. The
// pictures are handed to the document by their names in the HTML (`images`),
// since the copy of the document that is printed does not load them again.
QString fitImages(QString html, const QString& folder, QHash<QString, QImage>& images) {
    static const QRegularExpression img(QStringLiteral(R"re(<img\s[^>]*src="([^"]+)"[^>]*>)re"));
    QString out;
    qsizetype last = 0;
    auto it = img.globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += html.mid(last, m.capturedStart() - last);
        QString tag = m.captured(0);
        const QImage image(folder + QLatin1Char('/') +
                           QUrl::fromPercentEncoding(m.captured(1).toUtf8()));
        if (!image.isNull()) images.insert(m.captured(1), image);
        const QSize size = image.size();
        if (size.isValid() && (size.width() > kMaxImageWidth || size.height() > kMaxImageHeight)) {
            const QSize fitted = size.scaled(QSize(kMaxImageWidth, kMaxImageHeight),
                                             Qt::KeepAspectRatio);
            tag.insert(4, QStringLiteral(" width=\"%1\" height=\"%2\"")
                              .arg(fitted.width())
                              .arg(fitted.height()));
        }
        out += tag;
        last = m.capturedEnd();
    }
    out += html.mid(last);
    return out;
}

int pageOf(double y) { return int(std::floor(y / kPageHeight)); }
// The page on which something ending at `y` is printed: an end in the bottom
// margin means that it went to the next page.
int pageOfEnd(double y) { return int(std::floor((y + kMargin) / kPageHeight)); }

// Where a block's first line ends, in the document.
double firstLineBottom(const QTextBlock& block, QAbstractTextDocumentLayout& layout) {
    const QRectF r = layout.blockBoundingRect(block);
    const QTextLayout* lines = block.layout();
    if (lines && lines->lineCount() > 0) return r.top() + lines->lineAt(0).rect().bottom();
    return r.bottom();
}

bool isHeading(const QTextBlock& block) { return block.blockFormat().headingLevel() > 0; }

// The block's only picture, when it is a paragraph of a picture alone.
std::optional<QTextImageFormat> pictureOf(const QTextBlock& block) {
    std::optional<QTextImageFormat> found;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.isValid()) continue;
        if (fragment.charFormat().isImageFormat()) {
            if (found) return std::nullopt;
            found = fragment.charFormat().toImageFormat();
        } else if (!fragment.text().trimmed().isEmpty()) {
            return std::nullopt;
        }
    }
    return found;
}

QTextBlock nextWithText(QTextBlock block) {
    for (block = block.next(); block.isValid(); block = block.next())
        if (block.length() > 1 || pictureOf(block)) return block;
    return block;
}

// Sets `block` to start a page, or the heading before it when there is one, so
// that a heading never stays behind on the page before. Whether anything changed.
bool breakBefore(QTextBlock block) {
    for (QTextBlock previous = block.previous(); previous.isValid() && isHeading(previous);
         previous = previous.previous())
        block = previous;
    if (block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) return false;
    QTextBlockFormat format;
    format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    QTextCursor(block).mergeBlockFormat(format);
    return true;
}

// The pagination Qt's rich text does not do: a heading, or a picture followed
// by its caption, is not left at the foot of a page without the first line of
// what follows it; a picture moved to the next page is shrunk into the space
// it left, when that keeps it readable. Blocks are handled in their order, so
// each decision sees the layout of the ones before. Returns the number of
// changes made.
int keepTogetherOnce(QTextDocument& doc) {
    QAbstractTextDocumentLayout& layout = *doc.documentLayout();
    int changes = 0;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        // The layout is made lazily: the page count has it finish first.
        doc.pageCount();
        const QRectF here = layout.blockBoundingRect(block);
        const std::optional<QTextImageFormat> picture = pictureOf(block);
        if (picture && block.layout() && block.layout()->lineCount() == 1) {
            // The picture's line went to the next page, leaving the rest of
            // this one empty: the picture is shrunk into that space with its
            // caption when it stays readable.
            const double lineTop = here.top() + block.layout()->lineAt(0).rect().top();
            const int page = pageOf(here.top());
            if (pageOf(lineTop) > page) {
                const double room = double(page + 1) * kPageHeight - kMargin - here.top();
                const QTextBlock caption = block.next();
                const double captionHeight =
                    caption.isValid() ? layout.blockBoundingRect(caption).height() : 0;
                const double scale = (room - captionHeight - 16) / picture->height();
                if (picture->height() > 0 && scale >= kMinShrink && scale < 1) {
                    QTextImageFormat smaller = *picture;
                    smaller.setWidth(picture->width() * scale);
                    smaller.setHeight(picture->height() * scale);
                    QTextCursor cursor(block);
                    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
                    cursor.setCharFormat(smaller);
                    ++changes;
                    continue;
                }
            }
        }
        if (!isHeading(block) && !picture) {
            // A paragraph split over two pages leaves neither page a single
            // line of it: the paragraph starts the next page instead.
            // (Paragraphs of the page itself: a table's cells break with their rows.)
            const QTextLayout* lines = block.layout();
            const int count = lines ? lines->lineCount() : 0;
            if (QTextCursor(block).currentFrame() == doc.rootFrame() && count >= 2 && count <= 8 && here.top() > 0 &&
                std::fmod(here.top(), kPageHeight) > kMargin + 1) {
                const auto lineEnd = [&](int i) {
                    return here.top() + lines->lineAt(i).rect().bottom();
                };
                const int first = pageOf(here.top());
                const bool split = pageOfEnd(lineEnd(count - 1)) > first;
                const bool lonely = pageOfEnd(lineEnd(0)) > first ||  // nothing fits: moves anyway
                                    pageOfEnd(lineEnd(1)) > first ||
                                    pageOfEnd(lineEnd(count - 2)) == first;
                if (split && lonely && pageOfEnd(lineEnd(0)) == first && breakBefore(block))
                    ++changes;
            }
            continue;
        }
        const QTextBlock next = nextWithText(block);
        if (!next.isValid()) continue;
        const double followEnd =
            picture ? layout.blockBoundingRect(next).bottom() : firstLineBottom(next, layout);
        if (pageOfEnd(followEnd) > pageOf(here.top()) && here.top() > 0 &&
            std::fmod(here.top(), kPageHeight) > kMargin + 1 && breakBefore(block))
            ++changes;
    }
    return changes;
}

// One pass in the document's order: a change moves only what follows it, and
// each block is measured on the layout the changes before it left.
void keepTogether(QTextDocument& doc) {
    doc.markContentsDirty(0, doc.characterCount());
    keepTogetherOnce(doc);
}

// Prints the paginated document, page by page, with its number at the foot.
bool print(QTextDocument& doc, QPdfWriter& pdf) {
    QPainter painter;
    if (!painter.begin(&pdf)) return false;
    const double scale = pdf.resolution() / kDpi;
    const int pages = doc.pageCount();
    QFont footer(QStringLiteral("DejaVu Sans"));
    footer.setPixelSize(11);
    for (int page = 0; page < pages; ++page) {
        if (page > 0) pdf.newPage();
        painter.save();
        painter.scale(scale, scale);
        painter.translate(0, -page * kPageHeight);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = QRectF(0, page * kPageHeight, kPageWidth, kPageHeight);
        context.palette.setColor(QPalette::Text, Qt::black);
        painter.setClipRect(context.clip);
        doc.documentLayout()->draw(&painter, context);
        painter.restore();
        painter.save();
        painter.scale(scale, scale);
        painter.setFont(footer);
        painter.drawText(QRectF(0, kPageHeight - kMargin + 8, kPageWidth - kMargin, kMargin / 2),
                         Qt::AlignRight | Qt::AlignTop, QString::number(page + 1));
        painter.restore();
    }
    return painter.end();
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: html_to_pdf IN.html OUT.pdf [TITLE]\n");
        return 2;
    }
    QFile in(args.at(1));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "html_to_pdf: cannot read %s\n", qPrintable(args.at(1)));
        return 1;
    }
    const QString folder = QFileInfo(args.at(1)).absolutePath();
    QString html = QString::fromUtf8(in.readAll());
    // Qt's rich text knows only part of CSS; pandoc's page styles (widths,
    // media queries) would squeeze the text, so the document gets its own.
    html.remove(QRegularExpression(QStringLiteral("<style[^>]*>.*?</style>"),
                                   QRegularExpression::DotMatchesEverythingOption));
    // Qt's rich text knows no <figure>: a picture becomes a centred
    // paragraph of its own with its caption below.
    html.replace(
        QRegularExpression(
            QStringLiteral("<figure>\\s*(<img[^>]*>)\\s*<figcaption[^>]*>(.*?)</figcaption>"
                           "\\s*</figure>"),
            QRegularExpression::DotMatchesEverythingOption),
        QStringLiteral("<p align=\"center\">\\1</p><p align=\"center\"><i>\\2</i></p>"));
    QHash<QString, QImage> images;
    html = fitImages(html, folder, images);

    QTextDocument doc;
    for (auto it = images.cbegin(); it != images.cend(); ++it)
        doc.addResource(QTextDocument::ImageResource, QUrl(it.key()), it.value());
    doc.setBaseUrl(QUrl::fromLocalFile(folder + QLatin1Char('/')));
    doc.setDefaultStyleSheet(QStringLiteral(
        "body { font-family: 'DejaVu Sans'; font-size: 10pt; }"
        "h1 { font-size: 17pt; margin-top: 18px; page-break-before: always; }"
        "h1.title { page-break-before: auto; }"
        "h2 { font-size: 13pt; margin-top: 14px; }"
        "h3 { font-size: 11pt; }"
        "code { font-family: 'DejaVu Sans Mono'; }"
        "pre { font-family: 'DejaVu Sans Mono'; font-size: 9pt; background-color: #f2f2f2;"
        " white-space: pre-wrap; }"
        ".ui { font-weight: bold; }"
        "table { border-collapse: collapse; }"
        "th, td { border: 1px solid #999999; padding: 3px; }"
        "p.caption { font-style: italic; }"));
    doc.setHtml(html);
    if (args.size() > 3) doc.setMetaInformation(QTextDocument::DocumentTitle, args.at(3));
    QTextFrameFormat page = doc.rootFrame()->frameFormat();
    page.setMargin(kMargin);
    doc.rootFrame()->setFrameFormat(page);
    doc.setPageSize(QSizeF(kPageWidth, kPageHeight));
    keepTogether(doc);
    doc.markContentsDirty(0, doc.characterCount());

    QPdfWriter pdf(args.at(2));
    pdf.setCreator(QStringLiteral("radlab html_to_pdf"));
    if (args.size() > 3) pdf.setTitle(args.at(3));
    // The document keeps its margins of 2 cm inside the page itself.
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                  QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    pdf.setResolution(300);
    if (!print(doc, pdf) || !QFileInfo(args.at(2)).isFile() || QFileInfo(args.at(2)).size() == 0) {
        std::fprintf(stderr, "html_to_pdf: %s not written\n", qPrintable(args.at(2)));
        return 1;
    }
    return 0;
}
