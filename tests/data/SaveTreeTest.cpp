/*
 * Drives the save tree from one thread over in-memory storage and compares its stored texts,
 * pending changes, getter results, log messages and lock state with literal expectations. An
 * object node keeps its children in a document of its own, found by id, while its parent's
 * document holds the type and id, so many tests look at both texts. Ids count up from 100, which
 * means that the order in which a test first creates object nodes decides the literal ids it
 * expects, starting with 101. Changes stay pending until a save, and a restart is imitated by
 * opening a second database over the written texts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/SaveGame/KeyDefine.h"
#include "data/SaveGame/SaveGameException.h"
#include "engine/LogCapture.h"
#include "runtime/BigInteger.h"
#include "runtime/Clock.h"
#include "runtime/CollectionModifiedException.h"
#include "runtime/Decimal.h"
#include "runtime/Exceptions.h"
#include "runtime/NumberFormat.h"
#include "tests/data/SaveTestSupport.h"

namespace {

using namespace SaveTest;
using engine::LogCapture;
using engine::LogKind;
using Nimbo::SaveGameSystem::NodeType;
using Nimbo::SaveGameSystem::SaveGameException;
using runtime::BigInteger;
using runtime::DateTime;
using runtime::Decimal;
using NodePtr = std::shared_ptr<SGNode>;

// Takes a copy and sorts it, because the order in which changes were reported is not part of what
// is expected.
std::vector<std::int64_t> Sorted(std::vector<std::int64_t> ids) {
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Follows one small tree from the empty text to nested object nodes and shows when an id is given
// out and which document holds what.
TEST(Database, NewDatabaseAndItsFirstNodes) {
    SaveFixture f;
    // The sequence holds the last id given, so the first object node gets 101.
    EXPECT_EQ(f.db->NodeIdSeq(), 100);
    EXPECT_EQ(f.db->ChildCount(), 0);
    // A cSeq of -1 means that no automatic child key has been given yet.
    EXPECT_EQ(f.db->ToJson(), R"({"nIdSeq":100,"cSeq":-1,"childs":{}})");

    f.db->AddChild("inventory")->AddChild("item");  // reading a child makes "inventory" an object node
    f.db->AddChild("bestScore")->SetInt(1500);
    // A plain value is written inline, while an object node leaves just its type and id here. Its
    // children are in the node text checked below.
    EXPECT_EQ(
        f.db->ToJson(),
        R"({"nIdSeq":101,"cSeq":-1,"childs":{"inventory":{"nType":1,"nId":101},"bestScore":{"nType":20,"val":1500}}})");
    f.Save();
    EXPECT_EQ(f.storage->DatabaseText(), f.db->ToJson());
    EXPECT_EQ(f.NodeText(101), R"({"cSeq":-1,"childs":{"item":{"nType":0}}})");

    // A node document with a long child and an object child.
    const NodePtr inventory = (*f.db)["inventory"];
    // Removes the children but not the node's id, so the document below is still the one of node
    // 101.
    inventory->DeleteAllChild();
    inventory->AddChild("amount")->SetLong(250);
    // Moving the sequence to 103 makes the next object node 104. That is "data", which becomes one
    // when "x" is added below it.
    f.db->SetNodeIdSeq(103);
    inventory->AddChild("data")->AddChild("x");
    EXPECT_EQ(inventory->ToJson(),
              R"({"cSeq":-1,"childs":{"amount":{"nType":22,"val":250},"data":{"nType":1,"nId":104}}})");

    // Ids are never reused: deleting does not lower the sequence.
    f.db->DeleteChild("inventory");
    f.db->AddChild("other")->AddChild("y");
    EXPECT_EQ((*f.db)["other"]->NodeId(), 105);
}

// Runs one action at a time on a freshly saved tree and checks which documents are then waiting to
// be written: the database text, node documents by id, both or neither.
TEST(Database, ChangesAreReportedToTheDocumentThatHoldsThem) {
    // nodesChanged must be listed in ascending order, as it is compared with the sorted pending
    // ids.
    struct Case {
        const char* name;
        std::function<void(SaveFixture&)> act;
        bool databaseChanged;
        std::vector<std::int64_t> nodesChanged;
    };
    // The setup gives 101 to "obj" and 102 to "inner", so "value" becomes object node 103 when a
    // child of it is read. That changes its entry in the database text as well as its own new
    // document. Deleting "obj" also reports 102, because the nested document has to go too.
    const Case cases[] = {
        {"reading an existing top-level key", [](SaveFixture& f) { (void)(*f.db)["value"]; }, false, {}},
        {"reading a missing top-level key", [](SaveFixture& f) { (void)(*f.db)["new"]; }, true, {}},
        {"TryGetChild of a missing key",
         [](SaveFixture& f) {
             NodePtr none;
             EXPECT_FALSE(f.db->TryGetChild("nope", none));
             EXPECT_FALSE((*f.db)["obj"]->TryGetChild("nope", none));
         },
         false,
         {}},
        {"a top-level value", [](SaveFixture& f) { (*f.db)["value"]->SetInt(2); }, true, {}},
        {"a value under an object node",
         [](SaveFixture& f) { (*(*f.db)["obj"])["child"]->SetInt(5); },
         false,
         {101}},
        {"a new child of an object node",
         [](SaveFixture& f) { (void)(*(*f.db)["obj"])["another"]; },
         false,
         {101}},
        {"a top-level node becoming an object node",
         [](SaveFixture& f) { (void)(*(*f.db)["value"])["k"]; },
         true,
         {103}},
        {"a value on an object node keeps its id",
         [](SaveFixture& f) { (*f.db)["obj"]->SetInt(3); },
         true,
         {}},
        {"deleting an object node and its object child",
         [](SaveFixture& f) { f.db->DeleteChild("obj"); },
         true,
         {101, 102}},
        {"deleting by a predicate that matches nothing",
         [](SaveFixture& f) {
             // Node 101 is reported although nothing was removed: on a holder with children the
             // call counts as a change whatever the predicate says.
             EXPECT_EQ((*f.db)["obj"]->DeleteAllChild([](const NodePtr&) { return false; }), 0);
         },
         false,
         {101}},
        {"deleting by a predicate on a holder without children",
         [](SaveFixture& f) {
             // "child" holds no children, so the call ends without a report and without turning it
             // into an object node.
             EXPECT_EQ((*(*f.db)["obj"])["child"]->DeleteAllChild([](const NodePtr&) { return true; }), 0);
         },
         false,
         {}},
        {"adding no values",
         [](SaveFixture& f) { (*f.db)["obj"]->AddChildValueRange(std::vector<int>{}); },
         false,
         {}},
    };
    // A fixture per case keeps the pending changes and ids of one action out of the next.
    for (const Case& c : cases) {
        SaveFixture f;
        (*f.db)["value"]->SetInt(1);
        (void)(*(*f.db)["obj"])["child"];             // obj: 101
        (void)(*(*(*f.db)["obj"])["inner"])["leaf"];  // inner: 102
        // Saving clears what the setup itself reported. Otherwise those changes would be mistaken
        // for the action's.
        f.Save();
        ASSERT_FALSE(f.db->HasChangesNeedWriteToStorage()) << c.name;
        c.act(f);
        EXPECT_EQ(f.storage->IsDatabaseChangePending(), c.databaseChanged) << c.name;
        EXPECT_EQ(Sorted(f.storage->PendingNodeIds()), c.nodesChanged) << c.name;
    }

    SaveFixture f;
    (*(*f.db)["obj"])["child"]->SetInt(5);
    f.Save();
    EXPECT_EQ(f.NodeText(101), R"({"cSeq":-1,"childs":{"child":{"nType":20,"val":5}}})");
    (*f.db)["obj"]->SetInt(3);
    // The entry takes the int type and value but keeps nId, which is the link to the children
    // still stored under 101.
    EXPECT_EQ(f.db->ToJson(), R"({"nIdSeq":101,"cSeq":-1,"childs":{"obj":{"nType":20,"nId":101,"val":3}}})");
    EXPECT_EQ((*(*f.db)["obj"])["child"]->GetInt(), 5) << "an object node again: its children are back";
}

// One column of the getter table: the value as text, or the error.
template <class Read>
std::string Outcome(Read read) {
    // Turns the two expected kinds of failure into text so that they fit in the same table as the
    // values. Any other exception passes through and fails the test.
    try {
        return read();
    } catch (const runtime::OverflowException&) {
        return "overflow";
    } catch (const SaveGameException& error) {
        return error.what();
    }
}

// Stores a value of each kind and reads it through all six number getters, so that every
// conversion, clamp and refusal is written down in one table.
TEST(SGNode, TypedGettersConvertOrRefuseByStoredType) {
    struct Case {
        const char* name;
        std::function<void(SGNode&)> store;
        std::vector<std::string> expected;  // GetInt, GetFloat, GetLong, GetDecimal, GetBigInt, GetBool
    };
    const std::string notNumber = "Node value is not number";
    const std::string notPrimitive = "Node value is not primitive";
    // The message ends with the number of the stored type, here the 42 set by the last case.
    const std::string notProgrammed = "Not programmed for this value type yet: 42";
    // 3e10f is really 30000001024, the nearest float. GetInt clamps it, GetLong gives it exactly,
    // and the decimal keeps about seven digits and reads 30000000000. The long 4294967301 is 2^32
    // + 5, so its low 32 bits read 5. GetBool follows the truncated whole number: 0.9 becomes 0
    // and reads false, -2.5 becomes -2 and reads true, and a value beyond 64 bits overflows there
    // too.
    const Case cases[] = {
        {"undefined reads the defaults", [](SGNode&) {}, {"0", "0", "0", "0", "0", "false"}},
        {"int", [](SGNode& n) { n.SetInt(-7); }, {"-7", "-7", "-7", "-7", "-7", "true"}},
        {"bool true reads 1", [](SGNode& n) { n.SetBool(true); }, {"1", "1", "1", "1", "1", "true"}},
        {"float 0.9 truncates to 0",
         [](SGNode& n) { n.SetFloat(0.9f); },
         {"0", "0.9", "0", "0.9", "0", "false"}},
        {"float beyond 32 bits clamps",
         [](SGNode& n) { n.SetFloat(3e10f); },
         {"2147483647", "3E+10", "30000001024", "30000000000", "30000001024", "true"}},
        {"float NaN",
         [](SGNode& n) { n.SetFloat(std::numeric_limits<float>::quiet_NaN()); },
         {"0", "NaN", "0", "overflow", "overflow", "false"}},
        {"long keeps its low 32 bits as int",
         [](SGNode& n) { n.SetLong(4294967301); },
         {"5", "4.2949673E+09", "4294967301", "4294967301", "4294967301", "true"}},
        {"decimal truncates",
         [](SGNode& n) { n.SetDecimal(Decimal::Parse("-2.5")); },
         {"-2", "-2.5", "-2", "-2.5", "-2", "true"}},
        {"decimal beyond 64 bits",
         [](SGNode& n) { n.SetDecimal(Decimal::Parse("100000000000000000000")); },
         {"overflow", "1E+20", "overflow", "100000000000000000000", "100000000000000000000", "overflow"}},
        {"big integer of 40 digits",
         [](SGNode& n) { n.SetBigInt(BigInteger::Parse("-1234567890123456789012345678901234567890")); },
         {"overflow", "-Infinity", "overflow", "overflow", "-1234567890123456789012345678901234567890",
          "overflow"}},
        {"string",
         [](SGNode& n) { n.SetString("12"); },
         {notNumber, notNumber, notNumber, notNumber, notNumber, notNumber}},
        {"object node",
         [](SGNode& n) { (void)n["child"]; },
         {notPrimitive, notPrimitive, notPrimitive, notPrimitive, notPrimitive, notPrimitive}},
        {"type outside the table",
         [](SGNode& n) { n.SetNodeType(static_cast<NodeType>(42)); },
         {notProgrammed, notProgrammed, notProgrammed, notProgrammed, notProgrammed, notProgrammed}},
    };
    for (const Case& c : cases) {
        SaveFixture f;
        const NodePtr node = (*f.db)["n"];
        c.store(*node);
        // Wrapped one by one, so that a getter that throws does not hide the results of the
        // others. The order must match that of the expected column.
        const std::vector<std::string> actual = {
            Outcome([&] { return std::to_string(node->GetInt()); }),
            Outcome([&] { return runtime::FloatToString(node->GetFloat()); }),
            Outcome([&] { return std::to_string(node->GetLong()); }),
            Outcome([&] { return node->GetDecimal().ToString(); }),
            Outcome([&] { return node->GetBigInt().ToString(); }),
            Outcome([&] { return std::string(node->GetBool() ? "true" : "false"); }),
        };
        EXPECT_EQ(actual, c.expected) << c.name;
    }

    SaveFixture f;
    const NodePtr node = (*f.db)["n"];
    // The node has no value yet, so the caller's default is returned. It is not stored: the next
    // line reads a different default from the same node.
    EXPECT_EQ(node->GetString("fallback"), "fallback");
    EXPECT_EQ(node->GetInt(7), 7);
    node->SetInt(1);
    // A default covers a node without a value, not one of another type: a stored int is refused as
    // a string, not converted.
    EXPECT_EQ(Outcome([&] { return node->GetString(); }), "Node value is not string");
    node->SetString("");
    EXPECT_EQ(node->GetString("fallback"), "") << "an empty text is a stored value";
    EXPECT_EQ(Outcome([&] { return std::to_string(node->GetInt()); }), "Node value is not number");
}

// Dates are stored as plain strings, day before month, so the same node can be read as text, as a
// date, as a time or as both.
TEST(SGNode, DatesAndTimesAsInvariantTexts) {
    // Fixes "now" at noon UTC on 1 June 2024 with no local offset, because a time stored without a
    // date takes its date from the clock.
    runtime::Clock::SetSource([] { return DateTime(2024, 6, 1, 12, 0, 0, runtime::DateTimeKind::Utc); });
    runtime::Clock::SetLocalOffset(runtime::TimeSpan());
    SaveFixture f;
    const NodePtr node = (*f.db)["when"];
    EXPECT_EQ(node->GetDateTime(), DateTime::MinValue) << "Undefined reads the minimum date-time";

    // The 250 milliseconds are there to be lost: the text ends at whole seconds.
    node->SetDateTime(DateTime(2024, 3, 5, 14, 7, 9, 250));
    EXPECT_EQ(node->GetString(), "05-03-2024 14:07:09") << "fractions of a second are not kept";
    EXPECT_EQ(node->GetDateTime(), DateTime(2024, 3, 5, 14, 7, 9));
    EXPECT_EQ(node->GetDate(), DateTime(2024, 3, 5));
    // When the text has a date, GetTime keeps it and does not use today's.
    EXPECT_EQ(node->GetTime(), DateTime(2024, 3, 5, 14, 7, 9));
    // The dates differ by years, so this passes because just the time of day is compared.
    EXPECT_TRUE(node->EqualsTime(DateTime(1999, 1, 1, 14, 7, 9)));

    // SetDate drops the time of day, even one second before midnight, and does not round up to the
    // next day.
    node->SetDate(DateTime(2024, 3, 5, 23, 59, 59));
    EXPECT_EQ(node->GetString(), "05-03-2024");
    EXPECT_EQ(node->GetDateTime(), DateTime(2024, 3, 5)) << "a date without time is midnight";

    node->SetString("08:30:00");
    EXPECT_EQ(node->GetTime(), DateTime(2024, 6, 1, 8, 30, 0)) << "a time without date is on today's date";

    node->SetString("hello");
    // All three readers must fail with the same message for a string that is no date.
    for (const auto& read : std::initializer_list<std::function<void()>>{[&] { (void)node->GetDateTime(); },
                                                                         [&] { (void)node->GetDate(); },
                                                                         [&] { (void)node->GetTime(); }}) {
        try {
            read();
            ADD_FAILURE() << "no error";
        } catch (const runtime::FormatException& error) {
            EXPECT_STREQ(error.what(), "String was not recognized as a valid DateTime.");
        }
    }
    // The stored type is checked before any parsing, so an int gives SaveGameException and not the
    // FormatException above.
    node->SetInt(1);
    EXPECT_THROW((void)node->GetDateTime(), SaveGameException) << "Node value is not string";
    // The overrides belong to Clock and not to the fixture, so they would reach later tests if
    // they were not undone here.
    runtime::Clock::ResetSource();
    runtime::Clock::ResetLocalOffset();
}

// Writes one value of each kind, most at an extreme or awkward to write as text, then reads them
// back from a second database. Object nodes must stay unread there until they are needed.
TEST(Database, EveryValueSurvivesARestartAndObjectNodesLoadLazily) {
    SaveFixture f;
    const NodePtr profile = f.db->AddChild("profile");
    // The literal is split after \x8D because the following "c" is also a hex digit and would be
    // taken into the escape. The quotes, line break, tab and backslash check the escaping in the
    // written text.
    profile->AddChild("name")->SetString(
        "Ng\xE1\xBB\x8D"
        "c \"Anh\"\n\t\\");
    profile->AddChild("level")->SetInt(std::numeric_limits<std::int32_t>::min());
    profile->AddChild("ratio")->SetFloat(0.1f);
    profile->AddChild("coins")->SetLong(1234567890123456789);  // more than 15 digits, kept whole
    profile->AddChild("maxCoins")->SetLong(std::numeric_limits<std::int64_t>::max());
    // The trailing zero matters: the decimal must come back as "-1.50", not "-1.5".
    profile->AddChild("price")->SetDecimal(Decimal::Parse("-1.50"));
    profile->AddChild("vip")->SetBool(true);
    profile->AddChild("power")->SetBigInt(BigInteger::Parse("-1234567890123456789012345678901234567890"));
    profile->AddChild("since")->SetDateTime(DateTime(2024, 3, 5, 14, 7, 9));
    (*(*profile)["bag"])["sword"]->SetInt(1);
    f.db->AddChild("empty");

    // Reopen saves first, so the values set above are in the copied texts.
    const auto again = f.Reopen();
    EXPECT_EQ(again->ToJson(), f.db->ToJson());
    EXPECT_TRUE(again->HasChild("empty")) << "an Undefined node keeps its key";
    const NodePtr p = (*again)["profile"];
    // Must come before the first child access below, since that access is what loads the document.
    EXPECT_FALSE(p->IsInitialized()) << "object nodes are read on first use";
    EXPECT_EQ((*p)["name"]->GetString(),
              "Ng\xE1\xBB\x8D"
              "c \"Anh\"\n\t\\");
    EXPECT_EQ((*p)["level"]->GetInt(), std::numeric_limits<std::int32_t>::min());
    // Exact comparison is intended: the written text must lead back to the very same float.
    EXPECT_EQ((*p)["ratio"]->GetFloat(), 0.1f);
    EXPECT_EQ((*p)["coins"]->GetLong(), 1234567890123456789);
    EXPECT_EQ((*p)["maxCoins"]->GetLong(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ((*p)["price"]->GetDecimal().ToString(), "-1.50");
    EXPECT_TRUE((*p)["vip"]->GetBool());
    EXPECT_EQ((*p)["power"]->GetBigInt().ToString(), "-1234567890123456789012345678901234567890");
    EXPECT_EQ((*p)["since"]->GetDateTime(), DateTime(2024, 3, 5, 14, 7, 9));
    // Loading "profile" gives "bag" its type and id but not its children, so laziness holds level
    // by level.
    const NodePtr bag = (*p)["bag"];
    EXPECT_FALSE(bag->IsInitialized());
    EXPECT_EQ((*bag)["sword"]->GetInt(), 1);
    // Compares the whole document, so the order of the children and their types must survive as
    // well as the values.
    EXPECT_EQ(p->ToJson(), profile->ToJson());
}

// A holder has two orders: that of its map, where a new child can fill the gap of a deleted one,
// and that of its key list, where it goes to the end. They differ within a run and agree after a
// restart.
TEST(Database, ChildOrderInThisRunAndAfterARestart) {
    // Children a, b, c; delete b; add d.
    auto fill = [](Nimbo::SaveGameSystem::ChildNodeHolder& holder) {
        for (const char* key : {"a", "b", "c"}) (void)holder[key];
        // Must come before "d" is added, since the gap left by "b" is what makes the two orders
        // differ.
        holder.DeleteChild("b");
        (void)holder["d"];
    };
    SaveFixture f;
    const NodePtr holder = f.db->AddChild("holder");
    fill(*holder);
    EXPECT_EQ(Keys(holder->GetEnumerator()), "a,d,c") << "d takes the place b left";
    EXPECT_EQ(Keys(holder->GetEnumerableExactOrder()), "a,c,d");
    fill(*f.db);
    // "holder" was added to the database first, so it leads both orders and the gap of "b" is one
    // place further on.
    EXPECT_EQ(Keys(f.db->GetEnumerator()), "holder,a,d,c");
    EXPECT_EQ(Keys(f.db->GetEnumerableExactOrder()), "holder,a,c,d");

    const auto again = f.Reopen();
    // Documents are written in key-list order, so loading them adds the children without gaps and
    // the earlier map order "a,d,c" is gone.
    EXPECT_EQ(Keys(again->GetEnumerator()), "holder,a,c,d") << "the map is rebuilt in key-list order";
    EXPECT_EQ(Keys((*again)["holder"]->GetEnumerator()), "a,c,d");

    // A deleted key read again is a new Undefined node at the end of the key list.
    f.db->DeleteChild("a");
    EXPECT_EQ((*f.db)["a"]->GetNodeType(), NodeType::Undefined);
    EXPECT_EQ(Keys(f.db->GetEnumerableExactOrder()), "holder,c,d,a");
}

// Checks for both walk orders when the lock is taken and released, and that adding to or deleting
// from the walked holder makes the next step throw.
TEST(Database, WalksHoldTheLockAndStopOnChangesToTheWalkedHolder) {
    SaveFixture f;
    for (const char* key : {"a", "b", "c"}) (void)(*f.db)[key];
    const auto& mutex = f.db->Mutex();

    // 0 walks in map order and 1 in key-list order. A round adds one key and deletes one, so the
    // second order starts with three children again.
    for (const auto order : {0, 1}) {
        auto walk = [&] {
            if (order == 0) return f.db->GetEnumerator();
            return f.db->GetEnumerableExactOrder();
        };
        {
            auto range = walk();
            // The lock is taken when the walk begins, so a range that is made but not walked
            // blocks nobody.
            EXPECT_FALSE(mutex.IsHeldByCurrentThread()) << "making the range takes nothing";
            for (const NodePtr& node : range) {
                EXPECT_TRUE(mutex.IsHeldByCurrentThread());
                (void)(*node)["own child"];  // a child's own subtree may change
                break;
            }
            EXPECT_TRUE(mutex.IsHeldByCurrentThread()) << "held until the walk ends or the range goes";
        }
        EXPECT_FALSE(mutex.IsHeldByCurrentThread());

        // The first pass of the body succeeds and adds "a+" in the first round. The step to the
        // next child then notices the change and throws.
        EXPECT_THROW(
            {
                for (const NodePtr& node : walk()) (void)(*f.db)[node->Key() + "+"];
            },
            runtime::CollectionModifiedException);
        EXPECT_FALSE(mutex.IsHeldByCurrentThread()) << "a failing step releases the lock";

        // Deleting the current child counts as a change just like adding one, so a walk cannot be
        // used to clear its own holder.
        EXPECT_THROW(
            {
                for (const NodePtr& node : walk()) f.db->DeleteChild(node->Key());
            },
            runtime::CollectionModifiedException);
        EXPECT_FALSE(mutex.IsHeldByCurrentThread());

        try {
            for (const NodePtr& node : walk()) throw std::runtime_error(node->Key());
        } catch (const std::runtime_error&) {
        }
        EXPECT_FALSE(mutex.IsHeldByCurrentThread()) << "an exception in the body releases the lock";
    }

    // With no child to visit, the walk must still give back the lock it took.
    const NodePtr empty = f.db->AddChild("empty-holder");
    EXPECT_EQ(Keys(empty->GetEnumerator()), "");
    EXPECT_FALSE(mutex.IsHeldByCurrentThread());
}

// Automatic keys count up from the last one given and pass over keys that already exist. Keys made
// by hand do not move the sequence.
TEST(Database, AutomaticKeysSkipKeysTakenByHand) {
    SaveFixture f;
    (void)(*f.db)["0"];
    (void)(*f.db)["1"];
    EXPECT_EQ(f.db->ChildKeySeq(), -1);
    // The sequence is at -1, so 0 and 1 are tried first, both are taken, and 2 is used and
    // remembered.
    EXPECT_EQ(f.db->AddChild()->Key(), "2");
    EXPECT_EQ(f.db->ChildKeySeq(), 2);

    const NodePtr node = f.db->AddChild("node");
    for (const int key : {0, 1, 5}) (void)(*node)[key];
    // From 1 the next key is 2, which is free. The existing "5" does not matter, because the
    // search takes the next free number and not the one after the highest.
    node->SetChildKeySeq(1);
    EXPECT_EQ(node->AddChild()->Key(), "2");
    EXPECT_EQ(node->ChildKeySeq(), 2);
}

// Goes through keys, paths and indexes that lead nowhere. Depending on the call they give null,
// false, a log entry or an exception, and a failed lookup must not create nodes.
TEST(Database, KeysPathsAndIndexesRefusedAsDocumented) {
    SaveFixture f;
    LogCapture log;
    (*(*(*f.db)["a"])["b"])["c"]->SetInt(1);

    // Unlike other unknown keys, an empty one creates no node: the result is null, so a caller
    // must not chain on it.
    EXPECT_EQ((*f.db)[""], nullptr);
    EXPECT_EQ(log.Count(LogKind::Error, "Child key cannot empty"), 1u);
    EXPECT_FALSE(f.db->HasChild(""));
    f.db->DeleteChild("missing");
    EXPECT_TRUE(log.Contains(LogKind::Log, "Has no child with this key to delete: missing"));

    NodePtr found;
    EXPECT_TRUE(f.db->TryGetChild(found, {"a", "b", "c"}));
    EXPECT_EQ(found->GetInt(), 1);
    // found still points to "c" from the lookup above, so the null check below proves that a
    // failed search clears its output.
    EXPECT_FALSE(f.db->TryGetChild(found, {"a", "x", "c"}));
    EXPECT_EQ(found, nullptr);
    // Earlier calls have logged errors, so the log is emptied to make the zero count below speak
    // for the next call alone.
    log.Clear();
    EXPECT_FALSE(f.db->TryGetChild(found, std::span<const std::string_view>()));
    EXPECT_EQ(log.CountKind(LogKind::Error), 0u) << "the database says nothing of an empty path";
    EXPECT_FALSE((*f.db)["a"]->TryGetChild(found, std::span<const std::string_view>()));
    EXPECT_TRUE(log.Contains(LogKind::Error, "Child keys cannot empty"));
    // "a" exists, so the path fails at its second key, which shows that keys are checked along the
    // way and not just at the start.
    EXPECT_FALSE(f.db->TryGetChild(found, {"a", ""}));
    EXPECT_TRUE(log.Contains(LogKind::Error, "Child key cannot empty"));
    EXPECT_FALSE(f.db->HasChild("x")) << "paths create nothing";
    EXPECT_FALSE((*f.db)["a"]->HasChild("x"));

    EXPECT_EQ(f.db->GetChildAt(0)->Key(), "a");
    // The database has the single child "a", so -1 and 1 are the nearest indexes outside the valid
    // range on either side.
    for (const int index : {-1, 1}) {
        EXPECT_THROW((void)f.db->GetChildAt(index), runtime::ArgumentOutOfRangeException) << index;
        EXPECT_THROW(f.db->DeleteChildAt(index), runtime::ArgumentOutOfRangeException) << index;
    }
    // The upper bound is inclusive, so ChildCount() is already one too far.
    EXPECT_THROW(f.db->InitializeChildRange(0, f.db->ChildCount()), runtime::ArgumentOutOfRangeException);
    (void)(*f.db)["z"];
    try {
        // With "z" added, 0 and 1 are both valid indexes, so the error is about their order and
        // not about the range.
        f.db->InitializeChildRange(1, 0);
        ADD_FAILURE() << "no error";
    } catch (const SaveGameException& error) {
        EXPECT_STREQ(error.what(), "FromIndex cannot larger toIndex");
    }
    EXPECT_FALSE(f.db->Mutex().IsHeldByCurrentThread()) << "errors release the lock";
}

// Loads texts written by hand with odd entries. One bad entry must not stop the others from
// loading, and absent parts take their defaults.
TEST(Database, StoredDocumentsLoadWithTheirDefaultsAndOddities) {
    auto storage = std::make_shared<StorageService_Memory>();
    // "weird" is an object entry that also carries a value, "odd" has a type outside the table,
    // "big" holds text that is no number, and "bare" is not an object at all. "keep" comes after
    // most of them to show that loading goes on.
    storage->SetDatabaseText(
        R"({"nIdSeq":300,"cSeq":7,"childs":{"obj":{"nType":1,"nId":205},"flag":{"nType":50,"val":1},)"
        R"("lit":{"nType":50,"val":true},"weird":{"nType":1,"nId":206,"val":5},"odd":{"nType":42,"val":1},)"
        R"("big":{"nType":80,"val":"abc"},"keep":{"nType":10,"val":"ok"},"bare":7}})");
    storage->SetNodeText(205, R"({"cSeq":-1,"childs":{"x":{"nType":20,"val":9}}})");
    LogCapture log;
    const auto db = Database::Create("0", storage);
    db->OpenDatabase();
    EXPECT_EQ(db->NodeIdSeq(), 300);
    EXPECT_EQ(db->ChildKeySeq(), 7);
    EXPECT_TRUE((*db)["flag"]->GetBool());
    // A stored bool is a number: "flag" with 1 reads true, but the JSON literal does not count as
    // 1.
    EXPECT_FALSE((*db)["lit"]->GetBool()) << "the literal true reads 0 as a number";
    EXPECT_EQ((*db)["weird"]->GetNodeType(), NodeType::Object);
    EXPECT_TRUE(log.Contains(LogKind::Error, "Chưa code cho value type này"));
    EXPECT_EQ((*db)["big"]->GetBigInt(), BigInteger()) << "a damaged big integer reads 0";
    EXPECT_TRUE(log.ContainsSubstring(LogKind::Error, "\"big\" is not a whole number"));
    EXPECT_EQ((*db)["keep"]->GetString(), "ok") << "the rest of the document still loads";
    EXPECT_EQ((*db)["bare"]->GetNodeType(), NodeType::Undefined) << "an entry that is not an object";
    const NodePtr obj = (*db)["obj"];
    EXPECT_FALSE(obj->IsInitialized());
    EXPECT_EQ((*obj)["x"]->GetInt(), 9);
    // The unknown type survives loading and is refused when the value is read.
    EXPECT_THROW((void)(*db)["odd"]->GetInt(), SaveGameException);
    // Clears the messages from loading, so that the one checked next comes from writing.
    log.Clear();
    // An entry of unknown type keeps its key and type number when written, but its value is left
    // out.
    EXPECT_NE(db->ToJson().find(R"("odd":{"nType":42})"), std::string::npos);
    EXPECT_TRUE(log.Contains(LogKind::Error, "Chưa code cho value type này: 42"));

    // On a database that already has children the call logs an error and adds nothing.
    db->FromJson(R"({"childs":{"other":{"nType":20,"val":1}}})");
    EXPECT_TRUE(log.Contains(LogKind::Error,
                             "Do thời gian có hạn nên tính năng này hiện tại chỉ ở mức dùng để init"));
    EXPECT_FALSE(db->HasChild("other"));

    struct Case {
        const char* name;
        std::string text;
        std::int64_t nodeIdSeq;
        std::int64_t childKeySeq;
        int childCount;
    };
    // A field that is absent takes its default: 100 for the id sequence, -1 for the key sequence
    // and no children. The same holds when the text is empty, is a bare value, or has an array for
    // its children.
    const Case documents[] = {
        {"no \"childs\"", R"({"nIdSeq":150,"cSeq":3})", 150, 3, 0},
        {"an empty text", "", 100, -1, 0},
        {"a bare value", "12", 100, -1, 0},
        {"\"childs\" that is not an object", R"({"childs":[{"nType":20},{"nType":20}]})", 100, -1, 0},
    };
    for (const Case& c : documents) {
        auto seeded = std::make_shared<StorageService_Memory>();
        seeded->SetDatabaseText(c.text);
        const auto loaded = Database::Create("0", seeded);
        loaded->OpenDatabase();
        EXPECT_EQ(loaded->NodeIdSeq(), c.nodeIdSeq) << c.name;
        EXPECT_EQ(loaded->ChildKeySeq(), c.childKeySeq) << c.name;
        EXPECT_EQ(loaded->ChildCount(), c.childCount) << c.name;
    }
}

// A text that does not parse must not stop the game from opening. The database starts empty, the
// old text is set aside, and the next save writes a fresh document.
TEST(Database, DamagedDocumentsStartEmptyAndAreKeptAside) {
    // In turn: a string that is not closed, one bracket too many, two values without a container,
    // and an escape cut short.
    for (const std::string damaged : {R"({"a":"b})", "[1,2]]", "1,2", R"(["\u12)"}) {
        LogCapture log;
        auto storage = std::make_shared<StorageService_Memory>();
        storage->SetDatabaseText(damaged);
        const auto db = Database::Create("0", storage);
        EXPECT_NO_THROW(db->OpenDatabase()) << damaged;
        EXPECT_EQ(db->ChildCount(), 0) << damaged;
        EXPECT_TRUE(log.ContainsSubstring(LogKind::Error, "db.dat could not be read")) << damaged;
        EXPECT_EQ(log.Dump().find(damaged), std::string::npos) << "the text itself is never logged";
        // Checked before the save below, which replaces the database text. From then on the copy
        // set aside is what remains of the original.
        EXPECT_EQ(storage->SetAsideTexts(), std::vector<std::string>{damaged});
        (void)(*db)["fresh"];
        db->SaveAllChangesImmediately();
        EXPECT_EQ(storage->DatabaseText(), R"({"nIdSeq":100,"cSeq":-1,"childs":{"fresh":{"nType":0}}})");
    }

    SaveFixture f;
    (*(*f.db)["obj"])["x"]->SetInt(1);
    f.Save();
    // The same document with one closing brace too many, put in place after the save.
    f.storage->SetNodeText(101, R"({"cSeq":-1,"childs":{"x":{"nType":20,"val":1}}}})");
    LogCapture log;
    // Reopen saves first, but nothing is pending for node 101, so the damaged text is not
    // overwritten and reaches the copy.
    const auto again = f.Reopen();
    EXPECT_EQ((*again)["obj"]->ChildCount(), 0) << "a damaged node document gives no children";
    EXPECT_TRUE(log.ContainsSubstring(LogKind::Error, "n.101.dat could not be read"));
}

// Deleting a node must also remove the documents of the object nodes below it, which no parent
// entry would point to any more. It must also end when stored ids form a loop.
TEST(Database, DeletionRemovesEveryDocumentBelowAndSurvivesDamagedLoops) {
    SaveFixture f;
    (*(*(*f.db)["obj"])["inner"])["leaf"]->SetInt(1);
    f.Save();
    EXPECT_EQ(f.storage->NodeIds(), (std::vector<std::int64_t>{101, 102}));
    // These pointers keep the nodes alive after deletion, so the test can look at them and try to
    // change them.
    const NodePtr obj = (*f.db)["obj"];
    const NodePtr inner = (*obj)["inner"];
    obj->Delete();
    EXPECT_TRUE(obj->IsDeleted());
    EXPECT_TRUE(inner->IsDeleted());
    // The stored documents go with the save, so it has to run before the storage is checked.
    f.Save();
    EXPECT_TRUE(f.storage->NodeIds().empty());

    LogCapture log;
    (*inner)["late"]->SetInt(2);
    inner->SetInt(3);
    // Two changes were made to the deleted node, but the warning comes once.
    EXPECT_EQ(log.Count(LogKind::Warning, "Save node \"inner\" was deleted: changes to it are not saved"),
              1u);
    f.Save();
    EXPECT_TRUE(f.storage->NodeIds().empty()) << "a deleted node writes nothing back";

    // A damaged document that contains its own id: deletion ends, reading it once.
    SaveFixture loop;
    // "loop" has id 101, and the document of 101 lists a child with id 101 again. Following the
    // ids without remembering them would not end.
    loop.storage->SetDatabaseText(R"({"nIdSeq":101,"cSeq":-1,"childs":{"loop":{"nType":1,"nId":101}}})");
    loop.storage->SetNodeText(101, R"({"cSeq":-1,"childs":{"again":{"nType":1,"nId":101}}})");
    // The fixture's own database was opened before these texts were set, so a second one is needed
    // to read them.
    const auto db = Database::Create("0", loop.storage);
    db->OpenDatabase();
    db->DeleteChild("loop");
    EXPECT_EQ(db->ChildCount(), 0);
    EXPECT_TRUE(log.ContainsSubstring(LogKind::Error, "contains itself"));
}

// After closing, the tree still works in memory but nothing more is saved. Storage calls for a
// node without an id are refused with an error.
TEST(Database, ClosingAndStorageMisuse) {
    SaveFixture f;
    LogCapture log;
    f.db->CloseDatabase();
    // A second close must be accepted without harm.
    f.db->CloseDatabase();
    EXPECT_TRUE(f.db->IsDatabaseClosed());
    EXPECT_TRUE(f.storage->IsServiceClosed());
    f.db->SaveAllChangesImmediately();
    EXPECT_TRUE(log.Contains(LogKind::Error, "Cannot save because database closed"));
    (void)(*f.db)["late"];
    (*f.db)["late"]->SetInt(1);
    // Creating "late" and setting its value are two changes, and they share one warning.
    EXPECT_EQ(log.Count(LogKind::Warning, "Save database \"0\" is closed: later changes stay in memory only"),
              1u);
    EXPECT_EQ((*f.db)["late"]->GetInt(), 1) << "the tree keeps working in memory";

    // An object entry without node id (never written by the save system) cannot report its children.
    SaveFixture broken;
    // The texts are set after the fixture has opened its own database, so a new one is created to
    // load them.
    broken.storage->SetDatabaseText(R"({"childs":{"broken":{"nType":1}}})");
    const auto db = Database::Create("0", broken.storage);
    db->OpenDatabase();
    const NodePtr node = (*db)["broken"];
    try {
        (void)(*node)["x"];
        ADD_FAILURE() << "no error";
    } catch (const SaveGameException& error) {
        EXPECT_STREQ(error.what(), "Không thể set changed cho node không có nodeId");
    }
    // Loading needs the id to find a document, so it refuses such a node as well, with its own
    // message.
    try {
        (void)broken.storage->LoadNodeDataJson(*node);
        ADD_FAILURE() << "no error";
    } catch (const SaveGameException& error) {
        EXPECT_STREQ(error.what(), "Không thể load dataJson cho node không có nodeId");
    }
}

#if defined(NIMBO_ENGINE_CHECKS)
// Misuse the release build answers with a defined result (null database, empty range) instead of a crash.
TEST(SaveMisuse, IsCheckedRatherThanDereferenced) {
    // EXPECT_DEATH runs the statement in a child process and matches the text against its error
    // output, so the abort does not end the test run. These checks exist just in builds that
    // define NIMBO_ENGINE_CHECKS.
    EXPECT_DEATH((void)Database::Create("x", nullptr), "a database needs a storage service");
    EXPECT_DEATH((void)Nimbo::SaveGameSystem::SGNodeRange(nullptr, Nimbo::SaveGameSystem::SGNodeRange::Order::Map).begin(), "walks the children of a node or database");
}
#endif

}  // namespace
