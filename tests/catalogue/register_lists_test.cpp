// The whole catalogue held against the controller's register lists as they are written down
// (tests/data/catalogue/register_lists.txt): every group row, every parameter's record offset,
// type, register offset and description, the block order of the package groups, the code
// formats and the RSB description rules. Codes and texts are rebuilt here with printf from the
// listed formats, independently of the catalogue's own code writer.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "regscope/catalogue/catalogue.h"

namespace kt {
namespace {

struct GroupRow {
    int blocks = 0, paramsPerBlock = 0, firstAddress = 0, stride = 0, recordSize = 0, perBlock = 0;
};
struct ParamRow {
    std::string type;
    int recordOffset = 0, registerOffset = 0;
    std::string description;
};
struct CodeRow {
    std::string format;
    std::vector<std::string> args;
};
struct RsbRow {
    int first = 0, last = 0;
    std::string format;
    int channels = 0;                      // 0: the format takes no channel
    int firstPackage = 0, lastPackage = 0; // 0: the format takes no package
};

struct Lists {
    std::map<int, GroupRow> groups;
    std::map<int, std::map<int, ParamRow>> params;
    std::map<int, std::string> device;
    std::map<int, std::vector<int>> packages;
    std::map<int, CodeRow> codes;
    std::vector<RsbRow> rsb;
};

std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> f;
    size_t start = 0;
    for (;;) {
        const size_t tab = line.find('\t', start);
        f.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) return f;
        start = tab + 1;
    }
}

// "1-10" -> {1, 10}; "-" -> {0, 0}.
std::pair<int, int> range(const std::string& s) {
    if (s == "-") return {0, 0};
    const size_t dash = s.find('-');
    return {std::stoi(s.substr(0, dash)), std::stoi(s.substr(dash + 1))};
}

Lists readLists() {
    Lists l;
    std::ifstream in(KT_TEST_DATA "/catalogue/register_lists.txt", std::ios::binary);
    EXPECT_TRUE(in) << "register lists missing";
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> f = splitTabs(line);
        const std::string& kind = f[0];
        if (kind == "group") {
            l.groups[std::stoi(f[1])] = {std::stoi(f[2]), std::stoi(f[3]), std::stoi(f[4]),
                                         std::stoi(f[5]), std::stoi(f[6]), std::stoi(f[7])};
        } else if (kind == "param") {
            l.params[std::stoi(f[1])][std::stoi(f[2])] = {f[3], std::stoi(f[4]), std::stoi(f[5]),
                                                          f.size() > 6 ? f[6] : ""};
        } else if (kind == "device") {
            l.device[std::stoi(f[1])] = f[2];
        } else if (kind == "packages") {
            for (size_t i = 2; i < f.size(); ++i) l.packages[std::stoi(f[1])].push_back(std::stoi(f[i]));
        } else if (kind == "code") {
            l.codes[std::stoi(f[1])] = {f[2], std::vector<std::string>(f.begin() + 3, f.end())};
        } else if (kind == "rsb") {
            const auto [c0, c1] = range(f[4]);
            const auto [p0, p1] = range(f[5]);
            EXPECT_TRUE(c0 == 0 || c0 == 1) << line;
            l.rsb.push_back({std::stoi(f[1]), std::stoi(f[2]), f[3], c1, p0, p1});
        } else {
            ADD_FAILURE() << "unknown line: " << line;
        }
    }
    return l;
}

const Lists& lists() {
    static const Lists l = readLists();
    return l;
}

const char* typeName(ParamType t) {
    switch (t) {
    case ParamType::Byte: return "byte";
    case ParamType::Word: return "word";
    case ParamType::Float: return "float";
    }
    return "?";
}

// The package and channel of a 0-based block of a package group.
std::pair<int, int> packageAndChannel(const std::vector<int>& sizes, int block) {
    int package = 1;
    for (int n : sizes) {
        if (block < n) return {package, block + 1};
        block -= n;
        ++package;
    }
    return {0, 0};
}

