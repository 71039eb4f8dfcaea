// Every window of the program in every language it ships and in a pseudo-language whose texts
// are 40 % longer, at small, usual and large fonts: each visible caption fits its text, no two
// controls side by side overlap, nothing sticks out of its group, and in the pseudo-language
// no text is left untranslated.
#include "support/MainWindowHarness.h"

#include "platform/ProgramTitle.h"
#include "platform/Translations.h"
#include "ui/AboutDialog.h"
#include "ui/LookAndFeel.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyleOption>
#include <QTranslator>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace {

// The pair of guillemets marks text that has gone through the pseudo translation.
const QChar pseudoOpen(0x00ab);  // «
const QChar pseudoClose(0x00bb); // »

// A text made 40 % longer: each word grows by 40 % (rounded up) with letters of the width of
// German ones, as a translation's longer words would; the whole stands between guillemets, so
// that a text that did not go through a translation shows.
QString pseudoText(const QString& text)
{
    // The padding letters are used in turn, repeating from the first after the eighth.
    static const QString padding = QStringLiteral("äöüßéàçñ");
    QString lengthened;
    int wordLength = 0;
    // Called at every whitespace character and once at the end. After consecutive spaces
    // wordLength is 0, so nothing is added.
    const auto endWord = [&] {
        const int extra = static_cast<int>(std::ceil(wordLength * 0.4));
        for (int i = 0; i < extra; ++i)
            lengthened.append(padding[i % padding.size()]);
        wordLength = 0;
    };
    // The padding goes in before the space that ends a word. For example, "Add files" gives 3 →
    // ceil(1.2) = 2 extra letters and 5 → ceil(2.0) = 2, so the result is «Addäö filesäö».
    for (const QChar c : text) {
        if (c.isSpace())
            endWord();
        else
            ++wordLength;
        lengthened.append(c);
    }
    endWord();
    return pseudoOpen + lengthened + pseudoClose;
}

class PseudoTranslator final : public QTranslator {
public:
    // Context and plural count are ignored, so every source text is lengthened the same way. An
    // empty text stays empty rather than becoming a bare pair of guillemets.
    QString translate(
        const char*, const char* sourceText, const char* = nullptr, int = -1) const override
    {
        const QString text = QString::fromUtf8(sourceText);
        return text.isEmpty() ? text : pseudoText(text);
    }
    // With no file loaded, the default would report itself empty. This override reports that it
    // does hold translations.
    bool isEmpty() const override { return false; }
};

enum class Language { English, German, Pseudo };
enum class Window { Main, AdvancedVideo, AdvancedAudio, About };

struct LayoutCase {
    Window window;
    Language language;
    int pointSize;
};

// The arrays are indexed by the enumerators' values, so their order must match the enums. For
// example, About, Pseudo, 16 gives "AboutPseudo16pt".
std::string caseName(const ::testing::TestParamInfo<LayoutCase>& info)
{
    static const char* const windows[] = {"Main", "AdvancedVideo", "AdvancedAudio", "About"};
    static const char* const languages[] = {"English", "German", "Pseudo"};
    return std::string(windows[int(info.param.window)]) + languages[int(info.param.language)]
        + std::to_string(info.param.pointSize) + "pt";
}

// A control's inner parts (a combo box's field, a spin box's editor, a list's viewport and
// scroll bars) are the control's own business; the list's header is looked at on its own.
bool isPartOfAControl(const QWidget* widget, const QWidget* window)
{
    // The walk stops at the window. A widget with any combo box, spin box or item view above it is
    // skipped, which is why a table's header is reached only through checkHeader.
    for (const QWidget* above = widget->parentWidget(); above && above != window;
         above = above->parentWidget()) {
        if (qobject_cast<const QComboBox*>(above) || qobject_cast<const QAbstractSpinBox*>(above)
            || qobject_cast<const QAbstractItemView*>(above))
            return true;
    }
    return false;
}

