// Dialogs take the stacking of the window they open over, and a shown window
// changes its stacking in place.
#include "windowstacking.h"

#include <QDialog>
#include <QTest>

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

    // The flag belongs to the window, so from a control it can be found only by climbing to that
    // control's window. The dialog is declared last and so destroyed first, before its parent
    // could delete it.
    void dialogFollowsItsParentsWindow()
    {
        QFETCH(bool, parentOnTop);
        QFETCH(bool, fromAControl);
        QWidget window(nullptr, parentOnTop ? Qt::WindowStaysOnTopHint : Qt::WindowFlags());
        auto *control = new QWidget(&window);
        QDialog dialog(fromAControl ? control : &window);
        WindowStacking::followParent(&dialog);
        QCOMPARE(WindowStacking::staysOnTop(&dialog), parentOnTop);
    }

    void shownWindowChangesInPlace()
    {
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // QWidget::setWindowFlags hides a shown widget and can give it another native window. The
        // same handle, still visible afterwards, rules out that route.
        const QWindow *native = window.windowHandle();
        WindowStacking::setStaysOnTop(&window, true);
        QVERIFY(window.isVisible());
        QCOMPARE(window.windowHandle(), native);
        // Checked on the native window as well, because the widget's own flags could change
        // without reaching it.
        QVERIFY(native->flags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(WindowStacking::staysOnTop(&window));
    }
};

QTEST_MAIN(TestWindowStacking)
#include "tst_windowstacking.moc"
