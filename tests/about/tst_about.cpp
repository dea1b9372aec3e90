/*
 * Tests the About window from outside, through its named child controls and the globals aboutInfo
 * and AllowClose. Most tests show the window with ShowAbout, act on it with simulated clicks or
 * close requests, then compare texts, geometry, colours or visibility. Links are followed without
 * leaving the process: URL handlers pass the opened addresses to a slot that lists them for the
 * test to check. Controls exist once per language page, so many checks run over both name endings.
 */
#include "conversions.h"
#include "u_CallAbout.h"
#include "u_about.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

// The expected addresses are written out here, so a changed default in the tested code shows up as
// a failure.
const QString productEmail = QStringLiteral("horix@velto.example");
const QString makerWeb = QStringLiteral("https://www.velto.example/");
const QString makerEmail = QStringLiteral("info@velto.example");
// The endings of the English and the Turkish page's control names.
const QStringList pageEnds = {QStringLiteral("_en"), QStringLiteral("_tr")};

// The nine values in declaration order, so a table row can hold them.
QStringList values(const AboutInfo &info)
{
    return {info.InfoProductName_en,  info.InfoProductName_tr,  info.InfoVersion,
            info.InfoProductEmail_en, info.InfoProductEmail_tr, info.InfoCompanyWeb_en,
            info.InfoCompanyWeb_tr,   info.InfoCompanyEmail_en, info.InfoCompanyEmail_tr};
}

// The inverse of values(): members are filled by position, so both must follow the order of
// declaration. `v` must hold at least nine texts.
AboutInfo fromValues(const QStringList &v)
{
    return {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]};
}

} // namespace

// Qt Test runs the private slots as tests, once for each row of the matching _data slot, with
// init() and cleanup() around every row. No row therefore sees the window or the recorded links of
// another.
class TestAbout : public QObject
{
    Q_OBJECT

public slots:
    // Stands in for the desktop's mail program and browser.
    void record(const QUrl &url) { m_opened << url; }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void fillEmptyValues_data();
    void fillEmptyValues();
    void showAboutFillsBothPages();
    void windowIsBorderlessAndCentred();
    void opensOnThePageOfTheUsersLanguage_data();
    void opensOnThePageOfTheUsersLanguage();
    void linkPairsAreShadowed_data();
    void linkPairsAreShadowed();
    void linksOpenTheirTargets_data();
    void linksOpenTheirTargets();
    void memosKeepTheirLinesOverManyShowings_data();
    void memosKeepTheirLinesOverManyShowings();
    void closeRequestsAreRefusedUntilTheCloseButtonIsUsed();
    void showAboutOnAVisibleWindowOnlyBringsItToTheFront();

private:
    // Finds a control by type and object name. A missing one ends the whole run, since QVERIFY
    // cannot be used in a function that returns a value and a null pointer would only crash later,
    // without the name.
    template<typename T> T *control(const QString &name) const
    {
        T *found = m_about->findChild<T *>(name);
        if (!found)
            qFatal("no control %s", qPrintable(name));
        return found;
    }

    std::unique_ptr<Tfrm_about> m_about;
    // The addresses opened since init(), in order.
    QList<QUrl> m_opened;
};

void TestAbout::initTestCase()
{
    // The handler is named by text and called through the meta-object, so record() must stay a
    // slot taking a QUrl. It is a public one, which keeps it out of the tests.
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), this, "record");
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "record");
}

void TestAbout::cleanupTestCase()
{
    // The handlers point at this object and must not stay registered after it is gone.
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

void TestAbout::init()
{
    // These globals outlive the window, and tests leave them changed: using the close button, for
    // one, leaves AllowClose true, which would let the next test's window close at once.
    aboutInfo = AboutInfo();
    AllowClose = false;
    m_opened.clear();
    m_about = std::make_unique<Tfrm_about>();
}

void TestAbout::cleanup()
{
    // Destroyed here because the assignment in init() would otherwise build the new window while
    // the old one still existed.
    m_about.reset();
}

void TestAbout::fillEmptyValues_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");

    const QString web = makerWeb;
    const QString mail = makerEmail;
    // Positions 5 to 8 are the web and mail addresses of the maker; the first five texts have
    // nothing to fall back on and stay empty.
    QTest::newRow("nothing set: only the maker's addresses have fallbacks")
        << QStringList(9, QString()) << QStringList{"", "", "", "", "", web, web, mail, mail};
    QTest::newRow("English values set: the Turkish ones copy them")
        << QStringList{"Horix", "", "1.0", "p@x", "", "https://w/", "", "c@x", ""}
        << QStringList{"Horix",      "Horix",      "1.0", "p@x", "p@x",
                       "https://w/", "https://w/", "c@x", "c@x"};
    QTest::newRow("Turkish values set are kept")
        << QStringList{"Horix", "Saat", "1.0", "p@x", "t@x", "", "https://t/", "", "tc@x"}
        << QStringList{"Horix", "Saat", "1.0", "p@x", "t@x", web, "https://t/", mail, "tc@x"};
}

