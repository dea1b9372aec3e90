/*
 * Opens the settings window and measures its controls as they are laid out: whether each text has
 * room, whether controls overlap, and whether the keyboard reaches all of them on a small screen.
 * Screen sizes are handed in as functions, so they do not depend on the real screen, while fonts
 * and style are those of the desktop. For the first check containers() gives the parents,
 * placedControl() picks the children to compare, and cutTexts() tries their texts. Faults are
 * collected as lines made by describe() and fail the test only at the end, so one run shows them
 * all.
 */
#include "colorbox.h"
#include "fakeclockwindow.h"
#include "gradienttabwidget.h"
#include "openedsettings.h"

#include <QAbstractButton>
#include <QDateEdit>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QToolTip>
#include <QTranslator>

namespace {

// Names a widget for a fault message: its object name, or its class if it has none, then its text
// if it is a label or button, and its place within its parent.
QString describe(const QWidget *widget)
{
    const QString name = widget->objectName();
    QString text;
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        text = label->text();
    else if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        text = button->text();
    return QStringLiteral("%1 \"%2\" at (%3,%4 %5x%6)")
        .arg(name.isEmpty() ? QString::fromLatin1(widget->metaObject()->className()) : name, text)
        .arg(widget->x())
        .arg(widget->y())
        .arg(widget->width())
        .arg(widget->height());
}

// Returns the tool tip the widget shows, or an empty text if none came up. The event is sent
// straight to the widget, so no mouse has to rest on it and no delay has to pass.
QString toolTipShown(QWidget *widget)
{
    const QPoint at(2, 2);
    QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QCoreApplication::sendEvent(widget, &help);
    const QString shown = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    return shown;
}

// Room the closed box gives its text beside the swatch.
int comboTextRoom(const QComboBox *box)
{
    // The frame and arrow take a different width in each style, so the style is asked for the
    // field. With a field of 120 pixels and an icon of 16, for example, the text gets 120 - 2 -
    // (16 + 4) = 98.
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = false;
    option.iconSize = box->iconSize();
    const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                     QStyle::SC_ComboBoxEditField, box);
    // The label is drawn one pixel in from each side, after the swatch.
    return field.width() - 2 - (box->iconSize().width() + 4);
}

// What `widget` shows that is cut off, or nothing.
QStringList cutTexts(QWidget *widget)
{
    QStringList cut;
    // A text that needs exactly the room there is still fits; only one pixel more is a fault.
    const auto check = [&](const QString &text, int needed, int room) {
        if (needed > room)
            cut << QStringLiteral("%1: \"%2\" needs %3 px, has %4")
                       .arg(describe(widget), text)
                       .arg(needed)
                       .arg(room);
    };
    if (auto *box = qobject_cast<QComboBox *>(widget)) {
        // Each entry is measured, not only the current one, since the user may choose any of them.
        for (int i = 0; i < box->count(); ++i) {
            const QString text = box->itemText(i);
            check(text, box->fontMetrics().horizontalAdvance(text), comboTextRoom(box));
        }
        // Any custom colour, not only the one listed now.
        for (const QString &text : {QStringLiteral("$00FFD98A"), QStringLiteral("$00DDDDDD")})
            check(text, box->fontMetrics().horizontalAdvance(text), comboTextRoom(box));
    } else if (auto *picker = qobject_cast<QDateTimeEdit *>(widget)) {
        // QDateEdit and QTimeEdit derive from QDateTimeEdit, so both kinds of picker come here.
        // The text is read from the line edit inside, as it is formatted for display.
        auto *line = picker->findChild<QLineEdit *>();
        const QDateTime shown = picker->dateTime();
        // Every month's name, with a two-digit day.
        for (int month = 1; month <= 12; ++month) {
            // The 28th exists in every month, so no date is invalid, and hour, minute and second
            // all have two digits.
            picker->setDateTime(QDateTime(QDate(2025, month, 28), QTime(20, 58, 58)));
            const QString text = line->text();
            check(text, line->fontMetrics().horizontalAdvance(text) + 1, line->width() - 4);
        }
        // Puts back the value the picker had, since the loop above worked on the live control.
        picker->setDateTime(shown);
    } else if (auto *label = qobject_cast<QLabel *>(widget)) {
        // A label too narrow for its text may shorten it when its tool tip
        // shows it whole.
        if (!label->text().isEmpty() && label->pixmap().isNull() &&
            toolTipShown(label) != label->text())
            check(label->text(), label->sizeHint().width(), label->width());
    } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        if (!button->text().isEmpty())
            check(button->text(), button->sizeHint().width(), button->width());
    } else if (auto *group = qobject_cast<QGroupBox *>(widget)) {
        check(group->title(), group->minimumSizeHint().width(), group->width());
    }
    return cut;
}

