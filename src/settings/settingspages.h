#pragma once

#include "analogpage.h"
#include "clocksettings.h"
#include "digitalpage.h"
#include "generalpage.h"

#include <QStringList>

#include <functional>

// The pages of the settings window. Each holds its controls at their places
// and names them: the controls that edit a setting are bound to its key by
// bindSetting, through which the window loads and saves them. Each page does
// what its controls do, and signals an edit that changes the clock's layout.

// A setting's key and its control are bound by one rule: the control carries
// the name in the key's row (SettingKey::control), which on the general and
// analog pages is the key without its "v".

// Names `control` the editor of the setting whose row holds `name`, and
// gives it the row's caption for assistive technology (a radio group says
// its own title).
void bindSetting(QWidget *control, const char *name);
// The key whose row `control` was bound to, or nullptr.
const SettingKey *boundKey(const QWidget *control);
// The control of `window` bound to `key`, or nullptr.
QWidget *boundControl(const QWidget *window, const SettingKey &key);
// What breaks the rule in `window`: a key with a control that has none, or
// more than one, or one not bound; a bound control whose name no key holds.
// Empty when every binding holds.
QStringList bindingFaults(const QWidget *window);

// How a control holds the stored text of a setting of its kind: a check box
// the flag, a line edit the number (read back trimmed), a colour box the
// colour, a radio group the item index. Showing raises AppError for a text
// that does not convert.
struct ControlBinder
{
    void (*show)(QWidget *control, const QString &text);
    QString (*value)(const QWidget *control);
    // The text as the control holds it, blanks and all: what the running
    // clock draws from while the setting is being edited.
    QString (*shown)(const QWidget *control);
    // Runs `edited`, with `context` alive, whenever the control's value
    // changes, by the user or by the program.
    void (*follow)(QWidget *control, QObject *context, std::function<void()> edited);
};

// The binder of the control that edits a setting of `kind`; the font names
// have no control of their own.
const ControlBinder &binderFor(SettingKind kind);
