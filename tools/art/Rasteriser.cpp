/*
 * Turns SVG text into PNG files by running rsvg-convert, and loads them as images. Callers first
 * prepare a batch, which draws the missing files in parallel, and then load pictures one by one.
 * The two steps share only the cache folder, where a file's name depends on the SVG text alone, so
 * renaming a picture costs no new drawing.
 */
#include "Rasteriser.h"

#include "Files.h"

#include <QProcess>
#include <QThreadPool>

#include <future>
#include <stdexcept>

namespace virelle {

Rasteriser::Rasteriser(std::filesystem::path cache) : m_cache(std::move(cache)) {}

void Rasteriser::prepare(const std::vector<Picture>& pictures) const {
    // Its destructor waits for running tasks, so the references they hold stay valid even when a
    // result below throws.
    QThreadPool pool;
    std::vector<std::future<void>> results;
    for (const auto& picture : pictures) {
        if (std::filesystem::exists(cachedFile(picture)))
            continue;
        // The packaged task carries an exception from the worker to its future. It cannot be
        // copied, as the pool's function may need to be, hence the shared pointer.
        auto task = std::make_shared<std::packaged_task<void()>>([&] { draw(picture); });
        results.push_back(task->get_future());
        pool.start([task] { (*task)(); });
    }
    for (auto& result : results)
        result.get();
}

QImage Rasteriser::doubled(const Picture& picture) const {
    const QImage image(QString::fromStdString(cachedFile(picture).string()));
    // A missing or unreadable file gives a null image. A picture 10.5 wide would be 21 at double
    // size and could not be halved to whole pixels.
    if (image.isNull() || image.width() % 2 != 0 || image.height() % 2 != 0)
        throw std::runtime_error(picture.name + ": width and height must be whole numbers");
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

std::filesystem::path Rasteriser::cachedFile(const Picture& picture) const {
    return m_cache / (fingerprint(picture.svg) + ".png");
}

void Rasteriser::draw(const Picture& picture) const {
    constexpr int noTimeLimit = -1;
    QProcess converter;
    converter.start("rsvg-convert", {"--zoom=2", "--format=png"});
    converter.write(picture.svg.data(), std::ssize(picture.svg));
    // The converter reads its input to the end, so without this it would wait for more and never
    // finish.
    converter.closeWriteChannel();
    // The wait also fails when the program could not be started.
    if (!converter.waitForFinished(noTimeLimit) || converter.exitStatus() != QProcess::NormalExit ||
        converter.exitCode() != 0) {
        throw std::runtime_error(picture.name + ": rsvg-convert failed: " +
                                 converter.readAllStandardError().toStdString());
    }
    // Written only after success, since prepare() takes a file's existence as proof of a finished
    // drawing.
    writeWholeFile(cachedFile(picture), converter.readAllStandardOutput().toStdString());
}

} // namespace virelle
