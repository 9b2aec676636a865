// A soak over the whole language: random commands on registers up to 40 x 40.
// Memory stays flat, and every register stays readable and savable. Short in
// the suite; KORV_SOAK_COMMANDS=2000000 runs it as long as wanted.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "document/ByteArchive.h"
#include "document/KorvDoc.h"
#include "platform/MessageBox.h"

namespace {

const char* const kWords[] = {
    "inv(U)",
    "det(U)",
    "cond(U)",
    "lu_decomp(U)",
    "chol(U)",
    "qr_fact(U)",
    "qr_alg(U)",
    "hess(U)",
    "norm_1(U)",
    "norm_2(U)",
    "norm_max(U)",
    "tra(U)",
    "p_pivot(U,R)",
    "c_pivot(U,R)",
    "qr_solve(U,R)",
    "power(U,R)",
    "back(U,R)",
    "forw(U,R)",
    "c_av(U)",
    "c_su(U)",
    "c_co(U)",
    "U*tra(U)",
    "A+B",
    "A-B",
    "A*B",
    "A%+B",
    "A$+B",
    "+A",
    "U/A",
    "X",
    "rows(1..2)",
    "cols(2,1)",
    "exr(1,2)",
    "exc(1,2)",
    "elmrowop(2,1,1/4)",
    "@1/5",
    "@sin(x)^2+cos(y)^2",
    "@det(1)",
    "<@soak",
    "set(1,1)\"x*y\"",
    "inverse(A)*A",
    "transp(U)",
    "u_rand",
    "(A+B)*(A-B)",
    "A*(B+C)",
};

const char kLetters[] = "ABCDEFGHIJKLMNPQRSTUVWXYZ";

// A second or so in the suite, in either build.
#if defined(__SANITIZE_ADDRESS__)
constexpr long kDefaultCommands = 1000;
#else
constexpr long kDefaultCommands = 5000;
#endif

// One random command: a generator, a store into a register, or a word.
std::string RandomCommand(std::mt19937& engine) {
    std::uniform_int_distribution<int> kind(0, 9), size(1, 40), letter(0, 24);
    std::uniform_int_distribution<std::size_t> word(0, std::size(kWords) - 1);
    const int k = kind(engine);
    if (k <= 1) {
        const int n = size(engine);
        const char* formulas[] = {"x+y", "1/(x+y-1)", "x+i(y)", "u_rand", "x*y-3", "sin(x)+y"};
        return "init(\"" + std::string(formulas[n % 6]) + "\"," + std::to_string(n) + "," +
               std::to_string(k == 0 ? n : size(engine)) + ")";
    }
    if (k == 2) return std::string(">>") + kLetters[letter(engine)];
    if (k == 3) return std::string(1, kLetters[letter(engine)]);
    return kWords[word(engine)];
}

// Resident memory in kilobytes, from /proc/self/statm.
long ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Every element of every register is read, and each register saves and opens
// again as U of a new document (or is refused, with a reason, as too large).
void CheckRegisters(const CKorvDoc& doc) {
    for (const CMatrix& reg : doc.Registers()) {
        volatile double sink = 0.0;
        for (std::uint32_t i = 0; i < reg.Rows(); ++i)
            for (std::uint32_t j = 0; j < reg.Cols(); ++j)
                sink = sink + reg.ElementAt(i, j).m_im;
        CSilentMessageBox messages;
        CKorvDoc saver(messages);
        saver.U() = reg;
        CByteArchive archive;
        std::string error;
        if (!saver.Serialize(archive, true, error)) {
            ASSERT_FALSE(error.empty());
            continue;
        }
        CKorvDoc reader(messages);
        CByteArchive file(archive.Buffer());
        ASSERT_TRUE(reader.OnOpenDocument(file, error)) << error;
        ASSERT_EQ(reader.U().Rows(), reg.Rows());
        ASSERT_EQ(reader.U().Cols(), reg.Cols());
    }
}

TEST(Soak, RandomCommandsKeepMemoryFlatAndRegistersSavable) {
    const char* requested = std::getenv("KORV_SOAK_COMMANDS");
    const long commands = requested != nullptr ? std::atol(requested) : kDefaultCommands;
    CSilentMessageBox messages;
    CKorvDoc doc(messages);
    // The undo history may fill a share of the machine's memory before it
    // drops steps; a small budget lets it reach its plateau within the run.
    doc.History().SetBudget(std::uint64_t{4} << 20);
    doc.OnNewDocument();
    std::mt19937 engine(20261218);
    [[maybe_unused]] long warm = 0; // read only where memory is measured
    for (long i = 0; i < commands; ++i) {
        doc.EvaluateCommand(RandomCommand(engine));
        // Joins can grow U past 40 x 40; start over from a fresh matrix then.
        if (doc.U().Rows() > 40 || doc.U().Cols() > 40) doc.EvaluateCommand("init(\"x\",3,3)");
        if (i == commands / 10) warm = ResidentKb();
        if (i % 500 == 0) {
            ASSERT_NO_FATAL_FAILURE(CheckRegisters(doc)) << "after command " << i;
        }
    }
    ASSERT_NO_FATAL_FAILURE(CheckRegisters(doc));
#if !defined(__SANITIZE_ADDRESS__) // the sanitizer's quarantine grows on purpose
    // Once warm, the registers of 40 x 40 at most hold well under a megabyte.
    EXPECT_LT(ResidentKb() - warm, 16 * 1024) << "resident memory grew";
#endif
}

} // namespace
