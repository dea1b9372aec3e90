/*
 * Drives a colour combo box and a gradient tab widget as a user would and checks selection, change
 * signals, the custom-colour picker and painted pixels. Data functions supply rows to the test
 * function of the same name, and each test builds its own widget, so no selection carries over
 * from one row to the next. A lambda takes the place of the colour dialog, which lets a test count
 * how often it is asked and decide the answer. Signal spies are attached after the starting colour
 * is set, so they count only the changes under test.
 */
#include "colorbox.h"
#include "gradienttabwidget.h"

#include <QAbstractItemView>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QWheelEvent>

#include <cstdlib>

namespace {

// Neither value is among the twenty listed colours, so selecting one needs the custom entry. The
// bytes run blue, green, red: 0x00FFD98A is blue 0xFF, green 0xD9, red 0x8A.
constexpr TColor unlisted = 0x00FFD98A;
constexpr TColor otherUnlisted = 0x00123456;

// The index of "Custom..." and of the custom entry once there is one.
constexpr int customCommand = 20;
// Both indexes are 20 because the custom entry goes in front of "Custom...", which then moves to
// 21. The index alone does not tell the two apart, so the tests also look at count().
constexpr int customEntry = 20;

// Reads the middle pixel of the entry's icon, so a border at the edge would not matter. The middle
// comes from the image's own size, which stays right if the pixmap holds more pixels than
// iconSize() asks for.
QColor swatchColor(const ColorBox &box, int index)
{
    const QImage image = box.itemIcon(index).pixmap(box.iconSize()).toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// Turns the wheel one notch. Qt measures the angle in eighths of a degree, so -120 is 15 degrees,
// and the negative sign moves a combo box towards its later entries.
void turnWheelDown(ColorBox &box)
{
    const QPointF at(box.width() / 2.0, box.height() / 2.0);
    QWheelEvent event(at, box.mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent() delivers the event before it returns and does not take ownership, so the event
    // can live on the stack.
    QCoreApplication::sendEvent(&box, &event);
}

// Picks entry `index` from the open list with the keyboard, as the user does.
void chooseFromList(ColorBox &box, int index)
{
    box.showPopup();
    QAbstractItemView *list = box.view();
    // This only moves the highlight in the open list. The choice is made by the Return key that
    // follows, so the popup has to be open and the highlight in place before the key is sent.
    list->setCurrentIndex(box.model()->index(index, 0));
    QTest::keyClick(list, Qt::Key_Return);
}

// Compares the three channels separately and ignores alpha. The tolerance is inclusive: with 15, a
// red of 230 matches 215 and a red of 231 does not.
bool near(const QColor &actual, const QColor &expected, int tolerance)
{
    return std::abs(actual.red() - expected.red()) <= tolerance &&
           std::abs(actual.green() - expected.green()) <= tolerance &&
           std::abs(actual.blue() - expected.blue()) <= tolerance;
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data fills the table for
// the slot without that ending.
class TestColorBox : public QObject
{
    Q_OBJECT

private slots:
    void listsTheColoursInOrderThenCustom_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("name");
        QTest::addColumn<TColor>("value");
        // The values are plain numbers, not the Colors constants, so a wrong constant cannot agree
        // with itself here. Red is the lowest byte: Maroon, 0x000080, is red 128 with no green or
        // blue.
        const struct
        {
            const char *name;
            TColor value;
        } expected[] = {
            {"Black", 0x000000}, {"Maroon", 0x000080},      {"Green", 0x008000},
            {"Olive", 0x008080}, {"Navy", 0x800000},        {"Purple", 0x800080},
            {"Teal", 0x808000},  {"Gray", 0x808080},        {"Silver", 0xC0C0C0},
            {"Red", 0x0000FF},   {"Lime", 0x00FF00},        {"Yellow", 0x00FFFF},
            {"Blue", 0xFF0000},  {"Fuchsia", 0xFF00FF},     {"Aqua", 0xFFFF00},
            {"White", 0xFFFFFF}, {"Money Green", 0xC0DCC0}, {"Sky Blue", 0xF0CAA6},
            {"Cream", 0xF0FBFF}, {"Medium Gray", 0xA4A0A0},
        };
        int index = 0;
        for (const auto &entry : expected) {
            // The position in the table is the expected index, from Black at 0 to Medium Gray at
            // 19, so reordering the table changes what is tested. The name doubles as the row's
            // tag.
            QTest::newRow(entry.name) << index << QString::fromLatin1(entry.name) << entry.value;
            ++index;
        }
    }

    void listsTheColoursInOrderThenCustom()
    {
        QFETCH(int, index);
        QFETCH(QString, name);
        QFETCH(TColor, value);
        ColorBox box;
        // Twenty colours and "Custom..." make 21. The custom entry does not exist until an
        // unlisted colour is selected.
        QCOMPARE(box.count(), 21);
        QCOMPARE(box.itemText(customCommand), QStringLiteral("Custom..."));
        QCOMPARE(box.itemText(index), name);
        QCOMPARE(swatchColor(box, index), toQColor(value));
        box.setCurrentIndex(index);
        QCOMPARE(box.selected(), value);
    }

    void startsOnBlack()
    {
        ColorBox box;
        QCOMPARE(box.currentIndex(), 0);
        QCOMPARE(box.selected(), Colors::clBlack);
    }

    void setSelectedSelectsListedOrCustomEntry_data()
    {
        QTest::addColumn<TColor>("color");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        // Teal is the seventh colour, hence index 6, and the count stays 21. The unlisted colour
        // lands on index 20, is shown as "$" with eight hex digits, and raises the count to 22.
        QTest::newRow("listed") << Colors::clTeal << 6 << "Teal" << 21;
        QTest::newRow("extended") << Colors::clCream << 18 << "Cream" << 21;
        QTest::newRow("unlisted") << unlisted << customEntry << "$00FFD98A" << 22;
    }

    void setSelectedSelectsListedOrCustomEntry()
    {
        QFETCH(TColor, color);
        QFETCH(int, index);
        QFETCH(QString, text);
        QFETCH(int, count);
        ColorBox box;
        box.setSelected(color);
        QCOMPARE(box.selected(), color);
        QCOMPARE(box.currentIndex(), index);
        QCOMPARE(box.currentText(), text);
        QCOMPARE(swatchColor(box, index), toQColor(color));
        QCOMPARE(box.count(), count);
        // "Custom..." stays last in both cases: at 20 of 21 entries, or at 21 of 22.
        QCOMPARE(box.itemText(box.count() - 1), QStringLiteral("Custom..."));
    }

    void aSecondUnlistedColourReplacesTheCustomEntry()
    {
        ColorBox box;
        box.setSelected(unlisted);
        // Leaving the custom entry for a listed colour first shows that the entry is reused even
        // when it is not the current one. Adding another instead would make the count 23.
        box.setSelected(Colors::clRed);
        box.setSelected(otherUnlisted);
        QCOMPARE(box.count(), 22);
        QCOMPARE(box.currentIndex(), customEntry);
        QCOMPARE(box.currentText(), QStringLiteral("$00123456"));
        QCOMPARE(swatchColor(box, customEntry), toQColor(otherUnlisted));
        QCOMPARE(box.selected(), otherUnlisted);

        // Going back to a listed colour keeps the entries in place.
        box.setSelected(Colors::clWhite);
        QCOMPARE(box.currentText(), QStringLiteral("White"));
        QCOMPARE(box.count(), 22);
    }

    void colorChangedOncePerChange()
    {
        ColorBox box;
        QSignalSpy spy(&box, &ColorBox::colorChanged);

        box.setSelected(Colors::clBlack); // already selected
        QCOMPARE(spy.count(), 0);

        box.setSelected(Colors::clRed);
        box.setSelected(Colors::clRed);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<TColor>(), Colors::clRed);

        // The user picking an entry.
        box.setCurrentIndex(2);
        // Green is at index 2. A change made through the index is reported just like one made
        // through setSelected().
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(1).at(0).value<TColor>(), Colors::clGreen);

        // A new custom colour replacing the selected custom one keeps the
        // index, and still changes the colour.
        box.setSelected(unlisted);
        box.setSelected(otherUnlisted);
        box.setSelected(otherUnlisted);
        // Two signals so far, one for each of the two unlisted colours and none for the repeated
        // call make 4. Counting index changes alone would give 3.
        QCOMPARE(spy.count(), 4);
        QCOMPARE(spy.at(3).at(0).value<TColor>(), otherUnlisted);
    }

    void customPickerSelectsThePickedColour_data()
    {
        QTest::addColumn<TColor>("picked");
        QTest::addColumn<QString>("text");
        QTest::newRow("unlisted") << unlisted << "$00FFD98A";
        // A picked colour that is in the list selects its own entry, so the text is "Aqua" and not
        // "$00FFFF00".
        QTest::newRow("listed") << Colors::clAqua << "Aqua";
    }

    void customPickerSelectsThePickedColour()
    {
        QFETCH(TColor, picked);
        QFETCH(QString, text);
        ColorBox box;
        box.setSelected(Colors::clOlive);
        // Stays empty unless the picker is called, so comparing it with Olive later also shows
        // that the picker was asked and was offered the colour selected at the time.
        std::optional<TColor> offered;
        box.setCustomColorPicker([&](TColor current, QWidget *) -> std::optional<TColor> {
            offered = current;
            return picked;
        });
        QSignalSpy spy(&box, &ColorBox::colorChanged);

        box.show();
        chooseFromList(box, box.count() - 1);

        QCOMPARE(offered, std::optional<TColor>(Colors::clOlive));
        QCOMPARE(box.selected(), picked);
        QCOMPARE(box.currentText(), text);
        // Choosing "Custom..." adds no signal of its own; the one signal carries the picked
        // colour.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<TColor>(), picked);
    }

    void cancelledPickerRestoresThePreviousEntry_data()
    {
        QTest::addColumn<TColor>("previous");
        QTest::addColumn<QString>("text");
        QTest::newRow("listed") << Colors::clOlive << "Olive";
        QTest::newRow("custom") << unlisted << "$00FFD98A";
    }

    void cancelledPickerRestoresThePreviousEntry()
    {
        QFETCH(TColor, previous);
        QFETCH(QString, text);
        ColorBox box;
        box.setSelected(previous);
        // Olive gives 3. The custom colour gives 20, next to "Custom..." at 21, so that row also
        // shows that cancelling keeps the custom entry.
        const int previousIndex = box.currentIndex();
        int asked = 0;
        box.setCustomColorPicker([&](TColor, QWidget *) -> std::optional<TColor> {
            ++asked;
            return std::nullopt;
        });
        QSignalSpy spy(&box, &ColorBox::colorChanged);

        // Setting the index from code also asks the picker, with no popup involved. Wheel and
        // arrow keys behave differently, as onlyChoosingCustomOpensTheDialog() checks.
        box.setCurrentIndex(box.count() - 1);

        QCOMPARE(asked, 1);
        QCOMPARE(box.currentIndex(), previousIndex);
        QCOMPARE(box.currentText(), text);
        QCOMPARE(box.selected(), previous);
        QCOMPARE(spy.count(), 0);
    }

    void onlyChoosingCustomOpensTheDialog_data()
    {
        QTest::addColumn<TColor>("start");
        QTest::addColumn<QString>("action");
        QTest::addColumn<std::optional<TColor>>("picked");
        QTest::addColumn<int>("asked");
        QTest::addColumn<TColor>("result");
        QTest::addColumn<int>("changes");
        const std::optional<TColor> cancel;
        const TColor mediumGray = 0xA4A0A0;
        // Cream is at 18, so the first of three steps reaches Medium Gray at 19 and the other two
        // must not go on to "Custom...". That makes one change and no dialog.
        QTest::newRow("wheel past the last colour")
            << Colors::clCream << "wheel" << cancel << 0 << mediumGray << 1;
        // The custom entry is directly in front of "Custom...", so all three steps have to be held
        // back and nothing changes.
        QTest::newRow("wheel past a custom colour")
            << unlisted << "wheel" << cancel << 0 << unlisted << 0;
        QTest::newRow("down arrow past the last colour")
            << Colors::clCream << "down" << cancel << 0 << mediumGray << 1;
        // End stops at the last colour, not at the last entry, which is "Custom...". Pressing it
        // again from there changes nothing.
        QTest::newRow("end key") << Colors::clOlive << "end" << cancel << 0 << mediumGray << 1;
        QTest::newRow("Custom... chosen, cancelled")
            << Colors::clOlive << "choose" << cancel << 1 << Colors::clOlive << 0;
        QTest::newRow("Custom... chosen, custom colour cancelled")
            << unlisted << "choose" << cancel << 1 << unlisted << 0;
        QTest::newRow("Custom... chosen, OK")
            << Colors::clOlive << "choose" << std::optional<TColor>(otherUnlisted) << 1
            << otherUnlisted << 1;
    }

    void onlyChoosingCustomOpensTheDialog()
    {
        QFETCH(TColor, start);
        QFETCH(QString, action);
        QFETCH(std::optional<TColor>, picked);
        QFETCH(int, asked);
        QFETCH(TColor, result);
        QFETCH(int, changes);
        ColorBox box;
        box.setSelected(start);
        int opened = 0;
        box.setCustomColorPicker([&](TColor, QWidget *) {
            ++opened;
            return picked;
        });
        box.show();
        // Keys and wheel turns are sent only once the window is on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QSignalSpy spy(&box, &ColorBox::colorChanged);

        // Three repeats try the step past the last colour more than once. "choose" matches no
        // branch here and is carried out once, after the loop.
        for (int i = 0; i < 3; ++i) {
            if (action == QLatin1String("wheel"))
                turnWheelDown(box);
            else if (action == QLatin1String("down"))
                QTest::keyClick(&box, Qt::Key_Down);
            else if (action == QLatin1String("end"))
                QTest::keyClick(&box, Qt::Key_End);
        }
        if (action == QLatin1String("choose"))
            chooseFromList(box, box.count() - 1);

        QCOMPARE(opened, asked);
        QCOMPARE(box.selected(), result);
        // The current entry's own colour must agree with selected(), so the box cannot rest on one
        // entry while reporting another.
        QCOMPARE(box.itemData(box.currentIndex()).value<TColor>(), result);
        QCOMPARE(spy.count(), changes);
    }

    void textIsNavy()
    {
        ColorBox box;
        box.setSelected(Colors::clWhite); // a swatch that adds no blue
        box.resize(160, box.sizeHint().height());
        const QImage image = box.grab().toImage();
        bool navyText = false;
        for (int y = 0; y < image.height() && !navyText; ++y) {
            for (int x = 0; x < image.width() && !navyText; ++x) {
                const QColor c = image.pixelColor(x, y);
                // Navy (0, 0, 128) leads red and green by 128, while black, grey and white lead by
                // 0. A margin of 60 leaves room for glyph edges blended with the background.
                navyText = c.blue() - c.red() > 60 && c.blue() - c.green() > 60;
            }
        }
        QVERIFY(navyText);
    }

    void tabsArePaintedAsGradients()
    {
        GradientTabWidget tabs;
        tabs.addTab(new QWidget, QStringLiteral(" Analog "));
        tabs.addTab(new QWidget, QStringLiteral(" Digital "));
        tabs.addTab(new QWidget, QStringLiteral(" Other "));
        tabs.setCurrentIndex(0);
        tabs.resize(400, 200);
        tabs.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tabs));

