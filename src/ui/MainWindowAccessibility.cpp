/*
 * Installs an accessibility factory that answers only for MainWindow, giving it the window role;
 * other classes get nullptr and fall to Qt's other factories.
 */
#include "ui/MainWindowAccessibility.h"

#include "ui/MainWindow.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

QAccessibleInterface* mainWindowInterface(const QString& className, QObject* object)
{
    if (className != QLatin1String(MainWindow::staticMetaObject.className()))
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
}

} // namespace

void exposeMainWindowsAsWindows()
{
    // The static is set once, so repeated calls install nothing more.
    static const bool installed = [] {
        QAccessible::installFactory(&mainWindowInterface);
        return true;
    }();
    (void)installed;
}