// The containers whose controls are placed by hand.
QList<QWidget *> containers(TfrmHorixSettings &window)
{
    // The parent of BitBtn2 is the strip with the window's bottom buttons, which belongs to no
    // page.
    QList<QWidget *> result = {window.TabSheet1, window.TabSheet2, window.TabSheet3,
                               window.BitBtn2->parentWidget()};
    for (int i = 0; i < window.TabSheet3->JvPageControl1->count(); ++i)
        result << window.TabSheet3->JvPageControl1->widget(i);
    for (QGroupBox *group : window.findChildren<QGroupBox *>())
        result << group;
    return result;
}

bool placedControl(const QWidget *widget)
{
    // A direct child of any other type is left out of the checks for cut text and overlap alike.
    return qobject_cast<const QLabel *>(widget) || qobject_cast<const QAbstractButton *>(widget) ||
           qobject_cast<const QComboBox *>(widget) ||
           qobject_cast<const QAbstractSpinBox *>(widget) ||
           qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QGroupBox *>(widget) ||
           qobject_cast<const QScrollArea *>(widget) || qobject_cast<const QTabWidget *>(widget);
}

} // namespace

// All tests share the folder m_dir, which lasts for the whole run; each opens a window of its own.
class TestSettingsLayout : public QObject
{
    Q_OBJECT

private slots:
    // In the user's language, as the program shows its windows; English
    // where there is no translation for it.
    void initTestCase()
    {
        if (m_translator.load(QLocale::system(), QStringLiteral("velto-horix"), QStringLiteral("_"),
                              QStringLiteral(VH_QM_DIR)))
            QCoreApplication::installTranslator(&m_translator);
    }

    void init() { QVERIFY(m_dir.isValid()); }
    // The default locale holds for the whole process. cleanup() runs after a failed test too, so
    // the next one does not inherit the locale of this row.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    // Every caption and value can be read whole, and no control lies over
    // another, with the fonts this desktop has and the locale's date.
    void everyTextFitsAndNothingOverlaps_data()
    {
        QTest::addColumn<QString>("locale");
        for (const char *locale : {"C", "en_GB", "fr_FR", "tr_TR"})
            QTest::newRow(locale) << QString::fromLatin1(locale);
    }

