/*
 * Ties the rows of settingKeys to the controls that edit them, and converts between a control's
 * state and the stored text. A page calls bindSetting, which names and marks the control; boundKey
 * and boundControl then look the pair up from either side. The window checks the pairs with
 * bindingFaults before it loads, follows and saves the controls through the functions binderFor
 * picks for each kind.
 */
#include "settingspages.h"

#include "colorbox.h"
#include "conversions.h"
#include "pagewidgets.h"
#include "radiogroup.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

// Marks a control bound, so that a name no key holds is caught.
constexpr char boundProperty[] = "vhBoundSetting";

// The rule: a key's control carries the name in its row.
bool binds(const SettingKey &key, const QString &objectName)
{
    // A row without a control has a null name and matches nothing, not even a widget whose object
    // name is empty.
    return key.control && objectName == QLatin1String(key.control);
}

// The cast is unchecked: the control's class must be the one binderFor assumes for the key's kind.
// bindingFaults compares names and marks, not classes, so it does not catch a mismatch.
template<class Control> const Control *as(const QWidget *control)
{
    return static_cast<const Control *>(control);
}

template<class Control> Control *as(QWidget *control)
{
    return static_cast<Control *>(control);
}

QString checkedText(const QWidget *control)
{
    return as<QCheckBox>(control)->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

QString colourText(const QWidget *control)
{
    return ColorToString(as<ColorBox>(control)->selected());
}

QString itemText(const QWidget *control)
{
    return QString::number(as<RadioGroup>(control)->itemIndex());
}

// The entries stand in ControlBinder's order: show, value, shown, follow. A check box has no
// blanks to trim, so one function serves as both value and shown.
constexpr ControlBinder checkBoxBinder{
    [](QWidget *control, const QString &text) { as<QCheckBox>(control)->setChecked(isOn(text)); },
    checkedText, checkedText,
    [](QWidget *control, QObject *context, std::function<void()> edited) {
        QObject::connect(as<QCheckBox>(control), &QCheckBox::toggled, context, std::move(edited));
    }};

// Trimmed, so a blank typed after the number does not break every tick.
constexpr ControlBinder lineEditBinder{
    [](QWidget *control, const QString &text) { as<QLineEdit>(control)->setText(text); },
    [](const QWidget *control) { return Trim(as<QLineEdit>(control)->text()); },
    [](const QWidget *control) { return as<QLineEdit>(control)->text(); },
    [](QWidget *control, QObject *context, std::function<void()> edited) {
        // textChanged, unlike textEdited, is also emitted for setText, so changes made by the
        // program are followed too.
        QObject::connect(as<QLineEdit>(control), &QLineEdit::textChanged, context,
                         std::move(edited));
    }};

constexpr ControlBinder colorBoxBinder{
    [](QWidget *control, const QString &text) {
        // The conversion runs before setSelected, so a text that raises AppError leaves the box's
        // colour as it was.
        as<ColorBox>(control)->setSelected(StringToColor(text));
    },
    colourText, colourText,
    [](QWidget *control, QObject *context, std::function<void()> edited) {
        QObject::connect(as<ColorBox>(control), &ColorBox::colorChanged, context,
                         std::move(edited));
    }};

constexpr ControlBinder radioGroupBinder{
    [](QWidget *control, const QString &text) {
        // As with the colour box, a text that is no integer raises before the selection is
        // touched.
        as<RadioGroup>(control)->setItemIndex(StrToInt(text));
    },
    itemText, itemText,
    [](QWidget *control, QObject *context, std::function<void()> edited) {
        QObject::connect(as<RadioGroup>(control), &RadioGroup::clicked, context, std::move(edited));
    }};

} // namespace

// The reference returned is to a constant with static storage, so callers may keep it.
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
    // These kinds are listed instead of falling under a default label, which lets a compiler that
    // checks enum switches warn when a new kind is not handled here.
    case SettingKind::Integer:
    case SettingKind::Step:
    case SettingKind::Diameter:
    case SettingKind::Opacity:
    case SettingKind::Volume:
    case SettingKind::TimeOfDay:
    case SettingKind::FontName:
    case SettingKind::ZoneName:
    case SettingKind::Text:
        break;
    }
    return lineEditBinder;
}

// The name and the mark must both be set before boundKey is asked, as it reads both. If no row
// holds the name, the mark stays on the control, which is how bindingFaults finds it.
void bindSetting(QWidget *control, const char *name)
{
    control->setObjectName(QLatin1String(name));
    control->setProperty(boundProperty, true);
    const SettingKey *key = boundKey(control);
    if (key && !qobject_cast<RadioGroup *>(control))
        PageWidgets::nameForAssistiveTechnology({{control, settingCaption(*key)}});
}

// Returns a pointer into settingKeys itself, not to a copy, so keys can be compared by address.
const SettingKey *boundKey(const QWidget *control)
{
    // A widget that merely carries a matching name does not count: an unset property reads as
    // false.
    if (!control->property(boundProperty).toBool())
        return nullptr;
    for (const SettingKey &key : settingKeys) {
        if (binds(key, control->objectName()))
            return &key;
    }
    return nullptr;
}

QWidget *boundControl(const QWidget *window, const SettingKey &key)
{
    if (!key.control)
        return nullptr;
    QWidget *control = window->findChild<QWidget *>(QLatin1String(key.control));
    // Comparing addresses confirms that the widget found is marked and leads back to this very
    // row; one that only shares the name gives nullptr.
    return control && boundKey(control) == &key ? control : nullptr;
}

// Checks both directions: first from each row to its control, then from each marked control back
// to a row.
QStringList bindingFaults(const QWidget *window)
{
    QStringList faults;
    for (const SettingKey &key : settingKeys) {
        if (!key.control)
            continue;
        const QList<QWidget *> named = window->findChildren<QWidget *>(QLatin1String(key.control));
        // Zero and several matches are both caught here, so first() below is reached with exactly
        // one element.
        if (named.size() != 1)
            faults << QStringLiteral("%1 has %2 controls named %3")
                          .arg(QLatin1String(key.key))
                          .arg(named.size())
                          .arg(QLatin1String(key.control));
        else if (!boundKey(named.first()))
            faults << QStringLiteral("%1's control %2 is not bound")
                          .arg(QLatin1String(key.key), QLatin1String(key.control));
    }
    // Catches misspelt names. If a page binds "cbxChine" where the row says "cbxChime", the first
    // loop reports 0 controls for the key and this one reports "cbxChine" as bound to no key.
    for (const QWidget *control : window->findChildren<QWidget *>()) {
        if (control->property(boundProperty).toBool() && !boundKey(control))
            faults << QStringLiteral("%1 is bound to no key").arg(control->objectName());
    }
    return faults;
}
