// Draws an SVG icon into a square PNG: RenderIcon <drawing.svg> <size> <out.png>.
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>

#include <cstdio>

// Returns 2 for a wrong argument count, 1 when the drawing, size or output fails, and 0 once the
// image is written.
int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <drawing.svg> <size> <out.png>\n", argv[0]);
        return 2;
    }
    QSvgRenderer drawing(QString::fromLocal8Bit(argv[1]));
    bool sizeIsNumber = false;
    const int size = QString::fromLocal8Bit(argv[2]).toInt(&sizeIsNumber);
    // Sizes from 1 to 4096 pass; "0", "4097" and "12px" are refused before any image is allocated.
    if (!drawing.isValid() || !sizeIsNumber || size < 1 || size > 4096) {
        std::fprintf(stderr, "%s: cannot draw %s at size %s\n", argv[0], argv[1], argv[2]);
        return 1;
    }
    QImage image(size, size, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, so whatever the drawing leaves uncovered needs
    // clearing first.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    drawing.render(&painter);
    painter.end();
    if (!image.save(QString::fromLocal8Bit(argv[3]), "PNG")) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[3]);
        return 1;
    }
    return 0;
}
