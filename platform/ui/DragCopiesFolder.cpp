#include "DragCopiesFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QTemporaryDir>

namespace {

// Owned by the application object; removes its folder when the application quits or goes.
class Holder : public QObject {
public:
    explicit Holder(QCoreApplication* application)
        : QObject(application)
        , folder(QDir::temp().filePath(QStringLiteral("kestrelpad-drag-XXXXXX")))
    {
        connect(application, &QCoreApplication::aboutToQuit, this, [this] { folder.remove(); });
    }

    QTemporaryDir folder;
};

} // namespace

QString DragCopiesFolder::path()
{
    static QPointer<Holder> holder;
    auto* application = QCoreApplication::instance();
    if (!application)
        return {};
    // A folder removed at quitting (or by someone else) is made again.
    if (!holder || !holder->folder.isValid() || !QDir(holder->folder.path()).exists()) {
        delete holder.data();
        holder = new Holder(application);
    }
    return holder->folder.isValid() ? holder->folder.path() : QString();
}
