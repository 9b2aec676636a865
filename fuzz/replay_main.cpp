// Runs a fuzz harness without libFuzzer, so every build compiles the harnesses
// and the gate runs them: on each file named on the command line, or, with no
// arguments, on a few inputs of every kind the harnesses read (commands,
// formulas, delimited text, Matrix Market, bytes of a document file).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

void Run(const std::string& input) {
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

// The console's file commands, by plain names.
constexpr const char kFileCommands[] =
    "init(\"x+i(y)\",3,2)\n:export U a.csv\n:import B a.csv\n:export B b.mm --digits 3\n"
    ":import C b.mm\n:save d.mtx\n:open d.mtx\n:history";
// Paste, undo and redo steps, separated by 0x1E.
constexpr const char kPasteSteps[] = "1,2\n3,4\n\x1e"
                                     "u\x1e"
                                     "r\x1e"
                                     "cinit(\"x-y\",2,2)\x1e"
                                     "%%MatrixMarket matrix array real general\n1 2\n5\n6\n\x1e"
                                     "u\x1e"
                                     "u\x1e"
                                     "1;2,5\x1e"
                                     "r\x1e"
                                     "\"a\",\"b\"\n1,2";

const char* const kInputs[] = {
    "",
    "A+B",
    "init(\"x+y\",3,3)\ninv(U)\n>>A\ndet(A)q",
    "init(\"1/(x+y-1)\",4,4)\np_pivot(U,R)\nqr_alg(U)",
    "@sin(exp(ln(10)))^2+cos(sqrt(100))^2",
    "rows(2..50)\nelmrowop(2,1,1/4)\nset(\"x\",0,1)",
    "U\xE2\x88\x92R\n((((A\n)))\n,,\"",
    "1,2,3\n4,5,6\n",
    "%%MatrixMarket matrix array real general\n2 2\n1\n2\n3\n4\n",
    "\x02\x00\x00\x00\x02\x00\x00\x00",
    "1, 2), }\n\x00\x00\x00\x00\x00\x00\xf0\x3f\x00\x00\x00\x00\x00\x00\x00\x40",
    "\x80PK\x03\x04\x14\x00\x00\x00\x00\x00",
    ":show A\n:undo\n:help inv",
    kFileCommands,
    kPasteSteps,
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        for (const char* input : kInputs)
            Run(input);
        return 0;
    }
    for (int i = 1; i < argc; ++i) {
        std::ifstream file(argv[i], std::ios::binary);
        if (!file) {
            std::fprintf(stderr, "cannot read %s\n", argv[i]);
            return 1;
        }
        Run(std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()));
    }
    return 0;
}
