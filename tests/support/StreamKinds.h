#pragma once

#include <QString>
#include <QStringList>

namespace runs {

// The streams a converted file holds, as the program's own prober reads them: "video",
// "audio" or both, or empty if not media.
QStringList streamKinds(const QString& path);

} // namespace runs
