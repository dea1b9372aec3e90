// The floor a Qt Widgets clock stands on: a frameless 400x400 window that wakes
// once a second, its working set trimmed as the clock's is. It draws nothing
// after its first frame, or with QT_FLOOR_PAINT set paints a 20x20 box each
// second through the toolkit's painter. Measured with clockbench against
// xclock (README.md here).
#include "workingset.h"

#include <QApplication>
#include <QDateTime>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

namespace {

class Window : public QWidget
{
public:
    Window()
        : QWidget(nullptr, Qt::FramelessWindowHint)
    {
        m_image.fill(Qt::white);
        resize(m_image.size());
    }

    void tick(int second)
    {
        m_image.fill(qRgb(second * 4, 0, 0));
        update(QRect(100, 100, 20, 20));
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter(this).drawImage(event->rect(), m_image, event->rect());
    }

private:
    QImage m_image{400, 400, QImage::Format_RGB32};
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    Window window;
    window.show();
    const bool paint = qEnvironmentVariableIsSet("QT_FLOOR_PAINT");
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, &window, [&] {
        const int second = QDateTime::currentDateTime().time().second();
        if (paint)
            window.tick(second);
        // After the first tick, as the clock.
        if (++ticks == 1)
            trimWorkingSet();
    });
    timer.start(1000);
    return app.exec();
}
