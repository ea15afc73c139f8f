/*
 * Holds the menu wording as constant tables and turns one-based language and quality numbers into
 * entries of them. The tables do not share one column order: some begin with Thai and end with
 * English, the quality names begin with English, and so each lookup has its own offset. Numbers
 * outside a lookup's range give a null pointer, an empty view or -1, except that the language
 * label takes large ones as English. Results point into storage that lasts for the whole run, so
 * callers neither copy nor free them.
 */
#include "game/frontend/menu_texts.h"

namespace lr::game {

namespace {

// Label texts by language, indices 2 .. 6. The quality and language labels hold prefixes.
const MenuTexts kTexts[5] = {
    {
        // 2: Thai
        "การเดินทาง",
        "การตั้งค่า",
        "คุณภาพ : ",
        "ภาษา : ",
        "ออกจากเกม",
        "คุณแน่ใจหรือว่าต้องการออกจากเกม?",
        "ใช่!",
        "ไม่!",
        "กรุณาตั้งค่า ก่อนเริ่มเล่นเกม (สามารถแก้ไขได้ในภายหลัง)",
        "จะมีผลตอน Restart เกม",
        "ไกด์ไลน์",
        "ออโต้เพลย์",
        "เข้าร่วม Discord ของพวกเรา!",
        "เกี่ยวกับ",
    },
    {
        // 3: Vietnamese
        "HÀNH TRÌNH",
        "CÀI ĐẶT",
        "Chất Lượng : ",
        "Ngôn Ngữ : ",
        "Thoát khỏi trò chơi",
        "Bạn có chắc chắn muốn thoát không ?",
        "Có !",
        "Không !",
        "Vui lòng đặt nó trước khi bắt đầu trò chơi. (Có thể chỉnh sửa sau)",
        "Sẽ có hiệu quả khi khởi động lại trò chơi.",
        "Hướng dẫn",
        "Autoplay",
        "Tham gia Discord của chúng tôi",
        "Trong khoảng",
    },
    {
        // 4: Chinese
        "旅程",
        "设定",
        "品质 : ",
        "语言 : ",
        "退出游戏",
        "您确定要退出游戏吗？",
        "是的 !",
        "不 !",
        "请在开始游戏之前进行设置。 （以后可以编辑）",
        "重启游戏时将生效",
        "指导方针",
        "自动播放",
        "加入我们的 Discord!",
        "关于",
    },
    {
        // 5: Indonesian
        "Petualangan",
        "Pengaturan",
        "Kualitas : ",
        "Bahasa : ",
        "Keluar dari permainan",
        "Anda yakin ingin keluar?",
        "Ya!",
        "Tidak!",
        "Mohon atur preferensi anda sebelum memulai permainan. ( Bisa diatur lagi nanti)",
        "Akan lebih efektif jika me-restart ulang permainan",
        "Pedoman",
        "Putar otomatis",
        "Gabung ke Discord kami!",
        "Tentang",
    },
    {
        // 6: English
        "JOURNEY",
        "SETTINGS",
        "Quality : ",
        "Language : ",
        "Quit the game",
        "Are you sure to quit?",
        "Yes!",
        "No!",
        "Please settings before starting the game. (Can be change later)",
        "Will be effective when restarting the game",
        "Guidelines",
        "Autoplay",
        "Join our Discord!",
        "About",
    },
};

// Quality names by step 1 .. 6, then by language: English (1 and 6), Thai, Vietnamese, Chinese,
// Indonesian.
const std::string_view kQualityNames[6][5] = {
    {"Very Low", "ต่ำมาก", "Rất Thấp", "很低", "Sangat Rendah"}, {"Low", "ต่ำ", "Thấp", "低", "Rendah"},
    {"Medium", "ปานกลาง", "Trung Bình", "中度", "Normal"},      {"High", "สูง", "Cao", "高", "Tinggi"},
    {"Very High", "สูงมาก", "Rất Cao", "很高", "Sangat Tinggi"}, {"Ultra", "อันตร้า", "Cực Kỳ", "超", "Ultra"},
};

// The platform quality level each step uses; the top step shares level 4 with the one below.
const int kQualityLevels[6] = {0, 1, 2, 3, 4, 4};

// The language label's prefix and code by index 1 .. 6.
const LanguageLabel kLanguageLabels[6] = {
    {"Language : ", "Eng"}, {"ภาษา : ", "TH"},     {"Ngôn Ngữ : ", "VN"},
    {"语言 : ", "CN"},      {"Bahasa : ", "Indo"}, {"Language : ", "Eng"},
};

// Columns here and in the table below follow language indices 2 to 6, so English is last, unlike
// in the quality names where it is first.
const std::string_view kWorking[5] = {"ออโต้เพลย์ \n กำลังทำงาน", "Tự động phát \n Làm việc", "自动播放 \n 工作",
                                      "Putar otomatis \n saat ini berfungsi", "Autoplay \n Working"};
const std::string_view kNotWorking[5] = {
    "ออโต้เพลย์ไม่ทำงาน \n ขออภัย", "Tự động phát không hoạt động \n Xin lỗi về điều đó",
    "自动播放不起作用 \n 抱歉", "Autoplay tidak berfungsi \n Maaf tentang itu",
    "Autoplay doesn't work \n Sorry about that"};

} // namespace

// Index 2 is the first row, so 4 gives kTexts[2], the Chinese set. Index 1 gives null although it
// is English elsewhere, so callers must test the result.
const MenuTexts* menuTexts(int lan) { return lan >= 2 && lan <= 6 ? &kTexts[lan - 2] : nullptr; }

std::string_view qualityName(int qua, int lan) {
    if (qua < 1 || qua > 6) return {};
    // Both English indices share column 0; the table has no sixth column for index 6.
    if (lan == 1 || lan == 6) return kQualityNames[qua - 1][0];
    // Columns 1 to 4 belong to indices 2 to 5. Step 3 in language 4 reads row 2, column 3: "中度".
    if (lan >= 2 && lan <= 5) return kQualityNames[qua - 1][lan - 1];
    return {};
}

// Steps count from 1 and platform levels from 0: step 1 gives level 0, while steps 5 and 6 both
// give 4. A platform level therefore cannot be turned back into a single step.
int qualityLevelOfStep(int qua) { return qua >= 1 && qua <= 6 ? kQualityLevels[qua - 1] : -1; }

const LanguageLabel* languageLabel(int lan) {
    if (lan <= 0) return nullptr;
    // Index 3 reads entry 2, "VN"; 6, 9 or anything higher reads entry 5, "Eng". Capping the index
    // keeps large values inside the table.
    return &kLanguageLabels[lan >= 6 ? 5 : lan - 1];
}

std::string_view autoplayNotice(bool work, int lan) {
    // Index 1 has no notice, so it is turned away along with the numbers out of range; 2 to 6
    // become columns 0 to 4.
    if (lan < 2 || lan > 6) return {};
    return work ? kWorking[lan - 2] : kNotWorking[lan - 2];
}

// Gives 122 views: 70 labels, 30 quality names, 12 label parts and 10 notices. Repeated texts are
// kept, which does no harm to a check of which characters are needed.
std::vector<std::string_view> everyMenuText() {
    std::vector<std::string_view> all;
    // The members are listed by hand, so a new one in MenuTexts must be added to this list as well
    // or its text goes unchecked. The tables fill the struct by position, so their order has to
    // follow its declaration too.
    for (const MenuTexts& t : kTexts)
        for (std::string_view s : {t.journey, t.settings, t.quality, t.language, t.quit, t.ays, t.yes, t.no,
                                   t.first, t.quatextbox, t.guidelines, t.autoplay, t.discord, t.about})
            all.push_back(s);
    for (const auto& row : kQualityNames)
        for (std::string_view s : row)
            all.push_back(s);
    for (const LanguageLabel& l : kLanguageLabels) {
        all.push_back(l.prefix);
        all.push_back(l.code);
    }
    for (std::string_view s : kWorking)
        all.push_back(s);
    for (std::string_view s : kNotWorking)
        all.push_back(s);
    return all;
}

} // namespace lr::game
