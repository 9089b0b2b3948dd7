// org.a11y.atspi.Action: buttons and check boxes are clicked, as a mouse click would, once the
// bus has been answered.
#include "a11y/call.h"
#include "a11y/deferred.h"
#include "a11y/kind.h"
#include "a11y/reply.h"

namespace w32::a11y {
namespace {

bool clickable(const Node& node) {
    Kind kind = kind_of(node);
    return kind == Kind::push_button || kind == Kind::check_box || kind == Kind::radio_button;
}

const char* action_name(const Node& node) { return kind_of(node) == Kind::push_button ? "press" : "click"; }

void click_later(HWND button) {
    defer([button] {
        if (IsWindow(button) && IsWindowEnabled(button)) SendMessageA(button, BM_CLICK, 0, 0);
    });
}

DBusMessage* answer_action(const Call& call) {
    std::string_view m = call.member;
    if (m == "GetActions") {
        return reply_with(call.message, [&](DBusMessageIter* it) {
            put_container(it, DBUS_TYPE_ARRAY, "(sss)", [&](DBusMessageIter* a) {
                put_container(a, DBUS_TYPE_STRUCT, nullptr, [&](DBusMessageIter* s) {
                    put_string(s, action_name(call.node));
                    put_string(s, "");
                    put_string(s, "");
                });
            });
        });
    }
    std::optional<int32_t> index = int_argument(call.message, 0);
    if (!index) return m == "DoAction" || m.starts_with("Get") ? invalid_args(call.message) : nullptr;
    bool valid = *index == 0;
    if (m == "DoAction") {
        bool can = valid && IsWindowEnabled(call.node.hwnd);
        if (can) click_later(call.node.hwnd);
        return reply_with(call.message, [&](DBusMessageIter* it) { put_bool(it, can); });
    }
    if (m == "GetName" || m == "GetLocalizedName")
        return reply_with(call.message, [&](DBusMessageIter* it) { put_string(it, valid ? action_name(call.node) : ""); });
    if (m == "GetDescription" || m == "GetKeyBinding")
        return reply_with(call.message, [](DBusMessageIter* it) { put_string(it, ""); });
    return nullptr;
}

bool action_property(const Node&, std::string_view name, DBusMessageIter* it) {
    if (name != "NActions") return false;
    put_variant(it, "i", [](DBusMessageIter* v) { put_int(v, 1); });
    return true;
}

constexpr const char* action_properties[] = {"NActions", nullptr};

}  // namespace

const Interface action_interface{"org.a11y.atspi.Action", clickable, answer_action, action_property,
                                 action_properties};

}  // namespace w32::a11y
