#include "u_HorixSettings.h"

#include "apperror.h"
#include "conversions.h"
#include "errorreport.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

TfrmHorixSettings::TfrmHorixSettings(QWidget *clockWindow, const QString &settingsFile,
                                     ScreenSizeProvider screenSize)
    : m_clockWindow(clockWindow)
    , m_store(settingsFile, std::move(screenSize))
{
    setWindowTitle(QStringLiteral("Settings"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Settings file: %1").arg(settingsFile), this));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    connect(this, &QDialog::finished, m_clockWindow, &QWidget::show);

    FormCreate();
}

void TfrmHorixSettings::FormCreate()
{
    // Created during start-up, outside any event: a value that does not
    // convert ends the load and is reported here.
    try {
        LoadSettings();
    } catch (const AppError &error) {
        ErrorReport::toUser(error.message());
    }
}

void TfrmHorixSettings::LoadSettings()
{
    m_store.readAll();
    m_store.checkPosition();
    const ClockSettings &s = m_store.settings();
    m_clockWindow->move(StrToInt(s.WindowLeft), StrToInt(s.WindowTop));
}

void TfrmHorixSettings::StorePosition()
{
    m_store.StorePosition(m_clockWindow->pos());
}
