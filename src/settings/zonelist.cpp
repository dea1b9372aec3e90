/*
 * Lays out up to four rows of a zone field, a label field and a Remove button, with a picture of
 * the resulting panel below. The four rows are built once, and adding or removing only changes how
 * many show and which texts they hold. Typing in a field, or changing its text from code, emits
 * edited() and redraws the preview from the caller's settings with the rows' texts laid over them.
 * The caller fills the fields first and then calls showFilledRows(), since filling them alone
 * reveals no row.
 */
#include "zonelist.h"

#include "apperror.h"
#include "pagewidgets.h"
#include "settingspages.h"

#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QStringListModel>
#include <QTimeZone>

#include <algorithm>
#include <vector>

using namespace PageWidgets;

namespace {

// The designed places: the rows' top and pitch, the columns' x and widths.
constexpr int firstRowTop = 26;
constexpr int rowPitch = 27;
constexpr int zoneX = 10, zoneWidth = 280;
constexpr int labelX = 300, labelWidth = 170;
constexpr int removeX = 480, removeWidth = 90;
// With four rows the Add button stands at 26 + 4 * 27 + 2 = 136 and ends at 161, just clear of the
// Preview heading at 192 - 16 = 176.
constexpr int previewTop = 192;
constexpr QSize previewSize(561, 175);

// Control names, row by row, as the keys' rows hold them.
constexpr std::array<const char *, ZoneList::rowCount> zoneNames{"edtZone1", "edtZone2", "edtZone3",
                                                                 "edtZone4"};
constexpr std::array<const char *, ZoneList::rowCount> labelNames{"edtZoneLabel1", "edtZoneLabel2",
                                                                  "edtZoneLabel3", "edtZoneLabel4"};

// The zones' rows of the panel, in the order of the list.
std::vector<const DigitalLineRow *> zoneLineRows()
{
    std::vector<const DigitalLineRow *> rows;
    for (const DigitalLineRow &row : digitalLineRows) {
        // zone is a pointer to a member of ClockSettings, null in the panel's rows that show no
        // other time zone.
        if (row.zone)
            rows.push_back(&row);
    }
    // storeRows() indexes this result by row number, so the table must hold exactly as many zone
    // rows as the list has.
    Q_ASSERT(rows.size() == ZoneList::rowCount);
    return rows;
}

// Finds a zone by any part of its name, with the city's words apart, and
// puts the zone's own name in the field.
class ZoneCompleter : public QCompleter
{
public:
    explicit ZoneCompleter(QObject *parent)
        : QCompleter(parent)
    {
        QStringList shown;
        for (const QByteArray &id : QTimeZone::availableTimeZoneIds())
            shown << shownZoneName(QString::fromLatin1(id));
        setModel(new QStringListModel(shown, this));
        setCaseSensitivity(Qt::CaseInsensitive);
        setFilterMode(Qt::MatchContains);
        setCompletionMode(QCompleter::PopupCompletion);
        setMaxVisibleItems(12);
    }

    // The typed text is brought to the form the model lists, so that a zone's own name finds its
    // entry too. The model is flat, hence a single element.
    QStringList splitPath(const QString &path) const override { return {shownZoneName(path)}; }
    QString pathFromIndex(const QModelIndex &index) const override
    {
        return zoneIdOf(QCompleter::pathFromIndex(index));
    }
};

} // namespace

ZoneList::ZoneList(std::function<ClockSettings()> shown, QWidget *parent)
    : QWidget(parent)
    , m_shown(std::move(shown))
{
    buildRows();
    nameRows();
    connectRows();
    showRows(0);
}

