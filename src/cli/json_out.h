// A small JSON writer that appends compact text to a string: the documents of a whole archive
// are written without building a tree for each. Keys are written in the order given.
#pragma once

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

class JsonOut {
public:
    explicit JsonOut(std::string& out) : out_(out) {}
    JsonOut& Object() { return Open('{'); }
    JsonOut& Array() { return Open('['); }
    JsonOut& End() {
        out_ += open_.back() ? '}' : ']';
        open_.pop_back();
        first_.pop_back();
        return *this;
    }
    // Keys are the program's own names and need no escapes.
    JsonOut& Key(std::string_view key) {
        Separate();
        out_ += '"';
        out_.append(key);
        out_ += "\":";
        keyed_ = true;
        return *this;
    }
    JsonOut& Str(std::string_view value) {
        Separate();
        Quoted(value);
        return *this;
    }
    JsonOut& Int(int64_t value) {
        Separate();
        char buf[24];
        auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
        out_.append(buf, end);
        return *this;
    }
    // A fraction, to four places.
    JsonOut& Num(double value) {
        Separate();
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.4f", value);
        out_ += buf;
        return *this;
    }
    JsonOut& Bool(bool value) {
        Separate();
        out_ += value ? "true" : "false";
        return *this;
    }
    JsonOut& Null() {
        Separate();
        out_ += "null";
        return *this;
    }

private:
    JsonOut& Open(char c) {
        Separate();
        out_ += c;
        open_.push_back(c == '{');
        first_.push_back(true);
        return *this;
    }
    void Separate() {
        if (keyed_) {
            keyed_ = false;
            return;
        }
        if (first_.empty()) return;
        if (!first_.back()) out_ += ',';
        first_.back() = false;
    }
    void Quoted(std::string_view s) {
        out_ += '"';
        size_t plain = 0;  // characters that need no escape are appended a run at a time
        while (plain < s.size() && static_cast<unsigned char>(s[plain]) >= 0x20 && s[plain] != '"' && s[plain] != '\\')
            ++plain;
        out_.append(s.substr(0, plain));
        for (char ch : s.substr(plain)) {
            unsigned char c = static_cast<unsigned char>(ch);
            switch (c) {
                case '"': out_ += "\\\""; break;
                case '\\': out_ += "\\\\"; break;
                case '\b': out_ += "\\b"; break;
                case '\f': out_ += "\\f"; break;
                case '\n': out_ += "\\n"; break;
                case '\r': out_ += "\\r"; break;
                case '\t': out_ += "\\t"; break;
                default:
                    if (c < 0x20) {
                        char buf[8];
                        std::snprintf(buf, sizeof buf, "\\u%04x", c);
                        out_ += buf;
                    } else {
                        out_ += ch;
                    }
            }
        }
        out_ += '"';
    }
    std::string& out_;
    std::vector<bool> open_, first_;  // per open container: an object; nothing written in it yet
    bool keyed_ = false;              // a key was just written: its value needs no comma
};
