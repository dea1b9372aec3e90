#pragma once

#include "analogpage.h"
#include "clocksettings.h"
#include "digitalpage.h"
#include "generalpage.h"

// The pages of the settings window. Each holds its controls at their places
// and names them: the controls that edit a setting carry the object name and
// the caption of its row in settingKeys, through which the window loads and
// saves them. Each page does what its controls do, and signals an edit that
// changes the clock's layout.

// How a control holds the stored text of a setting of its kind: a check box
// the flag, a line edit the number (read back trimmed), a colour box the
// colour, a radio group the item index. Showing raises AppError for a text
// that does not convert.
struct ControlBinder
{
    void (*show)(QWidget *control, const QString &text);
    QString (*value)(const QWidget *control);
};

// The binder of the control that edits a setting of `kind`; the font names
// have no control of their own.
const ControlBinder &binderFor(SettingKind kind);
