#include "refhost/files/file_system.h"

#include <cstdio>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <system_error>

#include "refhost/files/native_path.h"

namespace fs = std::filesystem;

namespace refhost {

FileSystem::~FileSystem() {
    // Downloads first: their threads end before anything else of the world goes.
    downloads_.clear();
    if (!ownFolder_.empty()) {
        std::error_code ignored;
        fs::remove_all(pathOf(ownFolder_), ignored);
    }
}

const std::string& FileSystem::movieFolder() {
    if (!movieFolder_.empty()) return movieFolder_;
    std::random_device entropy;
    std::mt19937_64 pick(entropy());
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Sixteen hex digits whatever the number: a run's memory count holds the name, and one
        // length keeps the place where a bound (--max-memory) passes the same from run to run.
        char name[40];
        std::snprintf(name, sizeof name, "pellumor-movie-%016llx", static_cast<unsigned long long>(pick()));
        const fs::path folder = fs::temp_directory_path() / name;
        std::error_code error;
        if (fs::create_directory(folder, error)) {
            ownFolder_ = movieFolder_ = textOf(folder);
            return movieFolder_;
        }
    }
    throw std::runtime_error("the reference host could not make a movie folder");
}

std::string FileSystem::place(const std::string& name) {
    const bool bare = name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
                      name.find(':') == std::string::npos;
    return bare ? textOf(pathOf(movieFolder()) / pathOf(name)) : name;
}

std::string FileSystem::resolveUrl(const std::string& address) const {
    auto it = urlMap_.find(address);
    return it == urlMap_.end() ? address : it->second;
}

// The reference stays valid as downloads_ grows, since the vector moves only the owning pointers.
UrlDownload& FileSystem::startDownload(const std::string& address) {
    downloads_.push_back(std::make_unique<UrlDownload>(resolveUrl(address), reach_));
    return *downloads_.back();
}

}  // namespace refhost
