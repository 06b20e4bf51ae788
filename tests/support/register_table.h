// A plain table behind the link's register access: values by register address, and a record
// of every write, so a test of the transfer, the browser logic or the slave needs no memory
// image. read, write, set and at may be called from a peer's thread.
#pragma once

#include <map>
#include <mutex>
#include <vector>

#include "link/register_access.h"

namespace kt::test {

class RegisterTable final : public RegisterAccess {
public:
    struct Write {
        int address;
        float value;
    };

    float read(const RegisterRef& ref) override {
        std::lock_guard lock(mutex);
        const auto it = values.find(ref.address);
        return it == values.end() ? 0.0f : it->second;
    }
    void write(const RegisterRef& ref, float value) override {
        std::lock_guard lock(mutex);
        values[ref.address] = value;
        writes.push_back({ref.address, value});
    }

    // Sets the entry at a register number as the user sees it (address + 1).
    void set(int number, float value) {
        std::lock_guard lock(mutex);
        values[number - 1] = value;
    }
    float at(int number) const {
        std::lock_guard lock(mutex);
        const auto it = values.find(number - 1);
        return it == values.end() ? 0.0f : it->second;
    }

    std::map<int, float> values;
    std::vector<Write> writes;
    mutable std::mutex mutex;
};

}  // namespace kt::test
