// Draws the program's and the platform's pictures and writes them as the files that the resource
// scripts name: imagegen <program resource folder> <platform resource folder>.
#include <cstdio>
#include <exception>
#include <string>

#include "dib.h"
#include "image_files.h"
#include "program_art.h"
#include "system_art.h"

int main(int argc, char** argv) {
    using namespace imagegen;
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PROGRAM_DIR PLATFORM_DIR\n", argv[0]);
        return 2;
    }
    const std::string program = std::string(argv[1]) + "/";
    const std::string platform = std::string(argv[2]) + "/";
    try {
        write_file(program + "monitor.ico", icon_file(monitor_icon()));
        write_file(program + "folder.ico", icon_file(yellow_folder_icon()));
        write_file(program + "up.ico", icon_file(up_arrow_icon()));
        write_file(program + "newfolder.ico", icon_file(green_folder_icon()));
        write_file(program + "side.bmp", bitmap_file(side_panel()));
        write_file(platform + "information.ico", icon_file(information_icon()));
        write_file(platform + "question.ico", icon_file(question_icon()));
        write_file(platform + "exclamation.ico", icon_file(exclamation_icon()));
        write_file(platform + "error.ico", icon_file(error_icon()));
        write_file(platform + "application.ico", icon_file(application_icon()));
        write_file(platform + "arrow.cur", cursor_file(arrow_cursor(), 0, 0));
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "imagegen: %s\n", failure.what());
        return 1;
    }
    return 0;
}
