#pragma once

#include <QGroupBox>

class QButtonGroup;

// A framed group of radio buttons addressed by item index; -1 is no selection.
class RadioGroup : public QGroupBox
{
    Q_OBJECT

public:
    RadioGroup(const QString &caption, const QStringList &items, int columns = 1,
               QWidget *parent = nullptr);

    int itemIndex() const;
    // Selects an item (or none for an index outside the items); emits clicked()
    // when the selection changes, as a click of the user would.
    void setItemIndex(int index);

signals:
    void clicked();

private:
    QButtonGroup *m_buttons;
};
