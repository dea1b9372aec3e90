#include "singleinstance.h"

#include <QFile>
#include <QLockFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_path = m_dir->filePath(QStringLiteral("velto-horix-test"));
    }

    void laterStartBringsTheFirstToTheFront()
    {
        SingleInstance first(m_path);
        QVERIFY(first.isFirst());
        QSignalSpy asked(&first, &SingleInstance::activationRequested);

        const SingleInstance second(m_path);
        QVERIFY(!second.isFirst());
        QVERIFY(second.activateFirst(2000));
        QTRY_COMPARE(asked.count(), 1);

        const SingleInstance third(m_path);
        QVERIFY(!third.isFirst());
        QVERIFY(third.activateFirst(2000));
        QTRY_COMPARE(asked.count(), 2);
    }

    void theNextStartAfterTheFirstEndedIsFirst()
    {
        std::make_unique<SingleInstance>(m_path).reset();
        SingleInstance next(m_path);
        QVERIFY(next.isFirst());
        QSignalSpy asked(&next, &SingleInstance::activationRequested);
        QVERIFY(SingleInstance(m_path).activateFirst(2000));
        QTRY_COMPARE(asked.count(), 1);
    }

    // A clock that crashed leaves its socket behind but not its lock.
    void aLeftoverSocketDoesNotStopTheFirst()
    {
        QFile leftover(m_path);
        QVERIFY(leftover.open(QIODevice::WriteOnly));
        leftover.close();
        SingleInstance first(m_path);
        QVERIFY(first.isFirst());
        QSignalSpy asked(&first, &SingleInstance::activationRequested);
        QVERIFY(SingleInstance(m_path).activateFirst(2000));
        QTRY_COMPARE(asked.count(), 1);
    }

    // The lock is held by a live process that never listens: a later start
    // gives up rather than wait for ever, and does not become a second clock.
    void aFirstThatDoesNotAnswerIsGivenUp()
    {
        QLockFile held(m_path + QStringLiteral(".lock"));
        QVERIFY(held.tryLock(0));
        const SingleInstance later(m_path);
        QVERIFY(!later.isFirst());
        QVERIFY(!later.activateFirst(300));
    }

    void socketPathPerUserAndDisplay_data()
    {
        QTest::addColumn<QString>("runtimeDir");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("path");
        QTest::newRow("X display") << "/run/user/1000"
                                   << "xcb"
                                   << ":0"
                                   << "/run/user/1000/velto-horix-xcb-_0";
        QTest::newRow("another X display") << "/run/user/1000"
                                           << "xcb"
                                           << ":1.0"
                                           << "/run/user/1000/velto-horix-xcb-_1.0";
        QTest::newRow("another user") << "/run/user/1001"
                                      << "xcb"
                                      << ":0"
                                      << "/run/user/1001/velto-horix-xcb-_0";
        QTest::newRow("remote display, no slash in the name")
            << "/run/user/1000"
            << "xcb"
            << "host/unix:10"
            << "/run/user/1000/velto-horix-xcb-host_unix_10";
        QTest::newRow("Wayland") << "/run/user/1000"
                                 << "wayland"
                                 << "wayland-0"
                                 << "/run/user/1000/velto-horix-wayland-wayland-0";
    }

    void socketPathPerUserAndDisplay()
    {
        QFETCH(QString, runtimeDir);
        QFETCH(QString, platform);
        QFETCH(QString, display);
        QFETCH(QString, path);
        QCOMPARE(instanceSocketPath(runtimeDir, platform, display), path);
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
