/*
 * Builds a world's movies from a JSON description in two passes. The text is first parsed into a
 * tree by a parser that tracks the path of the current value; then the tree is walked, and casts,
 * members, scores and settings go straight into the world, while scripts and sprite channels are
 * gathered in LoadedMovie. Each part's place is handed down as a string, so a thrown Fault can
 * name it and loadMovie can turn it into the error text. Sprites may name members read later, so
 * their uses are listed and checked once the movie's casts and score are in.
 */
#include "runner/movie/movie_loader.h"

#include <filesystem>
#include <map>
#include <set>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "refhost/movie/member_types.h"
#include "refhost/movie/score.h"
#include "runner/files/file_access.h"
#include "runner/files/native_path.h"
#include "runner/language/limits.h"
#include "runner/movie/loader_parts.h"

namespace runner {
namespace loading {

// Only the keys a part may have: a misspelt key is a fault, not a silent default.
void onlyKeys(const json& object, const std::string& where, std::initializer_list<const char*> keys) {
    if (!object.is_object()) fault(where, "must be an object");
    for (const auto& item : object.items()) {
        bool known = false;
        for (const char* k : keys) known = known || item.key() == k;
        if (!known) fault(where, "unknown key \"" + item.key() + "\"");
    }
}

// A number written with a fraction or an exponent is a float to the library, so 3.0 is refused.
// Both bounds must lie within int32_t, or the closing cast would cut the value.
int32_t integerAt(const json& v, const std::string& where, int64_t low, int64_t high) {
    if (!v.is_number_integer()) fault(where, "must be an integer");
    // An unsigned value past int64_t's range would turn negative in the signed read below:
    // 18446744073709551615 would become -1 and pass wherever low is negative.
    if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(high))
        fault(where, "must be from " + std::to_string(low) + " to " + std::to_string(high));
    const int64_t n = v.get<int64_t>();
    if (n < low || n > high) fault(where, "must be from " + std::to_string(low) + " to " + std::to_string(high));
    return static_cast<int32_t>(n);
}

std::string textAt(const json& v, const std::string& where, bool mayBeEmpty) {
    if (!v.is_string()) fault(where, "must be a string");
    const std::string s = v.get<std::string>();
    if (!mayBeEmpty && s.empty()) fault(where, "must not be empty");
    return s;
}

}  // namespace loading

