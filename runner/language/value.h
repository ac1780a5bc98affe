// The interpreter's values: what a script variable holds. Lists and property lists are
// shared, as in the host's language: two variables may name one list.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "runner/language/prop_list.h"

namespace runner {

// A text that values share: copying a value copies a pointer, not its characters. Never
// changed while shared; mutate() gives the one holder its own characters first.
class Text {
public:
    Text() = default;
    Text(std::string s);  // NOLINT: texts are made from strings everywhere
    Text(const char* s) : Text(std::string(s)) {}
    Text(const Text& other) noexcept : rep_(other.rep_) {
        if (rep_) ++rep_->holders;
    }
    Text(Text&& other) noexcept : rep_(other.rep_) { other.rep_ = nullptr; }
    Text& operator=(const Text& other) noexcept {
        // Values that hold no text (most of them) copy nothing here.
        if (rep_ == other.rep_) return *this;
        Text copy(other);
        std::swap(rep_, copy.rep_);
        return *this;
    }
    Text& operator=(Text&& other) noexcept {
        std::swap(rep_, other.rep_);
        return *this;
    }
    // The freeing out of line: a value's destructor stays small enough to inline everywhere.
    ~Text() {
        if (rep_ && --rep_->holders == 0) destroy(rep_);
    }
    void reset() noexcept {
        if (rep_) {
            Text gone(std::move(*this));
        }
    }
    // One more holder of these characters, for a value that copies the pointer itself.
    void addHolder() const noexcept {
        if (rep_) ++rep_->holders;
    }

    const std::string& str() const { return rep_ ? rep_->chars : emptyString(); }
    // Whether the two hold the one copy of their characters (and so the same characters).
    bool sameCharacters(const Text& other) const { return rep_ != nullptr && rep_ == other.rep_; }
    operator const std::string&() const { return str(); }  // NOLINT: read as a string
    size_t size() const { return rep_ ? rep_->chars.size() : 0; }
    bool empty() const { return size() == 0; }
    const char* c_str() const { return str().c_str(); }
    const char* data() const { return str().data(); }
    char operator[](size_t i) const { return str()[i]; }
    // The characters to change, this text's own; what was remembered of them is forgotten.
    std::string& mutate();

    // Where the chunk reader last found a chunk of these characters, and how many chunks
    // of that kind they have: kept with the characters (shared as they are), so that a
    // loop over every item of a text reads it once. kind 0: nothing remembered.
    struct ChunkPlace {
        uint32_t offset = 0;    // where chunk `number` begins (texts past 4 GiB remember none)
        int32_t number = 0;     // 0: no chunk remembered
        int32_t count = -1;     // -1: not counted
        uint8_t kind = 0;       // the chunk kind's number plus one
        char delimiter = 0;     // the item delimiter it was read with
    };
    ChunkPlace* chunkPlace() const { return rep_ ? &rep_->place : nullptr; }

private:
    struct Rep {
        size_t holders;
        std::string chars;
        ChunkPlace place;
    };
    static const std::string& emptyString();
    static void destroy(Rep* rep);
    Rep* rep_ = nullptr;
};

inline bool operator==(const Text& a, const Text& b) { return a.str() == b.str(); }
inline bool operator==(const Text& a, const std::string& b) { return a.str() == b; }
inline bool operator==(const Text& a, const char* b) { return a.str() == b; }
inline bool operator!=(const Text& a, const Text& b) { return !(a == b); }
inline std::string operator+(const Text& a, const std::string& b) { return a.str() + b; }
inline std::string operator+(const std::string& a, const Text& b) { return a + b.str(); }
inline std::string operator+(const Text& a, const char* b) { return a.str() + b; }
inline std::string operator+(const char* a, const Text& b) { return a + b.str(); }

// Counts the lists made and the lists stored into lists (each store a list could come back
// through passes wouldHoldItself): a list made when the count was what it is still is in no
// list at all, and nothing in it leads back to it.
inline uint64_t listEvents = 0;

// A list that values share, freed with its last holder. Values live on the interpreter's
// thread alone: the count needs no atomics.
template <typename T>
class Shared {
public:
    Shared() = default;
    static Shared make(T items, Text name = {}) {
        Shared s;
        s.box_ = new Box{1, std::move(items), std::move(name)};
        s.box_->born = ++listEvents;
        return s;
    }
    Shared(const Shared& other) noexcept : box_(other.box_) {
        if (box_) ++box_->holders;
    }
    Shared(Shared&& other) noexcept : box_(other.box_) { other.box_ = nullptr; }
    Shared& operator=(const Shared& other) noexcept {
        if (box_ == other.box_) return *this;
        Shared copy(other);
        std::swap(box_, copy.box_);
        return *this;
    }
    Shared& operator=(Shared&& other) noexcept {
        std::swap(box_, other.box_);
        return *this;
    }
    ~Shared() {
        if (box_ && --box_->holders == 0) destroy(box_);
    }
    void reset() { Shared().swapWith(*this); }
    // One more holder of the list, for a value that copies the pointer itself.
    void addHolder() const noexcept {
        if (box_) ++box_->holders;
    }

