// The child-value family of ChildNodeHolder: children used as a bag of plain values of one type.
#include <string>
#include <utility>

#include "data/SaveGame/ChildNodeHolder.h"
#include "data/SaveGame/Database.h"
#include "data/SaveGame/SGNode.h"
#include "data/SaveGame/detail/NumericConversions.h"

namespace Nimbo::SaveGameSystem {
namespace {

using runtime::DateTime;
using runtime::Decimal;

// How one value type reads a child and matches it. Read takes the default of the read; Zero is the type's
// own default. StringOnly: DeleteChildValue and DeleteAllChildValue pass over children that are not String.
struct TextRule {
    using Value = std::string;
    using Arg = std::string_view;
    // HasValueOf ignores this flag and reads children of every node type, so a text lookup can
    // match a child that DeleteValueOf passes over.
    static constexpr bool kStringOnly = true;
    static Value Read(const SGNode& node, const Value& fallback) { return node.GetString(fallback); }
    static Value Zero() { return {}; }
    static bool Has(const Value& stored, Arg value) { return stored == value; }
    static bool DeleteMatches(const Value& stored, Arg value) { return stored == value; }
};

// Get is a template argument, so each alias below binds its own SGNode getter at compile time. The
// getter must be const and must take and return exactly T. Both matches use plain equality, which
// suits integers and booleans; FloatRule replaces them.
template <class T, T (SGNode::*Get)(T) const>
struct NumberRule {
    using Value = T;
    using Arg = T;
    static constexpr bool kStringOnly = false;
    static Value Read(const SGNode& node, const Value& fallback) { return (node.*Get)(fallback); }
    static Value Zero() { return T{}; }
    static bool Has(const Value& stored, const Arg& value) { return stored == value; }
    static bool DeleteMatches(const Value& stored, const Arg& value) { return stored == value; }
};

using IntRule = NumberRule<std::int32_t, &SGNode::GetInt>;
using LongRule = NumberRule<std::int64_t, &SGNode::GetLong>;
using BoolRule = NumberRule<bool, &SGNode::GetBool>;

// Read and Zero come from NumberRule, while the two matches here hide the inherited ones. Nothing
// is virtual: the operations call Rule::Has and Rule::DeleteMatches on the rule they are given, so
// a float gets the tolerant comparison only when FloatRule itself is the template argument. The
// tolerance is the one set by detail::Approximately.
struct FloatRule : NumberRule<float, &SGNode::GetFloat> {
    static bool Has(float stored, float value) { return detail::Approximately(stored, value); }
    static bool DeleteMatches(float stored, float value) { return detail::Approximately(stored, value); }
};

// Decimals match by operator== with no tolerance, unlike floats.
struct DecimalRule {
    using Value = Decimal;
    using Arg = Decimal;
    static constexpr bool kStringOnly = false;
    static Value Read(const SGNode& node, const Value& fallback) { return node.GetDecimal(fallback); }
    static Value Zero() { return {}; }
    static bool Has(const Value& stored, const Arg& value) { return stored == value; }
    static bool DeleteMatches(const Value& stored, const Arg& value) { return stored == value; }
};

// Ignores the day and anything finer than a second: 08:30:15 on 1 January equals 08:30:15 on 5
// June, and 08:30:15.2 equals 08:30:15.9.
bool SameTimeOfDay(const DateTime& a, const DateTime& b) {
    return a.Hour() == b.Hour() && a.Minute() == b.Minute() && a.Second() == b.Second();
}

// Base of the three date rules. They share one value type, DateTime, and inherit kStringOnly =
// true from here, so a delete by date passes over number children. A derived rule hides only the
// members that differ.
struct DateTimeRule {
    using Value = DateTime;
    using Arg = DateTime;
    static constexpr bool kStringOnly = true;
    static Value Read(const SGNode& node, const Value& fallback) { return node.GetDateTime(fallback); }
    static Value Zero() { return SGNode::DefaultDateTime; }
    static bool Has(const Value& stored, const Arg& value) { return stored == value; }
    static bool DeleteMatches(const Value& stored, const Arg& value) { return stored == value; }
};

// Has is not redefined, so the comparison with == comes from DateTimeRule, and only DeleteMatches
// cuts the argument down to its day. With 10 May stored and 10 May 14:00 as the argument, Has
// compares 00:00 with 14:00 and fails, while DeleteMatches compares 00:00 with 00:00 and succeeds.
struct DateRule : DateTimeRule {
    static Value Read(const SGNode& node, const Value& fallback) { return node.GetDate(fallback); }
    static Value Zero() { return SGNode::DefaultDate; }
    // A stored date reads at midnight: it matches an argument at midnight of that day only; deleting
    // matches the day of the argument.
    static bool DeleteMatches(const Value& stored, const Arg& value) { return stored == value.Date(); }
};

// Both matches go through SameTimeOfDay, so the day that GetTime puts into the value and the day
// of the argument play no part.
struct TimeRule : DateTimeRule {
    static Value Read(const SGNode& node, const Value& fallback) { return node.GetTime(fallback); }
    static Value Zero() { return SGNode::DefaultTime; }
    static bool Has(const Value& stored, const Arg& value) { return SameTimeOfDay(stored, value); }
    static bool DeleteMatches(const Value& stored, const Arg& value) { return SameTimeOfDay(stored, value); }
};

// Maps a value type to its rule for DeleteAllChildValue<T>. The primary template has no body, so a
// type without a specialization fails to compile. DateTime has none because three rules share it;
// the _DateTime, _Date and _Time methods name their rule directly instead.
template <class T>
struct RuleFor;
template <>
struct RuleFor<std::string> {
    using type = TextRule;
};
template <>
struct RuleFor<std::int32_t> {
    using type = IntRule;
};
template <>
struct RuleFor<float> {
    using type = FloatRule;
};
template <>
struct RuleFor<std::int64_t> {
    using type = LongRule;
};
template <>
struct RuleFor<Decimal> {
    using type = DecimalRule;
};
template <>
struct RuleFor<bool> {
    using type = BoolRule;
};

}  // namespace

// --- The operations, written once for every rule ---

template <class Rule>
bool ChildNodeHolder::HasValueOf(const typename Rule::Arg& value) {
    // The result stays in a local until the method returns, so whatever it holds lasts for the
    // whole walk over children_. When it is empty there is no database to work with, and the
    // answer is false.
    HeldDatabase held = HoldDatabase();
    if (!held) return false;
    // Children are loaded on first use, so before this call children_ may still lack the stored
    // entries and the walk would miss them.
    LoadChildren(*held.database);
    for (const auto& entry : std::as_const(children_)) {
        // The type's own default is the fallback of the read, so a child whose read falls back
        // counts as holding that default: looking for 0 also matches a child for which GetInt
        // returns its fallback.
        if (Rule::Has(Rule::Read(*entry.second, Rule::Zero()), value)) return true;
    }
    return false;
}

// Deletes at most one child, the first match in the order of children_. With two children holding
// 5, one call removes one of them and a second call the other. Returns false when there is no
// database or no match.
template <class Rule>
bool ChildNodeHolder::DeleteValueOf(const typename Rule::Arg& value) {
    HeldDatabase held = HoldDatabase();
    if (!held) return false;
    LoadChildren(*held.database);
    // Points at the key inside the map entry, which is valid only as long as that entry exists.
    const std::string* found = nullptr;
    for (const auto& [key, child] : std::as_const(children_)) {
        // Tested before the read, so for text and date rules a number child is never compared,
        // even if its text form would equal the argument.
        if (Rule::kStringOnly && child->GetNodeType() != NodeType::String) continue;
        if (Rule::DeleteMatches(Rule::Read(*child, Rule::Zero()), value)) {
            found = &key;
            // The walk has to end before the deletion, since erasing an entry inside the loop
            // would invalidate the iterator the loop stands on.
            break;
        }
    }
    if (found == nullptr) return false;
    // The copy is needed because found points into the entry that DeleteChild is about to remove;
    // passing *found would leave DeleteChild with a reference to a destroyed string.
    const std::string key = *found;
    DeleteChild(key);
    return true;
}

// Turns a test on values into a test on nodes and leaves the walk, the removal and the count to
// DeleteAllChild. The lambda refers to test without copying it, so it must not be kept beyond this
// call. An empty std::function throws std::bad_function_call at the first child that reaches it.
template <class Rule>
int ChildNodeHolder::DeleteAllValuesOf(const std::function<bool(const typename Rule::Value&)>& test) {
    return DeleteAllChild([&test](const NodePtr& child) {
        // Returning false keeps the child, and the caller's test is never asked about it.
        if (Rule::kStringOnly && child->GetNodeType() != NodeType::String) return false;
        return test(Rule::Read(*child, Rule::Zero()));
    });
}

// The result tells only whether the key was found. Both paths write value: a missing key gives
// defaultValue, and a child that is found gives whatever Read makes of it, which may again be
// defaultValue.
template <class Rule>
bool ChildNodeHolder::TryGetValueOf(std::string_view childKey, const typename Rule::Value& defaultValue,
                                    typename Rule::Value& value) {
    // Shared ownership keeps the node alive for the read below, even if another thread removes it
    // from the tree after the lookup.
    NodePtr child;
    if (!TryGetChild(childKey, child)) {
        value = defaultValue;
        return false;
    }
    // Read after the lookup released the lock.
    value = Rule::Read(*child, defaultValue);
    // True even when the read fell back to the default, so callers cannot take it as proof of the
    // child's type.
    return true;
}

// The caller names T, as in DeleteAllChildValue<float>(test), and RuleFor picks the rule from it.
template <class T>
int ChildNodeHolder::DeleteAllChildValue(const std::function<bool(const T&)>& test) {
    return DeleteAllValuesOf<typename RuleFor<T>::type>(test);
}

// The template body lives in this source file, so other files can link only to the instantiations
// listed here. Supporting another value type takes both a RuleFor specialization and a line in
// this list.
template int ChildNodeHolder::DeleteAllChildValue<std::string>(
    const std::function<bool(const std::string&)>&);
template int ChildNodeHolder::DeleteAllChildValue<std::int32_t>(
    const std::function<bool(const std::int32_t&)>&);
template int ChildNodeHolder::DeleteAllChildValue<float>(const std::function<bool(const float&)>&);
template int ChildNodeHolder::DeleteAllChildValue<std::int64_t>(
    const std::function<bool(const std::int64_t&)>&);
template int ChildNodeHolder::DeleteAllChildValue<Decimal>(const std::function<bool(const Decimal&)>&);
template int ChildNodeHolder::DeleteAllChildValue<bool>(const std::function<bool(const bool&)>&);

// --- Adding ---

std::shared_ptr<SGNode> ChildNodeHolder::AddValue(Database&, std::string_view value) {
    // The explicit string_view selects the text overload of operator[], which creates the child
    // under the new key. The view is needed only within this statement. AddOneValue has loaded the
    // children before it calls any AddValue overload.
    NodePtr child = (*this)[std::string_view(NextAutomaticKey())];
    child->SetString(value);
    return child;
}

std::shared_ptr<SGNode> ChildNodeHolder::AddValue(Database&, std::int32_t value) {
    NodePtr child = (*this)[std::string_view(NextAutomaticKey())];
    child->SetInt(value);
    return child;
}

std::shared_ptr<SGNode> ChildNodeHolder::AddValue(Database&, float value) {
    NodePtr child = (*this)[std::string_view(NextAutomaticKey())];
    child->SetFloat(value);
    return child;
}

std::shared_ptr<SGNode> ChildNodeHolder::AddValue(Database&, std::int64_t value) {
    NodePtr child = (*this)[std::string_view(NextAutomaticKey())];
    child->SetLong(value);
    return child;
}

std::shared_ptr<SGNode> ChildNodeHolder::AddValue(Database&, const Decimal& value) {
    NodePtr child = (*this)[std::string_view(NextAutomaticKey())];
    child->SetDecimal(value);
    return child;
}

// One method serves the three forms because they share the type DateTime, so overloading could not
// tell them apart as it does for AddValue.
std::shared_ptr<SGNode> ChildNodeHolder::AddDateValue(Database&, const DateTime& value, DateForm form) {
    NodePtr child = (*this)[std::string_view(NextAutomaticKey())];
    // There is no default branch: a new DateForm without a case here would create the child but
    // write no value into it.
    switch (form) {
        case DateForm::DateTime:
            child->SetDateTime(value);
            break;
        case DateForm::Date:
            child->SetDate(value);
            break;
        case DateForm::Time:
            child->SetTime(value);
            break;
    }
    return child;
}

// The type V selects the AddValue overload. Returns null when there is no database.
template <class V>
ChildNodeHolder::NodePtr ChildNodeHolder::AddOneValue(const V& value) {
    HeldDatabase held = HoldDatabase();
    if (!held) return nullptr;
    // Must come before a key is issued. Loading restores the sequence of automatic keys, and
    // operator[] returns an existing child for a known key, so a key issued too early could land
    // on a stored child and overwrite its value.
    LoadChildren(*held.database);
    return AddValue(*held.database, value);
}

// The counterpart of AddOneValue for dates, with the same order of hold, load and add; the form is
// passed along because the value's type does not reveal it.
ChildNodeHolder::NodePtr ChildNodeHolder::AddOneDate(const DateTime& value, DateForm form) {
    HeldDatabase held = HoldDatabase();
    if (!held) return nullptr;
    LoadChildren(*held.database);
    return AddDateValue(*held.database, value, form);
}

// --- The public family ---

bool ChildNodeHolder::HasChildValue(std::string_view value) {
    return HasValueOf<TextRule>(value);
}
bool ChildNodeHolder::HasChildValue(std::int32_t value) {
    return HasValueOf<IntRule>(value);
}
// Matches within a tolerance, so a computed float need not equal the stored one bit for bit.
bool ChildNodeHolder::HasChildValue(float value) {
    return HasValueOf<FloatRule>(value);
}
bool ChildNodeHolder::HasChildValue(std::int64_t value) {
    return HasValueOf<LongRule>(value);
}
bool ChildNodeHolder::HasChildValue(const Decimal& value) {
    return HasValueOf<DecimalRule>(value);
}
// Reads each child through GetBool, including the Int children that AddChildValue(bool) writes.
bool ChildNodeHolder::HasChildValue(bool value) {
    return HasValueOf<BoolRule>(value);
}

ChildNodeHolder::NodePtr ChildNodeHolder::AddChildValue(std::string_view value) {
    return AddOneValue(value);
}
ChildNodeHolder::NodePtr ChildNodeHolder::AddChildValue(std::int32_t value) {
    return AddOneValue(value);
}
ChildNodeHolder::NodePtr ChildNodeHolder::AddChildValue(float value) {
    return AddOneValue(value);
}
ChildNodeHolder::NodePtr ChildNodeHolder::AddChildValue(std::int64_t value) {
    return AddOneValue(value);
}
ChildNodeHolder::NodePtr ChildNodeHolder::AddChildValue(const Decimal& value) {
    return AddOneValue(value);
}
// A boolean is stored as an Int child 1 or 0, never as a Bool child.
ChildNodeHolder::NodePtr ChildNodeHolder::AddChildValue(bool value) {
    return AddChildValue(static_cast<std::int32_t>(value ? 1 : 0));
}

// Considers String children only, whereas HasChildValue with the same text reads all children; a
// true answer there does not promise a deletion here.
bool ChildNodeHolder::DeleteChildValue(std::string_view value) {
    return DeleteValueOf<TextRule>(value);
}
bool ChildNodeHolder::DeleteChildValue(std::int32_t value) {
    return DeleteValueOf<IntRule>(value);
}
bool ChildNodeHolder::DeleteChildValue(float value) {
    return DeleteValueOf<FloatRule>(value);
}
bool ChildNodeHolder::DeleteChildValue(std::int64_t value) {
    return DeleteValueOf<LongRule>(value);
}
bool ChildNodeHolder::DeleteChildValue(const Decimal& value) {
    return DeleteValueOf<DecimalRule>(value);
}
// BoolRule is not limited to one node type, which lets this method reach booleans stored as Int 1
// or 0.
bool ChildNodeHolder::DeleteChildValue(bool value) {
    return DeleteValueOf<BoolRule>(value);
}

// The default is copied into a string before value is written, so defaultValue may be a view of
// value itself.
bool ChildNodeHolder::TryGetChildValue(std::string_view childKey, std::string_view defaultValue,
                                       std::string& value) {
    return TryGetValueOf<TextRule>(childKey, std::string(defaultValue), value);
}
// Without a default, a missing key empties value; the old content is not kept. The other overloads
// without a default likewise reset it to their type's own default.
bool ChildNodeHolder::TryGetChildValue(std::string_view childKey, std::string& value) {
    return TryGetValueOf<TextRule>(childKey, TextRule::Zero(), value);
}
bool ChildNodeHolder::TryGetChildValue(std::string_view childKey, std::int32_t defaultValue,
                                       std::int32_t& value) {
    return TryGetValueOf<IntRule>(childKey, defaultValue, value);
}
bool ChildNodeHolder::TryGetChildValue(std::string_view childKey, std::int32_t& value) {
    return TryGetValueOf<IntRule>(childKey, 0, value);
}
bool ChildNodeHolder::TryGetChildValue(std::string_view childKey, float defaultValue, float& value) {
    return TryGetValueOf<FloatRule>(childKey, defaultValue, value);
}
bool ChildNodeHolder::TryGetChildValue(std::string_view childKey, float& value) {
    return TryGetValueOf<FloatRule>(childKey, 0.0f, value);
}
bool ChildNodeHolder::TryGetChildValue(std::string_view childKey, std::int64_t defaultValue,
                                       std::int64_t& value) {
    return TryGetValueOf<LongRule>(childKey, defaultValue, value);
}
bool ChildNodeHolder::TryGetChildValue(std::string_view childKey, std::int64_t& value) {
    return TryGetValueOf<LongRule>(childKey, 0, value);
}
bool ChildNodeHolder::TryGetChildValue(std::string_view childKey, const Decimal& defaultValue,
                                       Decimal& value) {
    return TryGetValueOf<DecimalRule>(childKey, defaultValue, value);
}
bool ChildNodeHolder::TryGetChildValue(std::string_view childKey, Decimal& value) {
    return TryGetValueOf<DecimalRule>(childKey, Decimal(), value);
}
bool ChildNodeHolder::TryGetChildValue(std::string_view childKey, bool defaultValue, bool& value) {
    return TryGetValueOf<BoolRule>(childKey, defaultValue, value);
}
bool ChildNodeHolder::TryGetChildValue(std::string_view childKey, bool& value) {
    return TryGetValueOf<BoolRule>(childKey, false, value);
}

bool ChildNodeHolder::HasChildValue_DateTime(const DateTime& value) {
    return HasValueOf<DateTimeRule>(value);
}
ChildNodeHolder::NodePtr ChildNodeHolder::AddChildValue_DateTime(const DateTime& value) {
    return AddOneDate(value, DateForm::DateTime);
}
bool ChildNodeHolder::DeleteChildValue_DateTime(const DateTime& value) {
    return DeleteValueOf<DateTimeRule>(value);
}
// The test receives values read by GetDateTime, and only from String children.
int ChildNodeHolder::DeleteAllChildValue_DateTime(const std::function<bool(const DateTime&)>& test) {
    return DeleteAllValuesOf<DateTimeRule>(test);
}
bool ChildNodeHolder::TryGetChildValue_DateTime(std::string_view childKey, const DateTime& defaultValue,
                                                DateTime& value) {
    return TryGetValueOf<DateTimeRule>(childKey, defaultValue, value);
}
// A missing key sets value to SGNode::DefaultDateTime, so only the result tells it from a stored
// date that equals this default.
bool ChildNodeHolder::TryGetChildValue_DateTime(std::string_view childKey, DateTime& value) {
    return TryGetValueOf<DateTimeRule>(childKey, DateTimeRule::Zero(), value);
}

bool ChildNodeHolder::HasChildValue_Date(const DateTime& value) {
    return HasValueOf<DateRule>(value);
}
ChildNodeHolder::NodePtr ChildNodeHolder::AddChildValue_Date(const DateTime& value) {
    return AddOneDate(value, DateForm::Date);
}
// The time part of the argument is dropped, so any moment of a day deletes the first child holding
// that day.
bool ChildNodeHolder::DeleteChildValue_Date(const DateTime& value) {
    return DeleteValueOf<DateRule>(value);
}
int ChildNodeHolder::DeleteAllChildValue_Date(const std::function<bool(const DateTime&)>& test) {
    return DeleteAllValuesOf<DateRule>(test);
}
bool ChildNodeHolder::TryGetChildValue_Date(std::string_view childKey, const DateTime& defaultValue,
                                            DateTime& value) {
    return TryGetValueOf<DateRule>(childKey, defaultValue, value);
}
bool ChildNodeHolder::TryGetChildValue_Date(std::string_view childKey, DateTime& value) {
    return TryGetValueOf<DateRule>(childKey, DateRule::Zero(), value);
}

// Only hour, minute and second count, so the argument may carry any day.
bool ChildNodeHolder::HasChildValue_Time(const DateTime& value) {
    return HasValueOf<TimeRule>(value);
}
ChildNodeHolder::NodePtr ChildNodeHolder::AddChildValue_Time(const DateTime& value) {
    return AddOneDate(value, DateForm::Time);
}
bool ChildNodeHolder::DeleteChildValue_Time(const DateTime& value) {
    return DeleteValueOf<TimeRule>(value);
}
// Database forwards its DeleteAllChildValue overload for DateTime tests to this method, so that
// call works on times of day rather than full dates.
int ChildNodeHolder::DeleteAllChildValue_Time(const std::function<bool(const DateTime&)>& test) {
    return DeleteAllValuesOf<TimeRule>(test);
}
bool ChildNodeHolder::TryGetChildValue_Time(std::string_view childKey, const DateTime& defaultValue,
                                            DateTime& value) {
    return TryGetValueOf<TimeRule>(childKey, defaultValue, value);
}
bool ChildNodeHolder::TryGetChildValue_Time(std::string_view childKey, DateTime& value) {
    return TryGetValueOf<TimeRule>(childKey, TimeRule::Zero(), value);
}

}  // namespace Nimbo::SaveGameSystem