namespace {

using namespace loading;

// What one description may hold: every movie and cast is a host object of its own, and each
// name is checked against the others' (docs/movie.md states the bounds).
constexpr size_t kMostMovies = 10000;
constexpr size_t kMostCasts = 100000;

// Names already taken, without regard to case, and the casts made so far.
struct Taken {
    // Held in folded case, so "Menu" and "menu" clash; a name is folded before it is inserted.
    std::set<std::string> movies;
    // One running total for the whole description: two movies with 60000 casts each go past the
    // bound together, though neither does alone.
    size_t casts = 0;
};

// The cast number is compared first because movie.cast is then called with it. Only the upper
// bound is tested, so a use must arrive with a cast of at least 1. The suffixes [0] and [1] point
// at the cast and the member in the sprite's [cast, member] pair.
void checkMemberUses(const std::vector<MemberUse>& uses, const refhost::Movie& movie) {
    for (const MemberUse& use : uses) {
        if (use.cast > movie.castCount())
            fault(use.where + "[0]", "must be from 1 to " + std::to_string(movie.castCount()));
        if (movie.cast(use.cast).member(use.member) == nullptr)
            fault(use.where + "[1]", "cast " + std::to_string(use.cast) + " has no member " + std::to_string(use.member));
    }
}

void loadScriptMember(const json& member, const std::string& where, const std::string& name, Gathered* gathered) {
    // A script member without text is one the movie keeps and never runs.
    if (!member.contains("text") && !member.contains("file") && !member.contains("scriptType")) return;
    // Tested only after the early return, so a script member with none of the three keys is
    // accepted in the other movies too.
    if (gathered == nullptr) fault(where, "only the first movie's casts may hold scripts");
    LoadedMovie::ScriptMember script;
    script.name = name;
    // Without a scriptType the script is a behaviour, which then needs a name like a parent
    // script; only a movie script may go unnamed.
    script.type = member.contains("scriptType") ? textAt(member["scriptType"], where + ".scriptType") : "score";
    if (script.type != "movie" && script.type != "parent" && script.type != "score")
        fault(where + ".scriptType", "is movie, parent or score, not \"" + script.type + "\"");
    if (script.type != "movie" && name.empty()) fault(where + ".name", "a parent or behaviour script needs a name");
    // Equal answers mean both keys or neither. Neither gets this far when the member has only a
    // scriptType.
    if (member.contains("text") == member.contains("file")) fault(where, "a script has its \"text\" or its \"file\", not both or neither");
    if (member.contains("text")) {
        script.text = textAt(member["text"], where + ".text");
        script.shownAs = "script \"" + (name.empty() ? where : name) + "\"";
    } else {
        namespace fs = std::filesystem;
        const std::string file = textAt(member["file"], where + ".file", false);
        fs::path path = pathOfUtf8(file);
        // A relative file is taken from baseDir; with an empty baseDir it stays relative to the
        // process's current folder. The fault below quotes the file as the description wrote it,
        // not the joined path.
        if (path.is_relative() && !gathered->baseDir.empty()) path = pathOf(gathered->baseDir) / path;
        std::string reason;
        if (!readWholeFile(textOf(path), &script.text, &reason)) fault(where + ".file", "cannot read " + file + ": " + reason);
        script.shownAs = textOf(path.filename());
    }
    gathered->loaded->scripts.push_back(std::move(script));
}

// How a member is drawn: its box's size ("size": [width, height], a bitmap's being its
// image's), a shape's kind and whether it is filled.
void loadLooks(const json& member, const std::string& at, refhost::World& world, refhost::Member& made) {
    // The type is taken from the member made, in folded case, so the checks below don't depend on
    // how the description spelt it.
    const std::string type = refhost::foldCase(made.typeName());
    if (member.contains("size")) {
        const json& size = member["size"];
        if (type == "bitmap") fault(at + ".size", "a bitmap's size is its image's");
        if (!size.is_array() || size.size() != 2) fault(at + ".size", "must be [width, height]");
        const int32_t width = integerAt(size[0], at + ".size[0]", 1, 4096), height = integerAt(size[1], at + ".size[1]", 1, 4096);
        // The rectangle takes its height before its width, the reverse of the description's order:
        // "size": [320, 240] becomes rect(0, 0, 240, 320).
        made.properties().define("rect", world.rect(0, 0, height, width));
    }
    for (const char* key : {"shapeType", "filled"})
        if (member.contains(key) && type != "shape") fault(at + "." + key, std::string("only a shape member has a ") + key);
    if (member.contains("shapeType")) {
        const std::string shape = textAt(member["shapeType"], at + ".shapeType", false);
        if (shape != "rect" && shape != "oval") fault(at + ".shapeType", "is \"rect\" or \"oval\", not \"" + shape + "\"");
        made.properties().put(world.symbol("shapeType"), world.symbolValue(shape));
    }
    if (member.contains("filled")) {
        if (!member["filled"].is_boolean()) fault(at + ".filled", "must be true or false");
        // The flag is kept as the integer 1 or 0, not as a boolean.
        made.properties().put(world.symbol("filled"), world.integer(member["filled"].get<bool>() ? 1 : 0));
    }
}

// The first entry fills the cast the movie already has, and each later one adds an external cast.
// Members go in as they are read, so a fault leaves the earlier ones in the world. Member uses
// found in film loops are added to uses for the caller to check, since they may point at casts
// further down the list.
void loadCasts(const json& casts, const std::string& where, refhost::World& world, refhost::Movie& movie,
               std::vector<MemberUse>& uses, Taken& taken, Gathered* gathered) {
    if (!casts.is_array() || casts.empty()) fault(where, "must be a list of casts, the internal one first");
    taken.casts += casts.size();
    if (taken.casts > kMostCasts) fault(where, "more than " + std::to_string(kMostCasts) + " casts in the description");
    std::set<std::string> names;
    // Starts with the casts the movie has already, so an external cast cannot take the internal
    // cast's name in another case either.
    for (int32_t k = 1; k <= movie.castCount(); ++k) names.insert(refhost::foldCase(movie.cast(k).castName()));
    for (size_t c = 0; c < casts.size(); ++c) {
        const std::string at = where + "[" + std::to_string(c) + "]";
        const json& cast = casts[c];
        onlyKeys(cast, at, {"name", "file", "members"});
        std::string name = cast.contains("name") ? textAt(cast["name"], at + ".name", false) : "";
        refhost::Cast* target = nullptr;
        if (c == 0) {
            if (cast.contains("file")) fault(at + ".file", "the first cast is the movie's internal cast and has no file");
            // Naming the internal cast is optional and cannot rename it: the name given must match
            // exactly, case included.
            if (!name.empty() && name != movie.cast(1).castName())
                fault(at + ".name", "the internal cast is called \"" + movie.cast(1).castName() + "\"");
            target = &movie.cast(1);
        } else {
            if (name.empty()) fault(at + ".name", "an external cast needs a name");
            if (!names.insert(refhost::foldCase(name)).second) fault(at + ".name", "a second cast \"" + name + "\"");
            // The file name falls back on the cast's name as written: "Sounds" gives "Sounds.cst".
            const std::string file = cast.contains("file") ? textAt(cast["file"], at + ".file", false) : name + ".cst";
            target = &movie.addCast(name, file);
        }
        if (!cast.contains("members")) continue;
        const json& members = cast["members"];
        if (!members.is_array()) fault(at + ".members", "must be a list");
        for (size_t m = 0; m < members.size(); ++m) {
            const std::string mat = at + ".members[" + std::to_string(m) + "]";
            const json& member = members[m];
            onlyKeys(member, mat, {"index", "type", "name", "comments", "media", "score", "scriptType", "text", "file", "memberScript",
                                   "size", "shapeType", "filled"});
            if (!member.contains("index")) fault(mat, "needs an \"index\"");
            if (!member.contains("type")) fault(mat, "needs a \"type\"");
            const int32_t index = integerAt(member["index"], mat + ".index", 1, 32000);
            const std::string type = textAt(member["type"], mat + ".type", false);
            const refhost::MemberType* known = refhost::findMemberType(world.player().memberTypes, type);
            if (known == nullptr) fault(mat + ".type", "unknown member type \"" + type + "\"");
            // Two members of one cast may not share an index, but gaps between indexes are fine,
            // and the list need not be in index order.
            if (target->member(index) != nullptr) fault(mat + ".index", "member " + std::to_string(index) + " is there already");
            const std::string memberName = member.contains("name") ? textAt(member["name"], mat + ".name") : "";
            // The member is made with the symbol of the type found, not with the description's
            // spelling of it.
            refhost::Member& made = target->addMember(index, known->symbol, memberName);
            if (member.contains("comments"))
                made.properties().put(world.symbol("comments"), world.string(textAt(member["comments"], mat + ".comments")));
            if (member.contains("media")) {
                const std::string bytes = textAt(member["media"], mat + ".media");
                // The media is the string's own UTF-8 bytes with no decoding, so a character
                // beyond ASCII takes several: "é" gives the two bytes C3 A9.
                made.setComposite(std::vector<uint8_t>(bytes.begin(), bytes.end()));
            }
            if (member.contains("score")) {
                if (!made.isFilmloop()) fault(mat + ".score", "only a filmLoop member has a score");
                std::set<int32_t> loopChannels;
                // The loop's channels are dropped, as LoadedMovie lists only the movies' own. The
                // null makes the loop a score without behaviours, even in the first movie.
                loadScore(member["score"], mat + ".score", world, *made.loopScore(), uses, loopChannels, nullptr);
            }
            if (member.contains("memberScript")) {
                if (gathered == nullptr) fault(mat + ".memberScript", "only the first movie's casts may hold scripts");
                if (type == "script") fault(mat + ".memberScript", "a script member is a script already");
                LoadedMovie::ScriptMember script;
                // A member's script has no name of its own, so one is made from its place: index 5
                // in the second cast gives "(member 5 of castLib 2)". The cast and member numbers
                // are stored as well, and they tie the script to its member.
                script.name = "(member " + std::to_string(index) + " of castLib " + std::to_string(c + 1) + ")";
                script.type = "member";
                script.text = textAt(member["memberScript"], mat + ".memberScript");
                script.shownAs = "script of member \"" + (memberName.empty() ? std::to_string(index) : memberName) + "\"";
                script.cast = static_cast<int32_t>(c + 1);
                script.member = index;
                gathered->loaded->scripts.push_back(std::move(script));
            }
            const std::string folded = refhost::foldCase(type);
            const bool holdsText = folded == "text" || folded == "field";
            // For a text or field member "text" is its content, while for a script member it is
            // the source. The check further down therefore lets "text" through here but still
            // refuses "scriptType" and "file".
            if (holdsText && member.contains("text")) {
                // Within the text bound, as every text of a description is (textAt).
                const std::string text = textAt(member["text"], mat + ".text");
                made.properties().put(world.symbol("text"), world.string(text));
            }
            loadLooks(member, mat, world, made);
            if (type == "script") loadScriptMember(member, mat, memberName, gathered);
            else
                for (const char* key : {"scriptType", "text", "file"})
                    if (member.contains(key) && !(holdsText && std::string(key) == "text")) fault(mat + "." + key, "only a script member has a " + std::string(key));
        }
    }
}

// The order matters: casts come before the score, both before the check of member uses, and the
// score before the frame, whose upper bound is the score's frame count. Only the first movie may
// hold "movies", so they do not nest, and only the others have a "name".
void loadOne(const json& description, const std::string& where, refhost::World& world, refhost::Movie& movie,
             const std::string& baseDir, bool first, LoadedMovie* loaded, Taken& taken) {
    if (first) onlyKeys(description, where.empty() ? "movie" : where, {"casts", "score", "folder", "stageColor", "frame", "movies"});
    else onlyKeys(description, where, {"name", "casts", "score", "folder", "stageColor", "frame"});
    // Keeps the first movie's places free of a leading dot: "casts" there, "movies[2].casts" in
    // the third entry of the list.
    const std::string prefix = where.empty() ? "" : where + ".";
    std::vector<MemberUse> uses;
    Gathered gathered{loaded, baseDir};
    // Null for the other movies, which is how the readers below know to refuse a script there.
    Gathered* forFirst = first ? &gathered : nullptr;
    if (description.contains("casts")) loadCasts(description["casts"], prefix + "casts", world, movie, uses, taken, forFirst);
    std::set<int32_t> channels;
    if (description.contains("score"))
        loadScore(description["score"], prefix + "score", world, movie.score, uses, channels, forFirst);
    checkMemberUses(uses, movie);
    if (description.contains("stageColor"))
        movie.properties().put(world.symbol("stageColor"),
                               world.integer(integerAt(description["stageColor"], prefix + "stageColor", 0, 255)));
    if (description.contains("frame"))
        movie.setPlayhead(integerAt(description["frame"], prefix + "frame", 1, movie.score.frameCount()));
    if (description.contains("folder")) {
        // Absolute from the start: the runner changes into the folder before the scripts run.
        namespace fs = std::filesystem;
        fs::path path = pathOfUtf8(textAt(description["folder"], prefix + "folder", false));
        if (path.is_relative() && !baseDir.empty()) path = pathOf(baseDir) / path;
        std::error_code ignored;
        path = fs::absolute(path, ignored).lexically_normal();
        // Normalising keeps a closing slash, which leaves the file name empty: "/a/b/" is cut to
        // "/a/b". A bare root such as "/" has no relative part and stays whole.
        if (!path.has_filename() && path.has_relative_path()) path = path.parent_path();
        const std::string folder = textOf(path);
        movie.folder = folder;
        if (first) world.files().setMovieFolder(folder);
    }
    // Added last, so a movie that faults is not listed. The channels come from a set, so they are
    // in ascending order without repeats.
    loaded->movies.push_back({&movie, std::vector<int32_t>(channels.begin(), channels.end())});
}

// "line:col" of a byte offset, for a JSON syntax error.
std::string placeOf(const std::string& text, size_t offset) {
    // Lines and columns count from 1, and columns count bytes, so a two-byte character moves the
    // column by two. For a line holding only "{" and then " x", offset 3 is the x and gives "2:2".
    int line = 1, column = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return std::to_string(line) + ":" + std::to_string(column);
}

// The DOM parser, telling where it stopped instead of throwing: a number beyond the range
// of a double is no syntax error, and the library's own exception for it says no place.
//
// It also refuses what the tree it builds would hide: a key given twice in one object (the
// tree keeps the last), and a text past the language's bound; those are named by their path.
class PlacedParser : public nlohmann::detail::json_sax_dom_parser<json> {
    using Base = nlohmann::detail::json_sax_dom_parser<json>;

public:
    // The false turns the base's exceptions off. The methods below hide the base's rather than
    // override them; they are reached because sax_parse is a template that calls the type it is
    // handed. Each one that starts a value goes through value() first to keep the path right, and
    // a false answer ends the parse.
    explicit PlacedParser(json& into) : json_sax_dom_parser(into, false) {}

