#pragma once

// Text conversions of the toolkit layer: numbers and flags read from text, values written
// as text, and the local time as text. Reading and writing use the classic "C" rules
// whatever the user's locale, so a file written on one machine reads the same on another.

#include <ctime>
#include <locale>
#include <sstream>
#include <string>

// The integer at the start of the text: leading white space and a sign are allowed and
// whatever follows the digits is ignored ("  -12px" gives -12). 0 when the text does not
// start with a number; a number beyond the int range gives the nearest int limit.
int ofToInt(const std::string& text);

// The real number at the start of the text, read like ofToInt ("0.47" gives 0.47, "1e-3"
// gives 0.001). 0 when the text does not start with a number.
double ofToDouble(const std::string& text);

// "true" and "false" in any letter case; otherwise the integer at the start of the text,
// true when it is not 0 ("1" and "-3" give true; "0", "" and "yes" give false).
bool ofToBool(const std::string& text);

// The value as the standard output stream writes it (a double with up to six
// significant digits: 3.14159265 gives "3.14159", 1.0 gives "1").
template <class T>
std::string ofToString(const T& value)
{
    std::ostringstream stream;
    stream.imbue(std::locale::classic());
    stream << value;
    return stream.str();
}

// The current local time written with strftime's codes ("%Y%m%d-%H%M%S" gives
// "20240131-174502"). Empty when the local time is not known.
std::string ofGetTimestampString(const std::string& format);
// The same for a given moment, as a local time.
std::string ofGetTimestampString(const std::string& format, std::time_t time);
