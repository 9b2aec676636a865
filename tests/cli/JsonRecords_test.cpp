// The members of the --json records keep one type each, whatever the command:
// what the help page promises to programs that read them.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include "cli/ConsoleProgram.h"
#include "cli/MatrixJson.h"
#include "support/TextLines.h"

namespace {

// The type of a member as the help page names it: a number is a JSON number
// or one of the three strings for NaN and the infinities.
std::string TypeName(const CJson& value) {
    double number = 0.0;
    if (value.is_number_integer()) return "integer";
    if (value.is_number() || (value.is_string() && JsonToNumber(value, number))) return "number";
    if (value.is_string()) return "string";
    if (value.is_array()) return "array";
    if (value.is_object()) return "object";
    if (value.is_null()) return "null";
    return "boolean";
}

// Every member's path, with one name for all registers and all array
// elements, and the types it was met with.
void CollectTypes(const CJson& value, const std::string& path,
                  std::map<std::string, std::set<std::string>>& types) {
    types[path].insert(TypeName(value));
    if (value.is_object())
        for (const auto& [name, member] : value.items())
            CollectTypes(member, path + "." + (path == ".registers" ? "L" : name), types);
    if (value.is_array())
        for (const CJson& element : value)
            CollectTypes(element, path + "[]", types);
}

TEST(JsonRecords, EveryMemberKeepsItsType) {
    // Finite, NaN and infinite numbers; cached results set and not; boxes;
    // refused and failed commands and console lines; each kind of record.
    const std::string script =
        "init(\"x/(y-1)\",3,3)\ndet(U)\ncond(U)\nlu_decomp(U)\n@0/0\n"
        "init(\"x+i(y)\",3,3)\nqr_alg(U)\nnorm_1(U)\nnorm_2(U)\nnorm_max(U)\n"
        "init(\"1e308*(x+1)\",2,2)\nU%+U\n<@caption\nbogus(U)\n"
        "lu_decomp(R)\n:show A\n:help\n:history\n:undo\n:shw\n:export U -\n";
    std::istringstream in(script);
    std::ostringstream out, err;
    RunConsoleProgram({"--json", "--registers", "all"}, in, false, out, err);
    std::map<std::string, std::set<std::string>> types;
    std::size_t records = 0;
    for (const std::string& line : Lines(out.str())) {
        ASSERT_TRUE(CJson::accept(line)) << line;
        CollectTypes(CJson::parse(line), "", types);
        ++records;
    }
    EXPECT_EQ(records, 21u) << "one record for every line";
    // The cached results of a matrix are null until computed.
    const std::set<std::string> kNullable = {".registers.L.det", ".registers.L.cond",
                                             ".registers.L.norm1", ".registers.L.norm2",
                                             ".registers.L.normMax"};
    for (auto [path, met] : types) {
        if (kNullable.contains(path)) met.erase("null");
        EXPECT_EQ(met.size(), 1u) << path << " has " << met.size() << " types";
    }
    // The strings for NaN and infinity did occur, so the test saw them.
    EXPECT_NE(out.str().find("\"NaN\""), std::string::npos);
    EXPECT_NE(out.str().find("\"Infinity\""), std::string::npos);
    EXPECT_EQ(types[".registers.L.re[][]"], std::set<std::string>{"number"});
    EXPECT_EQ(types[".scalar[]"], std::set<std::string>{"number"});
    EXPECT_EQ(types[".registers.L.rows"], std::set<std::string>{"integer"});
}

} // namespace
