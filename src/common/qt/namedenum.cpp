/*
 * Keeps each enumerator's value and raw declaration text, and on the first lookup cuts
 * zero-terminated names out of one character storage. The storage is filled only in the
 * constructor, so the name pointers into it stay valid.
 */
#include "namedenum.h"

#include <cstring>

NamedEnum::NamedEnum(std::initializer_list<int> values, std::initializer_list<const char*> rawTexts)
    : values(values), rawTexts(rawTexts.begin(), rawTexts.end())
{
    for (const std::string& raw : this->rawTexts) {
        storage.insert(storage.end(), raw.begin(), raw.end());
        storage.push_back(',');
    }
    storage.push_back('\0');
}

void NamedEnum::InitNames()
{
    if (namesCut.load(std::memory_order_acquire))
        return;
    // Only one thread cuts the names; the atomic flag checked above lets later calls skip
    // call_once.
    std::call_once(namesOnce, [this] {
        std::size_t offset = 0;
        for (const std::string& raw : rawTexts) {
            char* name = storage.data() + offset;
            names.push_back(name);
            // The name ends at its first '=', blank or line break, or else at its comma: for "NONE
            // = 0" the blank after "NONE" becomes the zero.
            name[std::strcspn(raw.c_str(), "= \t\n")] = '\0';
            offset += raw.size() + 1;
        }
        namesCut.store(true, std::memory_order_release);
    });
}

const char* NamedEnum::NameAt(int index)
{
    InitNames();
    return names[std::size_t(index)];
}

const char* NamedEnum::NameOf(int value)
{
    InitNames();
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i] == value)
            return names[i];
    }
    return nullptr;
}

bool NamedEnum::ValueOfNoCase(const char* text, int& value)
{
    InitNames();
    for (std::size_t i = 0; i < values.size(); ++i) {
        // The match runs on the raw texts, where IsNameEnd finds the end of each name.
        if (NameMatchesNoCase(rawTexts[i].c_str(), text)) {
            value = values[i];
            return true;
        }
    }
    return false;
}

bool NamedEnum::IsNameEnd(char c)
{
    return c == '=' || c == ' ' || c == '\t' || c == '\n' || c == '\0';
}

bool NamedEnum::NameMatchesNoCase(const char* rawText, const char* text)
{
    const auto fold = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    for (std::size_t i = 0;; ++i) {
        if (IsNameEnd(rawText[i]))
            return text[i] == '\0';
        if (text[i] == '\0' || fold(rawText[i]) != fold(text[i]))
            return false;
    }
}