    T* get() const { return box_ ? &box_->items : nullptr; }
    T* operator->() const { return &box_->items; }
    T& operator*() const { return box_->items; }
    explicit operator bool() const { return box_ != nullptr; }
    // A list that sort() ordered keeps its order as add and addProp put items in.
    bool sorted() const { return box_ && box_->sorted; }
    void setSorted(bool sorted) const {
        if (box_) box_->sorted = sorted;
    }
    // The name made with it (a script instance's script's).
    const Text& name() const { return box_->name; }
    // How many values hold it (what the host shows of a script instance).
    size_t holders() const { return box_ ? box_->holders : 0; }
    // Marks the list as seen by the walk numbered `walk`; false when it was already (a walk
    // that meets a shared list twice goes on once, with no set of its own to allocate).
    // The list count (listEvents) when it was made.
    uint64_t born() const { return box_ ? box_->born : 0; }
    bool markSeen(uint64_t walk) const {
        if (!box_ || box_->seenBy == walk) return false;
        box_->seenBy = walk;
        return true;
    }
    friend bool operator==(const Shared& a, const Shared& b) { return a.box_ == b.box_; }
    friend bool operator!=(const Shared& a, const Shared& b) { return a.box_ != b.box_; }

private:
    struct Box {
        size_t holders;
        T items;
        // A script instance's script (its properties' box).
        Text name;
        bool sorted = false;
        uint64_t seenBy = 0;
        uint64_t born = 0;
    };
    void swapWith(Shared& other) { std::swap(box_, other.box_); }
    [[gnu::noinline]] static void destroy(Box* box) { delete box; }
    Box* box_ = nullptr;
};

struct Value;
using List = std::vector<Value>;
using PropList = PropertyItems<Value>;

struct Value {
    // The kinds that hold nothing beside their numbers first (VOID, the numbers, then those
    // that are four numbers), then those that hold a text, then the lists: what a kind holds
    // is found by comparing it (holdsOf, isFourNumbers).
    enum class Kind : uint8_t { Void, Integer, Float, Point, Rect, Member, Sprite, CastLib, Color, Stage,
                                String, Symbol, Object, Xtra, Script, LinearList, PropertyList, Instance };
    // What a value of a kind holds beside its numbers: a text (a string's, a symbol's name, an
    // object's or an xtra's class name, a script's name, folded), a list's items, a property
    // list's items (a script instance's properties, its script's name kept with them), or
    // nothing.
    enum class Holds : uint8_t { Nothing, Chars, Items, Entries };
    static constexpr Holds holdsOf(Kind kind) {
        if (kind < Kind::String) return Holds::Nothing;
        if (kind <= Kind::Script) return Holds::Chars;
        return kind == Kind::LinearList ? Holds::Items : Holds::Entries;
    }

    Kind kind = Kind::Void;
    // One of these, as kind says (a value stays small: it is copied at every step).
    union {
        // point: x, y; rect: left, top, right, bottom; member: member, castLib; object: its number;
        // sprite: its channel; castLib: its number; color: red, green, blue, and its palette
        // index (-1 for an rgb colour); script instance: its serial number.
        int32_t n[4] = {0, 0, 0, 0};
        int32_t integer;
        double number;
    };

    // Copies and moves copy the numbers and the one pointer as they are, and count a holder
    // of what the pointer holds (Text and Shared are each that pointer alone).
    Value() noexcept : text_() {}
    Value(const Value& other) noexcept : kind(other.kind), n{other.n[0], other.n[1], other.n[2], other.n[3]}, text_() {
        setHeld(other.held());
        if (held() != nullptr) addHolder();
    }
    // The other keeps its kind, holding nothing (an empty text, no list).
    Value(Value&& other) noexcept : kind(other.kind), n{other.n[0], other.n[1], other.n[2], other.n[3]}, text_() {
        setHeld(other.held());
        other.setHeld(nullptr);
    }
    // What this held is let go only once the other's is taken: the other may be one of its
    // items.
    Value& operator=(const Value& other) noexcept {
        void* const pointer = other.held();
        if (pointer != nullptr) other.addHolder();
        take(other, pointer);
        return *this;
    }
    Value& operator=(Value&& other) noexcept {
        if (this == &other) return *this;
        void* const pointer = other.held();
        other.setHeld(nullptr);
        take(other, pointer);
        return *this;
    }
    // Lists nested a million deep go one at a time, not by recursion.
    ~Value() {
        if (held() != nullptr) letGo();
    }

