#include "fontpicker.h"

#include "colorbox.h"
#include "windowstacking.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QVBoxLayout>

QFont toPointFont(const CanvasFont &font)
{
    QFont result(font.Name);
    result.setPointSize(std::max(1, font.Size));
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

std::optional<CanvasFont> pickFont(const CanvasFont &current, QWidget *parent)
{
    QDialog dialog(parent);
    WindowStacking::followParent(&dialog);
    dialog.setWindowTitle(QObject::tr("Font"));
    auto *layout = new QVBoxLayout(&dialog);
    // The font dialog has no colour of its own: it is embedded with a colour box.
    auto *fonts = new QFontDialog(toPointFont(current), &dialog);
    fonts->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    fonts->setWindowFlags(Qt::Widget);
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
    return fromPointFont(fonts->currentFont(), colour->selected());
}
