#include "ofStringUtils.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <vector>

namespace {

// Reads a value from the start of the text with the classic stream rules; the stream's
// own result on failure (0, or the type's limit for a number out of range).
template <class T>
T readValue(const std::string& text)
{
    std::istringstream stream(text);
    stream.imbue(std::locale::classic());
    T value{};
    stream >> value;
    return value;
}

std::string lowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

int ofToInt(const std::string& text)
{
    return readValue<int>(text);
}

double ofToDouble(const std::string& text)
{
    return readValue<double>(text);
}

bool ofToBool(const std::string& text)
{
    const std::string lower = lowerCase(text);
    if (lower == "true")
        return true;
    if (lower == "false")
        return false;
    return readValue<long long>(text) != 0;
}

std::string ofGetTimestampString(const std::string& format)
{
    return ofGetTimestampString(format, std::time(nullptr));
}

std::string ofGetTimestampString(const std::string& format, std::time_t time)
{
    if (format.empty())
        return std::string();
    std::tm local{};
    if (time == static_cast<std::time_t>(-1) || !localtime_r(&time, &local))
        return std::string();

    // strftime answers 0 both for a buffer that is too small and for an empty result, so
    // the buffer grows a few times and then the result counts as empty.
    std::size_t capacity = 64 + 4 * format.size();
    for (int attempt = 0; attempt < 4; ++attempt, capacity *= 4) {
        std::vector<char> buffer(capacity);
        const std::size_t length = std::strftime(buffer.data(), buffer.size(), format.c_str(), &local);
        if (length > 0)
            return std::string(buffer.data(), length);
    }
    return std::string();
}
