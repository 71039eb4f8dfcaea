#include "ui/RunReport.h"

RunReport runReport(const RunState& state)
{
    RunReport report;
    if (state.hadErrors) {
        report.message = QStringLiteral("Errors occured during conversion.\n\r") + state.errorText
            + QStringLiteral("\n\rThe failed files are left in list.\n\rSee "
                             "PelloraMediaConverter.log file in target folder for "
                             "details.");
        report.caption = QStringLiteral("Warning!!!");
        report.statusText = QStringLiteral("Finished with errors.");
        report.icon = MessageIcon::Warning;
    } else {
        report.message = QStringLiteral("Conversion has been completed successfully.");
        report.caption = QStringLiteral("Congratulations!!!");
        report.statusText = QStringLiteral("Completed successfully.");
        report.icon = MessageIcon::Information;
    }
    if (state.stopRequested) {
        report.message += QStringLiteral(
            "Conversion has been interrupted.\n\rThe target file(s) may be unplayable.");
        report.caption = QStringLiteral("Warning!!!");
        report.statusText = QStringLiteral("Interrupted.");
        report.icon = MessageIcon::Warning;
    }
    return report;
}
