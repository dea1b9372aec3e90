/*
 * Translates between the stored text of a setting and the state of the control that edits it. Each
 * binder pairs a function that shows a text with one that reads it back, and binderFor picks the
 * pair by the setting's kind, so callers can walk a table of settings without knowing widget
 * types.
 */
#include "settingspages.h"

#include "colorbox.h"
#include "conversions.h"
#include "radiogroup.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

template<class Control> const Control *as(const QWidget *control)
{
    // The cast is unchecked: the control must really be of the type its setting's kind implies.
    return static_cast<const Control *>(control);
}

template<class Control> Control *as(QWidget *control)
{
    return static_cast<Control *>(control);
}

constexpr ControlBinder checkBoxBinder{
    [](QWidget *control, const QString &text) { as<QCheckBox>(control)->setChecked(isOn(text)); },
    [](const QWidget *control) {
        return as<QCheckBox>(control)->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    }};

// Trimmed, so a blank typed after the number does not break every tick.
constexpr ControlBinder lineEditBinder{
    [](QWidget *control, const QString &text) { as<QLineEdit>(control)->setText(text); },
    [](const QWidget *control) { return Trim(as<QLineEdit>(control)->text()); }};

constexpr ControlBinder colorBoxBinder{
    [](QWidget *control, const QString &text) {
        as<ColorBox>(control)->setSelected(StringToColor(text));
    },
    [](const QWidget *control) { return ColorToString(as<ColorBox>(control)->selected()); }};

constexpr ControlBinder radioGroupBinder{
    [](QWidget *control, const QString &text) {
        // The conversion comes first, so a text that is no number raises before the group changes.
        as<RadioGroup>(control)->setItemIndex(StrToInt(text));
    },
    [](const QWidget *control) { return QString::number(as<RadioGroup>(control)->itemIndex()); }};

} // namespace

const ControlBinder &binderFor(SettingKind kind)
{
    switch (kind) {
    case SettingKind::Flag:
    case SettingKind::Switch:
        return checkBoxBinder;
    case SettingKind::Colour:
        return colorBoxBinder;
    case SettingKind::ClockChoice:
    case SettingKind::DisplayChoice:
        return radioGroupBinder;
    case SettingKind::Integer:
    case SettingKind::Step:
    case SettingKind::Diameter:
    case SettingKind::FontName:
        break;
    }
    // The kinds that break out above are edited as plain text; this binder does not check that a
    // number was typed.
    return lineEditBinder;
}
