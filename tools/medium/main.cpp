// medium_builder MANIFEST FOLDER: writes the installation medium, the compressed files the
// setup copies, into FOLDER: one for each row of MANIFEST (resources/manifest.txt), each made
// from its own recipe. The same files every time.
#include <cstdio>
#include <exception>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "atomic_file.h"
#include "products.h"
#include "szdd_encoder.h"

namespace {

// How a file is made, by the name it is installed under.
struct Recipe {
    const char* installed_name;
    std::function<medium::Bytes()> make;
};

medium::Bytes library(const char* name, const char* description, std::size_t code, std::uint64_t seed) {
    return medium::pe_image({name, description, true, code, seed});
}

const Recipe kRecipes[] = {
    {"tarvin.vdt", [] { return medium::data_table("tarvin", 900, 11); }},
    {"moslen.vdt", [] { return medium::data_table("moslen", 600, 12); }},
    {"quenvale.cfg", medium::config_text},
    {"murvex.dll", [] { return library("murvex.dll", "Quenvale picture codecs", 36000, 21); }},
    {"tolvin.dll", [] { return library("tolvin.dll", "Quenvale table reader", 22000, 22); }},
    {"pendro.dll", [] { return library("pendro.dll", "Quenvale drawing support", 30000, 23); }},
    {"skarnel.dll", [] { return library("skarnel.dll", "Quenvale scanning support", 18000, 24); }},
    {"vetrusk1.dll", [] { return library("vetrusk1.dll", "Quenvale filters", 26000, 25); }},
    {"quenvale.exe", [] { return medium::pe_image({"quenvale.exe", "Quenvale", false, 90000, 31}); }},
    {"quenhelp.hlp", medium::help_file},
    {"notes.wri", medium::write_document},
    {"sample.bmp", medium::bmp_picture},
    {"sample.gif", medium::gif_picture},
    {"removeapp.exe", [] { return medium::pe_image({"removeapp.exe", "Quenvale uninstaller", false, 14000, 32}); }},
};

const Recipe* recipe_for(const std::string& installed_name) {
    for (const Recipe& recipe : kRecipes)
        if (installed_name == recipe.installed_name) return &recipe;
    return nullptr;
}

// Writes one row's file; the SZDD header keeps the installed name's last character.
void write_row(const std::string& folder, const std::string& source, const std::string& installed) {
    const Recipe* recipe = recipe_for(installed);
    if (source.empty() || !recipe) throw std::runtime_error("no recipe for the manifest row \"" + source + " " + installed + "\"");
    lzcompress::write_file_atomically(folder + "/" + source,
                                      lzcompress::compress_szdd(recipe->make(), std::uint8_t(installed.back())));
}

void write_medium(const std::string& manifest_path, const std::string& folder) {
    std::ifstream manifest(manifest_path);
    if (!manifest) throw std::runtime_error("cannot read " + manifest_path);
    std::string line;
    while (std::getline(manifest, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream row(line);
        std::string source, installed;
        row >> source >> installed;
        write_row(folder, source, installed);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: medium_builder MANIFEST FOLDER\n");
        return 2;
    }
    try {
        write_medium(argv[1], argv[2]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "medium_builder: %s\n", error.what());
        return 1;
    }
    return 0;
}
