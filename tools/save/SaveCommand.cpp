/*
 * Prints a save file as JSON or writes a fresh one with default values, using the game's own
 * GameInfoFileHandler for both directions. Exceptions from reading or writing are caught and
 * become one error message with exit code 1, while wrong arguments give the usage text and 2.
 */
#include "SaveCommand.h"

#include <exception>
#include <filesystem>
#include <optional>

#include "platform/files/Assets.h"
#include "platform/json/Json.h"
#include "platform/files/AtomicFile.h"
#include "playerdata/GameInfoFileHandler.h"
#include "playerdata/RecordJson.h"

namespace orv {

namespace {

int Show(const std::string& file, std::ostream& out, std::ostream& err) {
    std::error_code ec;
    // The error_code overload does not throw; a failed query counts as no regular file, and so
    // does a directory.
    if (!std::filesystem::is_regular_file(file, ec)) {
        err << file << ": no such file\n";
        return 1;
    }
    std::optional<std::string> bytes = platform::ReadFileText(file);
    if (!bytes) {
        err << file << ": cannot be opened\n";
        return 1;
    }
    try {
        GameInfo gameInfo = GameInfoFileHandler::Deserialize(*bytes);
        // The `replace` handler substitutes invalid UTF-8 in stored strings, where the default
        // handler would throw.
        out << RecordJson::Write(gameInfo).dump(2, ' ', false, platform::Json::error_handler_t::replace) << "\n";
        return 0;
    } catch (const std::exception& error) {
        err << file << ": the game cannot read this file: " << error.what() << "\n";
        return 1;
    }
}

int New(const std::string& file, std::ostream& err) {
    try {
        // A default-constructed GameInfo supplies every value.
        platform::AtomicFile::Write(file, GameInfoFileHandler::Serialize(GameInfo{}));
        return 0;
    } catch (const std::exception& error) {
        err << file << ": " << error.what() << "\n";
        return 1;
    }
}

}  // namespace

int SaveCommand::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() == 2 && args[0] == "show") return Show(args[1], out, err);
    if (args.size() == 2 && args[0] == "new") return New(args[1], err);
    err << "usage: orvanta-save show FILE   print a save file as JSON\n"
           "       orvanta-save new FILE    write a save file with every default\n";
    return 2;
}

}  // namespace orv
