// Debian's lnkinfo (liblnk-utils), a reader nobody here wrote, as the judge of the links we write.
#pragma once
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

struct LnkInfo {
    int status = -1;
    std::string output;  // stdout and stderr

    // The value lnkinfo prints after "label:", or empty.
    std::string field(const std::string& label) const {
        const size_t at = output.find("\t" + label + "\t");
        if (at == std::string::npos) return {};
        const size_t start = output.find_first_not_of("\t :", at + label.size() + 1);
        return output.substr(start, output.find('\n', start) - start);
    }
    bool clean() const { return status == 0 && output.find("rror") == std::string::npos; }
};

inline LnkInfo run_lnkinfo(const std::string& host_path) {
    LnkInfo info;
    const std::string command = "lnkinfo -c windows-1252 '" + host_path + "' 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return info;
    std::array<char, 4096> chunk;
    while (size_t got = std::fread(chunk.data(), 1, chunk.size(), pipe)) info.output.append(chunk.data(), got);
    const int status = ::pclose(pipe);
    info.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return info;
}
