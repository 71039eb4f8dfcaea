#pragma once

#include <QCoreApplication>

// The terminal program's texts are translated in one context of their own:
// CliText::tr("...").
class CliText {
    Q_DECLARE_TR_FUNCTIONS(CliText)
};
