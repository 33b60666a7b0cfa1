#pragma once
// A small JSON writer for the tool's machine-readable output: objects and arrays are
// opened and closed explicitly, commas are placed automatically, strings are escaped
// and non-finite numbers are written as null. Output is pretty-printed with two-space
// indentation, so that the text diffs well.
#include <string>
#include <string_view>
#include <vector>

namespace kinetra::cli {

// The JSON string literal of UTF-8 text (quotes included). Control characters, quotes
// and backslashes are escaped; invalid UTF-8 bytes become U+FFFD.
std::string jsonString(std::string_view text);
// A number at 17 significant digits (reads back to the same double); null when not finite.
std::string jsonNumber(double value);

class JsonWriter {
public:
    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    // Names the next value inside an object.
    JsonWriter& key(std::string_view name);
    void value(std::string_view text);
    void value(const char* text) { value(std::string_view(text)); }
    void value(const std::string& text) { value(std::string_view(text)); }
    void value(double number);
    void value(int number);
    void value(bool flag);
    void null();
    // A value already written as JSON text.
    void raw(std::string_view json);

    const std::string& text() const { return out_; }
    std::string take() { return std::move(out_); }

private:
    void beforeValue();
    void newline();
    struct Level {
        bool object = false;
        bool empty = true;
    };
    std::string out_;
    std::vector<Level> stack_;
    bool afterKey_ = false;
};

}  // namespace kinetra::cli
