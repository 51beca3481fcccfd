#include "platform/Platform.hpp"

#include <dlfcn.h>

#include <cerrno>
#include <cstdio>

namespace Vexa::Platform {

void* FindAudioFunction(const char* name)
{
    return dlsym(RTLD_DEFAULT, name);
}

NewFile CreateNewFile(const std::string& name)
{
    // "x" creates the file or fails if the name exists in any form; a link
    // is not followed, so even one that leads nowhere keeps its name.
    errno = 0;
    if (std::FILE* file = std::fopen(name.c_str(), "wbx")) {
        std::fclose(file);
        return NewFile::Created;
    }
    return errno == EEXIST ? NewFile::NameTaken : NewFile::Failed;
}

void UseExecutableFolder() {}

void ShowFatalError(const std::string& /*line*/) {}

} // namespace Vexa::Platform
