#pragma once

// Named enumerations: an enumeration that knows the names of its enumerators as text,
// so that values can be written and read back by name.
//
//     MIROVANE_NAMED_ENUM(AssetType, NONE = 0, COLORS, PAPERS)
//
//     enumName(AssetType::PAPERS)                        -> "PAPERS"
//     enumFromNameNoCase("papers", AssetType::NONE)      -> AssetType::PAPERS
//
// The macro declares `enum class Name : int` and a `NamedEnum` that keeps each
// enumerator's value and its raw declaration text ("COLORS", "NONE = 0"). The names are
// cut out of one storage that holds the raw texts separated by commas: the first blank,
// '=' or comma after each name becomes its terminating zero.

#include <QString>

#include <atomic>
#include <initializer_list>
#include <mutex>
#include <string>
#include <vector>

class NamedEnum
{
public:
    NamedEnum(std::initializer_list<int> values, std::initializer_list<const char*> rawTexts);

    NamedEnum(const NamedEnum&) = delete;
    NamedEnum& operator=(const NamedEnum&) = delete;

    // Cuts the names out of the storage, once; every reading operation calls it first.
    void InitNames();

    int Count() const { return int(values.size()); }
    int ValueAt(int index) const { return values[std::size_t(index)]; }
    const char* NameAt(int index);

    // The name of the first enumerator with this value; null when none has it.
    const char* NameOf(int value);
    // The value of the first enumerator whose name equals the text without regard to
    // ASCII case; false when none does.
    bool ValueOfNoCase(const char* text, int& value);

    // The characters that end a name inside its raw text.
    static bool IsNameEnd(char c);
    // Whether the name at the start of the raw text equals the whole text, ASCII letters
    // compared without regard to case.
    static bool NameMatchesNoCase(const char* rawText, const char* text);

private:
    std::vector<int> values;
    std::vector<std::string> rawTexts;
    std::vector<char> storage;  // the raw texts, each followed by a comma
    std::vector<const char*> names;
    std::once_flag namesOnce;
    std::atomic<bool> namesCut{false};
};

// The name of a value of a named enumeration; empty when no enumerator has the value.
template <typename Enum>
QString enumName(Enum value)
{
    const char* name = namedEnumOf(Enum()).NameOf(int(value));
    return name ? QString::fromLatin1(name) : QString();
}

// The enumerator named by the text without regard to case; `fallback` when none is.
template <typename Enum>
Enum enumFromNameNoCase(const QString& text, Enum fallback)
{
    int value = 0;
    const QByteArray bytes = text.toLatin1();
    return namedEnumOf(Enum()).ValueOfNoCase(bytes.constData(), value) ? Enum(value) : fallback;
}

namespace detail {

// `(NamedEnumValue<E>)E::NONE = 0` reads the value of an enumerator whose declaration
// carries its own "= value": the cast binds first and the assignment is ignored.
template <typename Enum>
struct NamedEnumValue
{
    constexpr NamedEnumValue(Enum value) : value(value) {}
    constexpr const NamedEnumValue& operator=(int) const { return *this; }
    constexpr operator int() const { return int(value); }
    Enum value;
};

} // namespace detail

// Up to 32 enumerators.
#define MIROVANE_NAMED_ENUM(Name, ...)                                                      \
    enum class Name : int { __VA_ARGS__ };                                                  \
    inline NamedEnum& namedEnumOf(Name)                                                     \
    {                                                                                       \
        static NamedEnum info({MIROVANE_NE_FOR_EACH(MIROVANE_NE_VALUE, Name, __VA_ARGS__)}, \
                              {MIROVANE_NE_FOR_EACH(MIROVANE_NE_TEXT, Name, __VA_ARGS__)}); \
        return info;                                                                        \
    }

