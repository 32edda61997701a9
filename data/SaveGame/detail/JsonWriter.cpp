#include "data/SaveGame/detail/JsonWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "data/SaveGame/SGJsonArray.h"
#include "data/SaveGame/SGJsonBool.h"
#include "data/SaveGame/SGJsonNumber.h"
#include "data/SaveGame/SGJsonObject.h"
#include "data/SaveGame/SGJsonString.h"
#include "runtime/Utf8.h"

namespace Nimbo::SaveGameSystem::detail {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

void AppendUnitEscape(std::string& out, std::uint32_t unit) {
    out += "\\u";
    out += kHex[(unit >> 12) & 0xF];
    out += kHex[(unit >> 8) & 0xF];
    out += kHex[(unit >> 4) & 0xF];
    out += kHex[unit & 0xF];
}

// Escapes of the bytes below 0x80 that need one; 0 for bytes copied as they are.
char ShortEscape(unsigned char c) {
    switch (c) {
        case '\b':
            return 'b';
        case '\t':
            return 't';
        case '\n':
            return 'n';
        case '\f':
            return 'f';
        case '\r':
            return 'r';
        case '"':
            return '"';
        case '\\':
            return '\\';
        default:
            return 0;
    }
}

// Appends one byte below 0x80, escaped when it needs it.
void AppendAsciiEscaped(std::string& out, unsigned char c) {
    if (const char e = ShortEscape(c)) {
        out += '\\';
        out += e;
    } else if (c < 0x20) {
        AppendUnitEscape(out, c);
    } else {
        out += static_cast<char>(c);
    }
}

// forceASCII: every code unit from U+0080 up as \uXXXX (UTF-16 units, as the stored format counts them).
// False when `text` is not UTF-8; it is then written as it is.
bool AppendForcedAscii(std::string& out, std::string_view text) {
    const auto units = runtime::Utf8ToUtf16(text);
    if (!units) return false;
    for (const char16_t unit : *units) {
        if (unit >= 0x80) {
            AppendUnitEscape(out, unit);
        } else {
            AppendAsciiEscaped(out, static_cast<unsigned char>(unit));
        }
    }
    return true;
}

}  // namespace

void AppendEscaped(std::string& out, std::string_view text) {
    if (SGJsonNode::forceASCII && AppendForcedAscii(out, text)) return;
    std::size_t run = 0;  // start of the bytes not yet copied
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const bool bom = c == 0xEF && i + 2 < text.size() &&
                         static_cast<unsigned char>(text[i + 1]) == 0xBB &&
                         static_cast<unsigned char>(text[i + 2]) == 0xBF;
        if (c >= 0x20 && c != '"' && c != '\\' && !bom) continue;
        out.append(text.data() + run, i - run);
        if (bom) {
            AppendUnitEscape(out, 0xFEFF);
            i += 2;
        } else {
            AppendAsciiEscaped(out, c);
        }
        run = i + 1;
    }
    out.append(text.data() + run, text.size() - run);
}

namespace {

bool IsContainer(const SGJsonNode& node) {
    return node.IsArray() || node.IsObject();
}

// Whole numbers below 10^15 print as their digits (the same text as the 15-digit form) without building a
// string; everything else takes the number's own text.
void AppendNumber(const SGJsonNumber& number, std::string& out) {
    const double value = number.Data();
    if (!number.ExactInteger() && std::fabs(value) < 1e15 && value == std::trunc(value)) {
        char digits[24];
        const auto whole = static_cast<std::int64_t>(value);  // |value| < 10^15: exact and in range
        const auto end = std::to_chars(digits, digits + sizeof(digits), whole).ptr;
        out.append(digits, end);
        return;
    }
    out += number.Value();
}

void WriteScalar(const SGJsonNode& node, std::string& out) {
    switch (node.Tag()) {
        case SGJsonNodeType::String:
            out += '"';
            AppendEscaped(out, static_cast<const SGJsonString&>(node).Text());
            out += '"';
            break;
        case SGJsonNodeType::Number:
            AppendNumber(static_cast<const SGJsonNumber&>(node), out);
            break;
        case SGJsonNodeType::Boolean:
            out += static_cast<const SGJsonBool&>(node).Data() ? "true" : "false";
            break;
        default:  // the null node, placeholders, custom kinds
            out += "null";
            break;
    }
}

// One open container on the printer's stack.
struct Frame {
    const SGJsonNode* node;
    bool object;
    std::size_t index;                   // next element of an array
    SGJsonNode::Map::const_iterator it;  // next entry of an object
    SGJsonNode::Map::const_iterator end;
    std::size_t indent;
    SGJsonTextMode mode;
    bool first;
};

void AppendLineAndIndent(std::string& out, std::size_t indent) {
    out += '\n';
    out.append(indent, ' ');
}

}  // namespace

void WriteJson(const SGJsonNode& root, std::string& out, int indent, int indentStep, SGJsonTextMode mode) {
    if (!IsContainer(root)) {
        WriteScalar(root, out);
        return;
    }
    const std::size_t step = static_cast<std::size_t>(std::max(indentStep, 0));
    std::vector<Frame> stack;
    auto open = [&](const SGJsonNode& node, std::size_t nodeIndent, SGJsonTextMode nodeMode) {
        Frame frame{
            &node, node.IsObject(), 0, {}, {}, nodeIndent, node.Inline() ? SGJsonTextMode::Compact : nodeMode,
            true};
        if (frame.object) {
            const auto& map = static_cast<const SGJsonObject&>(node).Entries();
            frame.it = map.begin();
            frame.end = map.end();
        }
        out += frame.object ? '{' : '[';
        stack.push_back(frame);
    };
    open(root, static_cast<std::size_t>(std::max(indent, 0)), mode);

    while (!stack.empty()) {
        Frame& frame = stack.back();
        bool hasNext = false;
        const SGJsonNode* child = nullptr;
        std::string_view key;
        if (frame.object) {
            if (frame.it != frame.end) {
                hasNext = true;
                key = frame.it->first;
                child = frame.it->second.get();
                ++frame.it;
            }
        } else {
            const auto& items = static_cast<const SGJsonArray&>(*frame.node).Items();
            if (frame.index < items.size()) {
                hasNext = true;
                child = items[frame.index++].get();
            }
        }
        const bool indented = frame.mode == SGJsonTextMode::Indent;
        if (!hasNext) {
            if (indented) AppendLineAndIndent(out, frame.indent);
            out += frame.object ? '}' : ']';
            stack.pop_back();
            continue;
        }
        if (!frame.first) out += ',';
        frame.first = false;
        if (indented) AppendLineAndIndent(out, frame.indent + step);
        if (frame.object) {
            out += '"';
            AppendEscaped(out, key);
            out += '"';
            out += indented ? " : " : ":";
        }
        if (child == nullptr) {
            out += "null";
        } else if (IsContainer(*child)) {
            // `frame` is invalidated by the push; everything needed is read before it.
            open(*child, frame.indent + step, frame.mode);
        } else {
            WriteScalar(*child, out);
        }
    }
}

}  // namespace Nimbo::SaveGameSystem::detail
