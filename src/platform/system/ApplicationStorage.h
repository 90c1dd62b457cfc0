#pragma once

#include <optional>
#include <string>

namespace platform {

// The per-user folder where the application keeps its data: <user data folder>/<company>/<file>/, the two
// names taken from the application metadata. The user data folder is $XDG_DATA_HOME (when absolute) or
// ~/.local/share on Linux, %APPDATA% on Windows.
class ApplicationStorage {
public:
    // The folder, ending with "/". With create set, it and every missing folder above it are made.
    // nullopt (and the reason in error) when no user folder is known, the metadata names are unusable as
    // folder names, or the folder cannot be created.
    [[nodiscard]] static std::optional<std::string> directory(bool create, std::string* error = nullptr);

    // The user data folder without the application's part, or nullopt when none is known.
    [[nodiscard]] static std::optional<std::string> userDataFolder();

    // Puts the user data folder elsewhere (tests, portable installs); empty text restores the default.
    static void setUserDataFolderOverride(const std::string& folder);
};

}  // namespace platform
