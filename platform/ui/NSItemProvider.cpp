/*
 * Holds an image as an object, encoded bytes or a file path, and delivers it from a worker queue
 * when asked. The factories only store their source; loading takes the object first, then the
 * path, and the bytes last. Each load calls the handler once, with an image or an error. A
 * registered activity is only stored and does not make the provider loadable.
 */
#include "NSItemProvider.h"

#include "UIImage.h"

#include "foundation/DispatchQueue.h"

#include <QDir>

namespace {

const NSString errorDomain = QStringLiteral("NSItemProviderErrorDomain");

// Standard-output diagnostics, not shown in the interface.
NSError cannotLoad(const QString& what)
{
    return NSError(errorDomain, -1000,
        QStringLiteral("Cannot load an image from %1: not an image of a format read here, cut "
                       "off, or too large")
            .arg(what));
}

} // namespace

std::shared_ptr<NSItemProvider> NSItemProvider::initWithObject(
    const std::shared_ptr<UIImage>& object)
{
    auto provider = std::make_shared<NSItemProvider>();
    provider->registerObject(object, NSItemProviderRepresentationVisibility::All);
    return provider;
}

std::shared_ptr<NSItemProvider> NSItemProvider::withImageData(QByteArray data)
{
    auto provider = std::make_shared<NSItemProvider>();
    provider->m_data = std::move(data);
    return provider;
}

std::shared_ptr<NSItemProvider> NSItemProvider::withImageFile(QString path)
{
    auto provider = std::make_shared<NSItemProvider>();
    provider->m_path = std::move(path);
    return provider;
}

void NSItemProvider::registerObject(
    const std::shared_ptr<UIImage>& object, NSItemProviderRepresentationVisibility)
{
    m_object = object;
}

void NSItemProvider::registerObject(
    const std::shared_ptr<NSUserActivity>& activity, NSItemProviderRepresentationVisibility)
{
    m_activity = activity;
}

bool NSItemProvider::canLoadObjectsOfClass(Class objectClass) const
{
    // Empty bytes or an empty path count as no source, so a provider made from them answers false.
    return objectClass == classOf<UIImage>()
        && (m_object || !m_data.isEmpty() || !m_path.isEmpty());
}

void NSItemProvider::loadObjectOfClass(Class objectClass, CompletionHandler handler) const
{
    // A copy made here shares the bytes or the bitmap, so the worker never holds the original.
    std::shared_ptr<UIImage> copy = m_object ? m_object->copy() : nullptr;
    // Decided on the calling thread, and the bytes and path are captured by value, so the worker
    // never reads the provider, which may have changed or gone by then.
    const bool loadable = canLoadObjectsOfClass(objectClass);
    DispatchQueue::global().async([copy, loadable, data = m_data, path = m_path,
                                      handler = std::move(handler)]() mutable {
        // Asking for a class other than UIImage ends here too, even when an image is held.
        if (!loadable) {
            handler(nullptr, NSError(errorDomain, -1001, QStringLiteral("No image offered")));
        } else if (copy) {
            handler(copy, std::nullopt);
        } else if (!path.isEmpty()) {
            // A null image is the only sign of failure, so the error is made from it and names the
            // path as the platform writes it.
            auto image = UIImage::imageWithContentsOfFile(path);
            handler(image,
                image ? std::nullopt : std::optional(cannotLoad(QDir::toNativeSeparators(path))));
        } else {
            auto image = UIImage::imageWithData(data);
            handler(image,
                image ? std::nullopt
                      : std::optional(cannotLoad(QStringLiteral("the dropped data"))));
        }
        // What the worker still holds goes on the main thread.
        DispatchQueue::main().async([done = std::move(handler), copy = std::move(copy)] {});
    });
}
