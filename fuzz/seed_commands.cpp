// Writes the starting corpus of the language harnesses into the folder given
// as argument: the example commands of the expression box, one file each, and
// a few multi-line scripts over the words of the language.

#include <cstdio>
#include <string>
#include <vector>

#include "ui/SpreadsheetView.h"

namespace {

const char* const kScripts[] = {
    "init(\"1/(x+y-1)\",4,4)\n>>A\ninv(U)\ndet(U)",
    "init(\"x+i(y)\",3,3)\nlu_decomp(U)\n>>B\ntra(B)*A",
    "init(\"x\",3,1)\n>>R\ninit(\"x+y^2\",3,3)\np_pivot(U,R)\nc_pivot(U,R)",
    "init(\"x*y+1\",4,4)\nchol(U)\nqr_fact(U)\nqr_solve(U,R)",
    "init(\"x-y\",5,5)\nhess(U)\nqr_alg(U)\npower(U,R)",
    "init(\"x+y\",3,3)\nnorm_1(U)\nnorm_max(U)\nnorm_2(U)\ncond(U)",
    "set(2,2)\"x*y\"\n@sin(x)+cos(y)\n<@caption\n>>C",
    "rows(3..1)\ncols(1,1)\nexr(1,2)\nexc(1,2)",
    "init(\"u_rand\",3,3)\nc_av(U)\nc_su(U)\nc_co(U)",
    ":show A\n:block 1 1\n:long on\n:complex on\nX",
    "5\n400\n1e3\nabc\n1.5\n-2\n3,4\n(1,2)",
};

bool Write(const std::string& path, const std::string& text) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: seed_commands FOLDER\n");
        return 2;
    }
    std::vector<std::string> seeds(kExampleCommands.begin(), kExampleCommands.end());
    seeds.insert(seeds.end(), std::begin(kScripts), std::end(kScripts));
    for (std::size_t i = 0; i < seeds.size(); ++i)
        if (!Write(std::string(argv[1]) + "/seed-" + std::to_string(i), seeds[i])) {
            std::perror(argv[1]);
            return 1;
        }
    return 0;
}
