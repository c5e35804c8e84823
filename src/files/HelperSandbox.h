#pragma once
// The sandbox tilmora-image decodes and encodes in. A picture crafted to take
// over one of the system's decoders must find nothing to do with the user's
// rights: once the helper has read everything it needs (its request, the
// picture file), it closes every descriptor but its standard input, output
// and error, gives up gaining privileges (no set-user-id program can lend it
// any), and installs a seccomp filter that lets through only what decoding
// needs: reading its input, writing its output, memory that is never made
// executable, the time, and leaving. Any other system call (opening a file,
// a socket, starting a program, forking, changing its limits) kills the
// process at once, which its caller reports as a damaged picture.
//
// Builds without libseccomp (TILMORA_SECCOMP off) still close the descriptors
// and give up privileges, but have no filter; the programs' --version says
// which build this is.

#include "HelperSandboxBuild.h"

// The line the programs' --version adds about the picture helper.
inline constexpr const char* kHelperSandboxText =
    TILMORA_SECCOMP ? "tilmora-image sandbox: seccomp (no files, sockets or programs)"
                    : "tilmora-image sandbox: none (built without libseccomp)";

// Whether this build installs the filter.
inline constexpr bool kHelperHasSeccomp = TILMORA_SECCOMP != 0;

// Enters the sandbox, for good. False when the filter could not be installed
// (the kernel refused it): the helper then does no work at all.
bool enterHelperSandbox();