std::string expectedCode(int group, int block, int param) {
    const CodeRow& row = lists().codes.at(group);
    int package = 0, channel = 0;
    if (auto it = lists().packages.find(group); it != lists().packages.end())
        std::tie(package, channel) = packageAndChannel(it->second, block);
    int v[4] = {};
    for (size_t i = 0; i < row.args.size(); ++i) {
        const std::string& a = row.args[i];
        const size_t plus = a.find('+');
        const std::string name = a.substr(0, plus);
        const int add = plus == std::string::npos ? 0 : std::stoi(a.substr(plus + 1));
        int value;
        if (name == "b") value = block + 1;
        else if (name == "p") value = param;
        else if (name == "package") value = package;
        else if (name == "channel") value = channel;
        else value = std::stoi(name);
        v[i] = value + add;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, row.format.c_str(), v[0], v[1], v[2], v[3]);
    return buf;
}

std::string expectedRsbText(int rsb) {
    for (const RsbRow& r : lists().rsb) {
        if (rsb < r.first || rsb > r.last) continue;
        const int k = rsb - r.first;
        const int channels = r.channels == 0 ? 1 : r.channels;
        char buf[256];
        std::snprintf(buf, sizeof buf, r.format.c_str(), k % channels + 1, r.firstPackage + k / channels);
        return buf;
    }
    return "";
}

TEST(RegisterLists, EveryGroupRowAsListed) {
    ASSERT_EQ(lists().groups.size(), size_t(kRegisterGroupCount));
    int entries = 0;
    for (const auto& [g, row] : lists().groups) {
        SCOPED_TRACE(g);
        const RegisterGroup& rg = RegisterMap[g];
        EXPECT_EQ(rg.blockCount, row.blocks);
        EXPECT_EQ(rg.paramsPerBlock, row.paramsPerBlock);
        EXPECT_EQ(rg.firstAddress, row.firstAddress);
        EXPECT_EQ(rg.stride, row.stride);
        EXPECT_EQ(rg.recordSize, row.recordSize);
        EXPECT_EQ(rg.reserved, 0);
        EXPECT_EQ(registersPerBlock(g), row.perBlock);
        EXPECT_EQ(lists().params.at(g).size(), size_t(row.paramsPerBlock));
        entries += row.blocks * row.paramsPerBlock;
    }
    EXPECT_EQ(RegisterMap[kRegisterGroupCount].blockCount, 0);
    EXPECT_EQ(kCatalogueEntryCount, entries);
}

TEST(RegisterLists, EveryParameterAsListed) {
    for (const auto& [g, params] : lists().params) {
        for (const auto& [p, row] : params) {
            SCOPED_TRACE(testing::Message() << "group " << g << " parameter " << p);
            ASSERT_LE(p, RegisterMap[g].paramsPerBlock);
            const ParamSpec& listed = RegisterMap[g].params[p - 1];
            EXPECT_EQ(typeName(listed.type), row.type);
            EXPECT_EQ(listed.recordOffset, row.recordOffset);
            EXPECT_EQ(registerOffset(g, p), row.registerOffset);
        }
    }
}

// Every entry's code, address and description, rebuilt from the lists.
TEST(RegisterLists, EveryEntryAsListed) {
    int n = 0;
    for (const RegisterRef& r : catalogue()) {
        const ParamRow& row = lists().params.at(r.group).at(r.param);
        const GroupRow& g = lists().groups.at(r.group);
        const std::string code = expectedCode(r.group, r.block, r.param);
        SCOPED_TRACE(code);
        ASSERT_EQ(r.code().view(), code);
        ASSERT_EQ(r.address, g.firstAddress + r.block * g.stride + row.registerOffset);
        ASSERT_EQ(r.registerNumber(), r.address + 1);
        std::string description = row.description;
        if (r.group == 0) description = lists().device.at(r.block + 1);
        if (r.group == 11) description = expectedRsbText(r.block + 12);
        ASSERT_EQ(r.description(), description);
        ++n;
    }
    EXPECT_EQ(n, kCatalogueEntryCount);
}

TEST(RegisterLists, EveryRsbDescriptionAsListed) {
    const RsbDescriptions& table = rsbDescriptions();
    int filled = 0;
    for (int n = 0; n < RsbDescriptions::kCount; ++n) {
        EXPECT_EQ(table[n], expectedRsbText(n)) << n;
        filled += !table[n].empty();
    }
    EXPECT_EQ(filled, 473 - 12 + 1);
}

}  // namespace
}  // namespace kt
