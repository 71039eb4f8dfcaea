/*
 * Builds the main window from a format catalogue given as XML bytes and checks which names the
 * format box then lists. Each FormatList case pairs a catalogue with the names expected, in order.
 * A catalogue that is refused for any reason leaves the box empty with no current item, and no
 * case ever raises a message. The last test builds the window directly with a program folder that
 * does not exist, so no catalogue is read at all.
 */
#include "support/ComboEntries.h"
#include "support/MainWindowHarness.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

struct CatalogueCase {
    const char* label;
    QByteArray xml;
    QStringList formats;
};

void PrintTo(const CatalogueCase& catalogueCase, std::ostream* out)
{
    *out << catalogueCase.label;
}

class FormatList : public ::testing::TestWithParam<CatalogueCase> { };

TEST_P(FormatList, ListsTheNamedFormatEntries)
{
    MainWindowHarness harness(GetParam().xml);
    MainWindowControls w(harness.window());
    EXPECT_EQ(entries(w.cbFormat), GetParam().formats);
    // currentIndex is -1 only for an empty box; any listed entry means the first one is chosen.
    EXPECT_EQ(w.cbFormat->currentIndex(), GetParam().formats.isEmpty() ? -1 : 0);
    EXPECT_TRUE(harness.dialogs.messages.isEmpty()) << "the catalogue never shows a message";
}

INSTANTIATE_TEST_SUITE_P(Catalogues, FormatList,
    ::testing::Values(CatalogueCase{"root_without_children", "<presets/>", {}},
        CatalogueCase{"capital_root_is_refused_on_load", "<Presets><f name='MP4'/></Presets>", {}},
        CatalogueCase{"other_root", "<formats><f name='MP4'/></formats>", {}},
        CatalogueCase{"malformed", "<presets><f name='MP4'>", {}},
        CatalogueCase{"not_xml", "\x89PNG\r\n", {}},
        CatalogueCase{"empty_name_keeps_its_place",
            "<presets><a name=''/><b name='AVI'/></presets>", {"", "AVI"}},
        CatalogueCase{
            "same_name_twice", "<presets><a name='X'/><b name='X'/></presets>", {"X", "X"}},
        CatalogueCase{"entries_without_name_add_nothing",
            "<presets><a/><!-- c --><b name='B'/></presets>", {"B"}},
        CatalogueCase{"external_entity",
            "<?xml version='1.0'?><!DOCTYPE presets [<!ENTITY x SYSTEM "
            "'file:///etc/hostname'>]><presets><a name='&x;'/></presets>",
            {}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(CatalogueInWindow, MissingCatalogueLeavesThePanelAtItsStartState)
{
    RecordingDialogs dialogs;
    QTemporaryDir settingsDir;
    JsonSettingsStore store(settingsDir.filePath("settings.json"));
    // Built by hand instead of through the harness so that the program folder, and with it the
    // catalogue path, points nowhere.
    MainWindow window(MainWindowContext{QStringLiteral("/nonexistent/program/"), &dialogs, &store});
    MainWindowControls w(window);
    EXPECT_EQ(w.cbFormat->count(), 0);
    EXPECT_EQ(w.cbVideoCodec->count(), 0);
    EXPECT_EQ(w.cbExt->currentText(), "mp4");
    EXPECT_TRUE(w.cbVideo->isChecked());
    EXPECT_TRUE(w.cbAudio->isChecked());
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

} // namespace
