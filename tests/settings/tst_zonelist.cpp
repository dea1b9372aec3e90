#include "settingswindowfixture.h"
#include "zonelist.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeZone>

// The digital page's list of other time zones: the chooser, Add and Remove,
// the save, and the preview.
class TestZoneList : public QObject, private SettingsWindowFixture
{
    Q_OBJECT

    // The zone ids the chooser offers for `typed`, as it puts them in the field.
    static QStringList offered(QLineEdit *field, const QString &typed)
    {
        QCompleter *completer = field->completer();
        completer->setCompletionPrefix(typed);
        QStringList ids;
        // The count finds every match, not only the first.
        const int count = completer->completionCount();
        for (int row = 0; row < count && completer->setCurrentRow(row); ++row)
            ids << completer->currentCompletion();
        return ids;
    }

private slots:
    void init() { reset(); }

    void chooserFindsByAnyPart_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("zone");
        QTest::newRow("a city's words") << "new york"
                                        << "America/New_York";
        QTest::newRow("the city as the name writes it") << "New_York"
                                                        << "America/New_York";
        QTest::newRow("part of a city") << "york"
                                        << "America/New_York";
        QTest::newRow("another case") << "KOLKATA"
                                      << "Asia/Kolkata";
        QTest::newRow("the region") << "europe/ist"
                                    << "Europe/Istanbul";
    }

    void chooserFindsByAnyPart()
    {
        QFETCH(QString, typed);
        QFETCH(QString, zone);
        auto window = open();
        const QStringList ids = offered(window->findChild<QLineEdit *>("edtZone1"), typed);
        QVERIFY2(ids.contains(zone), qPrintable(ids.join(u' ')));
        for (const QString &id : ids)
            QVERIFY2(QTimeZone(id.toUtf8()).isValid(), qPrintable(id));
    }

    // A zone picked from the list names its row by its city, unless the row
    // has a label already.
    void pickedZoneNamesItsRow()
    {
        auto window = open();
        ZoneList *list = window->TabSheet3->zoneList;
        showWith(*window, list->btnZoneAdd);
        QTest::mouseClick(list->btnZoneAdd, Qt::LeftButton);
        QTRY_VERIFY(list->zones[0]->hasFocus());
        QTest::keyClicks(list->zones[0], "sao pa");
        QCompleter *completer = list->zones[0]->completer();
        QTRY_VERIFY(completer->popup()->isVisible());
        QCOMPARE(completer->completionCount(), 1);
        QTest::keyClick(completer->popup(), Qt::Key_Down);
        QTest::keyClick(completer->popup(), Qt::Key_Return);
        QCOMPARE(list->zones[0]->text(), QStringLiteral("America/Sao_Paulo"));
        QCOMPARE(list->labels[0]->text(), QStringLiteral("Sao Paulo"));
    }

    // Add shows one more row, up to four; Remove takes a row out and moves
    // the rows below it up, and the save writes them so.
    void addAndRemoveKeepTheOrder()
    {
        QVERIFY(writeAll(m_file, "[GENERAL]\nvZone1=Asia/Tokyo\nvZoneLabel1=Tokyo\n"
                                 "vZone2=America/New_York\nvZoneLabel2=NYC\n"));
        auto window = open();
        ZoneList *list = window->TabSheet3->zoneList;
        QCOMPARE(list->rowsShown(), 2);
        list->btnZoneAddClick();
        list->btnZoneAddClick();
        QCOMPARE(list->rowsShown(), 4);
        QVERIFY(!list->btnZoneAdd->isEnabled());
        list->removeRow(0);
        QCOMPARE(list->rowsShown(), 3);
        QVERIFY(list->btnZoneAdd->isEnabled());
        QCOMPARE(list->zones[0]->text(), QStringLiteral("America/New_York"));
        QCOMPARE(list->labels[0]->text(), QStringLiteral("NYC"));
        QVERIFY(list->zones[1]->text().isEmpty());
        QVERIFY(window->layoutChanged());
        save(*window);
        const QByteArray saved = readAll(m_file);
        QCOMPARE(iniValue(saved, "vZone1"), QStringLiteral("America/New_York"));
        QCOMPARE(iniValue(saved, "vZoneLabel1"), QStringLiteral("NYC"));
        QCOMPARE(iniValue(saved, "vZone2"), QString());
        QCOMPARE(iniValue(saved, "vZone3"), QStringLiteral("<missing>"));
    }

    // The clock draws no more of a label than fits a line, but the file keeps
    // what the user wrote through a save of something else.
    void aLongLabelIsKept()
    {
        const QByteArray label(60, 'x');
        QVERIFY(writeAll(m_file, "[GENERAL]\nvZone1=Asia/Tokyo\nvZoneLabel1=" + label + "\n"));
        auto window = open();
        save(*window);
        QCOMPARE(iniValue(readAll(m_file), "vZoneLabel1"), QString::fromLatin1(label));
    }

    // A zone typed that this computer does not know is refused at the save,
    // by the field's name, with the field shown; nothing is written.
    void unknownTypedZoneIsRefused()
    {
        auto window = open();
        const QByteArray before = readAll(m_file);
        ZoneList *list = window->TabSheet3->zoneList;
        window->show();
        list->btnZoneAddClick();
        list->btnZoneAddClick();
        list->zones[1]->setText(QStringLiteral("Europe/Atlantis"));
        window->BitBtn2Click();
        QCOMPARE(m_messages.size(), 1);
        QVERIFY2(m_messages.first().contains(QLatin1String("time zone 2")) &&
                     m_messages.first().contains(QLatin1String("Europe/Atlantis")),
                 qPrintable(m_messages.first()));
        QVERIFY(window->isVisible());
        QCOMPARE(window->TabSheet3->JvPageControl1->currentWidget(), list);
        QCOMPARE(readAll(m_file), before);
    }

    // The preview draws the panel from the page as it stands, the rows'
    // zones and labels with it, each time they change.
    void previewDrawsTheRows()
    {
        QVERIFY(writeAll(m_file, "[GENERAL]\nvrgStandard7Seg=1\nvcbxShowDate2=0\n"));
        auto window = open();
        ZoneList *list = window->TabSheet3->zoneList;
        QList<ClockSettings> drawn;
        window->setPanelPicture([&drawn](const ClockSettings &s, const QDateTime &, qreal ratio) {
            drawn << s;
            QImage picture(QSize(100, 40) * ratio, QImage::Format_ARGB32_Premultiplied);
            picture.fill(Qt::red);
            return picture;
        });
        showWith(*window, list->btnZoneAdd);
        QVERIFY(!drawn.isEmpty());
        list->btnZoneAddClick();
        list->zones[0]->setText(QStringLiteral("Asia/Tokyo"));
        list->labels[0]->setText(QStringLiteral("Tokyo"));
        QCOMPARE(drawn.last().Zone1, QStringLiteral("Asia/Tokyo"));
        QCOMPARE(drawn.last().ZoneLabel1, QStringLiteral("Tokyo"));
        QCOMPARE(drawn.last().DigitalStyle, QStringLiteral("1"));
        QCOMPARE(drawn.last().ShowDigitalDate, QStringLiteral("0"));
        QVERIFY(!list->lblZonePreview->pixmap().isNull());
        // Nothing is saved by it.
        QVERIFY(window->settings().Zone1.isEmpty());
    }
};

QTEST_MAIN(TestZoneList)
#include "tst_zonelist.moc"
