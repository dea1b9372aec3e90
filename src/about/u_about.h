#pragma once

#include <QWidget>

// The about window: the product's and the maker's details.
class Tfrm_about : public QWidget
{
    Q_OBJECT

public:
    explicit Tfrm_about(QWidget *parent = nullptr);
};
