// Dialogs take the stacking of the window they open over, and a shown window
// changes its stacking in place.
#include "windowstacking.h"

#include <QDialog>
#include <QTest>

// Checks the stacking both through the widget and, for a shown window, on the native window behind
// it, since the two have to agree.
class TestWindowStacking : public QObject
{
    Q_OBJECT

private slots:
    void dialogFollowsItsParentsWindow_data()
    {
        QTest::addColumn<bool>("parentOnTop");
        QTest::addColumn<bool>("fromAControl"); // the parent is a control inside the window
        QTest::newRow("over a window on top") << true << false;
        QTest::newRow("over a control of a window on top") << true << true;
        QTest::newRow("over an ordinary window") << false << false;
    }

    void dialogFollowsItsParentsWindow()
    {
        QFETCH(bool, parentOnTop);
        QFETCH(bool, fromAControl);
        QWidget window(nullptr, parentOnTop ? Qt::WindowStaysOnTopHint : Qt::WindowFlags());
        auto *control = new QWidget(&window);
        // Declared after the window so that it is destroyed first. Otherwise the window would
        // delete its child dialog, which lives on the stack.
        QDialog dialog(fromAControl ? control : &window);
        // A control does not carry the on-top flag itself, so the answer must come from the window
        // that holds it.
        WindowStacking::followParent(&dialog);
        QCOMPARE(WindowStacking::staysOnTop(&dialog), parentOnTop);
    }

    void shownWindowChangesInPlace_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("onTop");
        QTest::addColumn<bool>("onBottom");
        QTest::newRow("on top") << "on top" << true << false;
        QTest::newRow("below the others") << "below" << false << true;
        // Starts with the bottom hint set, so the old hint has to go as the new one comes.
        QTest::newRow("from below back above") << "above" << true << false;
    }

    void shownWindowChangesInPlace()
    {
        QFETCH(QString, change);
        QFETCH(bool, onTop);
        QFETCH(bool, onBottom);
        QWidget window(nullptr, change == QLatin1String("above") ? Qt::WindowStaysOnBottomHint
                                                                 : Qt::WindowFlags());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Taken only after showing, as a widget has no window handle before its native window is
        // created.
        const QWindow *native = window.windowHandle();
        if (change == QLatin1String("on top"))
            WindowStacking::setStaysOnTop(&window, true);
        else
            WindowStacking::setAboveOrBelow(&window, change == QLatin1String("above"));
        // QWidget::setWindowFlags() hides a shown window, so a change made with it alone would
        // fail here.
        QVERIFY(window.isVisible());
        QCOMPARE(window.windowHandle(), native);
        QCOMPARE(native->flags().testFlag(Qt::WindowStaysOnTopHint), onTop);
        QCOMPARE(native->flags().testFlag(Qt::WindowStaysOnBottomHint), onBottom);
        QCOMPARE(WindowStacking::staysOnTop(&window), onTop);
    }
};

QTEST_MAIN(TestWindowStacking)
#include "tst_windowstacking.moc"
