#include "core/about_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace rad {

QString versionText() {
    return QStringLiteral("Verze: %1.%2.%3")
        .arg(RAD_VERSION_MAJOR)
        .arg(RAD_VERSION_MINOR)
        .arg(RAD_VERSION_PATCH);
}

AboutDialog::AboutDialog(const Variant& variant, const QString& programFolder, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("O programe"));
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(variant.title, this);
    QFont big = title->font();
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    title->setFont(big);
    layout->addWidget(title);
    layout->addWidget(new QLabel(versionText(), this));
    layout->addWidget(new QLabel(QStringLiteral("Laboratórny program na meranie rádioaktivity vo vode"), this));
    auto* mail = new QLabel(
        QStringLiteral("<a href=\"mailto:laboratorium@example.org\">laboratorium@example.org</a>"), this);
    mail->setOpenExternalLinks(true);
    layout->addWidget(mail);
    auto* folder = new QLabel(QStringLiteral("Priečinok programu: ") + programFolder, this);
    folder->setObjectName(QStringLiteral("programFolder"));
    folder->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(folder);
    auto* warning = new QLabel(
        QStringLiteral("Upozornenie: tento program je chránený autorským právom. Neoprávnené "
                       "kopírovanie a šírenie je zakázané."),
        this);
    warning->setWordWrap(true);
    layout->addWidget(warning);
    auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignRight);
}

}  // namespace rad
