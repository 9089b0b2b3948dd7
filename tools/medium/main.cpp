// medium_builder FOLDER: writes the installation medium, the fourteen compressed files the
// setup copies, into FOLDER. The same files every time.
#include <cstdio>
#include <exception>
#include <functional>
#include <string>

#include "atomic_file.h"
#include "products.h"
#include "szdd_encoder.h"

namespace {

struct MediumFile {
    const char* source_name;     // as the setup looks for it on the medium
    const char* installed_name;  // whose last character the header keeps
    std::function<medium::Bytes()> make;
};

medium::Bytes library(const char* name, const char* description, std::size_t code, std::uint64_t seed) {
    return medium::pe_image({name, description, true, code, seed});
}

const MediumFile kFiles[] = {
    {"tarvin.vd_", "tarvin.vdt", [] { return medium::data_table("tarvin", 900, 11); }},
    {"moslen.vd_", "moslen.vdt", [] { return medium::data_table("moslen", 600, 12); }},
    {"quenvale.cf_", "quenvale.cfg", medium::config_text},
    {"murvex.dl_", "murvex.dll", [] { return library("murvex.dll", "Quenvale picture codecs", 36000, 21); }},
    {"tolvin.dl_", "tolvin.dll", [] { return library("tolvin.dll", "Quenvale table reader", 22000, 22); }},
    {"pendro.dl_", "pendro.dll", [] { return library("pendro.dll", "Quenvale drawing support", 30000, 23); }},
    {"skarnel.dl_", "skarnel.dll", [] { return library("skarnel.dll", "Quenvale scanning support", 18000, 24); }},
    {"vetrusk1.dl_", "vetrusk1.dll", [] { return library("vetrusk1.dll", "Quenvale filters", 26000, 25); }},
    {"quenvale.ex_", "quenvale.exe", [] { return medium::pe_image({"quenvale.exe", "Quenvale", false, 90000, 31}); }},
    {"quenhelp.hl_", "quenhelp.hlp", medium::help_file},
    {"notes.wr_", "notes.wri", medium::write_document},
    {"sample.bm_", "sample.bmp", medium::bmp_picture},
    {"sample.gi_", "sample.gif", medium::gif_picture},
    {"remove~1.ex_", "removeapp.exe",
     [] { return medium::pe_image({"removeapp.exe", "Quenvale uninstaller", false, 14000, 32}); }},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: medium_builder FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    try {
        for (const MediumFile& file : kFiles) {
            std::string installed = file.installed_name;
            lzcompress::write_file_atomically(folder + "/" + file.source_name,
                                              lzcompress::compress_szdd(file.make(), std::uint8_t(installed.back())));
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "medium_builder: %s\n", error.what());
        return 1;
    }
    return 0;
}
