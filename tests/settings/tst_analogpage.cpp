/*
 * Works the analog page of the settings window as a user would, and checks what it shows, which
 * messages come and what is saved. Each test opens a window of its own through the fixture, whose
 * screen of 1920 x 1080 sets the limits used here. Messages are collected in m_messages and no box
 * opens. The font dialog's answer comes from m_pickedFont, which open() clears, so a test must set
 * it after opening the window.
 */
#include "colorbox.h"
#include "gradienttabwidget.h"
#include "settingswindowfixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The analog page: the diameter advice, the number and face previews, and the
// fonts of the numbers.
class TestAnalogPage : public QObject, private SettingsWindowFixture
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every data row too, so the message counts start from zero each
    // time.
    void init() { reset(); }

    void diameterCheck_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("warned");
        QTest::newRow("the screen's height") << "1080" << false;
        // The smaller side of the screen is the limit: 1081 would still fit the width of 1920.
        QTest::newRow("above the height") << "1081" << true;
        QTest::newRow("above the width") << "1921" << true;
        QTest::newRow("not a number") << "abc" << false;
        QTest::newRow("negative") << "-50" << false;
    }

    void diameterCheck()
    {
        QFETCH(QString, text);
        auto window = open();
        QLineEdit *radius = window->TabSheet1->edtRadius;
        showWith(*window, radius);
        radius->setText(text);
        // The advice is tied to leaving the field, so the text alone is not enough and the focus
        // has to move on.
        QTest::keyClick(radius, Qt::Key_Tab);
        // Lets queued calls run before the messages are counted.
        QCoreApplication::processEvents();
        // QTEST reads the expected value from the column itself, which is why it is not fetched
        // above.
        QTEST(!m_messages.isEmpty(), "warned");
        // The field keeps what was typed even after a warning: the message advises and corrects
        // nothing.
        QCOMPARE(radius->text(), text);
        window->hide();
    }

    // Leaving an oversize diameter by a click or a key: what was clicked
    // happens, the advice comes at most once and only while the window stays
    // open, and the focus goes where the user can work.
    void diameterAdviceLetsTheUserLeave_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("result"); // -1: the window stays open
        QTest::addColumn<bool>("advised");
        QTest::newRow("Cancel cancels") << "BitBtn3" << int(QDialog::Rejected) << false;
        QTest::newRow("Esc cancels") << "Esc" << int(QDialog::Rejected) << false;
        QTest::newRow("Save saves") << "BitBtn2" << int(QDialog::Accepted) << false;
        QTest::newRow("a tab switches") << "tab" << -1 << true;
        QTest::newRow("another field, once") << "edtAngleStep1" << -1 << true;
    }

    void diameterAdviceLetsTheUserLeave()
    {
        QFETCH(QString, target);
        QFETCH(int, result);
        QFETCH(bool, advised);
        auto window = open();
        QLineEdit *radius = window->TabSheet1->edtRadius;
        // Gives the two buttons the names used in the data rows, so that findChild() below can
        // look them up.
        window->BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
        window->BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
        showWith(*window, radius);
        // The typed digits replace the old diameter; without the selection they would be added to
        // it. 1500 is above the limit of 1080.
        radius->selectAll();
        QTest::keyClicks(radius, QStringLiteral("1500"));
        const auto leave = [&] {
            if (target == QLatin1String("Esc")) {
                QTest::keyClick(radius, Qt::Key_Escape);
            } else if (target == QLatin1String("tab")) {
                QTabBar *tabs = window->PageControl1->tabBar();
                // The first tab belongs to TabSheet2, as the check of the current page further
                // down shows.
                QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
            } else {
                QWidget *control = window->findChild<QWidget *>(target);
                QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(5, 5));
            }
            // Leaves time for advice and focus changes that come only after the event itself.
            QTest::qWait(50);
        };
        leave();

        QCOMPARE(m_messages.size(), advised ? 1 : 0);
        if (result >= 0) {
            QVERIFY(!window->isVisible());
            QCOMPARE(window->result(), result);
            // The saved file tells whether the typed diameter was taken. A missing key would read
            // as <missing>, so after a cancel this also requires the 200 to be there.
            QCOMPARE(iniValue(readAll(m_file), "vedtRadius"),
                     result == QDialog::Accepted ? "1500" : "200");
            return;
        }
        QVERIFY(window->isVisible());
        // The window's own focus widget, which is known even while another window is active.
        QWidget *focused = window->focusWidget();
        QVERIFY(focused && focused->isVisible());
        if (target == QLatin1String("tab")) {
            QCOMPARE(window->PageControl1->currentWidget(), window->TabSheet2);
            return;
        }
        // Called back once; leaving again with the same text is the user's choice.
        QCOMPARE(focused, radius);
        // The text is still 1500. This time the focus must reach the field that was clicked, and
        // the message count stays at 1.
        leave();
        QCOMPARE(m_messages.size(), 1);
        QCOMPARE(window->focusWidget(), window->findChild<QWidget *>(target));
        window->hide();
    }

    // The "12" preview takes the font of the row the pointer is over, and
    // only a number row's own controls change it.
    void numberPreviewFollowsItsRow_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("family");
        const QStringList first = {"lblFontName1", "lblFontSize1", "lblFontColor1",
                                   "cbxPrintNumber1", "btnFontSelect1"};
        const QStringList second = {"lblFontName2", "lblFontSize2", "lblFontColor2",
                                    "cbxPrintNumber2", "btnFontSelect2"};
        for (const QString &name : first)
            QTest::newRow(qPrintable(name)) << name << "Verdana";
        for (const QString &name : second)
            QTest::newRow(qPrintable(name)) << name << "Courier New";
        // Controls outside the two number rows must leave the preview in the font the test gave
        // it.
        for (const char *name : {"edtRadius", "edtSlant2", "clrbBackGroundColor"})
            QTest::newRow(name) << name << "Serif";
    }

    void numberPreviewFollowsItsRow()
    {
        QFETCH(QString, control);
        auto window = open();
        // Three different families tell the first row, the second row and an unchanged preview
        // apart. family() returns the name asked for, so the fonts need not be installed.
        window->FontDialog1.Name = QStringLiteral("Verdana");
        window->FontDialog2.Name = QStringLiteral("Courier New");
        QLabel *preview = window->TabSheet1->lblPreView;
        preview->setFont(QFont(QStringLiteral("Serif")));
        QWidget *over = window->findChild<QWidget *>(control);
        QVERIFY(over);
        // Sent straight to the control, so the result does not depend on where the real pointer
        // is.
        QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), QPointF(3, 3), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(over, &move);
        QTEST(preview->font().family(), "family");
    }

    void previewKeepsWhatTheNewFaceDoesNotCover()
    {
        auto window = open();
        // Fetched anew on each call, since every redraw changes what the label shows.
        const auto preview = [&] { return window->TabSheet1->imgPreView->pixmap().toImage(); };
        QCOMPARE(preview().pixelColor(450, 450), QColor(Qt::white));
        window->settings().Diameter = QStringLiteral("400");
        window->BitBtn1Click();
        const QImage large = preview();
        // Column 350 lies within a face 400 wide but beyond one 300 wide, so that pixel must
        // remain from the larger face. (150, 150) is the middle of the smaller face and must
        // change, and (450, 450) is reached by neither.
        window->settings().Diameter = QStringLiteral("300");
        window->BitBtn1Click();
        const QImage small = preview();
        QCOMPARE(small.pixelColor(350, 200), large.pixelColor(350, 200));
        QVERIFY(small.pixelColor(350, 200) != QColor(Qt::white));
        QVERIFY(small.pixelColor(150, 150) != large.pixelColor(150, 150));
        QCOMPARE(small.pixelColor(450, 450), QColor(Qt::white));
    }

    // The face preview is drawn as the clock draws its face on the screen:
    // at 1x pixel for pixel as ever, at 2x (tst_horixsettings_2x) with twice
    // the pixels each way.
    void previewAtTheScreensResolution()
    {
        // Without the variable the ratio is 1. The same test then holds for any scale the program
        // is started with.
        const qreal ratio = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
        auto window = open();
        QLabel *label = window->TabSheet1->imgPreView;
        QCOMPARE(label->devicePixelRatioF(), ratio);
        QCOMPARE(label->pixmap().size(), QSize(500, 500) * ratio);
        QCOMPARE(label->pixmap().devicePixelRatio(), ratio);

        window->BitBtn1Click();
        const QPixmap shown = label->pixmap();
        QCOMPARE(shown.size(), QSize(500, 500) * ratio);
        QCOMPARE(shown.devicePixelRatio(), ratio);
        QCOMPARE(label->size(), QSize(500, 500));
        Canvas face;
        face.setDevicePixelRatio(ratio);
        // Draws the reference from the very input the window used, at the same pixel ratio, so the
        // two can be compared pixel for pixel.
        DrawFace(face, window->drawnInput().faceInput());
        QCOMPARE(face.image().size(), QSize(200, 200) * ratio);
        const QImage drawn = shown.toImage().convertToFormat(QImage::Format_RGB32);
        // Only the top left corner holds the face: 200 x 200 of the 500 x 500 points, times the
        // ratio. Both images are brought to one format first, as images of different formats do
        // not compare equal.
        QCOMPARE(drawn.copy(QRect(QPoint(0, 0), face.image().size())),
                 face.image().convertToFormat(QImage::Format_RGB32));
        // The last pixel lies outside the face, so the white background must fill the scaled
        // pixmap to its corner.
        QCOMPARE(drawn.pixelColor(drawn.width() - 1, drawn.height() - 1), QColor(Qt::white));
    }

    void fontPickUpdatesTheRow_data()
    {
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("picked") << true;
        QTest::newRow("cancelled") << false;
    }

    void fontPickUpdatesTheRow()
    {
        QFETCH(bool, confirmed);
        auto window = open();
        // Left empty, the answer stands for a cancelled dialog, and the row must keep its
        // defaults.
        if (confirmed)
            m_pickedFont = CanvasFont{QStringLiteral("Verdana"), 16, 0x00FFD98A, true, true};
        window->btnFontSelect2Click();
        AnalogPage *analog = window->TabSheet1;
        QCOMPARE(analog->lblFontName2->text(), confirmed ? "Verdana" : "Tahoma");
        QCOMPARE(analog->lblFontSize2->text(), confirmed ? "16" : "10");
        // A colour without a name is shown in hexadecimal, while the default appears by its name.
        QCOMPARE(analog->lblFontColor2->text(), confirmed ? "$00FFD98A" : "clNavy");
        QCOMPARE(analog->lblPreView->font().family(), window->FontDialog2.Name);
        QCOMPARE(window->drawnInput().faceInput().hourFont, window->FontDialog2);
        // Picking a font changes the window's own preview only; the clock may not be asked for a
        // new layout yet. A cancelled pick is not checked for this.
        QVERIFY(!confirmed || !m_clock.needsLayout);
    }
};

QTEST_MAIN(TestAnalogPage)
#include "tst_analogpage.moc"
