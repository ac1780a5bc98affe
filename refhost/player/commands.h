// The command texts the host's handler "do" understands.
#pragma once

#include <string>

namespace refhost {

struct Command {
    enum class Kind { Unknown, GoMovie };
    Kind kind = Kind::Unknown;
    // GoMovie: the movie's name, between the double quotes.
    std::string movie;
};

// go movie "name" (also go to movie "name"): keywords in any case, blanks between them, the
// name in double quotes holding none, nothing but blanks after it. Anything else is Unknown.
Command parseCommand(const std::string& text);

}  // namespace refhost