    bool null() { return value() && Base::null(); }
    bool boolean(bool b) { return value() && Base::boolean(b); }
    bool number_integer(number_integer_t n) { return value() && Base::number_integer(n); }
    bool number_unsigned(number_unsigned_t n) { return value() && Base::number_unsigned(n); }
    bool number_float(number_float_t n, const string_t& s) { return value() && Base::number_float(n, s); }
    bool string(string_t& text) {
        if (!value()) return false;
        // The value has been counted by now, so here() gives this text's own index when it stands
        // in an array.
        if (text.size() > kMostText) return refuse(here(), "a text longer than " + std::to_string(kMostText) + " characters");
        return Base::string(text);
    }
    bool binary(binary_t& b) { return value() && Base::binary(b); }
    bool start_object(std::size_t n) { return open(false) && Base::start_object(n); }
    bool end_object() { return close() && Base::end_object(); }
    bool start_array(std::size_t n) { return open(true) && Base::start_array(n); }
    bool end_array() { return close() && Base::end_array(); }
    bool key(string_t& k) {
        // A key comes only inside an open object, so there is a level to look at. Remembering it
        // lets here() name the value that follows. A refusal names the object, not the key: a
        // second "name" in the first cast is placed at "casts[0]".
        Level& top = levels_.back();
        if (k.size() > kMostText) return refuse(top.path, "a key longer than " + std::to_string(kMostText) + " characters");
        if (!top.keys.insert(k).second) return refuse(top.path, "the key \"" + k + "\" is given twice");
        top.key = k;
        return Base::key(k);
    }
    template <class Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& e) {
        // With position 6 and the token 1e400, five bytes long, a number out of range is placed at
        // offset 1. Both branches stop at 0 rather than wrap below it.
        failed = true;
        // A syntax error's place is the byte it stopped at, one before the position; a number
        // out of range is placed where it begins.
        if constexpr (std::is_same_v<Exception, nlohmann::detail::out_of_range>)
            at = position >= token.size() ? position - token.size() : 0;
        else
            at = position == 0 ? 0 : position - 1;
        message = e.what();
        return false;
    }
    bool failed = false;
    size_t at = 0;
    std::string message;
    // Where a refused key or text is ("casts[0].members[1].name"), with message; empty for a
    // syntax error, which is placed at its byte.
    std::string field;

private:
    // 16 * 1048576 = 16777216, compared with size(), so it counts bytes.
    static constexpr size_t kMostText = size_t{16} << 20;
    // One for each array or object still open, the innermost last. The path is fixed when the
    // level opens; items or key then tell which of its values is being read.
    struct Level {
        bool array;
        std::string path;
        size_t items = 0;  // an array's so far
        std::string key;   // an object's last
        std::set<std::string> keys;
    };
    // The path of the value that starts now.
    std::string here() const {
        // In {"casts": [{"name": "A"}]} the list has the path "casts"; its first object raises
        // items to 1 and so gets "casts[0]"; the key then makes the text's path "casts[0].name".
        if (levels_.empty()) return "";
        const Level& top = levels_.back();
        if (top.array) return top.path + "[" + std::to_string(top.items == 0 ? 0 : top.items - 1) + "]";
        return top.path.empty() ? top.key : top.path + "." + top.key;
    }
    // Must run once for each value and before here(), which takes one from the count to get an
    // index from 0. It answers true so that the callers can chain the base's call to it.
    bool value() {
        if (!levels_.empty() && levels_.back().array) ++levels_.back().items;
        return true;
    }
    bool open(bool array) {
        value();
        // here() is worked out before the push, so it still looks at the parent and gives the new
        // level its own path.
        levels_.push_back(Level{array, here(), 0, {}, {}});
        return true;
    }
    bool close() {
        levels_.pop_back();
        return true;
    }
    // Its false goes back to the parser as the handler's answer and stops it there. The field is
    // filled even for the root, whose path is empty, because loadMovie tells a refusal from a
    // syntax error by it.
    bool refuse(const std::string& where, const std::string& why) {
        failed = true;
        field = where.empty() ? "the description" : where;
        message = why;
        return false;
    }
    std::vector<Level> levels_;
};

