// Placement of the main window's regions and of the controls that follow the window's size.
#include "ui/frmMain.h"

#include "ui/MediaGrid.h"

#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>

namespace {

// Pixel sizes of the fixed parts of the layout; only the regions' widths and the middle row's
// height follow the window, as the arithmetic below shows.
constexpr int regionMargin = 3;
constexpr int mediaHeight = 195;
constexpr int progressHeight = 99;
constexpr int settingsWidth = 516;
constexpr int groupInset = 9;     // inner margin of a group box
constexpr int groupTitle = 22;    // room for a group box's caption
constexpr int listButtonWidth = 130;
constexpr int listButtonHeight = 31;
constexpr int runButtonWidth = 137;
constexpr int runButtonHeight = 35;
constexpr int simultaneousWidth = 230; // "Simultaneous conversions:" and its spin box

} // namespace

// Top, bottom, right and centre regions, each with a margin of 3 pixels on every side.
void TfrmMain::ArrangeRegions()
{
    const int width = this->width();
    const int height = this->height();
    // For an 800-pixel-wide window this gives 794, so the top and bottom regions span x = 3 to
    // 797.
    const int fullWidth = width - 2 * regionMargin;
    gbMedia->setGeometry(regionMargin, regionMargin, fullWidth, mediaHeight);
    // The progress panel is pinned to the bottom: for a 600-pixel-high window its top is 600 - 3 -
    // 99 = 498.
    pnlProgress->setGeometry(regionMargin, height - regionMargin - progressHeight, fullWidth,
                             progressHeight);
    // The media group ends at 3 + 195 = 198; one margin below it and one above the middle row give
    // 204.
    const int middleTop = regionMargin + mediaHeight + 2 * regionMargin;
    // Reads the progress panel's new y, so it must follow the setGeometry above. With the numbers
    // above: 498 - 6 - 204 = 288.
    const int middleHeight = pnlProgress->y() - regionMargin - regionMargin - middleTop;
    // Settings are flush right at a fixed width: x = 800 - 3 - 516 = 281.
    gbSettings->setGeometry(width - regionMargin - settingsWidth, middleTop, settingsWidth,
                            middleHeight);
    // The preview takes what is left of the settings: 281 - 9 = 272 wide from x = 3, ending 6
    // pixels before the settings box.
    const int previewWidth = gbSettings->x() - 2 * regionMargin - regionMargin;
    // A window too narrow for the settings box would give a negative width, so the preview
    // collapses to 0 instead.
    gbPreview->setGeometry(regionMargin, middleTop, std::max(previewWidth, 0), middleHeight);
    // The groups' contents read the groups' new sizes, so they are placed only after every region
    // is set.
    ArrangeMediaGroup();
    ArrangePreviewGroup();
    ArrangeProgressPanel();
}

void TfrmMain::ArrangeMediaGroup()
{
    const int width = gbMedia->width();
    // For a 794-wide media group the column of list buttons starts at 794 - 9 - 130 = 655.
    const int buttonLeft = width - groupInset - listButtonWidth;
    const int gap = 6;
    int top = groupTitle;
    // Add, Remove and Clear stack down from the caption with 6-pixel gaps: tops 22, 59 and 96.
    for (QPushButton* listButton : {btnAdd, btnRemove, btnClear}) {
        listButton->setGeometry(buttonLeft, top, listButtonWidth, listButtonHeight);
        top += listButtonHeight + gap;
    }
    // About is pinned to the group's bottom: 195 - 9 - 31 = 155.
    btnAbout->setGeometry(buttonLeft, gbMedia->height() - groupInset - listButtonHeight,
                          listButtonWidth, listButtonHeight);
    // The grid fills the rest on the left: x = 9, width 655 - 18 = 637, ending 9 pixels before the
    // buttons; height 195 - 22 - 9 = 164.
    sgMedia->setGeometry(groupInset, groupTitle, buttonLeft - 2 * groupInset,
                         gbMedia->height() - groupTitle - groupInset);
}

void TfrmMain::ArrangePreviewGroup()
{
    const int width = gbPreview->width();
    const int height = gbPreview->height();
    // The 29-pixel row of controls sits on the group's bottom inset; for a 288-high group its top
    // is 250.
    const int buttonTop = height - groupInset - 29;
    // The panel ends 4 pixels above that row: height 250 - 4 - 22 = 224.
    pnlPreview->setGeometry(groupInset, groupTitle, width - 2 * groupInset,
                            buttonTop - 4 - groupTitle);
    // The placeholder label and the no-video picture share one rect, the panel's own rect inset by
    // 5 on every side.
    const QRect inner = pnlPreview->rect().adjusted(5, 5, -5, -5);
    lblPreview1->setGeometry(inner);
    imgAudio->setGeometry(inner);
    int left = groupInset;
    // The play buttons are only moved, keeping their size; each step of 31 is a 29-pixel button
    // and a 2-pixel gap, so lefts are 9, 40 and 71 and left ends at 102.
    for (QToolButton* speed : {sbPlay, sbPause, sbStop}) {
        speed->move(left, buttonTop);
        left += 29 + 2;
    }
    // The track bar starts 4 pixels after the last button (x = 106) and reaches the group's right
    // inset.
    tbPreview->setGeometry(left + 4, buttonTop, width - groupInset - left - 4, 29);
}

void TfrmMain::ArrangeProgressPanel()
{
    const int width = pnlProgress->width();
    // For a 794-wide panel Start and Stop take x = 794 - 9 - 137 = 648.
    const int buttonLeft = width - groupInset - runButtonWidth;
    btnStart->setGeometry(buttonLeft, 8, runButtonWidth, runButtonHeight);
    // Stop sits one button height plus 8 below Start: y = 51.
    btnStop->setGeometry(buttonLeft, 8 + runButtonHeight + 8, runButtonWidth, runButtonHeight);
    // Beside Start: how many files convert at once; beside Stop: Pause.
    const int spinWidth = 56;
    // Pause takes the column left of Stop: 648 - 8 - 137 = 503.
    const int pauseLeft = buttonLeft - 8 - runButtonWidth;
    const int simultaneousLeft = buttonLeft - 8 - simultaneousWidth;
    // The label gets 230 - 56 - 4 = 170 pixels from x = 410, ending 4 pixels before the spin box.
    lblSimultaneous->setGeometry(simultaneousLeft, 8 + 7, simultaneousWidth - spinWidth - 4, 20);
    // The spin box ends 8 pixels before Start: x = 648 - 8 - 56 = 584.
    edSimultaneous->setGeometry(buttonLeft - 8 - spinWidth, 8 + 5, spinWidth, 25);
    btnPause->setGeometry(pauseLeft, 8 + runButtonHeight + 8, runButtonWidth, runButtonHeight);

    const int captionWidth = 120;
    const int fieldLeft = groupInset + captionWidth;
    // The status field and both bars run from x = 129 to 16 pixels before the Simultaneous label:
    // 410 - 16 - 129 = 265 wide.
    const int fieldWidth = simultaneousLeft - 16 - fieldLeft;
    // Three caption and field rows, 30 pixels apart at y = 8, 38 and 68.
    lblNowCaption->setGeometry(groupInset, 8, captionWidth, 20);
    lblNow->setGeometry(fieldLeft, 8, fieldWidth, 20);
    lblCurrent->setGeometry(groupInset, 38, captionWidth, 20);
    prgCur->setGeometry(fieldLeft, 38, fieldWidth, 20);
    lblFull->setGeometry(groupInset, 68, captionWidth, 20);
    prgFul->setGeometry(fieldLeft, 68, fieldWidth, 20);
}
