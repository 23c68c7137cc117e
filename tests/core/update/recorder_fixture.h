#pragma once
// A program folder holding the argument recorder under the update program's name.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "update/update_command.h"

class RecorderFolder : public testing::Test {
protected:
    void SetUp() override
    {
        std::error_code ec;
        std::filesystem::copy_file(VELMARION_ARGS_RECORDER, program(), ec);
        ASSERT_FALSE(ec) << ec.message();
    }

    std::filesystem::path program() const { return update_program_path(dir.path()); }

    bool recorded() const { return std::filesystem::exists(dir / "recorded_args"); }

    // The arguments the recorder got, without the program's own name.
    std::vector<std::string> recorded_arguments() const
    {
        const std::string bytes = read_all(dir / "recorded_args");
        std::vector<std::string> arguments;
        for (std::size_t start = 0, end; (end = bytes.find('\0', start)) != std::string::npos; start = end + 1)
            arguments.push_back(bytes.substr(start, end - start));
        return arguments;
    }

    TempDir dir;
};