// "[json.exception.parse_error.101] parse error at line 3, column 33: syntax error ..." and
// "[json.exception.out_of_range.406] number overflow parsing '1e400'" without their heads.
std::string withoutHead(std::string message) {
    // The search for ": " begins at "column " so that it finds the end of the place, not an
    // earlier colon. A message with no column loses only its bracketed head, and one with neither
    // comes back unchanged.
    const size_t column = message.find("column ");
    size_t cut = column == std::string::npos ? std::string::npos : message.find(": ", column);
    if (cut != std::string::npos) return message.substr(cut + 2);
    cut = message.find("] ");
    return cut == std::string::npos ? message : message.substr(cut + 2);
}

}  // namespace

// False means that error has been set. Nothing is undone then: world and loaded keep whatever was
// read before the fault, though a text that fails to parse leaves both untouched.
bool loadMovie(const std::string& text, const std::string& source, const std::string& baseDir, refhost::World& world,
               LoadedMovie* loaded, std::string* error) {
    json description;
    PlacedParser parser(description);
    json::sax_parse(text, &parser);
    // A syntax error reads "source:line:col: message", and a refused key or text "source: path:
    // message".
    if (parser.failed) {
        *error = parser.field.empty() ? source + ":" + placeOf(text, parser.at) + ": " + withoutHead(parser.message)
                                      : source + ": " + parser.field + ": " + parser.message;
        return false;
    }
    try {
        Taken taken;
        // The movies already there count as taken, the first movie's own name among them, so no
        // entry of the list can repeat one.
        taken.movies.insert(refhost::foldCase(world.movie().name()));
        for (const refhost::Movie* m : world.player().movies()) taken.movies.insert(refhost::foldCase(m->name()));
        loadOne(description, "", world, world.movie(), baseDir, true, loaded, taken);
        if (description.contains("movies")) {
            const json& movies = description["movies"];
            if (!movies.is_array()) fault("movies", "must be a list");
            if (movies.size() > kMostMovies) fault("movies", "more than " + std::to_string(kMostMovies) + " movies");
            for (size_t i = 0; i < movies.size(); ++i) {
                const std::string at = "movies[" + std::to_string(i) + "]";
                if (!movies[i].is_object() || !movies[i].contains("name")) fault(at, "needs a \"name\"");
                const std::string name = textAt(movies[i]["name"], at + ".name", false);
                // The name is claimed before the movie is made, so a repeated one adds no movie to
                // the player.
                if (!taken.movies.insert(refhost::foldCase(name)).second)
                    fault(at + ".name", "a second movie \"" + name + "\"");
                refhost::Movie& movie = world.player().addMovie(name);
                loadOne(movies[i], at, world, movie, baseDir, false, loaded, taken);
            }
        }
    } catch (const Fault& f) {
        *error = source + ": " + f.where + ": " + f.message;
        return false;
    } catch (const json::exception& e) {
        // Every value is checked for its type before it is read; should one slip through, it
        // is a fault of the description all the same, not an exception out of the runner.
        *error = source + ": " + withoutHead(e.what());
        return false;
    }
    return true;
}

}  // namespace runner
