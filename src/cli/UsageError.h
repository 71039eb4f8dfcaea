#pragma once

#include <QString>

// A command line that cannot be run as given: the program reports the text and ends with
// exit status 2.
struct UsageError {
    QString text;
};

// A run that cannot start (no catalogue, no usable target folder): the program reports the
// text and ends with exit status 1, as when files failed.
struct StartError {
    QString text;
};
