/*
 * Builds the end-of-run report from the run's state. It first picks the error or success message,
 * caption, status line and icon. If a stop was requested, it then appends the interruption text
 * and sets the caption, status and icon to the warning ones.
 */
#include "ui/RunReport.h"

#include <QCoreApplication>

// The report's texts are translated in a context of their own.
class RunReportText {
    // Gives this class tr() with RunReport as its translation context.
    Q_DECLARE_TR_FUNCTIONS(RunReport)
};

RunReport runReport(const RunState& state)
{
    RunReport report;
    if (state.hadErrors) {
        // The run's collected error text sits between the two fixed parts of the message.
        report.message = RunReportText::tr("Errors occured during conversion.\n\r")
            + state.errorText
            + RunReportText::tr(
                "\n\rThe failed files are left in list.\n\rSee PelloraMediaConverter.log file in "
                "target folder for details.");
        report.caption = RunReportText::tr("Warning!!!");
        report.statusText = RunReportText::tr("Finished with errors.");
        report.icon = MessageIcon::Warning;
    } else {
        report.message = RunReportText::tr("Conversion has been completed successfully.");
        report.caption = RunReportText::tr("Congratulations!!!");
        report.statusText = RunReportText::tr("Completed successfully.");
        report.icon = MessageIcon::Information;
    }
    if (state.stopRequested) {
        // Appended to whichever message was built above, so a stopped run that also had errors
        // reports both.
        report.message += RunReportText::tr(
            "Conversion has been interrupted.\n\rThe target file(s) may be unplayable.");
        report.caption = RunReportText::tr("Warning!!!");
        report.statusText = RunReportText::tr("Interrupted.");
        report.icon = MessageIcon::Warning;
    }
    return report;
}