    // What the value holds, as its kind says; for a kind that holds none, an empty one.
    const Text& text() const {
        if (holdsOf(kind) == Holds::Chars) return text_;
        if (kind == Kind::Instance && props_) return props_.name();
        return noText();
    }
    const Shared<List>& list() const { return kind == Kind::LinearList ? list_ : noList(); }
    const Shared<PropList>& props() const { return holdsOf(kind) == Holds::Entries ? props_ : noProps(); }
    // text() and props() of a value known to be an instance, without asking its kind again.
    const Text& instanceScript() const { return props_ ? props_.name() : noText(); }
    const Shared<PropList>& instanceProps() const { return props_; }
    // The text of a value whose kind holds one, to change (through Text::mutate).
    Text& ownText() { return text_; }
    // Becomes a value of `kind` that holds `text` (a kind that holds a text), or `items`.
    void setText(Kind textKind, Text text) {
        clear();
        kind = textKind;
        new (&text_) Text(std::move(text));
    }
    void setList(Shared<List> items) {
        clear();
        kind = Kind::LinearList;
        new (&list_) Shared<List>(std::move(items));
    }
    void setProps(Kind propsKind, Shared<PropList> items) {
        clear();
        kind = propsKind;
        new (&props_) Shared<PropList>(std::move(items));
    }
    // Whether it holds a list of either kind or a script instance's properties: what could
    // lead back to a list that holds it.
    bool holdsItems() const { return kind >= Kind::LinearList && held() != nullptr; }

    static Value integerValue(int32_t i) {
        Value v;
        v.kind = Kind::Integer;
        v.integer = i;
        return v;
    }
    static Value floatValue(double d) {
        Value v;
        v.kind = Kind::Float;
        v.number = d;
        return v;
    }
    static Value stringValue(std::string s);
    static Value symbolValue(std::string name);
    static Value listValue(List items = {});
    static Value propListValue(PropList items = {});
    static Value point(int32_t x, int32_t y);
    static Value rect(int32_t left, int32_t top, int32_t right, int32_t bottom);
    static Value member(int32_t memberIndex, int32_t castIndex);
    static Value object(const std::string& className, int32_t number);
    // References into the movie: (sprite 2), (castLib 1).
    static Value sprite(int32_t channel);
    static Value castLib(int32_t number);
    // (the stage): the stage's window, whose rect the movie answers.
    static Value stage();
    // rgb(r, g, b), and paletteIndex(n) with the palette's colour of n.
    static Value color(int32_t red, int32_t green, int32_t blue, int32_t paletteIndex = -1);
    static Value xtra(const std::string& name);
    static Value scriptRef(const std::string& name);
    // A script instance of the script named scriptName (folded), numbered serial.
    static Value instance(const Text& scriptName, int32_t serial, PropList properties);

