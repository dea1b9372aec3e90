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

FaceInput TfrmHorixSettings::faceInput() const
{
    const ClockSettings &s = m_store.settings();
    const auto marks = [](const MarkSet &set) {
        return FaceMarks{set.Visible == QLatin1String("1"), StringToColor(set.Color), set.Step};
    };
    // The number fonts are bold; their style is not kept in the file.
    const auto font = [](const FontSetting &setting) {
        return CanvasFont{setting.Name, StrToInt(setting.Size), StringToColor(setting.Color), true};
    };
    FaceInput input;
    input.diameter = s.Diameter;
    input.faceColor1 = StringToColor(s.FaceColor1);
    input.faceColor2 = StringToColor(s.FaceColor2);
    input.mainHourMarks = marks(s.MainHourMarks);
    input.hourMarks = marks(s.HourMarks);
    input.minuteMarks = marks(s.MinuteMarks);
    input.mainHourNumbers = s.MainHourMarks.Numbers == QLatin1String("1");
    input.hourNumbers = s.HourMarks.Numbers == QLatin1String("1");
    input.mainHourFont = font(s.MainHourMarks.Font);
    input.hourFont = font(s.HourMarks.Font);
    return input;
}
