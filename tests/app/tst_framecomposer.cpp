#include "conversions.h"
#include "framecomposer.h"
#include "keyshape.h"
#include "localclock.h"
#include "openedsettings.h"
#include "radiogroup.h"
#include "settingsstore.h"
#include "smoothframe.h"
#include "testfiles.h"

#include <QApplication>
#include <QPainter>
#include <QTest>

namespace {

// The composer fed and ticked as the clock window feeds and ticks it, from a
// settings window of its own, to which it stands for the clock window.
class ComposedClock : public ClockWindowLink
{
public:
    // `finer` times the screen's pixel ratio: a frame as a frame with alpha
    // is composed before it is averaged down.
    explicit ComposedClock(const QString &file, NowProvider now = LocalClock::provider(),
                           int finer = 1)
        : composer([finer] { return qApp->devicePixelRatio() * finer; })
        , settings(this, file, [] { return QSize(1280, 800); })
        , input(settings.settings())
        , m_now(std::move(now))
    {
        input.setEdited(&settings.edited());
        composer.setInput(&input);
    }

    // The passes of the clock window's tick.
    FrameChange tick()
    {
        // The input comes first so that a setting changed since the last tick can count when
        // needsLayout() is asked. The layout has to precede compose(), which draws at the sizes it
        // found.
        composer.takeInput();
        // `laidOut` is assigned only when a layout runs, so after a tick without one it still
        // holds the answer of an earlier tick.
        if (composer.needsLayout())
            laidOut = composer.layoutPass();
        return composer.compose(m_now());
    }

    const QImage &frame() const { return composer.frame(); }
    const ClockLayout &layout() const { return composer.layout(); }

    QPoint clockPosition() const override { return m_position; }
    void moveClock(QPoint topLeft) override { m_position = topLeft; }
    void showClock() override {}
    void setStayOnTop(bool) override {}
    void setAllDesktops(bool) override {}
    void setOpacity(int) override {}
    void setNeedsLayout() override { composer.setNeedsLayout(); }
    void playChime(int) override {}

    FrameComposer composer;
    OpenedSettings settings;
    ClockInput input;                 // as the clock draws from the window's edits
    std::optional<NewLayout> laidOut; // what the last layout asked of the window

private:
    NowProvider m_now;
    QPoint m_position;
};

// The frame `before` with the areas a tick changed copied from `after`.
QImage withChanges(QImage before, QImage after, const FrameChange &change)
{
    // A new size changes the whole frame; what stood there before does not matter.
    if (before.size() != after.size()) {
        // Magenta stands wherever the reported areas do not reach, so a resize that reports less
        // than the whole frame fails the comparison. The image takes the format of `after` because
        // images of different formats do not compare equal.
        before = QImage(after.size(), after.format());
        before.fill(Qt::magenta);
    }
    // The areas are in device pixels.
    before.setDevicePixelRatio(1);
    // At a ratio of 2, drawImage() would draw a 40 pixel wide area 20 wide. Both images are the
    // function's own copies, so the caller's frames keep their ratio.
    after.setDevicePixelRatio(1);
    QPainter painter(&before);
    // Source mode replaces the pixels, alpha included, where the default mode would blend them
    // with the old frame.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect &area : change.areas)
        painter.drawImage(area.topLeft(), after, area);
    // The return moves `before` out ahead of the painter's destructor, so painting has to end
    // here.
    painter.end();
    return before;
}

// A fine frame averaged down into one with alpha, the key colour transparent.
QImage averaged(const QImage &fine, int fineness)
{
    QImage shown((fine.width() + fineness - 1) / fineness,
                 (fine.height() + fineness - 1) / fineness, QImage::Format_ARGB32_Premultiplied);
    shown.setDevicePixelRatio(fine.devicePixelRatio() / fineness);
    shown.fill(Qt::transparent);
    const QRect all = shown.rect();
    reduceFrame(fine, fineness, toQColor(Colors::clGray).rgb(), shown, {&all, 1});
    return shown;
}

} // namespace

