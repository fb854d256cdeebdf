// The string-table blocks of a module's own resources.
#pragma once

#include "system/string_catalogue.h"
#include "win/win32.h"

class ResourceStringSource : public StringBlockSource {
public:
    explicit ResourceStringSource(HMODULE module) : m_module(module) {}

    // Only a block that exists in exactly `lang`: the resource loader would
    // otherwise hand back some other language of the block on its own.
    std::optional<ByteView> FindBlock(std::uint16_t block, LangId lang) const override;

private:
    HMODULE m_module;
};
