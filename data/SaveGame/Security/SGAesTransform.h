#pragma once
// SGAesTransform: a ready AES-256-CBC-PKCS7 transform (encrypting or decrypting) under one key and the
// built-in IV, made by SGAesEncrypt::CreateEncryptor / CreateDecryptor. It may be used any number of times.
// It holds the key bytes; it is never printed or logged.
#include <utility>

#include "runtime/Bytes.h"

namespace Nimbo::SaveGameSystem::Security {

class SGAesEncrypt;

class SGAesTransform {
public:
    bool IsEncryptor() const noexcept { return encrypt_; }

private:
    friend class SGAesEncrypt;
    SGAesTransform(runtime::Bytes key, bool encrypt) : key_(std::move(key)), encrypt_(encrypt) {}

    runtime::Bytes key_;
    bool encrypt_;
};

}  // namespace Nimbo::SaveGameSystem::Security
