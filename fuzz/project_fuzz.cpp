// Feeds any bytes to the open check and, when it accepts them, to the load
// step of one headless program: deciphering, staging, parsing, the limits and
// the typed read of every key.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "headless.h"
#include "project/layout.h"
#include "project/project_text.h"
#include "shell/main_window.h"

namespace {

quotaris::testing::Program& program() {
    static auto p = [] {
        auto made = std::make_unique<quotaris::testing::Program>();
        made->advance(800);
        return made;
    }();
    return *p;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    quotaris::testing::Program& p = program();
    const std::string folder = p.system.appData;
    const std::string path = folder + ((data[0] & 1) ? "/input.project" : "/input.ini");
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    }
    // Typed reads of every key straight from the text, whatever the check says.
    {
        quotaris::ProjectReader reader(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
        for (const quotaris::LayoutKey& k : quotaris::projectLayout()) {
            (void)reader.number(k.section, k.key, 0);
            ui::StringList l;
            l.strictDelimiter = true;
            l.setCommaText(reader.text(k.section, k.key, ""));
        }
    }
    quotaris::TForm1& m = p.main();
    p.messages.shown.clear();
    if (m.checkProjectToOpen(path)) {
        m.Button(66).click();
        m.Timer45Timer();
        p.advance(2000);
    }
    // Every ending leaves the program usable and no staging file behind.
    if (!m.Enabled || std::filesystem::exists(m.stagingFilePath())) __builtin_trap();
    std::filesystem::remove(path);
    return 0;
}
