/*
 * Cuts tab-separated fields off the front of a line. The string overloads run the view readers on
 * a view of the string, then erase from the string exactly the characters that the view consumed.
 */
#include "common/FieldReaders.h"

#include "common/NumberParse.h"

namespace kinetra {

namespace {

std::string_view cutField(std::string_view& rest) {
    const size_t tab = rest.find('\t');
    std::string_view field;
    if (tab == std::string_view::npos) {
        field = rest;
        rest = std::string_view();
    } else {
        field = rest.substr(0, tab);
        // tab + 1 drops the separator too, so "a\t\tb" yields "a", then an empty field, then "b".
        rest.remove_prefix(tab + 1);
    }
    return field;
}

double readNumber(std::string_view field, bool& error) {
    double value = 0.0;
    if (!tryParseNumber(field, value)) {
        error = true;
        return 0.0;
    }
    return value;
}

}  // namespace

std::string_view ExtractStringView(std::string_view& rest, bool& error) {
    const std::string_view field = cutField(rest);
    if (field.empty()) error = true;
    return field;
}

double ExtractValue(std::string_view& rest, bool& error) {
    return readNumber(cutField(rest), error);
}

std::string ExtractString(std::string& rest, bool& error) {
    std::string_view view(rest);
    std::string field(ExtractStringView(view, error));
    // rest.size() - view.size() is the count consumed: for "ab\tc" it is 3, which leaves "c".
    rest.erase(0, rest.size() - view.size());
    return field;
}

double ExtractValue(std::string& rest, bool& error) {
    std::string_view view(rest);
    const double value = ExtractValue(view, error);
    rest.erase(0, rest.size() - view.size());
    return value;
}

}  // namespace kinetra
