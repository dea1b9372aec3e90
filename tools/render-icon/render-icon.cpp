// render-icon SVG OUTDIR SIZE...
//
// Renders SVG to OUTDIR/<name>-<size>.png for each SIZE, square and on a
// transparent ground, so the program carries ready pixels and need not load
// Qt's SVG code at start.

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: render-icon SVG OUTDIR SIZE...\n");
        return 2;
    }
    const QString source = QString::fromLocal8Bit(argv[1]);
    QSvgRenderer renderer(source);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "render-icon: cannot read %s\n", argv[1]);
        return 1;
    }
    const QString stem =
        QString::fromLocal8Bit(argv[2]) + u'/' + QFileInfo(source).completeBaseName() + u'-';
    for (int i = 3; i < argc; ++i) {
        bool ok = false;
        const int size = QString::fromLocal8Bit(argv[i]).toInt(&ok);
        if (!ok || size <= 0) {
            std::fprintf(stderr, "render-icon: not a size: %s\n", argv[i]);
            return 2;
        }
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter);
        painter.end();
        const QString target = stem + QString::number(size) + QStringLiteral(".png");
        if (!image.save(target)) {
            std::fprintf(stderr, "render-icon: cannot write %s\n", qPrintable(target));
            return 1;
        }
    }
    return 0;
}
