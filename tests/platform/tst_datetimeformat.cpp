/*
 * Checks the text that date and time patterns produce under different locales. Each row makes its
 * locale the default, formats one of two fixed moments, and then returns to the C locale.
 */
#include "datetimeformat.h"

#include <QLocale>
#include <QTest>

class TestDateTimeFormat : public QObject
{
    Q_OBJECT

private slots:
    void patterns_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("text");
        // 07 March 2026 09:05:04, or 16 December 2026 23:59:58 where the
        // pattern has a '|'.
        QTest::newRow("time") << "C"
                              << "hh:mm:ss"
                              << "09:05:04";
        QTest::newRow("date with the locale's separator") << "C"
                                                          << "dd/mm/yyyy"
                                                          << "07/03/2026";
        QTest::newRow("hyphens stay hyphens") << "de_DE"
                                              << "dd-mm-yyyy"
                                              << "07-03-2026";
        // A "/" stands for the locale's own date separator, so German gives dots, while the
        // hyphens in the row above are copied as they are.
        QTest::newRow("German date separator") << "de_DE"
                                               << "dd/mm/yyyy"
                                               << "07.03.2026";
        // The slash inside "AM/PM" is part of the marker and not a date separator.
        QTest::newRow("before noon") << "C"
                                     << "AM/PM"
                                     << "AM";
        // The "|" selects the evening moment and also appears in the output. The marker does not
        // switch hh to a 12-hour clock: 23 stays 23.
        QTest::newRow("evening time") << "C"
                                      << "hh:mm:ss|AM/PM"
                                      << "23:59:58|PM";
    }

    void patterns()
    {
        QFETCH(QString, locale);
        QFETCH(QString, pattern);
        // FormatDateTime() has no locale parameter, so the locale reaches it through the
        // process-wide default.
        QLocale::setDefault(QLocale(locale));
        const QDateTime moment = pattern.contains(u'|')
                                     ? QDateTime(QDate(2026, 12, 16), QTime(23, 59, 58))
                                     : QDateTime(QDate(2026, 3, 7), QTime(9, 5, 4));
        QTEST(FormatDateTime(pattern, moment), "text");
        QLocale::setDefault(QLocale::c());
    }
};

QTEST_GUILESS_MAIN(TestDateTimeFormat)
#include "tst_datetimeformat.moc"
