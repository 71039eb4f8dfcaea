#pragma once

#include <QApplication>

class UserDialogs;

// The application object. An error that escapes the handling of any event is shown in the
// standard error box and the program goes on.
class PelloraApplication : public QApplication {
public:
    PelloraApplication(int& argc, char** argv, UserDialogs& dialogs);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    UserDialogs& dialogs_;
};