        const QImage image = tabs.grab().toImage();
        const QTabBar *bar = tabs.tabBar();
        const auto at = [&](int tab, bool leftSide) {
            // tabRect() counts from the tab bar's corner but the grabbed image from the tab
            // widget's, so the rectangle is shifted by the bar's position.
            const QRect rect = bar->tabRect(tab).translated(bar->mapTo(&tabs, QPoint()));
            // Beside the caption: in the padding at either end, halfway down.
            const int x = leftSide ? rect.left() + 2 : rect.right() - 2;
            return image.pixelColor(x, rect.center().y());
        };

        const QColor activeLeft = at(0, true);
        const QColor activeRight = at(0, false);
        // The current tab runs from white on the left to orange on the right. The samples lie two
        // pixels inside the ends, where the gradient has already moved a little, hence the
        // tolerances.
        QVERIFY2(near(activeLeft, QColor(255, 255, 255), 20), qPrintable(activeLeft.name()));
        QVERIFY2(near(activeRight, QColor(255, 128, 0), 30), qPrintable(activeRight.name()));

        const QColor inactiveLeft = at(1, true);
        const QColor inactiveRight = at(1, false);
        // A tab that is not current runs from light grey to a pale orange, in a narrower range of
        // colours than the current one.
        QVERIFY2(near(inactiveLeft, QColor(215, 215, 215), 15), qPrintable(inactiveLeft.name()));
        QVERIFY2(near(inactiveRight, QColor(252, 203, 182), 15), qPrintable(inactiveRight.name()));
    }

    void tabsFitTheirCaptionsWithTheirSpaces()
    {
        GradientTabWidget tabs;
        tabs.addTab(new QWidget, QStringLiteral("Analog"));
        tabs.addTab(new QWidget, QStringLiteral("   Analog   "));
        const QTabBar *bar = tabs.tabBar();
        // Both captions hold the same word, so only the surrounding spaces can make the second tab
        // wider.
        QVERIFY(bar->tabRect(1).width() > bar->tabRect(0).width());

        // The tab must also hold the caption in bold, spaces included. A size in pixels keeps this
        // measurement independent of the screen's resolution.
        QFont bold(QStringLiteral("Tahoma"));
        bold.setPixelSize(12);
        bold.setBold(true);
        QVERIFY(bar->tabRect(1).width() >=
                QFontMetrics(bold).horizontalAdvance(QStringLiteral("   Analog   ")));
    }
};

// The .moc include is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestColorBox)
#include "tst_colorbox.moc"
