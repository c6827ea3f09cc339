#pragma once

#include "UIDragSession.h"

#include <QMimeData>
#include <QPointF>
#include <QPointer>

// A drag over a drop target, as the target sees it: what it offers, and the drag session
// when the drag began in this process (in any of its windows). Data from elsewhere is read
// only at the drop, on the main thread; loading and decoding happen on workers.
class UIDropSession : public NSObject {
public:
    // The data is the drag event's; it is read while the event lasts.
    explicit UIDropSession(const QMimeData* data);

    // Whether the session reads this data; other data is another drag.
    bool holds(const QMimeData* data) const { return data && m_data == data; }

    std::shared_ptr<UIDragSession> localDragSession() const { return m_local; }
    bool canLoadObjectsOfClass(Class objectClass) const;

    // A local drag's own items, else one item for offered image bytes (the other image types
    // of the data are the same image), else one item per image file of the URLs.
    const std::vector<UIDragItemPtr>& items() const;

    // Loads every item as an object of the class; the completion runs once on the main thread
    // with the objects that loaded, in item order.
    using LoadCompletion = std::function<void(const std::vector<NSObjectPtr>& objects)>;
    void loadObjectsOfClass(Class objectClass, LoadCompletion completion) const;

private:
    // The image type and the image files the data offers, read once per drag: over X11
    // each read is a round trip to the dragging program.
    struct Offer {
        QString imageType;
        QStringList imageFiles;
    };
    const Offer& offer() const;

    QPointer<QMimeData> m_data;
    mutable std::optional<Offer> m_offer;
    std::shared_ptr<UIDragSession> m_local;
    mutable std::optional<std::vector<UIDragItemPtr>> m_items;
};
