#pragma once

#include <QTabWidget>

// A tab widget whose tabs are painted as left-to-right gradients: the active
// tab from white to orange with its caption in bold Tahoma 12 px in the
// highlight colour, the others from $00D7D7D7 to $00B6CBFC with captions in
// MS Sans Serif 11 px in the window text colour, disabled ones in the
// grey-text colour, and a divider line between tabs.
class GradientTabWidget : public QTabWidget
{
    Q_OBJECT

public:
    explicit GradientTabWidget(QWidget *parent = nullptr);
};
