/*
 * Brings copies of the shipped .ts files up to date by running lupdate over the program's sources,
 * then checks the messages in them. initTestCase() runs once before the tests and gathers the
 * messages of all the files in m_messages, where everyTextIsTranslatedAndInSync() looks for texts
 * that are untranslated, outdated or out of step in placeholders and accelerator marks. The
 * helpers that count those have a test of their own, and the compiled translation is loaded by
 * locale to see which languages find it.
 */
#include <QDir>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>

namespace {

struct Message
{
    QString file;
    QString context;
    QString source;
    QString translation;
    QString type; // "unfinished", "vanished", "obsolete" or empty
};

// Walks the XML once. A context's name comes before its messages, so the last name read applies to
// each message until the next one. An unreadable or malformed file ends the whole run through
// qFatal().
QList<Message> readMessages(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    QList<Message> messages;
    QXmlStreamReader xml(&file);
    QString context;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            Message message{QFileInfo(path).fileName(), context, {}, {}, {}};
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("source")) {
                    message.source = xml.readElementText();
                } else if (xml.name() == QLatin1String("translation")) {
                    // The attributes have to be read first, because readElementText() moves the
                    // reader on to the closing tag.
                    message.type = xml.attributes().value(QLatin1String("type")).toString();
                    message.translation = xml.readElementText();
                } else {
                    xml.skipCurrentElement();
                }
            }
            messages << message;
        }
    }
    // atEnd() is also true after a parse error, so without this check a broken file would pass as
    // a shorter one.
    if (xml.hasError())
        qFatal("%s: %s", qPrintable(path), qPrintable(xml.errorString()));
    return messages;
}

// The %1..%9 a text holds, each once, in order.
QList<int> placeholders(const QString &text)
{
    // Takes a single digit, so "%10" counts as 1. For "%2 (%1), %2" the matches 2, 1, 2 become 1,
    // 2, which lets a translation reorder or repeat its placeholders and still compare equal to
    // the source.
    static const QRegularExpression marker(QStringLiteral("%([1-9])"));
    QList<int> found;
    for (const QRegularExpressionMatch &match : marker.globalMatch(text)) {
        const int number = match.captured(1).toInt();
        if (!found.contains(number))
            found << number;
    }
    std::sort(found.begin(), found.end());
    return found;
}

// Accelerator marks; "&&" is a literal ampersand.
int accelerators(const QString &text)
{
    int count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'&')
            continue;
        // Skipping the second of a pair keeps it from being read as a mark. In "&&&" the first two
        // make a literal ampersand and the third counts, giving 1. A lone mark at the very end of
        // the text counts too.
        if (i + 1 < text.size() && text[i + 1] == u'&')
            ++i;
        else
            ++count;
    }
    return count;
}

} // namespace

