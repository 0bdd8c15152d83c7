#pragma once

// A child window that shows what files hold (a record, kontrola.cfg,
// iso11929.cfg) must follow them while it stays open: a record entry or a
// settings change happens in another window, in a message box or outside
// the program, never in the window itself. It reads them again whenever it
// may have been out of sight of a change:
//   - the main window is activated again (after a message box, a dialog, or
//     another program), which reaches every visible child;
//   - its sub-window in the main window's area is activated;
//   - it is shown again after being hidden.
// The refresh runs once the triggering event is handled, and several triggers
// in a row run it once; the window decides itself whether anything changed.

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace rad {

class RefreshWhenActivated final : public QObject {
public:
    RefreshWhenActivated(QWidget* window, std::function<void()> refresh);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void request();
    void followFrame();

    QWidget* window_;
    std::function<void()> refresh_;
    QPointer<QObject> frame_;
    bool pending_ = false;
    bool shownOnce_ = false;
};

}  // namespace rad
