// Reference counting shared by the library's objects; every live object keeps the library
// loaded.
#pragma once

#include "server_lock.h"

#include <atomic>
#include <cstdint>

namespace tenbrace {

class RefCounted {
public:
    RefCounted() { server::objectCreated(); }
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;

protected:
    virtual ~RefCounted() { server::objectDestroyed(); }

    std::uint32_t addRef() { return ++m_refs; }
    std::uint32_t release()
    {
        const std::uint32_t left = --m_refs;
        if (left == 0)
            delete this;
        return left;
    }

private:
    std::atomic<std::uint32_t> m_refs{1};
};

} // namespace tenbrace
