#include "colorbox.h"

#include "windowstacking.h"

#include <QColorDialog>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QStandardItemModel>
#include <QStyleOptionComboBox>

#include <array>

namespace {

struct ListedColor
{
    const char *name;
    TColor value;
};

// The colours the box lists, in the order shown.
constexpr std::array<ListedColor, 20> listedColors{{
    {QT_TRANSLATE_NOOP("ColorBox", "Black"), 0x000000},
    {QT_TRANSLATE_NOOP("ColorBox", "Maroon"), 0x000080},
    {QT_TRANSLATE_NOOP("ColorBox", "Green"), 0x008000},
    {QT_TRANSLATE_NOOP("ColorBox", "Olive"), 0x008080},
    {QT_TRANSLATE_NOOP("ColorBox", "Navy"), 0x800000},
    {QT_TRANSLATE_NOOP("ColorBox", "Purple"), 0x800080},
    {QT_TRANSLATE_NOOP("ColorBox", "Teal"), 0x808000},
    {QT_TRANSLATE_NOOP("ColorBox", "Gray"), 0x808080},
    {QT_TRANSLATE_NOOP("ColorBox", "Silver"), 0xC0C0C0},
    {QT_TRANSLATE_NOOP("ColorBox", "Red"), 0x0000FF},
    {QT_TRANSLATE_NOOP("ColorBox", "Lime"), 0x00FF00},
    {QT_TRANSLATE_NOOP("ColorBox", "Yellow"), 0x00FFFF},
    {QT_TRANSLATE_NOOP("ColorBox", "Blue"), 0xFF0000},
    {QT_TRANSLATE_NOOP("ColorBox", "Fuchsia"), 0xFF00FF},
    {QT_TRANSLATE_NOOP("ColorBox", "Aqua"), 0xFFFF00},
    {QT_TRANSLATE_NOOP("ColorBox", "White"), 0xFFFFFF},
    {QT_TRANSLATE_NOOP("ColorBox", "Money Green"), 0xC0DCC0},
    {QT_TRANSLATE_NOOP("ColorBox", "Sky Blue"), 0xF0CAA6},
    {QT_TRANSLATE_NOOP("ColorBox", "Cream"), 0xF0FBFF},
    {QT_TRANSLATE_NOOP("ColorBox", "Medium Gray"), 0xA4A0A0},
}};

constexpr int listedCount = static_cast<int>(listedColors.size());
constexpr int colorRole = Qt::UserRole;

// The custom entry, when there is one, sits between the listed colours and
// "Custom...", which is always last.
constexpr int customEntryIndex = listedCount;

QIcon swatch(TColor color, const QSize &size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    const QRect box(0, 1, size.width() - 1, size.height() - 3);
    painter.fillRect(box, toQColor(color));
    painter.setPen(QColor(64, 64, 64));
    painter.drawRect(box);
    return QIcon(pixmap);
}

} // namespace

ColorBox::ColorBox(QWidget *parent)
    : QComboBox(parent)
    , m_picker([](TColor current, QWidget *dialogParent) -> std::optional<TColor> {
        QColorDialog dialog(toQColor(current), dialogParent);
        WindowStacking::followParent(&dialog);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return fromQColor(dialog.selectedColor());
    })
{
    const QColor navy = toQColor(Colors::clNavy);
    // The closed box draws its label with ButtonText (Text when editable); the
    // list takes the colour from each item.
    QPalette pal = palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(group, QPalette::ButtonText, navy);
        pal.setColor(group, QPalette::Text, navy);
    }
    setPalette(pal);

    m_updating = true;
    for (const auto &entry : listedColors) {
        addItem(swatch(entry.value, iconSize()), tr(entry.name), entry.value);
        setItemData(count() - 1, navy, Qt::ForegroundRole);
    }
    addItem(tr("Custom..."));
    setItemData(count() - 1, navy, Qt::ForegroundRole);
    setCurrentIndex(0);
    m_updating = false;
    m_color = listedColors.front().value;

    connect(this, &QComboBox::currentIndexChanged, this, &ColorBox::onCurrentIndexChanged);
}

TColor ColorBox::selected() const
{
    return m_color;
}

void ColorBox::setSelected(TColor color)
{
    int index = entryIndexOf(color);
    if (index < 0)
        index = showCustomEntry(color);
    selectIndexQuietly(index);
    commit(color);
}

void ColorBox::setCustomColorPicker(CustomColorPicker picker)
{
    m_picker = std::move(picker);
}

QSize ColorBox::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    // Six digits measured together: they run wider than six times one
    // digit's rounded advance.
    int text = 0;
    for (const QChar digit : QStringLiteral("0123456789ABCDEF"))
        text = std::max(text, metrics.horizontalAdvance(QStringLiteral("$00") + QString(6, digit)));
    for (int i = 0; i < count(); ++i)
        text = std::max(text, metrics.horizontalAdvance(itemText(i)));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The frame and the arrow take the same room at any width; the style draws
    // the text after the swatch and its gap, one pixel in from each side.
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    const int chrome = option.rect.width() - field.width();
    return {chrome + iconSize().width() + 4 + 1 + text + 1, QComboBox::sizeHint().height()};
}

template<class Step> void ColorBox::stepPastCustom(Step step)
{
    // QComboBox steps over disabled entries, so "Custom..." is disabled while
    // the box steps and enabled again for the list.
    QStandardItem *custom = qobject_cast<QStandardItemModel *>(model())->item(count() - 1);
    custom->setEnabled(false);
    step();
    custom->setEnabled(true);
}

void ColorBox::keyPressEvent(QKeyEvent *event)
{
    stepPastCustom([this, event] { QComboBox::keyPressEvent(event); });
}

void ColorBox::wheelEvent(QWheelEvent *event)
{
    stepPastCustom([this, event] { QComboBox::wheelEvent(event); });
}

void ColorBox::onCurrentIndexChanged(int index)
{
    if (m_updating || index < 0)
        return;
    if (index == count() - 1) {
        pickCustomColor();
        return;
    }
    commit(itemData(index, colorRole).value<TColor>());
}

void ColorBox::pickCustomColor()
{
    const std::optional<TColor> picked = m_picker ? m_picker(m_color, this) : std::nullopt;
    // The previous colour always has an entry, so a cancel can go back to it.
    setSelected(picked.value_or(m_color));
}

int ColorBox::entryIndexOf(TColor color) const
{
    const int colorEntries = count() - 1;
    for (int i = 0; i < colorEntries; ++i) {
        if (itemData(i, colorRole).value<TColor>() == color)
            return i;
    }
    return -1;
}

int ColorBox::showCustomEntry(TColor color)
{
    const bool present = count() > listedCount + 1;
    const bool wasUpdating = m_updating;
    m_updating = true;
    if (!present) {
        insertItem(customEntryIndex, QString());
        setItemData(customEntryIndex, toQColor(Colors::clNavy), Qt::ForegroundRole);
    }
    setItemText(customEntryIndex, ColorToString(color));
    setItemIcon(customEntryIndex, swatch(color, iconSize()));
    setItemData(customEntryIndex, color, colorRole);
    m_updating = wasUpdating;
    return customEntryIndex;
}

void ColorBox::selectIndexQuietly(int index)
{
    const bool wasUpdating = m_updating;
    m_updating = true;
    setCurrentIndex(index);
    m_updating = wasUpdating;
}

void ColorBox::commit(TColor color)
{
    if (color == m_color)
        return;
    m_color = color;
    emit colorChanged(color);
}
