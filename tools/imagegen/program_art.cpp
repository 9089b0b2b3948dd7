#include "program_art.h"

#include "font.h"

namespace imagegen {

Picture monitor_icon() {
    return Picture::from_rows({
        "................................",
        ".KKKKKKKKKKKKKKKKKKKKKKKKKKKKKK.",
        ".KWWWWWWWWWWWWWWWWWWWWWWWWWWWDK.",
        ".KWSSSSSSSSSSSSSSSSSSSSSSSSSSDK.",
        ".KWSSDDDDDDDDDDDDDDDDDDDDDWSSDK.",
        ".KWSSDKKKKKKKKKKKKKKKKKKKKWSSDK.",
        ".KWSSDKGGGGGGGGGGGGGGGGGGKWSSDK.",
        ".KWSSDKGggggggGggggGGGGgGKWSSDK.",
        ".KWSSDKGGGGGGGGGGGGGGGGGGKWSSDK.",
        ".KWSSDKGgggGgggggggggGGGGKWSSDK.",
        ".KWSSDKGGGGGGGGGGGGGGGGGGKWSSDK.",
        ".KWSSDKGgggggggggGggggGGGKWSSDK.",
        ".KWSSDKGGGGGGGGGGGGGGGGGGKWSSDK.",
        ".KWSSDKGGGGGGGGGGGGGGGGGGKWSSDK.",
        ".KWSSDKGgggGggGGGGGGGGGGGKWSSDK.",
        ".KWSSDKGGGGGggGGGGGGGGGGGKWSSDK.",
        ".KWSSDKGGGGGGGGGGGGGGGGGGKWSSDK.",
        ".KWSSDKGGGGGGGGGGGGGGGGGGKWSSDK.",
        ".KWSSDKKKKKKKKKKKKKKKKKKKKWSSDK.",
        ".KWSSDWWWWWWWWWWWWWWWWWWWWWSSDK.",
        ".KWSSSDDDDDDDDSSSSSSSSSSSSSSSDK.",
        ".KWSSSKKKKKKKKSSSSSSSSSSggSSSDK.",
        ".KDDDDDDDDDDDDDDDDDDDDDDDDDDDDK.",
        ".KKKKKKKKKKKKKKKKKKKKKKKKKKKKKK.",
        "............KSSSSSSK............",
        "............KDDDDDDK............",
        ".......KKKKKKKKKKKKKKKKKK.......",
        "......KWWWWWWWWWWWWWWWWWWK......",
        "......KSSSSSSSSSSSSSSSSSDK......",
        "......KKKKKKKKKKKKKKKKKKKK......",
        "................................",
        "................................",
    });
}

Picture yellow_folder_icon() {
    return Picture::from_rows({
        "................",
        "................",
        ".KKKKKK.........",
        "KWyyyyyK........",
        "KyyyyyyyKKKKKKK.",
        "KWWWWWWWWWWWWWWK",
        "KWyyyyyyyyyyyyOK",
        "KWyyyyyyyyyyyyOK",
        "KWyyyyyyyyyyyyOK",
        "KWyyyyyyyyyyyyOK",
        "KWyyyyyyyyyyyyOK",
        "KWyyyyyyyyyyyyOK",
        "KWyyyyyyyyyyyyOK",
        "KOOOOOOOOOOOOOOK",
        "KKKKKKKKKKKKKKKK",
        "................",
    });
}

Picture green_folder_icon() { return yellow_folder_icon().recoloured(kYellow, kLime).recoloured(kOlive, kGreen); }

Picture up_arrow_icon() {
    return Picture::from_rows({
        "................",
        ".......KK.......",
        "......KKKK......",
        ".....KKKKKK.....",
        "....KKKKKKKK....",
        "...KKKKKKKKKK...",
        "..KKKKKKKKKKKK..",
        ".KKKKKKKKKKKKKK.",
        "......KKKK......",
        "......KKKK......",
        "......KKKK......",
        "......KKKK......",
        "......KKKK......",
        "......KKKK......",
        "......KKKK......",
        "................",
    });
}

namespace {

constexpr int kPanelWidth = 220;
constexpr int kPanelHeight = 280;

void centred_text(Picture& panel, int y, const char* text, Colour colour, int scale = 1) {
    draw_text(panel, (panel.width() - text_width(text, scale)) / 2, y, text, colour, scale);
}

void heading(Picture& panel) {
    constexpr int kScale = 3;
    const int x = (panel.width() - text_width("Quenvale", kScale)) / 2;
    draw_text(panel, x + 2, 20, "Quenvale", kMaroon, kScale);  // drop shadow
    draw_text(panel, x, 18, "Quenvale", kYellow, kScale);
    constexpr Colour kStripes[] = {kRed, kYellow, kLime, kAqua};
    for (int i = 0; i < 4; ++i) panel.fill_rect(20, 46 + i, panel.width() - 40, 1, kStripes[i]);
    centred_text(panel, 56, "Setup", kAqua, 2);
}

void body_text(Picture& panel) {
    struct Line {
        int y;
        const char* text;
        Colour colour;
    };
    constexpr Line kLines[] = {
        {160, "Setup will install Quenvale", kWhite},
        {172, "on your computer.", kWhite},
        {192, "Choose where it goes and", kLime},
        {204, "which Start menu folder", kLime},
        {216, "will hold its shortcuts.", kLime},
        {236, "Press Cancel at any time", kAqua},
        {248, "to leave Setup.", kAqua},
    };
    for (const Line& line : kLines) centred_text(panel, line.y, line.text, line.colour);
}

}  // namespace

Picture side_panel() {
    Picture panel(kPanelWidth, kPanelHeight, kBlack);
    panel.frame_rect(2, 2, kPanelWidth - 4, kPanelHeight - 4, kNavy);
    panel.frame_rect(4, 4, kPanelWidth - 8, kPanelHeight - 8, kBlue);
    heading(panel);
    panel.draw(monitor_icon(), (kPanelWidth - 64) / 2, 82, 2);
    body_text(panel);
    return panel;
}

}  // namespace imagegen
