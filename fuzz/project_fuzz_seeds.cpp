// Writes seed inputs for project_fuzz and project_text_fuzz into the folder
// given: an empty and a filled project, each enciphered and plain (first byte:
// bit 0 ".project", else ".ini"), and for the text target the plain text in
// its other code pages (bits 1-2) and the cipher without a key (bit 3).
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "headless.h"
#include "options/option_dialog.h"
#include "pricetable/parameters_window.h"
#include "pricetable/list_editor_window.h"
#include "project/cipher.h"
#include "shell/main_window.h"

namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writeSeed(const std::filesystem::path& file, char selector, const std::string& content) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << selector << content;
}

// The text cut after whole lines into chunks of at most size bytes (a longer line is a chunk of its own).
std::vector<std::string> chunks(const std::string& text, std::size_t size) {
    std::vector<std::string> out(1);
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        end = end == std::string::npos ? text.size() : end + 1;
        if (!out.back().empty() && out.back().size() + (end - at) > size) out.emplace_back();
        out.back().append(text, at, end - at);
        at = end;
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: project_fuzz_seeds FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    quotaris::testing::Program p;
    p.advance(800);
    quotaris::TForm1& m = p.main();
    for (int round = 0; round < 2; ++round) {
        if (round == 1) {
            m.Edit(80).setText("Шкаф, \"угловой\"");
            m.nameEdit(1).setText("Цвет");
            p.windows->Form3->Memo(1).Lines.add(" Белый");
            p.windows->Form3->Memo(1).Lines.add("Дуб,ясень");
            p.windows->optionDialog(2).option(1).setCaption("Ручки");
            p.windows->optionDialog(2).option(1).setChecked(true);
            p.windows->Form2->priceTable().setCell(1, 1, "-Начало блока-");
            m.quantityEdit(1).setText("3");
        }
        const std::string saved = (std::filesystem::path(p.system.appData) / "seed.project").string();
        m.SaveDialog1.fileName = saved;
        m.Timer44Timer();
        const std::string cipher = readAll(saved);
        const std::string key = quotaris::defaultProjectKey();
        const std::string text = quotaris::DecodeProjectText(quotaris::cipherTextOf(cipher), key);
        const std::string n = std::to_string(round);
        writeSeed(folder / ("project-" + n), '\1', cipher);
        writeSeed(folder / ("plain-" + n), '\0', text);
        const std::string utf8 = quotaris::fromCodePage(text, "windows-1251");
        writeSeed(folder / ("plain-utf8-" + n), '\2', utf8);
        writeSeed(folder / ("plain-gb18030-" + n), '\4', quotaris::toCodePage(utf8, "GB18030"));
        writeSeed(folder / ("project-no-key-" + n), '\11', quotaris::EncodeProjectFile(text, ""));
        // The text target runs on short inputs: the same text in chunks of
        // whole lines, each plain and enciphered, the filled one also in the
        // other code pages.
        int part = 0;
        for (const std::string& chunk : chunks(text, 500)) {
            const std::string name = n + "-" + std::to_string(part++);
            writeSeed(folder / ("chunk-project-" + name), '\1', quotaris::EncodeProjectFile(chunk, key));
        }
        part = 0;
        for (const std::string& chunk : chunks(text, 1000)) {
            const std::string name = n + "-" + std::to_string(part++);
            writeSeed(folder / ("chunk-plain-" + name), '\0', chunk);
            if (round == 0) continue;
            const std::string chunkUtf8 = quotaris::fromCodePage(chunk, "windows-1251");
            writeSeed(folder / ("chunk-utf8-" + name), '\2', chunkUtf8);
            writeSeed(folder / ("chunk-gb18030-" + name), '\4', quotaris::toCodePage(chunkUtf8, "GB18030"));
        }
    }
    return 0;
}
