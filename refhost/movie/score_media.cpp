// A score as one block of bytes, as "score" media in "moahandle" carries it between the movie
// and filmloop members. Little-endian words; texts as a length and their bytes; symbols by name.
#include <cstring>

#include "refhost/core/context.h"
#include "refhost/movie/score.h"

using pellumor::ScriptValue;

namespace refhost {
namespace {

// Four characters with no ending zero, so sizeof kMagic is 4 both for the compare and for the skip
// in Reader::magic.
constexpr char kMagic[4] = {'S', 'C', 'O', 'R'};
// Reader takes a block only when its version equals this number, so a new layout, or new numbers
// behind ValueType, calls for a new version here.
constexpr uint32_t kVersion = 1;
// Lists inside lists go no deeper than this in a block.
constexpr int kDeepest = 16;

// Appends to bytes in the order of the calls, with no padding or field names, so Reader has to ask
// for the same things in the same order. toMedia writes the frames and channels, and value writes
// the script values inside them.
class Writer {
public:
    explicit Writer(Context& world) : world_(world) {}
    // Shifts rather than copies memory, so the order does not depend on the machine: 0x01020304
    // becomes 04 03 02 01.
    void word(uint32_t n) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(n >> (8 * i)));
    }
    void integer(int32_t n) { word(static_cast<uint32_t>(n)); }
    // The length counts bytes, so zeros and line breaks inside a text pass through: "ab" becomes
    // 02 00 00 00 61 62.
    void text(const std::string& t) {
        word(static_cast<uint32_t>(t.size()));
        for (char c : t) bytes.push_back(static_cast<uint8_t>(c));
    }
    // One byte for the type, then a payload whose form that byte alone decides; Void has no
    // payload. Lists call this again for each item.
    void value(const ScriptValue& v) {
        const ValueEntry* e = world_.store().find(v);
        // A handle the store does not know is written as Void, so the block still holds one value
        // where the reader expects one.
        if (e == nullptr) return bytes.push_back(static_cast<uint8_t>(ValueType::Void));
        bytes.push_back(static_cast<uint8_t>(e->type));
        switch (e->type) {
            case ValueType::Void: break;
            case ValueType::Integer: integer(e->integer); break;
            case ValueType::Symbol: text(world_.symbolName(e->symbol)); break;
            case ValueType::String:
            case ValueType::Object: text(e->text); break;
            case ValueType::Point: integer(e->point.x), integer(e->point.y); break;
            case ValueType::Rect:
                integer(e->rect.top), integer(e->rect.left), integer(e->rect.bottom), integer(e->rect.right);
                break;
            case ValueType::MemberRef: integer(e->ref.castIndex), integer(e->ref.memberIndex); break;
            case ValueType::Float: {
                // The number travels as its 64 bits, low word first, so it comes back bit for bit:
                // 1.0 is written as the words 0 and 0x3FF00000.
                uint64_t bits = 0;
                std::memcpy(&bits, &e->number, sizeof bits);
                word(static_cast<uint32_t>(bits)), word(static_cast<uint32_t>(bits >> 32));
                break;
            }
            case ValueType::List:
            case ValueType::PropertyList: {
                // A property list's keys and values in turn; an engine's list as it is now.
                const std::vector<ScriptValue> items = world_.store().contents(v);
                word(static_cast<uint32_t>(items.size()));
                for (const ScriptValue& item : items) value(item);
                // contents hands out items that have to be released, and this is done only after
                // value has read them.
                for (const ScriptValue& item : items) world_.store().release(item);
                break;
            }
        }
    }
    std::vector<uint8_t> bytes;

private:
    Context& world_;
};

