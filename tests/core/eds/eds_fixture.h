#pragma once
// Rows of the PDO and SDO server files as the EDS tests write them, and the fixed time they build at.
#include <string>
#include <vector>

#include "core/image/image_fixture.h"
#include "eds/eds.h"

using Lines = std::vector<std::string>;

inline const LocalDateTime noon{2016, 3, 7, 12, 0};

inline Attributes pdo(const std::string& cob_id, const std::string& dimension)
{
    return {{"COB-ID", cob_id}, {"Dimension", dimension}};
}

inline Attributes sdo(const std::string& index, const std::string& sub, const std::string& size)
{
    return {{"Index", index}, {"SubIndex", sub}, {"NByte", size}};
}
