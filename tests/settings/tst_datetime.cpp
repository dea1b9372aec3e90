/*
 * Tests the date and time controls of the settings window and the two layers beneath them, the
 * conversion from local time to UTC and the call to the time service. For the window tests init()
 * replaces the current time with `m_now` and the setter with one that records into `m_set` and
 * answers with `m_refusal`, so the machine's clock is neither read nor set through them. The
 * conversion runs under a zone fixed for the process, and the bus test calls the real setter
 * against FakeTimeService.
 */
#include "fakeclockwindow.h"
#include "openedsettings.h"
#include "privatebus.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDateEdit>
#include <QFocusEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>

#include <ctime>

namespace {

// The system's time service as a test stands it up on a private bus: it
// records what it is asked, and refuses when told to.
class FakeTimeService : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.timedate1")

public:
    // Holds refused requests too, since SetTime records before it judges.
    QList<qlonglong> asked;
    // The D-Bus error name to answer with; while it is empty, requests are accepted.
    QString refuseWith;

public slots:
    // Takes an absolute time that allows interaction, and answers other flags with InvalidArgs.
    // Without an error reply Qt sends the empty reply of a void slot, which the caller sees as
    // success.
    void SetTime(qlonglong usecUtc, bool relative, bool interactive)
    {
        asked << usecUtc;
        if (relative || !interactive)
            sendErrorReply(QDBusError::InvalidArgs, QStringLiteral("unexpected flags"));
        else if (!refuseWith.isEmpty())
            sendErrorReply(refuseWith, QStringLiteral("refused"));
    }
};

// Sets the zone of this test process only; the machine's stays as it is.
struct ScopedZone
{
    // Initialised before the constructor's body, so it holds the value from before the change.
    QByteArray previous = qgetenv("TZ");
    explicit ScopedZone(const char *zone)
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~ScopedZone()
    {
        // Null means that TZ was not set at all, which differs from set but empty.
        if (previous.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", previous);
        // The C library keeps the zone it last read, so it must be told to read TZ again.
        tzset();
    }
};

} // namespace

