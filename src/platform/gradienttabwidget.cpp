#include "gradienttabwidget.h"

#include "conversions.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QTabBar>

#include <algorithm>

namespace {

// Room around a caption inside its tab.
constexpr int horizontalPadding = 4;
constexpr int verticalPadding = 4;

QFont activeFont()
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(12);
    font.setBold(true);
    return font;
}

QFont inactiveFont()
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    return font;
}

// The caption as shown: "&" marks a mnemonic and "&&" a literal ampersand.
QString shownCaption(const QString &text)
{
    // "&File" gives "File" and "A&&B" gives "A&B"; a lone "&" at the very end has nothing to mark
    // and is kept.
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'&' && i + 1 < text.size())
            ++i;
        shown += text.at(i);
    }
    return shown;
}

// The gradient a tab is filled with, left to right across `rect`.
QLinearGradient tabGradient(const QRect &rect, bool active)
{
    QLinearGradient gradient(QPointF(rect.left(), 0), QPointF(rect.right() + 1, 0));
    gradient.setColorAt(0, toQColor(active ? 0xFFFFFF : 0xD7D7D7));
    gradient.setColorAt(1, toQColor(active ? 0x0080FF : 0xB6CBFC));
    return gradient;
}

class GradientTabBar : public QTabBar
{
public:
    explicit GradientTabBar(QWidget *parent);

protected:
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }
    void paintEvent(QPaintEvent *) override;

private:
    void paintTab(QPainter &painter, int index, bool active) const;
    QColor captionColor(int index, bool active) const;
};

GradientTabBar::GradientTabBar(QWidget *parent)
    : QTabBar(parent)
{
    // Each tab keeps the width of its caption; the spaces around captions
    // are there on purpose.
    setExpanding(false);
    setElideMode(Qt::ElideNone);
    setDrawBase(false);
}

QSize GradientTabBar::tabSizeHint(int index) const
{
    const QString caption = shownCaption(tabText(index));
    // A tab may be either state, so it fits the caption in both fonts.
    const QFontMetrics active(activeFont());
    const QFontMetrics inactive(inactiveFont());
    const int width =
        std::max(active.horizontalAdvance(caption), inactive.horizontalAdvance(caption));
    const int height = std::max(active.height(), inactive.height());
    return {width + 2 * horizontalPadding, height + 2 * verticalPadding};
}

void GradientTabBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int current = currentIndex();
    for (int i = 0; i < count(); ++i) {
        if (i != current)
            paintTab(painter, i, false);
    }
    // Last, so that it lies over any overlap with its neighbours.
    if (current >= 0)
        paintTab(painter, current, true);

    painter.setPen(palette().color(QPalette::Dark));
    for (int i = 1; i < count(); ++i) {
        const QRect rect = tabRect(i);
        painter.drawLine(rect.left(), rect.top(), rect.left(), rect.bottom());
    }
}

void GradientTabBar::paintTab(QPainter &painter, int index, bool active) const
{
    const QRect rect = tabRect(index);
    painter.fillRect(rect, tabGradient(rect, active));
    painter.setPen(captionColor(index, active));
    painter.setFont(active ? activeFont() : inactiveFont());
    painter.drawText(rect.adjusted(horizontalPadding, 0, -horizontalPadding, 0),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, tabText(index));
}

QColor GradientTabBar::captionColor(int index, bool active) const
{
    if (!isTabEnabled(index))
        return palette().color(QPalette::Disabled, QPalette::WindowText);
    if (active)
        return palette().color(QPalette::Highlight);
    return palette().color(QPalette::WindowText);
}

} // namespace

GradientTabWidget::GradientTabWidget(QWidget *parent)
    : QTabWidget(parent)
{
    // Must come before any tab is added; the widget then owns the bar.
    setTabBar(new GradientTabBar(this));
}
