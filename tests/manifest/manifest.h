// The product's manifest, resources/manifest.txt, as the tests read it: one row a line, the
// compressed name on the medium and the installed name; lines that begin with # are comments.
#pragma once
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace manifest {

struct Row {
    std::string source;     // on the medium
    std::string installed;  // in the installation folder
};

inline std::vector<Row> rows() {
    std::vector<Row> rows;
    std::ifstream in(MANIFEST_FILE);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        Row row;
        fields >> row.source >> row.installed;
        rows.push_back(row);
    }
    return rows;
}

}  // namespace manifest