class TestDateTime : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_clock = FakeClock();
        m_set.clear();
        m_messages.clear();
        // The 250 ms tell apart a time taken from the clock and one taken from the picker.
        m_now = QDateTime(QDate(2026, 12, 31), QTime(10, 15, 30, 250));
        m_window = std::make_unique<OpenedSettings>(&m_clock,
                                                    m_dir.filePath(QStringLiteral("Settings.INI")),
                                                    [] { return QSize(1280, 800); });
        m_window->setNow([this] { return m_now; });
        // Answers before it returns, with `m_refusal` as it is at that moment. A test can
        // therefore set the refusal after init(); an empty one means success.
        m_window->setTimeSetter([this](const QDateTime &local, auto done) {
            m_set << local;
            done(m_refusal);
        });
        m_window->setMessageShower([this](const QString &text, QWidget *) { m_messages << text; });
        m_refusal.clear();
        // The refresh timer does not run while the window is hidden, so the pickers get `m_now` by
        // hand.
        m_window->Timer1Timer();
    }

    // The window goes before the next init() overwrites the clock it was given.
    void cleanup() { m_window.reset(); }

    // BitBtn5 joins the picked date with the clock's time of day, down to its 250 ms.
    void setDateKeepsTheTimeOfDay()
    {
        m_window->TabSheet2->dtpDate->setDate(QDate(2024, 2, 29));
        m_window->BitBtn5Click();
        QCOMPARE(m_set, QList<QDateTime>{QDateTime(QDate(2024, 2, 29), QTime(10, 15, 30, 250))});
        QVERIFY(m_messages.isEmpty());
    }

    // BitBtn4 joins the clock's date with the picked time. The milliseconds come from the picker
    // too, so the result ends in .000, not .250.
    void setTimeKeepsTheDate()
    {
        m_window->TabSheet2->dtpTime->setTime(QTime(23, 59, 59));
        m_window->BitBtn4Click();
        QCOMPARE(m_set, QList<QDateTime>{QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59))});
    }

    void aRefusalIsShownOnce()
    {
        m_refusal = QStringLiteral("Automatic time synchronisation is on.");
        m_window->BitBtn4Click();
        QCOMPARE(m_messages.size(), 1);
        QVERIFY(m_messages[0].contains(m_refusal));
    }

    // The two pickers are held separately: while the date is worked in, the time moves on from
    // 10:15:30 to 10:15:32.
    void pickersFollowTheClockUnlessWorkedIn()
    {
        QDateEdit *date = m_window->TabSheet2->dtpDate;
        QTimeEdit *time = m_window->TabSheet2->dtpTime;
        QCOMPARE(date->date(), m_now.date());
        QCOMPARE(time->time().toString(), QStringLiteral("10:15:30"));

        // Chosen while the picker has the focus: kept.
        focus(date, QEvent::FocusIn);
        date->setDate(QDate(2024, 2, 29));
        m_now = m_now.addSecs(2);
        m_window->Timer1Timer();
        QCOMPARE(date->date(), QDate(2024, 2, 29));
        QCOMPARE(time->time().toString(), QStringLiteral("10:15:32"));

        // Left for more than one refresh: the choice is gone.
        focus(date, QEvent::FocusOut);
        m_window->Timer1Timer();
        QCOMPARE(date->date(), m_now.date());
        // The button must send the date now shown, not the 2024 one that was dropped.
        m_window->BitBtn5Click();
        QCOMPARE(m_set.last().date(), m_now.date());
    }

    // Hidden, the window spares the refresh; what it shows when it opens is
    // the clock's time all the same.
    void pickersShowTheTimeWhenTheWindowOpens()
    {
        QVERIFY(!m_window->Timer1.isActive());
        m_now = QDateTime(QDate(2027, 1, 1), QTime(0, 0, 1));
        m_window->show();
        QCOMPARE(m_window->TabSheet2->dtpDate->date(), QDate(2027, 1, 1));
        QCOMPARE(m_window->TabSheet2->dtpTime->time().toString(), QStringLiteral("00:00:01"));
        QVERIFY(m_window->Timer1.isActive());
        QCOMPARE(m_window->Timer1.interval(), 2000);
        m_window->hide();
        QVERIFY(!m_window->Timer1.isActive());
    }

    void tabOrderInTheGroup()
    {
        const GeneralPage *page = m_window->TabSheet2;
        QCOMPARE(nextByTab(page->dtpDate), page->BitBtn4);
        QCOMPARE(nextByTab(page->BitBtn4), page->BitBtn5);
        QCOMPARE(nextByTab(page->BitBtn5), page->dtpTime);
    }

    // Berlin is one hour ahead of UTC in winter and two in summer, so noon becomes 11:00 or 10:00.
    // The expected text may leave out the milliseconds, as the test compares just its length.
    void localTimeToUtc_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("utc");
        QTest::newRow("winter") << QDate(2024, 1, 15) << QTime(12, 0) << "2024-01-15T11:00:00";
        QTest::newRow("summer") << QDate(2024, 7, 1) << QTime(12, 0, 0, 250)
                                << "2024-07-01T10:00:00.250";
        // 02:30 does not exist that night: it counts as standard time, 03:30.
        QTest::newRow("skipped by the change")
            << QDate(2024, 3, 31) << QTime(2, 30) << "2024-03-31T01:30:00";
        // 02:30 happens twice that night: the first, in summer time.
        QTest::newRow("repeated by the change")
            << QDate(2024, 10, 27) << QTime(2, 30) << "2024-10-27T00:30:00";
        // Summer time has ended by 03:00, so one hour is taken off, not two.
        QTest::newRow("just after it")
            << QDate(2024, 10, 27) << QTime(3, 0) << "2024-10-27T02:00:00";
    }

    void localTimeToUtc()
    {
        QFETCH(QDate, date);
        QFETCH(QTime, time);
        QFETCH(QString, utc);
        ScopedZone zone("Europe/Berlin");
        // Microseconds divided by 1000 give milliseconds, and printing in UTC keeps the test's
        // zone out of the result.
        const QDateTime moment =
            QDateTime::fromMSecsSinceEpoch(utcMicroseconds(date, time) / 1000, Qt::UTC);
        QCOMPARE(moment.toString(Qt::ISODateWithMs).left(utc.size()), utc);
    }

    // The real setter, against a stand-in for the time service on a private bus.
    void timeServiceOnTheBus()
    {
        PrivateBus bus;
        if (!bus.started())
            QSKIP("dbus-daemon is not installed");
        QVERIFY(!bus.address().isEmpty());
        {
            QDBusConnection serviceBus = bus.connect(QStringLiteral("service"));
            QDBusConnection clientBus = bus.connect(QStringLiteral("client"));
            QVERIFY(clientBus.isConnected());
            const TimeSetter setter = timedateSetter(clientBus);
            const QDateTime moment(QDate(2024, 2, 29), QTime(10, 15, 30, 250));
            QStringList answers;
            // Sends one request and waits until its answer has come, so the next one cannot be
            // mixed up with it.
            const auto ask = [&] {
                const qsizetype before = answers.size();
                setter(moment, [&answers](const QString &refusal) { answers << refusal; });
                QTRY_COMPARE_WITH_TIMEOUT(answers.size(), before + 1, 10000);
            };

            ask(); // nobody offers the service yet
            QVERIFY(answers.last().contains(QStringLiteral("not available")));

            FakeTimeService service;
            // The object is in place before the name is taken, so a caller that finds the service
            // also finds its path.
            QVERIFY(serviceBus.registerObject(QStringLiteral("/org/freedesktop/timedate1"),
                                              &service, QDBusConnection::ExportAllSlots));
            QVERIFY(serviceBus.registerService(QStringLiteral("org.freedesktop.timedate1")));
            ask();
            QCOMPARE(answers.last(), QString());
            // One entry, because the first request reached nobody. The service counts in
            // microseconds, hence the factor of 1000.
            QCOMPARE(service.asked, QList<qlonglong>{moment.toMSecsSinceEpoch() * 1000});

            service.refuseWith =
                QStringLiteral("org.freedesktop.timedate1.AutomaticTimeSyncEnabled");
            ask();
            QVERIFY(answers.last().contains(QStringLiteral("Automatic time synchronisation")));
        }
    }

private:
    // The control Tab moves to from `widget`, past the parts of a control.
    static QWidget *nextByTab(QWidget *widget)
    {
        QWidget *next = widget->nextInFocusChain();
        while (widget->isAncestorOf(next) || !(next->focusPolicy() & Qt::TabFocus))
            next = next->nextInFocusChain();
        return next;
    }

    // Delivered straight to the widget, so it works in a window that is not shown; the
    // application's focus widget stays as it was.
    static void focus(QWidget *widget, QEvent::Type type)
    {
        QFocusEvent event(type, Qt::TabFocusReason);
        QCoreApplication::sendEvent(widget, &event);
    }

    // One folder for the whole class, so Settings.INI would carry over what a test saves.
    QTemporaryDir m_dir;
    FakeClock m_clock;
    std::unique_ptr<TfrmHorixSettings> m_window;
    QDateTime m_now;
    QList<QDateTime> m_set;
    QString m_refusal;
    QStringList m_messages;
};

QTEST_MAIN(TestDateTime)
#include "tst_datetime.moc"
