/*
 * Checks Format's numbered items with number patterns, alignment, repeated or reordered arguments,
 * and doubled braces, plus the FormatException for malformed text.
 */
#include "runtime/CompositeFormat.h"

#include "runtime/BigInteger.h"
#include "runtime/Decimal.h"
#include "runtime/Exceptions.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CompositeFormat, FillsItemsWithPatternsAndAlignment) {
    EXPECT_EQ(runtime::Format("{0:00}:{1:00}", 62, 5), "62:05");
    EXPECT_EQ(runtime::Format("{0:D1}d {1:D2}h", 3, 7), "3d 07h");
    // Halves round away from zero: 1.25 becomes 1.3, and 2.5 below becomes 3.
    EXPECT_EQ(runtime::Format("x{0:0.#}", 1.25f), "x1.3");
    EXPECT_EQ(runtime::Format("ad will show in {0:0.0} secs", 2.449), "ad will show in 2.4 secs");
    EXPECT_EQ(runtime::Format("{0:0}/{1:0}", 2.5f, 10.0f), "3/10");
    EXPECT_EQ(runtime::Format("{0:#,##0.##}{1}", runtime::Decimal::Parse("1234.567"), "<coin>"),
              "1,234.57<coin>");
    EXPECT_EQ(runtime::Format("{1}{0}{1}", true, "|"), "|True|");
    // A positive width pads on the left, a negative one on the right.
    EXPECT_EQ(runtime::Format("[{0,5}][{0,-5}]", 42), "[   42][42   ]");
    EXPECT_EQ(runtime::Format("{{{0}}}", std::string("a")), "{a}");
    EXPECT_EQ(runtime::Format("{0}", runtime::BigInteger::Pow(2, 70)), "1180591620717411303424");
    EXPECT_EQ(runtime::Format("plain"), "plain");
    // With a single argument only index 0 exists, so "{1}" is an error too.
    for (const char* bad : {"{1}", "{", "}", "{0", "{a}", "{0:00"}) {
        EXPECT_THROW((void)runtime::Format(bad, 1), runtime::FormatException) << bad;
    }
}

}  // namespace