// Helpers of the macro: one expansion per enumerator.
#define MIROVANE_NE_VALUE(e, x) int(((::detail::NamedEnumValue<e>)e::x)),
#define MIROVANE_NE_TEXT(e, x) #x,
#define MIROVANE_NE_EXPAND(x) x
#define MIROVANE_NE_FE_1(m, e, x) m(e, x)
#define MIROVANE_NE_FE_2(m, e, x, ...) m(e, x) MIROVANE_NE_EXPAND(MIROVANE_NE_FE_1(m, e, __VA_ARGS__))
#define MIROVANE_NE_FE_3(m, e, x, ...) m(e, x) MIROVANE_NE_EXPAND(MIROVANE_NE_FE_2(m, e, __VA_ARGS__))
#define MIROVANE_NE_FE_4(m, e, x, ...) m(e, x) MIROVANE_NE_EXPAND(MIROVANE_NE_FE_3(m, e, __VA_ARGS__))
#define MIROVANE_NE_FE_5(m, e, x, ...) m(e, x) MIROVANE_NE_EXPAND(MIROVANE_NE_FE_4(m, e, __VA_ARGS__))
#define MIROVANE_NE_FE_6(m, e, x, ...) m(e, x) MIROVANE_NE_EXPAND(MIROVANE_NE_FE_5(m, e, __VA_ARGS__))
#define MIROVANE_NE_FE_7(m, e, x, ...) m(e, x) MIROVANE_NE_EXPAND(MIROVANE_NE_FE_6(m, e, __VA_ARGS__))
#define MIROVANE_NE_FE_8(m, e, x, ...) m(e, x) MIROVANE_NE_EXPAND(MIROVANE_NE_FE_7(m, e, __VA_ARGS__))
#define MIROVANE_NE_FE_9(m, e, x, ...) m(e, x) MIROVANE_NE_EXPAND(MIROVANE_NE_FE_8(m, e, __VA_ARGS__))
#define MIROVANE_NE_FE_10(m, e, x, ...) m(e, x) MIROVANE_NE_EXPAND(MIROVANE_NE_FE_9(m, e, __VA_ARGS__))
#define MIROVANE_NE_FE_11(m, e, x, ...) m(e, x) MIROVANE_NE_EXPAND(MIROVANE_NE_FE_10(m, e, __VA_ARGS__))
#define MIROVANE_NE_FE_12(m, e, x, ...) m(e, x) MIROVANE_NE_EXPAND(MIROVANE_NE_FE_11(m, e, __VA_ARGS__))
#define MIROVANE_NE_FE_13(m, e, x, ...) m(e, x) MIROVANE_NE_EXPAND(MIROVANE_NE_FE_12(m, e, __VA_ARGS__))
#define MIROVANE_NE_FE_14(m, e, x, ...) m(e, x) MIROVANE_NE_EXPAND(MIROVANE_NE_FE_13(m, e, __VA_ARGS__))
#define MIROVANE_NE_FE_15(m, e, x, ...) m(e, x) MIROVANE_NE_EXPAND(MIROVANE_NE_FE_14(m, e, __VA_ARGS__))
#define MIROVANE_NE_FE_16(m, e, x, ...) m(e, x) MIROVANE_NE_EXPAND(MIROVANE_NE_FE_15(m, e, __VA_ARGS__))
#define MIROVANE_NE_FE_17(m, e, x, ...) m(e, x) MIROVANE_NE_EXPAND(MIROVANE_NE_FE_16(m, e, __VA_ARGS__))
#define MIROVANE_NE_FE_18(m, e, x, ...) m(e, x) MIROVANE_NE_EXPAND(MIROVANE_NE_FE_17(m, e, __VA_ARGS__))
#define MIROVANE_NE_FE_19(m, e, x, ...) m(e, x) MIROVANE_NE_EXPAND(MIROVANE_NE_FE_18(m, e, __VA_ARGS__))
#define MIROVANE_NE_FE_20(m, e, x, ...) m(e, x) MIROVANE_NE_EXPAND(MIROVANE_NE_FE_19(m, e, __VA_ARGS__))
#define MIROVANE_NE_FE_21(m, e, x, ...) m(e, x) MIROVANE_NE_EXPAND(MIROVANE_NE_FE_20(m, e, __VA_ARGS__))
#define MIROVANE_NE_FE_22(m, e, x, ...) m(e, x) MIROVANE_NE_EXPAND(MIROVANE_NE_FE_21(m, e, __VA_ARGS__))
#define MIROVANE_NE_FE_23(m, e, x, ...) m(e, x) MIROVANE_NE_EXPAND(MIROVANE_NE_FE_22(m, e, __VA_ARGS__))
#define MIROVANE_NE_FE_24(m, e, x, ...) m(e, x) MIROVANE_NE_EXPAND(MIROVANE_NE_FE_23(m, e, __VA_ARGS__))
#define MIROVANE_NE_FE_25(m, e, x, ...) m(e, x) MIROVANE_NE_EXPAND(MIROVANE_NE_FE_24(m, e, __VA_ARGS__))
#define MIROVANE_NE_FE_26(m, e, x, ...) m(e, x) MIROVANE_NE_EXPAND(MIROVANE_NE_FE_25(m, e, __VA_ARGS__))
#define MIROVANE_NE_FE_27(m, e, x, ...) m(e, x) MIROVANE_NE_EXPAND(MIROVANE_NE_FE_26(m, e, __VA_ARGS__))
#define MIROVANE_NE_FE_28(m, e, x, ...) m(e, x) MIROVANE_NE_EXPAND(MIROVANE_NE_FE_27(m, e, __VA_ARGS__))
#define MIROVANE_NE_FE_29(m, e, x, ...) m(e, x) MIROVANE_NE_EXPAND(MIROVANE_NE_FE_28(m, e, __VA_ARGS__))
#define MIROVANE_NE_FE_30(m, e, x, ...) m(e, x) MIROVANE_NE_EXPAND(MIROVANE_NE_FE_29(m, e, __VA_ARGS__))
#define MIROVANE_NE_FE_31(m, e, x, ...) m(e, x) MIROVANE_NE_EXPAND(MIROVANE_NE_FE_30(m, e, __VA_ARGS__))
#define MIROVANE_NE_FE_32(m, e, x, ...) m(e, x) MIROVANE_NE_EXPAND(MIROVANE_NE_FE_31(m, e, __VA_ARGS__))
#define MIROVANE_NE_SELECT(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, \
    _16, _17, _18, _19, _20, _21, _22, _23, _24, _25, _26, _27, _28, _29, _30, _31, _32, name, \
    ...) name