class TestFrameComposer : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and each data row. The file is emptied before
    // the clock opens it, so no row sees another's settings.
    void init()
    {
        QVERIFY(m_settingsFile.clear());
        m_clock = std::make_unique<ComposedClock>(m_file);
        setClockType(ClockType::Analog);
    }

    // Without this the old clock would still be alive while init() empties the file and builds the
    // next one.
    void cleanup() { m_clock.reset(); }

    void tickDrawsTheFaceOnTheKeyColour()
    {
        m_clock->tick();
        const QImage &frame = m_clock->frame();
        QCOMPARE(frame.size(), QSize(200, 200));
        QCOMPARE(m_clock->laidOut->clockSize, QSize(200, 200));
        // The round face leaves the corners of its square free, so the first and last pixels, 0
        // and 200 - 1, keep the key colour.
        QCOMPARE(QColor(frame.pixel(0, 0)), toQColor(Colors::clGray));
        QCOMPARE(QColor(frame.pixel(199, 199)), toQColor(Colors::clGray));
        QVERIFY(QColor(frame.pixel(100, 100)) != toQColor(Colors::clGray));
    }

    void changingTheClockTypeLaysOutAgain()
    {
        m_clock->tick();
        QCOMPARE(m_clock->frame().size(), QSize(200, 200));
        setClockType(ClockType::AnalogAndDigital);
        m_clock->tick();
        QCOMPARE(m_clock->frame().width(), m_clock->layout().ClockWidth);
        QVERIFY(m_clock->frame().height() > 240);
        QCOMPARE(m_clock->layout().LineBoxes.front().top(), 200);
    }

    void handsFollowANewDiameterAtOnce()
    {
        QDateTime now = QDateTime::currentDateTime();
        now.setTime(QTime(3, 0, 0));
        // The lambda refers to `now`, so moving that variable moves the time of this clock and of
        // `fresh` below.
        ComposedClock clock(m_file, [&now] { return now; });
        TfrmHorixSettings &settings = clock.settings;
        settings.TabSheet2->rgAnalogDigital->setItemIndex(int(ClockType::Analog));
        clock.tick();
        const QColor black = toQColor(Colors::clBlack);
        QCOMPARE(clock.frame().pixelColor(150, 99), black); // the hour hand toward 3

        settings.settings().Diameter = QStringLiteral("150");
        // The diameter is written straight into the settings, so the test asks for the layout
        // itself.
        clock.setNeedsLayout();
        now = now.addSecs(1);
        clock.tick();
        QCOMPARE(clock.frame().size(), QSize(150, 150));
        // The same spot on the hour hand at three quarters of the size: 150 × 0.75 is 112 and 99 ×
        // 0.75 is 74, rounded down.
        QCOMPARE(clock.frame().pixelColor(112, 74), black);
        QCOMPARE(clock.frame().pixelColor(74, 74), toQColor(Colors::clRed));

        // The second hand too: the frame is the one a clock of that size draws.
        ComposedClock fresh(m_file, [&now] { return now; });
        TfrmHorixSettings &freshSettings = fresh.settings;
        freshSettings.TabSheet2->rgAnalogDigital->setItemIndex(int(ClockType::Analog));
        freshSettings.settings().Diameter = QStringLiteral("150");
        // The steps add up: the time is 3:00:01 after the tick above, stays there for the first
        // round, and is 3:00:15 in the second, with the second hand a quarter turn round.
        for (const int seconds : {0, 14}) {
            now = now.addSecs(seconds);
            clock.tick();
            fresh.tick();
            QVERIFY(clock.frame() == fresh.frame());
        }
    }

    void faceWindowTextIsNavyWhateverTheFontColour()
    {
        m_clock->settings.settings().HourMarks.Font.Color = QStringLiteral("clLime");
        m_clock->tick();
        const QImage &frame = m_clock->frame();
        bool lime = false;
        bool navy = false;
        for (int y = 0; y < frame.height(); ++y) {
            for (int x = 0; x < frame.width(); ++x) {
                const QColor c = frame.pixelColor(x, y);
                // Lime is matched loosely, so that a blended edge pixel such as (50, 230, 50)
                // counts too. Navy has to be found exactly, at least once.
                lime = lime || (c.green() > 200 && c.red() < 100 && c.blue() < 100);
                navy = navy || c == toQColor(Colors::clNavy);
            }
        }
        QVERIFY(!lime);
        QVERIFY(navy);
    }

    void digitalPanelWithoutDateIsTheTimeBox_data()
    {
        QTest::addColumn<QString>("style");
        QTest::newRow("seven segments") << "0";
        QTest::newRow("standard font") << "1";
    }

    void digitalPanelWithoutDateIsTheTimeBox()
    {
        QFETCH(QString, style);
        m_clock->settings.settings().ShowDigitalDate = QStringLiteral("0");
        m_clock->settings.settings().DigitalStyle = style;
        setClockType(ClockType::Digital);
        m_clock->tick();
        const ClockLayout &l = m_clock->layout();
        QCOMPARE(l.LineBoxes.size(), 1u);
        const QRect time = l.LineBoxes.front();
        QCOMPARE(m_clock->frame().size(), time.size());
        QCOMPARE(time.topLeft(), QPoint(0, 0));
        // The panel covers the whole window: its frame is black at the corners.
        QCOMPARE(m_clock->frame().pixelColor(0, 0), QColor(Qt::black));
        QCOMPARE(m_clock->frame().pixelColor(time.bottomRight()), QColor(Qt::black));
    }

    void digitalLinesFitTheirBoxesBelowAFace()
    {
        m_clock->settings.settings().DigitalStyle = QStringLiteral("1");
        setClockType(ClockType::AnalogAndDigital);
        m_clock->tick();
        // The face leaves its bold number font: the lines are measured bold.
        Canvas bold;
        bold.Font = CanvasFont{QStringLiteral("Tahoma"), 14, Colors::clNavy, true};
        QCOMPARE(m_clock->layout().LineBoxes.at(1).width(),
                 bold.TextWidth(QStringLiteral("99-99-9999")) + 10);
    }

    // The digital lines follow the face's style only while a face is drawn:
    // a digital clock looks the same whatever it showed before.
    void digitalLinesDropTheFacesStyleWithTheFace()
    {
        QDateTime now = QDateTime::currentDateTime();
        now.setTime(QTime(10, 8, 37));
        ComposedClock clock(m_file, [&now] { return now; });
        clock.settings.settings().DigitalStyle = QStringLiteral("1");
        clock.settings.TabSheet2->rgAnalogDigital->setItemIndex(int(ClockType::AnalogAndDigital));
        clock.tick();
        clock.settings.TabSheet2->rgAnalogDigital->setItemIndex(int(ClockType::Digital));
        clock.tick();

        ComposedClock fresh(m_file, [&now] { return now; });
        fresh.settings.settings().DigitalStyle = QStringLiteral("1");
        fresh.settings.TabSheet2->rgAnalogDigital->setItemIndex(int(ClockType::Digital));
        fresh.tick();
        QCOMPARE(clock.layout().LineBoxes, fresh.layout().LineBoxes);
        QVERIFY(clock.frame() == fresh.frame());
    }

    void standardFontLinesStayInsideThePanel_data()
    {
        QTest::addColumn<QString>("timeSize");
        QTest::addColumn<QString>("dateSize");
        // In these two rows one line is far wider than the other, so a panel sized from the wrong
        // line would let text run over its sides.
        QTest::newRow("time line much wider") << "24"
                                              << "10";
        QTest::newRow("date line much wider") << "10"
                                              << "24";
        QTest::newRow("as designed") << "14"
                                     << "14";
    }

    void standardFontLinesStayInsideThePanel()
    {
        QFETCH(QString, timeSize);
        QFETCH(QString, dateSize);
        ClockSettings &s = m_clock->settings.settings();
        s.DigitalStyle = QStringLiteral("1");
        s.DigitalTimeFont.Size = timeSize;
        s.DigitalDateFont.Size = dateSize;
        setClockType(ClockType::Digital);
        m_clock->tick();
        // The frame around the text is whole: black outside, yellow inside it,
        // on every row down both sides.
        const QImage &frame = m_clock->frame();
        const int right = frame.width() - 1;
        // The two rows at the top and at the bottom belong to the horizontal edges of the frame,
        // where column 1 need not be yellow. At a height of 60, rows 2 to 57 are checked.
        for (int y = 2; y < frame.height() - 2; ++y) {
            QCOMPARE(frame.pixelColor(0, y), QColor(Qt::black));
            QCOMPARE(frame.pixelColor(1, y), toQColor(Colors::clYellow));
            QCOMPARE(frame.pixelColor(right - 1, y), toQColor(Colors::clYellow));
            QCOMPARE(frame.pixelColor(right, y), QColor(Qt::black));
        }
    }

    // A tick draws only what moves over the saved background; whatever the
    // clock showed before, the frame must be the one a fresh clock draws.
    void eachFrameIsTheWholeFrame_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("date");
        QTest::addColumn<int>("alpha"); // the fineness of a frame with alpha; 0 for none
        const int analog = int(ClockType::Analog);
        const int both = int(ClockType::AnalogAndDigital);
        const int digital = int(ClockType::Digital);
        QTest::newRow("analog") << analog << "0"
                                << "1" << 0;
        QTest::newRow("both, seven segments") << both << "0"
                                              << "1" << 0;
        QTest::newRow("both, seven segments, no date") << both << "0"
                                                       << "0" << 0;
        QTest::newRow("both, standard font") << both << "1"
                                             << "1" << 0;
        QTest::newRow("digital, seven segments") << digital << "0"
                                                 << "1" << 0;
        QTest::newRow("digital, standard font") << digital << "1"
                                                << "1" << 0;
        QTest::newRow("smooth analog") << analog << "0"
                                       << "1" << 3;
        QTest::newRow("smooth, seven segments") << both << "0"
                                                << "1" << 3;
        QTest::newRow("smooth, standard font") << both << "1"
                                               << "1" << 3;
        QTest::newRow("smooth digital, standard font, no date") << digital << "1"
                                                                << "0" << 3;
        QTest::newRow("alpha without smoothing") << both << "0"
                                                 << "1" << 1;
    }

    void eachFrameIsTheWholeFrame()
    {
        QFETCH(int, type);
        QFETCH(QString, style);
        QFETCH(QString, date);
        QFETCH(int, alpha);
        QString colour = QStringLiteral("clNavy");
        const auto configure = [&](TfrmHorixSettings &settings) {
            settings.TabSheet2->rgAnalogDigital->setItemIndex(type);
            settings.settings().DigitalStyle = style;
            settings.settings().ShowDigitalDate = date;
            if (style == QLatin1String("0")) {
                settings.settings().TimeSegments.LitColor = colour;
                settings.settings().DateSegments.LitColor = colour;
            } else {
                settings.settings().DigitalDateFont.Color = colour;
            }
        };
        QDateTime now(QDate(2026, 12, 31), QTime(11, 58, 58));
        ComposedClock clock(m_file, [&now] { return now; });
        if (alpha)
            clock.composer.setAlpha(alpha);
        TfrmHorixSettings &settings = clock.settings;
        configure(settings);

        // Across a minute, noon (AM to PM), midnight (a new date) and a jump.
        const QDateTime times[] = {
            now,
            now.addSecs(1),
            now.addSecs(2),
            now.addSecs(61),
            now.addSecs(62),
            QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)),
            QDateTime(QDate(2027, 1, 1), QTime(0, 0, 0)),
            QDateTime(QDate(2027, 1, 1), QTime(7, 21, 44)),
        };
        const QRgb key = toQColor(Colors::clGray).rgb();
        for (const QDateTime &time : times) {
            now = time;
            if (time == times[2]) {
                // New looks saved from the settings window.
                colour = QStringLiteral("clRed");
                configure(settings);
            }
            const QImage before = clock.frame();
            const FrameChange change = clock.tick();
            // With alpha, the frame is the whole fine frame a fresh clock
            // draws, averaged down.
            ComposedClock fresh(
                m_file, [&time] { return time; }, std::max(alpha, 1));
            TfrmHorixSettings &freshSettings = fresh.settings;
            configure(freshSettings);
            fresh.tick();
            QVERIFY2(clock.frame() == (alpha ? averaged(fresh.frame(), alpha) : fresh.frame()),
                     qPrintable(time.toString()));

            // What the tick says it changed is all the window needs: the
            // areas bring the last frame up to this one, and the shape is
            // found again whenever it may differ.
            QVERIFY2(withChanges(before, clock.frame(), change) == clock.frame(),
                     qPrintable(time.toString()));
            // The new colour is drawn unless the clock shows no line in it.
            const bool colourDrawn = type != int(ClockType::Analog) &&
                                     (style == QLatin1String("0") || date == QLatin1String("1"));
            if (time == times[0] || (time == times[2] && colourDrawn))
                QVERIFY(change.newShape);
            if (!change.newShape && alpha)
                QCOMPARE(visibleRegion(clock.frame()), visibleRegion(before));
            else if (!change.newShape)
                QCOMPARE(regionWithoutKeyColor(clock.frame(), key),
                         regionWithoutKeyColor(before, key));
        }
    }

    // A zone's line below the date follows its minute, in both looks and
    // with smooth edges too: each frame is a fresh clock's.
    void zoneLineFollowsItsMinute_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<int>("alpha");
        QTest::newRow("standard font") << "1" << 0;
        QTest::newRow("standard font, smooth") << "1" << 3;
        QTest::newRow("seven segments") << "0" << 0;
        QTest::newRow("seven segments, smooth") << "0" << 3;
    }

    void zoneLineFollowsItsMinute()
    {
        QFETCH(QString, style);
        QFETCH(int, alpha);
        const auto configure = [&style](ComposedClock &clock) {
            clock.settings.TabSheet2->rgAnalogDigital->setItemIndex(int(ClockType::Digital));
            clock.settings.settings().DigitalStyle = style;
            clock.settings.settings().Zone1 = QStringLiteral("Asia/Kolkata");
            clock.settings.settings().ZoneLabel1 = QStringLiteral("Delhi");
        };
        QDateTime now(QDate(2026, 12, 31), QTime(10, 8, 58), Qt::UTC);
        ComposedClock clock(m_file, [&now] { return now; });
        if (alpha)
            clock.composer.setAlpha(alpha);
        configure(clock);
        for (int tick = 0; tick < 4; ++tick) {
            clock.tick();
            QCOMPARE(clock.layout().LineBoxes.size(), 3u);
            ComposedClock fresh(
                m_file, [&now] { return now; }, std::max(alpha, 1));
            configure(fresh);
            fresh.tick();
            QVERIFY2(clock.frame() == (alpha ? averaged(fresh.frame(), alpha) : fresh.frame()),
                     qPrintable(now.toString()));
            now = now.addSecs(1);
        }
        // The label takes room before the time, in segments as in letters.
        ComposedClock unnamed(m_file, [&now] { return now; });
        configure(unnamed);
        unnamed.settings.settings().ZoneLabel1.clear();
        unnamed.tick();
        QVERIFY(clock.layout().LineBoxes[2].width() > unnamed.layout().LineBoxes[2].width());
    }

    // The settings window's preview: the digital panel alone, whatever the
    // clock type, with the zones' lines, at the screen's scale.
    void panelPictureShowsTheZones()
    {
        SettingsStore store(m_file, [] { return QSize(1280, 800); });
        store.readAll();
        ClockSettings s = store.settings();
        s.ClockType = QStringLiteral("0");
        const QDateTime now(QDate(2026, 12, 31), QTime(10, 8, 58), Qt::UTC);
        const QImage bare = panelPicture(s, now, 1);
        // With the face, the panel alone, as the clock shows it.
        s.ClockType = QStringLiteral("2");
        ComposedClock both(
            m_file, [&now] { return now; }, 1);
        both.settings.TabSheet2->rgAnalogDigital->setItemIndex(int(ClockType::AnalogAndDigital));
        both.tick();
        const QRect panel = panelBox(both.layout());
        QCOMPARE(panelPicture(s, now, 1).convertToFormat(QImage::Format_RGB32),
                 both.frame().copy(panel).convertToFormat(QImage::Format_RGB32));
        s.Zone1 = QStringLiteral("Asia/Tokyo");
        s.Zone2 = QStringLiteral("America/New_York");
        s.ZoneLabel2 = QStringLiteral("New York");
        const QImage zoned = panelPicture(s, now, 1);
        QVERIFY(!bare.isNull());
        QCOMPARE(zoned.width(), std::max(bare.width(), zoned.width()));
        QVERIFY(zoned.height() > bare.height());
        QCOMPARE(panelPicture(s, now, 2).size(), zoned.size() * 2);
    }

    // With smooth edges, a tick that changed digits of the seven-segment time
    // leaves nothing behind on a face shown after it.
    void anAnalogClockAfterTheSegmentsShowsNoDigit()
    {
        QDateTime now(QDate(2026, 12, 31), QTime(10, 8, 37));
        ComposedClock clock(m_file, [&now] { return now; });
        clock.composer.setAlpha(3);
        // A face wider than the digits stood.
        clock.settings.settings().Diameter = QStringLiteral("400");
        clock.settings.TabSheet2->rgAnalogDigital->setItemIndex(int(ClockType::Digital));
        clock.tick();
        now = now.addSecs(1);
        clock.tick();
        clock.settings.TabSheet2->rgAnalogDigital->setItemIndex(int(ClockType::Analog));
        for (int tick = 0; tick < 2; ++tick) {
            now = now.addSecs(1);
            clock.tick();
            ComposedClock fresh(
                m_file, [&now] { return now; }, 3);
            fresh.settings.settings().Diameter = QStringLiteral("400");
            fresh.settings.TabSheet2->rgAnalogDigital->setItemIndex(int(ClockType::Analog));
            fresh.tick();
            QVERIFY2(clock.frame() == averaged(fresh.frame(), 3), qPrintable(now.toString()));
        }
    }

    // Moved to a screen of another scale, the clock is drawn at that scale:
    // a layout that keeps its place and size, with a frame of as many more pixels.
    void anotherScaleLaysOutAgain()
    {
        SettingsStore store(m_file, [] { return QSize(1280, 800); });
        store.readAll();
        store.settings().ClockType = QStringLiteral("0");
        const ClockInput input(store.settings());
        qreal ratio = 1;
        FrameComposer composer([&ratio] { return ratio; });
        composer.setInput(&input);
        const QDateTime now(QDate(2026, 12, 16), QTime(10, 9, 8));
        const auto tick = [&] {
            composer.takeInput();
            std::optional<NewLayout> laidOut;
            if (composer.needsLayout())
                laidOut = composer.layoutPass();
            composer.compose(now);
            return laidOut;
        };
        QVERIFY(tick());
        QVERIFY(!tick());
        ratio = 2;
        const std::optional<NewLayout> laidOut = tick();
        QVERIFY(laidOut);
        QVERIFY(!laidOut->requested);
        QCOMPARE(laidOut->clockSize, QSize(200, 200));
        QCOMPARE(composer.frame().size(), QSize(400, 400));
        QCOMPARE(composer.frame().devicePixelRatio(), 2.0);
    }

private:
    // Only sets the choice in the settings window; the frame follows at the next tick.
    void setClockType(ClockType type)
    {
        m_clock->settings.TabSheet2->rgAnalogDigital->setItemIndex(int(type));
    }

    // The order matters: `m_file` refers to a member of `m_settingsFile`, and `m_clock`, declared
    // last, is destroyed before the file it was opened from.
    TemporarySettingsFile m_settingsFile;
    const QString &m_file = m_settingsFile.path;
    std::unique_ptr<ComposedClock> m_clock;
};

QTEST_MAIN(TestFrameComposer)

#include "tst_framecomposer.moc"
