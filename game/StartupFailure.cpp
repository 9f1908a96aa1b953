/*
 * Turns a start-up failure nobody caught into its message line: install makes onTerminate the
 * terminate handler, and that handler asks describe for the line before it ends the process.
 * describe names the missing configuration file or key where the exception carries one.
 */
#include "game/StartupFailure.h"

#include "foundation/config/ConfigFile.h"

#include <cstdio>
#include <cstdlib>

namespace StartupFailure {

std::string describe(std::exception_ptr failure)
{
    if (!failure) {
        return "grellon_prototyp: ended without an error";
    }
    // Rethrowing is the only way to learn the type an exception_ptr holds; the handlers run from
    // the most specific type down to any.
    try {
        std::rethrow_exception(failure);
    } catch (const ConfigFile::file_not_found& missing) {
        return "grellon_prototyp: cannot open configuration file \"" + missing.filename + "\"";
    } catch (const ConfigFile::key_not_found& missing) {
        const std::string where = missing.filename.empty() ? "" : " in \"" + missing.filename + "\"";
        return "grellon_prototyp: configuration key \"" + missing.key + "\" is missing" + where;
    } catch (const std::exception& error) {
        return std::string("grellon_prototyp: ") + error.what();
    } catch (...) {
        return "grellon_prototyp: unknown error";
    }
}

namespace {

[[noreturn]] void onTerminate()
{
    const std::exception_ptr failure = std::current_exception();
    // Terminate can be called with no active exception; that case keeps the default's abort.
    if (!failure) {
        std::abort();
    }
    // Standard output goes first so its earlier text stays ahead of the error line, since _Exit
    // flushes no stream.
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", describe(failure).c_str());
    std::fflush(stderr);
    // The objects built so far may be half made; no destructor runs.
    std::_Exit(1);
}

} // namespace

void install()
{
    std::set_terminate(onTerminate);
}

} // namespace StartupFailure
