/*
 * Turns lenient JSON text into a node tree in one pass over the bytes. ReadJson gathers the
 * current token in Token; a colon turns that token into the pending key, while a comma or closing
 * bracket passes it to ParseElement, which chooses the node kind, and adds the result to the
 * current container. Open containers sit on an explicit stack, so nesting does not consume call
 * stack. Inside quotes the structural characters are plain text, and broken input such as an
 * unmatched quote raises SGJsonParseException.
 */
#include "data/SaveGame/detail/JsonReader.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data/SaveGame/SGJsonArray.h"
#include "data/SaveGame/SGJsonBool.h"
#include "data/SaveGame/SGJsonNull.h"
#include "data/SaveGame/SGJsonNumber.h"
#include "data/SaveGame/SGJsonObject.h"
#include "data/SaveGame/SGJsonParseException.h"
#include "data/SaveGame/SGJsonString.h"
#include "data/SaveGame/detail/TextRules.h"

namespace Nimbo::SaveGameSystem::detail {
namespace {

// Picks the shortest form by size: a lead byte with the top bits, then six bits per continuation
// byte. U+00E9 gives C3 A9, U+20AC gives E2 82 AC. Surrogates must be resolved before the call,
// since their three-byte form is not valid UTF-8.
void AppendUtf8(std::string& out, std::uint32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

constexpr std::uint32_t kReplacement = 0xFFFD;

// The token being read, kept as UTF-8. A \u escape gives one UTF-16 code unit: a high surrogate waits for
// the low one that completes it; a surrogate left alone becomes U+FFFD, so the text stays UTF-8.
class Token {
public:
    // A waiting high surrogate counts as content, because Take will turn it into U+FFFD.
    bool Empty() const noexcept { return text_.empty() && pendingHigh_ == 0; }

    void Append(char c) {
        // Other text after a high surrogate means its partner is not coming, so the replacement
        // goes out first to keep the order.
        FlushPending();
        text_ += c;
    }
    void Append(std::string_view bytes) {
        FlushPending();
        text_.append(bytes);
    }

    void AppendUnit(std::uint32_t unit) {
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            // With two high surrogates in a row, the first becomes U+FFFD and the second starts
            // waiting.
            FlushPending();
            pendingHigh_ = unit;
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            if (pendingHigh_ != 0) {
                // Each half carries ten bits: D83D then DE00 gives 0x10000 + (0x3D << 10) + 0x200
                // = 0x1F600.
                AppendUtf8(text_, 0x10000 + ((pendingHigh_ - 0xD800) << 10) + (unit - 0xDC00));
                pendingHigh_ = 0;
            } else {
                AppendUtf8(text_, kReplacement);
            }
        } else {
            FlushPending();
            AppendUtf8(text_, unit);
        }
    }

    // The token's text; the token is left empty.
    std::string Take() {
        FlushPending();
        std::string text = std::move(text_);
        // A moved-from string has unspecified content, so it is cleared before the next token uses
        // it.
        text_.clear();
        return text;
    }
    void Clear() {
        text_.clear();
        // Without this reset, a surrogate from the dropped token would surface in the next one.
        pendingHigh_ = 0;
    }

private:
    void FlushPending() {
        if (pendingHigh_ == 0) return;
        AppendUtf8(text_, kReplacement);
        pendingHigh_ = 0;
    }

    std::string text_;
    // 0 means that none is waiting; it can't be mistaken for a surrogate, as those start at
    // 0xD800.
    std::uint32_t pendingHigh_ = 0;
};

// Bytes that no rule of the reader treats apart (0xEF may start a byte-order mark).
bool IsOrdinary(char c) {
    // Must name each byte that has its own case in ReadJson's switch. A missing one would be
    // swallowed by a run: without ',' here, 1,2 would be read as one token.
    switch (c) {
        case '{':
        case '}':
        case '[':
        case ']':
        case ':':
        case '"':
        case ',':
        case '\r':
        case '\n':
        case ' ':
        case '\t':
        case '\\':
        case '/':
        case '\xEF':
            return false;
        default:
            return true;
    }
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Bytes of the UTF-8 character that starts with `lead` (1 for ASCII and for stray continuation bytes).
std::size_t CharLength(unsigned char lead) {
    if (lead >= 0xF0 && lead <= 0xF7) return 4;
    if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

bool IsByteOrderMark(std::string_view text, std::size_t i) {
    return i + 2 < text.size() && static_cast<unsigned char>(text[i]) == 0xEF &&
           static_cast<unsigned char>(text[i + 1]) == 0xBB && static_cast<unsigned char>(text[i + 2]) == 0xBF;
}

}  // namespace

SGJsonNode::Ptr ParseElement(std::string token, bool quoted) {
    if (quoted) return SGJsonString::Create(std::move(token));
    // The longest word, "false", has five letters, so longer tokens skip the three comparisons.
    if (token.size() < 6) {
        if (EqualsIgnoringAsciiCase(token, "true")) return SGJsonBool::Create(true);
        if (EqualsIgnoringAsciiCase(token, "false")) return SGJsonBool::Create(false);
        if (EqualsIgnoringAsciiCase(token, "null")) return SGJsonNull::CreateOrGet();
    }
    if (auto number = SGJsonNumber::ReadText(token)) {
        auto node = SGJsonNumber::Create(number->value);
        // When the reader also yields an exact integer, it is stored over the double, which can't
        // hold every integer above 2^53.
        if (number->exact) node->SetAsLong(*number->exact);
        return node;
    }
    return SGJsonString::Create(std::move(token));
}

SGJsonNode::Ptr ReadJson(std::string_view text) {
    std::vector<SGJsonNode::Ptr> stack;
    SGJsonNode::Ptr context;  // the current container; stays the last closed one once the stack empties
    Token token;
    std::string tokenName;
    // quoteMode says whether the scan is between quotes now; tokenIsQuoted remembers that the
    // token had quotes at some point, so "12" becomes a String and 12 a Number.
    bool quoteMode = false;
    bool tokenIsQuoted = false;
    bool hasNewlineChar = false;

    auto addPendingToken = [&] {
        // An empty unquoted token adds nothing, so [1,,2] has two elements and a trailing comma is
        // harmless, while [""] still adds its empty string.
        if (token.Empty() && !tokenIsQuoted) return;
        if (!context)
            throw SGJsonParseException("JSON Parse: A value outside any container was cut off by ','");
        context->Add(std::string_view(tokenName), ParseElement(token.Take(), tokenIsQuoted));
    };

    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char c = text[i];
        // Tested before the switch, so a raw mark is dropped anywhere, even within quotes.
        if (IsByteOrderMark(text, i)) {
            i += 2;
            continue;
        }
        switch (c) {
            case '{':
            case '[': {
                if (quoteMode) {
                    token.Append(c);
                    break;
                }
                SGJsonNode::Ptr container;
                if (c == '{') {
                    container = SGJsonObject::Create();
                } else {
                    container = SGJsonArray::Create();
                }
                stack.push_back(container);
                // The container is attached before it is filled; the parent and the stack refer to
                // the same node, so later additions show up in the tree.
                if (context) context->Add(std::string_view(tokenName), container);
                tokenName.clear();
                token.Clear();
                context = std::move(container);
                hasNewlineChar = false;
                break;
            }
            case '}':
            case ']':
                if (quoteMode) {
                    token.Append(c);
                    break;
                }
                if (stack.empty()) throw SGJsonParseException("JSON Parse: Too many closing brackets");
                // Only the stack shrinks here. The context still points to the closing container,
                // which must receive the last token, as in [1,2] where no comma follows the 2.
                stack.pop_back();
                addPendingToken();
                // Inline means that no line break was seen since the most recent opening bracket.
                context->SetInline(!hasNewlineChar);
                // Clearing the token and its flag keeps the comma after a nested container from
                // adding a second, empty value.
                tokenIsQuoted = false;
                tokenName.clear();
                token.Clear();
                // When the outermost container closes, the context stays on it, so it can be
                // returned at the end.
                if (!stack.empty()) context = stack.back();
                break;
            case ':':
                if (quoteMode) {
                    token.Append(c);
                    break;
                }
                tokenName = token.Take();
                // The key's quotes must not carry over to the value: in {"a":1} the 1 would
                // otherwise become a String.
                tokenIsQuoted = false;
                break;
            case '"':
                quoteMode = !quoteMode;
                // The flag stays set after the closing quote, until a colon, comma or closing
                // bracket ends the token.
                tokenIsQuoted = tokenIsQuoted || quoteMode;
                break;
            case ',':
                if (quoteMode) {
                    token.Append(c);
                    break;
                }
                addPendingToken();
                tokenName.clear();
                token.Clear();
                tokenIsQuoted = false;
                break;
            case '\r':
            case '\n':
                // The break itself is not added to the token, not even within quotes; text keeps
                // one only through an escape.
                hasNewlineChar = true;
                break;
            case ' ':
            case '\t':
                // Outside quotes blanks vanish without ending the token, so a b reads as ab.
                if (quoteMode) token.Append(c);
                break;
            case '\\': {
                ++i;
                if (!quoteMode) {
                    // Outside quotes the escaped character is dropped with the backslash.
                    if (i < n) i += CharLength(static_cast<unsigned char>(text[i])) - 1;
                    break;
                }
                if (i >= n) throw SGJsonParseException("JSON Parse: The text ends after a backslash");
                const char escaped = text[i];
                switch (escaped) {
                    case 't':
                        token.Append('\t');
                        break;
                    case 'r':
                        token.Append('\r');
                        break;
                    case 'n':
                        token.Append('\n');
                        break;
                    case 'b':
                        token.Append('\b');
                        break;
                    case 'f':
                        token.Append('\f');
                        break;
                    case 'u': {
                        // Here i stands on the 'u', so the four digits need i + 4 < n; the
                        // subtraction can't wrap because i < n.
                        if (n - i <= 4) {
                            throw SGJsonParseException(
                                "JSON Parse: A \\u escape needs four hexadecimal digits");
                        }
                        std::uint32_t unit = 0;
                        for (std::size_t k = 1; k <= 4; ++k) {
                            const int digit = HexValue(text[i + k]);
                            if (digit < 0) {
                                throw SGJsonParseException(
                                    "JSON Parse: A \\u escape needs four hexadecimal digits");
                            }
                            // Digits shift in from the left: 00E9 runs through 0, 0, 14 and 14 *
                            // 16 + 9 = 233.
                            unit = unit * 16 + static_cast<std::uint32_t>(digit);
                        }
                        token.AppendUnit(unit);
                        // Skips the digits only; the loop's own increment steps past the 'u'.
                        i += 4;
                        break;
                    }
                    default: {
                        // Any other character stands for itself (\" \\ \/ ...), all its UTF-8 bytes.
                        const std::size_t length =
                            std::min(CharLength(static_cast<unsigned char>(escaped)), n - i);
                        // The length is cut to the bytes left, so a character truncated by the end
                        // of the text can't be read past it.
                        token.Append(text.substr(i, length));
                        i += length - 1;
                        break;
                    }
                }
                break;
            }
            case '/':
                if (SGJsonNode::allowLineComments && !quoteMode && i + 1 < n && text[i + 1] == '/') {
                    // Skip to the line break and drop it too (it does not count as a line break).
                    while (++i < n && text[i] != '\n' && text[i] != '\r') {
                    }
                    break;
                }
                // A single slash, or one within quotes, is ordinary text.
                token.Append(c);
                break;
            default: {
                // A run of ordinary bytes goes into the token at once.
                std::size_t end = i + 1;
                while (end < n && IsOrdinary(text[end])) ++end;
                token.Append(text.substr(i, end - i));
                // The loop's increment then lands on the byte that ended the run, so the switch
                // sees it. Starting the run at i + 1 guarantees progress even for a lone 0xEF.
                i = end - 1;
                break;
            }
        }
    }
    if (quoteMode) throw SGJsonParseException("JSON Parse: Quotation marks seems to be messed up.");
    if (context) return context;
    // Without any container the whole text is one scalar: true gives a Bool, "true" in quotes a
    // String.
    return ParseElement(token.Take(), tokenIsQuoted);
}

}  // namespace Nimbo::SaveGameSystem::detail
