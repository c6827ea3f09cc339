/*
 * Starts the application and stays in its event loop until the end. Message output is redirected
 * first; Qt, the style, the application object and its delegate follow in that order, so that the
 * delegate finds a ready application and the first scene a ready delegate.
 */
#include "UIApplicationMain.h"

#include "ApplicationStyle.h"
#include "UIApplication.h"
#include "UIApplicationDelegate.h"
#include "foundation/NSClass.h"

#include <QApplication>

#include <cstdio>
#include <optional>

namespace {

// Standard output carries only the application's own lines; Qt's messages go to standard error.
void writeMessageToStandardError(
    QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const QByteArray text = qFormatLogMessage(type, context, message).toLocal8Bit();
    std::fprintf(stderr, "%s\n", text.constData());
    std::fflush(stderr);
}

// Yields null for no name, an unknown class or an instance of another type; the caller then keeps
// its default.
template <class T> std::shared_ptr<T> instantiate(const std::optional<NSString>& className)
{
    Class found = className ? NSClassFromString(*className) : nullptr;
    return found ? std::dynamic_pointer_cast<T>(found->instantiate()) : nullptr;
}

} // namespace

int UIApplicationMain(int argc, char** argv, const std::optional<NSString>& principalClassName,
    const std::optional<NSString>& delegateClassName)
{
    qInstallMessageHandler(writeMessageToStandardError);
    // Left empty when a Qt application already exists, which is then used and not destroyed here.
    std::optional<QApplication> qtApplication;
    if (!QCoreApplication::instance())
        qtApplication.emplace(argc, argv);
    ApplicationStyle::install();

    if (auto principal = instantiate<UIApplication>(principalClassName))
        UIApplication::setSharedApplication(std::move(principal));
    const auto application = UIApplication::sharedApplication();
    if (auto delegate = instantiate<UIResponder>(delegateClassName))
        application->setDelegate(std::move(delegate));
    if (UIApplicationDelegate* delegate = application->applicationDelegate())
        delegate->didFinishLaunchingWithOptions(application.get(), std::nullopt);

    application->requestSceneSessionActivation(nullptr, nullptr, nullptr, nullptr);
    // With no scene connected there is no window whose closing would end the loop, so it is
    // skipped and 1 returned.
    const int exitCode = application->connectedScenes().empty() ? 1 : QCoreApplication::exec();
    application->releaseScenes();
    return exitCode;
}
