#pragma once
// TextAsset: the bytes of a text resource (UTF-8 text or raw bytes), e.g. a level file.
#include <string>
#include <string_view>

#include "engine/DataAsset.h"

namespace engine {

class TextAsset final : public DataAsset {
public:
    explicit TextAsset(std::string text = {}) : text_(std::move(text)) {}
    const std::string& Text() const { return text_; }
    std::string_view Bytes() const { return text_; }

private:
    std::string text_;
};

}  // namespace engine
