// A configuration file of any content, parsed and every value read as each type the loaders read.
#include "foundation/config/ConfigFile.h"
#include "tests/fuzz/FuzzSupport.h"

#include <sstream>

namespace {

class ParsedFile : public ConfigFile {
public:
    void readEveryValue() const
    {
        for (const auto& entry : contents) {
            read<std::string>(entry.first);
            read<bool>(entry.first);
            read<int>(entry.first);
            read<unsigned int>(entry.first);
            read<long>(entry.first);
            read<float>(entry.first);
            read<double>(entry.first);
            read<char>(entry.first, 'x');
        }
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(fuzz::text(data, size));
    ParsedFile file;
    in >> file;
    file.readEveryValue();
    std::ostringstream out;
    out << file;
    return 0;
}