QString nameOf(const QWidget* widget)
{
    // A widget without an object name is reported by its class name.
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

// What the window shows that does not fit or overlaps, one line each.
class LayoutInspection {
public:
    // All checks run here, and the result is just the problems list. First the window title, then
    // each control's own checks, then overlaps among the window's direct children and among each
    // control's children.
    LayoutInspection(QWidget& window, bool pseudo)
        : window_(window)
        , pseudo_(pseudo)
    {
        checkTranslated(&window_, window_.windowTitle());
        for (QWidget* widget : controls()) {
            checkInsideParent(widget);
            checkTranslated(widget, widget->accessibleName());
            checkTranslated(widget, widget->toolTip());
            if (auto* label = qobject_cast<QLabel*>(widget))
                checkLabel(label);
            else if (auto* check = qobject_cast<QCheckBox*>(widget))
                checkButton(check, QStyle::SE_CheckBoxContents);
            else if (auto* button = qobject_cast<QPushButton*>(widget))
                checkButton(button, QStyle::SE_PushButtonContents);
            else if (auto* group = qobject_cast<QGroupBox*>(widget))
                checkGroupTitle(group);
            else if (auto* list = qobject_cast<QAbstractItemView*>(widget))
                checkHeader(list);
        }
        checkSiblings(&window_);
        for (QWidget* widget : controls())
            checkSiblings(widget);
    }

    QStringList problems;

private:
    // Only widgets visible in this window count. Separate windows and the inner parts of composite
    // controls are left out.
    QList<QWidget*> controls() const
    {
        QList<QWidget*> shown;
        for (QWidget* widget : window_.findChildren<QWidget*>()) {
            if (!widget->isWindow() && widget->isVisibleTo(&window_)
                && !isPartOfAControl(widget, &window_))
                shown.append(widget);
        }
        return shown;
    }

    void report(const QWidget* widget, const QString& what)
    {
        problems.append(nameOf(widget) + QStringLiteral(": ") + what);
    }

    static QString sizeText(QSize size)
    {
        return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
    }

    // The texts the program writes are translated; the program's name is not.
    void checkTranslated(const QWidget* widget, const QString& text)
    {
        // Untranslated text is only detectable under the pseudo language. The program's title is
        // left as is there too.
        if (!pseudo_ || text.isEmpty() || text == programTitle())
            return;
        if (!text.startsWith(pseudoOpen) || !text.endsWith(pseudoClose))
            report(widget, QStringLiteral("untranslated text \"%1\"").arg(text));
    }

    void checkFits(const QWidget* widget, QSize needed, QSize room, const QString& text)
    {
        // Falling short in either width or height is enough to report the widget.
        if (needed.width() > room.width() || needed.height() > room.height()) {
            report(widget,
                QStringLiteral("\"%1\" needs %2, has %3")
                    .arg(text, sizeText(needed), sizeText(room)));
        }
    }

    void checkInsideParent(const QWidget* widget)
    {
        const QWidget* parent = widget->parentWidget();
        // A child's geometry is in its parent's coordinates, and the parent's rect starts at 0,0,
        // so the comparison is direct.
        if (!parent->rect().contains(widget->geometry())) {
            report(widget,
                QStringLiteral("sticks out of %1 (%2,%3 %4 in %5)")
                    .arg(nameOf(parent))
                    .arg(widget->x())
                    .arg(widget->y())
                    .arg(sizeText(widget->size()), sizeText(parent->size())));
        }
    }

    void checkLabel(const QLabel* label)
    {
        if (label->text().isEmpty())
            return;
        checkTranslated(label, label->text());
        const QRect room = label->contentsRect();
        // With word wrap, the bounding rect grows in height to the lines the text needs within the
        // room's width. A word too long for a line still makes it wider.
        const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        const QRect needed = label->fontMetrics().boundingRect(room, flags, label->text());
        checkFits(label, needed.size(), room.size(), label->text());
    }

    void checkButton(const QAbstractButton* button, QStyle::SubElement contents)
    {
        if (button->text().isEmpty())
            return;
        checkTranslated(button, button->text());
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        // The room is the area the current style gives the text, which also depends on options
        // such as an indicator or a frame.
        const QRect room = button->style()->subElementRect(contents, &option, button);
        // TextShowMnemonic measures the text without its mnemonic ampersand, as it is drawn.
        const QSize needed
            = button->fontMetrics().size(Qt::TextShowMnemonic, button->text()) + QSize(2, 0);
        checkFits(button, needed, room.size(), button->text());
    }

    // The title sits on the frame's top line and must end before the frame's rounded corner.
    void checkGroupTitle(const QGroupBox* group)
    {
        if (group->title().isEmpty())
            return;
        checkTranslated(group, group->title());
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        const QRect title = group->style()->subControlRect(
            QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
        // The title is measured in bold, so a style that draws it bold still fits.
        QFont bold = group->font();
        bold.setBold(true);
        const int needed = QFontMetrics(bold).horizontalAdvance(group->title());
        // For example, in a group 300 pixels wide the title must end by x = 292.
        if (title.width() < needed || title.right() > group->width() - 8)
            report(group, QStringLiteral("title \"%1\" does not fit").arg(group->title()));
    }

    void checkHeader(const QAbstractItemView* list)
    {
        // Only a table view's horizontal header is checked. Any other item view passes without a
        // check.
        const auto* table = qobject_cast<const QTableView*>(list);
        if (!table)
            return;
        const QHeaderView* header = table->horizontalHeader();
        const QAbstractItemModel* model = header->model();
        for (int column = 0; column < model->columnCount(); ++column) {
            const QString text = model->headerData(column, Qt::Horizontal).toString();
            checkTranslated(header, text);
            // What the style asks for the heading, and at least the text in the window's
            // font, which headings are drawn in whatever font the rows use.
            const int needed = std::max(header->sectionSizeHint(column),
                QFontMetrics(QApplication::font()).horizontalAdvance(text));
            if (header->sectionSize(column) < needed) {
                report(header,
                    QStringLiteral("column \"%1\" needs %2, has %3")
                        .arg(text)
                        .arg(needed)
                        .arg(header->sectionSize(column)));
            }
        }
        // The header's length is the sum of its section widths. Past the viewport's width, the
        // columns would need scrolling.
        if (header->length() > header->viewport()->width())
            report(header, QStringLiteral("columns run past the list's width"));
        if (header->height() < header->sizeHint().height())
            report(header, QStringLiteral("header lower than its text"));
    }

    void checkSiblings(QWidget* parent)
    {
        // The inner parts of composite controls may overlap each other. The window itself is
        // always checked.
        if (parent != &window_
            && (qobject_cast<QComboBox*>(parent) || qobject_cast<QAbstractSpinBox*>(parent)
                || qobject_cast<QAbstractItemView*>(parent)))
            return;
        QList<QWidget*> siblings;
        // Only direct children are collected. Deeper levels get their own call through the loop
        // over controls in the constructor.
        for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!child->isWindow() && child->isVisibleTo(&window_))
                siblings.append(child);
        }
        // Each pair is compared once and reported under the first widget of the pair.
        for (int i = 0; i < siblings.size(); ++i) {
            for (int j = i + 1; j < siblings.size(); ++j) {
                if (siblings[i]->geometry().intersects(siblings[j]->geometry()))
                    report(siblings[i], QStringLiteral("overlaps ") + nameOf(siblings[j]));
            }
        }
    }

    // A reference to the window: the inspection must not outlive it. The constructor does all the
    // work, and inspect() copies problems out at once.
    QWidget& window_;
    bool pseudo_;
};

