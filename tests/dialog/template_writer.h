// Dialog templates that a test builds in memory, record by record, as a program would.
#pragma once
#include <windows.h>

#include <cstring>
#include <vector>

namespace dialog_test {

// Templates are read in place, so they are built in DWORD-aligned storage.
class TemplateWriter {
public:
    void word(WORD w) { bytes_.insert(bytes_.end(), {static_cast<BYTE>(w), static_cast<BYTE>(w >> 8)}); }
    void dword(DWORD d) {
        word(LOWORD(d));
        word(HIWORD(d));
    }
    void text(const char* ascii) {
        for (const char* c = ascii; *c; ++c) word(static_cast<BYTE>(*c));
        word(0);
    }
    void atom(WORD atom) {
        word(0xFFFF);
        word(atom);
    }
    void record(const void* data, size_t size) {
        const BYTE* p = static_cast<const BYTE*>(data);
        bytes_.insert(bytes_.end(), p, p + size);
    }
    void align() {
        while (bytes_.size() % 4) bytes_.push_back(0);
    }
    const DLGTEMPLATE* finish() {
        storage_.assign((bytes_.size() + 3) / 4, 0);
        std::memcpy(storage_.data(), bytes_.data(), bytes_.size());
        return reinterpret_cast<const DLGTEMPLATE*>(storage_.data());
    }

private:
    std::vector<BYTE> bytes_;
    std::vector<DWORD> storage_;
};

}  // namespace dialog_test
