// Build tool: writes the program icon into a hicolor icon tree, as PNGs at
// the usual sizes and as an SVG whose rectangles are the 64-pixel icon's
// own, so that it scales without blurring.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTextStream>
#include <cstdio>
#include <map>
#include <tuple>
#include <vector>

#include "Artwork.h"

namespace {

// Renders the icon once per pixel size and saves each as a PNG, then turns the 64-pixel rendering
// into an SVG. For that, Rectangles reduces the image to a list of Run values, which cover every
// pixel exactly once, and WriteSvg emits one rect element for each. The first failure stops the
// program with status 1, leaving the files already written in place.
struct Run {
    int Left, Top, Width, Height;
    QRgb Colour;
};

// Runs of one colour along each row, merged downwards where a run repeats
// exactly in the next row.
std::vector<Run> Rectangles(const QImage& image)
{
    std::vector<Run> done;
    // Rectangles that reach down to the previous row, keyed by left edge, width and colour. Only a
    // run matching all three can extend one; those in done can no longer grow.
    std::map<std::tuple<int, int, QRgb>, Run> open;
    for (int y = 0; y < image.height(); ++y) {
        std::map<std::tuple<int, int, QRgb>, Run> next;
        for (int x = 0; x < image.width();) {
            const QRgb colour = image.pixel(x, y);
            int end = x + 1;
            while (end < image.width() && image.pixel(end, y) == colour) {
                ++end;
            }
            const auto key = std::make_tuple(x, end - x, colour);
            auto found = open.find(key);
            if (found != open.end()) {
                // A run at x 4, 3 wide, in rows 2 to 4 starts as {4, 2, 3, 1} and grows to height
                // 3 here. Top stays that of the first row.
                Run run = found->second;
                ++run.Height;
                next[key] = run;
                // Taking the extended rectangle out leaves in open just those that this row did
                // not continue, which are finished once the row ends.
                open.erase(found);
            } else {
                next[key] = Run{x, y, end - x, 1, colour};
            }
            x = end;
        }
        for (const auto& [key, run] : open) {
            done.push_back(run);
        }
        open = std::move(next);
    }
    // Rectangles touching the bottom row have no later row to close them.
    for (const auto& [key, run] : open) {
        done.push_back(run);
    }
    return done;
}

bool WriteSvg(const QString& path, const QImage& image)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return false;
    }
    QTextStream out(&file);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << image.width() << "\" height=\"" << image.height()
        << "\" viewBox=\"0 0 " << image.width() << ' ' << image.height() << "\" shape-rendering=\"crispEdges\">\n";
    for (const Run& run : Rectangles(image)) {
        // The runs do not overlap, so the order of the elements does not affect the picture.
        // QColor::name gives #rrggbb, without alpha.
        out << "<rect x=\"" << run.Left << "\" y=\"" << run.Top << "\" width=\"" << run.Width << "\" height=\""
            << run.Height << "\" fill=\"" << QColor(run.Colour).name() << "\"/>\n";
    }
    out << "</svg>\n";
    return out.status() == QTextStream::Ok;
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s ICON_NAME HICOLOR_FOLDER\n", argv[0]);
        return 2;
    }
    const QString name = QString::fromLocal8Bit(argv[1]);
    const QDir root(QString::fromLocal8Bit(argv[2]));
    for (int size : {16, 32, 48, 64, 128, 256}) {
        // Both %1 markers take the same number, so 16 gives 16x16/apps.
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        if (!root.mkpath(folder) || !zelvik::AppIconPixmap(size).save(
                                        root.filePath(folder + QLatin1Char('/') + name + QStringLiteral(".png")))) {
            std::fprintf(stderr, "cannot write the %d-pixel icon\n", size);
            return 1;
        }
    }
    // RGB32 has no alpha channel, so runs are matched by colour alone.
    const QImage master = zelvik::AppIconPixmap(64).toImage().convertToFormat(QImage::Format_RGB32);
    if (!root.mkpath(QStringLiteral("scalable/apps")) ||
        !WriteSvg(root.filePath(QStringLiteral("scalable/apps/") + name + QStringLiteral(".svg")), master)) {
        std::fprintf(stderr, "cannot write the scalable icon\n");
        return 1;
    }
    return 0;
}
