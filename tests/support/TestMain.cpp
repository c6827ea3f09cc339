#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Every test program runs offscreen (on a desktop-sized screen unless the test run names
// another), with settings and data in a folder of its own, so no test touches the real user's
// configuration.
int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", KESTRELPAD_TEST_PLATFORM);
    QTemporaryDir home;
    for (const char* variable : { "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME" })
        qputenv(variable, home.path().toUtf8() + '/' + variable);
    qputenv("TZ", "UTC");
    // Texts stay English whatever the desktop's language; a test of a translation asks for it.
    for (const char* variable : { "LC_ALL", "LC_MESSAGES", "LANGUAGE" })
        qunsetenv(variable);
    qputenv("LANG", "C.UTF-8");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
