#pragma once

#include "foundation/NSClass.h"
#include "foundation/NSError.h"
#include "foundation/NSObject.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class NSUserActivity;
class UIImage;

enum class NSItemProviderRepresentationVisibility { All = 0, Group = 2, OwnProcess = 3 };

// The class objects of the type are loaded as (`canLoadObjectsOfClass(classOf<UIImage>())`).
template <class T> Class classOf()
{
    static const Class found = NSClassFromString(NSStringFromClass<T>());
    return found;
}

// What one dragged or dropped item holds, loaded when asked for: an image of this process, the
// encoded bytes another program offered, or an image file it named. Images only.
class NSItemProvider : public NSObject {
public:
    using CompletionHandler
        = std::function<void(const NSObjectPtr& object, const std::optional<NSError>& error)>;

    NSItemProvider() = default;
    static std::shared_ptr<NSItemProvider> initWithObject(const std::shared_ptr<UIImage>& object);
    // Bytes in some image format, or a file; read and checked only when loaded.
    static std::shared_ptr<NSItemProvider> withImageData(QByteArray data);
    static std::shared_ptr<NSItemProvider> withImageFile(QString path);

    void registerObject(
        const std::shared_ptr<UIImage>& object, NSItemProviderRepresentationVisibility visibility);
    // The image registered in this process; none for data from elsewhere.
    const std::shared_ptr<UIImage>& registeredObject() const { return m_object; }
    // A user activity; a drag of it that ends outside the application's windows opens a
    // window for it.
    void registerObject(const std::shared_ptr<NSUserActivity>& activity,
        NSItemProviderRepresentationVisibility visibility);
    const std::shared_ptr<NSUserActivity>& registeredUserActivity() const { return m_activity; }

    bool canLoadObjectsOfClass(Class objectClass) const;
    // Loads on a worker and calls the handler there, with a new image object (never the
    // registered one, so that a drop never puts one image twice into a list) or an error. The
    // bytes go through UIImage's formats and limits; the handler is released on the main
    // thread, so it may hold a controller.
    virtual void loadObjectOfClass(Class objectClass, CompletionHandler handler) const;

private:
    std::shared_ptr<UIImage> m_object;
    std::shared_ptr<NSUserActivity> m_activity;
    QByteArray m_data;
    QString m_path;
};

using NSItemProviderPtr = std::shared_ptr<NSItemProvider>;
