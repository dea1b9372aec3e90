#include "errorreport.h"

#include <QTest>

namespace {

// Stands in for the message box: records what was shown and keeps the
// callbacks so a test can close each box when it chooses.
struct FakeBoxes
{
    QStringList shown;
    std::vector<std::function<void()>> close;

    ErrorReport::Presenter presenter()
    {
        return [this](const QString &text, std::function<void()> closed) {
            shown << text;
            close.push_back(std::move(closed));
        };
    }
};

} // namespace

class TestErrorReport : public QObject
{
    Q_OBJECT

private slots:
    void oneBoxAtATime();
    void repeatedTextWaitsForSuccess();
    void differentTextAfterCloseIsShown();
};

void TestErrorReport::oneBoxAtATime()
{
    FakeBoxes boxes;
    ErrorReport report(boxes.presenter());

    report.report("first");
    QVERIFY(report.isShowing());
    report.report("second");
    report.report("first");
    QCOMPARE(boxes.shown, QStringList{"first"});

    boxes.close.front()();
    QVERIFY(!report.isShowing());
    // The error that came while the box was open was never shown, so it is not
    // a repeat.
    report.report("second");
    QCOMPARE(boxes.shown, (QStringList{"first", "second"}));
}

void TestErrorReport::repeatedTextWaitsForSuccess()
{
    FakeBoxes boxes;
    ErrorReport report(boxes.presenter());

    report.report("bad diameter");
    boxes.close.back()();
    // A setting that fails on every tick must not bring the box back each time.
    report.report("bad diameter");
    report.report("bad diameter");
    QCOMPARE(boxes.shown.size(), 1);
    QVERIFY(!report.isShowing());

    report.succeeded();
    report.report("bad diameter");
    QCOMPARE(boxes.shown, (QStringList{"bad diameter", "bad diameter"}));
    QVERIFY(report.isShowing());
}

void TestErrorReport::differentTextAfterCloseIsShown()
{
    FakeBoxes boxes;
    ErrorReport report(boxes.presenter());

    report.report("one");
    boxes.close.back()();
    report.report("two");
    QCOMPARE(boxes.shown, (QStringList{"one", "two"}));
    boxes.close.back()();
    // Only the last text counts as a repeat.
    report.report("one");
    QCOMPARE(boxes.shown, (QStringList{"one", "two", "one"}));
}

QTEST_GUILESS_MAIN(TestErrorReport)
#include "tst_errorreport.moc"
