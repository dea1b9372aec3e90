/*
 * Checks integer parsing, trimming and colour conversion against fixed tables, and checks that
 * system colours follow the application's palette. A text that cannot be parsed raises AppError,
 * so the tests of good input turn that exception into a failure, while the tests of bad input
 * require it and compare its message. Colours travel as 32-bit integers, and values with the top
 * bit set are therefore negative numbers. The palette test changes state shared by the whole
 * application and sets the default palette again as its last step.
 */
#include "apperror.h"
#include "conversions.h"

#include <QGuiApplication>
#include <QPalette>
#include <QTest>
#include <limits>

// Qt Test pairs a _data slot with its test by name alone, so the two have to be renamed together
// or the test loses its rows.
class TestConversions : public QObject
{
    Q_OBJECT

private slots:
    void strToIntAccepts_data();
    void strToIntAccepts();
    void strToIntRejects_data();
    void strToIntRejects();
    void trimRemovesControlCharacters_data();
    void trimRemovesControlCharacters();
    void colorToString_data();
    void colorToString();
    void stringToColor_data();
    void stringToColor();
    void stringToColorRejectsJunk();
    void namedColorRoundTrip_data();
    void namedColorRoundTrip();
    void qColorRoundTrip();
    void systemColoursTakeThePalettes_data();
    void systemColoursTakeThePalettes();
};

void TestConversions::strToIntAccepts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");

    QTest::newRow("leading spaces") << " 12" << 12;
    QTest::newRow("plus sign") << "+7" << 7;
    QTest::newRow("negative zero") << "-0" << 0;
    QTest::newRow("dollar hex") << "$1F" << 31;
    QTest::newRow("0x hex, lower case") << "0x1f" << 31;
    QTest::newRow("x hex") << "x1F" << 31;
    // The sign comes before the hex prefix and applies to the whole value: 0x10 is 16, so the
    // result is -16.
    QTest::newRow("negative hex") << "-$10" << -16;
    // The digits alone, 2147483648, do not fit in an int. A parser that reads them into an int
    // before applying the sign would overflow on this row.
    QTest::newRow("smallest int") << "-2147483648" << std::numeric_limits<int>::min();
    QTest::newRow("largest int") << "2147483647" << std::numeric_limits<int>::max();
    // Hexadecimal covers all 32 bits, so colours with the top bit set can be read.
    QTest::newRow("hex all bits set") << "$FFFFFFFF" << -1;
    // As an unsigned number this is 2147483648; taken as 32 bits it is the smallest int. The same
    // amount written in decimal is rejected in strToIntRejects_data().
    QTest::newRow("hex top bit only") << "$80000000" << std::numeric_limits<int>::min();
    // The limit is on the value and not on the number of characters.
    QTest::newRow("leading zeros") << "000000000000000000042" << 42;
}

void TestConversions::strToIntAccepts()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    try {
        QCOMPARE(StrToInt(text), expected);
    } catch (const AppError &e) {
        QFAIL(qPrintable(e.message()));
    }
}

void TestConversions::strToIntRejects_data()
{
    QTest::addColumn<QString>("text");

    // Spaces are accepted in front but not behind: the number has to reach the end of the text.
    QTest::newRow("trailing space") << "12 ";
    QTest::newRow("empty") << "";
    QTest::newRow("only spaces") << "   ";
    QTest::newRow("exponent") << "1e3";
    // Decimal input does not wrap round into negative numbers the way eight-digit hex does.
    QTest::newRow("one above int max") << "2147483648";
    QTest::newRow("one below int min") << "-2147483649";
    // Nine hex digits starting with 1 need 33 bits, one more than the result can hold.
    QTest::newRow("hex beyond 32 bits") << "$100000000";
    QTest::newRow("dollar alone") << "$";
    QTest::newRow("0x alone") << "0x";
    QTest::newRow("sign alone") << "-";
    QTest::newRow("letters") << "abc";
    QTest::newRow("bad hex digit") << "$1G";
    // Only spaces are skipped in front; a tab is not.
    QTest::newRow("leading tab") << "\t5";
    QTest::newRow("two signs") << "+-5";
    QTest::newRow("space after sign") << "- 5";
    // QChar::isDigit() is true for this character, so a parser relying on it would let the text
    // through. Only 0 to 9 count here.
    QTest::newRow("non-ASCII digit") << QString::fromUtf8("\xd9\xa3"); // ARABIC-INDIC THREE
}

