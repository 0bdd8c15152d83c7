/*
 * Lets pending Qt events, such as serial port data, run now.
 */
#include "event_loop_operator.h"

#include <QCoreApplication>

namespace rad {

void EventLoopOperator::processPending() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

}  // namespace rad
