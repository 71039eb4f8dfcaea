#pragma once

#include <QObject>
#include <QString>
#include <QWidget>

#include <stdexcept>
#include <string>

// A window's control found by its object name ("cbFrameSize", "btnOk"), as a test reaches
// the controls a window keeps to itself. A control missing, or not of type T, ends the test
// as failed with the name it looked for (GoogleTest reports the exception).
template <typename T = QWidget> T& control(const QObject& window, const QString& name)
{
    T* found = window.findChild<T*>(name);
    if (!found) {
        throw std::logic_error("no control named '" + name.toStdString() + "' of type "
            + T::staticMetaObject.className() + " in " + window.objectName().toStdString());
    }
    return *found;
}
