#include "Observer.h"

#include "foundation/NSUserDefaults.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

class NSUserDefaultsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(directory.isValid());
        defaults = std::make_shared<NSUserDefaults>(path());
    }

    QString path() const { return directory.filePath("settings.ini"); }

    QTemporaryDir directory;
    std::shared_ptr<NSUserDefaults> defaults;
};

TEST_F(NSUserDefaultsTest, AbsentValuesReadAsOffAndNone)
{
    EXPECT_FALSE(defaults->boolForKey("showImages"));
    EXPECT_EQ(defaults->stringForKey("fontName"), std::nullopt);
}

TEST_F(NSUserDefaultsTest, ValuesRoundTripAndPersistForAnotherReader)
{
    defaults->setBool(true, "on");
    defaults->setBool(false, "off");
    defaults->setObject(NSString("Ünïcode text, with / and = and ;"), "text");
    defaults->setObject(NSString(), "empty");
    defaults->setObject(NSString("true"), "looksLikeBool");
    defaults->setObject(NSString("gone"), "removedBySetter");
    defaults->setObject(std::nullopt, "removedBySetter");
    defaults->setObject(NSString("gone"), "removed");
    defaults->removeObjectForKey("removed");

    const auto reread = std::make_shared<NSUserDefaults>(path());
    for (const auto& reader : { defaults, reread }) {
        SCOPED_TRACE(reader == defaults ? "same object" : "second object on the file");
        EXPECT_TRUE(reader->boolForKey("on"));
        EXPECT_FALSE(reader->boolForKey("off"));
        EXPECT_EQ(reader->stringForKey("text"), NSString("Ünïcode text, with / and = and ;"));
        // An empty text is stored, not the same as no text.
        EXPECT_EQ(reader->stringForKey("empty"), NSString());
        EXPECT_EQ(reader->stringForKey("looksLikeBool"), NSString("true"));
        EXPECT_EQ(reader->stringForKey("removedBySetter"), std::nullopt);
        EXPECT_EQ(reader->stringForKey("removed"), std::nullopt);
    }
}

struct Change {
    const char* name;
    std::function<void(NSUserDefaults&)> apply;

    friend void PrintTo(const Change& change, std::ostream* out) { *out << change.name; }
};

class NSUserDefaultsChangeTest : public NSUserDefaultsTest,
                                 public ::testing::WithParamInterface<Change> { };

TEST_P(NSUserDefaultsChangeTest, PostsDidChangeWithTheDefaultsAsObject)
{
    auto observer = Observer::make();
    std::optional<bool> valueSeenDuringPost;
    observer->on("defaultsChanged:",
        [&](const NSNotification&) { valueSeenDuringPost = defaults->boolForKey("flag"); });
    auto& center = NSNotificationCenter::defaultCenter();
    center.addObserver(observer.get(), "defaultsChanged:", NSUserDefaultsDidChangeNotification());

    GetParam().apply(*defaults);
    center.removeObserver(observer.get());

    EXPECT_EQ(NSUserDefaultsDidChangeNotification(), "NSUserDefaultsDidChangeNotification");
    ASSERT_EQ(observer->received.size(), 1u);
    EXPECT_EQ(observer->received[0]->object(), defaults);
    EXPECT_TRUE(valueSeenDuringPost.has_value());
}

INSTANTIATE_TEST_SUITE_P(EverySetter, NSUserDefaultsChangeTest,
    ::testing::Values(Change { "setBool", [](NSUserDefaults& d) { d.setBool(true, "flag"); } },
        Change { "setObjectText", [](NSUserDefaults& d) { d.setObject(NSString("x"), "text"); } },
        Change { "setObjectNone", [](NSUserDefaults& d) { d.setObject(std::nullopt, "text"); } },
        Change { "removeObjectForKey", [](NSUserDefaults& d) { d.removeObjectForKey("flag"); } }));

TEST(NSUserDefaultsStandard, WritesUnderTheUsersConfigurationFolder)
{
    const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    ASSERT_FALSE(configHome.isEmpty())
        << "the test runner points XDG_CONFIG_HOME at a temporary folder";

    const auto standard = NSUserDefaults::standardUserDefaults();
    ASSERT_TRUE(standard);
    EXPECT_EQ(NSUserDefaults::standardUserDefaults(), standard);
    standard->setObject(NSString("written"), "standardProbe");

    const QString file = QDir(configHome).filePath("kestrelpad/settings.ini");
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_EQ(NSUserDefaults(file).stringForKey("standardProbe"), NSString("written"));
    standard->removeObjectForKey("standardProbe");
}

} // namespace
