// Renders every icon description in its four variants into the folder given as the argument:
// name.png, name_D.png, name@2x.png and name_D@2x.png.
#include "icondescriptions.h"

#include <QDir>
#include <QImage>
#include <QString>

#include <cstdio>

namespace {

struct Variant
{
    const char *suffix;
    bool dark;
    int scale;
};

// The "@2x" part comes last, right before ".png", because QIcon looks for the high-resolution twin
// of a file under exactly that ending; "@2x_D" would not be found.
constexpr Variant Variants[] = {
    {"", false, 1},
    {"_D", true, 1},
    {"@2x", false, 2},
    {"_D@2x", true, 2},
};

QImage render(const IconDescription &icon, const Variant &variant)
{
    QImage image(icon.width * variant.scale, icon.height * variant.scale,
        QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory, so areas the icon leaves unpainted need this fill
    // to be transparent.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Drawing code keeps to 1x coordinates: a 16 by 16 icon at scale 2 fills a 32 by 32 image.
    painter.scale(variant.scale, variant.scale);
    Canvas canvas(painter, variant.dark ? darkInk() : lightInk(), icon.width, icon.height);
    icon.draw(canvas);
    // Painting has to end before the image is read for the conversion.
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    int written = 0;
    for (const IconDescription &icon : iconDescriptions()) {
        for (const Variant &variant : Variants) {
            const QString file = folder.filePath(
                QString::fromLatin1(icon.name) + QLatin1String(variant.suffix) + ".png");
            // The first failed save ends the run; files written before it stay in the folder.
            if (!render(icon, variant).save(file, "PNG")) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
                return 1;
            }
            ++written;
        }
    }
    std::printf("%d files written\n", written);
    return 0;
}
