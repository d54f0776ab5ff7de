// Compares the screenshots in an output folder with the references, pixel for pixel:
//   zovek_compare_screenshots REFERENCE_FOLDER OUTPUT_FOLDER DIFF_FOLDER
// For every image that differs it writes DIFF_FOLDER/NAME (the output faded, differing pixels
// red) and prints the count of differing pixels. An image missing on either side is a
// difference too. Exit code 0 when all match.
#include <QtCore/QDir>
#include <QtCore/QSet>
#include <QtGui/QImage>

#include <cstdio>

namespace {

constexpr int FadedShare = 3; // the output shows through the diff at a third of its contrast
constexpr QRgb DifferenceColor = 0xffff0000;
constexpr QRgb FadeBase = 0xffffffff;

QRgb faded(QRgb pixel)
{
    auto fade = [](int channel) { return 255 - (255 - channel) / FadedShare; };
    return qRgb(fade(qRed(pixel)), fade(qGreen(pixel)), fade(qBlue(pixel)));
}

// Number of differing pixels; fills diff with the picture of them.
qint64 compare(const QImage &reference, const QImage &output, QImage *diff)
{
    const QSize size = reference.size().expandedTo(output.size());
    *diff = QImage(size, QImage::Format_RGB32);
    diff->fill(FadeBase);
    qint64 differing = 0;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const bool inReference = reference.rect().contains(x, y);
            const bool inOutput = output.rect().contains(x, y);
            const bool same
                = inReference && inOutput && reference.pixel(x, y) == output.pixel(x, y);
            if (!same) {
                ++differing;
                diff->setPixel(x, y, DifferenceColor);
            } else {
                diff->setPixel(x, y, faded(output.pixel(x, y)));
            }
        }
    }
    return differing;
}

QSet<QString> pngFiles(const QDir &folder)
{
    const QStringList names = folder.entryList({QStringLiteral("*.png")}, QDir::Files);
    return QSet<QString>(names.begin(), names.end());
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s REFERENCE_FOLDER OUTPUT_FOLDER DIFF_FOLDER\n", argv[0]);
        return 2;
    }
    const QDir references(QString::fromLocal8Bit(argv[1]));
    const QDir outputs(QString::fromLocal8Bit(argv[2]));
    const QDir diffs(QString::fromLocal8Bit(argv[3]));
    QDir().mkpath(diffs.path());

    const QSet<QString> referenceNames = pngFiles(references);
    const QSet<QString> outputNames = pngFiles(outputs);
    QStringList names = (referenceNames + outputNames).values();
    names.sort();
    if (referenceNames.isEmpty()) {
        std::fprintf(stderr, "no reference screenshots in %s\n", argv[1]);
        return 1;
    }
    int failures = 0;
    for (const QString &name : qAsConst(names)) {
        if (!outputNames.contains(name)) {
            std::printf("%s: missing from the output\n", qPrintable(name));
            ++failures;
            continue;
        }
        if (!referenceNames.contains(name)) {
            std::printf("%s: new, without a reference\n", qPrintable(name));
            ++failures;
            continue;
        }
        const QImage reference
            = QImage(references.filePath(name)).convertToFormat(QImage::Format_RGB32);
        const QImage output = QImage(outputs.filePath(name)).convertToFormat(QImage::Format_RGB32);
        QImage diff;
        const qint64 differing = compare(reference, output, &diff);
        if (differing == 0)
            continue;
        ++failures;
        const QString diffFile = diffs.filePath(name);
        diff.save(diffFile);
        std::printf("%s: %lld pixels differ (reference %dx%d, output %dx%d); diff: %s\n",
            qPrintable(name), static_cast<long long>(differing), reference.width(),
            reference.height(), output.width(), output.height(), qPrintable(diffFile));
    }
    std::printf("%d of %d screenshots differ\n", failures, int(names.size()));
    return failures == 0 ? 0 : 1;
}
