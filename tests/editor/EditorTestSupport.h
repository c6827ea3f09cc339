/*
 * Gives the editor tests their common ground: a fixture that shows one entry in a real window, a
 * watcher for store posts, builders for entries and images, and printers for failed checks. A test
 * usually calls open(), which fills the shared store, hands the entry to a fresh editor and waits
 * for the window. It then types or changes the store and reads the result through stored() or the
 * editor. Closing the window makes the editor write, so checks on written text come after
 * closeWindow().
 */
#pragma once

#include "editor/EntryTableViewController.h"
#include "foundation/NSLocale.h"
#include "foundation/NSNotification.h"
#include "foundation/NSNotificationCenter.h"
#include "foundation/NSUserDefaults.h"
#include "model/DataService.h"
#include "resources/Scenes.h"
#include "support/SelectorObserver.h"
#include "ui/UICollectionView.h"
#include "ui/UICollectionViewCell.h"
#include "ui/UICollectionViewDiffableDataSource.h"
#include "ui/UINavigationController.h"
#include "ui/UIStoryboard.h"
#include "ui/UITextView.h"
#include "ui/UIWindow.h"

#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QLinearGradient>
#include <QMainWindow>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <ostream>

// GoogleTest finds this through the argument's type; without it a QString would be listed as a
// container of separate characters.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// HexArgb keeps the alpha: opaque red prints as #ffff0000, so it differs from a translucent red.
inline void PrintTo(const QColor& color, std::ostream* out)
{
    *out << color.name(QColor::HexArgb).toStdString();
}

// An image shows as its object and pixel size: equality of images is identity.
inline void PrintTo(const UIImagePtr& image, std::ostream* out)
{
    if (!image) {
        *out << "no image";
        return;
    }
    const QSize size = image->pixelSize();
    *out << "image " << static_cast<const void*>(image.get()) << ' ' << size.width() << 'x'
         << size.height();
}

// Counts the store's entryUpdated posts and keeps the entries they carried.
class StoreWatcher {
public:
    StoreWatcher()
    {
        // The handler captures this, which is why copying is deleted below. It keeps copies, so
        // posted holds each entry as it was at its post.
        m_observer->answer("entryUpdated:", [this](const NSObjectPtr& argument) {
            auto notification = std::dynamic_pointer_cast<NSNotification>(argument);
            if (const Entry* entry
                = notification->userInfo()->objectForKey<Entry>(QStringLiteral("entry")))
                posted.push_back(*entry);
        });
        NSNotificationCenter::defaultCenter().addObserver(
            m_observer.get(), "entryUpdated:", JournalNotifications::entryUpdated());
    }
    // The centre was given a bare pointer, so the observer has to be taken out before m_observer
    // goes.
    ~StoreWatcher() { NSNotificationCenter::defaultCenter().removeObserver(m_observer.get()); }
    StoreWatcher(const StoreWatcher&) = delete;
    StoreWatcher& operator=(const StoreWatcher&) = delete;

    std::vector<Entry> posted;

private:
    std::shared_ptr<SelectorObserver> m_observer = SelectorObserver::make();
};

// The date is fixed at 5 March 2024, 15:07 UTC, so titles can be compared exactly. An absent log
// and an empty one are different: leave the argument out for the first, pass an empty string for
// the second.
inline Entry makeEntry(
    const char* id, std::optional<NSString> log = std::nullopt, QList<UIImagePtr> images = {})
{
    return Entry { QString::fromLatin1(id), NSDate::dateWithTimeIntervalSince1970(1709651220),
        std::move(log), std::move(images), false };
}

// A photo-like image: a diagonal gradient between two colours with a soft highlight.
inline UIImagePtr makeGradientImage(
    const QColor& from, const QColor& to, const QSize& size = { 480, 360 })
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    painter.fillRect(image.rect(), gradient);
    QRadialGradient glow(size.width() * 0.7, size.height() * 0.3, size.width() * 0.4);
    glow.setColorAt(0, QColor(255, 255, 255, 140));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    painter.fillRect(image.rect(), glow);
    return std::make_shared<UIImage>(image);
}

// The editor of the storyboard in a navigation controller in a window of its own, as the
// split view's secondary column shows it. The store and the colour setting start afresh.
class EditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerResources();
        DataService::shared().entries.clear();
        NSUserDefaults::standardUserDefaults()->removeObjectForKey(
            QStringLiteral("entry_color_preference"));
    }

    void TearDown() override
    {
        // Closing comes first, while the editor is still alive to write its text; only then are
        // the owners let go.
        closeWindow();
        window.reset();
        navigation.reset();
        editor.reset();
        // Widgets given to deleteLater() would wait for an event loop that does not run here, so
        // their deletion is forced before the check for leftover windows.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
    }

    // Opens an editor for the entry, which is put into the store first.
    void open(const std::optional<Entry>& entry, const QSize& size = { 720, 520 })
    {
        if (entry)
            DataService::shared().entries.push_back(*entry);
        editor = EntryTableViewController::loadFromStoryboard();
        ASSERT_TRUE(editor);
        editor->setEntry(entry);
        navigation = std::make_shared<UINavigationController>(editor);
        window = std::make_shared<UIWindow>();
        window->setRootViewController(navigation);
        window->mainWindow()->resize(size);
        window->makeKeyAndVisible();
        // Clicks and screen grabs need a window that is really shown. A failed ASSERT here leaves
        // open() only, not the test that called it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window->mainWindow()));
        ASSERT_TRUE(editor->isViewLoaded());
    }

    // The window's closing makes the editor's view disappear.
    void closeWindow()
    {
        if (window)
            window->close();
    }

    void typeAtEnd(const QString& text)
    {
        QPlainTextEdit* edit = editor->textView->textEdit();
        QTest::mouseClick(edit->viewport(), Qt::LeftButton, {}, QPoint(20, 12));
        // The click gives focus but puts the cursor where it lands, so Ctrl+End moves it behind
        // the existing text.
        QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(edit, text);
    }

    // Points into the store's own list, or is null for an unknown id. Copy the entry before
    // changing it, and ask again after the list has grown.
    const Entry* stored(const char* id) const
    {
        for (const Entry& entry : DataService::shared().entries) {
            if (entry.id == QLatin1String(id))
                return &entry;
        }
        return nullptr;
    }

    std::shared_ptr<UICollectionReusableView> header() const
    {
        return editor->collectionView->supplementaryViewForElementKind(
            UICollectionElementKindSectionHeader, { 0, 0 });
    }

    // Held here as well as in the navigation controller, so tests can read the editor after its
    // window has closed.
    std::shared_ptr<EntryTableViewController> editor;
    std::shared_ptr<UINavigationController> navigation;
    std::shared_ptr<UIWindow> window;
};
