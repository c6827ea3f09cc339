/*
 * Checks that an activity keeps its type and an optional dictionary of typed values, and names the
 * type in its description.
 */
#include "foundation/NSUserActivity.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

TEST(NSUserActivity, CarriesTypeAndTypedUserInfo)
{
    NSUserActivity activity("test.OpenThing");
    EXPECT_EQ(activity.activityType(), "test.OpenThing");
    EXPECT_FALSE(activity.userInfo().has_value());

    activity.setUserInfo(NSDictionary { { "thingID", NSString("A1") } });
    ASSERT_TRUE(activity.userInfo().has_value());
    // The lookup gives a null pointer when there is no text under the key, so it is checked before
    // being read through.
    ASSERT_NE(activity.userInfo()->objectForKey<NSString>("thingID"), nullptr);
    EXPECT_EQ(*activity.userInfo()->objectForKey<NSString>("thingID"), "A1");
    EXPECT_EQ(activity.userInfo()->objectForKey<int>("thingID"), nullptr);

    // Setting none takes the dictionary away altogether, rather than leaving an empty one.
    activity.setUserInfo(std::nullopt);
    EXPECT_FALSE(activity.userInfo().has_value());
}

TEST(NSUserActivity, DescriptionNamesTheType)
{
    const NSUserActivity activity("test.OpenThing");
    EXPECT_TRUE(activity.description().contains("test.OpenThing"));
}

} // namespace