void TestAbout::fillEmptyValues()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    // The function under test needs its leading :: below, as this test slot has the same name and
    // would hide it.
    AboutInfo info = fromValues(before);
    ::fillEmptyValues(info);
    QCOMPARE(values(info), after);
}

void TestAbout::showAboutFillsBothPages()
{
    ShowAbout(m_about.get());
    QVERIFY(m_about->isVisible());
    // init() emptied aboutInfo, so all nine values come from this call of ShowAbout.
    QCOMPARE(values(aboutInfo), (QStringList{"Horix", "Horix", "1.0", productEmail, productEmail,
                                             makerWeb, makerWeb, makerEmail, makerEmail}));

    // The lambda adds the page's ending, so "lbl_Version" is looked up as lbl_Version_en and then
    // as lbl_Version_tr.
    for (const QString &end : pageEnds) {
        const auto text = [&](const QString &name) { return control<QLabel>(name + end)->text(); };
        QCOMPARE(text("lbl_ProductName1"), QStringLiteral("Horix"));
        QCOMPARE(text("lbl_ProductName2"), QStringLiteral("Horix"));
        QCOMPARE(text("lbl_Version"), QStringLiteral("1.0"));
        QCOMPARE(text("lbl_ProductEmail1"), productEmail);
        QCOMPARE(text("lbl_ProductEmail2"), productEmail);
        for (int i = 1; i <= 4; ++i) {
            QCOMPARE(text("lbl_CompanyWeb" + QString::number(i)), makerWeb);
            QCOMPARE(text("lbl_CompanyEmail" + QString::number(i)), makerEmail);
        }
    }
}

void TestAbout::windowIsBorderlessAndCentred()
{
    ShowAbout(m_about.get());
    QCOMPARE(m_about->size(), QSize(650, 501));
    QVERIFY(m_about->windowFlags().testFlag(Qt::FramelessWindowHint));
    // The position is worked out as the window is expected to do it, with whole-number division:
    // on a 1920 x 1080 screen at the origin, the corner is at (635, 289).
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCOMPARE(m_about->pos(), QPoint(screen.left() + (screen.width() - 650) / 2,
                                    screen.top() + (screen.height() - 501) / 2));
    // $00FEF5F3 holds blue in its high byte.
    QCOMPARE(m_about->palette().color(QPalette::Window), QColor(0xF3, 0xF5, 0xFE));

    // A clear corner and a painted centre show that the banner was drawn and kept its
    // transparency.
    const QPixmap banner = control<QLabel>("Image1")->pixmap();
    QCOMPARE(banner.size(), QSize(600, 69));
    const QImage image = banner.toImage();
    QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
    QVERIFY(image.pixelColor(300, 34).alpha() > 0);

    const auto *pages = control<QTabWidget>("PageControl1");
    QCOMPARE(pages->currentIndex(), 0);
    QCOMPARE(pages->tabText(1), QStringLiteral("Türkçe"));
    QVERIFY(!pages->tabIcon(0).isNull());
}

void TestAbout::opensOnThePageOfTheUsersLanguage_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("page");
    QTest::newRow("Turkish") << "tr_TR"
                             << "TabSheet2";
    QTest::newRow("English") << "en_US"
                             << "TabSheet1";
    QTest::newRow("no page of its own") << "de_DE"
                                        << "TabSheet1";
}

void TestAbout::opensOnThePageOfTheUsersLanguage()
{
    QFETCH(QString, locale);
    QFETCH(QString, page);
    // A default-made QLocale takes the default in force now, so it has to be made before
    // setDefault().
    const QLocale before;
    QLocale::setDefault(QLocale(locale));
    // Restored by a guard because a failing QCOMPARE returns from the function at once, and later
    // tests would run under the wrong locale.
    const auto restored = qScopeGuard([before] { QLocale::setDefault(before); });
    // A window of its own is needed: m_about was made in init(), before the locale changed.
    const Tfrm_about about;
    const auto *pages = about.findChild<QTabWidget *>(QStringLiteral("PageControl1"));
    QCOMPARE(pages->currentWidget()->objectName(), page);
}

