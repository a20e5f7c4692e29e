/*
 * Supplies the wording for saving and opening projects. Each ProjectMessages method returns a
 * fixed set of Russian, English and Chinese texts, in that order, created on first call and kept
 * until the program ends, so the reference stays valid. Texts with %1, %2 and so on are templates
 * to be completed by formatMessage once a language has been picked. The functions at the end build
 * their English sentences directly and have no translations.
 */
#include "project/messages.h"

#include <vector>

namespace quotaris {

const Texts& ProjectMessages::notProject() {
    static const Texts t{"Файл \"%1\" не является файлом проекта.", "The file \"%1\" is not a project file.",
                         "文件“%1”不是项目文件。"};
    return t;
}
// Unlike notProject, this leaves open that the file is a project whose key differs, since the two
// cases look alike to the user.
const Texts& ProjectMessages::notProjectOrKey() {
    static const Texts t{"Файл \"%1\" не является файлом проекта или записан с другим ключом.",
                         "The file \"%1\" is not a project file, or it was written with another key.",
                         "文件“%1”不是项目文件，或是用其他密钥写入的。"};
    return t;
}
const Texts& ProjectMessages::tooLarge() {
    static const Texts t{"Файл \"%1\" слишком велик для файла проекта (%2 байт).",
                         "The file \"%1\" is too large for a project file (%2 bytes).",
                         "文件“%1”作为项目文件太大（%2 字节）。"};
    return t;
}
// Takes four arguments; section and key let the user find the entry in the file.
const Texts& ProjectMessages::rowCountTooLarge() {
    static const Texts t{"Файл \"%1\": раздел \"%2\", ключ \"%3\" задаёт слишком много строк (%4).",
                         "The file \"%1\": section \"%2\", key \"%3\" gives too many rows (%4).",
                         "文件“%1”：节“%2”键“%3”的行数过多（%4）。"};
    return t;
}
// %2 stands in brackets inside the sentence, which is why the damage phrases below start in lower
// case and have no full stop.
const Texts& ProjectMessages::damaged() {
    static const Texts t{"Файл проекта \"%1\" повреждён (%2). Загружено то, что удалось прочитать; файл не изменён.",
                         "The project file \"%1\" is damaged (%2). What could be read has been loaded; the file is "
                         "unchanged.",
                         "项目文件“%1”已损坏（%2）。已载入可读取的内容；文件未改动。"};
    return t;
}
const Texts& ProjectMessages::targetIsStaging() {
    static const Texts t{"Проект нельзя сохранить в служебный файл программы \"%1\". Выберите другое имя.",
                         "The project cannot be saved as the program's working file \"%1\". Choose another name.",
                         "项目不能保存为程序的工作文件“%1”。请选择其他名称。"};
    return t;
}
const Texts& ProjectMessages::unknownCodePage() {
    static const Texts t{
        "Неизвестная кодовая страница \"%1\" в параметре \"CodePage\" раздела \"Project\" файла "
        "настроек \"%2\".",
        "Unknown code page \"%1\" in the setting \"CodePage\" of section \"Project\" of the "
        "settings file \"%2\".",
        "设置文件“%2”中“Project”节的“CodePage”设置是未知的代码页“%1”。"};
    return t;
}
// The numbers name arguments, not positions: Russian and English use %2 before %1, Chinese the
// other way round. Arguments are therefore passed in one order, count first, whatever the
// language. The text ends in a question, so it needs a yes or no answer.
const Texts& ProjectMessages::unheldCharacters() {
    static const Texts t{
        "Знаков проекта, которых нет в кодовой странице \"%2\": %1. Они будут сохранены как \"?\". Чтобы "
        "сохранить их, укажите подходящую кодовую страницу (например, UTF-8 или GB18030) в параметре "
        "\"CodePage\" раздела \"Project\" файла настроек \"%3\". Этот же параметр определяет, как читаются "
        "проекты, сохранённые ранее: проект, сохранённый в другой кодовой странице, откроется с изменёнными "
        "знаками. Сохранить проект с \"?\" вместо них?",
        "Characters of the project that the code page \"%2\" cannot hold: %1. They would be saved as \"?\". "
        "To keep them, set a code page that holds them (for example UTF-8 or GB18030) in the setting "
        "\"CodePage\" of section \"Project\" of the settings file \"%3\". The same setting decides how "
        "projects saved before are read: a project saved in another code page opens with its characters "
        "changed. Save the project with \"?\" in their place?",
        "项目中有 %1 个字符无法用代码页“%2”保存，将被保存为“?”。如需保留，请在设置文件“%3”的“Project”节的"
        "“CodePage”设置中指定能容纳它们的代码页（例如 UTF-8 或 GB18030）。该设置同样决定如何读取以前保存的项目："
        "用其他代码页保存的项目打开后字符会被改变。是否以“?”代替它们保存项目？"};
    return t;
}
// The bytes EF BF BD are U+FFFD in UTF-8, the character fromCodePage puts in for what it cannot
// read. In a literal, a hex escape takes in every hex digit that follows, so no digit or letter
// from A to F may come straight after \xBD.
const Texts& ProjectMessages::unreadableCharacters() {
    static const Texts t{
        "Знаков файла \"%1\", которые кодовая страница \"%3\" не может прочитать: %2. Вместо них загружены "
        "знаки \"\xEF\xBF\xBD\"; сам файл не изменён. Если файл сохранён в другой кодовой странице, укажите её "
        "в параметре \"CodePage\" раздела \"Project\" файла настроек \"%4\" и откройте файл снова: "
        "сохранение проекта сейчас оставит \"\xEF\xBF\xBD\" вместо них.",
        "Characters of the file \"%1\" that the code page \"%3\" cannot read: %2. They have been loaded as "
        "\"\xEF\xBF\xBD\"; the file itself is unchanged. If the file was saved in another code page, set that "
        "code page in the setting \"CodePage\" of section \"Project\" of the settings file \"%4\" and open the "
        "file again: saving the project now would keep \"\xEF\xBF\xBD\" in their place.",
        "文件“%1”中有 %2 个字符无法用代码页“%3”读取，已载入为“\xEF\xBF\xBD”；文件本身未改动。如果该文件是用其他"
        "代码页保存的，请在设置文件“%4”的“Project”节的“CodePage”设置中指定该代码页，然后重新打开文件：现在保存"
        "项目将保留“\xEF\xBF\xBD”代替它们。"};
    return t;
}
const Texts& ProjectMessages::damageOddLength() {
    static const Texts t{"нечётная длина шифра", "odd length of the cipher text", "密文长度为奇数"};
    return t;
}
const Texts& ProjectMessages::damageNotHex() {
    static const Texts t{"знаки, не являющиеся шестнадцатеричными цифрами", "characters that are not hex digits",
                         "非十六进制字符"};
    return t;
}
const Texts& ProjectMessages::damageNul() {
    static const Texts t{"текст обрывается нулевым байтом", "the text is cut by a NUL byte", "文本被空字节截断"};
    return t;
}
// The one damage phrase with placeholders of its own: it has to be formatted before it is put into
// damaged() as %2, because inserted text is not scanned again.
const Texts& ProjectMessages::damageSections() {
    static const Texts t{"найдено разделов: %1 из %2", "%1 of %2 sections found", "找到 %1 / %2 个节"};
    return t;
}

// Makes one pass over the template and copies arguments as they are, so a path containing "%2"
// stays intact. Going byte by byte cannot split a Chinese or Russian character, as no byte of a
// multi-byte UTF-8 sequence equals "%".
std::string formatMessage(std::string text, std::initializer_list<std::string> args) {
    // An initializer_list cannot be indexed, hence the copy.
    std::vector<std::string> a(args);
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only one digit is read: "%10" gives the first argument followed by "0". A "%" at the
        // end, "%0", or a number beyond the arguments, such as "%3" with two given, is left in the
        // text as it stands.
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9' &&
            static_cast<std::size_t>(text[i + 1] - '1') < a.size()) {
            out += a[static_cast<std::size_t>(text[i + 1] - '1')];
            // Skips the digit; the loop itself steps over the "%".
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The reason follows the full stop unchanged, so it should be a sentence of its own; an empty one
// leaves a trailing blank.
std::string cannotOpen(const std::string& path, const std::string& reason) {
    return "Cannot open file \"" + path + "\". " + reason;
}
std::string cannotCreate(const std::string& path, const std::string& reason) {
    return "Cannot create file \"" + path + "\". " + reason;
}
std::string unableToWrite(const std::string& path) { return "Unable to write to " + path; }
// The value is shown exactly as given, so an empty one appears as two quotes side by side.
std::string notValidInteger(const std::string& value) { return "'" + value + "' is not a valid integer value."; }

}  // namespace quotaris
