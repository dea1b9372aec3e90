#include "u_about.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

Tfrm_about::Tfrm_about(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("About Velto Horix"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Velto Horix\nA desktop clock."), this));
    auto *close = new QPushButton(QStringLiteral("Close"), this);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    layout->addWidget(close);
}
