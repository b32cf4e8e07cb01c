#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A light masking of a frame's bytes. No connection applies it: frames travel plain.

namespace velmora::protocol {

/// XORs the bytes from position `pos`, counted from 1, with the first byte of `key`.
void EncryptFrom(std::string& frame, size_t pos, std::string_view key);

/// XORs all that follows the id's lowest byte with that byte. The length stays readable.
void Encrypt(std::string& frame);

/// XORs every byte with `packetType`.
void DeEncrypt(std::string& bytes, uint8_t packetType);

} // namespace velmora::protocol
