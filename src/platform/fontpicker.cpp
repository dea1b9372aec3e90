#include "fontpicker.h"

#include "colorbox.h"
#include "windowstacking.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QFormLayout>
#include <QVBoxLayout>

QFont toPointFont(const CanvasFont &font)
{
    QFont result(font.Name);
    // Size 0 asks for the default size, as on the canvas.
    result.setPointSize(font.Size == 0 ? CanvasFont::DefaultSize : std::max(1, font.Size));
    result.setBold(font.Bold);
    result.setItalic(font.Italic);
    result.setUnderline(font.Underline);
    result.setStrikeOut(font.StrikeOut);
    return result;
}

CanvasFont fromPointFont(const QFont &font, TColor color)
{
    CanvasFont result;
    result.Name = font.family();
    result.Size = qRound(font.pointSizeF());
    result.Color = color;
    result.Bold = font.bold();
    result.Italic = font.italic();
    result.Underline = font.underline();
    result.StrikeOut = font.strikeOut();
    return result;
}

QFont dialogFont(const CanvasFont &font)
{
    QFont result = toPointFont(font);
    result.setFamily(QFontInfo(result).family());
    return result;
}

CanvasFont fromDialogFont(const QFont &chosen, const CanvasFont &current, TColor color)
{
    CanvasFont result = fromPointFont(chosen, color);
    if (chosen.family() == dialogFont(current).family())
        result.Name = current.Name;
    return result;
}

std::optional<CanvasFont> pickFont(const CanvasFont &current, QWidget *parent)
{
    QDialog dialog(parent);
    WindowStacking::followParent(&dialog);
    dialog.setWindowTitle(QObject::tr("Font"));
    auto *layout = new QVBoxLayout(&dialog);
    // The font dialog has no colour of its own: it is embedded with a colour box.
    auto *fonts = new QFontDialog(&dialog);
    fonts->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    fonts->setWindowFlags(Qt::Widget);
    fonts->setCurrentFont(dialogFont(current));
    // Return in its lists accepts the embedded dialog and Escape rejects it:
    // both answer for the whole dialog, which would otherwise stay open
    // without its font chooser.
    QObject::connect(fonts, &QDialog::accepted, &dialog, &QDialog::accept);
    QObject::connect(fonts, &QDialog::rejected, &dialog, &QDialog::reject);
    layout->addWidget(fonts);
    auto *colourRow = new QFormLayout;
    auto *colour = new ColorBox(&dialog);
    colour->setSelected(current.Color);
    colourRow->addRow(QObject::tr("Colour:"), colour);
    layout->addLayout(colourRow);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return fromDialogFont(fonts->currentFont(), current, colour->selected());
}