void TestAbout::linkPairsAreShadowed_data()
{
    QTest::addColumn<QString>("blueName");
    QTest::addColumn<QString>("blackName");
    QTest::addColumn<bool>("blueOnTop");

    for (const QString &end : pageEnds) {
        // Adds the row for a label and the next number after it: stem "lbl_CompanyWeb" with 3 on
        // the Turkish page pairs lbl_CompanyWeb3_tr with lbl_CompanyWeb4_tr.
        const auto pair = [&](const QString &stem, int first) {
            const QString blue = stem + QString::number(first) + end;
            QTest::newRow(qPrintable(blue))
                << blue << stem + QString::number(first + 1) + end << true;
        };
        pair("lbl_ProductEmail", 1);
        pair("lbl_CompanyWeb", 1);
        pair("lbl_CompanyWeb", 3);
        pair("lbl_CompanyEmail", 1);
        pair("lbl_CompanyEmail", 3);
    }
    // The product names are stacked differently on the two pages, so their rows are written
    // singly.
    QTest::newRow("English product name, black on top") << "lbl_ProductName1_en"
                                                        << "lbl_ProductName2_en" << false;
    QTest::newRow("Turkish product name, blue on top") << "lbl_ProductName1_tr"
                                                       << "lbl_ProductName2_tr" << true;
}

void TestAbout::linkPairsAreShadowed()
{
    QFETCH(QString, blueName);
    QFETCH(QString, blackName);
    QFETCH(bool, blueOnTop);
    ShowAbout(m_about.get());

    const QLabel *blue = control<QLabel>(blueName);
    const QLabel *black = control<QLabel>(blackName);
    QVERIFY(!blue->text().isEmpty());
    QCOMPARE(black->text(), blue->text());
    // The black copy lies one pixel right of and below the blue one; text and font must match too,
    // or it would not read as a shadow.
    QCOMPARE(black->geometry(), blue->geometry().translated(1, 1));
    QCOMPARE(blue->palette().color(QPalette::WindowText), toQColor(Colors::clBlue));
    QCOMPARE(black->palette().color(QPalette::WindowText), toQColor(Colors::clBlack));
    QCOMPARE(black->font(), blue->font());
    QVERIFY(blue->font().bold());
    QCOMPARE(blue->font().family(), QStringLiteral("Times New Roman"));
    QCOMPARE(blue->font().pixelSize(), blueName.startsWith("lbl_ProductName") ? 19 : 15);
    QVERIFY(!blue->autoFillBackground());

    // Among overlapping siblings, the later child is painted over the earlier one, so the order in
    // the list tells which label is on top.
    const QObjectList siblings = blue->parent()->children();
    QCOMPARE(siblings.indexOf(blue) > siblings.indexOf(black), blueOnTop);
    // The product names are not links, so no hand cursor is expected of them.
    if (!blueName.startsWith("lbl_ProductName")) {
        QCOMPARE(blue->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(black->cursor().shape(), Qt::PointingHandCursor);
    }
}

void TestAbout::linksOpenTheirTargets_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QUrl>("target");

    const QUrl productMail(QStringLiteral("mailto:horix@velto.example"));
    const QUrl makerMail(QStringLiteral("mailto:info@velto.example"));
    const QUrl web(QStringLiteral("https://www.velto.example/"));
    // Both labels of a pair are tested, as the pair has to act as one link whichever of them gets
    // the click. That makes ten rows a page.
    for (const QString &end : pageEnds) {
        for (int i = 1; i <= 2; ++i) {
            const QString name = "lbl_ProductEmail" + QString::number(i) + end;
            QTest::newRow(qPrintable(name)) << name << productMail;
        }
        for (int i = 1; i <= 4; ++i) {
            const QString webName = "lbl_CompanyWeb" + QString::number(i) + end;
            QTest::newRow(qPrintable(webName)) << webName << web;
            const QString mailName = "lbl_CompanyEmail" + QString::number(i) + end;
            QTest::newRow(qPrintable(mailName)) << mailName << makerMail;
        }
    }
}

void TestAbout::linksOpenTheirTargets()
{
    QFETCH(QString, label);
    QFETCH(QUrl, target);
    ShowAbout(m_about.get());

    QLabel *link = control<QLabel>(label);
    // The click is sent straight to the label, so it arrives even where the other label of the
    // pair covers it.
    QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
    QCOMPARE(m_opened, QList<QUrl>{target});
    // Only a left click opens.
    QTest::mouseClick(link, Qt::RightButton, {}, link->rect().center());
    // The count is still the one from the left click.
    QCOMPARE(m_opened.size(), 1);
}

