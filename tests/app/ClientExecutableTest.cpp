#include <gtest/gtest.h>

#include <elf.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace AppClientExecutableTests {

// The dynamic section's entries of an ELF64 file: tag to value.
std::map<std::int64_t, std::uint64_t> dynamicEntries(const char* path)
{
    std::ifstream file(path, std::ios::binary);
    Elf64_Ehdr header {};
    file.read(reinterpret_cast<char*>(&header), sizeof header);
    std::map<std::int64_t, std::uint64_t> entries;
    for (int i = 0; file && i < header.e_phnum; ++i) {
        Elf64_Phdr segment {};
        file.seekg(static_cast<std::streamoff>(header.e_phoff + i * sizeof segment));
        file.read(reinterpret_cast<char*>(&segment), sizeof segment);
        if (segment.p_type != PT_DYNAMIC)
            continue;
        std::vector<Elf64_Dyn> dynamic(segment.p_filesz / sizeof(Elf64_Dyn));
        file.seekg(static_cast<std::streamoff>(segment.p_offset));
        file.read(reinterpret_cast<char*>(dynamic.data()), static_cast<std::streamsize>(dynamic.size() * sizeof(Elf64_Dyn)));
        for (const auto& entry : dynamic)
            entries[entry.d_tag] = entry.d_un.d_val;
    }
    return entries;
}

// The loader reads every relocation at each start and the pages stay resident: the client's
// relative relocations are packed.
TEST(ClientExecutable, PacksItsRelativeRelocations)
{
#if !ZENTHO_PACKED_RELOCS
    GTEST_SKIP() << "the linker cannot pack relocations";
#endif
    auto entries = dynamicEntries(ZENTHO_CLIENT_PROGRAM);
    ASSERT_TRUE(entries.contains(DT_NEEDED)) << ZENTHO_CLIENT_PROGRAM << " has no dynamic section";
    EXPECT_TRUE(entries.contains(DT_RELR));
    EXPECT_LT(entries[DT_RELASZ], 256u * 1024) << "relocations left unpacked";
}

// A function of an ELF64 executable's symbol table.
struct FunctionSymbol {
    std::string name;
    std::uint64_t address { 0 };
    std::uint64_t size { 0 };
    std::string section;
};

