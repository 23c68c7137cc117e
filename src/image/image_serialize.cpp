#include "image/image_serialize.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstring>
#include <numeric>
#include <string>
#include <type_traits>

#include "image/image_fields.h"

namespace {

// Writes integers least significant byte first into a section whose room is made up front.
class ByteWriter {
public:
    ByteWriter(ImageBytes& buffer, std::uint32_t position, std::uint32_t section_bytes)
    {
        if (buffer.size() < position + section_bytes) buffer.resize(position + section_bytes);
        // The pointers are taken after the resize, which may move the bytes; the buffer must not
        // be resized again while this writer is in use.
        start_ = buffer.data();
        out_ = start_ + position;
        end_ = out_ + section_bytes;
    }

    void operator()(const char*, std::uint8_t value) { put(value, 1); }
    void operator()(const char*, std::uint16_t value) { put(value, 2); }
    void operator()(const char*, std::uint32_t value) { put(value, 4); }
    template <class T, std::size_t N>
    void operator()(const char* name, const std::array<T, N>& values)
    {
        for (const T value : values) (*this)(name, value);
    }
    // Bytes as they are in memory.
    void bytes(const void* data, std::size_t count)
    {
        std::memcpy(out_, data, count);
        out_ += count;
    }
    void zeros(std::uint32_t count)
    {
        std::fill_n(out_, count, std::uint8_t{0});
        out_ += count;
    }

    std::uint32_t position() const { return static_cast<std::uint32_t>(out_ - start_); }
    // Every byte of the section written.
    bool is_full() const { return out_ == end_; }

private:
    // With width 2, 0x1234 is stored as 0x34 and then 0x12. The section size given to the
    // constructor must cover all that is put.
    void put(std::uint32_t value, int width)
    {
        for (int k = 0; k < width; ++k) *out_++ = static_cast<std::uint8_t>(value >> (8 * k));
    }

    std::uint8_t* start_;
    std::uint8_t* out_;
    std::uint8_t* end_;
};

// Reads integers least significant byte first at a moving position; the caller checks the length.
class ByteReader {
public:
    ByteReader(std::span<const std::uint8_t> bytes, std::uint32_t position) : bytes_(bytes), position_(position) {}

    void operator()(const char*, std::uint8_t& value) { value = static_cast<std::uint8_t>(get(1)); }
    void operator()(const char*, std::uint16_t& value) { value = static_cast<std::uint16_t>(get(2)); }
    void operator()(const char*, std::uint32_t& value) { value = get(4); }
    template <class T, std::size_t N>
    void operator()(const char* name, std::array<T, N>& values)
    {
        for (T& value : values) (*this)(name, value);
    }
    void skip(std::uint32_t count) { position_ += count; }
    std::uint32_t u32() { return get(4); }

private:
    std::uint32_t get(std::uint32_t width)
    {
        std::uint32_t value = 0;
        // Each byte is widened to an unsigned 32-bit value before the shift, so a fourth byte of
        // 0x80 or more does not run into the sign bit of an int.
        for (std::uint32_t k = 0; k < width; ++k) value |= std::uint32_t{bytes_[position_ + k]} << (8 * k);
        position_ += width;
        return value;
    }

    std::span<const std::uint8_t> bytes_;
    std::uint32_t position_;
};

// Whether a record's bytes in memory are already its bytes in the image: each field, visited in image
// order, starts where the one before ended, the last ends at the record's end, and integers are stored
// least significant byte first. A table of such records is then copied as it is.
class SameLayout {
public:
    explicit SameLayout(const void* record) : start_(static_cast<const unsigned char*>(record)) {}

    template <class Field>
    void operator()(const char*, const Field& field)
    {
        if (reinterpret_cast<const unsigned char*>(&field) - start_ != static_cast<std::ptrdiff_t>(end_)) same_ = false;
        end_ += sizeof field;
    }
    bool covers(std::size_t record_size) const
    {
        return std::endian::native == std::endian::little && same_ && end_ == record_size;
    }

private:
    const unsigned char* start_;
    std::size_t end_ = 0;
    bool same_ = true;
};

template <class Row, class Visit>
bool has_image_layout(Visit visit)
{
    static_assert(std::is_trivially_copyable_v<Row>);
    const Row row{};
    SameLayout layout(&row);
    visit(row, layout);
    return layout.covers(sizeof row);
}

const bool CAN_Row_Is_Image =
    has_image_layout<Image_CAN_Row>([](const Image_CAN_Row& row, SameLayout& out) { visit_CAN_Row_fields(row, out); });
const bool SNMP_Row_Is_Image = has_image_layout<Image_SNMP_Row>(
    [](const Image_SNMP_Row& row, SameLayout& out) { visit_SNMP_Row_fields(row, out); });

}  // namespace

