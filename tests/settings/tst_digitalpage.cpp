/*
 * Tests how the digital page's controls reach the stored settings and the two previews, and at
 * which moment: at once, when a control loses the focus, or at a later preview call. init() gives
 * each test a new window on a fake clock and a ScopedReport that collects error reports. Tests of
 * the layout mark first call saveAll(), as a mark left from before would hide whether the action
 * sets it. Losing the focus is imitated by leave(), which sends the event directly.
 */
#include "colorbox.h"
#include "fakeclockwindow.h"
#include "openedsettings.h"
#include "radiogroup.h"
#include "recordedreports.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// The digital page: its previews carry the page into the settings and show it.
class TestDigitalPage : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_clock = FakeClock();
        m_window = std::make_unique<OpenedSettings>(&m_clock,
                                                    m_dir.filePath(QStringLiteral("Settings.INI")),
                                                    [] { return QSize(1280, 800); });
        // No test here expects a message. QFAIL returns just from the lambda, but the test is
        // marked as failed.
        m_window->setMessageShower([](const QString &text, QWidget *) { QFAIL(qPrintable(text)); });
        m_page = m_window->TabSheet3;
        m_report = std::make_unique<ScopedReport>();
    }

    void cleanup()
    {
        // Taken down in the reverse order of init().
        m_report.reset();
        m_window.reset();
    }

    // A cell stands for each character, separators and blanks included: eight for 99:99:99 and ten
    // for the date with its two trailing blanks.
    void loadShowsTheStoredLooksWithFixedTexts()
    {
        const SegmentedLedDisplay &time = m_page->ssdTime->display();
        const SegmentedLedDisplay &date = m_page->ssdDate->display();
        QCOMPARE(time.Text, QStringLiteral("99:99:99"));
        QCOMPARE(date.Text, QStringLiteral("11-12-20  "));
        QCOMPARE(time.Slant, 15);
        QCOMPARE(time.DigitWidth, 20);
        QCOMPARE(date.Color, StringToColor(QStringLiteral("$00FFE0C1")));
        QCOMPARE(time.cells().size(), std::size_t(8));
        QVERIFY(time.cells()[0].colon && time.cells()[0].decimalPoint);
        QCOMPARE(date.cells().size(), std::size_t(10));
        QVERIFY(!date.cells()[0].colon && !date.cells()[0].decimalPoint);
        QCOMPARE(m_page->ssdTime->size(), time.autoSize());
        QCOMPARE(m_page->JvPageControl1->currentIndex(), 1);
    }

    // Leaving an edit stores the page and applies it to its own preview.
    void leavingAnEdit_data()
    {
        QTest::addColumn<bool>("dateColumn");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("applied");
        QTest::newRow("time, unchanged") << false << "20"
                                         << "20" << 20;
        // The text is trimmed before it is stored as well as before it is converted.
        QTest::newRow("time, blanks around") << false << " 31 "
                                             << "31" << 31;
        QTest::newRow("date, blanks around") << true << " 12\t"
                                             << "12" << 12;
    }

    void leavingAnEdit()
    {
        QFETCH(bool, dateColumn);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(int, applied);
        ClockSettings &s = m_window->settings();
        SegmentLook &look = dateColumn ? s.DateSegments : s.TimeSegments;
        // A planted value, without which the unchanged row would pass even if leaving the edit
        // stored nothing.
        look.DigitWidth = QStringLiteral("stale");
        QLineEdit *edit = dateColumn ? m_page->edtDigitWidth2 : m_page->edtDigitWidth;
        edit->setText(typed);
        leave(edit);
        QCOMPARE(look.DigitWidth, stored);
        SegmentedLedDisplayWidget *preview = dateColumn ? m_page->ssdDate : m_page->ssdTime;
        QCOMPARE(preview->display().DigitWidth, applied);
        // The widget must be resized along with its digits, or they would be cut off or leave a
        // gap.
        QCOMPARE(preview->size(), preview->display().autoSize());
        QVERIFY(m_report->reports.shown.isEmpty());
    }

    // A text that does not convert is stored and reported; what the routine
    // applied before it stays, nothing after it is applied.
    void unconvertibleTextIsStoredAndReported_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("emptied") << "";
        QTest::newRow("letters") << " abc ";
    }

    // Storing comes before applying, so the new height of 50 is stored although its edit was never
    // left. Applying then goes in order: dot size 7 gets through, the width fails and stays 20,
    // and the height is not reached and stays 35.
    void unconvertibleTextIsStoredAndReported()
    {
        QFETCH(QString, typed);
        m_page->edtDotSize->setText(QStringLiteral("7"));
        m_page->edtDigitWidth->setText(typed);
        m_page->edtDigitHeight->setText(QStringLiteral("50"));
        leave(m_page->edtDigitWidth);
        const QString trimmed = typed.trimmed();
        QCOMPARE(m_window->settings().TimeSegments.DigitWidth, trimmed);
        QCOMPARE(m_window->settings().TimeSegments.DigitHeight, QStringLiteral("50"));
        QCOMPARE(m_report->reports.shown,
                 QStringList{QStringLiteral("'%1' is not a valid integer value").arg(trimmed)});
        const SegmentedLedDisplay &shown = m_page->ssdTime->display();
        QCOMPARE(shown.DotSize, 7);
        QCOMPARE(shown.DigitWidth, 20);
        QCOMPARE(shown.DigitHeight, 35);
    }

    // 300 is 256 + 44, so the preview slants by 44, while the settings keep the text as typed.
    void slantTakesItsLowEightBits()
    {
        m_page->edtSlant->setText(QStringLiteral("300"));
        leave(m_page->edtSlant);
        QCOMPARE(m_page->ssdTime->display().Slant, 44);
        QCOMPARE(m_window->settings().TimeSegments.Slant, QStringLiteral("300"));
    }

    // Choosing the colour alone changes nothing in the preview; leaving the control does. The date
    // preview starts with the same colour, which is why `before` serves for both, and must keep
    // it.
    void backgroundReachesTheTimePreviewWhenLeft()
    {
        const TColor before = m_page->ssdTime->display().Color;
        m_page->clrbBackGroundColor->setSelected(Colors::clLime);
        QCOMPARE(m_page->ssdTime->display().Color, before);
        leave(m_page->clrbBackGroundColor);
        QCOMPARE(m_page->ssdTime->display().Color, Colors::clLime);
        QCOMPARE(m_window->settings().DigitalBackColor, QStringLiteral("clLime"));
        QCOMPARE(m_page->ssdDate->display().Color, before);
    }

    // No leave() here: choosing a segment colour is enough. Changing the date's unlit colour must
    // not spill over into the time's.
    void segmentColoursShowAtOnce()
    {
        const TColor timeUnlit = m_page->ssdTime->display().SegmentUnlitColor;
        m_page->clrbSegmentLitColor->setSelected(Colors::clRed);
        QCOMPARE(m_page->ssdTime->display().SegmentLitColor, Colors::clRed);
        m_page->clrbSegmentUnlitColor2->setSelected(Colors::clYellow);
        QCOMPARE(m_page->ssdDate->display().SegmentUnlitColor, Colors::clYellow);
        QCOMPARE(m_window->settings().DateSegments.UnlitColor, QStringLiteral("clYellow"));
        QCOMPARE(m_page->ssdTime->display().SegmentUnlitColor, timeUnlit);
    }

    // Choosing the type marks the layout at once, but the setting stays "0" until a preview call
    // carries the page over.
    void displayTypeIsStoredAtTheNextPreview()
    {
        saveAll();
        m_page->rgStandard7Seg->setItemIndex(1);
        QVERIFY(m_window->layoutChanged());
        QCOMPARE(m_window->settings().DigitalStyle, QStringLiteral("0"));
        m_window->digitalChangePreviewDate();
        QCOMPARE(m_window->settings().DigitalStyle, QStringLiteral("1"));
    }

    // Each of these changes the size of the clock's digital panel.
    void sizeEditsMarkANewLayout_data()
    {
        // Object names, by which the test finds the edits on the page. The 2 at the end belongs to
        // the date column.
        QTest::addColumn<QString>("edit");
        for (const char *name :
             {"edtDigitWidth", "edtDigitHeight", "edtDotSize", "edtSegmentSpacing",
              "edtSegmentThickness", "edtSlant", "edtSlant2", "edtDigitHeight2"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void sizeEditsMarkANewLayout()
    {
        QFETCH(QString, edit);
        saveAll();
        QVERIFY(!m_window->layoutChanged());
        // The keystroke alone must set the mark, before the edit is left.
        QTest::keyClicks(m_page->findChild<QLineEdit *>(edit), QStringLiteral("1"));
        QVERIFY(m_window->layoutChanged());
    }

    void showDateMarksANewLayout()
    {
        saveAll();
        // A click flips the box whichever way it stood, so the stored state does not matter.
        m_page->cbxShowDate2->click();
        QVERIFY(m_window->layoutChanged());
    }

    void fontButtons_data()
    {
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("confirmed, the same font") << true;
        QTest::newRow("cancelled") << false;
    }

    void fontButtons()
    {
        QFETCH(bool, confirmed);
        saveAll();
        // Neither bold nor upright, the opposite of what the label shows until the mouse moves, so
        // a late change of style can be seen.
        CanvasFont chosen{QStringLiteral("DejaVu Serif"), 18, Colors::clMaroon, false, true};
        int asked = 0;
        m_window->setFontPicker([&](const CanvasFont &current, QWidget *) {
            ++asked;
            // The first call hands back the font it was given, the second a different one; nullopt
            // stands for a cancelled dialog.
            return confirmed ? std::optional(asked == 1 ? current : chosen) : std::nullopt;
        });
        QLabel *label = m_page->lblTimePreView;
        const QFont before = label->font();
        m_window->btnFontSelect3Click();
        // Confirming counts as a change even when the font is the same; cancelling does not.
        QCOMPARE(m_window->layoutChanged(), confirmed);
        QCOMPARE(label->font(), before);
        if (!confirmed)
            return;

        // Name, size and colour at once, the style only after a mouse move.
        m_window->btnFontSelect3Click();
        QCOMPARE(label->font().family(), chosen.toQFont().family());
        QVERIFY(label->font().bold());
        QVERIFY(!label->font().italic());
        QCOMPARE(label->palette().color(QPalette::WindowText), toQColor(Colors::clMaroon));
        QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), QPointF(3, 3), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        // The move goes to the button, not to the label whose style it completes.
        QCoreApplication::sendEvent(m_page->btnFontSelect3, &move);
        QVERIFY(!label->font().bold());
        QVERIFY(label->font().italic());
        QCOMPARE(label->text(), QStringLiteral("00:00:00"));
        QCOMPARE(m_window->FontDialog3.Name, chosen.Name);
        // The choice rests in FontDialog3, and the stored font is still the old one.
        QCOMPARE(m_window->settings().DigitalTimeFont.Name, QStringLiteral("Tahoma"));
    }

private:
    // A save leaves no layout change pending.
    void saveAll()
    {
        m_window->BitBtn2Click();
        QVERIFY(!m_window->layoutChanged());
    }

    // Moves the focus away from `control`, as a user's Tab would.
    static void leave(QWidget *control)
    {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(control, &out);
    }

    QTemporaryDir m_dir;
    FakeClock m_clock;
    std::unique_ptr<TfrmHorixSettings> m_window;
    // Belongs to `m_window` and is set again by init(), so it must not be used after cleanup().
    DigitalPage *m_page = nullptr;
    std::unique_ptr<ScopedReport> m_report;
};

QTEST_MAIN(TestDigitalPage)
#include "tst_digitalpage.moc"
