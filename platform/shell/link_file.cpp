#include "shell/link_file.h"

#include <shlobj.h>
#include <winuser.h>

#include <ctime>

namespace w32::shell {
namespace {

enum LinkFlags : DWORD {
    has_link_target_id_list = 0x01,
    has_link_info = 0x02,
    has_name = 0x04,
    has_working_dir = 0x10,
    has_arguments = 0x20,
    has_icon_location = 0x40,
};
constexpr DWORD header_size = 0x4C;
constexpr DWORD link_info_header_size = 0x1C;
constexpr DWORD volume_id_header_size = 0x10;
constexpr DWORD volume_id_and_local_base_path = 0x01;

constexpr GUID my_computer = {0x20D04FE0, 0x3AEA, 0x1069, {0xA2, 0xD8, 0x08, 0x00, 0x2B, 0x30, 0x30, 0x9D}};
constexpr BYTE root_folder_item = 0x1F;
constexpr BYTE my_computer_sort_index = 0x50;
constexpr BYTE volume_item = 0x2F;
constexpr size_t volume_name_size = 20;
constexpr BYTE folder_item = 0x31;
constexpr BYTE file_item = 0x32;

// Little-endian fields, each item or structure built apart so that its size is known.
class Bytes {
public:
    void u8(BYTE v) { out_ += static_cast<char>(v); }
    void u16(WORD v) { u8(v & 0xFF), u8(v >> 8); }
    void u32(DWORD v) { u16(v & 0xFFFF), u16(v >> 16); }
    void filetime(const FILETIME& t) { u32(t.dwLowDateTime), u32(t.dwHighDateTime); }
    void guid(const GUID& g) {
        u32(g.Data1), u16(g.Data2), u16(g.Data3);
        for (BYTE b : g.Data4) u8(b);
    }
    void text(const std::string& s) { out_ += s; }
    void zstring(const std::string& s) { out_ += s, u8(0); }
    void zeros(size_t count) { out_.append(count, '\0'); }
    // An item identifier: its size, itself included, then its content.
    void item(const Bytes& content) { u16(static_cast<WORD>(content.size() + 2)), text(content.out_); }
    size_t size() const { return out_.size(); }
    const std::string& str() const { return out_; }

private:
    std::string out_;
};

// The FAT date and time (UTC) the file system items carry; zero outside FAT's years.
void fat_date_time(Bytes& out, const FILETIME& t) {
    const uint64_t ticks = (static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    const time_t seconds = static_cast<time_t>(ticks / 10000000) - 11644473600LL;
    std::tm tm{};
    if (ticks == 0 || !gmtime_r(&seconds, &tm) || tm.tm_year < 80 || tm.tm_year > 207) {
        out.u32(0);
        return;
    }
    out.u16(static_cast<WORD>(((tm.tm_year - 80) << 9) | ((tm.tm_mon + 1) << 5) | tm.tm_mday));
    out.u16(static_cast<WORD>((tm.tm_hour << 11) | (tm.tm_min << 5) | (tm.tm_sec / 2)));
}

Bytes path_item(const PathItem& item) {
    Bytes b;
    b.u8(item.attributes & FILE_ATTRIBUTE_DIRECTORY ? folder_item : file_item);
    b.u8(0);
    b.u32(item.size);
    fat_date_time(b, item.write_time);
    b.u16(static_cast<WORD>(item.attributes));
    b.zstring(item.name);
    b.zstring("");  // no short name: the platform makes no 8.3 aliases
    return b;
}

Bytes id_list(const LinkTarget& target) {
    Bytes items;
    Bytes root;
    root.u8(root_folder_item), root.u8(my_computer_sort_index), root.guid(my_computer);
    items.item(root);
    Bytes volume;
    volume.u8(volume_item);
    volume.text(std::string{target.drive, ':', '\\'});
    volume.zeros(volume_name_size - 3 + 2);
    items.item(volume);
    for (const PathItem& item : target.items) items.item(path_item(item));
    items.u16(0);
    Bytes list;
    list.u16(static_cast<WORD>(items.size()));
    list.text(items.str());
    return list;
}

Bytes link_info(const LinkTarget& target) {
    Bytes volume;
    volume.u32(volume_id_header_size + 1);  // and an empty label
    volume.u32(target.drive_type);
    volume.u32(target.volume_serial);
    volume.u32(volume_id_header_size);
    volume.zstring("");
    const std::string local_base_path = target.path();
    const DWORD local_base_path_offset = link_info_header_size + static_cast<DWORD>(volume.size());
    const DWORD common_path_suffix_offset = local_base_path_offset + static_cast<DWORD>(local_base_path.size() + 1);

    Bytes info;
    info.u32(common_path_suffix_offset + 1);
    info.u32(link_info_header_size);
    info.u32(volume_id_and_local_base_path);
    info.u32(link_info_header_size);
    info.u32(local_base_path_offset);
    info.u32(0);  // no network location
    info.u32(common_path_suffix_offset);
    info.text(volume.str());
    info.zstring(local_base_path);
    info.zstring("");
    return info;
}

// Windows runs a link's program normal, maximised or minimised; other commands mean normal.
DWORD stored_show_command(int show) {
    return show == SW_SHOWMAXIMIZED || show == SW_SHOWMINNOACTIVE ? show : SW_SHOWNORMAL;
}

}  // namespace

std::string LinkTarget::path() const {
    std::string text{drive, ':'};
    for (const PathItem& item : items) text += "\\" + item.name;
    return items.empty() ? text + "\\" : text;
}

std::string encode_link(const Link& link) {
    // The strings in the order the format keeps them.
    const struct {
        const std::string& text;
        DWORD flag;
    } strings[] = {
        {link.description, has_name},
        {link.working_directory, has_working_dir},
        {link.arguments, has_arguments},
        {link.icon_location, has_icon_location},
    };
    DWORD flags = link.target ? has_link_target_id_list | has_link_info : 0;
    for (const auto& s : strings)
        if (!s.text.empty()) flags |= s.flag;

    const WIN32_FIND_DATAA none{};
    const WIN32_FIND_DATAA& data = link.target ? link.target->data : none;
    Bytes out;
    out.u32(header_size);
    out.guid(CLSID_ShellLink);
    out.u32(flags);
    out.u32(data.dwFileAttributes);
    out.filetime(data.ftCreationTime);
    out.filetime(data.ftLastAccessTime);
    out.filetime(data.ftLastWriteTime);
    out.u32(data.nFileSizeLow);
    out.u32(static_cast<DWORD>(link.icon_index));
    out.u32(stored_show_command(link.show_command));
    out.u16(link.hotkey);
    out.zeros(2 + 4 + 4);
    if (link.target) {
        out.text(id_list(*link.target).str());
        out.text(link_info(*link.target).str());
    }
    for (const auto& s : strings) {
        if (s.text.empty()) continue;
        out.u16(static_cast<WORD>(s.text.size()));
        out.text(s.text);
    }
    out.u32(0);  // no extra data
    return out.str();
}

}  // namespace w32::shell