    bool isVoid() const { return kind == Kind::Void; }
    // Of a kind that is its four numbers n[] alone (points, rects, colours, the movie's
    // references): two of one kind are equal when their numbers are.
    bool isFourNumbers() const { return kind >= Kind::Point && kind <= Kind::Stage; }
    bool sameFourNumbers(const Value& other) const {
        return n[0] == other.n[0] && n[1] == other.n[1] && n[2] == other.n[2] && n[3] == other.n[3];
    }
    // Of a kind that holds no text and no list: its fields can be written over.
    bool holdsNothing() const { return kind < Kind::String; }
    // Void again without building a new value.
    void clear() {
        if (held() != nullptr) letGo();
        kind = Kind::Void;
        setHeld(nullptr);
    }
    bool isNumber() const { return kind == Kind::Integer || kind == Kind::Float; }
    // Two numbers by value (1 = 1.0, 0 = -0, NaN equal to nothing); both must be numbers.
    bool sameNumber(const Value& other) const {
        if (kind == Kind::Integer && other.kind == Kind::Integer) return integer == other.integer;
        return (kind == Kind::Integer ? integer : number) == (other.kind == Kind::Integer ? other.integer : other.number);
    }
    // A list of either kind (a script instance holds its properties as a property list
    // too, but is no list).
    bool isList() const { return kind == Kind::LinearList || kind == Kind::PropertyList; }

private:
    // One more holder of what it holds (held() is not null).
    void addHolder() const noexcept {
        switch (holdsOf(kind)) {
            case Holds::Chars: text_.addHolder(); break;
            case Holds::Items: list_.addHolder(); break;
            case Holds::Entries: props_.addHolder(); break;
            case Holds::Nothing: break;
        }
    }
    // The other's kind and numbers and `pointer` (what it held, its holder counted for this)
    // in place of what this held.
    void take(const Value& other, void* pointer) noexcept {
        const Kind otherKind = other.kind;
        const int32_t numbers[4] = {other.n[0], other.n[1], other.n[2], other.n[3]};
        if (held() != nullptr) letGo();
        kind = otherKind;
        for (int i = 0; i < 4; ++i) n[i] = numbers[i];
        setHeld(pointer);
    }
    // Gives up what it holds (held() is not null), leaving its storage to be written over.
    // A list that others hold too is only let go here (nothing is freed, nothing nests).
    void letGo() noexcept {
        switch (holdsOf(kind)) {
            case Holds::Chars: text_.~Text(); break;
            case Holds::Items:
                if (list_ && list_.holders() == 1) releaseLists();
                list_.~Shared();
                break;
            case Holds::Entries:
                if (props_ && props_.holders() == 1) releaseLists();
                props_.~Shared();
                break;
            case Holds::Nothing: break;
        }
    }
    // The last holder's lists given up without nesting (value.cpp): this value's list moved
    // into a queue that the outermost call drains.
    void releaseLists() noexcept;
    static const Text& noText();
    static const Shared<List>& noList();
    static const Shared<PropList>& noProps();

    // The pointer that each of text_, list_ and props_ is, read and written as bytes where
    // its kind does not matter.
    void* held() const noexcept {
        void* pointer = nullptr;
        std::memcpy(&pointer, static_cast<const void*>(&text_), sizeof pointer);
        return pointer;
    }
    void setHeld(void* pointer) noexcept { std::memcpy(static_cast<void*>(&text_), &pointer, sizeof pointer); }

    // As holdsOf(kind) says, or null (a kind that holds nothing answers none).
    union {
        Text text_;
        Shared<List> list_;
        Shared<PropList> props_;
    };
};
static_assert(sizeof(Value) <= 32, "a value is its kind, its numbers and one pointer");
static_assert(sizeof(Text) == sizeof(void*) && sizeof(Shared<List>) == sizeof(void*) && sizeof(Shared<PropList>) == sizeof(void*),
              "what a value holds is one pointer");

// What a value of a kind that holds none answers (constant: made before any code runs).
inline const Text noTextHeld{};
inline const Shared<List> noListHeld{};
inline const Shared<PropList> noPropsHeld{};
inline const Text& Value::noText() { return noTextHeld; }
inline const Shared<List>& Value::noList() { return noListHeld; }
inline const Shared<PropList>& Value::noProps() { return noPropsHeld; }

// The form `put` shows: strings quoted, symbols with '#', lists in brackets, floats with
// floatPrecision decimals (none at 0), <Void>. Lists nested deeper than 100 print "[...]"
// there, and a text longer than a mebibyte ends in "...".
std::string literal(const Value& v, int floatPrecision = 4);
// The form string() gives and '&' joins: a string's own text, a symbol's name, else literal;
// void gives the empty text.
std::string textOf(const Value& v, int floatPrecision = 4);
// #integer, #float, #string, ... as ilk() answers.
std::string ilkName(const Value& v);
// Whether putting item into container would make a list that holds itself, which the
// interpreter refuses (such a list could never be printed or freed).
bool wouldHoldItself(const Value& container, const Value& item);
// Equality of values of one kind (a property list's keys): numbers by value, texts and
// symbols without regard to case, lists item by item. Throws ScriptError (Limit) past a
// million items compared.
bool equal(const Value& a, const Value& b);
// Equality as '=' decides it (and getPos, getOne, case labels): as equal(), and across kinds a
// symbol and a string by their texts, a number and a string that reads as a number by value.
bool alike(const Value& a, const Value& b);
// Lowercase in the host's character set (Windows-1252: ASCII and the accented letters), for
// names and comparisons without regard to case.
std::string fold(const std::string& s);

}  // namespace runner
