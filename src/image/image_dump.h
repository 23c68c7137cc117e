#pragma once
// A decoded image as readable JSON, for velmarion-cli dump-image.
#include <string>

#include "image/device_image.h"
#include "image/image_serialize.h"

// An object with the checksums, the general record by field name (addresses as dotted text, names as
// text), the row count of each table and every row in use (up to each table's capacity, whatever the
// stored count says). Text bytes above 0x7F are shown as the Latin-1 characters of those codes.
std::string image_to_json(const Device_Image& image, const ImageChecksums& checksums);
