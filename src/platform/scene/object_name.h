#pragma once
// An object's name, interned: the object holds a pointer into one process-wide table of name
// strings, a word where a string was four. Clones and the blocks a line lays share a handful of
// names, so the table stays small; an entry counts the names that hold it and goes with the last
// one, so names made on the fly (a clone of a clone, a counter in a name) never pile up.
//
// It reads as the string it holds: it converts to `const std::string&`, is assigned from strings,
// compares with them and joins them with `+`.
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

namespace lr {

class ObjectName {
  public:
    ObjectName() = default; // the empty name, held by no entry
    ObjectName(std::string_view text);
    ObjectName(const std::string& text) : ObjectName(std::string_view(text)) {}
    ObjectName(const char* text) : ObjectName(std::string_view(text)) {}
    ObjectName(const ObjectName& other);
    ObjectName(ObjectName&& other) noexcept : entry_(std::exchange(other.entry_, nullptr)) {}
    ObjectName& operator=(ObjectName other) noexcept {
        std::swap(entry_, other.entry_);
        return *this;
    }
    ~ObjectName();

    const std::string& str() const;
    operator const std::string&() const { return str(); }
    bool empty() const { return entry_ == nullptr; }

    // Two names are equal exactly when they hold the same entry.
    friend bool operator==(const ObjectName& a, const ObjectName& b) { return a.entry_ == b.entry_; }
    friend bool operator==(const ObjectName& a, std::string_view b) { return a.str() == b; }
    friend bool operator==(const ObjectName& a, const std::string& b) { return a.str() == b; }
    friend bool operator==(const ObjectName& a, const char* b) { return a.str() == b; }

    friend std::string operator+(const ObjectName& a, std::string_view b) {
        return std::string(a.str()).append(b);
    }
    friend std::string operator+(std::string_view a, const ObjectName& b) {
        return std::string(a).append(b.str());
    }
    friend std::ostream& operator<<(std::ostream& out, const ObjectName& n) { return out << n.str(); }

    struct Entry;

  private:
    Entry* entry_ = nullptr;
};

} // namespace lr
