/*
 * Checks how a stored font is converted for display, how a font chosen in the dialog is converted
 * back, and how the dialog reacts to its buttons and keys. pickFont() does not return until the
 * dialog is closed, so a timer started beforehand does its work while the dialog is open: it notes
 * the font shown and then gives the answer. Family names depend on the fonts installed, so
 * expected names are looked up with drawnFamily() where a substitute may be drawn.
 */
#include "colorbox.h"
#include "fontpicker.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>
#include <QTest>
#include <QTimer>

namespace {

// A stored font whose name fontconfig substitutes, in bold, as the numbers
// of the face are stored and drawn.
CanvasFont storedTahoma()
{
    CanvasFont font;
    font.Name = QStringLiteral("Tahoma");
    font.Size = 20;
    font.Color = Colors::clRed;
    font.Bold = true;
    return font;
}

// QFontInfo gives the family really used for a name, while QFont::family() only repeats the name
// that was asked for.
QString drawnFamily(const QString &name)
{
    return QFontInfo(QFont(name)).family();
}

// The family list of the open font dialog.
QListView *familyList(QWidget *dialog)
{
    // A font dialog has several lists, so the right one is recognised by its content: it must
    // contain the family drawn for Tahoma. A list with another kind of model gives a null cast and
    // is skipped. The result is null if no list matches.
    for (QListView *list : dialog->findChildren<QListView *>()) {
        const auto *entries = qobject_cast<QStringListModel *>(list->model());
        if (entries && entries->stringList().contains(drawnFamily(QStringLiteral("Tahoma"))))
            return list;
    }
    return nullptr;
}

} // namespace

class TestFontPicker : public QObject
{
    Q_OBJECT

private slots:
    // Previews show a stored size of 0 as the canvas draws it: at the default size.
    void pointFontSizes_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("points");
        QTest::newRow("as stored") << 14 << 14;
        // A size of 0 must not reach QFont, which accepts only point sizes above 0.
        QTest::newRow("0 is the default") << 0 << int(CanvasFont::DefaultSize);
    }

    void pointFontSizes()
    {
        QFETCH(int, size);
        CanvasFont font = storedTahoma();
        font.Size = size;
        QTEST(toPointFont(font).pointSize(), "points");
    }

    void chosenFontKeepsTheStoredNameOfAnUntouchedFamily_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("chosenFamily");
        QTest::addColumn<bool>("chosenBold");
        QTest::addColumn<int>("chosenSize");
        QTest::addColumn<QString>("name");
        const QString tahoma = QStringLiteral("Tahoma");
        const QString serif = drawnFamily(QStringLiteral("Times New Roman"));
        // The dialog returns the family that is drawn, not the stored name. When that is the
        // family the stored name is drawn with, the choice counts as untouched and "Tahoma" is
        // kept.
        QTest::newRow("untouched") << tahoma << drawnFamily(tahoma) << true << 20 << tahoma;
        QTest::newRow("style and size changed")
            << tahoma << drawnFamily(tahoma) << false << 14 << tahoma;
        // Here the family differs from the one drawn for Tahoma, so the chosen name replaces the
        // stored one.
        QTest::newRow("another family") << tahoma << serif << true << 20 << serif;
        QTest::newRow("installed name") << serif << serif << true << 20 << serif;
    }

    void chosenFontKeepsTheStoredNameOfAnUntouchedFamily()
    {
        QFETCH(QString, stored);
        QFETCH(QString, chosenFamily);
        QFETCH(bool, chosenBold);
        QFETCH(int, chosenSize);
        QFETCH(QString, name);
        CanvasFont current = storedTahoma();
        current.Name = stored;
        QFont chosen(chosenFamily);
        chosen.setPointSize(chosenSize);
        chosen.setBold(chosenBold);

        // A QFont carries no colour, so the colour is passed separately. Blue differs from the red
        // in current, which shows that the argument wins over the stored colour.
        const CanvasFont result = fromDialogFont(chosen, current, Colors::clBlue);

        QCOMPARE(result.Name, name);
        QCOMPARE(result.Bold, chosenBold);
        QCOMPARE(result.Size, chosenSize);
        QCOMPARE(result.Color, Colors::clBlue);
    }

    // The dialog itself, answered as the user answers it.
    void dialogOpensOnTheDrawnFontAndAnswers_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("OK") << "ok" << true;
        QTest::newRow("Return in the family list") << "return" << true;
        QTest::newRow("Escape in the family list") << "escape" << false;
        QTest::newRow("Cancel") << "cancel" << false;
    }

    void dialogOpensOnTheDrawnFontAndAnswers()
    {
        QFETCH(QString, answer);
        QFETCH(bool, accepted);
        QFont shown;
        bool listed = false;
        bool stillOpen = false;
        // A timer of 0 fires once an event loop runs, and that is the dialog's own loop inside
        // pickFont(). It has to be started before that call, which blocks.
        QTimer::singleShot(0, this, [&] {
            QWidget *dialog = QApplication::activeModalWidget();
            QVERIFY(dialog);
            shown = dialog->findChild<QFontDialog *>()->currentFont();
            QListView *families = familyList(dialog);
            listed = families != nullptr;
            // Only direct children are searched, because the QFontDialog inside this dialog can
            // have a button box of its own.
            auto *buttons =
                dialog->findChild<QDialogButtonBox *>(QString(), Qt::FindDirectChildrenOnly);
            if (answer == QLatin1String("ok"))
                buttons->button(QDialogButtonBox::Ok)->click();
            else if (answer == QLatin1String("cancel"))
                buttons->button(QDialogButtonBox::Cancel)->click();
            else if (families)
                QTest::keyClick(families, answer == QLatin1String("return") ? Qt::Key_Return
                                                                            : Qt::Key_Escape);
            // A dialog the key did not close is closed here, so the test ends.
            QTimer::singleShot(200, dialog, [&stillOpen, dialog] {
                // Visibility is read before reject(), which hides the dialog. The dialog is also
                // the timer's context, so if it is destroyed within the 200 ms this does not run
                // and stillOpen stays false.
                stillOpen = dialog->isVisible();
                static_cast<QDialog *>(dialog)->reject();
            });
        });

        const std::optional<CanvasFont> picked = pickFont(storedTahoma(), nullptr);

        QVERIFY(listed);
        // Without this check, a key that did nothing would look like a cancel, because the late
        // reject() also ends the dialog without a font.
        QVERIFY(!stillOpen);
        QCOMPARE(picked.has_value(), accepted);
        QCOMPARE(shown.family(), drawnFamily(QStringLiteral("Tahoma")));
        QVERIFY(shown.bold());
        // The optional holds a font only after an accepted answer. Accepting without a change must
        // give back the stored font, with the name "Tahoma" and not its substitute.
        if (accepted)
            QCOMPARE(*picked, storedTahoma());
    }
};

QTEST_MAIN(TestFontPicker)
#include "tst_fontpicker.moc"
