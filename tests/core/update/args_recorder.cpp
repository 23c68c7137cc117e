// Stands in for the update program: writes each argument it got, each followed by a NUL byte, to
// "recorded_args" beside itself; then, when "sleep_ms" lies beside it, sleeps that long. Exits with 7.
#include <chrono>
#include <filesystem>
#include <fstream>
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
    return 7;
}
