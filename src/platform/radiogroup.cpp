/*
 * Lays out radio buttons in a grid and lets a button group hold the selection, with the item index
 * as button id. User clicks and setItemIndex() both end in clicked().
 */
#include "radiogroup.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

RadioGroup::RadioGroup(const QString &caption, const QStringList &items, int columns,
                       QWidget *parent)
    : QGroupBox(caption, parent)
    , m_buttons(new QButtonGroup(this))
{
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->setVerticalSpacing(0);
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items[i], this);
        m_buttons->addButton(button, i);
        // Fills row by row: with 3 columns, item 4 lands in row 1, column 1. `columns` must not be
        // 0, as it divides here.
        layout->addWidget(button, i / columns, i % columns);
    }
    // idClicked comes from clicks, not from setChecked(), so setItemIndex() has to emit clicked()
    // itself.
    connect(m_buttons, &QButtonGroup::idClicked, this, [this] { emit clicked(); });
}

int RadioGroup::itemIndex() const
{
    return m_buttons->checkedId();
}

void RadioGroup::setItemIndex(int index)
{
    if (index == itemIndex())
        return;
    if (QAbstractButton *button = m_buttons->button(index)) {
        button->setChecked(true);
    } else if (QAbstractButton *checked = m_buttons->checkedButton()) {
        // An exclusive group cannot be emptied by unchecking its button.
        m_buttons->setExclusive(false);
        checked->setChecked(false);
        m_buttons->setExclusive(true);
    }
    emit clicked();
}
