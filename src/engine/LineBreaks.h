#pragma once

#include <QString>

// Makes every carriage return be followed by a line feed, inserting one where a carriage
// return ends the text or is followed by anything else. Lone line feeds stay as they are.
// The encoder ends its progress lines with a bare carriage return; in the log each report
// then becomes a line of its own.
QString fixLineBreaks(const QString& text);
