#pragma once

// `frmSplash`: shown while the program starts; closes itself after 2 s or on a click.

#include "core/variant.h"

#include <QWidget>

class QTimer;

namespace rad {

class SplashWindow final : public QWidget {
    Q_OBJECT
public:
    explicit SplashWindow(const Variant& variant, QWidget* parent = nullptr);
    QTimer* timer() const { return timer_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QTimer* timer_;
};

}  // namespace rad
