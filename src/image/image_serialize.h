#pragma once
// The Device_Image laid out as bank.bin: the six CAN tables, the SNMP rows and the general section
// with its checksum, every field little-endian. And the way back, for reading an image file.
#include <cstdint>
#include <span>
#include <vector>

#include "common/result.h"
#include "image/device_image.h"

using ImageBytes = std::vector<std::uint8_t>;

inline constexpr std::uint32_t Image_Size = 124928;  // 0x1E800, whatever the configuration holds
inline constexpr std::uint32_t CAN_Tables_Bytes = 57344;
inline constexpr std::uint32_t SNMP_Section_Offset = CAN_Tables_Bytes;
inline constexpr std::uint32_t SNMP_Section_Bytes = 65536;
inline constexpr std::uint32_t General_Section_Offset = SNMP_Section_Offset + SNMP_Section_Bytes;
inline constexpr std::uint32_t General_Section_Bytes = 2048;
inline constexpr std::uint32_t General_Padding_Offset = 0x1B4;  // within the general section
inline constexpr std::uint32_t General_Padding_Bytes = 1476;
inline constexpr std::uint32_t General_Checksum_Offset = General_Section_Bytes - 4;

// Each serializer writes its section into `buffer` from `position` (growing the buffer when it is
// shorter) and returns the position after it. They write every row, in use or not, and never fail.
std::uint32_t Put_CAN_Tables(const Device_Image& image, ImageBytes& buffer, std::uint32_t position);
std::uint32_t Put_SNMP_Rows(const Device_Image& image, ImageBytes& buffer, std::uint32_t position);
std::uint32_t Put_General(const Image_General& general, ImageBytes& buffer, std::uint32_t position);

// Sum of the bytes, each 0..255, as an unsigned 32-bit number: over the 2044 bytes of the general
// section before the checksum it cannot exceed 521220, so it never wraps.
std::uint32_t General_Checksum(std::span<const std::uint8_t> bytes);

// The three sections in file order: exactly Image_Size bytes.
ImageBytes serialize_image(const Device_Image& image);
// The same into `buffer`, whose storage is reused from one build to the next.
void serialize_image(const Device_Image& image, ImageBytes& buffer);

struct ImageChecksums {
    std::uint32_t stored = 0;    // the last four bytes of the image
    std::uint32_t computed = 0;  // General_Checksum of the general section as it is
};

// Decodes the bytes of an image file into `image`; fails, leaving `image` untouched, when the size is
// not Image_Size. Row counts are taken as stored, even when they exceed a table's capacity.
Status read_image_bytes(std::span<const std::uint8_t> bytes, Device_Image& image, ImageChecksums& checksums);
