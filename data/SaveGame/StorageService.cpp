/*
 * Gives storages their default answers and a shared way to turn stored text into a document tree.
 * ParseStoredDocument first lets TextFault check the raw brackets, then parses, then lets
 * ShapeFault check the members; the two checks run only in AsWritten mode. Both return an empty
 * string for success or a short description of the first fault, which ends up in the log.
 */
#include "data/SaveGame/StorageService.h"

#include <string>

#include "data/SaveGame/KeyDefine.h"
#include "data/SaveGame/NodeType.h"
#include "data/SaveGame/SGJson.h"
#include "data/SaveGame/SGJsonParseException.h"
#include "data/SaveGame/SaveGameException.h"
#include "engine/Log.h"

namespace Nimbo::SaveGameSystem {

// A storage used with the preloading workers must override this, since the default can only raise
// an error.
SGJsonNode::Ptr StorageService::LoadNodeDataJsonNoLock(std::int64_t) {
    throw SaveGameException(std::string(kNoLockLoadNotImplemented));
}

// Zero leaves id numbering unrestricted, because valid ids of object nodes start above it.
std::int64_t StorageService::HighestStoredNodeId() {
    return 0;
}

bool StorageService::HasRunningProcess() {
    return false;
}

bool StorageService::HasChangesNeedWriteToStorage() {
    return false;
}

namespace {

// The storage writes every document as one complete JSON object of a few levels; the lenient reader would
// accept far more (a bare word, an array, a text cut short), so the text is checked first. Empty: fine.
constexpr int kMaxStoredDepth = 64;

// `open` is a stack of the closing brackets still expected. For {"a":[1} it holds "}]" when the
// brace arrives, so the mismatch is reported. Commas, colons and bare words are left to the
// parser.
std::string TextFault(std::string_view text) {
    std::size_t i = text.find_first_not_of(" \t\r\n");
    if (i == std::string_view::npos || text[i] != '{') return "it is not a JSON object";
    std::string open;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            // Brackets inside a quoted text must not count, so the whole text is skipped. A
            // backslash also skips the next character, which keeps an escaped quote from ending
            // the text early.
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
            if (i >= text.size()) return "it ends inside a text";
        } else if (c == '{' || c == '[') {
            // The test precedes the push, so 64 open levels pass and the 65th is refused.
            if (open.size() >= static_cast<std::size_t>(kMaxStoredDepth)) return "it is nested too deeply";
            open.push_back(c == '{' ? '}' : ']');
        } else if (c == '}' || c == ']') {
            if (open.empty() || open.back() != c) return "its brackets do not match";
            open.pop_back();
            // An empty stack means the outermost object has closed, so only white space may
            // remain.
            if (open.empty()) {
                if (text.find_first_not_of(" \t\r\n", i + 1) != std::string_view::npos)
                    return "text follows the document";
                return {};
            }
        }
    }
    return "it is cut short";
}

// A null node is not a container, which lets an entry without a value pass.
bool IsContainer(const SGJsonNode::Ptr& node) {
    return node && (node->IsObject() || node->IsArray());
}

// The shape the storage writes (see StorageService_FileSplit.h); members it does not know are tolerated.
std::string ShapeFault(const SGJsonNode::Ptr& document) {
    if (!document || !document->IsObject()) return "it is not a JSON object";
    for (const std::string_view sequence : {KeyDefine::nodeIdSequence, KeyDefine::childKeySeq}) {
        const SGJsonNode::Ptr member = document->GetValueOrDefault(sequence, nullptr);
        if (member && !member->IsNumber()) return "\"" + std::string(sequence) + "\" is not a number";
    }
    const SGJsonNode::Ptr childs = document->GetValueOrDefault(KeyDefine::listChild, nullptr);
    // A document without children is valid.
    if (!childs) return {};
    if (!childs->IsObject()) return "\"childs\" is not an object";
    for (const auto& [key, entry] : childs->GetEnumerator()) {
        const std::string name = "entry \"" + std::string(key) + "\"";
        if (!entry || !entry->IsObject()) return name + " is not an object";
        const SGJsonNode::Ptr type = entry->GetValueOrDefault(KeyDefine::nodeType, nullptr);
        // The kind is tested before AsInt below, and likewise the id before AsLong, so neither
        // conversion meets a node of another type.
        if (!type || !type->IsNumber()) return name + " has no node type";
        const SGJsonNode::Ptr id = entry->GetValueOrDefault(KeyDefine::nodeId, nullptr);
        if (id && !id->IsNumber()) return name + " has an id that is not a number";
        // An object node's document is looked up by its id, so a missing id or an id of 0 makes
        // the entry unusable. Other entries may omit the id.
        if (static_cast<NodeType>(type->AsInt()) == NodeType::Object && (!id || id->AsLong() <= 0))
            return name + " is an object without its id";
        if (IsContainer(entry->GetValueOrDefault(KeyDefine::value, nullptr)))
            return name + " has a value that is not a value";
    }
    return {};
}

}  // namespace

SGJsonNode::Ptr StorageService::ParseStoredDocument(std::string_view text, std::string_view documentName,
                                                    bool& damaged, DocumentCheck check) {
    // Cleared first, so a flag left set from an earlier call cannot mark this document as damaged.
    damaged = false;
    if (text.empty()) return SGJson::Parse(text);
    std::string fault = check == DocumentCheck::AsWritten ? TextFault(text) : std::string();
    SGJsonNode::Ptr document;
    // A text that failed the raw check never reaches the lenient parser, which might accept it.
    if (fault.empty()) {
        try {
            document = SGJson::Parse(text);
            if (check == DocumentCheck::AsWritten) fault = ShapeFault(document);
        } catch (const SGJsonParseException& error) {
            // The parser's messages are fixed texts: nothing of the document reaches the log.
            fault = error.what();
        }
    }
    if (fault.empty()) return document;
    // A tree that parsed but failed ShapeFault is dropped as a whole, so one bad entry discards
    // its siblings too. This method only logs and sets the flag; keeping the text is up to the
    // caller.
    damaged = true;
    engine::Log::Error("Save document " + std::string(documentName) + " could not be read (" + fault +
                       "); it starts empty and the damaged text is kept aside");
    return nullptr;
}

}  // namespace Nimbo::SaveGameSystem