    void everyTextFitsAndNothingOverlaps()
    {
        QFETCH(QString, locale);
        // Has to come before the window is built: widgets take the default locale when they are
        // created.
        QLocale::setDefault(QLocale(locale));
        const QString file = m_dir.filePath(locale + QStringLiteral(".INI"));
        FakeClock clock;
        OpenedSettings window(
            &clock, file, [] { return QSize(1920, 1080); },
            [] { return QList<QRect>{QRect(0, 0, 1920, 1080)}; });
        // Fonts picked with long names and colours named in full.
        const CanvasFont picked[] = {
            {QStringLiteral("Sans Serif"), 20, Colors::clGreen, true},
            {QStringLiteral("DejaVu Sans"), 10, 0x00FFD98A, false},
        };
        int next = 0;
        // Hands out the two fonts in turn, one for each call, so it can be asked only twice. The
        // first button's click gets the first font.
        window.setFontPicker(
            [&](const CanvasFont &, QWidget *) { return std::optional(picked[next++]); });
        window.btnFontSelect1Click();
        window.btnFontSelect2Click();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QStringList faults;
        // Each page in front once, so that its controls are laid out.
        for (int page = 0; page < window.PageControl1->count(); ++page) {
            window.PageControl1->setCurrentIndex(page);
            for (int inner = 0; inner < window.TabSheet3->JvPageControl1->count(); ++inner) {
                window.TabSheet3->JvPageControl1->setCurrentIndex(inner);
                // Layout work is queued as events, so it has to be carried out while this page is
                // in front.
                QCoreApplication::processEvents();
            }
        }
        for (QWidget *container : containers(window)) {
            QList<QWidget *> controls;
            for (QWidget *child : container->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
                // isVisibleTo() tells whether the control would show if its container did.
                // isVisible() would be false for everything on the pages now behind, and those
                // would go unchecked.
                if (placedControl(child) && child->isVisibleTo(container))
                    controls << child;
            }
            // These are direct children, so their geometry is in the container's own coordinates
            // and can be compared as it is. In a container 300 pixels wide, the last column is
            // 299, and a control whose right() is 300 is a fault.
            for (qsizetype i = 0; i < controls.size(); ++i) {
                faults << cutTexts(controls[i]);
                // Starting at i + 1 compares each pair once and no control with itself.
                for (qsizetype j = i + 1; j < controls.size(); ++j) {
                    if (controls[i]->geometry().intersects(controls[j]->geometry()))
                        faults << describe(controls[i]) + QStringLiteral(" overlaps ") +
                                      describe(controls[j]);
                }
                // Nothing reaches past the right edge of its container.
                if (controls[i]->geometry().right() >= container->width())
                    faults << describe(controls[i]) + QStringLiteral(" reaches past ") +
                                  describe(container);
            }
        }
        for (const QString &fault : faults)
            qWarning().noquote() << fault;
        QVERIFY2(faults.isEmpty(), "texts are cut or controls overlap: see the warnings above");
    }

    // A font name longer than its place is shortened, and shown whole in its
    // tool tip.
    void longFontNamesShowWholeInTheirToolTip()
    {
        const QString file = m_dir.filePath(QStringLiteral("names.INI"));
        FakeClock clock;
        OpenedSettings window(
            &clock, file, [] { return QSize(1920, 1080); },
            [] { return QList<QRect>{QRect(0, 0, 1920, 1080)}; });
        const QString longName = QStringLiteral("Liberation Sans Narrow Condensed");
        // Only the name is replaced; size, colour and style stay those of the current font.
        window.setFontPicker([&](const CanvasFont &current, QWidget *) {
            CanvasFont font = current;
            font.Name = longName;
            return std::optional(font);
        });
        window.btnFontSelect1Click();
        window.show();
        window.PageControl1->setCurrentWidget(window.TabSheet1);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QLabel *name = window.TabSheet1->lblFontName1;
        // The label keeps the full name as its text, so shortening can affect only what is
        // painted. What the user can read in full is checked through the tool tip.
        QCOMPARE(name->text(), longName);

        QCOMPARE(toolTipShown(name), longName);
    }

