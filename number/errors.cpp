// SPDX-License-Identifier: MIT
#include "number/errors.h"

#include <system_error>

#include "number/platform_file.h"

namespace nestora {

std::string InOutMessage(std::int32_t code) {
    switch (code) {
        case 2:
            return "File not found";
        case 3:
            return "Invalid filename";
        case 4:
            return "Too many open files";
        case 5:
            return "File access denied";
        case 100:
            return "Read beyond end of file";
        case 101:
            return "Disk full";
        case 106:
            return "Invalid numeric input";
        // The program's own codes (platform_file.h) say what they mean and
        // what to do, and keep the code.
        case NotAFileCode:
            return "Not an ordinary file but a pipe, a device, a socket or a folder, which Nestora "
                   "does not read: name an ordinary file (I/O error 130)";
        case TooLargeCode:
            return "Larger than 1 MiB, more than any file Nestora writes, so it is not read: name "
                   "the right file (I/O error 131)";
        default:
            break;
    }
    const std::string code_text = "I/O error " + std::to_string(code);
    // 10000 + the system's own error: the system's words for it.
    if (code > SystemCodeBase) {
        std::string words = std::system_category().message(code - SystemCodeBase);
        if (!words.empty())
            return words + ": check the file's name and the folders on its path (" + code_text +
                   ")";
    }
    return code_text;
}

EInOutError::EInOutError(std::int32_t code) : Error(InOutMessage(code)), code_(code) {}

}  // namespace nestora