// The functions (with a size) an ELF64 executable's symbol table defines.
std::vector<FunctionSymbol> functionSymbols(const char* path)
{
    std::ifstream file(path, std::ios::binary);
    std::string image((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<FunctionSymbol> functions;
    if (image.size() < sizeof(Elf64_Ehdr))
        return functions;
    Elf64_Ehdr header {};
    std::memcpy(&header, image.data(), sizeof header);
    if (header.e_shoff + std::uint64_t(header.e_shnum) * sizeof(Elf64_Shdr) > image.size())
        return functions;
    std::vector<Elf64_Shdr> sections(header.e_shnum);
    std::memcpy(sections.data(), image.data() + header.e_shoff, sections.size() * sizeof(Elf64_Shdr));
    auto within = [&](std::uint64_t offset, std::uint64_t size) {
        return offset <= image.size() && size <= image.size() - offset;
    };
    auto text = [&](const Elf64_Shdr& table, std::uint32_t index) {
        return index < table.sh_size && within(table.sh_offset, table.sh_size)
            ? std::string(image.c_str() + table.sh_offset + index)
            : std::string();
    };
    const Elf64_Shdr* sectionNames = header.e_shstrndx < sections.size() ? &sections[header.e_shstrndx] : nullptr;
    for (const auto& table : sections) {
        if (table.sh_type != SHT_SYMTAB || table.sh_link >= sections.size() || !within(table.sh_offset, table.sh_size))
            continue;
        const auto& names = sections[table.sh_link];
        for (std::uint64_t at = 0; at + sizeof(Elf64_Sym) <= table.sh_size; at += sizeof(Elf64_Sym)) {
            Elf64_Sym symbol {};
            std::memcpy(&symbol, image.data() + table.sh_offset + at, sizeof symbol);
            if (ELF64_ST_TYPE(symbol.st_info) != STT_FUNC || symbol.st_size == 0 || symbol.st_shndx == SHN_UNDEF
                || symbol.st_shndx >= sections.size())
                continue;
            std::string section = sectionNames ? text(*sectionNames, sections[symbol.st_shndx].sh_name) : std::string();
            functions.push_back({ text(names, symbol.st_name), symbol.st_value, symbol.st_size, section });
        }
    }
    return functions;
}

// The function a thunk adjusts `this` for and jumps to (_ZTh<offset>_<name>,
// _ZTv<offset>_<offset>_<name>): the compiler puts it in that function's section. Other names are
// their own.
std::string thunkTarget(const std::string& name)
{
    int offsets = name.starts_with("_ZTh") ? 1 : name.starts_with("_ZTv") ? 2 : 0;
    size_t at = 4;
    for (int i = 0; i < offsets && at != std::string::npos; ++i) {
        at = name.find('_', at);
        if (at != std::string::npos)
            ++at;
    }
    return offsets && at != std::string::npos ? "_Z" + name.substr(at) : name;
}

// The functions (section names without ".text.") an order file lists.
std::set<std::string> listedFunctions(const char* path)
{
    std::ifstream order(path);
    std::set<std::string> listed;
    for (std::string line; std::getline(order, line);) {
        if (line.starts_with(".text."))
            listed.insert(line.substr(6));
    }
    return listed;
}

// Where a group of listed functions lies in the executable.
struct PlacedGroup {
    std::uint64_t first { UINT64_MAX };
    std::uint64_t end { 0 };
    std::set<std::uint64_t> addresses;
};

// The kernel maps 64 KB of the file around each page of code the client runs: the functions the
// first screens run (the sections the first order file lists) lie together at the start of the
// text, those the rest of the tour runs (the second file) right after them, with no other
// function among either group, and the code no list names after both.
TEST(ClientExecutable, PlacesTheFirstScreensFunctionsTogetherBeforeTheRest)
{
    const char* files[] = { ZENTHO_SOURCE_DIR "/app/zentho-client.order", ZENTHO_SOURCE_DIR "/app/zentho-client-later.order" };
    std::vector<std::set<std::string>> lists;
    for (const char* file : files) {
        lists.push_back(listedFunctions(file));
        ASSERT_FALSE(lists.back().empty()) << "no functions listed in " << file;
    }

    auto functions = functionSymbols(ZENTHO_CLIENT_PROGRAM);
    ASSERT_FALSE(functions.empty()) << ZENTHO_CLIENT_PROGRAM << " has no symbol table";
    std::map<std::string, std::uint64_t> addresses;
    for (const auto& function : functions)
        addresses[function.name] = function.address;
    // The group a function belongs to: its name's, else that of the function it is another name
    // of (a constructor's, an identical function's) or a thunk of (a thunk shares its section).
    std::vector<PlacedGroup> groups(lists.size());
    auto groupOf = [&](const FunctionSymbol& function) -> int {
        for (size_t i = 0; i < lists.size(); ++i) {
            if (lists[i].contains(function.name))
                return int(i);
        }
        auto target = addresses.find(thunkTarget(function.name));
        for (size_t i = 0; i < groups.size(); ++i) {
            if (groups[i].addresses.contains(function.address)
                || (target != addresses.end() && groups[i].addresses.contains(target->second)))
                return int(i);
        }
        return -1;
    };
    for (const auto& function : functions) {
        for (size_t i = 0; i < lists.size(); ++i) {
            if (!lists[i].contains(function.name))
                continue;
            groups[i].first = std::min(groups[i].first, function.address);
            groups[i].end = std::max(groups[i].end, function.address + function.size);
            groups[i].addresses.insert(function.address);
            break;
        }
    }
    for (size_t i = 0; i < lists.size(); ++i) {
        // Most listed functions are still in the code: the list is not stale.
        EXPECT_GT(groups[i].addresses.size(), lists[i].size() / 2) << "of " << lists[i].size() << " listed in " << files[i];
    }
    EXPECT_LE(groups[0].end, groups[1].first) << "the later screens' functions begin among the first screens' ones";

    std::vector<std::string> misplaced;
    std::vector<std::string> before;
    for (const auto& function : functions) {
        int group = groupOf(function);
        for (int i = 0; i < int(groups.size()); ++i) {
            if (i != group && function.address < groups[i].end && function.address + function.size > groups[i].first)
                misplaced.push_back(function.name + " among the functions of " + files[i]);
        }
        if (group < 0 && function.section == ".text" && function.address < groups[0].first)
            before.push_back(function.name);
    }
    EXPECT_TRUE(misplaced.empty()) << misplaced.size() << " functions out of place, such as " << misplaced.front();
    EXPECT_TRUE(before.empty()) << before.size() << " functions of the text before the listed ones, such as "
                                << before.front();
}

}
