// How the program ends when start-up fails: a missing configuration file or key is thrown from the
// readers, also from the game and menu objects built before main, and nothing catches it. The
// terminate handler installed here turns it into one line on standard error and exit status 1.
#pragma once

#include <exception>
#include <string>

namespace StartupFailure {

// The line (without line feed) that tells what went wrong, for the exception held by failure.
std::string describe(std::exception_ptr failure);

// Installs the terminate handler: it prints describe() of the current exception and ends the process
// with status 1; with no current exception it aborts as the default handler does.
void install();

} // namespace StartupFailure
