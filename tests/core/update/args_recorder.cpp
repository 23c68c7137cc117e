// Stands in for the update program: writes each argument it got, each followed by a NUL byte, to
// "recorded_args" beside itself; then, when "sleep_ms" lies beside it, sleeps that long. When
// "error_output" lies beside it, writes its bytes to the error output. Exits with 7, or with the number
// in "exit_code" when that lies beside it.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

int main(int argc, char** argv)
{
    const std::filesystem::path folder = std::filesystem::path(argv[0]).parent_path();
    {
        std::ofstream out(folder / "recorded_args", std::ios::binary);
        for (int i = 1; i < argc; ++i) out << argv[i] << '\0';
    }
    long milliseconds = 0;
    if (std::ifstream in(folder / "sleep_ms"); in >> milliseconds)
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    if (std::ifstream in(folder / "error_output", std::ios::binary); in) {
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        std::fwrite(bytes.data(), 1, bytes.size(), stderr);
    }
    int code = 7;
    if (std::ifstream in(folder / "exit_code"); in >> code) return code;
    return 7;
}
