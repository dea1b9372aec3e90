// Kills a process that saves the settings at random moments, again and again:
// Settings.INI and the autostart entry must each always be a whole file, the
// one before a save or the one after it, never cut short or a mix of both.
#include "testfiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <csignal>

namespace {

// The loop stops at this count or at the time limit, whichever comes first. A slow machine may
// thus do fewer kills, but the test demands at least 20.
constexpr int kills = 200;
constexpr qint64 timeLimitMs = 150'000;

} // namespace

class TestSaveKill : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_app.isValid() && m_config.isValid());
        // The changed environment is handed to the driver processes only; this process keeps its
        // own.
        m_env = QProcessEnvironment::systemEnvironment();
        m_env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_config.path());
        m_env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_settings = m_app.filePath(QStringLiteral("Settings.INI"));
        m_entry = m_config.filePath(QStringLiteral("autostart/velto-horix.desktop"));
    }

    void killedSaveLeavesWholeFiles()
    {
        // The two whole files of each kind, from saves that ran to their end.
        QVERIFY(run(QStringLiteral("b")));
        // The b save leaves no entry and the a save leaves one. With b first, the folder is still
        // empty when the absence is checked. Both outcomes count as whole states in the loop.
        const QByteArray settingsB = readAll(m_settings);
        QVERIFY(!QFile::exists(m_entry));
        QVERIFY(run(QStringLiteral("a")));
        const QByteArray settingsA = readAll(m_settings);
        const QByteArray entry = readAll(m_entry);
        // With equal files, a mix of the two could not be told apart and no change would ever be
        // counted.
        QVERIFY(settingsA != settingsB);
        QVERIFY(entry.contains("Exec="));

        // The seed appears in every failure message, so the same series of delays can be drawn
        // again.
        const quint32 seed = QRandomGenerator::global()->generate();
        QRandomGenerator random(seed);
        QElapsedTimer elapsed;
        elapsed.start();
        int done = 0;
        int changed = 0;
        // The a save ran last, so its file is what the first kill is compared with.
        QByteArray last = settingsA;
        for (; done < kills && elapsed.elapsed() < timeLimitMs; ++done) {
            QProcess driver;
            driver.setProcessEnvironment(m_env);
            driver.start(QStringLiteral(SAVEDRIVER), {m_app.path(), QStringLiteral("loop")});
            QVERIFY(driver.waitForStarted());
            // Output may arrive in pieces, so the wait repeats until a full line is there.
            while (!driver.canReadLine())
                QVERIFY2(driver.waitForReadyRead(20'000), "the driver never started saving");
            QCOMPARE(driver.readLine(), QByteArray("saving\n"));
            // The delay is 0 to 39,999 microseconds, counted from the driver's announcement, so
            // kills land at varying points of its work.
            QThread::usleep(random.bounded(40'000));
            ::kill(static_cast<pid_t>(driver.processId()), SIGKILL);
            // The files are read only once the killed process is gone, so nothing can change them
            // during the checks.
            QVERIFY(driver.waitForFinished());

            const QByteArray settings = readAll(m_settings);
            const QString context = QStringLiteral("kill %1, seed %2").arg(done + 1).arg(seed);
            QVERIFY2(settings == settingsA || settings == settingsB,
                     qPrintable(context + QStringLiteral(": Settings.INI is neither whole file")));
            QVERIFY2(!QFile::exists(m_entry) || readAll(m_entry) == entry,
                     qPrintable(context + QStringLiteral(": the autostart entry is cut short")));
            // Adds 1 when the file differs from the one after the previous kill.
            changed += settings != last;
            last = settings;
        }
        qInfo("%d kills in %.1f s; Settings.INI changed between %d of them", done,
              elapsed.elapsed() / 1000.0, changed);
        QVERIFY(done >= 20);
        // Had the file never changed, nothing would show that the kills fell among real saves.
        QVERIFY(changed > 0);
    }

private:
    // True only if the driver ends by itself within 60 seconds with exit code 0. Its error output
    // goes straight to that of the test.
    bool run(const QString &mode)
    {
        QProcess driver;
        driver.setProcessEnvironment(m_env);
        driver.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        driver.start(QStringLiteral(SAVEDRIVER), {m_app.path(), mode});
        return driver.waitForFinished(60'000) && driver.exitStatus() == QProcess::NormalExit &&
               driver.exitCode() == 0;
    }

    QTemporaryDir m_app;
    QTemporaryDir m_config;
    QProcessEnvironment m_env;
    QString m_settings;
    QString m_entry;
};

QTEST_GUILESS_MAIN(TestSaveKill)

#include "tst_savekill.moc"