void TestConversions::strToIntRejects()
{
    QFETCH(QString, text);
    try {
        StrToInt(text);
        // Reached only if StrToInt() returned. QFAIL records the failure and leaves the function,
        // so the catch block is not involved.
        QFAIL("no AppError raised");
    } catch (const AppError &e) {
        // The message quotes the text exactly as it was passed in, with its spaces: "12 " is
        // reported as '12 ', not as '12'.
        QCOMPARE(e.message(), QStringLiteral("'%1' is not a valid integer value").arg(text));
    }
}

void TestConversions::trimRemovesControlCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("spaces and tabs") << " \t a b \t "
                                     << "a b";
    QTest::newRow("CR and LF") << "\r\nvalue\r\n"
                               << "value";
    // The length of 4 has to be given because the text starts with a NUL: U+0000, U+001F, x,
    // U+0000. Without it, fromUtf16() would stop at once and return an empty string.
    QTest::newRow("NUL and control codes") << QString::fromUtf16(u"\0\x1f"
                                                                 "x"
                                                                 "\0",
                                                                 4)
                                           << "x";
    // Blanks and control characters go only from the ends; between other characters they stay,
    // even several in a row.
    QTest::newRow("inner blanks kept") << "a \t\r b"
                                       << "a \t\r b";
    QTest::newRow("only blanks") << " \t\r\n"
                                 << "";
    // Code 33 ('!') is the first character that stays.
    QTest::newRow("just above the limit") << "!x!"
                                          << "!x!";
}

void TestConversions::trimRemovesControlCharacters()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(Trim(text), expected);
}

void TestConversions::colorToString_data()
{
    QTest::addColumn<int>("color");
    QTest::addColumn<QString>("expected");

    QTest::newRow("unnamed colour") << 0x00FFE0C1 << "$00FFE0C1";
    // Unnamed colours are padded to eight digits, so 1 becomes "$00000001" and the text has the
    // same length for every such value.
    QTest::newRow("unnamed, leading zeros") << 0x00000001 << "$00000001";
    // The cast keeps the 32 bits but makes the int negative. The text must still show those bits
    // as eight digits, not a minus sign.
    QTest::newRow("unnamed, top bit set") << static_cast<int>(0xFF0000FFu) << "$FF0000FF";
    QTest::newRow("standard colour") << 0x00800000 << "clNavy";
    QTest::newRow("system colour") << static_cast<int>(0xFF00000Fu) << "clBtnFace";
    QTest::newRow("clNone") << 0x1FFFFFFF << "clNone";
    QTest::newRow("clDefault") << 0x20000000 << "clDefault";
}

void TestConversions::colorToString()
{
    QFETCH(int, color);
    QFETCH(QString, expected);
    QCOMPARE(ColorToString(color), expected);
}

void TestConversions::stringToColor_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");

    // Names are matched without regard to case, while ColorToString() writes the mixed-case form.
    QTest::newRow("name in upper case") << "CLNAVY" << 0x00800000;
    QTest::newRow("name in lower case") << "clnone" << 0x1FFFFFFF;
    QTest::newRow("hex value") << "$00FFD98A" << 0x00FFD98A;
    QTest::newRow("hex of a system colour") << "$FF00000F" << static_cast<int>(0xFF00000Fu);
    // Digits without a prefix are decimal: 255 is 0xFF, which is full red, since red is the lowest
    // byte.
    QTest::newRow("decimal value") << "255" << 0xFF;
}

void TestConversions::stringToColor()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    try {
        QCOMPARE(StringToColor(text), expected);
    } catch (const AppError &e) {
        QFAIL(qPrintable(e.message()));
    }
}

void TestConversions::stringToColorRejectsJunk()
{
    try {
        StringToColor(QStringLiteral("junk"));
        QFAIL("no AppError raised");
    } catch (const AppError &e) {
        // A text that is neither a name nor a number gives the same message as StrToInt().
        QCOMPARE(e.message(), QStringLiteral("'junk' is not a valid integer value"));
    }
}

