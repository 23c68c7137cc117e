#pragma once
// The core speaks UTF-8 std::string; the windows convert at the control and nowhere else.
#include <QString>
#include <filesystem>
#include <string>
#include <string_view>

inline QString to_qt(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::string from_qt(const QString& text) { return text.toUtf8().toStdString(); }
inline QString path_to_qt(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }
inline std::filesystem::path path_from_qt(const QString& path) { return std::filesystem::path(path.toStdString()); }
