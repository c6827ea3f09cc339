/*
 * Mirrors the store into the journal file while the setting is on. The store's first use takes the
 * entries read ahead since construction, or reads them directly; after that a store change starts
 * a short timer, and saveNow() hands the writer the last saved entries, their rows and the current
 * ones. Those saved lists describe the open file, so they are emptied whenever a file is opened or
 * keeping stops. A file that cannot be used is moved aside and a new one begun.
 */
#include "JournalKeeper.h"

#include "JournalMessages.h"
#include "JournalSetting.h"
#include "JournalWriter.h"

#include "model/DataService.h"

#include "foundation/NSNotificationCenter.h"
#include "foundation/NSUserDefaults.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>

namespace {

// A QPointer becomes null by itself when the application deletes the keeper it owns.
QPointer<JournalKeeper>& installed()
{
    static QPointer<JournalKeeper> keeper;
    return keeper;
}

bool settingIsOn()
{
    return NSUserDefaults::standardUserDefaults()->boolForKey(
        QString::fromLatin1(keepJournalPreferenceKey));
}

// Turns two selectors into plain callbacks and drops the notification object. The selector strings
// must match those the keeper passes to addObserver().
class KeeperObserver : public NSObject {
public:
    KeeperObserver(std::function<void()> storeChanged, std::function<void()> settingChanged)
    {
        registerSelector("storeDidChange:",
            [storeChanged = std::move(storeChanged)](const NSObjectPtr&) { storeChanged(); });
        registerSelector("settingsDidChange:",
            [settingChanged = std::move(settingChanged)](const NSObjectPtr&) { settingChanged(); });
    }
};

} // namespace

JournalKeeper* JournalKeeper::install(const QString& path)
{
    // The old keeper goes first: its destructor saves and clears the store's initial entries,
    // which would wipe out the new keeper's provider if it ran later.
    delete installed().data();
    installed() = new JournalKeeper(path);
    return installed();
}

JournalKeeper* JournalKeeper::current()
{
    return installed();
}

JournalKeeper::JournalKeeper(const QString& path)
    : QObject(qApp)
    , m_database(path)
    , m_keeping(settingIsOn())
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(writeDelayMilliseconds);
    connect(&m_timer, &QTimer::timeout, this, &JournalKeeper::saveNow);
    connect(qApp, &QCoreApplication::aboutToQuit, this, &JournalKeeper::saveNow);
    if (auto* gui = qobject_cast<QGuiApplication*>(qApp))
        connect(gui, &QGuiApplication::lastWindowClosed, this, &JournalKeeper::saveNow);
    if (m_keeping) {
        m_prefetch.emplace(path);
        DataService::setInitialEntries([this] { return loadSavedEntries(); });
    }
    m_observer = std::make_shared<KeeperObserver>(
        [this] { storeChanged(); }, [this] { settingChanged(); });
    auto& center = NSNotificationCenter::defaultCenter();
    center.addObserver(m_observer.get(), "storeDidChange:", JournalNotifications::entriesUpdated());
    center.addObserver(m_observer.get(), "settingsDidChange:", NSUserDefaultsDidChangeNotification());
}

JournalKeeper::~JournalKeeper()
{
    // Notifications and the initial-entries callback both lead back to this object, so they are
    // detached before the last save.
    NSNotificationCenter::defaultCenter().removeObserver(m_observer.get());
    DataService::setInitialEntries(nullptr);
    saveNow();
}

ChunkedList<Entry> JournalKeeper::loadSavedEntries()
{
    // Until this is set, saveNow() leaves the store alone, so quitting early does not bring it
    // into use just to save it.
    m_storeUsed = true;
    std::optional<JournalPrefetch::Journal> read = m_prefetch ? m_prefetch->take() : std::nullopt;
    m_prefetch.reset();
    if (read && m_database.takeOver(*read->database))
        return keepRead(std::move(read->entries), std::move(read->rows));
    // Nothing was read ahead: the file is new, or not what it should be.
    if (!openFile())
        return {};
    ChunkedList<Entry> entries;
    ChunkedList<SavedRow> rows;
    if (!m_database.read(entries, rows)) {
        // The connection is closed before the file is renamed. The timer then carries the store's
        // entries into the new file.
        m_database.close();
        const QString movedTo = JournalFile::moveAside(path());
        if (!movedTo.isEmpty())
            JournalMessages::tellSetAside(movedTo);
        if (openFile())
            m_timer.start();
        return {};
    }
    return keepRead(std::move(entries), std::move(rows));
}

