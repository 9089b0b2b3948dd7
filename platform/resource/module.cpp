#include "resource/module.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "resource/resources.h"

namespace w32::res {

namespace {

struct Registry {
    std::vector<std::unique_ptr<Module>> modules;
    HINSTANCE program = nullptr;
};

Registry& registry() {
    static Registry instance;
    return instance;
}

HINSTANCE handle_of(const Module* module) { return reinterpret_cast<HINSTANCE>(const_cast<Module*>(module)); }

// The same image registered again is the same module, as a module loaded twice keeps its handle.
HINSTANCE registered_copy(std::span<const uint8_t> image) {
    for (const auto& module : registry().modules)
        if (std::equal(image.begin(), image.end(), module->image.begin(), module->image.end()))
            return handle_of(module.get());
    return nullptr;
}

}  // namespace

HINSTANCE add_module(std::span<const uint8_t> image) {
    auto module = std::make_unique<Module>();
    module->image.assign(image.begin(), image.end());
    std::optional<std::vector<Entry>> entries = parse_res(module->image);
    if (!entries) return nullptr;
    module->entries = std::move(*entries);
    registry().modules.push_back(std::move(module));
    return handle_of(registry().modules.back().get());
}

HINSTANCE register_module(const uint8_t* data, size_t size) {
    if (data == nullptr) return nullptr;
    HINSTANCE handle = registered_copy({data, size});
    if (!handle) handle = add_module({data, size});
    if (handle && !registry().program) registry().program = handle;
    return handle;
}

void remove_module(HINSTANCE handle) {
    auto& modules = registry().modules;
    std::erase_if(modules, [handle](const auto& module) { return handle_of(module.get()) == handle; });
    if (registry().program == handle) registry().program = nullptr;
}

const Module* module_from_handle(HINSTANCE handle) {
    for (const auto& module : registry().modules)
        if (handle_of(module.get()) == handle) return module.get();
    return nullptr;
}

HINSTANCE program_module() { return registry().program; }

const Module* module_of_entry(const Entry* entry) {
    for (const auto& module : registry().modules) {
        const std::vector<Entry>& entries = module->entries;
        std::less_equal<const Entry*> at_or_before;
        if (!entries.empty() && at_or_before(entries.data(), entry) && at_or_before(entry, &entries.back()))
            return module.get();
    }
    return nullptr;
}

const Entry* find_entry(const Module& module, const ResName& type, const ResName& name) {
    auto found = std::find_if(module.entries.begin(), module.entries.end(),
                              [&](const Entry& entry) { return entry.type == type && entry.name == name; });
    return found == module.entries.end() ? nullptr : &*found;
}

const Entry* find_entry(HINSTANCE handle, const char* type, const char* name) {
    const Module* module = module_from_handle(handle ? handle : program_module());
    std::optional<ResName> type_name = name_from_argument(type);
    std::optional<ResName> resource_name = name_from_argument(name);
    if (!module || !type_name || !resource_name) return nullptr;
    return find_entry(*module, *type_name, *resource_name);
}

std::optional<std::span<const uint8_t>> find(HINSTANCE module, const char* type, const char* name) {
    const Entry* entry = find_entry(module, type, name);
    if (!entry) return std::nullopt;
    return entry->data;
}

}  // namespace w32::res
