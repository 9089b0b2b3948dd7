#include "display/clipboard_text.h"

#include "kernel/codepage.h"

namespace w32::display {

std::string host_clipboard_from_ansi(std::string_view text_1252) {
    std::string lf;
    lf.reserve(text_1252.size());
    for (size_t i = 0; i < text_1252.size(); ++i) {
        bool cr_before_lf = text_1252[i] == '\r' && i + 1 < text_1252.size() && text_1252[i + 1] == '\n';
        if (!cr_before_lf) lf += text_1252[i];
    }
    return kernel::utf8_from_ansi(lf);
}

std::string ansi_from_host_clipboard(std::string_view utf8) {
    std::string ansi = kernel::ansi_from_utf8(utf8);
    std::string crlf;
    crlf.reserve(ansi.size() + ansi.size() / 8);
    for (size_t i = 0; i < ansi.size(); ++i) {
        bool bare_lf = ansi[i] == '\n' && (i == 0 || ansi[i - 1] != '\r');
        if (bare_lf) crlf += '\r';
        crlf += ansi[i];
    }
    return crlf;
}

}  // namespace w32::display