ChunkedList<Entry> JournalKeeper::keepRead(ChunkedList<Entry> entries, ChunkedList<SavedRow> rows)
{
    m_saved = entries;
    m_rows = std::move(rows);
    // An empty journal begins with a new entry, which the file then gets.
    if (entries.empty())
        m_timer.start();
    return entries;
}

void JournalKeeper::loadSavedImages()
{
    for (const Entry& entry : m_saved) {
        for (const UIImagePtr& image : entry.images) {
            if (image)
                image->loadEncodedData();
        }
    }
}

bool JournalKeeper::openFile()
{
    // The file may be set aside: images still waiting for their bytes take them first.
    loadSavedImages();
    // Cleared after the images were fetched, since that walks m_saved. Old rows must not be taken
    // for rows of the file opened next.
    m_saved = {};
    m_rows = {};
    JournalDatabase::Opening opening = m_database.open();
    // Just an unusable file is moved aside and tried again, once; an unwritable place would fail
    // the same way.
    if (opening == JournalDatabase::Opening::Unusable) {
        const QString movedTo = JournalFile::moveAside(path());
        if (!movedTo.isEmpty()) {
            JournalMessages::tellSetAside(movedTo);
            opening = m_database.open();
        }
    }
    if (opening == JournalDatabase::Opening::Opened)
        return true;
    m_database.close();
    cannotSave();
    return false;
}

void JournalKeeper::saveNow()
{
    m_timer.stop();
    if (!m_keeping || !m_storeUsed)
        return;
    if (!m_database.isOpen() && !openFile())
        return;
    const ChunkedList<Entry> now = DataService::shared().entries;
    if (!JournalWriter::write(m_database.connection(), m_saved, m_rows, now)) {
        cannotSave();
        return;
    }
    // Updated after a successful write alone, so a failed one leaves the old baseline and the next
    // save covers the same changes again.
    m_saved = now;
}

void JournalKeeper::storeChanged()
{
    m_storeUsed = true;
    // A running timer is not restarted. Changes at 0, 50 and 70 ms all go into the write due at 80
    // ms, whereas restarting would let steady changes postpone it without end.
    if (m_keeping && !m_timer.isActive())
        m_timer.start();
}

void JournalKeeper::settingChanged()
{
    const bool on = settingIsOn();
    // The notification covers other preferences too, so an unchanged value is ignored.
    if (on == m_keeping)
        return;
    if (on)
        startKeeping();
    else
        stopKeeping();
}

void JournalKeeper::startKeeping()
{
    m_keeping = true;
    m_storeUsed = true;
    m_toldUnsaved = false;
    // A file kept from before is set aside, never written over.
    if (QFileInfo::exists(path())) {
        const QString movedTo = JournalFile::moveAside(path());
        if (!movedTo.isEmpty())
            JournalMessages::tellSetAside(movedTo);
    }
    if (openFile())
        saveNow();
}

void JournalKeeper::stopKeeping()
{
    m_keeping = false;
    m_timer.stop();
    // The images need the file for their bytes, so they are loaded before the connection closes
    // and before the person can choose to delete it.
    loadSavedImages();
    m_database.close();
    m_saved = {};
    m_rows = {};
    if (!QFileInfo::exists(path()))
        return;
    // The answer may come much later. If keeping is on again by then, the path holds the live
    // journal and is left alone; if the keeper is gone, the deletion still goes ahead.
    JournalMessages::askToDelete(path(), [keeper = QPointer(this), target = path()](bool deleteFile) {
        if (deleteFile && !(keeper && keeper->m_keeping))
            JournalFile::remove(target);
    });
}

void JournalKeeper::cannotSave()
{
    // Each change can fail to save, so the message appears once, until keeping is started anew.
    if (m_toldUnsaved)
        return;
    m_toldUnsaved = true;
    JournalMessages::tellUnsaved(path());
}