class LayoutFit : public ::testing::TestWithParam<LayoutCase> {
protected:
    // The look and feel is applied once for the whole suite, before any window is built.
    static void SetUpTestSuite() { applyLookAndFeel(*qApp); }

    void SetUp() override
    {
        // Each case sets its point size on a copy of the font the application had at construction.
        // TearDown puts that font back.
        QFont font = usualFont_;
        font.setPointSize(GetParam().pointSize);
        QApplication::setFont(font);
        switch (GetParam().language) {
        case Language::English:
            break;
        case Language::German: {
            auto german = std::make_unique<QTranslator>();
            // A failed load stops SetUp with the assertion, so no German case runs without its
            // translation.
            ASSERT_TRUE(german->load(QStringLiteral("pellora_de.qm"), Translations::folder))
                << "the German translation is built into the program";
            translator_ = std::move(german);
            break;
        }
        case Language::Pseudo:
            translator_ = std::make_unique<PseudoTranslator>();
            break;
        }
        // A translator is installed only after it has been set up, and only for German and the
        // pseudo language.
        if (translator_)
            QCoreApplication::installTranslator(translator_.get());
    }

    void TearDown() override
    {
        // The translator is removed before the fixture's unique_ptr destroys it.
        if (translator_)
            QCoreApplication::removeTranslator(translator_.get());
        QApplication::setFont(usualFont_);
    }

    // The window of the case, shown as the program shows it, then its problems.
    QStringList inspect(const std::function<void(QWidget&)>& sizeWindow = {})
    {
        // The harness owns the main window and both advanced dialogs. The About dialog gets the
        // main window as parent and is declared after the harness, so it is destroyed first.
        MainWindowHarness harness;
        QWidget* window = nullptr;
        std::unique_ptr<AboutDialog> about;
        switch (GetParam().window) {
        case Window::Main:
            window = &harness.window();
            break;
        case Window::AdvancedVideo:
            window = &harness.advancedVideo();
            break;
        case Window::AdvancedAudio:
            window = &harness.advancedAudio();
            break;
        case Window::About:
            about = std::make_unique<AboutDialog>(&harness.window());
            window = about.get();
            break;
        }
        // Sizing happens after show(), and the event processing that follows lets the layouts
        // settle before any geometry is read.
        window->show();
        if (sizeWindow)
            sizeWindow(*window);
        QApplication::processEvents();
        return LayoutInspection(*window, GetParam().language == Language::Pseudo).problems;
    }

private:
    // Captured when the fixture is built, before SetUp changes the application font.
    const QFont usualFont_ = QApplication::font();
    std::unique_ptr<QTranslator> translator_;
};

TEST_P(LayoutFit, EveryTextFitsAndNothingOverlapsAtTheFirstSize)
{
    const QStringList problems = inspect();
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
}

TEST_P(LayoutFit, EveryTextFitsAndNothingOverlapsAtTheSmallestSize)
{
    const QStringList problems = inspect([](QWidget& window) {
        // If the window will not shrink to its minimum size, the size check below reports it. The
        // inspection still runs.
        window.resize(window.minimumSize());
        QApplication::processEvents();
        EXPECT_EQ(window.size(), window.minimumSize());
    });
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
}

std::vector<LayoutCase> allCases()
{
    std::vector<LayoutCase> cases;
    // 4 windows × 3 languages × 3 sizes make 36 cases.
    for (Window window :
        {Window::Main, Window::AdvancedVideo, Window::AdvancedAudio, Window::About})
        for (Language language : {Language::English, Language::German, Language::Pseudo})
            for (int pointSize : {8, 10, 16})
                cases.push_back({window, language, pointSize});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Windows, LayoutFit, ::testing::ValuesIn(allCases()), caseName);

} // namespace
