#include "appicon.h"

#include <QImageReader>
#include <QPixmap>
#include <initializer_list>

namespace {

QIcon iconOfSizes(std::initializer_list<int> sizes)
{
    QIcon icon;
    for (const int size : sizes) {
        // Read as PNG without guessing: a guess asks each image plugin, the
        // SVG one among them, whether it reads the file, and so loads them.
        QImageReader reader(QStringLiteral(":/icons/velto-horix-%1.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}

} // namespace

QIcon applicationIcon()
{
    // The sizes rendered, from src/app/CMakeLists.txt.
    return iconOfSizes({VH_ICON_SIZES});
}

QIcon clockWindowIcon()
{
    return iconOfSizes({16, 32});
}
