// chalkdust-save: looks into a save file and makes one.
//   chalkdust-save dump FILE         prints the save (either root) as JSON
//   chalkdust-save make JSON FILE    writes a save from such JSON
// Errors are the reader's messages (a malformed JSON text's with its line and column), with exit
// status 1 (2 for a wrong command line); a file too large for a save is refused before it is read,
// and running out of memory is an error like any.
#include <cstdio>
#include <iostream>
#include <string>

#include "core/SaveRoots.h"
#include "engine/Files.h"
#include "engine/nrbf/Bind.h"
#include "engine/nrbf/Json.h"

namespace {

std::shared_ptr<const eng::nrbf::ClassInfo> RootNamed(const std::string& name) {
    for (const auto& r : game::SaveRoots())
        if (r->name == name) return r;
    throw eng::nrbf::FormatError("not a save of this game: the root class is " + name);
}

std::string ReadOrThrow(const std::string& path) {
    std::string error;
    auto bytes = eng::nrbf::ReadStreamFile(path, &error);
    if (!bytes) throw eng::nrbf::FormatError(error.empty() ? "cannot read " + path : error);  // the error names the path
    return *bytes;
}

int Usage() {
    std::cerr << "usage: chalkdust-save dump FILE\n       chalkdust-save make JSON FILE\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    std::string command = argv[1];
    try {
        if (command == "dump" && argc == 3) {
            std::string bytes = ReadOrThrow(argv[2]);
            auto root = RootNamed(eng::nrbf::RootClassName(bytes));
            // Strings the game loads but that are not UTF-8 show each bad byte as "\xNN".
            std::cout << eng::nrbf::ToJson(eng::nrbf::Read(bytes, root), /*escapeBadUtf8=*/true);
            return 0;
        }
        if (command == "make" && argc == 4) {
            eng::Json json = eng::nrbf::ParseSaveJson(ReadOrThrow(argv[2]));
            auto root = RootNamed(eng::nrbf::JsonRootClass(json));
            std::string bytes = eng::nrbf::Write(eng::nrbf::FromJson(json, root, /*escaped=*/true));  // as dump writes it
            // A save the game would refuse (a real that is not a number, a value outside its
            // enumeration) is not written: the reader's message says why.
            eng::nrbf::Read(bytes, root);
            std::string error;
            if (!eng::AtomicWriteFile(argv[3], bytes, &error)) throw eng::nrbf::FormatError("cannot write " + std::string(argv[3]) + ": " + error);
            return 0;
        }
    } catch (const eng::nrbf::FormatError& e) {
        std::cerr << "chalkdust-save: " << e.what() << "\n";
        return 1;
    } catch (const std::bad_alloc&) {
        std::cerr << "chalkdust-save: not enough memory\n";
        return 1;
    } catch (const std::exception& e) {  // nothing the tool is given may abort it
        std::cerr << "chalkdust-save: " << e.what() << "\n";
        return 1;
    }
    return Usage();
}
