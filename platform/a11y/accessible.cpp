// org.a11y.atspi.Accessible: what every object is, where it sits and what it offers; and
// org.a11y.atspi.Application, the application's own.
#include "a11y/call.h"
#include "a11y/context.h"
#include "a11y/kind.h"
#include "a11y/names.h"
#include "a11y/reply.h"
#include "a11y/states.h"
#include "a11y/tree.h"

namespace w32::a11y {
namespace {

Reference parent_reference(const Node& node) {
    if (node.is_application()) return context().desktop.path.empty() ? null_reference() : context().desktop;
    return reference_of(parent_of(node));
}

void put_interfaces(DBusMessageIter* it, const Node& node) {
    put_container(it, DBUS_TYPE_ARRAY, "s", [&](DBusMessageIter* a) {
        for (const Interface& i : interfaces())
            if (i.offered(node)) put_string(a, i.name);
    });
}

DBusMessage* child_at_index(const Call& call) {
    std::optional<int32_t> index = int_argument(call.message, 0);
    if (!index) return invalid_args(call.message);
    std::vector<Node> children = children_of(call.node);
    Reference ref = *index >= 0 && *index < static_cast<int>(children.size())
                        ? reference_of(children[static_cast<size_t>(*index)])
                        : null_reference();
    return reply_with(call.message, [&](DBusMessageIter* it) { put_reference(it, ref); });
}

DBusMessage* children(const Call& call) {
    return reply_with(call.message, [&](DBusMessageIter* it) {
        put_container(it, DBUS_TYPE_ARRAY, "(so)", [&](DBusMessageIter* a) {
            for (const Node& child : children_of(call.node)) put_reference(a, reference_of(child));
        });
    });
}

DBusMessage* answer_accessible(const Call& call) {
    const Node& node = call.node;
    auto reply = [&](auto fill) { return reply_with(call.message, fill); };
    if (call.member == "GetChildAtIndex") return child_at_index(call);
    if (call.member == "GetChildren") return children(call);
    if (call.member == "GetIndexInParent")
        return reply([&](DBusMessageIter* it) { put_int(it, index_in_parent(node)); });
    if (call.member == "GetRelationSet")
        return reply([](DBusMessageIter* it) { put_container(it, DBUS_TYPE_ARRAY, "(ua(so))", [](DBusMessageIter*) {}); });
    if (call.member == "GetRole") return reply([&](DBusMessageIter* it) { put_uint(it, role_of(kind_of(node))); });
    if (call.member == "GetRoleName" || call.member == "GetLocalizedRoleName")
        return reply([&](DBusMessageIter* it) { put_string(it, role_name_of(kind_of(node))); });
    if (call.member == "GetState") return reply([&](DBusMessageIter* it) { put_states(it, states_of(node)); });
    if (call.member == "GetAttributes") return reply([](DBusMessageIter* it) { put_empty_dict(it, "{ss}"); });
    if (call.member == "GetApplication")
        return reply([](DBusMessageIter* it) { put_reference(it, reference_of(Node{})); });
    if (call.member == "GetInterfaces") return reply([&](DBusMessageIter* it) { put_interfaces(it, node); });
    return nullptr;
}

bool accessible_property(const Node& node, std::string_view name, DBusMessageIter* it) {
    if (name == "Name") {
        std::string text = name_of(node);
        put_variant(it, "s", [&](DBusMessageIter* v) { put_string(v, text); });
    } else if (name == "Description" || name == "Locale" || name == "AccessibleId" || name == "HelpText") {
        put_variant(it, "s", [](DBusMessageIter* v) { put_string(v, ""); });
    } else if (name == "Parent") {
        Reference ref = parent_reference(node);
        put_variant(it, "(so)", [&](DBusMessageIter* v) { put_reference(v, ref); });
    } else if (name == "ChildCount") {
        int count = static_cast<int>(children_of(node).size());
        put_variant(it, "i", [&](DBusMessageIter* v) { put_int(v, count); });
    } else {
        return false;
    }
    return true;
}

DBusMessage* answer_application(const Call& call) {
    if (call.member == "GetLocale")
        return reply_with(call.message, [](DBusMessageIter* it) { put_string(it, "C"); });
    return nullptr;
}

bool application_property(const Node&, std::string_view name, DBusMessageIter* it) {
    const char* text = name == "ToolkitName" ? "w32" : name == "Version" ? "1.0" : name == "AtspiVersion" ? "2.1" : nullptr;
    if (text) {
        put_variant(it, "s", [&](DBusMessageIter* v) { put_string(v, text); });
        return true;
    }
    if (name != "Id") return false;
    put_variant(it, "i", [](DBusMessageIter* v) { put_int(v, context().application_id); });
    return true;
}

bool always(const Node&) { return true; }
bool only_application(const Node& node) { return node.is_application(); }

constexpr const char* accessible_properties[] = {"Name", "Description", "Parent", "ChildCount", "Locale", "AccessibleId",
                                                 nullptr};
constexpr const char* application_properties[] = {"ToolkitName", "Version", "AtspiVersion", "Id", nullptr};

}  // namespace

const Interface accessible_interface{"org.a11y.atspi.Accessible", always, answer_accessible, accessible_property,
                                     accessible_properties};
const Interface application_interface{"org.a11y.atspi.Application", only_application, answer_application,
                                      application_property, application_properties};

}  // namespace w32::a11y
