// The reference host's files: the movie folder a world makes for itself.
#include <filesystem>
#include <regex>
#include <string>

#include "host_test.h"

namespace fs = std::filesystem;

TEST(ReferenceHostFiles, AFolderOfItsOwnHasANameOfOneLengthAndGoesWithItsWorld) {
    std::string made;
    {
        refhost::World world;
        made = world.files().movieFolder();
        EXPECT_TRUE(fs::is_directory(made));
        // A name of one length: a run's memory count holds it, and reaches its bound at one place.
        const std::string name = fs::path(made).filename().string();
        EXPECT_TRUE(std::regex_match(name, std::regex("pellumor-movie-[0-9a-f]{16}"))) << name;
        world.finish();
    }
    EXPECT_FALSE(fs::exists(made));
}
