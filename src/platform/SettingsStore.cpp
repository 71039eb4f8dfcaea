#include "platform/SettingsStore.h"

SettingsError::SettingsError(const QString& valueName, const QString& text)
    : std::runtime_error(text.toStdString())
    , valueName_(valueName)
    , text_(text)
{
}
