// The seven-segment display with any property values. The first line of the
// input holds up to 16 integers, blank-separated: DigitWidth, DigitHeight,
// SegmentSpacing, SegmentThickness, DotSize, Slant, DigitSpacing, the number
// of cells (0..64), the cells' point and colon bits, the canvas's width and
// height (0..300), the place x and y, and the three colours. The rest of the
// input is the text. Whatever the values, the display stays within its size
// limits, and painting covers exactly its box (clipped to the canvas) with its
// three colours and nothing else.
#include "canvas.h"
#include "fuzzcheck.h"
#include "segmentedleddisplay.h"

#include <array>
#include <charconv>

namespace {

constexpr int MaxCells = 64;
constexpr int MaxCanvas = 300;

// Blank-separated integers of any size, each taken modulo 2^32 as an int.
std::array<int, 16> numbers(const QByteArray &line)
{
    std::array<int, 16> values{};
    const QList<QByteArray> words = line.simplified().split(' ');
    for (qsizetype i = 0; i < words.size() && i < qsizetype(values.size()); ++i) {
        long long value = 0;
        std::from_chars(words[i].constData(), words[i].constData() + words[i].size(), value);
        values[i] = static_cast<int>(static_cast<std::uint32_t>(value));
    }
    return values;
}

int wrap(int value, int modulus)
{
    return static_cast<int>(static_cast<std::uint32_t>(value) %
                            static_cast<std::uint32_t>(modulus));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const qsizetype newline = input.indexOf('\n');
    const auto v = numbers(input.left(newline < 0 ? input.size() : newline));

    std::vector<SegmentedLedDisplay::Cell> cells(wrap(v[7], MaxCells + 1));
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const auto bits = static_cast<std::uint32_t>(v[8]) >> (2 * (i % 16));
        cells[i] = {(bits & 1) != 0, (bits & 2) != 0};
    }
    SegmentedLedDisplay display(cells);
    display.DigitWidth = v[0];
    display.DigitHeight = v[1];
    display.SegmentSpacing = v[2];
    display.SegmentThickness = v[3];
    display.DotSize = v[4];
    display.Slant = static_cast<std::uint8_t>(v[5]);
    display.DigitSpacing = v[6];
    display.Color = v[13];
    display.SegmentLitColor = v[14];
    display.SegmentUnlitColor = v[15];
    display.Text = newline < 0 ? QString() : QString::fromUtf8(input.mid(newline + 1));

    const QSize box = display.autoSize();
    FUZZ_CHECK(box.width() >= 0 && box.width() <= 16384);
    FUZZ_CHECK(box.height() >= 0 && box.height() <= 1000);

    // The canvas starts in a colour the display does not use.
    const QRgb own[] = {toQColor(display.Color).rgb(), toQColor(display.SegmentLitColor).rgb(),
                        toQColor(display.SegmentUnlitColor).rgb()};
    QRgb blank = qRgb(1, 2, 3);
    while (std::find(std::begin(own), std::end(own), blank) != std::end(own))
        blank += 1;
    Canvas canvas;
    canvas.setSize(wrap(v[9], MaxCanvas + 1), wrap(v[10], MaxCanvas + 1));
    canvas.Pen.Color = fromQColor(QColor(blank));
    canvas.Brush.setColor(canvas.Pen.Color);
    canvas.Rectangle(0, 0, canvas.width(), canvas.height());

    const int x = v[11];
    const int y = v[12];
    display.paint(canvas, x, y);
    const QImage &image = canvas.image();
    for (int row = 0; row < image.height(); ++row) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(row));
        for (int column = 0; column < image.width(); ++column) {
            const bool inside = static_cast<long long>(column) - x >= 0 &&
                                static_cast<long long>(column) - x < box.width() &&
                                static_cast<long long>(row) - y >= 0 &&
                                static_cast<long long>(row) - y < box.height();
            const QRgb pixel = line[column] | 0xFF000000u;
            if (inside)
                FUZZ_CHECK(std::find(std::begin(own), std::end(own), pixel) != std::end(own));
            else
                FUZZ_CHECK(pixel == (blank | 0xFF000000u));
        }
    }
    return 0;
}
