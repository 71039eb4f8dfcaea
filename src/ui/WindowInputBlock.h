#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

// While it lives, one window takes no user input and refuses to close, the way it would
// behind a modal dialog, but nothing is shown and the window goes on repainting. Other
// windows (message boxes, a progress dialog) are not affected.
class WindowInputBlock final : public QObject {
public:
    explicit WindowInputBlock(QWidget* window);
    ~WindowInputBlock() override;
    WindowInputBlock(const WindowInputBlock&) = delete;
    WindowInputBlock& operator=(const WindowInputBlock&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool belongsToWindow(QObject* object) const;

    QPointer<QWidget> window_;
};