#define MIROVANE_NE_FOR_EACH(m, e, ...) \
    MIROVANE_NE_EXPAND(MIROVANE_NE_SELECT(__VA_ARGS__, MIROVANE_NE_FE_32, MIROVANE_NE_FE_31, \
        MIROVANE_NE_FE_30, MIROVANE_NE_FE_29, MIROVANE_NE_FE_28, MIROVANE_NE_FE_27, \
        MIROVANE_NE_FE_26, MIROVANE_NE_FE_25, MIROVANE_NE_FE_24, MIROVANE_NE_FE_23, \
        MIROVANE_NE_FE_22, MIROVANE_NE_FE_21, MIROVANE_NE_FE_20, MIROVANE_NE_FE_19, \
        MIROVANE_NE_FE_18, MIROVANE_NE_FE_17, MIROVANE_NE_FE_16, MIROVANE_NE_FE_15, \
        MIROVANE_NE_FE_14, MIROVANE_NE_FE_13, MIROVANE_NE_FE_12, MIROVANE_NE_FE_11, \
        MIROVANE_NE_FE_10, MIROVANE_NE_FE_9, MIROVANE_NE_FE_8, MIROVANE_NE_FE_7, \
        MIROVANE_NE_FE_6, MIROVANE_NE_FE_5, MIROVANE_NE_FE_4, MIROVANE_NE_FE_3, \
        MIROVANE_NE_FE_2, MIROVANE_NE_FE_1)(m, e, __VA_ARGS__))
