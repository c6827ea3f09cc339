#include "model/Entry.h"

#include <gtest/gtest.h>

TEST(Entry, NewEntryValues)
{
    const Entry entry = Entry::newEntry();
    EXPECT_EQ(entry.id.size(), 36);
    EXPECT_FALSE(entry.log.has_value());
}