    // On a screen too small for the window, what the window may take of it
    // holds the window and its bottom bar, and the pages, kept at their
    // designed size, scroll to whatever control the keyboard reaches. Where
    // the window fits, it stays as designed.
    void smallScreensKeepEveryControlInReach_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QRect>("available");
        // Sizes are in logical pixels: 1920 / 2 = 960 and 1080 / 2 = 540.
        QTest::newRow("1920 x 1080 at twice the density")
            << QSize(960, 540) << QRect(0, 0, 960, 540);
        // 1366 / 1.5 is 910.67, cut to 910, and 768 / 1.5 is 512. The width suffices for the
        // designed window but the height does not.
        QTest::newRow("1366 x 768 at 1.5 times") << QSize(910, 512) << QRect(0, 0, 910, 512);
        // The panel takes the top 30 rows, so the window may use only the rows from 30 to 599.
        QTest::newRow("a small screen with a top panel")
            << QSize(1024, 600) << QRect(0, 30, 1024, 570);
        // High enough but too narrow, the opposite case to the rows above.
        QTest::newRow("a narrow screen") << QSize(600, 800) << QRect(0, 0, 600, 800);
        QTest::newRow("room to spare") << QSize(1920, 1080) << QRect(0, 0, 1920, 1080);
    }

    void smallScreensKeepEveryControlInReach()
    {
        QFETCH(QSize, screen);
        QFETCH(QRect, available);
        FakeClock clock;
        OpenedSettings window(
            &clock, m_dir.filePath(QStringLiteral("small.INI")), [screen] { return screen; },
            [screen] { return QList<QRect>{QRect(QPoint(0, 0), screen)}; });
        // Set before show(), because the window's size and place are checked right after it.
        window.setAvailableArea([available] { return available; });
        window.show();
        // Waits until the window is active, not merely on screen: a control gets the keyboard
        // focus only in an active window.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY2(available.contains(window.geometry()),
                 qPrintable(describe(&window) + QStringLiteral(" is not within the screen")));
        for (QWidget *button : {window.BitBtn2, window.BitBtn3})
            QVERIFY(
                window.rect().contains(QRect(button->mapTo(&window, QPoint()), button->size())));
        auto *scroller = window.findChild<QScrollArea *>(QString(), Qt::FindDirectChildrenOnly);
        // The designed size was kept, so the pages sit directly in the window and nothing needs
        // scrolling. The scroll area is required only past this point.
        if (window.size() == QSize(663, 588)) {
            QCOMPARE(window.PageControl1->parentWidget(), &window);
            return;
        }
        QVERIFY(scroller);
        // The pages stay 663 x 549 however small the window is; the scroll area shows a part of
        // them.
        QCOMPARE(window.PageControl1->size(), QSize(663, 588 - 39));
        // Only as far as the screen is short: a screen wide enough for the
        // pages and their scroll bar needs no scrolling across.
        const int bar = window.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        // Because the screen is too low, the vertical bar takes some width as well. If bar is 16,
        // scrolling across starts below 663 + 16 = 679 pixels, so the 910 wide screen does without
        // it and the 600 wide one does not.
        QCOMPARE(scroller->horizontalScrollBar()->isVisible(), available.width() < 663 + bar);

        QStringList unreached;
        // Gives each control on the page the focus as Tab would and notes those that are not
        // wholly in view afterwards.
        const auto reach = [&](QWidget *page) {
            for (QWidget *control : page->findChildren<QWidget *>()) {
                // A control with a focus proxy hands the focus to another widget, and a hidden or
                // disabled one cannot take it. Controls on an inner page that is behind count as
                // hidden here, and get their turn when that page is in front.
                if (!(control->focusPolicy() & Qt::TabFocus) || control->focusProxy() ||
                    !control->isVisibleTo(page) || !control->isEnabled())
                    continue;
                control->setFocus(Qt::TabFocusReason);
                QCoreApplication::processEvents();
                // Both rectangles are turned into the window's coordinates, as the control may sit
                // several parents deep and moves when the pages scroll.
                const QRect shown(control->mapTo(&window, QPoint()), control->size());
                const QRect view(scroller->viewport()->mapTo(&window, QPoint()),
                                 scroller->viewport()->size());
                if (!view.contains(shown))
                    unreached << describe(control);
            }
        };
        for (int page = 0; page < window.PageControl1->count(); ++page) {
            window.PageControl1->setCurrentIndex(page);
            QTabWidget *inner = window.TabSheet3->JvPageControl1;
            // Runs for each outer page, though the inner pages matter on only one of them; on the
            // others the same controls are simply tried again.
            for (int sub = 0; sub < inner->count(); ++sub) {
                inner->setCurrentIndex(sub);
                reach(window.PageControl1->widget(page));
            }
        }
        QVERIFY2(unreached.isEmpty(), qPrintable(unreached.join(u'\n')));
    }

private:
    // installTranslator() does not take ownership, so the translator is a member and lasts as long
    // as the tests that use it.
    QTranslator m_translator;
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestSettingsLayout)
#include "tst_settingslayout.moc"