// Walks the block with at_, which never passes the end. The first method to answer false ends the
// read: the position is not put back, so the caller has to give up the block. The bytes are held
// by reference and must outlive the reader.
class Reader {
public:
    Reader(Context& world, const std::vector<uint8_t>& bytes) : world_(world), bytes_(bytes) {}
    bool word(uint32_t* n) {
        // at_ is never above the size, so the subtraction cannot wrap; adding 4 to at_ is not
        // needed for the test.
        if (bytes_.size() - at_ < 4) return false;
        *n = 0;
        for (int i = 0; i < 4; ++i) *n |= static_cast<uint32_t>(bytes_[at_++]) << (8 * i);
        return true;
    }
    bool integer(int32_t* n) {
        uint32_t w = 0;
        if (!word(&w)) return false;
        *n = static_cast<int32_t>(w);
        return true;
    }
    bool text(std::string* t) {
        uint32_t size = 0;
        // The size comes from the block, so it is held against the bytes left before anything is
        // copied: a length of 4294967295 in a short block fails here.
        if (!word(&size) || bytes_.size() - at_ < size) return false;
        t->assign(bytes_.begin() + static_cast<std::ptrdiff_t>(at_),
                  bytes_.begin() + static_cast<std::ptrdiff_t>(at_ + size));
        at_ += size;
        return true;
    }
    // Has to be the first call, since it sets at_ to just behind the magic instead of moving on
    // from where it was.
    bool magic() {
        if (bytes_.size() < sizeof kMagic || std::memcmp(bytes_.data(), kMagic, sizeof kMagic) != 0) return false;
        at_ = sizeof kMagic;
        uint32_t version = 0;
        return word(&version) && version == kVersion;
    }
    // A value the host holds until the world ends.
    bool value(ScriptValue* out, int depth = 0) {
        // The outermost value has depth 0 and its items depth 1, so a value at depth 16 is read
        // and one at 17 fails. This bounds the recursion however the block is nested.
        if (at_ >= bytes_.size() || depth > kDeepest) return false;
        ValueEntry e;
        e.type = static_cast<ValueType>(bytes_[at_++]);
        bool ok = true;
        switch (e.type) {
            case ValueType::Void: *out = pellumor::kVoidValue; return true;
            case ValueType::Integer: ok = integer(&e.integer); break;
            case ValueType::Symbol: {
                std::string name;
                ok = text(&name);
                e.symbol = world_.symbol(name);
                break;
            }
            case ValueType::String:
            case ValueType::Object: ok = text(&e.text); break;
            case ValueType::Point: ok = integer(&e.point.x) && integer(&e.point.y); break;
            case ValueType::Rect:
                ok = integer(&e.rect.top) && integer(&e.rect.left) && integer(&e.rect.bottom) && integer(&e.rect.right);
                break;
            case ValueType::MemberRef: ok = integer(&e.ref.castIndex) && integer(&e.ref.memberIndex); break;
            case ValueType::Float: {
                uint32_t low = 0, high = 0;
                ok = word(&low) && word(&high);
                const uint64_t bits = (static_cast<uint64_t>(high) << 32) | low;
                std::memcpy(&e.number, &bits, sizeof bits);
                break;
            }
            case ValueType::List:
            case ValueType::PropertyList: {
                uint32_t count = 0;
                // Keys and values are counted singly, so a property list of two pairs has count 4
                // and an odd count is refused.
                ok = word(&count) && (e.type == ValueType::List || count % 2 == 0);
                // Nothing is reserved from count: each item takes at least one byte, so a count
                // too large for the block stops at the first item missing.
                for (uint32_t i = 0; ok && i < count; ++i) {
                    ScriptValue item = pellumor::kVoidValue;
                    ok = value(&item, depth + 1);
                    // The new list takes its own hold on each item it keeps.
                    if (ok) e.items.push_back(item), world_.store().retain(item);
                }
                break;
            }
            // A byte that names no known type gives no way to tell how long its payload is, so the
            // read ends.
            default: return false;
        }
        if (!ok) return false;
        *out = world_.hostValue(std::move(e));
        return true;
    }
    bool atEnd() const { return at_ == bytes_.size(); }

private:
    Context& world_;
    const std::vector<uint8_t>& bytes_;
    size_t at_ = 0;
};

}  // namespace

// A score without frames gives 16 bytes: magic, version, channel count and frame count, four bytes
// each.
std::vector<uint8_t> Score::toMedia() const {
    Writer out(world());
    for (char c : kMagic) out.bytes.push_back(static_cast<uint8_t>(c));
    out.word(kVersion);
    out.integer(channelCount_);
    out.word(static_cast<uint32_t>(frames_.size()));
    for (const Frame& frame : frames_) {
        out.text(frame.label);
        out.word(static_cast<uint32_t>(frame.channels.size()));
        for (const auto& [channel, bag] : frame.channels) {
            out.integer(channel);
            uint32_t count = 0;
            // The bag is walked twice because the count stands before the properties in the block.
            // Both walks must visit the same ones, or the reader loses its place.
            bag.forEach([&](pellumor::Symbol, const ScriptValue&) { ++count; });
            out.word(count);
            bag.forEach([&](pellumor::Symbol property, const ScriptValue& value) {
                out.text(world().symbolName(property));
                out.value(value);
            });
        }
    }
    // A member of a local object is not moved by a plain return, so the move is spelled out to
    // spare a copy of the block.
    return std::move(out.bytes);
}

// Reads into a local list of frames and touches the score only once the whole block has proved
// good, so after false its frames, channel count and current frame are as before.
bool Score::fromMedia(const std::vector<uint8_t>& block) {
    Reader in(world(), block);
    int32_t channels = 0;
    uint32_t frameCount = 0;
    if (!in.magic() || !in.integer(&channels) || channels < 0 || !in.word(&frameCount)) return false;
    std::vector<Frame> frames;
    for (uint32_t f = 0; f < frameCount; ++f) {
        Frame frame;
        uint32_t stored = 0;
        if (!in.text(&frame.label) || !in.word(&stored)) return false;
        for (uint32_t c = 0; c < stored; ++c) {
            int32_t channel = 0;
            uint32_t count = 0;
            if (!in.integer(&channel) || !in.word(&count)) return false;
            // Each channel starts from the defaults, so a property the block leaves out has its
            // default value.
            PropertyBag bag = defaults_;
            for (uint32_t p = 0; p < count; ++p) {
                std::string name;
                ScriptValue value = pellumor::kVoidValue;
                if (!in.text(&name) || !in.value(&value)) return false;
                bag.put(world().symbol(name), value);
            }
            frame.channels.emplace(channel, bag);
        }
        frames.push_back(std::move(frame));
    }
    // Bytes left over mean the block was not what toMedia writes, so it is refused even though
    // each part could be read.
    if (!in.atEnd()) return false;
    frames_ = std::move(frames);
    channelCount_ = channels;
    current_ = 1;
    return true;
}

}  // namespace refhost