void ZoneList::buildRows()
{
    label(this, tr("Time Zone"), zoneX, 8, sectionFont, Colors::clBlue);
    label(this, tr("Label"), labelX, 8, sectionFont, Colors::clBlue);
    // One completer serves all four fields, so the zone names are listed once. Its parent is the
    // list, not a field, so no field deletes it.
    auto *completer = new ZoneCompleter(this);
    for (int row = 0; row < rowCount; ++row) {
        const int top = firstRowTop + row * rowPitch;
        zones[row] = place(new QLineEdit(this), zoneX, top, zoneWidth, 21);
        zones[row]->setCompleter(completer);
        zones[row]->setPlaceholderText(tr("Type a city or a zone"));
        labels[row] = place(new QLineEdit(this), labelX, top, labelWidth, 21);
        removers[row] =
            placeButton(new QPushButton(tr("Remove"), this), removeX, top - 1, removeWidth, 23);
    }
    btnZoneAdd = placeButton(new QPushButton(tr("Add"), this), zoneX,
                             firstRowTop + rowCount * rowPitch + 2, removeWidth, 25);
    label(this, tr("Preview"), 8, previewTop - 16, headingFont);
    lblZonePreview =
        place(new QLabel(this), 8, previewTop, previewSize.width(), previewSize.height());
    lblZonePreview->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void ZoneList::nameRows()
{
    for (int row = 0; row < rowCount; ++row) {
        bindSetting(zones[row], zoneNames[row]);
        bindSetting(labels[row], labelNames[row]);
        removers[row]->setObjectName(QStringLiteral("btnZoneRemove%1").arg(row + 1));
        //: %1 is the row's number, from 1 to 4.
        removers[row]->setAccessibleName(tr("Remove Time Zone %1").arg(row + 1));
    }
    PageWidgets::nameControls({{btnZoneAdd, "btnZoneAdd"}, {lblZonePreview, "lblZonePreview"}});
    nameForAssistiveTechnology(
        {{btnZoneAdd, tr("Add Time Zone")}, {lblZonePreview, tr("Time Zones, Preview")}});
}

void ZoneList::connectRows()
{
    for (int row = 0; row < rowCount; ++row) {
        // A zone chosen for a row without a label names it by its city.
        connect(zones[row]->completer(), qOverload<const QString &>(&QCompleter::activated), this,
                [this, row] {
                    // The shared completer runs this handler for all four rows. Its widget is the
                    // field being completed, which singles out the row; a label already typed is
                    // kept.
                    if (zones[row]->completer()->widget() == zones[row] &&
                        labels[row]->text().isEmpty())
                        labels[row]->setText(cityOf(zones[row]->text()));
                });
        for (QLineEdit *field : {zones[row], labels[row]}) {
            connect(field, &QLineEdit::textChanged, this, [this] {
                emit edited();
                refreshPreview();
            });
        }
        connect(removers[row], &QPushButton::clicked, this, [this, row] { removeRow(row); });
    }
    connect(btnZoneAdd, &QPushButton::clicked, this, &ZoneList::btnZoneAddClick);
}

// Hidden rows keep their texts. The Add button follows the last visible row: with two rows it
// moves to 26 + 2 * 27 + 2 = 82.
void ZoneList::showRows(int count)
{
    m_rowsShown = count;
    for (int row = 0; row < rowCount; ++row) {
        for (QWidget *control :
             {static_cast<QWidget *>(zones[row]), static_cast<QWidget *>(labels[row]),
              static_cast<QWidget *>(removers[row])})
            control->setVisible(row < count);
    }
    btnZoneAdd->move(zoneX, firstRowTop + count * rowPitch + 2);
    btnZoneAdd->setEnabled(count < rowCount);
}

void ZoneList::showFilledRows()
{
    int filled = 0;
    for (int row = 0; row < rowCount; ++row) {
        // The last row in use decides, so empty rows above it show as well: with only the third
        // filled, three rows show.
        if (!zones[row]->text().isEmpty() || !labels[row]->text().isEmpty())
            filled = row + 1;
    }
    showRows(filled);
}

void ZoneList::btnZoneAddClick()
{
    if (m_rowsShown == rowCount)
        return;
    showRows(m_rowsShown + 1);
    // showRows() has already raised the count, so the new row is the last one: going from two to
    // three focuses zones[2].
    zones[m_rowsShown - 1]->setFocus();
}

void ZoneList::removeRow(int row)
{
    // The rows below move up, so that the lines keep their order.
    for (int below = row; below + 1 < rowCount; ++below) {
        // Going downwards, each row is read before it is overwritten. Each text that changes emits
        // edited(), so one removal can emit it several times.
        zones[below]->setText(zones[below + 1]->text());
        labels[below]->setText(labels[below + 1]->text());
    }
    // Without this the last row would remain as a copy of the one above it.
    zones[rowCount - 1]->clear();
    labels[rowCount - 1]->clear();
    showRows(std::max(0, m_rowsShown - 1));
    // The focus goes on down the list, or to Add past its end.
    QWidget *next = row < m_rowsShown ? static_cast<QWidget *>(zones[row]) : btnZoneAdd;
    // With row 1 of three removed, two remain and the focus goes to zones[1], now holding the
    // former row 2; with row 2 removed it goes to Add. A disabled parent makes isEnabled() false
    // as well.
    if (next->isEnabled())
        next->setFocus();
}

void ZoneList::storeRows(ClockSettings &settings) const
{
    const std::vector<const DigitalLineRow *> rows = zoneLineRows();
    for (int row = 0; row < rowCount; ++row) {
        // Hidden and empty rows are written too, which clears a removed zone from the settings.
        settings.*rows[row]->zone = zones[row]->text().trimmed();
        settings.*rows[row]->label = labels[row]->text().trimmed();
    }
}

void ZoneList::refreshPreview()
{
    // Nothing is drawn while the page is hidden; showEvent() catches up.
    if (!isVisible() || !m_picture)
        return;
    ClockSettings settings = m_shown();
    storeRows(settings);
    const qreal ratio = devicePixelRatioF();
    QImage picture;
    try {
        picture = m_picture(settings, m_now(), ratio);
    } catch (const AppError &) {
        // A number that does not convert is told at the save; until then
        // there is no panel to show.
        lblZonePreview->clear();
        return;
    }
    // Too large for the page, the panel shows whole, smaller.
    const QSize room = previewSize * ratio;
    // Both sizes are in device pixels: at a ratio of 2 the room is 1122x350, so a 2244x350 picture
    // shrinks to 1122x175. Smaller pictures are not enlarged.
    if (picture.width() > room.width() || picture.height() > room.height())
        picture = picture.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Set after the scaling, this makes those 1122 pixels take up 561 on the page.
    picture.setDevicePixelRatio(ratio);
    lblZonePreview->setPixmap(QPixmap::fromImage(picture));
}

void ZoneList::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    refreshPreview();
}