class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    // The shipped files, brought up to date with the sources as lupdate
    // would: a text added to the program comes in unfinished, one gone from
    // it comes in vanished, and either fails below.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const QStringList shipped =
            QDir(QStringLiteral(VH_TS_DIR)).entryList({QStringLiteral("*.ts")}, QDir::Files);
        QVERIFY2(!shipped.isEmpty(), "no translations");
        for (const QString &name : shipped) {
            const QString copy = m_dir.filePath(name);
            QVERIFY(QFile::copy(QDir(QStringLiteral(VH_TS_DIR)).filePath(name), copy));
            // QFile::copy() carries the permissions over, so the copy of a read-only file would
            // refuse lupdate's changes.
            QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
            QProcess lupdate;
            lupdate.start(QStringLiteral(VH_LUPDATE),
                          {QStringLiteral("-silent"), QStringLiteral("-locations"),
                           QStringLiteral("none"), QStringLiteral(VH_SOURCE_DIR),
                           QStringLiteral("-ts"), copy});
            QVERIFY(lupdate.waitForFinished(60000));
            QVERIFY2(lupdate.exitCode() == 0, lupdate.readAllStandardError().constData());
            m_messages << readMessages(copy);
        }
    }

    void checksCountWhatTheyShould_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("accelerators");
        QTest::addColumn<QList<int>>("placeholders");
        QTest::newRow("none") << QStringLiteral("Cancel") << 0 << QList<int>{};
        QTest::newRow("one") << QStringLiteral("Se&ttings") << 1 << QList<int>{};
        QTest::newRow("literal") << QStringLiteral("Analog && Digital") << 0 << QList<int>{};
        QTest::newRow("literal then mark") << QStringLiteral("Tarih &&& Saat") << 1 << QList<int>{};
        QTest::newRow("placeholders out of order")
            << QStringLiteral("%2 (%1), %2") << 0 << QList<int>{1, 2};
        QTest::newRow("percent sign") << QStringLiteral("100% %1") << 0 << QList<int>{1};
    }

    void checksCountWhatTheyShould()
    {
        QFETCH(QString, text);
        QFETCH(int, accelerators);
        QFETCH(QList<int>, placeholders);
        // The fetched locals have the same names as the functions and hide them, hence the leading
        // colons.
        QCOMPARE(::accelerators(text), accelerators);
        QCOMPARE(::placeholders(text), placeholders);
    }

    void everyTextIsTranslatedAndInSync()
    {
        QVERIFY(!m_messages.isEmpty());
        QStringList faults;
        for (const Message &message : std::as_const(m_messages)) {
            // This form of arg() fills all the markers in one pass, so a "%1" inside the source
            // text stays as it is.
            const QString where = QStringLiteral("%1, %2, \"%3\": ")
                                      .arg(message.file, message.context, message.source);
            // The type is looked at before the text, since an unfinished or vanished message needs
            // no further check. Each message gives at most one fault, and the faults are gathered
            // so that one run lists them all.
            if (message.type == QLatin1String("vanished") ||
                message.type == QLatin1String("obsolete"))
                faults << where + QStringLiteral("no longer in the sources");
            else if (message.type == QLatin1String("unfinished"))
                faults << where + QStringLiteral("not translated, or new in the sources");
            else if (message.translation.isEmpty())
                faults << where + QStringLiteral("empty translation");
            else if (placeholders(message.translation) != placeholders(message.source))
                faults << where + QStringLiteral("placeholders differ");
            else if (accelerators(message.translation) != accelerators(message.source))
                faults << where + QStringLiteral("accelerators differ");
        }
        for (const QString &fault : faults)
            qWarning().noquote() << fault;
        QVERIFY2(faults.isEmpty(), "see the warnings above");
    }

    // The compiled file is found by the locale's name, as the program looks
    // for it, and only for that language.
    void compiledTranslationIsFoundByLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("found");
        // QTranslator drops the territory when no file has the full name, so tr_CY can be served
        // by a file for tr. With English or C, load() has to fail.
        QTest::newRow("tr_TR") << QStringLiteral("tr_TR") << true;
        QTest::newRow("tr_CY") << QStringLiteral("tr_CY") << true;
        QTest::newRow("en_US") << QStringLiteral("en_US") << false;
        QTest::newRow("C") << QStringLiteral("C") << false;
    }

    void compiledTranslationIsFoundByLocale()
    {
        QFETCH(QString, locale);
        QFETCH(bool, found);
        QTranslator translator;
        QCOMPARE(translator.load(QLocale(locale), QStringLiteral("velto-horix"),
                                 QStringLiteral("_"), QStringLiteral(VH_QM_DIR)),
                 found);
        // The accelerator moves from x to k, but both texts hold one mark, which is what the
        // comparison of counts asks for.
        if (found)
            QCOMPARE(translator.translate("TfrmHorix", "E&xit"), QStringLiteral("Çı&kış"));
    }

private:
    QTemporaryDir m_dir;
    QList<Message> m_messages;
};

QTEST_GUILESS_MAIN(TestTranslations)
#include "tst_translations.moc"