void TestAbout::memosKeepTheirLinesOverManyShowings_data()
{
    QTest::addColumn<QString>("memo");
    QTest::addColumn<int>("fewest");
    QTest::addColumn<int>("most");

    // The bounds leave room for a single extra line, while text added twice would go far past
    // them: 13 lines would become about 26.
    for (const QString &end : pageEnds) {
        QTest::newRow(qPrintable("mm_CompanyProfile" + end))
            << "mm_CompanyProfile" + end << 13 << 14;
        QTest::newRow(qPrintable("mm_WorkAreas" + end)) << "mm_WorkAreas" + end << 13 << 14;
        QTest::newRow(qPrintable("mm_Projects" + end)) << "mm_Projects" + end << 97 << 98;
    }
}

void TestAbout::memosKeepTheirLinesOverManyShowings()
{
    QFETCH(QString, memo);
    QFETCH(int, fewest);
    QFETCH(int, most);

    auto *button = control<QToolButton>("SpeedButton1");
    // Five rounds of showing and closing the same window, with a sixth showing after them, give
    // lines that pile up the chance to show.
    for (int i = 0; i < 5; ++i) {
        ShowAbout(m_about.get());
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(!m_about->isVisible());
    }
    ShowAbout(m_about.get());

    const QPlainTextEdit *edit = control<QPlainTextEdit>(memo);
    QVERIFY(edit->isReadOnly());
    // Blocks are the text's own lines, not the wrapped ones, so the width of the memo does not
    // affect the count.
    const int lines = edit->document()->blockCount();
    QVERIFY2(lines >= fewest && lines <= most, qPrintable(QString::number(lines)));
    // One letter found only in the Turkish alphabet's additions is enough to show that the text
    // was not reduced to plain ASCII.
    if (memo.endsWith("_tr"))
        QVERIFY(edit->toPlainText().contains(QRegularExpression("[çğıİöşüÇĞÖŞÜ]")));
}

void TestAbout::closeRequestsAreRefusedUntilTheCloseButtonIsUsed()
{
    ShowAbout(m_about.get());
    // close() returns false when the window ignores the close event; AllowClose is still false
    // from init().
    QVERIFY(!m_about->close());
    QVERIFY(m_about->isVisible());

    QTest::mouseClick(control<QToolButton>("SpeedButton1"), Qt::LeftButton);
    QVERIFY(!m_about->isVisible());
    QVERIFY(AllowClose);

    // Showing the window again does not reset AllowClose, so the plain close() that was refused
    // above is now accepted.
    ShowAbout(m_about.get());
    QVERIFY(m_about->isVisible());
    QVERIFY(m_about->close());
    QVERIFY(!m_about->isVisible());
    // Hidden, not destroyed: it shows again with its values.
    ShowAbout(m_about.get());
    QCOMPARE(control<QLabel>("lbl_Version_tr")->text(), QStringLiteral("1.0"));
}

void TestAbout::showAboutOnAVisibleWindowOnlyBringsItToTheFront()
{
    ShowAbout(m_about.get());
    auto *pages = control<QTabWidget>("PageControl1");
    // Both the chosen page and the text put in the memo below are marks: a refill or a reset by
    // ShowAbout would wipe them out.
    pages->setCurrentIndex(1);
    auto *memo = control<QPlainTextEdit>("mm_Projects_tr");
    memo->setPlainText(QStringLiteral("changed"));
    aboutInfo.InfoVersion = QStringLiteral("0.9");

    ShowAbout(m_about.get());
    // The values are set again even while the window is visible; only the memo is left alone.
    QCOMPARE(aboutInfo.InfoVersion, QStringLiteral("1.0"));
    QCOMPARE(memo->toPlainText(), QStringLiteral("changed"));

    // Shown again after hiding, it is filled anew and keeps the chosen page.
    QTest::mouseClick(control<QToolButton>("SpeedButton1"), Qt::LeftButton);
    ShowAbout(m_about.get());
    QCOMPARE(memo->toPlainText(),
             memoLines(AboutMemo::Projects, AboutLanguage::Turkish).join('\n'));
    // Hiding and showing keeps the user's page, since the choice by language belongs to making the
    // window.
    QCOMPARE(pages->currentIndex(), 1);
}

// The class is declared in a .cpp file, so its moc code is included here; Qt Test finds the slots
// through it.
QTEST_MAIN(TestAbout)
#include "tst_about.moc"
