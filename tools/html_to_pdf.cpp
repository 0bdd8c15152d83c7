// The PDF of the user manual without LaTeX: Qt lays out pandoc's HTML and
// prints it page by page (A4). Pictures are found beside the HTML (its img/
// folder) and scaled down to the width of the page.
//
//   html_to_pdf IN.html OUT.pdf [TITLE]
//
// Run it with QT_QPA_PLATFORM=offscreen where there is no display.

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextDocument>
#include <QUrl>

#include <cstdio>

namespace {

// The widest a picture may be, in the document's pixels (96 an inch): the
// A4 page less its margins of 2 cm, about 17 cm.
constexpr int kMaxImageWidth = 620;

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
        if (size.isValid() && size.width() > kMaxImageWidth) {
            const int height = size.height() * kMaxImageWidth / size.width();
            tag.insert(
                4, QStringLiteral(" width=\"%1\" height=\"%2\"").arg(kMaxImageWidth).arg(height));
        }
        out += tag;
        last = m.capturedEnd();
    }
    out += html.mid(last);
    return out;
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
        "pre { font-family: 'DejaVu Sans Mono'; font-size: 9pt; background-color: #f2f2f2; }"
        "table { border-collapse: collapse; }"
        "th, td { border: 1px solid #999999; padding: 3px; }"
        "p.caption { font-style: italic; }"));
    doc.setHtml(html);
    if (args.size() > 3) doc.setMetaInformation(QTextDocument::DocumentTitle, args.at(3));

    QPdfWriter pdf(args.at(2));
    pdf.setCreator(QStringLiteral("radlab html_to_pdf"));
    if (args.size() > 3) pdf.setTitle(args.at(3));
    // QTextDocument::print() keeps a margin of 2 cm inside the page itself.
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                  QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    pdf.setResolution(300);
    doc.print(&pdf);
    if (!QFileInfo(args.at(2)).isFile() || QFileInfo(args.at(2)).size() == 0) {
        std::fprintf(stderr, "html_to_pdf: %s not written\n", qPrintable(args.at(2)));
        return 1;
    }
    return 0;
}
