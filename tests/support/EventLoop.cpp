/*
 * Spins a local event loop until a single-shot timer quits it.
 */
#include "support/EventLoop.h"

#include <QEventLoop>
#include <QTimer>

void runEventLoopFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}
