/*
 * Opens the same entry under three locales and checks that the controller's title and the label in
 * the navigation bar both show its date in that locale's form.
 */
#include "EditorTestSupport.h"

#include "foundation/NSLocale.h"

#include <QLabel>

namespace {

struct TitleCase {
    const char* locale;
    const char16_t* title;

    friend void PrintTo(const TitleCase& row, std::ostream* out) { *out << row.locale; }
};

class EditorTitleTest : public EditorTest, public ::testing::WithParamInterface<TitleCase> {
protected:
    void TearDown() override
    {
        // The base closes the editor first, still under the test's locale. The locale and time
        // zone are shared by the whole process, so they are then put back for later tests.
        EditorTest::TearDown();
        NSLocale::setCurrentLocaleIdentifier(std::nullopt);
        NSLocale::setCurrentTimeZoneIdentifier(std::nullopt);
    }
};

// 5 March 2024, 15:07 UTC: the locale picks its clock, so only English reads it as the
// afternoon's 03:07.
TEST_P(EditorTitleTest, theNavigationBarShowsTheDateOnTheLocalesClock)
{
    // Both settings come before open(), which sets the entry and with it the title.
    NSLocale::setCurrentLocaleIdentifier(QString::fromLatin1(GetParam().locale));
    NSLocale::setCurrentTimeZoneIdentifier(QStringLiteral("UTC"));
    open(makeEntry("A"));
    auto* title
        = navigation->navigationBar()->findChild<QLabel*>(QStringLiteral("navigationTitle"));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), QString::fromUtf16(GetParam().title));
    EXPECT_EQ(editor->title(), QString::fromUtf16(GetParam().title));
}

INSTANTIATE_TEST_SUITE_P(Locales, EditorTitleTest,
    ::testing::Values(TitleCase { "en_US", u"Mar 05, 2024, 03:07\u202FPM" },
        TitleCase { "de_DE", u"05. März 2024, 15:07" },
        TitleCase { "fr_FR", u"05 mars 2024, 15:07" }),
    [](const auto& info) { return std::string(info.param.locale); });

} // namespace
