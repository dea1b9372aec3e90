#pragma once

#include "errorreport.h"
#include "fakeclockwindow.h"
#include "openedsettings.h"
#include "testfiles.h"
#include "u_reg.h"

#include <QApplication>
#include <QTabWidget>
#include <QTest>

#include <memory>
#include <optional>

// The value of `key` in a settings file's content, or "<missing>".
inline QString iniValue(const QByteArray &content, const QByteArray &key)
{
    for (const QByteArray &line : content.split('\n')) {
        if (line.startsWith(key + '='))
            return QString::fromUtf8(line.mid(key.size() + 1)).trimmed();
    }
    return QStringLiteral("<missing>");
}

// The settings window on a settings file of its own, on a 1920 x 1080 screen:
// what it tells the user and what it reports are recorded, and the font
// dialog answers with `m_pickedFont`.
class SettingsWindowFixture
{
protected:
    // Before each test: no settings file, no login entry, a new clock.
    void reset()
    {
        QVERIFY(m_settingsFile.clear());
        QFile::remove(autostartEntryPath());
        m_clock = FakeClock();
        m_messages.clear();
    }

    // Shows the window with `control`'s page in front and the focus in it.
    void showWith(TfrmHorixSettings &window, QWidget *control)
    {
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        for (QTabWidget *pages : window.findChildren<QTabWidget *>()) {
            for (int i = 0; i < pages->count(); ++i) {
                if (pages->widget(i)->isAncestorOf(control))
                    pages->setCurrentIndex(i);
            }
        }
        control->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(control->hasFocus());
    }

    // The window opened on the settings file, as at start-up, on `screens`.
    std::unique_ptr<TfrmHorixSettings> open(QList<QRect> screens = {QRect(0, 0, 1920, 1080)})
    {
        m_reports.clear();
        m_report = std::make_unique<ErrorReport>(
            [this](const QString &text, std::function<void()> closed) {
                m_reports << text;
                closed();
            });
        ErrorReport::setCentral(m_report.get());
        auto window = std::make_unique<OpenedSettings>(
            &m_clock, m_file, [] { return QSize(1920, 1080); }, [screens] { return screens; });
        ErrorReport::setCentral(nullptr);
        window->setMessageShower([this](const QString &text, QWidget *) { m_messages << text; });
        window->setFontPicker([this](const CanvasFont &, QWidget *) { return m_pickedFont; });
        m_pickedFont.reset();
        return window;
    }

    // Saves as the user does, and expects the window to close without a word.
    void save(TfrmHorixSettings &window)
    {
        window.show();
        window.BitBtn2Click();
        QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(u'\n')));
        QVERIFY(!window.isVisible());
    }

    TemporarySettingsFile m_settingsFile;
    const QString &m_file = m_settingsFile.path;
    FakeClock m_clock;
    QStringList m_messages;
    QStringList m_reports;
    std::unique_ptr<ErrorReport> m_report;
    std::optional<CanvasFont> m_pickedFont;
};
