// Writes seed inputs for project_fuzz into the folder given: an empty and a
// filled project, each enciphered and plain (first byte: 1 ".project", 0 ".ini").
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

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
        const std::string text = quotaris::DecodeProjectText(quotaris::cipherTextOf(cipher), quotaris::defaultProjectKey());
        writeSeed(folder / ("project-" + std::to_string(round)), '\1', cipher);
        writeSeed(folder / ("plain-" + std::to_string(round)), '\0', text);
    }
    return 0;
}