std::uint32_t Put_CAN_Tables(const Device_Image& image, ImageBytes& buffer, std::uint32_t position)
{
    ByteWriter out(buffer, position, CAN_Tables_Bytes);
    for (const std::span<const Image_CAN_Row> table : can_tables(image)) {
        if (CAN_Row_Is_Image) out.bytes(table.data(), table.size_bytes());
        else
            for (const Image_CAN_Row& row : table) visit_CAN_Row_fields(row, out);
    }
    assert(out.is_full());
    return out.position();
}

std::uint32_t Put_SNMP_Rows(const Device_Image& image, ImageBytes& buffer, std::uint32_t position)
{
    ByteWriter out(buffer, position, SNMP_Section_Bytes);
    if (SNMP_Row_Is_Image) out.bytes(image.SNMP_Rows.data(), sizeof image.SNMP_Rows);
    else
        for (const Image_SNMP_Row& row : image.SNMP_Rows) visit_SNMP_Row_fields(row, out);
    assert(out.is_full());
    return out.position();
}

std::uint32_t Put_General(const Image_General& general, ImageBytes& buffer, std::uint32_t position)
{
    ByteWriter out(buffer, position, General_Section_Bytes);
    visit_General_head_fields(general, out);
    assert(out.position() == position + General_Padding_Offset);
    out.zeros(General_Padding_Bytes);
    visit_General_tail_fields(general, out);
    // Taken only after the tail is written, because the sum runs from the start of the section up
    // to the checksum's own place.
    const std::span<const std::uint8_t> section(buffer.data() + position, General_Checksum_Offset);
    out("General_Checksum", General_Checksum(section));
    assert(out.is_full());
    return out.position();
}

std::uint32_t General_Checksum(std::span<const std::uint8_t> bytes)
{
    // The type of the start value is the type of the sum, so it wraps at 32 bits; the bytes 1, 2
    // and 255 give 258.
    return std::accumulate(bytes.begin(), bytes.end(), std::uint32_t{0});
}

ImageBytes serialize_image(const Device_Image& image)
{
    ImageBytes buffer;
    serialize_image(image, buffer);
    return buffer;
}

void serialize_image(const Device_Image& image, ImageBytes& buffer)
{
    // Every byte is written below: a buffer of the right size from an earlier build needs no clearing.
    buffer.resize(Image_Size);
    std::uint32_t Image_Length = 0;
    Image_Length = Put_CAN_Tables(image, buffer, Image_Length);
    Image_Length = Put_SNMP_Rows(image, buffer, Image_Length);
    Image_Length = Put_General(image.General, buffer, Image_Length);
    buffer.resize(Image_Length);
}

Status read_image_bytes(std::span<const std::uint8_t> bytes, Device_Image& image, ImageChecksums& checksums)
{
    // This is the one length check; the reads below rely on it and do not test their position.
    if (bytes.size() != Image_Size)
        return Status::failure("an image has " + std::to_string(Image_Size) + " bytes, this one " +
                               std::to_string(bytes.size()));
    ByteReader in(bytes, 0);
    for (const std::span<Image_CAN_Row> table : can_tables(image))
        for (Image_CAN_Row& row : table) visit_CAN_Row_fields(row, in);
    for (Image_SNMP_Row& row : image.SNMP_Rows) visit_SNMP_Row_fields(row, in);
    visit_General_head_fields(image.General, in);
    in.skip(General_Padding_Bytes);
    visit_General_tail_fields(image.General, in);
    checksums.stored = in.u32();
    // A difference between the two sums still returns success; comparing them is left to the
    // caller.
    checksums.computed = General_Checksum(bytes.subspan(General_Section_Offset, General_Checksum_Offset));
    return {};
}
