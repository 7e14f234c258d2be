/*
 * Turns a request's method and raw target into an Answer, keeping nothing between calls. Route
 * decodes the query into a map, then checks token, method, query form, path, mission and look in
 * that order, and the first check that fails settles the status. An Answer starts at 404 and
 * becomes 200 only at the very end, so a bare return of it means not found.
 */
#include "serve/request.h"

#include <cstdlib>
#include <map>

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The same length and bytes, in a time that does not tell how much of it matched.
bool SameSecret(const std::string& given, const std::string& secret) {
    unsigned diff = given.size() != secret.size();
    // Runs over the whole secret without stopping at a mismatch. Bytes missing from a short value
    // count as 0, and a longer one has already set diff through its size.
    for (size_t i = 0; i < secret.size(); ++i) diff |= static_cast<unsigned char>(i < given.size() ? given[i] : 0) ^
                                                         static_cast<unsigned char>(secret[i]);
    return diff == 0;
}

// False for a value that is no whole number within [low, high].
bool NumberIn(const std::string& text, int low, int high, int& value) {
    // Four digits at most keep atoi from overflowing; signs and spaces fail the digit test.
    if (text.empty() || text.size() > 4) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    value = std::atoi(text.c_str());
    return value >= low && value <= high;
}

}  // namespace

bool DecodeQueryValue(const std::string& raw, std::string& value) {
    value.clear();
    for (size_t i = 0; i < raw.size(); ++i) {
        char c = raw[i];
        if (c == '+') {
            c = ' ';
        } else if (c == '%') {
            // Both digits must be there: "%4" fails, while "%4A" gives 4 * 16 + 10 = 74, "J".
            if (i + 2 >= raw.size()) return false;
            const int hi = HexDigit(raw[i + 1]), lo = HexDigit(raw[i + 2]);
            if (hi < 0 || lo < 0) return false;
            c = static_cast<char>(hi * 16 + lo);
            i += 2;
        }
        if (c == '\0') return false;
        value += c;
    }
    return true;
}

bool IsLoopbackHost(const std::string& host) {
    std::string name = host;
    const size_t colon = name.rfind(':');
    // A "]" after the last colon means that colon belongs to a bare "[::1]", not to a port.
    if (colon != std::string::npos && name.find(']', colon) == std::string::npos) {
        const std::string port = name.substr(colon + 1);
        if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos) return false;
        name.erase(colon);
    }
    for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return name == "127.0.0.1" || name == "[::1]" || name == "localhost";
}

Answer Route(const std::string& method, const std::string& target, const std::string& token,
             const std::vector<std::string>& missions) {
    Answer a;
    const size_t q = target.find('?');
    const std::string path = target.substr(0, q);
    std::map<std::string, std::string> args;
    bool broken = false;
    if (q != std::string::npos) {
        const std::string query = target.substr(q + 1);
        // An end at the query's size puts at one past it, which ends the loop.
        for (size_t at = 0; at <= query.size();) {
            size_t end = query.find('&', at);
            if (end == std::string::npos) end = query.size();
            const std::string pair = query.substr(at, end - at);
            at = end + 1;
            if (pair.empty()) continue;
            const size_t eq = pair.find('=');
            std::string key, value;
            if (!DecodeQueryValue(pair.substr(0, eq), key) ||
                !DecodeQueryValue(eq == std::string::npos ? "" : pair.substr(eq + 1), value) || args.count(key)) {
                // Only noted here, so that a request without the token gets 403 whatever its query
                // looks like. A repeated key counts as broken too.
                broken = true;
                continue;
            }
            args[key] = value;
        }
    }
    if (!token.empty()) {
        auto t = args.find("t");
        if (t == args.end() || !SameSecret(t->second, token)) return a.status = 403, a;
    }
    if (method != "GET" && method != "HEAD") return a.status = 405, a;
    if (broken) return a.status = 400, a;

    if (path == "/") a.resource = Resource::Page;
    else if (path == "/state") a.resource = Resource::State;
    else if (path == "/card") a.resource = Resource::Card;
    else if (path == "/events") a.resource = Resource::Events;
    else return a;  // 404: nothing else is served, no file by its path least of all

    if (auto m = args.find("m"); m != args.end() && !m->second.empty()) {
        int index = -1;
        // A number within the listing is a place counted from 0, so "3" is the fourth mission;
        // other values must equal a listed name.
        if (NumberIn(m->second, 0, static_cast<int>(missions.size()) - 1, index)) {
            a.mission = missions[static_cast<size_t>(index)];
        } else {
            for (const std::string& listed : missions)
                if (listed == m->second) a.mission = listed;
            if (a.mission.empty()) return a;
        }
    }
    // An absent key keeps the default 0, but an empty value is refused, unlike in number below.
    auto word = [&](const char* key, const char* zero, const char* one, int& value) {
        auto v = args.find(key);
        if (v == args.end() || v->second == zero) return true;
        if (v->second != one) return false;
        value = 1;
        return true;
    };
    // Absent or empty leaves 0, the configured value; a written 0 is below low and refused.
    auto number = [&](const char* key, int low, int high, int& value) {
        auto v = args.find(key);
        return v == args.end() || v->second.empty() || NumberIn(v->second, low, high, value);
    };
    if (!word("size", "portrait", "landscape", a.look.size) || !word("theme", "day", "night", a.look.theme) ||
        !word("format", "png", "svg", a.look.format) || !number("model", 1, 3, a.look.model) ||
        !number("factor", 1, 10, a.look.factor))
        return a.status = 400, a;
    // Only a card needs a flight; other resources ignore "f".
    if (a.resource == Resource::Card && (!args.count("f") || !NumberIn(args["f"], 1, 99, a.flight)))
        return a.status = 404, a;
    a.status = 200;
    return a;
}
