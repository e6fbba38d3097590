/*
 * Opens a shared library with dlopen and, on failure, builds the reason from the name and
 * dlerror's text.
 */
#include "engine/LateLibrary.h"

#include <dlfcn.h>

namespace eng {

void* OpenLateLibrary(const char* name, std::string& why) {
    void* lib = dlopen(name, RTLD_LAZY | RTLD_LOCAL);
    if (!lib) {
        const char* e = dlerror();
        why = std::string("cannot open ") + name + (e ? std::string(": ") + e : "");
    }
    return lib;
}

}  // namespace eng
