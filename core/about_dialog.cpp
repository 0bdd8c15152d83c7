/*
 * Builds the about box: the variant's title in bold at twice the label's point size, the version,
 * a credit line, a contact line when there is one, the program folder, a wrapped copying warning
 * and a default Ok button that accepts the dialog. versionText formats the three RAD_VERSION
 * macros. buildContact reads the optional RADLAB_CONTACT macro. contactLink turns that contact
 * into the line's rich text, and the shorter constructor hands buildContact() on to the longer
 * one.
 */
#include "core/about_dialog.h"

#include "core/window_title_ui.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace rad {

QString versionText() {
    return QCoreApplication::translate("Core", "Verze: %1.%2.%3")
        .arg(RAD_VERSION_MAJOR)
        .arg(RAD_VERSION_MINOR)
        .arg(RAD_VERSION_PATCH);
}

QString buildContact() {
#ifdef RADLAB_CONTACT
    // Blanks around the configured value are dropped here, and contactLink trims again for
    // contacts passed in directly.
    return QStringLiteral(RADLAB_CONTACT).trimmed();
#else
    return {};
#endif
}

QString contactLink(const QString& contact) {
    const QString address = contact.trimmed();
    // A contact of only blanks counts as none, so the dialog adds no contact line.
    if (address.isEmpty()) return {};
    // The text is HTML-escaped before it goes into rich text, so a "<" or "&" in the contact
    // cannot break the label's markup; the same escaped text fills both the href and the shown
    // part.
    const QString shown = address.toHtmlEscaped();
    // An address is a mail link; anything else (a web page, a telephone) is shown as it is.
    if (address.contains(QLatin1Char('@')) && !address.contains(QLatin1Char(' ')) &&
        !address.contains(QLatin1Char(':')))
        return QStringLiteral("<a href=\"mailto:%1\">%1</a>").arg(shown);
    // For example "tel: 123" has a colon, so it comes back as escaped plain text with no link.
    return shown;
}

AboutDialog::AboutDialog(const Variant& variant, const QString& programFolder, QWidget* parent)
    : AboutDialog(variant, programFolder, buildContact(), parent) {}

AboutDialog::AboutDialog(const Variant& variant, const QString& programFolder,
                         const QString& contact, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QCoreApplication::translate("Core", "O programe"));
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(variant.title, this);
    QFont big = title->font();
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    title->setFont(big);
    layout->addWidget(title);
    layout->addWidget(new QLabel(versionText(), this));
    layout->addWidget(new QLabel(
        QCoreApplication::translate("Core", "Laboratórny program na meranie rádioaktivity vo vode"),
        this));
    // contactLink has already trimmed the contact, so an empty result here means no contact at
    // all.
    if (const QString mail = contactLink(contact); !mail.isEmpty()) {
        auto* label = new QLabel(mail, this);
        label->setObjectName(QStringLiteral("contact"));
        label->setTextFormat(Qt::RichText);
        // Opening external links lets a click on the mailto link start the system's mail handler.
        label->setOpenExternalLinks(true);
        layout->addWidget(label);
    }
    auto* folder = new QLabel(
        QCoreApplication::translate("Core", "Priečinok programu: ") + programFolder, this);
    folder->setObjectName(QStringLiteral("programFolder"));
    // Mouse selection lets the operator copy the folder path out of the dialog.
    folder->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(folder);
    auto* warning =
        new QLabel(QCoreApplication::translate(
                       "Core",
                       "Upozornenie: tento program je chránený autorským právom. Neoprávnené "
                       "kopírovanie a šírenie je zakázané."),
                   this);
    warning->setWordWrap(true);
    layout->addWidget(warning);
    auto* ok = new QPushButton(QCoreApplication::translate("Core", "&Ok"), this);
    // As the default button, Ok is pressed by Enter and closes the dialog through accept().
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignRight);
    keepTitleWhole(*this);
}

}  // namespace rad
