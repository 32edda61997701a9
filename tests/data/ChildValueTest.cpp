/*
 * Checks how typed values are added to, found in and deleted from the children of a save database,
 * through the interface shared by the database's top level and its nodes. Most tests pass their
 * body to OnBothHolders, which runs it on two fresh fixtures, so keys count from 0 in both runs
 * and `where` names the holder in a failure message. Within a body the steps build on each other:
 * a key or count expected later depends on each add and delete before it, so a step inserted early
 * shifts the numbers below.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/SaveGame/SaveGameException.h"
#include "engine/LogCapture.h"
#include "runtime/Decimal.h"
#include "runtime/Exceptions.h"
#include "tests/data/SaveTestSupport.h"

namespace {

using namespace SaveTest;
using Nimbo::SaveGameSystem::ChildNodeHolder;
using Nimbo::SaveGameSystem::NodeType;
using Nimbo::SaveGameSystem::SaveGameException;
using runtime::DateTime;
using runtime::Decimal;

// Runs `body` once on the database's top level and once on a node's children, each in a fresh database.
void OnBothHolders(const std::function<void(SaveFixture&, ChildNodeHolder&, const std::string&)>& body) {
    {
        // Each block has its own fixture, so the counter and the pending changes of the first run
        // cannot reach the second.
        SaveFixture f;
        body(f, *f.db, "database");
    }
    {
        SaveFixture f;
        // In this run the database already has one child, and `f` still refers to the database
        // while the body works on the node below it.
        auto node = f.db->AddChild("holder");
        body(f, *node, "node");
    }
}

TEST(ChildValues, KeysComeFromTheCounterAndAreNeverReused) {
    OnBothHolders([](SaveFixture& f, ChildNodeHolder& holder, const std::string& where) {
        // Clears the pending changes. In the node run, adding "holder" is itself a change and
        // would make the check below fail.
        f.Save();
        EXPECT_FALSE(holder.HasChildValue(0)) << where;
        EXPECT_FALSE(holder.HasChildValue("")) << where;
        EXPECT_FALSE(holder.DeleteChildValue(0)) << where;
        EXPECT_EQ(holder.DeleteAllChildValue<std::int32_t>([](const std::int32_t&) { return true; }), 0)
            << where;
        EXPECT_FALSE(f.db->HasChangesNeedWriteToStorage()) << where << ": an empty holder reports nothing";

        EXPECT_EQ(holder.AddChildValue(10)->Key(), "0") << where;
        // The range takes keys 1 to 5, so key k holds the value 10 + k.
        holder.AddChildValueRange(std::vector<int>{11, 12, 13, 14, 15});
        EXPECT_EQ(Keys(holder.GetEnumerableExactOrder()), "0,1,2,3,4,5") << where;
        // This removes key 5, the highest one given out, which is the case where a counter based
        // on the present children would hand out 5 again.
        EXPECT_TRUE(holder.DeleteChildValue(15)) << where;
        EXPECT_EQ(holder.AddChildValue(16)->Key(), "6") << where << ": a deleted key is not used again";
        std::int32_t value = 0;
        EXPECT_TRUE(holder.TryGetChildValue("2", value)) << where;
        EXPECT_EQ(value, 12) << where;

        // Keys taken by hand are skipped, and every advance stays.
        (void)holder["7"];
        (void)holder["8"];
        // The counter stands at 6, finds 7 and 8 taken by the two lookups above, and stops at 9.
        EXPECT_EQ(holder.AddChildValue("text")->Key(), "9") << where;
        // The sequence is the last key given out, not the next one.
        EXPECT_EQ(holder.ChildKeySeq(), 9) << where;
    });
}

TEST(ChildValues, EachTypeReadsAndMatchesChildrenAsItsGetterDoes) {
    OnBothHolders([](SaveFixture&, ChildNodeHolder& holder, const std::string& where) {
        (void)holder["undefined"];
        // An Undefined child reads as every type's default.
        EXPECT_TRUE(holder.HasChildValue(0)) << where;
        EXPECT_TRUE(holder.HasChildValue(false)) << where;
        EXPECT_TRUE(holder.HasChildValue("")) << where;
        std::int32_t seven = 0;
        // The child exists, so the lookup succeeds, yet it has no value and the caller's default
        // of 7 is what comes back.
        EXPECT_TRUE(holder.TryGetChildValue("undefined", 7, seven)) << where;
        EXPECT_EQ(seven, 7) << where;

        // A boolean is stored as an Int child; the boolean read finds any non-zero number.
        const auto flag = holder.AddChildValue(true);
        EXPECT_EQ(flag->GetNodeType(), NodeType::Int) << where;
        EXPECT_EQ(flag->GetInt(), 1) << where;
        holder.AddChildValue(5);
        holder.AddChildValue(3.7f);
        holder.AddChildValue(std::int64_t{1} << 40);
        holder.AddChildValue(Decimal::Parse("1.50"));
        EXPECT_TRUE(holder.HasChildValue(true)) << where;
        EXPECT_TRUE(holder.HasChildValue(3)) << where << ": the float 3.7 reads as the integer 3";
        // The two floats are neighbours, about 0.0000002 apart, and count as equal; a difference
        // of 0.01 does not.
        EXPECT_TRUE(holder.HasChildValue(3.7000003f)) << where << ": floats compare approximately";
        EXPECT_FALSE(holder.HasChildValue(3.71f)) << where;
        // 2 to the power of 40 does not fit an int, so this search has to compare as 64-bit
        // values.
        EXPECT_TRUE(holder.HasChildValue(std::int64_t{1} << 40)) << where;
        EXPECT_TRUE(holder.HasChildValue(Decimal::Parse("1.5"))) << where << ": decimals compare as numbers";

        // Text and date children are not numbers: a number search that meets one fails with the getter's
        // error; the text search fails on the number children it meets first.
        holder.AddChildValue("abc");
        // No number here equals 99, so the search cannot stop early and has to run into the text
        // child.
        EXPECT_EQ(ErrorOf([&] { holder.HasChildValue(99); }), "Node value is not number") << where;
        EXPECT_EQ(ErrorOf([&] { holder.HasChildValue("abc"); }), "Node value is not string") << where;
        EXPECT_EQ(ErrorOf([&] { holder.HasChildValue_DateTime(DateTime(2024, 1, 1)); }),
                  "Node value is not string")
            << where;
        // Deleting by text or date looks at String children only.
        EXPECT_TRUE(holder.DeleteChildValue("abc")) << where;
        EXPECT_FALSE(holder.DeleteChildValue("abc")) << where;
    });
}

TEST(ChildValues, DatesTimesAndTheirThreeForms) {
    OnBothHolders([](SaveFixture&, ChildNodeHolder& holder, const std::string& where) {
        const DateTime day(2024, 3, 5);
        holder.AddChildValue_Date(DateTime(2024, 3, 5, 9, 0, 0));
        // The stored date has lost its 9:00 and reads as midnight. The search compares the
        // argument with its time of day still on, so 15:30 does not match, whereas the delete
        // below compares days only.
        EXPECT_FALSE(holder.HasChildValue_Date(DateTime(2024, 3, 5, 15, 30, 0))) << where;
        EXPECT_TRUE(holder.HasChildValue_Date(day)) << where;
        EXPECT_TRUE(holder.DeleteChildValue_Date(DateTime(2024, 3, 5, 15, 30, 0)))
            << where << ": same day deletes";
        EXPECT_EQ(holder.ChildCount(), 0) << where;

        // The deleted date had key 0, so this time gets key 1 and the date-time added further down
        // gets key 2.
        holder.AddChildValue_Time(DateTime(2000, 1, 1, 10, 0, 0));
        EXPECT_TRUE(holder.HasChildValue_Time(DateTime(2031, 7, 9, 10, 0, 0))) << where << ": any day";
        EXPECT_FALSE(holder.HasChildValue_Time(DateTime(2031, 7, 9, 10, 0, 1))) << where;

        holder.AddChildValueRange_DateTime(std::vector<DateTime>{DateTime(2024, 3, 5, 14, 7, 9)});
        EXPECT_TRUE(holder.HasChildValue_DateTime(DateTime(2024, 3, 5, 14, 7, 9))) << where;
        // The half second is kept in the argument but is absent from the stored text, so the two
        // differ.
        EXPECT_FALSE(holder.HasChildValue_DateTime(DateTime(2024, 3, 5, 14, 7, 9, 500)))
            << where << ": stored texts keep whole seconds";
        DateTime read;
        EXPECT_TRUE(holder.TryGetChildValue_DateTime("2", read)) << where;
        EXPECT_EQ(read, DateTime(2024, 3, 5, 14, 7, 9)) << where;
        // A missing key returns false and still writes the caller's default to the output.
        EXPECT_FALSE(holder.TryGetChildValue_Time("missing", DateTime(2001, 1, 1), read)) << where;
        EXPECT_EQ(read, DateTime(2001, 1, 1)) << where;

        holder.AddChildValue("not a date");
        // Midnight matches neither 10:00:00 nor 14:07:09, so the search goes on to the text it
        // cannot parse.
        EXPECT_EQ(ErrorOf([&] { holder.HasChildValue_Time(DateTime()); }),
                  "String was not recognized as a valid DateTime.")
            << where;
        // The test accepts each date it is given, so the two good children would be gone if
        // deletion went along with testing. All three remain because the error comes first.
        EXPECT_EQ(ErrorOf([&] { holder.DeleteAllChildValue_Date([](const DateTime&) { return true; }); }),
                  "String was not recognized as a valid DateTime.")
            << where;
        EXPECT_EQ(holder.ChildCount(), 3) << where << ": a failing test deletes nothing";
    });
}

TEST(ChildValues, DeletingOneOrAllMatchingChildren) {
    OnBothHolders([](SaveFixture& f, ChildNodeHolder& holder, const std::string& where) {
        // Keys 0 to 2 hold 4, 9 and 4; the booleans below follow as 1 under key 3 and 0 under key
        // 4.
        holder.AddChildValueRange(std::vector<int>{4, 9, 4});
        holder.AddChildValueRange(std::vector<bool>{true, false});
        EXPECT_EQ(Keys(holder.GetEnumerableExactOrder()), "0,1,2,3,4") << where;
        EXPECT_TRUE(holder.DeleteChildValue(4)) << where;
        EXPECT_EQ(Keys(holder.GetEnumerableExactOrder()), "1,2,3,4") << where << ": the first in map order";
        EXPECT_TRUE(holder.DeleteChildValue(4)) << where;
        EXPECT_FALSE(holder.DeleteChildValue(4)) << where;

        // These get keys 5 and 6, although 0 and 2 are free by now.
        holder.AddChildValueRange(std::vector<int>{7, 7});
        // Clears the changes made so far, so that the flag checked below comes from the call that
        // matched nothing. An empty holder does not set it, as the first test shows.
        f.Save();
        EXPECT_EQ(holder.DeleteAllChildValue<std::int32_t>([](const std::int32_t& v) { return v == 100; }), 0)
            << where;
        EXPECT_TRUE(f.db->HasChangesNeedWriteToStorage()) << where << ": reported although nothing matched";
        EXPECT_EQ(holder.DeleteAllChildValue<std::int32_t>([](const std::int32_t& v) { return v == 7; }), 2)
            << where;
        // Left are 9, 1 and 0 under keys 1, 3 and 4. The first two read as true, so only key 4
        // goes.
        EXPECT_EQ(holder.DeleteAllChildValue<bool>([](const bool& v) { return !v; }), 1) << where;

        holder.AddChildValue("keep");
        holder.AddChildValue("drop");
        EXPECT_EQ(holder.DeleteAllChildValue<std::string>([](const std::string&) { return true; }), 2)
            << where << ": the text test sees String children only";
        EXPECT_EQ(Keys(holder.GetEnumerableExactOrder()), "1,3") << where;

        // The starting text differs from the fallback, so the check shows that a failed lookup
        // overwrites the output.
        std::string text = "unchanged";
        EXPECT_FALSE(holder.TryGetChildValue("nope", "fallback", text)) << where;
        EXPECT_EQ(text, "fallback") << where;
        EXPECT_FALSE(holder.HasChild("nope")) << where << ": a lookup creates nothing";
        // Captures from here on, because an empty key is reported in the log and by a false
        // result, not by an exception.
        engine::LogCapture log;
        EXPECT_FALSE(holder.TryGetChildValue("", text)) << where;
        EXPECT_TRUE(log.Contains(engine::LogKind::Error, "Child key cannot empty")) << where;
    });
}

TEST(ChildValues, TheDatabaseNamesItsTimeFormWithoutSuffix) {
    SaveFixture f;
    f.db->AddChildValue_Time(DateTime(2000, 1, 1, 6, 0, 0));
    f.db->AddChildValue_Time(DateTime(2000, 1, 1, 18, 0, 0));
    // 6:00 under key 0 passes the test and is deleted; 18:00 stays under key 1.
    EXPECT_EQ(f.db->DeleteAllChildValue([](const DateTime& time) { return time.Hour() < 12; }), 1);
    EXPECT_EQ(Keys(f.db->GetEnumerator()), "1");
}

}  // namespace
