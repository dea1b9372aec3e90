// Saves the settings as the settings window does, for tst_savekill, which
// kills it in the middle. Usage: savedriver FOLDER (a | b | loop)
// Loads FOLDER/Settings.INI, then saves set a or set b of values once, or,
// with "loop", saves a and b in turn until it is killed, after printing
// "saving" once the first save has begun. The autostart entry goes to
// $XDG_CONFIG_HOME/autostart: on with set a, off with set b.
#include "colorbox.h"
#include "openedsettings.h"
#include "radiogroup.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <cstdio>

namespace {

struct StillClock : ClockWindowLink
{
    QPoint position;

    QPoint clockPosition() const override { return position; }
    void moveClock(QPoint topLeft) override { position = topLeft; }
    void showClock() override {}
    void setStayOnTop(bool) override {}
    void setAllDesktops(bool) override {}
    void setOpacity(int) override {}
    void setNeedsLayout() override {}
    void playChime(int) override {}
};

// Values spread over the whole save order, so a save cut short would mix them.
void enter(TfrmHorixSettings &window, bool a)
{
    window.TabSheet2->rgAnalogDigital->setItemIndex(a ? 2 : 1);
    window.TabSheet1->clrbBackGround->setSelected(a ? Colors::clCream : Colors::clTeal);
    window.TabSheet1->edtRadius->setText(a ? QStringLiteral("200") : QStringLiteral("321"));
    window.TabSheet1->edtAngleStep3->setText(a ? QStringLiteral("6") : QStringLiteral("12"));
    window.TabSheet2->cbxStayOnTop->setChecked(a);
    window.TabSheet2->cbxAutoStart->setChecked(a);
    window.TabSheet3->rgStandard7Seg->setItemIndex(a ? 0 : 1);
    window.TabSheet3->clrbSegmentLitColor2->setSelected(a ? Colors::clNavy : Colors::clMaroon);
}

bool save(TfrmHorixSettings &window, bool a)
{
    enter(window, a);
    window.setResult(QDialog::Rejected);
    window.BitBtn2Click();
    return window.result() == QDialog::Accepted;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    const QString mode = args.value(2);
    if (args.size() != 3 || (mode != u"a" && mode != u"b" && mode != u"loop")) {
        std::fprintf(stderr, "usage: savedriver FOLDER (a | b | loop)\n");
        return 2;
    }
    StillClock clock;
    OpenedSettings window(&clock, args[1] + QStringLiteral("/Settings.INI"),
                          [] { return QSize(1280, 800); });
    window.setMessageShower(
        [](const QString &text, QWidget *) { std::fprintf(stderr, "%s\n", qPrintable(text)); });
    if (mode != u"loop")
        return save(window, mode == u"a") ? 0 : 1;

    std::printf("saving\n");
    std::fflush(stdout);
    for (bool a = true;; a = !a) {
        if (!save(window, a))
            return 1;
    }
}
