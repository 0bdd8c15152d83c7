/*
 * Builds a frameless, always-on-top splash window with the program title in bold at double point
 * size, the version, an empty comment line and a credit line, centred on the primary screen. A
 * single-shot timer closes it after 2000 ms, and a mouse press closes it earlier. WA_DeleteOnClose
 * deletes the widget on either close, so the caller need not delete it.
 */
#include "core/splash_window.h"

#include "core/about_dialog.h"
#include "core/placement_file.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace rad {

SplashWindow::SplashWindow(const Variant& variant, QWidget* parent)
    : QWidget(parent,
              Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool) {
    setObjectName(QStringLiteral("frmSplash"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* product = new QLabel(variant.title, this);
    product->setObjectName(QStringLiteral("lblProductName"));
    QFont big = product->font();
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    product->setFont(big);
    auto* version = new QLabel(versionText(), this);
    version->setObjectName(QStringLiteral("lblVersion"));
    auto* comment = new QLabel(QString(), this);  // the build's descriptive comment is empty
    comment->setObjectName(QStringLiteral("lblComments"));
    auto* credit = new QLabel(
        QCoreApplication::translate("Core", "Laboratórny program na meranie rádioaktivity vo vode"),
        this);
    credit->setObjectName(QStringLiteral("lblCredit"));
    for (QWidget* w : {static_cast<QWidget*>(product), static_cast<QWidget*>(version),
                       static_cast<QWidget*>(comment), static_cast<QWidget*>(credit)})
        layout->addWidget(w, 0, Qt::AlignCenter);
    setStyleSheet(QStringLiteral("SplashWindow, QLabel { background: #f4f1e8; }"));

    // Without a primary screen, 96 dpi is assumed and the window stays where it was placed.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    // The size from twipsToPixels grows to sizeHint when the labels need more room, so no label is
    // cut off.
    const QSize size(twipsToPixels(3810, dpi), twipsToPixels(1245, dpi));
    setFixedSize(size.expandedTo(sizeHint()));
    // Centres the window on the screen's available geometry, which excludes task bars, by
    // subtracting the widget's own centre.
    if (screen) move(screen->availableGeometry().center() - rect().center());

    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer1"));
    timer_->setSingleShot(true);
    timer_->setInterval(2000);
    // Closing through the timer also deletes the window, because of WA_DeleteOnClose.
    connect(timer_, &QTimer::timeout, this, &QWidget::close);
    timer_->start();
}

void SplashWindow::mousePressEvent(QMouseEvent*) { close(); }

}  // namespace rad