void TestConversions::namedColorRoundTrip_data()
{
    QTest::addColumn<QString>("name");

    // Every name the settings file may hold; each must come back unchanged, so
    // no two names share a value and none is misspelt in either direction.
    const char *const names[] = {
        "clBlack",
        "clMaroon",
        "clGreen",
        "clOlive",
        "clNavy",
        "clPurple",
        "clTeal",
        "clGray",
        "clSilver",
        "clRed",
        "clLime",
        "clYellow",
        "clBlue",
        "clFuchsia",
        "clAqua",
        "clWhite",
        "clMoneyGreen",
        "clSkyBlue",
        "clCream",
        "clMedGray",
        "clScrollBar",
        "clBackground",
        "clActiveCaption",
        "clInactiveCaption",
        "clMenu",
        "clWindow",
        "clWindowFrame",
        "clMenuText",
        "clWindowText",
        "clCaptionText",
        "clActiveBorder",
        "clInactiveBorder",
        "clAppWorkSpace",
        "clHighlight",
        "clHighlightText",
        "clBtnFace",
        "clBtnShadow",
        "clGrayText",
        "clBtnText",
        "clInactiveCaptionText",
        "clBtnHighlight",
        "cl3DDkShadow",
        "cl3DLight",
        "clInfoText",
        "clInfoBk",
        "clHotLight",
        "clGradientActiveCaption",
        "clGradientInactiveCaption",
        "clMenuHighlight",
        "clMenuBar",
        "clNone",
        "clDefault",
    };
    for (const char *name : names)
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestConversions::namedColorRoundTrip()
{
    QFETCH(QString, name);
    // The order matters: going from name to value and back also fails when two names share a
    // value, since one value can be written with one name only.
    QCOMPARE(ColorToString(StringToColor(name)), name);
}

void TestConversions::qColorRoundTrip()
{
    // $00BBGGRR: red is the lowest byte.
    const TColor color = 0x00123456;
    const QColor q = toQColor(color);
    QCOMPARE(q.red(), 0x56);
    QCOMPARE(q.green(), 0x34);
    QCOMPARE(q.blue(), 0x12);
    QCOMPARE(fromQColor(q), color);
    // Qt::red is (255, 0, 0), so only the lowest byte is set.
    QCOMPARE(fromQColor(QColor(Qt::red)), Colors::clRed);
}

void TestConversions::systemColoursTakeThePalettes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("role");
    // Group and role pass through the table as plain integers, and the test casts them back to the
    // QPalette enums.
    QTest::newRow("clBtnFace") << "clBtnFace" << int(QPalette::Active) << int(QPalette::Button);
    QTest::newRow("clWindow") << "clWindow" << int(QPalette::Active) << int(QPalette::Base);
    QTest::newRow("clWindowText") << "clWindowText" << int(QPalette::Active) << int(QPalette::Text);
    QTest::newRow("clHighlight") << "clHighlight" << int(QPalette::Active)
                                 << int(QPalette::Highlight);
    // The only row that reads the Disabled group; the role is the same as for clWindowText.
    QTest::newRow("clGrayText") << "clGrayText" << int(QPalette::Disabled) << int(QPalette::Text);
    QTest::newRow("clInfoBk") << "clInfoBk" << int(QPalette::Active) << int(QPalette::ToolTipBase);
}

void TestConversions::systemColoursTakeThePalettes()
{
    QFETCH(QString, name);
    QFETCH(int, group);
    QFETCH(int, role);
    // A palette unlike any default, so no colour matches by chance.
    QPalette palette;
    palette.setColor(QPalette::ColorGroup(group), QPalette::ColorRole(role), QColor(12, 34, 56));
    // The palette has to be in place before the colour is resolved, because a system colour takes
    // its value from the application's current palette.
    QGuiApplication::setPalette(palette);
    const TColor color = StringToColor(name);
    QCOMPARE(toQColor(color), QColor(12, 34, 56));
    // 12, 34 and 56 are 0x0C, 0x22 and 0x38. With red in the lowest byte and blue in the third,
    // that is 0x38220C.
    QCOMPARE(ColorToRGB(color), TColor(0x38220C));
    // The name itself stays what it was.
    QCOMPARE(ColorToString(color), name);
    // A default-constructed palette drops the one set above, so the next row starts from the usual
    // colours.
    QGuiApplication::setPalette(QPalette());
}

QTEST_MAIN(TestConversions)
#include "tst_conversions.moc"
